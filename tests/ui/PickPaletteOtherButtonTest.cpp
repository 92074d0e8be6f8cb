// The "Other" button of the toolbar's pick palettes opens the palette of the application behind
// the pick: where that palette is part of the program the button is enabled; where it is not, the
// button is disabled and its tool tip says why.
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/toolbar/picks/CLVColorPickView.h"
#include "ui/toolbar/picks/CLVGradientPickView.h"
#include "ui/toolbar/picks/CLVPatternPickView.h"
#include "ui/toolbar/picks/CLVTexturePickView.h"
#include "ui/toolbar/picks/ToolbarGradients.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace velloran {
namespace {

TEST(PickPaletteOtherButton, isEnabledOnlyWhereItsPaletteIsPartOfTheProgram)
{
    const QString velloran = QStringLiteral("Velloran");
    const struct {
        const char *pick;
        std::function<std::unique_ptr<CLVPickMenuView>()> make;
        bool enabled;
    } rows[] = {
        {"colour (colour and style palette)",
         [&] { return std::make_unique<CLVColorPickView>(QPointF(200, 100), nullptr, velloran, QString()); }, true},
        {"gradient (gradient fill palette)",
         [&] { return std::make_unique<CLVGradientPickView>(QPointF(200, 100), nullptr, velloran, GradientSpecifier(),
                                                              shippedToolbarGradients());
         },
         true},
        {"pattern (pattern palette)",
         [&] { return std::make_unique<CLVPatternPickView>(QPointF(200, 100), nullptr, velloran, QStringList{"P3"}); },
         true},
        {"texture (pattern palette)",
         [&] { return std::make_unique<CLVTexturePickView>(QPointF(200, 100), nullptr, velloran, QStringList()); }, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.pick);
        const std::unique_ptr<CLVPickMenuView> view = row.make();
        QPushButton *other = view->pickPaletteButton();
        ASSERT_TRUE(other);
        EXPECT_EQ(other->isEnabled(), row.enabled);
        EXPECT_EQ(other->toolTip(), row.enabled ? QString() : paletteNotInThisVersionReason());
    }
}

} // namespace
} // namespace velloran
