// The help window: the user's copy of the help pages in a QTextBrowser (tables, links, back and
// forward), with a search field whose leading button holds the recent searches. One shared
// window, made on first use and kept; the window program hands it (helpBrowserPages) to every
// palette and drawing window it makes, whose help buttons show their pages in it.
#pragma once

#include "application/help/HelpFolder.h"
#include "foundation/PlatformUtilities.h"
#include "ui/help/HelpSearchMenu.h"

#include <QStringList>
#include <QWidget>

#include <memory>

class QLineEdit;
class QMenu;
class QTextBrowser;
class QUrl;

namespace velloran {

class CLVHelpSearch;

inline constexpr char kHelpBrowserWindowName[] = "HelpBrowserWindow";

class CLVHelpBrowser : public QWidget {
public:
    // Web addresses and mail its pages link to go to the opener (empty: the desktop's services).
    explicit CLVHelpBrowser(QWidget *parent = nullptr, UrlOpener opener = {});
    ~CLVHelpBrowser() override;

    static CLVHelpBrowser &sharedPanelController();

    [[nodiscard]] bool windowHasLoaded() const { return true; }
    [[nodiscard]] QTextBrowser *helpWebView() const { return helpWebView_; }
    [[nodiscard]] QLineEdit *helpSearchField() const { return helpSearchField_; }
    // The help folder this window shows; empty until help was first prepared.
    [[nodiscard]] const QString &helpFolderPath() const { return helpFolderPath_; }

    // Makes the user's copy current (copying the shipped pages and building the index when it
    // is missing or out of date) and shows its front page when the copy is current. A failed
    // index build is shown in an alert.
    void beginHelpBrowsing();
    // Shows the page of the help folder; false, with the current page kept, when it is missing.
    bool goDestination(const QString &pageName);
    void goHome();
    void goTableOfContents();
    void goMenuReference();
    void goBack();
    void goForward();
    // Answers the search field's text with a results page, or the error page.
    void helpSearchAction();

    // Shows the window (preparing help the first time) and the page: the handler of the help
    // pages helpBrowserPages hands out.
    bool showHelpPage(const QString &pageName);

    [[nodiscard]] const QStringList &recentSearches() const { return recentSearches_; }
    // The recent-searches menu, filled afresh from the template each time it is asked for.
    [[nodiscard]] QMenu *recentSearchesMenu();

private:
    void loadPage(const QString &path);
    void followLink(const QUrl &url);
    void rememberSearch(const QString &text);

    QTextBrowser *helpWebView_ = nullptr;
    QLineEdit *helpSearchField_ = nullptr;
    QMenu *recentsMenu_ = nullptr;
    HelpSearchMenuTemplate menuTemplate_;
    QStringList recentSearches_;
    QString helpFolderPath_;
    std::unique_ptr<CLVHelpSearch> helpSearch_;
    bool helpPrepared_ = false;
    UrlOpener opener_;
};

// Shows pages in the shared help browser, made at the first page shown: the window program's
// CLVPanelServices::helpPages.
[[nodiscard]] HelpPageHandler helpBrowserPages();

} // namespace velloran
