/*
 * Shows three check counts and passes button presses on to the spelling handler of a drawing
 * window. The target finder is called at each press, so an action reaches whichever window is
 * current then, and does nothing to a handler when the finder is unset or finds none. The counts
 * are pushed in from outside through the setters and kept only as label text. Unlearning is apart
 * from this: it goes directly to the checker and needs no window.
 */
#include "ui/text/CLVSpellAccy.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "model/document/DrawingEditContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/roles/TextEditingRole.h"
#include "text/editing/TextSpellChecker.h"
#include "ui/text/SpellingHandlerMember.h"
#include "ui/text/WindowTextServices.h"
#include "model/roles/HighlightsRole.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velloran {

// A negative count stands for an unknown one: -1 gives "----", while 0 gives "0".
QString spellAccyCountText(Index count)
{
    return count < 0 ? QStringLiteral("----") : QString::number(count);
}

// The labels and the field are made without a parent; they get one, and with it an owner, when
// their layouts join the layout set on this widget.
CLVSpellAccy::CLVSpellAccy(TextSpellChecker *checker, QWidget *parent)
    : QWidget(parent), checker_(checker), issuesFound_(new QLabel(QStringLiteral("0"))), wordsChecked_(new QLabel(QStringLiteral("0"))),
      wordsTotal_(new QLabel(QStringLiteral("0"))), wordForUnlearn_(new QLineEdit)
{
    auto *counts = new QFormLayout;
    counts->addRow(QStringLiteral("Issues found:"), issuesFound_);
    counts->addRow(QStringLiteral("Words checked:"), wordsChecked_);
    counts->addRow(QStringLiteral("Words in total:"), wordsTotal_);
    const auto button = [this](const char *title, void (CLVSpellAccy::*action)()) {
        auto *made = new QPushButton(QString::fromLatin1(title));
        // Inside a dialog a push button is auto-default, so Return typed in a text field could
        // press it.
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(button("Reset", &CLVSpellAccy::resetSpellAction));
    buttons->addWidget(button("Mark All", &CLVSpellAccy::markSpellingAction));
    buttons->addWidget(button("Clear Marks", &CLVSpellAccy::clearSpellingMarksAction));
    buttons->addWidget(button("Ignored Words...", &CLVSpellAccy::showIgnoredWordsAction));
    auto *unlearn = new QHBoxLayout;
    wordForUnlearn_->setPlaceholderText(QStringLiteral("Learned word"));
    unlearn->addWidget(wordForUnlearn_);
    unlearn->addWidget(button("Unlearn", &CLVSpellAccy::unlearnWord));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(counts);
    layout->addLayout(buttons);
    layout->addLayout(unlearn);
}

void CLVSpellAccy::setIssuesFound(Index count)
{
    issuesFound_->setText(spellAccyCountText(count));
}

void CLVSpellAccy::setWordsChecked(Index count)
{
    wordsChecked_->setText(spellAccyCountText(count));
}

void CLVSpellAccy::setWordsTotal(Index count)
{
    wordsTotal_->setText(spellAccyCountText(count));
}

QString CLVSpellAccy::issuesFoundText() const
{
    return issuesFound_->text();
}

QString CLVSpellAccy::wordsCheckedText() const
{
    return wordsChecked_->text();
}

QString CLVSpellAccy::wordsTotalText() const
{
    return wordsTotal_->text();
}

// Resets the handler's states only; the labels keep their text until a setter is called.
void CLVSpellAccy::resetSpellAction()
{
    if (SpellingHandlerMember *member = target_ ? target_() : nullptr)
        member->handler().resetSpellingStates();
}

void CLVSpellAccy::markSpellingAction()
{
    SpellingHandlerMember *member = target_ ? target_() : nullptr;
    if (!member)
        return;
    // The scope is set before marking starts: with nothing selected the whole document is checked,
    // otherwise it is not.
    member->handler().setCheckingAllInDocument(windowSelectedGraphics(member->controller()).empty());
    member->handler().markAllMisspellings();
}

// Takes the same scope as marking: the selected graphics or, with none selected, those the edit
// context gives. The counts go back to 0 even when there is no window to clear.
void CLVSpellAccy::clearSpellingMarksAction()
{
    SpellingHandlerMember *member = target_ ? target_() : nullptr;
    CLVDocumentController *controller = member ? member->controller() : nullptr;
    if (controller && controller->document()) {
        std::vector<std::shared_ptr<CLVGraphic>> graphics = windowSelectedGraphics(controller);
        if (graphics.empty())
            graphics = editContextOf(controller->document())->graphicsForSelectionCheckIncludeGuides(false);
        for (const std::shared_ptr<CLVGraphic> &graphic : graphics) {
            TextEditingRole *text = graphic ? textTargetRole(*graphic) : nullptr;
            // Graphics without text or without highlights are passed over, so only those whose
            // look changes are redrawn.
            if (!text || !graphicHasHighlights(*graphic))
                continue;
            text->clearAllHighlights();
            if (controller->documentView())
                canvasContextOf(*controller->documentView()).invalidateGraphic(*graphic);
        }
    }
    setIssuesFound(0);
    setWordsChecked(0);
    setWordsTotal(0);
}

void CLVSpellAccy::showIgnoredWordsAction()
{
    if (SpellingHandlerMember *member = target_ ? target_() : nullptr)
        member->showIgnoredSpellings();
}

void CLVSpellAccy::unlearnWord()
{
    // Surrounding blanks are cut off before the lookup, so " word " finds "word". A field of
    // blanks alone ends here without an alert.
    const QString word = wordForUnlearn_->text().trimmed();
    if (word.isEmpty())
        return;
    QString message;
    if (checker_ && checker_->hasLearnedWord(word)) {
        checker_->unlearnWord(word);
        // Cleared only on success; a word that was not learned stays in the field to be corrected.
        // Without a checker, each word counts as not learned.
        wordForUnlearn_->clear();
        message = QStringLiteral("The word: %1 : has been unlearned.").arg(word);
    } else {
        message = QStringLiteral("The word : %1 : is not a learned word, no action taken.").arg(word);
    }
    runWindowTextAlert(window(), {QStringLiteral("Learned Word Removed"), message, {QStringLiteral("OK")}}, {});
}

} // namespace velloran
