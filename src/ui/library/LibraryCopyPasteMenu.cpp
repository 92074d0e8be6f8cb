/*
 * Adds the library's copy and paste items to a menu and enables them by what the clipboard holds.
 * Each item carries a tag in a dynamic property, and the enabling walk uses that tag to get from
 * the item back to the kind of data it needs. The clipboard is read when the menu opens and again
 * when an item is chosen, so an action gets the data of that moment and not of the opening.
 */
#include "ui/library/LibraryCopyPasteMenu.h"

#include "foundation/LocalizedStrings.h"
#include "ui/context/MainMenuItems.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>

namespace velloran {

namespace {

// These two share one range of numbers with the tags of libraryPasteSpecialTag, so the values must
// stay apart.
constexpr int kLibraryCopyItemTag = 0;
constexpr int kLibraryPasteItemTag = 1;
// The Edit menu's items whose titles the library's items take.
constexpr int kEditCopyMenuTag = 7305000;
constexpr int kEditPasteMenuTag = 306000;
constexpr int kEditPasteSpecialMenuTag = 311000;
// Where an item keeps its tag: the menus it joins use their items' data for themselves.
constexpr char kLibraryItemTagProperty[] = "libraryCopyPasteTag";

struct LibraryPasteSpecialTitle {
    LibraryPasteSpecial item;
    // The Edit menu's item of the same kind; 0 for the library's own items.
    int editMenuTag;
    const char *title;
};

// The rows are in the submenu's order. The array's size has to match them: with too large a size
// the last entries would have a null title.
constexpr std::array<LibraryPasteSpecialTitle, 13> kLibraryPasteSpecialTitles{{
    {LibraryPasteSpecial::FillColor, 0, "Fill Color"},
    {LibraryPasteSpecial::LineStyle, 0, "Line Style"},
    {LibraryPasteSpecial::Style, 311004, "Paste Style"},
    {LibraryPasteSpecial::Gradient, 311007, "Paste Gradient Fill"},
    {LibraryPasteSpecial::Pattern, 311008, "Paste Pattern"},
    {LibraryPasteSpecial::Hatch, 311015, "Paste Hatch"},
    {LibraryPasteSpecial::Arrow, 311005, "Paste Arrows"},
    {LibraryPasteSpecial::Brush, 311016, "Paste Brush"},
    {LibraryPasteSpecial::Dashes, 311006, "Paste Dashes"},
    {LibraryPasteSpecial::CrossOver, 311012, "Paste Cross Over"},
    {LibraryPasteSpecial::Shadow, 311009, "Paste Shadow"},
    {LibraryPasteSpecial::Annotation, 311003, "Paste Annotation"},
    {LibraryPasteSpecial::Dimension, 311010, "Paste Dimension"},
}};

QString libraryMenuTitle(const MainMenuItems *mainMenu, int editMenuTag, const char *fallback)
{
    // The library's own title is used when there is no main menu, when the tag is 0, and when the
    // tagged item is missing or has no text.
    if (mainMenu && editMenuTag != 0)
        if (const QAction *item = mainMenu->itemWithTag(editMenuTag); item && !item->text().isEmpty())
            return item->text();
    return clvLocalizedString(QString::fromLatin1(fallback));
}

QAction *addLibraryMenuItem(QMenu &menu, const QString &title, int tag, std::function<void()> act)
{
    QAction *item = menu.addAction(title);
    item->setProperty(kLibraryItemTagProperty, tag);
    // The item is both sender and context, so the connection and the action it holds go when the
    // item is deleted. An empty action makes an item that does nothing.
    QObject::connect(item, &QAction::triggered, item, [act = std::move(act)] {
        if (act)
            act();
    });
    return item;
}

const QMimeData *libraryClipboardData()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

void enableLibraryItemsOf(QMenu &menu, const QMimeData *data)
{
    for (QAction *item : menu.actions()) {
        // An item that opens a submenu is not enabled or disabled itself; the walk goes on inside
        // it.
        if (QMenu *submenu = item->menu()) {
            enableLibraryItemsOf(*submenu, data);
            continue;
        }
        bool ok = false;
        const int tag = item->property(kLibraryItemTagProperty).toInt(&ok);
        // The menu also holds items of others, which lack the property. Their empty value reads as
        // 0, the tag of Copy, so only the failed conversion tells them apart. Copy does not depend
        // on the clipboard and keeps its state.
        if (!ok || tag == kLibraryCopyItemTag)
            continue;
        if (tag == kLibraryPasteItemTag) {
            item->setEnabled(data && firstLibraryDropType(*data).has_value());
            continue;
        }
        for (const LibraryPasteSpecial special : kLibraryPasteSpecialItems) {
            // The tag leads back to its item: tag 7 matches Hatch, which is enabled when hatch
            // data is there.
            if (libraryPasteSpecialTag(special) == tag)
                item->setEnabled(data && canPasteSpecial(special, *data));
        }
    }
}

} // namespace

void addLibPaletteCopyPasteMenuItemsToMenu(QMenu &menu, const MainMenuItems *mainMenu, LibraryCopyPasteActions actions)
{
    addLibraryMenuItem(menu, libraryMenuTitle(mainMenu, kEditCopyMenuTag, "Copy"), kLibraryCopyItemTag, actions.copy);
    // The clipboard's data is fetched when the item is triggered; a pointer kept from now could be
    // stale by then.
    QAction *paste = addLibraryMenuItem(menu, libraryMenuTitle(mainMenu, kEditPasteMenuTag, "Paste"), kLibraryPasteItemTag,
                       [paste = actions.paste] {
                           if (const QMimeData *data = libraryClipboardData(); data && paste)
                               paste(*data);
                       });
    QMenu *special = menu.addMenu(libraryMenuTitle(mainMenu, kEditPasteSpecialMenuTag, "Paste Special"));
    for (const LibraryPasteSpecialTitle &entry : kLibraryPasteSpecialTitles) {
        addLibraryMenuItem(*special, libraryMenuTitle(mainMenu, entry.editMenuTag, entry.title),
                           libraryPasteSpecialTag(entry.item), [item = entry.item, pasteSpecial = actions.pasteSpecial] {
                               if (const QMimeData *data = libraryClipboardData(); data && pasteSpecial)
                                   pasteSpecial(item, *data);
                           });
        // Fill Color and Line Style come first in the table, so this line sets them apart from the
        // items that share titles with the Edit menu.
        if (entry.item == LibraryPasteSpecial::LineStyle)
            special->addSeparator();
    }
    // Enabled afresh each time the menu opens, by what the clipboard holds then; for as long as
    // the items are in the menu (a menu rebuilt drops them).
    QObject::connect(&menu, &QMenu::aboutToShow, paste, [&menu] { validateLibPaletteCopyPasteMenuItems(menu, libraryClipboardData()); });
    // Enabled once now as well, so the state is right before the menu first opens.
    validateLibPaletteCopyPasteMenuItems(menu, libraryClipboardData());
}

void validateLibPaletteCopyPasteMenuItems(QMenu &menu, const QMimeData *data)
{
    // Without data, Paste and the Paste Special items are disabled.
    enableLibraryItemsOf(menu, data);
}

} // namespace velloran
