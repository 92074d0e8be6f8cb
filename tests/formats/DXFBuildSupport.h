// DXF text for the graphic-building tests: a drawing of a BLOCKS section (when given) and an
// ENTITIES section, read, crosslinked and built as the load operation builds it.
#pragma once

#include "formats/dxf/CLVDocDXFOperation.h"
#include "formats/dxf/DXFDrawing.h"
#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/graphic/CLVGraphic.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace velloran::test {

// Group-code lines "code value" separated by ';' (spaces around are trimmed) as DXF text.
inline QByteArray dxfText(const char *pairs)
{
    QByteArray out;
    for (const QByteArray &item : QByteArray(pairs).split(';')) {
        const QByteArray pair = item.trimmed();
        if (pair.isEmpty())
            continue;
        const qsizetype space = pair.indexOf(' ');
        out += (space < 0 ? pair : pair.left(space)) + '\n' + (space < 0 ? QByteArray() : pair.mid(space + 1)) + '\n';
    }
    return out;
}

inline QByteArray dxfFile(const QByteArray &entities, const QByteArray &blocks = {}, const QByteArray &header = {})
{
    QByteArray out;
    if (!header.isEmpty())
        out += dxfText("0 SECTION;2 HEADER") + header + dxfText("0 ENDSEC");
    if (!blocks.isEmpty())
        out += dxfText("0 SECTION;2 BLOCKS") + blocks + dxfText("0 ENDSEC");
    out += dxfText("0 SECTION;2 ENTITIES") + entities + dxfText("0 ENDSEC;0 EOF");
    return out;
}

struct BuiltDXF {
    std::unique_ptr<DXFDrawing> drawing;
    std::vector<std::shared_ptr<CLVGraphic>> graphics;
    bool exceeded = false;

    // The document point of a DXF point, as the drawing converts it.
    [[nodiscard]] Point doc(double x, double y) const { return drawing->dxfHeader().clvPointWithDXF(x, y); }
};

// The dimension maker, if any, is the read's (DXFReadOptions::dimensionMaker).
inline BuiltDXF buildDXF(const QByteArray &text, std::uint64_t graphicsLimitBytes = 0, std::uint32_t firstTag = 0,
                         DimensionGraphicMaker *dimensionMaker = nullptr)
{
    BuiltDXF built;
    CLVError error;
    DXFReadOptions options;
    options.dimensionMaker = dimensionMaker;
    built.drawing = DXFDrawing::read(text, 0, &error, kDXFReadRevision, options);
    EXPECT_TRUE(built.drawing) << error.description().toStdString();
    if (!built.drawing)
        return built;
    built.drawing->crosslinkDXFInformation();
    DXFGraphicBuild build(firstTag, graphicsLimitBytes);
    const DXFGraphicBuild::Scope scope(build);
    built.graphics = dxfDrawingGraphics(*built.drawing);
    built.exceeded = build.exceeded();
    return built;
}

inline const BezierPath *pathOf(const CLVGraphic &graphic)
{
    auto *path = const_cast<CLVGraphic &>(graphic).role<PathRole>();
    return path ? &path->pathGraphic().bezPath() : nullptr;
}

// Every point of the path's elements (controls included).
inline std::vector<Point> pathPoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        for (const Point &p : path.elementPoints(i))
            points.push_back(p);
    }
    return points;
}

inline void expectNear(Point actual, Point expected, double tolerance = 1e-6)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

} // namespace velloran::test
