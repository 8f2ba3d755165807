#pragma once
#include <optional>
#include <vector>

#include "engine/drawlist.h"

namespace frontend {

// How the front ends present the game's drawing, beyond painting each entry as it is. The
// game's draw list is never changed: these are rules for painting it.

// --- reduced flashing -------------------------------------------------------------------
// A shot's start whitens the whole screen (a filled white rectangle over the play area at
// opacity 0.8, then 0.6, 0.4, 0.2). For a player who asks for less flashing (the browser's
// reduced-motion preference, the desktop's --reduce-flashing) such an entry is painted at this
// share of its opacity. A flash counts for photosensitive players when the screen's relative
// luminance changes by a tenth of the maximum or more (WCAG 2's general flash threshold, the
// darker state below 0.8). The blaster's room averages a brightness of 39 of 255 (relative
// luminance 0.020), which the full flash lifts to 212 (0.658): a change of 0.64. At a fifth,
// the first drawing (opacity 0.16) lifts 39 to 74 (0.067), a change of 0.047; the spot of the
// room it changes most (a brightness near 133) changes by 0.082; and presses every other frame,
// the fastest a touch can come, stack two flashes to 0.23 over the room: 0.077. Every change
// stays under the threshold: the flash becomes a soft pulse.
inline constexpr double kReducedFlashShare = 0.2;

// A filled white rectangle covering the whole play area: the shot's flash.
bool isFullScreenFlash(const engine::DrawOp& op);
// The opacity `op` is painted at.
inline double paintedAlpha(const engine::DrawOp& op, bool reduceFlashing) {
    return reduceFlashing && isFullScreenFlash(op) ? op.alpha * kReducedFlashShare : op.alpha;
}

// --- the gauges' signs ----------------------------------------------------------------------
// The blaster's heat gauge (left edge) and the ghost's energy gauge (right edge) each carry a
// sign under their box: a flame and the ghost's face. Their own pictures (the heat segments,
// the energy bar) show only as full as the gauge is, so the sign cannot be part of them; it is
// painted with the box, right after the box's outline, and nowhere else.
// The sign's picture entry for a gauge box's outline, nothing for any other entry.
std::optional<engine::DrawOp> gaugeSignFor(const engine::DrawOp& op);

// --- together -----------------------------------------------------------------------------
struct Presentation {
    bool reduceFlashing = false;
};
// The entries as a front end paints them: the game's, in order, each flash at its painted
// opacity and each gauge box followed by its sign. `out` is reused, so a steady game
// allocates nothing.
void presentDrawing(const std::vector<engine::DrawOp>& ops, const Presentation& how,
                    std::vector<engine::DrawOp>& out);

}  // namespace frontend
