/*
 * Keeps one attribute view on show that matches the selection. Turning the bar on registers for
 * the drawing's notifications, and each of them runs syncAttributesBar, which picks a view, swaps
 * it in if needed and lets it sync. All nine views live as long as the controller unless the
 * container deletes them first, so they are held by QPointer and mostly tested before use. After
 * cleanControllerTriad the canvas is null and syncing does nothing.
 */
#include "ui/attributebar/CLVAttributeViewController.h"

#include "canvas/CLVDocumentController.h"
#include "canvas/context/CanvasContext.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "platform/NotificationCenter.h"
#include "ui/attributebar/CLVAttributeViews.h"

#include <QWidget>

namespace velloran {

namespace {

template <class View>
QPointer<CLVAttributeView> makeAttributeView(QWidget *container)
{
    auto *view = new View(container);
    // Showing a parent also shows its children unless they were hidden explicitly, so without this
    // all nine views would appear with the container.
    view->hide();
    return view;
}

} // namespace

CLVAttributeViewController::CLVAttributeViewController(CLVDocumentController *controller, CLVDocument *document,
                                                       CanvasContext *canvas, QWidget *container)
    : graphicController_(controller), graphicDocument_(document), canvas_(canvas), container_(container)
{
    // The order must follow the values of AttributeViewKind, because attributeViewOfKind uses the
    // kind as an index into this array.
    views_ = {makeAttributeView<CLVTextAttributeView>(container),      makeAttributeView<CLVBezierAttributeView>(container),
              makeAttributeView<CLVLineAttributeView>(container),      makeAttributeView<CLVRectShapeAttributeView>(container),
              makeAttributeView<CLVRectAttributeView>(container),      makeAttributeView<CLVImageAttributeView>(container),
              makeAttributeView<CLVAlignAttributeView>(container),     makeAttributeView<CLVDrawingAttributeView>(container),
              makeAttributeView<CLVDimAttributeView>(container)};
    // The dimension view borrows the Bezier view's arrow menu, which it builds as it connects.
    static_cast<CLVDimAttributeView *>(attributeViewOfKind(AttributeViewKind::Dimension))
        ->setBezierAttributeView(static_cast<CLVBezierAttributeView *>(attributeViewOfKind(AttributeViewKind::Bezier)));
    // Connecting comes after the loan of the Bezier view, since the dimension view needs that view
    // while it connects.
    for (const QPointer<CLVAttributeView> &attributeView : views_)
        attributeView->setController(controller, document, canvas);
    current_ = attributeViewOfKind(AttributeViewKind::Drawing);
}

CLVAttributeViewController::~CLVAttributeViewController()
{
    // The views are cleaned while they still exist. A view the container has already deleted reads
    // as null, and deleting null does nothing.
    cleanControllerTriad();
    // The views are the container's children; they go with the bar when it goes first.
    for (QPointer<CLVAttributeView> &attributeView : views_)
        delete attributeView.data();
}

CLVAttributeView *CLVAttributeViewController::attributeViewOfKind(AttributeViewKind kind) const
{
    const int index = int(kind);
    return index >= 0 && index < kAttributeViewKindCount ? views_[std::size_t(index)].data() : nullptr;
}

bool CLVAttributeViewController::attributeViewInstalled() const
{
    // isHidden tells only whether the view itself was hidden, so a view in a window not yet on
    // screen counts as installed and is not installed again on each sync.
    return current_ && !current_->isHidden();
}

Index CLVAttributeViewController::returnNumberSelectedGraphics() const
{
    return canvas_ ? Index(canvas_->selectedGraphics().size()) : 0;
}

void CLVAttributeViewController::setAttributesBarVisible(bool flag)
{
    // The flag is set before syncing because syncAttributesBar returns at once while it is false.
    visible_ = flag;
    const bool main = graphicController_ ? graphicController_->windowIsMain() : true;
    setWindowIsMain(main);
    if (flag) {
        observe();
        syncAttributesBar();
    } else {
        stopObserving();
        removeCurrentView();
    }
}

void CLVAttributeViewController::observe()
{
    // A second call while observing would register every notification twice and sync twice for
    // each change.
    if (observing_ || !canvas_ || !graphicDocument_)
        return;
    observing_ = true;
    NotificationCenter &center = NotificationCenter::defaultCenter();
    const auto sync = [this](const Notification &) { syncAttributesBar(); };
    const QString selection = QString::fromLatin1(kGraphicViewSelectionDidChangeNotification);
    center.addObserver(sync, selection, &canvas_->graphicViewHost(), this);
    // A drawing announces the selection it makes while inserting graphics itself.
    center.addObserver(sync, selection, graphicDocument_, this);
    center.addObserver(sync, QString::fromLatin1(kGraphicAttributeDidChangeNotification), graphicDocument_, this);
    center.addObserver(sync, QString::fromLatin1(kGraphicPaintingOrderDidChangeNotification), graphicDocument_, this);
}

void CLVAttributeViewController::stopObserving()
{
    // Every observer was registered with this same pointer as its key, so one call removes them
    // all.
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    observing_ = false;
}

void CLVAttributeViewController::removeCurrentView()
{
    if (current_)
        current_->hide();
}

void CLVAttributeViewController::syncAttributesBar()
{
    if (!visible_ || !canvas_)
        return;
    ++syncCount_;
    // The shared pointer keeps the focus graphic alive while the kind of view is being chosen from
    // it.
    const std::shared_ptr<CLVGraphic> focus = canvas_->focusGraphic();
    CLVAttributeView *chosen =
        attributeViewOfKind(attributeViewKindForSelection(returnNumberSelectedGraphics(), focus.get()));
    // The second test covers a bar turned off and on again: the chosen view is unchanged but
    // hidden, and has to be shown anew.
    if (chosen != current_ || !attributeViewInstalled()) {
        removeCurrentView();
        current_ = chosen;
        if (chosen) {
            chosen->show();
            chosen->raise();
            // On the first showing this builds the view's controls, so the window flag is passed
            // on after it in order to reach them as well.
            resizeAttributeView();
            setWindowIsMain(graphicController_ ? graphicController_->windowIsMain() : true);
        }
    }
    if (current_) {
        current_->syncAttributesView();
        current_->update();
    }
}

void CLVAttributeViewController::resizeAttributeView()
{
    if (!current_ || !container_)
        return;
    // The geometry has to be set before fitting, because adjustContentClip reads the new width and
    // a first build centres its controls on the new height.
    current_->setGeometry(0, 0, container_->width(), int(heightAttributesBar()));
    current_->adjustContentClip();
}

void CLVAttributeViewController::invalidateAttributeView()
{
    if (current_)
        current_->update();
}

void CLVAttributeViewController::setWindowIsMain(bool flag)
{
    // Hidden views get the flag too, so a view swapped in later already has the current state.
    for (const QPointer<CLVAttributeView> &attributeView : views_) {
        if (attributeView)
            attributeView->setWindowIsMain(flag);
    }
}

void CLVAttributeViewController::cleanControllerTriad()
{
    // Observing ends before the pointers are dropped, so no notification arrives halfway through.
    // The destructor calls this again, and the null tests let the second run pass.
    stopObserving();
    graphicController_ = nullptr;
    graphicDocument_ = nullptr;
    canvas_ = nullptr;
    removeCurrentView();
    for (const QPointer<CLVAttributeView> &attributeView : views_) {
        if (attributeView)
            attributeView->cleanControllerTriad();
    }
}

} // namespace velloran
