// A walk over a binary property list, run before PlistBinaryReader.cpp reads it. The reader
// expands the object graph into a tree by recursion and trusts every offset and count: a file
// of nested arrays would overflow its stack, and a few hundred bytes of arrays that each refer
// twice to the next would expand to billions of values. This walk follows the same references
// without recursion and refuses such files with a message that says what is wrong: a bad
// trailer or offset, an object that runs past the object area, a reference loop, nesting
// deeper than the cap, more expanded values than the file's size can honestly describe,
// integers outside 64 bits, strings holding NUL characters, and object kinds this program has
// no value for.
#include "platform/PlistCodec_p.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <vector>

namespace velloran {

namespace {

constexpr std::string_view kPlistBinaryMagic = "bplist00";
constexpr std::size_t kPlistBinaryTrailerSize = 32;

std::uint64_t plistBigEndian(const unsigned char *p, std::size_t size)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | p[i];
    return value;
}

bool plistHasNulCharacter(const unsigned char *p, std::uint64_t count, unsigned unitSize)
{
    if (unitSize == 1)
        return std::memchr(p, 0, count) != nullptr;
    for (std::uint64_t i = 0; i < count; ++i) {
        if (p[2 * i] == 0 && p[2 * i + 1] == 0)
            return true;
    }
    return false;
}

class PlistBinaryWalker {
public:
    PlistBinaryWalker(std::string_view bytes, int maxDepth, bool uidsAsReferences)
        : data_(reinterpret_cast<const unsigned char *>(bytes.data()))
        , size_(bytes.size())
        , maxDepth_(maxDepth)
        , uidsAsReferences_(uidsAsReferences)
    {
    }

    bool run(QString *error);

private:
    struct Container {
        std::uint64_t object;
        std::uint64_t refsAt; // offset of the first reference
        std::uint64_t refCount; // keys and values of a dictionary both count
        std::uint64_t next = 0;
        bool dictionary;
    };

    bool fail(const QString &reason)
    {
        error_ = QStringLiteral("Malformed binary property list: %1").arg(reason);
        return false;
    }
    bool readTrailer();
    bool objectOffset(std::uint64_t object, std::uint64_t *offset);
    bool readCount(std::uint64_t offset, unsigned info, std::uint64_t *count, std::uint64_t *payloadAt);
    bool visit(std::uint64_t object, bool mustBeString);
    bool fits(std::uint64_t at, std::uint64_t length) const { return at <= objectsEnd_ && length <= objectsEnd_ - at; }

    const unsigned char *data_;
    std::uint64_t size_;
    int maxDepth_;
    bool uidsAsReferences_;
    unsigned offsetSize_ = 0;
    unsigned refSize_ = 0;
    std::uint64_t objectCount_ = 0;
    std::uint64_t topObject_ = 0;
    std::uint64_t tableOffset_ = 0;
    std::uint64_t objectsEnd_ = 0;
    std::uint64_t expanded_ = 0;
    std::uint64_t expandLimit_ = 0;
    std::vector<Container> stack_;
    std::vector<bool> onPath_;
    QString error_;
};

bool PlistBinaryWalker::readTrailer()
{
    if (size_ < kPlistBinaryMagic.size() + 1 + kPlistBinaryTrailerSize)
        return fail(QStringLiteral("the file is too short"));
    if (std::memcmp(data_, kPlistBinaryMagic.data(), kPlistBinaryMagic.size()) != 0)
        return fail(QStringLiteral("the header is not \"bplist00\""));
    const unsigned char *trailer = data_ + size_ - kPlistBinaryTrailerSize;
    offsetSize_ = trailer[6];
    refSize_ = trailer[7];
    objectCount_ = plistBigEndian(trailer + 8, 8);
    topObject_ = plistBigEndian(trailer + 16, 8);
    tableOffset_ = plistBigEndian(trailer + 24, 8);
    objectsEnd_ = size_ - kPlistBinaryTrailerSize;
    if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8)
        return fail(QStringLiteral("the trailer gives impossible offset or reference sizes"));
    if (tableOffset_ < kPlistBinaryMagic.size() + 1 || tableOffset_ >= objectsEnd_)
        return fail(QStringLiteral("the offset table lies outside the file"));
    if (objectCount_ == 0 || objectCount_ > (objectsEnd_ - tableOffset_) / offsetSize_)
        return fail(QStringLiteral("the trailer declares more objects than the file holds"));
    if (topObject_ >= objectCount_)
        return fail(QStringLiteral("the top object does not exist"));
    // Without shared containers a file expands to at most one value per reference it stores;
    // allow some sharing, never an exponential amount.
    expandLimit_ = 2 * size_ + 1024;
    return true;
}

bool PlistBinaryWalker::objectOffset(std::uint64_t object, std::uint64_t *offset)
{
    if (object >= objectCount_)
        return fail(QStringLiteral("a reference to object %1, of %2").arg(object).arg(objectCount_));
    *offset = plistBigEndian(data_ + tableOffset_ + object * offsetSize_, offsetSize_);
    if (*offset < kPlistBinaryMagic.size() || *offset >= tableOffset_)
        return fail(QStringLiteral("object %1 lies outside the object area").arg(object));
    return true;
}

// The element count in the low nibble of a marker, or in the integer object after it.
bool PlistBinaryWalker::readCount(std::uint64_t offset, unsigned info, std::uint64_t *count, std::uint64_t *payloadAt)
{
    if (info != 0xF) {
        *count = info;
        *payloadAt = offset + 1;
        return true;
    }
    if (!fits(offset + 1, 1))
        return fail(QStringLiteral("a count runs past the object area"));
    const unsigned marker = data_[offset + 1];
    const unsigned bytes = 1u << (marker & 0xF);
    if ((marker & 0xF0) != 0x10 || bytes > 8 || !fits(offset + 2, bytes))
        return fail(QStringLiteral("a malformed count at offset %1").arg(offset));
    *count = plistBigEndian(data_ + offset + 2, bytes);
    *payloadAt = offset + 2 + bytes;
    return true;
}

bool PlistBinaryWalker::visit(std::uint64_t object, bool mustBeString)
{
    if (++expanded_ > expandLimit_)
        return fail(QStringLiteral("shared containers expand to more values than the file can hold"));
    std::uint64_t offset = 0;
    if (!objectOffset(object, &offset))
        return false;
    const unsigned marker = data_[offset];
    const unsigned kind = marker >> 4;
    const unsigned info = marker & 0xF;
    if (mustBeString && kind != 0x5 && kind != 0x6)
        return fail(QStringLiteral("a dictionary key that is not a string"));

    std::uint64_t count = 0;
    std::uint64_t payloadAt = offset + 1;
    switch (kind) {
    case 0x0:
        if (marker == 0x08 || marker == 0x09)
            return true;
        return fail(QStringLiteral("a null or fill object, which has no value here"));
    case 0x1: {
        if (info > 4)
            return fail(QStringLiteral("an integer wider than 16 bytes"));
        const std::uint64_t bytes = std::uint64_t(1) << info;
        if (!fits(payloadAt, bytes))
            return fail(QStringLiteral("an integer runs past the object area"));
        if (bytes == 16) {
            // Written for values beyond 64 bits; the tree holds only 64.
            const std::uint64_t high = plistBigEndian(data_ + payloadAt, 8);
            const std::uint64_t low = plistBigEndian(data_ + payloadAt + 8, 8);
            const bool fitsSigned = (high == 0 && low <= std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                || (high == ~std::uint64_t(0) && low > std::uint64_t(std::numeric_limits<std::int64_t>::max()));
            if (!fitsSigned)
                return fail(QStringLiteral("an integer outside the 64-bit range"));
        }
        return true;
    }
    case 0x2:
        if ((info != 2 && info != 3) || !fits(payloadAt, std::uint64_t(1) << info))
            return fail(QStringLiteral("a malformed real number"));
        return true;
    case 0x3:
        if (info != 3 || !fits(payloadAt, 8))
            return fail(QStringLiteral("a malformed date"));
        return true;
    case 0x4:
    case 0x5:
    case 0x6:
        if (!readCount(offset, info, &count, &payloadAt))
            return false;
        if (kind == 0x6 && count > std::numeric_limits<std::uint64_t>::max() / 2)
            return fail(QStringLiteral("a string longer than the file"));
        if (!fits(payloadAt, kind == 0x6 ? 2 * count : count))
            return fail(QStringLiteral("a string or data object runs past the object area"));
        // Neither form can write such a string back.
        if (kind != 0x4 && plistHasNulCharacter(data_ + payloadAt, count, kind == 0x6 ? 2 : 1))
            return fail(QStringLiteral("a string holding a NUL character"));
        return true;
    case 0x8:
        if (!uidsAsReferences_)
            return fail(QStringLiteral("a UID value (keyed archives are not supported)"));
        // One to eight bytes of an unsigned reference number.
        if (info > 7 || !fits(payloadAt, info + 1))
            return fail(QStringLiteral("a malformed UID value"));
        return true;
    case 0xA:
    case 0xD: {
        if (!readCount(offset, info, &count, &payloadAt))
            return false;
        const bool dictionary = kind == 0xD;
        const std::uint64_t limit = (objectsEnd_ - std::min(payloadAt, objectsEnd_)) / refSize_;
        if (count > limit || (dictionary && 2 * count > limit))
            return fail(QStringLiteral("a container declares %1 entries, more than the file holds").arg(count));
        if (onPath_[object])
            return fail(QStringLiteral("a container that contains itself"));
        if (int(stack_.size()) >= maxDepth_)
            return fail(QStringLiteral("containers nested deeper than %1 levels").arg(maxDepth_));
        onPath_[object] = true;
        stack_.push_back({object, payloadAt, dictionary ? 2 * count : count, 0, dictionary});
        return true;
    }
    default:
        return fail(QStringLiteral("an object of unknown kind 0x%1").arg(marker, 2, 16, QLatin1Char('0')));
    }
}

bool PlistBinaryWalker::run(QString *error)
{
    bool ok = readTrailer();
    if (ok) {
        onPath_.assign(objectCount_, false);
        ok = visit(topObject_, false);
    }
    while (ok && !stack_.empty()) {
        Container &top = stack_.back();
        if (top.next == top.refCount) {
            onPath_[top.object] = false;
            stack_.pop_back();
            continue;
        }
        const std::uint64_t child = plistBigEndian(data_ + top.refsAt + top.next * refSize_, refSize_);
        const bool isKey = top.dictionary && top.next < top.refCount / 2;
        ++top.next;
        ok = visit(child, isKey); // may grow the stack: top is not used after this
    }
    if (!ok && error)
        *error = error_;
    return ok;
}

} // namespace

bool plistCheckBinary(std::string_view bytes, int maxDepth, QString *error, bool uidsAsReferences)
{
    return PlistBinaryWalker(bytes, maxDepth, uidsAsReferences).run(error);
}

} // namespace velloran
