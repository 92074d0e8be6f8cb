/*
 * Gives every non-null selected graphic the pattern that the sending pick holds, built from its
 * specifier. The action name chooses between the pattern and the texture way of reading the
 * specifier, and the pick item is looked up from the sender. A false result means the action is
 * neither of the two; true also covers the cases where there was nothing to apply. Undo name,
 * notification and flush follow the last graphic, and are reached only when a pattern was
 * obtained.
 */
#include "ui/toolbar/picks/PatternPickCanvasActions.h"

#include "attributes/CLVPattern.h"
#include "canvas/context/CanvasContext.h"
#include "canvas/selection/CanvasSelection.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/NotificationCenter.h"
#include "foundation/LiveObjects.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/toolbar/picks/CLVPatternPickToolbarMenuItem.h"
#include "ui/toolbar/picks/CLVTexturePickToolbarView.h"

namespace velloran {

namespace {

constexpr char kPatternPickAction[] = "patternPickAction:";
constexpr char kTexturePickAction[] = "texturePickAction:";
constexpr char kPatternPickUndoName[] = "Pattern";

} // namespace

bool performPatternPickCanvasAction(CanvasContext &canvas, const QString &action, const CLVToolbarItem *sender)
{
    const bool texture = action == QLatin1String(kTexturePickAction);
    if (!texture && action != QLatin1String(kPatternPickAction))
        return false;
    CLVDocument *document = canvas.document();
    // A sender that the lookup does not know as a pattern pick ends the action below as handled,
    // with no graphic touched.
    const CLVPatternPickToolbarMenuItem *pick = LiveObjects<CLVPatternPickToolbarMenuItem>::find(sender);
    if (!document || !pick || canvas.selection().selectedGraphics().empty())
        return true;
    const QStringList &specifier = pick->selectedPatternObject();
    std::shared_ptr<const CLVPattern> pattern;
    // The nothing marker is tested first, for either action, so neither reader is given such a
    // specifier.
    if (CLVPatternPickToolbarView::nothingPick(specifier))
        pattern = CLVPattern::sharedDefaultDefault();
    else if (texture)
        pattern = CLVTexturePickToolbarView::patternFillFromSpecifierArray(specifier);
    else
        pattern = CLVPatternPickToolbarView::patternFillFromSpecifierArray(
            specifier, CLVPatternPickToolbarView::colorListNameForPatternPick(pick->choiceHost()));
    // A specifier whose tile is gone gives nothing to apply.
    if (!pattern)
        return true;
    // A copy: restyling may change the selection's order.
    const std::vector<std::shared_ptr<CLVGraphic>> graphics(canvas.selection().selectedGraphics().begin(), canvas.selection().selectedGraphics().end());
    for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
        if (!graphic)
            continue;
        CLVGraphicPanel::swapImmutableObject<CLVPattern>(pattern, graphic, &CLVGraphic::graphicPattern, &CLVGraphic::setGraphicPattern);
        canvas.invalidateGraphic(*graphic);
    }
    documentContextOf(document)->undoManager().setActionName(clvLocalizedString(QString::fromLatin1(kPatternPickUndoName)));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kColorSpaceChangeNotificationName), document);
    syncManagerFlush();
    return true;
}

} // namespace velloran
