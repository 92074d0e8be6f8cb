// The hatch palette's synchronisation: the shown hatch, the inspected family and the selected tab.
#include "ui/palettes/hatch/CLVHatchPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "attributes/HatchFailureList.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/dashes/InspectedDashIndexes.h"
#include "ui/palettes/hatch/HatchPopupItems.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>

#include <numbers>

namespace velloran {

namespace {

QString hatchWord(const char *word)
{
    return clvLocalizedString(QString::fromLatin1(word));
}

void setHatchSpinValue(QSpinBox *box, int value)
{
    // Keeps valueChanged from firing, so showing a value is not taken for a step made by hand.
    const QSignalBlocker blocker(box);
    box->setValue(value);
}

void showHatchValue(const CLVHatchPanel::ValuePair &pair, double sliderValue, const QString &text, bool enabled)
{
    pair.slider->setDoubleValue(sliderValue);
    pair.field->setText(text);
    takeLineEditEdit(pair.field);
    pair.slider->setEnabled(enabled);
    pair.field->setEnabled(enabled);
}

// The slider keeps its last position; only the text says that no value applies.
void showHatchNotApplicable(const CLVHatchPanel::ValuePair &pair, const QString &text)
{
    pair.field->setText(text);
    takeLineEditEdit(pair.field);
    pair.field->setEnabled(false);
    pair.slider->setEnabled(false);
}

void setHatchFieldRed(QLineEdit *field, bool red)
{
    // Works on the field's own palette, so its colours other than the text stay as they are.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Text, red ? QColor(Qt::red) : QColor(Qt::black));
    field->setPalette(palette);
}

// Hatch angles are stored in radians: pi / 4 becomes 45.
double hatchDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

// Before the first sync there is no target yet, so the default hatch is used.
std::shared_ptr<const CLVHatch> CLVHatchPanel::shownHatch() const
{
    return panelTarget_ ? panelTarget_ : defaultHatch();
}

// Picks the hatch to show, settles which family is inspected, then fills the front tab and the
// name pop-up. Until the window has loaded it does nothing.
void CLVHatchPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    fineScale().syncFormatters();
    // Edits are held off until the last line of this method. A return added in between would leave
    // the holdoff on, and actions that check it, such as noneDashHatchAction, would stop working.
    setHoldoffSync(true);
    // Set before any tab is filled, because dashPanelTarget reads it through shownHatch. The
    // member also keeps the hatch alive while the references and the raw path pointer below are in
    // use.
    panelTarget_ = lead && lead->graphicHatch() ? lead->graphicHatch() : defaultHatch();
    std::optional<WindingRule> winding;
    if (lead && lead->graphicStyle())
        winding = lead->graphicStyle()->clvWindingRule();
    const CLVHatch &hatch = *panelTarget_;
    const HatchPaths &paths = hatch.pathsHatch();

    pathStepper_->setMinimum(0);
    Index inspected = 0;
    const CLVHatchPath *path = nullptr;
    bool several = false;
    if (!paths.empty()) {
        // The remembered index may be too large for this hatch, for instance 7 with 3 families,
        // and then family 0 is inspected.
        inspected = inspectedPaths_.indexOf(panelTarget_.get());
        if (inspected < 0 || inspected >= Index(paths.size()))
            inspected = 0;
        path = paths[std::size_t(inspected)].get();
        // The stepper counts from 0, so 3 families give the range 0 to 2, and wrapping takes it
        // from 2 back to 0.
        pathStepper_->setMaximum(int(paths.size()) - 1);
        pathStepper_->setWrapping(true);
        pathStepper_->setSingleStep(1);
        setHatchSpinValue(pathStepper_, int(inspected));
        several = paths.size() > 1;
    }
    // With a single family or none there is nothing to step through.
    pathStepper_->setEnabled(several);
    pathPopup_->setEnabled(several);
    // Must come before the tabs are filled: dashPanelTarget, which syncDashes calls, reads the
    // index from this memory.
    inspectedPaths_.remember(inspected, panelTarget_);
    buildPathHatchPopup(paths);
    // When there are no families, the one "Not Applicable" item carries 0, so the lookup works
    // there too.
    pathPopup_->setCurrentIndex(std::max(pathPopup_->findData(qlonglong(inspected)), 0));

    // Only the front tab is filled. The others keep their old values until a sync runs with them
    // in front.
    switch (tabs_->currentIndex()) {
    case HatchTab:
        syncHatchTab(hatch, lead.get(), winding);
        break;
    case PathsTab:
        syncPathsTab(hatch, path, inspected);
        break;
    case DashTab:
        syncDashTab(hatch, path, inspected);
        break;
    default:
        syncLineTab(hatch, path);
        break;
    }
    syncNamedHatchesMenu(hatch);
    setHoldoffSync(false);
}

void CLVHatchPanel::buildPathHatchPopup(const HatchPaths &paths)
{
    pathPopup_->clear();
    if (paths.empty()) {
        pathPopup_->addItem(hatchWord("Not Applicable"), qlonglong(0));
        return;
    }
    const qlonglong count = qlonglong(paths.size());
    // Labels count from one while the data counts from zero: "Path 1 Of 3" carries 0.
    for (qlonglong i = 0; i < count; ++i)
        pathPopup_->addItem(QStringLiteral("%1 %2 %3 %4").arg(hatchWord("Path")).arg(i + 1).arg(hatchWord("Of")).arg(count), i);
}

void CLVHatchPanel::syncHatchTab(const CLVHatch &hatch, const CLVGraphic *lead, const std::optional<WindingRule> &winding)
{
    setHatchSpinValue(snapHatchStepper_, int(hatch.snapAngleHatch()));
    onCheckbox_->setEnabled(true);
    onCheckbox_->setChecked(hatch.onHatch());
    // A hatch that is already doubled keeps the box enabled even where doubling is not allowed, so
    // it can still be switched off.
    const bool canDouble = hatch.doubleHatch() || hatch.allowDouble();
    doubleCheckbox_->setEnabled(canDouble);
    doubleCheckbox_->setChecked(canDouble && hatch.doubleHatch());

    // The page anchor means nothing in a drawing of one page.
    const int pageItem = seedPopup_->findText(seedHatchName(HatchSeed::Page, true));
    // Without a lead graphic or its document the page count is unknown, and the page anchor stays
    // available.
    bool onePage = false;
    if (lead && lead->graphicDocument()) {
        const CLVPagesSpec &pages = layerDocumentContextOf(lead->graphicDocument())->pagesSpec();
        onePage = pages.pagesDown() == 1 && pages.pagesAcross() == 1;
    }
    enableHatchPopupItem(seedPopup_, pageItem, !onePage);
    // The pop-ups are matched by their visible text, so the names given here must be the very
    // strings the items were filled with. Without a match findText gives -1 and nothing is
    // selected.
    seedPopup_->setCurrentIndex(seedPopup_->findText(hatch.seeHatchName()));
    seedPopup_->setEnabled(true);
    refPopup_->setCurrentIndex(refPopup_->findText(hatch.gridRefPositionHatchName()));
    refPopup_->setEnabled(true);
    // With no winding rule to show, a placeholder is selected and the pop-up is disabled, so it
    // cannot be taken for a choice.
    windingPopup_->setCurrentIndex(windingPopup_->findText(windingRuleName(winding.value_or(WindingRule(1)), true)));
    windingPopup_->setEnabled(winding.has_value());

    // Scale is a fraction. At 0.5 the slider stands at 50, while the percent formatter for the
    // field gets the 0.5 itself.
    scale_.slider->setDoubleValue(hatch.scaleHatch() * 100);
    scale_.field->setText(formattedNumberString(panelTargetPercentFormatter(), hatch.scaleHatch()));
    takeLineEditEdit(scale_.field);
    const CLVAngleFormat &angles = fineScale().angleFormat();
    // The radians become degrees first and then pass through the target's angle format, so slider
    // and field show the same number.
    const double angle = angles.scaledAngleWithDegrees(hatchDegrees(hatch.angleHatch()));
    showHatchValue(angleHatch_, angle, formattedNumberString(panelTargetAngleFormatter(), angle), true);
    scale_.slider->setEnabled(true);
    scale_.field->setEnabled(true);
}

void CLVHatchPanel::syncPathsTab(const CLVHatch &hatch, const CLVHatchPath *path, Index inspected)
{
    // The dash pop-up is rebuilt even without a family, so it never keeps entries of an earlier
    // hatch.
    buildPathsNameDashPopup(hatch.pathsHatch(), inspected);
    removeButton_->setEnabled(false);
    if (!path) {
        const QString notApplicable = hatchWord("Not Applicable");
        for (const ValuePair *pair : {&anglePath_, &xSeed_, &ySeed_, &xOffset_, &yOffset_})
            showHatchNotApplicable(*pair, notApplicable);
        return;
    }
    // Converts points to the target's units once and gives the result to both slider and field, so
    // they cannot drift apart.
    const auto showLength = [this](const ValuePair &pair, double points) {
        const double value = scaleToTargetUnits(points);
        showHatchValue(pair, value, formattedNumberString(panelTargetFormatter(), value), true);
    };
    showLength(xSeed_, path->seedVectorHatchPath().x);
    showLength(ySeed_, path->seedVectorHatchPath().y);
    showLength(xOffset_, path->offsetVectorHatchPath().x);
    showLength(yOffset_, path->offsetVectorHatchPath().y);
    const CLVAngleFormat &angles = fineScale().angleFormat();
    const double angle = angles.scaledAngleWithDegrees(hatchDegrees(path->angleHatchPath()));
    showHatchValue(anglePath_, angle, formattedNumberString(panelTargetAngleFormatter(), angle), true);
    setHatchSpinValue(snapPathStepper_, int(hatch.snapAngleHatch()));
    // A family whose lines were too many to draw shows where to change it.
    const bool failed = hatchPathFailureListed(hatch, inspected);
    // The colour is set in either case, because a field turned red by an earlier family has to
    // return to black.
    for (QLineEdit *field : {xOffset_.field, yOffset_.field, anglePath_.field})
        setHatchFieldRed(field, failed);
    removeButton_->setEnabled(true);
}

void CLVHatchPanel::syncLineTab(const CLVHatch &hatch, const CLVHatchPath *path)
{
    const HatchPaths &paths = hatch.pathsHatch();
    // With fewer than two families the pop-up shows the line scope, but scope_ itself is
    // untouched, so the chosen scope returns with the next hatch of several families.
    if (paths.size() < 2) {
        scopePopup_->setCurrentIndex(scopePopup_->findText(applyHatchScopeName(std::int32_t(HatchApplyScope::Line), true)));
        scopePopup_->setEnabled(false);
        pathPopup_->setEnabled(false);
    } else {
        scopePopup_->setCurrentIndex(scopePopup_->findText(applyHatchScopeName(std::int32_t(scope_), true)));
        scopePopup_->setEnabled(true);
        pathPopup_->setEnabled(true);
    }
    if (path) {
        // A family without a colour of its own is shown in black.
        const Color color = path->colorHatchPath().value_or(Color::srgb(0, 0, 0));
        colorWell_->setColor(color);
        colorWell_->setToolTip(colorWellDescription(color));
        const double width = scaleToTargetUnits(path->linewidthHatchPath());
        showHatchValue(lineWidth_, width, formattedNumberString(panelTargetFormatter(), width), true);
        colorWell_->setEnabled(true);
        capPopup_->setCurrentIndex(capPopup_->findText(lineCapName(path->lineCapStyleHatchPath(), true)));
    } else {
        // White in a disabled well marks the lack of a family, as opposed to the black used for a
        // family without a colour.
        colorWell_->setColor(Color::srgb(1, 1, 1));
        colorWell_->setEnabled(false);
        showHatchNotApplicable(lineWidth_, hatchWord("Not Applicable"));
    }
    // Caps show only at the ends of dashes.
    bool capShows = false;
    // With the line scope, or a single family, the inspected family alone decides. Otherwise one
    // dashed family among solid ones is enough to enable the caps, since the change reaches more
    // than the inspected line.
    if (scope_ == HatchApplyScope::Line || paths.size() == 1) {
        capShows = path && path->dashPatternHatchPath() && path->dashPatternHatchPath()->dash();
    } else {
        for (const auto &family : paths)
            capShows = capShows || (family->dashPatternHatchPath() && family->dashPatternHatchPath()->dash());
    }
    capPopup_->setEnabled(capShows);
}

void CLVHatchPanel::syncDashTab(const CLVHatch &hatch, const CLVHatchPath *path, Index inspected)
{
    buildDashNameDashPopup(hatch.pathsHatch(), inspected);
    if (!hatch.onHatch()) {
        dashCheckbox_->setEnabled(false);
        dashCheckbox_->setChecked(false);
        for (const ValuePair *pair : {&dashLength_, &dashSpace_, &dashStart_})
            pair->slider->setEnabled(false);
        dashesStepper_->setEnabled(false);
        sequenceStepper_->setEnabled(false);
        const QString notApplicable = hatchWord("NA");
        for (QLineEdit *field : {dashesText_, sequenceText_, dashLength_.field, dashSpace_.field, dashStart_.field}) {
            field->setText(notApplicable);
            takeLineEditEdit(field);
            field->setEnabled(false);
        }
        // buildDashNameDashPopup leaves the pop-up enabled on its chosen row, so these two lines
        // have to follow it.
        dashNamePopup_->setCurrentIndex(0);
        dashNamePopup_->setEnabled(false);
    }
    syncDashes(path ? path->dashPatternHatchPath().get() : nullptr);
}

// Fills the dash controls from one pattern. Null counts as no dashes: the box is unchecked, the
// lengths read "NA" and the number of pairs is 0.
void CLVHatchPanel::syncDashes(const CLVDashPattern *pattern)
{
    const bool on = pattern && pattern->dash();
    const Index count = pattern ? pattern->countDash() : 0;
    // The count is tested first because std::clamp needs a lower bound no greater than the upper
    // one, and a count of 0 would make the upper bound -1.
    const Index pair = count > 0 ? std::clamp<Index>(inspectedDashes().indexOf(pattern), 0, count - 1) : 0;
    dashCheckbox_->setEnabled(true);
    // The range depends on the target's units, so it is set before the slider values, which could
    // otherwise be limited by a range in other units.
    dashLength_.slider->setDoubleRange(0, scaleToTargetUnits(kDashesSliderMaxPoints));
    dashSpace_.slider->setDoubleRange(0, scaleToTargetUnits(kDashesSliderMaxPoints));
    dashCheckbox_->setChecked(on);
    for (const ValuePair *value : {&dashLength_, &dashSpace_, &dashStart_}) {
        value->slider->setEnabled(on);
        value->field->setEnabled(on);
    }
    dashesText_->setEnabled(on);
    dashesStepper_->setEnabled(on);
    if (on) {
        const std::vector<double> &values = pattern->patternDash();
        double dash = 0;
        double space = 0;
        // Lengths alternate between dash and space, so pair 1 reads entries 2 and 3. If the list
        // does not reach that far, both show as 0.
        if (count >= 2 && values.size() >= 2 && std::size_t(2 * pair + 1) < values.size()) {
            dash = values[std::size_t(2 * pair)];
            space = values[std::size_t(2 * pair + 1)];
        }
        dashLength_.slider->setDoubleValue(scaleToTargetUnits(dash));
        dashSpace_.slider->setDoubleValue(scaleToTargetUnits(space));
        dashLength_.field->setText(formattedTargetLength(dash));
        dashSpace_.field->setText(formattedTargetLength(space));
        dashStart_.slider->setDoubleRange(0, 100);
        // The phase is a fraction of the pattern: 0.25 puts the slider at 25, and the percent
        // formatter gets 0.25.
        dashStart_.slider->setDoubleValue(pattern->phaseDash() * 100);
        dashStart_.field->setText(formattedNumberString(panelTargetPercentFormatter(), pattern->phaseDash()));
    } else {
        for (QLineEdit *field : {dashLength_.field, dashSpace_.field, dashStart_.field})
            field->setText(hatchWord("NA"));
    }
    // Two entries make one pair, so 6 entries show as 3. The stepper stops at its own maximum,
    // while the text shows the full number.
    dashesText_->setText(QString::number(count / 2));
    setHatchSpinValue(dashesStepper_, int(std::min<Index>(count / 2, dashesStepper_->maximum())));
    Index shownPair = 0;
    // Choosing a pair makes sense only with more than one. Pairs are shown from one, so pair 1
    // reads "2"; otherwise the first pair is the one remembered.
    if (count > 2 && on) {
        shownPair = pair;
        sequenceText_->setText(QString::number(pair + 1));
        setHatchSpinValue(sequenceStepper_, int(std::min<Index>(pair + 1, sequenceStepper_->maximum())));
    } else {
        sequenceText_->setText(hatchWord("NA"));
        setHatchSpinValue(sequenceStepper_, 1);
    }
    sequenceText_->setEnabled(count > 2 && on);
    sequenceStepper_->setEnabled(count > 2 && on);
    for (QLineEdit *field : {dashesText_, sequenceText_, dashLength_.field, dashSpace_.field, dashStart_.field})
        takeLineEditEdit(field);
    if (pattern) {
        // The memory is keyed by the family's own pattern object.
        const std::shared_ptr<const CLVDashPattern> target = dashPanelTarget();
        // The pair is remembered only if the pattern shown is the object that edits would go to.
        // With the hatch off, dashPanelTarget gives null and nothing is remembered.
        if (target && target.get() == pattern)
            inspectedDashes().remember(shownPair, target);
    }
    dashView_->update();
}

} // namespace velloran
