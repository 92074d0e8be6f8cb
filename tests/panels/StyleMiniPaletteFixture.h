// A shown compact style palette for the tests of the palette framework's rows and window shade:
// its rows laid out, and a row found by its control-set tag.
#pragma once

#include "support/widgets/PanelServicesFakes.h"
#include "ui/palettes/style/CLVStyleMiniPanel.h"

#include "GraphicPanelTestDrawing.h"

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velloran::test {

// The palette's row with the control-set tag; a failure and the first row when there is none.
inline CLVControlSet &controlSetWithTag(CLVWindowController &palette, std::int64_t tag)
{
    for (CLVControlSet &set : palette.controlSets()) {
        if (set.controlSetTag == tag)
            return set;
    }
    ADD_FAILURE() << "no control set " << tag;
    return palette.controlSets().front();
}

class StyleMiniPaletteFixture : public ::testing::Test, protected GraphicPanelTestDrawing {
protected:
    void SetUp() override
    {
        palette = std::make_unique<CLVStyleMiniPanel>(forwardingDrags(drags));
        palette->window()->show();
        layOut();
    }
    void TearDown() override
    {
        palette.reset();
        setUserDefault<CLVGraphicStyle>(nullptr);
    }
    void layOut()
    {
        palette->rollupContent()->layout()->activate();
        QApplication::processEvents();
    }
    CLVControlSet &setWithTag(std::int64_t tag) { return controlSetWithTag(*palette, tag); }

    // The palette's drags, while a test takes them over.
    std::function<PaletteDragOutcome(QDrag &drag)> drags;
    std::unique_ptr<CLVStyleMiniPanel> palette;
};

} // namespace velloran::test
