// MULTILEADER records as CAD programs write them: the leader lines from their context data, a
// filled head at each marked point, the dogleg, and the content's text, placed by its attachment.
#include "formats/DXFBuildSupport.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/group/CLVGroup.h"
#include "model/path/CLVBezier.h"
#include "model/shapes/CLVPolygon.h"
#include "text/area/CLVTextArea.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::buildDXF;
using test::dxfFile;
using test::dxfText;
using test::expectNear;

// One leader of two lines marking (0, 0) and (0, 40), joined at (50, 20) with a dogleg of 10 to
// the right, and a text at (62, 25) attached by its top left.
QByteArray multiLeader(const char *type, const char *leaderType = "1", const char *text = "Door D1")
{
    QByteArray pairs = QByteArray("0 ") + type + ";8 0;100 AcDbMLeader;300 CONTEXT_DATA{;40 1.0;10 50;20 20;30 0;41 5;140 4;145 2;"
                       "290 1;304 " + text + ";11 0;21 0;31 1;12 62;22 25;32 0;13 1;23 0;33 0;42 0;43 0;171 1;"
                       "302 LEADER{;290 1;291 1;10 50;20 20;30 0;11 1;21 0;31 0;90 0;40 10;"
                       "304 LEADER_LINE{;10 0;20 0;30 0;10 30;20 0;30 0;91 0;305 };"
                       "304 LEADER_LINE{;10 0;20 40;30 0;91 1;305 };303 };301 };"
                       "170 " + leaderType + ";291 1;41 10;42 4;172 2";
    return dxfText(pairs.constData());
}

const CLVGroup *groupOf(const test::BuiltDXF &built)
{
    EXPECT_EQ(built.graphics.size(), 1u);
    return built.graphics.empty() ? nullptr : dynamic_cast<const CLVGroup *>(built.graphics[0].get());
}

TEST(DXFMultiLeader, LeadersHeadsAndTextComeFromTheContext)
{
    for (const char *type : {"MULTILEADER", "MLEADER"}) {
        SCOPED_TRACE(type);
        const test::BuiltDXF built = buildDXF(dxfFile(multiLeader(type)));
        const CLVGroup *group = groupOf(built);
        ASSERT_TRUE(group);
        std::vector<std::vector<Point>> lines;
        std::vector<std::vector<Point>> heads;
        const CLVTextArea *text = nullptr;
        for (const auto &member : group->groupArray()) {
            if (const auto *area = dynamic_cast<const CLVTextArea *>(member.get())) {
                text = area;
            } else if (dynamic_cast<const CLVPolygon *>(member.get())) {
                EXPECT_TRUE(member->graphicStyle()->drawsFill());
                EXPECT_FALSE(member->graphicStyle()->drawsLine());
                heads.push_back(test::pathPoints(*test::pathOf(*member)));
            } else {
                ASSERT_TRUE(test::pathOf(*member));
                lines.push_back(test::pathPoints(*test::pathOf(*member)));
            }
        }
        // Each line runs from its marked point through its vertices to the connection and on
        // along the dogleg.
        ASSERT_EQ(lines.size(), 2u);
        ASSERT_EQ(lines[0].size(), 4u);
        expectNear(lines[0][0], built.doc(0, 0), 1e-9);
        expectNear(lines[0][1], built.doc(30, 0), 1e-9);
        expectNear(lines[0][2], built.doc(50, 20), 1e-9);
        expectNear(lines[0][3], built.doc(60, 20), 1e-9);
        ASSERT_EQ(lines[1].size(), 3u);
        expectNear(lines[1][0], built.doc(0, 40), 1e-9);
        // A head of the arrow size's length points at each marked point along its first segment.
        ASSERT_EQ(heads.size(), 2u);
        expectNear(heads[0][0], built.doc(0, 0), 1e-9);
        EXPECT_NEAR(heads[0][1].x, built.doc(4, 0).x, 1e-9);
        // The text at its point, attached by its top left, on its own line.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->clvContents(), QStringLiteral("Door D1"));
        Rect box = const_cast<CLVTextArea *>(text)->hiddenBounds();
        EXPECT_NEAR(box.minX(), built.doc(62, 25).x, 6) << "its padding before it";
        EXPECT_NEAR(box.minY(), built.doc(62, 25).y, 3);
        // The extents reach the marked points and the text.
        const Rect extents = built.drawing->dxfHeader().dxfBounds();
        EXPECT_LE(extents.minX(), 0);
        EXPECT_GE(extents.maxY(), 40);
        EXPECT_GE(extents.maxX(), 62);
    }
}

TEST(DXFMultiLeader, ALeaderOfNoLinesOrNoTextDrawsWhatItHas)
{
    // Leader type 0 draws no lines: the text alone.
    const test::BuiltDXF textOnly = buildDXF(dxfFile(multiLeader("MULTILEADER", "0")));
    ASSERT_EQ(textOnly.graphics.size(), 1u);
    EXPECT_TRUE(dynamic_cast<const CLVTextArea *>(textOnly.graphics[0].get())) << typeid(*textOnly.graphics[0]).name();
    // A record cut short of its context draws nothing and breaks nothing.
    const test::BuiltDXF bare = buildDXF(dxfFile(dxfText("0 MULTILEADER;8 0;100 AcDbMLeader;300 CONTEXT_DATA{;304 LEADER_LINE{;10 5;0 LINE;10 0;20 0;11 1;21 1")));
    ASSERT_EQ(bare.graphics.size(), 1u) << "the line after it is read";
}

} // namespace
} // namespace velloran
