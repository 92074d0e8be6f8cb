/*
 * Collects the samples of a freehand stroke, keeps the polyline length up to each sample, and runs
 * the curve fit over both. Points and run lengths grow in step, one length per point. An appended
 * point also extends the shown path as a straight line, until a fit pass reloads that path from
 * the fit state. The fit state is handed from one trail to its partner, so its history lies with
 * one of them at a time.
 */
#include "model/path/CLVBrushTrail.h"

#include "foundation/NumberText.h"
#include "foundation/PlaneGeometry.h"
#include "foundation/StoredNumber.h"
#include "platform/GraphicsContext.h"

#include <cmath>
#include <limits>

namespace velloran {

namespace {

constexpr int kTrailCountDigits = 2;
constexpr int kTrailLimitDigits = 8;
constexpr int kTrailModeDigits = 1;
constexpr int kTrailPointDigits = 12;

// The bound applies to stored points only; addTrailPoint asks for no more than finite values.
// Exactly 1e12 still passes.
bool usableTrailPoint(Point p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= CLVBrushTrail::kBrushTrailMaxCoordinate
        && std::fabs(p.y) <= CLVBrushTrail::kBrushTrailMaxCoordinate;
}

} // namespace

CLVBrushTrail::CLVBrushTrail()
{
    makeRoomFor(0);
}

CLVBrushTrail::CLVBrushTrail(Point firstPoint, int fitMode) : fitMode_(fitMode)
{
    makeRoomFor(1);
    points_.push_back(firstPoint);
    runLengths_.push_back(0);
    resultPath_.moveTo(firstPoint);
}

CLVBrushTrail::CLVBrushTrail(const PlistValue &propertyList) : CLVBrushTrail()
{
    loadPropertyListRepresentation(propertyList);
}

void CLVBrushTrail::makeRoomFor(Index count)
{
    // Capacity grows in whole steps: a count of 257 raises room_ from 256 to 512. Both buffers
    // reserve the same amount.
    while (room_ < count)
        room_ += kBrushTrailRoomStep;
    points_.reserve(static_cast<std::size_t>(room_));
    runLengths_.reserve(static_cast<std::size_t>(room_));
}

bool CLVBrushTrail::addTrailPoint(Point point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return false;
    const Index n = pointCount();
    if (n == 0) {
        makeRoomFor(2);
        points_.push_back(point);
        runLengths_.push_back(0);
        resultPath_.moveTo(point);
        return true;
    }
    makeRoomFor(n + 2);
    const Point last = points_.back();
    const double d = distanceBetweenPoints(last, point);
    // d < 0.04 λ, written so that a limit of 0 (or one that is not a number) merges nothing.
    if (n > kBrushTrailSteadyPointCount && d < kBrushTrailSpacingFactor * errorLimit_) {
        // With a limit of 10 the spacing is 0.4. If the last point is (10, 0) and the new one
        // (10.2, 0), the last becomes (10.1, 0), and its run length is rebuilt from its
        // predecessor because the leg before it has changed. More than five points are held here,
        // so index i - 1 exists.
        const Point middle{(last.x + point.x) / 2, (last.y + point.y) / 2};
        points_.back() = middle;
        const std::size_t i = static_cast<std::size_t>(n - 1);
        runLengths_[i] = runLengths_[i - 1] + distanceBetweenPoints(points_[i - 1], middle);
        return false;
    }
    points_.push_back(point);
    runLengths_.push_back(runLengths_.back() + d);
    resultPath_.lineTo(point);
    return true;
}

void CLVBrushTrail::appendTailPoints(CLVBrushTrail &other)
{
    // The fit state moves: this trail collects from now on and never reads it.
    other.fit_ = std::move(fit_);
    // A moved-from state has no dependable contents, so a fresh one takes its place. Only the fit
    // end is copied back, and fitEndIndex then answers the same on both trails.
    fit_ = TrailFitState{};
    fit_.fitEndIndex = other.fit_.fitEndIndex;
    if (room_ < other.room_)
        makeRoomFor(other.room_);
    // The common beginning is taken as equal, so run lengths are copied and not summed again. With
    // 40 points here and 46 there, indices 40 to 45 are added; a shorter partner adds nothing.
    for (std::size_t i = points_.size(); i < other.points_.size(); ++i) {
        points_.push_back(other.points_[i]);
        runLengths_.push_back(other.runLengths_[i]);
        if (resultPath_.isEmpty())
            resultPath_.moveTo(other.points_[i]);
        else
            resultPath_.lineTo(other.points_[i]);
    }
}

void CLVBrushTrail::bootTrail()
{
    bootTrailFit(fit_, fitInput());
}

void CLVBrushTrail::fitTrail()
{
    fitTrailPlain(fit_, fitInput());
    loadResultPath();
}

void CLVBrushTrail::smoothFitTrail()
{
    fitTrailSmooth(fit_, fitInput());
    loadResultPath();
}

void CLVBrushTrail::callFitBrushTrial()
{
    if (fitMode_ == kBrushTrailFitSmooth)
        smoothFitTrail();
    else
        fitTrail();
}

void CLVBrushTrail::loadResultPath()
{
    loadTrailResultPath(fit_, resultPath_);
}

void CLVBrushTrail::dropFitHistory()
{
    const Index fitEnd = fit_.fitEndIndex;
    fit_ = TrailFitState{};
    fit_.fitEndIndex = fitEnd;
}

PlistValue CLVBrushTrail::propertyListRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(QString::fromLatin1(kBrushTrailPointCountKey),
                      PlistValue::string(compactNumberString(kTrailCountDigits, double(pointCount()))));
    dictionary.insert(QString::fromLatin1(kBrushTrailControlLimitKey),
                      PlistValue::string(compactNumberString(kTrailLimitDigits, errorLimit_)));
    dictionary.insert(QString::fromLatin1(kBrushTrailFitModeKey),
                      PlistValue::string(compactNumberString(kTrailModeDigits, double(fitMode_))));
    PlistArray points;
    points.reserve(pointCount());
    for (Point p : points_)
        points.append(PlistValue::string(compactPointString(kTrailPointDigits, p)));
    dictionary.insert(QString::fromLatin1(kBrushTrailPointsKey), PlistValue(std::move(points)));
    return PlistValue(std::move(dictionary));
}

void CLVBrushTrail::loadPropertyListRepresentation(const PlistValue &propertyList)
{
    if (!propertyList.isDictionary())
        return;
    const PlistDictionary &dictionary = propertyList.toDictionary();
    if (const std::optional<double> limit = finiteStoredNumber(dictionary, kBrushTrailControlLimitKey);
        limit && *limit >= 0)
        errorLimit_ = *limit;
    // The range is checked before the cast, which would be undefined for a value no int can hold.
    // The fraction is cut toward zero: 1.9 gives mode 1.
    if (const std::optional<double> mode = finiteStoredNumber(dictionary, kBrushTrailFitModeKey);
        mode && std::fabs(*mode) <= double(std::numeric_limits<std::int32_t>::max()))
        fitMode_ = static_cast<int>(std::trunc(*mode));

    const PlistValue &stored = dictionary.value(QString::fromLatin1(kBrushTrailPointsKey));
    if (!stored.isArray() || stored.toArray().count() == 0)
        return;
    const PlistArray &list = stored.toArray();
    // From here the old points are gone, even if every entry turns out unusable. The limit and the
    // mode above were taken whatever the list holds.
    points_.clear();
    runLengths_.clear();
    room_ = kBrushTrailRoomStep;
    makeRoomFor(list.count());
    resultPath_ = BezierPath();
    fit_ = TrailFitState{};
    for (const PlistValue &entry : list) {
        if (!entry.isString())
            continue;
        const Point p = pointFromString(entry.toString());
        if (!usableTrailPoint(p))
            continue;
        // The first usable entry starts the trail wherever it stands in the list; later ones
        // measure from the last point kept, not from a skipped entry.
        if (points_.empty()) {
            runLengths_.push_back(0);
            resultPath_.moveTo(p);
        } else {
            runLengths_.push_back(runLengths_.back() + distanceBetweenPoints(points_.back(), p));
            resultPath_.lineTo(p);
        }
        points_.push_back(p);
    }
}

void CLVBrushTrail::debugDrawWithHandleSize(double size, const GraphicsColor &color) const
{
    GraphicsContext *context = GraphicsContext::current();
    // Written as a negation so that a size that is not a number is refused along with zero and
    // negative ones.
    if (!context || !(size > 0))
        return;
    context->setFillColor(color);
    for (Point point : points_)
        context->fillRect({point.x - size / 2, point.y - size / 2, size, size});
}

} // namespace velloran
