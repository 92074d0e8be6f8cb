/*
 * Builds and runs the details drawer, a scrolled background view that holds the text bubble field.
 * The index of the inspected value is kept in the drawer and travels both ways: from the setter to
 * the field, and from the field's pop-up back through a callback.
 */
#include "ui/window/CLVDrawers.h"

#include "model/document/CLVDocument.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/window/CLVGDetailsBackgroundView.h"
#include "ui/window/TxtBubbleDetailsField.h"

#include <QVBoxLayout>

namespace velloran {

namespace {

// Clear of the resize strip at either edge of the background.
constexpr int kDetailsDrawerContentMargin = 10;

} // namespace

CLVGDetailsDrawer::CLVGDetailsDrawer()
    : background_(new CLVGDetailsBackgroundView(*this))
{
    txtBubbleField_ = new TxtBubbleDetailsField(background_);
    // The callback stores the index directly; going through the setter would send the choice back
    // to the field it came from.
    txtBubbleField_->setIndexChosenCallback([this](std::int32_t index) { inspectingTxtBubbleIndex_ = index; });
    auto *layout = new QVBoxLayout(background_);
    layout->setContentsMargins(kDetailsDrawerContentMargin, kDetailsDrawerContentMargin, kDetailsDrawerContentMargin,
                               kDetailsDrawerContentMargin);
    layout->addWidget(txtBubbleField_);
    layout->addStretch();
    installScrollView(*background_, CLVPagesSpec().detailsDrawerWidth(), true);
}

void CLVGDetailsDrawer::setInspectingTxtBubbleIndex(std::int32_t index)
{
    inspectingTxtBubbleIndex_ = index;
    if (txtBubbleField_)
        txtBubbleField_->setInspectingTxtBubbleIndex(index);
}

void CLVGDetailsDrawer::showTxtBubble(const std::shared_ptr<CLVTextBubble> &bubble)
{
    if (txtBubbleField_)
        txtBubbleField_->showTxtBubble(bubble);
}

CLVGDetailsDrawer::~CLVGDetailsDrawer()
{
    // The background may already be gone with a parent widget; the pointer is then null and the
    // delete does nothing. Otherwise its child, the field, goes with it.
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
