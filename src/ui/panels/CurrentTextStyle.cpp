#include "ui/panels/CurrentTextStyle.h"

#include "model/document/CLVDocument.h"
#include "model/document/textstyle/DocumentTextStyle.h"
#include "text/attributes/NewTextStyle.h"
#include "ui/panels/CLVPanel.h"

namespace velloran {

std::shared_ptr<CLVMutableTextStyle> currentTextStyleCopy(std::int32_t *scope)
{
    const std::shared_ptr<CLVDocument> document = CLVPanel::mainWindowDocument();
    CLVTextStylePtr style = document ? documentTargetTextStyle(*document) : applicationTextStyle();
    if (!style)
        style = applicationTextStyle();
    if (scope)
        *scope = document ? document->fontScope() : kFontScopeApp;
    return std::make_shared<CLVMutableTextStyle>(style->propertyListRepresentation());
}

} // namespace velloran
