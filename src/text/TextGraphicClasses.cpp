/*
 * Hands the text library's classes to the graphic class registry in one pass, names the class that
 * stands in for unknown graphics and installs the annotation text layout; stamps, text bubbles and
 * labels are registered by functions of their own.
 */
#include "text/TextGraphicClasses.h"

#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/UnknownGraphicClass.h"
#include "text/annotation/AnnotationTextLayout.h"
#include "text/area/CLVTextArea.h"
#include "text/kinds/TextBubbleDefaults.h"
#include "text/links/CLVTextLinkPath.h"
#include "text/stamps/CLVLoadedText.h"
#include "text/kinds/CLVUnknownGraphic.h"
#include "text/kinds/CLVVersionString.h"
#include "text/labels/CLVLabelText.h"

namespace velloran {

void registerTextGraphicClasses()
{
    registerGraphicClass(CLVTextArea::staticGraphicClass());
    registerGraphicClass(CLVCenterText::staticGraphicClass());
    registerGraphicClass(CLVTextLinkPath::staticGraphicClass());
    registerStampGraphicClasses();
    registerGraphicClass(CLVVersionString::staticGraphicClass());
    setUnknownGraphicClass(&CLVUnknownGraphic::staticGraphicClass());
    installAnnotationTextLayout();
    registerTextBubbleClasses();
    registerLabelTextClasses();
}

} // namespace velloran
