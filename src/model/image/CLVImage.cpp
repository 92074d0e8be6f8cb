/*
 * Implements the picture graphic: decoded pixels placed on the page by an origin point and an
 * affine transform. Three members describe the picture: image_ holds the pixels drawn, imageValue_
 * the decoded value they came from, and imageData_ the encoded bytes. Methods that change one must
 * keep, replace or drop the others so that they still agree. Bounds are derived from the picture's
 * size, the origin and the transform, so a change to these is followed by invalidating or
 * recomputing them. Methods that preserve a placement read the old bounds or size before they
 * touch the picture.
 */
#include "model/image/CLVImage.h"

#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/images/BitmapDrawnForm.h"
#include "attributes/images/ImageDecoding.h"
#include "foundation/ArchivedImage.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/GeometryDictionaries.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "model/archive/ArchivedData.h"
#include "model/archive/CLVDrawingVersion.h"
#include "model/graphic/CLVColorModification.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicPlatformShadow.h"
#include "model/graphic/GraphicDictionaryKeys.h"
#include "model/image/CLVJPGImage.h"
#include "platform/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace velloran {

namespace {

// Data this short holds no picture.
constexpr qsizetype kShortestImageData = 9;

// Pictures rendered from graphics this narrow or less show nothing.
constexpr double kSmallestRenderedSide = 3;
// A decoded picture within this of its stored bounds on both sides is left where it is; one
// whose side is this small is never scaled up into them.
constexpr double kRefitTolerance = 1;
constexpr double kSmallestRefitSide = 0.05;
// An image code no operation has.
constexpr std::uint64_t kUnnamedCompositeCode = 12;

// Writes six decimals, so 12.5 becomes 12.500000.
QString formattedCoordinate(double value)
{
    return QString::asprintf("%f", value);
}

// The picture of encoded bytes through the one decoder, with the form it is drawn from.
struct DecodedPicture {
    ImageValue value;
    QImage drawn;
};
// None when decoding fails, when no bitmap is found or when the bitmap cannot be drawn. A result
// therefore has a picture with pixels, and buildImageWithNewData may divide by its width and
// height.
std::optional<DecodedPicture> decodePicture(const QByteArray &data, bool flip = false)
{
    std::optional<ImageValue> value = initCLVWithData(data, flip);
    const std::optional<BitmapImageRep> bitmap = value ? bestBitmapImageRep(*value) : std::nullopt;
    QImage drawn = bitmap ? drawnImageOfBitmap(*bitmap) : QImage();
    if (drawn.isNull())
        return std::nullopt;
    // One pixel counts as one drawing unit, in line with sourceImageSize, which reads the pixel
    // counts.
    drawn.setDevicePixelRatio(1);
    return DecodedPicture{std::move(*value), std::move(drawn)};
}

struct ImageCompositeRow {
    ImageCompositeOperation operation;
    const char *name;
    BlendMode drawing;
};
// The third row must stay Source Over, because imageCompositeRow falls back to it by position. The
// names are both the unlocalized operation names and the keys for their translations, so changing
// one breaks the lookup of names written earlier.
constexpr ImageCompositeRow kImageCompositeRows[] = {
    {ImageCompositeOperation::Clear, "Composite Clear", BlendMode::Clear},
    {ImageCompositeOperation::Copy, "Composite Copy", BlendMode::Copy},
    {ImageCompositeOperation::SourceOver, "Source Over", BlendMode::Normal},
    {ImageCompositeOperation::SourceIn, "Source In", BlendMode::SourceIn},
    {ImageCompositeOperation::SourceOut, "Source Out", BlendMode::SourceOut},
    {ImageCompositeOperation::SourceAtop, "Source Atop", BlendMode::SourceAtop},
    {ImageCompositeOperation::DestinationOver, "Destination Over", BlendMode::DestinationOver},
    {ImageCompositeOperation::DestinationIn, "Destination In", BlendMode::DestinationIn},
    {ImageCompositeOperation::DestinationOut, "Destination Out", BlendMode::DestinationOut},
    {ImageCompositeOperation::DestinationAtop, "Destination Atop", BlendMode::DestinationAtop},
    {ImageCompositeOperation::Xor, "XOR", BlendMode::Xor},
    {ImageCompositeOperation::PlusDarker, "Plus Darker", BlendMode::PlusDarker},
    {ImageCompositeOperation::PlusLighter, "Plus Lighter", BlendMode::PlusLighter},
};

const ImageCompositeRow &imageCompositeRow(ImageCompositeOperation operation)
{
    for (const ImageCompositeRow &row : kImageCompositeRows)
        if (row.operation == operation)
            return row;
    return kImageCompositeRows[2];
}

// The interlace method is the last byte of the IHDR chunk, which always comes first.
bool pngIsInterlaced(const QByteArray &data)
{
    // The 8 signature bytes, the 8 bytes of chunk length and type, and 12 bytes of IHDR fields
    // (width 4, height 4, then four single bytes) put the method at offset 28. Data of 28 bytes or
    // fewer counts as not interlaced.
    constexpr qsizetype kInterlaceOffset = 8 + 8 + 12;
    return data.size() > kInterlaceOffset && data.at(kInterlaceOffset) != 0;
}

} // namespace

CLVImage::CLVImage()
{
    // A picture has no frame line until the user gives it one.
    CLVMutableGraphicStyle style(*CLVGraphicStyle::sharedDefaultDefault());
    // Set on a mutable copy, so the shared default style keeps its line for other graphics.
    style.setDrawsLine(false);
    setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    setGraphicTransform(CLVAffineTrans());
    dashPattern_ = std::make_shared<const CLVDashPattern>();
}

namespace {

std::shared_ptr<CLVGraphic> imageOfGraphic(const CLVGraphic &source)
{
    // initWithGraphic reports an undrawable source with an image graphic that has no picture, not
    // with null, so both are tested.
    std::shared_ptr<CLVImage> image = CLVImage::initWithGraphic(&source);
    // A conversion that gives no picture converts nothing: the graphic stays as it is.
    if (!image || image->image().isNull())
        return nullptr;
    return image;
}

} // namespace

const CLVGraphicClass &CLVImage::staticGraphicClass()
{
    // Built on the first call, which also obtains the superclass through its own accessor; no
    // order of static initialisation between source files matters.
    static const CLVGraphicClass graphicClass{
        .name = kCLVImageClassName,
        .superclass = &CLVGraphic::staticGraphicClass(),
        .make = makeGraphicOfKind<CLVImage>,
        .menuNameKey = "Image",
        .makeWithGraphic = imageOfGraphic,
        .automationType = "image",
        .kindFacts = kindFacts(KindFact::Picture),
    };
    return graphicClass;
}

const CLVGraphicClass &CLVImage::graphicClass() const
{
    return staticGraphicClass();
}

QString imageCompositeOperationName(ImageCompositeOperation operation)
{
    // Unlocalized, so that imageCompositeOperationFromName reads the name back whatever the
    // language: PlusDarker gives "Plus Darker" and that gives PlusDarker again.
    return CLVImage::compositeOperationName(std::uint64_t(operation), false);
}

ImageCompositeOperation imageCompositeOperationFromName(const QString &name)
{
    return ImageCompositeOperation(CLVImage::compositeOperationFromString(name, false));
}

QString CLVImage::compositeOperationName(std::uint64_t code, bool localize)
{
    // Code 12 lies inside the range but has no row. Without this test the fallback row would name
    // it "Source Over".
    if (code == kUnnamedCompositeCode || code > std::uint64_t(ImageCompositeOperation::PlusLighter))
        return clvLocalizedString(QStringLiteral("NA"));
    const QString name = QString::fromLatin1(imageCompositeRow(ImageCompositeOperation(code)).name);
    return localize ? clvLocalizedString(name) : name;
}

std::uint64_t CLVImage::compositeOperationFromString(const QString &name, bool localize)
{
    for (const ImageCompositeRow &row : kImageCompositeRows) {
        const QString stored = QString::fromLatin1(row.name);
        // Pass the same localize value that the name was made with, or a translated name finds no
        // row.
        if (name == (localize ? clvLocalizedString(stored) : stored))
            return std::uint64_t(row.operation);
    }
    // An unknown name is no error: the picture is then drawn in the ordinary way, over what lies
    // beneath.
    return std::uint64_t(ImageCompositeOperation::SourceOver);
}

const QStringList &CLVImage::compositeOperationNameStrings()
{
    // Translated once, on the first call, and kept. A position here is a table row and not an
    // operation code: the last name stands at 12, a code no operation has. Go back from a name
    // with compositeOperationFromString and localize true.
    static const QStringList names = [] {
        QStringList list;
        for (const ImageCompositeRow &row : kImageCompositeRows)
            list.append(clvLocalizedString(QString::fromLatin1(row.name)));
        return list;
    }();
    return names;
}

QString CLVImage::typeNameForMenu()
{
    return staticGraphicClass().typeNameForMenu();
}

std::shared_ptr<CLVGraphic> CLVImage::copyWithZone() const
{
    std::shared_ptr<CLVGraphic> copy = CLVGraphic::copyWithZone();
    // The cast relies on the base class's copy being a CLVImage or a subclass of it.
    auto &image = static_cast<CLVImage &>(*copy);
    // QImage shares its pixels until one side writes, so this duplicates no pixel buffer. A new
    // member of the picture's state must be added to this list, or copies lose it.
    image.image_ = image_;
    image.imageValue_ = imageValue_;
    image.imageData_ = imageData_;
    image.imagePoint_ = imagePoint_;
    image.currentFrame_ = currentFrame_;
    image.compositeOperation_ = compositeOperation_;
    image.imageFraction_ = imageFraction_;
    image.animateImage_ = animateImage_;
    image.interpolatesImage_ = interpolatesImage_;
    image.dashPattern_ = dashPattern_;
    // The source graphic can be edited, so the copy gets its own instead of sharing it.
    image.sourceGraphic_ = sourceGraphic_ ? sourceGraphic_->copyWithZone() : nullptr;
    image.xlinkReference_ = xlinkReference_;
    // The copy shows the picture as it is now and stores it as the original would: unmasked
    // bytes with the accumulated mask beside them. A running session stays with the original.
    copyInstantAlphaMaskTo(image);
    return copy;
}

std::shared_ptr<CLVImage> CLVImage::imageGraphicWithImage(const QImage &image, Point origin,
                                                          const std::optional<QByteArray> &data)
{
    if (image.isNull())
        return nullptr;
    // The bytes choose the class: JPEG data makes a CLVJPGImage. They are not compared with the
    // pixels, so the caller must pass data that belongs to the image.
    std::shared_ptr<CLVImage> graphic = data && dataIsJpeg(*data) ? std::make_shared<CLVJPGImage>()
                                                                  : std::make_shared<CLVImage>();
    graphic->setImage(image);
    graphic->setStoredImageData(data);
    graphic->setImagePoint(origin);
    // Comes last, since the bounds follow from the picture and the origin set above.
    graphic->generateAllBounds();
    return graphic;
}

std::shared_ptr<CLVGraphic> CLVImage::bmpImageGraphic(const QByteArray &data, CLVDocument &document)
{
    (void)document;
    // Only a BMP: the reader is the document's route for that one form, not for any picture.
    if (!data.startsWith("BM"))
        return nullptr;
    std::optional<DecodedPicture> decoded = decodePicture(data);
    if (!decoded)
        return nullptr;
    std::shared_ptr<CLVImage> graphic = imageGraphicWithImage(decoded->drawn, {}, data);
    // setImage, called while the graphic was made, dropped the value. Putting the decoded one back
    // spares imageValue from rebuilding it out of the drawn pixels.
    if (graphic)
        graphic->imageValue_ = std::move(decoded->value);
    return graphic;
}

void CLVImage::setImage(QImage image)
{
    image_ = std::move(image);
    // The old value described the old pixels; imageValue makes a new one when asked. The encoded
    // bytes are not touched here, so a caller whose bytes no longer match must replace or drop
    // them, as replaceImage does.
    imageValue_.reset();
    invalidateBounds();
}

const ImageValue &CLVImage::imageValue() const
{
    // Built on demand and cached, even though the method is const. The reference is good until the
    // picture is next changed.
    if (!imageValue_)
        imageValue_ = image_.isNull() ? ImageValue() : ImageValue::withBitmap(BitmapImageRep::fromQImage(image_));
    return *imageValue_;
}

void CLVImage::setImageValue(ImageValue value)
{
    // A value without a usable bitmap leaves image_ null but is still kept, and sourceImageSize
    // then answers with the value's own size.
    const std::optional<BitmapImageRep> bitmap = bestBitmapImageRep(value);
    QImage drawn = bitmap ? drawnImageOfBitmap(*bitmap) : QImage();
    drawn.setDevicePixelRatio(1);
    image_ = std::move(drawn);
    imageValue_ = std::move(value);
    invalidateBounds();
}

bool CLVImage::setImageWithDecodedData(const QByteArray &data, bool flip)
{
    // Everything is decoded before a member changes, so a failure leaves the old picture whole.
    // The bytes are not stored here; setImageData does that after success.
    std::optional<DecodedPicture> decoded = decodePicture(data, flip);
    if (!decoded)
        return false;
    image_ = std::move(decoded->drawn);
    imageValue_ = std::move(decoded->value);
    invalidateBounds();
    return true;
}

bool CLVImage::setImageData(const QByteArray &data)
{
    if (!setImageWithDecodedData(data, false))
        return false;
    imageData_ = data;
    return true;
}

Size CLVImage::sourceImageSize() const
{
    if (standInPictureSize_)
        return *standInPictureSize_;
    if (image_.isNull())
        return imageValue_ ? imageValue_->size() : Size{};
    return {double(image_.width()), double(image_.height())};
}

AffineTransform CLVImage::combinedTransforms() const
{
    // A graphic without a transform counts as untransformed, so callers can append to the result
    // without a test.
    const CLVAffineTrans *transform = graphicTransform();
    return transform ? static_cast<const AffineTransform &>(*transform) : AffineTransform::identity();
}

void CLVImage::scaleImage(const AffineTransform &transform, Point holdPoint)
{
    CLVAffineTrans combined(combinedTransforms());
    // Moving holdPoint to the origin, transforming and moving back keeps that point fixed.
    // Doubling around (10, 20) takes (15, 20) to (5, 0), then (10, 0), then (20, 20).
    combined.append(AffineTransform::translation(-holdPoint.x, -holdPoint.y));
    combined.append(transform);
    combined.append(AffineTransform::translation(holdPoint.x, holdPoint.y));
    setGraphicTransform(combined);
    invalidateBounds();
}

std::uint64_t CLVImage::storedBytes() const
{
    // The encoded bytes count when there are any; otherwise it is the memory of the pixels, so a
    // 100 x 50 picture at 4 bytes a pixel counts 20000.
    if (imageData_ && !imageData_->isEmpty())
        return std::uint64_t(imageData_->size());
    return image_.isNull() ? 0 : std::uint64_t(image_.sizeInBytes());
}

void CLVImage::buildImageFromImageData()
{
    // Missing or very short data leaves the present picture alone, unlike longer data that fails
    // to decode, which clears it below.
    if (!imageData_ || imageData_->size() < kShortestImageData)
        return;
    // Read before the picture changes, because setting it invalidates the bounds that the new
    // picture must fit.
    const Rect old = hiddenBounds();
    // Bytes of its own that hold no picture leave the graphic without one.
    if (!setImageWithDecodedData(*imageData_, false))
        setImage(QImage());
    fitIntoBounds(old);
}

void CLVImage::setImageKeepingBounds(QImage image)
{
    // Taken first for the same reason as in buildImageFromImageData.
    const Rect old = hiddenBounds();
    setImage(std::move(image));
    fitIntoBounds(old);
}

void CLVImage::fitIntoBounds(const Rect &old)
{
    const Rect now = generateHiddenBounds();
    // Both sides must be close: 200.6 x 99.5 against 200 x 100 is left as it is, which avoids a
    // needless tiny scale, while 200 x 102 is refitted.
    const bool close = std::fabs(now.size.width - old.size.width) <= kRefitTolerance
                    && std::fabs(now.size.height - old.size.height) <= kRefitTolerance;
    // Old bounds without area (a graphic not yet placed) give no rectangle to fill.
    if (close || !(now.size.width > kSmallestRefitSide) || !(now.size.height > kSmallestRefitSide)
        || !(old.size.width > kSmallestRefitSide) || !(old.size.height > kSmallestRefitSide))
        return;
    // A picture now 400 x 200 with old bounds of 100 x 100 gets the factors 0.25 and 0.5;
    // proportions give way to the old rectangle. The tests above are negated so that a NaN side
    // also returns before this division.
    scaleImage(AffineTransform::scaling(old.size.width / now.size.width, old.size.height / now.size.height), old.origin);
    // Scaling held the old origin and not the picture's corner, so the corner may be off. With the
    // picture at 0 and the old origin at 50, a factor of 0.25 puts it at 37.5, and the shift adds
    // the missing 12.5.
    const Rect scaled = generateHiddenBounds();
    CLVAffineTrans transform(combinedTransforms());
    transform.append(AffineTransform::translation(old.origin.x - scaled.origin.x, old.origin.y - scaled.origin.y));
    setGraphicTransform(transform);
    // Recomputed because the transform has just changed; the visible and selected bounds are only
    // marked stale, to be worked out later.
    generateHiddenBounds();
    setVisibleBoundsValid(false);
    setSelectedBoundsValid(false);
}

void CLVImage::buildImageWithNewData(const QByteArray &data)
{
    // Too short or undecodable data returns before anything is changed, so the old picture and its
    // bytes stay together.
    if (data.size() < kShortestImageData)
        return;
    std::optional<DecodedPicture> picture = decodePicture(data);
    if (!picture)
        return;
    const QImage *decoded = &picture->drawn;
    // The shape on the page stays: the new pixels are scaled into the old picture's size.
    const Size old = sourceImageSize();
    // Replacing 200 x 100 pixels with 400 x 400 adds the factors 0.5 and 0.25, so the picture
    // covers the same area as before. The scaling is done around imagePoint_, which keeps that
    // corner in place. Without an old picture there is no size to match, and the transform stays.
    if (!image_.isNull() && (decoded->width() != image_.width() || decoded->height() != image_.height())) {
        CLVAffineTrans transform(combinedTransforms());
        transform.translate(imagePoint_.x, imagePoint_.y);
        transform.scale(old.width / decoded->width(), old.height / decoded->height());
        transform.translate(-imagePoint_.x, -imagePoint_.y);
        setGraphicTransform(transform);
    }
    // The pixels, the value and the bytes change together, after the old size has been used.
    image_ = std::move(picture->drawn);
    imageValue_ = std::move(picture->value);
    imageData_ = data;
    invalidateBounds();
}

void CLVImage::replaceImage(QImage image)
{
    // Remembered so that the new picture's top left corner can be put back there. Its size may
    // differ, since nothing is scaled here.
    const Point origin = hiddenBounds().origin;
    // The bytes kept were the old picture's: left, the drawing would store that one.
    imageData_.reset();
    setImage(std::move(image));
    // setImage invalidated the bounds, so this reads the new picture's corner.
    const Point now = hiddenBounds().origin;
    moveBy(origin.x - now.x, origin.y - now.y);
    invalidateBounds();
}

QByteArray CLVImage::svgImageLinkedData(bool interlaced)
{
    // JPEG bytes go out untouched, which avoids a second lossy compression; interlaced does not
    // matter to them.
    if (imageData_ && dataIsJpeg(*imageData_))
        return *imageData_;
    // Qt writes no interlaced PNG: a picture read interlaced keeps its bytes, any other is written
    // plain, which every SVG reader shows alike.
    if (imageData_ && isPngImageData(*imageData_) && (interlaced || !pngIsInterlaced(*imageData_)))
        return *imageData_;
    // Reached for pictures without bytes, for bytes in other forms such as BMP, and for an
    // interlaced PNG when a plain one is wanted.
    return pngDataOfImage(image_);
}

QString CLVImage::svgImageLinkedFileExtension() const
{
    // Must agree with svgImageLinkedData: the same JPEG test decides, and whatever fails it is
    // written there as PNG.
    return imageData_ && dataIsJpeg(*imageData_) ? QStringLiteral("jpg") : QStringLiteral("png");
}

Rect CLVImage::generateHiddenBounds()
{
    // The untransformed picture is a rectangle of this size with its corner at imagePoint_; the
    // transform then takes it to the page.
    const Size size = sourceImageSize();
    const AffineTransform transform = combinedTransforms();
    // Under a rotation or skew any corner can become an extreme, so all four are needed. A 40 x 20
    // picture at the origin, turned so that x' = -y and y' = x, reaches from -20 to 0 across and
    // from 0 to 40 down.
    const Point corners[] = {transform.transformPoint(imagePoint_),
                             transform.transformPoint({imagePoint_.x + size.width, imagePoint_.y}),
                             transform.transformPoint({imagePoint_.x, imagePoint_.y + size.height}),
                             transform.transformPoint({imagePoint_.x + size.width, imagePoint_.y + size.height})};
    // The corners' extremes: a union of rectangles would drop the flat ones of an edge-on picture.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point &corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const Rect bounds{minX, minY, maxX - minX, maxY - minY};
    setHiddenBounds(bounds);
    setHiddenBoundsValid(true);
    return bounds;
}

void CLVImage::moveBy(double dx, double dy)
{
    // The move is kept in the transform, and imagePoint_ stays as it was.
    CLVAffineTrans transform(combinedTransforms());
    // After the picture's own transform: the whole picture moves on the page.
    transform.append(AffineTransform::translation(dx, dy));
    setGraphicTransform(transform);
}

void CLVImage::transformGraphic(const CLVAffineTrans &transform)
{
    CLVAffineTrans combined(combinedTransforms());
    // Appended, so it acts in page coordinates on the picture as already placed.
    combined.append(transform);
    setGraphicTransform(combined);
    invalidateBounds();
}

std::shared_ptr<CLVGraphic> CLVImage::flipWithFlipSpec(int flipSpec)
{
    // The base flip takes the picture's transform through transformGraphic.
    return CLVGraphic::flipWithFlipSpec(flipSpec);
}

// --- rendering another graphic -------------------------------------------------------------------

std::shared_ptr<CLVImage> CLVImage::initWithGraphic(const CLVGraphic *graphic)
{
    if (!graphic)
        return nullptr;
    auto image = std::make_shared<CLVImage>();
    // Asking for bounds and drawing are not const methods, although the caller's graphic is passed
    // as const.
    auto &source = const_cast<CLVGraphic &>(*graphic);
    const Rect drawn = source.visibleBounds();
    // Rounded up so that a partly covered last pixel is kept: a graphic 10.2 wide gets 11 pixels.
    const double width = std::ceil(drawn.size.width);
    const double height = std::ceil(drawn.size.height);
    // Both sides must exceed 3; a NaN side fails the comparison as well. An infinite side passes
    // here but fails the pixel cap below.
    const bool drawable = std::isfinite(drawn.origin.x) && std::isfinite(drawn.origin.y) && drawn.size.width > kSmallestRenderedSide
                       && drawn.size.height > kSmallestRenderedSide;
    // Checked before any pixel exists: the caps of decoded pictures hold for rendered ones too.
    const bool withinCaps = drawable && width * height <= double(kArchivedImageMaxPixels)
                         && width * height * 4 <= double(kImageAllocationLimitMegabytes) * 1024 * 1024;
    // The result is an empty graphic and not null, so a caller has to look at its picture to learn
    // that nothing was rendered.
    if (!withinCaps) {
        // Nothing to show: an image graphic with every setting at zero, empty and drawing nothing.
        image->setGraphicTransform(std::nullopt);
        image->compositeOperation_ = ImageCompositeOperation::Clear;
        image->imageFraction_ = 0;
        image->dashPattern_.reset();
        image->invalidateBounds();
        return image;
    }
    // The lines, fills and shadows of the source belong in the rendered pixels, so the image
    // itself draws neither line nor fill of its own.
    CLVMutableGraphicStyle style(*image->graphicStyle());
    style.setDrawsLine(false);
    style.setDrawsFill(false);
    image->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(style));
    image->dashPattern_.reset();

    QImage picture;
    // If no context can be had, the picture stays null while the bounds and the source graphic are
    // still set.
    if (std::unique_ptr<GraphicsContext> context = GraphicsContext::makeImageContext(Size{width, height})) {
        {
            // The inner block ends the scope before the context is finished and its image taken.
            GraphicsContextScope scope(*context);
            // Brings the top left corner of the drawn area to the first pixel; a graphic at (300,
            // 400) would otherwise fall outside a small bitmap.
            context->translate(-drawn.origin.x, -drawn.origin.y);
            source.drawWithRect(drawn, &CLVColorModification::noColorMod(), kRenderTargetUnzoomed);
        }
        context->finish();
        picture = context->takeImage();
        picture.setDevicePixelRatio(1);
    }
    image->image_ = std::move(picture);
    image->imagePoint_ = drawn.origin;
    // The bounds are the graphic's exact ones, 10.2 wide in the example above and not the 11 of
    // its pixels. Marking them valid keeps them from being derived from the pixel size until they
    // are next invalidated.
    image->setHiddenBounds(drawn);
    image->setHiddenBoundsValid(true);
    image->setVisibleBounds(drawn);
    image->setVisibleBoundsValid(true);
    // A copy, so that later changes to the original do not reach the graphic kept behind this
    // picture.
    image->sourceGraphic_ = source.copyWithZone();
    image->currentFrame_ = 0;
    return image;
}

// --- natural size --------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVImage::naturalProperties() const
{
    // hiddenBounds is not const, so a const method has to reach it this way.
    auto &self = const_cast<CLVImage &>(*this);
    const Rect bounds = self.hiddenBounds();
    const AffineTransform identity;
    PlistDictionary properties;
    // Natural size means no transform, with the present top left corner kept. A 400 x 300 picture
    // shown as 100 x 75 at (50, 60) answers bounds of 400 x 300 at (50, 60).
    properties.insert(QStringLiteral("ImageTransform"), plistFromTransformStruct(identity, ArchiveWriting{}));
    properties.insert(QStringLiteral("XImagePoint"), PlistValue::string(formattedCoordinate(bounds.origin.x)));
    properties.insert(QStringLiteral("YImagePoint"), PlistValue::string(formattedCoordinate(bounds.origin.y)));
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, Rect{bounds.origin, sourceImageSize()})));
    return properties;
}

std::optional<PlistDictionary> CLVImage::currentNaturalProperties() const
{
    auto &self = const_cast<CLVImage &>(*this);
    // The state as it is now, under the same four keys as naturalProperties, so overlayProperties
    // can apply either dictionary.
    const AffineTransform transform = combinedTransforms();
    PlistDictionary properties;
    properties.insert(QStringLiteral("ImageTransform"), plistFromTransform(&transform, ArchiveWriting{}));
    properties.insert(QString::fromLatin1(kGraphicBoundsKey),
                      PlistValue::string(compactRectString(kDefaultArchivePrecision, self.hiddenBounds())));
    properties.insert(QStringLiteral("XImagePoint"), PlistValue::string(formattedCoordinate(imagePoint_.x)));
    properties.insert(QStringLiteral("YImagePoint"), PlistValue::string(formattedCoordinate(imagePoint_.y)));
    return properties;
}

void CLVImage::overlayProperties(const PlistDictionary &properties)
{
    // Done before the properties are read: afterwards it would discard the bounds that the
    // dictionary supplies.
    invalidateBounds();
    // The transform may be stored as a dictionary or as a matrix string. If the entry is missing
    // or of another kind, the present transform stays.
    if (const PlistValue &value = properties.value(QStringLiteral("ImageTransform")); value.isDictionary()) {
        setGraphicTransform(transformFromPlist(value.toDictionary()));
    } else if (value.isString()) {
        QByteArray scratch;
        setGraphicTransform(CLVAffineTrans(transformFromMatrixString(value.toString(), scratch)));
    }
    const PlistValue &x = properties.value(QStringLiteral("XImagePoint"));
    const PlistValue &y = properties.value(QStringLiteral("YImagePoint"));
    // The origin is taken only when both coordinates are there, so a new x is never paired with an
    // old y.
    if (!x.isNone() && !y.isNone())
        imagePoint_ = {plistDoubleValue(x), plistDoubleValue(y)};
    // Stored bounds are taken as they stand and marked valid; without them the earlier
    // invalidation leaves the bounds to be derived.
    if (const PlistValue &bounds = properties.value(QString::fromLatin1(kGraphicBoundsKey)); bounds.isString()) {
        setHiddenBounds(rectFromString(bounds.toString()));
        setHiddenBoundsValid(true);
    }
    // Announced once, after all the properties are in place.
    didChange();
}

// --- pictures drawn when first asked ------------------------------------------------------------

void CLVImage::setUndrawnImageValue(ImageValue value)
{
    // Without pixels sourceImageSize answers with the value's size, so the graphic can be placed
    // and measured before the picture is drawn.
    image_ = QImage();
    imageValue_ = std::move(value);
    invalidateBounds();
}

void CLVImage::drawWithStandInPicture(const QImage &picture, Size points, double fraction, const Rect &rect,
                                      int renderTarget)
{
    QImage picturePutBack = std::exchange(image_, picture);
    // Emptied so that the drawing finds no value belonging to the picture that is set aside.
    std::optional<ImageValue> valuePutBack = std::exchange(imageValue_, std::nullopt);
    const double fractionPutBack = std::exchange(imageFraction_, fraction);
    // Makes the picture cover this size whatever its pixel count: 400 x 200 pixels given for 100 x
    // 50 points fill 100 x 50.
    standInPictureSize_ = points;
    // The qualified name bypasses virtual dispatch, so a subclass whose own drawWithRect calls
    // this method is not entered again.
    CLVImage::drawWithRect(rect, &CLVColorModification::noColorMod(), renderTarget);
    standInPictureSize_.reset();
    imageFraction_ = fractionPutBack;
    imageValue_ = std::move(valuePutBack);
    image_ = std::move(picturePutBack);
}

} // namespace velloran
