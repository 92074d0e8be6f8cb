// The window's attribute bar follows the snapping switches: a switch it shows resyncs it while it
// is visible, soft snap never does, and a hidden bar is left alone.
#include "DocumentWindowFixture.h"

#include "model/grids/CLVGridPair.h"
#include "canvas/snapping/SnapCommands.h"
#include "canvas/context/CanvasContext.h"
#include "ui/attributebar/CLVAttributeViewController.h"
#include "ui/window/CLVDocumentWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace velloran::test {
namespace {

TEST(SnapAttributeBarWindow, aShownSwitchResyncsTheVisibleBarOnly)
{
    DocumentWindowFixture fixture;
    CLVGridPair pair{fixture.document.get()};
    fixture.document->setGridPair(&pair);
    const std::unique_ptr<CLVDocument, void (*)(CLVDocument *)> unset(fixture.document.get(),
                                                                      [](CLVDocument *d) { d->setGridPair(nullptr); });
    CLVAttributeViewController *bar = fixture.window->attributeBar();
    ASSERT_NE(bar, nullptr);

    bar->setAttributesBarVisible(false);
    toggleSnapSwitch(canvasContextOf(*fixture.view), SnapSwitch::Drawing);
    EXPECT_EQ(bar->syncCount(), 0) << "hidden";

    // Turning the bar on reads the selection once.
    bar->setAttributesBarVisible(true);
    const int shown = bar->syncCount();
    EXPECT_EQ(shown, 1);
    const struct {
        SnapSwitch which;
        int syncs;
    } rows[] = {{SnapSwitch::Drawing, 1}, {SnapSwitch::Guidelines, 2}, {SnapSwitch::Vertices, 3}, {SnapSwitch::Soft, 3}};
    for (const auto &row : rows) {
        toggleSnapSwitch(canvasContextOf(*fixture.view), row.which);
        EXPECT_EQ(bar->syncCount() - shown, row.syncs) << int(row.which);
    }
}

} // namespace
} // namespace velloran::test
