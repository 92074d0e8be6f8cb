// The display formats page's Help button: with nothing selected the drawer shows the page, and
// its button opens the user's guide on the drawer in the help browser.
#include "detailsdrawer/DetailsDrawerFixture.h"

#include "foundation/PlatformUtilities.h"
#include "ui/details/display/DisplaySettingsPage.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

TEST(DetailsDisplayHelp, theHelpButtonOpensTheDrawersGuidePage)
{
    DetailsDrawerFixture f;
    f.openDrawer();
    f.select({});
    ASSERT_EQ(f.drawer().selectedTabViewItemIdentifier(), "None");
    QStringList shown;
    setHelpPageHandler([&shown](const QString &page) {
        shown << page;
        return true;
    });
    auto *help = f.drawer().detailsTabView()->findChild<QPushButton *>(QStringLiteral("displayDetailsCallHelpButton"));
    ASSERT_NE(help, nullptr);
    help->click();
    setHelpPageHandler({});
    EXPECT_EQ(shown, QStringList{"graphicDetailsMain.htm"});
}

} // namespace
} // namespace velloran::test
