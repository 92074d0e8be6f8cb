#include "attributes/CLVPattern.h"

#include "attributes/AttributeValues_p.h"
#include "attributes/CmykBitmap.h"
#include "attributes/CmykTiff.h"
#include "attributes/images/BitmapFlips.h"
#include "attributes/images/ImageDecoding.h"
#include "attributes/ImageColorSpace.h"
#include "foundation/ArchivedImage.h"

#include <QColorSpace>

#include <atomic>

namespace velloran {

using namespace attributevalues;

namespace {

// Tiles this wide or wider fall in the upper bins of the archive store.
constexpr int kPatternBinMediumWidth = 9;
constexpr int kPatternBinWideWidth = 17;
constexpr int kPatternDefaultTileSide = 8;

KeptUserDefault<CLVPattern> &keptUserDefaultPattern()
{
    static KeptUserDefault<CLVPattern> kept(kGraphicPatternDefaultsKey);
    return kept;
}

// Tiles larger than any pattern tile can sensibly be are dropped.
QImage withinPatternTileLimit(QImage image)
{
    if (image.width() > kPatternMaximumTileSide || image.height() > kPatternMaximumTileSide)
        return {};
    return image;
}

// Stored tile bytes through the image decoder: a CMYK tile (TIFF or JPEG, in strips, tiles or
// planes) keeps its inks (drawn through their RGB conversion), any other is kept as a picture.
// Bytes that do not decode, or a tile too large, leave the tile undecoded, its bytes kept.
PatternImage decodeStoredPatternTile(const QByteArray &data, DrawingReadBudget *budget)
{
    ImageDecodeLimits limits;
    limits.maxSide = kPatternMaximumTileSide;
    limits.budget = budget;
    const ImageDataDecoding decoded = decodeImageData(data, false, limits);
    const std::optional<BitmapImageRep> bitmap = decoded.image ? bestBitmapImageRep(*decoded.image) : std::nullopt;
    if (!bitmap)
        return {QImage(), data};
    if (std::optional<CmykBitmap> inks = CmykBitmap::fromBitmap(*bitmap)) {
        auto kept = std::make_shared<const CmykBitmap>(std::move(*inks));
        return {kept->toRgbImage(), data, kept};
    }
    return {withinPatternTileLimit(bitmap->toQImage()), data};
}

// The older "ImagePattern" form: a legacy archive of an image, whose tile is as many points as
// it has pixels. A null image when it does not decode or the tile is too large.
QImage decodeOlderPatternImage(const QByteArray &data, DrawingReadBudget *budget)
{
    return withinPatternTileLimit(imageFromArchivedBytes(data, budget, kPatternMaximumTileSide));
}

QImage makeDefaultTile()
{
    QImage tile(kPatternDefaultTileSide, kPatternDefaultTileSide, QImage::Format_RGB32);
    tile.fill(Qt::white);
    for (int i = 0; i < kPatternDefaultTileSide; ++i)
        tile.setPixel(i, kPatternDefaultTileSide - 1 - i, qRgb(128, 128, 128));
    tile.setDotsPerMeterX(2835); // 72 dots per inch
    tile.setDotsPerMeterY(2835);
    return tile;
}

bool isGrayTileFormat(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
}

} // namespace

// --- the tile -----------------------------------------------------------------------------------

bool PatternImage::isEqualTo(const PatternImage &other) const
{
    if (cmyk || other.cmyk)
        return cmyk && other.cmyk && (cmyk == other.cmyk || *cmyk == *other.cmyk);
    if (image.isNull() || other.image.isNull()) {
        // Undecoded tiles are compared by their bytes; a decoded tile never equals an undecoded one.
        return image.isNull() && other.image.isNull() && data == other.data;
    }
    if (imagesAreEqual(image, other.image))
        return true;
    // A tile read back from the bytes it was written as may hold its pixels in another layout of
    // the same kind (premultiplied, opaque or indexed): it is still the same tile, or a drawing's
    // shared patterns would not find their stored copies. Grey and colour tiles never match, so
    // that each keeps its layout.
    const auto grey = [](const QImage &tile) {
        return tile.format() == QImage::Format_Grayscale8 || tile.format() == QImage::Format_Grayscale16;
    };
    if (image.size() != other.image.size() || grey(image) != grey(other.image))
        return false;
    const QImage::Format common = grey(image) ? QImage::Format_Grayscale16 : QImage::Format_ARGB32;
    return imagesAreEqual(image.convertToFormat(common), other.image.convertToFormat(common));
}

QByteArray PatternImage::storedData() const
{
    if (!data.isEmpty() || image.isNull())
        return data;
    if (cmyk)
        return cmykTiffData(*cmyk).value_or(QByteArray());
    // Stored under the older key name, whatever the format: TIFF, as every release wrote it.
    return tiffDataForImage(image).value_or(QByteArray());
}

// --- construction -------------------------------------------------------------------------------

std::uint64_t CLVPattern::Identity::next()
{
    // Drawings are also read in the background, so patterns are made off the main thread too.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

CLVPattern::CLVPattern(const CLVPattern &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVPattern::operator=(other);
}

// The default pattern's dictionary is built when it is written, not when it is made: every graphic
// starts with it, and its tile is stored as TIFF, so building it here would open libtiff in every
// run that makes a graphic. It is the same dictionary either way, the pattern being immutable.
CLVPattern::CLVPattern() : image_(defaultImage()) {}

CLVPattern::CLVPattern(const CLVPattern &other) : CLVPattern(other, NoKeptPropertyList{})
{
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

CLVPattern::CLVPattern(const PlistDictionary &propertyList, DrawingReadBudget *budget)
{
    const PatternTileSource source = readPropertyList(propertyList, budget);
    // A tile taken from the older image form is stored again in the current form, and so is a
    // dictionary whose older image did not decode while the current form gave the tile. With
    // only an older image that does not decode, the dictionary is kept as read, so that the
    // bytes still travel with the drawing.
    const bool older = propertyList.contains(keyString(kImagePatternKey));
    const bool rewrite = source == PatternTileSource::OlderArchive || (older && source == PatternTileSource::ImageData);
    keptPropertyList_ = rewrite ? propertyListRepresentation() : propertyList;
}

CLVPattern::~CLVPattern() = default;

const std::shared_ptr<const CLVPattern> &CLVPattern::sharedDefaultDefault()
{
    // The fresh pattern itself, not read back from its dictionary as the other kinds' defaults
    // are: its tile is stored as TIFF, and reading it back would open libtiff in every run that
    // makes a graphic. It stores the same bytes, and its tile the same pixels.
    static const std::shared_ptr<const CLVPattern> shared = std::make_shared<const CLVPattern>();
    return shared;
}

const PatternImage &CLVPattern::defaultImage()
{
    static const PatternImage image{makeDefaultTile(), {}};
    return image;
}

bool CLVPattern::chargeStoredTiles(const PlistDictionary &propertyList, DrawingReadBudget &budget)
{
    // Either form may be decoded (the current one when the older does not decode): both are
    // charged.
    for (const char *key : {kImagePatternKey, kPNGImagePatternKey}) {
        const PlistValue &stored = propertyList.value(keyString(key));
        if (stored.type() == PlistValue::Type::Data && !chargeArchivedImageBytes(stored.toData(), budget, kPatternMaximumTileSide))
            return false;
    }
    return true;
}

CLVPattern::PatternTileSource CLVPattern::readPropertyList(const PlistDictionary &propertyList, DrawingReadBudget *budget)
{
    const auto value = [&propertyList](const char *key) -> const PlistValue & {
        return propertyList.value(keyString(key));
    };
    // The older archived image comes first; one that does not decode gives way to the image data
    // beside it, and with none the pattern has no tile.
    PatternTileSource source = PatternTileSource::Default;
    const PlistValue &older = value(kImagePatternKey);
    const PlistValue &stored = value(kPNGImagePatternKey);
    QImage olderTile = older.type() == PlistValue::Type::Data ? decodeOlderPatternImage(older.toData(), budget) : QImage();
    if (!olderTile.isNull()) {
        image_ = {std::move(olderTile), {}};
        source = PatternTileSource::OlderArchive;
    } else if (stored.type() == PlistValue::Type::Data) {
        image_ = decodeStoredPatternTile(stored.toData(), budget);
        source = PatternTileSource::ImageData;
    } else if (!older.isNone()) {
        image_ = {};
        source = PatternTileSource::None;
    } else {
        image_ = defaultImage();
    }
    fill_ = isYes(value(kPatternFillKey));
    overlay_ = isYes(value(kPatternOverlayKey));
    const auto phase = [](const PlistValue &stored) -> std::uint64_t {
        const auto number = wholeNumber(stored);
        return number && *number > 0 ? static_cast<std::uint64_t>(*number) : 0;
    };
    xPhase_ = phase(value(kXPhaseStartKey));
    yPhase_ = phase(value(kYPhaseStartKey));
    const PlistValue &display = value(kPatternDisplayKey);
    if (display.isDictionary()) {
        const PlistDictionary &names = display.toDictionary();
        if (const auto list = text(names.value(keyString(kPatternColorListKey))))
            colorList_ = *list;
        if (const auto name = text(names.value(keyString(kPatternColorNameKey))))
            colorName_ = *name;
    }
    return source;
}

PlistDictionary CLVPattern::propertyListWith(const ArchiveWriting &) const
{
    PlistDictionary dictionary;
    const QByteArray data = image_.storedData();
    if (!data.isEmpty())
        dictionary.insert(keyString(kPNGImagePatternKey), PlistValue::data(data));
    dictionary.insert(keyString(kPatternFillKey), yesNo(fill_));
    dictionary.insert(keyString(kPatternOverlayKey), yesNo(overlay_));
    if (xPhase_ != 0)
        dictionary.insert(keyString(kXPhaseStartKey), PlistValue::string(QString::number(xPhase_)));
    if (yPhase_ != 0)
        dictionary.insert(keyString(kYPhaseStartKey), PlistValue::string(QString::number(yPhase_)));
    PlistDictionary display;
    if (!colorList_.isNull())
        display.insert(keyString(kPatternColorListKey), PlistValue::string(colorList_));
    if (!colorName_.isNull())
        display.insert(keyString(kPatternColorNameKey), PlistValue::string(colorName_));
    dictionary.insert(keyString(kPatternDisplayKey), std::move(display));
    return dictionary;
}

// --- queries ------------------------------------------------------------------------------------

Size CLVPattern::imageSizePattern() const
{
    return {static_cast<double>(image_.image.width()), static_cast<double>(image_.image.height())};
}

CLVSupportedColorSpace CLVPattern::clvSupportedColorSpace() const
{
    if (image_.image.isNull())
        return CLVSupportedColorSpace::None;
    if (image_.cmyk)
        return CLVSupportedColorSpace::CMYK;
    if (isGrayTileFormat(image_.image.format()))
        return CLVSupportedColorSpace::Gray;
    switch (image_.image.colorSpace().primaries()) {
    case QColorSpace::Primaries::SRgb:
        return CLVSupportedColorSpace::SRGB;
    case QColorSpace::Primaries::AdobeRgb:
        return CLVSupportedColorSpace::AdobeRGB1998;
    case QColorSpace::Primaries::DciP3D65:
        return CLVSupportedColorSpace::DisplayP3;
    default:
        return defaultRGBColorSpace();
    }
}

std::shared_ptr<const CLVPattern> CLVPattern::flipWithFlipSpec(PatternFlip flip) const
{
    CLVMutablePattern result(*this);
    const int spec = static_cast<int>(flip);
    // A tile that was never decoded cannot be turned, and grey tiles are not: they stay as
    // they are.
    if (image_.cmyk) {
        const std::optional<BitmapImageRep> flipped = flippedBitmapRep(image_.cmyk->bitmap(), spec);
        if (std::optional<CmykBitmap> tile = flipped ? CmykBitmap::fromBitmap(*flipped) : std::nullopt)
            result.setImagePattern(std::move(*tile));
    } else if (!image_.image.isNull()) {
        const std::optional<BitmapImageRep> flipped = flippedBitmapRep(BitmapImageRep::fromQImage(image_.image), spec);
        QImage tile = flipped ? flipped->toQImage() : QImage();
        if (!tile.isNull()) {
            tile.setDotsPerMeterX(image_.image.dotsPerMeterX());
            tile.setDotsPerMeterY(image_.image.dotsPerMeterY());
            result.setImagePattern(std::move(tile));
        }
    }
    return std::make_shared<const CLVPattern>(result);
}

std::shared_ptr<const CLVPattern> CLVPattern::mapToColorSpace(CLVSupportedColorSpace space) const
{
    const bool target = space >= CLVSupportedColorSpace::Gray && space <= CLVSupportedColorSpace::SRGB;
    if (!target || image_.image.isNull() || clvSupportedColorSpace() == space)
        return nullptr;
    CLVMutablePattern result(*this);
    if (space == CLVSupportedColorSpace::CMYK) {
        result.setImagePattern(CmykBitmap::fromImage(image_.image, true));
        return std::make_shared<const CLVPattern>(result);
    }
    QImage source = image_.image;
    if (image_.cmyk && space != CLVSupportedColorSpace::Gray) {
        // CMYK's RGB numbers are taken as numbers of the target space, as for a CMYK colour.
        const std::optional<QImage> tagged = imageConvertedToSupportedColorSpace(source, space);
        if (!tagged)
            return nullptr;
        source.setColorSpace(tagged->colorSpace());
        result.setImagePattern(std::move(source));
        return std::make_shared<const CLVPattern>(result);
    }
    std::optional<QImage> converted = imageConvertedToSupportedColorSpace(source, space);
    if (!converted || converted->isNull())
        return nullptr;
    result.setImagePattern(std::move(*converted));
    return std::make_shared<const CLVPattern>(result);
}

// --- identity -----------------------------------------------------------------------------------

int CLVPattern::hashIndex() const
{
    const int width = image_.image.width();
    const int height = image_.image.height();
    int bin = width > height ? 1 : 0;
    if (width >= kPatternBinMediumWidth)
        bin += 2;
    if (width >= kPatternBinWideWidth)
        bin += 4;
    if (overlay_)
        bin += 8;
    return bin;
}

bool CLVPattern::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVPattern *other = matchCandidate<CLVPattern, CLVMutablePattern>(*this, object);
    if (!other)
        return false;
    if (!patternIsOn() && !other->patternIsOn())
        return true;
    return fill_ == other->fill_ && overlay_ == other->overlay_ && xPhase_ == other->xPhase_ &&
           yPhase_ == other->yPhase_ && image_.isEqualTo(other->image_);
}

// --- the mutable pattern ------------------------------------------------------------------------

CLVMutablePattern::CLVMutablePattern()
{
    keptPropertyList_.reset();
}

CLVMutablePattern::CLVMutablePattern(const CLVPattern &other) : CLVPattern(other, NoKeptPropertyList{}) {}

CLVMutablePattern::CLVMutablePattern(const CLVMutablePattern &other) : CLVPattern(other, NoKeptPropertyList{}) {}

CLVMutablePattern::CLVMutablePattern(const PlistDictionary &propertyList)
{
    keptPropertyList_.reset();
    readPropertyList(propertyList);
}

void CLVMutablePattern::setImagePattern(CmykBitmap bitmap)
{
    auto kept = std::make_shared<const CmykBitmap>(std::move(bitmap));
    image_ = {kept->toRgbImage(), {}, kept};
}

// --- defaults for new graphics ------------------------------------------------------------------

std::shared_ptr<const CLVPattern> userDefaultPattern()
{
    return keptUserDefaultPattern().get();
}

template <>
void setUserDefault<CLVPattern>(std::shared_ptr<const CLVPattern> pattern)
{
    keptUserDefaultPattern().set(std::move(pattern));
}

void setPatternOffInPropertyList(PlistDictionary &propertyList)
{
    propertyList.insert(keyString(kPatternFillKey), yesNo(false));
    propertyList.insert(keyString(kPatternOverlayKey), yesNo(false));
}

} // namespace velloran
