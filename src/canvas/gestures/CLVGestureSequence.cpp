/*
 * Records trackpad events and decides from them whether the fingers pinch or twist. Each
 * recognition call stores its event, waits until the recording is longer than the setting's
 * threshold, then weighs the whole recording, first by counts and then by mean sizes. The same
 * recording feeds the sums and last values that the derived kinds read, so an event has to be
 * recorded before they are asked for.
 */
#include "canvas/gestures/CLVGestureSequence.h"

#include <algorithm>
#include <cmath>

namespace velloran {

namespace {

// What the recorded events weigh: how many lean to a pinch (magnification larger than the
// rotation) and how many to a rotation, and the sums of both.
struct GestureTally {
    int magnifying = 0;
    int rotating = 0;
    double magnificationSum = 0;
    double rotationSum = 0;
};

// An event whose two sizes are equal counts as rotating, also one with both at 0. The sums keep
// their signs, so opposite movements cancel out: magnifications of 0.02 and -0.02 add to 0.
GestureTally tallyGestures(const std::vector<CLVGesture> &gestures)
{
    GestureTally tally;
    for (const CLVGesture &gesture : gestures) {
        if (std::fabs(gesture.magnificationGesture) > std::fabs(gesture.rotationGesture))
            ++tally.magnifying;
        else
            ++tally.rotating;
        tally.magnificationSum += gesture.magnificationGesture;
        tally.rotationSum += gesture.rotationGesture;
    }
    return tally;
}

double clampGestureZoom(double zoom)
{
    return std::clamp(zoom, CLVGestureSequence::kSmallestZoom, CLVGestureSequence::kLargestZoom);
}

} // namespace

QString CLVGesture::description() const
{
    return QStringLiteral("Gesture magnification: %1  rotation: %2")
        .arg(magnificationGesture, 0, 'f', 6)
        .arg(rotationGesture, 0, 'f', 6);
}

CLVGestureSequence::CLVGestureSequence(CanvasContext *canvas, Point cursorPoint, const CLVTrackpadSettings &settings)
    : canvas_(canvas), cursorPoint_(cursorPoint), trackpadSettings_(settings)
{
}

void CLVGestureSequence::magnifyWithEvent(double magnification)
{
    gestures_.push_back({.magnificationGesture = magnification});
}

void CLVGestureSequence::rotateWithEvent(double rotationDegrees)
{
    gestures_.push_back({.rotationGesture = rotationDegrees});
}

void CLVGestureSequence::deactivate()
{
    gestures_.clear();
    canvas_ = nullptr;
    cursorPoint_ = kZeroPoint;
}

bool CLVGestureSequence::isMagnifySequenceWithEvent(double magnification, bool anySelected)
{
    const CLVTrackpadSettings &settings = trackpadSettings_;
    if (!settings.expandOnTrackpad && !settings.zoomOnTrackpad)
        return false;
    // With expandOnTrackpad alone on, a pinch needs a selection to act on. Both refusals come
    // before the event is recorded, so a refused pinch does not count in later tallies.
    if (!(settings.expandOnTrackpad && settings.zoomOnTrackpad) && !anySelected && !settings.zoomOnTrackpad)
        return false;
    const unsigned threshold = CLVTrackpadSettings::allowedThresholdCount(settings.magnifyThresholdTrackpad);
    magnifyWithEvent(magnification);
    if (gestures_.size() <= threshold)
        return false;
    const GestureTally tally = tallyGestures(gestures_);
    // A lead of three decides at once: 4 against 1 is a pinch, while 3 against 1 goes on to the
    // means.
    if (tally.magnifying > tally.rotating + 2)
        return true;
    if (tally.magnifying < 3)
        return false;
    // The sum covers all events but is divided by the pinch-leaning ones only; the test above
    // keeps that divisor at 3 or more.
    const double meanMagnification = std::fabs(tally.magnificationSum) / tally.magnifying;
    if (tally.rotating < 3)
        return meanMagnification > 0.005;
    const double meanRotation = std::fabs(tally.rotationSum) / tally.rotating;
    if (meanMagnification > 0.005 && meanRotation < 2.0)
        return true;
    return meanRotation < 0.5;
}

bool CLVGestureSequence::isRotateSequenceWithEvent(double rotationDegrees, bool anySelected)
{
    const CLVTrackpadSettings &settings = trackpadSettings_;
    if (!settings.rotateOnTrackpad || !anySelected)
        return false;
    const unsigned threshold = CLVTrackpadSettings::allowedThresholdCount(settings.rotateThresholdTrackpad);
    rotateWithEvent(rotationDegrees);
    if (gestures_.size() <= threshold)
        return false;
    const GestureTally tally = tallyGestures(gestures_);
    if (tally.rotating > tally.magnifying + 2)
        return true;
    if (tally.rotating < 3)
        return false;
    const double meanRotation = std::fabs(tally.rotationSum) / tally.rotating;
    // Three twists of 1.5 degrees against two small pinches fail here, as the mean must exceed 2;
    // against three they pass the next test, which asks for more than 1.
    if (tally.magnifying < 3)
        return meanRotation > 2.0;
    const double meanMagnification = std::fabs(tally.magnificationSum) / tally.magnifying;
    if (meanRotation > 1.0 && meanMagnification < 2.0)
        return true;
    return meanMagnification < 0.001;
}

double CLVGestureSequence::sumRotation() const
{
    double sum = 0;
    for (const CLVGesture &gesture : gestures_)
        sum += gesture.rotationGesture;
    return 2 * sum;
}

double CLVGestureSequence::lastRotation() const
{
    return gestures_.empty() ? 0 : 2 * gestures_.back().rotationGesture;
}

double CLVGestureSequence::sumZoom() const
{
    if (gestures_.empty())
        return 0;
    double sum = 0;
    for (const CLVGesture &gesture : gestures_)
        sum += gesture.magnificationGesture;
    // Only the result is limited, not the recording: 0.5 and 0.6 give 0.9, and a following -0.3
    // gives 0.8, not 0.6.
    return clampGestureZoom(sum);
}

double CLVGestureSequence::lastZoom() const
{
    return gestures_.empty() ? 0 : clampGestureZoom(gestures_.back().magnificationGesture);
}

} // namespace velloran
