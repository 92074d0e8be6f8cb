// The help window driven as the user drives it, on the shipped pages copied into the test's own
// XDG_DATA_HOME: the front page drawn, links, history, searches and the recent-searches menu,
// and palettes' help buttons reaching it through openHelpPage.
#include "application/help/HelpFolder.h"
#include "application/help/HelpIndexBuilder.h"
#include "foundation/PlatformUtilities.h"
#include "ui/help/CLVHelpBrowser.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace velloran;

namespace {

QString helpBrowserPageName(const CLVHelpBrowser &browser)
{
    return QFileInfo(browser.helpWebView()->source().toLocalFile()).fileName();
}

void helpBrowserSearch(CLVHelpBrowser &browser, const QString &text)
{
    browser.helpSearchField()->setText(text);
    QTest::keyClick(browser.helpSearchField(), Qt::Key_Return);
}

class HelpBrowserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test starts without a copy.
        const QString folder = userHelpFolderPath();
        ASSERT_FALSE(folder.isEmpty());
        QDir(folder).removeRecursively();
    }
};

} // namespace

TEST_F(HelpBrowserTest, FirstUseCopiesTheHelpAndDrawsTheFrontPage)
{
    CLVHelpBrowser browser;
    browser.beginHelpBrowsing();
    EXPECT_EQ(browser.helpFolderPath(), userHelpFolderPath());
    EXPECT_TRUE(browser.helpFolderPath().endsWith(u"/velloran/VLOHelpPages"));
    EXPECT_TRUE(QFileInfo(helpIndexFilePath(browser.helpFolderPath())).isFile());
    EXPECT_EQ(helpBrowserPageName(browser), u"index.htm");
    EXPECT_EQ(browser.helpWebView()->documentTitle(), u"Velloran Help");

    browser.resize(640, 480);
    browser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&browser));
    QWidget *viewport = browser.helpWebView()->viewport();
    const QImage grab = viewport->grab().toImage();
    // The banner across the top of the page in its blue, the page below it white.
    EXPECT_EQ(grab.pixelColor(grab.width() / 2, 20).name(), u"#1f4e8c");
    EXPECT_EQ(grab.pixelColor(grab.width() / 2, grab.height() - 10).name(), u"#ffffff");
    // The banner's title is drawn in white inside the banner.
    bool whiteText = false;
    for (int x = 14; x < 200 && !whiteText; ++x) {
        for (int y = 14; y < 30 && !whiteText; ++y)
            whiteText = grab.pixelColor(x, y).lightness() > 200;
    }
    EXPECT_TRUE(whiteText);
}

TEST_F(HelpBrowserTest, PagesLinksAndHistory)
{
    QList<QUrl> opened;
    CLVHelpBrowser browser(nullptr, [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    });
    browser.beginHelpBrowsing();
    browser.goTableOfContents();
    EXPECT_EQ(helpBrowserPageName(browser), u"tableOfContents.htm");
    // A missing page keeps the page shown.
    EXPECT_FALSE(browser.goDestination(QStringLiteral("noSuchPage.htm")));
    EXPECT_FALSE(browser.goDestination(QStringLiteral("../index.htm")));
    EXPECT_EQ(helpBrowserPageName(browser), u"tableOfContents.htm");

    // A link of the page opens here; a web address goes to the desktop.
    Q_EMIT browser.helpWebView()->anchorClicked(QUrl(QStringLiteral("hatchlPanel.htm")));
    EXPECT_EQ(helpBrowserPageName(browser), u"hatchlPanel.htm");
    Q_EMIT browser.helpWebView()->anchorClicked(QUrl(QStringLiteral("https://example.org/x")));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/x"))});
    EXPECT_EQ(helpBrowserPageName(browser), u"hatchlPanel.htm");

    browser.goBack();
    EXPECT_EQ(helpBrowserPageName(browser), u"tableOfContents.htm");
    browser.goForward();
    EXPECT_EQ(helpBrowserPageName(browser), u"hatchlPanel.htm");
    browser.goMenuReference();
    EXPECT_EQ(helpBrowserPageName(browser), u"indepth.htm");
    browser.goHome();
    EXPECT_EQ(helpBrowserPageName(browser), u"index.htm");
}

TEST_F(HelpBrowserTest, SearchesShowResultsOrTheErrorPageAndAreRemembered)
{
    CLVHelpBrowser browser;
    browser.beginHelpBrowsing();

    helpBrowserSearch(browser, QStringLiteral("hatch"));
    EXPECT_EQ(helpBrowserPageName(browser), u"search_result_hatch.htm");
    EXPECT_TRUE(browser.helpWebView()->toPlainText().contains(u"Hatch palette"));
    EXPECT_TRUE(browser.helpWebView()->toPlainText().contains(u"Search: hatch"));
    // The results are a page with links, not text.
    EXPECT_FALSE(browser.helpWebView()->toPlainText().contains(u"<td"));

    helpBrowserSearch(browser, QStringLiteral("x"));
    EXPECT_EQ(helpBrowserPageName(browser), u"searchError.htm");
    helpBrowserSearch(browser, QStringLiteral("qwertyuiop"));
    EXPECT_EQ(helpBrowserPageName(browser), u"searchError.htm");

    EXPECT_EQ(browser.recentSearches(), (QStringList{u"qwertyuiop"_qs, u"x"_qs, u"hatch"_qs}));
    QMenu *menu = browser.recentSearchesMenu();
    QList<QAction *> items = menu->actions();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(menu->title(), u"Search Menu");
    EXPECT_EQ(items[0]->text(), u"Clear");
    EXPECT_EQ(items[0]->data().toInt(), 1002);
    EXPECT_TRUE(items[1]->isSeparator());
    EXPECT_EQ(items[2]->text(), u"Recent Searches");
    EXPECT_FALSE(items[2]->isEnabled());
    EXPECT_EQ(items[2]->data().toInt(), 1000);
    EXPECT_EQ(items[5]->text(), u"hatch");
    EXPECT_EQ(items[5]->data().toInt(), 1001);

    // A recent search runs again; Clear empties the list.
    items[5]->trigger();
    EXPECT_EQ(helpBrowserPageName(browser), u"search_result_hatch.htm");
    EXPECT_EQ(browser.recentSearches().first(), u"hatch");
    browser.recentSearchesMenu()->actions().first()->trigger();
    EXPECT_TRUE(browser.recentSearches().isEmpty());
    items = browser.recentSearchesMenu()->actions();
    ASSERT_EQ(items.size(), 1);
    EXPECT_FALSE(items[0]->isEnabled());
}

TEST_F(HelpBrowserTest, HelpButtonsReachTheSharedBrowserThroughItsPages)
{
    const HelpPageHandler pages = helpBrowserPages();
    EXPECT_TRUE(openHelpPage(pages, QStringLiteral("dashesPanel.htm")));
    CLVHelpBrowser &shared = CLVHelpBrowser::sharedPanelController();
    EXPECT_TRUE(shared.isVisible());
    EXPECT_EQ(helpBrowserPageName(shared), u"dashesPanel.htm");
    EXPECT_FALSE(openHelpPage(pages, QStringLiteral("missingPanel.htm")));
    EXPECT_EQ(helpBrowserPageName(shared), u"dashesPanel.htm");
    shared.close();
    // Without the handler the bundle's page goes to the URL opener.
    QList<QUrl> opened;
    EXPECT_TRUE(openHelpPage({}, QStringLiteral("dashesPanel.htm"), nullptr, [&opened](const QUrl &url) {
        opened.append(url);
        return true;
    }));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].toLocalFile().endsWith(u"resources/VLOHelpPages/dashesPanel.htm"));
}
