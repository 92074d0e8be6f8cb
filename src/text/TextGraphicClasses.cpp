#include "text/TextGraphicClasses.h"

#include "model/graphic/CLVGraphicClass.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "text/links/CLVTextLinkPath.h"
#include "text/stamps/CLVLoadedText.h"

namespace velloran {

void registerTextGraphicClasses()
{
    registerGraphicClass(CLVTextArea::staticGraphicClass());
    registerGraphicClass(CLVCenterText::staticGraphicClass());
    registerGraphicClass(CLVTextLinkPath::staticGraphicClass());
    registerStampGraphicClasses();
    registerTextBubbleClasses();
}

} // namespace velloran
