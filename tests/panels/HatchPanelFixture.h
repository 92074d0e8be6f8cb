// The hatch palette's tests: a drawing with rectangles, a palette shown offscreen inspecting it,
// and hatches of a few families. The named-hatch file and the inspected-family memory start empty.
#pragma once

#include "attributes/CLVHatch.h"
#include "attributes/HatchFailureList.h"
#include "platform/UserDefaults.h"
#include "support/HatchFailuresSetAside.h"
#include "support/widgets/PanelServicesFakes.h"
#include "text/TextGraphicClasses.h"
#include "ui/palettes/hatch/CLVHatchPanel.h"
#include "ui/palettes/hatch/HatchPopupItems.h"
#include "ui/palettes/hatch/NamedHatches.h"

#include "GraphicPanelTestDrawing.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velloran::test {

struct HatchFamilySpec {
    HatchFamilySpec(Point familyOffset, std::shared_ptr<const CLVDashPattern> familyDash = nullptr)
        : offset(familyOffset), dash(std::move(familyDash))
    {
    }
    Point offset;
    std::shared_ptr<const CLVDashPattern> dash;
};

// A hatch that is on, with one family per description (solid unless a dash is given).
inline std::shared_ptr<const CLVHatch> hatchOfFamilies(const std::vector<HatchFamilySpec> &families, double scale = 1)
{
    CLVMutableHatch hatch;
    hatch.setOnHatch(true);
    hatch.setScaleHatch(scale);
    HatchPaths paths;
    for (const HatchFamilySpec &spec : families) {
        CLVMutableHatchPath path;
        path.setOffsetVectorHatchPath(spec.offset);
        path.setAngleHatchPath(0);
        CLVMutableDashPattern solid;
        solid.setDash(false);
        path.setDashPatternHatchPath(spec.dash ? spec.dash : std::make_shared<const CLVDashPattern>(solid));
        paths.push_back(std::make_shared<const CLVHatchPath>(path));
    }
    hatch.setPathsHatch(std::move(paths));
    return std::make_shared<const CLVHatch>(hatch);
}

class HatchPanelFixture : public ::testing::Test, protected GraphicPanelTestDrawing {
protected:
    static void SetUpTestSuite() { registerTextGraphicClasses(); }
    void SetUp() override
    {
        QFile::remove(namedHatchesFileName());
        UserDefaults::standard().removeValue(QString::fromLatin1(kHatchDefaultsKey));
        setUserDefault<CLVHatch>(CLVHatch::sharedDefaultDefault());
        palette = std::make_unique<CLVHatchPanel>(test::countingBeeps(beeps));
        palette->window()->show();
        palette->setMainWindowDocument(document);
        syncManager().flush();
    }
    void TearDown() override
    {
        palette.reset();
        setUserDefault<CLVHatch>(CLVHatch::sharedDefaultDefault());
        QFile::remove(namedHatchesFileName());
    }
    std::shared_ptr<CLVRectangle> addHatched(std::shared_ptr<const CLVHatch> hatch)
    {
        auto rectangle = addRectangle();
        rectangle->setGraphicHatch(std::move(hatch));
        return rectangle;
    }
    // The canvas stand-in posts no selection change: the palette syncs as the canvas would make it.
    void select(std::vector<std::shared_ptr<CLVGraphic>> graphics)
    {
        GraphicPanelTestDrawing::select(std::move(graphics));
        palette->syncPanel();
    }
    void showTab(CLVHatchPanel::Tab tab)
    {
        palette->setPanelTabSelection(tab);
        syncManager().flush();
        palette->syncPanel();
    }

    // Declared before the palette, so that the list comes back after the palette has gone.
    HatchFailuresSetAside failuresAsFound;
    std::unique_ptr<CLVHatchPanel> palette;
    int beeps = 0;
};

} // namespace velloran::test
