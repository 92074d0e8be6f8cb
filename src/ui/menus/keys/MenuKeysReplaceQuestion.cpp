/*
 * Shows the question about a key combination already in use as a message box, turns the pressed
 * button into a yes or no, and fills the question's text.
 */
#include "ui/menus/keys/MenuKeysReplaceQuestion.h"

#include "foundation/LocalizedStrings.h"
#include "ui/ControlTouches.h"

namespace velloran {

namespace {

class MenuKeysReplaceAlert final : public MenuKeysReplacePresenter {
public:
    void askToReplace(QWidget *window, const QString &informativeText, std::function<void(bool replace)> answer) override
    {
        AlertQuestion question;
        question.style = AlertQuestion::Style::Informational;
        question.message = clvLocalizedString(QStringLiteral("OK to Replace"));
        question.informativeText = informativeText;
        question.buttons = {clvLocalizedString(QStringLiteral("YES - Replace")), clvLocalizedString(QStringLiteral("Cancel"))};
        // Button numbers follow the order of question.buttons, so 0 is "YES - Replace"; any other
        // number answers false.
        askQuestion(window, question, [answer = std::move(answer)](int button) {
            if (answer)
                answer(button == 0);
        });
    }
};

} // namespace

// With "%@ uses %@", ":File:" and "Ctrl+S", the first place is found at 0, the search goes on from
// 6, and the result is ":File: uses Ctrl+S". A format with one place drops the key.
QString menuKeysFormattedText(const QString &format, const QString &path, const QString &key)
{
    QString text = format;
    const QLatin1String place("%@");
    qsizetype from = 0;
    // Searching on after each filled place: a title holding "%@" is not filled in turn.
    for (const QString &value : {path, key}) {
        const qsizetype at = text.indexOf(place, from);
        if (at < 0)
            break;
        text.replace(at, place.size(), value);
        from = at + value.size();
    }
    return text;
}

MenuKeysReplacePresenter &menuKeysReplaceAlert()
{
    static MenuKeysReplaceAlert alert;
    return alert;
}

} // namespace velloran
