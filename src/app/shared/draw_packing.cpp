#include "app/shared/draw_packing.h"

namespace frontend {

std::string drawLayoutJson() {
    std::string o = "{\"stride\":" + std::to_string(DrawPacking::kStride) + ",\"kinds\":{";
    for (const PackedKind& k : kPackedKinds) {
        if (&k != kPackedKinds) o += ',';
        o += '"';
        o += k.name;
        o += "\":" + std::to_string(static_cast<int>(k.kind));
    }
    o += "},\"fields\":{";
    std::string_view group;
    for (const PackedField& f : kPackedFields) {
        if (f.kind != group) {
            if (!group.empty()) o += "},";
            group = f.kind;
            o += '"';
            o += group;
            o += "\":{";
        } else {
            o += ',';
        }
        o += '"';
        o += f.name;
        o += "\":" + std::to_string(f.slot);
    }
    o += "}}}";
    return o;
}

double DrawPacking::nameIndex(std::string_view name) {
    std::string key(name);
    auto it = nameIndexes_.find(key);
    if (it == nameIndexes_.end()) {
        it = nameIndexes_.emplace(key, names_.size()).first;
        names_.push_back(std::move(key));
    }
    return static_cast<double>(it->second);
}

void DrawPacking::pack(const std::vector<engine::DrawOp>& ops) {
    using K = engine::DrawOp::Kind;
    // A strip is packed as the lines it stands for: the page draws lines alone.
    std::size_t count = 0;
    for (const engine::DrawOp& op : ops)
        count += op.kind == K::LineStrip ? (op.points.count > 0 ? op.points.count - 1 : 0) : 1;
    entries_.assign(count * kStride, 0.0);
    texts_.clear();
    double* e = entries_.data();
    const auto entry = [&](const engine::DrawOp& op) {
        e[packedSlot("entry", "kind")] = static_cast<double>(op.kind);
        e[packedSlot("entry", "colour")] = static_cast<double>(op.colour);
        e[packedSlot("entry", "alpha")] = op.alpha;
        switch (op.kind) {
            case K::Sprite:
                e[packedSlot("sprite", "name")] = nameIndex(op.sprite);
                e[packedSlot("sprite", "frame")] = op.frame;
                e[packedSlot("sprite", "x")] = op.x;
                e[packedSlot("sprite", "y")] = op.y;
                e[packedSlot("sprite", "xscale")] = op.xscale;
                e[packedSlot("sprite", "yscale")] = op.yscale;
                e[packedSlot("sprite", "angle")] = op.angle;
                break;
            case K::Rect:
                e[packedSlot("rect", "filled")] = op.filled ? 1 : 0;
                e[packedSlot("rect", "x1")] = op.x1;
                e[packedSlot("rect", "y1")] = op.y1;
                e[packedSlot("rect", "x2")] = op.x2;
                e[packedSlot("rect", "y2")] = op.y2;
                break;
            case K::Circle:
                e[packedSlot("circle", "x")] = op.x;
                e[packedSlot("circle", "y")] = op.y;
                e[packedSlot("circle", "radius")] = op.radius;
                break;
            case K::Line:
                e[packedSlot("line", "x1")] = op.x1;
                e[packedSlot("line", "y1")] = op.y1;
                e[packedSlot("line", "x2")] = op.x2;
                e[packedSlot("line", "y2")] = op.y2;
                e[packedSlot("line", "width")] = op.width;
                break;
            case K::Text:
                e[packedSlot("text", "font")] = nameIndex(op.font);
                e[packedSlot("text", "x")] = op.x;
                e[packedSlot("text", "y")] = op.y;
                e[packedSlot("text", "offset")] = static_cast<double>(texts_.size());
                e[packedSlot("text", "length")] = static_cast<double>(op.text.size());
                texts_ += op.text;
                break;
            case K::LineStrip:
                break;  // never here: packed as its lines
        }
        e += kStride;
    };
    engine::forEachAsLines(ops, entry);
}

}  // namespace frontend
