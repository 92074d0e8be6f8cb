#include "text/attributes/TextAttributeAlerts.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

TextAttributeAlertPresenter *&textAttributeAlertPresenterSlot()
{
    static TextAttributeAlertPresenter *presenter = nullptr;
    return presenter;
}

} // namespace

void setTextAttributeAlertPresenter(TextAttributeAlertPresenter *presenter)
{
    textAttributeAlertPresenterSlot() = presenter;
}

TextAttributeAlertPresenter *textAttributeAlertPresenter()
{
    return textAttributeAlertPresenterSlot();
}

void textAttributeBeep()
{
    if (TextAttributeAlertPresenter *presenter = textAttributeAlertPresenterSlot())
        presenter->beep();
}

void textAttributeWarning(const QString &title, const QString &message)
{
    if (TextAttributeAlertPresenter *presenter = textAttributeAlertPresenterSlot())
        presenter->presentWarning(title, message);
}

void textAttributeNotifyChangeFont(const QFont &font)
{
    if (TextAttributeAlertPresenter *presenter = textAttributeAlertPresenterSlot())
        presenter->notifyChangeFont(font);
}

QString fontNotChangedMessage(const QString &name)
{
    return clvLocalizedString(QStringLiteral(
                               "The font could not be changed for the entire selection.  The new font (%@) does not "
                               "contain glyphs for some of the characters.  All possible characters were changed to "
                               "the new font, the others were left unchanged.  Undo will return the entire selection "
                               "to the previous state."))
        .replace(QStringLiteral("%@"), name);
}

QString fontRecodedMessage(const QString &name)
{
    return clvLocalizedString(QStringLiteral(
                               "The font family %@ requires a different character coding.  Your orginal characters "
                               "codes have been modified to accomodiate the font selection.  Undo will return the "
                               "selected characters to the previous state.  Subsequent font changes probably may "
                               "result in different text."))
        .replace(QStringLiteral("%@"), name);
}

} // namespace velloran
