// The typedstream grammar. A value is written after a head byte: a small number stands for
// itself, and the bytes 80 to 91 are tags (a 2- or 4-byte number follows, a float follows, a new
// literal string or object follows, nil, the end of an object). Reference numbers start at the
// byte 92, so that early references fit in the head. Literal strings that may be shared (type
// encodings, class names, the text of C strings) go into one table; objects, classes and C
// strings into another, numbered in the order they start.
#include "model/archive/TypedstreamObjects.h"

#include <QByteArrayView>

#include <bit>
#include <cstring>
#include <variant>

namespace velloran {

namespace {

// Heads are compared as signed bytes, so these tags are negative: -127 is the byte 81 in hex and
// -111 is 91. A byte inside the range from first to last tag never stands for itself, even where
// no tag is named for it here; readInteger refuses such a byte.
constexpr std::int8_t kTypedstreamTagInt16 = -127;
constexpr std::int8_t kTypedstreamTagInt32 = -126;
constexpr std::int8_t kTypedstreamTagFloat = -125;
constexpr std::int8_t kTypedstreamTagNew = -124;
constexpr std::int8_t kTypedstreamTagNil = -123;
constexpr std::int8_t kTypedstreamTagEndOfObject = -122;
constexpr std::int8_t kTypedstreamFirstTag = -128;
constexpr std::int8_t kTypedstreamLastTag = -111;
// This is -110, the byte 92 in hex. The head -110 therefore names entry 0 of a table, -107 entry
// 3, and 127, the highest one-byte head, entry 237. Later entries need the 2- or 4-byte form, from
// which the same base is subtracted.
constexpr std::int64_t kTypedstreamFirstReference = kTypedstreamLastTag + 1;
constexpr std::uint8_t kTypedstreamStreamerVersion = 4;
constexpr QByteArrayView kTypedstreamBigEndianSignature("typedstream");
constexpr QByteArrayView kTypedstreamLittleEndianSignature("streamtyped");

// Thrown inside the reader only; the entry turns it into the answer's reason.
struct TypedstreamFault {
    QString reason;
};

// Being noreturn, it can end a function that returns a value, as in readInteger, without a return
// statement after it.
[[noreturn]] void typedstreamFail(const char *reason)
{
    throw TypedstreamFault{QString::fromLatin1(reason)};
}

// Splits a type encoding into the encodings of its single types.
class TypedstreamEncodingParser {
public:
    explicit TypedstreamEncodingParser(QByteArrayView text)
        : text_(text)
    {
    }

    // Gives one entry per value to read: "cff" becomes "c", "f", "f", while "i[12f]" becomes "i"
    // and "[12f]", since a bracketed type stays whole. Each entry is an owned copy, so the list
    // outlives both the parser and the text it looks at.
    std::vector<QByteArray> splitAll()
    {
        std::vector<QByteArray> types;
        while (at_ < text_.size()) {
            const qsizetype start = at_;
            skipOne(0);
            types.emplace_back(text_.sliced(start, at_ - start).toByteArray());
        }
        return types;
    }

private:
    // Moves at_ past exactly one complete type, calling itself for what arrays and structs
    // contain. An encoding that gets through has matching brackets and known type letters, which
    // readValue, typedstreamArrayParts and typedstreamStructFields rely on instead of checking
    // again.
    void skipOne(int depth)
    {
        if (depth > TypedstreamLimits::kMaxEncodingDepth)
            typedstreamFail("A type encoding is nested too deeply.");
        if (at_ >= text_.size())
            typedstreamFail("A type encoding ends early.");
        const char c = text_[at_++];
        // strchr also finds the terminator of its list, so without the second test a zero byte in
        // the encoding would pass as a type.
        if (std::strchr("cCsSiIlLqQfdB*%:+#@!", c) && c != '\0')
            return;
        if (c == '[') {
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9')
                ++at_;
            // The element type is required: in "[12]" this call meets the closing bracket and
            // fails as an unknown type.
            skipOne(depth + 1);
            expect(']');
            return;
        }
        if (c == '{') {
            while (at_ < text_.size() && text_[at_] != '=' && text_[at_] != '}')
                ++at_;
            // A struct may have a name alone, as in "{name}"; it is accepted and later read as a
            // struct without members.
            if (at_ < text_.size() && text_[at_] == '=') {
                ++at_;
                while (at_ < text_.size() && text_[at_] != '}')
                    skipOne(depth + 1);
            }
            expect('}');
            return;
        }
        typedstreamFail("A type encoding names an unknown type.");
    }

    void expect(char c)
    {
        if (at_ >= text_.size() || text_[at_] != c)
            typedstreamFail("A type encoding is malformed.");
        ++at_;
    }

    QByteArrayView text_;
    qsizetype at_ = 0;
};

// The element count and element encoding of "[12f]".
std::pair<std::uint64_t, QByteArray> typedstreamArrayParts(const QByteArray &encoding)
{
    // Index 0 is the opening bracket, which the encoding parser has already checked. For "[12f]"
    // the digits end at index 3, so the result is 12 and "f". Without digits the count is 0.
    qsizetype at = 1;
    std::uint64_t count = 0;
    while (at < encoding.size() && encoding[at] >= '0' && encoding[at] <= '9') {
        count = count * 10 + std::uint64_t(encoding[at] - '0');
        // Checked after each digit, so the multiplication cannot overflow 64 bits however many
        // digits follow.
        if (count > std::uint64_t(1) << 31)
            typedstreamFail("An array is longer than any stream.");
        ++at;
    }
    return {count, encoding.mid(at, encoding.size() - at - 1)};
}

// The field encodings of "{name=ff}".
std::vector<QByteArray> typedstreamStructFields(const QByteArray &encoding)
{
    // The first equals sign belongs to the outer struct, even when a field is a struct with its
    // own. In "{name=ff}" it is at index 5 of 9 characters, leaving the two characters "ff" before
    // the closing brace.
    const qsizetype equals = encoding.indexOf('=');
    if (equals < 0)
        return {};
    return TypedstreamEncodingParser(QByteArrayView(encoding).sliced(equals + 1, encoding.size() - equals - 2))
        .splitAll();
}

// Reads one stream from front to back. The position, byte order and both tables carry over from
// value to value, and a reference means an entry by its place in a table. Values must therefore be
// read in stream order, and even one the caller has no use for must be read in full.
class TypedstreamReader {
public:
    explicit TypedstreamReader(const QByteArray &data)
        : data_(data)
    {
    }

    std::vector<TypedstreamGroup> readAll()
    {
        // The header comes first because it settles the byte order for every number of more than
        // one byte.
        readHeader();
        std::vector<TypedstreamGroup> groups;
        // Top-level groups have no end mark; they run until the data is used up. A stream with
        // only a header gives an empty list, not a failure.
        while (at_ < data_.size())
            groups.push_back(readGroup(readHead()));
        return groups;
    }

private:
    using TableEntry = std::variant<std::shared_ptr<TypedstreamObject>, std::shared_ptr<const TypedstreamClass>, QByteArray>;

    void need(qsizetype count) const
    {
        // Comparing with the bytes left, instead of adding count to at_, keeps a huge length read
        // from the stream from overflowing.
        if (count < 0 || count > data_.size() - at_)
            typedstreamFail("The stream ends early.");
    }

    // The view points into data_, so whatever is kept beyond the call is copied by the callers
    // with toByteArray.
    QByteArrayView take(qsizetype count)
    {
        need(count);
        const QByteArrayView bytes = QByteArrayView(data_).sliced(at_, count);
        at_ += count;
        return bytes;
    }

    std::int8_t readHead() { return std::int8_t(take(1)[0]); }

    std::uint64_t readRaw(int width)
    {
        const QByteArrayView bytes = take(width);
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i) {
            // The bytes 01 02 give 258 in a big-endian stream (01 shifted by 8) and 513 in a
            // little-endian one (02 shifted by 8).
            const int shift = 8 * (bigEndian_ ? width - 1 - i : i);
            value |= std::uint64_t(std::uint8_t(bytes[i])) << shift;
        }
        return value;
    }

    std::int64_t readInteger(std::int8_t head, bool isSigned)
    {
        // A head outside the tag range is the number itself: the byte FF in hex is -1 when signed
        // and 255 when unsigned. Unsigned values 128 to 145 share their bytes with the tags, so
        // they can only come in a longer form.
        if (head < kTypedstreamFirstTag || head > kTypedstreamLastTag)
            return isSigned ? head : std::int64_t(std::uint8_t(head));
        if (head == kTypedstreamTagInt16) {
            const auto raw = std::uint16_t(readRaw(2));
            return isSigned ? std::int64_t(std::int16_t(raw)) : std::int64_t(raw);
        }
        if (head == kTypedstreamTagInt32) {
            const auto raw = std::uint32_t(readRaw(4));
            return isSigned ? std::int64_t(std::int32_t(raw)) : std::int64_t(raw);
        }
        typedstreamFail("A number starts with a tag that is no number.");
    }

    double readReal(std::int8_t head, bool isDouble)
    {
        // A real may be written as an integer: the single head 12 reads as 12.0. Only the float
        // tag is followed by a floating-point pattern, 8 bytes for a double and 4 for a float.
        if (head != kTypedstreamTagFloat)
            return double(readInteger(head, true));
        if (isDouble)
            return std::bit_cast<double>(readRaw(8));
        return double(std::bit_cast<float>(std::uint32_t(readRaw(4))));
    }

    void readHeader()
    {
        const QByteArrayView start = take(2);
        if (std::uint8_t(start[0]) != kTypedstreamStreamerVersion)
            typedstreamFail("The data is no typedstream of a known version.");
        const QByteArrayView signature = take(std::uint8_t(start[1]));
        if (signature == kTypedstreamBigEndianSignature)
            bigEndian_ = true;
        else if (signature != kTypedstreamLittleEndianSignature)
            typedstreamFail("The data has no typedstream signature.");
        // It still has to be read to reach the first group, and only after bigEndian_ is set,
        // since it may take the 2- or 4-byte form.
        readInteger(readHead(), false); // the system version, which changes nothing we read
    }

    // Reads a length and then that many bytes, without entering the text in a table. Nil gives
    // none, which differs from a string of length 0.
    std::optional<QByteArray> readUnsharedString(std::int8_t head)
    {
        if (head == kTypedstreamTagNil)
            return std::nullopt;
        const std::int64_t length = readInteger(head, false);
        return take(qsizetype(length)).toByteArray();
    }

    std::optional<QByteArray> readSharedString(std::int8_t head)
    {
        if (head == kTypedstreamTagNil)
            return std::nullopt;
        if (head == kTypedstreamTagNew) {
            std::optional<QByteArray> text = readUnsharedString(readHead());
            if (!text)
                typedstreamFail("A shared string is nil inside.");
            // Every new literal takes the next number, even when its text equals an earlier one,
            // because later references count the literals as written.
            strings_.push_back(*text);
            return text;
        }
        const std::int64_t index = readInteger(head, true) - kTypedstreamFirstReference;
        if (index < 0 || std::uint64_t(index) >= strings_.size())
            typedstreamFail("A string reference names no string.");
        // Returned as a copy, since strings_ may move its entries when the next literal is added.
        return strings_[std::size_t(index)];
    }

    // The reference returned points into objects_ and holds only until the next entry is added, so
    // callers copy what they need at once. The entry may be of any of the three kinds; the caller
    // checks which.
    const TableEntry &referenced(std::int8_t head)
    {
        const std::int64_t index = readInteger(head, true) - kTypedstreamFirstReference;
        if (index < 0 || std::uint64_t(index) >= objects_.size())
            typedstreamFail("An object reference names no object.");
        return objects_[std::size_t(index)];
    }

    std::shared_ptr<const TypedstreamClass> readClass(std::int8_t head)
    {
        // A chain of literal classes, each followed by its superclass, ends at nil or at a
        // class read before; the chain's classes are numbered in the order they were written.
        std::vector<std::pair<QByteArray, std::int64_t>> literal;
        while (head == kTypedstreamTagNew) {
            const std::optional<QByteArray> name = readSharedString(readHead());
            if (!name)
                typedstreamFail("A class has no name.");
            literal.emplace_back(*name, readInteger(readHead(), true));
            if (literal.size() > std::size_t(TypedstreamLimits::kMaxDepth))
                typedstreamFail("A class chain is longer than any class hierarchy.");
            head = readHead();
        }
        // A reference that ends the chain is resolved before the chain's own classes enter the
        // table, so it can only name a class from earlier in the stream.
        std::shared_ptr<const TypedstreamClass> superclass;
        if (head != kTypedstreamTagNil) {
            const auto *known = std::get_if<std::shared_ptr<const TypedstreamClass>>(&referenced(head));
            if (!known)
                typedstreamFail("A class reference names something that is no class.");
            superclass = *known;
        }
        std::vector<std::shared_ptr<const TypedstreamClass>> made(literal.size());
        // Built from the last class back to the first, because each record needs its finished
        // superclass. For a chain A, B, C ended by nil, C is made first and A last; A is returned,
        // while the table receives A, B, C in that order.
        for (std::size_t i = literal.size(); i-- > 0;) {
            superclass = std::make_shared<const TypedstreamClass>(
                TypedstreamClass{literal[i].first, literal[i].second, superclass});
            made[i] = superclass;
        }
        for (const auto &classRecord : made)
            objects_.emplace_back(classRecord);
        return superclass;
    }

    // Nil and references return early without adding a nesting level. A reference shares the
    // object already read, so the result can hold one object in several places.
    TypedstreamValue readObject(std::int8_t head)
    {
        TypedstreamValue value;
        if (head == kTypedstreamTagNil)
            return value;
        value.kind = TypedstreamValue::Kind::Object;
        if (head != kTypedstreamTagNew) {
            const auto *object = std::get_if<std::shared_ptr<TypedstreamObject>>(&referenced(head));
            // An object still being read has no class yet: referring to it would make a cycle.
            if (!object || !(*object)->classRecord)
                typedstreamFail("An object reference names no finished object.");
            value.object = *object;
            return value;
        }
        DepthGuard guard(*this);
        // The object takes its number before its class is read.
        const std::size_t slot = objects_.size();
        // In an empty table, an object whose class A has superclass B becomes entry 0, A entry 1
        // and B entry 2. Without this placeholder the classes would take the object's number and
        // every later reference would be off.
        objects_.emplace_back(std::shared_ptr<TypedstreamObject>());
        auto object = std::make_shared<TypedstreamObject>();
        std::vector<TypedstreamGroup> groups;
        const std::shared_ptr<const TypedstreamClass> classRecord = readClass(readHead());
        if (!classRecord)
            typedstreamFail("An object has no class.");
        // Must come before the groups are read: a reference inside them back to this object looks
        // at its classRecord, and the placeholder is a null pointer. The slot is kept as an index
        // because readClass may have moved the table's entries.
        objects_[slot] = std::shared_ptr<TypedstreamObject>(object);
        // The loop also consumes the end tag, leaving at_ at the first byte after the object.
        for (std::int8_t next = readHead(); next != kTypedstreamTagEndOfObject; next = readHead())
            groups.push_back(readGroup(next));
        object->groups = std::move(groups);
        object->classRecord = classRecord; // now finished: later references may name it
        value.object = object;
        return value;
    }

    // The encoding is itself a shared string, so a repeated "cff" costs only a reference head the
    // second time. One value is read per type in it, hence a group has at least one value.
    TypedstreamGroup readGroup(std::int8_t head)
    {
        const std::optional<QByteArray> encoding = readSharedString(head);
        if (!encoding || encoding->isEmpty())
            typedstreamFail("A group of values has no type encoding.");
        TypedstreamGroup group;
        group.encoding = *encoding;
        for (const QByteArray &type : TypedstreamEncodingParser(*encoding).splitAll())
            group.values.push_back(readValue(type));
        return group;
    }

    TypedstreamValue readValue(const QByteArray &type)
    {
        // Counts over the whole stream, including array elements and struct members, so nesting
        // does not get around the cap. An array of characters counts once, as it is read in one
        // piece.
        if (++valueCount_ > TypedstreamLimits::kMaxValues)
            typedstreamFail("The stream holds more values than any drawing.");
        TypedstreamValue value;
        const char code = type[0];
        switch (code) {
        case 'c':
        case 'C':
        case 'B':
            value.kind = TypedstreamValue::Kind::Integer;
            // These types are one raw byte without a head, so the bytes that are tags elsewhere
            // are plain values here.
            value.integer = code == 'c' ? std::int64_t(std::int8_t(take(1)[0])) : std::int64_t(std::uint8_t(take(1)[0]));
            return value;
        case 's':
        case 'i':
        case 'l':
        case 'q':
        case 'S':
        case 'I':
        case 'L':
        case 'Q':
            value.kind = TypedstreamValue::Kind::Integer;
            value.integer = readInteger(readHead(), code == 's' || code == 'i' || code == 'l' || code == 'q');
            return value;
        case 'f':
        case 'd':
            value.kind = TypedstreamValue::Kind::Real;
            value.real = readReal(readHead(), code == 'd');
            return value;
        case '+':
            return bytesValue(readUnsharedString(readHead()));
        case '%':
        case ':':
            return bytesValue(readSharedString(readHead()));
        case '*':
            return readCString(readHead());
        case '#':
            value.classRecord = readClass(readHead());
            value.kind = value.classRecord ? TypedstreamValue::Kind::Class : TypedstreamValue::Kind::Nil;
            return value;
        case '@':
            return readObject(readHead());
        case '!':
            value.kind = TypedstreamValue::Kind::Ignored;
            return value;
        case '[':
            return readArray(type);
        default: // '{', as the encoding parser allows nothing else
            return readStruct(type);
        }
    }

    // Maps a missing string to a value left at its default kind, and an empty one to Bytes with no
    // content.
    static TypedstreamValue bytesValue(std::optional<QByteArray> bytes)
    {
        TypedstreamValue value;
        if (bytes) {
            value.kind = TypedstreamValue::Kind::Bytes;
            value.bytes = std::move(*bytes);
        }
        return value;
    }

    TypedstreamValue readCString(std::int8_t head)
    {
        if (head == kTypedstreamTagNil)
            return {};
        if (head == kTypedstreamTagNew) {
            std::optional<QByteArray> text = readSharedString(readHead());
            if (!text)
                typedstreamFail("A C string is nil inside.");
            // A new C string takes a number here besides its text's place in strings_. When the
            // text was shared before, the new tag is followed by a string reference, and the C
            // string still gets its own object number.
            objects_.emplace_back(*text);
            return bytesValue(std::move(text));
        }
        const auto *text = std::get_if<QByteArray>(&referenced(head));
        if (!text)
            typedstreamFail("A C string reference names something that is no string.");
        return bytesValue(*text);
    }

    TypedstreamValue readArray(const QByteArray &type)
    {
        const auto [count, element] = typedstreamArrayParts(type);
        TypedstreamValue value;
        // Characters are stored as raw bytes without heads, so the whole run is taken at once, and
        // need checks its length against the data.
        if (element == "c" || element == "C") {
            value.kind = TypedstreamValue::Kind::Bytes;
            value.bytes = take(qsizetype(count)).toByteArray();
            return value;
        }
        DepthGuard guard(*this);
        // Every element but "!" takes a byte at least: a longer array cannot be in the data. An
        // array of "!" takes none, and is held to the value cap before any is made.
        if (count > std::uint64_t(data_.size() - at_) && element != "!")
            typedstreamFail("An array is longer than the data left.");
        if (count > TypedstreamLimits::kMaxValues)
            typedstreamFail("The stream holds more values than any drawing.");
        value.kind = TypedstreamValue::Kind::Array;
        for (std::uint64_t i = 0; i < count; ++i)
            value.members.push_back(readValue(element));
        return value;
    }

    TypedstreamValue readStruct(const QByteArray &type)
    {
        DepthGuard guard(*this);
        TypedstreamValue value;
        value.kind = TypedstreamValue::Kind::Struct;
        for (const QByteArray &field : typedstreamStructFields(type))
            value.members.push_back(readValue(field));
        return value;
    }

    // Holds one nesting level for as long as an object, array or struct is being read, and gives
    // it back on every way out of the scope. The cap bounds the recursion through readValue.
    struct DepthGuard {
        explicit DepthGuard(TypedstreamReader &reader)
            : reader_(reader)
        {
            if (++reader_.depth_ > TypedstreamLimits::kMaxDepth)
                typedstreamFail("Objects are nested too deeply.");
        }
        ~DepthGuard() { --reader_.depth_; }
        DepthGuard(const DepthGuard &) = delete;
        DepthGuard &operator=(const DepthGuard &) = delete;
        TypedstreamReader &reader_;
    };

    const QByteArray &data_;
    qsizetype at_ = 0;
    bool bigEndian_ = false;
    int depth_ = 0;
    // Never reset while reading: the cap applies to the stream, not to a group.
    std::uint64_t valueCount_ = 0;
    std::vector<QByteArray> strings_;
    // One numbering for three kinds of entry; the variant lets a reference to the wrong kind be
    // refused.
    std::vector<TableEntry> objects_;
};

} // namespace

// Matches the object's own class or any superclass, so a subclass of the class asked for is
// accepted too. Without a class record the answer is false.
bool TypedstreamObject::isKindOf(const char *className) const
{
    for (const TypedstreamClass *record = classRecord.get(); record; record = record->superclass.get()) {
        if (record->name == className)
            return true;
    }
    return false;
}

// All or nothing: when a later group fails, those already read are dropped. *error is written only
// on failure and may be left out.
std::optional<std::vector<TypedstreamGroup>> readTypedstreamGroups(const QByteArray &data, QString *error)
{
    try {
        return TypedstreamReader(data).readAll();
    } catch (const TypedstreamFault &fault) {
        if (error)
            *error = fault.reason;
    } catch (const std::bad_alloc &) {
        // Running out of memory is reported like a malformed stream, so the caller gets a reason
        // instead of an exception.
        if (error)
            *error = QStringLiteral("The stream needs more memory than there is.");
    }
    return std::nullopt;
}

} // namespace velloran
