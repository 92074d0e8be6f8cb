/*
 * Keeps a list of text ranges, each with two colours and a type, and reads and writes it as
 * property lists. Adding joins a range to the neighbours it overlaps or touches, removing cuts,
 * splits or drops what a span covers, and the lookups by position walk the list from the front.
 * Loading empties the list and passes each stored element through the same adding step, so the
 * ranges in a file need be neither sorted nor separate.
 */
#include "model/archive/CLVRangeArray.h"

#include "attributes/ColorPropertyList.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// Whole numbers read from stored ranges are cut here, so that location + length never overflows.
constexpr Index kLargestStoredRangeNumber = kNotFound / 2;

CLVRange boundedRange(Index location, Index length)
{
    location = std::clamp<Index>(location, 0, kLargestStoredRangeNumber);
    length = std::clamp<Index>(length, 0, kLargestStoredRangeNumber);
    return {location, length};
}

// The first two runs of decimal digits in the text, as NSRangeFromString reads them.
std::pair<std::optional<Index>, std::optional<Index>> firstTwoWholeNumbers(const QString &text)
{
    std::optional<Index> numbers[2];
    int found = 0;
    for (qsizetype i = 0; i < text.size() && found < 2; ++i) {
        // QChar::isDigit also accepts the decimal digits of other scripts. Without the second test
        // such a character would enter the block, match nothing in the inner loop and be recorded
        // as a number 0.
        if (!text[i].isDigit() || text[i].unicode() > u'9')
            continue;
        Index value = 0;
        while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
            const Index digit = text[i].unicode() - u'0';
            // Stops growing at the cap rather than overflowing on a long run of digits.
            value = value > (kLargestStoredRangeNumber - digit) / 10 ? kLargestStoredRangeNumber : value * 10 + digit;
            // The inner loop stops on the first character after the run, which the outer loop then
            // skips; it is no ASCII digit, so nothing is lost. "{3, 12}" gives 3 and 12, and a
            // minus sign is passed over like any other separator.
            ++i;
        }
        numbers[found++] = value;
    }
    return {numbers[0], numbers[1]};
}

std::optional<Index> storedRangeNumber(const PlistValue &value)
{
    if (value.isString()) {
        bool ok = false;
        const qlonglong number = value.toString().trimmed().toLongLong(&ok);
        // The whole trimmed text has to be a number: "12" gives 12, while "12a" gives none and
        // leaves the caller's field as it was.
        return ok ? std::optional<Index>(number) : std::nullopt;
    }
    if (value.type() == PlistValue::Type::Integer)
        return value.toInteger();
    // Clamped before the cast, because converting a double that the integer type cannot hold is
    // undefined.
    if (value.type() == PlistValue::Type::Real && std::isfinite(value.toReal()))
        return static_cast<Index>(std::clamp(value.toReal(), -2147483648.0, 2147483647.0));
    return std::nullopt;
}

} // namespace

PlistValue rangePropertyList(CLVRange range)
{
    return PlistValue::string(QStringLiteral("{%1, %2}").arg(range.location).arg(range.length));
}

void loadRangePropertyList(CLVRange &range, const PlistValue &value)
{
    if (value.isDictionary()) {
        const PlistDictionary &stored = value.toDictionary();
        // The older form holds 32-bit numbers.
        if (const auto location = storedRangeNumber(stored.value(QString::fromLatin1(kRangeLocationKey))))
            range.location = static_cast<std::int32_t>(*location);
        if (const auto length = storedRangeNumber(stored.value(QString::fromLatin1(kRangeLengthKey))))
            range.length = static_cast<std::int32_t>(*length);
    } else {
        // The text form sets both fields, with 0 for a number that is absent: "{4, 7}" gives
        // location 4 and length 7, "12" gives location 12 and length 0. In the dictionary form a
        // field without a readable number keeps its earlier value.
        const auto [location, length] = firstTwoWholeNumbers(value.toString());
        range.location = location.value_or(0);
        range.length = length.value_or(0);
    }
    // Runs for both forms, since the dictionary's numbers have had no cap so far and may be
    // negative.
    range = boundedRange(range.location, range.length);
}

std::optional<CLVRange> mergeRangesIfTouching(CLVRange a, CLVRange b)
{
    const bool share = rangeIntersection(a, b).length > 0;
    // Ranges that merely abut have no common part, so their ends are compared as well. {0, 3} and
    // {3, 2} merge to {0, 5}; {0, 3} and {4, 2} leave a gap at 3 and give none. The order of the
    // arguments does not matter.
    if (!share && a.end() != b.location && b.end() != a.location)
        return std::nullopt;
    const Index start = std::min(a.location, b.location);
    return CLVRange{start, std::max(a.end(), b.end()) - start};
}

PlistValue CLVHighlightRange::propertyListRepresentation() const
{
    PlistDictionary stored;
    stored.insert(QString::fromLatin1(kHighLightRangeKey), rangePropertyList(range));
    // A colour that yields no property list gets no key, and on loading a missing colour key
    // leaves that colour untouched.
    if (auto color = propertyListFromColor(highlightColor))
        stored.insert(QString::fromLatin1(kHighlightColorKey), PlistValue(std::move(*color)));
    if (auto color = propertyListFromColor(underlineColor))
        stored.insert(QString::fromLatin1(kUnderlineColorKey), PlistValue(std::move(*color)));
    stored.insert(QString::fromLatin1(kHighlightTypeKey), PlistValue::string(QString::number(highlightType)));
    return PlistValue(std::move(stored));
}

void CLVHighlightRange::loadPropertyListRepresentation(const PlistValue &value)
{
    if (!value.isDictionary()) {
        loadRangePropertyList(range, value);
        return;
    }
    const PlistDictionary &stored = value.toDictionary();
    if (stored.contains(QString::fromLatin1(kHighLightRangeKey)))
        loadRangePropertyList(range, stored.value(QString::fromLatin1(kHighLightRangeKey)));
    else
        loadRangePropertyList(range, value);
    if (stored.contains(QString::fromLatin1(kHighlightColorKey)))
        highlightColor = colorFromPropertyList(stored.value(QString::fromLatin1(kHighlightColorKey)));
    if (stored.contains(QString::fromLatin1(kUnderlineColorKey)))
        underlineColor = colorFromPropertyList(stored.value(QString::fromLatin1(kUnderlineColorKey)));
    if (const auto kind = storedRangeNumber(stored.value(QString::fromLatin1(kHighlightTypeKey))))
        highlightType = static_cast<std::int32_t>(*kind);
}

CLVRange CLVRangeArray::rangeAtIndex(Index index) const
{
    return clvRangeAtIndex(index).range;
}

const CLVHighlightRange &CLVRangeArray::clvRangeAtIndex(Index index) const
{
    // Stands in for any index outside the list, so callers get a valid reference with the
    // not-found range. A reference to a stored element holds only until the list is next changed.
    static const CLVHighlightRange none{kNotFoundRange, kHighlightTypePlain, {}, {}};
    return index >= 0 && index < count() ? ranges_[static_cast<std::size_t>(index)] : none;
}

void CLVRangeArray::addCLVRange(const CLVHighlightRange &added)
{
    const CLVRange n = added.range;
    // The comparison is strict, so that a range starting exactly at the last end goes on to be
    // merged instead of being appended beside it.
    if (ranges_.empty() || n.location > ranges_.back().range.end()) {
        ranges_.push_back(added);
        return;
    }
    if (n.end() < ranges_.front().range.location) {
        ranges_.insert(ranges_.begin(), added);
        return;
    }
    // The two tests above have ruled out a gap on either side, so the union is taken directly: {2,
    // 3} and {5, 4} give {2, 7}. As in every merge here, the stored entry keeps its colours and
    // type and those of the added range are dropped.
    if (ranges_.size() == 1) {
        CLVRange &only = ranges_.front().range;
        const Index start = std::min(only.location, n.location);
        only = {start, std::max(only.end(), n.end()) - start};
        return;
    }
    auto e = std::find_if(ranges_.begin(), ranges_.end(),
                          [&](const CLVHighlightRange &stored) { return stored.range.end() >= n.location; });
    if (e == ranges_.end()) {
        ranges_.push_back(added);
        return;
    }
    if (const auto merged = mergeRangesIfTouching(n, e->range)) {
        e->range = *merged;
        auto next = std::next(e);
        // The grown range may now reach its followers, which are absorbed until a gap appears.
        // Adding {1, 4} to {0, 2}, {4, 2}, {8, 2} first gives {0, 5}, then {0, 6}, and stops
        // before {8, 2}. The erasures lie behind e, so e stays valid.
        while (next != ranges_.end()) {
            const auto absorbed = mergeRangesIfTouching(e->range, next->range);
            if (!absorbed)
                break;
            e->range = *absorbed;
            next = ranges_.erase(next);
        }
        return;
    }
    if (n.end() < e->range.location)
        ranges_.insert(e, added);
    else
        ranges_.insert(std::next(e), added);
}

void CLVRangeArray::removeRange(CLVRange span)
{
    if (span.length <= 0)
        return;
    for (std::size_t i = 0; i < ranges_.size();) {
        CLVRange &stored = ranges_[i].range;
        // This early stop relies on the list being in ascending order of location.
        if (stored.location > span.location && rangeIntersection(stored, span).length == 0)
            break;
        if (stored.length == 0 || rangeIntersection(stored, span).length == 0) {
            ++i;
            continue;
        }
        if (stored.location >= span.location && stored.end() <= span.end()) {
            ranges_.erase(ranges_.begin() + static_cast<std::ptrdiff_t>(i));
            // The index stays, because the next range has moved into this place.
            continue;
        }
        // The span lies strictly inside, so the range splits: {0, 10} without {3, 4} leaves {0, 3}
        // and {7, 3}. The index then steps over both pieces.
        if (stored.location < span.location && stored.end() > span.end()) {
            const CLVHighlightRange tail{{span.end(), stored.end() - span.end()}, kHighlightTypePlain, {}, {}};
            stored.length = span.location - stored.location;
            ranges_.insert(ranges_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
            i += 2;
            continue;
        }
        // One end is covered. Without {3, 4}, a stored {0, 5} keeps its head {0, 3} and a stored
        // {5, 5} keeps its tail {7, 3}.
        if (stored.location < span.location)
            stored.length = span.location - stored.location;
        else
            stored = {span.end(), stored.end() - span.end()};
        ++i;
    }
}

CLVRange CLVRangeArray::rangeIntersectingRange(CLVRange range) const
{
    for (const CLVHighlightRange &stored : ranges_) {
        const CLVRange common = rangeIntersection(range, stored.range);
        // Answers the common part with the first stored range that overlaps, not the whole stored
        // range; one that only touches does not count.
        if (common.length > 0)
            return common;
    }
    return kNotFoundRange;
}

std::optional<CLVRange> CLVRangeArray::rangeContainingLocation(Index location) const
{
    for (const CLVHighlightRange &stored : ranges_)
        if (stored.range.containsIndex(location))
            return stored.range;
    return std::nullopt;
}

bool CLVRangeArray::clipToLength(Index length)
{
    bool changed = false;
    for (auto stored = ranges_.begin(); stored != ranges_.end();) {
        // A range starting at the limit is dropped too, even an empty one. With a length of 10,
        // {10, 2} goes and {8, 5} becomes {8, 2}.
        if (stored->range.location >= length) {
            stored = ranges_.erase(stored);
            changed = true;
            continue;
        }
        if (stored->range.end() > length) {
            stored->range.length = length - stored->range.location;
            changed = true;
        }
        ++stored;
    }
    return changed;
}

std::optional<PlistDictionary> CLVRangeArray::propertyListRepresentation() const
{
    // An empty list yields no dictionary at all, rather than one with an empty array.
    if (ranges_.empty())
        return std::nullopt;
    PlistArray stored;
    stored.reserve(count());
    for (const CLVHighlightRange &range : ranges_)
        stored.append(range.propertyListRepresentation());
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kRangesArrayKey), PlistValue(std::move(stored)));
    return dictionary;
}

void CLVRangeArray::loadPropertyListRepresentation(const PlistValue &value)
{
    ranges_.clear();
    if (!value.isDictionary())
        return;
    const PlistValue &stored = value.toDictionary().value(QString::fromLatin1(kRangesArrayKey));
    for (const PlistValue &element : stored.toArray()) {
        // A fresh value for each element, so that keys missing from one cannot take over what the
        // previous one held.
        CLVHighlightRange range;
        range.loadPropertyListRepresentation(element);
        addCLVRange(range);
    }
}

} // namespace velloran
