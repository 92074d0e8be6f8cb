/*
 * Shows a misspelled word or a grammar issue and turns the buttons into calls on one window's
 * spelling handler. The handler side fills the panel through the update methods; a chosen guess is
 * copied into the word field, and Change, Ignore and Learn all work from that field. The target is
 * a raw pointer that a window sets and must withdraw with forgetTarget before its member goes
 * away. When no target is set, the window in front serves instead.
 */
#include "ui/text/CLVSpellingPanel.h"

#include "text/editing/TextSpellChecker.h"
#include "ui/context/MainWindows.h"
#include "ui/context/WindowContext.h"
#include "ui/text/CLVSpellAccy.h"
#include "ui/text/SpellingHandlerMember.h"
#include "ui/text/SpellingPanelPlacement.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

namespace velloran {

namespace {
// Not owned: install only stores the pointer, and the panel's destructor resets it.
CLVSpellingPanel *gInstalledSpellingPanel = nullptr;
} // namespace

CLVSpellingPanel *CLVSpellingPanel::installed()
{
    return gInstalledSpellingPanel;
}

void CLVSpellingPanel::install(CLVSpellingPanel *panel)
{
    gInstalledSpellingPanel = panel;
}

CLVSpellingPanel::CLVSpellingPanel(TextSpellChecker *checker, MainWindows *windows, QWidget *parent)
    : QDialog(parent, Qt::Tool), checker_(checker), windows_(windows), wordField_(new QLineEdit), guesses_(new QListWidget),
      grammarDetail_(new QLabel), status_(new QLabel), accessory_(new CLVSpellAccy(checker))
{
    setWindowTitle(QStringLiteral("Spelling"));
    setObjectName(QStringLiteral("SpellingPanel"));
    // The accessory asks the panel for its target at each press, so both act on the same window.
    accessory_->setTargetFinder([this] { return target(); });
    grammarDetail_->setWordWrap(true);
    status_->setObjectName(QStringLiteral("spellingStatus"));
    status_->setWordWrap(true);
    const auto button = [this](const char *title, void (CLVSpellingPanel::*action)()) {
        auto *made = new QPushButton(QString::fromLatin1(title));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, [this, action] { (this->*action)(); });
        return made;
    };
    connect(guesses_, &QListWidget::currentTextChanged, wordField_, [this](const QString &guess) {
        // Clearing the list can report an empty current text, which must not wipe the word in the
        // field.
        if (!guess.isEmpty())
            wordField_->setText(guess);
    });
    auto *layout = new QGridLayout(this);
    layout->addWidget(wordField_, 0, 0);
    layout->addWidget(button("Change", &CLVSpellingPanel::changeAction), 0, 1);
    layout->addWidget(guesses_, 1, 0, 4, 1);
    layout->addWidget(button("Find Next", &CLVSpellingPanel::findNextAction), 1, 1);
    layout->addWidget(button("Ignore", &CLVSpellingPanel::ignoreAction), 2, 1);
    layout->addWidget(button("Learn", &CLVSpellingPanel::learnAction), 3, 1);
    layout->addWidget(grammarDetail_, 5, 0, 1, 2);
    layout->addWidget(status_, 6, 0, 1, 2);
    layout->addWidget(accessory_, 7, 0, 1, 2);
}

CLVSpellingPanel::~CLVSpellingPanel()
{
    // Another panel may have been installed since; its pointer must survive the end of this one.
    if (gInstalledSpellingPanel == this)
        gInstalledSpellingPanel = nullptr;
}

// The switches are stored as functions and asked at each query, so the panel follows later
// changes. A switch that is not set reads as false.
void CLVSpellingPanel::setApplicationFlags(std::function<bool()> checkGrammar, std::function<bool()> showingPanel)
{
    checkGrammar_ = std::move(checkGrammar);
    showingPanel_ = std::move(showingPanel);
}

void CLVSpellingPanel::setTarget(SpellingHandlerMember *target)
{
    target_ = target;
}

// A target set by a window wins over the window in front, even if another window has come forward
// since. The result is null when neither gives a handler.
SpellingHandlerMember *CLVSpellingPanel::target() const
{
    if (target_)
        return target_;
    // Shown before any window used it: the drawing window in front.
    WindowContext *window = windows_ ? windows_->mainWindow() : nullptr;
    return window ? triadMemberAs<SpellingHandlerMember>(window->triadMember(TriadRole::Spelling)) : nullptr;
}

void CLVSpellingPanel::forgetTarget(SpellingHandlerMember *target)
{
    // Compared first, so that a window going away does not take the target from another that set
    // itself later.
    if (target_ == target)
        target_ = nullptr;
}

void CLVSpellingPanel::updateWithMisspelledWord(const QString &word)
{
    status_->clear();
    wordField_->setText(word);
    grammarDetail_->clear();
    guesses_->clear();
    if (checker_)
        guesses_->addItems(checker_->guessesForWord(word));
    // Set again after the list is filled, so the field ends with the word itself even if a change
    // in the list put a guess there.
    wordField_->setText(word);
}

void CLVSpellingPanel::updateWithGrammarString(const QString &sentence, const GrammarDetail &detail)
{
    status_->clear();
    guesses_->clear();
    wordField_->setText(sentence);
    grammarDetail_->setText(detail.description);
}

// An empty word also clears the guesses and the grammar detail, which belonged to the former word.
// Any other word leaves them as they are, and the status line is not touched either way.
void CLVSpellingPanel::setWordFieldStringValue(const QString &word)
{
    wordField_->setText(word);
    if (word.isEmpty()) {
        guesses_->clear();
        grammarDetail_->clear();
    }
}

QString CLVSpellingPanel::wordFieldStringValue() const
{
    return wordField_->text();
}

QStringList CLVSpellingPanel::guesses() const
{
    QStringList words;
    for (int row = 0; row < guesses_->count(); ++row)
        words.append(guesses_->item(row)->text());
    return words;
}

void CLVSpellingPanel::changeAction()
{
    if (SpellingHandlerMember *member = target())
        member->handler().changeSpelling(wordField_->text());
}

void CLVSpellingPanel::findNextAction()
{
    if (SpellingHandlerMember *member = target())
        member->handler().checkSpelling(SpellingSender::SpellChecker);
}

void CLVSpellingPanel::ignoreAction()
{
    if (SpellingHandlerMember *member = target())
        member->handler().ignoreSpelling(wordField_->text());
}

void CLVSpellingPanel::learnAction()
{
    // Blanks around the word are cut off here, whereas Change and Ignore pass on the field's text
    // as it stands.
    const QString word = wordField_->text().trimmed();
    if (!checker_ || word.isEmpty())
        return;
    checker_->learnWord(word);
    SpellingHandlerMember *member = target();
    // A learned word is no longer an issue, so a check under way moves on to the next one. With no
    // check under way, learning must not start one.
    if (member && member->handler().walkInProgress())
        member->handler().checkSpelling(SpellingSender::SpellChecker);
}

void CLVSpellingPanel::showCheckDone(const QString &message)
{
    status_->setText(message);
}

QString CLVSpellingPanel::statusText() const
{
    return status_->text();
}

// A hidden panel or an empty word rectangle counts as clear, and nothing moves.
bool CLVSpellingPanel::keepClearOfWord(const QRect &word)
{
    if (!isVisible() || word.isEmpty())
        return true;
    const QRect frame = frameGeometry();
    // The screen is the one under the middle of the word. A word centred off every screen falls
    // back to the panel's own screen.
    QScreen *screen = QGuiApplication::screenAt(word.center());
    if (!screen)
        screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : frame.united(word);
    const std::optional<QPoint> place = spellingPanelPlaceClearOfWord(frame, word, available);
    if (!place)
        return false;
    // Both points are the top left corner of the frame, title bar included, which is also what
    // move() places.
    if (*place != frame.topLeft())
        move(*place);
    return true;
}

void CLVSpellingPanel::showInFront()
{
    show();
    raise();
    activateWindow();
}

QSizeF CLVSpellingPanel::accessorySize() const
{
    return QSizeF(accessory_->sizeHint());
}

void CLVSpellingPanel::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, as on minimizing, and does not count as
    // closing. close() reaches the observer this way too, since it only hides the panel.
    if (observer_ && !event->spontaneous())
        observer_->spellPanelWillClose();
}

} // namespace velloran
