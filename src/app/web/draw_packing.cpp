#include "app/web/draw_packing.h"

namespace web {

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
    entries_.assign(ops.size() * kStride, 0.0);
    texts_.clear();
    using K = engine::DrawOp::Kind;
    double* e = entries_.data();
    for (const engine::DrawOp& op : ops) {
        e[0] = static_cast<double>(op.kind);
        e[1] = static_cast<double>(op.colour);
        e[2] = op.alpha;
        switch (op.kind) {
            case K::Sprite:
                e[3] = nameIndex(op.sprite);
                e[4] = op.frame;
                e[5] = op.x;
                e[6] = op.y;
                e[7] = op.xscale;
                e[8] = op.yscale;
                e[9] = op.angle;
                break;
            case K::Rect:
                e[3] = op.filled ? 1 : 0;
                e[4] = op.x1;
                e[5] = op.y1;
                e[6] = op.x2;
                e[7] = op.y2;
                break;
            case K::Circle:
                e[4] = op.x;
                e[5] = op.y;
                e[6] = op.radius;
                break;
            case K::Line:
                e[4] = op.x1;
                e[5] = op.y1;
                e[6] = op.x2;
                e[7] = op.y2;
                e[8] = op.width;
                break;
            case K::Text:
                e[3] = nameIndex(op.font);
                e[4] = op.x;
                e[5] = op.y;
                e[6] = static_cast<double>(texts_.size());
                e[7] = static_cast<double>(op.text.size());
                texts_ += op.text;
                break;
        }
        e += kStride;
    }
}

}  // namespace web
