/*
 * Edits the ticker in focus from its details page: four numbers and the tick pattern. Interval,
 * height and phase differ only in kind, undo name and number, so they share tickerNumberAction,
 * while the offset adds a change of sign to the same edit. The pattern is chosen by name and
 * registers its own undo. After any of these changes the stored drawing path is marked invalid
 * before didChange is called.
 */
#include "ui/details/paths/DetailsTickerActions.h"

#include "foundation/LocalizedStrings.h"
#include "model/graphic/CLVGraphic.h"
#include "model/guides/CLVTicker.h"
#include "model/guides/PatternTickerRole.h"
#include "model/guides/TickerNumbersRole.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/ruler/CLVTickPattern.h"
#include "platform/UndoManager.h"
#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/details/DetailsFieldAction.h"
#include "ui/details/DetailsPageRoles.h"

namespace velloran {

namespace {

// The smallest change a ticker's numbers take.
constexpr double kTickerMinimumChange = 0.001;

// The ticker the page shows, on a layer; none otherwise.
CLVGraphic *focusTicker(const CLVGDetailsDrawer &drawer)
{
    // The first role finds the graphic, the second is the one tickerEdit uses without testing it,
    // and the layer goes into the edit. Dropping one of these checks here would leave the callers
    // unprotected.
    CLVGraphic *ticker = drawer.focusGraphicWithRole<PatternTickerRole>();
    return ticker && ticker->role<TickerNumbersRole>() && ticker->graphicLayer() ? ticker : nullptr;
}

using TickerNumber = TickerNumbersRole::Number;

// One number of the ticker: the page is not reloaded after an entry that changes nothing.
DetailsFieldEdit tickerEdit(CLVGDetailsDrawer &drawer, CLVGraphic &ticker, DetailsFieldKind kind, const char *undoName,
                            TickerNumber number)
{
    // Relies on a ticker that came from focusTicker, which has made sure of this role.
    TickerNumbersRole &numbers = *ticker.role<TickerNumbersRole>();
    DetailsFieldEdit edit;
    edit.kind = kind;
    edit.layer = ticker.graphicLayer();
    // The undo name arrives as a plain Latin-1 key and is localised here, so callers pass the
    // untranslated text.
    edit.undoName = clvLocalizedString(QString::fromLatin1(undoName));
    edit.minimumChange = kTickerMinimumChange;
    edit.reloadWhenUnchanged = false;
    // The lambdas hold references to the drawer, the ticker and its role, so the returned edit has
    // to be run while these exist; both callers do so at once.
    edit.currentValue = [&numbers, number] { return numbers.tickerNumber(number); };
    edit.apply = [&drawer, &ticker, &numbers, number](double value) {
        drawer.invalidateGraphic(ticker);
        numbers.setTickerNumber(number, value);
        // The drawing path was made with the old number, so it is declared invalid before the
        // change is announced.
        ticker.setBezPathForDrawingValid(false);
        ticker.didChange();
    };
    return edit;
}

// Without a suitable ticker in focus the entry is ignored. `self` is the public action, so that
// undo returns to the same number.
void tickerNumberAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input, DetailsFieldActionFunction self,
                        DetailsFieldKind kind, const char *undoName, TickerNumber number)
{
    if (CLVGraphic *ticker = focusTicker(drawer))
        performDetailsFieldEdit(drawer, input, self, tickerEdit(drawer, *ticker, kind, undoName, number));
}

} // namespace

void gridTickerIntervalTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    tickerNumberAction(drawer, input, gridTickerIntervalTextFieldAction, DetailsFieldKind::Length, "Change Tick Interval",
                       TickerNumber::Interval);
}

void gridTickerHeightTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    tickerNumberAction(drawer, input, gridTickerHeightTextFieldAction, DetailsFieldKind::Length, "Change Tick Height",
                       TickerNumber::Height);
}

void gridTickerPhaseTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    tickerNumberAction(drawer, input, gridTickerPhaseTextFieldAction, DetailsFieldKind::Ratio, "Change Tick Start",
                       TickerNumber::Phase);
}

void gridTickerOffsetTextFieldAction(CLVGDetailsDrawer &drawer, const DetailsFieldInput &input)
{
    CLVGraphic *ticker = focusTicker(drawer);
    if (!ticker)
        return;
    // Begins as an ordinary ticker edit; the two conversions must be added before it is run.
    DetailsFieldEdit edit = tickerEdit(drawer, *ticker, DetailsFieldKind::Length, "Change Tick Offset", TickerNumber::Offset);
    // The field shows the offset negated; the stored offset is never positive.
    edit.modelFromKindValue = [](double shown) { return shown < 0 ? 0.0 : -shown; };
    // Undoes the negation above: an entry of 3 is stored as -3 and shown as 3 again, while an
    // entry of -2 is stored as 0.
    edit.kindValueFromModel = [](double offset) { return -offset; };
    performDetailsFieldEdit(drawer, input, gridTickerOffsetTextFieldAction, edit);
}

// Changes the pattern by its name. It skips performDetailsFieldEdit, as there is no number to
// parse or compare, and so does its own check, undo step and redraw.
void setTickerPatternFromString(CLVGDetailsDrawer &drawer, const QString &patternName)
{
    CLVGraphic *ticker = focusTicker(drawer);
    auto *patterned = ticker ? ticker->role<PatternTickerRole>() : nullptr;
    CLVDocument *document = drawer.document();
    if (!patterned || !document)
        return;
    const std::int32_t style = CLVTickPattern::tickPatternFromString(patternName, true);
    const std::int32_t current = patterned->tickPatternStyle();
    // Picking the present pattern again makes no undo step and no redraw.
    if (style == current)
        return;
    UndoManager &undo = documentContextOf(document)->undoManager();
    // The action takes a name, so undo needs the name of the old style, and it is registered only
    // if there is one. Both pattern calls pass the same flag, so the name is read back in the form
    // in which it was made.
    if (const std::optional<QString> oldName = CLVTickPattern::tickPatternName(current, true)) {
        CLVGDetailsDrawer *target = &drawer;
        undo.registerUndo(target, [target, name = *oldName] { setTickerPatternFromString(*target, name); });
    }
    undo.setActionName(clvLocalizedString(QStringLiteral("Change Tick Pattern")));
    drawer.invalidateGraphic(*ticker);
    patterned->setTickPatternStyle(style);
    ticker->setBezPathForDrawingValid(false);
    ticker->didChange();
}

} // namespace velloran
