// Reads a binary property list straight into the value tree, after PlistBinaryCheck.cpp has
// walked the whole object graph: every offset, count and reference used here is known to lie
// inside the file, no container holds itself and nesting stays within the cap, so this reader
// recurses without checking any of that again. An object referred to more than once is read
// each time (as the tree holds values, not references); strings are decoded once per object, so
// a text that a file stores once is held once.
#include "platform/PlistCodec_p.h"

#include <cstring>
#include <vector>

namespace velloran {

namespace {

std::uint64_t plistReadBigEndian(const unsigned char *p, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | p[i];
    return value;
}

// UTF-16 in big-endian order to UTF-8. A lead surrogate followed by a trail is one character; a
// surrogate without its partner is kept as itself, encoded in three bytes like a character
// (which no valid UTF-8 holds), so that texts differing only there stay different; answers
// whether there was one (see PlistTreeBuilder::textWithLoneSurrogates).
bool plistUtf16ToUtf8(const unsigned char *p, std::uint64_t count, std::string &out)
{
    out.clear();
    bool lone = false;
    const auto unitAt = [p](std::uint64_t i) { return (std::uint32_t(p[2 * i]) << 8) | p[2 * i + 1]; };
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count && unitAt(i + 1) >= 0xDC00 && unitAt(i + 1) <= 0xDFFF) {
            const std::uint32_t code = 0x10000 + ((unit & 0x3FF) << 10) + (unitAt(i + 1) & 0x3FF);
            ++i;
            out += char(0xF0 | ((code >> 18) & 0x7));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else if (unit >= 0x800) {
            lone = lone || (unit >= 0xD800 && unit <= 0xDFFF);
            out += char(0xE0 | ((unit >> 12) & 0xF));
            out += char(0x80 | ((unit >> 6) & 0x3F));
            out += char(0x80 | (unit & 0x3F));
        } else if (unit >= 0x80) {
            out += char(0xC0 | ((unit >> 6) & 0x1F));
            out += char(0x80 | (unit & 0x3F));
        } else {
            out += char(unit);
        }
    }
    return lone;
}

class PlistBinaryReader {
public:
    PlistBinaryReader(std::string_view bytes, bool uidsAsReferences)
        : data_(reinterpret_cast<const unsigned char *>(bytes.data()))
        , uidsAsReferences_(uidsAsReferences)
        , builder_(bytes.size())
    {
        const unsigned char *trailer = data_ + bytes.size() - 32;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        objectCount_ = plistReadBigEndian(trailer + 8, 8);
        top_ = plistReadBigEndian(trailer + 16, 8);
        table_ = plistReadBigEndian(trailer + 24, 8);
    }

    PlistValue read(QString *error)
    {
        PlistValue value = object(top_, 0);
        if (builder_.failed()) {
            *error = builder_.error();
            return {};
        }
        return value;
    }

private:
    std::uint64_t offsetOf(std::uint64_t object) const { return plistReadBigEndian(data_ + table_ + object * offsetSize_, offsetSize_); }
    std::uint64_t refAt(std::uint64_t at, std::uint64_t index) const { return plistReadBigEndian(data_ + at + index * refSize_, refSize_); }
    // The count of a string, data or container object, and where its payload starts.
    std::uint64_t countOf(std::uint64_t offset, std::uint64_t *payloadAt) const
    {
        const unsigned info = data_[offset] & 0xF;
        if (info != 0xF) {
            *payloadAt = offset + 1;
            return info;
        }
        const unsigned bytes = 1u << (data_[offset + 1] & 0xF);
        *payloadAt = offset + 2 + bytes;
        return plistReadBigEndian(data_ + offset + 2, bytes);
    }
    PlistValue object(std::uint64_t object, int depth);
    QString string(std::uint64_t object);
    // Objects end before the offset table starts, as files have always been read here.
    bool endsBeforeTable(std::uint64_t at, std::uint64_t length)
    {
        if (at <= table_ && length <= table_ - at)
            return true;
        builder_.fail(QStringLiteral("The binary property list could not be read."));
        return false;
    }

    const unsigned char *data_;
    bool uidsAsReferences_;
    unsigned offsetSize_ = 1;
    unsigned refSize_ = 1;
    std::uint64_t top_ = 0;
    std::uint64_t table_ = 0;
    PlistTreeBuilder builder_;
    std::uint64_t objectCount_ = 0;
    std::string utf8_;
    // For each object, one more than the place of its decoded text in strings_; 0 until decoded.
    std::vector<std::uint32_t> stringSlots_;
    std::vector<QString> strings_;
};

QString PlistBinaryReader::string(std::uint64_t object)
{
    // Writers store equal strings once: each string object is decoded once and then found by its
    // number.
    if (stringSlots_.empty()) {
        stringSlots_.assign(objectCount_, 0);
        builder_.charge(sizeof(std::uint32_t) * objectCount_);
    }
    std::uint32_t &slot = stringSlots_[object];
    if (slot != 0)
        return strings_[slot - 1];
    const std::uint64_t offset = offsetOf(object);
    std::uint64_t at = 0;
    const std::uint64_t count = countOf(offset, &at);
    std::string_view utf8(reinterpret_cast<const char *>(data_ + at), count);
    bool lone = false;
    if ((data_[offset] >> 4) == 0x6) {
        lone = plistUtf16ToUtf8(data_ + at, count, utf8_);
        utf8 = utf8_;
    }
    strings_.push_back(lone ? builder_.textWithLoneSurrogates(utf8) : builder_.text(utf8));
    slot = std::uint32_t(strings_.size());
    return strings_.back();
}

PlistValue PlistBinaryReader::object(std::uint64_t object, int depth)
{
    if (builder_.failed())
        return {};
    const std::uint64_t offset = offsetOf(object);
    const unsigned marker = data_[offset];
    const unsigned info = marker & 0xF;
    switch (marker >> 4) {
    case 0x0:
        return PlistValue::boolean(marker == 0x09);
    case 0x1: {
        // Sixteen-byte integers hold a value within 64 bits (the check saw to it) in their low half.
        const unsigned bytes = 1u << info;
        return PlistValue::integer(std::int64_t(plistReadBigEndian(data_ + offset + 1 + (bytes == 16 ? 8 : 0), bytes == 16 ? 8 : bytes)));
    }
    case 0x2: {
        if (info == 2) {
            const auto bits = std::uint32_t(plistReadBigEndian(data_ + offset + 1, 4));
            float number = 0;
            std::memcpy(&number, &bits, sizeof number);
            return PlistValue::real(number);
        }
        const std::uint64_t bits = plistReadBigEndian(data_ + offset + 1, 8);
        double number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return PlistValue::real(number);
    }
    case 0x3: {
        const std::uint64_t bits = plistReadBigEndian(data_ + offset + 1, 8);
        double seconds = 0;
        std::memcpy(&seconds, &bits, sizeof seconds);
        return builder_.date(seconds);
    }
    case 0x4: {
        std::uint64_t at = 0;
        const std::uint64_t count = countOf(offset, &at);
        if (!endsBeforeTable(at, count) || !builder_.charge(24 + count))
            return {};
        return PlistValue::data(QByteArray(reinterpret_cast<const char *>(data_ + at), qsizetype(count)));
    }
    case 0x5:
    case 0x6: {
        std::uint64_t at = 0;
        const std::uint64_t count = countOf(offset, &at);
        if (!endsBeforeTable(at, (marker >> 4) == 0x6 ? 2 * count : count))
            return {};
        return PlistValue::string(string(object));
    }
    case 0xA: {
        std::uint64_t at = 0;
        const std::uint64_t count = countOf(offset, &at);
        if (!endsBeforeTable(at, count * refSize_))
            return {};
        std::vector<PlistValue> &values = builder_.valuesAt(depth);
        values.reserve(count);
        for (std::uint64_t i = 0; i < count && !builder_.failed(); ++i) {
            PlistValue child = this->object(refAt(at, i), depth + 1);
            values.push_back(std::move(child));
        }
        return builder_.failed() ? PlistValue() : builder_.array(values);
    }
    case 0xD: {
        std::uint64_t at = 0;
        const std::uint64_t count = countOf(offset, &at);
        if (!endsBeforeTable(at, 2 * count * refSize_))
            return {};
        std::vector<PlistDictionary::Entry> &entries = builder_.entriesAt(depth);
        entries.reserve(count);
        for (std::uint64_t i = 0; i < count && !builder_.failed(); ++i) {
            QString key = string(refAt(at, i));
            PlistValue value = this->object(refAt(at, count + i), depth + 1);
            entries.emplace_back(std::move(key), std::move(value));
        }
        return builder_.failed() ? PlistValue() : builder_.dictionary(entries);
    }
    case 0x8:
        if (uidsAsReferences_) {
            if (!endsBeforeTable(offset + 1, info + 1))
                return {};
            std::vector<PlistDictionary::Entry> &entries = builder_.entriesAt(depth);
            entries.emplace_back(builder_.text(kPlistUidKey),
                                 PlistValue::integer(std::int64_t(plistReadBigEndian(data_ + offset + 1, info + 1))));
            return builder_.dictionary(entries);
        }
        [[fallthrough]];
    default:
        builder_.fail(QStringLiteral("The property list holds a value of unknown kind."));
        return {};
    }
}

} // namespace

PlistValue plistReadBinary(std::string_view bytes, QString *error, bool uidsAsReferences)
{
    return PlistBinaryReader(bytes, uidsAsReferences).read(error);
}

} // namespace velloran
