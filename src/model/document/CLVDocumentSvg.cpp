#include "model/document/CLVDocument.h"

#include "foundation/CLVXMLElement.h"

#include <QRandomGenerator>

namespace velloran {

CLVXMLElement &CLVDocument::getSVGDefs()
{
    if (!svgDefs_)
        svgDefs_ = makeSvgDefElement(svgDefsIdentifier(QRandomGenerator::global()->generate()));
    return *svgDefs_;
}

} // namespace velloran
