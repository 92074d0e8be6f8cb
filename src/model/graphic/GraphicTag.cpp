/*
 * Converts graphic tags to and from their text, draws new tags and keeps the count of graphics
 * created. Both ways of drawing follow the same order: take the counter's value, advance it, hand
 * out the tag, then call the observer, which therefore already reads the advanced count. The
 * counter, the creation count and the observer share one program-wide state that has no lock, so
 * calls from several threads would race.
 */
#include "model/graphic/GraphicTag.h"

#include "platform/HexDigits.h"

#include <QDateTime>
#include <QTimeZone>

#include <cmath>

namespace velloran {

namespace {

constexpr int kTagTextLength = 8;

struct TagSourceState {
    std::uint32_t counter = 0;
    std::function<void()> observer;
    std::int64_t graphicsCreated = 0;
};

// The state is a function-local static, built on the first call, so code that runs during static
// initialisation can use it too.
TagSourceState &tagSourceState()
{
    static TagSourceState state;
    return state;
}

} // namespace

std::uint32_t graphicTagFromString(QStringView text)
{
    if (text.size() != kTagTextLength)
        return 0;
    std::uint32_t tag = 0;
    // The last character is the most significant digit, so reading runs backwards: "4F200000"
    // passes five zeros, then 2, F and 4, giving 0x2, 0x2F and 0x2F4.
    for (int i = kTagTextLength - 1; i >= 0; --i) {
        const int digit = hexDigitValue(text[i].unicode());
        if (digit < 0)
            return 0;
        tag = (tag << 4) | std::uint32_t(digit);
    }
    return tag;
}

QString graphicTagStringFromTag(std::uint32_t tag)
{
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    QString text(kTagTextLength, Qt::Uninitialized);
    // Takes the lowest four bits first: 0x2F4 writes 4, F, 2 and then five zeros, the order
    // graphicTagFromString reverses.
    for (int i = 0; i < kTagTextLength; ++i) {
        text[i] = QChar(kDigits[tag & 0xF]);
        tag >>= 4;
    }
    return text;
}

QString buildGraphicTagStringSettingTag(std::uint32_t *tag)
{
    static const GraphicTagSource systemClockAndFormula;
    return buildGraphicTagStringSettingTag(systemClockAndFormula, tag);
}

QString buildGraphicTagStringSettingTag(const GraphicTagSource &from, std::uint32_t *tag)
{
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    TagSourceState &state = tagSourceState();
    const QDateTime now = from.clock ? from.clock() : QDateTime::currentDateTimeUtc();
    const double seconds = double(referenceDate.msecsTo(now)) / 1000.0;
    // Floor, not truncation, keeps the day fraction from going negative on a clock set before
    // 2001: 12 hours before the reference gives day -1 and fraction 0.5. The negative day count
    // itself is dropped from the sum below.
    const double days = std::floor(seconds / 86400.0);
    const double dayFraction = (seconds - days * 86400.0) / 86400.0;

    const std::uint64_t counter = state.counter++;
    // Every term is non-negative and far below 2^63, so the sum converts exactly enough and
    // wraps into 32 bits as the stored tags always have.
    const double sum = double(counter) + std::max(days, 0.0) + dayFraction * 4294967295.0;
    // With counter 5, day 9000 and noon, the sum is 5 + 9000 + 2147483647.5, and the tag
    // 2147492652. The step through 64 bits matters because the sum can pass 2^32, where a direct
    // conversion to 32 bits would be undefined.
    const auto newTag = from.source ? from.source() : std::uint32_t(std::uint64_t(sum) & 0xFFFFFFFFu);
    if (tag)
        *tag = newTag;
    if (state.observer)
        state.observer();
    return graphicTagStringFromTag(newTag);
}

QString newTagString(std::uint32_t *tag)
{
    TagSourceState &state = tagSourceState();
    // The tag is the value before the advance: a counter at 7 answers "70000000" and is left at 8.
    const std::uint32_t newTag = state.counter++;
    if (tag)
        *tag = newTag;
    if (state.observer)
        state.observer();
    return graphicTagStringFromTag(newTag);
}

std::uint32_t graphicTagCounter()
{
    return tagSourceState().counter;
}

void setGraphicTagCounts(GraphicTagCounts counts)
{
    // The observer is not called here, so restoring the saved counts does not itself report a
    // change.
    TagSourceState &state = tagSourceState();
    state.counter = counts.counter;
    state.graphicsCreated = counts.graphicsCreated;
}

void advanceGraphicTagCounter(std::uint32_t used)
{
    tagSourceState().counter += used;
}

void setGraphicTagCounterObserver(std::function<void()> observer)
{
    tagSourceState().observer = std::move(observer);
}

std::int64_t nGraphicsCreated()
{
    return tagSourceState().graphicsCreated;
}

void countGraphicCreated()
{
    TagSourceState &state = tagSourceState();
    ++state.graphicsCreated;
    if (state.observer)
        state.observer();
}

} // namespace velloran
