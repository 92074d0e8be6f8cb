// What keeps a connector's ends on their graphics through the life of a drawing: the link step
// after reading, detaching with undo when a target leaves or stops offering its centre, and the
// corners an orthogonal connector draws.
#include "model/connectors/CLVOrthConnector.h"
#include "support/ConnectorDrawing.h"

#include "foundation/PlaneGeometry.h"
#include "model/archive/CLVArchiveStore.h"
#include "model/document/CLVDocument.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/layer/CLVLayer.h"
#include "model/shapes/CLVRectangle.h"
#include "platform/UndoManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

// Builds what a file would hold for the start of a connector alone: the tag of the graphic it
// names and the index of the point on it. The index is passed as text so that a row can give a
// value such as 4000000000 just as a file could spell it. No keys for the other end are written,
// so spot 1 names no target.
PlistDictionary startOn(const QString &tagString, const QString &index)
{
    PlistDictionary info;
    info.insert(QStringLiteral("GraphicIdStart"), PlistValue::string(tagString));
    info.insert(QStringLiteral("GraphicTargetIndexStart"), PlistValue::string(index));
    return info;
}

// Loading comes first and the link step after it, and the checks look at the result of both. An
// end whose tag or index cannot be met has to come out fully detached: no target, index -1, no tag
// left over, and its point unmoved. Only the first row may end up attached.
TEST(ConnectorLink, aStoredEndIsResolvedOrDetachedWhereItStands)
{
    // namesTheBox chooses between the box's real tag and one that matches nothing. attached is the
    // expected answer both for the attachment itself and for whether the target is the box.
    struct Row {
        const char *name;
        const char *index;
        bool namesTheBox;
        bool attached;
    };
    // The rectangle offers 4 sides of 2 points and its centre: indexes 0 to 8.
    const Row rows[] = {
        {"a point of the box", "3", true, true},
        {"an index below -1", "-5", true, false},
        {"the count of points", "9", true, false},
        {"far past them", "4000000000", true, false},
        {"a tag that names no graphic", "3", false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LinkDrawing drawing;
        const auto box = drawing.box({{200, 0}, {100, 100}});
        const auto connector = drawing.connector({{0, 0}, {100, 100}});
        // Ties the table to the box. With 9 points the last valid index is 8, so the row with "9"
        // tests the first index past the end; with another count that row would test something
        // else.
        ASSERT_EQ(box->maxConnectionsForConnectorSpec(connector->connectionTarget().connectorSpec()), 9);
        const QString tag = row.namesTheBox ? box->graphicTagString() : QStringLiteral("00DEAD00");
        connector->connectionTarget().loadPropertyListRepresentation(startOn(tag, QString::fromLatin1(row.index)));
        // Taken after loading but before the links are made, so the comparison below shows what
        // the link step alone does to the point.
        const Point before = connector->pointForPathIndex(0);
        drawing.document.establishLinks();
        EXPECT_EQ(connector->connectionTarget().isAttachedAtSpot(0), row.attached);
        EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(0) == box, row.attached);
        if (!row.attached) {
            EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(0), -1);
            EXPECT_TRUE(connector->connectionTarget().targetGraphicTagStringForSpot(0).isEmpty());
            EXPECT_EQ(connector->pointForPathIndex(0), before) << "detached where it stands";
        }
    }
}

// Where the stored index and the geometry disagree, the geometry wins: the target stays the box
// the file names, but the index becomes that of the point the end really lies on, here 5 instead
// of 2.
TEST(ConnectorLink, anEndOffItsStoredPointTakesThePointItLiesOn)
{
    LinkDrawing drawing;
    const auto box = drawing.box({{200, 0}, {100, 100}});
    const auto connector = drawing.connector({{0, 0}, {100, 100}});
    const CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    // The end lies on point 5 of the box, but the file says 2.
    Point vector = box->pointForConnectionIndex(5, spec) - connector->pointForPathIndex(1);
    // The qualified call runs CLVPath's own version and bypasses any override in the connector, so
    // the end is put at the wanted place as a plain path point, with nothing attached yet.
    connector->CLVPath::movePointAtIndex(1, &vector, 0);
    PlistDictionary info;
    info.insert(QStringLiteral("GraphicIdEnd"), PlistValue::string(box->graphicTagString()));
    info.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QStringLiteral("2")));
    connector->connectionTarget().loadPropertyListRepresentation(info);
    drawing.document.establishLinks();
    EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), box);
    EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(1), 5);
}

// Each end that stands on another graphic than the one its file names moves onto that graphic,
// found among many: boxes in a grid, one long box across them, and a backdrop under them all.
TEST(ConnectorLink, anEndOnAnotherGraphicFindsItAmongTheDrawingsGraphics)
{
    // The drawing is built once and shared by all the rows, so the 400 boxes stay in place while
    // the connectors come and go.
    LinkDrawing drawing;
    const auto backdrop = drawing.box({{-50, -50}, {4000, 4000}});
    std::vector<std::shared_ptr<CLVGraphic>> boxes;
    // Twenty columns and twenty rows, 150 apart, with boxes 100 wide, which leaves gaps of 50. Box
    // 210 is column 10, row 10, with its origin at (1500, 1500); box 399 has its origin at (2850,
    // 2850), so the grid ends at 2950 both ways.
    for (int i = 0; i < 400; ++i)
        boxes.push_back(drawing.box({{double(i % 20) * 150, double(i / 20) * 150}, {100, 100}}));
    // Lies 70 below the last row of the grid and spans its full width of 2950, so it touches none
    // of the boxes yet overlaps the backdrop, as they all do.
    const auto longBox = drawing.box({{0, 3020}, {2950, 40}});
    const struct {
        const char *name;
        std::shared_ptr<CLVGraphic> standsOn;
        Index point;
    } rows[] = {
        {"a box in the grid's middle", boxes[210], 5},
        {"the grid's last box", boxes[399], 3},
        {"the long box", longBox, 1},
        {"the backdrop, away from every box", backdrop, 7},
    };
    // Each row moves the end onto a point of one graphic, while the stored link names a valid
    // point of another. Both the target and the index must then come from where the end stands.
    // The backdrop row uses the middle of its left side, at x -50, which is clear of the first
    // column of boxes at x 0.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto connector = drawing.connector({{0, 0}, {100, 100}});
        const CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
        Point vector = row.standsOn->pointForConnectionIndex(row.point, spec) - connector->pointForPathIndex(1);
        connector->CLVPath::movePointAtIndex(1, &vector, 0);
        // The file names the first box, far from where the end stands.
        PlistDictionary info;
        // The tag and the index are both good in themselves: the first box exists and has a point
        // 2. What is wrong is only that the end does not lie there, so checking the stored values
        // alone would keep the wrong link.
        info.insert(QStringLiteral("GraphicIdEnd"), PlistValue::string(boxes.front()->graphicTagString()));
        info.insert(QStringLiteral("GraphicTargetIndexEnd"), PlistValue::string(QStringLiteral("2")));
        connector->connectionTarget().loadPropertyListRepresentation(info);
        drawing.document.establishLinks();
        EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), row.standsOn);
        EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(1), row.point);
        // Takes the connector out again, so that the next row's link step works on the same boxes
        // and one new connector rather than on those of earlier rows as well.
        drawing.document.removeGraphics({connector});
    }
}

// Removing a target must be undone as a whole: one undo brings back the box, the link to it and
// the index 7, and one redo takes them away again.
TEST(ConnectorLink, deletingATargetDetachesItsEndAndUndoAttachesItAgain)
{
    LinkDrawing drawing;
    const auto box = drawing.box({{200, 0}, {100, 100}});
    const auto connector = drawing.connector({{0, 0}, {100, 100}});
    LinkDrawing::attachEnd(*connector, 1, *box, 7);
    ASSERT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), box);
    // Read after attaching, because attaching may itself move the end onto point 7. The removal is
    // then measured against the attached position.
    const Point end = connector->pointForPathIndex(1);

    drawing.step([&] { drawing.document.removeGraphic(box); });
    EXPECT_FALSE(connector->connectionTarget().isAttachedAtSpot(1));
    EXPECT_EQ(connector->pointForPathIndex(1), end) << "the end stays where it was";

    ASSERT_TRUE(drawing.document.undoManager().undo());
    EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1), box);
    EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(1), 7);
    // Attached again, the end follows the box.
    box->moveBy(0, 100);
    // A restored target and index are not enough. The box has to reach the connector when it
    // reports a change, so this fails if undo brought back the connector's side of the link but
    // not the box's.
    box->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(connector->pointForPathIndex(1), box->pointForConnectionIndex(7, connector->connectionTarget().connectorSpec()));

    ASSERT_TRUE(drawing.document.undoManager().redo());
    EXPECT_FALSE(connector->connectionTarget().isAttachedAtSpot(1));
}

// The centre can be a target only while the box offers it. Turning it off takes away index 8, so
// an end on it has to let go, and that has to be undoable in the same step as the change on the
// box.
TEST(ConnectorLink, markCenterOffDetachesAndUndoRedoUndoAlternate)
{
    LinkDrawing drawing;
    const auto box = drawing.box({{200, 0}, {100, 100}});
    box->setMarkCenter(true);
    const auto connector = drawing.connector({{0, 0}, {100, 100}});
    // The centre is the last point.
    LinkDrawing::attachEnd(*connector, 1, *box, 8);
    // Makes sure the end really is on the centre. On a point of a side it would have no reason to
    // detach below.
    ASSERT_EQ(connector->connectionTarget().targetIndexForSpot(1), 8);

    drawing.step([&] { box->swapMarkCenter(false, true); });
    EXPECT_FALSE(connector->connectionTarget().isAttachedAtSpot(1));
    UndoManager &undo = drawing.document.undoManager();
    // Runs undo, redo, undo. The second undo shows that the redo has recorded its own way back,
    // and the loop finishes attached, which the move of the box after it relies on.
    for (const bool attached : {true, false, true}) {
        ASSERT_TRUE(attached ? undo.undo() : undo.redo());
        EXPECT_EQ(connector->connectionTarget().isAttachedAtSpot(1), attached);
        EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(1) == box, attached);
    }
    // Attached again, the connector is in the box's registry and follows it.
    box->moveBy(10, 0);
    box->notifyConnectedGraphicsOfChange();
    EXPECT_EQ(connector->pointForPathIndex(1), box->pointForConnectionIndex(8, connector->connectionTarget().connectorSpec()));
}

// Two connectors with equal settings share one entry in the store, and each written graphic holds
// a short text that refers to its entry. Reading needs the same store to turn that text back into
// settings.
TEST(ConnectorLink, settingsAreSharedThroughTheStoreOfTheFile)
{
    CLVArchiveStore store;
    CLVConnector near, far, same;
    near.connectionTarget().connectorSpec().setSnapDistance(2);
    far.connectionTarget().connectorSpec().setSnapDistance(5);
    same.connectionTarget().connectorSpec().setSnapDistance(2);
    std::vector<PlistDictionary> written;
    for (CLVConnector *connector : {&near, &far, &same}) {
        // The store is attached just for the writing and let go straight after it. It is also
        // declared before the connectors, so it is destroyed after them.
        connector->setArchiveStoreRef(&store);
        written.push_back(connector->propertyListRepresentation());
        connector->setArchiveStoreRef(nullptr);
    }
    const auto specText = [](const PlistDictionary &graphic) {
        return graphic.value(QStringLiteral("TargetInfo")).toDictionary().value(QStringLiteral("ConnectorSpec")).toString();
    };
    EXPECT_EQ(specText(written[0]), QStringLiteral("0"));
    EXPECT_EQ(specText(written[1]), QStringLiteral("16"));
    // The third connector has the same snap distance as the first and gets the same reference,
    // "0", instead of an entry of its own.
    EXPECT_EQ(specText(written[2]), QStringLiteral("0"));
    const double expected[] = {2, 5, 2};
    for (std::size_t i = 0; i < written.size(); ++i) {
        CLVConnector read;
        // 9 is none of the expected distances, so a read that left the settings untouched would
        // fail for every connector.
        read.connectionTarget().connectorSpec().setSnapDistance(9);
        read.setArchiveStoreRef(&store);
        read.loadPropertyListRepresentation(written[i]);
        EXPECT_DOUBLE_EQ(read.connectionTarget().connectorSpec().snapDistance(), expected[i]);
    }
}

// Lists the points of a path in the order they are drawn. A line gives one point and a curve gives
// three, its two controls and then its end, so a rounded corner shows up as three points in a row.
std::vector<Point> drawnPoints(const BezierPath &path)
{
    std::vector<Point> points;
    for (Index i = 0; i < path.elementCount(); ++i) {
        for (const Point p : path.elementPoints(i))
            points.push_back(p);
    }
    return points;
}

// The drawn path is derived from the plain one by cutting each corner back along both legs. With
// radius 10 the cut runs from (90, 0) to (100, 10). Radius puts the controls halfway to the
// corner, at (95, 0) and (100, 5); Smooth puts them nine tenths of the way, at (99, 0) and (100,
// 1); Miter joins the cuts with a line. A radius of 80 is held to half of the leg of 100, so the
// cut is at 50.
TEST(OrthConnectorCorners, theJoinShapesEachInteriorCorner)
{
    struct Row {
        const char *name;
        std::int32_t join;
        double radius;
        std::vector<Point> drawn;
        bool curves;
    };
    // One corner at (100, 0), from the left and going down 100; curve points list the two
    // controls before the end point.
    const Row rows[] = {
        {"Square", CLVConnectorSpec::kOrthogonalJoinSquare, 10, {{0, 0}, {100, 0}, {100, 100}}, false},
        {"Radius 10", CLVConnectorSpec::kOrthogonalJoinRadius, 10,
         {{0, 0}, {90, 0}, {95, 0}, {100, 5}, {100, 10}, {100, 100}}, true},
        {"Radius 20", CLVConnectorSpec::kOrthogonalJoinRadius, 20,
         {{0, 0}, {80, 0}, {90, 0}, {100, 10}, {100, 20}, {100, 100}}, true},
        {"Radius past half the next leg", CLVConnectorSpec::kOrthogonalJoinRadius, 80,
         {{0, 0}, {50, 0}, {75, 0}, {100, 25}, {100, 50}, {100, 100}}, true},
        {"Smooth", CLVConnectorSpec::kOrthogonalJoinSmooth, 10,
         {{0, 0}, {90, 0}, {99, 0}, {100, 1}, {100, 10}, {100, 100}}, true},
        {"Miter", CLVConnectorSpec::kOrthogonalJoinMiter, 10, {{0, 0}, {90, 0}, {100, 10}, {100, 100}}, false},
        {"a radius of 0.01 is sharp", CLVConnectorSpec::kOrthogonalJoinRadius, 0.01,
         {{0, 0}, {100, 0}, {100, 100}}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVOrthConnector connector;
        BezierPath path;
        path.moveTo({0, 0});
        path.lineTo({100, 0});
        path.lineTo({100, 100});
        connector.setBezPath(path);
        connector.connectionTarget().connectorSpec().setOrthogonalJoin(row.join);
        connector.connectionTarget().connectorSpec().setOrthogonalJoinRadius(row.radius);
        const std::optional<BezierPath> drawn = connector.bezPathForDrawing();
        ASSERT_TRUE(drawn);
        const std::vector<Point> points = drawnPoints(*drawn);
        // The loop below uses the same index for both lists, so unequal lengths have to stop the
        // row here.
        ASSERT_EQ(points.size(), row.drawn.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            EXPECT_NEAR(points[i].x, row.drawn[i].x, 1e-9) << i;
            EXPECT_NEAR(points[i].y, row.drawn[i].y, 1e-9) << i;
        }
        // The points alone do not tell the kind of an element, since a curve and three lines would
        // list alike. This keeps Miter and Square free of curves and requires one in the rounded
        // joins.
        EXPECT_EQ(drawn->hasCurves(), row.curves);
        // Arrows and snapping keep to the plain path.
        EXPECT_EQ(drawnPoints(*connector.bezPathForArrows()), drawnPoints(path));
    }
    CLVOrthConnector unknown;
    unknown.connectionTarget().connectorSpec().setOrthogonalJoin(12);
    EXPECT_FALSE(unknown.bezPathForDrawing()) << "a join that is no join draws nothing";
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// A moved point takes along the neighbour that shares its x on a vertical segment or its y on a
// horizontal one. Moving (50, 0) by (10, 0) takes (50, 50) to (60, 50) and leaves the start alone;
// moving it by (0, 10) takes the start to (0, 10) and leaves (50, 50). In the third row the corner
// would land at x 100, the same as the end, and is set at 100.02 so that the two stay apart.
TEST(OrthConnectorMoves, neighboursFollowSoThatSegmentsStayOrthogonal)
{
    struct Row {
        const char *name;
        Index index;
        Point vector;
        std::vector<Point> after;
    };
    // The step (0, 0) (50, 0) (50, 50) (100, 50), both ends detached.
    const Row rows[] = {
        {"a vertical segment dragged sideways", 1, {10, 0}, {{0, 0}, {60, 0}, {60, 50}, {100, 50}}},
        {"a corner dragged down takes the start along", 1, {0, 10}, {{0, 10}, {50, 10}, {50, 50}, {100, 50}}},
        {"onto a neighbour it passes 0.02 beyond", 2, {50, 0}, {{0, 0}, {100.02, 0}, {100.02, 50}, {100, 50}}},
        {"the end drags its corner", 3, {0, 20}, {{0, 0}, {50, 0}, {50, 70}, {100, 70}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVOrthConnector connector;
        BezierPath path;
        path.moveTo({0, 0});
        path.lineTo({50, 0});
        path.lineTo({50, 50});
        path.lineTo({100, 50});
        connector.setBezPath(path);
        // A copy, because the move takes a pointer to the vector and can write to it, while the
        // rows are constant.
        Point vector = row.vector;
        connector.movePointAtIndex(row.index, &vector, 0);
        expectPoints(orthPoints(connector), row.after);
    }
}

// The corner at (350, 50) shares its y with the start and its x with the end. A move by (30, 30)
// would need the start at y 80 and the end at x 380, but both are held by their boxes, so no part
// of the move is possible.
TEST(OrthConnectorMoves, theMiddleOfAThreePointConnectorAttachedAtBothEndsStays)
{
    LinkDrawing drawing;
    const auto left = drawing.box({{0, 0}, {100, 100}});
    const auto right = drawing.box({{300, 200}, {100, 100}});
    auto connector = drawing.add(std::dynamic_pointer_cast<CLVOrthConnector>(
        CLVOrthConnector::staticGraphicClass().defaultGraphicWithZone({{0, 0}, {10, 10}})));
    connector->connectionTarget().connectorSpec().setDynamicSnapDistance(false);
    BezierPath path;
    path.moveTo({100, 50});
    path.lineTo({350, 50});
    path.lineTo({350, 200});
    connector->setBezPath(path);
    LinkDrawing::attachEnd(*connector, 0, *left, 3);
    LinkDrawing::attachEnd(*connector, 1, *right, 1);
    // If either end were loose, the corner could move and take that end along, so both attachments
    // have to hold before the drag is tried.
    ASSERT_TRUE(connector->connectionTarget().isAttachedAtSpot(0));
    ASSERT_TRUE(connector->connectionTarget().isAttachedAtSpot(1));
    const std::vector<Point> before = orthPoints(*connector);
    Point vector{30, 30};
    connector->movePointAtIndex(1, &vector, 0);
    expectPoints(orthPoints(*connector), before);
    // The vector comes back holding the movement that was really made, here none, so that the
    // caller does not go on as if the corner had followed the pointer.
    EXPECT_EQ(vector, (Point{0, 0}));
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// An index has a meaning only together with the number of points per side. Index 3 at two points a
// side is one full side and a half, which at four a side is 4 + 2 = 6; index 7 is three sides and
// a half, so 12 + 2 = 14.
TEST(ConnectorEnds, aNewResolutionKeepsEachEndOnItsSpot)
{
    LinkDrawing drawing;
    const auto left = drawing.box({{0, 0}, {100, 100}});
    const auto right = drawing.box({{300, 0}, {100, 100}});
    const auto connector = drawing.connector({{150, 0}, {100, 100}});
    // Halves: the right side's middle of the left box (3), the left side's middle of the right (7).
    LinkDrawing::attachEnd(*connector, 0, *left, 3);
    LinkDrawing::attachEnd(*connector, 1, *right, 7);
    const Point start = connector->pointForPathIndex(0), end = connector->pointForPathIndex(1);
    // A copy, so that the connector still has the old resolution when the new settings are handed
    // over. It needs both to translate its indexes.
    CLVConnectorSpec quarters = connector->connectionTarget().connectorSpec();
    quarters.setConnectorResolution(CLVConnectorSpec::kQuartersResolution);
    connector->setConnectorSpec(quarters);
    // Quarters: four points a side, so the middles are 6 and 14.
    EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(0), 6);
    EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(1), 14);
    EXPECT_EQ(connector->pointForPathIndex(0), start);
    EXPECT_EQ(connector->pointForPathIndex(1), end);
}

// Covers the three cases of moving: the connector alone, together with both of its targets, and
// with one target while the other end is loose. The locks are set before anything moves and
// cleared afterwards.
TEST(ConnectorEnds, movedWithItsTargetsTheConnectorMovesWhole)
{
    LinkDrawing drawing;
    const auto left = drawing.box({{0, 0}, {100, 100}});
    const auto right = drawing.box({{300, 0}, {100, 100}});
    const auto connector = drawing.connector({{150, 0}, {100, 100}});
    LinkDrawing::attachEnd(*connector, 0, *left, 3);
    LinkDrawing::attachEnd(*connector, 1, *right, 7);
    const Point start = connector->pointForPathIndex(0);

    // Alone, its attached ends stay on the boxes.
    connector->moveBy(0, 30);
    EXPECT_EQ(connector->pointForPathIndex(0), start);

    // With both boxes, locked: the whole path moves and nothing re-snaps it back.
    const std::vector<std::shared_ptr<CLVGraphic>> moving{left, right, connector};
    // Answers whether any lock was set. Here both targets are among the moving graphics, so both
    // ends are locked.
    EXPECT_TRUE(connector->setMoveConnectionLocksWithGraphics(moving));
    for (const auto &graphic : moving)
        graphic->moveBy(10, 20);
    // Would normally put the attached ends back on the box's points. The ends are locked, so the
    // shift by (10, 20) must come out once, not twice or bent.
    left->notifyConnectedGraphicsOfChange();
    connector->clearMoveConnectionLocks();
    EXPECT_EQ(connector->pointForPathIndex(0), (start + Point{10, 20}));
    // The connector moved by itself and the box moved by itself, yet the end still lies on point
    // 3, so the link needs no repair once the locks are gone.
    EXPECT_EQ(connector->pointForPathIndex(0), left->pointForConnectionIndex(3, connector->connectionTarget().connectorSpec()));
    EXPECT_FALSE(connector->connectionTarget().moveConnectionLockForSpot(0));
    // Only one target among the moving graphics: the detached other end goes with it.
    const auto loose = drawing.connector({{150, 200}, {100, 100}});
    LinkDrawing::attachEnd(*loose, 0, *left, 5);
    // The box is the target of the start only. The loose end is locked too, so the whole connector
    // travels instead of stretching.
    EXPECT_TRUE(loose->setMoveConnectionLocksWithGraphics({left}));
    EXPECT_TRUE(loose->connectionTarget().moveConnectionLockForSpot(1));
    // Neither target of this connector is the loose connector, so there is nothing to lock and the
    // answer is false.
    EXPECT_FALSE(connector->setMoveConnectionLocksWithGraphics({loose}));
}

// Replacing the target goes through a copy, and the connector takes it over in one undoable step.
// An index past the end is brought back to the last point: with the 9 points of the default
// resolution, 14 becomes 8.
TEST(ConnectorEnds, aReplacedTargetSwapsBackAndForthWithUndo)
{
    LinkDrawing drawing;
    const auto box = drawing.box({{0, 0}, {100, 100}});
    const auto connector = drawing.connector({{150, 0}, {100, 100}});
    LinkDrawing::attachEnd(*connector, 0, *box, 3);
    const CLVConnectorSpec &spec = connector->connectionTarget().connectorSpec();
    const Index count = box->maxConnectionsForConnectorSpec(spec);
    CLVConnectionTarget target = connector->connectionTarget().copyConnectionTarget();
    // Past the box's points: its last one.
    target.setTargetIndex(count + 5, 0);
    drawing.step([&] { connector->setConnectionTargetWithUndo(target, false); });
    // Inside this test the name hides the function startOn above. It checks the index, the box and
    // the position together, since an undo that restored the index but not the path would leave
    // the end off its point.
    const auto startOn = [&](Index index) {
        EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(0), index);
        EXPECT_EQ(connector->connectionTarget().targetGraphicOForSpot(0), box);
        EXPECT_EQ(connector->pointForPathIndex(0), box->pointForConnectionIndex(index, spec));
    };
    startOn(count - 1);
    // The second round shows that each undo and redo leaves the reverse change behind, so the two
    // targets can be swapped any number of times.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(drawing.document.undoManager().undo());
        startOn(3);
        ASSERT_TRUE(drawing.document.undoManager().redo());
        startOn(count - 1);
    }
}

// A connector with both ends on one point of one box would have no length. In both rows the start
// keeps its index and the end gives way: it goes to 0, or to 1 where the start already holds 0.
TEST(ConnectorEnds, theDrawersTwoEndsOnOnePointBecomeZeroAndOne)
{
    struct Row {
        Index both;
        Index start;
        Index end;
    };
    for (const Row row : {Row{0, 0, 1}, Row{4, 4, 0}}) {
        LinkDrawing drawing;
        const auto box = drawing.box({{0, 0}, {100, 100}});
        const auto connector = drawing.connector({{150, 0}, {100, 100}});
        CLVConnectionTarget target = connector->connectionTarget().copyConnectionTarget();
        for (Index spot = 0; spot < 2; ++spot) {
            target.loadTargetGraphic(box.get(), spot);
            target.setTargetIndex(row.both, spot);
        }
        connector->setConnectionTargetWithUndo(target, false);
        EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(0), row.start);
        EXPECT_EQ(connector->connectionTarget().targetIndexForSpot(1), row.end);
    }
}

} // namespace
} // namespace velloran

namespace velloran {
namespace {

// With radius 10 the knob lies 10 in from the corner along each leg, at (90, 10), which is 10
// times the root of 2 from (100, 0) along the diagonal.
TEST(OrthConnectorCorners, theRadiusKnobSitsOnTheCornersDiagonal)
{
    CLVOrthConnector connector;
    BezierPath path;
    path.moveTo({0, 0});
    path.lineTo({100, 0});
    path.lineTo({100, 100});
    connector.setBezPath(path);
    // A reference to the live settings, so the radius read after the drag is the one the drag has
    // set.
    CLVConnectorSpec &spec = connector.connectionTarget().connectorSpec();
    spec.setOrthogonalJoin(CLVConnectorSpec::kOrthogonalJoinRadius);
    spec.setOrthogonalJoinRadius(10);
    const Index knob = connector.orthogonalPathBaseKnob() + 1;
    EXPECT_EQ(knob, 14) << "the point count + 11";
    // The radius knob is the last one of this connector, so its number and the knob count are
    // equal: 3 points + 11 = 14.
    EXPECT_EQ(connector.nKnobs(), knob);
    const Point at = connector.pointForKnob(knob);
    EXPECT_NEAR(at.x, 90, 1e-9);
    EXPECT_NEAR(at.y, 10, 1e-9);
    EXPECT_NEAR(distanceBetweenPoints(at, {100, 0}), 10 * std::sqrt(2.0), 1e-9);

    // Dragged 10 further in along the diagonal: radius 20, and the knob went with the pointer.
    Point vector{-10, 10};
    // The drag takes the knob from (90, 10) to (80, 20), so the radius becomes 20. The knob keeps
    // its number, and the vector is unchanged because the whole movement was used.
    EXPECT_EQ(connector.resizeByMovingKnob(knob, vector, 0), knob);
    EXPECT_NEAR(spec.orthogonalJoinRadius(), 20, 1e-9);
    EXPECT_NEAR(vector.x, -10, 1e-9);
    EXPECT_NEAR(vector.y, 10, 1e-9);
    // Out of the corner's inside the radius is 0.
    EXPECT_EQ(connector.radiusFromPoint({110, -10}, 1), 0);
}

} // namespace
} // namespace velloran
