// A text area's side of text links: the neighbours it finds through the link paths among its
// connected graphics, what it answers a link being dragged, its two link connection points and
// the link handles.
#include "model/hosts/DocumentServices.h"
#include "text/area/CLVTextArea.h"

#include "model/document/CLVDocument.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/graphic/CLVGraphicClass.h"
#include "model/graphic/GraphicKind.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/TextLinkPathRole.h"
#include "model/hosts/UserInterfaceThemeHost.h"
#include "platform/GraphicsContext.h"
#include "platform/UndoManager.h"
#include "text/area/TextAreaNamedColor.h"

#include <cmath>
#include <numbers>
#include <unordered_set>

namespace velloran {

namespace {

// The theme colour of link handles.
constexpr Index kTextLinkHandleThemeColor = 36;
// These two numbers must agree with cases 13 and 14 of rotatedPointForKnob, which gives the
// handles their places.
constexpr Index kTextLinkInKnob = 13;
constexpr Index kTextLinkOutKnob = 14;

bool isTextLinkSpecOfArea(const CLVConnectorSpec &spec)
{
    return spec.connectorResolution() == CLVConnectorSpec::kTextLinkResolution;
}

// The link path's ends, when the graphic is a text-link path.
std::optional<ConnectionTargetEnds> textLinkEndsOf(const CLVGraphic &graphic)
{
    const auto *link = graphic.role<TextLinkPathRole>();
    if (!link)
        return std::nullopt;
    return link->textLinkEnds();
}

// The text graphic that the end designates, asked as the incoming (pre) or outgoing (post) side.
CLVGraphic *textLinkEndText(const ConnectionTargetEnds &ends, Index spot, bool askPre)
{
    // The graphic at the end is asked through its link target role and names the text itself, so
    // the answer need not be the graphic the end is attached to. A graphic without that role gives
    // null.
    const std::shared_ptr<CLVGraphic> graphic = ends.targetGraphicForSpot(spot);
    auto *target = roleOf<CLVTextLinkTarget>(graphic.get());
    if (!target)
        return nullptr;
    return askPre ? target->preLinkTextWithConnectionTarget(ends) : target->postLinkTextWithConnectionTarget(ends);
}

} // namespace

// --- navigation -----------------------------------------------------------------------------------

CLVGraphic *CLVTextArea::preLinkTextConnector() const
{
    // The incoming link is the one whose destination end resolves to this area. The first match
    // wins; textLinkAllowedToKnob and the target methods below use this result to keep to one link
    // per side.
    for (const std::shared_ptr<CLVGraphic> &graphic : connectedGraphics()) {
        const std::optional<ConnectionTargetEnds> ends = textLinkEndsOf(*graphic);
        if (ends && textLinkEndText(*ends, ConnectionTargetEnds::kDestinationSpot, true) == this)
            return graphic.get();
    }
    return nullptr;
}

// Mirrors preLinkTextConnector: here the source end has to resolve to this area.
CLVGraphic *CLVTextArea::postLinkTextConnector() const
{
    for (const std::shared_ptr<CLVGraphic> &graphic : connectedGraphics()) {
        const std::optional<ConnectionTargetEnds> ends = textLinkEndsOf(*graphic);
        if (ends && textLinkEndText(*ends, ConnectionTargetEnds::kSourceSpot, false) == this)
            return graphic.get();
    }
    return nullptr;
}

// Goes from the incoming link to its other end, asking there for the outgoing side. Null when
// there is no link, when the other end is not a text area, or when the link leads back to this
// area.
CLVTextArea *CLVTextArea::preLinkTextO() const
{
    const CLVGraphic *link = preLinkTextConnector();
    const std::optional<ConnectionTargetEnds> ends = link ? textLinkEndsOf(*link) : std::nullopt;
    if (!ends)
        return nullptr;
    auto *area = graphicOfKind<CLVTextArea>(textLinkEndText(*ends, ConnectionTargetEnds::kSourceSpot, false));
    return area == this ? nullptr : area;
}

CLVTextArea *CLVTextArea::postLinkTextO() const
{
    const CLVGraphic *link = postLinkTextConnector();
    const std::optional<ConnectionTargetEnds> ends = link ? textLinkEndsOf(*link) : std::nullopt;
    if (!ends)
        return nullptr;
    auto *area = graphicOfKind<CLVTextArea>(textLinkEndText(*ends, ConnectionTargetEnds::kDestinationSpot, true));
    return area == this ? nullptr : area;
}

// This area first, then its successors in link order. The visited set ends the walk if the links
// form a loop: with A to B to C and back to A, starting from B gives B, C, A.
std::vector<CLVTextArea *> CLVTextArea::linkedChainFromHere() const
{
    std::vector<CLVTextArea *> chain;
    std::unordered_set<const CLVTextArea *> visited;
    for (CLVTextArea *area = const_cast<CLVTextArea *>(this); area && visited.insert(area).second;
         area = area->postLinkTextO())
        chain.push_back(area);
    return chain;
}

// Steps back until there is no predecessor. In a closed loop there is no true first area, and the
// walk stops before it would revisit one: with A to B to C and back to A, starting from B gives C.
CLVTextArea *CLVTextArea::firstLinkedArea() const
{
    std::unordered_set<const CLVTextArea *> visited;
    auto *first = const_cast<CLVTextArea *>(this);
    visited.insert(first);
    for (CLVTextArea *previous = first->preLinkTextO(); previous && visited.insert(previous).second;
         previous = previous->preLinkTextO())
        first = previous;
    return first;
}

// Incoming link first, then outgoing, with missing ones left out. The shared pointers keep the
// links alive for a caller that removes them from the document.
std::vector<std::shared_ptr<CLVGraphic>> CLVTextArea::linkedTextConnectors()
{
    std::vector<std::shared_ptr<CLVGraphic>> links;
    for (CLVGraphic *link : {preLinkTextConnector(), postLinkTextConnector()}) {
        if (link)
            links.push_back(link->shared_from_this());
    }
    return links;
}

// Neighbours in the same order as the links. An area that is both predecessor and successor
// appears twice.
std::vector<std::shared_ptr<CLVGraphic>> CLVTextArea::linkedTextObjects()
{
    std::vector<std::shared_ptr<CLVGraphic>> areas;
    for (CLVTextArea *area : {preLinkTextO(), postLinkTextO()}) {
        if (area)
            areas.push_back(area->shared_from_this());
    }
    return areas;
}

std::vector<std::shared_ptr<CLVGraphic>> CLVTextArea::activeTextLinkTargets()
{
    if (!allowTextLink_)
        return {};
    return {shared_from_this()};
}

// --- link commands --------------------------------------------------------------------------------

void CLVTextArea::swapWithUndoAllowTextLink(bool newFlag, bool oldFlag)
{
    GraphicViewHost *view = graphicView();
    // The view is told to redraw twice: here for the selection's extent before the change, and at
    // the end for the extent after it. With just one of them, link handles that vanish or appear
    // could leave stale pixels.
    if (view)
        view->setNeedsDisplayInRect(selectedBounds());
    setAllowTextLink(newFlag);
    if (CLVDocument *document = graphicDocument()) {
        // A weak pointer, so that the undo stack does not keep a deleted area alive; undoing after
        // its deletion does nothing.
        std::weak_ptr<CLVGraphic> weak = weak_from_this();
        document->undoManager().registerUndo(this, [weak, newFlag, oldFlag] {
            // The flags trade places. After a change from false to true, undo calls this with
            // false as the new value, and that call registers the step back to true, which becomes
            // the redo.
            if (const auto graphic = weak.lock())
                static_cast<CLVTextArea &>(*graphic).swapWithUndoAllowTextLink(oldFlag, newFlag);
        });
    }
    // Has to come before selectedBounds() is asked again, or the second redraw would use the
    // extent cached under the old flag.
    setSelectedBoundsValid(false);
    if (view)
        view->setNeedsDisplayInRect(selectedBounds());
}

void CLVTextArea::removeTextLinkedConnectors()
{
    CLVDocument *document = graphicDocument();
    if (!document)
        return;
    // The list is a separate copy, so removing a link does not disturb the connected graphics
    // while they are being walked. A link that is allowed to dangle stays in the document.
    for (const std::shared_ptr<CLVGraphic> &link : linkedTextConnectors()) {
        const auto *connector = roleOf<ConnectorRole>(link.get());
        if (connector && !connector->allowToDangle())
            document->removeGraphic(link);
    }
}

// --- link targets ---------------------------------------------------------------------------------

CLVGraphic *CLVTextArea::preTextLinkTargetForPoint(Point point, CLVGraphic *source)
{
    // An area takes a link in when links are allowed, its incoming side is free, the point is on
    // it and the source is another graphic.
    if (source == this || !allowTextLink_ || preLinkTextConnector() || !graphicIsUnderPoint(point))
        return nullptr;
    // Linking the source on to this area must not close a cycle.
    for (const CLVTextArea *area : linkedChainFromHere()) {
        // If A already links to B, dragging a link from B on to A finds B in the chain that starts
        // at A and is refused.
        if (area == source)
            return nullptr;
    }
    return this;
}

// The counterpart for a link pulled backwards: this area would become the source, so its outgoing
// side has to be free.
CLVGraphic *CLVTextArea::postTextLinkTargetForPoint(Point point, CLVGraphic *destination)
{
    if (destination == this || !allowTextLink_ || postLinkTextConnector() || !graphicIsUnderPoint(point))
        return nullptr;
    std::unordered_set<const CLVTextArea *> visited{this};
    // Here the cycle check runs upstream: a destination that already leads to this area would
    // close a loop. Starting the visited set with this area ends the walk if the existing links
    // already form one.
    for (const CLVTextArea *area = preLinkTextO(); area && visited.insert(area).second; area = area->preLinkTextO()) {
        if (area == destination)
            return nullptr;
    }
    return this;
}

// Tests just the point; -1 means it misses the area. Whether links are allowed or the side is
// taken is decided by preTextLinkTargetForPoint.
Index CLVTextArea::inLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &)
{
    return graphicIsUnderPoint(point) ? kInLinkConnectionIndex : -1;
}

Index CLVTextArea::outLinkConnectionIndexForPoint(Point point, const CLVConnectorSpec &)
{
    return graphicIsUnderPoint(point) ? kOutLinkConnectionIndex : -1;
}

bool CLVTextArea::isLinkKnob(Index knob)
{
    return allowTextLink_ && (knob == kTextLinkInKnob || knob == kTextLinkOutKnob);
}

// Tells whether a new link may start at the knob, which requires that side to be free. It does not
// look at allowTextLink_; isLinkKnob does that.
bool CLVTextArea::textLinkAllowedToKnob(Index knob)
{
    if (knob == kTextLinkOutKnob)
        return postLinkTextConnector() == nullptr;
    if (knob == kTextLinkInKnob)
        return preLinkTextConnector() == nullptr;
    return false;
}

// --- connection points ----------------------------------------------------------------------------

Index CLVTextArea::maxConnectionsForConnectorSpec(const CLVConnectorSpec &connectorSpec)
{
    // One point for the incoming link and one for the outgoing; other connectors get the points of
    // the bounds.
    return isTextLinkSpecOfArea(connectorSpec) ? 2 : boundsMaxConnectionsForConnectorSpec(connectorSpec);
}

Point CLVTextArea::pointForConnectionIndex(Index index, const CLVConnectorSpec &connectorSpec)
{
    if (!isTextLinkSpecOfArea(connectorSpec))
        return boundsPointForConnectionIndex(index, connectorSpec);
    // The link ends sit on the same turned points as the link handles, so a link follows when the
    // box is resized or turned.
    if (index == kInLinkConnectionIndex)
        return rotatedPointForKnob(kTextLinkInKnob);
    if (index == kOutLinkConnectionIndex)
        return rotatedPointForKnob(kTextLinkOutKnob);
    return {};
}

// For a text link this picks a side, not merely the nearer point: a graphic already attached here
// keeps its side, and distance decides for the rest.
Index CLVTextArea::connectionIndexNearestPoint(Point point, const CLVConnectorSpec &connectorSpec,
                                               const CLVGraphic *excludingGraphic)
{
    if (!isTextLinkSpecOfArea(connectorSpec))
        return nearestConnectionIndex(point, connectorSpec, excludingGraphic);
    // An area is no candidate for a connection to itself.
    if (excludingGraphic == this)
        return -1;
    if (excludingGraphic) {
        if (const auto *role = roleOf<ConnectionTargetRole>(excludingGraphic)) {
            const ConnectionTargetEnds ends = role->connectionTargetEnds();
            // The destination is asked first, so a path with both ends on this area is given the
            // incoming point.
            if (ends.targetGraphicForSpot(ConnectionTargetEnds::kDestinationSpot).get() == this)
                return kInLinkConnectionIndex;
            if (ends.targetGraphicForSpot(ConnectionTargetEnds::kSourceSpot).get() == this)
                return kOutLinkConnectionIndex;
        }
    }
    const Point in = rotatedPointForKnob(kTextLinkInKnob);
    const Point out = rotatedPointForKnob(kTextLinkOutKnob);
    const double toIn = std::hypot(in.x - point.x, in.y - point.y);
    const double toOut = std::hypot(out.x - point.x, out.y - point.y);
    // Equal distances go to the outgoing point.
    return toIn < toOut ? kInLinkConnectionIndex : kOutLinkConnectionIndex;
}

void CLVTextArea::unRegisterConnectionFromGraphic(const CLVGraphic &graphic)
{
    // Must be found out before the base call, because both lookups search the connected graphics
    // from which the base class is about to unregister this one.
    const bool wasLink = &graphic == preLinkTextConnector() || &graphic == postLinkTextConnector();
    CLVGraphic::unRegisterConnectionFromGraphic(graphic);
    if (wasLink)
        invalidateBoundsWithUndo();
    CLVDocument *document = graphicDocument();
    // Applies whichever graphic was disconnected, not just to links: an area without text is
    // marked once it loses a connection.
    if (document && contents_.text.isEmpty())
        document->markEmptyTextForRemoval(shared_from_this());
}

// --- link handles ---------------------------------------------------------------------------------

double CLVTextArea::linkHandleSideLength() const
{
    return linkHandleSideForHalfHandleWidth(halfHandleWidth());
}

// Returns the handle's bounds whether or not it draws, so the hit test and the target box use
// exactly the geometry that is painted. Both shapes are built around the point in an upright
// position and then turned by the text angle plus the pitch.
Rect CLVTextArea::drawLinkHandleAtPoint(Point point, double pitchRadians, bool outLink, bool draw)
{
    const double a = halfHandleWidth();
    const double s = linkHandleSideForHalfHandleWidth(a);
    const double w = linkHandleStrokeForHalfHandleWidth(a);
    const double px = point.x, py = point.y;
    BezierPath bracket;
    bracket.moveTo({px - w + s, py - s / 2});
    bracket.lineTo({px - w, py - s / 2});
    bracket.lineTo({px - w, py + s / 2});
    bracket.lineTo({px - w + s, py + s / 2});
    BezierPath triangle;
    // The outgoing triangle is built pointing to smaller x and callers turn it by pi, so in an
    // upright box both triangles point right: the incoming one towards the box, the outgoing one
    // away from it.
    if (outLink) {
        triangle.moveTo({px - w, py});
        triangle.lineTo({px - w + s, py - s / 2});
        triangle.lineTo({px - w + s, py + s / 2});
    } else {
        triangle.moveTo({px - w + s, py});
        triangle.lineTo({px - w, py - s / 2});
        triangle.lineTo({px - w, py + s / 2});
    }
    triangle.closePath();
    // Brings the point to the origin, turns, and moves back, so the handle spins in place.
    AffineTransform turn = AffineTransform::translation(-px, -py);
    turn.append(AffineTransform::rotationRadians(rotateRadiansText_ + pitchRadians));
    turn.append(AffineTransform::translation(px, py));
    bracket = bracket.transformed(turn);
    triangle = triangle.transformed(turn);
    const Rect bracketBounds = bracket.bounds();
    // The path's bounds leave out the stroke. A full line width on each side covers the half that
    // lies outside the path and the mitred corners even when the bracket is turned.
    const Rect grown{{bracketBounds.origin.x - w, bracketBounds.origin.y - w},
                     {bracketBounds.size.width + 2 * w, bracketBounds.size.height + 2 * w}};
    const Rect handleRect = rectUnion(grown, triangle.bounds());
    GraphicsContext *context = GraphicsContext::current();
    // Measuring needs no graphics context, so hit tests work outside a drawing pass.
    if (!draw || !context)
        return handleRect;
    const DocumentControllerHost *controller = graphicController();
    const GraphicsColor color = documentServices().theme.color(kTextLinkHandleThemeColor, !controller || controller->windowIsMain());
    bracket.setLineWidth(w);
    bracket.setLineCapStyle(outLink ? LineCap::Round : LineCap::Butt);
    bracket.setLineJoinStyle(outLink ? LineJoin::Round : LineJoin::Miter);
    context->setStrokeColor(color);
    context->strokePath(bracket);
    context->setFillColor(color);
    context->fillPath(triangle);
    return handleRect;
}

// Gives 0 when links are not allowed, so hidden handles cannot be hit.
Index CLVTextArea::linkKnobUnderPoint(Point point)
{
    if (!allowTextLink_)
        return 0;
    // The out-link handle first, as it is the one a link is usually pulled from.
    if (rectContainsPoint(drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkOutKnob), std::numbers::pi, true, false), point))
        return kTextLinkOutKnob;
    if (rectContainsPoint(drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkInKnob), 0, false, false), point))
        return kTextLinkInKnob;
    return 0;
}

// Points and pitches have to stay the same as in linkKnobUnderPoint. The points are already
// turned, so this expects a context without the text rotation.
void CLVTextArea::drawLinkHandlesInView(GraphicViewHost *)
{
    if (!allowTextLink_)
        return;
    drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkInKnob), 0, false, true);
    drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkOutKnob), std::numbers::pi, true, true);
}

void CLVTextArea::drawLinkTargetBoxInView(GraphicViewHost *, bool draw, Rect *handleRect)
{
    const double w = editingBoxLineWidth();
    const Rect hidden = hiddenBounds();
    // The negative inset grows the box by half the line width, which puts the stroke's inner edge
    // on the text box. With a line width of 2 the frame is 1 outside and its stroke reaches from 0
    // to 2.
    const Rect box = rectInset(hidden, -w / 2, -w / 2);
    GraphicsContext *context = GraphicsContext::current();
    if (draw && context) {
        context->saveGraphicsState();
        context->concatTransform(textRotationTransform());
        BezierPath frame = BezierPath::withRect(box);
        context->setFillColor(textAreaNamedColor(documentServices().theme, "CLV_Text_LInk_Target", {0.85, 0.92, 1, 0.5}));
        context->fillPath(frame);
        frame.setLineWidth(w);
        context->setStrokeColor(textAreaNamedColor(documentServices().theme, "CLV_Text_Selected_NotEdit_Border", {0.5, 0.5, 0.5, 1}));
        context->strokePath(frame);
        context->restoreGraphicsState();
    }
    // Reports the stroke's outer edge, a full line width outside the box, and passes it through
    // spinBoundsWithRect because the frame is painted under the text rotation. It is filled in
    // even when nothing is drawn.
    if (handleRect)
        *handleRect = spinBoundsWithRect(rectInset(hidden, -w, -w));
}

// Adds the handle of the side the link would attach to, drawn after the box so that it lies on
// top. Another index leaves just the box. The rectangle covers both parts, and the caller may pass
// null for it.
void CLVTextArea::drawLinkTargetBoxInView(GraphicViewHost *view, Index connectionIndex, bool draw, Rect *handleRect)
{
    Rect box;
    drawLinkTargetBoxInView(view, draw, &box);
    if (connectionIndex == kInLinkConnectionIndex)
        box = rectUnion(box, drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkInKnob), 0, false, draw));
    else if (connectionIndex == kOutLinkConnectionIndex)
        box = rectUnion(box, drawLinkHandleAtPoint(rotatedPointForKnob(kTextLinkOutKnob), std::numbers::pi, true, draw));
    if (handleRect)
        *handleRect = box;
}

} // namespace velloran
