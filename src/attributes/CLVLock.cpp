/*
 * Holds a set of on/off locks as bits in one flag word plus a numeric pin position, and converts
 * them to and from a property list. One table of bits and keys drives both reading and writing, so
 * the two directions stay in step. Immutable locks keep a dictionary from construction on; mutable
 * ones drop it, because their values can change after it was made.
 */
#include "attributes/CLVLock.h"

#include "attributes/AttributeValues_p.h"

#include <array>

namespace velloran {

using namespace attributevalues;

namespace {

// A new stored lock needs a row in the table and its bit in kStoredLockBits, or it would be saved
// but ignored by targetMatches.
struct StoredLock {
    std::uint32_t bit;
    const char *key;
};

// In reading order. The move lock is always written; the others only when on.
constexpr std::array<StoredLock, 9> kStoredLocks = {{
    {kMoveLockBit, kMoveLockKey},
    {kDeleteLockBit, kDeleteLockKey},
    {kAngleLockBit, kAngleLockKey},
    {kLengthLockBit, kLengthLockKey},
    {kSizeLockBit, kSizeLockKey},
    {kCenterLockBit, kCenterLockKey},
    {kSendLockBit, kSendLockKey},
    {kGroupLockBit, kGroupLockKey},
    {kStyleLockBit, kStyleLockKey},
}};

// Every lock that is stored, i.e. all but the match lock.
constexpr std::uint32_t kStoredLockBits = kMoveLockBit | kDeleteLockBit | kAngleLockBit | kLengthLockBit |
                                          kSizeLockBit | kCenterLockBit | kSendLockBit | kGroupLockBit |
                                          kStyleLockBit;

} // namespace

CLVLock::CLVLock(const CLVLock &other, NoKeptPropertyList)
{
    // Every value; the assignment of the protocol base carries no dictionary.
    CLVLock::operator=(other);
}

CLVLock::CLVLock()
{
    keptPropertyList_ = propertyListRepresentation();
}

// A mutable source has no dictionary, so one is built from the values just copied.
CLVLock::CLVLock(const CLVLock &other) : CLVLock(other, NoKeptPropertyList{})
{
    keptPropertyList_ = other.keptPropertyList_ ? *other.keptPropertyList_ : propertyListRepresentation();
}

// Keeps the dictionary as given, so keys that are not read here stay in it.
CLVLock::CLVLock(const PlistDictionary &propertyList)
{
    readPropertyList(propertyList);
    keptPropertyList_ = propertyList;
}

CLVLock::~CLVLock() = default;

const std::shared_ptr<const CLVLock> &CLVLock::sharedDefaultDefault()
{
    static const std::shared_ptr<const CLVLock> shared = makeSharedDefault<CLVLock>();
    return shared;
}

// Clears everything first, so a missing key means off, or top left for the pin, even when a lock
// that already has values is reloaded. The match lock has no key and always ends up off.
void CLVLock::readPropertyList(const PlistDictionary &propertyList)
{
    lockFlag_ = 0;
    numericPin_ = GridRefPosition::TopLeft;
    for (const StoredLock &lock : kStoredLocks) {
        if (isYes(propertyList.value(keyString(lock.key))))
            lockFlag_ |= lock.bit;
    }
    if (const auto name = text(propertyList.value(keyString(kNumericPinKey))))
        numericPin_ = gridRefPositionFromName(*name, false);
}

// Option flips the lock for the moment: on with Option gives false, off with Option gives true.
bool CLVLock::centerLockWithModifier(std::uint64_t modifierFlags) const
{
    const bool inverted = (modifierFlags & kOptionModifierFlag) != 0;
    return centerLock() != inverted;
}

// A default lock writes just the move lock, as no. A top-left pin is omitted because reading
// restores it.
PlistDictionary CLVLock::propertyListWith(const ArchiveWriting &) const
{
    PlistDictionary dictionary;
    for (const StoredLock &lock : kStoredLocks) {
        const bool on = (lockFlag_ & lock.bit) != 0;
        if (on || lock.bit == kMoveLockBit)
            dictionary.insert(keyString(lock.key), yesNo(on));
    }
    if (numericPin_ != GridRefPosition::TopLeft) {
        const QString name = nameFromGridRefPosition(numericPin_, false);
        if (!name.isNull())
            dictionary.insert(keyString(kNumericPinKey), PlistValue::string(name));
    }
    return dictionary;
}

// The move lock counts when on, the other three when off, so a lock with none of them set gives
// 14.
int CLVLock::hashIndex() const
{
    return (moveLock() ? 1 : 0) + (lengthLock() ? 0 : 2) + (centerLock() ? 0 : 4) + (angleLock() ? 0 : 8);
}

// Locks that differ only in the match lock are equal, since that bit is masked out.
bool CLVLock::targetMatches(const ArchivableAttribute &object) const
{
    if (&object == this)
        return true;
    const CLVLock *other = matchCandidate<CLVLock, CLVMutableLock>(*this, object);
    if (!other)
        return false;
    return (lockFlag_ & kStoredLockBits) == (other->lockFlag_ & kStoredLockBits) &&
           numericPin_ == other->numericPin_;
}

// A mutable lock keeps no dictionary: it is built anew whenever asked for.
CLVMutableLock::CLVMutableLock()
{
    // The base constructor has just stored one.
    keptPropertyList_.reset();
}

CLVMutableLock::CLVMutableLock(const CLVLock &other) : CLVLock(other, NoKeptPropertyList{}) {}

// Written out because an implicit copy would go through the CLVLock copy constructor and store a
// dictionary.
CLVMutableLock::CLVMutableLock(const CLVMutableLock &other) : CLVLock(other, NoKeptPropertyList{}) {}

CLVMutableLock::CLVMutableLock(const PlistDictionary &propertyList)
{
    // The default base constructor ran first and stored the default values' dictionary.
    keptPropertyList_.reset();
    readPropertyList(propertyList);
}

void CLVMutableLock::loadPropertyListRepresentation(const PlistDictionary &propertyList)
{
    readPropertyList(propertyList);
}

} // namespace velloran
