#include "app/sim/simulator.h"

#include <istream>
#include <ostream>

#include "app/shared/json.h"
#include "app/shared/script_playback.h"

namespace sim {

namespace {

void appendError(std::string& out, std::int64_t lineNo, const std::string& what) {
    out += "{\"error\":";
    frontend::appendString(out, "line " + std::to_string(lineNo) + ": " + what);
    out += "}\n";
}

}  // namespace

Simulator::Session::Session(const Options& options, const std::optional<std::string>& recordsText) {
    if (options.recordsFile) {
        records = std::make_unique<platform::FileIniStore>(*options.recordsFile);
    } else {
        auto memory = std::make_unique<platform::MemoryIniStore>();
        if (recordsText) memory->setText(*recordsText);
        records = std::move(memory);
    }
    sound = std::make_unique<platform::HeadlessSound>(log);
    game = std::make_unique<frontend::RunningGame>(
        frontend::RunningGame::Ports{*sound, haptics, banner, *records}, options.seed, &log);
    game->boot();
}

Simulator::Simulator(Options options) : options_(std::move(options)) {}

Simulator::Session& Simulator::session() const {
    if (!session_) session_ = std::make_unique<Session>(options_, std::nullopt);
    return *session_;
}

Simulator::~Simulator() = default;

void Simulator::useHeader(const frontend::script::Header& header) {
    const bool seed = header.seed && !options_.seed;
    const bool records = header.records && !options_.recordsFile;
    if (!seed && !records) return;
    Options started = options_;
    if (seed) started.seed = header.seed;
    session_.reset();  // one game at a time: the old one's records are closed first
    session_ = std::make_unique<Session>(started, records ? header.records : std::nullopt);
}

void Simulator::frames(int n) {
    frontend::RunningGame& g = *session().game;
    for (int i = 0; i < n && !g.ended(); ++i) g.step(input_.nextFrame());
}

bool Simulator::command(std::string_view line, std::int64_t lineNo, std::string& out) {
    if (quit_) return false;
    namespace script = frontend::script;
    const script::ParsedLine parsed = script::parseLine(line);
    if (!parsed.error.empty()) {
        appendError(out, lineNo, parsed.error);
        return true;
    }
    if (!parsed.command) return true;
    auto error = [&](const std::string& what) {
        appendError(out, lineNo, what);
        return true;
    };
    const script::Command& c = *parsed.command;
    if (auto* run = std::get_if<script::Frames>(&c)) {
        frames(run->n);
    } else if (auto* dump = std::get_if<script::Dump>(&c)) {
        if (dump->what == script::DumpWhat::State) out += dumpState();
        if (dump->what == script::DumpWhat::Draw) out += dumpDraw();
        if (dump->what == script::DumpWhat::Events) out += dumpEvents();
        out += '\n';
    } else if (std::holds_alternative<script::Quit>(c)) {
        quit_ = true;
        return false;
    } else if (const std::string wrong = script::applyInput(c, input_); !wrong.empty()) {
        return error(wrong);
    }
    return true;
}

std::string Simulator::dumpState() const { return session().game->dumpState(); }
std::string Simulator::dumpDraw() const { return session().game->dumpDraw(); }
std::string Simulator::dumpEvents() { return session().game->dumpEvents(); }

namespace {

// The lines of a script through `command`, each answer handed to `write` as soon as it is made.
template <class Write>
int runLines(Simulator& simulator, LineReader& in, Write write) {
    using frontend::script::HeaderReader;
    std::string line, buffer;
    std::int64_t lineNo = 0;
    HeaderReader header;
    auto headerEnds = [&] {
        if (header.present()) simulator.useHeader(header.header());
    };
    for (;;) {
        const LineReader::Status status = in.next(line);
        if (status == LineReader::Status::End) {
            if (!header.done()) headerEnds();  // a script that is all header
            return 0;
        }
        if (status == LineReader::Status::Error) return in.error();
        ++lineNo;
        buffer.clear();
        if (!header.done()) {
            // A line too long for a header line ends the header and is answered below.
            const HeaderReader::Step step =
                status == LineReader::Status::TooLong ? header.line("") : header.line(line);
            if (step == HeaderReader::Step::Error) {
                appendError(buffer, lineNo, header.error());
                write(buffer);
                return Simulator::kRefusedScript;
            }
            if (step == HeaderReader::Step::Header) continue;
            headerEnds();
        }
        bool more = true;
        if (status == LineReader::Status::TooLong)
            appendError(buffer, lineNo,
                        "longer than " + std::to_string(kMaxLineBytes) + " bytes; skipped");
        else
            more = simulator.command(line, lineNo, buffer);
        if (!buffer.empty()) write(buffer);
        if (!more) return 0;
    }
}

}  // namespace

int Simulator::run(LineReader& in, std::FILE* out) {
    const int result = runLines(*this, in, [out](const std::string& answer) {
        std::fwrite(answer.data(), 1, answer.size(), out);
        std::fflush(out);
    });
    session();
    return result;
}

int Simulator::run(LineReader& in, std::ostream& out) {
    const int result =
        runLines(*this, in, [&out](const std::string& answer) { out << answer << std::flush; });
    session();
    return result;
}

int Simulator::run(std::istream& in, std::ostream& out) {
    LineReader reader(streamSource(in));
    return run(reader, out);
}

}  // namespace sim
