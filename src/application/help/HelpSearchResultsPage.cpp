/*
 * Turns a help search into a page that can be shown. answerHelpSearch runs the search and has the
 * folder's template filled with a title and the rows of the results; a failure in writing gives an
 * empty path, and the error page is answered instead. The file name and the title are both derived
 * from the search text, keeping only plain letters and, in the title, single spaces.
 */
#include "application/help/HelpSearchResultsPage.h"

#include "application/help/CLVHelpSearch.h"
#include "application/help/HelpFolder.h"
#include "application/help/HelpPageScan.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace velloran {

namespace {

constexpr qsizetype kHelpResultsMaxFileLetters = 20;
constexpr qsizetype kHelpResultsMaxTitleLength = 60;

bool isHelpLowerLetter(QChar c)
{
    return c >= u'a' && c <= u'z';
}

QString helpSearchErrorPagePath(const QString &helpFolderPath)
{
    const QString path = helpFolderPath + u'/' + QLatin1String(kHelpSearchErrorPage);
    return QFileInfo(path).isFile() ? path : QString();
}

QString helpWriteResultsPage(const QString &helpFolderPath, const QString &searchText,
                             const std::vector<CLVSearchPageResult> &results)
{
    // Texts with the same letters share a file: "arrow 1" and "Arrow 2" both give
    // search_result_arrow.htm. The old page is removed first, so a failure below cannot leave an
    // earlier search's answer under this name.
    const QString path = helpFolderPath + u'/' + helpSearchResultsFileName(searchText);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return {};
    if (QFileInfo::exists(path))
        return {};
    std::optional<QString> page = readHelpPageText(helpFolderPath + u'/' + QLatin1String(kHelpResultsTemplatePage));
    if (!page)
        return {};
    QString rows;
    for (const CLVSearchPageResult &result : results)
        rows += result.pageResultHTML().value_or(QString());
    const qsizetype title = page->indexOf(QLatin1String(kHelpResultsTitlePlaceholder));
    if (title < 0)
        return {};
    // sizeof counts the closing null, hence the minus 1. The title cannot contain the rows
    // placeholder, which has underscores, and the rows go in last, so their text is not searched
    // for placeholders.
    page->replace(title, qsizetype(sizeof kHelpResultsTitlePlaceholder - 1), helpSearchResultsTitle(searchText));
    const qsizetype rowsAt = page->indexOf(QLatin1String(kHelpResultsRowsPlaceholder));
    if (rowsAt < 0)
        return {};
    page->replace(rowsAt, qsizetype(sizeof kHelpResultsRowsPlaceholder - 1), rows);
    const QByteArray bytes = page->toUtf8();
    AtomicFile file(path);
    if (!file.open() || !file.write(bytes.constData(), std::size_t(bytes.size())) || !file.commit())
        return {};
    return path;
}

} // namespace

QString helpSearchResultsFileName(const QString &searchText)
{
    QString letters;
    for (const QChar c : searchText.toLower()) {
        if (letters.size() >= kHelpResultsMaxFileLetters)
            break;
        // Digits never get in, so the name cannot be that of the template, search_result_000.htm.
        if (isHelpLowerLetter(c))
            letters += c;
    }
    if (letters.size() < 2)
        return QStringLiteral("Search_xxx.htm");
    return QStringLiteral("search_result_") + letters + QStringLiteral(".htm");
}

QString helpSearchResultsTitle(const QString &searchText)
{
    QString cleaned;
    for (const QChar c : searchText) {
        // The ASCII test is needed because toLower turns a few other characters, such as the
        // Kelvin sign, into plain letters.
        if (isHelpLowerLetter(c.toLower()) && c.unicode() < 0x80)
            cleaned += c;
        else if (c.isSpace() && !cleaned.isEmpty() && !cleaned.endsWith(u' '))
            cleaned += u' ';
    }
    // Trimmed after the cut, which may fall just behind a space.
    cleaned = cleaned.left(kHelpResultsMaxTitleLength).trimmed();
    if (cleaned.size() < 2)
        return QStringLiteral("Search ???");
    return QStringLiteral("Search: ") + cleaned;
}

QString answerHelpSearch(const QString &helpFolderPath, const QString &searchText, CLVHelpSearch &search)
{
    if (helpFolderPath.isEmpty())
        return {};
    if (searchText.size() >= 2) {
        search.searchFieldDidStartSearching();
        const std::vector<CLVSearchPageResult> results = search.helpSearchAction(searchText);
        if (!results.empty()) {
            const QString page = helpWriteResultsPage(helpFolderPath, searchText, results);
            if (!page.isEmpty())
                return page;
        }
    }
    return helpSearchErrorPagePath(helpFolderPath);
}

} // namespace velloran
