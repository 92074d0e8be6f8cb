// The property-list value tree: dictionaries, arrays, strings, integers, reals, booleans, dates
// and data, as the stored documents, settings and clipboard contents hold them. Containers are
// implicitly shared (a copy costs a reference-count increment; a change detaches), and each is
// one heap block holding its elements inline; a dictionary is one sorted array of entries, so a
// tree of a hundred thousand graphics carries no per-node maps. An empty container allocates
// nothing; reserve sizes the block once, and appending past it doubles it. Copies may be read
// and released on several threads at once; changing one container needs the usual exclusion.
#pragma once

#include "platform/Types.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <span>
#include <utility>
#include <variant>

namespace velloran {

class ByteSink;
class PlistValue;
class PlistArray;
class PlistDictionary;
struct PlistBlockHeader;

class PlistArray {
public:
    PlistArray() noexcept = default;
    PlistArray(const PlistArray &other) noexcept;
    PlistArray(PlistArray &&other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    PlistArray &operator=(const PlistArray &other) noexcept;
    PlistArray &operator=(PlistArray &&other) noexcept
    {
        std::swap(d_, other.d_);
        return *this;
    }
    ~PlistArray();

    [[nodiscard]] Index count() const;
    [[nodiscard]] bool isEmpty() const { return count() == 0; }
    // Out of range answers a shared none value.
    [[nodiscard]] const PlistValue &at(Index index) const;
    void append(PlistValue value);
    // Indexes out of range change nothing (insert takes 0 to count).
    void insert(Index index, PlistValue value);
    void replace(Index index, PlistValue value);
    void removeAt(Index index);
    void reserve(Index count);
    [[nodiscard]] std::span<const PlistValue> values() const;
    [[nodiscard]] std::span<const PlistValue>::iterator begin() const;
    [[nodiscard]] std::span<const PlistValue>::iterator end() const;

    friend bool operator==(const PlistArray &a, const PlistArray &b);

private:
    PlistBlockHeader *d_ = nullptr;
};

class PlistDictionary {
public:
    using Entry = std::pair<QString, PlistValue>;

    PlistDictionary() noexcept = default;
    PlistDictionary(const PlistDictionary &other) noexcept;
    PlistDictionary(PlistDictionary &&other) noexcept : d_(std::exchange(other.d_, nullptr)) {}
    PlistDictionary &operator=(const PlistDictionary &other) noexcept;
    PlistDictionary &operator=(PlistDictionary &&other) noexcept
    {
        std::swap(d_, other.d_);
        return *this;
    }
    ~PlistDictionary();

    [[nodiscard]] Index count() const;
    [[nodiscard]] bool isEmpty() const { return count() == 0; }
    [[nodiscard]] bool contains(QStringView key) const;
    // A missing key answers a shared none value.
    [[nodiscard]] const PlistValue &value(QStringView key) const;
    // Adds or replaces. Keys added in order are appended; others shift the entries after them.
    void insert(const QString &key, PlistValue value);
    void remove(QStringView key);
    void reserve(Index count);
    // Entries in key order (the order the XML form writes them).
    [[nodiscard]] std::span<const Entry> entries() const;
    [[nodiscard]] std::span<const Entry>::iterator begin() const;
    [[nodiscard]] std::span<const Entry>::iterator end() const;

    friend bool operator==(const PlistDictionary &a, const PlistDictionary &b);

private:
    PlistBlockHeader *d_ = nullptr;
};

class PlistValue {
public:
    enum class Type : std::uint8_t { None, Dictionary, Array, String, Integer, Real, Boolean, Date, Data };

    PlistValue() = default;
    PlistValue(PlistDictionary dictionary);
    PlistValue(PlistArray array);
    // Scalars are made by name, so that an int, a bool or a char pointer cannot pick the wrong kind.
    [[nodiscard]] static PlistValue string(QString text);
    [[nodiscard]] static PlistValue integer(std::int64_t value);
    [[nodiscard]] static PlistValue real(double value);
    [[nodiscard]] static PlistValue boolean(bool value);
    [[nodiscard]] static PlistValue date(QDateTime value);
    [[nodiscard]] static PlistValue data(QByteArray bytes);

    [[nodiscard]] Type type() const;
    [[nodiscard]] bool isNone() const { return type() == Type::None; }
    [[nodiscard]] bool isDictionary() const { return type() == Type::Dictionary; }
    [[nodiscard]] bool isArray() const { return type() == Type::Array; }
    [[nodiscard]] bool isString() const { return type() == Type::String; }

    // Each answers the held value, or an empty/zero value of its kind when the type differs.
    [[nodiscard]] const PlistDictionary &toDictionary() const;
    [[nodiscard]] const PlistArray &toArray() const;
    [[nodiscard]] QString toString() const;
    [[nodiscard]] std::int64_t toInteger() const;
    [[nodiscard]] double toReal() const;
    [[nodiscard]] bool toBoolean() const;
    [[nodiscard]] QDateTime toDate() const;
    [[nodiscard]] QByteArray toData() const;

    friend bool operator==(const PlistValue &a, const PlistValue &b);

private:
    struct Real {
        double value;
        friend bool operator==(Real a, Real b) { return a.value == b.value; }
    };
    std::variant<std::monostate, PlistDictionary, PlistArray, QString, std::int64_t, Real, bool, QDateTime, QByteArray> v_;
};

// Defined once PlistValue is complete: clang instantiates span's iterators eagerly.
inline std::span<const PlistValue>::iterator PlistArray::begin() const { return values().begin(); }
inline std::span<const PlistValue>::iterator PlistArray::end() const { return values().end(); }
inline std::span<const PlistDictionary::Entry>::iterator PlistDictionary::begin() const { return entries().begin(); }
inline std::span<const PlistDictionary::Entry>::iterator PlistDictionary::end() const { return entries().end(); }

enum class PlistFormat : std::uint8_t { Xml, Binary };

// What both forms hold: containers nested at most 512 deep, strings without NUL characters,
// dates in the years 0 to 9999 (milliseconds in the binary form, whole seconds in XML, which
// writes the second a moment falls in), and no UID values of keyed archives.

// Reads either form (told apart by the leading bytes; *format is set on success). Malformed,
// truncated or over-large input, and values outside the above, answer a none value with a
// message in *error; it never crashes. Safe on worker threads.
[[nodiscard]] PlistValue plistFromData(const QByteArray &bytes, PlistFormat *format = nullptr, QString *error = nullptr);
// The same for a keyed archive: the binary form's UID values (object references) are read as the
// XML form writes them, a dictionary whose one key "CF$UID" holds the number.
[[nodiscard]] PlistValue plistFromArchiveData(const QByteArray &bytes, PlistFormat *format = nullptr,
                                              QString *error = nullptr);
// Answers empty bytes with a message in *error when the value cannot be written (a none value
// anywhere in it, or a value outside the above). XML is written with the standard declaration
// and document type, keys in order, tab-indented.
[[nodiscard]] QByteArray plistToData(const PlistValue &value, PlistFormat format, QString *error = nullptr);
// The same bytes handed to sink a chunk at a time as they are made, so that they never stand in
// memory whole. False with a message in *error when the value cannot be written or the sink
// refuses bytes (sink.failed() then tells which); the writer stops at the first of either, and
// what the sink took by then is no property list.
bool plistWrite(const PlistValue &value, PlistFormat format, ByteSink &sink, QString *error = nullptr);

} // namespace velloran
