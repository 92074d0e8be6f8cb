/*
 * Checks that a set of lock flags and a numeric pin survive being stored as a property list and
 * read back, and how they are compared, copied and shown. Immutable locks are built from a
 * dictionary or from a mutable lock, and mutable ones are used to make changes. Stored values must
 * match exactly; whatever is not recognised falls back to no lock and a top left pin. The last
 * test turns a lock's pin and a rectangle into the two positions, names and points to display.
 */
#include "AttributeFixture.h"

#include "attributes/CLVLock.h"

#include <gtest/gtest.h>

using namespace velloran;
using velloran::test::fixtureAttribute;
using velloran::test::stringDictionary;

TEST(Lock, DefaultWritesOnlyTheMoveLock)
{
    const CLVLock &lock = *CLVLock::sharedDefaultDefault();
    EXPECT_EQ(lock.lockFlag(), 0u);
    EXPECT_EQ(lock.numericPin(), GridRefPosition::TopLeft);
    // The move lock is written even when it is off, while the other locks and the top left pin are
    // left out at their defaults.
    EXPECT_EQ(lock.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}}));
    EXPECT_EQ(lock.hashIndex(), 14);
}

TEST(Lock, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("CLVLockInfo");
    const CLVLock lock(stored);
    EXPECT_EQ(lock.lockFlag(), kSizeLockBit | kCenterLockBit);
    EXPECT_EQ(lock.numericPin(), GridRefPosition::BottomRight);
    // Nothing may be added or dropped when writing back, so the whole dictionary is compared and
    // not just the entries checked above.
    EXPECT_EQ(lock.propertyListRepresentation(), stored);
    EXPECT_EQ(lock.immutablePropertyList(), stored);

    CLVMutableLock sizeOnly;
    sizeOnly.setSizeLock(true);
    EXPECT_EQ(sizeOnly.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}, {"SizeLock", "YES"}}));
    EXPECT_EQ(CLVLock(sizeOnly.propertyListRepresentation()).lockFlag(), kSizeLockBit);
}

TEST(Lock, ReadingIsExact)
{
    // Exact spelling counts: a lower case "yes" does not set the move lock, and a pin name that is
    // not known gives top left. One bad entry does not stop the others, as the delete lock is
    // still read.
    const CLVLock lock(stringDictionary({{"MoveLock", "yes"}, {"DeleteLock", "YES"}, {"NumericPin", "Middle"}}));
    EXPECT_FALSE(lock.moveLock());
    EXPECT_TRUE(lock.deleteLock());
    EXPECT_EQ(lock.numericPin(), GridRefPosition::TopLeft);

    // Values of another type are ignored, not converted: a real boolean and an integer leave the
    // lock equal to the default.
    PlistDictionary wrongKinds;
    wrongKinds.insert(QStringLiteral("MoveLock"), PlistValue::boolean(true));
    wrongKinds.insert(QStringLiteral("NumericPin"), PlistValue::integer(4));
    EXPECT_TRUE(CLVLock(wrongKinds).targetMatches(*CLVLock::sharedDefaultDefault()));

    CLVMutableLock loaded;
    loaded.setMoveLock(true);
    loaded.setMatchLock(true);
    loaded.setNumericPin(GridRefPosition::Center);
    // Loading replaces the state instead of merging into it. An empty dictionary clears both
    // flags, the match lock included, and returns the pin to top left.
    loaded.loadPropertyListRepresentation(PlistDictionary());
    EXPECT_EQ(loaded.lockFlag(), 0u);
    EXPECT_EQ(loaded.numericPin(), GridRefPosition::TopLeft);
}

TEST(Lock, EqualityAndMatchLock)
{
    CLVMutableLock a;
    CLVMutableLock b;
    b.setSizeLock(true);
    EXPECT_FALSE(CLVLock(a).targetMatches(CLVLock(b)));

    // The match lock is never stored, so it takes no part.
    CLVMutableLock matched;
    matched.setMatchLock(true);
    EXPECT_TRUE(CLVLock(a).targetMatches(CLVLock(matched)));
    EXPECT_EQ(matched.propertyListRepresentation(), a.propertyListRepresentation());

    // A pin outside the table is kept but not written.
    CLVMutableLock farPin;
    farPin.setNumericPin(static_cast<GridRefPosition>(42));
    // Without the entry, this pin would read back as top left.
    EXPECT_EQ(farPin.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}}));
}

TEST(Lock, CentreLockWithTheOptionKey)
{
    CLVMutableLock locked;
    locked.setCenterLock(true);
    // The option key inverts the centre lock while it is held: a locked centre acts as unlocked,
    // and an unlocked one as locked. The last check adds another bit to show that the flag is
    // tested as a mask, not by equality.
    EXPECT_TRUE(locked.centerLockWithModifier(0));
    EXPECT_FALSE(locked.centerLockWithModifier(kOptionModifierFlag));
    EXPECT_TRUE(CLVMutableLock().centerLockWithModifier(kOptionModifierFlag | 0x20000));
}

TEST(Lock, MutableCopiesLeaveTheOriginal)
{
    // The default is shared, so an edit that reached it would change it for its other users too.
    const auto original = CLVLock::sharedDefaultDefault();
    CLVMutableLock edit(*original);
    edit.setMoveLock(true);
    edit.setDeleteLock(true);
    EXPECT_FALSE(original->moveLock());
    const CLVLock result(edit);
    EXPECT_TRUE(result.moveLock() && result.deleteLock());
    EXPECT_EQ(result.hashIndex(), 15);
    // The immutable lock is a snapshot: changing the mutable one it was made from must not alter
    // it afterwards.
    edit.setDeleteLock(false);
    EXPECT_TRUE(result.deleteLock());
}

TEST(Lock, PinDisplay)
{
    const Rect bounds{{10, 20}, {100, 50}};
    struct Row {
        const char *name;
        GridRefPosition stored;
        bool centreLocked;
        GridRefPosition pin;
        GridRefPosition opposite;
    };
    // Stored pin and shown pin differ in two rows. The centre lock replaces the stored right
    // centre pin, and the first point is shown as top left.
    const Row rows[] = {
        {"top centre against bottom centre", GridRefPosition::TopCenter, false, GridRefPosition::TopCenter,
         GridRefPosition::BottomCenter},
        {"bottom right against top left", GridRefPosition::BottomRight, false, GridRefPosition::BottomRight,
         GridRefPosition::TopLeft},
        {"centre lock wins over the pin", GridRefPosition::RightCenter, true, GridRefPosition::Center,
         GridRefPosition::TopLeft},
        {"pin 0 shows top left with bottom right", GridRefPosition::TopLeft, false, GridRefPosition::TopLeft,
         GridRefPosition::BottomRight},
        {"pin 9 shows top left with bottom right", GridRefPosition::FirstPoint, false, GridRefPosition::TopLeft,
         GridRefPosition::BottomRight},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        CLVMutableLock lock;
        lock.setNumericPin(row.stored);
        lock.setCenterLock(row.centreLocked);
        const NumericPinDisplay display = lock.loadNumericPinPopup(bounds);
        EXPECT_EQ(display.pin, row.pin);
        EXPECT_EQ(display.opposite, row.opposite);
        EXPECT_EQ(display.pinName, nameFromGridRefPosition(row.pin, true));
        EXPECT_EQ(display.oppositeName, nameFromGridRefPosition(row.opposite, true));
        EXPECT_EQ(display.pinValue, rectPointForPosition(row.pin, bounds));
        EXPECT_EQ(display.oppositeValue, rectPointForPosition(row.opposite, bounds));
    }
    // The document's own pin has no centre lock.
    EXPECT_EQ(loadPinPositionPopup(GridRefPosition::Center, bounds).opposite, GridRefPosition::TopLeft);
    // These literals check the coordinates themselves, since the loop takes its expected points
    // from `rectPointForPosition`. The rectangle runs from x 10 to 110 and y 20 to 70, with the
    // top at the smaller y. Opposite bottom left is therefore top right, (110, 20).
    EXPECT_EQ(loadPinPositionPopup(GridRefPosition::BottomLeft, bounds).oppositeValue, (Point{110, 20}));
    EXPECT_EQ(rectPointForPosition(GridRefPosition::BottomCenter, bounds), (Point{60, 70}));
}
