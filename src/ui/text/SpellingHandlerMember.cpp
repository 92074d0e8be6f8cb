/*
 * Passes a window's spelling commands to its CLVSpellingHandler by action name and answers the
 * handler's calls back into the window. Control runs both ways: the handler is built with this
 * object as its host and asks it for the selection, the panel and the canvas. The panel is looked
 * up afresh through CLVSpellingPanel::installed() wherever it is needed, and a call that finds
 * none does without it. The controller and canvas pointers become null in cleanControllerTriad(),
 * so the methods using them test them first or hand the null on.
 */
#include "ui/text/SpellingHandlerMember.h"

#include "canvas/CLVDocumentController.h"

#include <QMainWindow>
#include "canvas/context/CanvasContext.h"
#include "canvas/geometry/CanvasGeometry.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GraphicRoles.h"
#include "text/area/CLVTextArea.h"
#include "text/editing/TextSpellChecker.h"
#include "ui/context/WindowContext.h"
#include "ui/text/CLVSpellAccy.h"
#include "ui/text/CLVSpellingPanel.h"
#include "ui/text/SpellingPanelPlacement.h"
#include "ui/text/WindowTextServices.h"

namespace velloran {

namespace {

// Where the word in check shows, in drawing coordinates: its characters where the text lays them
// out upright, else the whole graphic.
Rect spellingWordBounds(CLVGraphic &graphic, CLVRange word)
{
    // A word of length zero, a graphic without a text area and characters the area gives no bounds
    // for all fall through to the graphic's own bounds, so the caller has a rectangle in every
    // case.
    if (auto *area = textAreaGraphicOf(&graphic); area && word.length > 0)
        if (const std::optional<Rect> characters = area->characterRangeBounds(word))
            return *characters;
    return graphic.drawingBounds();
}

} // namespace

// The handler receives the address of grammar_, so grammar_ must stay declared ahead of handler_
// in the class: members are built in that order and destroyed in reverse. A null canvas is
// accepted and gives the handler a null view host and a null spell checker.
SpellingHandlerMember::SpellingHandlerMember(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas)
    : controller_(controller), canvas_(canvas),
      handler_(std::make_unique<CLVSpellingHandler>(document, canvas ? &canvas->graphicViewHost() : nullptr, this,
                                                    canvas ? canvas->services().text.spellChecker : nullptr, &grammar_))
{
}

SpellingHandlerMember::~SpellingHandlerMember()
{
    // The panel may still have this object as its target and must drop it before the address stops
    // being valid.
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->forgetTarget(this);
}

void SpellingHandlerMember::cleanControllerTriad()
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->forgetTarget(this);
    // The handler is cleaned while controller_ and canvas_ are still set, so whatever it asks of
    // its host meanwhile still reaches the window. The handler object itself lives on until
    // destruction, and the anyText queries keep passing through to it.
    handler_->cleanControllerTriad();
    controller_ = nullptr;
    canvas_ = nullptr;
}

void SpellingHandlerMember::performSpellingAction(const QString &action)
{
    // A null controller means the window has been taken down: the action is dropped before the
    // panel can be pointed at this object again.
    if (!controller_)
        return;
    // The panel's buttons reach the window whose commands were used last.
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->setTarget(this);
    CLVSpellingHandler &handler = *handler_;
    CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    // Names are matched whole, trailing colon included; an unknown one does nothing beyond the
    // change of target above. The last two branches take their word from the panel's field, hence
    // their test for a panel.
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
    // Without a canvas the flag is dropped, not kept for later.
    if (canvas_)
        canvas_->setDocViewFlag(kAnySpellHighlightsPossibleBit, flag);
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
        // The target is set before the panel comes up, so its buttons already reach this window;
        // the counts are then overwritten with those of this window's handler.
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
    // Runs even with no panel installed, since scrolling to the word needs only the canvas and the
    // controller.
    keepWordInSight();
}

void SpellingHandlerMember::updateSpellingPanelWithGrammarString(const QString &sentence, const GrammarDetail &detail)
{
    if (CLVSpellingPanel *panel = CLVSpellingPanel::installed())
        panel->updateWithGrammarString(sentence, detail);
    keepWordInSight();
}

// Works in steps of growing disturbance: centre the view if the word is out of sight, then move a
// panel that covers it, and scroll once more only when the panel finds no place.
void SpellingHandlerMember::keepWordInSight()
{
    if (!canvas_ || !controller_)
        return;
    const std::shared_ptr<CLVGraphic> graphic = handler_->graphicInCheck();
    if (!graphic)
        return;
    const Rect word = spellingWordBounds(*graphic, handler_->misspelledWordRange());
    CanvasContext &canvas = *canvas_;
    // Centres only when some part of the word lies outside the visible area, so a word already in
    // full view leaves the view still.
    if (!rectContainsRect(canvas.geometry().visibleRect(), word))
        controller_->centerOnPoint(word.center());
    CLVSpellingPanel *panel = CLVSpellingPanel::installed();
    if (!panel || !panel->isVisible())
        return;
    const QWidget *viewport = canvas.eventWidget();
    // Computed after the possible scroll above, which changes device positions but not the word's
    // drawing coordinates. Clipping leaves the part of the word on show; with none there is
    // nothing to uncover.
    const QRect device = canvas.geometry().alignedDeviceRect(word) & viewport->rect();
    if (device.isEmpty())
        return;
    // The panel is a window of its own, so word, panel and view are compared in screen
    // coordinates.
    const QRect shown(viewport->mapToGlobal(device.topLeft()), device.size());
    if (panel->keepClearOfWord(shown))
        return;
    // No side of the word has room for the panel on the screen: the view scrolls the word out from
    // under it, into the part of the window beside the panel.
    const QRect view(viewport->mapToGlobal(QPoint(0, 0)), viewport->size());
    const std::optional<QPoint> shift = spellingWordShiftClearOfPanel(shown, panel->frameGeometry(), view);
    if (!shift || shift->isNull())
        return;
    // The shift is in pixels but the centre in document units, so two device points that far apart
    // are converted and their difference is used. The centre moves against the content: at two
    // pixels to a unit, a shift of +40 pixels is +20 units, and a centre at x = 100 goes to 80.
    const Point from = canvas.geometry().deviceToDocument({double(device.center().x()), double(device.center().y())});
    const Point to = canvas.geometry().deviceToDocument(
        {double(device.center().x() + shift->x()), double(device.center().y() + shift->y())});
    const Point center = controller_->currentScreenCenter();
    controller_->centerOnPoint({center.x - (to.x - from.x), center.y - (to.y - from.y)});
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
    // Once the controller is gone the alert is asked for with a null window.
    runWindowTextAlert(controller_ ? controller_->window() : nullptr, alert, std::move(done));
}

void SpellingHandlerMember::beep()
{
    windowTextBeep();
}

void SpellingHandlerMember::showIgnoredSpellings()
{
    if (WindowContext *window = WindowContext::of(controller_))
        window->performWindowAction(QStringLiteral("showIgnoredSpellings:"));
}

} // namespace velloran
