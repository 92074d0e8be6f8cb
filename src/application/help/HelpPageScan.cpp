/*
 * Picks the head, the title and named meta content out of a help page by plain text search,
 * without parsing the HTML. A caller reads the page, cuts out the head with helpPageHead and hands
 * that view to helpPageTitle or helpPageMetaContent. A part that is not found comes back as none,
 * while one that is present but empty comes back as an empty string. The head is a view into the
 * caller's text, which has to outlive it.
 */
#include "application/help/HelpPageScan.h"

#include <QFile>

#include <algorithm>

namespace velloran {

namespace {

// Answers text.size() when only spaces are left, so callers test the position before reading
// there.
qsizetype helpScanSkipSpaces(QStringView text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at;
}

// Whether the tag's name attribute is exactly metaName: a tag whose description merely
// mentions "keywords" is not the keywords tag.
bool helpScanTagHasName(QStringView tag, QStringView metaName)
{
    // The word may also turn up inside another value: in content="names" name="KEYWORDS" the first
    // hit is followed by an s, not by an equals sign, and the search goes on.
    for (qsizetype at = tag.indexOf(u"name", 0, Qt::CaseInsensitive); at >= 0;
         at = tag.indexOf(u"name", at + 1, Qt::CaseInsensitive)) {
        qsizetype value = helpScanSkipSpaces(tag, at + 4);
        if (value >= tag.size() || tag[value] != u'=')
            continue;
        value = helpScanSkipSpaces(tag, value + 1);
        const bool quoted = value < tag.size() && (tag[value] == u'"' || tag[value] == u'\'');
        if (quoted)
            ++value;
        if (tag.mid(value).startsWith(metaName, Qt::CaseInsensitive)) {
            // The name has to end here, so KEYWORDS2 does not pass for KEYWORDS. Running out of
            // text counts as an end, because the view stops before the closing bracket.
            const qsizetype after = value + metaName.size();
            if (after >= tag.size() || tag[after] == u'"' || tag[after] == u'\'' || tag[after].isSpace()
                || tag[after] == u'/')
                return true;
        }
    }
    return false;
}

std::optional<QString> helpScanTagContent(QStringView tag)
{
    const qsizetype content = tag.indexOf(u"content", 0, Qt::CaseInsensitive);
    if (content < 0)
        return std::nullopt;
    const qsizetype equals = tag.indexOf(u'=', content + 7);
    if (equals < 0)
        return std::nullopt;
    const qsizetype open = tag.indexOf(u'"', equals + 1);
    if (open < 0)
        return std::nullopt;
    const qsizetype close = tag.indexOf(u'"', open + 1);
    if (close < 0)
        return std::nullopt;
    return tag.mid(open + 1, close - open - 1).toString();
}

} // namespace

std::optional<QString> readHelpPageText(const QString &path, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kHelpPageMaxBytes) {
        if (reason)
            *reason = QStringLiteral("The page is too large.");
        return std::nullopt;
    }
    // Read to the size the file has (one byte more tells a file that grew past the limit): a
    // buffer of the limit for every page would cost more than reading the page.
    const QByteArray bytes = file.read(std::min<qint64>(file.size(), kHelpPageMaxBytes) + 1);
    // A failed read can also give few or no bytes, so the error state is what tells it from a
    // short or empty page.
    if (bytes.size() > kHelpPageMaxBytes || file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The page is too large.");
        return std::nullopt;
    }
    return QString::fromUtf8(bytes);
}

std::optional<HelpPageHead> helpPageHead(QStringView page)
{
    const qsizetype open = page.indexOf(u"<head>", 0, Qt::CaseInsensitive);
    if (open < 0)
        return std::nullopt;
    const qsizetype begin = open + 6;
    const qsizetype close = page.indexOf(u"</head>", begin, Qt::CaseInsensitive);
    if (close < 0)
        return std::nullopt;
    // With the opening tag at 0 and two characters of head, begin is 6, close is 8 and end is 15.
    return HelpPageHead{page.mid(begin, close - begin), close + 7};
}

std::optional<QString> helpPageTitle(QStringView head)
{
    const qsizetype open = head.indexOf(u"<title>", 0, Qt::CaseInsensitive);
    if (open < 0)
        return std::nullopt;
    const qsizetype begin = open + 7;
    const qsizetype close = head.indexOf(u"</title>", begin, Qt::CaseSensitive);
    if (close < 0)
        return std::nullopt;
    return head.mid(begin, close - begin).toString();
}

std::optional<QString> helpPageMetaContent(QStringView head, QStringView metaName)
{
    qsizetype at = head.indexOf(u"<meta", 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype end = head.indexOf(u'>', at);
        // An unclosed tag runs to the end of the head and is the last one looked at.
        const QStringView tag = end < 0 ? head.mid(at) : head.mid(at, end - at);
        if (helpScanTagHasName(tag, metaName)) {
            // A tag with the right name but no readable content does not end the search; a later
            // one may still answer.
            if (std::optional<QString> content = helpScanTagContent(tag))
                return content;
        }
        if (end < 0)
            break;
        at = head.indexOf(u"<meta", end, Qt::CaseInsensitive);
    }
    return std::nullopt;
}

} // namespace velloran
