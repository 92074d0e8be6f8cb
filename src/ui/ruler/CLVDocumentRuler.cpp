#include "ui/ruler/CLVDocumentRuler.h"

#include "canvas/CLVDocumentView.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/DocumentGridPair.h"
#include "model/layer/CLVLayer.h"
#include "model/layer/CLVScale.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>

namespace velloran {

CLVDocumentRuler::CLVDocumentRuler(CLVDocumentController *controller, CLVDocument *document, CLVDocumentView *view)
    : controller_(controller), document_(document), view_(view)
{
}

CLVDocumentRuler::~CLVDocumentRuler() { setRulerOn(false); }

CLVLayer *CLVDocumentRuler::activeLayer() const { return document_ ? document_->activeLayer() : nullptr; }

void CLVDocumentRuler::setRulerOn(bool flag)
{
    if (flag == isRulerOn() || (flag && !view_))
        return;
    DocumentRulerRole::setRulerOn(flag);
    if (!flag) {
        stopObserving();
        removeRulerViews();
        return;
    }
    QWidget *host = view_->parentWidget();
    horizontal_ = new CLVHorizRulerView(*this, host);
    vertical_ = new CLVVertRulerView(*this, host);
    corner_ = new CLVCornerRulerView(*this, host);
    setupTickStepper();
    placeRulerViews();
    for (QWidget *ruler : {static_cast<QWidget *>(horizontal_), static_cast<QWidget *>(vertical_), static_cast<QWidget *>(corner_)}) {
        ruler->raise();
        ruler->show();
    }
    observeScrolling();
}

void CLVDocumentRuler::removeRulerViews()
{
    delete stepper_.data();
    delete horizontal_.data();
    delete vertical_.data();
    delete corner_.data();
}

void CLVDocumentRuler::setupTickStepper()
{
    stepper_ = new CLVTickStepper(corner_);
    // The logarithmic patterns are not offered here: they suit no linear ruler.
    stepper_->setMaximum(static_cast<int>(CLVTickPattern::tickPatternNoLogNameStrings().size()) - 1);
    stepper_->setValue(style_.tickPattern().tickPatternStyle());
    stepper_->setGeometry(toQRectF(rulerRects().tickStepper).toRect());
    stepper_->setAction([this](int value) { tickStepperAction(value); });
    stepper_->show();
}

void CLVDocumentRuler::tickStepperAction(int value)
{
    style_.tickPattern().setTickPatternStyle(value);
    refreshRulers();
}

void CLVDocumentRuler::observeScrolling()
{
    // The rulers follow scale changes of the layer active now; other layers' changes do not
    // concern the labels shown.
    if (CLVLayer *layer = activeLayer()) {
        scaleObserver_ = NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &) {
                if (horizontal_)
                    horizontal_->refreshRulerView();
                if (vertical_)
                    vertical_->refreshRulerView();
            },
            QString::fromLatin1(kCLVScaleChangedNotification), layer, this);
    }
    const auto moved = [this] {
        if (horizontal_)
            horizontal_->targetViewMoved();
        if (vertical_)
            vertical_->targetViewMoved();
    };
    for (QScrollBar *bar : {view_->horizontalScrollBar(), view_->verticalScrollBar()})
        scrollConnections_.push_back(QObject::connect(bar, &QScrollBar::valueChanged, horizontal_, moved));
}

void CLVDocumentRuler::stopObserving()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    scaleObserver_ = ObserverToken::None;
    for (const QMetaObject::Connection &connection : scrollConnections_)
        QObject::disconnect(connection);
    scrollConnections_.clear();
}

RulerRects CLVDocumentRuler::rulerRects() const
{
    Size host{style_.widthVerticalRuler(), style_.heightHorizontalRuler()};
    if (view_) {
        host.width += view_->width();
        host.height += view_->height();
    }
    return rulerRectsForHost(host, style_.widthVerticalRuler(), style_.heightHorizontalRuler());
}

void CLVDocumentRuler::placeRulerViews()
{
    if (!isRulerOn() || !view_)
        return;
    // The canvas's frame is the clip view: the rulers take the strips above and left of it, and
    // start where the viewport starts so that their offsets match the canvas's pixels.
    const QRect canvas = view_->geometry();
    const QRect viewport = view_->viewport()->geometry();
    const int vw = qRound(style_.widthVerticalRuler());
    const int hh = qRound(style_.heightHorizontalRuler());
    const int left = canvas.x() + viewport.x();
    const int top = canvas.y() + viewport.y();
    horizontal_->setGeometry(left, canvas.y() - hh, canvas.width() - viewport.x(), hh);
    vertical_->setGeometry(canvas.x() - vw, top, vw, canvas.height() - viewport.y());
    corner_->setGeometry(canvas.x() - vw, canvas.y() - hh, vw + viewport.x(), hh + viewport.y());
    if (stepper_)
        stepper_->setGeometry(toQRectF(rulerRects().tickStepper).toRect());
}

void CLVDocumentRuler::refreshRulers()
{
    if (!isRulerOn())
        return;
    placeRulerViews();
    if (stepper_)
        stepper_->setValue(style_.tickPattern().tickPatternStyle());
    horizontal_->refreshRulerView();
    vertical_->refreshRulerView();
    corner_->refreshRulerView();
    checkGrids();
}

void CLVDocumentRuler::invalidateGraphicRulers()
{
    if (!isRulerOn())
        return;
    horizontal_->update();
    vertical_->update();
    corner_->update();
    checkGrids();
}

void CLVDocumentRuler::hostWindowDidResize()
{
    if (!isRulerOn())
        return;
    placeRulerViews();
    horizontal_->targetViewMoved();
    vertical_->targetViewMoved();
}

void CLVDocumentRuler::clearRulerStyleEditing()
{
    if (horizontal_)
        horizontal_->clearRulerStyleEditing();
}

void CLVDocumentRuler::softUpdateRulers()
{
    if (horizontal_)
        horizontal_->softUpdateRulerView();
    if (vertical_)
        vertical_->softUpdateRulerView();
}

void CLVDocumentRuler::softUpdateRulerTextColor()
{
    if (horizontal_)
        horizontal_->softUpdateRulerTextColor();
    if (vertical_)
        vertical_->softUpdateRulerTextColor();
}

void CLVDocumentRuler::setShouldLiveResizeOptimize(bool flag)
{
    if (horizontal_)
        horizontal_->setShouldLiveResizeOptimize(flag);
    if (vertical_)
        vertical_->setShouldLiveResizeOptimize(flag);
}

void CLVDocumentRuler::cleanControllerTriad()
{
    stopObserving();
    for (CLVRulerView *ruler : {static_cast<CLVRulerView *>(horizontal_), static_cast<CLVRulerView *>(vertical_),
                                static_cast<CLVRulerView *>(corner_)}) {
        if (ruler)
            ruler->cleanControllerTriad();
    }
    removeRulerViews();
    DocumentRulerRole::setRulerOn(false);
    controller_ = nullptr;
    document_ = nullptr;
    view_ = nullptr;
}

double CLVDocumentRuler::majorSpacingForGrid() const
{
    if (!horizontal_)
        return kRulerFallbackGridSpacing;
    return velloran::majorSpacingForGrid(horizontal_->rulerTextArray(), activeLayer());
}

bool CLVDocumentRuler::gridsLinkedAndOn() const
{
    const DocumentGridPair *grids = document_ ? document_->gridPair() : nullptr;
    return grids && grids->linkGridToRulers() && (grids->showsMajorGrid() || grids->showsMinorGrid());
}

void CLVDocumentRuler::linkGrid()
{
    DocumentGridPair *grids = document_ ? document_->gridPair() : nullptr;
    if (!grids || !grids->linkGridToRulers())
        return;
    if (auto *linked = dynamic_cast<RulerLinkedGrid *>(grids))
        linkGridSpacing(*linked, majorSpacingForGrid(), style_.tickPattern().minorGridSpacing());
}

void CLVDocumentRuler::checkGrids()
{
    if (!gridsLinkedAndOn())
        return;
    if (view_)
        view_->viewport()->update();
    linkGrid();
}

RulerUpdateCause CLVDocumentRuler::rulerUpdateCause() const
{
    if (!view_)
        return RulerUpdateOther;
    RulerCauseInput input;
    const QPoint mouse = QCursor::pos();
    const QWidget *under = QApplication::widgetAt(mouse);
    input.eventInControllerWindow = under && under->window() == view_->window();
    input.mouse = {double(mouse.x()), double(mouse.y())};
    input.window = fromQRectF(QRectF(view_->window()->frameGeometry()));
    const QScrollBar *vertical = view_->verticalScrollBar();
    const QScrollBar *horizontal = view_->horizontalScrollBar();
    if (vertical && vertical->isVisible())
        input.verticalScroller = fromQRectF(QRectF(vertical->rect()));
    if (horizontal && horizontal->isVisible())
        input.horizontalScroller = fromQRectF(QRectF(horizontal->rect()));
    return rulerUpdateCauseFor(input);
}

} // namespace velloran
