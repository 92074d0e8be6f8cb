/*
 * Translates colours to property-list dictionaries and back. Writing picks one form by the
 * colour's kind: names for a catalog colour, image data for a pattern, number text plus a space
 * name for components. Reading tests for the forms in a fixed order, and the first marker key
 * found mostly settles the result; only a failed catalog lookup moves on to later forms. Both
 * directions share the key and name constants below, so a changed constant would leave
 * dictionaries already written unreadable.
 */
#include "attributes/ColorPropertyList.h"

#include "attributes/ArchivedColor.h"
#include "attributes/AttributeValues_p.h"
#include "attributes/CLVPattern.h"
#include "attributes/ColorCatalog.h"
#include "attributes/CmykBitmap.h"
#include "attributes/CmykTiff.h"
#include "attributes/ImageColorSpace.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "foundation/NumberText.h"

#include <array>
#include <string_view>

namespace velloran {

using namespace attributevalues;

namespace {

// Component numbers are written with six decimals whatever the archive precision.
constexpr int kColorComponentDigits = 6;

// The plain and the \"Plus\" keys are separate sets: the first serve grey, generic RGB and CMYK,
// the second P3, Adobe RGB and sRGB. The reader tells the families apart by which space key is
// present.
constexpr char kWhiteKey[] = "White";
constexpr char kOpacityKey[] = "Opacity";
constexpr char kColorSpaceKey[] = "ColorSpace";
constexpr char kRedKey[] = "Red";
constexpr char kGreenKey[] = "Green";
constexpr char kBlueKey[] = "Blue";
constexpr char kCyanKey[] = "Cyan";
constexpr char kMagentaKey[] = "Magenta";
constexpr char kYellowKey[] = "Yellow";
constexpr char kBlackKey[] = "Black";
constexpr char kRedPlusKey[] = "RedPlus";
constexpr char kGreenPlusKey[] = "GreenPlus";
constexpr char kBluePlusKey[] = "BluePlus";
constexpr char kOpacityPlusKey[] = "OpacityPlus";
constexpr char kColorSpacePlusKey[] = "ColorSpacePlus";
constexpr char kKeyedArchivedDataKey[] = "CLVKeyedArchivedData";
constexpr char kCatalogKey[] = "Catalog";
constexpr char kCatalogColorKey[] = "Catalog-Color";
constexpr char kPatternImageKey[] = "Image";
// The typedstream bytes of the legacy archived form.
constexpr char kArchivedCodeKey[] = "Code";

// The writer uses the calibrated white, calibrated RGB and device CMYK names; the device white and
// device RGB names are only read, and come back out as the calibrated ones when the colour is
// written again.
constexpr char kCalibratedWhiteName[] = "NSCalibratedWhiteColorSpace";
constexpr char kDeviceWhiteName[] = "NSDeviceWhiteColorSpace";
constexpr char kCalibratedRGBName[] = "NSCalibratedRGBColorSpace";
constexpr char kDeviceRGBName[] = "NSDeviceRGBColorSpace";
constexpr char kDeviceCMYKName[] = "NSDeviceCMYKColorSpace";
constexpr char kP3Name[] = "CLVP3ColorSpace";
constexpr char kAdobe1998Name[] = "CLVAdobe1998ColorSpace";
constexpr char kSRGBName[] = "CLVsRgbColorSpace";

// Room for six numbers and the slot whose filling tells that a seventh was there.
constexpr int kComponentStringSlots = 7;

void putComponent(PlistDictionary &dictionary, const char *key, double value)
{
    dictionary.insert(keyString(key), PlistValue::string(compactNumberString(kColorComponentDigits, value)));
}

// A missing component reads 0; one of the wrong kind or not finite makes the colour unreadable.
bool readComponents(const PlistDictionary &dictionary, std::initializer_list<const char *> keys, double *values)
{
    // Writes one number per key, in key order, so the array must have room for all the keys. On
    // failure the numbers before the bad one are already written, and the caller has to drop them.
    for (const char *key : keys) {
        const PlistValue &value = dictionary.value(keyString(key));
        if (value.isNone()) {
            *values++ = 0;
            continue;
        }
        const auto number = finiteDouble(value);
        if (!number)
            return false;
        *values++ = *number;
    }
    return true;
}

// The last key must be the opacity and the ones before it the components in the order of the
// space. With White and Opacity, count is 1: numbers[0] goes to components[0] and numbers[1] to
// alpha. The array holds five numbers, enough for CMYK with opacity, so a longer key list would
// overrun it.
std::optional<Color> colorFromComponents(const PlistDictionary &dictionary, CLVSupportedColorSpace space,
                                         std::initializer_list<const char *> keys)
{
    std::array<double, 5> numbers{};
    if (!readComponents(dictionary, keys, numbers.data()))
        return std::nullopt;
    Color color;
    color.space = space;
    const int count = static_cast<int>(keys.size()) - 1;
    for (int i = 0; i < count; ++i)
        color.components[i] = numbers[i];
    color.alpha = numbers[count];
    return color;
}

std::optional<Color> colorFromPlusForm(const PlistDictionary &dictionary)
{
    // An unknown name, or a value that is not text, ends the reading with no colour; the caller
    // does not try the older keys after this form.
    const auto name = text(dictionary.value(keyString(kColorSpacePlusKey)));
    CLVSupportedColorSpace space = CLVSupportedColorSpace::None;
    if (name == QLatin1String(kP3Name))
        space = CLVSupportedColorSpace::DisplayP3;
    else if (name == QLatin1String(kAdobe1998Name))
        space = CLVSupportedColorSpace::AdobeRGB1998;
    else if (name == QLatin1String(kSRGBName))
        space = CLVSupportedColorSpace::SRGB;
    else
        return std::nullopt;
    return colorFromComponents(dictionary, space, {kRedPlusKey, kGreenPlusKey, kBluePlusKey, kOpacityPlusKey});
}

std::optional<Color> colorFromOlderForm(const PlistDictionary &dictionary)
{
    // Device and calibrated names lead to the same space, so the difference between them is lost
    // on reading.
    const auto name = text(dictionary.value(keyString(kColorSpaceKey)));
    if (name == QLatin1String(kDeviceCMYKName))
        return colorFromComponents(dictionary, CLVSupportedColorSpace::CMYK,
                                   {kCyanKey, kMagentaKey, kYellowKey, kBlackKey, kOpacityKey});
    if (name == QLatin1String(kCalibratedRGBName) || name == QLatin1String(kDeviceRGBName))
        return colorFromComponents(dictionary, CLVSupportedColorSpace::GenericRGB,
                                   {kRedKey, kGreenKey, kBlueKey, kOpacityKey});
    if (name == QLatin1String(kDeviceWhiteName) || name == QLatin1String(kCalibratedWhiteName))
        return colorFromComponents(dictionary, CLVSupportedColorSpace::Gray, {kWhiteKey, kOpacityKey});
    // Any other name is the legacy archived form: a colour record archived under "Code".
    return colorFromArchivedData(dictionary.value(keyString(kArchivedCodeKey)));
}

// A pattern colour's tile through the image decoder, no larger than a pattern tile may be; a
// null bitmap otherwise.
BitmapImageRep patternTileFromData(const PlistValue &value)
{
    // The limits go to the decoder itself, so an oversized picture is refused there and not after
    // a full decode. The side is widened to qint64 before squaring, which keeps the product from
    // being computed in int.
    if (value.type() != PlistValue::Type::Data)
        return {};
    ImageDecodeLimits limits;
    limits.maxPixels = qint64(kPatternMaximumTileSide) * kPatternMaximumTileSide;
    limits.maxSide = kPatternMaximumTileSide;
    const ImageDataDecoding decoded = decodeImageData(value.toData(), false, limits);
    const std::optional<BitmapImageRep> bitmap = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt;
    return bitmap.value_or(BitmapImageRep());
}

} // namespace

// The code is set on every path, also when no colour comes back, so a caller need not initialise
// it.
std::optional<Color> colorForPropertyList(const Color &color, CLVSupportedColorSpace &code)
{
    if (color.isPattern()) {
        code = CLVSupportedColorSpace::None;
        return std::nullopt;
    }
    if (color.isCatalog()) {
        // The identity is taken off before the conversion, so the result is a plain component
        // colour that no longer names its catalog.
        const auto converted = colorConvertedToSupportedColorSpace(color.componentColor(), defaultRGBColorSpace());
        code = converted ? defaultRGBColorSpace() : CLVSupportedColorSpace::None;
        return converted;
    }
    switch (color.space) {
    case CLVSupportedColorSpace::Gray:
    case CLVSupportedColorSpace::GenericRGB:
    case CLVSupportedColorSpace::CMYK:
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB:
        code = color.space;
        return color;
    default:
        code = CLVSupportedColorSpace::None;
        return std::nullopt;
    }
}

std::optional<PlistDictionary> propertyListFromColor(const std::optional<Color> &color)
{
    if (!color)
        return std::nullopt;
    PlistDictionary dictionary;
    if (color->isCatalog()) {
        dictionary.insert(keyString(kCatalogKey), PlistValue::string(color->catalogName()));
        dictionary.insert(keyString(kCatalogColorKey), PlistValue::string(color->catalogColorName()));
        return dictionary;
    }
    if (const QImage *tile = color->patternImage()) {
        // A CMYK tile is written with its inks.
        const BitmapImageRep *samples = color->patternBitmap();
        const std::optional<CmykBitmap> inks = samples ? CmykBitmap::fromBitmap(*samples) : std::nullopt;
        // Ink data is tried first, and PNG only when the tile has no CMYK samples. The TIFF
        // fallback below covers a failure of either, and in the CMYK case it writes the RGB
        // picture without the inks.
        std::optional<QByteArray> data = inks ? cmykTiffData(*inks) : pngDataForImage(*tile);
        if (!data)
            data = tiffDataForImage(*tile);
        if (data)
            dictionary.insert(keyString(kPatternImageKey), PlistValue::data(std::move(*data)));
        return dictionary;
    }
    const auto &c = color->components;
    // Four or five components and the space's name: one allocation for the whole dictionary.
    dictionary.reserve(6);
    // Half-opaque mid grey becomes White \"0.5\", Opacity \"0.5\" and the calibrated white name.
    // Each case must write the same keys that colorFromPlusForm or colorFromOlderForm reads for
    // that space name, since a missing key would silently read as 0.
    switch (color->space) {
    case CLVSupportedColorSpace::Gray:
        putComponent(dictionary, kWhiteKey, c[0]);
        putComponent(dictionary, kOpacityKey, color->alpha);
        dictionary.insert(keyString(kColorSpaceKey), PlistValue::string(constantText(kCalibratedWhiteName)));
        break;
    case CLVSupportedColorSpace::GenericRGB:
        putComponent(dictionary, kRedKey, c[0]);
        putComponent(dictionary, kGreenKey, c[1]);
        putComponent(dictionary, kBlueKey, c[2]);
        putComponent(dictionary, kOpacityKey, color->alpha);
        dictionary.insert(keyString(kColorSpaceKey), PlistValue::string(constantText(kCalibratedRGBName)));
        break;
    case CLVSupportedColorSpace::CMYK:
        putComponent(dictionary, kCyanKey, c[0]);
        putComponent(dictionary, kMagentaKey, c[1]);
        putComponent(dictionary, kYellowKey, c[2]);
        putComponent(dictionary, kBlackKey, c[3]);
        putComponent(dictionary, kOpacityKey, color->alpha);
        dictionary.insert(keyString(kColorSpaceKey), PlistValue::string(constantText(kDeviceCMYKName)));
        break;
    case CLVSupportedColorSpace::DisplayP3:
    case CLVSupportedColorSpace::AdobeRGB1998:
    case CLVSupportedColorSpace::SRGB: {
        // The three spaces share their component keys, so this name alone tells the reader how to
        // interpret the numbers.
        const char *name = color->space == CLVSupportedColorSpace::DisplayP3       ? kP3Name
                           : color->space == CLVSupportedColorSpace::AdobeRGB1998 ? kAdobe1998Name
                                                                                  : kSRGBName;
        putComponent(dictionary, kRedPlusKey, c[0]);
        putComponent(dictionary, kGreenPlusKey, c[1]);
        putComponent(dictionary, kBluePlusKey, c[2]);
        putComponent(dictionary, kOpacityPlusKey, color->alpha);
        dictionary.insert(keyString(kColorSpacePlusKey), PlistValue::string(constantText(name)));
        break;
    }
    default:
        // A colour in no supported space has nothing to write.
        break;
    }
    return dictionary;
}

std::optional<PlistDictionary> propertyListFromColorInSupportedColorSpace(const Color &color,
                                                                         CLVSupportedColorSpace space)
{
    // Turns a failed conversion into none here; passing it on would give none as well, but a
    // successful one always reaches the writer as a present colour.
    const auto converted = colorConvertedToSupportedColorSpace(color, space);
    if (!converted)
        return std::nullopt;
    return propertyListFromColor(converted);
}

std::optional<Color> colorFromPropertyList(const PlistValue &value)
{
    // A string can only be the compact form and returns at once, whether or not it parses.
    if (value.isString()) {
        QByteArray scratch;
        scratch.reserve(1024);
        return colorFromComponentString(value.toString(), scratch);
    }
    if (!value.isDictionary())
        return std::nullopt;
    // The order of the tests decides when several markers are present. The wide-gamut key wins
    // over the rest, and a known catalog colour wins over archived data, an older space name or an
    // image. The archived data is taken before \"ColorSpace\", so a dictionary with both is read
    // from the archive.
    const PlistDictionary &dictionary = value.toDictionary();
    if (dictionary.contains(keyString(kColorSpacePlusKey)))
        return colorFromPlusForm(dictionary);
    // A catalog that the lookup does not know goes on with the next form.
    const auto catalog = text(dictionary.value(keyString(kCatalogKey)));
    const auto catalogColor = text(dictionary.value(keyString(kCatalogColorKey)));
    // Both names must be text; with just one of them the catalog is not asked and the next forms
    // are tried.
    if (catalog && catalogColor) {
        if (auto color = catalogColorNamed(*catalog, *catalogColor))
            return color;
    }
    if (dictionary.contains(keyString(kKeyedArchivedDataKey)))
        return colorFromKeyedArchivedData(dictionary.value(keyString(kKeyedArchivedDataKey)));
    if (dictionary.contains(keyString(kColorSpaceKey)))
        return colorFromOlderForm(dictionary);
    if (dictionary.contains(keyString(kPatternImageKey))) {
        const BitmapImageRep tile = patternTileFromData(dictionary.value(keyString(kPatternImageKey)));
        // A null tile stops here, because Color::pattern would otherwise make a pattern colour out
        // of nothing, with transparent black as its mean.
        if (tile.isNull())
            return std::nullopt;
        return Color::pattern(tile);
    }
    return std::nullopt;
}

std::optional<Color> colorFromComponentString(QStringView text, QByteArray &scratch)
{
    scratch = text.toUtf8();
    // The view points into scratch, so scratch must stay untouched until the numbers have been
    // parsed and the first letter has been read below.
    const std::string_view bytes(scratch.constData(), static_cast<std::size_t>(scratch.size()));
    std::size_t start = 0;
    // start skips the prefix and one separator character, whatever that character is: \"rgb
    // 1,0.5,0,1\" starts at 4 and leaves \"1,0.5,0,1\", which becomes red 1, green 0.5, blue 0 and
    // alpha 1.
    if (bytes.starts_with("cmyk"))
        start = 5;
    else if (bytes.starts_with("white"))
        start = 6;
    else if (bytes.starts_with("rgb"))
        start = 4;
    else
        return std::nullopt;
    std::array<double, kComponentStringSlots> numbers{};
    // A bare \"rgb\" has three bytes but start is 4, and substr throws when the start lies past
    // the end, so such text gets an empty list instead.
    const std::string_view list = start < bytes.size() ? bytes.substr(start) : std::string_view();
    if (!parseNumberList(list, numbers))
        return std::nullopt;
    // The prefix test has passed, so the text is not empty and its first letter is enough to tell
    // the three forms apart.
    switch (bytes.front()) {
    case 'c':
        return Color::cmyk(numbers[0], numbers[1], numbers[2], numbers[3], numbers[4]);
    case 'w':
        return Color::gray(numbers[0], numbers[1]);
    default:
        // The plain RGB constructor of the compact form makes sRGB colours.
        return Color::srgb(numbers[0], numbers[1], numbers[2], numbers[3]);
    }
}

} // namespace velloran
