/*
 * Runs a palette as a popup inside a nested event loop and translates Qt's mouse events into
 * palette events. An event filter sits on the palette while the loop waits; it converts each
 * event, passes it to the handler and quits the loop when the handler answers true or the popup is
 * hidden or closed. The call therefore blocks its caller until tracking ends.
 */
#include "ui/toolbar/picks/PickPaletteRunner.h"

#include "platform/EventTracking.h"
#include "ui/WindowServices.h"
#include "ui/toolbar/ToolbarChoiceHost.h"
#include "ui/toolbar/picks/CLVPickMenuView.h"

#include <QEvent>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>

namespace velloran {

namespace {

// Feeds the popup's mouse events to the palette while a nested loop waits.
class PopupPickEventFilter : public QObject {
public:
    // Handler and loop are held by reference, so the filter must not outlive the call that made
    // them.
    PopupPickEventFilter(CLVPickMenuView &palette, const PickPaletteRunner::EventHandler &handler, bool dropFirst, QEventLoop &loop)
        : palette_(&palette), handler_(handler), dropNext_(dropFirst), loop_(loop)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != palette_)
            return false;
        switch (event->type()) {
        case QEvent::Hide:
        case QEvent::Close:
            // False lets the widget handle its own hiding; without the quit the loop would wait on
            // a popup that is gone.
            loop_.quit();
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
            break;
        default:
            return false;
        }
        auto *mouse = static_cast<QMouseEvent *>(event);
        PickPaletteEvent pick;
        pick.location = palette_->viewPointFromWidget(mouse->position());
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            pick.type = PickPaletteEventType::LeftMouseDown;
            pick.clickCount = 1;
            break;
        // Qt sends a double click in place of the second press, so it counts as a press: two quick
        // clicks give down 1, up, down 2, up.
        case QEvent::MouseButtonDblClick:
            pick.type = PickPaletteEventType::LeftMouseDown;
            pick.clickCount = 2;
            break;
        case QEvent::MouseButtonRelease:
            pick.type = PickPaletteEventType::LeftMouseUp;
            break;
        default:
            pick.type = (mouse->buttons() & Qt::LeftButton) ? PickPaletteEventType::LeftMouseDragged
                                                            : PickPaletteEventType::MouseMoved;
            break;
        }
        // Other buttons are swallowed before the drop below, so a right click neither reaches the
        // handler nor uses up dropNext_.
        if ((pick.type == PickPaletteEventType::LeftMouseDown || pick.type == PickPaletteEventType::LeftMouseUp)
            && mouse->button() != Qt::LeftButton)
            return true;
        if (dropNext_) {
            dropNext_ = false;
            return true;
        }
        if (handler_(pick))
            loop_.quit();
        // The palette's loop takes every mouse event: the popup must not close itself on them.
        return true;
    }

private:
    QPointer<CLVPickMenuView> palette_;
    const PickPaletteRunner::EventHandler &handler_;
    bool dropNext_;
    QEventLoop &loop_;
};


} // namespace

void PopupPickPaletteRunner::runPickPalette(CLVPickMenuView &palette, const EventHandler &handler, bool dropFirstEvent)
{
    TrackingInProgressGuard tracking;
    QEventLoop loop;
    PopupPickEventFilter filter(palette, handler, dropFirstEvent, loop);
    palette.installEventFilter(&filter);
    palette.show();
    palette.raise();
    // A popup that did not appear sends no later hide to end the loop, so waiting is skipped.
    if (palette.isVisible())
        loop.exec();
    // Removed before hide(), so that the runner's own hiding does not come back through the
    // filter.
    palette.removeEventFilter(&filter);
    palette.hide();
}

PickPaletteRunner &pickPaletteRunnerFor(const ToolbarChoiceHost *host)
{
    static PopupPickPaletteRunner popup;
    const WindowServices *services = host ? host->windowServices() : nullptr;
    return services && services->pickPalettes ? *services->pickPalettes : popup;
}

} // namespace velloran
