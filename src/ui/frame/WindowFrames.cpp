#include "ui/frame/WindowFrames.h"

#include "foundation/LiveObjects.h"
#include "ui/frame/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <map>
#include <optional>

namespace velloran {

namespace {

// How often, and how long after the window shows, its frame is looked for.
constexpr int kFramePollInterval = 25;
constexpr int kFramePollTries = 120;
constexpr char kWatchName[] = "velloranFrameWatch";

struct LearnedMargins {
    std::map<int, QMargins> byKind;
    std::optional<QMargins> last;
};

LearnedMargins &learnedMargins()
{
    static LearnedMargins margins;
    return margins;
}

int windowKind(const QWidget &window) { return int(window.windowType()); }

// The window manager's frame around the window is known now: on X11 while the window shows
// (once it has been framed), on other platforms perhaps before it shows.
bool framedNow(const QWidget &window)
{
    return window.testAttribute(Qt::WA_WState_Created) && window.frameGeometry() != window.geometry();
}

QMargins marginsOfFramed(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

void learnMargins(const QWidget &window)
{
    const QMargins margins = marginsOfFramed(window);
    learnedMargins().byKind[windowKind(window)] = margins;
    learnedMargins().last = margins;
}

QRect frameAround(const QWidget &window, const QMargins &margins)
{
    return window.geometry().marginsAdded(margins);
}

QRect toQRect(const Rect &rect)
{
    return toQRectF(rect).toRect();
}

Rect fromQRect(const QRect &rect)
{
    return fromQRectF(QRectF(rect));
}

QRect frameInAvailableArea(const QRect &frame)
{
    return toQRect(frameInVisibleArea(fromQRect(frame), currentScreens()));
}

// A frame with its size and the corner where the place puts it.
QRect frameWithCorner(QPoint corner, FrameAnchor anchor, QSize size)
{
    if (anchor == FrameAnchor::BottomLeft)
        return {QPoint(corner.x(), corner.y() - size.height()), size};
    return {corner, size};
}

// Sits on its window as a child: keeps the frame the window had while it showed framed, and
// puts a frame placed before the window manager framed it where it was meant to stand.
class FrameWatch final : public QObject {
public:
    static FrameWatch &of(QWidget &window)
    {
        if (FrameWatch *watch = find(window))
            return *watch;
        return *new FrameWatch(window);
    }
    // Not a Q_OBJECT class: found by its name among the window's own children.
    static FrameWatch *find(const QWidget &window)
    {
        for (QObject *child : window.children()) {
            if (child->objectName() == QLatin1String(kWatchName))
                if (FrameWatch *watch = LiveObjects<FrameWatch>::find(child))
                    return watch;
        }
        return nullptr;
    }

    [[nodiscard]] const std::optional<QRect> &lastFrame() const { return lastFrame_; }
    // The margins of the window's frame when it was last framed.
    [[nodiscard]] const std::optional<QMargins> &lastMargins() const { return lastMargins_; }
    // The frame the window was just given; no place waits for its framing.
    void remember(const QRect &frame)
    {
        lastFrame_ = frame;
        pending_.reset();
    }

    // With a frame size, the window's inside takes that size less the real margins too.
    void place(QPoint corner, FrameAnchor anchor, const QRect &frame, std::optional<QSize> frameSize = std::nullopt)
    {
        lastFrame_ = frame;
        pending_ = Pending{corner, anchor, frameSize};
        if (window_.isVisible())
            startLooking();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
            remember();
            break;
        case QEvent::Show:
            if (pending_)
                startLooking();
            break;
        case QEvent::Hide:
            // The frame is still known here; the window manager lets go of it after.
            remember();
            timer_.stop();
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct Pending {
        QPoint corner;
        FrameAnchor anchor;
        std::optional<QSize> frameSize;
    };

    explicit FrameWatch(QWidget &window)
        : QObject(&window), window_(window)
    {
        setObjectName(QLatin1String(kWatchName));
        window.installEventFilter(this);
        timer_.setInterval(kFramePollInterval);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { look(); });
        remember();
    }

    void remember()
    {
        if (!framedNow(window_))
            return;
        learnMargins(window_);
        lastFrame_ = window_.frameGeometry();
        lastMargins_ = marginsOfFramed(window_);
    }

    void startLooking()
    {
        tries_ = 0;
        timer_.start();
    }

    // Once the window manager has framed the window, the pending place is put again with the
    // frame's real size; a window manager that draws no frames leaves it where it was put.
    void look()
    {
        if (!pending_ || !window_.isVisible()) {
            timer_.stop();
            return;
        }
        if (!framedNow(window_)) {
            if (++tries_ >= kFramePollTries) {
                timer_.stop();
                pending_.reset();
            }
            return;
        }
        timer_.stop();
        const Pending pending = *pending_;
        pending_.reset();
        learnMargins(window_);
        lastMargins_ = marginsOfFramed(window_);
        QRect frame = window_.frameGeometry();
        if (pending.frameSize && *pending.frameSize != frame.size()) {
            window_.resize(pending.frameSize->shrunkBy(marginsOfFramed(window_)).expandedTo(QSize(1, 1)));
            frame.setSize(*pending.frameSize);
        }
        const QRect wanted = frameInAvailableArea(frameWithCorner(pending.corner, pending.anchor, frame.size()));
        if (wanted.topLeft() != frame.topLeft())
            window_.move(wanted.topLeft());
        lastFrame_ = wanted;
    }

    QWidget &window_;
    std::optional<QRect> lastFrame_;
    std::optional<QMargins> lastMargins_;
    std::optional<Pending> pending_;
    QTimer timer_;
    int tries_ = 0;
    LiveObjects<FrameWatch>::Entry live_{this};
};

// Puts the window's frame at the frame given, the margins being those the window has or is
// expected to get.
void moveFrameTo(QWidget &window, const QRect &frame, const QMargins &margins)
{
    if (framedNow(window) || !window.testAttribute(Qt::WA_WState_Created)
        || QGuiApplication::platformName() != u"xcb") {
        // Qt places these by their frames: a window not made yet asks the window manager to put
        // its frame's corner at the point.
        window.move(frame.topLeft());
        return;
    }
    // On X11 a made window that is not framed now is placed by its inside.
    window.setGeometry(QRect(frame.topLeft() + QPoint(margins.left(), margins.top()), window.size()));
}

} // namespace

QMargins windowFrameMargins(const QWidget &window)
{
    if (framedNow(window))
        return marginsOfFramed(window);
    if (const FrameWatch *watch = FrameWatch::find(window); watch && watch->lastMargins())
        return *watch->lastMargins();
    // Elsewhere Qt knows the frame as soon as it can be known, and counts a window whose frame
    // it does not know yet as all inside.
    if (QGuiApplication::platformName() != u"xcb")
        return {};
    const LearnedMargins &learned = learnedMargins();
    if (const auto found = learned.byKind.find(windowKind(window)); found != learned.byKind.end())
        return found->second;
    return learned.last.value_or(QMargins());
}

QRect windowFrame(const QWidget &window)
{
    if (framedNow(window))
        return window.frameGeometry();
    // Where it last stood, at the size it has now.
    if (const FrameWatch *watch = FrameWatch::find(window); watch && watch->lastFrame() && !window.isVisible())
        return {watch->lastFrame()->topLeft(), window.size().grownBy(windowFrameMargins(window))};
    return frameAround(window, windowFrameMargins(window));
}

bool windowFrameIsKnown(const QWidget &window)
{
    if (framedNow(window))
        return true;
    const FrameWatch *watch = FrameWatch::find(window);
    return watch && watch->lastFrame();
}

Point storedOriginOfFrame(const QRect &frame, const ScreenList &screens)
{
    return screenRectToStored(fromQRect(frame), screens).origin;
}

QRect frameAtStoredOrigin(Point storedOrigin, QSize frameSize, const ScreenList &screens)
{
    return toQRect(storedRectToScreen(Rect{storedOrigin, Size{double(frameSize.width()), double(frameSize.height())}},
                                      screens));
}

namespace {

void placeFrame(QWidget &window, QPoint corner, FrameAnchor anchor, std::optional<QSize> wantedFrameSize)
{
    const QMargins margins = windowFrameMargins(window);
    const QSize frameSize = window.size().grownBy(margins);
    const QRect frame = frameInAvailableArea(frameWithCorner(corner, anchor, frameSize));
    FrameWatch &watch = FrameWatch::of(window);
    moveFrameTo(window, frame, margins);
    // Framed already, the frame stands where it should; else it is put again once framed.
    // Only X11 window managers frame a window after it shows; elsewhere it stands where put.
    if (framedNow(window) || QGuiApplication::platformName() != u"xcb")
        watch.remember(frame);
    else
        watch.place(corner, anchor, frame, wantedFrameSize);
}

} // namespace

void placeWindowFrame(QWidget &window, QPoint corner, FrameAnchor anchor)
{
    placeFrame(window, corner, anchor, std::nullopt);
}

void placeWindowFrame(QWidget &window, const QRect &frame)
{
    window.resize(frame.size().shrunkBy(windowFrameMargins(window)).expandedTo(QSize(1, 1)));
    placeFrame(window, frame.topLeft(), FrameAnchor::TopLeft, frame.size());
}

void placeWindowFrameAtStoredOrigin(QWidget &window, Point storedOrigin)
{
    const QRect frame = frameAtStoredOrigin(storedOrigin, windowFrame(window).size(), currentScreens());
    placeWindowFrame(window, QPoint(frame.left(), frame.top() + frame.height()), FrameAnchor::BottomLeft);
}

void settleWindowSize(QWidget &window)
{
    if (!window.isVisible() && !window.testAttribute(Qt::WA_Resized) && !window.testAttribute(Qt::WA_WState_Created))
        window.adjustSize();
}

void trackWindowFrame(QWidget &window)
{
    (void)FrameWatch::of(window);
}

} // namespace velloran
