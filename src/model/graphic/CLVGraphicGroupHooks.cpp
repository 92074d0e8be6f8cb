// What the base graphic gives groups: its description and the takeover of a connection registry
// by a group's copy.
#include "model/graphic/CLVGraphic.h"

namespace velloran {

QString CLVGraphic::description() const
{
    return QStringLiteral("<%1: %2>\n").arg(graphicType(), QString::asprintf("%p", static_cast<const void *>(this)));
}

void CLVGraphic::copyConnectionRegistryFrom(const CLVGraphic &source)
{
    const bool wasEmpty = connGraphics_.empty();
    connectedGraphicIDStrings_ = source.connectedGraphicIDStrings_;
    connGraphics_ = source.connGraphics_;
    countConnectionRegistryChange(wasEmpty, connGraphics_.empty());
}

} // namespace velloran
