// Clipped inserts: the spatial filter an insert names through its extension dictionary keeps
// only part of its block, in the block's coordinates, however the insert moves and turns it;
// filters that are off, missing or enclose nothing keep the whole block.
#include "formats/DXFBuildSupport.h"

#include "formats/dxf/entities/DXFGraphicBuild.h"
#include "model/group/CLVCrop.h"
#include "platform/GraphicsContext.h"
#include "support/TestData.h"

#include <QFile>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <functional>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;

QByteArray fixture()
{
    QFile file(test::testDataPath(QStringLiteral("dxf/clipped-block.dxf")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The graphics drawn into an image of the DXF rectangle (x from minX, y up from minY) at one
// pixel a DXF unit, so that pixels are looked up by DXF coordinates.
struct DrawnDXF {
    QImage image;
    double minX = 0;
    double maxY = 0;
    [[nodiscard]] bool inked(double x, double y) const
    {
        return image.pixelColor(int(x - minX), int(maxY - y)).alpha() > 128;
    }
};

DrawnDXF draw(const test::BuiltDXF &built, double minX, double minY, double maxX, double maxY)
{
    const Point a = built.doc(minX, maxY);
    const Point b = built.doc(maxX, minY);
    const double scale = (maxX - minX) / std::abs(b.x - a.x);
    DrawnDXF drawn;
    drawn.minX = minX;
    drawn.maxY = maxY;
    drawn.image = QImage(int(maxX - minX), int(maxY - minY), QImage::Format_ARGB32_Premultiplied);
    drawn.image.fill(Qt::transparent);
    {
        GraphicsContext context(drawn.image, 1);
        const GraphicsContextScope scope(context);
        context.scale(scale, scale);
        context.translate(-std::min(a.x, b.x), -std::min(a.y, b.y));
        for (const auto &graphic : built.graphics)
            graphic->drawWithRect(Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)),
                                  nullptr, 0);
    }
    return drawn;
}

TEST(DXFBlockClip, AClippedInsertDrawsOnlyWhatItsFilterKeepsWhereverTheInsertPutsIt)
{
    // A 40-unit red square block (a solid hatch) inserted three times: at the origin clipped to the rectangle of
    // (0,0)-(20,20), at x 100 unclipped, at x 200 turned a quarter clipped to the triangle
    // (0,0) (40,0) (0,40) of the block.
    const test::BuiltDXF built = buildDXF(fixture());
    ASSERT_EQ(built.graphics.size(), 3u);
    const DrawnDXF drawn = draw(built, -50, -10, 250, 50);
    const struct {
        double x, y;
        bool inked;
        const char *where;
    } cases[] = {
        {10, 10, true, "inside the rectangle"},
        {30, 10, false, "right of the rectangle"},
        {10, 30, false, "above the rectangle"},
        {30, 30, false, "the clipped corner"},
        {130, 30, true, "the unclipped insert's far corner"},
        {110, 10, true, "the unclipped insert's near corner"},
        // Turned a quarter about (200, 0): the block lies over x 160..200, the kept triangle
        // (200,0) (200,40) (160,0).
        {195, 5, true, "the turned triangle's right angle"},
        {190, 20, true, "inside the turned triangle"},
        {165, 35, false, "the turned block's cut-off corner"},
        {175, 30, false, "beyond the turned triangle's long side"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drawn.inked(c.x, c.y), c.inked) << c.where << " (" << c.x << ", " << c.y << ")";

    // The crops stand in the drawing: the graphics of the clipped inserts hold a Fixed crop whose
    // path is the boundary; the unclipped one holds none.
    const std::function<const CLVCrop *(const CLVGraphic &)> cropIn = [&](const CLVGraphic &graphic) -> const CLVCrop * {
        if (const auto *crop = dynamic_cast<const CLVCrop *>(&graphic))
            return crop;
        if (const auto *group = dynamic_cast<const CLVGroup *>(&graphic)) {
            for (const auto &member : group->groupArray())
                if (const CLVCrop *found = cropIn(*member))
                    return found;
        }
        return nullptr;
    };
    const CLVCrop *first = cropIn(*built.graphics[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->groupEdit(), kGroupEditFixed);
    ASSERT_TRUE(first->cropPath());
    const std::vector<Point> corners = test::pathPoints(*test::pathOf(*first->cropPath()));
    ASSERT_GE(corners.size(), 4u);
    for (const Point expected : {built.doc(0, 0), built.doc(20, 0), built.doc(20, 20), built.doc(0, 20)}) {
        const bool found = std::any_of(corners.begin(), corners.end(), [&](Point p) {
            return std::abs(p.x - expected.x) < 1e-6 && std::abs(p.y - expected.y) < 1e-6;
        });
        EXPECT_TRUE(found) << expected.x << ", " << expected.y;
    }
    EXPECT_FALSE(cropIn(*built.graphics[1]));
    EXPECT_TRUE(cropIn(*built.graphics[2]));
}

// One insert of a 40-unit square block whose extension dictionary leads, as given, to a filter.
QByteArray clippedInsert(const char *entryCode, const char *filterName, const char *filterBody,
                         const char *moreObjects = "")
{
    const QByteArray block = dxfText("0 BLOCK;5 20;8 0;2 SQ;70 0;10 0;20 0;30 0;"
                                     "0 HATCH;8 0;62 1;10 0;20 0;30 0;210 0;220 0;230 1;2 SOLID;70 1;71 0;91 1;92 2;72 0;73 1;93 4;10 0;20 0;10 40;20 0;10 40;20 40;10 0;20 40;97 0;75 0;76 1;98 0;"
                                     "0 ENDBLK;5 22;8 0");
    const QByteArray entities = dxfText("0 INSERT;5 30;102 {ACAD_XDICTIONARY;360 4A;102 };8 0;2 SQ;10 0;20 0;30 0");
    const QByteArray objects = "0 SECTION;2 OBJECTS;0 DICTIONARY;5 4A;330 30;100 AcDbDictionary;3 ACAD_FILTER;"
                               + QByteArray(entryCode) + " 4b;0 DICTIONARY;5 4B;330 4A;100 AcDbDictionary;3 SPATIAL;"
                               + entryCode + " 4C;0 " + filterName + ";5 4C;330 4B;100 AcDbFilter;100 AcDbSpatialFilter;"
                               + filterBody + ";" + moreObjects + "0 ENDSEC;0 EOF";
    QByteArray file = dxfFile(entities, block);
    file.chop(dxfText("0 EOF").size());
    return file + dxfText(objects.constData());
}

#define IDENTITY_ROWS "40 1;40 0;40 0;40 0;40 0;40 1;40 0;40 0;40 0;40 0;40 1;40 0"
#define DOUBLING_ROWS "40 2;40 0;40 0;40 0;40 0;40 2;40 0;40 0;40 0;40 0;40 2;40 0"
#define HALVING_ROWS "40 0.5;40 0;40 0;40 0;40 0;40 0.5;40 0;40 0;40 0;40 0;40 0.5;40 0"

TEST(DXFBlockClip, FiltersClipAsTheyAreGivenAndKeepTheWholeBlockWhenTheyCannot)
{
    const struct {
        const char *entryCode;
        const char *filterName;
        const char *body;
        bool clipped;
        double keptWidth; // of the clip's bounds, in DXF units, when clipped
        const char *what;
    } cases[] = {
        {"360", "SPATIAL_FILTER", "70 2;10 30;20 30;10 10;20 10;71 1", true, 20, "a rectangle given by its other corners"},
        {"350", "SPATIAL_FILTER", "70 2;10 0;20 0;10 10;20 10", true, 10, "entries held softly; clipping on when unsaid"},
        {"360", "SPATIAL_FILTER", "70 4;10 0;20 0;10 30;20 0;10 0;20 30;10 0;20 0", true, 30, "a closed polygon"},
        {"360", "SPATIAL_FILTER", "70 2;10 0;20 0;10 20;20 20;71 0", false, 0, "clipping switched off"},
        {"360", "SPATIAL_FILTER", "70 3;10 0;20 0;10 10;20 10;10 20;20 20", false, 0, "a boundary on one line"},
        {"360", "SPATIAL_FILTER", "70 1;10 5;20 5", false, 0, "one point"},
        {"360", "XRECORD", "70 2;10 0;20 0;10 20;20 20", false, 0, "the entry is no filter"},
        // The boundary in its own space: the second matrix (three rows of four) took the
        // insert's space into it at twice the size, the first is the insert's inverse as it was
        // (half the size, the insert having been scaled twice when the clip was made); a front
        // clipping plane's distance comes before them.
        {"360", "SPATIAL_FILTER", "70 2;10 0;20 0;10 40;20 40;71 1;72 0;73 0;" IDENTITY_ROWS ";" DOUBLING_ROWS, true, 20,
         "a boundary in a space twice the insert's"},
        {"360", "SPATIAL_FILTER", "70 2;10 0;20 0;10 20;20 20;71 1;72 1;40 5;73 0;" HALVING_ROWS ";" IDENTITY_ROWS, true, 10,
         "an insert scaled twice when clipped, a front plane first"},
    };
    for (const auto &c : cases) {
        const test::BuiltDXF built = buildDXF(clippedInsert(c.entryCode, c.filterName, c.body));
        ASSERT_EQ(built.graphics.size(), 1u) << c.what;
        const auto *crop = dynamic_cast<const CLVCrop *>(built.graphics[0].get());
        EXPECT_EQ(crop != nullptr, c.clipped) << c.what;
        if (!crop || !c.clipped)
            continue;
        ASSERT_TRUE(crop->cropPath()) << c.what;
        const Rect bounds = test::pathOf(*crop->cropPath())->controlPointBounds();
        const double unit = std::abs(built.doc(1, 0).x - built.doc(0, 0).x);
        EXPECT_NEAR(bounds.width() / unit, c.keptWidth, 1e-6) << c.what;
    }
}

// An inverted clip hides what lies inside its boundary and shows the rest of the block: its
// filter's own extension dictionary holds the round-trip record whose inverted clip section
// marks it. The hole is the smaller of the filter's boundary and that section's polygon, as
// writers put the frame round the hole in either; the insert still reaches as far as its block.
TEST(DXFBlockClip, AnInvertedClipHidesWhatLiesInsideItsBoundary)
{
    const char *roundTrip = "0 DICTIONARY;5 4D;330 4C;100 AcDbDictionary;3 ACAD_XREC_ROUNDTRIP;360 4E;"
                            "0 XRECORD;5 4E;330 4D;100 AcDbXrecord;280 1;102 ACAD_INVERTEDCLIP_ROUNDTRIP;%1;"
                            "102 ACAD_INVERTEDCLIP_ROUNDTRIP_COMPARE;10 -10;20 -10;30 0;10 50;20 50;30 0;";
    const char *hole = "10 10;20 10;30 0;10 30;20 10;30 0;10 30;20 30;30 0;10 10;20 30;30 0";
    const char *frame = "10 -10;20 -10;30 0;10 50;20 -10;30 0;10 50;20 50;30 0;10 -10;20 50;30 0";
    const struct {
        const char *what;
        const char *body;
        QString roundTrip;
    } cases[] = {
        {"the hole as the filter's boundary", "102 {ACAD_XDICTIONARY;360 4D;102 };70 2;10 10;20 10;10 30;20 30;71 1",
         QString::fromLatin1(roundTrip).arg(QLatin1String(frame))},
        {"the hole in the round-trip record", "102 {ACAD_XDICTIONARY;360 4D;102 };70 2;10 -10;20 -10;10 50;20 50;71 1",
         QString::fromLatin1(roundTrip).arg(QLatin1String(hole))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray objects = c.roundTrip.toLatin1();
        const test::BuiltDXF built = buildDXF(clippedInsert("360", "SPATIAL_FILTER", c.body, objects.constData()));
        ASSERT_EQ(built.graphics.size(), 1u);
        const DrawnDXF drawn = draw(built, -10, -10, 50, 50);
        EXPECT_FALSE(drawn.inked(20, 20)) << "inside the hole";
        for (const Point kept : {Point{5, 5}, Point{35, 35}, Point{5, 35}, Point{35, 20}})
            EXPECT_TRUE(drawn.inked(kept.x, kept.y)) << "outside the hole, (" << kept.x << ", " << kept.y << ")";
        const auto *crop = dynamic_cast<const CLVCrop *>(built.graphics[0].get());
        ASSERT_TRUE(crop);
        const double unit = std::abs(built.doc(1, 0).x - built.doc(0, 0).x);
        EXPECT_NEAR(built.graphics[0]->hiddenBounds().width() / unit, 40, 1) << "the block's extent, not the frame's";
    }
    // Without the round-trip record's section the same boundary keeps only what lies inside it.
    const test::BuiltDXF plain = buildDXF(clippedInsert("360", "SPATIAL_FILTER", "70 2;10 10;20 10;10 30;20 30;71 1"));
    ASSERT_EQ(plain.graphics.size(), 1u);
    const DrawnDXF drawn = draw(plain, -10, -10, 50, 50);
    EXPECT_TRUE(drawn.inked(20, 20));
    EXPECT_FALSE(drawn.inked(5, 5));
}

} // namespace
} // namespace velloran
