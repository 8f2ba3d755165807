/*
 * Turns the manifest's text into tables of sprites, sounds and fonts that are looked up by name.
 * Parsing takes one line at a time: anything from a # on is cut, the rest is split into words, and
 * the first word picks the form the others must have. An entry is stored only once its fields
 * pass, while a bad line leaves a numbered message and parsing goes on with the next.
 */
#include "engine/assets.h"

#include <cmath>

#include "engine/number_text.h"

namespace engine {
namespace {

// Only finite numbers: a NaN origin or an infinite mask would poison every overlap test.
bool toNumber(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = parseNumber(s.data(), end, out);
    // Parsing must have used up the whole word: digits followed by leftover letters, as in 12px,
    // do not count.
    return ec == std::errc() && p == end && std::isfinite(out);
}

// A count (frames, a length, a point size) must be whole and small enough for an int.
constexpr double kMaxCount = 1e9;
// Callers cast to int only after this check, since casting a double too big for int is undefined.
// 2.5 fails because its floor is 2.
bool isCount(double v, double least) { return v >= least && v <= kMaxCount && v == std::floor(v); }

// The words of one line, split at spaces, tabs and carriage returns. Plain splitting rather
// than string streams: those would bring iostreams and locales into every build of the core,
// a quarter of the web build's code.
std::vector<std::string> splitWords(std::string_view line) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
        // Blanks at the end of a line leave j equal to i, so no empty word is added.
        if (j > i) words.emplace_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

}  // namespace

Assets Assets::parse(std::string_view text) {
    Assets a;
    int lineNo = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        // On a last line without a newline, stop is the text's size, so start passes it and the
        // loop ends.
        start = stop + 1;
        ++lineNo;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> w = splitWords(line);
        if (w.empty()) continue;
        auto fail = [&](const char* why) {
            a.errors_.push_back("manifest line " + std::to_string(lineNo) + ": " + why);
        };
        std::vector<double> n;
        bool numeric = true;
        auto nums = [&](std::size_t from, std::size_t to) {
            n.clear();
            numeric = true;
            for (std::size_t i = from; i < to && i < w.size(); ++i) {
                double v;
                if (!toNumber(w[i], v)) numeric = false;
                n.push_back(v);
            }
        };
        if (w[0] == "sprite") {
            if (w.size() < 9) {
                fail("sprite needs 8 fields");
                continue;
            }
            nums(2, 8);
            if (!numeric) {
                fail("sprite fields must be numbers");
                continue;
            }
            if (!isCount(n[0], 1)) {
                fail("a sprite needs a whole number of frames from 1");
                continue;
            }
            // n[0] to n[5] hold words 2 to 7, in the order of SpriteInfo's members. They are
            // copied out here because reading a mask below refills n.
            SpriteInfo s{w[1], static_cast<int>(n[0]), n[1], n[2], n[3], n[4], n[5], {}};
            if (w[8] == "box" && w.size() == 13) {
                nums(9, 13);
                if (!numeric) {
                    fail("box needs four numbers");
                    continue;
                }
                s.mask = {Mask::Shape::Box, n[0], n[1], n[2], n[3], 0};
            } else if (w[8] == "circle" && w.size() == 10) {
                nums(9, 10);
                if (!numeric) {
                    fail("circle needs a radius");
                    continue;
                }
                s.mask.shape = Mask::Shape::Circle;
                s.mask.radius = n[0];
            } else if (w[8] != "none" || w.size() != 9) {
                // A box or circle with the wrong number of words lands here too.
                fail("mask must be none, box L T R B or circle R");
                continue;
            }
            // The size before the push is the new entry's position, and the name must be read
            // before s is moved from. A repeated name finds the later entry, though the earlier
            // one stays in the vector.
            a.spriteIndex_[s.name] = a.sprites_.size();
            a.sprites_.push_back(std::move(s));
        } else if (w[0] == "sound" && w.size() == 4) {
            double len;
            if (!toNumber(w[2], len) || !isCount(len, 1) || (w[3] != "loop" && w[3] != "once")) {
                fail("sound NAME FRAMES loop|once");
                continue;
            }
            a.soundIndex_[w[1]] = a.sounds_.size();
            a.sounds_.push_back({w[1], static_cast<int>(len), w[3] == "loop"});
        } else if (w[0] == "font" && w.size() == 4) {
            double size;
            if (!toNumber(w[3], size) || !isCount(size, 1)) {
                fail("font NAME FILE SIZE");
                continue;
            }
            a.fontIndex_[w[1]] = a.fonts_.size();
            a.fonts_.push_back({w[1], w[2], static_cast<int>(size)});
        } else {
            // A sound or font with the wrong number of words also ends here, as the count is part
            // of its branch's condition.
            fail("unknown entry");
        }
    }
    return a;
}

const Assets& Assets::builtIn() {
    static const Assets assets = parse(kManifestText);
    return assets;
}

const SpriteInfo* Assets::sprite(std::string_view name) const {
    auto it = spriteIndex_.find(name);
    // The pointer leads into this object's own vector, so it must not outlive the object; an
    // unknown name gives null.
    return it == spriteIndex_.end() ? nullptr : &sprites_[it->second];
}
const SoundInfo* Assets::sound(std::string_view name) const {
    auto it = soundIndex_.find(name);
    return it == soundIndex_.end() ? nullptr : &sounds_[it->second];
}
const FontInfo* Assets::font(std::string_view name) const {
    auto it = fontIndex_.find(name);
    return it == fontIndex_.end() ? nullptr : &fonts_[it->second];
}

}  // namespace engine
