// Frames of multi-frame pictures (animated GIFs): which frame an image graphic shows, how long
// it lasts, and the chain of one-shot timers that advances the frames while animation is on.
// The timer is the graphic's own, lives on the main thread and goes with the graphic; its call
// finds the graphic again through a weak pointer.
#include "model/image/CLVImage.h"

#include "attributes/images/BitmapDrawnForm.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <cmath>

namespace velloran {

namespace {

// A frame that gives no duration shows this long (the shortest interval the timer takes).
constexpr int kShortestFrameMilliseconds = 1;

bool onMainThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

CLVImage::AnimateTimer::AnimateTimer() = default;
CLVImage::AnimateTimer::AnimateTimer(const AnimateTimer &) {}
CLVImage::AnimateTimer &CLVImage::AnimateTimer::operator=(const AnimateTimer &) { return *this; }
CLVImage::AnimateTimer::~AnimateTimer() = default;

std::int64_t CLVImage::numberOfFrames() const
{
    // A picture set as a bare QImage has one frame: no bitmap is made just to count it.
    if (!imageValue_)
        return image_.isNull() ? 0 : 1;
    const std::optional<BitmapImageRep> bitmap = imageValue().firstBitmap();
    return bitmap ? bitmap->frameCount() : 0;
}

bool CLVImage::acceptsAnimate() const { return numberOfFrames() > 1; }

double CLVImage::frameDuration() const
{
    const std::optional<BitmapImageRep> bitmap = imageValue().firstBitmap();
    if (!bitmap || bitmap->frameCount() < 1)
        return 0;
    return bitmap->frameDuration(int(shownFrame()));
}

void CLVImage::setFrameDuration(double seconds)
{
    const std::optional<BitmapImageRep> bitmap = imageValue().firstBitmap();
    if (!bitmap || bitmap->frameCount() < 1 || !std::isfinite(seconds) || seconds < 0)
        return;
    // The representation is shared with copies of the graphic: this one gets its own.
    imageValue_ = ImageValue::withBitmap(bitmap->withFrameDuration(int(shownFrame()), seconds), imageValue().size());
}

void CLVImage::checkAndSetCurrentFrame(std::int64_t frame, bool wrap)
{
    currentFrame_ = 0;
    const std::int64_t count = numberOfFrames();
    if (count >= 2) {
        if (frame >= 0 && frame < count)
            currentFrame_ = frame;
        else if (wrap)
            currentFrame_ = frame < 0 ? count - 1 : 0;
        else
            currentFrame_ = frame > 0 ? count - 1 : 0;
    }
    syncFrame();
}

void CLVImage::syncFrame()
{
    // Without a picture nothing happens: bytes that did not decode are not tried at every draw.
    if (image_.isNull())
        return;
    // A bare QImage has one frame and never animates; it gets no bitmap at every draw.
    if (!imageValue_)
        return;
    const std::optional<BitmapImageRep> bitmap = imageValue().firstBitmap();
    if (!bitmap || bitmap->frameCount() < 1)
        return;
    checkAnimate();
    const std::int64_t frame = currentFrame_ >= 0 && currentFrame_ < bitmap->frameCount() ? currentFrame_ : 0;
    if (frame == shownFrame())
        return;
    QImage drawn = drawnImageOfBitmap(bitmap->withCurrentFrame(int(frame)));
    if (drawn.isNull())
        return;
    drawn.setDevicePixelRatio(1);
    image_ = std::move(drawn);
    shownFrame_ = frame;
    shownFrameImageKey_ = image_.cacheKey();
}

std::int64_t CLVImage::shownFrame() const
{
    // A picture set anew shows its first frame.
    return image_.cacheKey() == shownFrameImageKey_ ? shownFrame_ : 0;
}

void CLVImage::checkAnimate()
{
    QTimer *timer = animateTimer_.timer.get();
    const bool pending = ticking_ || (timer && timer->isActive());
    if (animateImage_ && !pending && acceptsAnimate()) {
        // Timers belong to the main thread: a graphic read on a loading thread starts its chain
        // at its first draw.
        if (!onMainThread())
            return;
        if (!timer) {
            animateTimer_.timer = std::make_unique<QTimer>();
            timer = animateTimer_.timer.get();
            timer->setSingleShot(true);
            QObject::connect(timer, &QTimer::timeout, timer, [graphic = weak_from_this()] {
                if (const std::shared_ptr<CLVGraphic> alive = graphic.lock())
                    static_cast<CLVImage &>(*alive).animateToNextFrame();
            });
        }
        const double seconds = frameDuration();
        timer->start(seconds > 0 ? std::max(kShortestFrameMilliseconds, int(std::lround(seconds * 1000)))
                                 : kShortestFrameMilliseconds);
    } else if (!animateImage_ && timer && timer->isActive()) {
        stopAnimateTimer();
    }
}

void CLVImage::animateToNextFrame()
{
    // While the frame moves on, the tick counts as pending, so that the sync it runs schedules
    // nothing of its own.
    ticking_ = true;
    checkAndSetCurrentFrame(currentFrame_ + 1, true);
    ticking_ = false;
    if (animateTimer_.timer)
        animateTimer_.timer->stop();
    if (animateImage_)
        checkAnimate();
    didChange();
}

void CLVImage::stopAnimateTimer()
{
    if (animateTimer_.timer)
        animateTimer_.timer->stop();
}

} // namespace velloran
