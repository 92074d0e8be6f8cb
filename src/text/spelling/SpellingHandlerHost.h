// What the spelling handler asks of its drawing window: the canvas's selection and highlight
// flags, the window's highlight clearing, the spelling panel (word field, guesses, counts) and
// its sheets. Implemented by the window's spelling controller (src/ui/text/CLVSpellingPanel);
// tests implement it to record what the handler shows.
#pragma once

#include "model/archive/CLVRange.h"
#include "text/spelling/TextGrammarChecker.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

// An informational alert shown as a sheet on the drawing window; buttons from the first.
struct SpellingAlert {
    QString message;
    QString informative;
    QStringList buttons;
};

class SpellingHandlerHost {
public:
    virtual ~SpellingHandlerHost() = default;
    [[nodiscard]] virtual std::vector<std::shared_ptr<CLVGraphic>> selectedGraphicsForSpelling() const = 0;
    virtual void setAnySpellHighlightsPossible(bool flag) = 0;
    // Every highlight of every graphic goes and the canvas's find and spelling flags go off.
    virtual void clearAllDrawingHighlights() = 0;
    [[nodiscard]] virtual bool checkGrammar() const { return false; }

    [[nodiscard]] virtual bool spellingPanelVisible() const = 0;
    // Whether the user opened the panel with Show Spelling and Grammar (it then stays open).
    [[nodiscard]] virtual bool showingSpellingPanel() const = 0;
    virtual void pullupSpellingPanel() = 0;
    virtual void closeSpellingPanel() = 0;
    virtual void updateSpellingPanelWithMisspelledWord(const QString &word) = 0;
    virtual void updateSpellingPanelWithGrammarString(const QString &sentence, const GrammarDetail &detail) = 0;
    virtual void setWordFieldStringValue(const QString &word) = 0;
    virtual void syncSpellingAccessoryView(Index issuesFound, Index wordsChecked, Index wordsTotal) = 0;
    // done gets the index of the button chosen, once.
    virtual void showSpellingAlert(const SpellingAlert &alert, std::function<void(int)> done) = 0;
    // The check came to its end, with the message that reports it; told also when no alert
    // follows (a check run again that found nothing new), so that the panel can say so.
    virtual void spellingCheckDone(const QString &message) { (void)message; }
    virtual void beep() = 0;
};

} // namespace velloran
