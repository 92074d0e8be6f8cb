// Small help folders written for a test: pages with a title, a KEYWORDS and a DESCRIPTION meta
// tag and links, padded past the 100 characters under which a page is not read.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace velloran::test {

struct HelpFixtureLink {
    QString target; // "page.htm"
    QString text;
};

struct HelpFixturePage {
    QString fileName;
    QString title;
    QString keywords; // the KEYWORDS content as written; empty for no tag
    QString description;
    QList<HelpFixtureLink> links;
    QString revised; // "MM-DD-YYYY hh:mm"; empty for no tag
};

inline QString helpFixturePageText(const HelpFixturePage &page)
{
    QString text = QStringLiteral("<html>\n<head>\n");
    if (!page.revised.isEmpty())
        text += QStringLiteral("<meta name=\"revised\" content=\"%1\">\n").arg(page.revised);
    if (!page.keywords.isEmpty())
        text += QStringLiteral("<meta name=\"KEYWORDS\" content=\"%1\">\n").arg(page.keywords);
    if (!page.description.isEmpty())
        text += QStringLiteral("<meta name=\"DESCRIPTION\" content=\"%1\">\n").arg(page.description);
    text += QStringLiteral("<title>%1</title>\n</head>\n<body>\n").arg(page.title);
    for (const HelpFixtureLink &link : page.links)
        text += QStringLiteral("<p><a href=\"%1\">%2</a></p>\n").arg(link.target, link.text);
    text += QStringLiteral("<p>This paragraph makes the page long enough to be indexed as a help page.</p>\n"
                           "</body>\n</html>\n");
    return text;
}

inline bool writeHelpFixtureFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool writeHelpFixturePage(const QString &folder, const HelpFixturePage &page)
{
    return writeHelpFixtureFile(folder + u'/' + page.fileName, helpFixturePageText(page).toUtf8());
}

// A results template and an error page, as a help folder holds them.
inline bool writeHelpFixtureSearchPages(const QString &folder)
{
    return writeHelpFixtureFile(folder + QStringLiteral("/search_result_000.htm"),
                                "<html><head><title>Results</title></head><body><h2>PLACE_HOLDER_TITLE</h2>\n"
                                "<table>\nPLACE_HOLDER_PAGE_RESULTS\n</table></body></html>\n")
        && writeHelpFixtureFile(folder + QStringLiteral("/searchError.htm"),
                                "<html><head><title>Nothing</title></head><body>Nothing found.</body></html>\n");
}

} // namespace velloran::test
