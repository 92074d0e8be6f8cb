/*
 * Turns colours stored as archives into Color values, along two routes that end in one conversion.
 * Typedstream bytes are decoded by NSRUnarchiver into an NSRColor, while a keyed archive is read
 * field by field and an equivalent NSRColor is built from it. colorFromArchivedColor then checks
 * the record and picks the kind of Color, so its limits hold for both routes. A step that meets
 * data it cannot use answers with an empty optional, which the callers pass on without a reason.
 * No state is kept between calls.
 */
#include "attributes/ArchivedColor.h"

#include "attributes/ColorCatalog.h"

#include "foundation/NSRUnarchiver.h"
#include "platform/KeyedUnarchiver.h"
#include "platform/PropertyList.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace velloran {

std::optional<Color> colorFromArchivedColor(const NSRColor &archived)
{
    // The array starts at zero, so slots left unfilled pass the finite check below and a short
    // colour such as grey is not refused for them.
    std::array<double, NSRColor::kMaxComponents> c{};
    const Index count = archived.loadColorComponents(c);
    if (!std::all_of(c.begin(), c.end(), [](double v) { return std::isfinite(v); }))
        return std::nullopt;
    // The component count must match the space exactly: an RGB record with three numbers gives no
    // colour, because a missing alpha is not filled in at this stage. A byte that matches none of
    // the cases ends in the default.
    switch (NSRColorSpace(archived.colorSpaceByte())) {
    case NSRColorSpace::RGB:
        return count == 4 ? std::optional(Color::srgb(c[0], c[1], c[2], c[3])) : std::nullopt;
    case NSRColorSpace::Gray:
        return count == 2 ? std::optional(Color::gray(c[0], c[1])) : std::nullopt;
    case NSRColorSpace::CMYK:
        return count == 5 ? std::optional(Color::cmyk(c[0], c[1], c[2], c[3], c[4])) : std::nullopt;
    case NSRColorSpace::Catalog:
        // Through the same lookup as the colour dictionary's catalog form.
        return catalogColorNamed(archived.catalogName(), archived.colorName());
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
    // A null pointer means the root is no colour, which gives the same empty answer as bytes that
    // do not decode.
    const NSRColor *archived = decoded.toColor();
    return archived ? colorFromArchivedColor(*archived) : std::nullopt;
}

std::optional<Color> colorFromArchivedData(const PlistValue &value)
{
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    return colorFromArchivedBytes(value.toData());
}

namespace {

// Longer component text than five numbers ever need is no colour.
constexpr qsizetype kKeyedColorTextLimit = 256;

// The numbers of an archived colour's component text ("1 0.5 0 1", NUL-terminated); none when
// it holds anything else or more than five numbers.
std::optional<std::vector<double>> keyedColorNumbers(const QByteArray &bytes)
{
    // Tested before the copy and the parsing, so oversized data costs no more than this
    // comparison. Exactly 256 bytes are still read.
    if (bytes.size() > kKeyedColorTextLimit)
        return std::nullopt;
    QByteArray text = bytes;
    // Everything from the first NUL on is dropped; text without one is taken whole.
    if (const qsizetype nul = text.indexOf('\0'); nul >= 0)
        text.truncate(nul);
    std::vector<double> numbers;
    for (const QByteArray &word : text.simplified().split(' ')) {
        // Splitting empty text still yields one empty word. Skipping it gives an empty list, which
        // the count check in keyedColorRecord then turns down.
        if (word.isEmpty())
            continue;
        bool ok = false;
        const double number = word.toDouble(&ok);
        // The size is tested before the append, so a sixth number refuses the whole text instead
        // of being cut off.
        if (!ok || !std::isfinite(number) || numbers.size() >= static_cast<std::size_t>(NSRColor::kMaxComponents))
            return std::nullopt;
        numbers.push_back(number);
    }
    return numbers;
}

// The keyed colour-space numbers: 1 and 2 RGB, 3 and 4 grey, 5 CMYK, 6 a catalog colour.
std::optional<NSRColor> keyedColorRecord(const KeyedUnarchiver &archive, const PlistValue &color)
{
    const auto space = archive.resolve(archive.decode(color, u"NSColorSpace")).toInteger();
    // The count includes alpha, and only alpha may be missing. For RGB the count is 4: "1 0.5 0"
    // has three numbers and becomes 1, 0.5, 0, 1, while two or five numbers give none. Adding 1 to
    // the size, rather than taking 1 from it, keeps the unsigned arithmetic from wrapping on an
    // empty list.
    const auto componentText = [&](QStringView key, std::size_t count) -> std::optional<std::vector<double>> {
        const auto data = archive.decodeData(archive.decode(color, key));
        if (!data)
            return std::nullopt;
        auto numbers = keyedColorNumbers(*data);
        if (!numbers || numbers->size() + 1 < count || numbers->size() > count)
            return std::nullopt;
        if (numbers->size() + 1 == count)
            numbers->push_back(1); // alpha left out: opaque
        return numbers;
    };
    // The stored count is the length after alpha was filled in, so it is 4, 2 or 5, just what
    // colorFromArchivedColor demands for the space.
    const auto record = [](NSRColorSpace code, const std::vector<double> &numbers) {
        return NSRColor(static_cast<std::uint8_t>(code), static_cast<Index>(numbers.size()), numbers);
    };
    switch (space) {
    case 1:
    case 2:
        if (const auto numbers = componentText(u"NSRGB", 4))
            return record(NSRColorSpace::RGB, *numbers);
        return std::nullopt;
    case 3:
    case 4:
        if (const auto numbers = componentText(u"NSWhite", 2))
            return record(NSRColorSpace::Gray, *numbers);
        return std::nullopt;
    case 5:
        if (const auto numbers = componentText(u"NSCMYK", 5))
            return record(NSRColorSpace::CMYK, *numbers);
        return std::nullopt;
    case 6: {
        const auto catalog = archive.decodeString(archive.decode(color, u"NSCatalogName"));
        const auto name = archive.decodeString(archive.decode(color, u"NSColorName"));
        if (!catalog || !name)
            return std::nullopt;
        return NSRColor(static_cast<std::uint8_t>(NSRColorSpace::Catalog), *catalog, *name);
    }
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<Color> colorFromKeyedArchivedData(const PlistValue &value)
{
    if (value.type() != PlistValue::Type::Data)
        return std::nullopt;
    const auto archive = KeyedUnarchiver::fromData(value.toData());
    if (!archive)
        return std::nullopt;
    const PlistValue &root = archive->resolve(archive->topObject(u"root"));
    // Only a colour is decoded; any other object in the data is left alone.
    if (!archive->isKindOf(root, u"NSColor"))
        return std::nullopt;
    // A record can be built and still give no colour, for instance when the catalog lookup does
    // not know its names.
    const std::optional<NSRColor> record = keyedColorRecord(*archive, root);
    return record ? colorFromArchivedColor(*record) : std::nullopt;
}

} // namespace velloran
