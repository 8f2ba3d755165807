// Must not compile: the layer every front end shares knows none of them, the page included.
#include "app/web/web_ports.h"
