// The Text menu's commands on the selected text: bold, italic and oblique toggle the trait, bigger
// and smaller step the size by a point, the four alignments set the paragraphs'; the text context
// menu's sizes and colours apply, and the stroke, underline and strike-through colours. Each selected
// graphic that carries text (a text area, a group of them, a path's text) changes itself with its
// own undo, in one named step; a text being edited changes its selected characters.
//
// With nothing selected bold, italic and oblique change the style for new text
// (NewTextStyle.h); the others are disabled then.
#include "ui/window/canvascommands/CanvasCommandSets.h"
#include "ui/window/canvascommands/CanvasSelectedTexts.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "canvas/context/CanvasBeep.h"
#include "model/colorlists/CLVColorList.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/TextEditingRole.h"
#include "text/area/CLVTextArea.h"
#include "text/attributes/NewTextStyle.h"
#include "foundation/LiveObjects.h"
#include "ui/context/MenuItemFields.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"
#include "ui/window/canvasmenus/CanvasTextContextMenu.h"

#include <QAction>

#include <algorithm>

namespace velloran {

namespace {

bool anyTextTargetSelected(CLVDocumentView &view, QAction *)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return graphic && textTargetRole(*graphic); });
}

// With nothing selected the style for new text takes the toggle and is stored, without an undo
// step.
template <void (TextEditingRole::*Toggle)(), bool NewTextStyle::*Trait>
void performTraitToggle(CLVDocumentView &view, const char *stepName)
{
    if (canvasContextOf(view).selection().selectedGraphics().empty()) {
        ApplicationTextStyle *application = canvasContextOf(view).services().text.applicationTextStyle;
        if (!application)
            return;
        NewTextStyle style = application->traits();
        style.*Trait = !(style.*Trait);
        application->changeTraits(style);
        canvasContextOf(view).menuState().prepareMenus();
        return;
    }
    changeSelectedTexts(view, stepName, [](CLVGraphic &, TextEditingRole &text) { (text.*Toggle)(); });
}

void performBold(CLVDocumentView &view, QObject *)
{
    performTraitToggle<&TextEditingRole::boldTextFont, &NewTextStyle::bold>(view, "Bold Text");
}

void performItalic(CLVDocumentView &view, QObject *)
{
    performTraitToggle<&TextEditingRole::italicTextFont, &NewTextStyle::italic>(view, "Italic Text");
}

void performOblique(CLVDocumentView &view, QObject *)
{
    performTraitToggle<&TextEditingRole::obliqueTextFont, &NewTextStyle::oblique>(view, "Oblique Text");
}

bool textAttributeOrNewStyle(CLVDocumentView &view, QAction *item)
{
    return canvasContextOf(view).selection().selectedGraphics().empty() || anyTextTargetSelected(view, item);
}

void performBigger(CLVDocumentView &view, QObject *)
{
    changeSelectedTexts(view, "Bigger Text", [](CLVGraphic &, TextEditingRole &text) { text.changeTextSize(1); });
}

void performSmaller(CLVDocumentView &view, QObject *)
{
    changeSelectedTexts(view, "Smaller Text", [](CLVGraphic &, TextEditingRole &text) { text.changeTextSize(-1); });
}

template <std::int32_t Alignment>
void performAlign(CLVDocumentView &view, const char *stepName)
{
    changeSelectedTexts(view, stepName, [](CLVGraphic &, TextEditingRole &text) { text.setParagraphAlignment(Alignment); });
}

void performAlignLeft(CLVDocumentView &view, QObject *)
{
    performAlign<0>(view, "Text Align Left");
}

void performAlignRight(CLVDocumentView &view, QObject *)
{
    performAlign<1>(view, "Text Align Right");
}

void performAlignCenter(CLVDocumentView &view, QObject *)
{
    performAlign<2>(view, "Text Align Center");
}

void performJustify(CLVDocumentView &view, QObject *)
{
    performAlign<3>(view, "Text Justify");
}

// A size chosen from the context menu's list: each selected text area whose size is not already
// that one steps by the difference, in one step named "Font Size"; nothing with no selection.
void performTextListedFontSize(CLVDocumentView &view, QObject *sender)
{
    const auto *item = qobject_cast<const QAction *>(sender);
    bool parsed = false;
    const int size = item ? menuItemTitle(item).toInt(&parsed) : 0;
    if (!parsed || size <= 0 || canvasContextOf(view).selection().selectedGraphics().empty())
        return;
    changeSelectedTexts(view, "Font Size", [size](CLVGraphic &graphic, TextEditingRole &) {
        const auto *area = graphic.role<TextAreaRole>();
        const int current = area ? int(area->firstFontPointSize().value_or(size)) : size;
        if (current != size)
            graphic.role<TextEditingRole>()->changeTextSize(size - current);
    });
}

// A colour item of the text colour menus: its text colour command with the colour its list
// holds for its key; nothing when either is missing.
void performTextColorMenuEntry(CLVDocumentView &view, QObject *sender)
{
    if (!sender)
        return;
    const QString command = sender->property(kColorItemCommandProperty).toString();
    const auto list = savedColorListNamed(sender->property(kColorItemListProperty).toString());
    const std::optional<Color> color = list ? list->colorWithKey(sender->property(kColorItemKeyProperty).toString()) : std::nullopt;
    if (color)
        (void)applyTextColorCommandToSelection(canvasContextOf(view), command, *color);
}

// The stroke, underline and strike colours from the main menu or the toolbar: a colour pick's
// colour, and no colour (the text's own removed) from any other sender.
template <const char *Command>
void performTextLineColor(CLVDocumentView &view, QObject *sender)
{
    const CLVColorPickToolbarMenuItem *pick = LiveObjects<CLVColorPickToolbarMenuItem>::find(sender);
    (void)applyTextColorCommandToSelection(canvasContextOf(view), QString::fromLatin1(Command), pick ? pick->selectedColorObject() : std::nullopt);
}

constexpr char kTextStrokeColorCommand[] = "textStrokeColorAction:";
constexpr char kTextUnderlineColorCommand[] = "textUnderlineColorAction:";
constexpr char kTextStrikeColorCommand[] = "textStrikeColorAction:";

bool textColorMenuEntryEnabled(CLVDocumentView &view, QAction *item)
{
    return item && isTextColorCommand(item->property(kColorItemCommandProperty).toString()) && anyTextTargetSelected(view, item);
}

bool textAttributeAreaSelected(CLVDocumentView &view, QAction *)
{
    const auto selection = canvasContextOf(view).selection().selectedGraphics();
    return std::any_of(selection.begin(), selection.end(),
                       [](const auto &graphic) { return roleOf<TextAreaRole>(graphic.get()) != nullptr; });
}

const CanvasCommandEntry kTextAttributeCommands[] = {
    {"fontSizeContextMenuAction:", performTextListedFontSize, textAttributeAreaSelected, nullptr},
    {"textColorMenuActionWithSender:", performTextColorMenuEntry, textColorMenuEntryEnabled, nullptr},
    {kTextStrokeColorCommand, performTextLineColor<kTextStrokeColorCommand>, anyTextTargetSelected, nullptr},
    {kTextUnderlineColorCommand, performTextLineColor<kTextUnderlineColorCommand>, anyTextTargetSelected, nullptr},
    {kTextStrikeColorCommand, performTextLineColor<kTextStrikeColorCommand>, anyTextTargetSelected, nullptr},
    {"boldText:", performBold, textAttributeOrNewStyle, nullptr},
    {"italicText:", performItalic, textAttributeOrNewStyle, nullptr},
    {"obliqueText:", performOblique, textAttributeOrNewStyle, nullptr},
    {"biggerText:", performBigger, anyTextTargetSelected, nullptr},
    {"smallerText:", performSmaller, anyTextTargetSelected, nullptr},
    {"paragraphAlignLeft:", performAlignLeft, anyTextTargetSelected, nullptr},
    {"paragraphAlignRight:", performAlignRight, anyTextTargetSelected, nullptr},
    {"paragraphAlignCenter:", performAlignCenter, anyTextTargetSelected, nullptr},
    {"paragraphAlignJustify:", performJustify, anyTextTargetSelected, nullptr},
};

} // namespace

CanvasCommandSet textAttributeCommands()
{
    return kTextAttributeCommands;
}

} // namespace velloran
