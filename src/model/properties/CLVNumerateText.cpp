// The numbered texts: a new text holding the number, or an existing text with the number put in
// after the prefix or before the suffix.
#include "model/properties/CLVNumerate.h"

#include <vector>

namespace velloran {

namespace {

using NumerateCharAttributes = std::vector<std::shared_ptr<const TextRunAttributes>>;

// Spreads the runs into one attribute pointer per character, so that a replacement becomes a plain
// erase and insert. Runs are clipped to the text, a later run wins an overlap, and characters
// outside the runs stay null.
NumerateCharAttributes numerateAttributesPerCharacter(const AttributedText &text)
{
    NumerateCharAttributes attributes(std::size_t(text.text.size()));
    for (const TextRun &run : text.runs) {
        const Index end = std::min<Index>(run.location + run.length, Index(attributes.size()));
        for (Index i = std::max<Index>(run.location, 0); i < end; ++i)
            attributes[std::size_t(i)] = run.attributes;
    }
    return attributes;
}

// Merges neighbours that share the same attribute object; pointers are compared, so equal contents
// in two objects stay two runs. Null entries leave a gap: A, A, null, A gives {0, 2} and {3, 1}.
std::vector<TextRun> numerateRunsOf(const NumerateCharAttributes &attributes)
{
    std::vector<TextRun> runs;
    for (std::size_t i = 0; i < attributes.size(); ++i) {
        // The position test keeps a run from growing across a gap: in that example the first run
        // ends at 2, so the A at 3 starts a new one.
        if (!runs.empty() && runs.back().attributes == attributes[i]
            && runs.back().location + runs.back().length == Index(i)) {
            ++runs.back().length;
            continue;
        }
        if (attributes[i])
            runs.push_back({Index(i), 1, attributes[i]});
    }
    return runs;
}

// Puts `replacement` in place of the range: it takes the attributes of the first character it
// replaces, or, for an insertion, of the character before (of the first at index 0).
void numerateReplaceRange(AttributedText &text, Index location, Index length, const QString &replacement)
{
    // The range must lie within the text. Attributes are read before the text changes, while an
    // index means the same character in both.
    NumerateCharAttributes attributes = numerateAttributesPerCharacter(text);
    std::shared_ptr<const TextRunAttributes> taken;
    if (length > 0)
        taken = attributes[std::size_t(location)];
    else if (location > 0)
        taken = attributes[std::size_t(location - 1)];
    else if (!attributes.empty())
        taken = attributes.front();
    text.text.replace(location, length, replacement);
    attributes.erase(attributes.begin() + location, attributes.begin() + location + length);
    attributes.insert(attributes.begin() + location, std::size_t(replacement.size()), taken);
    text.runs = numerateRunsOf(attributes);
}

// Indexes outside the text count as no digit, which ends the scans in processNumerateString at
// either end.
bool numerateIsDigit(const QString &text, Index index)
{
    return index >= 0 && index < text.size() && text[index] >= u'0' && text[index] <= u'9';
}

} // namespace

// With prefix "N_", suffix "mm", both in use, number 7 and step 5, this gives "N_7mm" under one
// run {0, 6} and leaves number at 12.
AttributedText CLVNumerate::buildNumerateStringWithNumber(std::int64_t &number, const TextRunAttributes &base) const
{
    AttributedText built;
    if (usePrefix_ && !prefix_.isEmpty())
        built.text += prefix_;
    built.text += QString::number(number);
    if (useSuffix_ && !suffix_.isEmpty())
        built.text += suffix_;
    // A copy, so that setting the paragraph style leaves the caller's base unchanged.
    auto attributes = std::make_shared<TextRunAttributes>(base);
    ParagraphStyle paragraph = base.paragraphStyle.value_or(ParagraphStyle());
    if (target_ == kNumerateTargetAddCenteredText)
        paragraph.alignment = kTextAlignmentCenter;
    attributes->paragraphStyle = paragraph;
    built.runs.push_back({0, Index(built.text.size()), std::move(attributes)});
    number += step_;
    return built;
}

// With prefix "N_" alone and number 7, "N_12 rev" becomes "N_7 rev" when renumbering and "N_712
// rev" otherwise. With neither affix in use the number goes in at index 0. A failed search returns
// before text or number changes.
bool CLVNumerate::processNumerateString(AttributedText &text, std::int64_t &number) const
{
    const QString &string = text.text;
    Index location = 0;
    Index length = 0;
    if (usePrefix_) {
        const Index prefixAt = string.indexOf(prefix_);
        if (prefixAt < 0)
            return false;
        location = prefixAt + prefix_.size();
        if (useSuffix_) {
            // The suffix is looked for after the prefix, so the range never runs backwards.
            const Index suffixAt = suffix_.isEmpty() ? location : string.indexOf(suffix_, location);
            if (suffixAt < 0)
                return false;
            length = suffixAt - location;
        } else if (renumber_) {
            while (numerateIsDigit(string, location + length))
                ++length;
        }
    } else if (useSuffix_) {
        const Index suffixAt = suffix_.isEmpty() ? string.size() : string.indexOf(suffix_);
        if (suffixAt < 0)
            return false;
        location = suffixAt;
        // Digits before the suffix are taken in backwards: for "12mm" and "mm", location moves
        // from 2 to 0 and length reaches 2.
        if (renumber_) {
            while (numerateIsDigit(string, location - 1)) {
                --location;
                ++length;
            }
        }
    }
    numerateReplaceRange(text, location, length, QString::number(number));
    number += step_;
    return true;
}

} // namespace velloran
