/*
 * Opens, closes and lays out a drawer by moving its background view into and out of the host's
 * window. setupDrawer() has to run first, because opening does nothing without a host. The
 * controller, document and canvas are borrowed pointers, which cleanControllerTriad() drops here
 * and in the background view together.
 */
#include "ui/frame/CLVDrawer.h"

#include "canvas/CLVDocumentController.h"
#include "ui/frame/CLVWindowView.h"

#include <QScrollArea>

namespace velloran {

namespace {

// The strip at the drawer's inner edge is left to the background view for resizing.
constexpr int kDrawerInnerStrip = 5;

} // namespace

CLVDrawer::CLVDrawer() = default;

CLVDrawer::~CLVDrawer() = default;

void CLVDrawer::setupDrawer(CLVDocumentController *controller, DrawerWindowHost *host)
{
    controller_ = controller;
    document_ = controller ? controller->document() : nullptr;
    canvas_ = controller ? controller->canvasContext() : nullptr;
    host_ = host;
    if (CLVSideBarView *background = backgroundView())
        background->setController(controller_, document_, canvas_);
    // Called last, so that a subclass finds the fields and the background view already set.
    didSetupDrawer();
}

// The host stays set, so closing the drawer afterwards still lays out the window.
void CLVDrawer::cleanControllerTriad()
{
    controller_ = nullptr;
    document_ = nullptr;
    canvas_ = nullptr;
    if (CLVSideBarView *background = backgroundView())
        background->cleanControllerTriad();
}

bool CLVDrawer::stillAlive() const
{
    return controller_ && document_ && canvas_;
}

void CLVDrawer::installScrollView(CLVSideBarView &background, double panelWidth, bool fillsBackground)
{
    scrollView_ = new QScrollArea(&background);
    scrollView_->viewport()->setAutoFillBackground(fillsBackground);
    scrollView_->setFrameShape(QFrame::NoFrame);
    scrollView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The drawer's panel comes with its subsystem; until then an empty panel of its width.
    auto *panel = new QWidget;
    // The cast cuts off fractions: 210.7 gives 210.
    panel->setFixedWidth(int(panelWidth));
    panel->setMinimumHeight(1);
    scrollView_->setWidget(panel);
}

void CLVDrawer::clvOpenDrawerOnEdge(DrawerEdge edge)
{
    CLVSideBarView *background = backgroundView();
    if (!host_ || !background)
        return;
    makeRoomForOpening();
    background->setParent(host_->drawerParent());
    // State and edge are set before setViews(), so a layout that asks the drawer finds it open on
    // the new edge.
    state_ = DrawerState::Open;
    edge_ = edge;
    host_->setViews();
    // Needed on each opening, because Qt hides a widget when its parent changes.
    background->show();
    host_->adjustMinimumWindowSize();
}

void CLVDrawer::clvCloseDrawer()
{
    CLVSideBarView *background = backgroundView();
    if (background) {
        background->hide();
        // Without a parent the view is not deleted along with the window's widgets.
        background->setParent(nullptr);
    }
    state_ = DrawerState::Closed;
    if (!host_)
        return;
    host_->setViews();
    host_->docWindowDidResize();
    host_->adjustMinimumWindowSize();
}

void CLVDrawer::clvResizeDrawer()
{
    CLVSideBarView *background = backgroundView();
    if (!background || !scrollView_)
        return;
    const int width = background->width();
    // Keeps the width below from going negative. A 200 wide right drawer gets a scroll area 195
    // wide at x 5, a left one the same at x 0; at width 3 the strip takes all 3 and the scroll
    // area gets 0.
    const int strip = std::min(kDrawerInnerStrip, width);
    // The strip lies at the inner edge: right of a left drawer, left of a right one.
    const int x = edge_ == DrawerEdge::Left ? 0 : strip;
    scrollView_->setGeometry(x, 0, width - strip, background->height());
}

void CLVDrawer::clvToggleDrawer()
{
    if (state_ == DrawerState::Open)
        clvCloseDrawer();
    else
        clvOpenDrawer();
}

// Puts the view away as closing does, but calls no host method, so no window layout runs from
// here.
void CLVDrawer::shutDown()
{
    cleanControllerTriad();
    if (CLVSideBarView *background = backgroundView()) {
        background->hide();
        background->setParent(nullptr);
    }
}

} // namespace velloran
