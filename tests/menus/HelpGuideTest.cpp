// The user's guide that Help > Velloran Help shows, read as shipped: every link leads to a page
// that is there, every page is reached from the front page, the pages the palettes' Help
// buttons ask for exist, and every menu path the guide (or the project's README beside the
// resources) names is a path of the program's own menu, item by item.
#include "application/help/HelpFolder.h"
#include "platform/Bundle.h"
#include "ui/details/display/DisplaySettingsPage.h"
#include "ui/menus/MainMenu.h"
#include "ui/context/MenuItemFields.h"
#include "ui/palettes/arrows/CLVArrowPanel.h"
#include "ui/palettes/dashes/CLVDashesPanel.h"
#include "ui/palettes/gradient/CLVGradientFillPanel.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/paragraph/CLVParagraphPanel.h"
#include "ui/palettes/pattern/CLVPatternPanel.h"
#include "ui/palettes/shadow/CLVShadowPanel.h"
#include "ui/palettes/tabs/CLVTabPanel.h"
#include "ui/palettes/style/CLVStylePanel.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace velloran {
namespace {

// Pages that are filled in or shown by the search, not reached by links.
const std::set<QString> kHelpTemplatePages{QLatin1String(kHelpResultsTemplatePage), QLatin1String(kHelpSearchErrorPage)};

QString helpGuideFileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every shipped page by its file name, with its HTML.
std::map<QString, QString> shippedHelpPages()
{
    std::map<QString, QString> pages;
    const QString folder = shippedHelpFolderPath(Bundle::main());
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.htm")}, QDir::Files))
        pages[name] = helpGuideFileText(folder + u'/' + name);
    return pages;
}

// The pages a page links to, without their anchors; web addresses are left out.
std::set<QString> helpPageLinks(const QString &html)
{
    std::set<QString> links;
    static const QRegularExpression href(QStringLiteral(R"(href="([^"#]*)(#[^"]*)?")"));
    for (const QRegularExpressionMatch &match : href.globalMatch(html)) {
        const QString target = match.captured(1);
        if (!target.contains(u':') && !target.isEmpty())
            links.insert(target);
    }
    return links;
}

// A menu path as text: the words of a menu's and its items' titles, a trailing "..." optional.
bool menuTitleStartsText(const QString &title, QStringView text)
{
    for (QString written : {title, QString(title).remove(QRegularExpression(QStringLiteral(R"((\.\.\.|…)$)")))}) {
        if (written.isEmpty() || !text.startsWith(written))
            continue;
        if (text.size() == written.size() || !text[written.size()].isLetterOrNumber())
            return true;
    }
    return false;
}

// Walks "Top > Item > Item" from the text's start through the menu: empty when every step names
// an item (the last one need not be a submenu), else the step that names none.
QString wrongMenuStep(const QMenu &top, QStringView text)
{
    static const QString step = QStringLiteral(" > ");
    const QMenu *menu = &top;
    qsizetype at = top.title().size();
    while (menu && text.mid(at).startsWith(step)) {
        at += step.size();
        // The longest title that fits, a submenu before an item of the same title.
        const QAction *found = nullptr;
        for (const QAction *item : menu->actions()) {
            const QString title = menuItemTitle(item);
            if (item->isSeparator() || !menuTitleStartsText(title, text.mid(at)))
                continue;
            if (!found || title.size() > menuItemTitle(found).size()
                || (title.size() == menuItemTitle(found).size() && item->menu()))
                found = item;
        }
        if (!found)
            return text.mid(0, std::min<qsizetype>(text.size(), at + 30)).toString();
        at += menuItemTitle(found).size();
        menu = found->menu();
    }
    if (!menu && text.mid(at).startsWith(step))
        return text.mid(0, std::min<qsizetype>(text.size(), at + 30)).toString();
    return {};
}

// Every place in the text where a top-level menu's title is followed by " > " and the path does
// not follow the menu.
QStringList wrongMenuPaths(const MainMenu &mainMenu, const QString &text)
{
    QStringList wrong;
    for (const QMenu *top : mainMenu.topLevelMenus()) {
        const QString title = top->title();
        const QString opening = title + QStringLiteral(" > ");
        for (qsizetype at = text.indexOf(opening); at >= 0; at = text.indexOf(opening, at + 1)) {
            if (at > 0 && text[at - 1].isLetterOrNumber())
                continue;
            const QString step = wrongMenuStep(*top, QStringView(text).mid(at));
            if (!step.isEmpty())
                wrong.append(step);
        }
    }
    return wrong;
}

std::unique_ptr<MainMenu> programMainMenu()
{
    QString error;
    std::unique_ptr<MainMenu> menu = MainMenu::fromBundle(&error);
    // The program titles its application menu after itself.
    if (menu && menu->topLevelMenus().front()->title().isEmpty())
        menu->topLevelMenus().front()->setTitle(QStringLiteral("Velloran"));
    return menu;
}

TEST(HelpGuide, everyLinkLeadsToAShippedPageAndEveryPageIsReachedFromTheFrontPage)
{
    const std::map<QString, QString> pages = shippedHelpPages();
    ASSERT_TRUE(pages.count(QLatin1String(kHelpFrontPage)));
    for (const auto &[name, html] : pages) {
        for (const QString &link : helpPageLinks(html))
            EXPECT_TRUE(pages.count(link)) << name.toStdString() << " links to the missing " << link.toStdString();
    }
    std::set<QString> reached{QLatin1String(kHelpFrontPage)};
    std::vector<QString> next{QLatin1String(kHelpFrontPage)};
    while (!next.empty()) {
        const QString page = next.back();
        next.pop_back();
        const auto found = pages.find(page);
        if (found == pages.end())
            continue;
        for (const QString &link : helpPageLinks(found->second)) {
            if (reached.insert(link).second)
                next.push_back(link);
        }
    }
    for (const auto &[name, html] : pages) {
        if (!kHelpTemplatePages.count(name)) {
            EXPECT_TRUE(reached.count(name)) << name.toStdString() << " is reached by no link from the front page";
        }
    }
}

TEST(HelpGuide, thePalettesHelpButtonsFindTheirPages)
{
    const std::map<QString, QString> pages = shippedHelpPages();
    for (const char *page : {kStylePanelHelpPage, kPatternPanelHelpPage, kGradientFillPanelHelpPage,
                             kGradientFillOrientationHelpPage, kDashesPanelHelpPage, kShadowPanelHelpPage,
                             kShadowAffineHelpPage, kHatchPanelHelpPage, kParagraphPanelHelpPage, kTabPanelHelpPage, kHelpContentsPage, kHelpMenuReferencePage,
                             kArrowPanelHelpPage, kArrowStyleHelpPage, kGraphicDetailsHelpPage})
        EXPECT_TRUE(pages.count(QLatin1String(page))) << "no help page " << page;
}

TEST(HelpGuide, theMenuPathCheckTellsRightPathsFromWrongOnes)
{
    const std::unique_ptr<MainMenu> menu = programMainMenu();
    ASSERT_TRUE(menu);
    struct Case {
        const char *text;
        bool right;
    };
    const Case cases[] = {
        {"Tools > Pattern opens it.", true},
        {"Window > Pattern opens it.", false},
        {"Tools > Gradient Fill", true},
        {"Format > Images > Crop and Frame", true},
        {"Images > Crop", true},   // no top-level menu named: not a menu path
        {"Tools > Images > Crop", false},
        {"File > Print (and the toolbar's Print)", true},   // "..." may be left out
        {"Edit > Paste Special's Paste Style", true},
        {"Edit > Paste Special > Paste in Place", true},
        {"Edit > Paste > Paste in Place", false},          // Paste is no submenu
        {"Velloran > Text Bubble Settings...", true},
        {"Tools > Free Transform > Reset Pivot", true},      // the submenu, not the palette item
        {"Text > Font > Show Colors", true},
        {"Text > Font > Show Colours", false},
    };
    for (const Case &entry : cases) {
        EXPECT_EQ(wrongMenuPaths(*menu, QString::fromUtf8(entry.text)).isEmpty(), entry.right) << entry.text;
    }
}

TEST(HelpGuide, everyMenuPathOfTheGuideIsAPathOfTheMenu)
{
    const std::unique_ptr<MainMenu> menu = programMainMenu();
    ASSERT_TRUE(menu);
    for (const auto &[name, html] : shippedHelpPages()) {
        QTextDocument page;
        page.setHtml(html);
        // Line breaks of the source are spaces of the text.
        const QString text = page.toPlainText().replace(u'\n', u' ').replace(QChar::Nbsp, u' ');
        for (const QString &wrong : wrongMenuPaths(*menu, text))
            ADD_FAILURE() << name.toStdString() << " names no menu item: " << wrong.toStdString();
    }
}

TEST(HelpGuide, everyMenuPathOfTheReadmeIsAPathOfTheMenu)
{
    // The README sits beside the resources in a source tree; an installed bundle has none.
    const QString readme =
        QFileInfo(QFileInfo(Bundle::main().resourcesPath()).canonicalFilePath() + QStringLiteral("/../README.md"))
            .absoluteFilePath();
    if (!QFileInfo(readme).isFile())
        GTEST_SKIP() << "no README beside the resources";
    const std::unique_ptr<MainMenu> menu = programMainMenu();
    ASSERT_TRUE(menu);
    const QString text = helpGuideFileText(readme).replace(u'\n', u' ').remove(u'`');
    ASSERT_FALSE(text.isEmpty());
    for (const QString &wrong : wrongMenuPaths(*menu, text))
        ADD_FAILURE() << "README.md names no menu item: " << wrong.toStdString();
}

} // namespace
} // namespace velloran
