#include "ui/window/CLVDrawers.h"

#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/window/CLVGDetailsBackgroundView.h"

namespace velloran {

CLVLayersDrawer::CLVLayersDrawer()
    : background_(new CLVSideBarView)
{
    installScrollView(*background_, CLVPagesSpec().layersDrawerWidth(), false);
}

CLVLayersDrawer::~CLVLayersDrawer()
{
    delete background_.data();
}

double CLVLayersDrawer::drawerWidth() const
{
    return graphicDocument() ? graphicDocument()->pagesSpec().layersDrawerWidth() : CLVPagesSpec().layersDrawerWidth();
}

CLVSideBarView *CLVLayersDrawer::backgroundView() const
{
    return background_;
}

void CLVLayersDrawer::makeRoomForOpening()
{
    if (windowHost())
        windowHost()->makeRoomForLayersDrawerOpening();
}

CLVGDetailsDrawer::CLVGDetailsDrawer()
    : background_(new CLVGDetailsBackgroundView(*this))
{
    installScrollView(*background_, CLVPagesSpec().detailsDrawerWidth(), true);
}

CLVGDetailsDrawer::~CLVGDetailsDrawer()
{
    delete background_.data();
}

double CLVGDetailsDrawer::drawerWidth() const
{
    return graphicDocument() ? graphicDocument()->pagesSpec().detailsDrawerWidth() : CLVPagesSpec().detailsDrawerWidth();
}

CLVGDetailsBackgroundView *CLVGDetailsDrawer::graphicDetailsBackgroundView() const
{
    return background_;
}

CLVSideBarView *CLVGDetailsDrawer::backgroundView() const
{
    return background_;
}

void CLVGDetailsDrawer::makeRoomForOpening()
{
    if (windowHost())
        windowHost()->makeRoomForGraphicDetailsDrawerOpening();
    if (background_)
        background_->setWindowHost(windowHost());
}

} // namespace velloran
