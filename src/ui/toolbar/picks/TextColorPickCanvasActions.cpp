#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "platform/NotificationCenter.h"
#include "text/area/CLVTextArea.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

namespace velloran {

namespace {

constexpr char kTextColorPickAction[] = "textColorAction:";
constexpr char kTextBackgroundColorPickAction[] = "textBackgroundColorAction:";
constexpr char kTextColorUndoName[] = "Text Color";
constexpr char kTextHighlightColorUndoName[] = "Text Highlight Color";
constexpr Color kClearTextColor = Color::srgb(0, 0, 0, 0);
constexpr Color kClearTextHighlightColor = Color::srgb(1, 1, 1, 0);

enum class TextColorPickKind { Text, Highlight };

struct TextColorPickChange {
    const char *command;
    TextColorPickKind kind;
    const char *undoName;
};

constexpr TextColorPickChange kTextColorPickChanges[] = {
    {kTextColorPickAction, TextColorPickKind::Text, kTextColorUndoName},
    {kTextBackgroundColorPickAction, TextColorPickKind::Highlight, kTextHighlightColorUndoName},
};

const TextColorPickChange *textColorPickChangeOfCommand(const QString &command)
{
    for (const TextColorPickChange &change : kTextColorPickChanges) {
        if (command == QLatin1String(change.command))
            return &change;
    }
    return nullptr;
}

// A text area takes the colour as it is, in its own colour space; graphics that pass the command
// on to their text (groups, paths with text) take it as sRGB.
void applyTextColorPickChange(CLVGraphic &graphic, const Color &color, TextColorPickKind kind)
{
    auto *area = dynamic_cast<CLVTextArea *>(&graphic);
    const GraphicsColor drawn = graphicsColorFromColor(color);
    switch (kind) {
    case TextColorPickKind::Text:
        if (area)
            area->changeTextColorWithUndo(std::optional<Color>(color));
        else
            graphic.changeTextColorWithUndo(drawn);
        return;
    case TextColorPickKind::Highlight:
        if (area)
            area->changeTextBackgroundColorWithUndo(std::optional<Color>(color));
        else
            graphic.changeTextBackgroundColorWithUndo(drawn);
        return;
    }
}

} // namespace

bool performTextColorPickCanvasAction(CLVDocumentView &canvas, const QString &action, const CLVToolbarItem *sender)
{
    const bool highlight = action == QLatin1String(kTextBackgroundColorPickAction);
    if (!highlight && action != QLatin1String(kTextColorPickAction))
        return false;
    const auto *pick = dynamic_cast<const CLVColorPickToolbarMenuItem *>(sender);
    const std::optional<Color> picked = pick ? pick->selectedColorObject() : std::nullopt;
    const Color color = picked ? *picked : (highlight ? kClearTextHighlightColor : kClearTextColor);
    return applyTextColorCommandToSelection(canvas, action, color);
}

bool applyTextColorCommandToSelection(CLVDocumentView &canvas, const QString &command, const Color &color)
{
    const TextColorPickChange *change = textColorPickChangeOfCommand(command);
    if (!change)
        return false;
    CLVDocument *document = canvas.graphicDocument();
    if (!document)
        return true;
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->hasTextTarget())
            continue;
        applyTextColorPickChange(*graphic, color, change->kind);
        canvas.invalidateGraphic(*graphic);
    }
    if (!graphics.empty())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(change->undoName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName), document);
    syncManagerFlush();
    return true;
}

bool isTextColorCommand(const QString &command)
{
    return textColorPickChangeOfCommand(command) != nullptr;
}

} // namespace velloran
