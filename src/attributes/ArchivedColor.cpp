#include "attributes/ArchivedColor.h"

#include "foundation/NSRUnarchiver.h"
#include "platform/PropertyList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace velloran {

std::optional<Color> colorFromArchivedColor(const NSRColor &archived)
{
    std::array<double, NSRColor::kMaxComponents> c{};
    const Index count = archived.loadColorComponents(c);
    if (!std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    switch (NSRColorSpace(archived.colorSpaceByte())) {
    case NSRColorSpace::RGB:
        return count == 4 ? std::optional(Color::srgb(c[0], c[1], c[2], c[3])) : std::nullopt;
    case NSRColorSpace::Gray:
        return count == 2 ? std::optional(Color::gray(c[0], c[1])) : std::nullopt;
    case NSRColorSpace::CMYK:
        return count == 5 ? std::optional(Color::cmyk(c[0], c[1], c[2], c[3], c[4])) : std::nullopt;
    case NSRColorSpace::Catalog:
    default:
        return std::nullopt;
    }
}

std::optional<Color> colorFromArchivedBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return std::nullopt;
    const std::unique_ptr<NSRUnarchiver> reader = NSRUnarchiver::makeForReadingWithData(bytes);
    if (!reader)
        return std::nullopt;
    // Only a colour is wanted: a picture in the archive is not decoded, however large it says
    // it is.
    reader->setImageReading({nullptr, std::numeric_limits<int>::max(), false});
    const NSRValue decoded = reader->decodeRootObject();
    const NSRColor *archived = decoded.toColor();
    return archived ? colorFromArchivedColor(*archived) : std::nullopt;
}

std::optional<Color> colorFromArchivedData(const PlistValue &value)
{
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    return colorFromArchivedBytes(value.toData());
}

} // namespace velloran
