/*
 * Builds one submenu per character class of a font and connects each character to the caller's
 * function. Lists come from the character name tables with a None item first. A list of up to 256
 * items, None included, goes into its submenu directly; a longer one keeps None there and puts the
 * rest into nested menus by code range.
 */
#include "ui/text/EditorCharacterMenu.h"

#include "text/fonts/CharacterNames.h"

#include <QMenu>

#include <span>

namespace velloran {

namespace {

// Longer lists are split by blocks of codes.
constexpr std::size_t kCharacterMenuLongest = 256;
// Dividing a code by this gives its block: 0x2013 / 256 is 0x20, shown as "0x2000 - 0x20ff".
constexpr int kCharacterMenuBlock = 256;

void addCharacterItems(QMenu &menu, std::span<const CharacterMenuItem> items, const std::function<void(char16_t)> &choose)
{
    for (const CharacterMenuItem &item : items) {
        QAction *action = menu.addAction(item.title);
        if (item.tag == kCharacterMenuNoneTag)
            continue;
        const auto code = static_cast<char16_t>(item.tag);
        // The function is copied into each connection, so the caller's own need not outlive this
        // call. The menu is the context, which ends the connection with it.
        QObject::connect(action, &QAction::triggered, &menu, [choose, code] { choose(code); });
    }
}

void addCharacterSubmenu(QMenu &menu, const QString &title, const std::vector<CharacterMenuItem> &items,
                         const std::function<void(char16_t)> &choose)
{
    // Only the None item: the font has no such characters.
    if (items.size() <= 1)
        return;
    QMenu *submenu = menu.addMenu(title);
    if (items.size() <= kCharacterMenuLongest) {
        addCharacterItems(*submenu, items, choose);
        return;
    }
    addCharacterItems(*submenu, std::span(items).first(1), choose);
    std::size_t start = 1;
    while (start < items.size()) {
        const int block = items[start].tag / kCharacterMenuBlock;
        std::size_t end = start;
        // Takes the run of neighbours in one block, so items must come in code order or a range
        // would appear twice. The run holds at least the item at start, so the loop always
        // advances.
        while (end < items.size() && items[end].tag / kCharacterMenuBlock == block)
            ++end;
        const QString range = QStringLiteral("0x%1 - 0x%2")
                                  .arg(uint(block * kCharacterMenuBlock), 4, 16, QLatin1Char('0'))
                                  .arg(uint(block * kCharacterMenuBlock + kCharacterMenuBlock - 1), 4, 16, QLatin1Char('0'));
        addCharacterItems(*submenu->addMenu(range), std::span(items).subspan(start, end - start), choose);
        start = end;
    }
}

} // namespace

void fillEditorCharacterMenu(QMenu &menu, const QString &family, const std::function<void(char16_t)> &choose)
{
    addCharacterSubmenu(menu, QStringLiteral("Letters and Digits"), menuItemArrayWithFontFamily(family, kCharacterMenuAlphanumeric),
                        choose);
    addCharacterSubmenu(menu, QStringLiteral("Symbols and Punctuation"), menuItemArrayWithFontFamily(family, kCharacterMenuExtended),
                        choose);
    addCharacterSubmenu(menu, QStringLiteral("Controls"), menuItemArrayWithFontFamily(family, kCharacterMenuControl), choose);
}

} // namespace velloran
