// The entries of the help keyword index: a page reached from an indexed text, how the text
// relates to the page and its weight; and a page of a search's answer, with the table row that
// the results page shows for it.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

// Stored under "Method" by name; 0 for a name that is none of these.
enum class HelpWordMethod : int {
    Unknown = 0,
    KeyWord = 1,
    Title = 2,
    Phrase = 3,
    Destination = 4,
    TextSearch = 5,
};

inline constexpr char16_t kHelpWordFileNameKey[] = u"FileName";
inline constexpr char16_t kHelpWordMethodKey[] = u"Method";
inline constexpr char16_t kHelpWordRankKey[] = u"Rank";

// "KeyWord", "Title", "Phrase", "Destination", "TextSearch"; empty for Unknown.
[[nodiscard]] QString helpWordMethodName(HelpWordMethod method);
[[nodiscard]] HelpWordMethod helpWordMethodFromName(QStringView name);
// The weight of a keyword at a position in its page's list: 10 for the first down to 6 for the
// fifth, 5 for every later one.
[[nodiscard]] std::int64_t helpKeywordRankForPosition(std::int64_t position);

class CLVWordIndex {
public:
    // The method's own weight: a title 8, a link's text 2 for the linking page and 4 for the
    // page linked to, 0 for the others.
    CLVWordIndex(QString fileName, HelpWordMethod method);
    // The weight of a keyword at the position, whatever the method.
    CLVWordIndex(QString fileName, HelpWordMethod method, std::int64_t position);
    // An entry as stored: a missing or malformed "Rank" weighs 0.
    explicit CLVWordIndex(PlistDictionary propertyList);
    virtual ~CLVWordIndex() = default;
    CLVWordIndex(const CLVWordIndex &) = default;
    CLVWordIndex &operator=(const CLVWordIndex &) = default;

    // None unless the method is known and the file name is not empty (made entries only).
    [[nodiscard]] const std::optional<PlistDictionary> &propertyList() const { return propertyList_; }
    [[nodiscard]] const QString &fileName() const { return fileName_; }
    [[nodiscard]] HelpWordMethod wordMethod() const { return wordMethod_; }
    [[nodiscard]] std::int64_t wordRank() const { return wordRank_; }

protected:
    void setWordRank(std::int64_t rank) { wordRank_ = rank; }

private:
    void makePropertyList();

    QString fileName_;
    HelpWordMethod wordMethod_ = HelpWordMethod::Unknown;
    std::int64_t wordRank_ = 0;
    std::optional<PlistDictionary> propertyList_;
};

// One page of a search's answer, weighing the sum of its matches.
class CLVSearchPageResult : public CLVWordIndex {
public:
    // Reads the page "FileName.htm" of the help folder for its title and description.
    CLVSearchPageResult(PlistDictionary propertyList, std::int64_t totalRank, const QString &helpFolderPath);

    [[nodiscard]] const QString &pageResultTitle() const { return title_; }
    [[nodiscard]] const QString &pageResultDescription() const { return description_; }
    // The results page's table row; none when the page could not be read.
    [[nodiscard]] const std::optional<QString> &pageResultHTML() const { return html_; }

private:
    QString title_;
    QString description_;
    std::optional<QString> html_;
};

} // namespace velloran
