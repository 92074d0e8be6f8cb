// A drawing laid out on a known page tiling for the page, rendering and output tests: the page
// size comes from custom paper without margins, so that the page is exactly the size given;
// filled boxes whose colour shows where output put them.
#pragma once

#include "GroupTestFixture.h"

#include "attributes/CLVGraphicStyle.h"
#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "model/page/CLVPrintInfo.h"

namespace velloran::test {

struct PageTiling {
    Size page{612, 792};
    std::int64_t across = 1;
    std::int64_t down = 1;
    bool acrossFirst = true;
    double margin = 36;
};

inline void layOutPages(CLVDocument &document, const PageTiling &tiling)
{
    CLVPrintInfo printInfo = document.clvPrintInfo();
    printInfo.setPrinterName(QStringLiteral("Test Printer"));
    printInfo.setPaperName(QStringLiteral("Custom"));
    printInfo.setPaperSize(tiling.page);
    printInfo.setOrientation(tiling.page.width > tiling.page.height ? kLandscapeOrientation : kPortraitOrientation);
    printInfo.setLeftMargin(0);
    printInfo.setRightMargin(0);
    printInfo.setTopMargin(0);
    printInfo.setBottomMargin(0);
    printInfo.setPrintScalingFactor(1);
    document.setCLVPrintInfo(printInfo);
    CLVPagesSpec pages = document.pagesSpec();
    pages.setPagesAcross(tiling.across);
    pages.setPagesDown(tiling.down);
    pages.setNumberAcrossFirst(tiling.acrossFirst);
    pages.setCanvasMargin(tiling.margin);
    document.setPagesSpec(pages);
}

// A box without a line, filled with the colour, whose drawn bounds are its box.
inline std::shared_ptr<TestBoxGraphic> filledBox(const Rect &box, const Color &color)
{
    CLVMutableGraphicStyle style;
    style.setDrawsFill(true);
    style.setDrawsLine(false);
    style.setFillColor(color);
    auto graphic = TestBoxGraphic::make(box);
    graphic->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(static_cast<const CLVGraphicStyle &>(style)));
    graphic->invalidateBounds();
    return graphic;
}

inline const Color kPagesTestRed = Color::srgb(1, 0, 0);
inline const Color kPagesTestBlue = Color::srgb(0, 0, 1);

} // namespace velloran::test
