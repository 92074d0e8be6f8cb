#include "formats/pdf/PdfPatternLattice.h"

#include "formats/pdf/PdfMeshShadings.h"
#include "model/image/CLVImage.h"

#include <QBrush>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace velloran {

std::optional<PdfPatternLattice> pdfPatternLattice(const AffineTransform &cellToPage, const std::array<double, 4> &bbox,
                                                   double xStep, double yStep)
{
    const double det = cellToPage.m11 * cellToPage.m22 - cellToPage.m12 * cellToPage.m21;
    if (!std::isfinite(det) || !(std::fabs(det) > 1e-12) || !std::isfinite(xStep) || !std::isfinite(yStep))
        return std::nullopt;
    // Pixels a unit of the cell: about two a point of what it covers on the page, fewer when
    // the tile would pass its largest side.
    double resolution = kPdfLatticePixelsPerPoint * std::sqrt(std::fabs(det));
    const double longest = std::max(std::fabs(xStep), std::fabs(yStep));
    if (!(longest > 0))
        return std::nullopt;
    resolution = std::min(resolution, kPdfLatticeTileMaximumSide / longest);
    const double width = std::round(std::fabs(xStep) * resolution);
    const double height = std::round(std::fabs(yStep) * resolution);
    if (width < 1 || height < 1)
        return std::nullopt;
    // The step rectangle from the cell's origin corner, y turned down as in a picture, its top
    // left corner at the tile's origin.
    AffineTransform cellToTile = AffineTransform::scaling(width / xStep, -height / yStep);
    const Point a = cellToTile.transformPoint({bbox[0], bbox[1]});
    const Point b = cellToTile.transformPoint({bbox[0] + xStep, bbox[1] + yStep});
    cellToTile.append(AffineTransform::translation(-std::min(a.x, b.x), -std::min(a.y, b.y)));
    std::optional<AffineTransform> tileToPage = cellToTile.inverted();
    if (!tileToPage)
        return std::nullopt;
    tileToPage->append(cellToPage);
    return PdfPatternLattice{cellToTile, *tileToPage, Size{width, height}};
}

std::shared_ptr<CLVImage> pdfPatternLatticeImageGraphic(const QImage &tile, const AffineTransform &tileToPage,
                                                        const Rect &area, CLVDocument *document)
{
    if (tile.isNull() || !(area.width() > 0) || !(area.height() > 0))
        return nullptr;
    const double scale = kPdfLatticePixelsPerPoint;
    const int width = int(std::ceil(area.width() * scale));
    const int height = int(std::ceil(area.height() * scale));
    if (width < 1 || height < 1 || double(width) * height > 64.0 * 1024 * 1024)
        return nullptr;
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return nullptr;
    picture.fill(Qt::transparent);
    {
        // The brush repeats the tile along its own axes, carried onto the page and then into
        // the picture's pixels.
        AffineTransform tileToPicture = tileToPage;
        tileToPicture.append(AffineTransform::translation(-area.minX(), -area.minY()));
        tileToPicture.append(AffineTransform::scaling(scale, scale));
        const QTransform toPicture = toQTransform(tileToPicture);
        bool invertible = false;
        const QTransform toTile = toPicture.inverted(&invertible);
        if (!invertible)
            return nullptr;
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        painter.setTransform(toPicture);
        painter.fillRect(toTile.mapRect(QRectF(picture.rect())), QBrush(tile.convertToFormat(QImage::Format_ARGB32_Premultiplied)));
    }
    return pdfPictureImageGraphic(picture, Rect{area.minX(), area.minY(), double(width) / scale, double(height) / scale},
                                  document);
}

} // namespace velloran
