// Reading the few parts of a help page that the keyword index and the search results need: the
// head, the title and the content of a named meta tag. Tags are found ignoring case; the
// closing title tag is matched exactly, as the pages are written.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace velloran {

// Pages larger than this are refused as unreadable: help pages are a few kilobytes.
inline constexpr qint64 kHelpPageMaxBytes = 16 * 1024 * 1024;

// The page as UTF-8 text; none when it cannot be read or is over the limit.
[[nodiscard]] std::optional<QString> readHelpPageText(const QString &path, QString *reason = nullptr);

// Where a page's head lies: the text between "<head>" and the following "</head>", and the
// position just after "</head>". None when the page lacks either tag.
struct HelpPageHead {
    QStringView text;
    qsizetype end = 0;
};
[[nodiscard]] std::optional<HelpPageHead> helpPageHead(QStringView page);

// The text between the head's first "<title>" and the exact "</title>" after it, as written.
[[nodiscard]] std::optional<QString> helpPageTitle(QStringView head);

// The double-quoted content of the head's first meta tag whose name is metaName (ignoring
// case), as written. A tag ends at its first ">".
[[nodiscard]] std::optional<QString> helpPageMetaContent(QStringView head, QStringView metaName);

} // namespace velloran
