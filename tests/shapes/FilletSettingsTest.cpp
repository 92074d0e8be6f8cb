// The fillet settings as the recent-fillets list stores them: forgiving reading, the kept
// dictionary, and which settings count as the same entry.
#include "model/fillet/CLVFillet.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Values all go in as strings, the radius and the flag included, so the tests below expect text
// such as "7.25" and "YES" rather than numbers or booleans.
PlistDictionary filletDictionary(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    PlistDictionary dictionary;
    for (const auto &[key, value] : entries)
        dictionary.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
    return dictionary;
}

TEST(FilletSettings, readingIsForgivingAndWritesBackWhatItRead)
{
    // Type 0 is the fillet and 1 the chamfer. The radii are exactly representable as doubles, so
    // they can be compared without a tolerance.
    const struct {
        const char *name;
        PlistDictionary dictionary;
        std::int32_t type;
        double radius;
        bool circles;
    } rows[] = {
        {"empty: the defaults", {}, 0, 18.0, false},
        {"chamfer with circles", filletDictionary({{"FilletType", "Chamfer"}, {"Radius", "4.5"}, {"AddCircles", "YES"}}), 1,
         4.5, true},
        {"\"Round\" reads as a fillet", filletDictionary({{"FilletType", "Round"}, {"Radius", "10"}}), 0, 10, false},
        {"\"yes\" reads as off", filletDictionary({{"AddCircles", "yes"}}), 0, 18.0, false},
        {"text that is no number reads as 0", filletDictionary({{"Radius", "abc"}}), 0, 0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const CLVFillet fillet(row.dictionary);
        EXPECT_EQ(fillet.filletType(), row.type);
        EXPECT_EQ(fillet.radiusFillet(), row.radius);
        EXPECT_EQ(fillet.addCircles(), row.circles);
        // The dictionary comes back as it was read, even where a value was not understood: "Round"
        // stays "Round" although the type reads 0, and an empty one does not gain the default
        // radius of 18.
        EXPECT_EQ(fillet.propertyListRepresentation(), row.dictionary);
    }
}

TEST(FilletSettings, builtDictionaryAndMatching)
{
    // Nothing was read here, so the dictionary has to be built from the three values set.
    CLVMutableFillet edited;
    edited.setFilletType(1);
    edited.setRadiusFillet(7.25);
    edited.setAddCircles(true);
    // Taken by value, so the setters called on edited further down do not change it.
    const PlistDictionary written = edited.propertyListRepresentation();
    EXPECT_EQ(written, filletDictionary({{"FilletType", "Chamfer"}, {"Radius", "7.25"}, {"AddCircles", "YES"}}));
    const CLVFillet readBack(written);
    EXPECT_EQ(readBack.filletType(), 1);
    EXPECT_EQ(readBack.radiusFillet(), 7.25);
    EXPECT_TRUE(readBack.addCircles());

    // A type outside the two writes no type key; circles off write no circles key.
    edited.setFilletType(5);
    edited.setAddCircles(false);
    EXPECT_EQ(edited.propertyListRepresentation(), filletDictionary({{"Radius", "7.25"}}));
    EXPECT_EQ(filletTypeName(5, false), std::nullopt);
    EXPECT_EQ(filletTypeName(0, false), QStringLiteral("Fillet"));

    // Radii match within a tolerance: 10 and 10.05 are 0.05 apart and match, 10 and 10.2 are 0.2
    // apart and do not. The exact bound between those two is not pinned here.
    const CLVFillet ten(filletDictionary({{"Radius", "10"}}));
    EXPECT_TRUE(ten.targetsMatch(CLVFillet(filletDictionary({{"Radius", "10.05"}}))));
    EXPECT_FALSE(ten.targetsMatch(CLVFillet(filletDictionary({{"Radius", "10.2"}}))));
    // The radius is equal, so the type alone separates these two; a missing type key reads as 0.
    EXPECT_FALSE(ten.targetsMatch(CLVFillet(filletDictionary({{"Radius", "10"}, {"FilletType", "Chamfer"}}))));
    CLVMutableFillet mutableTen;
    mutableTen.setRadiusFillet(10);
    // Only settings of the same class match.
    EXPECT_FALSE(ten.targetsMatch(mutableTen));
    // The copy made from the mutable settings is a plain CLVFillet, so the class no longer stands
    // in the way and the equal radius of 10 decides.
    EXPECT_TRUE(ten.targetsMatch(CLVFillet::filletWithFillet(mutableTen)));
}

} // namespace
} // namespace velloran
