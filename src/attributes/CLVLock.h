// The locks a graphic carries: which edits are refused (moving, deleting, turning, changing its
// length or size, moving its centre, changing its painting order, grouping, changing its style,
// matching) and which point of its bounds stays put when its size or position is typed in (the
// numeric pin). Immutable and shared like every attribute; CLVMutableLock builds the next one.
#pragma once

#include "attributes/ArchivableAttribute.h"
#include "attributes/GridRefPositions.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

// Bits of CLVLock::lockFlag(). The size lock is bit 9, after the match lock.
enum LockBit : std::uint32_t {
    kMoveLockBit = 0x1,
    kDeleteLockBit = 0x2,
    kAngleLockBit = 0x4,
    kLengthLockBit = 0x8,
    kCenterLockBit = 0x10,
    kSendLockBit = 0x20,
    kGroupLockBit = 0x40,
    kStyleLockBit = 0x80,
    kMatchLockBit = 0x100, // only on temporary copies that draw handles; never stored
    kSizeLockBit = 0x200,
};

// The Option modifier flag, which inverts the centre lock while it is held.
inline constexpr std::uint64_t kOptionModifierFlag = 0x80000;

// Stored keys of the lock dictionary.
inline constexpr char kMoveLockKey[] = "MoveLock";
inline constexpr char kDeleteLockKey[] = "DeleteLock";
inline constexpr char kAngleLockKey[] = "AngleLock";
inline constexpr char kLengthLockKey[] = "LengthLock";
inline constexpr char kSizeLockKey[] = "SizeLock";
inline constexpr char kCenterLockKey[] = "CenterLock";
inline constexpr char kSendLockKey[] = "SendLock";
inline constexpr char kGroupLockKey[] = "GroupLock";
inline constexpr char kStyleLockKey[] = "StyleLock";
inline constexpr char kNumericPinKey[] = "NumericPin";

// What the details drawer's pin pop-up shows for a pin: the pin and its opposite position with
// their localised names, and their points in the graphic's bounds.
struct NumericPinDisplay {
    GridRefPosition pin = GridRefPosition::TopLeft;
    GridRefPosition opposite = GridRefPosition::BottomRight;
    QString pinName;
    QString oppositeName;
    Point pinValue;
    Point oppositeValue;
};

// The pin display for a pin position given directly (the document's own pin): a pin of 1-8 with
// its opposite; any other code shows Top Left with Bottom Right.
[[nodiscard]] NumericPinDisplay loadPinPositionPopup(GridRefPosition pin, const Rect &bounds);

class CLVLock : public ArchivableAttribute {
public:
    // No lock set, pin Top Left.
    CLVLock();
    CLVLock(const CLVLock &other);
    // A lock is on exactly when its key holds "YES"; "NumericPin" names a position (unknown
    // text: Top Left). Keeps the dictionary.
    explicit CLVLock(const PlistDictionary &propertyList);
    ~CLVLock() override;

    // Every lock off, pin Top Left: {"MoveLock": "NO"}.
    [[nodiscard]] static const std::shared_ptr<const CLVLock> &sharedDefaultDefault();

    [[nodiscard]] std::uint32_t lockFlag() const { return lockFlag_; }
    [[nodiscard]] bool moveLock() const { return lockFlag_ & kMoveLockBit; }
    [[nodiscard]] bool deleteLock() const { return lockFlag_ & kDeleteLockBit; }
    [[nodiscard]] bool angleLock() const { return lockFlag_ & kAngleLockBit; }
    [[nodiscard]] bool lengthLock() const { return lockFlag_ & kLengthLockBit; }
    [[nodiscard]] bool sizeLock() const { return lockFlag_ & kSizeLockBit; }
    [[nodiscard]] bool centerLock() const { return lockFlag_ & kCenterLockBit; }
    [[nodiscard]] bool sendLock() const { return lockFlag_ & kSendLockBit; }
    [[nodiscard]] bool groupLock() const { return lockFlag_ & kGroupLockBit; }
    [[nodiscard]] bool styleLock() const { return lockFlag_ & kStyleLockBit; }
    [[nodiscard]] bool matchLock() const { return lockFlag_ & kMatchLockBit; }
    [[nodiscard]] GridRefPosition numericPin() const { return numericPin_; }
    // The centre lock, inverted while the Option flag is among the modifier flags.
    [[nodiscard]] bool centerLockWithModifier(std::uint64_t modifierFlags) const;
    // The pin display of this lock: a centre-locked graphic is pinned at its centre, shown with
    // Top Left as the opposite, whatever pin is stored.
    [[nodiscard]] NumericPinDisplay loadNumericPinPopup(const Rect &bounds) const;

    // (1 when move-locked) + (2 unless length-locked) + (4 unless centre-locked) + (8 unless
    // angle-locked); the default falls in bin 14.
    [[nodiscard]] int hashIndex() const override;
    // Every stored lock and the pin equal; the match lock is not compared. The default lock's
    // targetMatches also tells a graphic whether it has any lock to write.
    [[nodiscard]] bool targetMatches(const ArchivableAttribute &other) const override;
    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) const override;

protected:
    // Assignment is for the mutable subclass, whose values change.
    CLVLock &operator=(const CLVLock &) = default;
    struct NoKeptPropertyList {};
    CLVLock(const CLVLock &other, NoKeptPropertyList);
    void readPropertyList(const PlistDictionary &propertyList);

    std::uint32_t lockFlag_ = 0;
    GridRefPosition numericPin_ = GridRefPosition::TopLeft;
};

class CLVMutableLock : public CLVLock {
public:
    CLVMutableLock();
    explicit CLVMutableLock(const CLVLock &other);
    CLVMutableLock(const CLVMutableLock &other);
    explicit CLVMutableLock(const PlistDictionary &propertyList);
    CLVMutableLock &operator=(const CLVMutableLock &other) = default;

    void setMoveLock(bool flag) { setBit(kMoveLockBit, flag); }
    void setDeleteLock(bool flag) { setBit(kDeleteLockBit, flag); }
    void setAngleLock(bool flag) { setBit(kAngleLockBit, flag); }
    void setLengthLock(bool flag) { setBit(kLengthLockBit, flag); }
    void setSizeLock(bool flag) { setBit(kSizeLockBit, flag); }
    void setCenterLock(bool flag) { setBit(kCenterLockBit, flag); }
    void setSendLock(bool flag) { setBit(kSendLockBit, flag); }
    void setGroupLock(bool flag) { setBit(kGroupLockBit, flag); }
    void setStyleLock(bool flag) { setBit(kStyleLockBit, flag); }
    void setMatchLock(bool flag) { setBit(kMatchLockBit, flag); }
    // No range check: a pin outside 0-8 is kept, shown as Top Left and never written.
    void setNumericPin(GridRefPosition pin) { numericPin_ = pin; }

    // Clears every lock (the match lock too) and the pin, then reads the dictionary.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    void setBit(std::uint32_t bit, bool flag) { lockFlag_ = flag ? (lockFlag_ | bit) : (lockFlag_ & ~bit); }
};

} // namespace velloran
