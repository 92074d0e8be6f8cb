// The menu operations that find their items by tag, on a small menu bar holding the tagged items.
#include "AppMenuTags.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace velloran {
namespace {

// A menu bar with the File, Edit and Window menus, the separator submenu and a "Share" item.
struct TaggedMenuBar {
    // The tests count on these contents: File starts with three items, two of them titled Share,
    // and Window with two. None of the separator items is made checkable here, so a check seen
    // later comes wholly from the function under test.
    TaggedMenuBar()
    {
        file = addMenu(&bar, QStringLiteral("File"), kFileMainMenuTag);
        file->addAction(QStringLiteral("New"));
        file->addAction(QStringLiteral("Share"));
        file->addAction(QStringLiteral("Share"));
        edit = addMenu(&bar, QStringLiteral("Edit"), kEditMainMenuTag);
        separators = addMenu(edit, QStringLiteral("Text Table Separator"), kTextTableSeparatorMenuTag);
        comma = addItem(separators, QStringLiteral("Comma"), kTextTableSeparatorCommaTag);
        tab = addItem(separators, QStringLiteral("Tab"), kTextTableSeparatorTabTag);
        space = addItem(separators, QStringLiteral("Space"), kTextTableSeparatorSpaceTag);
        window = addMenu(&bar, QStringLiteral("Window"), kWindowMainMenuTag);
        window->addAction(QStringLiteral("Minimize"));
        window->addAction(QStringLiteral("Zoom"));
    }
    // The parent must be a QMenuBar or a QMenu. Anything that is not a bar is cast to QMenu
    // unchecked, so another widget would be undefined behaviour.
    static QMenu *addMenu(QWidget *parent, const QString &title, int tag)
    {
        // The parent owns the new menu, so the pointers kept in the struct are never deleted by
        // hand.
        auto *menu = new QMenu(title, parent);
        if (auto *bar = qobject_cast<QMenuBar *>(parent))
            bar->addMenu(menu);
        else
            static_cast<QMenu *>(parent)->addMenu(menu);
        // A menu carries its tag on the action that stands for it in its parent, so menus and
        // plain items are found the same way.
        setMenuItemTag(menu->menuAction(), tag);
        return menu;
    }
    static QAction *addItem(QMenu *menu, const QString &title, int tag)
    {
        QAction *item = menu->addAction(title);
        setMenuItemTag(item, tag);
        return item;
    }
    // Owns every menu below, directly or through another menu, so the pointers are valid just as
    // long as this bar.
    QMenuBar bar;
    QMenu *file = nullptr, *edit = nullptr, *separators = nullptr, *window = nullptr;
    QAction *comma = nullptr, *tab = nullptr, *space = nullptr;
};

TEST(AppMenuTags, theSeparatorItemsAreCheckedByTheirBits)
{
    TaggedMenuBar menus;
    struct Row {
        int separator;
        bool comma, tab, space;
    };
    // Each separator is one bit: 1 is Comma, 2 is Tab and 4 is Space, so 6 checks Tab and Space.
    // The rows share one menu bar, so an update must also clear old marks, as when 0 follows 7.
    for (const Row &row : {Row{1, true, false, false}, Row{2, false, true, false}, Row{6, false, true, true},
                           Row{7, true, true, true}, Row{0, false, false, false}}) {
        // Names the separator value in a failure, since the checks are the same lines for each
        // row.
        SCOPED_TRACE(row.separator);
        updateTextTableSeparatorMenu(&menus.bar, row.separator);
        EXPECT_EQ(menus.comma->isChecked(), row.comma);
        EXPECT_EQ(menus.tab->isChecked(), row.tab);
        EXPECT_EQ(menus.space->isChecked(), row.space);
    }
}

TEST(AppMenuTags, withoutTheTaggedItemsNothingHappens)
{
    QMenuBar empty;
    // All three bits are set, so each item is looked for and none is found.
    updateTextTableSeparatorMenu(&empty, 7);
    updateTextTableSeparatorMenu(nullptr, 7);
    // A null result tells the caller that there is no Window menu, whether the bar is empty or
    // null.
    EXPECT_EQ(setupSystemPanelCheckMarkChecking(&empty, &empty, {}), nullptr);
    EXPECT_EQ(setupSystemPanelCheckMarkChecking(nullptr, &empty, {}), nullptr);
    EXPECT_TRUE(empty.actions().isEmpty());
}

TEST(AppMenuTags, theWindowMenuGetsOneFullScreenItemAtIndexOneAndTheFirstShareGoes)
{
    TaggedMenuBar menus;
    int toggles = 0;
    QMenu *window = setupSystemPanelCheckMarkChecking(&menus.bar, &menus.bar, [&toggles] { ++toggles; });
    ASSERT_EQ(window, menus.window);
    // Minimize and Zoom plus the new item, which goes between them at index 1.
    ASSERT_EQ(window->actions().size(), 3);
    QAction *item = window->actions().at(1);
    EXPECT_EQ(menuItemTag(item), kFullScreenMenuItemTag);
    EXPECT_EQ(item->text(), QStringLiteral("Enter Full Screen"));
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F11)) << "the freedesktop key of full screen";
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(toggles, 1);
    // One of the two Share items is removed, so File goes from three items to two.
    EXPECT_EQ(menus.file->actions().size(), 2);
    EXPECT_EQ(menus.file->actions().at(1)->text(), QStringLiteral("Share"));

    // A second set-up finds the item and adds none.
    setupSystemPanelCheckMarkChecking(&menus.bar, &menus.bar, {});
    EXPECT_EQ(window->actions().size(), 3);
}

TEST(AppMenuTags, theFullScreenItemNamesWhatItWillDo)
{
    TaggedMenuBar menus;
    QMenu *window = setupSystemPanelCheckMarkChecking(&menus.bar, &menus.bar, {});
    // Looked up by tag, because the title is what changes here.
    QAction *item = menuItemWithTag(window, kFullScreenMenuItemTag);
    ASSERT_NE(item, nullptr);
    int changes = 0;
    QObject::connect(item, &QAction::changed, &menus.bar, [&changes] { ++changes; });
    updateWindowMenuFullScreenItem(window, true);
    EXPECT_EQ(item->text(), QStringLiteral("Exit Full Screen"));
    // One update may emit changed more than once, so the count after the first is the baseline.
    // Repeating the same state must then emit nothing at all.
    const int afterFirst = changes;
    updateWindowMenuFullScreenItem(window, true);
    EXPECT_EQ(changes, afterFirst);
    updateWindowMenuFullScreenItem(window, false);
    EXPECT_EQ(item->text(), QStringLiteral("Enter Full Screen"));
}

} // namespace
} // namespace velloran
