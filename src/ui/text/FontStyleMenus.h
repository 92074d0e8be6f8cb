// The pop-up buttons through which a text's font and style are shown and changed: the family
// pop-up with the text's family, the size pop-up over the standard sizes, the font action menu
// (style summary, bold, italic, underline, bigger, smaller, kerning, copy and paste font), the
// underline and strikethrough pop-ups copied from the main menu's submenus, and the text body
// style pop-up (normal, outline, stroke). Each pop-up is a QToolButton showing its menu at once;
// its text is the selected item's title.
//
// Choosing an item calls the pop-up's target with the item's action name and tag; the host (a
// palette, a drawer page, an attribute bar) sets the target after building and sends the
// action where it belongs.
//
// Main thread only.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"

#include <QString>

#include <functional>

class QAction;
class QLineEdit;
class QMenu;
class QSlider;
class QToolButton;
class QWidget;

namespace velloran {

// Tags of the font action menu.
enum FontActionMenuTag : int {
    kFontMenuKernStateTag = 6742,
    kFontMenuKernOffTag = 6743,
    kFontMenuKernDefaultTag = 6744,
    kFontMenuBoldTag = 6745,
    kFontMenuItalicTag = 6746,
    kFontMenuUnderlineTag = 6747,
    kFontMenuBiggerTag = 6748,
    kFontMenuSmallerTag = 6749,
    kFontMenuCurrentAttributesTag = 6750,
    kFontMenuLoosenTag = 6751,
    kFontMenuTightenTag = 6752,
};
// Positions of the trait items in the action menu.
inline constexpr int kFontMenuBoldIndex = 2;
inline constexpr int kFontMenuItalicIndex = kFontMenuBoldIndex + 1;
inline constexpr int kFontMenuUnderlineIndex = kFontMenuBoldIndex + 2;
// The first tags of the underline and strikethrough items (no line), and of their main-menu
// submenus.
inline constexpr int kUnderlinePopUpFirstTag = 403027;
inline constexpr int kStrikePopUpFirstTag = 423027;
inline constexpr int kMainMenuUnderlineSubmenuTag = 403002;
inline constexpr int kMainMenuStrikeSubmenuTag = 423002;
// The image a value that differs over the text shows beside the body style.
inline constexpr char kMultipleMenuIconName[] = "MultipleMenuIcon";

// What choosing an item does: its action name and tag.
using FontMenuTarget = std::function<void(const QString &action, int tag)>;

// Every item of the pop-up's menu that is no separator (submenus included) sends to the target.
void loadPopUpMenu(QToolButton &popUp, FontMenuTarget target);
// The pop-up shows the item as its selection.
void selectPopUpItem(QToolButton &popUp, QAction *item);
[[nodiscard]] QAction *selectedPopUpItem(const QToolButton &popUp);

// --- family and size ----------------------------------------------------------------------------
// The family pop-up gets a menu of one item, the attributes' family (or "- - - - - -"); the size
// pop-up the size list for the font's size (0 without a font); the action pop-up its kerning and
// style items updated, sending to the target.
void buildTextFontFamilyMenu(QToolButton &familyPopUp, QToolButton &sizePopUp, QToolButton &actionPopUp,
                             const TextRunAttributes &attributes, const FontMenuTarget &target);
void buildTextFontSizeMenu(QToolButton &sizePopUp, const TextRunAttributes &attributes);

// --- the font action menu ------------------------------------------------------------------------
// Empties the pop-up and fills it: current attributes, separator, bold, italic, underline,
// separator, bigger, smaller, separator, kerning state with its submenu (default, tighten,
// loosen, off), separator, copy font, paste font.
void buildTextFontActionMenu(QToolButton &actionPopUp, const FontMenuTarget &target);
// The kerning state item retitled for the attributes, "off" and "default" checked as the kern
// says, every item of the walk sending to the target.
void updateKernMenu(QMenu &menu, const TextRunAttributes &attributes, const FontMenuTarget &target);
// The style summary in item 0 (selected) and the bold, italic and underline items' titles and
// states for the attributes' font and underline.
void loadFontStylePopUp(QToolButton &actionPopUp, const TextRunAttributes &attributes);

// --- underline and strikethrough -------------------------------------------------------------------
// Copies of the main menu submenu's items (separators as separators), each with the target; the
// no-line item retitled "Underline (off)" or "Strike (off)". The source is the main menu (or any
// menu holding the submenu); without it the pop-up stays empty.
void buildUnderlinePopup(QToolButton &popUp, const QWidget *mainMenu, const FontMenuTarget &target);
void buildStrikePopup(QToolButton &popUp, const QWidget *mainMenu, const FontMenuTarget &target);
// Shows the line style value: the line item selected, the line, pattern and by-word items checked.
void setUnderlinePopup(QToolButton &popUp, std::int64_t styleValue);
void setStrikePopup(QToolButton &popUp, std::int64_t styleValue);

// --- text body style -------------------------------------------------------------------------------
// Normal, Outline, Stroke.
void buildBodyBorderStylePopup(QToolButton &popUp);
// The style of the stroke width selected, the field and the slider showing its magnitude; with a
// width that differs over the text, the selected item shows the several-values image and the
// field's text is blue (black otherwise). True when the width is 0.
bool setBodyBorderStylePopup(QToolButton &popUp, QLineEdit *widthField, QSlider *slider, double strokeWidth,
                             bool isMultiple);

} // namespace velloran
