// The create sessions' registry: which session each kind of graphic is drawn in, its own class's
// entry before the one it shares with its subclasses, the press's modifiers choosing between the
// centre-out drag and the path, and the drag for every class that registers nothing.
#include "CanvasTestFixture.h"

#include "canvas/context/CanvasEvent.h"
#include "canvas/creation/CanvasCenterCreateSessions.h"
#include "canvas/creation/CanvasCreateSessions.h"
#include "canvas/creation/CanvasDragCreateSession.h"
#include "canvas/creation/CanvasLabelCreateSession.h"
#include "canvas/creation/CanvasPolylineCreateSession.h"
#include "canvas/creation/CanvasPenCreateSession.h"
#include "canvas/creation/CanvasSilhouetteCreateSession.h"
#include "model/walls/CLVFreeDoor.h"
#include "model/walls/CLVPathPath.h"
#include "model/hosts/DocumentServices.h"
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "text/labels/CLVLabelText.h"
#include "model/chart/CLVParallelogram.h"
#include "model/chart/CLVTrapezoid.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/shapes/CLVPolygon.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/stellate/CLVEquilateralPolygon.h"
#include "model/shapes/arcs/CLVPie.h"
#include "canvas/creation/CanvasArcCreateSession.h"
#include "canvas/creation/CanvasRotatedRectCreateSession.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "platform/ModifierFlags.h"

#include <gtest/gtest.h>

#include <functional>

namespace velloran::test {
namespace {

// The session kinds the tests can tell apart. They stand for concrete session types, so that a
// table row can name its expected result as a plain value.
enum class Made { Pen, Freehand, Silhouette, Path, Radius, Polygon, Arc, Rotated, Placement, Labels, Drag };

// Tries the session types in turn with dynamic_cast and returns at the first match. A cast also
// succeeds for a type derived from its target, so a derived session tested after its base would be
// reported as the base.
Made madeOf(const CanvasCreateSession &session)
{
    // Most derived first: the silhouette is a freehand session, the placement a drag.
    if (dynamic_cast<const CanvasSilhouetteCreateSession *>(&session))
        return Made::Silhouette;
    if (dynamic_cast<const CanvasFreehandCreateSession *>(&session))
        return Made::Freehand;
    if (dynamic_cast<const CanvasPenCreateSession *>(&session))
        return Made::Pen;
    if (dynamic_cast<const CanvasPolylineCreateSession *>(&session))
        return Made::Path;
    if (dynamic_cast<const CanvasRadiusCreateSession *>(&session))
        return Made::Radius;
    if (dynamic_cast<const CanvasEquilateralPolygonCreateSession *>(&session))
        return Made::Polygon;
    if (dynamic_cast<const CanvasArcCreateSession *>(&session))
        return Made::Arc;
    if (dynamic_cast<const CanvasRotatedRectCreateSession *>(&session))
        return Made::Rotated;
    if (dynamic_cast<const CanvasPlacementCreateSession *>(&session))
        return Made::Placement;
    if (dynamic_cast<const CanvasLabelCreateSession *>(&session))
        return Made::Labels;
    // The fallback rather than a positive match: a session type that has no cast above is reported
    // as Drag too. A new session type needs its own enumerator and branch before a row can tell it
    // from a drag.
    return Made::Drag;
}

// Runs the whole path from a mouse press to a session for each row: a graphic is made from the
// row's class, put in a request with the row's modifiers, and the resulting session is classified
// by madeOf.
TEST(CreateSessionRegistry, eachKindGetsItsSession)
{
    CanvasFixture fixture;
    // Works out which flags mean centre-out by asking the rectangle how it is created with no
    // modifiers held. If the answer is true, centreOut is 0 and corner becomes the option flag; if
    // false, centreOut is the option flag and corner is 0. The rows therefore hold whichever mode
    // is the default.
    const std::uint64_t centreOut = CLVRectangle::centerOutCreationWithModifierFlags(DocumentServices::none(), 0) ? 0 : kOptionKeyModifierFlag;
    const std::uint64_t corner = centreOut ? 0 : kOptionKeyModifierFlag;
    // The rectangle appears twice with the same class and differs only in flags, which shows that
    // the modifiers alone move it from Radius to Path. Rows with flags 0 press without modifiers.
    const struct Row {
        const char *name;
        // Held by reference because a class is identified by its address, which the last check in
        // the loop compares.
        const CLVGraphicClass &graphicClass;
        std::uint64_t flags;
        Made made;
    } rows[] = {
        {"the plain path", CLVBezier::staticGraphicClass(), 0, Made::Pen},
        {"the pencil", freehandStrokeClass(false), 0, Made::Freehand},
        {"the brush", freehandStrokeClass(true), 0, Made::Freehand},
        {"the silhouette", CLVSilhouette::staticGraphicClass(), 0, Made::Silhouette},
        {"a path kind without a session of its own", CLVPolygon::staticGraphicClass(), 0, Made::Path},
        {"a rectangle from the centre", CLVRectangle::staticGraphicClass(), centreOut, Made::Radius},
        {"a rectangle from a corner", CLVRectangle::staticGraphicClass(), corner, Made::Path},
        {"an oval from the centre", CLVCircle::staticGraphicClass(), centreOut, Made::Radius},
        {"a regular polygon", CLVEquilateralPolygon::staticGraphicClass(), 0, Made::Polygon},
        {"an arc, a path kind with a session of its own", CLVArc::staticGraphicClass(), 0, Made::Arc},
        {"a pie, as the arc", CLVPie::staticGraphicClass(), 0, Made::Arc},
        {"a turned rectangle, in two stages", CLVRotatedRect::staticGraphicClass(), 0, Made::Rotated},
        {"a turned oval, as the rectangle", CLVRotatedOval::staticGraphicClass(), 0, Made::Rotated},
        {"a chart shape drawn in a frame, as the rectangle", CLVDownTrapezoid::staticGraphicClass(), corner, Made::Path},
        {"the free parallelogram, as the turned rectangle", CLVParallelogram::staticGraphicClass(), 0, Made::Rotated},
        {"a library item", CLVLibCreateGraphic::staticGraphicClass(), 0, Made::Placement},
        {"a uniform library item", CLVLibCreateUniformGraphic::staticGraphicClass(), 0, Made::Placement},
        {"a grid rectangle, whatever the creation mode", CLVGridRect::staticGraphicClass(), centreOut, Made::Drag},
        {"a hex grid", CLVHexGrid::staticGraphicClass(), corner, Made::Drag},
        {"a label line", CLVLabelText::staticGraphicClass(), 0, Made::Labels},
        {"a door, dragged as the straight wall it derives from", CLVFreeDoor::staticGraphicClass(), 0, Made::Drag},
        {"a polyline wall, click by click though it is a straight wall's kind", CLVPathPath::staticGraphicClass(), 0,
         Made::Path},
        {"a graphic that registers nothing", CanvasTestRect::staticGraphicClass(), 0, Made::Drag},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CanvasEvent press;
        press.type = CanvasEventType::LeftMouseDown;
        press.modifierFlags = row.flags;
        // The press and the request are declared before the session, so in each pass they are
        // destroyed after it.
        const CanvasCreateSessionRequest request{.context = fixture.view->canvasContext(),
                                                 .graphicClass = row.graphicClass,
                                                 .graphic = row.graphicClass.make(),
                                                 .press = press,
                                                 .finish = {}};
        const std::unique_ptr<CanvasCreateSession> session = makeCanvasCreateSession(request);
        // A null session ends the test here, before the dereferences below, and the remaining rows
        // are not run. The EXPECT checks let the loop go on to the next row.
        ASSERT_NE(session, nullptr);
        EXPECT_EQ(madeOf(*session), row.made);
        // The session must report the class that was asked for, even when another class's kind of
        // session serves it: the pie row expects Arc, yet its session has to name CLVPie.
        EXPECT_EQ(&session->sessionGraphicClass(), &row.graphicClass);
    }
}

// Checks the lookup by itself, without building a session, so it can see which entry was chosen
// and not only what that entry makes.
TEST(CreateSessionRegistry, aClassTakesItsOwnEntryThenTheNearestSharedOne)
{
    // The pen's entry is the plain path's own: its subclasses are paths drawn otherwise.
    const CanvasCreateSessionEntry *plain = createSessionEntryForClass(CLVBezier::staticGraphicClass());
    const CanvasCreateSessionEntry *polygon = createSessionEntryForClass(CLVPolygon::staticGraphicClass());
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(polygon, nullptr);
    EXPECT_FALSE(plain->coversSubclasses);
    EXPECT_TRUE(polygon->coversSubclasses);
    // Were the polygon served by the plain path's entry, both factories would be equal.
    EXPECT_NE(plain->make, polygon->make);
    // The oval's own shared entry comes before the rectangle's it inherits.
    const CanvasCreateSessionEntry *oval = createSessionEntryForClass(CLVCircle::staticGraphicClass());
    ASSERT_NE(oval, nullptr);
    // A non-null result would not be enough, since the rectangle's inherited entry would give one
    // as well. The entry's kind shows whose it is.
    EXPECT_EQ(&oval->kind(), &CLVCircle::staticGraphicClass());
    // Null is an ordinary answer here: the same class still gets a session in the test above,
    // where it counts as Drag.
    EXPECT_EQ(createSessionEntryForClass(CanvasTestRect::staticGraphicClass()), nullptr);
}

} // namespace
} // namespace velloran::test
