// Highlight ranges (find results, spelling and grammar marks) and ordered sets of ranges, as
// text areas keep them for their highlights and overlines, with their stored forms:
//
//   a range         "{location, length}" (an older dictionary {"Location", "Length"} still reads)
//   a highlight     {"HighLightRange": range text, "HighlightColor", "UnderlineColor": colour
//                   dictionaries when set, "HighlightType": the kind as decimal text}
//   a range set     nothing when empty, else {"RangesArray": [each range's form]}
//
// A set keeps its ranges in ascending order, none overlapping or touching another: adding
// merges, removing cuts. Stored numbers are cut so that no range's end passes the not-found
// location, so hostile files cannot make a range whose end overflows.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"
#include "model/archive/CLVRange.h"

#include <optional>
#include <vector>

namespace velloran {

enum CLVHighlightType : std::int32_t {
    kHighlightTypeFromRange = 0,  // made from a bare range (addRange)
    kHighlightTypePlain = 3321,
    kHighlightTypeSpelling = 3322,
    kHighlightTypeGrammar = 3323,
};

inline constexpr char kRangesArrayKey[] = "RangesArray";
inline constexpr char kHighLightRangeKey[] = "HighLightRange";
inline constexpr char kHighlightColorKey[] = "HighlightColor";
inline constexpr char kUnderlineColorKey[] = "UnderlineColor";
inline constexpr char kHighlightTypeKey[] = "HighlightType";
inline constexpr char kRangeLocationKey[] = "Location";
inline constexpr char kRangeLengthKey[] = "Length";

// The range as stored: "{location, length}".
[[nodiscard]] PlistValue rangePropertyList(CLVRange range);
// A range text (its first two whole numbers) or an older {"Location", "Length"} dictionary;
// fields the value does not give keep their value in `range`.
void loadRangePropertyList(CLVRange &range, const PlistValue &value);
// The union when the two share a location or one ends where the other begins; none otherwise.
[[nodiscard]] std::optional<CLVRange> mergeRangesIfTouching(CLVRange a, CLVRange b);

struct CLVHighlightRange {
    CLVRange range;
    std::int32_t highlightType = kHighlightTypePlain;
    std::optional<Color> highlightColor;
    std::optional<Color> underlineColor;

    [[nodiscard]] static CLVHighlightRange withRange(CLVRange range) { return {range, kHighlightTypeFromRange, {}, {}}; }
    [[nodiscard]] PlistValue propertyListRepresentation() const;
    void loadPropertyListRepresentation(const PlistValue &value);

    friend bool operator==(const CLVHighlightRange &, const CLVHighlightRange &) = default;
};

class CLVRangeArray {
public:
    [[nodiscard]] Index count() const { return static_cast<Index>(ranges_.size()); }
    [[nodiscard]] const std::vector<CLVHighlightRange> &rangeArray() const { return ranges_; }
    [[nodiscard]] CLVRange rangeAtIndex(Index index) const;
    [[nodiscard]] const CLVHighlightRange &clvRangeAtIndex(Index index) const;
    void removeAllRanges() { ranges_.clear(); }

    // Merging add: touching or overlapping ranges are joined into the stored one, which keeps
    // its own kind and colours; a range that joins none is stored in order.
    void addCLVRange(const CLVHighlightRange &range);
    void addRange(CLVRange range) { addCLVRange(CLVHighlightRange::withRange(range)); }
    // Cuts the span out of every stored range; a range split in two gives its tail a plain kind.
    void removeRange(CLVRange span);
    // The intersection of the range with the first stored range it meets; not found for none.
    [[nodiscard]] CLVRange rangeIntersectingRange(CLVRange range) const;
    [[nodiscard]] std::optional<CLVRange> rangeContainingLocation(Index location) const;
    // Clips every range to a text of the length, dropping those that start at or past its end
    // (and any left empty); answers whether anything changed.
    bool clipToLength(Index length);

    // None for an empty set.
    [[nodiscard]] std::optional<PlistDictionary> propertyListRepresentation() const;
    // Empties the set, then merges in each stored element; anything unreadable is skipped.
    void loadPropertyListRepresentation(const PlistValue &value);

    friend bool operator==(const CLVRangeArray &, const CLVRangeArray &) = default;

private:
    std::vector<CLVHighlightRange> ranges_;
};

} // namespace velloran
