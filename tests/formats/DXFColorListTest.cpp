// The DXF colour index list: its 256 entries by the index rule and its exceptions, exact to the
// byte, and a saved list that was cut short replaced by the full one.
#include "model/colorlists/DXFColorList.h"

#include "attributes/ColorTables.h"
#include "support/FreshColorListsOfTheRun.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velloran {
namespace {

std::array<int, 3> dxfListBytes(const CLVColorList &list, int index)
{
    const std::optional<Color> color = list.colorWithKey(QStringLiteral("DXF_%1").arg(index, 3, 10, QLatin1Char('0')));
    EXPECT_TRUE(color);
    if (!color)
        return {-1, -1, -1};
    EXPECT_EQ(color->space, CLVSupportedColorSpace::DisplayP3);
    EXPECT_EQ(color->alpha, 1);
    // By the tables' byte rule, which allows for a list read back from its six-decimal text
    // (another test of the run may have saved it).
    return {colorComponentByte(color->components[0]), colorComponentByte(color->components[1]),
            colorComponentByte(color->components[2])};
}

} // namespace

TEST(DXFColorList, EntriesByTheIndexRuleAndItsExceptionsComeBackExact)
{
    test::FreshColorListsOfTheRun colorLists;
    const std::shared_ptr<const CLVColorList> list = nuDXFColorList();
    ASSERT_TRUE(list);
    ASSERT_EQ(list->count(), 256);
    EXPECT_EQ(list->allKeys().constFirst(), QStringLiteral("DXF_000"));
    EXPECT_EQ(list->allKeys().constLast(), QStringLiteral("DXF_255"));
    struct Case {
        int index;
        std::array<int, 3> bytes;
    };
    for (const Case c : {Case{7, {255, 255, 255}}, Case{250, {51, 51, 51}}, Case{9, {192, 192, 192}},
                         Case{20, {255, 63, 0}}, Case{21, {255, 159, 127}}, Case{22, {204, 51, 0}},
                         Case{23, {204, 172, 102}}, Case{29, {76, 47, 38}}, Case{130, {0, 255, 255}},
                         Case{132, {0, 204, 153}}, Case{180, {63, 0, 255}}, Case{185, {76, 76, 153}}})
        EXPECT_EQ(dxfListBytes(*list, c.index), c.bytes) << c.index;
    // Every stored component, as a table byte, is the index's byte.
    for (int i = 0; i < 256; ++i) {
        const auto bytes = dxfColorIndexBytes(i);
        EXPECT_EQ(dxfListBytes(*list, i), (std::array<int, 3>{bytes[0], bytes[1], bytes[2]})) << i;
    }
}

TEST(DXFColorList, ASavedListCutShortIsReplacedByTheFullOne)
{
    test::FreshColorListsOfTheRun colorLists;
    CLVColorList cut(QString::fromLatin1(kDXFColorListName));
    for (int i = 0; i < 30; ++i)
        cut.setColorForKey(QStringLiteral("DXF_%1").arg(i, 3, 10, QLatin1Char('0')), Color::gray(0.5));
    ASSERT_TRUE(registerAndSaveColorList(cut));
    colorLists.nextRun();
    ASSERT_EQ(savedColorListNamed(QString::fromLatin1(kDXFColorListName))->count(), 30);
    colorLists.nextRun();
    EXPECT_EQ(nuDXFColorList()->count(), 256);
    colorLists.nextRun();
    EXPECT_EQ(savedColorListNamed(QString::fromLatin1(kDXFColorListName))->count(), 256);
}

} // namespace velloran
