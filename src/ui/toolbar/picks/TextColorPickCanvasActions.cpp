#include "ui/toolbar/picks/TextColorPickCanvasActions.h"

#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "platform/NotificationCenter.h"
#include "ui/palettes/style/CLVStylePanel.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

namespace velloran {

namespace {

constexpr char kTextColorPickAction[] = "textColorAction:";
constexpr char kTextBackgroundColorPickAction[] = "textBackgroundColorAction:";
constexpr char kTextColorUndoName[] = "Text Color";
constexpr char kTextHighlightColorUndoName[] = "Text Highlight Color";
constexpr GraphicsColor kClearTextColor{0, 0, 0, 0};
constexpr GraphicsColor kClearTextHighlightColor{1, 1, 1, 0};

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
    const GraphicsColor color = picked ? graphicsColorFromColor(*picked) : (highlight ? kClearTextHighlightColor : kClearTextColor);
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic || !graphic->hasTextTarget())
            continue;
        if (highlight)
            graphic->changeTextBackgroundColorWithUndo(color);
        else
            graphic->changeTextColorWithUndo(color);
        canvas.invalidateGraphic(*graphic);
    }
    if (!graphics.empty())
        document->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(highlight ? kTextHighlightColorUndoName : kTextColorUndoName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName), document);
    syncManagerFlush();
    return true;
}

} // namespace velloran
