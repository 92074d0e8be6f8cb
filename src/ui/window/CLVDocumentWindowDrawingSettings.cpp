/*
 * Passes ruler, grid and palette requests from a drawing window on to the object that answers
 * them. The ruler is looked up afresh on each call and can be missing or of another kind; reads
 * then give null or 0, and changes do nothing. The palettes are shared controllers, synchronised
 * only while visible.
 */
#include "ui/window/CLVDocumentWindow.h"

#include "ui/pagelayout/CLVPagesPanel.h"
#include "ui/pagesetup/CLVPInfoPanel.h"
#include "ui/ruler/CLVDocumentRuler.h"

namespace velloran {

namespace {

CLVDocumentRuler *documentRuler(const CLVDocumentWindow &window)
{
    return triadMemberAs<CLVDocumentRuler>(window.ruler());
}

} // namespace

const CLVRulerStyle *CLVDocumentWindow::windowRulerStyle() const
{
    const CLVDocumentRuler *ruler = documentRuler(*this);
    return ruler ? &ruler->rulerStyle() : nullptr;
}

void CLVDocumentWindow::setWindowRulerStyle(const CLVRulerStyle &style)
{
    if (CLVDocumentRuler *ruler = documentRuler(*this))
        ruler->setRulerStyle(style);
}

double CLVDocumentWindow::rulerTickSpacing(bool minorTicks) const
{
    const CLVDocumentRuler *ruler = documentRuler(*this);
    if (!ruler)
        return 0;
    const double major = ruler->majorSpacingForGrid();
    // The tick pattern gives the minor spacing as a multiple of the major one: a major of 72 and
    // 0.25 give 18.
    return minorTicks ? major * ruler->rulerStyle().tickPattern().minorGridSpacing() : major;
}

void CLVDocumentWindow::linkGrid()
{
    if (CLVDocumentRuler *ruler = documentRuler(*this))
        ruler->linkGrid();
}

void CLVDocumentWindow::syncPageSetupPalette()
{
    CLVPInfoPanel &palette = CLVPInfoPanel::sharedPanelController();
    if (palette.isPanelVisible())
        palette.syncPanel();
}

void CLVDocumentWindow::syncPagesPalette()
{
    CLVPagesPanel &palette = CLVPagesPanel::sharedPanelController();
    if (palette.isPanelVisible())
        palette.syncPanel();
}

} // namespace velloran
