#include "model/graphic/DrawsForScreen.h"

namespace velloran {

namespace {

bool gDrawsForScreen = true;

} // namespace

bool drawsForScreen()
{
    return gDrawsForScreen;
}

void setDrawsForScreen(bool flag)
{
    gDrawsForScreen = flag;
}

} // namespace velloran
