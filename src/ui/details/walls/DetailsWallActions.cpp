/*
 * Turns entries and clicks on the wall pages into edits of the drawer's focus graphic. Geometry
 * edits read the first two path elements as a WallStretch, compute new ends and write them with
 * rewriteStretch; settings edits call a setter of the CLVWallSpec and then post a notification.
 * Typed fields go through performDetailsFieldEdit with closures for the present value and the
 * change, while pop-ups, the check box and the hinge buttons compare and register their undo here.
 * The undo steps made here are registered before the graphic is changed, while the old values are
 * still at hand.
 */
#include "ui/details/walls/DetailsWallActions.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "model/document/CLVDocument.h"
#include "model/layer/CLVLayer.h"
#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"
#include "model/walls/CLVWallSpec.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Indexed by direction code: the order must stay that of wallDirectionOf's results and of kUnit in
// changeWallDirectionWithNumber.
constexpr std::array<const char *, kWallDirectionCount> kWallDirectionNames{"H+", "H-", "V+", "V-"};

// The focus graphic with its wall settings, true when both are there and the graphic lies on a
// layer. The pointers own nothing, as wallFocus drops its shared_ptr on return, so something else
// must keep the graphic alive while they are used.
struct WallFocus {
    CLVGraphic *graphic = nullptr;
    CLVWallSpec *spec = nullptr;
    explicit operator bool() const { return graphic && spec && graphic->graphicLayer(); }
};

WallFocus wallFocus(const CLVGDetailsDrawer &drawer)
{
    const std::shared_ptr<CLVGraphic> graphic = drawer.focusGraphic();
    auto *role = graphic ? graphic->role<WallDetailsRole>() : nullptr;
    return {graphic.get(), role ? &role->wallSpec() : nullptr};
}

// The stretch the geometry actions rewrite: a path that starts with a move and a line.
struct WallStretch {
    CLVBezier *path = nullptr;
    Point p0, p1;
    [[nodiscard]] double dx() const { return p1.x - p0.x; }
    [[nodiscard]] double dy() const { return p1.y - p0.y; }
    [[nodiscard]] double length() const { return std::hypot(dx(), dy()); }
    [[nodiscard]] bool horizontal() const { return std::abs(dx()) > std::abs(dy()); }
};

// Copies the two ends as they are now, so a stretch read before a rewrite still holds the old
// points. Elements after the second are allowed and stay out of the edits.
std::optional<WallStretch> wallStretch(CLVGraphic &graphic)
{
    auto *path = pathGraphicOf(&graphic);
    if (!path || path->bezPath().elementCount() < 2)
        return std::nullopt;
    const BezierPath &outline = path->bezPath();
    if (outline.elementAt(0) != PathElement::MoveTo || outline.elementAt(1) != PathElement::LineTo)
        return std::nullopt;
    return WallStretch{path, outline.elementPoints(0)[0], outline.elementPoints(1)[0]};
}

void rewriteStretch(CLVGDetailsDrawer &drawer, const WallStretch &stretch, Point p0, Point p1)
{
    // Called while the path still holds its old points, so it is the old place that is
    // invalidated.
    drawer.invalidateGraphic(*stretch.path);
    BezierPath &outline = stretch.path->bezPath();
    outline.setElementPoints(0, std::span<const Point>(&p0, 1));
    outline.setElementPoints(1, std::span<const Point>(&p1, 1));
    stretch.path->invalidateBounds();
    stretch.path->didChange();
}

// Undo of a geometry edit puts both ends back exactly. Re-running an action with the old value
// alone would not: a start or length edit squares a slanted stretch, and the old start typed again
// keeps it square. The action's re-invocation is registered first, so it runs after this restore,
// finds its value in place and changes nothing.
void registerStretchRestore(CLVGDetailsDrawer &drawer, const std::shared_ptr<CLVGraphic> &graphic, Point p0, Point p1)
{
    CLVDocument *document = drawer.document();
    if (!document)
        return;
    CLVGDetailsDrawer *target = &drawer;
    // The weak pointer keeps the undo step from holding the graphic alive; once the graphic is
    // gone, or its path no longer starts with a move and a line, the step does nothing.
    document->undoManager().registerUndo(target, [target, weak = std::weak_ptr<CLVGraphic>(graphic), p0, p1] {
        const std::shared_ptr<CLVGraphic> restored = weak.lock();
        const std::optional<WallStretch> stretch = restored ? wallStretch(*restored) : std::nullopt;
        if (!stretch)
            return;
        // The present ends are registered before they are overwritten, so undoing makes the step
        // that Redo runs, and redoing the next Undo.
        registerStretchRestore(*target, restored, stretch->p0, stretch->p1);
        rewriteStretch(*target, *stretch, p0, p1);
    });
}

// A geometry edit: the present value and the new end points of an entry, from the stretch.
struct StretchEdit {
    DetailsFieldKind kind;
    const char *undoName;
    double (*current)(const WallStretch &);
    std::pair<Point, Point> (*moved)(const WallStretch &, double entered, double smallest);
};

// Gathers the closures for one field and leaves running them to performDetailsFieldEdit. self is
// the calling action, handed on so that it can be invoked again for undo.
void editStretch(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                 const StretchEdit &change)
{
    const WallFocus focus = wallFocus(drawer);
    // The closures below dereference wallStretch without a test, so a path of another shape has to
    // stop here.
    if (!focus || !wallStretch(*focus.graphic))
        return;
    const std::shared_ptr<CLVGraphic> owner = drawer.focusGraphic();
    const CLVDocumentController *controller = drawer.controller();
    // A half width of 3 gives 1.5; without a controller the lower limit is 0.
    const double smallest = controller ? controller->graphicHalfHandleWidth() / 2 : 0;
    CLVGraphic *graphic = focus.graphic;
    DetailsFieldEdit edit;
    edit.kind = change.kind;
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(change.undoName));
    edit.currentValue = [graphic, change] { return change.current(*wallStretch(*graphic)); };
    if (change.kind == DetailsFieldKind::Length) {
        // The length is raised to the smallest before it is compared.
        const double tolerance = edit.layer->clvScale().inputChangeLimit();
        // With a smallest of 2 and a stretch already 2 long, an entry of 1 is raised to 2 and
        // differs by 0, so it is no change; compared as typed it would count as an edit that moves
        // nothing.
        edit.accepts = [graphic, smallest, tolerance](double entered) {
            return std::abs(std::max(entered, smallest) - wallStretch(*graphic)->length()) > tolerance;
        };
    }
    edit.apply = [&drawer, graphic, owner, change, smallest](double entered) {
        const WallStretch stretch = *wallStretch(*graphic);
        registerStretchRestore(drawer, owner, stretch.p0, stretch.p1);
        const auto [p0, p1] = change.moved(stretch, entered, smallest);
        rewriteStretch(drawer, stretch, p0, p1);
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// The walls palette shows the settings the drawer changed.
void postWallSpecChange(CLVGDetailsDrawer &drawer)
{
    if (CLVDocument *document = drawer.document())
        NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kWallSpecDidChangeNotification),
                                                                 document);
}

// An edit of one number of the wall's settings.
void editSpec(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
              DetailsFieldKind kind, const char *undoName, double (CLVWallSpec::*get)() const,
              void (CLVWallSpec::*set)(double), double toModel = 1)
{
    const WallFocus focus = wallFocus(drawer);
    if (!focus)
        return;
    CLVWallSpec *spec = focus.spec;
    CLVGraphic *graphic = focus.graphic;
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    // The stored number is multiplied by toModel for the comparison, and an entry is divided by it
    // for the setter: with kDegreesToRadians, 90 degrees are compared as about 1.571, and an entry
    // of 1.571 is stored as about 90.
    edit.currentValue = [spec, get, toModel] { return (spec->*get)() * toModel; };
    edit.apply = [&drawer, graphic, spec, set, toModel](double entered) {
        drawer.invalidateGraphic(*graphic);
        (spec->*set)(entered / toModel);
        graphic->didChange();
        postWallSpecChange(drawer);
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Registers the undo, names the step (unless no name is given) and applies a change of the wall's
// settings.
template <class Undo, class Change>
void changeSpecWithUndo(CLVGDetailsDrawer &drawer, const WallFocus &focus, const char *undoName, Undo &&undo,
                        Change &&change)
{
    // Without a document there is no undo manager, and the change is not made at all.
    CLVDocument *document = drawer.document();
    if (!document)
        return;
    UndoManager &undoManager = document->undoManager();
    undoManager.registerUndo(&drawer, std::forward<Undo>(undo));
    if (undoName)
        undoManager.setActionName(clvLocalizedString(QString::fromLatin1(undoName)));
    drawer.invalidateGraphic(*focus.graphic);
    change(*focus.spec);
    focus.graphic->didChange();
    postWallSpecChange(drawer);
}

constexpr double kDegreesToRadians = std::numbers::pi / 180;

} // namespace

std::optional<QString> wallDirectionName(int code, bool localize)
{
    if (code < 0 || code >= kWallDirectionCount)
        return std::nullopt;
    const QString name = QString::fromLatin1(kWallDirectionNames[std::size_t(code)]);
    return localize ? clvLocalizedString(name) : name;
}

int wallDirectionFromName(const QString &name, bool localize)
{
    for (int code = 0; code < kWallDirectionCount; ++code) {
        if (wallDirectionName(code, localize) == name)
            return code;
    }
    return 0;
}

const QStringList &wallDirectionNames()
{
    // Kept for the life of the program, so the names stay as localised at the first call. The item
    // order equals the codes, which lets the pop-up pass its index on as a direction.
    static const QStringList names = [] {
        QStringList list;
        for (int code = 0; code < kWallDirectionCount; ++code)
            list << *wallDirectionName(code, true);
        return list;
    }();
    return names;
}

// From (0, 0), an end at (30, -10) gives 0, since 30 > 10 and dx is positive, and one at (5, -20)
// gives 2. Two equal points fall through both tests to 3.
int wallDirectionOf(Point p0, Point p1)
{
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    if (std::abs(dx) > std::abs(dy))
        return dx > 0 ? 0 : 1;
    return dy < 0 ? 2 : 3;
}

// Moves the start and takes the end along. A level stretch from (10, 0) to (40, 0) with 15 entered
// becomes (15, 0) to (45, 0), its length kept. One taller than wide gets both x values set to the
// entry: (0, 0) to (10, 40) with 5 becomes (5, 0) to (5, 40), upright.
void wallSpecXStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editStretch(drawer, input, &wallSpecXStartTextFieldAction,
                {DetailsFieldKind::XPosition, "Change Wall Start X", [](const WallStretch &s) { return s.p0.x; },
                 [](const WallStretch &s, double x, double) {
                     Point p1 = s.p1;
                     if (std::abs(s.dy()) > std::abs(s.dx()))
                         p1.x = x;
                     else
                         p1.x = s.p1.x > s.p0.x ? x + s.length() : x - s.length();
                     return std::pair{Point{x, s.p0.y}, p1};
                 }});
}

// The counterpart along y: the end stays on the side of the start where it was. From (0, 10) to
// (0, -20) with 12 entered, the end goes to 12 - 30 = -18. A stretch wider than tall has both y
// values set to the entry, which makes it level.
void wallSpecYStartTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editStretch(drawer, input, &wallSpecYStartTextFieldAction,
                {DetailsFieldKind::YPosition, "Change Wall Start Y", [](const WallStretch &s) { return s.p0.y; },
                 [](const WallStretch &s, double y, double) {
                     Point p1 = s.p1;
                     if (std::abs(s.dx()) > std::abs(s.dy()))
                         p1.y = y;
                     else
                         p1.y = s.p1.y > s.p0.y ? y + s.length() : y - s.length();
                     return std::pair{Point{s.p0.x, y}, p1};
                 }});
}

// The start stays put and the end moves along the longer axis, on its present side: (10, 5) to
// (40, 5) with 20 entered ends at (30, 5). Entries of zero or below come out as the smallest
// length. A stretch of no length counts as vertical and grows toward smaller y.
void wallSpecLengthTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editStretch(drawer, input, &wallSpecLengthTextFieldAction,
                {DetailsFieldKind::Length, "Change Wall Length", [](const WallStretch &s) { return s.length(); },
                 [](const WallStretch &s, double entered, double smallest) {
                     const double length = std::max(entered, smallest);
                     Point p1 = s.p1;
                     if (s.horizontal())
                         p1.x = s.p0.x < s.p1.x ? s.p0.x + length : s.p0.x - length;
                     else
                         p1.y = s.p0.y < s.p1.y ? s.p0.y + length : s.p0.y - length;
                     return std::pair{s.p0, p1};
                 }});
}

void changeWallDirectionWithNumber(CLVGDetailsDrawer &drawer, int direction)
{
    const WallFocus focus = wallFocus(drawer);
    const std::optional<WallStretch> stretch = focus ? wallStretch(*focus.graphic) : std::nullopt;
    CLVDocument *document = drawer.document();
    if (!stretch || !document || direction < 0 || direction >= kWallDirectionCount)
        return;
    const int old = wallDirectionOf(stretch->p0, stretch->p1);
    // A slanted stretch that already points mostly this way is left slanted; the page is reloaded
    // to show the present state.
    if (old == direction) {
        drawer.loadTabView();
        return;
    }
    // Undo runs the direction action with the old code, which puts the end back along that axis.
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = document->undoManager();
    // Registered before the restore, so it runs after it: the restore has put the old ends back,
    // old is then the present direction, and the call ends in the reload above without a further
    // undo step.
    undo.registerUndo(target, [target, old] { changeWallDirectionWithNumber(*target, old); });
    registerStretchRestore(drawer, drawer.focusGraphic(), stretch->p0, stretch->p1);
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Wall Direction")));
    // The full slanted length is used: an end 30 across and 40 down from the start is 50 away, and
    // direction 0 puts it at +50 in x.
    const double length = stretch->length();
    static constexpr std::array<Point, kWallDirectionCount> kUnit{Point{1, 0}, Point{-1, 0}, Point{0, -1}, Point{0, 1}};
    const Point unit = kUnit[std::size_t(direction)];
    rewriteStretch(drawer, *stretch, stretch->p0, {stretch->p0.x + unit.x * length, stretch->p0.y + unit.y * length});
}

void wallSpecThicknessTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &wallSpecThicknessTextFieldAction, DetailsFieldKind::Length, "Change Wall Thickness",
             &CLVWallSpec::wallThickness, &CLVWallSpec::setWallThickness);
}

// The name has to be a localised one, as the conversion is asked for that; the undo likewise keeps
// the old value as a localised name, because this action takes one.
void setWallSpecWallDimensionWithString(CLVGDetailsDrawer &drawer, const QString &name)
{
    const WallFocus focus = wallFocus(drawer);
    if (!focus)
        return;
    const std::uint32_t dimension = CLVWallSpec::wallDimensionFromString(name, true);
    const std::uint32_t old = focus.spec->wallDimension();
    if (dimension == old) {
        drawer.loadTabView();
        return;
    }
    const QString oldName = CLVWallSpec::wallDimensionName(old, true).value_or(QString());
    CLVGDetailsDrawer *target = &drawer;
    changeSpecWithUndo(
        drawer, focus, "Change Wall Dimension", [target, oldName] { setWallSpecWallDimensionWithString(*target, oldName); },
        [dimension](CLVWallSpec &spec) { spec.setWallDimension(dimension); });
}

// Undo calls this action with the old state, which then differs from the present one again and so
// registers the step back for Redo.
void wallSpecAutomateButtonAction(CLVGDetailsDrawer &drawer, bool on)
{
    const WallFocus focus = wallFocus(drawer);
    if (!focus)
        return;
    const bool old = focus.spec->autoMate();
    if (old == on) {
        drawer.loadTabView();
        return;
    }
    CLVGDetailsDrawer *target = &drawer;
    changeSpecWithUndo(
        drawer, focus, "Change Automate for walls", [target, old] { wallSpecAutomateButtonAction(*target, old); },
        [on](CLVWallSpec &spec) { spec.setAutoMate(on); });
}

// Serves both the window page's "Pane" field and the door page's "Door" field: they edit the same
// setting.
void windowThicknessFractionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &windowThicknessFractionTextFieldAction, DetailsFieldKind::Ratio,
             "Change Thickness Fraction", &CLVWallSpec::windowThicknessFraction, &CLVWallSpec::setWindowThicknessFraction);
}

void windowApproachFractionTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &windowApproachFractionTextFieldAction, DetailsFieldKind::Ratio, "Change Wall Approach",
             &CLVWallSpec::windowApproachFraction, &CLVWallSpec::setWindowApproachFraction);
}

void bayWindowExtendTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &bayWindowExtendTextFieldAction, DetailsFieldKind::Ratio, "Change Baywindow Extend",
             &CLVWallSpec::bayWindowOutFraction, &CLVWallSpec::setBayWindowOutFraction);
}

void bayWindowMiddleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &bayWindowMiddleTextFieldAction, DetailsFieldKind::Ratio, "Change Baywindow Middle",
             &CLVWallSpec::bayWindowAlongFraction, &CLVWallSpec::setBayWindowAlongFraction);
}

void doorAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &doorAngleTextFieldAction, DetailsFieldKind::Angle, "Change Door Angle",
             &CLVWallSpec::doorAngleDegrees, &CLVWallSpec::setDoorAngleDegrees, kDegreesToRadians);
}

void doorSweepTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    editSpec(drawer, input, &doorSweepTextFieldAction, DetailsFieldKind::Angle, "Change Door Sweep",
             &CLVWallSpec::doorArcDegrees, &CLVWallSpec::setDoorArcDegrees, kDegreesToRadians);
}

namespace {

void setDoorHinge(CLVGDetailsDrawer &drawer, bool right)
{
    const WallFocus focus = wallFocus(drawer);
    if (!focus)
        return;
    if (focus.spec->doorHingeRight() == right) {
        drawer.loadTabView();
        return;
    }
    // Undo of a hinge change is the other button's action: there are two sides and this point is
    // reached only when the side really changes, so the other side is the old one.
    CLVGDetailsDrawer *target = &drawer;
    // Undo runs the other side's action: the step keeps the name it was made with, so that Redo
    // names what it does.
    CLVDocument *document = drawer.document();
    const bool replaying = document && (document->undoManager().isUndoing() || document->undoManager().isRedoing());
    const char *undoName = right ? "Set Door Hinge Right" : "Set Door Hinge Left";
    changeSpecWithUndo(
        drawer, focus, replaying ? nullptr : undoName,
        [target, right] { right ? doorHingeLeftButtonAction(*target) : doorHingeRightButtonAction(*target); },
        [right](CLVWallSpec &spec) { spec.setDoorHingeRight(right); });
}

} // namespace

void doorHingeRightButtonAction(CLVGDetailsDrawer &drawer)
{
    setDoorHinge(drawer, true);
}

void doorHingeLeftButtonAction(CLVGDetailsDrawer &drawer)
{
    setDoorHinge(drawer, false);
}

} // namespace velloran
