// Creation of a graphic by a drag, step by step as a canvas session takes it: the press fixes
// one corner, each point of the drag moves the other, and the graphic stays out of every layer
// whatever the answer.
#include "ModelTestSupport.h"
#include "model/hosts/DocumentServices.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Remembers the knob that each step of the drag answered.
class KnobRecordingGraphic : public CLVGraphic {
public:
    std::vector<Index> knobs;

protected:
    Index createResizeByMovingKnob(Index knob, Point *vector) override
    {
        const Index held = CLVGraphic::createResizeByMovingKnob(knob, vector);
        knobs.push_back(held);
        return held;
    }
};

class GraphicCreationTest : public ::testing::Test {
protected:
    // Presses at the point, drags through the points (the last is the release's) and answers
    // the release's verdict.
    bool create(CLVGraphic &created, Point press, const std::vector<Point> &points)
    {
        const auto snap = [this](Point point) {
            if (!(grid > 0))
                return point;
            return Point{std::round(point.x / grid) * grid, std::round(point.y / grid) * grid};
        };
        CLVGraphic::DragCreation state = created.beginDragCreation(&shown.document, &view, press, {}, snap);
        for (const Point point : points)
            created.dragCreationTo(state, snap(point));
        return created.endDragCreation();
    }
    bool create(Point press, const std::vector<Point> &points) { return create(*graphic, press, points); }

    test::ShownDocument shown;
    test::FakeViewHost view;
    double grid = 0;
    std::shared_ptr<KnobRecordingGraphic> graphic = std::make_shared<KnobRecordingGraphic>();
};

TEST_F(GraphicCreationTest, DragDownRightFromThePressPoint)
{
    EXPECT_TRUE(create({10, 10}, {{20, 15}, {35, 25}, {40, 30}}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
    EXPECT_EQ(graphic->knobs, (std::vector<Index>{8, 8, 8}));
}

TEST_F(GraphicCreationTest, DraggingUpAndLeftTurnsTheKnobAndKeepsThePressCorner)
{
    EXPECT_TRUE(create({10, 10}, {{5, 20}, {0, 0}}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(0, 0, 10, 10));
    // Left of the press first (knob 6), then above it too (knob 1).
    EXPECT_EQ(graphic->knobs, (std::vector<Index>{6, 1}));
}

TEST_F(GraphicCreationTest, SizeOfTheResultDecidesTheAnswer)
{
    struct Case {
        const char *name;
        std::vector<Point> points;
        bool created;
        Rect bounds;
    };
    const Case cases[] = {
        {"click without a drag", {{10, 10}}, false, {10, 10, 0, 0}},
        {"drag back onto the press point", {{30, 30}, {10, 10}}, false, {10, 10, 0, 0}},
        {"straight down", {{10, 30}}, true, {10, 10, 0, 20}},
        {"straight left", {{4, 10}}, true, {4, 10, 6, 0}},
        {"a drag whose release never came ends where it was", {{25, 40}}, true, {10, 10, 15, 30}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CLVGraphic created;
        EXPECT_EQ(create(created, {10, 10}, c.points), c.created);
        EXPECT_EQ(created.hiddenBounds(), c.bounds);
    }
}

TEST_F(GraphicCreationTest, PressPointIsSnappedBeforeTheFirstDrag)
{
    grid = 10;
    EXPECT_FALSE(create({12, 13}, {{12, 13}}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 0, 0));
    EXPECT_TRUE(create({12, 13}, {{24, 27}, {38, 33}}));
    EXPECT_EQ(graphic->hiddenBounds(), Rect(10, 10, 30, 20));
}

TEST_F(GraphicCreationTest, GraphicIsAttachedToTheViewsDocumentButToNoLayer)
{
    EXPECT_TRUE(create({10, 10}, {{40, 30}}));
    EXPECT_EQ(graphic->graphicDocument(), &shown.document);
    EXPECT_EQ(graphic->graphicController(), &shown.controller);
    EXPECT_EQ(graphic->graphicView(), &view);
    EXPECT_EQ(graphic->graphicLayer(), nullptr);
    EXPECT_TRUE(shown.layer->graphics().empty());
}

TEST(GraphicCreationCursor, TheBoundsCursorWhateverTheFlags)
{
    const DocumentServices &services = DocumentServices::none();
    EXPECT_EQ(CLVGraphic::creationCursorWithModifierFlags(services, 0), CursorKind::Bounds);
    EXPECT_EQ(CLVGraphic::creationCursorWithModifierFlags(services, kOptionKeyModifierFlag), CursorKind::Bounds);
}

TEST(GraphicCreationCursor, PathKindsShowThePathCursorUnlessTheyHaveTheirOwn)
{
    // The class records: a path kind that names no cursor shows its nearest ancestor's.
    const struct {
        const char *className;
        CursorKind cursor;
    } rows[] = {
        {"CLVBezier", CursorKind::Tab},
        {"CLVPencilBez", CursorKind::Tab},
        {"CLVBrushBez", CursorKind::Tab},
        {"CLVQuadraticBezier", CursorKind::Tab},
        {"CLVPolygon", CursorKind::Tab},
        // The radial shapes have theirs: drawn out from the centre with a count of sides.
        {"CLVEquilateralPolygon", CursorKind::NSides},
        {"CLVGearStellate", CursorKind::NSides},
        {"CLVConnector", CursorKind::Connector},
        {"CLVOrthConnector", CursorKind::Connector},
        // Arcs, pies and spirals show the creation cursor, centred on the press.
        {"CLVArc", CursorKind::Creation},
        {"CLVPie", CursorKind::Creation},
        {"CLVSpiral", CursorKind::Creation},
        {"CLVGroup", CursorKind::Bounds},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.className);
        const CLVGraphicClass *graphicClass = graphicClassNamed(QString::fromLatin1(row.className));
        ASSERT_NE(graphicClass, nullptr);
        EXPECT_EQ(graphicClass->creationCursorWithModifierFlags(DocumentServices::none(), 0), row.cursor);
        EXPECT_EQ(graphicClass->creationCursorWithModifierFlags(DocumentServices::none(), kOptionKeyModifierFlag),
                  row.cursor);
    }
}

} // namespace
} // namespace velloran
