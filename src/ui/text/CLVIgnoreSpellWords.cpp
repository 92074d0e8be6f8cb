/*
 * Shows the handler's ignored words as text and writes changes straight back to it. The clear and
 * add actions read the handler's list, store a changed one and reload the text from it; typing
 * goes the other way, with the text parsed and stored at each change. The loading_ flag keeps the
 * two directions apart. Nothing waits for OK, which only closes the sheet.
 */
#include "ui/text/CLVIgnoreSpellWords.h"

#include "canvas/CLVDocumentController.h"

#include <QMainWindow>
#include "text/spelling/CLVSpellingHandler.h"
#include "text/spelling/IgnoredWordsList.h"
#include "text/spelling/SpellingWords.h"
#include "ui/context/WindowContext.h"
#include "ui/text/SpellingHandlerMember.h"
#include "ui/text/WindowTextServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace velloran {

CLVIgnoreSpellWords::CLVIgnoreSpellWords(CLVDocumentController *controller, CLVDocument *, CanvasContext *)
    : QDialog(controller ? controller->window() : nullptr), controller_(controller), ignoredWordsView_(new QPlainTextEdit),
      addWordTextField_(new QLineEdit), okButton_(new QPushButton(QStringLiteral("OK"))),
      clearAllButton_(new QPushButton(QStringLiteral("Clear All"))),
      clearSelectionButton_(new QPushButton(QStringLiteral("Clear Selection")))
{
    setWindowTitle(QStringLiteral("Ignored Words"));
    setObjectName(QStringLiteral("CLVIgnoreSpellWords"));
    setWindowModality(Qt::WindowModal);
    addWordTextField_->setPlaceholderText(QStringLiteral("Add a word"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(ignoredWordsView_, 0, 0, 1, 3);
    layout->addWidget(addWordTextField_, 1, 0, 1, 3);
    layout->addWidget(clearAllButton_, 2, 0);
    layout->addWidget(clearSelectionButton_, 2, 1);
    layout->addWidget(okButton_, 2, 2);
    okButton_->setDefault(false);
    okButton_->setAutoDefault(false);
    connect(okButton_, &QPushButton::clicked, this, [this] { okIgnoreWordsAction(); });
    connect(clearAllButton_, &QPushButton::clicked, this, [this] { clearAllIgnoreWordsAction(); });
    connect(clearSelectionButton_, &QPushButton::clicked, this, [this] { clearSelectionIgnoreWordsAction(); });
    connect(addWordTextField_, &QLineEdit::returnPressed, this, [this] { addWordTextFieldAction(); });
    connect(ignoredWordsView_, &QPlainTextEdit::textChanged, this, [this] { listEdited(); });
}

// Looks the handler up afresh at each use and gives null when the window or its spelling member is
// absent, so callers have to test the result.
CLVSpellingHandler *CLVIgnoreSpellWords::spellingHandler() const
{
    WindowContext *window = WindowContext::of(controller_);
    auto *member = window ? triadMemberAs<SpellingHandlerMember>(window->triadMember(TriadRole::Spelling)) : nullptr;
    return member ? &member->handler() : nullptr;
}

void CLVIgnoreSpellWords::cleanControllerTriad()
{
    // Dropped before hide(), so that anything hiding sets off no longer finds the controller.
    controller_ = nullptr;
    hide();
}

// Reloads at each showing, since the handler's words may have changed while the sheet was hidden.
// open() returns at once, without waiting for the sheet to close.
void CLVIgnoreSpellWords::runIgnoreSpellWordSheet()
{
    loadIgnoreSpellWordsList();
    open();
}

void CLVIgnoreSpellWords::okIgnoreWordsAction()
{
    accept();
}

void CLVIgnoreSpellWords::loadIgnoreSpellWordsList()
{
    CLVSpellingHandler *handler = spellingHandler();
    // setPlainText emits textChanged before it returns, which would make listEdited store the text
    // just loaded. Since listEdited returns early under this flag, the buttons need the separate
    // sync call below.
    loading_ = true;
    ignoredWordsView_->setPlainText(handler ? ignoredWordsListText(handler->ignoredSpellingWords()) : QString());
    loading_ = false;
    syncIgnoreSpellWordsList();
}

void CLVIgnoreSpellWords::syncIgnoreSpellWordsList()
{
    okButton_->setEnabled(true);
    const bool anyText = !ignoredWordsView_->toPlainText().isEmpty();
    clearAllButton_->setEnabled(anyText);
    clearSelectionButton_->setEnabled(anyText);
}

void CLVIgnoreSpellWords::clearAllIgnoreWordsAction()
{
    if (CLVSpellingHandler *handler = spellingHandler())
        handler->setIgnoredSpellingWords({});
    loadIgnoreSpellWordsList();
}

void CLVIgnoreSpellWords::clearSelectionIgnoreWordsAction()
{
    CLVSpellingHandler *handler = spellingHandler();
    // selectedText() separates lines with U+2029, not with a newline, so the removal has to split
    // on that. No result, as when there is no handler, means a beep and an unchanged list.
    const std::optional<QStringList> words =
        handler ? ignoredWordsRemovingSelection(handler->ignoredSpellingWords(), ignoredWordsView_->textCursor().selectedText())
                : std::nullopt;
    if (!words) {
        windowTextBeep();
        return;
    }
    handler->setIgnoredSpellingWords(*words);
    loadIgnoreSpellWordsList();
}

void CLVIgnoreSpellWords::addWordTextFieldAction()
{
    const QString word = addWordTextField_->text();
    CLVSpellingHandler *handler = spellingHandler();
    if (!handler || !isUsableSpellingWord(word)) {
        windowTextBeep();
        return;
    }
    QStringList words = handler->ignoredSpellingWords();
    words.append(word);
    handler->setIgnoredSpellingWords(words);
    // Cleared only once the word is stored; a refused word stays in the field to be corrected.
    addWordTextField_->clear();
    loadIgnoreSpellWordsList();
}

void CLVIgnoreSpellWords::listEdited()
{
    if (loading_)
        return;
    CLVSpellingHandler *handler = spellingHandler();
    if (!handler)
        return;
    // Text that gives no word list is left alone and the handler keeps its former words. The text
    // is not reloaded here, because setPlainText would move the cursor and drop the undo history
    // while the user types.
    if (const std::optional<QStringList> words = ignoredWordsFromListText(ignoredWordsView_->toPlainText())) {
        if (*words != handler->ignoredSpellingWords())
            handler->setIgnoredSpellingWords(*words);
    }
    syncIgnoreSpellWordsList();
}

} // namespace velloran
