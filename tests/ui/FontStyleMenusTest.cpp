/*
 * Exercises the builders and updaters of the text pop-ups: size, family, font action with its
 * kerning submenu, underline, strike and body style, plus the shared family menu. The tests follow
 * one pattern: a builder puts a menu on a plain QToolButton, an updater is fed text attributes or
 * a style value, and the test reads back the button's title and its checked or selected items.
 * Items are mostly found by tag. The last test differs, since its menu lives in a process-wide
 * object and its result depends on when Qt delivers hide and deferred delete events.
 */
#include "ui/text/FontStyleMenus.h"

#include "text/attributes/TextAttributeRuns.h"
#include "text/fonts/FontMenuTitles.h"
#include "ui/context/MenuItemFields.h"
#include "ui/context/MenuItemTags.h"
#include "ui/menus/MainMenu.h"
#include "ui/text/SharedFontFamilyMenu.h"

#include <QAction>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace velloran {
namespace {

QStringList titles(const QMenu &menu)
{
    QStringList all;
    for (const QAction *item : menu.actions())
        all << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return all;
}

// Sets the font and nothing else, so kerning and underline keep the defaults of TextRunAttributes
// until a test sets them. The size goes through setPointSizeF because the size rows need fractions
// such as 12.5.
TextRunAttributes withFont(const QString &family, double size, int weight = QFont::Normal, bool italic = false)
{
    TextRunAttributes attributes;
    QFont font(family);
    font.setPointSizeF(size);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    attributes.font = font;
    return attributes;
}

// A size already in the list is only selected, which leaves 15 items. A size that is missing is
// inserted in order, which makes 16: 15 lands at index 6 and 300 goes after the last entry, at
// index 15. The fractional 12.5 is shown as 12 and selects the existing 12 at index 3.
TEST(FontStyleMenus, theSizeListPutsTheTextsSizeInItsPlace)
{
    struct Row {
        double size;
        QString selected;
        int at;
        int count;
    };
    const Row rows[] = {
        {12.5, QStringLiteral("12"), 3, 15},
        {15, QStringLiteral("15"), 6, 16},
        {300, QStringLiteral("300"), 15, 16},
        {9, QStringLiteral("9"), 0, 15},
    };
    QToolButton size;
    // The rows share one button on purpose. The count goes 15, 16, 16, 15, so an inserted size
    // must be gone at the next build: if 15 stayed in the list, the row for 300 would count 17.
    for (const Row &row : rows) {
        SCOPED_TRACE(row.size);
        buildTextFontSizeMenu(size, withFont(QStringLiteral("DejaVu Sans"), row.size));
        ASSERT_TRUE(size.menu());
        EXPECT_EQ(size.menu()->actions().size(), row.count);
        EXPECT_EQ(size.text(), row.selected);
        EXPECT_EQ(size.menu()->actions().indexOf(selectedPopUpItem(size)), row.at);
    }

    // A text without a font: the family is the dashed title and the size 0 goes first.
    QToolButton family, actions;
    buildTextFontActionMenu(actions, {});
    // The family builder also refills the size button it is handed: its title was 9 after the last
    // row and becomes 0 here.
    buildTextFontFamilyMenu(family, size, actions, TextRunAttributes{}, {});
    EXPECT_EQ(family.text(), QStringLiteral("- - - - - -"));
    EXPECT_EQ(size.text(), QStringLiteral("0"));
    EXPECT_EQ(size.menu()->actions().indexOf(selectedPopUpItem(size)), 0);
}

TEST(FontStyleMenus, theActionMenuShowsKerningAndTheStyleSummary)
{
    // The callbacks hold this list by reference, so it is declared before the button whose menu
    // may call them and is destroyed after it.
    QStringList sent;
    QToolButton popUp;
    buildTextFontActionMenu(popUp, [&](const QString &action, int) { sent << action; });
    QMenu *menu = popUp.menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuItemTag(menu->actions().at(kFontMenuBoldIndex)), int(kFontMenuBoldTag));
    EXPECT_EQ(menuItemTag(menu->actions().at(kFontMenuUnderlineIndex)), int(kFontMenuUnderlineTag));

    TextRunAttributes attributes = withFont(QStringLiteral("DejaVu Sans"), 12);
    // The three kerning states are distinct: a nonzero value checks neither Off nor Default, 0.0
    // checks Off, and no value at all checks Default. Treating an absent kern as zero would merge
    // the last two.
    setTextKern(attributes, 0.25);
    updateKernMenu(*menu, attributes, [&](const QString &action, int) { sent << action; });
    QAction *state = menuItemWithTag(menu, kFontMenuKernStateTag);
    ASSERT_TRUE(state && state->menu());
    EXPECT_EQ(state->text(), QStringLiteral("Kern: 0.250"));
    QMenu *kerning = state->menu();
    EXPECT_FALSE(menuItemWithTag(kerning, kFontMenuKernOffTag)->isChecked());
    EXPECT_FALSE(menuItemWithTag(kerning, kFontMenuKernDefaultTag)->isChecked());
    setTextKern(attributes, 0.0);
    updateKernMenu(*menu, attributes, {});
    EXPECT_TRUE(menuItemWithTag(kerning, kFontMenuKernOffTag)->isChecked());
    setTextKern(attributes, std::nullopt);
    updateKernMenu(*menu, attributes, [&](const QString &action, int) { sent << action; });
    EXPECT_TRUE(menuItemWithTag(kerning, kFontMenuKernDefaultTag)->isChecked());
    menuItemWithTag(kerning, kFontMenuLoosenTag)->trigger();
    // Three updates came before this trigger, two of them with the recording callback, yet exactly
    // one entry is expected. Updating the kerning menu must therefore not stack up handlers on its
    // items.
    EXPECT_EQ(sent, QStringList{QStringLiteral("loosenTextFontAction:")});

    // Bold italic and underlined DejaVu Sans: the summary, and the trait items offer removal.
    if (!QFontDatabase::styles(QStringLiteral("DejaVu Sans")).contains(QStringLiteral("Bold Oblique")))
        GTEST_SKIP() << "needs DejaVu Sans Bold Oblique";
    // The skip above returns from the test, so everything that depends on the installed bold
    // oblique face comes last and the kerning checks have run by then.
    TextRunAttributes bold = withFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold, true);
    bold.underline = 1;
    loadFontStylePopUp(popUp, bold);
    EXPECT_EQ(popUp.text(), QStringLiteral("BoldItalic-Underline"));
    // The menu pointer was taken before the load, so loading a style has to retitle the existing
    // items in place and not swap the menu for a new one.
    EXPECT_EQ(menu->actions().at(kFontMenuBoldIndex)->text(), QStringLiteral("RemoveBold"));
    EXPECT_EQ(menu->actions().at(kFontMenuItalicIndex)->text(), QStringLiteral("RemoveItalic"));
    EXPECT_EQ(menu->actions().at(kFontMenuUnderlineIndex)->text(), QStringLiteral("RemoveUnderline"));
    // A plain font: bold is titled with the bold face's name.
    loadFontStylePopUp(popUp, withFont(QStringLiteral("DejaVu Sans"), 12));
    EXPECT_EQ(popUp.text(), QStringLiteral("Regular"));
    EXPECT_EQ(menu->actions().at(kFontMenuBoldIndex)->text(), QStringLiteral("DejaVuSans-Bold"));
    EXPECT_TRUE(menu->actions().at(kFontMenuBoldIndex)->isEnabled());
}

TEST(FontStyleMenus, theUnderlinePopUpCopiesTheMainMenuAndChecksLinePatternAndWord)
{
    QString error;
    std::unique_ptr<MainMenu> mainMenu = MainMenu::fromBundle(&error);
    ASSERT_TRUE(mainMenu) << error.toStdString();
    QMenu *text = mainMenu->topLevelMenuWithTag(400000);
    ASSERT_TRUE(text);
    QToolButton popUp;
    QList<int> sent;
    // The main menu's text menu is the source of the items, which is why the bundle is loaded
    // first. The pop-up's copies carry tags counted from kUnderlinePopUpFirstTag.
    buildUnderlinePopup(popUp, text, [&](const QString &, int tag) { sent << tag; });
    ASSERT_TRUE(popUp.menu());
    QAction *none = menuItemWithTag(popUp.menu(), kUnderlinePopUpFirstTag);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text(), QStringLiteral("Underline (off)"));
    // The offsets must run without a gap from the first tag to the by-word item, because later
    // lines compute a tag as first tag plus offset.
    for (int offset = 0; offset <= kTextLineItemByWord; ++offset)
        EXPECT_TRUE(menuItemWithTag(popUp.menu(), kUnderlinePopUpFirstTag + offset)) << offset;

    setUnderlinePopup(popUp, 0x8209);
    // Reads the menu afresh at each call and returns offsets from the first tag, in menu order, so
    // the expected lists must be written in that order too.
    const auto checked = [&popUp] {
        QList<int> tags;
        for (const QAction *item : popUp.menu()->actions())
            if (item->isChecked())
                tags << menuItemTag(item) - kUnderlinePopUpFirstTag;
        return tags;
    };
    // Three items are checked, but only the line item counts as the selected one. Pattern and
    // by-word are extra check marks beside it.
    EXPECT_EQ(menuItemTag(selectedPopUpItem(popUp)), kUnderlinePopUpFirstTag + kTextLineItemDouble);
    EXPECT_EQ(checked(), (QList<int>{kTextLineItemDouble, kTextLineItemDash, kTextLineItemByWord}));
    setUnderlinePopup(popUp, 0);
    // Zero still checks two items, None for the line and Solid for the pattern, while the by-word
    // mark goes away.
    EXPECT_EQ(checked(), (QList<int>{kTextLineItemNone, kTextLineItemSolid}));
    menuItemWithTag(popUp.menu(), kUnderlinePopUpFirstTag + kTextLineItemThick)->trigger();
    // The callback receives the full tag, not the offset. The single entry also shows that setting
    // the pop-up from a value does not call back; only the trigger does.
    EXPECT_EQ(sent, QList<int>{kUnderlinePopUpFirstTag + kTextLineItemThick});

    QToolButton strike;
    buildStrikePopup(strike, text, {});
    ASSERT_TRUE(menuItemWithTag(strike.menu(), kStrikePopUpFirstTag));
    EXPECT_EQ(menuItemWithTag(strike.menu(), kStrikePopUpFirstTag)->text(), QStringLiteral("Strike (off)"));
}

TEST(FontStyleMenus, theBodyStylePopUpShowsSeveralValuesWithItsImageAndBlueText)
{
    QToolButton popUp;
    QLineEdit width;
    QSlider slider;
    slider.setRange(0, 20);
    buildBodyBorderStylePopup(popUp);
    EXPECT_EQ(titles(*popUp.menu()), (QStringList{QStringLiteral("Normal"), QStringLiteral("Outline"), QStringLiteral("Stroke")}));

    // The sign picks the style and the magnitude fills the controls: -3 gives Stroke with 3 in
    // both field and slider, and 2 gives Outline. The result is true only for 0 among the values
    // tried here.
    EXPECT_FALSE(setBodyBorderStylePopup(popUp, &width, &slider, -3, true));
    EXPECT_EQ(popUp.text(), QStringLiteral("Stroke"));
    EXPECT_FALSE(selectedPopUpItem(popUp)->icon().isNull()) << "the several-values image";
    EXPECT_EQ(width.text(), QStringLiteral("3"));
    EXPECT_EQ(slider.value(), 3);
    EXPECT_EQ(width.palette().color(QPalette::Text), QColor(Qt::blue));

    EXPECT_TRUE(setBodyBorderStylePopup(popUp, &width, &slider, 0, false));
    EXPECT_EQ(popUp.text(), QStringLiteral("Normal"));
    // The several-values image was put on an item by the call before, so each item is checked to
    // prove that a single value clears it again.
    for (const QAction *item : popUp.menu()->actions())
        EXPECT_TRUE(item->icon().isNull());
    EXPECT_EQ(width.palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_FALSE(setBodyBorderStylePopup(popUp, &width, &slider, 2, false));
    EXPECT_EQ(popUp.text(), QStringLiteral("Outline"));
    EXPECT_TRUE(enableStrokeAttributesWithMenuSelection(QStringLiteral("Outline")));
    EXPECT_FALSE(enableBodyAttributesWithMenuSelection(QStringLiteral("Outline")));
}

TEST(FontStyleMenus, theSharedFamilyMenuOutlivesAFontChangeWhileItShowsAndComesBackAfter)
{
    SharedFontFamilyMenu &shared = SharedFontFamilyMenu::shared();
    // The shared object outlives any single test, so a menu left by earlier code is released first
    // and the pop-up starts from a new one.
    shared.releaseFontFamilyMenu();
    QCoreApplication::processEvents();
    QToolButton popUp;
    shared.setFontFamilyMenuOfPopUp(popUp);
    // A QPointer turns null when the menu is deleted, which lets the test ask whether it still
    // exists. A raw pointer would dangle.
    QPointer<QMenu> shown = popUp.menu();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->actions().size(), QFontDatabase::families().size());
    EXPECT_EQ(popUp.text(), QApplication::font().family()) << "with nothing chosen, the base font's family";

    // The menu shows when the fonts change: it stays whole while it shows.
    shown->popup(QPoint(10, 10));
    ASSERT_TRUE(shown->isVisible());
    shared.fontSetChanged();
    QCoreApplication::processEvents();
    EXPECT_FALSE(shared.existingMenu()) << "let go";
    ASSERT_TRUE(shown) << "but not deleted while it shows";
    EXPECT_FALSE(shown->actions().isEmpty());

    // The fonts settle (the lifecycle's timer) while it still shows: no new menu until it closes.
    shared.fontsSettled();
    EXPECT_FALSE(shared.existingMenu());
    shown->hide();
    QCoreApplication::processEvents();
    // Deferred deletes are sent explicitly because processEvents called outside a running event
    // loop does not deliver them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown) << "deleted once closed";
    // fontsSettled was called while the old menu was still open and made nothing then. The request
    // must have been kept, since closing the menu is enough to bring the new one.
    ASSERT_TRUE(shared.existingMenu()) << "made again after it closed";
    EXPECT_FALSE(popUp.menu()) << "the pop-up let go of the deleted menu";

    // The pop-up takes the new one and keeps its title.
    shared.setFontFamilyMenuOfPopUp(popUp);
    EXPECT_EQ(popUp.menu(), shared.existingMenu());
    EXPECT_EQ(popUp.text(), QApplication::font().family());

    // A change with nothing showing drops the menu at once; the settling makes it again.
    QPointer<QMenu> idle = shared.existingMenu();
    shared.fontSetChanged();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(idle);
    shared.fontsSettled();
    EXPECT_TRUE(shared.existingMenu());
}

} // namespace
} // namespace velloran
