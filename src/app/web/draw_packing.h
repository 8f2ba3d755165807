#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/drawlist.h"

namespace web {

// One frame's draw list as the page's renderer reads it straight out of the module's memory:
// kStride doubles an entry, the entry's texts in one UTF-8 buffer, and sprite and font names
// as indexes into a table that only grows (the page looks each name up once).
//
//   [0] kind: 0 sprite, 1 rect, 2 circle, 3 line, 4 text     [1] colour (BGR)   [2] alpha
//   sprite  [3] name  [4] frame  [5] x  [6] y  [7] xscale  [8] yscale  [9] angle
//   rect    [3] filled  [4] x1  [5] y1  [6] x2  [7] y2
//   circle  [4] x  [5] y  [6] radius
//   line    [4] x1  [5] y1  [6] x2  [7] y2  [8] width
//   text    [3] font name  [4] x  [5] y  [6] byte offset  [7] byte length
class DrawPacking {
  public:
    static constexpr std::size_t kStride = 10;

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

}  // namespace web
