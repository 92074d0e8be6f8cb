// The spelling panel's accessory: the counts of the current check (issues found, words checked,
// words in total; "----" for an unknown count) and the buttons that reset the check, mark all
// issues, clear the marks, show the ignored words and unlearn a word. Its actions go to the
// spelling handler of the drawing window in front, through the panel's target.
#pragma once

#include "model/archive/CLVRange.h"

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velloran {

class SpellingHandlerMember;
class TextSpellChecker;

// "%ld" of the count, or "----" for a negative one.
[[nodiscard]] QString spellAccyCountText(Index count);

class CLVSpellAccy : public QWidget {
public:
    // The checker is the one whose learned words the unlearn field takes out; none learns nothing.
    explicit CLVSpellAccy(TextSpellChecker *checker, QWidget *parent = nullptr);

    // The handler of the front drawing window, or none.
    void setTargetFinder(std::function<SpellingHandlerMember *()> finder) { target_ = std::move(finder); }

    void setIssuesFound(Index count);
    void setWordsChecked(Index count);
    void setWordsTotal(Index count);
    [[nodiscard]] QString issuesFoundText() const;
    [[nodiscard]] QString wordsCheckedText() const;
    [[nodiscard]] QString wordsTotalText() const;

    void resetSpellAction();
    void markSpellingAction();
    void clearSpellingMarksAction();
    void showIgnoredWordsAction();
    void unlearnWord();
    [[nodiscard]] QLineEdit *wordForUnlearn() const { return wordForUnlearn_; }

private:
    std::function<SpellingHandlerMember *()> target_;
    TextSpellChecker *checker_;
    QLabel *issuesFound_;
    QLabel *wordsChecked_;
    QLabel *wordsTotal_;
    QLineEdit *wordForUnlearn_;
};

} // namespace velloran
