// Must not compile: the engine knows nothing of the front ends.
#include "app/shared/input_state.h"
