// Must not compile: the layer every front end shares knows none of them, the simulator included.
#include "app/sim/simulator.h"
