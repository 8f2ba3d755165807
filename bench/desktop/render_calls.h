#pragma once
// Counts the calls the front end makes into SDL's renderer (drawing and render state alike),
// by standing in for those SDL functions in the benchmark programs: the renderer's own code
// is measured unchanged, as the game runs it.
namespace bench {
long renderCalls();
// Of those, the calls that draw (copies, fills, geometry, clears); the rest set state.
long drawCalls();
}  // namespace bench
