// ghosthunt-sim: the game on headless ports, driven by a line protocol on standard input
// or from a script file; answers dumps as one JSON object per line.
#include <charconv>
#include <cstring>
#include <iostream>
#include <optional>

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
                std::cerr << "ghosthunt-sim: --seed needs a whole number\n";
                return 2;
            }
            options.seed = seed;
        } else if (arg == "--records" && hasValue) {
            options.recordsFile = argv[++i];
        } else if (arg == "--script" && hasValue) {
            script = argv[++i];
        } else {
            std::cerr << "usage: ghosthunt-sim [--seed N] [--records FILE] [--script FILE]\n";
            return 2;
        }
    }
    std::optional<sim::ScriptFile> file;
    if (script) {
        std::string error;
        file = sim::ScriptFile::open(script, error);
        if (!file) {
            std::cerr << "ghosthunt-sim: " << error << "\n";
            return 1;
        }
    }
    sim::Simulator simulator(options);
    sim::LineReader reader(sim::fileSource(file ? file->fd() : 0));
    if (const int failure = simulator.run(reader, std::cout); failure != 0) {
        std::cerr << "ghosthunt-sim: cannot read " << (script ? script : "standard input") << ": "
                  << std::strerror(failure) << "\n";
        return 1;
    }
    return 0;
}
