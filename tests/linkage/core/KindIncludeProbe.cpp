// Compiled with the model's core include root only: a kind's header is not there, so this must
// not compile (the test linkage_core_includes_no_kind expects that failure).
#include "model/path/CLVBezier.h"
