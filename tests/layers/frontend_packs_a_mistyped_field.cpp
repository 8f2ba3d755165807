// Must not compile: the draw packing names its fields from its one layout table, so a field the
// table lacks stops the build rather than packing into a slot the page does not read.
#include "app/shared/draw_packing.h"

constexpr std::size_t kMistyped = frontend::packedSlot("sprite", "xscal");
