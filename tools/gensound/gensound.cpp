// Build-time generator: writes every game sound as OUTDIR/<name>.wav.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "gensound/synth.h"
#include "gensound/wav.h"

// Renders each entry of kSounds in table order, encodes it as WAV and writes it under OUTDIR,
// stopping at the first failure it detects and leaving earlier files in place. Returns 2 for wrong
// usage, 1 for a directory or file error.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path outDir = argv[1];
    std::error_code error;
    // An existing directory is not an error, so the tool can be rerun.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "gensound: cannot create %s: %s\n", outDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    for (const gensound::SoundInfo& sound : gensound::kSounds) {
        const auto bytes =
            gensound::encodeWav(gensound::synthesize(sound.name), gensound::kSampleRate);
        const std::filesystem::path file = outDir / (std::string(sound.name) + ".wav");
        // Text mode on Windows would expand each 0x0A byte to two and corrupt the samples.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "gensound: cannot write %s\n", file.string().c_str());
            return 1;
        }
    }
    return 0;
}
