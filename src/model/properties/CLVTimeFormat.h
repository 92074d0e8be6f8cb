// How a date and time are written as the text of a time stamp: date and time in either order
// (or one of them), four date fields each with a content and a style and followed by its own
// separator, the time separator, a twelve- or twenty-four-hour clock, an optional offset from
// UTC, a prefix and a suffix, and whether the stamp shows its title.
//
// Each document holds one for new stamps and the application delegate the default; stamps hold
// their own. A plain value changed in place. Separators, prefix and suffix are "none" when
// unset, which the property list tells apart from an empty text.
#pragma once

#include "platform/PropertyList.h"

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <array>
#include <cstdint>
#include <optional>

class QDateTime;

namespace velloran {

enum TimeFormatType : std::int32_t {
    kTimeFormatTypeLong = 8829,
    kTimeFormatTypeShort = 8830,
    kTimeFormatTypeNumber = 8831,
    kTimeFormatTypeZeroNumber = 8832,
};

enum TimeFormatInclude : std::int32_t {
    kTimeFormatIncludeDay = 53861,
    kTimeFormatIncludeWeekday = 53862,
    kTimeFormatIncludeMonth = 53863,
    kTimeFormatIncludeYear = 53864,
    kTimeFormatIncludeDayOfYear = 53865,
    kTimeFormatIncludeNone = 53866,
};

inline constexpr int kTimeFormatFieldCount = 4;

class CLVTimeFormat {
public:
    using OptionalText = std::optional<QString>;

    CLVTimeFormat();

    [[nodiscard]] bool includeTime() const { return includeTime_; }
    void setIncludeTime(bool flag) { includeTime_ = flag; }
    [[nodiscard]] bool includeDate() const { return includeDate_; }
    void setIncludeDate(bool flag) { includeDate_ = flag; }
    [[nodiscard]] bool timeAfterDate() const { return timeAfterDate_; }
    void setTimeAfterDate(bool flag) { timeAfterDate_ = flag; }
    [[nodiscard]] bool includeTitleTimeFormat() const { return includeTitle_; }
    void setIncludeTitleTimeFormat(bool flag) { includeTitle_ = flag; }
    [[nodiscard]] const OptionalText &prefixTimeFormat() const { return prefix_; }
    void setPrefixTimeFormat(OptionalText text) { prefix_ = std::move(text); }
    [[nodiscard]] const OptionalText &suffixTimeFormat() const { return suffix_; }
    void setSuffixTimeFormat(OptionalText text) { suffix_ = std::move(text); }
    [[nodiscard]] bool GMTDelta() const { return gmtDelta_; }
    void setGMTDelta(bool flag) { gmtDelta_ = flag; }
    [[nodiscard]] bool twelveHourClock() const { return twelveHourClock_; }
    void setTwelveHourClock(bool flag) { twelveHourClock_ = flag; }
    [[nodiscard]] const OptionalText &seperatorTime() const { return seperatorTime_; }
    void setSeperatorTime(OptionalText text) { seperatorTime_ = std::move(text); }
    [[nodiscard]] bool timeFormatUsedOnce() const { return usedOnce_; }
    void setTimeFormatUsedOnce(bool flag) { usedOnce_ = flag; }

    // Field operations: an index above 3 (or below 0) sets nothing and reads 8831, 53866 or none.
    [[nodiscard]] std::int32_t typeTimeFormatForField(int field) const;
    void setTypeTimeFormat(std::int32_t type, int field);
    [[nodiscard]] std::int32_t includeTimeFormatForField(int field) const;
    void setIncludeTimeFormat(std::int32_t include, int field);
    [[nodiscard]] OptionalText seperatorTimeFormatForField(int field) const;
    void setSeperatorTimeFormat(OptionalText separator, int field);

    // The text for the date in the zone, with the locale's names and AM and PM symbols.
    [[nodiscard]] QString formatedTime(const QDateTime &date, const QTimeZone &zone, const QLocale &locale) const;
    // The same in the system's zone and the program's locale.
    [[nodiscard]] QString formatedTime(const QDateTime &date) const;

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Assigns only what the dictionary holds. A dictionary with "Field 0 Type" is complete: its
    // missing separators are empty ones; in any other a missing separator stays as it is.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    friend bool operator==(const CLVTimeFormat &, const CLVTimeFormat &) = default;

    // Names: empty for an unknown code. Decoding answers 8831 and 53866 for unknown names.
    [[nodiscard]] static QString nameTypeTimeFormat(std::int32_t type, bool localize);
    [[nodiscard]] static QString nameIncludeTimeFormat(std::int32_t include, bool localize);
    [[nodiscard]] static std::int32_t typeTimeFormatFromName(const QString &name, bool localize);
    [[nodiscard]] static std::int32_t includeTimeFormatFromName(const QString &name, bool localize);
    // Localised pop-up lists: Short, Long, Number, 0-Number; Day, Day of Year, Weekday, Month,
    // Year, None.
    [[nodiscard]] static const QStringList &typeTimeFormats();
    [[nodiscard]] static const QStringList &includeTimeFormats();

private:
    bool includeTime_ = true;
    bool includeDate_ = true;
    bool timeAfterDate_ = true;
    bool includeTitle_ = true;
    OptionalText prefix_;
    std::array<std::int32_t, kTimeFormatFieldCount> types_;
    std::array<std::int32_t, kTimeFormatFieldCount> includes_;
    std::array<OptionalText, kTimeFormatFieldCount> separators_;
    OptionalText suffix_;
    bool gmtDelta_ = false;
    bool twelveHourClock_ = true;
    OptionalText seperatorTime_;
    bool usedOnce_ = false;
};

} // namespace velloran
