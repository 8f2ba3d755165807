// The simulator's three dumps, one JSON object a line: the state, the draw list, the events.
#include "app/shared/dumps.h"

#include <string>

#include "app/shared/json.h"

namespace frontend {

namespace {

class JsonVars final : public engine::VarSink {
  public:
    explicit JsonVars(std::string& out) : out_(out) {}
    void var(std::string_view name, double value) override {
        if (!first_) out_ += ',';
        first_ = false;
        appendString(out_, name);
        out_ += ':';
        appendNumber(out_, value);
    }

  private:
    std::string& out_;
    bool first_ = true;
};

void field(std::string& o, std::string_view name, double v) {
    o += ",\"";
    o += name;
    o += "\":";
    appendNumber(o, v);
}

void field(std::string& o, std::string_view name, std::string_view s) {
    o += ",\"";
    o += name;
    o += "\":";
    appendString(o, s);
}

std::string_view opName(platform::Event::Op op) {
    using Op = platform::Event::Op;
    switch (op) {
        case Op::Sound:
            return "sound";
        case Op::SoundStop:
            return "sound_stop";
        case Op::Haptic:
            return "haptic";
        case Op::HapticStop:
            return "haptic_stop";
        case Op::BannerHide:
            return "banner_hide";
        case Op::BannerShow:
            return "banner_show";
        case Op::RecordsSave:
            return "records_save";
        case Op::Room:
            return "room";
        case Op::End:
            return "end";
    }
    return "?";
}

}  // namespace

std::string dumpState(const game::Game& g) {
    std::string o = "{\"frame\":";
    appendNumber(o, static_cast<double>(g.frameNumber()));
    field(o, "room", g.room());
    o += ",\"globals\":{";
    bool first = true;
    g.v.each([&](std::string_view name, double value) {
        if (!first) o += ',';
        first = false;
        appendString(o, name);
        o += ':';
        appendNumber(o, value);
    });
    o += "},\"entities\":[";
    first = true;
    for (const engine::Entity* e : g.liveEntities()) {
        if (!first) o += ',';
        first = false;
        o += "{\"id\":";
        appendNumber(o, e->id());
        field(o, "kind", e->kindName());
        field(o, "x", e->x);
        field(o, "y", e->y);
        field(o, "speed", e->speed);
        field(o, "direction", e->direction);
        field(o, "friction", e->friction);
        const engine::BBox b = e->bbox();
        o += ",\"bbox\":[";
        appendNumber(o, b.left);
        o += ',';
        appendNumber(o, b.top);
        o += ',';
        appendNumber(o, b.right);
        o += ',';
        appendNumber(o, b.bottom);
        o += "],\"vars\":{";
        JsonVars vars(o);
        e->vars(vars);
        o += "}}";
    }
    o += "]}";
    return o;
}

std::string dumpDraw(const game::Game& g) {
    std::string o = "{\"frame\":";
    appendNumber(o, static_cast<double>(g.frameNumber()));
    o += ",\"draw\":[";
    bool first = true;
    using K = engine::DrawOp::Kind;
    const auto entry = [&](const engine::DrawOp& d) {
        if (!first) o += ',';
        first = false;
        switch (d.kind) {
            case K::Sprite:
                o += "{\"op\":\"sprite\"";
                field(o, "sprite", d.sprite);
                field(o, "frame", d.frame);
                field(o, "x", d.x);
                field(o, "y", d.y);
                field(o, "xscale", d.xscale);
                field(o, "yscale", d.yscale);
                field(o, "angle", d.angle);
                break;
            case K::Rect:
                o += "{\"op\":\"rect\"";
                field(o, "x1", d.x1);
                field(o, "y1", d.y1);
                field(o, "x2", d.x2);
                field(o, "y2", d.y2);
                o += d.filled ? ",\"filled\":true" : ",\"filled\":false";
                break;
            case K::Circle:
                o += "{\"op\":\"circle\"";
                field(o, "x", d.x);
                field(o, "y", d.y);
                field(o, "r", d.radius);
                break;
            case K::Line:
                o += "{\"op\":\"line\"";
                field(o, "x1", d.x1);
                field(o, "y1", d.y1);
                field(o, "x2", d.x2);
                field(o, "y2", d.y2);
                field(o, "width", d.width);
                break;
            case K::Text:
                o += "{\"op\":\"text\"";
                field(o, "text", d.text);
                field(o, "x", d.x);
                field(o, "y", d.y);
                field(o, "font", d.font);
                break;
            case K::LineStrip:
                break;  // never here: dumped as its lines
        }
        field(o, "colour", static_cast<double>(d.colour));
        field(o, "alpha", d.alpha);
        o += '}';
    };
    // A strip reads as the lines it stands for, as the painters see it.
    engine::forEachAsLines(g.draw().ops(), entry);
    o += "]}";
    return o;
}

std::string dumpEvents(const game::Game& g, platform::EventLog& log) {
    std::string o = "{\"frame\":";
    appendNumber(o, static_cast<double>(g.frameNumber()));
    // Only a log that reached its bound says so: every other dump reads as it always has.
    if (const std::uint64_t dropped = log.dropped())
        field(o, "dropped", static_cast<double>(dropped));
    o += ",\"events\":[";
    bool first = true;
    using Op = platform::Event::Op;
    for (const auto& e : log.take()) {
        if (!first) o += ',';
        first = false;
        o += "{\"op\":";
        appendString(o, opName(e.op));
        switch (e.op) {
            case Op::Sound:
                field(o, "sound", e.name);
                o += e.loop ? ",\"loop\":true" : ",\"loop\":false";
                break;
            case Op::SoundStop:
                field(o, "sound", e.name);
                break;
            case Op::Haptic:
                field(o, "effect", e.effect);
                break;
            case Op::BannerShow:
                field(o, "x", e.x);
                field(o, "y", e.y);
                break;
            case Op::Room:
                field(o, "room", e.name);
                break;
            default:
                break;
        }
        field(o, "frame", static_cast<double>(e.frame));
        o += '}';
    }
    o += "]}";
    return o;
}

}  // namespace frontend
