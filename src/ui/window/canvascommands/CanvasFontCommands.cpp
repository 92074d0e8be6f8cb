// The commands that give the selected text another font: a family (the text context menu's
// "Font" list, "changeFontFamily:" from any sender naming one) and a typeface ("Family Style").
// Each family given to text becomes one of the favourite families the "Font" list offers.
//
// With nothing selected a family changes the font of the text typed next.
#include "ui/window/canvascommands/CanvasCommandSets.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/context/CanvasServices.h"
#include "model/hosts/GraphicViewHost.h"
#include "text/area/TextEditingHost.h"
#include "canvas/menus/CanvasMenuState.h"
#include "canvas/selection/CanvasSelection.h"
#include "canvas/commands/CanvasCommandFrame.h"
#include "model/group/CLVGroup.h"
#include "text/area/CLVTextArea.h"
#include "model/hosts/CLVTextLinkTarget.h"
#include "model/roles/TextEditingRole.h"
#include "model/hosts/GraphicRoles.h"
#include "text/attributes/TextFontManager.h"
#include "text/editing/CLVEditTextView.h"
#include "ui/context/MenuItemFields.h"
#include "ui/panels/CurrentTextStyle.h"
#include "ui/panels/SharedFontPanel.h"

#include <QAction>
#include <QVariant>

#include <algorithm>

namespace velloran {

namespace {

// A sender names its family or typeface by this property, or by its menu title.
constexpr char kFontNameProperty[] = "fontName";
// The font a text without one is treated as having: the fall-back family, plain, 12 points.
QFont fontCommandFontOf(const TextEditingRole &text)
{
    const std::optional<QFont> font = text.selectionFont();
    return font ? *font : textFallbackFont();
}

QString fontNameOfSender(QObject *sender)
{
    if (!sender)
        return {};
    if (const QVariant named = sender->property(kFontNameProperty); named.isValid())
        return named.toString();
    const auto *item = qobject_cast<const QAction *>(sender);
    return item ? menuItemTitle(item) : QString();
}

// The texts that take part in reflow are flowed again after their font changed.
void fontCommandReflow(const CanvasCommandFrame::GraphicList &graphics)
{
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        auto *target = roleOf<CLVTextLinkTarget>(graphic.get());
        if (target && graphic->acceptsTextLink() && graphic->allowTextLink())
            target->purgeReflow();
    }
}

// The font of the text typed next takes the family, and the font panel shows it.
void changeNewTextFamily(CLVDocument &document, ApplicationTextStyle *application, const QString &family)
{
    const std::optional<QFont> converted = convertFontToFamily(newTextFont(&document), family);
    if (!converted)
        return;
    setNewTextFont(&document, application, *converted);
    // Not a choice made in the panel: nothing goes up the responder chain.
    if (QFontDialog *panel = existingFontPanel())
        showFontQuietly(*panel, newTextFont(&document));
}

void changeGraphicFontFamily(CLVDocumentView &view, const std::shared_ptr<CLVGraphic> &graphic, const QString &family)
{
    if (graphic->role<TextAreaRole>()) {
        CLVEditTextView *editor = canvasContextOf(view).graphicViewHost().asTextEditingHost()->fieldEditor();
        if (canvasContextOf(view).selection().editingGraphic().get() == graphic.get() && editor) {
            // The change swaps the contents: the editor keeps its selection through it.
            auto *area = textAreaGraphicOf(graphic.get());
            const CLVRange kept = area ? area->recordEditingSelectRange() : CLVRange{kNotFound, 0};
            editor->changeInputFontFamily(family);
            if (area)
                area->restoreEditingSelectRange(kept);
        } else if (auto *text = graphic->role<TextEditingRole>()) {
            text->setSelectionFontFamily(family);
        }
        return;
    }
    TextEditingRole *text = textTargetRole(*graphic);
    if (!text)
        return;
    canvasContextOf(view).invalidateGraphic(*graphic);
    if (CLVGroup::asGroup(graphic.get()))
        text->changeFontFamily(family);
    else
        text->setSelectionFontFamily(family);
}

void changeFontFamilyOfSelection(CLVDocumentView &view, const QString &family)
{
    CanvasCommandFrame frame(view);
    if (family.isEmpty() || !frame.hasDocument())
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.selection();
    if (graphics.empty()) {
        changeNewTextFamily(frame.document(), canvasContextOf(view).services().text.applicationTextStyle, family);
        canvasContextOf(view).menuState().prepareValidateText();
        return;
    }
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (graphic)
            changeGraphicFontFamily(view, graphic, family);
    }
    frame.releaseSyncs();
    frame.nameStep("Change Font Family");
    canvasContextOf(view).menuState().prepareValidateText();
}

void performChangeFontFamily(CLVDocumentView &view, QObject *sender)
{
    changeFontFamilyOfSelection(view, fontNameOfSender(sender));
}

// Each text target's font becomes the typeface; a text whose font cannot be converted stays.
void performChangeToTypeFace(CLVDocumentView &view, QObject *sender)
{
    CanvasCommandFrame frame(view);
    const QString typeface = fontNameOfSender(sender);
    if (typeface.isEmpty() || !frame.hasDocument())
        return;
    const CanvasCommandFrame::GraphicList graphics = frame.selection();
    frame.holdSyncs(CanvasSyncHold::Plain);
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
        if (!text)
            continue;
        const std::optional<QFont> converted = convertFontToTypeface(fontCommandFontOf(*text), typeface);
        if (!converted)
            continue;
        canvasContextOf(view).invalidateGraphic(*graphic);
        text->setSelectionFont(*converted);
        graphic->didChange();
    }
    fontCommandReflow(graphics);
    frame.nameStep("Change Text Font");
    frame.releaseSyncs();
    canvasContextOf(view).menuState().prepareValidateText();
}

bool fontCommandTextOrNothingSelected(CLVDocumentView &view, QAction *)
{
    const auto &selection = canvasContextOf(view).selection().selectedGraphics();
    return selection.empty()
           || std::any_of(selection.begin(), selection.end(), [](const auto &graphic) { return graphic && textTargetRole(*graphic); });
}

const CanvasCommandEntry kFontCommands[] = {
    {"changeFontFamily:", performChangeFontFamily, fontCommandTextOrNothingSelected, nullptr},
    {"recentFontContextMenuAction:", performChangeFontFamily, fontCommandTextOrNothingSelected, nullptr},
    {"changeToTypeFace:", performChangeToTypeFace, fontCommandTextOrNothingSelected, nullptr},
};

} // namespace

CanvasCommandSet fontCommands()
{
    return kFontCommands;
}

} // namespace velloran
