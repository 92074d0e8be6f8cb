// Proxy graphics: an entity of a kind the program has no class for draws the graphics its
// program stored with it (92 and 310), as that program last drew it; damaged bytes draw what came
// before the damage, and ACIS solids draw nothing, proxy or not.
#include "formats/DXFBuildSupport.h"

#include "formats/dxf/entities/DXFProxyGraphicEntity.h"
#include "model/group/CLVGroup.h"
#include "model/shapes/CLVPolygon.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;

// Proxy graphics bytes as a CAD program writes them: the total size and the record count, then
// each record's size (its 8 header bytes included), type and data, little-endian.
class ProxyWriter {
public:
    ProxyWriter &record(std::int32_t type, const QByteArray &data)
    {
        records_ += integer(std::int32_t(data.size() + 8)) + integer(type) + data;
        ++count_;
        return *this;
    }
    [[nodiscard]] QByteArray bytes() const { return integer(std::int32_t(records_.size() + 8)) + integer(count_) + records_; }
    static QByteArray integer(std::int32_t value)
    {
        QByteArray out(4, '\0');
        qToLittleEndian(value, out.data());
        return out;
    }
    static QByteArray reals(std::initializer_list<double> values)
    {
        QByteArray out;
        for (const double value : values) {
            QByteArray one(8, '\0');
            qToLittleEndian(value, one.data());
            out += one;
        }
        return out;
    }

private:
    QByteArray records_;
    std::int32_t count_ = 0;
};

// The record of an entity of the kind carrying the bytes, in 310 chunks of at most 127 bytes.
QByteArray carrying(const char *kind, const QByteArray &bytes)
{
    QByteArray text = dxfText((QByteArray("0 ") + kind + ";8 0;100 AcDbEntity;92 " + QByteArray::number(bytes.size())).constData());
    const QByteArray hex = bytes.toHex().toUpper();
    for (qsizetype at = 0; at < hex.size(); at += 254)
        text += "310\n" + hex.mid(at, 254) + "\n";
    return text;
}

QByteArray square()
{
    // A filled square (a polygon after the fill attribute), a polyline and a circle of radius 5.
    return ProxyWriter()
        .record(20, ProxyWriter::integer(1))
        .record(7, ProxyWriter::integer(4) + ProxyWriter::reals({0, 0, 0, 10, 0, 0, 10, 10, 0, 0, 10, 0}))
        .record(6, ProxyWriter::integer(2) + ProxyWriter::reals({20, 0, 0, 40, 10, 0}))
        .record(2, ProxyWriter::reals({60, 5, 0, 5, 0, 0, 1}))
        .bytes();
}

TEST(DXFProxyGraphics, OutlinesOfTheRecordsThatDraw)
{
    const std::vector<DXFProxyOutline> outlines = dxfProxyOutlines(square());
    ASSERT_EQ(outlines.size(), 3u);
    EXPECT_TRUE(outlines[0].filled && outlines[0].closed);
    EXPECT_EQ(outlines[0].points.size(), 4u);
    EXPECT_FALSE(outlines[1].filled || outlines[1].closed);
    EXPECT_EQ(outlines[1].points.back(), (Point{40, 10}));
    for (const Point p : outlines[2].points)
        EXPECT_NEAR(std::hypot(p.x - 60, p.y - 5), 5, 1e-9);
    // A quarter arc from (10, 0) about the origin, counter-clockwise about +z.
    const std::vector<DXFProxyOutline> arc =
        dxfProxyOutlines(ProxyWriter().record(4, ProxyWriter::reals({0, 0, 0, 10, 0, 0, 1, 1, 0, 0, M_PI / 2}) + ProxyWriter::integer(0)).bytes());
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_NEAR(arc[0].points.front().x, 10, 1e-9);
    EXPECT_NEAR(arc[0].points.back().x, 0, 1e-9);
    EXPECT_NEAR(arc[0].points.back().y, 10, 1e-9);
    // Damaged bytes: a record longer than what is left ends the reading; what came before stays.
    QByteArray cut = square();
    cut.chop(20);
    EXPECT_EQ(dxfProxyOutlines(cut).size(), 2u);
    EXPECT_TRUE(dxfProxyOutlines(QByteArray("\x01\x02", 2)).empty());
    QByteArray huge = ProxyWriter().record(6, ProxyWriter::integer(0x7fffffff)).bytes();
    EXPECT_TRUE(dxfProxyOutlines(huge).empty());
}

TEST(DXFProxyGraphics, AKindWithoutAClassDrawsItsProxyAndSolidsDrawNothing)
{
    const test::BuiltDXF built = buildDXF(dxfFile(carrying("ACAD_PROXY_ENTITY", square())));
    ASSERT_EQ(built.graphics.size(), 1u);
    const auto *group = dynamic_cast<const CLVGroup *>(built.graphics[0].get());
    ASSERT_TRUE(group);
    ASSERT_EQ(group->groupArray().size(), 3u);
    EXPECT_TRUE(dynamic_cast<const CLVPolygon *>(group->groupArray()[0].get()));
    EXPECT_TRUE(group->groupArray()[0]->graphicStyle()->drawsFill());
    const Rect extents = built.drawing->dxfHeader().dxfBounds();
    EXPECT_NEAR(extents.minX(), 0, 1e-9);
    EXPECT_NEAR(extents.maxX(), 65, 1e-9);
    EXPECT_NEAR(extents.maxY(), 10, 1e-9);
    // A solid's proxy would be its modeller's picture: not drawn, so the drawing is refused.
    const test::BuiltDXF solid = buildDXF(dxfFile(carrying("3DSOLID", square()) + dxfText("0 LINE;10 0;20 0;11 1;21 1")));
    EXPECT_EQ(solid.graphics.size(), 1u) << "the line alone";
}

} // namespace
} // namespace velloran
