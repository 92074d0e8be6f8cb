#include "ui/context/MenuKeyEquivalents.h"

#include <QKeyEvent>

#include <array>
#include <utility>

namespace velloran {

namespace {

// The keys spelt by a character that is not their own Qt key code.
constexpr std::array<std::pair<char16_t, int>, 15> kMenuKeySpecialKeys{{
    {u'\r', Qt::Key_Return},
    {u'\n', Qt::Key_Enter},
    {u'\t', Qt::Key_Tab},
    {u'\x1b', Qt::Key_Escape},
    {u'\b', Qt::Key_Backspace},
    {u'\x7f', Qt::Key_Backspace},
    {kMenuKeyUpArrow, Qt::Key_Up},
    {kMenuKeyDownArrow, Qt::Key_Down},
    {kMenuKeyLeftArrow, Qt::Key_Left},
    {kMenuKeyRightArrow, Qt::Key_Right},
    {kMenuKeyDeleteForward, Qt::Key_Delete},
    {kMenuKeyHome, Qt::Key_Home},
    {kMenuKeyEnd, Qt::Key_End},
    {kMenuKeyPageUp, Qt::Key_PageUp},
    {kMenuKeyPageDown, Qt::Key_PageDown},
}};

int qtKeyOfMenuKeyCharacter(char16_t character)
{
    for (const auto &[spelt, key] : kMenuKeySpecialKeys) {
        if (spelt == character)
            return key;
    }
    if (character >= kMenuKeyF1 && character <= kMenuKeyF35)
        return Qt::Key_F1 + (character - kMenuKeyF1);
    if (character >= 0xF700 && character <= 0xF8FF)
        return 0; // another private-use key Qt has no name for
    if (character < 0x20)
        return 0;
    // Qt's key codes of printable keys are the upper-case form of their character.
    return QChar(character).toUpper().unicode();
}

char16_t menuKeyCharacterOfQtKey(int key)
{
    for (const auto &[spelt, qtKey] : kMenuKeySpecialKeys) {
        if (qtKey == key && spelt != u'\x7f' && spelt != u'\n')
            return spelt;
    }
    if (key == Qt::Key_Enter)
        return u'\n';
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return char16_t(kMenuKeyF1 + (key - Qt::Key_F1));
    if (key >= 0x20 && key <= 0xFFFF)
        return char16_t(key);
    return 0;
}

// Command with Control is how the designed keys reach the window system of their first
// platform (Command-Control-F: full screen). Pressed as Ctrl+Meta here they would mean nothing to
// a Linux user, whose desktop keeps Meta for itself: each such key is the freedesktop key of the
// same command instead.
struct WindowSystemKey {
    char16_t key;
    Qt::Key linuxKey;
};
constexpr std::uint32_t kWindowSystemMask = kMenuKeyCommandMask | kMenuKeyControlMask;
constexpr std::array<WindowSystemKey, 1> kWindowSystemKeys{{
    {u'f', Qt::Key_F11},
}};

} // namespace

QKeySequence keySequenceForKeyEquivalent(const MenuKeyEquivalent &equivalent)
{
    if (equivalent.key.size() != 1)
        return {};
    const QChar character = equivalent.key.front();
    if ((equivalent.mask & kMenuKeyModifierMasks & ~kMenuKeyFunctionMask) == kWindowSystemMask) {
        for (const WindowSystemKey &windowSystem : kWindowSystemKeys) {
            if (windowSystem.key == character.unicode())
                return QKeySequence(windowSystem.linuxKey);
        }
    }
    const int key = qtKeyOfMenuKeyCharacter(character.unicode());
    if (key == 0)
        return {};
    int modifiers = 0;
    if (equivalent.mask & kMenuKeyCommandMask)
        modifiers |= Qt::ControlModifier;
    if (equivalent.mask & kMenuKeyOptionMask)
        modifiers |= Qt::AltModifier;
    if (equivalent.mask & kMenuKeyControlMask)
        modifiers |= Qt::MetaModifier;
    if (equivalent.mask & kMenuKeyNumericPadMask)
        modifiers |= Qt::KeypadModifier;
    if ((equivalent.mask & kMenuKeyShiftMask) || (character.isLetter() && character.isUpper()))
        modifiers |= Qt::ShiftModifier;
    return QKeySequence(QKeyCombination::fromCombined(key | modifiers));
}

std::uint32_t menuKeyMaskOfEvent(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    std::uint32_t mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= kMenuKeyCommandMask;
    if (modifiers & Qt::AltModifier)
        mask |= kMenuKeyOptionMask;
    if (modifiers & Qt::MetaModifier)
        mask |= kMenuKeyControlMask;
    if (modifiers & Qt::ShiftModifier)
        mask |= kMenuKeyShiftMask;
    if (modifiers & Qt::KeypadModifier)
        mask |= kMenuKeyNumericPadMask;
    const int key = event.key();
    if ((key >= Qt::Key_F1 && key <= Qt::Key_F35) || (key >= Qt::Key_Home && key <= Qt::Key_PageDown))
        mask |= kMenuKeyFunctionMask;
    return mask;
}

QString menuKeyCharactersOfEvent(const QKeyEvent &event)
{
    const char16_t character = menuKeyCharacterOfQtKey(event.key());
    if (character == 0)
        return {};
    QChar spelt(character);
    if (spelt.isLetter())
        spelt = (event.modifiers() & Qt::ShiftModifier) ? spelt.toUpper() : spelt.toLower();
    return QString(spelt);
}

} // namespace velloran
