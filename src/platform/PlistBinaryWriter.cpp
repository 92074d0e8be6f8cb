// Writes the binary form in one pass over the tree: equal scalars and strings are stored once (as
// other writers of the form do), and children are written before their container so that every
// reference is known when the container is written. The layout (object order, widths, trailer)
// is a file format: the stored files in tests/platform/data/golden pin it.
//
// A streamed value (PlistStream.h) is written in the same order, each element as it is made;
// its source tells the object count up front.
//
// Objects are gathered in a buffer that goes to the sink whenever it holds a chunk, before the
// next object starts; offsets count from the start of the file, whatever has gone out already.
#include "platform/ByteSink.h"
#include "platform/PlistCodec_p.h"
#include "platform/PlistStream.h"

#include <QHash>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace velloran {


namespace {

constexpr std::uint64_t kPlistBinaryNoObject = ~std::uint64_t(0);

int plistByteWidth(std::uint64_t largest)
{
    if (largest <= 0xFF)
        return 1;
    if (largest <= 0xFFFF)
        return 2;
    if (largest <= 0xFFFFFFFF)
        return 4;
    return 8;
}

// Equal strings are written once. An open-addressing table of (hash, object) pairs: probing
// compares hashes, and only an equal hash compares the characters, which QHash would compare at
// every probe (a cache miss each, over millions of strings).
//
// The table keeps its own copy of each string, since a streamed element is gone once written:
// one byte a character when every character fits in one, packed into large blocks, which takes
// half the memory of the strings themselves and no allocation per string.
class PlistStringTable {
public:
    // The object already written for text, or kPlistBinaryNoObject after noting that object will
    // be written for it.
    std::uint64_t findOrAdd(const QString &text, std::uint64_t object)
    {
        if (2 * (used_ + 1) > slots_.size())
            rehash(std::max<std::size_t>(1024, 2 * slots_.size()));
        const std::size_t hash = qHash(QStringView(text), 0) | 1; // 0 marks an empty slot
        const std::size_t mask = slots_.size() - 1;
        const bool narrow = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x100; });
        for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
            Slot &slot = slots_[at];
            if (slot.hash == 0) {
                slot = {hash, object, keep(text, narrow), std::uint64_t(text.size()), narrow};
                ++used_;
                return kPlistBinaryNoObject;
            }
            if (slot.hash == hash && same(slot, text, narrow))
                return slot.object;
        }
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

    struct Slot {
        std::size_t hash = 0;
        std::uint64_t object = 0;
        const char *characters = nullptr;
        std::uint64_t length = 0;
        bool narrow = false;
    };

    static bool same(const Slot &slot, const QString &text, bool narrow)
    {
        if (slot.length != std::uint64_t(text.size()) || slot.narrow != narrow)
            return false;
        if (!narrow)
            return std::memcmp(slot.characters, text.utf16(), std::size_t(slot.length) * 2) == 0;
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        for (std::size_t i = 0; i < slot.length; ++i) {
            if (static_cast<unsigned char>(slot.characters[i]) != units[i])
                return false;
        }
        return true;
    }

    const char *keep(const QString &text, bool narrow)
    {
        const std::size_t bytes = std::size_t(text.size()) * (narrow ? 1 : 2);
        if (bytes > kBlockBytes / 4) {
            // A long string takes a block of its own, so that blocks are not left half empty.
            longStrings_.push_back(std::make_unique<char[]>(bytes));
            return copy(longStrings_.back().get(), text, narrow);
        }
        if (blocks_.empty() || blockUsed_ + bytes > kBlockBytes) {
            blocks_.push_back(std::make_unique<char[]>(kBlockBytes));
            blockUsed_ = 0;
        }
        char *out = blocks_.back().get() + blockUsed_;
        blockUsed_ += bytes;
        return copy(out, text, narrow);
    }

    static const char *copy(char *out, const QString &text, bool narrow)
    {
        if (!narrow) {
            std::memcpy(out, text.utf16(), std::size_t(text.size()) * 2);
            return out;
        }
        const char16_t *units = reinterpret_cast<const char16_t *>(text.utf16());
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(units[i]);
        return out;
    }

    void rehash(std::size_t size)
    {
        std::vector<Slot> old(size);
        old.swap(slots_);
        const std::size_t mask = size - 1;
        for (const Slot &slot : old) {
            if (slot.hash == 0)
                continue;
            std::size_t at = slot.hash & mask;
            while (slots_[at].hash != 0)
                at = (at + 1) & mask;
            slots_[at] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    // The last block is the one being filled.
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::vector<std::unique_ptr<char[]>> longStrings_;
    std::size_t blockUsed_ = 0;
};

class PlistBinaryWriter {
public:
    PlistBinaryWriter(int maxDepth, std::uint64_t maxBytes, ByteSink &sink)
        : maxDepth_(maxDepth)
        , maxBytes_(maxBytes)
        , sink_(sink)
        , chunk_(std::max<std::size_t>(1, sink.chunkBytes()))
    {
    }

    bool write(const PlistStreamedValue &root, QString *error);

private:
    bool count(const PlistValue &value, int depth, std::uint64_t *objects);
    std::uint64_t object(const PlistValue &value, int depth);
    std::uint64_t streamed(const PlistStreamedValue &item, int depth);
    std::uint64_t container(bool dictionary, const std::vector<std::uint64_t> &refs);
    std::vector<std::uint64_t> &refsAt(int depth);
    std::uint64_t depthFailure()
    {
        return fail(QStringLiteral("The property list is nested deeper than %1 levels.").arg(maxDepth_));
    }
    std::uint64_t string(const QString &text);
    std::uint64_t scalar(QHash<std::uint64_t, std::uint64_t> &shared, std::uint64_t bits, unsigned char marker);
    std::uint64_t begin();
    [[nodiscard]] std::uint64_t size() const { return written_ + used_; }
    void flushWhenFull();
    char *grow(std::size_t bytes);
    void putByte(unsigned char byte) { *grow(1) = char(byte); }
    void putBigEndian(std::uint64_t value, int width);
    void putMarker(unsigned char kind, std::uint64_t count);
    void putRefs(const std::vector<std::uint64_t> &refs);
    std::uint64_t fail(const QString &reason)
    {
        if (error_.isEmpty())
            error_ = reason;
        return kPlistBinaryNoObject;
    }

    int maxDepth_;
    std::uint64_t maxBytes_;
    ByteSink &sink_;
    std::size_t chunk_;
    int refWidth_ = 1;
    std::string out_; // written through grow(): appending byte by byte costs too much
    std::size_t used_ = 0;
    std::uint64_t written_ = 0; // bytes handed to the sink
    // Offsets within the 4 GiB a file may take.
    std::vector<std::uint32_t> offsets_;
    PlistStringTable strings_;
    QHash<std::uint64_t, std::uint64_t> integers_;
    QHash<std::uint64_t, std::uint64_t> reals_;
    QHash<std::uint64_t, std::uint64_t> dates_;
    QHash<QByteArray, std::uint64_t> data_;
    std::uint64_t booleans_[2] = {kPlistBinaryNoObject, kPlistBinaryNoObject};
    // One list of references per depth, reused; a deque keeps the lists in place as it grows.
    std::deque<std::vector<std::uint64_t>> refs_;
    QString error_;
};

// Counts objects before sharing, an upper bound of the references' range, and enforces the
// depth cap before anything is written.
bool PlistBinaryWriter::count(const PlistValue &value, int depth, std::uint64_t *objects)
{
    if (depth > maxDepth_) {
        depthFailure();
        return false;
    }
    ++*objects;
    if (value.isDictionary()) {
        for (const auto &entry : value.toDictionary()) {
            ++*objects;
            if (!count(entry.second, depth + 1, objects))
                return false;
        }
    } else if (value.isArray()) {
        for (const PlistValue &child : value.toArray()) {
            if (!count(child, depth + 1, objects))
                return false;
        }
    }
    return true;
}

void PlistBinaryWriter::flushWhenFull()
{
    if (used_ < chunk_)
        return;
    if (!sink_.write(out_.data(), used_))
        fail(QStringLiteral("The property list could not be written out."));
    written_ += used_;
    used_ = 0;
}

char *PlistBinaryWriter::grow(std::size_t bytes)
{
    if (used_ + bytes > out_.size())
        out_.resize(std::max(2 * out_.size(), used_ + bytes + 4096));
    char *at = out_.data() + used_;
    used_ += bytes;
    return at;
}

void PlistBinaryWriter::putBigEndian(std::uint64_t value, int width)
{
    char *out = grow(std::size_t(width));
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        out[i] = char(value & 0xFF);
}

// A marker with a count in its low nibble, or followed by an integer object for 15 and more.
void PlistBinaryWriter::putMarker(unsigned char kind, std::uint64_t count)
{
    if (count < 15) {
        putByte(kind | count);
        return;
    }
    putByte(kind | 0x0F);
    const int width = plistByteWidth(count);
    putByte(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3));
    putBigEndian(count, width);
}

void PlistBinaryWriter::putRefs(const std::vector<std::uint64_t> &refs)
{
    for (std::uint64_t ref : refs)
        putBigEndian(ref, refWidth_);
}

// Starts the next object: records its offset and answers its number.
std::uint64_t PlistBinaryWriter::begin()
{
    flushWhenFull();
    offsets_.push_back(std::uint32_t(std::min<std::uint64_t>(size(), kPlistMaxBytes)));
    return offsets_.size() - 1;
}

std::uint64_t PlistBinaryWriter::string(const QString &text)
{
    if (const std::uint64_t shared = strings_.findOrAdd(text, offsets_.size()); shared != kPlistBinaryNoObject)
        return shared;
    if (text.contains(QChar(0)))
        return fail(QStringLiteral("A string holds a NUL character, which property lists cannot store."));
    const std::uint64_t index = begin();
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    putMarker(ascii ? 0x50 : 0x60, std::uint64_t(text.size()));
    char *out = grow(std::size_t(text.size()) * (ascii ? 1 : 2));
    for (QChar c : text) {
        if (!ascii)
            *out++ = char(c.unicode() >> 8);
        *out++ = char(c.unicode() & 0xFF);
    }
    return index;
}

// An eight-byte integer, real or date, shared by its bits.
std::uint64_t PlistBinaryWriter::scalar(QHash<std::uint64_t, std::uint64_t> &shared, std::uint64_t bits, unsigned char marker)
{
    if (const auto it = shared.constFind(bits); it != shared.constEnd())
        return *it;
    const std::uint64_t index = begin();
    if (marker == 0x10) {
        // Integers are as narrow as their value allows; negative ones always take eight bytes.
        const int width = std::int64_t(bits) < 0 ? 8 : plistByteWidth(bits);
        putByte(0x10 | (width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3));
        putBigEndian(bits, width);
    } else {
        putByte(marker);
        putBigEndian(bits, 8);
    }
    shared.insert(bits, index);
    return index;
}

std::uint64_t PlistBinaryWriter::object(const PlistValue &value, int depth)
{
    if (size() > maxBytes_)
        return fail(QStringLiteral("The property list would be larger than 4 GiB."));
    if (!error_.isEmpty())
        return kPlistBinaryNoObject;
    // Counted before a tree is written; a streamed element is checked here as it is written.
    if (depth > maxDepth_)
        return depthFailure();
    switch (value.type()) {
    case PlistValue::Type::None:
        return fail(QStringLiteral("A property list cannot hold a none value."));
    case PlistValue::Type::String:
        return string(value.toString());
    case PlistValue::Type::Integer:
        return scalar(integers_, std::uint64_t(value.toInteger()), 0x10);
    case PlistValue::Type::Real: {
        const double number = value.toReal();
        std::uint64_t bits = 0;
        std::memcpy(&bits, &number, sizeof bits);
        return scalar(reals_, bits, 0x23);
    }
    case PlistValue::Type::Date: {
        double seconds = 0;
        if (!plistDateSeconds(value.toDate(), false, &seconds, &error_))
            return kPlistBinaryNoObject;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &seconds, sizeof bits);
        return scalar(dates_, bits, 0x33);
    }
    case PlistValue::Type::Boolean: {
        std::uint64_t &shared = booleans_[value.toBoolean() ? 1 : 0];
        if (shared == kPlistBinaryNoObject) {
            shared = begin();
            putByte(value.toBoolean() ? 0x09 : 0x08);
        }
        return shared;
    }
    case PlistValue::Type::Data: {
        const QByteArray bytes = value.toData();
        if (const auto it = data_.constFind(bytes); it != data_.constEnd())
            return *it;
        const std::uint64_t index = begin();
        putMarker(0x40, std::uint64_t(bytes.size()));
        std::memcpy(grow(std::size_t(bytes.size())), bytes.constData(), std::size_t(bytes.size()));
        data_.insert(bytes, index);
        return index;
    }
    case PlistValue::Type::Dictionary:
    case PlistValue::Type::Array:
        break;
    }

    std::vector<std::uint64_t> &refs = refsAt(depth);
    const bool dictionary = value.isDictionary();
    if (dictionary) {
        const auto entries = value.toDictionary().entries();
        refs.reserve(2 * entries.size());
        for (const auto &entry : entries)
            refs.push_back(string(entry.first));
        for (const auto &entry : entries)
            refs.push_back(object(entry.second, depth + 1));
    } else {
        for (const PlistValue &child : value.toArray())
            refs.push_back(object(child, depth + 1));
    }
    return container(dictionary, refs);
}

std::vector<std::uint64_t> &PlistBinaryWriter::refsAt(int depth)
{
    if (refs_.size() <= std::size_t(depth))
        refs_.resize(std::size_t(depth) + 1);
    std::vector<std::uint64_t> &refs = refs_[std::size_t(depth)];
    refs.clear();
    return refs;
}

// The container after its children: a dictionary's references are its keys', then its values'.
std::uint64_t PlistBinaryWriter::container(bool dictionary, const std::vector<std::uint64_t> &refs)
{
    if (!error_.isEmpty())
        return kPlistBinaryNoObject;
    const std::uint64_t index = begin();
    putMarker(dictionary ? 0xD0 : 0xA0, dictionary ? refs.size() / 2 : refs.size());
    putRefs(refs);
    return index;
}

// As object() would write the dictionary with the streamed array among its entries.
std::uint64_t PlistBinaryWriter::streamed(const PlistStreamedValue &item, int depth)
{
    if (!item.source)
        return object(item.value, depth);
    if (!error_.isEmpty())
        return kPlistBinaryNoObject;
    if (size() > maxBytes_)
        return fail(QStringLiteral("The property list would be larger than 4 GiB."));
    if (depth + 1 > maxDepth_)
        return depthFailure();
    if (!item.value.isDictionary() || item.value.toDictionary().contains(item.streamedKey))
        return fail(QStringLiteral("A streamed array must be a new entry of a dictionary."));
    const auto entries = item.value.toDictionary().entries();
    const auto streamedAt = std::size_t(std::partition_point(entries.begin(), entries.end(), [&](const auto &entry) {
                                            return QStringView(entry.first).compare(item.streamedKey, Qt::CaseSensitive) < 0;
                                        }) - entries.begin());
    std::vector<std::uint64_t> &refs = refsAt(depth);
    refs.reserve(2 * entries.size() + 2);
    for (std::size_t i = 0; i <= entries.size(); ++i) {
        if (i == streamedAt)
            refs.push_back(string(item.streamedKey));
        if (i < entries.size())
            refs.push_back(string(entries[i].first));
    }
    for (std::size_t i = 0; i <= entries.size(); ++i) {
        if (i == streamedAt) {
            // The elements' references are gathered one level down, as object() gathers an array's.
            std::vector<std::uint64_t> elements;
            const Index elementCount = item.source->count();
            elements.reserve(std::size_t(std::max<Index>(0, elementCount)));
            for (Index e = 0; e < elementCount && error_.isEmpty(); ++e)
                elements.push_back(streamed(item.source->element(e), depth + 2));
            refs.push_back(container(false, elements));
        }
        if (i < entries.size())
            refs.push_back(object(entries[i].second, depth + 1));
    }
    return container(true, refs);
}

bool PlistBinaryWriter::write(const PlistStreamedValue &root, QString *error)
{
    std::uint64_t objects = 0;
    if (count(root.value, 0, &objects)) {
        if (root.source)
            objects += 2 + root.source->binaryObjectCount();
        refWidth_ = plistByteWidth(objects);
        offsets_.reserve(objects);
        std::memcpy(grow(8), "bplist00", 8);
    }
    const std::uint64_t top = error_.isEmpty() ? streamed(root, 0) : kPlistBinaryNoObject;
    if (error_.isEmpty()) {
        const std::uint64_t table = size();
        const int offsetWidth = plistByteWidth(table);
        for (std::uint64_t offset : offsets_) {
            flushWhenFull();
            putBigEndian(offset, offsetWidth);
        }
        std::memset(grow(6), 0, 6);
        putByte(offsetWidth);
        putByte(refWidth_);
        putBigEndian(offsets_.size(), 8);
        putBigEndian(top, 8);
        putBigEndian(table, 8);
        if (size() > maxBytes_)
            fail(QStringLiteral("The property list would be larger than 4 GiB."));
        chunk_ = 0;
        flushWhenFull();
    }
    if (!error_.isEmpty()) {
        if (error)
            *error = error_;
        return false;
    }
    return true;
}

} // namespace

bool plistWriteBinary(const PlistValue &value, int maxDepth, std::uint64_t maxBytes, ByteSink &sink, QString *error)
{
    return PlistBinaryWriter(maxDepth, maxBytes, sink).write(PlistStreamedValue{value, {}, nullptr}, error);
}

bool plistWriteBinaryStreamed(const PlistStreamedValue &root, int maxDepth, std::uint64_t maxBytes, ByteSink &sink,
                              QString *error)
{
    return PlistBinaryWriter(maxDepth, maxBytes, sink).write(root, error);
}

} // namespace velloran
