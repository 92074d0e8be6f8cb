// Text > Editing > Show Substitutions: the window shows the typing switches as they are, a box
// ticked there turns the switch as its menu item does, and a menu item turned shows in the window.
#include "support/MenuPreparationRig.h"

#include "ui/menus/validation/SpellingMenu.h"
#include "ui/menus/validation/SubstitutionsWindow.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace velloran {
namespace {

using test::MenuPreparationRig;

QCheckBox *boxTitled(const QWidget &window, const QString &title)
{
    for (QCheckBox *box : window.findChildren<QCheckBox *>()) {
        if (box->text() == title)
            return box;
    }
    return nullptr;
}

TEST(SubstitutionsWindow, ItsBoxesAndTheMenuItemsTurnTheSameSwitches)
{
    MenuPreparationRig rig;
    ASSERT_TRUE(rig.mainMenu);
    SpellingMenu spelling(*rig.validation);
    SubstitutionsWindow substitutions(rig.fields, spelling);
    spelling.setSubstitutionsPanel(&substitutions);
    registerSpellingMenuActions(rig.appResponder, spelling);
    rig.fields.smartDashes = true;

    ASSERT_TRUE(rig.chain.sendAction(QStringLiteral("orderFrontSubstitutionsPanel:"), nullptr));
    QWidget *window = substitutions.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    QCheckBox *quotes = boxTitled(*window, QStringLiteral("Smart Quotes"));
    QCheckBox *dashes = boxTitled(*window, QStringLiteral("Smart Dashes"));
    QCheckBox *replacement = boxTitled(*window, QStringLiteral("Text Replacement"));
    QCheckBox *correction = boxTitled(*window, QStringLiteral("Correct Spelling Automatically"));
    ASSERT_TRUE(quotes && dashes && replacement && correction);
    EXPECT_FALSE(quotes->isChecked());
    EXPECT_TRUE(dashes->isChecked());

    QTest::mouseClick(quotes, Qt::LeftButton, {}, QPoint(6, quotes->height() / 2));
    EXPECT_TRUE(rig.fields.smartQuotes);
    EXPECT_TRUE(rig.checked(418001));
    replacement->click();
    EXPECT_TRUE(rig.fields.textReplacement);
    EXPECT_TRUE(rig.checked(418004));
    correction->click();
    EXPECT_TRUE(rig.fields.correctSpellingAutomatically);

    // The menu's item shows in the window at once, and turns the switch once only.
    rig.chain.sendAction(QStringLiteral("toggleAutomaticDashSubstitution:"), nullptr);
    EXPECT_FALSE(rig.fields.smartDashes);
    EXPECT_FALSE(dashes->isChecked());
    EXPECT_FALSE(rig.checked(418002));
}

} // namespace
} // namespace velloran
