// The image element: the picture it links to (a file beside the SVG file, a data URI in base64 or
// percent-encoded, or an image definition), fitted into the element's viewport by
// preserveAspectRatio and placed under the current transform. Links reach only regular files
// inside the folder that holds the SVG file; other schemes (http, https, ...) are never fetched. A
// linked ".pdf" file or an embedded PDF ("data:application/pdf;base64,...") becomes a placed PDF
// showing its first page; a PDF of several pages raises the reader's multi-page flag. An SVG or
// compressed SVG picture is read by this same reader into a group of its graphics, scaled to the
// image box and cut to it, so it stays vector; pictures nested inside such pictures stop at a depth
// limit. Pictures that cannot be reached, are too large, or are no picture, readable PDF or SVG
// drawing are skipped without an error.
#include "formats/svg/in/CLVXMLParserDelegate.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGraphicStyle.h"
#include "formats/svg/in/SvgClipPaths.h"
#include "formats/svg/in/SvgElementTable.h"
#include "formats/svg/in/SvgShapeBuilding.h"
#include "formats/svg/in/SvgTransforms.h"
#include "formats/svg/in/SvgValues.h"
#include "formats/svg/in/SvgImport.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/group/CLVCrop.h"
#include "model/group/CLVFreeTransformInteractive.h"
#include "model/group/CLVPivotInteractive.h"
#include "model/image/CLVImage.h"
#include "model/image/CLVPDFImage.h"
#include "foundation/ArchivedImage.h"
#include "model/layer/CLVLayer.h"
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
std::optional<QByteArray> svgLinkedImageData(QString reference, const QString &svgFile, QString *foundPath = nullptr)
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
    if (foundPath)
        *foundPath = canonical;
    return file.readAll();
}

// A data URI's media type (lower case, without its parameters) and its bytes: base64 when a
// parameter says so, percent-encoded text otherwise (percent escapes are also undone before base64,
// which has no "%" of its own). Only pictures, PDFs and URIs that name no type are read; none for
// anything else or a payload past the limit.
struct SvgDataURI {
    std::string mediaType;
    QByteArray bytes;
};

std::optional<SvgDataURI> svgDataURI(std::string_view text)
{
    const auto trimmed = [](std::string_view part) {
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t' || part.front() == '\n' || part.front() == '\r'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\n' || part.back() == '\r'))
            part.remove_suffix(1);
        return part;
    };
    text = trimmed(text);
    if (text.size() < 6 || QByteArrayView(text.data(), 5).compare("data:", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    std::string_view header = text.substr(5, comma - 5);
    SvgDataURI uri;
    bool base64 = false;
    for (bool first = true; !header.empty() || first; first = false) {
        const std::size_t semicolon = header.find(';');
        const std::string_view part = trimmed(header.substr(0, semicolon));
        if (first)
            uri.mediaType = QByteArray(part.data(), qsizetype(part.size())).toLower().toStdString();
        else if (QByteArrayView(part.data(), qsizetype(part.size())).compare("base64", Qt::CaseInsensitive) == 0)
            base64 = true;
        header = semicolon == std::string_view::npos ? std::string_view() : header.substr(semicolon + 1);
    }
    if (!uri.mediaType.empty() && !uri.mediaType.starts_with("image/") && uri.mediaType != "application/pdf")
        return std::nullopt;
    std::string_view payload = text.substr(comma + 1);
    // As in any URI, a "#" starts the fragment: the data ends before it.
    payload = payload.substr(0, payload.find('#'));
    if ((base64 ? payload.size() / 4 * 3 : payload.size()) > std::size_t(kImageMaximumEncodedBytes))
        return std::nullopt;
    QByteArray raw = QByteArray::fromRawData(payload.data(), qsizetype(payload.size()));
    if (raw.contains('%'))
        raw = QByteArray::fromPercentEncoding(raw);
    uri.bytes = base64 ? QByteArray::fromBase64(raw) : QByteArray(raw.constData(), raw.size());
    return uri;
}

// Whether the bytes are an SVG drawing or compressed SVG: by the type the link gives, by the gzip
// signature, or by an XML start that names the svg element early on.
bool svgBytesAreDrawing(const QByteArray &bytes, bool namedAsSvg)
{
    if (bytes.size() >= 2 && quint8(bytes[0]) == 0x1f && quint8(bytes[1]) == 0x8b)
        return true;
    if (namedAsSvg)
        return true;
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t' || bytes[at] == '\n' || bytes[at] == '\r'))
        ++at;
    if (at >= bytes.size() || bytes[at] != '<')
        return false;
    return QByteArrayView(bytes).sliced(at, std::min<qsizetype>(4096, bytes.size() - at)).indexOf("<svg") >= 0;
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

// How deep SVG pictures may nest inside SVG pictures (a drawing showing itself stops here); what
// each read of one costs beside its bytes; and what the reads of one import may cost in all: a
// drawing of many pictures of itself, each of them again, stops there, keeping what it read.
constexpr int kSvgMaximumPictureNesting = 8;
constexpr std::uint64_t kSvgPictureReadCharge = std::uint64_t{64} << 10;
constexpr std::uint64_t kSvgPictureReadAllowance = std::uint64_t{256} << 20;

// The nesting of SVG pictures being read on this thread, and the context of the outermost import,
// which keeps the cost of all of them.
struct SvgPictureNesting {
    int depth = 0;
    SvgImportContext *outermost = nullptr;
};
thread_local SvgPictureNesting svgPictureNesting;

std::uint64_t svgGraphicTreeCount(const CLVGraphic &graphic)
{
    std::uint64_t count = 1;
    if (const CLVGroup *group = CLVGroup::asGroup(const_cast<CLVGraphic *>(&graphic)))
        for (const std::shared_ptr<CLVGraphic> &member : group->groupArray())
            count += svgGraphicTreeCount(*member);
    return count;
}

// What an image element shows: a picture or PDF page, or the text of an SVG drawing (inflated
// when it came compressed) with the file it came from, read once its place is known.
struct SvgPicture {
    std::shared_ptr<CLVImage> image;
    std::optional<QByteArray> drawing;
    QString drawingFile;
};

// One read of an SVG picture's drawing under the initial transform, charged to the outermost
// import. Not ok when it does not read, is nested too deep, or the import's allowance is spent.
SvgImportOutcome svgReadPictureDrawing(CLVXMLParserDelegate &reader, const QByteArray &data, const QString &fileURL,
                                       const AffineTransform &initial, bool sizeOnly)
{
    SvgPictureNesting &nesting = svgPictureNesting;
    if (nesting.depth >= kSvgMaximumPictureNesting)
        return {};
    SvgImportContext &outermost = nesting.depth == 0 || !nesting.outermost ? reader.context() : *nesting.outermost;
    const std::uint64_t cost = std::uint64_t(data.size()) + kSvgPictureReadCharge;
    if (outermost.pictureReadCost > kSvgPictureReadAllowance || cost > kSvgPictureReadAllowance - outermost.pictureReadCost)
        return {};
    outermost.pictureReadCost += cost;
    SvgImportSettings settings;
    settings.fileURL = fileURL;
    settings.pointsPerPixel = reader.context().pixelFactor;
    settings.workingRGBSpace = reader.context().workingRGBSpace;
    settings.imageTiling = reader.context().imageTiling;
    settings.nextGraphicTag = reader.nextGraphicTag();
    settings.maximumGraphics = reader.maximumGraphics();
    settings.layersInDictionary = false;
    settings.initialTransform = initial;
    // Learning the size needs none of the pictures inside: they are read with the drawing itself.
    const SvgPictureNesting saved = nesting;
    nesting.depth = sizeOnly ? kSvgMaximumPictureNesting : nesting.depth + 1;
    nesting.outermost = &outermost;
    SvgImportOutcome outcome = importSvgDrawing(data, settings);
    nesting = saved;
    return outcome;
}

// A picture of the bytes: an SVG drawing, else an image graphic (svgImageWithData).
SvgPicture svgPictureWithData(const QByteArray &data, bool namedAsSvg, bool namedAsPdf, const QString &fileURL)
{
    if (!svgBytesAreDrawing(data, namedAsSvg))
        return {svgImageWithData(data, namedAsPdf), std::nullopt, {}};
    if (data.size() >= 2 && quint8(data[0]) == 0x1f && quint8(data[1]) == 0x8b) {
        CLVError error;
        std::optional<QByteArray> inflated = inflateCompressedSvg(data, &error);
        return {nullptr, std::move(inflated), fileURL};
    }
    return {nullptr, data, fileURL};
}

// The picture the reference names: a definition, a file beside the SVG, or a data URI.
SvgPicture svgPictureForReference(CLVXMLParserDelegate &reader, const std::string &reference)
{
    if (!reference.empty() && reference.front() == '#') {
        const SvgDefinition found = findSVGLink(reference, reader.definitions());
        if (const auto *image = imageGraphicOf(found.graphic.get()))
            return {imageGraphicCopyOf(*image), std::nullopt, {}};
        return {};
    }
    const QString text = QString::fromUtf8(reference.data(), qsizetype(reference.size()));
    QString foundPath;
    if (std::optional<QByteArray> linked = svgLinkedImageData(text, reader.fileURL(), &foundPath)) {
        const QString suffix = QFileInfo(text).suffix();
        const bool namedAsPdf = suffix.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
        const bool namedAsSvg = suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0
                                || suffix.compare(QLatin1String("svgz"), Qt::CaseInsensitive) == 0;
        SvgPicture picture = svgPictureWithData(*linked, namedAsSvg, namedAsPdf, foundPath);
        QString relative = text;
        if (relative.startsWith(QLatin1String("./")))
            relative.remove(0, 2);
        if (picture.image) {
            picture.image->setXlinkReference(relative);
            picture.image->setNameGraphic(QFileInfo(relative).completeBaseName());
        }
        return picture;
    }
    if (std::optional<SvgDataURI> embedded = svgDataURI(reference))
        return svgPictureWithData(embedded->bytes, embedded->mediaType == "image/svg+xml", false, QString());
    return {};
}

// Where the anchor the mask names lies in the rectangle, per axis: 0 start, 0.5 middle, 1 end.
Point svgAlignmentFraction(std::uint32_t mask)
{
    const double x = (mask & kSvgAlignXMax) ? 1 : (mask & kSvgAlignXMid) ? 0.5 : 0;
    const double y = (mask & kSvgAlignYMax) ? 1 : (mask & kSvgAlignYMid) ? 0.5 : 0;
    return {x, y};
}

// The graphic in a crop group whose clip is the outline, drawn neither filled nor stroked.
std::shared_ptr<CLVCrop> svgCropToOutline(CLVXMLParserDelegate &reader, std::shared_ptr<CLVGraphic> graphic,
                                          BezierPath outline)
{
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    CLVMutableGraphicStyle invisible(clip->graphicStyle() ? *clip->graphicStyle() : CLVGraphicStyle());
    invisible.setDrawsFill(false);
    invisible.setDrawsLine(false);
    clip->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(invisible));
    clip->setBezPath(std::move(outline));
    return svgCropGroup(graphic, clip, [&reader](CLVGraphic &made) { reader.createTagForGraphicXML(made); });
}

// The picture in a crop group whose clip is the viewport rectangle.
std::shared_ptr<CLVCrop> svgCropImageToViewport(CLVXMLParserDelegate &reader, std::shared_ptr<CLVGraphic> image,
                                                const Rect &viewport)
{
    return svgCropToOutline(reader, std::move(image), BezierPath::withRect(viewport));
}

// An SVG picture read straight into the viewport as preserveAspectRatio fits it, under the
// current transform, so its graphics stay vector (lines, text and fills scaled as a group's
// transform scales them); what the drawing holds beyond its own box is cut away, as a picture's
// pixels end there. The drawing is read twice: first for its size alone.
void placeSvgDrawingPicture(CLVXMLParserDelegate &reader, const SvgAttributes &attributes, const SvgPicture &picture,
                            const Rect &viewport)
{
    if (!picture.drawing || !(viewport.width() > 0 && viewport.height() > 0))
        return;
    const SvgImportOutcome measured = svgReadPictureDrawing(reader, *picture.drawing, picture.drawingFile, {}, true);
    const Size natural = measured.drawingSize;
    if (!measured.ok || !(natural.width > 0 && natural.height > 0))
        return;
    const double sx = viewport.width() / natural.width;
    const double sy = viewport.height() / natural.height;
    const std::uint32_t mask = reader.styleStack().preserveAspectRatioMask();
    AffineTransform fit;
    Rect shown = viewport;
    if (mask & kSvgAlignNone) {
        fit = AffineTransform::scaling(sx, sy);
        fit.append(AffineTransform::translation(viewport.minX(), viewport.minY()));
    } else {
        const double scale = (mask & kSvgAlignSlice) ? std::max(sx, sy) : std::min(sx, sy);
        const Point anchor = svgAlignmentFraction(mask);
        const double left = viewport.minX() + (viewport.width() - natural.width * scale) * anchor.x;
        const double top = viewport.minY() + (viewport.height() - natural.height * scale) * anchor.y;
        fit = AffineTransform::scaling(scale, scale);
        fit.append(AffineTransform::translation(left, top));
        shown = rectIntersection(viewport, Rect{left, top, natural.width * scale, natural.height * scale});
    }
    const AffineTransform &page = reader.currentTransform();
    fit.append(page);
    const SvgImportOutcome placed = svgReadPictureDrawing(reader, *picture.drawing, picture.drawingFile, fit, false);
    if (!placed.ok)
        return;
    reader.setNextGraphicTag(placed.nextGraphicTag);
    for (const std::string &feature : placed.droppedFeatures)
        reader.context().droppedFeatures.note(feature);
    auto group = std::make_shared<CLVGroup>();
    reader.createTagForGraphicXML(*group);
    std::uint64_t count = 3;
    for (const std::shared_ptr<CLVLayer> &layer : placed.layers)
        for (const std::shared_ptr<CLVGraphic> &graphic : layer->graphics()) {
            count += svgGraphicTreeCount(*graphic);
            group->groupAddGraphic(graphic);
        }
    if (group->groupArray().empty() || !reader.countMadeGraphics(count))
        return;
    group->invalidateBounds();
    std::shared_ptr<CLVGraphic> crop = svgCropToOutline(reader, group, page.transformPath(BezierPath::withRect(shown)));
    reader.loadGraphicTag(*crop, attributes);
    reader.pushGraphic(std::move(crop), nullptr);
}

// A property of the element, from its own attribute or its style attribute (which wins).
std::optional<std::string> svgImageProperty(const SvgAttributes &attributes, std::string_view name)
{
    std::optional<std::string> value;
    if (const std::string *own = svgAttribute(attributes, name))
        value = *own;
    if (const std::string *style = svgAttribute(attributes, svgkw::kStyle)) {
        SvgAttributes styled;
        CLVError ignored;
        if (parseSVGStyleAttribute(*style, styled, &ignored))
            if (const std::string *inStyle = svgAttribute(styled, name))
                value = *inStyle;
    }
    if (value)
        *value = QByteArray::fromStdString(*value).trimmed().toStdString();
    return value;
}

// How the picture asks to be drawn, as far as its graphic keeps it: the blend modes that are
// composite operations of an image graphic (plus-lighter and plus-darker) become its operation.
// Left out and noted: pixels drawn unsmoothed (an image graphic is always drawn smoothed; a
// drawing has no pixels to smooth) and the other blend modes (multiply, screen, darken, lighten
// and the rest have no operation of an image graphic; a drawing is always drawn over what lies
// below it, and so is a placed PDF).
void applySvgImageDrawingProperties(CLVXMLParserDelegate &reader, const SvgAttributes &attributes, CLVImage *image)
{
    const bool bitmap = image && !image->placedPdf();
    if (bitmap)
        if (const std::optional<std::string> rendering = svgImageProperty(attributes, "image-rendering"))
            if (*rendering == "optimizeSpeed" || *rendering == "pixelated" || *rendering == "crisp-edges")
                reader.context().droppedFeatures.note("image-rendering");
    const std::optional<std::string> blend = svgImageProperty(attributes, "mix-blend-mode");
    if (!blend || blend->empty() || *blend == "normal")
        return;
    if (bitmap && *blend == "plus-lighter")
        image->setCompositeOperation(ImageCompositeOperation::PlusLighter);
    else if (bitmap && *blend == "plus-darker")
        image->setCompositeOperation(ImageCompositeOperation::PlusDarker);
    else
        reader.context().droppedFeatures.note("mix-blend-mode");
}

} // namespace

bool endImageGraphic(CLVXMLParserDelegate &reader)
{
    if (reader.attributesStack().empty())
        return true;
    const SvgAttributes &attributes = reader.attributesStack().back();
    const Size reference = reader.currentRefSizeForPercent();
    const double factor = reader.context().pixelFactor;
    // A hidden picture draws nothing: it is not made.
    if (const std::optional<CLVSVGGraphicStyle> style = reader.styleStack().svgGraphicStyleWithTransform(CLVAffineTrans());
        style && style->svgHidden()) {
        (void)reader.popAttributesStack();
        return true;
    }
    // A place or size that does not read is not given (zero), and noted.
    const auto length = [&](std::string_view name, const double *of) {
        double value = 0;
        CLVError ignored;
        if (!parseSVGLength(name, svgAttribute(attributes, name), of, value, &ignored, factor) || !std::isfinite(value)) {
            reader.context().droppedFeatures.note(name);
            value = 0;
        }
        return value;
    };
    const double x = length("x", &reference.width);
    const double y = length("y", &reference.height);
    const double width = length(svgkw::kWidth, &reference.width);
    const double height = length(svgkw::kHeight, &reference.height);
    const std::string *link = svgLinkAttribute(attributes);
    SvgPicture picture = link ? svgPictureForReference(reader, *link) : SvgPicture{};
    if (picture.drawing) {
        applySvgImageDrawingProperties(reader, attributes, nullptr);
        placeSvgDrawingPicture(reader, attributes, picture, Rect{x, y, width, height});
        (void)reader.popAttributesStack();
        return reader.errorOut()->isNull();
    }
    std::shared_ptr<CLVImage> image = std::move(picture.image);
    if (!image) {
        (void)reader.popAttributesStack();
        return reader.errorOut()->isNull();
    }
    applySvgImageDrawingProperties(reader, attributes, image.get());
    // A PDF's natural size is its page's in points; a picture's its pixels.
    const CLVPDFImage *pdf = image->placedPdf();
    const Size natural = pdf ? pdf->pdfBounds().size : image->sourceImageSize();
    if (pdf && pdf->pageCount() >= 2)
        reader.setPostMultiPagePDFWarning(true);
    image->setImagePoint({x, y});
    std::shared_ptr<CLVGraphic> graphic = image;
    // The crop group a sliced picture is placed in; none for a picture placed alone.
    std::shared_ptr<CLVCrop> crop;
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
                if (mask & kSvgAlignSlice) {
                    crop = svgCropImageToViewport(reader, image, viewport);
                    graphic = crop;
                }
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
            if (crop) {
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
