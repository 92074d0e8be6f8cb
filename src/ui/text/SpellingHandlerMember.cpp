#include "ui/text/SpellingHandlerMember.h"

#include "canvas/CLVDocumentController.h"

#include <QMainWindow>
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/graphic/CLVGraphic.h"
#include "text/editing/TextSpellChecker.h"
#include "ui/text/CLVSpellAccy.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/text/WindowTextServices.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

namespace velloran {

SpellingHandlerMember::SpellingHandlerMember(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view)
    : controller_(controller), view_(view),
      handler_(std::make_unique<CLVSpellingHandler>(document, view ? &canvasContextOf(*view).graphicViewHost() : nullptr, this,
                                                    view ? canvasContextOf(*view).services().text.spellChecker : nullptr, &grammar_))
{
}

SpellingHandlerMember::~SpellingHandlerMember()
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->forgetTarget(this);
}

void SpellingHandlerMember::cleanControllerTriad()
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->forgetTarget(this);
    handler_->cleanControllerTriad();
    controller_ = nullptr;
    view_ = nullptr;
}

void SpellingHandlerMember::performSpellingAction(const QString &action)
{
    if (!controller_)
        return;
    // The panel's buttons reach the window whose commands were used last.
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->setTarget(this);
    CLVSpellingHandler &handler = *handler_;
    CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    if (action == QLatin1String("checkSpelling:"))
        handler.checkSpelling(SpellingSender::MenuItem);
    else if (action == QLatin1String("showGuessPanel:"))
        handler.showGuessPanel(SpellingSender::MenuItem);
    else if (action == QLatin1String("spellingSelectionAction:"))
        handler.spellingSelectionAction();
    else if (action == QLatin1String("spellingDocumentAction:"))
        handler.spellingDocumentAction();
    else if (action == QLatin1String("checkSpellingDocumentAction:"))
        handler.checkSpellingDocumentAction();
    else if (action == QLatin1String("spellClearHighlights:"))
        handler.spellClearHighlights();
    else if (action == QLatin1String("changeSpelling:") && panel)
        handler.changeSpelling(panel->wordFieldStringValue());
    else if (action == QLatin1String("ignoreSpelling:") && panel)
        handler.ignoreSpelling(panel->wordFieldStringValue());
}

bool SpellingHandlerMember::anyTextInDocument() const
{
    return handler_->anyTextInDocument();
}

bool SpellingHandlerMember::anyTextInSelections() const
{
    return handler_->anyTextInSelections();
}

std::vector<std::shared_ptr<CLVGraphic>> SpellingHandlerMember::selectedGraphicsForSpelling() const
{
    return windowSelectedGraphics(controller_);
}

void SpellingHandlerMember::setAnySpellHighlightsPossible(bool flag)
{
    if (view_)
        canvasContextOf(*view_).setDocViewFlag(kAnySpellHighlightsPossibleBit, flag);
}

void SpellingHandlerMember::clearAllDrawingHighlights()
{
    clearWindowHighlights(controller_);
}

bool SpellingHandlerMember::checkGrammar() const
{
    const CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    return panel && panel->checkGrammar();
}

bool SpellingHandlerMember::spellingPanelVisible() const
{
    const CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    return panel && panel->isVisible();
}

bool SpellingHandlerMember::showingSpellingPanel() const
{
    const CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    return panel && panel->showingSpellingPanel();
}

void SpellingHandlerMember::pullupSpellingPanel()
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed()) {
        panel->setTarget(this);
        panel->showInFront();
        syncSpellingAccessoryView(handler_->issuesFound(), handler_->wordsChecked(), handler_->wordsTotal());
    }
}

void SpellingHandlerMember::closeSpellingPanel()
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->close();
}

void SpellingHandlerMember::updateSpellingPanelWithMisspelledWord(const QString &word)
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->updateWithMisspelledWord(word);
    keepWordInSight();
}

void SpellingHandlerMember::updateSpellingPanelWithGrammarString(const QString &sentence, const GrammarDetail &detail)
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->updateWithGrammarString(sentence, detail);
    keepWordInSight();
}

void SpellingHandlerMember::keepWordInSight()
{
    if (!view_ || !controller_)
        return;
    const std::shared_ptr<CLVGraphic> graphic = handler_->graphicInCheck();
    if (!graphic)
        return;
    const Rect bounds = graphic->drawingBounds();
    const CanvasContext &canvas = canvasContextOf(*view_);
    const Rect visible = canvas.geometry().visibleRect();
    if (!rectContainsRect(visible, bounds))
        controller_->centerOnPoint(bounds.center());
    CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    if (!panel || !panel->isVisible())
        return;
    const QWidget *viewport = canvas.eventWidget();
    const QRect device = canvas.geometry().alignedDeviceRect(bounds) & viewport->rect();
    if (device.isEmpty())
        return;
    panel->keepClearOfWord(QRect(viewport->mapToGlobal(device.topLeft()), device.size()));
}

void SpellingHandlerMember::spellingCheckDone(const QString &message)
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->showCheckDone(message);
}

void SpellingHandlerMember::setWordFieldStringValue(const QString &word)
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->setWordFieldStringValue(word);
}

void SpellingHandlerMember::syncSpellingAccessoryView(Index issuesFound, Index wordsChecked, Index wordsTotal)
{
    CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    if (!panel)
        return;
    panel->accessory().setIssuesFound(issuesFound);
    panel->accessory().setWordsChecked(wordsChecked);
    panel->accessory().setWordsTotal(wordsTotal);
}

void SpellingHandlerMember::showSpellingAlert(const SpellingAlert &alert, std::function<void(int)> done)
{
    runWindowTextAlert(controller_ ? controller_->window() : nullptr, alert, std::move(done));
}

void SpellingHandlerMember::beep()
{
    windowTextBeep();
}

void SpellingHandlerMember::showIgnoredSpellings()
{
    if (CLVDocumentWindow *window = controller_ ? documentWindowOf(*controller_) : nullptr)
        window->performWindowAction(QStringLiteral("showIgnoredSpellings:"));
}

} // namespace velloran
