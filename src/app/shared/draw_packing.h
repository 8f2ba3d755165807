#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/drawlist.h"

namespace frontend {

// Where each field of a packed entry lies, every kind's fields after the three they all have.
// The packing writes by this table and the page's renderer reads it from the module at start
// (drawLayoutJson), so the two cannot disagree. `name` and `font` are indexes into the name
// table, `filled` is 1 or 0, and a text's `offset` and `length` are its bytes in the texts.
struct PackedField {
    std::string_view kind;  // "entry": every kind has it
    std::string_view name;
    std::size_t slot;
};
// One kind a line:
// clang-format off
inline constexpr PackedField kPackedFields[] = {
    {"entry", "kind", 0}, {"entry", "colour", 1}, {"entry", "alpha", 2},
    {"sprite", "name", 3}, {"sprite", "frame", 4}, {"sprite", "x", 5}, {"sprite", "y", 6},
        {"sprite", "xscale", 7}, {"sprite", "yscale", 8}, {"sprite", "angle", 9},
    {"rect", "filled", 3}, {"rect", "x1", 4}, {"rect", "y1", 5}, {"rect", "x2", 6},
        {"rect", "y2", 7},
    {"circle", "x", 4}, {"circle", "y", 5}, {"circle", "radius", 6},
    {"line", "x1", 4}, {"line", "y1", 5}, {"line", "x2", 6}, {"line", "y2", 7},
        {"line", "width", 8},
    {"text", "font", 3}, {"text", "x", 4}, {"text", "y", 5}, {"text", "offset", 6},
        {"text", "length", 7},
};
// clang-format on

// The `kind` field's codes.
struct PackedKind {
    std::string_view name;
    engine::DrawOp::Kind kind;
};
inline constexpr PackedKind kPackedKinds[] = {
    {"sprite", engine::DrawOp::Kind::Sprite}, {"rect", engine::DrawOp::Kind::Rect},
    {"circle", engine::DrawOp::Kind::Circle}, {"line", engine::DrawOp::Kind::Line},
    {"text", engine::DrawOp::Kind::Text},
};

// A field's slot, looked up while compiling: a name the table lacks does not compile.
consteval std::size_t packedSlot(std::string_view kind, std::string_view name) {
    for (const PackedField& f : kPackedFields)
        if (f.kind == kind && f.name == name) return f.slot;
    throw "no such packed field";
}

// The layout as the page reads it: {"stride":N,"kinds":{"sprite":0,...},
// "fields":{"entry":{"kind":0,...},"sprite":{"name":3,...},...}}.
std::string drawLayoutJson();

// One frame's draw list as the page's renderer reads it straight out of the module's memory:
// kStride doubles an entry (laid out by kPackedFields), the entries' texts in one UTF-8
// buffer, and sprite and font names as indexes into a table that only grows (the page looks
// each name up once).
class DrawPacking {
  public:
    static constexpr std::size_t kStride = [] {
        std::size_t slots = 0;
        for (const PackedField& f : kPackedFields) slots = f.slot + 1 > slots ? f.slot + 1 : slots;
        return slots;
    }();

    void pack(const std::vector<engine::DrawOp>& ops);

    const double* entries() const { return entries_.data(); }
    std::size_t count() const { return entries_.size() / kStride; }
    const char* texts() const { return texts_.data(); }
    std::size_t nameCount() const { return names_.size(); }
    const std::string& name(std::size_t i) const { return names_[i]; }

  private:
    double nameIndex(std::string_view name);

    std::vector<double> entries_;
    std::string texts_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::size_t> nameIndexes_;
};

}  // namespace frontend
