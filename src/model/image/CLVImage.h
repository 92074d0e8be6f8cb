// A bitmap picture placed in the drawing: the encoded bytes it was made from (kept, so a saved
// drawing stores exactly what was read), the decoded image, the point its top-left pixel is
// placed at, and the transform that has acted on it since (moves, scaling, turns). Drawn as the
// pixels scaled onto its rectangle of one point per pixel; its bounds are that rectangle under
// the transform.
//
// Stored with the keys every graphic writes plus "ImageDataDataArchive" ({"ArchiveData": bytes}),
// "XImagePoint", "YImagePoint", "ImageTransform" when not the identity, and "XlinkReference"
// when the picture came from a file link. Readers also accept the bytes under "DataImage" and
// "PNG_Image".
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/ImageSvgRole.h"
#include "platform/AffineTransform.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace velloran {

// Encoded pictures larger than this are refused unread, and a decoder may allocate at most
// kImageAllocationLimitMegabytes for one picture: a small file must not claim gigabytes.
inline constexpr qsizetype kImageMaximumEncodedBytes = qsizetype(256) * 1024 * 1024;
inline constexpr int kImageAllocationLimitMegabytes = 512;

// The picture the bytes hold; none when they are no picture, too large, or past the limit.
[[nodiscard]] std::optional<QImage> decodeImageData(const QByteArray &data);

class CLVImage : public CLVGraphic, public SvgImageRole {
public:
    CLVImage() = default;

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;

    // Decodes and keeps the bytes; false, nothing changed, when they are no readable picture.
    bool setImageData(const QByteArray &data);
    [[nodiscard]] const QByteArray &imageData() const { return data_; }
    [[nodiscard]] const QImage &image() const { return image_; }
    // The picture's size in pixels, one point each.
    [[nodiscard]] Size sourceImageSize() const;
    [[nodiscard]] Point imagePoint() const { return imagePoint_; }
    void setImagePoint(Point point);
    [[nodiscard]] const AffineTransform &combinedTransforms() const { return transform_; }
    // The transform acts after the present one, about the point.
    void scaleImage(const AffineTransform &transform, Point holdPoint);
    [[nodiscard]] QString xlinkReference() const override { return xlinkReference_; }
    void setXlinkReference(QString reference) { xlinkReference_ = std::move(reference); }

    // The SVG export writes kept JPEG bytes as they are, and anything else as PNG: the bytes read
    // when they already are a PNG that needs no interlacing, else the decoded picture encoded anew.
    [[nodiscard]] QByteArray svgImageLinkedData(bool interlaced) override;
    [[nodiscard]] QString svgImageLinkedFileExtension() const override;

    void moveBy(double dx, double dy) override;
    void transformGraphic(const CLVAffineTrans &transform) override;
    Rect generateHiddenBounds() override;
    void drawWithRect(const Rect &rect, const CLVColorModification *colorModification, int renderTarget) override;

    [[nodiscard]] PlistDictionary propertyListRepresentation() override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    QByteArray data_;
    QImage image_;
    Point imagePoint_;
    AffineTransform transform_;
    QString xlinkReference_;
};

} // namespace velloran
