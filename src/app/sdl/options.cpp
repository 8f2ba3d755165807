#include "app/sdl/options.h"

#include <charconv>
#include <cmath>
#include <set>

#include "engine/number_text.h"

namespace desktop {

const char* const kUsage =
    "usage: ghosthunt [--seed N] [--records FILE] [--assets DIR] [--record FILE] [--tilt-keys]\n"
    "       ghosthunt --script FILE --screenshot OUT.png [--scale N] [--seed N] [--records FILE]"
    " [--assets DIR]\n";

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    auto fail = [&](const std::string& what) -> std::optional<Options> {
        error = "ghosthunt: " + what + "\n" + kUsage;
        return std::nullopt;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        static const std::set<std::string, std::less<>> kTakeAValue = {
            "--assets", "--records", "--script", "--screenshot", "--record", "--seed", "--scale"};
        if (kTakeAValue.count(a) && i + 1 >= args.size()) return fail(a + " needs a value");
        if (a == "--tilt-keys") {
            o.tiltKeys = true;
        } else if (a == "--help" || a == "-h") {
            return fail("the desktop game");
        } else if (a == "--assets") {
            o.assetsDir = args[++i];
        } else if (a == "--records") {
            o.recordsFile = args[++i];
        } else if (a == "--script") {
            o.script = args[++i];
        } else if (a == "--screenshot") {
            o.screenshot = args[++i];
        } else if (a == "--record") {
            o.record = args[++i];
        } else if (a == "--seed") {
            const std::string& v = args[++i];
            std::uint64_t seed = 0;
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), seed);
            if (ec != std::errc() || p != v.data() + v.size())
                return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (a == "--scale") {
            const std::string& v = args[++i];
            double s = 0;
            auto [p, ec] = engine::parseNumber(v.data(), v.data() + v.size(), s);
            if (ec != std::errc() || p != v.data() + v.size() || !std::isfinite(s) || s <= 0 ||
                s > 8)
                return fail("--scale needs a number above 0, up to 8");
            o.scale = s;
        } else {
            return fail("unknown option " + a);
        }
    }
    if (o.script.has_value() != o.screenshot.has_value())
        return fail("--script and --screenshot go together");
    return o;
}

}  // namespace desktop
