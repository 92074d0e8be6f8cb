// The parameter palettes walked in their fixed order, whatever order they were made in: each
// named once, none outside the list.
#include "ui/pagelayout/CLVPagesPanel.h"
#include "ui/palettes/blend/CLVBlendPanel.h"
#include "ui/palettes/transfer/CLVTransferPalette.h"
#include "ui/palettes/transform/CLVTransMorphPanel.h"
#include "ui/panels/CLVPanel.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace velloran {
namespace {

TEST(ParameterPanels, comeInTheirFixedOrderAndOnlyThoseOfTheList)
{
    // Made last first.
    (void)CLVTransferPalette::sharedPanelController();
    (void)CLVTransMorphPanel::sharedPanelController();
    (void)CLVBlendPanel::sharedPanelController();
    (void)CLVPagesPanel::sharedPanelController();
    const std::vector<QString> &order = parameterPanelNames();
    ASSERT_EQ(order.size(), 28u);
    std::vector<std::ptrdiff_t> places;
    for (const CLVPanel *panel : CLVPanel::allParameterPanels()) {
        const auto at = std::find(order.begin(), order.end(), panel->panelName());
        ASSERT_NE(at, order.end()) << panel->panelName().toStdString();
        places.push_back(at - order.begin());
    }
    // Strictly rising: the list's order, each name once.
    EXPECT_TRUE(std::adjacent_find(places.begin(), places.end(), std::greater_equal<>()) == places.end());
    const auto has = [&](const char *name) {
        return std::find(places.begin(), places.end(), std::find(order.begin(), order.end(), QString::fromLatin1(name)) - order.begin())
               != places.end();
    };
    EXPECT_TRUE(has("Page Layout"));
    EXPECT_TRUE(has("Blends"));
    EXPECT_TRUE(has("Transfer"));
    EXPECT_EQ(CLVTransMorphPanel::sharedPanelController().panelName(), QStringLiteral("Morph"));
}

} // namespace
} // namespace velloran
