/*
 * Holds one program-wide host pointer, null until the setter stores one for the getter.
 */
#include "model/hosts/BlendPanelHost.h"

namespace velloran {

namespace {

BlendPanelHost *installedBlendPanelHost = nullptr;

} // namespace

BlendPanelHost *blendPanelHost()
{
    return installedBlendPanelHost;
}

// Passing null uninstalls the host; the one replaced is not deleted.
void setBlendPanelHost(BlendPanelHost *host)
{
    installedBlendPanelHost = host;
}

} // namespace velloran
