/*
 * Applies a text colour command to every selected graphic that has text to edit. A pick's action
 * is first reduced to a command and a colour, then goes through the same function that takes a
 * command with a given colour. There a table gives the command its kind and undo name, and each
 * graphic changes its text through its text area role or, failing that, its text editing role.
 * Both functions answer false for a command they do not take and true otherwise, even when no text
 * changed.
 */
#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LiveObjects.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicRoles.h"
#include "model/roles/TextEditingRole.h"
#include "platform/NotificationCenter.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

namespace velloran {

namespace {

constexpr char kTextColorPickAction[] = "textColorAction:";
constexpr char kTextBackgroundColorPickAction[] = "textBackgroundColorAction:";
constexpr char kTextColorUndoName[] = "Text Color";
constexpr char kTextHighlightColorUndoName[] = "Text Highlight Color";
// Stands for no highlight from a pick: alpha 0 makes the white invisible.
constexpr Color kClearTextHighlightColor = Color::srgb(1, 1, 1, 0);

// Both switches in applyTextColorPickChange must cover each kind; a kind left out there changes
// nothing.
enum class TextColorPickKind { Text, Highlight, Stroke, Underline, Strike };

struct TextColorPickChange {
    const char *command;
    TextColorPickKind kind;
    const char *undoName;
};

// The one list of commands: a row here makes a command known to isTextColorCommand and
// applyTextColorCommandToSelection alike, while the pick action accepts just the first two. Undo
// names are looked up in the localized strings when used.
constexpr TextColorPickChange kTextColorPickChanges[] = {
    {kTextColorPickAction, TextColorPickKind::Text, kTextColorUndoName},
    {kTextBackgroundColorPickAction, TextColorPickKind::Highlight, kTextHighlightColorUndoName},
    {"textStrokeColorAction:", TextColorPickKind::Stroke, "Stroke Color"},
    {"textUnderlineColorAction:", TextColorPickKind::Underline, "Underline Color"},
    {"textStrikeColorAction:", TextColorPickKind::Strike, "Strikethrough Color"},
};

const TextColorPickChange *textColorPickChangeOfCommand(const QString &command)
{
    for (const TextColorPickChange &change : kTextColorPickChanges) {
        if (command == QLatin1String(change.command))
            return &change;
    }
    return nullptr;
}

// A text area takes the colour as it is, in its own colour space, and no colour removes its own;
// graphics that pass the command on to their text (groups, paths with text) take a colour as
// sRGB, and have nothing to remove.
void applyTextColorPickChange(CLVGraphic &graphic, TextEditingRole &text, const std::optional<Color> &color,
                              TextColorPickKind kind)
{
    // Asked first because the area's setters take an empty colour, which the general text role's
    // calls below are never given.
    if (auto *area = graphic.role<TextAreaRole>()) {
        switch (kind) {
        case TextColorPickKind::Text: area->changeTextColorWithUndo(color); return;
        case TextColorPickKind::Highlight: area->changeTextBackgroundColorWithUndo(color); return;
        case TextColorPickKind::Stroke: area->changeTextStrokeColorWithUndo(color); return;
        case TextColorPickKind::Underline: area->changeUnderlineColorWithUndo(color); return;
        case TextColorPickKind::Strike: area->changeStrikeThruColorWithUndo(color); return;
        }
        return;
    }
    if (!color)
        return;
    const GraphicsColor drawn = graphicsColorFromColor(*color);
    switch (kind) {
    case TextColorPickKind::Text: text.changeTextColorWithUndo(drawn); return;
    case TextColorPickKind::Highlight: text.changeTextBackgroundColorWithUndo(drawn); return;
    case TextColorPickKind::Stroke: text.changeTextStrokeColorWithUndo(drawn); return;
    case TextColorPickKind::Underline: text.changeUnderlineColorWithUndo(drawn); return;
    case TextColorPickKind::Strike: text.changeStrikeThruColorWithUndo(drawn); return;
    }
}

} // namespace

bool performTextColorPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender)
{
    const bool highlight = action == QLatin1String(kTextBackgroundColorPickAction);
    if (!highlight && action != QLatin1String(kTextColorPickAction))
        return false;
    const CLVColorPickToolbarMenuItem *pick = LiveObjects<CLVColorPickToolbarMenuItem>::find(sender);
    // Sent by anything but a colour pick (a menu item, a key), the command carries no colour:
    // the text keeps its own.
    if (!pick)
        return true;
    const std::optional<Color> picked = pick->selectedColorObject();
    // No colour is no highlight; text is never made invisible by a pick without a colour: it
    // keeps its own.
    if (!picked && !highlight)
        return true;
    // The colour passed here is always set: a highlight pick with no colour sends white with alpha
    // 0, whereas a direct caller of the function below may pass an empty colour to remove a text
    // area's own.
    return applyTextColorCommandToSelection(canvas, action, picked ? *picked : kClearTextHighlightColor);
}

bool applyTextColorCommandToSelection(CanvasContext &canvas, const QString &command, const std::optional<Color> &color)
{
    const TextColorPickChange *change = textColorPickChangeOfCommand(command);
    if (!change)
        return false;
    // An unknown command has already been refused, so true here says that the command was taken
    // though there is no drawing to change.
    CLVDocument *document = canvas.document();
    if (!document)
        return true;
    // A copy keeps the loop valid if a text change alters the selection.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selection().selectedGraphics().begin(), canvas.selection().selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
        if (!text)
            continue;
        applyTextColorPickChange(*graphic, *text, color, change->kind);
        canvas.invalidateGraphic(*graphic);
    }
    // An empty selection sets no undo name, yet the notification and flush below still run.
    if (!graphics.empty())
        documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(change->undoName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName), document);
    syncManagerFlush();
    return true;
}

bool isTextColorCommand(const QString &command)
{
    return textColorPickChangeOfCommand(command) != nullptr;
}

} // namespace velloran
