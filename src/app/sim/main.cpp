// ghosthunt-sim: the game on headless ports, driven by a line protocol on standard input
// or from a script file; answers dumps as one JSON object per line. C streams rather than
// iostreams keep the web build of it small.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/sim/script_input.h"
#include "app/sim/simulator.h"

int main(int argc, char** argv) {
    sim::Simulator::Options options;
    const char* script = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--seed" && hasValue) {
            const std::string_view v = argv[++i];
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size()) {
                std::fputs("ghosthunt-sim: --seed needs a whole number\n", stderr);
                return 2;
            }
            options.seed = seed;
        } else if (arg == "--records" && hasValue) {
            options.recordsFile = argv[++i];
        } else if (arg == "--script" && hasValue) {
            script = argv[++i];
        } else {
            std::fputs("usage: ghosthunt-sim [--seed N] [--records FILE] [--script FILE]\n",
                       stderr);
            return 2;
        }
    }
    std::optional<sim::ScriptFile> file;
    if (script) {
        std::string error;
        file = sim::ScriptFile::open(script, error);
        if (!file) {
            std::fprintf(stderr, "ghosthunt-sim: %s\n", error.c_str());
            return 1;
        }
    }
    sim::Simulator simulator(options);
    sim::LineReader reader(sim::fileSource(file ? file->fd() : 0));
    const int failure = simulator.run(reader, stdout);
    if (failure == sim::Simulator::kRefusedScript) {
        std::fprintf(stderr, "ghosthunt-sim: %s is not a script this build plays\n",
                     script ? script : "standard input");
        return 1;
    }
    if (failure != 0) {
        std::fprintf(stderr, "ghosthunt-sim: cannot read %s: %s\n",
                     script ? script : "standard input", std::strerror(failure));
        return 1;
    }
    return 0;
}
