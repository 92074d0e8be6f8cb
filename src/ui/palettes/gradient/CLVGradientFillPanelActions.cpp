// The gradient palette's edits: the two roads (one fill for all, or one setting in each graphic's
// own fill) and the controls' actions.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "attributes/ColorPropertyList.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/Angles.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The fill stores its angles in radians while the panel's controls work in degrees; 90 comes out
// as about 1.5708.
double gradientRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Builds the getter and setter pair that lets applyGradientFillParameter handle either end colour.
// Both lambdas capture start by value because they outlive this call, and
// setDefaultGradientParameter even keeps a copy of the pair inside an undo step.
CLVGradientFillPanel::GradientParameter gradientColorParameter(bool start)
{
    return {[start](const CLVGradientFill &fill) {
                // A colour that yields no property list is read as a none value, which compares
                // unequal to any real colour.
                const std::optional<PlistDictionary> color =
                    propertyListFromColor(start ? fill.startGradientColor() : fill.endGradientColor());
                return color ? PlistValue(*color) : PlistValue();
            },
            [start](CLVMutableGradientFill &fill, const PlistValue &value) {
                if (start)
                    fill.setStartGradientColor(colorFromPropertyList(value));
                else
                    fill.setEndGradientColor(colorFromPropertyList(value));
            }};
}

// Returns a new fill that differs from the given one in its type. The given fill is const and may
// be shared by several graphics, so it is copied rather than altered.
std::shared_ptr<const CLVGradientFill> gradientFillOfKind(const CLVGradientFill &fill, GradientFillType type)
{
    return std::make_shared<const CLVGradientFill>(CLVMutableGradientFill(fill, type));
}

} // namespace

// Takes the untranslated English text, which serves as the lookup key for the localized name.
// Without an undo manager nothing happens. The edits below call it after their change has been
// applied.
void CLVGradientFillPanel::nameAction(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// The inspected document is the sender, so observers can tell which document's colours changed.
void CLVGradientFillPanel::postColorSpaceChange()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotification),
                                                             inspectingDocument().get());
}

// --- the two roads ---------------------------------------------------------------------------------------

void CLVGradientFillPanel::applyGradientFill(const std::shared_ptr<const CLVGradientFill> &fill)
{
    // A null fill is ignored: it neither clears the graphics' fills nor touches the default or the
    // panel's target.
    if (!fill)
        return;
    // With nothing to process, the edit goes to the user default fill instead, so the palette
    // stays usable with an empty selection.
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVGradientFill>(fill);
    } else {
        // The hold-off lasts only for this block, so it is released before the sync is requested
        // below. All graphics receive the same shared fill object, which is sound because it is
        // const.
        const FullHoldOff holdOff(*this);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapImmutableObject<CLVGradientFill>(fill, graphic, &CLVGraphic::gradientFill, &CLVGraphic::setGradientFill);
    }
    // The panel now targets the fill just applied, whether it went to graphics or to the user
    // default.
    panelTarget_ = fill;
    if (windowHasLoaded())
        requestSync();
}

// Runs apply on every graphic that can carry a fill of its own. A plain graphic is passed as it
// is; a group is replaced by the members that expandedActiveGradientFillGraphics collects, so
// apply never receives a top-level group itself. Some callers use it only to read, so it must not
// assume that a change was made. The graphics passed may have no gradient fill, and apply has to
// cope with that.
void CLVGradientFillPanel::forEachGradientGraphic(const std::function<void(const std::shared_ptr<CLVGraphic> &)> &apply)
{
    // Held until the method returns, so callers sync after this call and not from inside apply.
    const FullHoldOff holdOff(*this);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
        if (!CLVGroup::asGroup(graphic.get())) {
            apply(graphic);
            continue;
        }
        GraphicList members;
        graphic->expandedActiveGradientFillGraphics(members);
        for (const std::shared_ptr<CLVGraphic> &member : members)
            apply(member);
        // The edits were made on the members, so the group as a whole is redrawn once after them.
        if (GraphicViewHost *view = inspectedGraphicView())
            view->invalidateGraphic(*graphic);
    }
}

// Changes one setting and leaves the rest of each graphic's fill as it was, unlike
// applyGradientFill, which gives all graphics the same fill. A none value is refused. It makes two
// passes over the graphics: the first only compares, the second writes.
void CLVGradientFillPanel::applyGradientFillParameter(const PlistValue &value, const GradientParameter &parameter)
{
    if (value.isNone())
        return;
    // No lead graphic means there is nothing selected to edit, so the setting goes into the user
    // default fill.
    if (!leadGraphic()) {
        setDefaultGradientParameter(value, parameter);
        return;
    }
    // A value every fill holds already changes nothing and records no step.
    bool changes = false;
    // Graphics without a gradient fill are passed over. If none has a fill, changes stays false
    // and the method ends here. Example: fills with 10, 10 and 20 steps and a new value of 20 give
    // true at the first fill, and later fills are no longer compared.
    forEachGradientGraphic([&](const std::shared_ptr<CLVGraphic> &graphic) {
        if (const std::shared_ptr<const CLVGradientFill> &fill = graphic->gradientFill())
            changes = changes || parameter.get(*fill) != value;
    });
    if (!changes)
        return;
    forEachGradientGraphic([&](const std::shared_ptr<CLVGraphic> &graphic) {
        applyParameter<CLVMutableGradientFill>(value, graphic, &CLVGraphic::gradientFill, &CLVGraphic::setGradientFill,
                                               parameter.get, parameter.set);
    });
    // Both hold-offs have ended by now, since each lives inside forEachGradientGraphic.
    syncPanel();
}

// Changes one setting of the user default fill. The old value is read before the write, because
// the undo step needs it and an equal value ends the method without registering a step.
void CLVGradientFillPanel::setDefaultGradientParameter(const PlistValue &value, const GradientParameter &parameter)
{
    const std::shared_ptr<const CLVGradientFill> current = userDefaultGradientFill();
    const PlistValue old = parameter.get(*current);
    if (old == value)
        return;
    // The current default is a shared const object, so the change is made on a mutable copy and
    // stored as a new fill.
    CLVMutableGradientFill working(*current);
    parameter.set(working, value);
    setUserDefault<CLVGradientFill>(std::make_shared<const CLVGradientFill>(working));
    // Undo and redo alternate through this same change.
    if (UndoManager *undo = undoManager())
        undo->registerUndo(this, [this, old, parameter] { setDefaultGradientParameter(old, parameter); });
    syncPanel();
}

// For burst fills, angle, symmetry and radius determine the burst rectangle, so the rectangle must
// be recomputed after change has run and before the fill is applied. The outcome is a whole fill
// based on the shown one, and every processed graphic receives it, not just the one setting.
void CLVGradientFillPanel::applyBurstGeometry(const std::function<void(CLVMutableGradientFill &)> &change)
{
    CLVMutableGradientFill copy(*shownFill());
    change(copy);
    copy.setBurstRectFromRadiusAngle();
    applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
}

// The reverse of applyBurstGeometry: the rectangle is given, and angle and radius are derived from
// its centre so that the three agree. Coordinates are fractions of a unit square whose middle is
// (0.5, 0.5).
void CLVGradientFillPanel::setBurstRect(const Rect &rect)
{
    // Angle and radius are computed from the clamped rectangle, not the requested one, so they
    // match what is stored.
    const Rect limited = clampUnitBurstRect(rect);
    const Point center{limited.midX(), limited.origin.y + limited.size.height * 0.5};
    const Point middle{0.5, 0.5};
    CLVMutableGradientFill copy(*shownFill());
    copy.setGradientAngle(angleBetweenPoints(middle, center));
    // The radius is a percentage of half the unit side. A rectangle at x 0.6, y 0.4 with both
    // sides 0.2 has its centre at (0.7, 0.5), 0.2 from the middle, which gives 2 * 0.2 * 100 = 40.
    // A centre in a corner gives about 141.
    copy.setGradientRadius(2 * std::hypot(center.x - middle.x, center.y - middle.y) * 100);
    copy.setBurstRect(limited);
    applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
}

// Points the panel at the lead graphic's fill, or at the user default when there is no lead or the
// lead has no fill. The methods that switch the gradient or set both colours call this before they
// read shownFill(), so they start from the current selection and not from an earlier target.
void CLVGradientFillPanel::targetLeadGraphic()
{
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    panelTarget_ = lead && lead->gradientFill() ? lead->gradientFill() : userDefaultGradientFill();
}

void CLVGradientFillPanel::turnOnGradientFill()
{
    targetLeadGraphic();
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    // A gradient that is already on keeps its type; one that is off starts as Vertical. The fill
    // is applied in both cases, so the other selected graphics take over the lead's gradient.
    const GradientFillType type = fill->gradientFillIsOn() ? fill->gradientFillType() : GradientFillType::Vertical;
    applyGradientFill(gradientFillOfKind(*fill, type));
    nameAction("Turn on Gradient");
}

void CLVGradientFillPanel::turnOffGradientFill()
{
    targetLeadGraphic();
    // Only the type becomes None; the copy is made from the shown fill, so colours and geometry
    // are there to start from when the gradient is turned on again.
    applyGradientFill(gradientFillOfKind(*shownFill(), GradientFillType::None));
    nameAction("Turn off Gradient");
}

// Sets both colours in one fill, so they arrive as a single change. The type code counts only when
// the gradient is off; a gradient that is on keeps its type.
void CLVGradientFillPanel::setGradientAndColors(const Color &start, const Color &end, const QString &code)
{
    targetLeadGraphic();
    const std::shared_ptr<const CLVGradientFill> fill = shownFill();
    CLVMutableGradientFill copy = fill->gradientFillIsOn() ? CLVMutableGradientFill(*fill)
                                                           : CLVMutableGradientFill(*fill, gradientTypeFromCode(code));
    copy.setStartGradientColor(start);
    copy.setEndGradientColor(end);
    applyGradientFill(std::make_shared<const CLVGradientFill>(copy));
    postColorSpaceChange();
    nameAction("Change Gradient Colors");
}

// --- colours tab ------------------------------------------------------------------------------------------

void CLVGradientFillPanel::gradientPopupAction()
{
    // Item data -1 and -2 are commands that convert the existing fills to bitmap or vector; any
    // other data is the number of a GradientFillType. The two commands return early and so set no
    // action name.
    const int kind = kindPopup_->currentData().toInt();
    if (kind == -1) {
        convertKindWithoutUndo(true);
        return;
    }
    if (kind == -2) {
        convertKindWithoutUndo(false);
        return;
    }
    applyGradientFill(gradientFillOfKind(*shownFill(), GradientFillType(kind)));
    nameAction("Change Gradient Fill");
}

void CLVGradientFillPanel::toBitmapGradientAction()
{
    convertKindWithoutUndo(true);
}

void CLVGradientFillPanel::toVectorGradientAction()
{
    convertKindWithoutUndo(false);
}

// Converts each graphic's own fill, so differing fills stay different. It writes through
// setGradientFill directly instead of swapImmutableObject and names no action. With no graphics to
// process only the sync is requested, and the user default is left alone.
void CLVGradientFillPanel::convertKindWithoutUndo(bool toBitmap)
{
    forEachGradientGraphic([toBitmap](const std::shared_ptr<CLVGraphic> &graphic) {
        // Held by value, so the old fill stays alive while the graphic's own pointer is replaced.
        const std::shared_ptr<const CLVGradientFill> fill = graphic->gradientFill();
        if (!fill)
            return;
        std::shared_ptr<const CLVGradientFill> converted = toBitmap ? convertGradientToBitmap(fill) : convertGradientToVector(fill);
        // This compares pointers, not contents: getting the same object back means there was
        // nothing to convert, and the graphic is not marked as changed.
        if (converted == fill)
            return;
        // The two notifications bracket the write, so willChange must come while the graphic still
        // holds its old fill.
        graphic->willChange();
        graphic->setGradientFill(std::move(converted));
        graphic->didChangeAttribute();
    });
    requestSync();
}

void CLVGradientFillPanel::startGradientColorWellAction()
{
    // The action is ignored while syncing is held off, and also when the well has no colour.
    if (!holdoffSync() && startWell_->color())
        setStartGradientColor(*startWell_->color());
}

void CLVGradientFillPanel::endGradientColorWellAction()
{
    if (!holdoffSync() && endWell_->color())
        setEndGradientColor(*endWell_->color());
}

void CLVGradientFillPanel::setStartGradientColor(const Color &color)
{
    // The shown fill decides whether the colour is acceptable and may hand back an adjusted one,
    // which is what gets stored. A refused colour only beeps, though the colour space notification
    // goes out either way.
    if (const std::optional<Color> vetted = shownFill()->vettedGradientColor(color)) {
        applyGradientFillParameter(PlistValue(*propertyListFromColor(vetted)), gradientColorParameter(true));
        nameAction("Change Start Gradient Color");
    } else {
        beep();
    }
    postColorSpaceChange();
}

void CLVGradientFillPanel::setEndGradientColor(const Color &color)
{
    // Same path as the start colour, with false choosing the end colour's getter and setter.
    if (const std::optional<Color> vetted = shownFill()->vettedGradientColor(color)) {
        applyGradientFillParameter(PlistValue(*propertyListFromColor(vetted)), gradientColorParameter(false));
        nameAction("Change End Gradient Color");
    } else {
        beep();
    }
    postColorSpaceChange();
}

void CLVGradientFillPanel::levelsOfGradientAction(double value)
{
    // The control delivers a double but steps are whole numbers, so the value is rounded, 12.5
    // becoming 13. It is wrapped as an integer before it is compared with and written to each
    // fill.
    applyGradientFillParameter(PlistValue::integer(std::int64_t(std::llround(value))),
                               {&CLVGradientFill::levelsOfGradientNumber, &CLVMutableGradientFill::setLevelsOfGradientWithNumber});
    nameAction("Change gradient steps");
}

void CLVGradientFillPanel::overlapPercentAction(double value)
{
    // The control shows percent and the fill stores a fraction. With a stored overlap of 0.25, an
    // entry of 25.005 is within 0.01 of 25 and is dropped before any edit or action name.
    if (std::abs(shownFill()->overlap() * 100 - value) <= 0.01)
        return;
    applyGradientFillParameter(PlistValue::real(value / 100),
                               {&CLVGradientFill::overlapNumber, &CLVMutableGradientFill::setOverlapWithNumber});
    nameAction("Change Gradient Overlap");
}

// --- geometry tab ------------------------------------------------------------------------------------------

void CLVGradientFillPanel::onScreenAdjustAction()
{
    applyGradientFillParameter(PlistValue::integer(onScreenCheckbox_->isChecked() ? 1 : 0),
                               {&CLVGradientFill::onScreenAdjustNumber, &CLVMutableGradientFill::setOnScreenAdjustWithNumber});
    nameAction("Change On Screen Adjust");
    syncManagerFlush();
}

void CLVGradientFillPanel::angleGradientAction(double value)
{
    // The control's value is in the scale of the panel's angle format, so it is turned into
    // degrees first and then into radians.
    const double angle = gradientRadians(fineScale().angleFormat().degreesFromScaledAngle(value));
    // A burst needs its rectangle rebuilt and so takes the whole-fill road; other types change
    // just the angle in each graphic's fill.
    if (isBurstGradientType(shownFill()->gradientFillType()))
        applyBurstGeometry([angle](CLVMutableGradientFill &fill) { fill.setGradientAngle(angle); });
    else
        applyGradientFillParameter(PlistValue::real(angle),
                                   {&CLVGradientFill::gradientAngleNumber, &CLVMutableGradientFill::setGradientAngleNumber});
    nameAction("Change Gradient Angle");
    syncManagerFlush();
}

void CLVGradientFillPanel::symmetryGradientAction(double value)
{
    // Follows the same conversion and the same split between burst and other types as the gradient
    // angle.
    const double angle = gradientRadians(fineScale().angleFormat().degreesFromScaledAngle(value));
    if (isBurstGradientType(shownFill()->gradientFillType()))
        applyBurstGeometry([angle](CLVMutableGradientFill &fill) { fill.setSymmetryAngle(angle); });
    else
        applyGradientFillParameter(PlistValue::real(angle),
                                   {&CLVGradientFill::symmetryAngleNumber, &CLVMutableGradientFill::setSymmetryAngleNumber});
    nameAction("Change Gradient Symmetry");
    syncManagerFlush();
}

void CLVGradientFillPanel::radiusGradientAction(double value)
{
    // The sign is dropped, so an entry of -30 counts as 30.
    const double radius = std::abs(value);
    if (isBurstGradientType(shownFill()->gradientFillType())) {
        applyBurstGeometry([radius](CLVMutableGradientFill &fill) { fill.setGradientRadius(radius); });
        syncManagerFlush();
    } else {
        applyGradientFillParameter(PlistValue::real(radius),
                                   {&CLVGradientFill::gradientRadiusNumber, &CLVMutableGradientFill::setGradientRadiusWithNumber});
    }
    nameAction("Change Gradient Radius");
}

// Replaces one side of the target's burst rectangle and hands the whole to setBurstRect, which
// clamps it and updates angle and radius. The side indexes the array below, so it must be 0 to 3:
// x, y, width, height. The value is a percentage, 25 becoming 0.25.
void CLVGradientFillPanel::burstRectAction(double value, int side, const char *actionName)
{
    Rect rect = panelTarget_ ? panelTarget_->burstRect() : Rect();
    // The pointers refer into the local copy, so writing through them changes rect and not the
    // target's fill.
    double *sides[] = {&rect.origin.x, &rect.origin.y, &rect.size.width, &rect.size.height};
    *sides[side] = value / 100;
    setBurstRect(rect);
    nameAction(actionName);
}

void CLVGradientFillPanel::burstXAction(double value)
{
    burstRectAction(value, 0, "Change Burst X");
}

void CLVGradientFillPanel::burstYAction(double value)
{
    burstRectAction(value, 1, "Change Burst y");
}

void CLVGradientFillPanel::burstWidthAction(double value)
{
    burstRectAction(value, 2, "Change Burst Width");
}

void CLVGradientFillPanel::burstHeightAction(double value)
{
    burstRectAction(value, 3, "Change Burst Height");
}

// --- effects tab -------------------------------------------------------------------------------------------

void CLVGradientFillPanel::convergencePopupAction()
{
    if (holdoffSync())
        return;
    // The displayed text is itself the stored name, so the pop-up's entries must be names that
    // setGradientConvergenceWithName understands.
    applyGradientFillParameter(PlistValue::string(convergencePopup_->currentText()),
                               {[](const CLVGradientFill &fill) { return PlistValue::string(fill.gradientConvergenceName()); },
                                [](CLVMutableGradientFill &fill, const PlistValue &name) {
                                    fill.setGradientConvergenceWithName(name.toString());
                                }});
    nameAction("Change Gradient Convergence");
}

void CLVGradientFillPanel::startGradientAction(double value)
{
    applyGradientFillParameter(PlistValue::real(value),
                               {&CLVGradientFill::startGradientNumber, &CLVMutableGradientFill::setStartGradientWithNumber});
    nameAction("Change Start Gradient");
}

void CLVGradientFillPanel::finishGradientAction(double value)
{
    applyGradientFillParameter(PlistValue::real(value),
                               {&CLVGradientFill::finishGradientNumber, &CLVMutableGradientFill::setFinishGradientWithNumber});
    nameAction("Change End Gradient");
}

void CLVGradientFillPanel::colorSpaceGradientFillAction()
{
    const CLVSupportedColorSpace space = supportedColorSpaceForDisplayName(colorSpacePopup_->currentText());
    // Entries up to and including Various name no single space to convert to, so they change
    // nothing, and neither does the space the shown fill already has.
    if (int(space) > int(CLVSupportedColorSpace::Various) && space != shownFill()->clvSupportedColorSpace()) {
        if (leadGraphic()) {
            // Each graphic's own fill is mapped, so the gradients keep their differences and share
            // only the colour space.
            forEachGradientGraphic([space](const std::shared_ptr<CLVGraphic> &graphic) {
                if (const std::shared_ptr<const CLVGradientFill> fill = graphic->gradientFill())
                    swapImmutableObject<CLVGradientFill>(fill->mapToColorSpace(space), graphic, &CLVGraphic::gradientFill,
                                                         &CLVGraphic::setGradientFill);
            });
        } else {
            setUserDefault<CLVGradientFill>(userDefaultGradientFill()->mapToColorSpace(space));
        }
    }
    // Runs even when nothing was converted, so the controls are brought back in line with the fill
    // after an ineffective choice.
    syncPanel();
}

} // namespace velloran
