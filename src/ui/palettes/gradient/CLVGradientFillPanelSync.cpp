// The gradient palette's controls, written from the shown fill: only the selected tab's.
#include "ui/palettes/gradient/CLVGradientFillPanel.h"

#include "attributes/ColorText.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/FormattedNumber.h"
#include "foundation/LocalizedStrings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "ui/palettes/gradient/CLVBurstShapeView.h"
#include "ui/panels/CLVColorWell.h"
#include "ui/panels/CLVDoubleSlider.h"
#include "ui/panels/LineEditEntry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabWidget>

#include <cmath>
#include <numbers>

namespace velloran {

namespace {

// Writes a slider and its field together. The slider value and the text come separately because
// they often differ in scale, such as 25 against a formatted 0.25, and because the text may say
// that the value does not apply.
void showGradientValue(const CLVGradientFillPanel::ValuePair &pair, double sliderValue, const QString &text, bool enabled)
{
    pair.slider->setDoubleValue(sliderValue);
    pair.field->setText(text);
    takeLineEditEdit(pair.field);
    pair.slider->setEnabled(enabled);
    pair.field->setEnabled(enabled);
}

// Without a colour the well is enabled but keeps the colour and tool tip it had.
void showGradientWell(CLVColorWell *well, const std::optional<Color> &color)
{
    well->setEnabled(true);
    if (color) {
        well->setColor(color);
        well->setToolTip(colorDescription(*color));
    }
}

// Fills keep their angles in radians; half of pi gives 90.
double gradientDegrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

// Enables the gradient kinds that the lead graphic accepts, by asking it about a probe fill of
// each kind. With no lead graphic each kind is enabled.
void CLVGradientFillPanel::syncGradientPopupMenuWithLeadGraphic(const CLVGraphic *lead)
{
    auto *items = qobject_cast<QStandardItemModel *>(kindPopup_->model());
    if (!items)
        return;
    for (int item = 0; item < kindPopup_->count(); ++item) {
        const QVariant kind = kindPopup_->itemData(item);
        // Items with no data or a negative number stand for no gradient kind and keep their state.
        if (!kind.isValid() || kind.toInt() < 0)
            continue;
        CLVMutableGradientFill probe;
        probe.setGradientFillType(GradientFillType(kind.toInt()));
        if (QStandardItem *row = items->item(item))
            row->setEnabled(!lead || lead->acceptsGradient(probe));
    }
}

// Picks the fill to show and writes it to the selected tab, or to all three when the panel shows
// all controls. The holdoff is on meanwhile, so the control actions that check it ignore the
// values written here.
void CLVGradientFillPanel::syncPanel()
{
    if (!windowHasLoaded() || holdoffSync())
        return;
    if (DocumentControllerHost *controller = inspectedController()) {
        if (controller->attributesHoldOffSync())
            return;
    }
    setHoldoffSync(true);
    fineScale().syncFormatters();
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // Without a lead graphic, or with one that has no gradient fill, the user's default fill is
    // shown. The target is set before the tabs are written, because the colours tab loads the
    // intermediates from panelTarget_.
    panelTarget_ = lead && lead->gradientFill() ? lead->gradientFill() : userDefaultGradientFill();
    syncGradientPopupMenuWithLeadGraphic(lead.get());
    const std::uint64_t tab = panelTabSelection();
    if (showsAllControls() || tab == ColorsTab)
        syncColorsTab(*panelTarget_);
    if (showsAllControls() || tab == GeometryTab)
        syncGeometryTab(*panelTarget_);
    if (showsAllControls() || tab == EffectsTab)
        syncEffectsTab(*panelTarget_);
    // Plain false is right here: the method returns at its start when the holdoff is already on,
    // so it was off on entry.
    setHoldoffSync(false);
}

void CLVGradientFillPanel::syncColorsTab(const CLVGradientFill &fill)
{
    kindPopup_->setCurrentIndex(kindPopup_->findData(int(fill.gradientFillType())));
    showGradientWell(startWell_, fill.startGradientColor());
    showGradientWell(endWell_, fill.endGradientColor());
    // The pop-up is filled first, since the next call selects an item in it.
    loadIntermediatePopupWithGradientFill(panelTarget_);
    loadIntermediatesWithGradientFill(panelTarget_);
    syncNamedGradientsMenu(fill);
    // Levels and overlap do not apply to a bitmap gradient: both are disabled and show a text in
    // place of a number.
    if (fill.isBitmapGradient()) {
        const QString notApplicable = clvLocalizedString(QStringLiteral("NA"));
        showGradientValue(levels_, 100, notApplicable, false);
        showGradientValue(overlap_, 0, notApplicable, false);
        return;
    }
    showGradientValue(levels_, double(fill.levelsOfGradient()), QString::number(fill.levelsOfGradient()), true);
    // Overlap is a fraction: 0.25 puts the slider at 25, while the formatter gets 0.25.
    showGradientValue(overlap_, fill.overlap() * 100, formattedNumberString(panelTargetPercentFormatter(), fill.overlap()),
                      true);
}

void CLVGradientFillPanel::syncGeometryTab(const CLVGradientFill &fill)
{
    const GradientFillType type = fill.gradientFillType();
    // Off and unchecked is the starting state, so a kind that does not adjust on screen keeps no
    // tick from the fill shown before.
    onScreenCheckbox_->setEnabled(false);
    onScreenCheckbox_->setChecked(false);
    if (gradientTypeAdjustsOnScreen(type)) {
        onScreenCheckbox_->setEnabled(true);
        onScreenCheckbox_->setChecked(fill.onScreenAdjust());
    }
    const CLVAngleFormat &angles = fineScale().angleFormat();
    const bool hasRadius = gradientTypeHasRadius(type);
    // A centred fill of a kind with a radius shows no direction: its angle means nothing.
    const bool angleEnabled = gradientTypeAdjustsOnScreen(type) && (!hasRadius || fill.gradientRadius() != 0);
    // The angle goes from radians to degrees and then into the panel's angle format; slider and
    // field both show the scaled number.
    const double angle = angles.scaledAngleWithDegrees(gradientDegrees(fill.gradientAngle()));
    showGradientValue(angle_, angle, formattedNumberString(panelTargetAngleFormatter(), angle), angleEnabled);

    // The slider's upper end depends on the kind, 125 for bursts and 50 for the rest. The radius
    // is already in percent, so 30 goes to the slider as it is and to the formatter as 0.3.
    radius_.slider->setDoubleRange(0, isBurstGradientType(type) ? 125 : 50);
    if (hasRadius) {
        showGradientValue(radius_, fill.gradientRadius(),
                          formattedNumberString(panelTargetPercentFormatter(), fill.gradientRadius() / 100), true);
    } else {
        showGradientValue(radius_, 0, clvLocalizedString(QStringLiteral("NA")), false);
    }
    const double symmetry = angles.scaledAngleWithDegrees(gradientDegrees(fill.symmetryAngle()));
    showGradientValue(symmetry_, symmetry, formattedNumberString(panelTargetAngleFormatter(), symmetry),
                      gradientTypeHasSymmetry(type));

    const Rect &burst = fill.burstRect();
    // The order x, y, width, height must match that of burstFields_. The values go to the percent
    // formatter undivided, as fractions, and the fields are filled for every kind but can be
    // edited just for bursts.
    const double sides[] = {burst.origin.x, burst.origin.y, burst.size.width, burst.size.height};
    for (int side = 0; side < 4; ++side) {
        QLineEdit *field = burstFields_[side];
        field->setText(formattedNumberString(panelTargetPercentFormatter(), sides[side]));
        takeLineEditEdit(field);
        field->setEnabled(isBurstGradientType(type));
    }
    loadBurstNamePopupWithGradientFill(fill);
    burstShapeView_->update();
}

void CLVGradientFillPanel::syncEffectsTab(const CLVGradientFill &fill)
{
    // The item is found by its display name. When no item bears it, findText gives -1 and the
    // pop-up shows no selection.
    colorSpacePopup_->setCurrentIndex(colorSpacePopup_->findText(supportedColorSpaceDisplayName(fill.clvSupportedColorSpace())));
    convergencePopup_->setEnabled(!fill.isBitmapGradient());
    convergencePopup_->setCurrentIndex(convergencePopup_->findData(int(fill.gradientConvergence())));
    // A bitmap gradient shows the full span from 0 to 100 percent, disabled, whatever the fill
    // holds for start and finish.
    if (fill.isBitmapGradient()) {
        showGradientValue(start_, 0, formattedNumberString(panelTargetPercentFormatter(), 0), false);
        showGradientValue(finish_, 100, formattedNumberString(panelTargetPercentFormatter(), 1), false);
        return;
    }
    showGradientValue(start_, fill.startGradient(), formattedNumberString(panelTargetPercentFormatter(), fill.startGradient() / 100),
                      true);
    // The slider gets whole percents and the field the exact value: a finish of 66.7 puts the
    // slider at 66 and sends 0.667 to the formatter.
    showGradientValue(finish_, std::trunc(fill.finishGradient()),
                      formattedNumberString(panelTargetPercentFormatter(), fill.finishGradient() / 100), true);
}

} // namespace velloran
