// The pattern palette's controls, written from the shown pattern.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "attributes/ColorText.h"
#include "attributes/PatternPixelEditing.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "ui/palettes/pattern/CLVPatternView.h"
#include "ui/palettes/pattern/PatternTileImages.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace velloran {

namespace {

// Fills the palette's controls from one pattern and tells the pixel editor when it has to redraw.
// syncPanel takes the lead graphic's pattern, or the user's default pattern when there is none,
// and keeps it in panelTarget_, which the editor reads as its shown pattern. The wells, checkboxes
// and number fields are written between setHoldoffSync(true) and setHoldoffSync(false); the colour
// space popup, the editor's repaint and the paint well's tip follow. Nothing happens until the
// window has loaded.
void patternSpinValue(QSpinBox *field, std::int64_t value, std::int64_t minimum, std::int64_t maximum)
{
    // The range goes first because a spin box clamps its value to the range it has: going from a
    // tile 8 wide to one 16 wide, a value of 12 would otherwise end up as 8.
    field->setRange(int(minimum), int(maximum));
    field->setValue(int(value));
}

} // namespace

void CLVPatternPanel::syncPanel()
{
    if (!windowHasLoaded())
        return;
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    panelTarget_ = lead && lead->graphicPattern() ? lead->graphicPattern() : userDefaultPattern();
    const CLVPattern &target = *panelTarget_;
    {
        // Setting a spin box or checkbox emits the same change signals as a user's edit, so the
        // flag is up before the first write.
        setHoldoffSync(true);
        paintWell_->setEnabled(true);
        focusWell_->setEnabled(true);
        fillCheckbox_->setEnabled(false);
        overlayCheckbox_->setEnabled(false);

        const QImage &tile = target.imagePattern().image;
        const Size size = target.imageSizePattern();
        const auto w = std::int64_t(size.width);
        const auto h = std::int64_t(size.height);
        transparencyCheckbox_->setChecked(false);
        if (tile.hasAlphaChannel()) {
            overlayCheckbox_->setEnabled(true);
            transparencyCheckbox_->setChecked(tileHasTranslucentPixel(tile));
        }
        overlayCheckbox_->setChecked(target.patternOverlay());

        accessPopup_->setCurrentIndex(accessPopup_->findData(int(accessTarget())));
        openButton_->setEnabled(true);
        saveButton_->setEnabled(true);

        const Color focusColor = focusPixelColor(target, focusPixels_.pixelOf(&target)).value_or(Color::gray(0));
        focusWell_->setColor(focusColor);
        focusWell_->setToolTip(colorDescription(focusColor));

        const PatternPixel focus = focusPixels_.pixelOf(panelTarget_.get());
        patternSpinValue(xFocusField_, focus.across, -1, w);
        patternSpinValue(yFocusField_, focus.down, -1, h);
        widthField_->setValue(int(w));
        heightField_->setValue(int(h));
        fillCheckbox_->setEnabled(true);
        patternSpinValue(xPhaseField_, std::int64_t(target.xPhaseStart()), -1, w);
        patternSpinValue(yPhaseField_, std::int64_t(target.yPhaseStart()), -1, h);
        fillCheckbox_->setChecked(target.patternFill());
        setHoldoffSync(false);
    }

    // findData answers -1 for a colour space the popup doesn't list; the popup then keeps its
    // entry.
    const int space = colorSpacePopup_->findData(int(target.clvSupportedColorSpace()));
    if (!target.imagePattern().image.isNull() && space >= 0)
        colorSpacePopup_->setCurrentIndex(space);
    // The editor works out its mark from panelTarget_, so this test has to come after the target
    // is set.
    if (patternView_->needsDisplayWithPattern(panelTarget_.get()))
        patternView_->update();
    if (const std::optional<Color> &paint = paintWell_->color())
        paintWell_->setToolTip(QStringLiteral("Color used when painting.\n Cmd click for eye-dropper action.\n")
                               + colorDescription(*paint));
}

} // namespace velloran
