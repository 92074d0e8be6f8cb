// How the text commands report to the user: the system beep of a command that has nothing to
// do, and the warning sheet of a font change that could not change every character. The program
// hands a presenter that shows them to its canvases (TextServices::alerts), and a command reaches
// it through the services of its text (TextServices::beep, warn, notifyChangeFont); without one
// nothing is shown. Tests hand one that records what it was asked.
#pragma once

#include <QFont>
#include <QString>

namespace velloran {

class TextAttributeAlertPresenter {
public:
    virtual ~TextAttributeAlertPresenter() = default;
    virtual void beep() = 0;
    // A warning with one OK button.
    virtual void presentWarning(const QString &title, const QString &message) = 0;
    // The font panel follows the font a command set; nothing by default.
    virtual void notifyChangeFont(const QFont &font) { (void)font; }
};

inline constexpr char kSomeCharactersUnchangedTitle[] = "Caution: Some Characters Unchanged.";
inline constexpr char kAutomaticCharacterMapTitle[] = "Caution, Automatic Character Map!";
// The two messages, formatted with a family name.
[[nodiscard]] QString fontNotChangedMessage(const QString &name);
[[nodiscard]] QString fontRecodedMessage(const QString &name);

} // namespace velloran
