/*
 * Chooses the session that draws a new graphic, from a table that pairs graphic classes with
 * factory functions. makeCanvasCreateSession looks up the entry for the requested class and calls
 * its factory, or makes a plain drag session when no entry fits. The lookup tries an entry for the
 * class alone, then climbs the superclasses through the entries shared with subclasses, so the
 * nearest one wins. Factories whose session needs a certain type cast the request's graphic to it;
 * when the cast fails, some answer null and others have the graphic drawn by clicks.
 */
#include "canvas/creation/CanvasCreateSessions.h"

#include "canvas/creation/CanvasArcCreateSession.h"
#include "canvas/creation/CanvasCentreDragCreateSessions.h"
#include "canvas/creation/CanvasCenterCreateSessions.h"
#include "canvas/creation/CanvasCornerCreateSession.h"
#include "canvas/creation/CanvasCurvedWallCreateSession.h"
#include "canvas/creation/CanvasDragCreateSession.h"
#include "canvas/creation/CanvasLabelCreateSession.h"
#include "canvas/creation/CanvasPenCreateSession.h"
#include "canvas/creation/CanvasRotatedRectCreateSession.h"
#include "canvas/creation/CanvasSilhouetteCreateSession.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasEvent.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/gridshapes/CLVGridRect.h"
#include "model/gridshapes/CLVHexGrid.h"
#include "model/group/CLVLibCreateGraphic.h"
#include "model/hosts/DocumentServices.h"
#include "model/math/CLVCorner.h"
#include "model/path/CLVBezier.h"
#include "model/path/freehand/FreehandBeziers.h"
#include "model/path/variants/CLVContinuousBezier.h"
#include "model/path/variants/CLVQuadraticBezier.h"
#include "model/shapes/CLVRectangle.h"
#include "model/shapes/CLVRotatedRect.h"
#include "model/shapes/arcs/CLVArc.h"
#include "model/shapes/arcs/CLVSpiral.h"
#include "model/shapes/modcircles/CLVModifiedCircle.h"
#include "model/shapes/ovals/CLVCircle.h"
#include "model/shapes/ovals/CLVSquare.h"
#include "model/shapes/stellate/CLVStellate.h"
#include "model/walls/CLVBezWall.h"
#include "model/walls/CLVPathPath.h"
#include "model/walls/CLVSmoothWall.h"
#include "model/walls/CLVWallLine.h"
#include "text/labels/CLVLabelText.h"

#include <array>

namespace velloran {

namespace {

// Null when the graphic is null or of another type. The result is a further owner beside the
// request's pointer, so a factory can move it into its session and leave the request unchanged.
template <typename Kind>
std::shared_ptr<Kind> graphicAs(const CanvasCreateSessionRequest &request)
{
    return std::dynamic_pointer_cast<Kind>(request.graphic);
}

// Answers null for a graphic that is no CLVBezier, with no other way of drawing to fall back on.
// The request's finish is not passed on here, nor by the curved wall, freehand and silhouette
// factories.
std::unique_ptr<CanvasCreateSession> makePen(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVBezier> path = graphicAs<CLVBezier>(request);
    if (!path)
        return nullptr;
    return std::make_unique<CanvasPenCreateSession>(request.context, std::move(path), request.graphicClass);
}

// The curved walls, node by node as the pen draws; the smooth wall's nodes smooth.
template <bool SmoothNodes>
std::unique_ptr<CanvasCreateSession> makeCurvedWall(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVBezier> path = graphicAs<CLVBezier>(request);
    if (!path)
        return nullptr;
    // The flag is a template argument so that the table can name each variant as a plain function:
    // true for the smooth wall, false for the Bezier wall.
    return std::make_unique<CanvasCurvedWallCreateSession>(request.context, std::move(path), request.graphicClass,
                                                           SmoothNodes);
}

// Shared by the pencil and brush entries; the graphic class passed on is what tells the two apart.
std::unique_ptr<CanvasCreateSession> makeFreehand(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVBezier> path = graphicAs<CLVBezier>(request);
    if (!path)
        return nullptr;
    return std::make_unique<CanvasFreehandCreateSession>(request.context, std::move(path), request.graphicClass);
}

std::unique_ptr<CanvasCreateSession> makeSilhouette(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVBezier> path = graphicAs<CLVBezier>(request);
    if (!path)
        return nullptr;
    return std::make_unique<CanvasSilhouetteCreateSession>(request.context, std::move(path), request.graphicClass);
}

// Paths drawn click by click or segment by segment.
std::unique_ptr<CanvasCreateSession> makePathByClicks(const CanvasCreateSessionRequest &request)
{
    // The graphic goes on uncast, which lets this factory double as the fallback for those whose
    // graphic turns out to be of another type.
    return makePolylineCreateSession(request.context, request.graphicClass, request.graphic);
}

// A rectangle or oval: from the centre out when the creation mode and Option at the press say
// so, else from corner to corner as a path.
template <bool Uniform>
std::unique_ptr<CanvasCreateSession> makeRectangle(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVRectangle> rectangle = graphicAs<CLVRectangle>(request);
    // The null test comes first, so the modifiers are looked at only for a real rectangle. They
    // are the modifiers of the press: the choice is made once, and pressing or releasing Option
    // later in the drag does not switch between the two ways of drawing.
    if (!rectangle || !CLVRectangle::centerOutCreationWithModifierFlags(documentServicesOf(request.context.document()),
                                                                      request.press.modifierFlags))
        return makePathByClicks(request);
    // Uniform becomes the session's uniform constraint: the circle and square entries pass true,
    // the general rectangle entry false.
    return std::make_unique<CanvasRadiusCreateSession>(request.context, std::move(rectangle), request.graphicClass,
                                                       request.finish, Uniform);
}

std::unique_ptr<CanvasCreateSession> makeEquilateralPolygon(const CanvasCreateSessionRequest &request)
{
    // The request carries the class and the graphic separately, so an entry found for the class
    // does not prove the graphic's type; the cast does.
    std::shared_ptr<CLVStellate> polygon = graphicAs<CLVStellate>(request);
    if (!polygon)
        return makePathByClicks(request);
    return std::make_unique<CanvasEquilateralPolygonCreateSession>(request.context, std::move(polygon),
                                                                   request.graphicClass, request.finish);
}

// A graphic that is no CLVArc is drawn by clicks, so the two-phase session is made only with an
// arc it can sweep.
std::unique_ptr<CanvasCreateSession> makeArc(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVArc> arc = graphicAs<CLVArc>(request);
    if (!arc)
        return makePathByClicks(request);
    return std::make_unique<CanvasArcCreateSession>(request.context, std::move(arc), request.graphicClass,
                                                    request.finish);
}

std::unique_ptr<CanvasCreateSession> makeSpiral(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVSpiral> spiral = graphicAs<CLVSpiral>(request);
    if (!spiral)
        return makePathByClicks(request);
    return std::make_unique<CanvasSpiralCreateSession>(request.context, std::move(spiral), request.graphicClass,
                                                       request.finish);
}

std::unique_ptr<CanvasCreateSession> makeCorner(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVCorner> corner = graphicAs<CLVCorner>(request);
    if (!corner)
        return makePathByClicks(request);
    // The corner session derives from the centre-drag session, as the spiral and modified circle
    // sessions do, and like them takes the request's finish.
    return std::make_unique<CanvasCornerCreateSession>(request.context, std::move(corner), request.graphicClass,
                                                       request.finish);
}

std::unique_ptr<CanvasCreateSession> makeModifiedCircle(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVModifiedCircle> circle = graphicAs<CLVModifiedCircle>(request);
    if (!circle)
        return makePathByClicks(request);
    return std::make_unique<CanvasModifiedCircleCreateSession>(request.context, std::move(circle), request.graphicClass,
                                                               request.finish);
}

std::unique_ptr<CanvasCreateSession> makeRotatedRect(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVRotatedRect> rect = graphicAs<CLVRotatedRect>(request);
    if (!rect)
        return makePathByClicks(request);
    return std::make_unique<CanvasRotatedRectCreateSession>(request.context, std::move(rect), request.graphicClass,
                                                            request.finish);
}

// Both library entries of the table share this factory, and the graphic is handed on without a
// cast.
std::unique_ptr<CanvasCreateSession> makePlacement(const CanvasCreateSessionRequest &request)
{
    return std::make_unique<CanvasPlacementCreateSession>(request.context, request.graphic, request.graphicClass,
                                                          request.finish);
}

// Answers null for another type, where the shape factories would fall back to clicks.
std::unique_ptr<CanvasCreateSession> makeLabels(const CanvasCreateSessionRequest &request)
{
    std::shared_ptr<CLVLabelText> labels = graphicAs<CLVLabelText>(request);
    if (!labels)
        return nullptr;
    return std::make_unique<CanvasLabelCreateSession>(request.context, std::move(labels), request.graphicClass,
                                                      request.finish);
}

// Needs no particular type of graphic, and so also serves as the default for classes without an
// entry.
std::unique_ptr<CanvasCreateSession> makeDrag(const CanvasCreateSessionRequest &request)
{
    return std::make_unique<CanvasDragCreateSession>(request.context, request.graphic, request.graphicClass,
                                                     request.finish);
}

// Each row holds the function that returns a class, whether the row also serves subclasses, and
// the factory. CLVBezier has two rows: the first gives the class itself the pen, the second has
// its subclasses drawn by clicks unless a nearer row applies. Rows for different classes may stand
// in any order, but of two rows with the same class and flag only the first is ever found. A row
// marked false is not inherited: a subclass of CLVContinuousBezier does not get the pen from it
// and climbs on to the next shared row.
constexpr std::array kEntries{
    CanvasCreateSessionEntry{&CLVBezier::staticGraphicClass, false, makePen},
    CanvasCreateSessionEntry{&CLVContinuousBezier::staticGraphicClass, false, makePen},
    CanvasCreateSessionEntry{&CLVQuadraticBezier::staticGraphicClass, false, makePen},
    CanvasCreateSessionEntry{&CLVQuadContinuousBezier::staticGraphicClass, false, makePen},
    CanvasCreateSessionEntry{&CLVPencilBez::staticGraphicClass, false, makeFreehand},
    CanvasCreateSessionEntry{&CLVBrushBez::staticGraphicClass, false, makeFreehand},
    CanvasCreateSessionEntry{&CLVSilhouette::staticGraphicClass, false, makeSilhouette},
    CanvasCreateSessionEntry{&CLVBezier::staticGraphicClass, true, makePathByClicks},
    // A straight wall is dragged out from one end to the other, whatever path it is.
    CanvasCreateSessionEntry{&CLVWallLine::staticGraphicClass, true, makeDrag},
    // A polyline wall is drawn click by click, as a path is.
    CanvasCreateSessionEntry{&CLVPathPath::staticGraphicClass, true, makePathByClicks},
    // The smooth and Bezier walls are drawn node by node as the pen draws a path.
    CanvasCreateSessionEntry{&CLVSmoothWall::staticGraphicClass, false, makeCurvedWall<true>},
    CanvasCreateSessionEntry{&CLVBezWall::staticGraphicClass, false, makeCurvedWall<false>},
    CanvasCreateSessionEntry{&CLVRectangle::staticGraphicClass, true, makeRectangle<false>},
    // The grids are dragged out from corner to corner.
    CanvasCreateSessionEntry{&CLVGridRect::staticGraphicClass, true, makeDrag},
    CanvasCreateSessionEntry{&CLVHexGrid::staticGraphicClass, true, makeDrag},
    CanvasCreateSessionEntry{&CLVLabelText::staticGraphicClass, false, makeLabels},
    CanvasCreateSessionEntry{&CLVCircle::staticGraphicClass, true, makeRectangle<true>},
    CanvasCreateSessionEntry{&CLVSquare::staticGraphicClass, true, makeRectangle<true>},
    CanvasCreateSessionEntry{&CLVStellate::staticGraphicClass, true, makeEquilateralPolygon},
    // Arcs and pies: the radius in a drag, then the sweep following the pointer.
    CanvasCreateSessionEntry{&CLVArc::staticGraphicClass, true, makeArc},
    // Spirals: dragged out from the centre, their turns typed.
    CanvasCreateSessionEntry{&CLVSpiral::staticGraphicClass, true, makeSpiral},
    // Cogs, keys and flat circles: dragged out from the centre to the modification.
    CanvasCreateSessionEntry{&CLVModifiedCircle::staticGraphicClass, true, makeModifiedCircle},
    // Turned rectangles, ovals and the function curves: dragged out from corner to corner.
    CanvasCreateSessionEntry{&CLVRotatedRect::staticGraphicClass, true, makeRotatedRect},
    // The frame corner: one drag from corner end to corner end.
    CanvasCreateSessionEntry{&CLVCorner::staticGraphicClass, false, makeCorner},
    CanvasCreateSessionEntry{&CLVLibCreateGraphic::staticGraphicClass, true, makePlacement},
    CanvasCreateSessionEntry{&CLVLibCreateUniformGraphic::staticGraphicClass, true, makePlacement},
};

// Compares classes by address, so kind() must return the same object at each call, and a copy of a
// class object would match no row.
const CanvasCreateSessionEntry *entryFor(const CLVGraphicClass &graphicClass, bool coversSubclasses)
{
    for (const CanvasCreateSessionEntry &entry : kEntries) {
        // The flag must match exactly. The search for a class's own row passes over shared rows
        // even when they name that class; the climb in createSessionEntryForClass picks those up
        // at its first level.
        if (entry.coversSubclasses == coversSubclasses && &entry.kind() == &graphicClass)
            return &entry;
    }
    return nullptr;
}

} // namespace

std::span<const CanvasCreateSessionEntry> canvasCreateSessionEntries()
{
    // The table has static storage, so the span stays valid for as long as the program runs.
    return kEntries;
}

// For CLVBezier the first search finds the pen row and the climb is not reached. For a subclass
// with no row of its own the first search fails, and the climb ends at the shared CLVBezier row,
// unless a class in between has a shared row.
const CanvasCreateSessionEntry *createSessionEntryForClass(const CLVGraphicClass &graphicClass)
{
    // The class's own entry, then the nearest one shared with subclasses.
    if (const CanvasCreateSessionEntry *entry = entryFor(graphicClass, false))
        return entry;
    // Starts at the class itself, so CLVCircle finds its own shared row before any superclass is
    // tried. The climb stops after the class whose superclass is null.
    for (const CLVGraphicClass *level = &graphicClass; level; level = level->superclass) {
        if (const CanvasCreateSessionEntry *entry = entryFor(*level, true))
            return entry;
    }
    // Null tells the caller that neither the class nor a superclass has a fitting row;
    // makeCanvasCreateSession then chooses the drag.
    return nullptr;
}

// Both classes have a row of their own in the table, so either answer leads the lookup to the
// freehand factory.
const CLVGraphicClass &freehandStrokeClass(bool brush)
{
    return brush ? CLVBrushBez::staticGraphicClass() : CLVPencilBez::staticGraphicClass();
}

std::unique_ptr<CanvasCreateSession> makeCanvasCreateSession(const CanvasCreateSessionRequest &request)
{
    const CanvasCreateSessionEntry *entry = createSessionEntryForClass(request.graphicClass);
    // Only a missing entry leads to the drag session. A factory's null is passed on as it is, so
    // the caller must expect it: a pen entry with a graphic that is no CLVBezier gives no session
    // at all.
    return entry ? entry->make(request) : makeDrag(request);
}

} // namespace velloran
