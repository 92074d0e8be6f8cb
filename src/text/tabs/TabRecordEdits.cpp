/*
 * Keeps tab records in step with the text by shifting, shrinking, splitting or dropping their
 * character ranges. Ranges are half-open, running from location up to but not including location
 * plus length, and the insertion and replacement passes rely on the records being in text order.
 * Deletion and insertion alter the caller's vector, while setting a range builds a new one and
 * finishes with normalizeTabRanges.
 */
#include "text/tabs/TabRecordEdits.h"

#include <algorithm>

namespace velloran {

namespace {

Index tabRecordEnd(const CLVTabs &record)
{
    return record.rangeTab().location + record.rangeTab().length;
}

CLVTabs tabRecordWithRange(const CLVTabs &record, Index location, Index length)
{
    CLVTabs copy = record;
    copy.setRangeTab({location, length});
    return copy;
}

} // namespace

void tabRecordsDeletingRange(std::vector<CLVTabs> &records, CLVRange deleted)
{
    if (deleted.length <= 0)
        return;
    const Index start = deleted.location, end = deleted.location + deleted.length;
    std::vector<CLVTabs> kept;
    kept.reserve(records.size());
    for (CLVTabs &record : records) {
        const Index location = record.rangeTab().location, recordEnd = tabRecordEnd(record);
        if (recordEnd <= start) {
            kept.push_back(std::move(record));
        } else if (location >= end) {
            record.setRangeTab({location - deleted.length, record.rangeTab().length});
            kept.push_back(std::move(record));
        } else if (start >= location) {
            // A deletion that ends before the record does takes its whole length away: {2, 10}
            // minus {4, 3} leaves {2, 7}. One that reaches the record's end leaves the characters
            // before it: {2, 10} minus {8, 6} leaves {2, 6}. A length of zero means the whole
            // record was covered, so it is dropped.
            const Index length = recordEnd > end ? record.rangeTab().length - deleted.length : start - location;
            if (length > 0)
                kept.push_back(tabRecordWithRange(record, location, length));
        } else if (recordEnd > end) {
            // Its characters after the deletion now start where the deletion started.
            kept.push_back(tabRecordWithRange(record, start, recordEnd - end));
        }
    }
    records = std::move(kept);
}

void tabRecordsInsertingRange(std::vector<CLVTabs> &records, CLVRange inserted)
{
    if (inserted.length <= 0)
        return;
    const Index at = inserted.location;
    bool grown = false;
    for (CLVTabs &record : records) {
        const CLVRange range = record.rangeTab();
        // Where two records touch, the earlier one grows: with {0, 5} and {5, 5}, two characters
        // inserted at 5 give {0, 7} and {7, 5}.
        if (grown || range.location > at) {
            record.setRangeTab({range.location + inserted.length, range.length});
        } else if (at <= tabRecordEnd(record)) {
            record.setRangeTab({range.location, range.length + inserted.length});
            grown = true;
        }
    }
}

std::optional<std::vector<CLVTabs>> tabRecordsSettingRange(const std::vector<CLVTabs> &records, const CLVTabs &tabs,
                                                          CLVRange range, Index textLength)
{
    const CLVTabs placed = tabRecordWithRange(tabs, range.location, range.length);
    for (const CLVTabs &record : records) {
        if (record.rangeTab() == range && record.isEqualToTabs(tabs))
            return std::nullopt;
    }
    std::vector<CLVTabs> result;
    if (records.size() == 1 && records.front().rangeTab() == range) {
        result.push_back(placed);
    } else {
        const Index end = range.location + range.length;
        bool inserted = false;
        for (const CLVTabs &record : records) {
            const Index location = record.rangeTab().location, recordEnd = tabRecordEnd(record);
            if (!inserted && recordEnd <= range.location) {
                result.push_back(record);
                continue;
            }
            // The first record ending after the range starts fixes where the new one goes. Setting
            // {3, 4} inside {0, 10} gives {0, 3}, the new record, then {7, 3}.
            if (!inserted) {
                if (location < range.location)
                    result.push_back(tabRecordWithRange(record, location, range.location - location));
                result.push_back(placed);
                inserted = true;
            }
            // Whatever of the record lies after the new range stays.
            const Index keptFrom = std::max(location, end);
            if (recordEnd > keptFrom)
                result.push_back(tabRecordWithRange(record, keptFrom, recordEnd - keptFrom));
        }
        // Reached when there are no records or all of them end by the start of the range.
        if (!inserted)
            result.push_back(placed);
    }
    normalizeTabRanges(result, textLength);
    return result;
}

} // namespace velloran
