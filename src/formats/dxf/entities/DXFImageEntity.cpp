/*
 * Turns a DXF picture placement into a graphic: the picture itself when its file is found and it
 * stands upright, otherwise an outline labelled with the file's name. The constructor reads the
 * vectors of one pixel and the pixel counts, and crosslink follows the definition's handle to the
 * file name, converts the four corners and prepares the label. Building the graphic comes after
 * that, since both outcomes use the converted corners. Picture files are read through the current
 * DXFGraphicBuild, which keeps them by name for other placements.
 */
#include "formats/dxf/entities/DXFImageEntity.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/ArchivedImage.h"
#include "formats/dxf/DXFObject.h"
#include "formats/dxf/DXFObjectSection.h"
#include "formats/dxf/DXFPairArena.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "formats/dxf/entities/DXFTextEntity.h"
#include "model/group/CLVGroup.h"
#include "model/image/CLVImage.h"
#include "model/shapes/CLVPolygon.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Pictures past this many bytes are not read (the program's own bound on a picture's file).
constexpr qint64 kDXFImageLargestFile = qint64(kImageMaximumEncodedBytes);
// The label naming a missing picture is this share of the frame's shorter side high.
constexpr double kDXFImageLabelShare = 1.0 / 12;
// Vectors closer than this to an axis count as lying along it.
constexpr double kDXFImageAxisTolerance = 1e-9;

// The bytes of the picture a DXF names, found in the DXF file's folder under the name as written
// (its separators either way round) or under its last part; none outside that folder.
std::optional<QByteArray> pictureBesideFile(const QString &named, const QString &dxfFile)
{
    if (named.isEmpty() || dxfFile.isEmpty())
        return std::nullopt;
    // Both the folder and each candidate are compared in canonical form, with links and ".."
    // resolved. A folder that does not exist has an empty canonical path and ends the search.
    const QString folder = QFileInfo(dxfFile).absolutePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    if (canonicalFolder.isEmpty())
        return std::nullopt;
    QString written = named;
    written.replace(u'\\', u'/');
    const QString lastPart = written.section(u'/', -1);
    QStringList candidates;
    // A path with a drive letter is not absolute to Qt on every platform, so a colon rules it out
    // too. "C:\pics\a.png" is therefore looked up only as "a.png" beside the DXF file.
    if (!QDir::isAbsolutePath(written) && !written.contains(u':'))
        candidates << folder + u'/' + written;
    candidates << folder + u'/' + lastPart;
    for (const QString &candidate : candidates) {
        const QFileInfo info(QDir::cleanPath(candidate));
        const QString canonical = info.canonicalFilePath();
        // The canonical path is empty for a file that does not exist. The added slash keeps a
        // sibling folder such as "plans2" from matching "plans". The size is tested before
        // anything is read.
        if (canonical.isEmpty() || !canonical.startsWith(canonicalFolder + u'/') || !info.isFile()
            || info.size() > kDXFImageLargestFile)
            continue;
        QFile file(canonical);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
    }
    return std::nullopt;
}

// Writes the label as the pairs of a TEXT entity, so that DXFTextEntity can parse it like one from
// a file. Seventeen significant digits bring each double back unchanged.
DXFPairList labelPairs(DXFPairArena &arena, double x, double y, double height, const QString &text)
{
    DXFPairList pairs;
    const auto add = [&](std::int32_t code, const QString &value) {
        pairs.push_back(arena.add(DXFLinePair::readPair(code, value, std::uint32_t(value.size() + 8))));
    };
    add(0, QStringLiteral("TEXT"));
    add(8, QStringLiteral("0"));
    add(10, QString::number(x, 'g', 17));
    add(20, QString::number(y, 'g', 17));
    add(40, QString::number(height, 'g', 17));
    add(1, text);
    return pairs;
}

} // namespace

DXFImageEntity::DXFImageEntity(const DXFPairList &pairs, std::size_t *index, DXFPairArena &arena)
    : DXFEntity(pairs, index, arena)
{
    // The flag is saved here and put back at the end, so that loading the fields below leaves it
    // as the base constructor set it.
    const bool found = informationFound();
    loadValue(&uX_, 11, false);
    loadValue(&uY_, 21, false);
    loadValue(&vX_, 12, false);
    loadValue(&vY_, 22, false);
    loadValue(&pixelsWide_, 13, false);
    loadValue(&pixelsHigh_, 23, false);
    loadString(&definitionHandle_, 340, false);
    // An infinite or NaN value would spread into every corner. As zero it makes an edge vanish or
    // drops one component of a vector, which the later size tests can handle.
    for (double *value : {&uX_, &uY_, &vX_, &vY_, &pixelsWide_, &pixelsHigh_}) {
        if (!std::isfinite(*value))
            *value = 0;
    }
    setInformationFound(found);
}

DXFImageEntity::~DXFImageEntity() = default;

void DXFImageEntity::crosslink(const DXFCrosslinkContext &context)
{
    DXFEntity::crosslink(context);
    // Cleared first, so that a handle that is not hexadecimal, or has no object, leaves no name:
    // then there is neither a picture nor a label.
    fileName_.clear();
    bool ok = false;
    const std::uint32_t handle = definitionHandle_.trimmed().toUInt(&ok, 16);
    if (ok && context.objects) {
        if (const DXFObject *definition = context.objects->objectWithHandle(handle)) {
            const DXFPairList &pairs = definition->linePairsObject();
            for (std::size_t i = 1; i < pairs.size(); ++i) {
                if (pairs[i]->codeLinePair() == 1) {
                    fileName_ = pairs[i]->stringLinePair().trimmed();
                    break;
                }
            }
        }
    }
    const double x = xPosition();
    const double y = yPosition();
    // U and V are the steps of one pixel, so the pixel counts turn them into the frame's edges: a
    // step of 0.01 over 800 pixels is 8 units. The corners then run round the frame from the
    // insertion point, the order in which frame() joins them.
    const double wx = uX_ * pixelsWide_, wy = uY_ * pixelsWide_;
    const double hx = vX_ * pixelsHigh_, hy = vY_ * pixelsHigh_;
    corners_[0] = context.clvPoint(x, y);
    corners_[1] = context.clvPoint(x + wx, y + wy);
    corners_[2] = context.clvPoint(x + wx + hx, y + wy + hy);
    corners_[3] = context.clvPoint(x + hx, y + hy);
    // The label: the file's name (its last part) inside the frame's top-left corner.
    label_.reset();
    // A shorter side above zero also means that neither edge length is zero, which the divisions
    // below depend on.
    const double side = std::min(std::hypot(wx, wy), std::hypot(hx, hy));
    const QString name = QString(fileName_).replace(u'\\', u'/').section(u'/', -1);
    if (side > 0 && !name.isEmpty()) {
        const double height = side * kDXFImageLabelShare;
        const double length = std::hypot(hx, hy);
        const double downX = -hx / length, downY = -hy / length;
        const double alongX = wx / std::hypot(wx, wy), alongY = wy / std::hypot(wx, wy);
        // Starts at the corner at the end of V, then goes one and a half text heights down and
        // half a height along. An upright frame of 24 by 12 at the origin gives height 1 and the
        // point (0.5, 10.5).
        const double lx = x + hx + downX * 1.5 * height + alongX * 0.5 * height;
        const double ly = y + hy + downY * 1.5 * height + alongY * 0.5 * height;
        const DXFPairList pairs = labelPairs(arena(), lx, ly, height, name);
        std::size_t at = 0;
        // The label is made now, even if the picture turns up later, because its crosslink needs
        // the context that is at hand only here.
        label_ = std::make_unique<DXFTextEntity>(pairs, &at, arena());
        label_->crosslink(context);
    }
}

// Works in DXF units from the raw fields, so it needs no crosslink. Turned or negative vectors can
// put any corner outermost, hence the minimum and maximum of all four: U (0, 1), V (-1, 0) and 4
// by 2 pixels at the origin give x -2, y 0, width 2, height 4.
Rect DXFImageEntity::dxfBounds() const
{
    const double x = xPosition();
    const double y = yPosition();
    const double xs[] = {x, x + uX_ * pixelsWide_, x + uX_ * pixelsWide_ + vX_ * pixelsHigh_, x + vX_ * pixelsHigh_};
    const double ys[] = {y, y + uY_ * pixelsWide_, y + uY_ * pixelsWide_ + vY_ * pixelsHigh_, y + vY_ * pixelsHigh_};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    return Rect(*minX, *minY, *maxX - *minX, *maxY - *minY);
}

// Null means that the caller draws the frame instead: for a turned, skewed or mirrored placement,
// a file that is not found or does not decode, or an image without a size.
std::shared_ptr<CLVGraphic> DXFImageEntity::picture() const
{
    // Only a picture standing square to the page is drawn as a picture.
    const bool square = std::abs(uY_) < kDXFImageAxisTolerance && std::abs(vX_) < kDXFImageAxisTolerance && uX_ > 0
                        && vY_ > 0;
    if (!square || pixelsWide_ <= 0 || pixelsHigh_ <= 0)
        return nullptr;
    DXFGraphicBuild &build = DXFGraphicBuild::current();
    const DXFGraphicBuild::PictureFile *file = build.pictureFile(fileName_);
    if (!file) {
        DXFGraphicBuild::PictureFile read;
        if (std::optional<QByteArray> bytes = pictureBesideFile(fileName_, build.sourceFile())) {
            if (std::optional<QImage> decoded = imageWithData(*bytes)) {
                read.bytes = std::move(*bytes);
                read.image = std::move(*decoded);
            }
        }
        // A failed read is kept as well, with a null image, so a missing file that is placed many
        // times is looked for once per build.
        file = &build.keepPictureFile(fileName_, std::move(read));
    }
    if (file->image.isNull())
        return nullptr;
    std::shared_ptr<CLVImage> image = CLVImage::imageGraphicWithImage(file->image, {}, file->bytes);
    if (!image)
        return nullptr;
    const Size natural = image->sourceImageSize();
    if (!(natural.width > 0) || !(natural.height > 0))
        return nullptr;
    // The conversion to the page may reverse the y direction, so the insertion corner need not be
    // the smallest one; the extremes are taken from all converted corners.
    double minX = corners_[0].x, maxX = minX, minY = corners_[0].y, maxY = minY;
    for (const Point &corner : corners_) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    const Point origin{minX, minY};
    image->setImagePoint(origin);
    // Scaling about the point just set keeps that corner in place. An 800 by 400 image over a 576
    // by 288 frame is scaled by 0.72 both ways.
    image->scaleImage(AffineTransform::scaling((maxX - minX) / natural.width, (maxY - minY) / natural.height), origin);
    image->setNameGraphic(QFileInfo(QString(fileName_).replace(u'\\', u'/')).completeBaseName());
    image->invalidateBounds();
    return image;
}

std::shared_ptr<CLVGraphic> DXFImageEntity::frame()
{
    auto outline = std::make_shared<CLVPolygon>();
    styleBuiltGraphic(*outline);
    BezierPath path;
    path.moveTo(corners_[0]);
    for (int i = 1; i < 4; ++i)
        path.lineTo(corners_[i]);
    path.closePath();
    outline->setBezPath(std::move(path));
    outline->invalidateBounds();
    // No label exists when the file name is empty, and its text may give no graphic; the outline
    // then stands alone instead of in a group.
    std::shared_ptr<CLVGraphic> text = label_ ? label_->clvGraphicWithZone() : nullptr;
    if (!text)
        return outline;
    return DXFGraphicBuild::current().groupOfBuiltParts({outline, text});
}

std::shared_ptr<CLVGraphic> DXFImageEntity::clvGraphicWithZone()
{
    // A picture of no pixels, or placed along no vectors, covers nothing: it shows nothing.
    const double across = std::hypot(uX_, uY_) * pixelsWide_;
    // Written as "not above zero" so that negative pixel counts are caught along with zero. Each
    // way out goes through keepBuiltGraphic, the empty result included.
    const double down = std::hypot(vX_, vY_) * pixelsHigh_;
    if (!(across > 0) || !(down > 0))
        return keepBuiltGraphic(nullptr);
    if (std::shared_ptr<CLVGraphic> shown = picture())
        return keepBuiltGraphic(std::move(shown));
    return keepBuiltGraphic(frame());
}

} // namespace velloran
