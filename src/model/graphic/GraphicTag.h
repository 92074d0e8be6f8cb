// Graphic tags: the 32-bit number by which graphics of a document refer to each other, and its
// stored text of exactly 8 hexadecimal digits, least significant digit first, written in upper
// case and read in either case. The tag 0x2F4 is written "4F200000".
#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>

namespace velloran {

// 0 means "no tag" and 0xFFFFFFFF is the lookups' "not found": neither identifies a graphic.
[[nodiscard]] constexpr bool isValidGraphicTag(std::uint32_t tag)
{
    return tag != 0 && tag != 0xFFFFFFFFu;
}

// 0 for any text that is not exactly 8 hexadecimal digits.
[[nodiscard]] std::uint32_t graphicTagFromString(QStringView text);
[[nodiscard]] QString graphicTagStringFromTag(std::uint32_t tag);

// Where a document draws its fresh tags from: the clock the formula below reads and, in its
// place, another source. A document has its own in its services (DocumentServices::tags); every
// program leaves both empty, the system clock and the formula.
struct GraphicTagSource {
    // The clock the formula reads, UTC. Empty: the system clock; tests pin the instant.
    std::function<QDateTime()> clock;
    // Replaces the clock-and-counter formula (tests draw known sequences). Empty: the formula.
    // The counter still advances and the observer is still told.
    std::function<std::uint32_t()> source;
};

// The application's tag source: a new tag, made of a running counter (advanced by every call),
// the whole days since 1 January 2001 and the elapsed fraction of the current day spread over
// the 32-bit range, so that tags drawn in different sessions rarely meet; the clock and the
// formula are those of `from`. Stores the tag in *tag when given and answers its text. Main
// thread only.
QString buildGraphicTagStringSettingTag(const GraphicTagSource &from, std::uint32_t *tag);
// The same on the system clock and the formula, for a graphic that has no document yet.
QString buildGraphicTagStringSettingTag(std::uint32_t *tag);

// --- the importers' tag strings (the SVG and DXF readers) ---
// The date-seeded tag: the same tag source as above, under the name the readers use.
inline QString newDateSeededTagString(std::uint32_t *tag)
{
    return buildGraphicTagStringSettingTag(tag);
}
// A tag that is the running counter's value itself; the counter then advances, and its observer
// is told so that the advance is kept. Stores the tag in *tag when given and answers its text.
QString newTagString(std::uint32_t *tag);

// The counts the application keeps across sessions with the palette states, restored together at
// start-up and saved when told that they changed: the running counter of tags, and the statistic
// of graphics created (shown in the about window), which a document counts for each graphic it
// tags on insertion. Main thread only.
struct GraphicTagCounts {
    std::uint32_t counter = 0;
    std::int64_t graphicsCreated = 0;
};
[[nodiscard]] std::uint32_t graphicTagCounter();
[[nodiscard]] std::int64_t nGraphicsCreated();
void setGraphicTagCounts(GraphicTagCounts counts);
// Moves the running counter on by the tags drawn elsewhere (a foreign file's reader), so that the
// tags drawn next do not meet them.
void advanceGraphicTagCounter(std::uint32_t used);
// Called after every draw that advanced the counter; empty to stop being told.
void setGraphicTagCounterObserver(std::function<void()> observer);
// Counts one graphic tagged on insertion (a new tag or kept) and tells the counter observer, so
// that the count is saved even when no new tag was drawn.
void countGraphicCreated();

} // namespace velloran
