// The simulator's command reader: any bytes as a script, on a fresh simulator each time, with
// a budget on frames so that one input cannot run for minutes. Every answer is one line of
// valid UTF-8, a JSON object, and an error answer stays short; every global and every
// entity's position and motion stay finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "app/sim/script_input.h"
#include "app/sim/simulator.h"
#include "fuzz_support.h"

namespace {

constexpr std::int64_t kFrameBudget = 600;

// The first two words of a line, split as the simulator splits them.
std::string_view word(std::string_view line, std::size_t& at) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (at < line.size() && blank(line[at])) ++at;
    const std::size_t from = at;
    while (at < line.size() && !blank(line[at])) ++at;
    return line.substr(from, at - from);
}

// A `frames N` past what is left of the budget runs only what is left.
std::string withinBudget(std::string line, std::int64_t left) {
    const std::string head = line.substr(0, line.find('#'));
    const std::string_view view = head;
    std::size_t at = 0;
    if (word(view, at) != "frames") return line;
    const std::size_t from = at;
    const std::string count(word(view, at));
    const double n = std::strtod(count.c_str(), nullptr);
    if (std::isfinite(n) && n > static_cast<double>(left)) {
        const std::size_t start = line.find_first_not_of(" \t\r", from);
        line.replace(start, count.size(), std::to_string(left < 1 ? 1 : left));
    }
    return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 18) return 0;
    std::istringstream input(std::string(reinterpret_cast<const char*>(data), size));
    sim::LineReader reader(sim::streamSource(input));
    sim::Simulator simulator({7, std::nullopt});
    std::string line, answers;
    std::int64_t lineNo = 0;
    for (;;) {
        const auto status = reader.next(line);
        if (status == sim::LineReader::Status::End) break;
        FUZZ_CHECK(status != sim::LineReader::Status::Error);
        FUZZ_CHECK(line.size() <= sim::kMaxLineBytes);
        ++lineNo;
        if (status == sim::LineReader::Status::TooLong) continue;
        const std::int64_t left = kFrameBudget - simulator.game().frameNumber();
        if (left <= 0) break;
        answers.clear();
        const bool more = simulator.command(withinBudget(line, left), lineNo, answers);
        FUZZ_CHECK(simulator.game().frameNumber() <= kFrameBudget);
        FUZZ_CHECK(fuzz::validUtf8(answers));
        std::size_t pos = 0;
        while (pos < answers.size()) {
            const std::size_t end = answers.find('\n', pos);
            FUZZ_CHECK(end != std::string::npos);
            const std::string_view answer(answers.data() + pos, end - pos);
            FUZZ_CHECK(answer.size() >= 2 && answer.front() == '{' && answer.back() == '}');
            // The echo is cut at 40 bytes, each of which may widen to a six-byte \ufffd.
            if (answer.starts_with("{\"error\":")) FUZZ_CHECK(answer.size() < 400);
            pos = end + 1;
        }
        simulator.game().v.each([](std::string_view, double v) { FUZZ_CHECK(std::isfinite(v)); });
        for (const engine::Entity* e : simulator.game().liveEntities())
            for (double v : {e->x, e->y, e->speed, e->direction}) FUZZ_CHECK(std::isfinite(v));
        if (!more) break;
    }
    return 0;
}
