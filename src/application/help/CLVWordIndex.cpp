/*
 * Represents index entries that tie a help page to how a word was found in it and how much that
 * weighs, and turns them into search result rows. An entry is either made fresh, when its weight
 * is computed and its property list written, or read back from a stored property list. A search
 * result starts from a stored entry, takes the summed weight in place of the stored one, and reads
 * the page for its title and description.
 */
#include "application/help/CLVWordIndex.h"

#include "application/help/HelpPageScan.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

constexpr std::int64_t kHelpTitleRank = 8;
constexpr std::int64_t kHelpPhraseRank = 2;
constexpr std::int64_t kHelpDestinationRank = 4;
// A page shorter than this holds no head worth reading.
constexpr qsizetype kHelpResultMinPageLength = 100;
const QString kHelpUnknownText = QStringLiteral("???");

struct HelpMethodName {
    HelpWordMethod method;
    const char16_t *name;
};
// Serves both directions, writing and reading. These names are stored in the index, so changing
// one makes existing entries with it read as Unknown.
constexpr std::array<HelpMethodName, 5> kHelpMethodNames = {{
    {HelpWordMethod::KeyWord, u"KeyWord"},
    {HelpWordMethod::Title, u"Title"},
    {HelpWordMethod::Phrase, u"Phrase"},
    {HelpWordMethod::Destination, u"Destination"},
    {HelpWordMethod::TextSearch, u"TextSearch"},
}};

std::int64_t helpRankForMethod(HelpWordMethod method)
{
    switch (method) {
    case HelpWordMethod::Title:
        return kHelpTitleRank;
    case HelpWordMethod::Phrase:
        return kHelpPhraseRank;
    case HelpWordMethod::Destination:
        return kHelpDestinationRank;
    // KeyWord lands here too: its weight depends on its position and comes from
    // helpKeywordRankForPosition.
    default:
        return 0;
    }
}

// The stored rank as a weight: decimal text; anything else, or a negative number, weighs 0.
std::int64_t helpStoredRank(const PlistValue &value)
{
    // Stays false for text that is not a whole number or does not fit 64 bits: " 12 " gives 12,
    // while "12x" gives 0.
    bool ok = false;
    std::int64_t rank = 0;
    if (value.isString()) {
        rank = value.toString().trimmed().toLongLong(&ok);
    } else if (value.type() == PlistValue::Type::Integer) {
        rank = value.toInteger();
        ok = true;
    }
    // Weights add up over a search: keep room for that.
    return ok ? std::clamp<std::int64_t>(rank, 0, std::int64_t(1) << 40) : 0;
}

QString helpResultRow(const QString &fileName, const QString &title, const QString &description)
{
    // Depth 0 is indented by three tabs and depth 4 by seven.
    const auto line = [](int depth, const QString &element) { return QString(3 + depth, u'\t') + element + u'\n'; };
    QString row;
    row += line(0, QStringLiteral("<tr>"));
    row += line(1, QStringLiteral("<td style=\"width: 60px;\"></td>"));
    row += line(1, QStringLiteral("<td>"));
    row += line(2, QStringLiteral("<table>"));
    row += line(3, QStringLiteral("<tr>"));
    // Both values go in with one arg call, so a "%2" inside the file name is not taken for the
    // title's place.
    row += line(4, QStringLiteral("<td style=\"width: 200px;\"><a href=\"%1.htm\">%2</a></td>").arg(fileName, title));
    row += line(4, QStringLiteral("<td style=\"width: 60px\"></td>"));
    row += line(4, QStringLiteral("<td><p>%1</p></td>").arg(description));
    row += line(3, QStringLiteral("</tr>"));
    row += line(2, QStringLiteral("</table>"));
    row += line(1, QStringLiteral("</td>"));
    row += line(1, QStringLiteral("<td style=\"width: 60px;\"></td>"));
    row += line(0, QStringLiteral("</tr>"));
    return row;
}

// The page of a stored file name, only inside the help folder: the index is a file the user
// can edit, and its names must not reach other files.
QString helpResultPagePath(const QString &helpFolderPath, const QString &fileName)
{
    if (fileName.isEmpty() || fileName.contains(QChar(0)))
        return {};
    const QString folder = QDir::cleanPath(helpFolderPath);
    const QString path = QDir::cleanPath(folder + u'/' + fileName + QStringLiteral(".htm"));
    // With the folder "/help", the name "a/../../x" cleans to "/x.htm" and is refused. The slash
    // in the prefix also keeps out a neighbour such as "/helpers".
    return path.startsWith(folder + u'/') ? path : QString();
}

} // namespace

QString helpWordMethodName(HelpWordMethod method)
{
    for (const HelpMethodName &entry : kHelpMethodNames) {
        if (entry.method == method)
            return QString::fromUtf16(entry.name);
    }
    return {};
}

HelpWordMethod helpWordMethodFromName(QStringView name)
{
    // The comparison is exact, including case.
    for (const HelpMethodName &entry : kHelpMethodNames) {
        if (name == QStringView(entry.name))
            return entry.method;
    }
    return HelpWordMethod::Unknown;
}

std::int64_t helpKeywordRankForPosition(std::int64_t position)
{
    // Earlier keywords weigh more: position 0 gives 10, position 4 gives 6, and from 5 on, or for
    // a negative position, it is 5.
    return position >= 0 && position < 5 ? 10 - position : 5;
}

CLVWordIndex::CLVWordIndex(QString fileName, HelpWordMethod method)
    : fileName_(std::move(fileName)), wordMethod_(method), wordRank_(helpRankForMethod(method))
{
    makePropertyList();
}

CLVWordIndex::CLVWordIndex(QString fileName, HelpWordMethod method, std::int64_t position)
    : fileName_(std::move(fileName)), wordMethod_(method), wordRank_(helpKeywordRankForPosition(position))
{
    makePropertyList();
}

// The parameter is moved from in the last initialiser, after the others have read it. Members are
// initialised in the order the class declares them, so propertyList_ must be declared after the
// other three.
CLVWordIndex::CLVWordIndex(PlistDictionary propertyList)
    : fileName_(propertyList.value(kHelpWordFileNameKey).toString()),
      wordMethod_(helpWordMethodFromName(propertyList.value(kHelpWordMethodKey).toString())),
      wordRank_(helpStoredRank(propertyList.value(kHelpWordRankKey))),
      propertyList_(std::move(propertyList))
{
}

void CLVWordIndex::makePropertyList()
{
    // An entry without a known method or a file name could not be found again from the index, so
    // it gets no property list.
    if (wordMethod_ == HelpWordMethod::Unknown || fileName_.isEmpty())
        return;
    PlistDictionary entry;
    entry.insert(QString::fromUtf16(kHelpWordFileNameKey), PlistValue::string(fileName_));
    entry.insert(QString::fromUtf16(kHelpWordMethodKey), PlistValue::string(helpWordMethodName(wordMethod_)));
    // Written as decimal text, the form helpStoredRank reads back.
    entry.insert(QString::fromUtf16(kHelpWordRankKey), PlistValue::string(QString::number(wordRank_)));
    propertyList_ = std::move(entry);
}

CLVSearchPageResult::CLVSearchPageResult(PlistDictionary propertyList, std::int64_t totalRank,
                                         const QString &helpFolderPath)
    : CLVWordIndex(std::move(propertyList)), title_(kHelpUnknownText), description_(kHelpUnknownText)
{
    // The base constructor has just set the weight of this one entry; the page's total replaces
    // it.
    setWordRank(totalRank);
    const QString path = helpResultPagePath(helpFolderPath, fileName());
    const std::optional<QString> page = path.isEmpty() ? std::nullopt : readHelpPageText(path);
    // An unreadable or refused page leaves the result without a row, though its weight and
    // placeholder texts are set.
    if (!page)
        return;
    if (page->size() > kHelpResultMinPageLength) {
        if (const std::optional<HelpPageHead> head = helpPageHead(*page)) {
            if (const std::optional<QString> title = helpPageTitle(head->text))
                title_ = title->trimmed();
            if (std::optional<QString> description = helpPageMetaContent(head->text, u"DESCRIPTION"))
                description_ = std::move(*description);
        }
    }
    html_ = helpResultRow(fileName(), title_, description_);
}

} // namespace velloran
