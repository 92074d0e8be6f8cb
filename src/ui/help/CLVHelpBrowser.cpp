/*
 * Runs the help window: it prepares the user's help folder, shows its pages and answers searches
 * typed into its field. Named pages pass through goDestination, which checks the name, and
 * loadPage, which reads the file; a search result goes to loadPage directly. Clicked links take
 * their own way through followLink, which shows the page, scrolls the current one or hands the
 * address to the opener. Pages and searches depend on helpFolderPath_ and helpSearch_, so they do
 * nothing until beginHelpBrowsing has set both.
 */
#include "ui/help/CLVHelpBrowser.h"

#include "application/help/CLVHelpSearch.h"
#include "application/help/HelpSearchResultsPage.h"
#include "foundation/CLVError.h"
#include "foundation/PlatformUtilities.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/Bundle.h"
#include "ui/ControlTouches.h"
#include "ui/WindowServices.h"
#include "ui/context/WindowContext.h"
#include "ui/help/WindowHelpPages.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace velloran {

namespace {

// The search field keeps this many recent searches, newest first.
constexpr qsizetype kHelpMaxRecentSearches = 10;

QPushButton *helpBrowserButton(const QString &title, QWidget *parent, QLayout *row)
{
    auto *button = new QPushButton(title, parent);
    button->setAutoDefault(false);
    row->addWidget(button);
    return button;
}

} // namespace

CLVHelpBrowser::CLVHelpBrowser(QWidget *parent, UrlOpener opener)
    : QWidget(parent, Qt::Window), menuTemplate_(configureSearchFieldRecentsMenu(Bundle::main())), opener_(std::move(opener))
{
    setObjectName(QLatin1String(kHelpBrowserWindowName));
    setWindowTitle(Bundle::main().localizedString(QStringLiteral("Velloran Help")));
    // Closing only hides the window, so the reference from sharedPanelController stays valid and
    // the page, history and recent searches are still there when it is shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    layout->addLayout(row);
    connect(helpBrowserButton(QStringLiteral("<"), this, row), &QPushButton::clicked, this, &CLVHelpBrowser::goBack);
    connect(helpBrowserButton(QStringLiteral(">"), this, row), &QPushButton::clicked, this, &CLVHelpBrowser::goForward);
    const Bundle &bundle = Bundle::main();
    connect(helpBrowserButton(bundle.localizedString(QStringLiteral("Home")), this, row), &QPushButton::clicked, this,
            &CLVHelpBrowser::goHome);
    connect(helpBrowserButton(bundle.localizedString(QStringLiteral("Contents")), this, row), &QPushButton::clicked,
            this, &CLVHelpBrowser::goTableOfContents);
    connect(helpBrowserButton(bundle.localizedString(QStringLiteral("Menu Reference")), this, row),
            &QPushButton::clicked, this, &CLVHelpBrowser::goMenuReference);
    row->addStretch(1);

    // The field sends its whole text at once, on Return.
    helpSearchField_ = new QLineEdit(this);
    helpSearchField_->setPlaceholderText(bundle.localizedString(QStringLiteral("Search")));
    helpSearchField_->setClearButtonEnabled(true);
    helpSearchField_->setMinimumWidth(200);
    row->addWidget(helpSearchField_);
    recentsMenu_ = new QMenu(this);
    QAction *recents = helpSearchField_->addAction(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                                   QLineEdit::LeadingPosition);
    recents->setToolTip(menuTemplate_.title);
    connect(recents, &QAction::triggered, this, [this] {
        recentSearchesMenu()->popup(helpSearchField_->mapToGlobal(QPoint(0, helpSearchField_->height())));
    });
    connect(helpSearchField_, &QLineEdit::returnPressed, this, &CLVHelpBrowser::helpSearchAction);

    helpWebView_ = new QTextBrowser(this);
    // With this off QTextBrowser only reports a click, and followLink decides where it leads. Left
    // on, the browser would also load the target itself, without the checks made there.
    helpWebView_->setOpenLinks(false);
    connect(helpWebView_, &QTextBrowser::anchorClicked, this, &CLVHelpBrowser::followLink);
    layout->addWidget(helpWebView_, 1);
    resize(760, 560);
}

CLVHelpBrowser::~CLVHelpBrowser() = default;

CLVHelpBrowser &CLVHelpBrowser::sharedPanelController()
{
    // Never deleted, so this widget is not destroyed during static destruction, when the
    // QApplication may already be gone.
    static CLVHelpBrowser *browser = new CLVHelpBrowser;
    return *browser;
}

void CLVHelpBrowser::beginHelpBrowsing()
{
    // Set before anything can return early, so showHelpPage prepares help only once, even when
    // that attempt finds no folder; a further attempt takes a direct call of this method.
    helpPrepared_ = true;
    const QString folder = userHelpFolderPath();
    if (folder.isEmpty())
        return;
    if (folder != helpFolderPath_) {
        helpFolderPath_ = folder;
        helpSearch_ = std::make_unique<CLVHelpSearch>(folder);
        helpWebView_->setSearchPaths({folder});
    }
    const HelpFolderPreparation preparation = prepareHelpFolder(folder, shippedHelpFolderPath(Bundle::main()));
    // A new copy has a new index: searches read it afresh rather than the one loaded before.
    if (preparation.copied)
        helpSearch_ = std::make_unique<CLVHelpSearch>(folder);
    if (!preparation.indexError.isNull()) {
        askQuestion(this, AlertQuestion{AlertQuestion::Style::Warning, preparation.indexError.description(),
                                        preparation.indexError.failureReason(),
                                        {Bundle::main().localizedString(QStringLiteral("OK"))}});
    }
    if (preparation.ready)
        goHome();
}

bool CLVHelpBrowser::goDestination(const QString &pageName)
{
    // Only a plain file name passes: "../a.html" fails on its slash and ".a.html" on its leading
    // dot. Before help is prepared the folder path is empty, and every name is refused.
    if (helpFolderPath_.isEmpty() || pageName.isEmpty() || pageName.contains(u'/') || pageName.startsWith(u'.'))
        return false;
    const QString path = helpFolderPath_ + u'/' + pageName;
    if (!QFileInfo(path).isFile())
        return false;
    loadPage(path);
    return true;
}

void CLVHelpBrowser::goHome()
{
    goDestination(QLatin1String(kHelpFrontPage));
}

void CLVHelpBrowser::goTableOfContents()
{
    goDestination(QLatin1String(kHelpContentsPage));
}

void CLVHelpBrowser::goMenuReference()
{
    goDestination(QLatin1String(kHelpMenuReferencePage));
}

void CLVHelpBrowser::goBack()
{
    helpWebView_->backward();
}

void CLVHelpBrowser::goForward()
{
    helpWebView_->forward();
}

void CLVHelpBrowser::helpSearchAction()
{
    const QString text = helpSearchField_->text();
    if (helpFolderPath_.isEmpty() || !helpSearch_)
        return;
    // Blank text is passed to the search but not remembered. The list gets the trimmed text, while
    // answerHelpSearch gets it as typed.
    if (!text.trimmed().isEmpty())
        rememberSearch(text.trimmed());
    const QString page = answerHelpSearch(helpFolderPath_, text, *helpSearch_);
    if (!page.isEmpty())
        loadPage(page);
}

bool CLVHelpBrowser::showHelpPage(const QString &pageName)
{
    show();
    raise();
    activateWindow();
    // A successful preparation loads the front page first, so if the wanted page is missing at
    // first use, false is returned with the front page showing.
    if (!helpPrepared_)
        beginHelpBrowsing();
    return goDestination(pageName);
}

QMenu *CLVHelpBrowser::recentSearchesMenu()
{
    fillHelpSearchMenu(
        *recentsMenu_, menuTemplate_, recentSearches_,
        [this](const QString &recent) {
            helpSearchField_->setText(recent);
            helpSearchAction();
        },
        [this] { recentSearches_.clear(); });
    return recentsMenu_;
}

void CLVHelpBrowser::loadPage(const QString &path)
{
    // A page of the same name is read again: a results page is rewritten in place.
    const QUrl url = QUrl::fromLocalFile(path);
    // setSource does not read the file again when the address equals the current one, so without
    // reload a second search could leave the old results showing.
    if (helpWebView_->source() == url)
        helpWebView_->reload();
    else
        helpWebView_->setSource(url, QTextDocument::HtmlResource);
}

void CLVHelpBrowser::followLink(const QUrl &url)
{
    // Pages of the help folder open here; web addresses and mail go to the desktop.
    const QUrl resolved = helpWebView_->source().resolved(url);
    if (!resolved.isLocalFile()) {
        // A refusal by the desktop leaves the page as it is; there is nothing more to do.
        static_cast<void>(openUrl(resolved, opener_));
        return;
    }
    // Cleaned before the comparison, so that ".." steps are resolved: with the folder /u/Help,
    // /u/Help/../a.html becomes /u/a.html and is ignored. The slash added to the folder keeps
    // /u/Help2/a.html from matching as well.
    const QString path = QDir::cleanPath(resolved.toLocalFile());
    if (!path.startsWith(QDir::cleanPath(helpFolderPath_) + u'/') || !QFileInfo(path).isFile())
        return;
    if (resolved.hasFragment() && QDir::cleanPath(helpWebView_->source().toLocalFile()) == path) {
        helpWebView_->scrollToAnchor(resolved.fragment());
        return;
    }
    // The whole address is set here, since loadPage takes a bare path and would lose the fragment
    // to scroll to.
    helpWebView_->setSource(resolved, QTextDocument::HtmlResource);
}

void CLVHelpBrowser::rememberSearch(const QString &text)
{
    // A repeated search moves to the front instead of standing twice: searching for a when the
    // list is b, a, c gives a, b, c. The comparison is case-sensitive, so "Grid" and "grid" are
    // two entries.
    recentSearches_.removeAll(text);
    recentSearches_.prepend(text);
    while (recentSearches_.size() > kHelpMaxRecentSearches)
        recentSearches_.removeLast();
}

bool openDrawingHelpPage(const CLVDocument *document, const QString &pageName)
{
    const WindowContext *window = document ? WindowContext::ofHost(documentContextOf(document)->graphicController()) : nullptr;
    return openHelpPage(window ? window->services().palettes.helpPages : HelpPageHandler(), pageName);
}

HelpPageHandler helpBrowserPages()
{
    // The browser is looked up when a page is asked for, not here, so taking the handler makes no
    // window.
    return [](const QString &pageName) { return CLVHelpBrowser::sharedPanelController().showHelpPage(pageName); };
}

} // namespace velloran
