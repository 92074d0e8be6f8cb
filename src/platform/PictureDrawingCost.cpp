#include "platform/PictureDrawingCost.h"

#include <QPainter>
#include <QPicture>
#include <QtEndian>

#include <cstring>

namespace velloran {

namespace {

// The commands of Qt's picture format that draw; the others set state.
enum Command : std::uint8_t {
    DrawPoint = 1,
    DrawLine = 4,
    DrawRect = 5,
    DrawRoundRect = 6,
    DrawEllipse = 7,
    DrawArc = 8,
    DrawPie = 9,
    DrawChord = 10,
    DrawLineSegments = 11,
    DrawPolyline = 12,
    DrawPolygon = 13,
    DrawCubicBezier = 14,
    DrawText = 15,
    DrawTextFormatted = 16,
    DrawPixmap = 17,
    DrawImage = 18,
    DrawText2 = 19,
    DrawText2Formatted = 20,
    DrawTextItem = 21,
    DrawTiledPixmap = 24,
    DrawPath = 25,
};

// The header: the tag, the checksum, the format's major and minor versions; then the first
// record (its command and length), the bounding rectangle and the number of records.
constexpr std::size_t kVersionAt = 6;
constexpr std::size_t kRecordCountAt = 10 + 2 + 4 * 4;
constexpr std::size_t kFirstRecordAt = kRecordCountAt + 4;
// Where a point's and a rectangle's doubles end, ahead of a text's string.
constexpr std::size_t kPointBytes = 2 * sizeof(double);
constexpr std::size_t kRectBytes = 4 * sizeof(double);
// What a rounded rectangle, an arc, a pie or a chord takes as a path: its curves and sides.
constexpr std::uint64_t kCurvedShapeElements = 32;

template <typename T>
T bigEndianAt(const char *at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return qFromBigEndian(value);
}

// The format version the running Qt records pictures in (its data stream's), which sets how wide
// the numbers of the records are: only pictures of it are read.
std::uint16_t recordedFormatVersion()
{
    static const std::uint16_t version = [] {
        QPicture empty;
        QPainter painter(&empty);
        painter.end();
        return empty.size() > kVersionAt + 2 ? bigEndianAt<std::uint16_t>(empty.data() + kVersionAt) : std::uint16_t(0);
    }();
    return version;
}

// One record's payload.
struct Record {
    const char *at = nullptr;
    std::size_t size = 0;

    // The count that opens a list (of points, or a path's elements) `offset` bytes in.
    [[nodiscard]] std::optional<std::uint64_t> countAt(std::size_t offset) const
    {
        if (size < offset + 4)
            return std::nullopt;
        return bigEndianAt<std::uint32_t>(at + offset);
    }

    // The characters of the string `offset` bytes in (two bytes each; none when null).
    [[nodiscard]] std::optional<std::uint64_t> charactersAt(std::size_t offset) const
    {
        const std::optional<std::uint64_t> bytes = countAt(offset);
        if (!bytes || *bytes == 0xffffffffu)
            return bytes ? std::optional<std::uint64_t>(0) : std::nullopt;
        if (*bytes > size - offset - 4)
            return std::nullopt;
        return *bytes / 2;
    }
};

// What the replay of one record draws, as the painter hands it to its engine.
std::optional<std::uint64_t> recordCost(std::uint8_t command, const Record &record)
{
    const auto plus = [](std::optional<std::uint64_t> count, std::uint64_t divisor = 1) -> std::optional<std::uint64_t> {
        if (!count)
            return std::nullopt;
        return 1 + *count / divisor;
    };
    // The replay draws no text of no characters: a glyph the recording drew as its outline
    // (a glyph run) is recorded as its path and as a text item without them.
    const auto text = [](std::optional<std::uint64_t> characters) -> std::optional<std::uint64_t> {
        if (!characters)
            return std::nullopt;
        return *characters == 0 ? 0 : 1 + *characters;
    };
    switch (command) {
    case DrawPoint:
    case DrawLine:
    case DrawRect:
        return 2;
    case DrawEllipse:
    case DrawPixmap:
    case DrawImage:
    case DrawTiledPixmap:
        return 1;
    case DrawRoundRect:
    case DrawArc:
    case DrawPie:
    case DrawChord:
        return 1 + kCurvedShapeElements;
    case DrawLineSegments:
        // Drawn as lines of two points each.
        return plus(record.countAt(0), 2);
    case DrawPolyline:
    case DrawPolygon:
    case DrawCubicBezier:
        return plus(record.countAt(0));
    case DrawPath: {
        const std::optional<std::uint64_t> elements = record.countAt(0);
        // A count that is negative as Qt writes it, or more than the record holds (each element
        // is a type and two doubles), is not a path.
        if (!elements || *elements > record.size / (4 + kPointBytes))
            return std::nullopt;
        return 1 + *elements;
    }
    case DrawText2:
    case DrawTextItem:
        return text(record.charactersAt(kPointBytes));
    case DrawText2Formatted:
        return text(record.charactersAt(kRectBytes + 2));
    case DrawText:
    case DrawTextFormatted:
        // Earlier versions' text, of a byte or more a character.
        return 1 + record.size;
    default:
        return 0;
    }
}

} // namespace

std::optional<std::uint64_t> pictureDrawingCost(const QPicture &picture)
{
    const char *const data = picture.data();
    const std::size_t size = picture.size();
    if (!data || size < kFirstRecordAt || std::memcmp(data, "QPIC", 4) != 0 || bigEndianAt<std::uint16_t>(data + kVersionAt) != recordedFormatVersion())
        return std::nullopt;
    std::uint32_t records = bigEndianAt<std::uint32_t>(data + kRecordCountAt);
    std::size_t at = kFirstRecordAt;
    std::uint64_t cost = 0;
    // As the replay does: the records counted, or those up to the end of the bytes.
    while (records-- > 0 && at < size) {
        if (size - at < 2)
            return std::nullopt;
        const auto command = std::uint8_t(data[at]);
        std::size_t length = std::uint8_t(data[at + 1]);
        at += 2;
        if (length == 255) {
            if (size - at < 4)
                return std::nullopt;
            length = bigEndianAt<std::uint32_t>(data + at);
            at += 4;
        }
        if (length > size - at)
            return std::nullopt;
        const std::optional<std::uint64_t> drawn = recordCost(command, {data + at, length});
        if (!drawn)
            return std::nullopt;
        cost += *drawn;
        at += length;
    }
    return cost;
}

} // namespace velloran
