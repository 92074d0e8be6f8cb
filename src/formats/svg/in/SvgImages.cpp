// The image element: the picture it links to (a file beside the SVG file, a base64 data URI or
// an image definition), fitted into the element's viewport by preserveAspectRatio and placed
// under the current transform. Links reach only regular files inside the folder that holds the
// SVG file; other schemes (http, https, ...) are never fetched. A linked ".pdf" file or an embedded
// PDF ("data:application/pdf;base64,...") becomes a placed PDF showing its first page; a PDF of
// several pages raises the reader's multi-page flag. Pictures that cannot be reached, are too
// large, or are no picture or readable PDF are skipped without an error.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/in/SvgClipPaths.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "model/image/ImageDecoding.h"
#include "model/path/CLVBezier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The bytes of a file the reference names inside the SVG file's folder; none for anything else.
std::optional<QByteArray> svgLinkedImageData(QString reference, const QString &svgFile)
{
    if (reference.size() <= 2 || svgFile.isEmpty())
        return std::nullopt;
    if (reference.startsWith(QLatin1String("data:image/")))
        return std::nullopt;
    const QString folder = QFileInfo(svgFile).absolutePath();
    QString path;
    if (reference.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(reference);
        if (!url.isLocalFile())
            return std::nullopt;
        path = url.toLocalFile();
    } else {
        // A scheme ("http:", "https:", "ftp:" ...) is never followed; neither is an absolute path.
        const qsizetype colon = reference.indexOf(u':');
        if (colon > 0 && !reference.left(colon).contains(u'/'))
            return std::nullopt;
        if (reference.startsWith(QLatin1String("./")))
            reference.remove(0, 2);
        if (QDir::isAbsolutePath(reference) || reference.startsWith(u'~'))
            return std::nullopt;
        path = folder + u'/' + QUrl::fromPercentEncoding(reference.toUtf8());
    }
    const QFileInfo info(QDir::cleanPath(path));
    const QString canonical = info.canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || canonicalFolder.isEmpty() || !canonical.startsWith(canonicalFolder + u'/'))
        return std::nullopt;
    if (!info.isFile() || info.size() > kImageMaximumEncodedBytes)
        return std::nullopt;
    QFile file(canonical);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The bytes of "data:image/...;base64,..." or "data:application/pdf;base64,...": none for other
// text or a payload past the limit.
std::optional<QByteArray> svgDataURIImageData(std::string_view text)
{
    if (text.size() < 16 || (text.substr(0, 11) != "data:image/" && !text.starts_with("data:application/pdf")))
        return std::nullopt;
    const std::size_t marker = text.find("base64,");
    if (marker == std::string_view::npos)
        return std::nullopt;
    const std::string_view payload = text.substr(marker + 7);
    if (payload.size() / 4 * 3 > std::size_t(kImageMaximumEncodedBytes))
        return std::nullopt;
    return QByteArray::fromBase64(QByteArray::fromRawData(payload.data(), qsizetype(payload.size())));
}

// A graphic of the bytes' picture: JPEG bytes make a JPEG picture, kept as they came; PDF bytes
// (or bytes of a file named as a PDF) a placed PDF of the first page. None when the bytes are no
// readable picture or PDF.
std::shared_ptr<CLVImage> svgImageWithData(const QByteArray &data, bool namedAsPdf = false)
{
    if (namedAsPdf || data.startsWith("%PDF-")) {
        if (std::shared_ptr<CLVPDFImage> pdf = CLVPDFImage::pdfImageWithData(data))
            return pdf;
    }
    std::optional<QImage> decoded = imageWithData(data);
    return decoded ? CLVImage::imageGraphicWithImage(*decoded, {}, data) : nullptr;
}

// The picture the reference names: a definition, a file beside the SVG, or a data URI.
std::shared_ptr<CLVImage> svgImageForReference(CLVXMLParserDelegate &reader, const std::string &reference)
{
    if (!reference.empty() && reference.front() == '#') {
        const SvgDefinition found = findSVGLink(reference, reader.definitions());
        if (const auto *image = dynamic_cast<const CLVImage *>(found.graphic.get()))
            return std::static_pointer_cast<CLVImage>(image->copyWithZone());
        return nullptr;
    }
    const QString text = QString::fromUtf8(reference.data(), qsizetype(reference.size()));
    if (std::optional<QByteArray> linked = svgLinkedImageData(text, reader.fileURL())) {
        const bool namedAsPdf = QFileInfo(text).suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
        std::shared_ptr<CLVImage> image = svgImageWithData(*linked, namedAsPdf);
        if (!image)
            return nullptr;
        QString relative = text;
        if (relative.startsWith(QLatin1String("./")))
            relative.remove(0, 2);
        image->setXlinkReference(relative);
        image->setNameGraphic(QFileInfo(relative).completeBaseName());
        return image;
    }
    if (std::optional<QByteArray> embedded = svgDataURIImageData(reference))
        return svgImageWithData(*embedded);
    return nullptr;
}

// Where the anchor the mask names lies in the rectangle, per axis: 0 start, 0.5 middle, 1 end.
Point svgAlignmentFraction(std::uint32_t mask)
{
    const double x = (mask & kSvgAlignXMax) ? 1 : (mask & kSvgAlignXMid) ? 0.5 : 0;
    const double y = (mask & kSvgAlignYMax) ? 1 : (mask & kSvgAlignYMid) ? 0.5 : 0;
    return {x, y};
}

// The picture in a crop group whose clip is the viewport rectangle.
std::shared_ptr<CLVGraphic> svgCropImageToViewport(CLVXMLParserDelegate &reader, std::shared_ptr<CLVImage> image,
                                                   const Rect &viewport)
{
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    CLVMutableGraphicStyle invisible(clip->graphicStyle() ? *clip->graphicStyle() : CLVGraphicStyle());
    invisible.setDrawsFill(false);
    invisible.setDrawsLine(false);
    clip->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(invisible));
    clip->setBezPath(BezierPath::withRect(viewport));
    return svgCropGroup(image, clip, [&reader](CLVGraphic &made) { reader.createTagForGraphicXML(made); });
}

} // namespace

bool endImageGraphic(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty())
        return true;
    const SvgAttributes &attributes = reader.attributesStack().back();
    const Size reference = reader.currentRefSizeForPercent();
    const double factor = reader.context().pixelFactor;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    const bool viewportRead
        = parseSVGLength("x", svgAttribute(attributes, "x"), &reference.width, x, reader.errorOut(), factor)
          && parseSVGLength("y", svgAttribute(attributes, "y"), &reference.height, y, reader.errorOut(), factor)
          && parseSVGLength(svgkw::kWidth, svgAttribute(attributes, svgkw::kWidth), &reference.width, width, reader.errorOut(), factor)
          && parseSVGLength(svgkw::kHeight, svgAttribute(attributes, svgkw::kHeight), &reference.height, height, reader.errorOut(),
                            factor);
    const std::string *link = svgAttribute(attributes, "xlink:href");
    if (!link)
        link = svgAttribute(attributes, "href");
    std::shared_ptr<CLVImage> image = viewportRead && link ? svgImageForReference(reader, *link) : nullptr;
    if (!image) {
        (void)reader.popAttributesStack();
        return viewportRead;
    }
    // A PDF's natural size is its page's in points; a picture's its pixels.
    const auto *pdf = dynamic_cast<const CLVPDFImage *>(image.get());
    const Size natural = pdf ? pdf->pdfBounds().size : image->sourceImageSize();
    if (pdf && pdf->pageCount() >= 2)
        reader.setPostMultiPagePDFWarning(true);
    image->setImagePoint({x, y});
    std::shared_ptr<CLVGraphic> graphic = image;
    if (natural.width > 1 && natural.height > 1) {
        const double sx = width / natural.width;
        const double sy = height / natural.height;
        const auto near1 = [](double s) { return s >= 0.98 && s <= 1.02; };
        const std::uint32_t mask = reader.styleStack().preserveAspectRatioMask();
        if (!(near1(sx) && near1(sy)) && sx > 0 && sy > 0) {
            const Rect viewport{x, y, width, height};
            if (mask & kSvgAlignNone) {
                image->scaleImage(AffineTransform::scaling(sx, sy), {x, y});
            } else {
                const double scale = (mask & kSvgAlignSlice) ? std::max(sx, sy) : std::min(sx, sy);
                image->scaleImage(AffineTransform::scaling(scale, scale), {x, y});
                const Point anchor = svgAlignmentFraction(mask);
                const double dx = (width - natural.width * scale) * anchor.x;
                const double dy = (height - natural.height * scale) * anchor.y;
                image->scaleImage(AffineTransform::translation(dx, dy), {0, 0});
                if (mask & kSvgAlignSlice)
                    graphic = svgCropImageToViewport(reader, image, viewport);
            }
        }
    }
    reader.loadGraphicTag(*graphic, attributes);
    const CLVAffineTrans &transform = reader.currentTransform();
    bool skew = false;
    bool rotation = false;
    bool asymmetric = false;
    transform.transformHasSkew(&skew, &rotation, &asymmetric, nullptr);
    if (!skew && !rotation && !asymmetric) {
        if (transform.transformIsNonUnity()) {
            if (auto *crop = dynamic_cast<CLVCrop *>(graphic.get())) {
                for (const std::shared_ptr<CLVGraphic> &member : crop->groupArray())
                    member->transformGraphicTransformProperties(&transform, transform.transformProperties());
                crop->invalidateBounds();
                crop->setHiddenBounds(crop->groupArray().back()->hiddenBounds());
                crop->setHiddenBoundsValid(true);
            } else {
                image->scaleImage(transform, {0, 0});
            }
        }
        if (reader.countMadeGraphics(1)) {
            reader.pushGraphic(graphic, nullptr);
            reader.setImageCount(reader.imageCountParser() + 1);
        }
    } else {
        std::shared_ptr<CLVGroup> group;
        if (!skew && !asymmetric)
            group = std::make_shared<CLVPivotInteractive>();
        else
            group = std::make_shared<CLVFreeTransformInteractive>();
        const Point centre = graphic->hiddenBounds().center();
        group->groupAddGraphic(graphic);
        group->setGraphicTransform(transform);
        const Point moved = transform.transformPoint(centre);
        group->moveBy(moved.x - centre.x, moved.y - centre.y);
        group->didMoveWithVector(moved.x - centre.x, moved.y - centre.y);
        if (reader.countMadeGraphics(2))
            reader.pushGraphic(group, nullptr);
    }
    (void)reader.popAttributesStack();
    return reader.errorOut()->isNull();
}

} // namespace velloran
