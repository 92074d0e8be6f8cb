// CLVImage: the graphic that shows a bitmap. Its geometry is the image rectangle (the image
// point, and the picture's size with one pixel to one point) carried onto the page by one affine
// transform, the graphic's free transform: moves, flips and transforms append to it, and nothing
// else stores the position. The encoded bytes the picture came from, when there are any, are the
// authority: they are what the drawing stores, and the picture can always be decoded again from
// them. CLVJPGImage (CLVJPGImage.h) keeps JPEG bytes as they came; pasted and dropped pictures become one or the
// other (canvas/clipboard).
//
// What this kind answers of the roles the model asks of images: ImageRole (conversion of other
// graphics into an image), ImageDataRole (the document's undoable data swap), ImageReplacementRole
// (a stitched picture in place of a tile), SvgImageRole (the bytes and link the SVG writer writes).
//
// Stored with the keys every graphic writes plus "ImageDataDataArchive" (the archive store's
// {"ArchiveData": bytes}) for a picture with bytes of its own, else "ImagePNGDataArchive";
// "ImageTransform" when not the identity, "XImagePoint", "YImagePoint", "CompositeOperation",
// "ImagePercent" (the fraction), "CurrentFrame", "ImageSource" (the graphic it was rendered
// from), "AnimateImage", "PostSnowLeopardChangesImage", "ImageDashPattern" when dashed, and
// "XlinkReference" when the picture came from a file an SVG drawing linked
// (CLVImagePropertyList.cpp). Readers also accept the bytes under "DataImage", the older archives
// "ImageArchiveDataArchive" and "Image", and "PNG_Image", and the transform as matrix text.
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GroupMemberRoles.h"
#include "model/hosts/ImageSvgRole.h"
#include "model/hosts/SwapRoles.h"
#include "model/roles/ImageRole.h"
#include "model/roles/ImageGraphicRole.h"
#include "model/roles/ContentMetricsRole.h"
#include "model/roles/InstantAlphaRole.h"
#include "model/roles/KnobEditingRole.h"
#include "model/roles/PathConversionRole.h"
#include "model/roles/SnapPointsRole.h"
#include "model/roles/SvgWritingRole.h"
#include "platform/ImageValue.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTimer;

namespace velloran {

class CLVBezier;
class CLVAlphaImgMask;
class CLVImageMask;
struct WorkingBitmap;

inline constexpr char kCLVJPGImageClassName[] = "CLVJPGImage";

// How a picture is composited with what lies below it, by the codes it is stored with (under its
// name, "CompositeOperation"); code 12 has no operation.
enum class ImageCompositeOperation : std::uint64_t {
    Clear = 0,
    Copy = 1,
    SourceOver = 2,
    SourceIn = 3,
    SourceOut = 4,
    SourceAtop = 5,
    DestinationOver = 6,
    DestinationIn = 7,
    DestinationOut = 8,
    DestinationAtop = 9,
    Xor = 10,
    PlusDarker = 11,
    PlusLighter = 13,
};
// The stored name of an operation ("Source Over"), and the operation of a name: Source Over for
// a name none has.
[[nodiscard]] QString imageCompositeOperationName(ImageCompositeOperation operation);
[[nodiscard]] ImageCompositeOperation imageCompositeOperationFromName(const QString &name);
// The stored key of an image graphic's own bytes (the picture file, or the PDF of a placed page).
inline constexpr char kDataImageKey[] = "DataImage";

class CLVImage : public CLVGraphic,
                 public ImageRole,
                 public ImageDataRole,
                 public ImageReplacementRole,
                 public ImageGraphicRole,
                 public SvgImageRole,
                 public SvgWritingRole,
                 public SnapPointsRole,
                 public KnobEditingRole,
                 public ContentMetricsRole,
                 public PathConversionRole,
                 public InstantAlphaRole {
public:
    // No picture, the identity transform, and a style without a frame line.
    CLVImage();

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        switch (id) {
        case RoleId::SvgWriting:
            return roleAs<SvgWritingRole>(this);
        case RoleId::ImageReplacement:
            return roleAs<ImageReplacementRole>(this);
        case RoleId::Image:
            return roleAs<ImageRole>(this);
        case RoleId::ImageData:
            return roleAs<ImageDataRole>(this);
        case RoleId::ImageGraphic:
            return roleAs<ImageGraphicRole>(this);
        case RoleId::SnapPoints:
            return roleAs<SnapPointsRole>(this);
        case RoleId::Knobs:
            return roleAs<KnobEditingRole>(this);
        case RoleId::ContentMetrics:
            return roleAs<ContentMetricsRole>(this);
        case RoleId::PathConversion:
            return roleAs<PathConversionRole>(this);
        case RoleId::InstantAlpha:
            return roleAs<InstantAlphaRole>(this);
        default:
            return CLVGraphic::roleFor(id);
        }
    }
    // Written as an "image" of its bytes.
    [[nodiscard]] std::shared_ptr<CLVXMLElement> writeSvgForm(SvgFormWriter &writer) override
    {
        return writer.writeImage(*this, *this);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    [[nodiscard]] CLVImage &imageGraphic() override { return *this; }
    [[nodiscard]] const CLVImage &imageGraphic() const override { return *this; }
    [[nodiscard]] CLVPDFImage *placedPdf() override { return nullptr; }
    [[nodiscard]] const CLVPDFImage *placedPdf() const override { return nullptr; }

    // A new graphic of the picture with its top-left corner at the point; the bytes, when given,
    // are what it stores. None for a null picture.
    [[nodiscard]] static std::shared_ptr<CLVImage> imageGraphicWithImage(const QImage &image, Point origin,
                                                                         const std::optional<QByteArray> &data = {});
    // The document's BMP reader (CLVDocument::setBMPImageReader): a graphic of a BMP file's
    // picture at the origin, storing the file's bytes; none for bytes that are no readable BMP.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> bmpImageGraphic(const QByteArray &data, CLVDocument &document);

    // The drawn picture; a kind that keeps its picture undrawn makes it here when first asked.
    [[nodiscard]] const QImage &image() const { return image_.isNull() ? pictureWhenFirstAsked() : image_; }
    void setImage(QImage image) override;
    [[nodiscard]] const std::optional<QByteArray> &imageData() const { return imageData_; }
    // Keeps the bytes as what is stored, leaving the picture as it is.
    void setStoredImageData(std::optional<QByteArray> data) { imageData_ = std::move(data); }
    // Decodes the bytes (within the decoding limits) and keeps both; false, nothing changed, when
    // they are no readable picture.
    bool setImageData(const QByteArray &data);
    [[nodiscard]] Point imagePoint() const { return imagePoint_; }
    void setImagePoint(Point point) override
    {
        imagePoint_ = point;
        invalidateBounds();
    }
    void setSourceGraphic(std::shared_ptr<CLVGraphic> source) override { sourceGraphic_ = std::move(source); }
    [[nodiscard]] const std::shared_ptr<CLVGraphic> &sourceGraphic() const { return sourceGraphic_; }
    [[nodiscard]] ImageCompositeOperation compositeOperation() const { return compositeOperation_; }
    void setCompositeOperation(ImageCompositeOperation operation) { compositeOperation_ = operation; }
    [[nodiscard]] std::int64_t currentFrame() const { return currentFrame_; }
    void setCurrentFrame(std::int64_t frame) { currentFrame_ = frame; }
    [[nodiscard]] std::int64_t pageNumber() const { return currentFrame_; }
    void setPageNumber(std::int64_t pageNumber) { currentFrame_ = pageNumber; }
    // The picture's size in points: one pixel, one point.
    [[nodiscard]] Size sourceImageSize() const;
    // The image rectangle mapped onto the page.
    [[nodiscard]] AffineTransform combinedTransforms() const;
    // The transform acts after the present one, about the hold point.
    void scaleImage(const AffineTransform &transform, Point holdPoint);
    [[nodiscard]] QString xlinkReference() const override { return xlinkReference_; }
    [[nodiscard]] Rect svgImageRect() const override { return imageRect(); }
    [[nodiscard]] AffineTransform svgImageTransform() const override { return combinedTransforms(); }
    void setXlinkReference(QString reference) { xlinkReference_ = std::move(reference); }
    // Bytes the graphic keeps: its data's length, else the decoded picture's.
    [[nodiscard]] std::uint64_t storedBytes() const;

    // Decodes the data into the picture; data that does not decode leaves the picture as it is.
    void buildImageFromImageData();
    void buildImageWithNewData(const QByteArray &data) override;
    // Resampled data in place of the picture, scaled so that the graphic keeps its size and place
    // on the page (CLVImageResampling.cpp); data that does not decode changes nothing.
    void buildResampledImageWithNewData(const QByteArray &data) override;
    void replaceImage(QImage image) override;

    // Whether the kind keeps its picture as JPEG bytes, so that a picture made anew from it (a
    // downsampled copy) is encoded as JPEG again.
    [[nodiscard]] virtual bool keepsJpegBytes() const { return false; }
    // The SVG writer writes kept JPEG bytes as they are, and anything else as PNG: the kept bytes
    // when they already are a PNG that needs no interlacing, else the picture encoded anew.
    [[nodiscard]] QByteArray svgImageLinkedData(bool interlaced) override;
    [[nodiscard]] QString svgImageLinkedFileExtension() const override;

    // --- geometry ---
    Rect generateHiddenBounds() override;
    void moveBy(double dx, double dy) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    std::shared_ptr<CLVGraphic> flipWithFlipSpec(int flipSpec) override;
    [[nodiscard]] bool acceptsFreeTransform() const override { return true; }
    [[nodiscard]] bool acceptsScalingTransform() const override { return true; }
    [[nodiscard]] bool acceptsRotationTransform() const override { return true; }
    [[nodiscard]] bool acceptsShadow() const override { return true; }

    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;

    // --- archiving ---
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

protected:
    // The picture's encoded form as stored: the data with the picture, through the archive store.
    virtual void addImageArchiveToDictionary(PlistDictionary &propertyList);

public:
    // --- settings, rendering another graphic, natural size and the stored form ---
    // Opacity the picture is drawn with, 0 to 1 (stored as that fraction under "ImagePercent").
    [[nodiscard]] double imageFraction() const { return imageFraction_; }
    void setImageFraction(double fraction) { imageFraction_ = fraction; }
    // Whether the frames of a picture with several advance on their own.
    [[nodiscard]] bool animateImage() const { return animateImage_; }
    void setAnimateImage(bool animate) { animateImage_ = animate; }
    // Whether the picture is smoothed when drawn larger than its pixels (the default). A picture
    // that says it is not (a PDF image without "Interpolate" true) shows its pixels as squares
    // once a pixel spans kUnsmoothedImageScale device pixels or more, and on vector targets;
    // below that it is smoothed still, as PDF viewers draw such images. Stored under
    // "ImageInterpolate" only when off.
    static constexpr double kUnsmoothedImageScale = 4;
    [[nodiscard]] bool interpolatesImage() const { return interpolatesImage_; }
    void setInterpolatesImage(bool interpolates) { interpolatesImage_ = interpolates; }
    // The dash of the frame line: a default one (dashing off) for a new graphic, none for one
    // rendered from another graphic.
    [[nodiscard]] std::shared_ptr<const CLVDashPattern> dashPattern() const override { return dashPattern_; }
    void setDashPattern(std::shared_ptr<const CLVDashPattern> pattern) override { dashPattern_ = std::move(pattern); }
    // The localised name of the picture's kind, "Image".
    [[nodiscard]] static QString typeNameForMenu();

    // The composite operation names by code: the thirteen stored names, localised when asked;
    // code 12 and codes above 13 are "NA" (localised either way). A name none matches reads as
    // Source Over. The list holds the localised names in code order, 12 left out.
    [[nodiscard]] static QString compositeOperationName(std::uint64_t code, bool localize);
    [[nodiscard]] static std::uint64_t compositeOperationFromString(const QString &name, bool localize);
    [[nodiscard]] static const QStringList &compositeOperationNameStrings();

    // A new image graphic showing the graphic as drawn, a pixel to a point over its drawn bounds,
    // the graphic kept as its source. A graphic whose drawn bounds are 3 points or less on a
    // side gives a graphic with no picture, no transform, operation 0, fraction 0 and no dash;
    // so does one whose picture would pass the pixel or memory caps of decoded pictures, which
    // is then never allocated. Null for no graphic.
    [[nodiscard]] static std::shared_ptr<CLVImage> initWithGraphic(const CLVGraphic *graphic);

    // Make Natural Size: the picture a point to a pixel where its bounds start, and the
    // dictionary that puts the present shape back; overlayProperties applies either.
    [[nodiscard]] std::optional<PlistDictionary> naturalProperties() const override;
    [[nodiscard]] std::optional<PlistDictionary> currentNaturalProperties() const override;
    void overlayProperties(const PlistDictionary &properties) override;

    // Sets the picture decoded anew and keeps the graphic inside the bounds it had: when the
    // new bounds differ from the old by more than a point on a side (and neither new side is
    // 0.05 point or less), the graphic is scaled into the old rectangle.
    void setImageKeepingBounds(QImage image);

    // How deep a chain of images rendered from images may be read back; a deeper source is dropped.
    static constexpr int kMaximumImageSourceDepth = 32;

    // The picture as the program holds it: its representations (the decoded bitmap in the file's
    // own layout and colour space, or PDF pages) and its size in points, of which image() is the
    // drawn form. A picture set as a bare QImage gets a bitmap of it when first asked.
    [[nodiscard]] const ImageValue &imageValue() const;
    // Sets the picture and its drawn form (that of its working bitmap); no bitmap leaves none.
    void setImageValue(ImageValue value);
    // The bytes decoded by the one decoder, rows reversed as the flip and the file's orientation
    // say; false, nothing changed, when they are no picture.
    bool setImageWithDecodedData(const QByteArray &data, bool flip);

private:
    // After a new picture: scaled into the bounds the graphic had, unless within the tolerances.
    void fitIntoBounds(const Rect &old);

    mutable std::optional<ImageValue> imageValue_;
    double imageFraction_ = 1.0;
    bool animateImage_ = false;
    bool interpolatesImage_ = true;
    std::shared_ptr<const CLVDashPattern> dashPattern_;

private:
    QImage image_;
    std::optional<QByteArray> imageData_;
    Point imagePoint_;
    ImageCompositeOperation compositeOperation_ = ImageCompositeOperation::SourceOver;
    std::int64_t currentFrame_ = 0;
    std::shared_ptr<CLVGraphic> sourceGraphic_;
    QString xlinkReference_;

    // --- drawing, knobs, snapping and capabilities (CLVImageDrawing.cpp, CLVImageKnobs.cpp) -----
public:
    // The image rectangle in image space: the image point and the picture's size.
    [[nodiscard]] Rect imageRect() const;
    // The image rectangle mapped onto the page as a closed path (from the origin, clockwise on
    // screen).
    [[nodiscard]] BezierPath imageBorderPath(double inset = 0) const;
    // The auxiliary path graphic that carries the shadow: the mapped image rectangle filled in
    // white under the picture's style and shadow; made on demand, dropped by clearEffects.
    [[nodiscard]] CLVBezier &imageShadowBezier();
    std::shared_ptr<CLVBezier> buildImageShadowPath();
    // Zero while the shadow is off; else what the shadow covers for the carrier's path.
    [[nodiscard]] Rect imageShadowBounds();
    void clearEffects() override;
    // Separate Effects: the shadow as a path graphic of its own (none while it is off), filled in
    // the shadow's colour. A picture has no path to reverse, no dashes to split and no filled
    // shapes to give.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> seperateShadow() override;
    [[nodiscard]] bool acceptsReversePath() const override { return false; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> reversePath() override { return nullptr; }
    [[nodiscard]] bool hasDashes() const override { return false; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> dashesToStrokes() override { return {}; }
    [[nodiscard]] bool acceptsConvertToFilledShape() const override { return false; }
    void convertToFilledShapes(std::vector<std::shared_ptr<CLVGraphic>> &) override {}
    Rect generateVisibleBounds() override;
    // The colour-modified copy kept for drawing, and whether a modification keeps it (its tint
    // fraction and opacity within 0.05 of the copy's, the tint colour unchanged while it shows,
    // the picture the same).
    [[nodiscard]] const QImage &cachedColorModImage() const { return cachedColorModImage_; }
    [[nodiscard]] bool cachedColorModImageFits(const CLVColorModification &colorModification) const;
    // Whether a representation of the picture is a PDF page: such pictures are never recoloured.
    [[nodiscard]] bool imageHasPdfRepresentation() const;
    // A new colour-modified copy of the picture for drawing (CMYK pictures tinted in their inks).
    [[nodiscard]] QImage colorModifiedImage(const CLVColorModification &colorModification) const;

    [[nodiscard]] Index nKnobs() const override { return 9; }
    [[nodiscard]] Point pointForKnob(Index knob) override { return graphicPointForKnob(knob); }
    [[nodiscard]] Index knobUnderPoint(Point point) override;
    void drawHandlesInView(GraphicViewHost *view) override;
    // The knob drag: corner knobs with Command refused below 7 half handle widths a side, zero
    // bounds refused, sides turned over past the opposite one, uniform for a corner with
    // Command or Control, about the centre under the centre lock. Answers the knob now held;
    // the vector becomes the movement of that knob.
    Index resizeByMovingKnob(Index knob, Point &vector, std::uint64_t modifierFlags) override;
    // Bit 15 of the graphic flags while Command is held at the start of a knob drag.
    void checkKnobTrackingWithModifiers(std::uint64_t modifierFlags) override;
    // Node editing as a rectangle's bounds: the first knob inside the rectangle, in the order
    // 1, 3, 6, 8, 2, 5, 7, 4; a knob edit always allowed.
    void selectNodes(std::vector<CLVNode> &nodes, const Rect &rect) override { rectSelectNodes(nodes, rect); }
    void highlightSelectedNodes(std::span<const CLVNode> nodes) override { highlightNodeKnobs(nodes); }
    [[nodiscard]] Rect selectedBoundsRectForNode(const CLVNode &node) override { return nodeKnobRepaintRect(node); }
    [[nodiscard]] bool editKnobAllowedWithNodes(Index knob, std::span<const CLVNode> nodes,
                                                std::optional<CLVNode> *conflict) const override
    {
        return rectBoundsEditKnob(knob, nodes, conflict);
    }
    [[nodiscard]] bool hasLastTickledVertex() const override { return false; }
    // The one content metric is bytes: the stored data's length, else the decoded picture's
    // bits a pixel by its pixels, over 8. The reports are those of any graphic's bounds.
    [[nodiscard]] bool hasContent(std::int32_t metric) override;
    [[nodiscard]] std::int32_t primaryContentMetric() override;
    [[nodiscard]] double metricForContent(std::int32_t metric) override;
    [[nodiscard]] bool supportsDimensionReport(std::int32_t kind) override { return supportsBoundsReport(kind); }
    [[nodiscard]] std::optional<std::vector<CLVReportInfo>> dimensionReport(std::int32_t kind, Index index,
                                                                            const CLVConnectorSpec *connectorSpec) override;
    // The image size by the x and y scales of the combined transforms.
    [[nodiscard]] Size reportingSize() const;
    // Nine points on the hidden bounds: 0 (and above 8) the centre, 1 top centre, 2 right
    // centre, 3 bottom centre, 4 left centre, 5 top left, 6 bottom left, 7 top right, 8 bottom
    // right.
    [[nodiscard]] Index nSnappingPoints() const override { return 9; }
    [[nodiscard]] Point snappingPointAtIndex(Index index) const override;

    [[nodiscard]] bool acceptsHatch() const override { return true; }
    [[nodiscard]] bool acceptsStyle() const override { return true; }
    [[nodiscard]] bool acceptsCenterLock() const override { return true; }
    [[nodiscard]] bool acceptsInstantAlpha() const override { return true; }
    [[nodiscard]] bool acceptsDashes() const override;
    [[nodiscard]] bool acceptsTextInsert() const override { return !graphicContainsText(); }
    [[nodiscard]] bool acceptsFlipWithFlipSpec(int) const override { return true; }
    [[nodiscard]] bool acceptsConvertToClass(const CLVGraphicClass &graphicClass) const override;
    // The source graphic's conversion (a copy of it when it already is of the class), each
    // graphic carried by the combined transforms; none without a source graphic.
    [[nodiscard]] GraphicList convertToClass(const CLVGraphicClass &graphicClass) override;
    // The graphics, with those that cannot take the combined transforms' rotation, shear or
    // uneven scaling replaced by their conversions to the classes that can.
    [[nodiscard]] GraphicList prepareArrayForTransform(const GraphicList &graphics) const;

private:
    QImage cachedColorModImage_;
    double cachedColorModTint_ = 0;
    double cachedColorModOpacity_ = 0;
    std::optional<Color> cachedColorModColor_;
    qint64 cachedColorModSourceKey_ = 0;
    std::shared_ptr<CLVBezier> imageShadowBezier_;
public:
    // --- colour spaces (CLVImageColorSpaces.cpp) ---
    // The image's code; a line the style draws joins it (an image without a code takes the
    // line's, differing codes are Various).
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const override;
    // The image's mapping record for the code, as one ImageColorMappingValue; empty without one.
    [[nodiscard]] std::optional<AttributeList>
    mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const override;
    // The record of the image as it stands; empty without a picture.
    [[nodiscard]] AttributeList unmappedColorDictionaries() const override;
    // Takes the record's pixels: they become the picture and the bytes stored, so a mapping into
    // CMYK or grey with alpha keeps its samples in the file. A record that makes no bitmap
    // changes nothing.
    void mapWithColorDictionaries(const AttributeList &attributes) override;

    // --- resampling and animation (CLVImageResampling.cpp, CLVImageAnimation.cpp) ---------------
public:
    // The working bitmap resampled by the factor, as PNG tagged with the resolution (TIFF of
    // that resolution for CMYK): reductions halve while the factor left is under 0.58 and end
    // with one interpolation, anything else is one interpolation. The graphic is not changed.
    // None without a bitmap, for a factor that is not finite and positive, a side under 7
    // pixels, 48 bits a pixel or more, a result beyond the decoding caps or a buffer not had.
    [[nodiscard]] std::optional<QByteArray> resampeImage(double factor, double dotsPerInch) const;
    // The resampled bitmap itself, before it is written (none where resampeImage answers none).
    [[nodiscard]] std::optional<BitmapImageRep> resampledBitmapImageRep(double factor) const;

    // Frames of the first representation: its count (0 without a bitmap), whether the graphic
    // can animate (more than one), and the shown frame's seconds (0 without frames).
    [[nodiscard]] std::int64_t numberOfFrames() const;
    [[nodiscard]] virtual bool acceptsAnimate() const;
    [[nodiscard]] double frameDuration() const;
    void setFrameDuration(double seconds);
    // The frame shown becomes the index when it is one of the frames; outside them, with wrap,
    // a negative index gives the last frame and one past the end the first; without wrap, past
    // the end gives the last and a negative index the first. A picture of one frame shows 0.
    void checkAndSetCurrentFrame(std::int64_t frame, bool wrap);
    // Before every draw and after loading: the drawn picture shows the current frame, and the
    // frame timer runs while animation is on (it is stopped while animation is off).
    void syncFrame();
    void checkAnimate();
    // One tick: the next frame (wrapping), the next tick while animation is on, and a redraw. A
    // tick that finds animation off schedules nothing, which ends the chain.
    void animateToNextFrame();
    void stopAnimateTimer();
    // The pending frame timer, none while idle.
    [[nodiscard]] const QTimer *animateTimer() const { return animateTimer_.timer.get(); }

private:
    // The frame timer: a one-shot QTimer on the main thread, made when animation starts and
    // gone with the graphic; copies of the graphic start idle.
    struct AnimateTimer {
        AnimateTimer();
        AnimateTimer(const AnimateTimer &);
        AnimateTimer &operator=(const AnimateTimer &);
        ~AnimateTimer();
        std::unique_ptr<QTimer> timer;
    };
    // The frame of the first representation image() shows: shownFrame_ while image() is the
    // picture made for it, else the first.
    [[nodiscard]] std::int64_t shownFrame() const;
    std::int64_t shownFrame_ = 0;
    qint64 shownFrameImageKey_ = 0;
    bool ticking_ = false;
    AnimateTimer animateTimer_;

    // --- pictures drawn when first asked (placed PDF pages, CLVPDFImage) ---
protected:
    // Kinds whose drawn picture is costly keep only its representations (setUndrawnImageValue):
    // the size is then the value's, and image() asks this for the drawn form when it is first
    // wanted. Every other kind has drawn its picture when it was set.
    [[nodiscard]] virtual const QImage &pictureWhenFirstAsked() const { return image_; }
    // The value as the picture, no drawn form made.
    void setUndrawnImageValue(ImageValue value);
    // Draws as an image graphic with no colour modification and `picture` in the place of the
    // picture, filling `points` at the image point, at the given fraction; everything is put
    // back afterwards.
    void drawWithStandInPicture(const QImage &picture, Size points, double fraction, const Rect &rect,
                                int renderTarget);

private:
    std::optional<Size> standInPictureSize_;

    // --- instant alpha (CLVImageInstantAlpha.cpp) ---
    // A session clears a region of similar colour: the press picks the colour, each step grows
    // the region for a tolerance (previewed half transparent), the end clears it as one undo
    // step ("Clear Color"). The pixels are edited in a working bitmap (RGBA, or CMYKA for CMYK
    // pictures) that becomes the picture; the picture before it is kept, and the stored bytes
    // never change: the accumulated mask is stored beside them ("AlphaMask") and applied again
    // on reading. Pictures of other layouts (16-bit samples among them) take no instant alpha.
public:
    void beginInstantAlphaWithPoint(Point point) override;
    // The limit is 540 × tolerance, at least 2; whether the region has finished growing.
    bool iterateInstantAlpha(double tolerance) override;
    void endInstantAlphaSession() override;
    // Restore Cleared Colors: every cleared pixel shown again, one undo step ("Restore Color").
    void removeInstantAlpha() override;
    // Drops every mask, the working bitmap and the picture before it; the picture stays as shown.
    void collapseInstantAlphaMask();
    [[nodiscard]] bool acceptsRemoveInstantAlpha() const override;
    // The pixel of the image under a document point, in image points (rounded).
    void loadPixelAcross(Index &across, Index &down, Point hitPoint) const;
    // Writes a value under a mask in the working bitmap, registering the opposite swap: 0 marks
    // the mask active (its pixels cleared), 255 inactive (restored).
    void swapImageMaskWithUndo(const std::shared_ptr<CLVImageMask> &mask, std::uint8_t newValue,
                               std::uint8_t oldValue);
    // The last step of reading: a stored "AlphaMask" of this picture's size applied; any other
    // mask, or one on a picture of another layout, is ignored and the picture shows unmasked.
    void loadImageMaskWithDictionary(const PlistDictionary &propertyList);
    // The running session's mask, the accumulated mask, the picture before masking.
    [[nodiscard]] const CLVAlphaImgMask *instantAlphaImageMask() const { return instantAlphaImageMask_.get(); }
    [[nodiscard]] const CLVImageMask *sumAlphaMask() const { return sumAlphaMask_.get(); }
    [[nodiscard]] const std::optional<ImageValue> &maskBackingImage() const { return maskBackingImage_; }
    [[nodiscard]] std::size_t heldAlphaImageMaskCount() const { return heldAlphaImageMasks_.size(); }
    // Whether "AlphaMask" is stored: an active accumulated mask.
    [[nodiscard]] bool instantAlphaMaskIsActive() const;
    // What shows through cleared pixels while a session runs: the session mask's contrast colour.
    [[nodiscard]] std::optional<Color> instantAlphaBackdropColor() const;

private:
    // Whether the picture shown is still the masked one: another operation that replaced it
    // (a flip, a resampling, new bytes) leaves the masks nothing to apply to.
    [[nodiscard]] bool masksFollowImage() const;
    [[nodiscard]] bool beginWorkingBitmap();
    // A copy takes the accumulated mask and a working bitmap of its own, so it stores and edits
    // the mask apart from the original.
    void copyInstantAlphaMaskTo(CLVImage &copy) const;
    // The working bitmap shown as the picture again after its pixels changed.
    void recacheInstantAlphaImage();
    void redrawInstantAlpha();

    std::shared_ptr<CLVAlphaImgMask> instantAlphaImageMask_;
    std::vector<std::shared_ptr<CLVAlphaImgMask>> heldAlphaImageMasks_;
    std::shared_ptr<CLVImageMask> sumAlphaMask_;
    std::shared_ptr<WorkingBitmap> heldBackingImageData_;
    std::optional<ImageValue> maskBackingImage_;
    QImage maskBackingDrawnImage_;
    std::optional<ImageValue> maskedImage_;
    BitmapColorTag workingBitmapTag_ = BitmapColorTag::SRGB;

};

} // namespace velloran
