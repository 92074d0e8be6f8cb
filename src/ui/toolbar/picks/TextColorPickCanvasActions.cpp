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

// A text area takes the picked colour as it is, in its own colour space; graphics that pass the
// command on to their text (groups, paths with text) take it as sRGB.
void applyTextColorPick(CLVGraphic &graphic, const Color &color, bool highlight)
{
    if (auto *area = dynamic_cast<CLVTextArea *>(&graphic)) {
        if (highlight)
            area->changeTextBackgroundColorWithUndo(std::optional<Color>(color));
        else
            area->changeTextColorWithUndo(std::optional<Color>(color));
    } else if (highlight) {
        graphic.changeTextBackgroundColorWithUndo(graphicsColorFromColor(color));
    } else {
        graphic.changeTextColorWithUndo(graphicsColorFromColor(color));
    }
}

} // namespace

bool performTextColorPickCanvasAction(CLVDocumentView &canvas, const QString &action, const CLVToolbarItem *sender)
{
    const bool highlight = action == QLatin1String(kTextBackgroundColorPickAction);
    if (!highlight && action != QLatin1String(kTextColorPickAction))
        return false;
    CLVDocument *document = canvas.graphicDocument();
    if (!document)
        return true;
    const auto *pick = dynamic_cast<const CLVColorPickToolbarMenuItem *>(sender);
    const std::optional<Color> picked = pick ? pick->selectedColorObject() : std::nullopt;
    const Color color = picked ? *picked : (highlight ? kClearTextHighlightColor : kClearTextColor);
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->hasTextTarget())
            continue;
        applyTextColorPick(*graphic, color, highlight);
        canvas.invalidateGraphic(*graphic);
    }
    if (!graphics.empty())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(highlight ? kTextHighlightColorUndoName : kTextColorUndoName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName), document);
    syncManagerFlush();
    return true;
}

} // namespace velloran
