// The page's typed entries, colour names, colour lists and settings actions.
#include "ui/panels/hexpicker/CLVHexColorPicker.h"

#include "foundation/PlatformUtilities.h"
#include "model/colorlists/CLVColorList.h"
#include "plugins/hexcolors/HexColorLists.h"
#include "plugins/hexcolors/HexEntryText.h"
#include "ui/panels/hexpicker/CLVHexColorsView.h"
#include "ui/panels/hexpicker/HexColorPanelHost.h"
#include "ui/panels/layout/PaletteRegistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>

namespace velloran {

// Turns what the user types or picks on the page into a colour or a stored setting. Typed codes
// are read into hexColorSpec_ and then sent on by colorChanged, while a picked name goes straight
// to the host and comes back through setColor. Settings actions change hexSettings_ first, refresh
// the controls from it and call writeDefaults last. The entry handlers return while holdOffSync_
// is set, so that the page's own writes to its controls are not taken for user input.
void CLVHexColorPicker::colorChanged()
{
    host_.setPanelColor(colorRespectingAlpha(hexColorSpec_.colorHexColorSpec()));
    syncPanel();
}

// Callers come here before they touch hexColorSpec_, so the spec still holds the last good colour
// and syncPanel writes that back over the rejected text.
void CLVHexColorPicker::flagInputError()
{
    hexColorsView_->postWarning(QLatin1String(kHexInputErrorMessage));
    hexColorsView_->update();
    syncPanel();
}

void CLVHexColorPicker::fullHexAction()
{
    if (holdOffSync_)
        return;
    // Removes what an earlier entry left on the colour view, so that a good code does not stand
    // beside an old warning.
    hexColorsView_->clearMessage();
    const QString valid = validHexString(fullHexText_->text(), 6);
    if (valid.isNull()) {
        flagInputError();
        return;
    }
    hexColorSpec_.setWithString(valid);
    colorChanged();
}

void CLVHexColorPicker::componentHexAction(int index)
{
    // The index goes straight into the array of three fields, so a value outside 0 to 2 has to
    // stop here.
    if (holdOffSync_ || index < 0 || index > 2)
        return;
    hexColorsView_->clearMessage();
    const QString text = componentTexts_[std::size_t(index)]->text();
    const HexComponentDisplay display = hexSettings_.componentDisplay();
    // The two-digit check applies to the hexadecimal display alone; under another display the text
    // goes to readComponent as typed.
    if (display == HexComponentDisplay::Hex && validHexString(text, 2).isNull()) {
        flagInputError();
        return;
    }
    const QString read = display == HexComponentDisplay::Hex ? validHexString(text, 2) : text;
    hexColorSpec_.setComponent(readComponent(read, display), index);
    {
        // The whole code is rewritten from the changed spec under the hold, so the write cannot
        // start fullHexAction or hexEntryTextChange.
        const QScopedValueRollback<bool> hold(holdOffSync_, true);
        fullHexText_->setText(hexColorSpec_.fullStringHexColorSpec(hexSettings_.entryForm()));
    }
    colorChanged();
}

void CLVHexColorPicker::rgbDecimalHexAction()
{
    if (holdOffSync_)
        return;
    const CssEntry entry = readCssEntry(rgbDecimalText_->text());
    // An ignored entry leaves field, colour and messages as they are, whereas an error posts the
    // warning and restores the field.
    if (entry.kind == CssEntryKind::Ignored)
        return;
    if (entry.kind == CssEntryKind::Error) {
        flagInputError();
        return;
    }
    hexColorSpec_.setHexRed(entry.components[0], entry.components[1], entry.components[2]);
    colorChanged();
}

// Gives a running readout in the CSS field while a code is typed. Neither the spec nor the panel
// changes until Return runs fullHexAction.
void CLVHexColorPicker::hexEntryTextChange()
{
    if (holdOffSync_)
        return;
    const QScopedValueRollback<bool> hold(holdOffSync_, true);
    rgbDecimalText_->setText(hexEntryReadout(fullHexText_->text(), hexSettings_.managedComponentColorSpace()));
}

// Completes a colour name while it is typed into the CSS field. One match is completed at once;
// several are listed on the colour view, and one is completed only if it is as long as the typed
// text. The panel's colour stays as it is: Return hands the field's text to rgbDecimalHexAction.
void CLVHexColorPicker::rgbDecimalEntryTextChange()
{
    if (holdOffSync_)
        return;
    // What the user typed, without the completion the field shows selected after it.
    const QString typed = rgbDecimalText_->hasSelectedText() && rgbDecimalText_->selectionEnd() == rgbDecimalText_->text().size()
        ? rgbDecimalText_->text().left(rgbDecimalText_->selectionStart())
        : rgbDecimalText_->text();
    if (!textAsksForColorName(typed))
        return;
    const std::shared_ptr<const CLVColorList> list = savedColorListNamed(hexSettings_.hexColorList());
    if (!list)
        return;
    const QStringList matches = colorNamesMatching(list->allKeys(), typed);
    // With no match, or more names than the view is meant to list, the field and the message stay
    // untouched.
    if (matches.isEmpty() || matches.size() > kMostListedColorNames)
        return;
    QString completed;
    if (matches.size() == 1) {
        completed = matches.front();
    } else {
        QString listed;
        for (const QString &name : matches) {
            listed += name + QLatin1Char('\n');
            // Equal length marks the name typed in full: with "blue" typed and both "blue" and
            // "bluegreen" matching, "blue" is completed, while "blu" would only bring up the list.
            if (name.size() == typed.size())
                completed = name;
        }
        hexColorsView_->postMessage(listed);
        hexColorsView_->update();
    }
    if (completed.isEmpty())
        return;
    // A separate spec formats the completion, so that the page's own colour is not changed by
    // typing.
    CLVHexColorSpec spec(hexSettings_.managedComponentColorSpace());
    spec.setColorHexColorSpec(list->colorWithKey(completed));
    const QString shown = QStringLiteral("%1: %2").arg(completed, spec.rgbDecimalString(hexSettings_.entryForm()));
    const QScopedValueRollback<bool> hold(holdOffSync_, true);
    // The completion stands selected after what was typed, so that typing on replaces it.
    rgbDecimalText_->setText(shown);
    // The negative length selects backwards and leaves the cursor where typing stopped: for "nav"
    // completed to "navy: ..." the selection runs from the end back to position 3. Text that does
    // not begin with what was typed gets no selection.
    if (shown.startsWith(typed, Qt::CaseInsensitive))
        rgbDecimalText_->setSelection(int(shown.size()), -int(shown.size() - typed.size()));
}

void CLVHexColorPicker::colorNameHexAction(const QString &name)
{
    // The no-match entry stands in the pop-up among real names but has no colour to look up.
    if (holdOffSync_ || name == noMatchString_)
        return;
    const std::optional<Color> color = listColor(name);
    if (!color)
        return;
    host_.setPanelColor(colorRespectingAlpha(*color));
    // The page takes the colour the host now holds, not the one from the list, so both agree on
    // the opacity and on whatever the host made of it.
    setColor(host_.panelColor());
}

void CLVHexColorPicker::colorListHexAction(const QString &name)
{
    if (holdOffSync_)
        return;
    hexSettings_.setHexColorList(name);
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::addToActiveColorListsAction(const QString &name)
{
    hexSettings_.activeColorLists().append(name);
    buildColorListsPopup();
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::removeFromActiveColorListsAction(const QString &name)
{
    QStringList &active = hexSettings_.activeColorLists();
    // One list has to stay active, because the fallback below takes the first remaining one.
    if (active.size() < 2) {
        QApplication::beep();
        return;
    }
    if (!active.removeOne(name))
        return;
    if (hexSettings_.hexColorList() == name) {
        const QString css = QLatin1String(kCSSKeywordHexColorListName);
        // The CSS keyword list is preferred if it is still active. The test comes after the
        // removal, so when that list itself is taken out the first remaining one becomes current.
        hexSettings_.setHexColorList(active.contains(css) ? css : active.front());
    }
    buildColorListsPopup();
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::entryFormAction()
{
    if (holdOffSync_)
        return;
    const HexEntryForm form = CLVHexSettings::entryFormFromName(entryFormPopUp_->currentText());
    if (form == hexSettings_.entryForm())
        return;
    hexSettings_.setEntryForm(form);
    colorChanged();
    writeDefaults();
}

void CLVHexColorPicker::componentDisplayAction()
{
    if (holdOffSync_)
        return;
    const HexComponentDisplay display = CLVHexSettings::componentDisplayFromName(componentDisplayPopUp_->currentText());
    if (display == hexSettings_.componentDisplay())
        return;
    hexSettings_.setComponentDisplay(display);
    colorChanged();
    // The code snippet display swaps the three component fields for one wide field, so the page is
    // laid out again once the new display is set.
    viewSizeChanged();
    update();
    writeDefaults();
}

void CLVHexColorPicker::poundSignAction()
{
    if (holdOffSync_)
        return;
    hexSettings_.setUsePoundSign(poundSignCheckbox_->isChecked());
    colorChanged();
    writeDefaults();
}

void CLVHexColorPicker::colorSpaceAction()
{
    if (holdOffSync_)
        return;
    const HexManagedColorSpace space = supportedColorSpaceFromDisplayName(colorSpacePopUp_->currentText());
    if (space == hexSettings_.managedComponentColorSpace())
        return;
    // Settings, colour view and spec each hold the space and change together, and the lists are
    // rebuilt for it before syncPanel looks for names. The host is sent no colour here.
    hexSettings_.setManagedComponentColorSpace(space);
    hexColorsView_->setManagedComponentColorSpace(space);
    hexColorSpec_.setManagedColorSpace(space);
    rebuildColorLists(space);
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::codeDragTypePopupAction()
{
    if (holdOffSync_)
        return;
    // No sync is needed, because dragString reads the setting whenever it is called.
    hexSettings_.setCodeDragType(CLVHexSettings::codeDragTypeFromName(codeDragTypePopUp_->currentText()));
    writeDefaults();
}

void CLVHexColorPicker::cCodeEntryFormAction()
{
    if (holdOffSync_)
        return;
    hexSettings_.setCodeSnippetName(cCodeEntryFormPopUp_->currentText());
    colorChanged();
    writeDefaults();
}

void CLVHexColorPicker::setPickViewModeAction(HexPickViewMode mode)
{
    if (holdOffSync_ || mode == hexSettings_.pickViewMode())
        return;
    hexSettings_.setPickViewMode(mode);
    syncPanel();
    writeDefaults();
    showCursorReadout();
}

void CLVHexColorPicker::increaseCubeRingsAction()
{
    // At the upper limit the count stays; the sync and the store still run.
    if (hexSettings_.nColorCubeRings() < kMostColorCubeRings)
        hexSettings_.setNColorCubeRings(hexSettings_.nColorCubeRings() + 1);
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::decreaseCubeRingsAction()
{
    if (hexSettings_.nColorCubeRings() > kFewestColorCubeRings)
        hexSettings_.setNColorCubeRings(hexSettings_.nColorCubeRings() - 1);
    syncPanel();
    writeDefaults();
}

void CLVHexColorPicker::helpHexColorAction()
{
    (void)openHelpPage(sharedPaletteServices().helpPages, QLatin1String(kHexPickerHelpPage));
}

QString CLVHexColorPicker::dragString() const { return dragStringWithDragType(hexSettings_.codeDragType()); }

QString CLVHexColorPicker::dragStringWithDragType(HexCodeDragType type) const
{
    // The opacity is set on a copy, so hexColorSpec_ stays unchanged. A host without a colour
    // counts as opaque.
    CLVHexColorSpec spec = hexColorSpec_;
    const std::optional<Color> panel = host_.panelColor();
    spec.setAlphaComp(panel ? panel->alpha : 1.0);
    switch (type) {
    case HexCodeDragType::CodeSnippet: {
        const std::shared_ptr<const CLVCodeSnippet> snippet = hexSettings_.codeSnippet();
        return snippet ? snippet->codeSnippetWithColorSpec(spec) : QString();
    }
    case HexCodeDragType::RgbCss: return spec.rgbDecimalString(hexSettings_.entryForm());
    case HexCodeDragType::HexCode: {
        const QString whole = spec.fullStringHexColorSpec(hexSettings_.entryForm());
        // The pound sign is put on here and is not part of the spec's string: FF8000 is dragged as
        // #FF8000 when the setting is on.
        return hexSettings_.usePoundSign() ? QLatin1Char('#') + whole : whole;
    }
    case HexCodeDragType::Color: break;
    }
    return {};
}

} // namespace velloran
