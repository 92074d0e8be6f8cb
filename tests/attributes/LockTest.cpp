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
    EXPECT_EQ(lock.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}}));
    EXPECT_EQ(lock.hashIndex(), 14);
}

TEST(Lock, StoredDictionaryRoundTrip)
{
    const PlistDictionary stored = fixtureAttribute("CLVLockInfo");
    const CLVLock lock(stored);
    EXPECT_EQ(lock.lockFlag(), kSizeLockBit | kCenterLockBit);
    EXPECT_EQ(lock.numericPin(), GridRefPosition::BottomRight);
    EXPECT_EQ(lock.propertyListRepresentation(), stored);
    EXPECT_EQ(lock.immutablePropertyList(), stored);

    CLVMutableLock sizeOnly;
    sizeOnly.setSizeLock(true);
    EXPECT_EQ(sizeOnly.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}, {"SizeLock", "YES"}}));
    EXPECT_EQ(CLVLock(sizeOnly.propertyListRepresentation()).lockFlag(), kSizeLockBit);
}

TEST(Lock, ReadingIsExact)
{
    const CLVLock lock(stringDictionary({{"MoveLock", "yes"}, {"DeleteLock", "YES"}, {"NumericPin", "Middle"}}));
    EXPECT_FALSE(lock.moveLock());
    EXPECT_TRUE(lock.deleteLock());
    EXPECT_EQ(lock.numericPin(), GridRefPosition::TopLeft);

    PlistDictionary wrongKinds;
    wrongKinds.insert(QStringLiteral("MoveLock"), PlistValue::boolean(true));
    wrongKinds.insert(QStringLiteral("NumericPin"), PlistValue::integer(4));
    EXPECT_TRUE(CLVLock(wrongKinds).targetMatches(*CLVLock::sharedDefaultDefault()));

    CLVMutableLock loaded;
    loaded.setMoveLock(true);
    loaded.setMatchLock(true);
    loaded.setNumericPin(GridRefPosition::Center);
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
    EXPECT_EQ(farPin.propertyListRepresentation(), stringDictionary({{"MoveLock", "NO"}}));
}

TEST(Lock, CentreLockWithTheOptionKey)
{
    CLVMutableLock locked;
    locked.setCenterLock(true);
    EXPECT_TRUE(locked.centerLockWithModifier(0));
    EXPECT_FALSE(locked.centerLockWithModifier(kOptionModifierFlag));
    EXPECT_TRUE(CLVMutableLock().centerLockWithModifier(kOptionModifierFlag | 0x20000));
}

TEST(Lock, MutableCopiesLeaveTheOriginal)
{
    const auto original = CLVLock::sharedDefaultDefault();
    CLVMutableLock edit(*original);
    edit.setMoveLock(true);
    edit.setDeleteLock(true);
    EXPECT_FALSE(original->moveLock());
    const CLVLock result(edit);
    EXPECT_TRUE(result.moveLock() && result.deleteLock());
    EXPECT_EQ(result.hashIndex(), 15);
    edit.setDeleteLock(false);
    EXPECT_TRUE(result.deleteLock());
}
