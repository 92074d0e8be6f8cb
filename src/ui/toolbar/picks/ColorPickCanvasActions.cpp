/*
 * Applies a toolbar colour pick to the selected graphics as fill or line colour. For each graphic
 * it copies the present style, changes the copy and swaps it in, so style objects that are shared
 * elsewhere are not altered. The return value says whether the action belongs here, not whether a
 * graphic changed.
 */
#include "ui/toolbar/picks/ColorPickCanvasActions.h"

#include "attributes/CLVGradientFill.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/CLVPattern.h"
#include "canvas/CLVDocumentView.h"
#include "foundation/LocalizedStrings.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/toolbar/picks/CLVColorPickToolbarMenuItem.h"

namespace velloran {

namespace {

constexpr char kFillColorPickAction[] = "fillColorAction:";
constexpr char kStrokeColorPickAction[] = "strokeColorAction:";

void swapPickedStyle(const std::shared_ptr<CLVGraphic> &graphic, std::shared_ptr<const CLVGraphicStyle> style)
{
    CLVGraphicPanel::swapImmutableObject<CLVGraphicStyle>(std::move(style), graphic, &CLVGraphic::graphicStyle,
                                                          &CLVGraphic::setGraphicStyle);
}

} // namespace

bool performColorPickCanvasAction(CLVDocumentView &canvas, const QString &action, const CLVToolbarItem *sender)
{
    const bool fill = action == QLatin1String(kFillColorPickAction);
    if (!fill && action != QLatin1String(kStrokeColorPickAction))
        return false;
    // The action is recognised by now, so a canvas without a document still reports it as handled.
    CLVDocument *document = canvas.graphicDocument();
    if (!document)
        return true;
    const auto *pick = dynamic_cast<const CLVColorPickToolbarMenuItem *>(sender);
    // No colour is a valid result that the loop reads as "turn off". A sender that is null or of
    // another type ends up with the same empty value.
    const std::optional<Color> color = pick ? pick->selectedColorObject() : std::nullopt;
    // A copy: restyling may change the selection's order.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selectedGraphics().begin(), canvas.selectedGraphics().end());
    bool changed = false;
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        const std::shared_ptr<const CLVGraphicStyle> old = graphic ? graphic->graphicStyle() : nullptr;
        if (!old)
            continue;
        // The style is held as const, so the changes go into a mutable copy that starts with the
        // old values. When the pick has no colour, only the draws flag is switched and the stored
        // colour stays in the style.
        CLVMutableGraphicStyle style(*old);
        if (fill) {
            style.setDrawsFill(color.has_value());
            if (color)
                style.setFillColor(color);
        } else {
            style.setDrawsLine(color.has_value());
            if (color)
                style.setLineColor(color);
        }
        swapPickedStyle(graphic, std::make_shared<const CLVGraphicStyle>(style));
        // Gradient and pattern are removed only when a fill colour is applied. Turning the fill
        // off, or changing the line, leaves both in place.
        if (fill && color && graphic->gradientFill())
            CLVGraphicPanel::swapImmutableObject<CLVGradientFill>(nullptr, graphic, &CLVGraphic::gradientFill, &CLVGraphic::setGradientFill);
        if (fill && color && graphic->graphicPattern())
            CLVGraphicPanel::swapImmutableObject<CLVPattern>(nullptr, graphic, &CLVGraphic::graphicPattern, &CLVGraphic::setGraphicPattern);
        // Invalidated after the last swap for this graphic, so the request covers the style,
        // gradient and pattern changes together.
        canvas.invalidateGraphic(*graphic);
        changed = true;
    }
    // With an empty selection, or one whose graphics have no style, the undo action name is left
    // alone.
    if (changed)
        document->undoManager().setActionName(clvLocalizedString(fill ? QStringLiteral("Change Fill Color") : QStringLiteral("Change Line Color")));
    return true;
}

} // namespace velloran
