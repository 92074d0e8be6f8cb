/*
 * Turns what the user enters on the arc, pie and spiral pages into changes of the focus graphic.
 * The field actions describe an edit as closures that read, test and apply a value, and hand it
 * with their own function to performDetailsFieldEdit. The check box, the report pop-up and the
 * spiral's control parameters register their undo themselves, as a call that puts the old value
 * back. Edits of the outline end in changeShape, while a new center moves the whole graphic. The
 * size field's meaning hangs on the arc report, read at each entry.
 */
#include "ui/details/shapes/DetailsArcActions.h"

#include "application/AppSettingNames.h"
#include "canvas/CLVDocumentController.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentServices.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/layer/CLVLayer.h"
#include "model/properties/DocumentSettingsDefaults.h"
#include "model/shapes/arcs/SpiralDetailsRole.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"


#include <algorithm>
#include <cmath>
#include <iterator>

namespace velloran {

namespace {

// Axis ratios closer than this are one ratio; within kArcCircleTolerance of 1 the axis is round.
constexpr double kAxisRatioChangeLimit = 0.001;
// The arc pages compare with the same 0.0001 when they enable the Orientation field. Keep the two
// equal, so that an arc taken as round here is round there too.
constexpr double kArcCircleTolerance = 0.0001;
// Turns beyond this would build an outline of millions of elements: they start again from 5.
constexpr double kMostSpiralTurns = 1500;
constexpr double kSpiralTurnsAfterTooMany = 5;
// A control parameter's change below this is no change.
constexpr double kSpiralParameterChangeLimit = 0.0005;

// Indexed by selection code less kSpiralControlFirst, so the order is fixed: entry 0 is code 173
// and entry 6, "Flatten Axis", is code 179. The strings are also the keys for localisation.
const char *const kSpiralControlNames[] = {"Master Radius",  "Inside Radius", "Inside Turns", "Outside Radius",
                                           "Outside Turns",  "Flatten Factor", "Flatten Axis", "Turn Segments"};

// The focus graphic with its arc role. It tests true only when the graphic also lies on a layer,
// and the helpers below rely on that: they dereference graphicLayer() without a check of their
// own.
struct ArcFocus {
    CLVGraphic *graphic = nullptr;
    ArcDetailsRole *role = nullptr;
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

ArcFocus arcFocus(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<ArcDetailsRole>();
    return {graphic, graphic ? graphic->role<ArcDetailsRole>() : nullptr};
}

// The same for a spiral's turns and control parameters. Its center, start angle and direction go
// through ArcFocus and the arc actions.
struct SpiralFocus {
    CLVGraphic *graphic = nullptr;
    SpiralDetailsRole *role = nullptr;
    explicit operator bool() const { return graphic && role && graphic->graphicLayer(); }
};

SpiralFocus spiralFocus(const CLVGDetailsDrawer &drawer)
{
    CLVGraphic *graphic = drawer.focusGraphicWithRole<SpiralDetailsRole>();
    return {graphic, graphic ? graphic->role<SpiralDetailsRole>() : nullptr};
}


// Invalidates, changes, rebuilds and announces: the one way every arc edit is applied.
template <class Role, class Change>
void changeShape(CLVGDetailsDrawer &drawer, CLVGraphic &graphic, Role &role, Change &&change)
{
    // Invalidating comes first, while the graphic still has its old outline, so that the area it
    // is about to leave is redrawn. The outline is rebuilt from the changed role before didChange
    // announces it.
    drawer.invalidateGraphic(graphic);
    change(role);
    role.bezCreate();
    graphic.didChange();
}

template <class Change>
void changeArc(CLVGDetailsDrawer &drawer, const ArcFocus &focus, Change &&change)
{
    changeShape(drawer, *focus.graphic, *focus.role, std::forward<Change>(change));
}

// Fills in what the arc edits share; the caller adds the closures. The focus must have tested
// true, as its layer is taken here. The undo name is a Latin-1 key that is localised here, so
// callers pass it untranslated.
DetailsFieldEdit arcEdit(const ArcFocus &focus, DetailsFieldKind kind, const char *undoName)
{
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    return edit;
}

// The arc report's edit of the size field; false for a report that edits nothing here.
bool sizeFieldEdit(CLVGDetailsDrawer &drawer, const ArcFocus &focus, std::int32_t report, DetailsFieldEdit &edit)
{
    // The closures below hold the role by reference and the graphic by pointer, so the edit must
    // not be kept longer than the focus graphic lives.
    ArcDetailsRole &arc = *focus.role;
    const double tolerance = focus.graphic->graphicLayer()->clvScale().inputChangeLimit();
    switch (CLVArcReport(report)) {
    case CLVArcReport::Radius: {
        const double smallest = drawer.smallestLength();
        edit = arcEdit(focus, DetailsFieldKind::Length, "Change arc radius");
        edit.currentValue = [&arc] { return arc.radiusArc(); };
        // The entry is raised to the smallest length before it is compared, just as apply raises
        // it. An entry of 0 on an arc that already has the smallest radius is therefore no change.
        edit.accepts = [&arc, smallest, tolerance](double entered) {
            return std::abs(std::max(smallest, entered) - arc.radiusArc()) > tolerance;
        };
        edit.apply = [&drawer, focus, smallest](double entered) {
            changeArc(drawer, focus, [&](ArcDetailsRole &changed) { changed.setRadiusArc(std::max(smallest, entered)); });
        };
        return true;
    }
    case CLVArcReport::Length:
    case CLVArcReport::Chord: {
        // The entry is taken as typed (the solver raises it to its tolerance); undo solves for the
        // old measure again. A length needs a radius above the smallest length.
        const bool length = CLVArcReport(report) == CLVArcReport::Length;
        const double smallest = drawer.smallestLength();
        edit = arcEdit(focus, DetailsFieldKind::Length, length ? "Change arc length" : "Change arc chord");
        edit.currentValue = [&arc, length] { return length ? arc.arcLength() : arc.chord(); };
        // The entry itself is not looked at. A chord is always accepted, a length only while the
        // radius is above the smallest length.
        edit.accepts = [&arc, length, smallest](double) { return !length || arc.radiusArc() > smallest; };
        edit.apply = [&drawer, focus, length](double entered) {
            changeArc(drawer, focus, [length, entered](ArcDetailsRole &changed) {
                length ? changed.setArcLength(entered) : changed.setChord(entered);
            });
        };
        return true;
    }
    case CLVArcReport::Angle:
        edit = arcEdit(focus, DetailsFieldKind::Angle, "Change arc included angle");
        edit.currentValue = [&arc] { return arcIncludedAngle(arc); };
        edit.apply = [&drawer, focus](double entered) {
            changeArc(drawer, focus, [entered](ArcDetailsRole &changed) {
                // The end moves along the arc's own direction, so that it sweeps the entry.
                const double change = entered - arcIncludedAngle(changed);
                changed.setEndAngleArc(normalizeAngle(changed.endAngleArc() + (changed.clockwiseArc() ? change : -change)));
            });
        };
        return true;
    case CLVArcReport::Median:
        edit = arcEdit(focus, DetailsFieldKind::Angle, "Change arc median angle");
        edit.currentValue = [&arc] { return arc.middleAngleArc(); };
        edit.apply = [&drawer, focus](double entered) {
            changeArc(drawer, focus, [entered](ArcDetailsRole &changed) {
                // The turn is taken once, before either end moves, since the middle angle depends
                // on both. Adding it to both ends keeps the sweep: 0 to 90 degrees has its middle
                // at 45, so an entry of 60 turns the arc by 15, to 15 and 105.
                const double turn = entered - changed.middleAngleArc();
                changed.setStartAngleArc(normalizeAngle(changed.startAngleArc() + turn));
                changed.setEndAngleArc(normalizeAngle(changed.endAngleArc() + turn));
            });
        };
        return true;
    }
    // Reached for a report number without a case above; the edit is then left as it came.
    return false;
}

// Shared by both center fields: alongX picks the coordinate that is read and changed, the other
// one stays. The self argument is the public action that was called, passed on to
// performDetailsFieldEdit.
void changeArcCenter(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool alongX, const char *undoName,
                     DetailsFieldActionFunction self)
{
    const ArcFocus focus = arcFocus(drawer);
    if (!focus)
        return;
    DetailsFieldEdit edit = arcEdit(focus, alongX ? DetailsFieldKind::XPosition : DetailsFieldKind::YPosition, undoName);
    ArcDetailsRole &arc = *focus.role;
    edit.currentValue = [&arc, alongX] { return alongX ? arc.centerArc().x : arc.centerArc().y; };
    edit.apply = [&drawer, focus, alongX](double position) {
        CLVGraphic &graphic = *focus.graphic;
        // The entry is a position, but the graphic is moved by a vector, so the distance is worked
        // out before anything moves. With the center at x 40, an entry of 55 gives dx 15 and dy 0.
        // The arc moves as a whole, so its radius and angles need no edit and bezCreate is not
        // called here.
        const Point center = focus.role->centerArc();
        const double dx = alongX ? position - center.x : 0;
        const double dy = alongX ? 0 : position - center.y;
        drawer.invalidateGraphic(graphic);
        graphic.makeBoundsValid();
        graphic.moveBy(dx, dy);
        graphic.didMoveWithVector(dx, dy);
        graphic.didChange();
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Serves the start angle, the end angle and the orientation, which differ only in the getter and
// setter passed in. Both work in radians, and the getter and setter must belong to the same angle,
// or undo would put back another one's value.
void changeArcAngle(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, const char *undoName,
                    DetailsFieldActionFunction self, double (ArcDetailsRole::*get)() const,
                    void (ArcDetailsRole::*set)(double))
{
    const ArcFocus focus = arcFocus(drawer);
    if (!focus)
        return;
    DetailsFieldEdit edit = arcEdit(focus, DetailsFieldKind::Angle, undoName);
    ArcDetailsRole &arc = *focus.role;
    edit.currentValue = [&arc, get] { return (arc.*get)(); };
    edit.apply = [&drawer, focus, set](double radians) {
        changeArc(drawer, focus, [set, radians](ArcDetailsRole &changed) { (changed.*set)(radians); });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// Edits one axis ratio and leaves the other. When the edit makes both ratios 1 within the
// tolerance, the orientation is first moved into the start and end angles, so that the arc keeps
// its place on the circle.
void changeAxisRatio(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool xAxis, const char *undoName,
                     DetailsFieldActionFunction self)
{
    const ArcFocus focus = arcFocus(drawer);
    CLVDocument *document = drawer.document();
    if (!focus || !document)
        return;
    DetailsFieldEdit edit = arcEdit(focus, DetailsFieldKind::Ratio, undoName);
    ArcDetailsRole &arc = *focus.role;
    edit.currentValue = [&arc, xAxis] { return xAxis ? arc.axesArc().x : arc.axesArc().y; };
    edit.accepts = [&arc, xAxis](double entered) {
        const double current = xAxis ? arc.axesArc().x : arc.axesArc().y;
        // Compared after raising to the least ratio, as apply does: an entry of 0 on an axis
        // already at kMinAxesArcLimit changes nothing.
        return std::abs(std::max(kMinAxesArcLimit, entered) - current) > kAxisRatioChangeLimit;
    };
    edit.apply = [&drawer, focus, xAxis](double entered) {
        ArcDetailsRole &changed = *focus.role;
        const double ratio = std::max(kMinAxesArcLimit, entered);
        const double other = xAxis ? changed.axesArc().y : changed.axesArc().x;
        // Both axes must be round. Setting x to 1 while y is 0.5 leaves an ellipse, whose
        // orientation still counts and is kept.
        if (std::abs(ratio - 1) <= kArcCircleTolerance && std::abs(other - 1) <= kArcCircleTolerance) {
            // A circle has no orientation: its turn goes into the angles, each a step of its own
            // in this one group.
            const double orientation = changed.orientationArc();
            // Both new angles are computed before the actions below set the orientation to 0; read
            // afterwards, the turn would be lost. An orientation of 30 degrees with an arc from 10
            // to 100 becomes orientation 0 with an arc from 40 to 130.
            const double start = normalizeAngle(changed.startAngleArc() + orientation);
            const double end = normalizeAngle(changed.endAngleArc() + orientation);
            const CLVLayer &layer = *focus.graphic->graphicLayer();
            // Builds the input the angle actions expect from a value in radians: the number as the
            // field would show it, and the model value beside it.
            const auto shown = [&drawer, &layer](double radians) {
                return DetailsFieldInput{detailsFieldValue(drawer, radians, DetailsFieldKind::Angle, layer), radians};
            };
            arcAxesTextFieldAction(drawer, shown(0));
            arcStartAngleTextFieldAction(drawer, shown(start));
            arcEndAngleTextFieldAction(drawer, shown(end));
        }
        // Runs after the folding, through changeShape, so the outline is last rebuilt with the new
        // ratio and the folded angles together. The other ratio is read from the role at that
        // moment.
        changeArc(drawer, focus, [xAxis, ratio](ArcDetailsRole &role) {
            const Point axes = role.axesArc();
            role.setAxesArc(xAxis ? Point{ratio, axes.y} : Point{axes.x, ratio});
        });
    };
    // Named last, the ratio names the whole group, the folded angles included.
    if (performDetailsFieldEdit(drawer, input, self, edit))
        documentContextOf(document)->undoManager().setActionName(edit.undoName);
}

// The turns a typed number gives, with the stop turn the spiral has.
double limitedTurns(double turns, double stop)
{
    // The turns must stay ahead of the stop turn, so the lower bound depends on the spiral. With a
    // stop turn of 3, an entry of 2 becomes 3 plus kMinSpiralTurnDelta, and 2000 becomes 5. With a
    // stop turn of 10, 2000 becomes 10 plus the delta, since 5 would lie below the stop.
    const double least = stop + kMinSpiralTurnDelta;
    turns = std::max(turns, least);
    return turns > kMostSpiralTurns ? std::max(kSpiralTurnsAfterTooMany, least) : turns;
}

double limitedStopTurn(double stop, double turns)
{
    // The upper bound is applied last and so has the final say. For a spiral of 8 turns, an entry
    // of -1 gives 0 and an entry of 12 gives 8 less kMinSpiralTurnDelta.
    return std::min(std::max(stop, 0.0), turns - kMinSpiralTurnDelta);
}

void changeSpiralTurn(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, bool stop, DetailsFieldActionFunction self)
{
    const SpiralFocus focus = spiralFocus(drawer);
    if (!focus)
        return;
    SpiralDetailsRole &spiral = *focus.role;
    DetailsFieldEdit edit;
    edit.kind = DetailsFieldKind::Number;
    edit.layer = focus.graphic->graphicLayer();
    edit.undoName = clvLocalizedString(stop ? QStringLiteral("Change Spiral Stop") : QStringLiteral("Change Spiral Turns"));
    // Both accepts and apply go through this one limit, so an out-of-range entry that ends at the
    // present value is no change. Each field is limited by the other's present value, read when
    // the closure runs.
    const auto limited = [&spiral, stop](double entered) {
        return stop ? limitedStopTurn(entered, spiral.turns()) : limitedTurns(entered, spiral.stopTurn());
    };
    const auto present = [&spiral, stop] { return stop ? spiral.stopTurn() : spiral.turns(); };
    edit.currentValue = present;
    // Turns are compared in degrees of turning.
    const double tolerance = focus.graphic->graphicLayer()->clvScale().inputChangeLimitDegrees();
    edit.accepts = [limited, present, tolerance](double entered) {
        // One turn is 360 degrees, so a difference of 0.01 turns is compared as 3.6 degrees.
        return std::abs(limited(entered) - present()) * 360 > tolerance;
    };
    edit.apply = [&drawer, focus, limited, stop](double entered) {
        const double value = limited(entered);
        changeShape(drawer, *focus.graphic, *focus.role, [stop, value](SpiralDetailsRole &changed) {
            stop ? changed.setStopTurn(value) : changed.setTurns(value);
        });
    };
    performDetailsFieldEdit(drawer, input, self, edit);
}

// How a control parameter's field reads and shows it.
DetailsFieldKind spiralParameterKind(std::int32_t selection)
{
    // Codes 175, 177 and 180, two turn counts and the segments, fall to plain numbers.
    // SpiralPage::reportParameter sorts the codes the same way; change both together, or the field
    // would show one unit and read another.
    switch (selection) {
    case 173:
        return DetailsFieldKind::Length;
    case 174:
    case 176:
    case 178:
        return DetailsFieldKind::Ratio;
    case 179:
        return DetailsFieldKind::Angle;
    default:
        return DetailsFieldKind::Number;
    }
}

// The parameter's own value (points, a fraction, degrees, a number) for one in the model's terms
// of its field kind, and back.
double spiralParameterFromModel(std::int32_t selection, double model)
{
    // Only the flatten axis differs: the angle field works in radians while the role keeps
    // degrees, so a model value of pi/2 becomes 90.
    return selection == kSpiralControlFlattenAxis ? degreesFromRadians(model) : model;
}

double spiralParameterToModel(std::int32_t selection, double value)
{
    return selection == kSpiralControlFlattenAxis ? radiansFromDegrees(value) : value;
}

} // namespace

double arcIncludedAngle(const ArcDetailsRole &arc)
{
    const double middle = arc.middleAngleArc();
    const double half = arc.clockwiseArc() ? angleDifference(arc.endAngleArc(), middle)
                                           : angleDifference(arc.startAngleArc(), middle);
    // Half the sweep is measured from the middle and then doubled, which also serves arcs of more
    // than half a turn: with a middle of 135 and an end of 270 degrees, the half is 135 and the
    // result 270. A full turn normalises to 0.
    return normalizeAngle(2 * half);
}

std::int32_t detailsArcReport(const CLVDocument *document)
{
    const DocumentSettingsDefaults *defaults = documentServicesOf(document).settingsDefaults;
    return defaults ? defaults->arcReport() : 0;
}

void arcClockwiseCheckboxAction(CLVGDetailsDrawer &drawer, bool clockwise)
{
    const ArcFocus focus = arcFocus(drawer);
    CLVDocument *document = drawer.document();
    // Returning for the present state also makes the undo value below correct: once past this
    // test, the old state must be the opposite of the new one.
    if (!focus || !document || focus.role->clockwiseArc() == clockwise)
        return;
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The closure holds the drawer, not the arc, so undo looks up the focus again. Running the
    // action from undo registers the opposite call in its turn.
    undo.registerUndo(target, [target, old = !clockwise] { arcClockwiseCheckboxAction(*target, old); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Clockwise")));
    changeArc(drawer, focus, [clockwise](ArcDetailsRole &arc) { arc.setClockwiseArc(clockwise); });
}

void arcRadiusTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    const ArcFocus focus = arcFocus(drawer);
    const std::int32_t report = detailsArcReport(drawer.document());
    DetailsFieldEdit edit;
    if (focus && sizeFieldEdit(drawer, focus, report, edit)) {
        // The sync at the end refreshes the drawer in every case, also without a focus arc or with
        // an unknown report, so no separate reload is asked for.
        edit.reloadWhenUnchanged = false;
        performDetailsFieldEdit(drawer, input, &arcRadiusTextFieldAction, edit);
    }
    // The field shows what the arc now has, whatever the entry did.
    drawer.syncGDetailsDrawer();
}

void arcXCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeArcCenter(drawer, input, true, "Change X Center Arc", &arcXCenterTextFieldAction);
}

void arcYCenterTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeArcCenter(drawer, input, false, "Change Y Center Arc", &arcYCenterTextFieldAction);
}

void arcStartAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeArcAngle(drawer, input, "Change Start Angle", &arcStartAngleTextFieldAction, &ArcDetailsRole::startAngleArc,
                   &ArcDetailsRole::setStartAngleArc);
}

void arcEndAngleTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeArcAngle(drawer, input, "Change End Angle", &arcEndAngleTextFieldAction, &ArcDetailsRole::endAngleArc,
                   &ArcDetailsRole::setEndAngleArc);
}

void arcAxesTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeArcAngle(drawer, input, "Change Arc Orientation", &arcAxesTextFieldAction, &ArcDetailsRole::orientationArc,
                   &ArcDetailsRole::setOrientationArc);
}

void arcXElipticalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeAxisRatio(drawer, input, true, "Change Arc Major Eliptical", &arcXElipticalTextFieldAction);
}

void arcYElipticalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeAxisRatio(drawer, input, false, "Change Arc Minor Eliptical", &arcYElipticalTextFieldAction);
}

void arcReportPopupAction(CLVGDetailsDrawer &drawer, const QString &title)
{
    // The present report is read before the swap, since its name is what undo must return to. Both
    // names are localised, as swapNewArcReport looks them up that way.
    swapNewArcReport(drawer, title, nameFromArcReport(detailsArcReport(drawer.document()), true));
}

void swapNewArcReport(CLVGDetailsDrawer &drawer, const QString &newName, const QString &oldName)
{
    CLVDocument *document = drawer.document();
    DocumentSettingsDefaults *defaults = documentServicesOf(document).settingsDefaults;
    if (!defaults || !document)
        return;
    defaults->setArcReport(arcReportFromName(newName, true));
    CLVGDetailsDrawer *target = &drawer;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The names change places, so each undo sets the earlier report and registers the way back.
    // The setting belongs to the application, but the step goes on this document's undo manager.
    undo.registerUndo(target, [target, newName, oldName] { swapNewArcReport(*target, oldName, newName); });
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Arc Report")));
    drawer.syncGDetailsDrawer();
}

void spiralTurnsTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeSpiralTurn(drawer, input, false, &spiralTurnsTextFieldAction);
}

void spiralStopTurnTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    changeSpiralTurn(drawer, input, true, &spiralStopTurnTextFieldAction);
}

void changeSpiralParameter(CLVGDetailsDrawer &drawer, std::int32_t selection, const DetailsFieldInput &input)
{
    const SpiralFocus focus = spiralFocus(drawer);
    CLVDocument *document = drawer.document();
    if (!focus || !document || selection < kSpiralControlFirst || selection > kSpiralControlLast)
        return;
    const CLVLayer &layer = *focus.graphic->graphicLayer();
    const DetailsFieldKind kind = spiralParameterKind(selection);
    const double current = focus.role->valueWithParameter(selection);
    // A model value, as undo passes it, is used as it stands and is already in the parameter's own
    // terms: degrees for the flatten axis, not radians. Only a typed entry is converted.
    const double entered = input.modelValue
                               ? *input.modelValue
                               : spiralParameterFromModel(selection, detailsModelValue(drawer, input.entry, kind, layer));
    // verifyValue sees finite numbers only. The test after it catches both an entry that was no
    // number and a verified value that is not finite; the reload then puts the present value back
    // in the field.
    const double value = std::isfinite(entered) ? focus.role->verifyValue(entered, selection) : entered;
    if (!std::isfinite(value)) {
        drawer.loadTabView();
        return;
    }
    if (std::abs(value - current) > kSpiralParameterChangeLimit) {
        // The undo carries plain numbers instead of the field's entry, which may be gone by then.
        // The field's number is converted from the parameter's terms, while current stays in them.
        const double shown = detailsFieldValue(drawer, spiralParameterToModel(selection, current), kind, layer);
        CLVGDetailsDrawer *target = &drawer;
        UndoManager &undo = documentContextOf(document)->undoManager();
        undo.registerUndo(target, [target, selection, shown, current] {
            changeSpiralParameter(*target, selection, DetailsFieldInput{shown, current});
        });
        undo.setActionName(clvLocalizedString(QStringLiteral("Change Spiral Parameter")));
    }
    // The value is set and the outline rebuilt even when the difference was too small to register
    // a step.
    changeShape(drawer, *focus.graphic, *focus.role,
                [selection, value](SpiralDetailsRole &spiral) { spiral.setValue(value, selection); });
}

QString nameFromSpiralControlSelection(std::int32_t selection, bool localize)
{
    if (selection < kSpiralControlFirst || selection > kSpiralControlLast)
        return {};
    const QString name = QString::fromLatin1(kSpiralControlNames[selection - kSpiralControlFirst]);
    return localize ? clvLocalizedString(name) : name;
}

std::int32_t spiralControlSelectionFromString(const QString &name, bool localize)
{
    // Compares with the names in code order, so the lowest code wins if two localised names are
    // equal. The result 0 lies outside 173-180, and both changeSpiralParameter and the spiral page
    // turn it away.
    for (std::int32_t selection = kSpiralControlFirst; selection <= kSpiralControlLast; ++selection) {
        if (nameFromSpiralControlSelection(selection, localize) == name)
            return selection;
    }
    return 0;
}

QStringList spiralControlNameStrings()
{
    QStringList names;
    for (std::int32_t selection = kSpiralControlFirst; selection <= kSpiralControlLast; ++selection)
        names.append(nameFromSpiralControlSelection(selection, true));
    return names;
}

} // namespace velloran
