#include "application/help/HelpIndexBuilder.h"

#include "application/help/CLVWordIndex.h"
#include "application/help/HelpPageScan.h"
#include "foundation/CLVError.h"
#include "foundation/ErrorCatalogue.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <map>

namespace velloran {

namespace {

// Pages this short hold nothing to index.
constexpr qsizetype kHelpIndexMinPageLength = 100;
// An index whose XML is this short or shorter lists nothing and is not written. The XML
// declaration and document type alone are longer than this, so an index without keys is
// recognised by its count as well.
constexpr qsizetype kHelpIndexMinFileBytes = 100;
// The keyword position stops counting here; every position from 5 weighs the same.
constexpr std::int64_t kHelpKeywordMaxPosition = 9;

// Entries gathered key by key, in the order they were found; the keys sorted as the dictionary
// keeps them, so that it takes them without shifting.
using HelpIndexEntries = std::map<QString, PlistArray>;

void helpIndexAdd(HelpIndexEntries &index, const QString &key, const CLVWordIndex &word)
{
    if (key.isEmpty() || !word.propertyList())
        return;
    index[key].append(PlistValue(*word.propertyList()));
}

bool helpIndexIsLetterOrDigit(QChar c)
{
    return c.isLetterOrNumber();
}

// Every text before a comma of the KEYWORDS value; the text after the last comma is not taken.
void helpIndexAddKeywords(HelpIndexEntries &index, QStringView value, const QString &page)
{
    std::int64_t position = 0;
    qsizetype at = 0;
    for (;;) {
        while (at < value.size() && !helpIndexIsLetterOrDigit(value[at]))
            ++at;
        if (at >= value.size())
            break;
        const qsizetype comma = value.indexOf(u',', at);
        if (comma < 0)
            break;
        if (comma - at < 2) {
            ++at;
        } else {
            helpIndexAdd(index, value.mid(at, comma - at).toString().toLower().trimmed(),
                         CLVWordIndex(page, HelpWordMethod::KeyWord, position));
            at = comma;
        }
        position = std::min(position + 1, kHelpKeywordMaxPosition);
    }
}

// Each link's text leads to the page it points at (weight 4) and to the page holding it
// (weight 2); links whose text is an image are left out.
void helpIndexAddLinks(HelpIndexEntries &index, QStringView body, const QString &page)
{
    qsizetype at = body.indexOf(u"<a", 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype close = body.indexOf(u"</a>", at, Qt::CaseSensitive);
        if (close < 0)
            return;
        const qsizetype tagEnd = body.indexOf(u'>', at);
        if (tagEnd >= 0 && tagEnd < close) {
            const QStringView tag = body.mid(at, tagEnd - at);
            const qsizetype href = tag.indexOf(u"href", 0, Qt::CaseInsensitive);
            const qsizetype equals = href < 0 ? -1 : tag.indexOf(u'=', href + 4);
            const qsizetype open = equals < 0 ? -1 : tag.indexOf(u'"', equals + 1);
            const qsizetype shut = open < 0 ? -1 : tag.indexOf(u'"', open + 1);
            const qsizetype htm = shut < 0 ? -1 : tag.indexOf(u".htm", open + 1, Qt::CaseInsensitive);
            const QStringView text = body.mid(tagEnd + 1, close - tagEnd - 1);
            if (htm >= 0 && htm + 4 <= shut && !text.contains(u"<img", Qt::CaseInsensitive)) {
                const QString key = text.toString().toLower().trimmed();
                const QString target = tag.mid(open + 1, htm - open - 1).toString();
                helpIndexAdd(index, key, CLVWordIndex(target, HelpWordMethod::Destination));
                helpIndexAdd(index, key, CLVWordIndex(page, HelpWordMethod::Phrase));
            }
        }
        at = body.indexOf(u"<a", close + 4, Qt::CaseInsensitive);
    }
}

void helpIndexAddPage(HelpIndexEntries &index, const QString &text, const QString &page)
{
    if (text.size() <= kHelpIndexMinPageLength)
        return;
    const std::optional<HelpPageHead> head = helpPageHead(text);
    if (!head)
        return;
    if (const std::optional<QString> title = helpPageTitle(head->text))
        helpIndexAdd(index, title->toLower().trimmed(), CLVWordIndex(page, HelpWordMethod::Title));
    if (const std::optional<QString> keywords = helpPageMetaContent(head->text, u"KEYWORDS"))
        helpIndexAddKeywords(index, *keywords, page);
    const QStringView rest = QStringView(text).mid(head->end);
    const qsizetype body = rest.indexOf(u"<body", 0, Qt::CaseInsensitive);
    if (body < 0)
        return;
    const qsizetype bodyOpenEnd = rest.indexOf(u'>', body);
    const qsizetype bodyClose = bodyOpenEnd < 0 ? -1 : rest.indexOf(u"</body>", bodyOpenEnd, Qt::CaseSensitive);
    if (bodyClose < 0)
        return;
    helpIndexAddLinks(index, rest.mid(bodyOpenEnd + 1, bodyClose - bodyOpenEnd - 1), page);
}

} // namespace

QString helpIndexFilePath(const QString &helpFolderPath)
{
    return helpFolderPath + u'/' + QLatin1String(kHelpIndexFolderName) + u'/' + QLatin1String(kHelpIndexFileName);
}

std::optional<PlistDictionary> buildHelpIndexDictionary(const QString &helpFolderPath, CLVError *error)
{
    HelpIndexEntries index;
    const QFileInfoList entries =
        QDir(helpFolderPath).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isFile() || entry.suffix() != u"htm")
            continue;
        const QString page = entry.completeBaseName();
        if (page == u"index" || page == u"tableOfContents")
            continue;
        QString reason;
        const std::optional<QString> text = readHelpPageText(entry.filePath(), &reason);
        if (!text) {
            setFirstError(error, CLVError(CLVErrorCode::FileRead, QStringLiteral("File Read Error"),
                                          entry.fileName() + QStringLiteral(": ") + reason));
            return std::nullopt;
        }
        helpIndexAddPage(index, *text, page);
    }
    PlistDictionary dictionary;
    dictionary.reserve(Index(index.size()));
    for (const auto &[key, words] : index)
        dictionary.insert(key, PlistValue(words));
    return dictionary;
}

bool processHelpIndex(const QString &helpFolderPath, CLVError *error)
{
    const std::optional<PlistDictionary> index = buildHelpIndexDictionary(helpFolderPath, error);
    if (!index)
        return false;
    if (index->isEmpty())
        return true;
    const QByteArray data = plistToData(PlistValue(*index), PlistFormat::Xml);
    if (data.size() <= kHelpIndexMinFileBytes)
        return true;
    const QDir helpFolder(helpFolderPath);
    if (!helpFolder.exists(QLatin1String(kHelpIndexFolderName)) && !helpFolder.mkdir(QLatin1String(kHelpIndexFolderName)))
        return setFirstError(error, applicationSupportFolderError());
    AtomicFile file(helpIndexFilePath(helpFolderPath));
    if (!file.open() || !file.write(data.constData(), std::size_t(data.size())) || !file.commit())
        return setFirstError(error, fileSaveError());
    return true;
}

} // namespace velloran
