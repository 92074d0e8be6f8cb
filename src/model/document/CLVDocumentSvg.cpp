#include "model/document/CLVDocument.h"

#include "foundation/CLVXMLElement.h"
#include "foundation/PlatformUtilities.h"

#include <QRandomGenerator>

namespace velloran {

CLVXMLElement &CLVDocument::getSVGDefs()
{
    if (!svgDefs_) {
        // Eight hexadecimal digits of a 32-bit number, least significant first.
        std::uint32_t number = QRandomGenerator::global()->generate();
        QString id = QStringLiteral("defs_");
        for (int digit = 0; digit < 8; ++digit, number >>= 4)
            id += QLatin1Char(hexDigitChar(number & 0xF));
        auto defs = std::make_shared<CLVXMLDefElement>(QStringLiteral("defs"));
        defs->appendAttribute(QStringLiteral("id"), id);
        defs->setUseNewlines(true);
        svgDefs_ = std::move(defs);
    }
    return *svgDefs_;
}

} // namespace velloran
