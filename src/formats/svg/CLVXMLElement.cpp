/*
 * Stores an element's attributes as an ordered list searched by name, and builds the definitions
 * element together with the identifier it carries.
 */
#include "formats/svg/CLVXMLElement.h"

#include <algorithm>
#include <cstdint>

namespace velloran {

void CLVXMLElement::setAttribute(const QString &name, const QString &value)
{
    const auto found = std::find_if(attributes_.begin(), attributes_.end(),
                                    [&name](const auto &attribute) { return attribute.first == name; });
    if (found != attributes_.end())
        found->second = value;
    else
        attributes_.emplace_back(name, value);
}

std::shared_ptr<CLVXMLElement> makeSvgDefElement(const QString &identifier)
{
    auto element = std::make_shared<CLVXMLElement>(QString::fromLatin1(kSvgDefsElementName), true);
    element->setAttribute(QString::fromLatin1(kSvgIdentifierAttribute), identifier);
    return element;
}

QString svgDefsIdentifier(std::uint32_t number)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    QString identifier = QStringLiteral("defs_");
    // The count is fixed at eight, so small numbers are padded and the length never varies: 0x1A
    // gives "defs_A1000000" and 0 gives "defs_00000000".
    for (int digit = 0; digit < 8; ++digit) {
        identifier.append(QLatin1Char(kHexDigits[number & 0xF]));
        number >>= 4;
    }
    return identifier;
}

} // namespace velloran
