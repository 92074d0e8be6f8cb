/*
 * Holds one flag per thread; each scope remembers the value it replaced, so nested scopes unwind
 * to the outer setting.
 */
#include "model/graphic/DrawsForScreen.h"

namespace velloran {

namespace {

thread_local bool tDrawsForScreen = true;

} // namespace

bool drawsForScreen()
{
    return tDrawsForScreen;
}

DrawsForScreenScope::DrawsForScreenScope(bool forScreen) : saved_(tDrawsForScreen)
{
    tDrawsForScreen = forScreen;
}

DrawsForScreenScope::~DrawsForScreenScope()
{
    tDrawsForScreen = saved_;
}

} // namespace velloran
