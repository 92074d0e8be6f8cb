// The character tab of the details drawer's text page: one character of the focus text area
// (its inspecting character), its position counted from 1 with a stepper, its code as
// "0x%04x", the font family it is drawn in, and three pop-ups of the characters of three sets
// that the family draws (letters and digits, other visible characters, controls). A typed
// position, a typed code, a chosen character and a chosen family each act on the text as one
// undoable step.
//
// The tab is one of the text page's inner tabs (DetailsTextPageTab); its actions are free
// functions so that undo can run them again.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace velloran {

class CLVGDetailsDrawer;
class CLVTextArea;
class DetailsTextPageTab;

inline constexpr char kCharTextTabIdentifier[] = "charTextTab";

[[nodiscard]] std::unique_ptr<DetailsTextPageTab> makeCharacterInspectorTab(CLVGDetailsDrawer &drawer);

// The position n (from 1) becomes the inspected character: a typed position beyond the allowed
// range gives its last character and one before it the first, while the stepper wraps round
// (past the end to the first, before the start to the last). Undo steps back as a typed value.
void textCharIndexAction(CLVGDetailsDrawer &drawer, long long position, bool fromStepper);
// A hexadecimal code ("0x" and leading zeros allowed) replaces the inspected character, or is
// inserted at an insertion point being typed. Text that is no Unicode scalar value (no
// hexadecimal number, above 0x10FFFF, a surrogate, or 0) is refused with a beep and changes
// nothing.
void textCharUnicodeTexAction(CLVGDetailsDrawer &drawer, const QString &typed);
// A character pop-up's chosen code, as a typed code; the heading item (0x10000) does nothing.
void textCharPopupAction(CLVGDetailsDrawer &drawer, std::int32_t code);
// The family of the inspected character's run; undo and redo swap the whole text.
void textCharFontFamilyPopupAction(CLVGDetailsDrawer &drawer, const QString &family);
// The whole contents replaced, registering the swap back as the undo (so undo and redo
// alternate through it); it names no step of its own.
void callSwapText(CLVGDetailsDrawer &drawer, const std::shared_ptr<CLVTextArea> &text, const AttributedText &contents);

// The code a typed text names, when it is a character a text can hold.
[[nodiscard]] std::optional<char32_t> typedCharacterCode(const QString &typed);

} // namespace velloran
