#include "canvas/creation/CanvasCreationEvents.h"

#include "model/shapes/ShapeCreationHost.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTabletEvent>
#include <QWidget>

#include <algorithm>

namespace velloran {

std::optional<CreationEvent> creationEventOf(const CanvasEvent &event, double pressure)
{
    CreationEvent creation;
    switch (event.type) {
    case CanvasEventType::LeftMouseDown:
        creation.type = CreationEventType::LeftMouseDown;
        creation.clickCount = event.clickCount > 0 ? event.clickCount : 1;
        break;
    case CanvasEventType::LeftMouseUp:
        creation.type = CreationEventType::LeftMouseUp;
        break;
    case CanvasEventType::MouseMoved:
        creation.type = CreationEventType::MouseMoved;
        break;
    case CanvasEventType::LeftMouseDragged:
        creation.type = CreationEventType::LeftMouseDragged;
        creation.pressure = pressure;
        break;
    case CanvasEventType::KeyDown:
        creation.type = CreationEventType::KeyDown;
        creation.charactersIgnoringModifiers = event.charactersIgnoringModifiers;
        break;
    case CanvasEventType::FlagsChanged:
        creation.type = CreationEventType::FlagsChanged;
        break;
    default:
        return std::nullopt;
    }
    creation.locationInWindow = event.locationInWindow;
    creation.modifierFlags = event.modifierFlags;
    return creation;
}

WindowCreationEventSource::WindowCreationEventSource(QWidget *viewport, QWidget *keyboard,
                                                     std::function<Point(QPointF)> windowLocation,
                                                     CanvasEventAdapter adapter)
    : viewport_(viewport), keyboard_(keyboard), windowLocation_(std::move(windowLocation)), adapter_(std::move(adapter))
{
    if (viewport_) {
        viewportWasTracking_ = viewport_->hasMouseTracking();
        viewport_->setMouseTracking(true);
    }
    if (viewport_)
        viewport_->installEventFilter(this);
    if (keyboard_)
        keyboard_->installEventFilter(this);
}

WindowCreationEventSource::~WindowCreationEventSource()
{
    if (viewport_)
        viewport_->setMouseTracking(viewportWasTracking_);
    if (wake_)
        wake_();
}

std::optional<CreationEvent> WindowCreationEventSource::nextEventMatchingMask(std::uint32_t mask)
{
    for (;;) {
        while (!pending_.empty()) {
            CreationEvent event = std::move(pending_.front());
            pending_.pop_front();
            if (mask & creationEventMask(event.type))
                return event;
        }
        if (!viewport_ || QCoreApplication::closingDown())
            return std::nullopt;
        // Wait in a nested loop: paints and timers go on, the filter collects the creation's
        // events. The viewport going away ends the wait too.
        QEventLoop loop;
        wake_ = [&loop] { loop.quit(); };
        const QMetaObject::Connection gone = QObject::connect(viewport_, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(gone);
        wake_ = nullptr;
    }
}

void WindowCreationEventSource::take(const CanvasEvent &event)
{
    if (std::optional<CreationEvent> creation = creationEventOf(event, pressure_)) {
        pending_.push_back(std::move(*creation));
        if (wake_)
            wake_();
    }
}

bool WindowCreationEventSource::eventFilter(QObject *watched, QEvent *event)
{
    if (!viewport_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        if (watched != viewport_)
            return false;
        const auto &mouse = static_cast<const QMouseEvent &>(*event);
        // A mouse drags without pressure; Qt's mouse events of a pen keep the tablet's.
        const QPointingDevice *device = mouse.pointingDevice();
        if (!device || device->type() != QInputDevice::DeviceType::Stylus)
            pressure_ = 0;
        take(adapter_.mouseEvent(mouse, windowLocation_(mouse.position())));
        return true;
    }
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        // Qt makes mouse events of the pen afterwards; they carry the pressure remembered here.
        if (watched == viewport_)
            pressure_ = static_cast<const QTabletEvent &>(*event).pressure();
        return false;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (watched != keyboard_)
            return false;
        const auto &key = static_cast<const QKeyEvent &>(*event);
        if (key.isAutoRepeat() && event->type() == QEvent::KeyRelease)
            return true;
        const CanvasEvent canvasEvent = adapter_.keyEvent(key);
        if (canvasEvent.type == CanvasEventType::KeyDown || canvasEvent.type == CanvasEventType::FlagsChanged)
            take(canvasEvent);
        return true;
    }
    default:
        return false;
    }
}

} // namespace velloran
