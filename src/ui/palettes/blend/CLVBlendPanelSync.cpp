// The blends palette's synchronisation: every control from the lead blend around its current
// member, or from the default for new blends.
#include "ui/palettes/blend/CLVBlendPanel.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "geometry/CLVBezSegment.h"
#include "model/group/CLVBlend.h"
#include "ui/palettes/hatch/HatchPopupItems.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// The position slider runs to 5 points for thin members, else to an eighth of the member's
// width and height together.
constexpr double kBlendThinLineWidth = 5;
// The sum is of the two sides of the member's bounds, so a member 100 wide and 60 high gives a top
// of 20.
constexpr double kBlendWidthSliderShare = 1.0 / 8.0;
// The wells' colour where there is no member to show.
Color blendNoMemberColor()
{
    return Color::gray(2.0 / 3.0);
}

QString blendStepsWord()
{
    return clvLocalizedString(QStringLiteral("Steps"));
}
const NumberFormatter kBlendStepsFormatter{QStringLiteral("###0"), false, QStringLiteral(".")};

// Every text the sync writes goes through here, so setting it and calling takeLineEditEdit stay
// together.
void showBlendText(QLineEdit *field, const QString &text)
{
    field->setText(text);
    takeLineEditEdit(field);
}

// The field shows the value itself, while the stepper gets it clamped to its range, so a stepper's
// range must be set before this is called. Clamping in 64 bits comes before the narrowing to int,
// which keeps a large count from wrapping.
void showBlendInteger(QLineEdit *field, QSpinBox *stepper, std::int64_t value)
{
    showBlendText(field, formattedNumberString(kBlendStepsFormatter, double(value)));
    // Setting a spin box emits its change signal, so it is silenced for the rest of the function.
    const QSignalBlocker quiet(stepper);
    stepper->setValue(int(std::clamp<std::int64_t>(value, stepper->minimum(), stepper->maximum())));
}

void selectBlendTitle(QComboBox *popup, const std::optional<QString> &title)
{
    const QSignalBlocker quiet(popup);
    // A missing title and a title the popup does not contain both give index -1, which leaves the
    // popup with no selection.
    popup->setCurrentIndex(title ? popup->findText(*title) : -1);
}

// The colour a member's well shows: its line's when it draws one, else its fill's when it fills,
// else its line's.
std::optional<Color> blendMemberWellColor(const CLVGraphic &member)
{
    const std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle();
    // Without a style the well is given no colour, which differs from the grey used where there is
    // no member.
    if (!style)
        return std::nullopt;
    if (!style->drawsLine() && style->drawsFill())
        return style->fillColor();
    return style->lineColor();
}

// A member without a drawing path counts as 0 segments. syncLead compares these counts to decide
// whether a match can be chosen.
Index blendMemberSegmentCount(CLVGraphic &member)
{
    const std::optional<BezierPath> path = CLVBlend::memberDrawingPath(member);
    return path ? bezSegmentCount(*path) : 0;
}

} // namespace

// Works from a blank state: member controls are disabled, the settings popups filled, then
// syncLead or syncWithoutLead fills the rest. The window must have loaded, since its controls are
// used from here on.
void CLVBlendPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    // The palette's actions return at once while this is set, so filling the controls does not
    // edit the blend. It is cleared on the last line, and an early return added in between would
    // leave the actions dead.
    setHoldoffSync(true);
    fineScale().syncFormatters();
    CLVBlend *blend = leadBlend();
    const CLVBlendSpec &target = panelTarget();

    // Disabled up front, so that syncLead has just to enable what applies to the current member
    // and nothing stays enabled from the previous selection.
    for (QWidget *control : std::initializer_list<QWidget *>{
             beforeColorWell_, positionColorWell_, afterColorWell_, beforeBlendSpacingPopupButton_,
             beforeBlendMatchPopupButton_, afterBlendSpacingPopupButton_, afterBlendMatchPopupButton_,
             beforeStepsTextField_, afterStepsTextField_, beforeStepsStepper_, afterStepsStepper_, positionStepper_,
             positionTextField_, positionLineWidthTextField_, positionLineWidthSlider_, positionStartTextField_,
             positionStartStepper_})
        control->setEnabled(false);
    // These two stay usable without a lead blend, as the target then stands for the default for
    // new blends.
    scopePopupButton_->setEnabled(true);
    orderPopupButton_->setEnabled(true);
    selectBlendTitle(scopePopupButton_, CLVBlendSpec::nameFromBlendScope(target.blendScope(), true));
    selectBlendTitle(orderPopupButton_, CLVBlendSpec::nameFromBlendOrder(target.blendOrder(), true));
    syncOrderPopupEnableWithBlend(blend);
    // showSteps may have left the other word on these labels, and the paths for a missing
    // neighbour do not set them again.
    beforeStepsLabel_->setText(blendStepsWord());
    afterStepsLabel_->setText(blendStepsWord());

    if (blend)
        syncLead(*blend);
    else
        syncWithoutLead();
    setHoldoffSync(false);
}

// Also reached from syncLead when a blend has too little to show. It writes neutral values and
// enables nothing, so the controls stay as syncPanel disabled them.
void CLVBlendPanel::syncWithoutLead()
{
    showBlendInteger(positionTextField_, positionStepper_, 0);
    for (CLVColorWell *well : {positionColorWell_, beforeColorWell_, afterColorWell_})
        well->setColor(blendNoMemberColor());
    showBlendText(positionLineWidthTextField_, formattedNumberString(panelTargetFormatter(), 1.0));
    showBlendInteger(beforeStepsTextField_, beforeStepsStepper_, 0);
    showBlendInteger(afterStepsTextField_, afterStepsStepper_, 0);
}

// Shows one record in the unit that stepsAction will read back: a percentage for
// kBlendSpacingSpace, a count otherwise.
void CLVBlendPanel::showSteps(const CLVBlendSpecRec &record, QLabel *label, QLineEdit *field, QSpinBox *stepper)
{
    if (record.blendSpacing() == kBlendSpacingSpace) {
        label->setText(clvLocalizedString(QStringLiteral("Overlap")));
        // The fraction is cut to a whole percent once, and both the stepper and the text use the
        // result. A fraction of 0.255 gives 25 in the stepper and 0.25 to the percent formatter.
        const int percent = int(std::trunc(record.blendFillFraction() * 100));
        {
            const QSignalBlocker quiet(stepper);
            stepper->setValue(std::clamp(percent, stepper->minimum(), stepper->maximum()));
        }
        showBlendText(field, formattedNumberString(panelTargetPercentFormatter(), percent / 100.0));
        return;
    }
    label->setText(blendStepsWord());
    showBlendInteger(field, stepper, record.blendSteps());
}

// Indices run over the whole sorted list, including members without a path; the drawable list
// serves just to decide whether there is enough to show.
void CLVBlendPanel::syncLead(CLVBlend &blend)
{
    const CLVGraphic::GraphicList sorted = blend.sortedBlendArray();
    CLVGraphic::GraphicList drawable;
    for (const std::shared_ptr<CLVGraphic> &member : sorted) {
        if (CLVBlend::memberDrawingPath(*member))
            drawable.push_back(member);
    }
    // A copy, because the match settings below are altered for display. The blend itself keeps its
    // stored matches.
    CLVBlendSpec spec = blend.blendSpec();
    const std::vector<CLVBlendSpecRec> &records = spec.blendSpecRecs();
    // Leaves before any control is enabled, so such a blend looks like no blend at all apart from
    // the scope and order popups.
    if (drawable.size() < 2 || records.empty()) {
        syncWithoutLead();
        return;
    }
    const Index count = Index(sorted.size());
    const Index p = std::clamp<Index>(blend.lastTickledMember(), 0, count - 1);
    // Stored back so the actions use the index that is shown, for instance after members were
    // removed. It goes in directly, without an undo step or a change notice.
    blend.setLastTickledMember(p);
    CLVGraphic &member = *sorted[std::size_t(p)];
    const Index m = blendMemberSegmentCount(member);
    const bool all = spec.blendScope() == kBlendScopeAll;

    // Position.
    for (QWidget *control : std::initializer_list<QWidget *>{positionStepper_, positionTextField_, positionColorWell_,
                                                              positionLineWidthTextField_, positionLineWidthSlider_})
        control->setEnabled(true);
    const std::shared_ptr<const CLVGraphicStyle> style = member.graphicStyle();
    const double width = style ? style->lineWidth() : 1;
    const Rect bounds = member.hiddenBounds();
    // A width of 3 gives a top of 5. A width of 8 on a member 100 by 60 gives 160 / 8 = 20. Both
    // are converted to target units afterwards.
    const double most = width < kBlendThinLineWidth ? kBlendThinLineWidth
                                                     : kBlendWidthSliderShare * (bounds.size.width + bounds.size.height);
    positionLineWidthSlider_->setDoubleRange(0, scaleToTargetUnits(most));
    positionLineWidthSlider_->setDoubleValue(scaleToTargetUnits(width));
    showBlendText(positionLineWidthTextField_, formattedNumberString(panelTargetFormatter(), scaleToTargetUnits(width)));
    // The range precedes the value because showBlendInteger clamps to it. Its lower end of -1 lets
    // a step down from the first member reach positionAction. Changing a range can itself signal,
    // which the holdoff flag absorbs.
    positionStepper_->setRange(-1, int(records.size()) + 1);
    showBlendInteger(positionTextField_, positionStepper_, p);
    positionColorWell_->setColor(blendMemberWellColor(member));

    // Before.
    if (p == 0) {
        // The first member has nothing before it, so this side keeps its disabled controls and
        // shows neutral values.
        beforeColorWell_->setColor(blendNoMemberColor());
        showBlendInteger(beforeStepsTextField_, beforeStepsStepper_, 0);
    } else {
        CLVGraphic &previous = *sorted[std::size_t(p - 1)];
        // A reference into the copied spec, so the match set below alters what this function shows
        // and not the blend.
        CLVBlendSpecRec &before = beforeBlendSpecRecFromBlendSpec(spec, p);
        beforeColorWell_->setEnabled(true);
        beforeColorWell_->setColor(blendMemberWellColor(previous));
        // With scope all and automatic spacing the count is for display, so its field and stepper
        // are disabled while the spacing popup stays open.
        const bool counted = all && before.blendSpacing() == kBlendSpacingAuto;
        beforeStepsTextField_->setEnabled(!counted);
        beforeStepsStepper_->setEnabled(!counted);
        beforeBlendSpacingPopupButton_->setEnabled(true);
        selectBlendTitle(beforeBlendSpacingPopupButton_, CLVBlendSpecRec::nameFromBlendSpacing(before.blendSpacing(), true));
        // With differing segment counts and a narrower scope the popup stays disabled and shows
        // the along match, whatever the blend has stored.
        if (blendMemberSegmentCount(previous) == m || all)
            beforeBlendMatchPopupButton_->setEnabled(true);
        else
            before.setBlendMatch(kBlendMatchAlong);
        selectBlendTitle(beforeBlendMatchPopupButton_, CLVBlendSpecRec::nameFromBlendMatch(before.blendMatch(), true));
        // Counted per pair, the count shown is the pair's own.
        const CLVBlendSpecRec &shown = counted && Index(records.size()) > p - 1 ? records[std::size_t(p - 1)] : before;
        // The pair of members p - 1 and p is held in record p - 1, so for member 2 a per-pair
        // count comes from records[1].
        showSteps(shown, beforeStepsLabel_, beforeStepsTextField_, beforeStepsStepper_);
    }

    // Start of a closed member.
    const std::optional<BezierPath> path = CLVBlend::memberDrawingPath(member);
    if (path && CLVBezSegment::pathEffectivelyClosed(*path)) {
        // One step beyond the valid starts is reachable at either end: for 4 segments the stepper
        // runs from -1 to 5, and positionStartAction turns -1 into 3 and 4 into 0.
        positionStartStepper_->setRange(-1, int(m) + 1);
        // The same choice of record as in positionStartAction, so the start shown is the one an
        // edit will change.
        const CLVBlendSpecRec &startRecord =
            Index(records.size()) > p ? records[std::size_t(p)] : *spec.masterBlendSpecRec();
        showBlendInteger(positionStartTextField_, positionStartStepper_, startRecord.blendStart());
        positionStartStepper_->setEnabled(true);
        positionStartTextField_->setEnabled(true);
    } else {
        // An open outline has no start to choose, so the controls stay disabled and show 0.
        showBlendInteger(positionStartTextField_, positionStartStepper_, 0);
    }

    // After.
    if (p < count - 1) {
        CLVGraphic &next = *sorted[std::size_t(p + 1)];
        CLVBlendSpecRec &after = afterBlendSpecRecFromBlendSpec(spec, p);
        const bool counted = all && after.blendSpacing() == kBlendSpacingAuto;
        // With scope all this side's settings open for the first member alone; later members have
        // the before side for that. The colour well below is enabled either way, since it belongs
        // to the neighbour and not to the record.
        if (p == 0 || !all) {
            afterBlendSpacingPopupButton_->setEnabled(true);
            afterStepsTextField_->setEnabled(!counted);
            afterStepsStepper_->setEnabled(!counted);
            if (blendMemberSegmentCount(next) == m)
                afterBlendMatchPopupButton_->setEnabled(true);
            else
                after.setBlendMatch(kBlendMatchAlong);
        }
        afterColorWell_->setEnabled(true);
        afterColorWell_->setColor(blendMemberWellColor(next));
        selectBlendTitle(afterBlendSpacingPopupButton_, CLVBlendSpecRec::nameFromBlendSpacing(after.blendSpacing(), true));
        selectBlendTitle(afterBlendMatchPopupButton_, CLVBlendSpecRec::nameFromBlendMatch(after.blendMatch(), true));
        // The pair of members p and p + 1 is held in record p, one further along than the pair on
        // the before side.
        const CLVBlendSpecRec &shown = counted && Index(records.size()) > p ? records[std::size_t(p)] : after;
        showSteps(shown, afterStepsLabel_, afterStepsTextField_, afterStepsStepper_);
    } else {
        afterColorWell_->setColor(blendNoMemberColor());
        showBlendInteger(afterStepsTextField_, afterStepsStepper_, 0);
    }
}

// Disables the orders that would not tell this blend's members apart. Items stay in the list, so
// selecting a title by its text still finds it; without a blend all of them are enabled.
void CLVBlendPanel::syncOrderPopupEnableWithBlend(CLVBlend *blend)
{
    for (int item = 0; item < orderPopupButton_->count(); ++item) {
        const std::int32_t order = CLVBlendSpec::blendOrderFromName(orderPopupButton_->itemText(item), true);
        const bool enabled = !blend || blend->blendOrderDiscriminates(order);
        enableHatchPopupItem(orderPopupButton_, item, enabled);
    }
}

// Asks for a sync when a step count beside the current member no longer matches the one on screen.
// The record is recognised by its address, so it must be the element inside the blend's own spec;
// a copy would match nothing.
void CLVBlendPanel::syncIfNecessaryFromBlend(CLVBlend &blend, const CLVBlendSpecRec &record)
{
    if (record.blendSpacing() == kBlendSpacingManual || leadBlend() != &blend)
        return;
    const Index c = blend.lastTickledMember();
    const std::vector<CLVBlendSpecRec> &records = blend.blendSpec().blendSpecRecs();
    if (c <= 0 || records.empty())
        return;
    std::optional<std::int64_t> shown;
    // Record c - 1 lies before the current member and record c after it. For any other pair the
    // value stays empty and no sync is asked for.
    if (Index(records.size()) >= c && &record == &records[std::size_t(c - 1)])
        shown = std::int64_t(doubleValueOfLineEdit(beforeStepsTextField_));
    else if (Index(records.size()) > c && &record == &records[std::size_t(c)])
        shown = std::int64_t(doubleValueOfLineEdit(afterStepsTextField_));
    // Comparing with the displayed number keeps an unchanged count from causing a sync: a field
    // reading 12 against a count of 15 asks for one, 12 against 12 does not.
    if (shown && *shown != record.blendSteps())
        requestSync();
}

} // namespace velloran
