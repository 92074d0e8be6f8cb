#include "foundation/JsonWriter.h"

#include "foundation/Base64.h"
#include "foundation/JsonFormat.h"
#include "foundation/LocalizedStrings.h"
#include "platform/ByteSink.h"
#include "platform/PlistStream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

namespace velloran {

namespace {

// The output grows in steps of this size (larger when one string or data value needs more), and
// before a container is opened at least kJSONContainerRoom bytes are kept free past the position.
constexpr Index kJSONGrowStep = 512288;
constexpr Index kJSONContainerRoom = 65537;
// Bytes a single UTF-16 unit can become: a control character's "\u001F", half of a surrogate
// pair's two escapes.
constexpr Index kJSONMaxBytesPerUnit = 6;

constexpr char kJSONEmptyDictionary[] = "{ } ";
constexpr char kJSONMemberSeparator[] = "\" : ";
constexpr char kJSONDataOpening[] = "{ \"CLV_JSONDataObject_Base64\" :[\n\"";
constexpr char kJSONDataClosing[] = "\" ]\n";
constexpr char kJSONGraphicIDMember[] = "\"GraphicID\" : \"";
constexpr char kJSONUnknownGraphicID[] = "????????";

constexpr char kJSONWriteFailureDescription[] = "Data Preparation Error";
constexpr char kJSONWriteFailureReason[] = "JSON data serialization failure for graphic with ID:";
constexpr char kJSONWriteFailureSuggestion[] = "Contact Velloran Support, send drawing file with report email";

// How one ASCII character is written inside a string: length 0 means as itself.
struct JsonEscape {
    std::uint8_t length = 0;
    std::array<char, 6> text{};
};
using JsonEscapeTable = std::array<JsonEscape, 128>;

constexpr JsonEscape jsonShortEscape(char letter)
{
    return JsonEscape{2, {'\\', letter}};
}

constexpr char kJSONUpperHex[] = "0123456789ABCDEF";

constexpr JsonEscape jsonUnicodeEscape(unsigned unit)
{
    return JsonEscape{6, {'\\', 'u', kJSONUpperHex[(unit >> 12) & 15], kJSONUpperHex[(unit >> 8) & 15],
                          kJSONUpperHex[(unit >> 4) & 15], kJSONUpperHex[unit & 15]}};
}

// Values escape every control character, the solidus, the reverse solidus and the quote.
constexpr JsonEscapeTable makeJsonValueEscapes()
{
    JsonEscapeTable table{};
    for (unsigned c = 0; c < 32; ++c)
        table[c] = jsonUnicodeEscape(c);
    table[127] = jsonUnicodeEscape(127);
    table['\b'] = jsonShortEscape('b');
    table['\t'] = jsonShortEscape('t');
    table['\n'] = jsonShortEscape('n');
    table['\f'] = jsonShortEscape('f');
    table['\r'] = jsonShortEscape('r');
    table['/'] = jsonShortEscape('/');
    table['\\'] = jsonShortEscape('\\');
    table['"'] = jsonShortEscape('"');
    return table;
}

// Keys are written as they are, except what would end the key early or change its reading.
constexpr JsonEscapeTable makeJsonKeyEscapes()
{
    JsonEscapeTable table{};
    table['\\'] = jsonShortEscape('\\');
    table['"'] = jsonShortEscape('"');
    return table;
}

constexpr JsonEscapeTable kJSONValueEscapes = makeJsonValueEscapes();
constexpr JsonEscapeTable kJSONKeyEscapes = makeJsonKeyEscapes();

bool jsonHasContentAt(const PlistValue &value, int nesting)
{
    // Past the nesting limit the writer fails anyway; answering "content" sends it there.
    if (nesting > kJSONMaxNesting)
        return true;
    switch (value.type()) {
    case PlistValue::Type::Dictionary:
        return std::any_of(value.toDictionary().begin(), value.toDictionary().end(),
                           [nesting](const PlistDictionary::Entry &entry) { return jsonHasContentAt(entry.second, nesting + 1); });
    case PlistValue::Type::Array:
        return std::any_of(value.toArray().begin(), value.toArray().end(),
                           [nesting](const PlistValue &element) { return jsonHasContentAt(element, nesting + 1); });
    case PlistValue::Type::String:
        return !value.toString().isEmpty();
    case PlistValue::Type::Data:
        return !value.toData().isEmpty();
    case PlistValue::Type::Integer:
    case PlistValue::Type::Real:
    case PlistValue::Type::Boolean:
        return true;
    case PlistValue::Type::Date:
    case PlistValue::Type::None:
        return false;
    }
    return false;
}

QString jsonFailedGraphicID(std::string_view written);

// Writes into the caller's buffer from its first byte. Every step first makes room for all it
// writes, so the byte stores themselves are unchecked. Given a sink, the buffer goes to it
// whenever it holds a chunk at the end of an item (never inside a member, so a graphic's ID is
// never cut in two) and is filled again from its start.
class JsonTextWriter {
public:
    JsonTextWriter(QByteArray &output, ByteSink *sink)
        : output_(output)
        , sink_(sink)
        , chunk_(sink ? Index(std::max<std::size_t>(1, sink->chunkBytes())) : 0)
    {
    }

    [[nodiscard]] Index position() const { return position_; }
    // The ID of the graphic being written when the last chunk went to the sink.
    [[nodiscard]] const QString &flushedGraphicID() const { return flushedGraphicID_; }

    // Hands the rest of the buffer to the sink.
    bool finish() { return !sink_ || flush(); }

    bool writeTopDictionary(const PlistDictionary &dictionary)
    {
        if (!jsonHasContentAt(PlistValue(dictionary), 0)) {
            if (!makeRoom(4, kJSONGrowStep))
                return false;
            putText(kJSONEmptyDictionary);
            return true;
        }
        return writeDictionary(dictionary);
    }

    bool writeTopArray(const PlistArray &array)
    {
        return !jsonHasContentAt(PlistValue(array), 0) || writeArray(array);
    }

    // The text of the value built whole, its streamed arrays made as they are reached. Which
    // item is the last with content is not known ahead, so the comma goes before each item
    // rather than after all but the last: the same text. A container that turns out to hold
    // nothing is taken back; nothing went to the sink since it started, as the buffer is only
    // handed over after an item with content.
    bool writeTopStreamed(const PlistStreamedValue &root)
    {
        if (!root.source)
            return writeTopDictionary(root.value.toDictionary());
        bool wrote = false;
        if (!writeStreamedDictionary(root, &wrote))
            return false;
        if (!wrote) {
            if (!makeRoom(4, kJSONGrowStep))
                return false;
            putText(kJSONEmptyDictionary);
        }
        return true;
    }

private:
    bool writeStreamedDictionary(const PlistStreamedValue &item, bool *wrote)
    {
        if (!item.value.isDictionary())
            return false;
        const Index start = position_;
        if (!openContainer('{'))
            return false;
        const auto entries = item.value.toDictionary().entries();
        bool any = false;
        bool streamedDone = false;
        for (std::size_t i = 0; i <= entries.size(); ++i) {
            if (!streamedDone && (i == entries.size() || QStringView(item.streamedKey).compare(entries[i].first, Qt::CaseSensitive) < 0)) {
                streamedDone = true;
                const Index at = position_;
                bool arrayWrote = false;
                if (!startStreamedItem(any) || !writeMemberKey(item.streamedKey) || !writeStreamedArray(*item.source, &arrayWrote))
                    return false;
                if (arrayWrote) {
                    any = true;
                    if (!itemDone())
                        return false;
                } else {
                    position_ = at;
                }
            }
            if (i == entries.size())
                break;
            const auto &[key, value] = entries[i];
            if (!jsonHasContentAt(value, depth_))
                continue;
            if (!startStreamedItem(any) || !writeMemberKey(key) || !writeValue(value))
                return false;
            any = true;
            if (!itemDone())
                return false;
        }
        return finishStreamedContainer('}', start, any, wrote);
    }

    bool writeStreamedArray(PlistElementSource &source, bool *wrote)
    {
        const Index start = position_;
        if (!openContainer('['))
            return false;
        bool any = false;
        const Index count = source.count();
        for (Index i = 0; i < count; ++i) {
            const PlistStreamedValue element = source.element(i);
            if (!element.source && !jsonHasContentAt(element.value, depth_))
                continue;
            const Index at = position_;
            bool elementWrote = true;
            if (!startStreamedItem(any))
                return false;
            if (element.source ? !writeStreamedDictionary(element, &elementWrote) : !writeValue(element.value))
                return false;
            if (!elementWrote) {
                position_ = at;
                continue;
            }
            any = true;
            if (!itemDone())
                return false;
        }
        return finishStreamedContainer(']', start, any, wrote);
    }

    // The separator of the item before, then the item's indentation.
    bool startStreamedItem(bool afterAnother)
    {
        if (!makeRoom(2, kJSONGrowStep))
            return false;
        if (afterAnother) {
            put(',');
            put('\n');
        }
        return writeIndent();
    }

    bool writeMemberKey(const QString &key)
    {
        if (!writeString(key, kJSONKeyEscapes) || !makeRoom(4, kJSONGrowStep))
            return false;
        // writeString ended with the key's closing quote; the separator repeats it.
        --position_;
        putText(kJSONMemberSeparator);
        return true;
    }

    bool itemDone() { return !sink_ || position_ < chunk_ || flush(); }

    // Closes a container that holds an item, or takes back one that holds none.
    bool finishStreamedContainer(char bracket, Index start, bool any, bool *wrote)
    {
        *wrote = any;
        if (!any) {
            position_ = start;
            --depth_;
            return true;
        }
        if (!makeRoom(1, kJSONGrowStep))
            return false;
        put('\n');
        return closeContainer(bracket);
    }

    bool writeDictionary(const PlistDictionary &dictionary)
    {
        if (!openContainer('{'))
            return false;
        const auto entries = dictionary.entries();
        const Index last = lastWithContent(entries.size(), [&](Index i) -> const PlistValue & { return entries[std::size_t(i)].second; });
        for (Index i = 0; i <= last; ++i) {
            const auto &[key, value] = entries[std::size_t(i)];
            if (!jsonHasContentAt(value, depth_))
                continue;
            if (!writeIndent() || !writeString(key, kJSONKeyEscapes) || !makeRoom(4, kJSONGrowStep))
                return false;
            // writeString ended with the key's closing quote; the separator repeats it.
            --position_;
            putText(kJSONMemberSeparator);
            if (!writeValue(value) || !endItem(i < last))
                return false;
        }
        return closeContainer('}');
    }

    bool writeArray(const PlistArray &array)
    {
        if (!openContainer('['))
            return false;
        const auto values = array.values();
        const Index last = lastWithContent(values.size(), [&](Index i) -> const PlistValue & { return values[std::size_t(i)]; });
        for (Index i = 0; i <= last; ++i) {
            const PlistValue &value = values[std::size_t(i)];
            if (!jsonHasContentAt(value, depth_))
                continue;
            if (!writeIndent() || !writeValue(value) || !endItem(i < last))
                return false;
        }
        return closeContainer(']');
    }

    bool writeValue(const PlistValue &value)
    {
        switch (value.type()) {
        case PlistValue::Type::Dictionary:
            return writeDictionary(value.toDictionary());
        case PlistValue::Type::Array:
            return writeArray(value.toArray());
        case PlistValue::Type::String:
            return writeString(value.toString(), kJSONValueEscapes);
        case PlistValue::Type::Data:
            return writeData(value.toData());
        case PlistValue::Type::Integer:
        case PlistValue::Type::Real:
        case PlistValue::Type::Boolean:
            return writeNumber(value);
        case PlistValue::Type::Date:
        case PlistValue::Type::None:
            break;
        }
        return true;
    }

    // Numbers in their shortest text that reads back to the same value, never in the user's locale.
    bool writeNumber(const PlistValue &value)
    {
        std::array<char, 32> text{};
        std::to_chars_result result{};
        if (value.type() == PlistValue::Type::Real)
            result = std::to_chars(text.data(), text.data() + text.size(), value.toReal());
        else if (value.type() == PlistValue::Type::Boolean)
            result = std::to_chars(text.data(), text.data() + text.size(), value.toBoolean() ? 1 : 0);
        else
            result = std::to_chars(text.data(), text.data() + text.size(), value.toInteger());
        if (result.ec != std::errc())
            return false;
        const Index length = result.ptr - text.data();
        if (!makeRoom(length + 2, kJSONGrowStep))
            return false;
        put('"');
        std::memcpy(data_ + position_, text.data(), std::size_t(length));
        position_ += length;
        put('"');
        return true;
    }

    // UTF-16 straight to escaped UTF-8. Characters above U+FFFF become surrogate-pair escapes
    // (the reader refuses them as raw bytes); a text holding a lone surrogate has no UTF-8 form
    // and is written as an empty string.
    bool writeString(QStringView text, const JsonEscapeTable &escapes)
    {
        const Index units = text.size();
        if (units > (std::numeric_limits<Index>::max() - 16) / kJSONMaxBytesPerUnit)
            return false;
        const Index needed = units * kJSONMaxBytesPerUnit + 2;
        if (!makeRoom(needed, units > kJSONGrowStep ? units + 65536 : kJSONGrowStep))
            return false;
        const Index start = position_;
        const bool isKey = &escapes == &kJSONKeyEscapes;
        const char16_t *u = text.utf16();
        char *out = data_ + position_;
        *out++ = '"';
        // A key spelled like the data key would read back as a data object: its first letter
        // is escaped so that it reads back as the key it is.
        if (isKey && text == QLatin1String(kJSONDataObjectKey)) {
            out = putEscape(out, jsonUnicodeEscape(u[0]));
            ++u;
        }
        const char16_t *const end = text.utf16() + units;
        while (u < end) {
            const char16_t c = *u++;
            if (c < 0x80) {
                const JsonEscape &escape = escapes[c];
                if (escape.length == 0)
                    *out++ = char(c);
                else
                    out = putEscape(out, escape);
            } else if (c < 0x800) {
                *out++ = char(0xC0 | (c >> 6));
                *out++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isSurrogate(c)) {
                if (!QChar::isHighSurrogate(c) || u == end || !QChar::isLowSurrogate(*u)) {
                    position_ = start;
                    putText("\"\"");
                    return true;
                }
                out = putEscape(out, jsonUnicodeEscape(c));
                out = putEscape(out, jsonUnicodeEscape(*u++));
            } else if ((c == 0x2028 || c == 0x2029) && !isKey) {
                out = putEscape(out, jsonUnicodeEscape(c));
            } else {
                *out++ = char(0xE0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3F));
                *out++ = char(0x80 | (c & 0x3F));
            }
        }
        *out++ = '"';
        position_ = out - data_;
        return true;
    }

    // A line feed, then one level deeper the object with its base64 lines standing flush left.
    bool writeData(const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return true;
        if (depth_ + 1 > kJSONMaxNesting)
            return false;
        const Index base64Length = clvBase64EncodedLength(bytes.size(), kJSONBase64LineLength,
                                                          Index(sizeof(kBase64JSONLineBreak) - 1));
        const Index fixed = Index(sizeof(kJSONDataOpening) + sizeof(kJSONDataClosing)) + 2 * (depth_ + 1) + 4;
        if (!makeRoom(base64Length + fixed, std::max(kJSONGrowStep, base64Length + 65536)))
            return false;
        put('\n');
        ++depth_;
        putIndent();
        putText(kJSONDataOpening);
        clvBase64EncodeJSON(bytes, std::span<char>(data_ + position_, std::size_t(base64Length)), kJSONBase64LineLength, position_);
        putText(kJSONDataClosing);
        putIndent();
        put('}');
        --depth_;
        return true;
    }

    bool openContainer(char bracket)
    {
        if (depth_ + 1 > kJSONMaxNesting || !makeRoom(kJSONContainerRoom, kJSONGrowStep))
            return false;
        put(bracket);
        put('\n');
        ++depth_;
        return true;
    }

    // The closing bracket stands at the members' indentation, not the opening one's.
    bool closeContainer(char bracket)
    {
        if (!writeIndent())
            return false;
        put(bracket);
        --depth_;
        return true;
    }

    bool endItem(bool comma)
    {
        if (!makeRoom(2, kJSONGrowStep))
            return false;
        if (comma)
            put(',');
        put('\n');
        return !sink_ || position_ < chunk_ || flush();
    }

    bool flush()
    {
        const std::string_view chunk(data_, std::size_t(position_));
        if (chunk.find(kJSONGraphicIDMember) != std::string_view::npos)
            flushedGraphicID_ = jsonFailedGraphicID(chunk);
        position_ = 0;
        return sink_->write(chunk.data(), chunk.size());
    }

    bool writeIndent()
    {
        if (!makeRoom(depth_ + 1, kJSONGrowStep))
            return false;
        putIndent();
        return true;
    }

    // The index of the last item whose value has content, -1 when none has.
    template<typename ValueAt>
    Index lastWithContent(std::size_t count, ValueAt valueAt) const
    {
        for (Index i = Index(count) - 1; i >= 0; --i) {
            if (jsonHasContentAt(valueAt(i), depth_))
                return i;
        }
        return -1;
    }

    bool makeRoom(Index needed, Index step)
    {
        const Index free = output_.size() - position_;
        if (free >= needed)
            return true;
        const Index growth = std::max(step, needed - free);
        if (growth > std::numeric_limits<qsizetype>::max() / 2 - output_.size())
            return false;
        try {
            // Qt rounds the allocation up geometrically, so these steps cost amortised linear time.
            output_.resize(output_.size() + growth);
        } catch (const std::bad_alloc &) {
            return false;
        }
        data_ = output_.data();
        return true;
    }

    void put(char c) { data_[position_++] = c; }
    template<std::size_t N>
    void putText(const char (&text)[N])
    {
        std::memcpy(data_ + position_, text, N - 1);
        position_ += Index(N - 1);
    }
    // Indents are a few tabs: a plain loop beats a call to memset.
    void putIndent()
    {
        char *out = data_ + position_;
        for (int i = 0; i < depth_; ++i)
            out[i] = '\t';
        position_ += depth_;
    }
    static char *putEscape(char *out, const JsonEscape &escape)
    {
        std::memcpy(out, escape.text.data(), escape.length);
        return out + escape.length;
    }

    QByteArray &output_;
    ByteSink *sink_;
    Index chunk_;
    char *data_ = output_.isEmpty() ? nullptr : output_.data();
    Index position_ = 0;
    int depth_ = 0;
    QString flushedGraphicID_;
};

// The first eight characters of the last "GraphicID" value in the text written so far, which names
// the graphic whose writing failed.
QString jsonFailedGraphicID(std::string_view written)
{
    const std::size_t key = written.rfind(kJSONGraphicIDMember);
    if (key == std::string_view::npos)
        return QString::fromLatin1(kJSONUnknownGraphicID);
    const std::string_view rest = written.substr(key + sizeof(kJSONGraphicIDMember) - 1);
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos && rest.size() < 8)
        return QString::fromLatin1(kJSONUnknownGraphicID);
    const std::string_view value = rest.substr(0, std::min<std::size_t>({quote, rest.size(), 8}));
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

CLVError jsonWriteError(const QString &graphicID)
{
    return CLVError(CLVErrorCode::JSON, clvLocalizedString(QString::fromLatin1(kJSONWriteFailureDescription)),
                    clvLocalizedString(QString::fromLatin1(kJSONWriteFailureReason)) + graphicID,
                    clvLocalizedString(QString::fromLatin1(kJSONWriteFailureSuggestion)));
}

} // namespace

bool jsonHasContent(const PlistValue &value)
{
    return jsonHasContentAt(value, 0);
}

bool jsonDataWithDictionary(const PlistDictionary &dictionary, QByteArray &output, CLVError *error)
{
    JsonTextWriter writer(output, nullptr);
    if (!writer.writeTopDictionary(dictionary)) {
        if (error && error->isNull()) {
            const Index written = std::min<Index>(writer.position(), output.size());
            *error = jsonWriteError(jsonFailedGraphicID(std::string_view(output.constData(), std::size_t(written))));
        }
        return false;
    }
    output.resize(writer.position());
    return true;
}

bool jsonWriteDictionary(const PlistDictionary &dictionary, ByteSink &sink, CLVError *error)
{
    return jsonWriteStreamed(PlistStreamedValue{PlistValue(dictionary), {}, nullptr}, sink, error);
}

bool jsonWriteStreamed(const PlistStreamedValue &root, ByteSink &sink, CLVError *error)
{
    // Left unfilled: the writer reads back only what it wrote, and a small drawing's text touches
    // a few of the buffer's pages where filling it would touch them all.
    QByteArray buffer(qsizetype(std::min<std::size_t>(sink.chunkBytes(), kByteSinkChunkBytes)) + kJSONContainerRoom,
                      Qt::Uninitialized);
    JsonTextWriter writer(buffer, &sink);
    if (writer.writeTopStreamed(root) && writer.finish())
        return true;
    if (error && error->isNull() && !sink.failed()) {
        const Index written = std::min<Index>(writer.position(), buffer.size());
        const std::string_view unflushed(buffer.constData(), std::size_t(written));
        *error = jsonWriteError(unflushed.find(kJSONGraphicIDMember) == std::string_view::npos && !writer.flushedGraphicID().isEmpty()
                                    ? writer.flushedGraphicID()
                                    : jsonFailedGraphicID(unflushed));
    }
    return false;
}

bool jsonDataWithArray(const PlistArray &array, QByteArray &output)
{
    JsonTextWriter writer(output, nullptr);
    if (!writer.writeTopArray(array))
        return false;
    output.resize(writer.position());
    return true;
}

} // namespace velloran
