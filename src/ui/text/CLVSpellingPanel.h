// The spelling panel: one per program, acting on the drawing window that last used it. It shows
// the word in question with the checker's guesses and offers Change, Find Next, Ignore and
// Learn, with the accessory of counts and mark controls below. It is the application's
// SpellingPanel (the Show Spelling menu item), installed by the window program.
#pragma once

#include "text/spelling/TextGrammarChecker.h"
#include "ui/context/SpellingPanel.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;

namespace velloran {

class CLVSpellAccy;
class MainWindows;
class SpellingHandlerMember;
class TextSpellChecker;

class CLVSpellingPanel final : public QDialog, public SpellingPanel {
public:
    // The windows give the drawing window in front, whose handler the buttons reach until a
    // window sets itself the target; none: only a target set reaches one. They outlive the panel.
    explicit CLVSpellingPanel(TextSpellChecker *checker, MainWindows *windows = nullptr, QWidget *parent = nullptr);
    ~CLVSpellingPanel() override;

    // The program's panel; none until the window program installs one.
    [[nodiscard]] static CLVSpellingPanel *installed();
    static void install(CLVSpellingPanel *panel);

    // The application's spelling switches, as the window program keeps them.
    void setApplicationFlags(std::function<bool()> checkGrammar, std::function<bool()> showingPanel);
    [[nodiscard]] bool checkGrammar() const { return checkGrammar_ && checkGrammar_(); }
    [[nodiscard]] bool showingSpellingPanel() const { return showingPanel_ && showingPanel_(); }

    // The window whose handler the panel's buttons reach.
    void setTarget(SpellingHandlerMember *target);
    [[nodiscard]] SpellingHandlerMember *target() const;
    // A window going away stops being the target.
    void forgetTarget(SpellingHandlerMember *target);

    void updateWithMisspelledWord(const QString &word);
    void updateWithGrammarString(const QString &sentence, const GrammarDetail &detail);
    void setWordFieldStringValue(const QString &word);
    [[nodiscard]] QString wordFieldStringValue() const;
    [[nodiscard]] QStringList guesses() const;
    [[nodiscard]] CLVSpellAccy &accessory() const { return *accessory_; }
    // The line under the buttons that says the check came to its end; cleared by the next word.
    void showCheckDone(const QString &message);
    [[nodiscard]] QString statusText() const;
    // Moves the panel aside so that its frame does not cover the word (a rectangle in global
    // coordinates); false when it covers it and no side of the word has room on the screen.
    bool keepClearOfWord(const QRect &word);

    // The buttons.
    void changeAction();
    void findNextAction();
    void ignoreAction();
    void learnAction();

    // SpellingPanel
    void showInFront() override;
    void close() override { hide(); }
    [[nodiscard]] double frameHeight() const override { return frameGeometry().height(); }
    [[nodiscard]] QRectF contentFrame() const override { return QRectF(rect()); }
    void setContentFrame(const QRectF &) override {}
    [[nodiscard]] QSizeF accessorySize() const override;
    void setAccessoryFrame(const QRectF &) override {}
    void setObserver(SpellingPanelObserver *observer) override { observer_ = observer; }

protected:
    void hideEvent(QHideEvent *event) override;

private:
    TextSpellChecker *checker_;
    MainWindows *windows_;
    std::function<bool()> checkGrammar_;
    std::function<bool()> showingPanel_;
    SpellingHandlerMember *target_ = nullptr;
    SpellingPanelObserver *observer_ = nullptr;
    QLineEdit *wordField_;
    QListWidget *guesses_;
    QLabel *grammarDetail_;
    QLabel *status_;
    CLVSpellAccy *accessory_;
};

} // namespace velloran
