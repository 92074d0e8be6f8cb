// The pattern palette's edits: applying a new pattern, and the controls' actions.
#include "ui/palettes/pattern/CLVPatternPanel.h"

#include "model/hosts/LayerDocumentContext.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/palettes/blend/CLVBlendPanel.h"

#include "attributes/PatternPixelEditing.h"
#include "attributes/SupportedColorSpaceNames.h"
#include "foundation/LocalizedStrings.h"
#include "platform/NotificationCenter.h"
#include "platform/UndoManager.h"
#include "ui/palettes/pattern/PatternTileImages.h"
#include "ui/panels/CLVColorWell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QSpinBox>

#include <algorithm>

namespace velloran {

// Labels the undo step of an edit that has already been applied, so callers run it after
// applyPattern. The name is a lookup key for the localized strings, and without an undo manager
// the call does nothing.
void CLVPatternPanel::nameAction(const char *name)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(clvLocalizedString(QString::fromLatin1(name)));
}

// Carries the inspected document as the notification's object. That pointer is null when no
// document is inspected.
void CLVPatternPanel::postColorSpaceChange()
{
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotification),
                                                             inspectingDocument().get());
}

// The other edits end here, apart from turnPatternOff, which swaps patterns itself. One pattern
// object is handed to every graphic being processed, so it must never be modified afterwards; a
// further change needs a new object. A null pattern is ignored.
void CLVPatternPanel::applyPattern(const std::shared_ptr<const CLVPattern> &pattern)
{
    if (!pattern)
        return;
    const GraphicList graphics = graphicsForProcessing();
    if (graphics.empty()) {
        // With no graphics to work on, the edit changes the user default instead.
        setUserDefault<CLVPattern>(pattern);
    } else {
        // The hold-off lasts only to the end of this block, so it is released before requestSync
        // is called below.
        const FullHoldOff holdOff(*this);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics)
            swapImmutableObject<CLVPattern>(pattern, graphic, &CLVGraphic::graphicPattern, &CLVGraphic::setGraphicPattern);
        CLVBlendPanel::syncWhenLeadIsBlend(graphics.front().get());
    }
    panelTarget_ = pattern;
    requestSync();
}

// Edits by copying: the shown pattern is copied, the callback changes the copy, and a new
// immutable object is built from it. The processed graphics all receive that result, even those
// whose own pattern differed from the shown one. The callback runs before this method returns, so
// lambdas may capture locals by reference.
void CLVPatternPanel::applyChangedPattern(const std::function<void(CLVMutablePattern &)> &change, const char *actionName,
                                          std::optional<PatternPixel> focus)
{
    CLVMutablePattern copy(*shownPattern());
    change(copy);
    const auto pattern = std::make_shared<const CLVPattern>(copy);
    // Focus pixels are remembered per pattern object, and the edit has just made a new one. The
    // focus must be stored under the new pointer before applyPattern makes it the panel's target.
    if (focus)
        focusPixels_.remember(pattern.get(), {focus->across, focus->down});
    applyPattern(pattern);
    // A null name leaves the naming to the caller, as setFillPattern and setOverlayPattern do for
    // both of their branches.
    if (actionName)
        nameAction(actionName);
}

// --- fill and overlay ----------------------------------------------------------------------------------

void CLVPatternPanel::setFillPattern(bool flag)
{
    // An unchanged flag still applies the shown pattern, because the other graphics being
    // processed may carry a different one.
    if (flag == shownPattern()->patternFill()) {
        applyPattern(shownPattern());
    } else {
        applyChangedPattern([flag](CLVMutablePattern &pattern) {
            // Fill and overlay exclude each other, so the overlay is cleared whichever way the
            // fill is switched.
            pattern.setPatternOverlay(false);
            pattern.setPatternFill(flag);
        }, nullptr);
    }
    nameAction("Change Pattern Fill");
}

// The mirror of setFillPattern: a changed overlay flag clears the fill, and an unchanged one
// spreads the shown pattern to the processed graphics.
void CLVPatternPanel::setOverlayPattern(bool flag)
{
    if (flag == shownPattern()->patternOverlay()) {
        applyPattern(shownPattern());
    } else {
        applyChangedPattern([flag](CLVMutablePattern &pattern) {
            pattern.setPatternFill(false);
            pattern.setPatternOverlay(flag);
        }, nullptr);
    }
    nameAction("Change Pattern Overlay");
}

void CLVPatternPanel::togglePattern()
{
    // The palette may be closed and its shown pattern that of another drawing: the switch flips
    // what the lead graphic shows now.
    const std::shared_ptr<CLVGraphic> lead = leadGraphic();
    // The target has to be set before shownPattern is read on the next line. Without a lead
    // graphic, or with one that has no pattern, the user default is flipped.
    panelTarget_ = lead && lead->graphicPattern() ? lead->graphicPattern() : userDefaultPattern();
    setFillPattern(!shownPattern()->patternFill());
}

// Unlike setFillPattern(false), this leaves each graphic its own tile, colours and phase and
// clears only the two flags. Graphics with no pattern, or with one already off, are skipped, and
// the user default is not touched.
void CLVPatternPanel::turnPatternOff()
{
    SharedAttributeSwaps<CLVPattern> swaps;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphicsForProcessing()) {
        const std::shared_ptr<const CLVPattern> &pattern = graphic->graphicPattern();
        if (!pattern || !pattern->patternIsOn())
            continue;
        std::shared_ptr<const CLVPattern> off = swaps.newFor(pattern, [](const CLVPattern &on) {
            CLVMutablePattern copy(on);
            copy.setPatternFill(false);
            copy.setPatternOverlay(false);
            return std::make_shared<const CLVPattern>(copy);
        });
        swapImmutableObject<CLVPattern>(std::move(off), graphic, &CLVGraphic::graphicPattern, &CLVGraphic::setGraphicPattern);
    }
    requestSync();
}

void CLVPatternPanel::fillPatternCheckboxAction()
{
    setFillPattern(fillCheckbox_->isChecked());
}

void CLVPatternPanel::overlayPatternCheckboxAction()
{
    setOverlayPattern(overlayCheckbox_->isChecked());
}

// --- the tile ------------------------------------------------------------------------------------------

void CLVPatternPanel::transparencyPatternCheckboxAction()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    std::optional<Color> page;
    if (document)
        page = layerDocumentContextOf(document.get())->pagesSpec().backgroundNSColor();
    // The page's background colour; with no document inspected there is none, and the tile is
    // laid over white (full ink for CMYK) and cannot be made transparent.
    const bool transparent = transparencyCheckbox_->isChecked();
    applyChangedPattern([transparent, page](CLVMutablePattern &pattern) {
        if (transparent) {
            setTransparentTile(pattern, page);
            return;
        }
        setOpaqueTile(pattern, page);
        // An opaque tile cannot overlay.
        if (pattern.patternOverlay()) {
            // The overlay becomes a fill, so the pattern stays on when its tile turns opaque.
            pattern.setPatternOverlay(false);
            pattern.setPatternFill(true);
        }
    }, "Change Pattern Transparency");
    postColorSpaceChange();
}

void CLVPatternPanel::colorSpacePatternPopupAction()
{
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    // A pattern without a tile has nothing to convert. Choosing the space it already has returns
    // as well, so no undo step is named for it.
    if (target->imagePattern().image.isNull())
        return;
    const auto chosen = CLVSupportedColorSpace(colorSpacePopup_->currentData().toInt());
    if (chosen == target->clvSupportedColorSpace())
        return;
    // None applies the target unconverted to the processed graphics; any other choice applies a
    // converted pattern.
    applyPattern(chosen == CLVSupportedColorSpace::None ? target : patternMappedToColorSpace(target, chosen));
    nameAction("Change Pattern Color Space");
}

// Expects the kind already localized. The alert does not block and deletes itself when closed, so
// no pointer to it is kept.
void CLVPatternPanel::warnColorCantBeUsedForPixels(const QString &kind)
{
    auto *alert = new QMessageBox(QMessageBox::Information, clvLocalizedString(QStringLiteral("Invalid Color")),
                                  clvLocalizedString(QStringLiteral("This color cannot be used for coloring individual pattern pixels, it is a %1 color."))
                                      .arg(kind),
                                  QMessageBox::Ok, window());
    alert->setObjectName(QStringLiteral("invalidPatternColorAlert"));
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setWindowModality(Qt::WindowModal);
    alert->open();
}

void CLVPatternPanel::focusPixelPatternColorWellAction()
{
    // A colour arriving while syncing is held off is not taken as an edit; otherwise it would be
    // written into the tile.
    if (holdoffSync())
        return;
    std::optional<Color> color = focusWell_->color();
    if (!color) {
        resetPatternTools();
        return;
    }
    if (color->isPattern()) {
        warnColorCantBeUsedForPixels(clvLocalizedString(QStringLiteral("Pattern")));
    } else {
        // A catalog colour carries its components in the default RGB space already.
        if (color->isCatalog())
            color = color->componentColor();
        // The focus is read from the old pattern and passed on with the edit, so the new pattern
        // object keeps the same pixel in focus.
        const PatternPixel focus = focusPixels_.pixelOf(shownPattern().get());
        const Color written = *color;
        applyChangedPattern([&written, focus](CLVMutablePattern &pattern) {
            setFocusPixelColor(pattern, written, focus.across, focus.down);
        }, "Pattern Pixel Color", focus);
    }
    resetPatternTools();
}

// Changes one side of the tile and keeps the other. Values below 1 count as 1; a side over the
// maximum, or a pattern without a tile, is refused with a beep and a sync of the panel.
void CLVPatternPanel::resizeTile(std::int64_t value, bool across)
{
    const std::int64_t n = std::max<std::int64_t>(value, 1);
    // A tile is at most this large, which also keeps a typed size from allocating without bound.
    if (n > kPatternMaximumTileSide) {
        beep();
        syncPanel();
        return;
    }
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    const QImage &tile = target->imagePattern().image;
    if (tile.isNull()) {
        beep();
        syncPanel();
        return;
    }
    const QSize size = across ? QSize(int(n), tile.height()) : QSize(tile.width(), int(n));
    // No edit is made for an unchanged size, but the field may still need correcting: 0 typed for
    // a tile 1 pixel wide becomes 1 and ends here.
    if (size == tile.size()) {
        syncPanel();
        return;
    }
    // The focus must stay inside the smaller tile. Narrowing an 8 by 8 tile to 4 moves a focus at
    // column 6 to column 3 and leaves its row alone.
    PatternPixel focus = focusPixels_.pixelOf(target.get());
    if (across && focus.across >= n)
        focus.across = n - 1;
    if (!across && focus.down >= n)
        focus.down = n - 1;
    applyChangedPattern([size](CLVMutablePattern &pattern) { setResizedTile(pattern, size); },
                        across ? "Pattern Width" : "Pattern Height", focus);
    resetPatternTools();
}

void CLVPatternPanel::pixelsWidePatternAction(std::int64_t value)
{
    resizeTile(value, true);
}

void CLVPatternPanel::pixelsHighPatternAction(std::int64_t value)
{
    resizeTile(value, false);
}

// --- focus pixel and phase -------------------------------------------------------------------------------

void CLVPatternPanel::xFocusDisplayPatternAction(std::int64_t value)
{
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    const Size size = target->imageSizePattern();
    const auto w = std::int64_t(size.width);
    const auto h = std::int64_t(size.height);
    PatternPixel focus = focusPixels_.pixelOf(target.get());
    // Stepping past either end of a row goes on in the next or the previous row, round the tile.
    if (value >= w) {
        // On a tile 4 wide and 3 high, value 4 in row 0 gives column 0 of row 1, and in row 2 it
        // gives column 0 of row 0. Value -1 in row 0 gives column 3 of row 2. The maxima keep the
        // focus at 0 when the tile is empty.
        focus.across = 0;
        focus.down = focus.down + 1 >= h ? 0 : focus.down + 1;
    } else if (value < 0) {
        focus.across = std::max<std::int64_t>(w - 1, 0);
        focus.down = focus.down <= 0 ? std::max<std::int64_t>(h - 1, 0) : focus.down - 1;
    } else {
        focus.across = value;
    }
    focusPixels_.remember(target.get(), {focus.across, focus.down});
    syncPanel();
}

// Moves only the remembered focus, so the pattern is not replaced and no undo step is named. The
// column is kept.
void CLVPatternPanel::yFocusDisplayPatternAction(std::int64_t value)
{
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    const auto h = std::int64_t(target->imageSizePattern().height);
    PatternPixel focus = focusPixels_.pixelOf(target.get());
    focus.down = value >= h || value < 0 ? 0 : value;
    focusPixels_.remember(target.get(), {focus.across, focus.down});
    resetPatternTools();
    syncPanel();
}

void CLVPatternPanel::setPhase(std::int64_t value, bool across)
{
    const std::shared_ptr<const CLVPattern> target = shownPattern();
    const Size size = target->imageSizePattern();
    const auto last = std::max<std::int64_t>(std::int64_t(across ? size.width : size.height) - 1, 0);
    // Clamping comes before the unsigned conversion, so a negative value cannot wrap to a huge
    // one. For a width of 8, a value of 8 becomes 7 and -3 becomes 0; an empty tile allows only 0.
    const auto phase = std::uint64_t(std::clamp<std::int64_t>(value, 0, last));
    if (phase != (across ? target->xPhaseStart() : target->yPhaseStart())) {
        applyChangedPattern([phase, across](CLVMutablePattern &pattern) {
            if (across)
                pattern.setXPhaseStart(phase);
            else
                pattern.setYPhaseStart(phase);
        }, "Change Pattern Start");
    } else {
        // The phase may be unchanged only because the value was clamped, so the panel is synced to
        // replace what was entered.
        syncPanel();
    }
    postColorSpaceChange();
}

void CLVPatternPanel::xPhaseStartPatternAction(std::int64_t value)
{
    setPhase(value, true);
}

void CLVPatternPanel::yPhaseStartPatternAction(std::int64_t value)
{
    setPhase(value, false);
}

} // namespace velloran
