// The display formats page's Help button: with nothing selected the drawer shows the page, and
// its button opens the user's guide on the drawer in the help browser.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "ui/WindowServices.h"
#include "ui/details/display/DisplaySettingsPage.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(DetailsDisplayHelp, theHelpButtonOpensTheDrawersGuidePage)
{
    QStringList shown;
    WindowServices services;
    services.palettes.helpPages = [&shown](const QString &page) {
        shown << page;
        return true;
    };
    DetailsDrawerFixture f({}, 2, {}, services);
    f.openDrawer();
    f.select({});
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "None");
    auto *help = f.drawer().detailsTabView()->findChild<QPushButton *>(QStringLiteral("displayDetailsCallHelpButton"));
    ASSERT_NE(help, nullptr);
    help->click();
    EXPECT_EQ(shown, QStringList{"graphicDetailsMain.htm"});
}

} // namespace
} // namespace velloran::test
