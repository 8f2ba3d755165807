// Must not compile: the engine knows nothing of the platform ports.
#include "platform/ports.h"
