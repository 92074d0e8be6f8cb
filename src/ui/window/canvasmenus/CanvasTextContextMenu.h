// The text parts of the canvas's menus: the text items a selected text area adds to the context
// menu, the menu of editing items the text editor puts at the top of its own, and their
// submenus (font size, text style, alignment, highlight, text colours). Built anew per request;
// every item runs a text command of the canvas's table.
//
// The colour menus list the toolbar colour picks' list cut into groups of 16, each group titled
// by its ninth colour (a short last group by its last); an item carries its list, key and text
// colour command, which "textColorMenuActionWithSender:" applies to the selected text.
#pragma once

#include "attributes/Color.h"
#include "platform/Types.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QAction;
class QIcon;
class QMenu;

namespace velloran {

class CanvasCommands;
class CLVDocumentView;
class CLVTextArea;
class TextAreaRole;
class TextEditingRole;

// One entry of the font size submenu: the size it shows and whether it is checked.
struct FontSizeMenuEntry {
    int size = 0;
    bool checked = false;
};
// The listed sizes (9 to 288) with the current size put in place of the first listed size not
// smaller than it, and checked; nothing checked for a size above the largest listed.
[[nodiscard]] std::vector<FontSizeMenuEntry> fontSizeMenuEntries(int currentSize);

// One group of a colour menu: its keys [first, first + count) and the index of its title key.
struct ColorMenuGroup {
    Index first = 0;
    Index count = 0;
    Index titleIndex = 0;
};
[[nodiscard]] std::vector<ColorMenuGroup> colorMenuGroups(Index keyCount);

// The properties a colour item carries: the list, the key and the text colour command.
inline constexpr char kColorItemListProperty[] = "velloranColorList";
inline constexpr char kColorItemKeyProperty[] = "velloranColorKey";
inline constexpr char kColorItemCommandProperty[] = "velloranColorCommand";

class CanvasTextMenuBuilder {
public:
    // Both outlive the builder and the menus it makes.
    CanvasTextMenuBuilder(CLVDocumentView &view, CanvasCommands &commands) : view_(view), commands_(commands) {}

    // Appends the text items for the area: edit, fit, bigger, smaller, font size, font family, style,
    // alignment, colours, tighten and loosen.
    void appendTextItems(QMenu &menu, const TextAreaRole &area, const TextEditingRole &text);
    // The items the text editor shows first while the area is edited.
    [[nodiscard]] std::unique_ptr<QMenu> editTextMenu(const CLVTextArea &area);
    // The colour menu of a text colour command alone (for the application menu).
    [[nodiscard]] std::unique_ptr<QMenu> textColorMenu(const QString &command);

private:
    void fontSizeSubmenu(QMenu &menu, const TextAreaRole &area);
    // The text's family and the favourite families, the text's checked; each chosen one becomes
    // the selected text's family.
    void fontFamilySubmenu(QMenu &menu, const TextEditingRole &text);
    void textStyleSubmenu(QMenu &menu);
    void alignSubmenu(QMenu &menu);
    void highlightSubmenu(QMenu &menu);
    // The full form with tags, or the context form without tags and with the stroke, underline
    // and strike colours only where some selected text has them.
    void textColorsSubmenu(QMenu &menu, bool contextForm);
    QAction *textColorItem(QMenu &menu, const QString &command, const QString &label);
    void fillTextColorMenu(QMenu &menu, const QString &command);
    QAction *addColorItem(QMenu &menu, const QString &listName, const QString &key, const std::optional<Color> &color,
                          const QString &command);
    QAction *addTaggedItem(QMenu &menu, int tag, const char *titleKey, const char *action, bool titleFromMainMenu);
    [[nodiscard]] int focusParagraphAlignment() const;

    CLVDocumentView &view_;
    CanvasCommands &commands_;
};

} // namespace velloran
