#include "model/document/CLVDocument.h"

#include "foundation/CLVXMLElement.h"

#include "model/graphic/GraphicTag.h"

namespace velloran {

CLVXMLElement &CLVDocument::getSVGDefs()
{
    if (!svgDefs_) {
        // Numbered from the application's tag source, as graphics are.
        std::uint32_t tag = 0;
        (void)buildGraphicTagStringSettingTag(services_->tags, &tag);
        svgDefs_ = makeSvgDefElement(svgDefsIdentifier(tag));
    }
    return *svgDefs_;
}

} // namespace velloran
