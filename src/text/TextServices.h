// What the text areas and the text commands ask of the program around them: the alerts of a
// command, the text palettes that follow the selected text, the settings a new text area starts
// with, and the spelling checker.
//
// Built as a value by the composition root (src/app/ProgramServices.cpp) and carried by the
// canvases it makes (CanvasServices::text): a canvas's text editing reads it, and a text area
// shown on a canvas reaches it through its view (textServicesOf in text/area/TextEditingHost.h).
// A text area on no canvas (in a file being read, on the clipboard, in a converter step) sees
// none(). Every member has a null default that answers "nothing there", and the comment beside it
// says who fills it and what the user lacks without it. Tests fill their own from
// tests/support/FakeTextServices.h. Main thread only: a loading thread reads none of it.
#pragma once

#include "platform/GraphicsContextColor.h"
#include "text/area/NewTextAreaSettings.h"
#include "text/editing/TextSubstitutions.h"

#include <functional>

class QFont;
class QString;

namespace velloran {

class ApplicationTextStyle;
class TextAttributeAlertPresenter;
class TextPalettesHost;
class TextSpellChecker;

struct TextServices {
    // The beep of a text command with nothing to do and the warning of a font change that could
    // not change every character. Filled by the window program (TextAttributeAlertsQt). Null:
    // nothing is shown.
    TextAttributeAlertPresenter *alerts = nullptr;
    // The typography, paragraph and tabs palettes. Filled by the window program (TextPalettes).
    // Null: no palette shows or follows the selection.
    TextPalettesHost *palettes = nullptr;
    // Flow around and allow link of a text area the user makes, as the settings for new text
    // say. Filled by the window program from the delegate. Empty: both off, as for text read
    // from a file.
    std::function<NewTextAreaSettings()> newTextAreaSettings;
    // Spelling in the user's language: checking as the user types in the field editor, the
    // windows' spelling handlers and what they learn and ignore. Filled by the window program
    // (HunspellSpellChecker, made before its windows). Null: no word is ever misspelled.
    TextSpellChecker *spellChecker = nullptr;
    // Text > Spelling > Check Spelling While Typing, asked as each text starts being edited:
    // misspelled words are marked while the user types. Filled by the window program from the
    // delegate. Empty: off.
    std::function<bool()> checkSpellingAsYouType;
    // Text > Editing > Correct Spelling Automatically, asked as each text starts being edited: a
    // misspelled word takes the checker's first guess as the user ends it. Filled by the window
    // program from the delegate. Empty: off.
    std::function<bool()> correctSpellingAutomatically;
    // Text > Editing > Smart Quotes, Smart Dashes and Text Replacement, asked at each typed key:
    // what typing turns into (TextSubstitutions). Filled by the window program from the
    // delegate. Empty: all off.
    std::function<TextSubstitutionSwitches()> textSubstitutions;
    // The style new text takes where the drawing keeps none, which the text commands change with
    // nothing selected and the font menus take their favourites from. Filled by the window
    // program (its ApplicationTextStyle over the user's defaults). Null: the factory style, and
    // those commands change nothing.
    ApplicationTextStyle *applicationTextStyle = nullptr;
    // The colour the field editor draws its insertion point in, asked each time it draws: the
    // cursor settings' text cursor colour (the desktop's accent colour while they choose it).
    // Filled by the window program from the delegate's live cursor settings. Empty: black.
    std::function<GraphicsColor()> insertionPointColor;
    // The colour the field editor's background is tinted toward while its text overflows the
    // area, asked each time the overflow begins: the tint that goes with the desktop's accent
    // colour. Filled by the window program (accentMatchedTintColor). Empty: a plain blue.
    std::function<GraphicsColor()> overflowTintColor;

    // The alerts' calls; nothing without alerts.
    void beep() const;
    void warn(const QString &title, const QString &message) const;
    // The font panel follows the font a command set.
    void notifyChangeFont(const QFont &font) const;

    // The services of no program: every member at its null default.
    [[nodiscard]] static const TextServices &none();
};

} // namespace velloran
