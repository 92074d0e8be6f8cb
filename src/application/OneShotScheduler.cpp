/*
 * Delayed calls through QTimer, each tied to one context object whose destruction drops those
 * still pending.
 */
#include "application/OneShotScheduler.h"

#include <QObject>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velloran {

QtOneShotScheduler::QtOneShotScheduler() : context_(std::make_unique<QObject>()) {}

QtOneShotScheduler::~QtOneShotScheduler() = default;

void QtOneShotScheduler::callAfter(double seconds, std::function<void()> action)
{
    // A non-finite delay becomes 0; the cap keeps milliseconds within 32 bits.
    const double milliseconds = std::isfinite(seconds) ? std::clamp(seconds * 1000.0, 0.0, 2.0e9) : 0.0;
    QTimer::singleShot(std::chrono::milliseconds(std::llround(milliseconds)), context_.get(), std::move(action));
}

} // namespace velloran
