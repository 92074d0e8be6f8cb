/*
 * Runs the connector page's field actions on the connector in focus. Each action first takes a
 * FocusConnector, then parses its input, and returns early when the focus or input does not fit.
 * The attach and resolution actions edit a copy of the ends and hand it to
 * setConnectionTargetEndsWithUndo, naming the undo step only afterwards. The length and angle
 * actions fill a DetailsFieldEdit whose callbacks read the live path and move one point through
 * placeStraightConnector.
 */
#include "ui/details/groups/DetailsConnectorActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PlaneGeometry.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/ConnectionTargetEnds.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/graphic/CLVConnectorSpec.h"
#include "model/layer/CLVLayer.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace velloran {

namespace {

// The connector angle's smallest change, in degrees.
constexpr double kConnectorAngleMinimumChange = 0.1;

// The connector the drawer shows, asked through its roles: its ends as they stand, its
// undoable change of them, and its path.
struct FocusConnector {
    CLVGraphic *graphic = nullptr;
    ConnectorRole *connector = nullptr;
    // A copy taken when the focus was read, so editing it changes nothing in the drawing; path, by
    // contrast, points at the connector's live path.
    ConnectionTargetEnds ends;
    CLVBezier *path = nullptr;

    [[nodiscard]] bool isAttachedAtSpot(Index spot) const { return ends.targetIndexForSpot(spot) != -1; }
};

// None unless the focused graphic has the connector, target and path roles together, so callers
// can use the pointers without testing them. They do not own the graphic.
std::optional<FocusConnector> focusConnector(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<ConnectorRole>();
    auto *connector = graphic ? graphic->role<ConnectorRole>() : nullptr;
    const auto *ends = graphic ? graphic->role<ConnectionTargetRole>() : nullptr;
    auto *path = graphic ? graphic->role<PathRole>() : nullptr;
    if (!connector || !ends || !path)
        return std::nullopt;
    return FocusConnector{graphic, connector, ends->connectionTargetEnds(), &path->pathGraphic()};
}

// The end takes the graphic (its tag and tag string), or none.
void loadEndGraphic(ConnectionTargetEnds &ends, CLVGraphic *graphic, Index spot)
{
    // The info is loaded first so that its other values, the attach index among them, survive; the
    // caller must fit that index to the new graphic.
    ConnectionTargetInfo info = ends.loadTargetInfo(spot);
    info.graphic = graphic ? graphic->weak_from_this() : std::weak_ptr<CLVGraphic>();
    info.graphicTagString = graphic ? graphic->graphicTagString() : QString();
    info.graphicTag = graphic ? graphic->graphicTag() : 0;
    ends.setTargetInfo(info, spot);
}

void setEndIndex(ConnectionTargetEnds &ends, Index index, Index spot)
{
    ConnectionTargetInfo info = ends.loadTargetInfo(spot);
    info.index = index;
    ends.setTargetInfo(info, spot);
}

// The whole number of an index field; none for text without a digit or a number that is not finite.
std::optional<Index> typedIndex(const DetailsFieldInput &input)
{
    // Only a text entry is checked for digits, so that words such as "None" or "NA" are not
    // evaluated as a number; empty text counts as having none. A stepper's plain double skips this
    // check.
    if (!input.modelValue) {
        const auto *control = std::get_if<const NumericEntryControl *>(&input.entry);
        const std::optional<QString> text = control && *control ? (*control)->entryText() : std::nullopt;
        if (text && std::none_of(text->begin(), text->end(), [](QChar c) { return c.isDigit(); }))
            return std::nullopt;
    }
    const double value = input.modelValue ? *input.modelValue : evaluateNumericInput(input.entry, nullptr);
    // Tested before the cast, because converting a double that the integer type cannot hold is
    // undefined.
    if (!std::isfinite(value) || std::abs(value) > 1e15)
        return std::nullopt;
    // Cuts toward zero: 2.9 gives 2 and -0.5 gives 0, so only -1 or less wraps to the last.
    return Index(std::trunc(value));
}

// A number among `count`: a negative one gives the last, one at or past the count the first.
Index wrapped(Index typed, Index count)
{
    // The count must be above 0; with none, the result would be an index that does not exist. With
    // 4, -1 gives 3, and 4 or 9 gives 0.
    return typed < 0 ? count - 1 : typed < count ? typed : 0;
}

void nameStep(const CLVGDetailsDrawer &drawer, const char *name)
{
    if (CLVDocument *document = drawer.document())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// A connector of one straight segment: element 0 a move or line, element 1 a line.
bool isStraight(const FocusConnector &connector)
{
    const BezierPath &path = connector.path->path();
    // Elements 0 and 1 are read below, so a shorter path must leave here.
    if (path.elementCount() < 2)
        return false;
    const PathElement first = path.elementAt(0);
    return (first == PathElement::MoveTo || first == PathElement::LineTo) && path.elementAt(1) == PathElement::LineTo;
}

Point pointAt(const BezierPath &path, Index index)
{
    return path.elementPoints(index)[0];
}

// The free end moves to the new length or direction; with the end attached, the start moves.
void placeStraightConnector(CLVGDetailsDrawer &drawer, const FocusConnector &connector, double length, double direction)
{
    // The direction is in radians. Both points are copied before either moves. For a start at (0,
    // 0), an end at (10, 0), length 20 and direction 0, a free end goes to (20, 0), while an
    // attached end stays and the start goes to (-10, 0).
    BezierPath &path = connector.path->bezPath();
    const Point start = pointAt(path, 0);
    const Point end = pointAt(path, 1);
    // Comes before the move, while the graphic still has its old extent; didChange follows once
    // the point is set.
    drawer.invalidateGraphic(*connector.graphic);
    const Point along{length * std::cos(direction), length * std::sin(direction)};
    if (connector.isAttachedAtSpot(1)) {
        const std::array<Point, 1> moved{Point{end.x - along.x, end.y - along.y}};
        path.setElementPoints(0, moved);
    } else {
        const std::array<Point, 1> moved{Point{start.x + along.x, start.y + along.y}};
        path.setElementPoints(1, moved);
    }
    connector.graphic->didChange();
}

} // namespace

void connectorAttachIndexActionForSender(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Index spot)
{
    const std::optional<FocusConnector> connector = focusConnector(drawer);
    if (!connector)
        return;
    const ConnectionTargetEnds &target = connector->ends;
    const std::shared_ptr<CLVGraphic> graphic = target.targetGraphicForSpot(spot);
    const std::optional<Index> typed = typedIndex(input);
    // Reloading puts the value in force back into the field in place of the rejected entry.
    if (!graphic || !connector->isAttachedAtSpot(spot) || !typed) {
        drawer.loadTabView();
        return;
    }
    const Index count = graphic->maxConnectionsForConnectorSpec(target.connectorSpec);
    if (count <= 0)
        return;
    const Index index = wrapped(*typed, count);
    // Compared after wrapping, so with 4 points and point 3 in use, typing -1 adds no undo step
    // and the field returns to 3.
    if (index == target.targetIndexForSpot(spot)) {
        drawer.loadTabView();
        return;
    }
    // The connector changes only through the call below, which registers the inverse from its
    // untouched ends.
    ConnectionTargetEnds changed = target;
    setEndIndex(changed, index, spot);
    connector->connector->setConnectionTargetEndsWithUndo(changed, false);
    nameStep(drawer, "Change Connector Attach Index");
}

void connectorAttachGraphicIndexActionForSender(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, Index spot)
{
    const std::optional<FocusConnector> connector = focusConnector(drawer);
    CLVDocument *document = drawer.document();
    const std::optional<Index> typed = typedIndex(input);
    if (!connector || !document || !typed)
        return;
    const ConnectionTargetEnds &target = connector->ends;
    CLVGraphic &self = *connector->graphic;
    const std::shared_ptr<CLVGraphic> attached = target.targetGraphicForSpot(spot);
    // An attached end counts positions in its own graphic's layer, which need not be the
    // connector's layer.
    CLVLayer *layer = attached ? attached->graphicLayer() : editContextOf(document)->activeLayer();
    if (!layer)
        return;
    const CLVGraphic::GraphicList &graphics = layer->graphics();
    const Index count = Index(graphics.size());
    if (count == 0)
        return;
    const std::optional<Index> current = attached ? std::optional<Index>(attached->graphicLayerIndex()) : std::nullopt;
    Index position = wrapped(*typed, count);
    // The connector cannot attach to itself: the position steps on the way it was going.
    if (layer == self.graphicLayer() && position == self.graphicLayerIndex() && count > 1) {
        // A free end has no current position and so steps down. With 5 graphics and the connector
        // at 3, moving from 2 to 3 goes on to 4, and from 4 to 3 goes on to 2. With the connector
        // at 0, stepping down gives -1, which wraps to 4.
        const bool up = current && *current < self.graphicLayerIndex();
        position = wrapped(up ? position + 1 : position - 1, count);
    }
    // Stepping over the connector can lead back here: with two graphics, the connector at 1 and
    // the target at 0, typing 1 becomes 2 and wraps to 0.
    if (current && position == *current)
        return;
    const std::shared_ptr<CLVGraphic> &chosen = graphics[std::size_t(position)];
    // Happens when the connector is alone in the layer, as there was no other position to step to.
    if (chosen.get() == &self) {
        drawer.syncGDetailsDrawer();
        return;
    }
    ConnectionTargetEnds changed = target;
    loadEndGraphic(changed, chosen.get(), spot);
    // The old index may not exist on the new graphic: index 5 on one with 4 points becomes 0, and
    // the -1 of a free end becomes the last point, 3. Without points the index stays as it was.
    const Index points = chosen->maxConnectionsForConnectorSpec(changed.connectorSpec);
    if (points > 0)
        setEndIndex(changed, wrapped(changed.targetIndexForSpot(spot), points), spot);
    connector->connector->setConnectionTargetEndsWithUndo(changed, false);
    nameStep(drawer, "Change Connector Attach Graphic");
}

// This and the next three fix the spot, since a field action receives just the drawer and the
// input. The page gives each one to both a text field and its stepper.
void connectorStartAttachIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    connectorAttachIndexActionForSender(drawer, input, 0);
}

void connectorEndAttachIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    connectorAttachIndexActionForSender(drawer, input, 1);
}

void connectorStartGraphicIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    connectorAttachGraphicIndexActionForSender(drawer, input, 0);
}

void connectorEndGraphicIndexTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    connectorAttachGraphicIndexActionForSender(drawer, input, 1);
}

void connectorPrecisionPopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    // The pop-up shows the localised names; a title of none gives "Halves", as a stored one does.
    std::int32_t resolution = CLVConnectorSpec::connectorResolutionFromName(QString(), false);
    // The range must cover the codes the page lists in its pop-up, and the names must be localised
    // the same way, or a chosen title would fall back to the default. Codes without a name are
    // passed over.
    for (std::int32_t code = -2; code <= 10; ++code) {
        const std::optional<QString> name = CLVConnectorSpec::nameFromConnectorResolution(code, false);
        if (name && clvLocalizedString(*name) == title)
            resolution = code;
    }
    connectorPrecisionAction(drawer, resolution);
}

void connectorPrecisionAction(CLVGDetailsDrawer &drawer, std::int32_t resolution)
{
    const std::optional<FocusConnector> connector = focusConnector(drawer);
    // Choosing the resolution already in force adds no undo step.
    if (!connector || connector->ends.connectorSpec.connectorResolution() == resolution)
        return;
    ConnectionTargetEnds changed = connector->ends;
    changed.connectorSpec.setConnectorResolution(resolution);
    // Passes true where the attach actions pass false: here the attached ends are to be snapped
    // again, not kept at a given index.
    connector->connector->setConnectionTargetEndsWithUndo(changed, true);
    nameStep(drawer, "Change Connector Resolution");
}

void connectorLengthAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const std::optional<FocusConnector> connector = focusConnector(drawer);
    if (!connector || !connector->graphic->graphicLayer() || !isStraight(*connector))
        return;
    const CLVDocumentController *controller = drawer.controller();
    // The floor for an entered length, which keeps the two points apart so that the line still has
    // a direction. With a half handle width of 3 it is 1.5, and entries of 0.2 or -4 both become
    // 1.5. Without a controller it is 0.
    const double smallest = controller ? controller->graphicHalfHandleWidth() / 2 : 0;
    const CLVBezier *path = connector->path;
    const auto length = [path] { return distanceBetweenPoints(pointAt(path->path(), 0), pointAt(path->path(), 1)); };
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Length;
    edit.layer = connector->graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Connector Length"));
    edit.currentValue = length;
    edit.modelFromKindValue = [smallest](double entered) { return std::max(smallest, entered); };
    edit.kindValueFromModel = [](double value) { return value; };
    // Copies the FocusConnector, as the optional is local to this function. The direction is read
    // from the live path when the edit is applied, so only the length changes.
    edit.apply = [&drawer, connector = *connector](double value) {
        placeStraightConnector(drawer, connector, value,
                               angleBetweenPoints(pointAt(connector.path->path(), 0), pointAt(connector.path->path(), 1)));
    };
    performDetailsFieldEdit(drawer, input, connectorLengthAction, edit);
}

void connectorAngleAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const std::optional<FocusConnector> connector = focusConnector(drawer);
    if (!connector || !connector->graphic->graphicLayer() || !isStraight(*connector))
        return;
    // Plain degrees, measured with y up: the direction mirrored about the x axis.
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = connector->graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QStringLiteral("Change Connector Angle"));
    // With 33.33 held and 33.3 entered, the difference of 0.03 degrees counts as no change.
    edit.minimumChange = kConnectorAngleMinimumChange;
    edit.reloadWhenUnchanged = false;
    // A vector of (0, -10) has the direction -90 degrees in path coordinates and reads as 90 here;
    // apply mirrors the entry back the same way.
    edit.currentValue = [path = connector->path] {
        const Point start = pointAt(path->path(), 0);
        const Point end = pointAt(path->path(), 1);
        return reverseAngle(angleOfVector(end.x - start.x, end.y - start.y)) * 180 / kPi;
    };
    edit.apply = [&drawer, connector = *connector](double degrees) {
        // Measured before the point moves, so that the line turns without changing its length.
        const double length = distanceBetweenPoints(pointAt(connector.path->path(), 0), pointAt(connector.path->path(), 1));
        placeStraightConnector(drawer, connector, length, reverseAngle(degrees * kPi / 180));
    };
    performDetailsFieldEdit(drawer, input, connectorAngleAction, edit);
}

} // namespace velloran
