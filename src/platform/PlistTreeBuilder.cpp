#include "platform/PlistCodec_p.h"

#include "platform/ShortTextHash.h"

#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace velloran {

namespace {

constexpr std::int64_t kPlistTreeSecondsFrom1970To2001 = 978307200;
// Years 0 to 9999 (proleptic Gregorian, UTC), the years the XML form can write.
constexpr double kPlistTreeFirstSecondFrom1970 = -62167219200.0;
constexpr double kPlistTreeEndSecondFrom1970 = 253402300800.0;
// Slots of the table of shared texts: one for every 64 bytes of input, within these bounds.
constexpr std::size_t kPlistTreeFewestSharedSlots = 64;
constexpr std::size_t kPlistTreeMostSharedSlots = 16384;
// What a value costs besides its slot in its container: a shared container's control block and
// vector, a string's or data's heap block header.
constexpr std::uint64_t kPlistTreeContainerBytes = 64;
constexpr std::uint64_t kPlistTreeBlockBytes = 24;

// UTF-8 to text, a leading U+FEFF kept: it is a character of the string (a zero-width no-break
// space), not a mark of the file's encoding, which QString::fromUtf8 would drop.
QString plistUtf8Text(const char *utf8, std::size_t length)
{
    if (length < 3 || std::memcmp(utf8, "\xEF\xBB\xBF", 3) != 0)
        return QString::fromUtf8(utf8, qsizetype(length));
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    return decoder(QByteArrayView(utf8, qsizetype(length)));
}

} // namespace

QString plistMemoryMessage()
{
    return QStringLiteral("The property list would take more memory than a file of its size can need.");
}

PlistTreeBuilder::PlistTreeBuilder(std::uint64_t inputBytes)
    : budget_(inputBytes * kPlistMemoryPerInputByte + kPlistMemoryAllowance)
    , sharedTextSlots_(std::bit_ceil(std::clamp<std::uint64_t>(inputBytes / 64, kPlistTreeFewestSharedSlots, kPlistTreeMostSharedSlots)))
{
}

QString PlistTreeBuilder::text(std::string_view utf8)
{
    if (utf8.size() > kPlistSharedTextLength) {
        if (!charge(kPlistTreeBlockBytes + 2 * utf8.size()))
            return {};
        return plistUtf8Text(utf8.data(), utf8.size());
    }
    // An empty view may carry no pointer at all, which the byte copies and compares below must
    // not be handed even for zero bytes.
    if (utf8.empty())
        utf8 = std::string_view("", 0);
    if (sharedTexts_.empty())
        sharedTexts_.resize(sharedTextSlots_);
    SharedText &slot = sharedTexts_[shortTextHash(utf8.data(), utf8.size(), utf8.data() + utf8.size()) & (sharedTextSlots_ - 1)];
    if (slot.used && slot.length == utf8.size() && std::memcmp(slot.bytes, utf8.data(), utf8.size()) == 0)
        return slot.text;
    // Counted as each text is made: a text that lost its slot and comes again is made again.
    charge(kPlistTreeBlockBytes + 2 * utf8.size());
    slot.used = true;
    slot.length = std::uint8_t(utf8.size());
    std::memcpy(slot.bytes, utf8.data(), utf8.size());
    slot.text = plistUtf8Text(utf8.data(), utf8.size());
    return slot.text;
}

QString PlistTreeBuilder::textWithLoneSurrogates(std::string_view utf8)
{
    if (!charge(kPlistTreeBlockBytes + 2 * utf8.size()))
        return {};
    QString result;
    result.reserve(qsizetype(utf8.size()));
    std::size_t run = 0;
    const auto appendRun = [&](std::size_t end) {
        if (end > run)
            result += plistUtf8Text(utf8.data() + run, end - run);
    };
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const auto second = static_cast<unsigned char>(utf8[i + 1]);
        const auto third = static_cast<unsigned char>(utf8[i + 2]);
        if (lead != 0xED || second < 0xA0 || second > 0xBF || (third & 0xC0) != 0x80)
            continue;
        appendRun(i);
        result += QChar(char16_t(0xD000 | ((second & 0x3F) << 6) | (third & 0x3F)));
        i += 2;
        run = i + 1;
    }
    appendRun(utf8.size());
    return result;
}

// Dates were read through 32-bit whole seconds and a microsecond part wherever those could hold
// them; the same arithmetic keeps every date reading as it always has.
PlistValue PlistTreeBuilder::date(double seconds)
{
    double exact = seconds;
    const double whole = std::trunc(seconds);
    if (whole != 0 && whole > double(std::numeric_limits<std::int32_t>::min()) && whole <= double(std::numeric_limits<std::int32_t>::max())) {
        const auto micros = std::int64_t(std::fabs((seconds - whole) * 1000000));
        const std::int64_t total = std::int64_t(whole) * 1000000 + (whole < 0 ? -micros : micros);
        exact = double(total) / 1e6;
    }
    const double from1970 = exact + double(kPlistTreeSecondsFrom1970To2001);
    if (!(from1970 >= kPlistTreeFirstSecondFrom1970 && from1970 < kPlistTreeEndSecondFrom1970)) {
        fail(QStringLiteral("The property list holds a date outside the years 0 to 9999."));
        return {};
    }
    return PlistValue::date(QDateTime::fromMSecsSinceEpoch(std::llround(from1970 * 1000), Qt::UTC));
}

std::vector<PlistDictionary::Entry> &PlistTreeBuilder::entriesAt(int depth)
{
    if (scratchEntries_.size() <= std::size_t(depth))
        scratchEntries_.resize(std::size_t(depth) + 1);
    std::vector<PlistDictionary::Entry> &entries = scratchEntries_[std::size_t(depth)];
    entries.clear();
    return entries;
}

std::vector<PlistValue> &PlistTreeBuilder::valuesAt(int depth)
{
    if (scratchValues_.size() <= std::size_t(depth))
        scratchValues_.resize(std::size_t(depth) + 1);
    std::vector<PlistValue> &values = scratchValues_[std::size_t(depth)];
    values.clear();
    return values;
}

PlistValue PlistTreeBuilder::dictionary(std::vector<PlistDictionary::Entry> &entries)
{
    // Files from elsewhere may list keys in any order; the last of equal keys wins.
    const auto keyLess = [](const PlistDictionary::Entry &a, const PlistDictionary::Entry &b) { return a.first < b.first; };
    if (!std::is_sorted(entries.begin(), entries.end(), keyLess))
        std::stable_sort(entries.begin(), entries.end(), keyLess);
    PlistDictionary result;
    if (!entries.empty() && charge(kPlistTreeContainerBytes + entries.size() * sizeof(PlistDictionary::Entry))) {
        result.reserve(Index(entries.size()));
        for (auto &entry : entries)
            result.insert(entry.first, std::move(entry.second));
    }
    entries.clear();
    return PlistValue(std::move(result));
}

PlistValue PlistTreeBuilder::array(std::vector<PlistValue> &values)
{
    PlistArray result;
    if (!values.empty() && charge(kPlistTreeContainerBytes + values.size() * sizeof(PlistValue))) {
        result.reserve(Index(values.size()));
        for (PlistValue &value : values)
            result.append(std::move(value));
    }
    values.clear();
    return PlistValue(std::move(result));
}

} // namespace velloran
