// The hatch palette's edits: the two roads (one value in each graphic's own hatch, or one new
// hatch for all), the controls' actions and the family operations.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/ColorPropertyList.h"
#include "foundation/LocalizedStrings.h"
#include "model/group/CLVGroup.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// The scale stays within these.
constexpr double kHatchScaleMinimum = 0.0005;
// The limits are factors, not percentages, so in the percentages the scale control works in they
// run from 0.05 to 100000.
constexpr double kHatchScaleMaximum = 1000;

// Hatch and family angles are handed to their setters in radians, while the angle controls work in
// degrees: 90 becomes about 1.5708.
double hatchRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A family without a colour still takes a slot, as a none value, so that entry n of the array goes
// on belonging to entry n of the list.
PlistArray hatchColorArray(const std::vector<std::optional<PlistDictionary>> &colors)
{
    PlistArray array;
    for (const auto &color : colors)
        array.append(color ? PlistValue(*color) : PlistValue());
    return array;
}

// The per-family values as the hatch's array setters take them; none stands for no colour.
const CLVHatchPanel::HatchParameter &hatchColorsParameter()
{
    // Built once, on the first call, and returned by reference; it holds no state, so every edit
    // can share it.
    static const CLVHatchPanel::HatchParameter parameter{
        [](const CLVHatch &hatch) { return PlistValue(hatchColorArray(hatch.lineColorsHatch())); },
        [](CLVMutableHatch &hatch, const PlistValue &value) {
            std::vector<std::optional<PlistDictionary>> colors;
            // An entry that isn't a dictionary becomes "no colour" instead of being skipped;
            // skipping it would shift the colours after it onto the wrong families.
            for (const PlistValue &color : value.toArray())
                colors.push_back(color.isDictionary() ? std::optional<PlistDictionary>(color.toDictionary()) : std::nullopt);
            hatch.setLineColorsHatch(colors);
        }};
    return parameter;
}

// The widths travel as plist values in both directions, without being converted to numbers here,
// so whatever the hatch reports is handed back unaltered when an undo restores it.
const CLVHatchPanel::HatchParameter &hatchWidthsParameter()
{
    static const CLVHatchPanel::HatchParameter parameter{
        [](const CLVHatch &hatch) {
            PlistArray widths;
            for (const PlistValue &width : hatch.widthsHatch())
                widths.append(width);
            return PlistValue(widths);
        },
        [](CLVMutableHatch &hatch, const PlistValue &value) {
            std::vector<PlistValue> widths;
            for (const PlistValue &width : value.toArray())
                widths.push_back(width);
            hatch.setWidthsHatch(widths);
        }};
    return parameter;
}

// Caps are carried by name, so the value kept for undo is a list of texts and not of LineCap
// codes.
const CLVHatchPanel::HatchParameter &hatchCapsParameter()
{
    static const CLVHatchPanel::HatchParameter parameter{
        [](const CLVHatch &hatch) {
            PlistArray caps;
            for (const QString &cap : hatch.capStylesHatch())
                caps.append(PlistValue::string(cap));
            return PlistValue(caps);
        },
        [](CLVMutableHatch &hatch, const PlistValue &value) {
            QStringList caps;
            for (const PlistValue &cap : value.toArray())
                caps.append(cap.toString());
            hatch.setCapStylesHatch(caps);
        }};
    return parameter;
}

// The document's raw pointer is the notification's object; with no document it is null.
void postHatchColorSpaceChange(const std::shared_ptr<CLVDocument> &document)
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName),
                                                             document.get());
}

} // namespace

void CLVHatchPanel::nameHatchAction(const char *name)
{
    // A panel without an undo manager skips the naming quietly. Callers make their edit first and
    // name it afterwards. The name passed in is the key looked up in the localised strings.
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// --- the two roads ---------------------------------------------------------------------------------------

void CLVHatchPanel::applyHatch(const std::shared_ptr<const CLVHatch> &hatch)
{
    // A null hatch leaves the graphics, the default and the shown hatch as they were, and doesn't
    // even sync.
    if (!hatch)
        return;
    // The road is chosen by the list of graphics to process, not by the lead graphic as in
    // applyGraphicHatchParameter.
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        setUserDefault<CLVHatch>(hatch);
    } else {
        // Every graphic receives the same immutable object, so values in which their hatches
        // differed are replaced too.
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapImmutableObject<CLVHatch>(hatch, graphic, &CLVGraphic::graphicHatch, &CLVGraphic::setGraphicHatch);
        // Done before syncPanel, so the new hatch is already the panel's target when the controls
        // are filled.
        panelTarget_ = hatch;
    }
    syncPanel();
}

void CLVHatchPanel::applyToHatchGraphics(const std::function<void(const std::shared_ptr<CLVGraphic> &)> &apply)
{
    // The hold-off lasts until the function returns, so it spans the whole loop and the sync
    // request at its end. Without it each changed graphic could set off a sync of its own while
    // others still wait for the edit.
    const FullHoldOff holdOff(*this);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
        // A group isn't passed to the callback itself; its hatch-taking members are, each with its
        // own hatch or style.
        if (CLVGroup *group = CLVGroup::asGroup(graphic.get())) {
            for (const std::shared_ptr<CLVGraphic> &member : group->expandedGraphicHatchGraphics())
                apply(member);
            // Only members were changed, so the group that contains them has to be marked for
            // redrawing separately. With no inspected view there is nothing to mark.
            if (GraphicViewHost *view = inspectedGraphicView())
                view->invalidateGraphic(*graphic);
        } else {
            apply(graphic);
        }
    }
    requestSync();
}

void CLVHatchPanel::applyGraphicHatchParameter(const PlistValue &value, const HatchParameter &parameter)
{
    // Only a value that is itself none stops here. An array holding a none entry, as the colour
    // edit sends for "no colour", still goes through.
    if (value.isNone())
        return;
    if (!leadGraphic()) {
        setDefaultHatchParameter(value, parameter);
        return;
    }
    // Capturing by reference works because the callback runs only inside this call; the undo step
    // in setDefaultHatchParameter outlives its call and copies instead.
    applyToHatchGraphics([&value, &parameter](const std::shared_ptr<CLVGraphic> &graphic) {
        applyParameter<CLVMutableHatch>(value, graphic, &CLVGraphic::graphicHatch, &CLVGraphic::setGraphicHatch,
                                        parameter.get, parameter.set);
    });
}

void CLVHatchPanel::setDefaultHatchParameter(const PlistValue &value, const HatchParameter &parameter)
{
    const std::shared_ptr<const CLVHatch> current = defaultHatch();
    // Read before the change, because this is what undo puts back. If the default scale goes from
    // 1 to 2, the step holds 1; undoing calls this function with 1, which reads 2 and registers
    // that as the redo.
    const PlistValue old = parameter.get(*current);
    // The default hatch is shared and immutable, so the change is made in a mutable copy, and a
    // new hatch built from it becomes the default.
    CLVMutableHatch working(*current);
    parameter.set(working, value);
    setUserDefault<CLVHatch>(std::make_shared<const CLVHatch>(working));
    // Undo and redo alternate through this same change.
    if (UndoManager *undo = undoManager())
        undo->registerUndo(this, [this, old, parameter] { setDefaultHatchParameter(old, parameter); });
}

bool CLVHatchPanel::changeInspectedPath(const std::function<void(CLVMutableHatchPath &)> &change)
{
    // The edit starts from the shown hatch, and applyHatch then gives the result to all processed
    // graphics. Changing one family's angle therefore also brings the other graphics the shown
    // hatch's scale, families and remaining values.
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    const Index inspected = inspectedPaths_.indexOf(hatch.get());
    HatchPaths paths = hatch->pathsHatch();
    // Also catches a hatch without families, where even index 0 is out of range. The size is cast
    // to the signed Index so that a negative index compares correctly.
    if (inspected < 0 || inspected >= Index(paths.size()))
        return false;
    // Only the inspected family is copied and rebuilt; the other entries in the list still point
    // to the same family objects as the old hatch, which is fine since none of them is changed in
    // place.
    CLVMutableHatchPath path(*paths[std::size_t(inspected)]);
    change(path);
    paths[std::size_t(inspected)] = std::make_shared<const CLVHatchPath>(path);
    CLVMutableHatch copy(*hatch);
    copy.setPathsHatch(std::move(paths));
    applyHatch(std::make_shared<const CLVHatch>(copy));
    return true;
}

void CLVHatchPanel::applyHatchWithPaths(HatchPaths paths, Index inspected)
{
    CLVMutableHatch copy(*shownHatch());
    copy.setPathsHatch(std::move(paths));
    const auto hatch = std::make_shared<const CLVHatch>(copy);
    // The inspected family is remembered per hatch object, and this hatch is a new one. The index
    // must be stored before applyHatch, whose sync would otherwise look it up too early and not
    // find the intended family.
    inspectedPaths_.remember(inspected, hatch);
    applyHatch(hatch);
}

// --- the hatch tab ----------------------------------------------------------------------------------------

void CLVHatchPanel::onHatchCheckboxAction()
{
    // Sent as the number 1 or 0, to match the number getter and setter that also serve to restore
    // the old value on undo.
    applyGraphicHatchParameter(PlistValue::integer(onCheckbox_->isChecked() ? 1 : 0),
                               {&CLVHatch::onHatchNumber, &CLVMutableHatch::setOnHatchNumber});
    nameHatchAction("On Hatch Change");
}

void CLVHatchPanel::doubleHatchCheckboxAction()
{
    applyGraphicHatchParameter(PlistValue::integer(doubleCheckbox_->isChecked() ? 1 : 0),
                               {&CLVHatch::doubleHatchNumber, &CLVMutableHatch::setDoubleHatchNumber});
    nameHatchAction("Double Hatch Change");
    syncManagerFlush();
}

void CLVHatchPanel::seedHatchPopupAction()
{
    // The seed is read and written by name, so the old value kept for undo is a name as well. The
    // pop-up's text must therefore be one that setSeedHatchWithName understands.
    applyGraphicHatchParameter(PlistValue::string(seedPopup_->currentText()),
                               {[](const CLVHatch &hatch) { return PlistValue::string(hatch.seeHatchName()); },
                                [](CLVMutableHatch &hatch, const PlistValue &name) { hatch.setSeedHatchWithName(name.toString()); }});
    nameHatchAction("Seed Hatch Change");
    syncManagerFlush();
}

void CLVHatchPanel::refHatchPopupAction()
{
    // Works by name like the seed pop-up: the item's text is the value, and the getter returns the
    // same kind of text for undo.
    applyGraphicHatchParameter(
        PlistValue::string(refPopup_->currentText()),
        {[](const CLVHatch &hatch) { return PlistValue::string(hatch.gridRefPositionHatchName()); },
         [](CLVMutableHatch &hatch, const PlistValue &name) { hatch.setGridRefPositionHatchWithName(name.toString()); }});
    nameHatchAction("Reference Hatch Change");
    syncManagerFlush();
}

void CLVHatchPanel::windingHatchPopupAction()
{
    const QString name = windingPopup_->currentText();
    // The winding rule belongs to the graphic's style and not to its hatch, so this edit swaps
    // styles through the same walk over graphics and group members. With no lead graphic no
    // default is changed and no step is named.
    if (leadGraphic()) {
        applyToHatchGraphics([&name](const std::shared_ptr<CLVGraphic> &graphic) {
            applyParameter<CLVMutableGraphicStyle>(
                name, graphic, &CLVGraphic::graphicStyle, &CLVGraphic::setGraphicStyle,
                [](const CLVGraphicStyle &style) { return style.windingRuleName(); },
                [](CLVMutableGraphicStyle &style, const QString &rule) { style.setWindingRuleWithName(rule); });
        });
        nameHatchAction("Winding Rule Hatch Change");
        // The style palette shows the same winding rule: it follows at once when it is open.
        CLVStylePanel &stylePanel = CLVStylePanel::sharedPanelController();
        if (stylePanel.isPanelVisible())
            stylePanel.syncPanel();
    }
    syncManagerFlush();
}

void CLVHatchPanel::scaleHatchAction(double value)
{
    // The control gives a percentage: 150 becomes 1.5. Zero and negative entries end at 0.0005, so
    // the scale can't reach zero or flip sign, and 200000 (a factor of 2000) is cut to 1000.
    const double scale = std::clamp(value / 100, kHatchScaleMinimum, kHatchScaleMaximum);
    applyGraphicHatchParameter(PlistValue::real(scale), {&CLVHatch::scaleHatchNumber, &CLVMutableHatch::setScaleHatchNumber});
    nameHatchAction("Scale Hatch Change");
    syncManagerFlush();
}

void CLVHatchPanel::angleHatchAction(double value)
{
    // The entered number is in the document's angle format, so it is first turned into plain
    // degrees and only then into radians.
    const double radians = hatchRadians(fineScale().angleFormat().degreesFromScaledAngle(value));
    applyGraphicHatchParameter(PlistValue::real(radians), {&CLVHatch::angleHatchNumber, &CLVMutableHatch::setAngleHatchNumber});
    nameHatchAction("Angle Hatch Change");
    syncManagerFlush();
}

void CLVHatchPanel::snapAngleHatchAction(int value)
{
    // The range is checked before the integer is cast to HatchSnapAngle, so a value outside the
    // known codes never reaches the hatch. The hold-off check keeps changes to the stepper during
    // a held-off sync from becoming edits.
    if (CLVPanel::holdoffSync() || value < CLVAngleFormat::kFirstSnapAngle || value > CLVAngleFormat::kLastSnapAngle)
        return;
    // Unlike the scale and angle, the snap angle takes the whole-hatch road: all processed
    // graphics end up with a copy of the shown hatch, not just with its snap angle.
    CLVMutableHatch copy(*shownHatch());
    copy.setSnapAngleHatch(HatchSnapAngle(value));
    applyHatch(std::make_shared<const CLVHatch>(copy));
}

void CLVHatchPanel::normalizeHatchAction()
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    CLVMutableHatch copy(*hatch);
    // The scaled families are taken from the untouched hatch, while it still has its scale.
    // Resetting the copy to 1.0 belongs with this: keeping the old scale would apply it a second
    // time to families that already include it.
    copy.setPathsHatch(hatch->scaleHatchToDraw());
    copy.setScaleHatch(1.0);
    applyHatch(std::make_shared<const CLVHatch>(copy));
    nameHatchAction("Turn Off Hatch Dash");
}

// --- the inspected family ---------------------------------------------------------------------------------

void CLVHatchPanel::inspectingPathHatch(Index index)
{
    if (CLVPanel::holdoffSync())
        return;
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    // An index that can't be shown falls back to the first family: with three families, both -1
    // and 7 give 0.
    if (index > Index(hatch->pathsHatch().size()) || index <= 0)
        index = 0;
    // Choosing a family changes only what the palette remembers for this hatch object. No hatch is
    // rebuilt and no undo step is named, so the panel has to be synced here explicitly.
    inspectedPaths_.remember(index, hatch);
    syncPanel();
}

void CLVHatchPanel::xSeedPathAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    const double x = scaleFromTargetUnits(value);
    // Only x is replaced; y is read from the working copy, so it keeps its full stored precision
    // and not the rounded figure in its field. The step is named only if a family was really
    // changed.
    if (changeInspectedPath([x](CLVMutableHatchPath &path) { path.setSeedVectorHatchPath({x, path.seedVectorHatchPath().y}); }))
        nameHatchAction("X Seed Hatch Change");
}

void CLVHatchPanel::ySeedPathAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    const double y = scaleFromTargetUnits(value);
    if (changeInspectedPath([y](CLVMutableHatchPath &path) { path.setSeedVectorHatchPath({path.seedVectorHatchPath().x, y}); }))
        nameHatchAction("Y Seed Hatch Change");
}

void CLVHatchPanel::xOffsetPathAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    // The entry is in the target's units and is converted before it is stored, as for the seed
    // vector.
    const double x = scaleFromTargetUnits(value);
    if (changeInspectedPath([x](CLVMutableHatchPath &path) { path.setOffsetVectorHatchPath({x, path.offsetVectorHatchPath().y}); }))
        nameHatchAction("X Offset Hatch Change");
}

void CLVHatchPanel::yOffsetPathAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    const double y = scaleFromTargetUnits(value);
    if (changeInspectedPath([y](CLVMutableHatchPath &path) { path.setOffsetVectorHatchPath({path.offsetVectorHatchPath().x, y}); }))
        nameHatchAction("Y Offset Hatch Change");
}

void CLVHatchPanel::anglePathHatchAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    const double radians = hatchRadians(fineScale().angleFormat().degreesFromScaledAngle(value));
    // This angle is the family's own and is stored in the family; the angle of the hatch as a
    // whole is set by angleHatchAction and stays as it is.
    if (changeInspectedPath([radians](CLVMutableHatchPath &path) { path.setAngleHatchPath(radians); }))
        nameHatchAction("Angle Path Hatch Change");
}

void CLVHatchPanel::addPathHatchAction()
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    HatchPaths paths = hatch->pathsHatch();
    if (inspectedPaths_.indexOf(hatch.get()) >= Index(paths.size()))
        return;
    // The shared default family can be added without copying, because families are immutable and a
    // later edit replaces the entry with a new object.
    paths.push_back(CLVHatchPath::sharedDefaultDefault());
    // Counted after the append, so it is the new family's index: adding to three families gives 3,
    // and the palette moves on to the new one.
    const Index added = Index(paths.size()) - 1;
    applyHatchWithPaths(std::move(paths), added);
    nameHatchAction("Add Path Hatch");
}

void CLVHatchPanel::duplicatePathHatchAction()
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    HatchPaths paths = hatch->pathsHatch();
    const Index inspected = inspectedPaths_.indexOf(hatch.get());
    if (inspected < 0 || inspected >= Index(paths.size()))
        return;
    const auto copy = std::make_shared<const CLVHatchPath>(*paths[std::size_t(inspected)]);
    // The copy goes in front of the original, which moves up by one. With families A, B, C and B
    // inspected at 1, the list becomes A, copy, B, C and index 2 is inspected, which is still the
    // original B.
    paths.insert(paths.begin() + inspected, copy);
    applyHatchWithPaths(std::move(paths), inspected + 1);
    nameHatchAction("Duplicate Path Hatch");
}

void CLVHatchPanel::removePathHatchAction()
{
    const std::shared_ptr<const CLVHatch> hatch = shownHatch();
    HatchPaths paths = hatch->pathsHatch();
    const Index inspected = inspectedPaths_.indexOf(hatch.get());
    // The only family is never removed.
    if (paths.size() < 2 || inspected < 0 || inspected >= Index(paths.size()))
        return;
    paths.erase(paths.begin() + inspected);
    // The index stays where it is, so the family that followed the removed one is shown, unless
    // the last was removed: taking index 2 out of three families shows index 1. The guard above
    // leaves at least one family, so the result is never negative.
    const Index shown = std::min(inspected, Index(paths.size()) - 1);
    applyHatchWithPaths(std::move(paths), shown);
    nameHatchAction("Remove Path Hatch");
}

void CLVHatchPanel::noneHatchAction()
{
    if (CLVPanel::holdoffSync())
        return;
    // "No dashes" is stored as the shared default pattern, not as a null pointer.
    if (changeInspectedPath([](CLVMutableHatchPath &path) { path.setDashPatternHatchPath(CLVDashPattern::sharedDefaultDefault()); }))
        nameHatchAction("Angle Path Hatch Change");
}

// --- the line tab -------------------------------------------------------------------------------------------

void CLVHatchPanel::applyHatchScopePopupAction()
{
    // Changes no hatch; it only decides where the next colour, width or cap edit goes. The text is
    // compared with the localised names, the form the pop-up shows.
    scope_ = applyHatchScopeFromString(scopePopup_->currentText(), true);
}

void CLVHatchPanel::lineHatchColorWellAction()
{
    if (CLVPanel::holdoffSync())
        return;
    const std::optional<Color> color = colorWell_->color();
    // Hatch scope changes the line values within each graphic's own hatch, leaving its vectors and
    // angles alone. Line scope changes one family of the shown hatch and gives that whole hatch to
    // all processed graphics.
    if (scope_ == HatchApplyScope::Hatch) {
        // A single entry is sent however many families there are. A missing colour is sent as a
        // none entry, since an empty array would carry no statement about colour at all.
        PlistArray colors;
        const std::optional<PlistDictionary> dictionary = propertyListFromColor(color);
        colors.append(dictionary ? PlistValue(*dictionary) : PlistValue());
        applyGraphicHatchParameter(PlistValue(colors), hatchColorsParameter());
    } else {
        (void)changeInspectedPath([&color](CLVMutableHatchPath &path) { path.setColorHatchPath(color); });
    }
    nameHatchAction("Color Hatch Path Change");
    // Posted for both scopes and after the edit, so observers that look at the document find the
    // new colour.
    postHatchColorSpaceChange(inspectingDocument());
}

void CLVHatchPanel::lineWidthHatchAction(double value)
{
    if (CLVPanel::holdoffSync())
        return;
    // The sign is dropped, so an entry of -2 gives the same width as 2.
    const double width = std::fabs(scaleFromTargetUnits(value));
    if (scope_ == HatchApplyScope::Hatch) {
        // The new value is a list of one width, but the getter reads the hatch's full list, so
        // undoing a change to the default hatch hands back the complete old list.
        PlistArray widths;
        widths.append(PlistValue::real(width));
        applyGraphicHatchParameter(PlistValue(widths), hatchWidthsParameter());
    } else {
        (void)changeInspectedPath([width](CLVMutableHatchPath &path) { path.setLinewidthHatchPath(width); });
    }
    nameHatchAction("Linewidth Hatch Change");
}

void CLVHatchPanel::lineCapHatchPopupAction()
{
    if (CLVPanel::holdoffSync())
        return;
    const QString title = capPopup_->currentText();
    // A combo box with no current item gives an empty text, which names no cap, so nothing is
    // changed.
    if (title.isEmpty())
        return;
    if (scope_ == HatchApplyScope::Hatch) {
        PlistArray caps;
        caps.append(PlistValue::string(title));
        applyGraphicHatchParameter(PlistValue(caps), hatchCapsParameter());
    } else {
        // The pop-up shows localised titles, so the title is converted with localisation on before
        // a family can take it as a LineCap.
        const LineCap cap = lineCapFromString(title, true);
        (void)changeInspectedPath([cap](CLVMutableHatchPath &path) { path.setLineCapStyleHatchPath(cap); });
    }
    // The cap's step has always carried the width's name.
    nameHatchAction("Linewidth Hatch Change");
}

} // namespace velloran
