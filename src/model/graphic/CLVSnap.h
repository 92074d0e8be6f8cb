// CLVSnap: one snap request of the snapping engine, handed to every graphic's guide tests while
// the user drags. It names the graphic being dragged (not owned; graphics skip it where their
// rules say so), the point that should snap and the current snap distance, and keeps the best
// snap found so far: a guide test that finds a closer point records it here and narrows the
// distance, so later graphics must do better.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVGraphic;

class CLVSnap {
public:
    CLVSnap() = default;
    CLVSnap(const CLVGraphic *callingGraphic, Point snapReference, double snapDelta)
        : callingGraphic_(callingGraphic), snapReference_(snapReference), snapDelta_(snapDelta)
    {
    }
    virtual ~CLVSnap() = default;

    [[nodiscard]] const CLVGraphic *callingGraphic() const { return callingGraphic_; }
    void setCallingGraphic(const CLVGraphic *graphic) { callingGraphic_ = graphic; }
    [[nodiscard]] Point snapReference() const { return snapReference_; }
    void setSnapReference(Point point) { snapReference_ = point; }
    [[nodiscard]] double snapDelta() const { return snapDelta_; }

    // The best snap so far: the point the reference moves to, and the kind of guide that found it.
    [[nodiscard]] const std::optional<Point> &snapPoint() const { return snapPoint_; }
    [[nodiscard]] std::int32_t snapKind() const { return snapKind_; }
    // Takes the point when it lies strictly closer than the current distance, which then narrows
    // to it; answers whether it was taken. Non-finite points are never taken.
    virtual bool offerSnap(Point point, double distance, std::int32_t kind)
    {
        if (!isFinitePoint(point) || !(distance < snapDelta_))
            return false;
        snapPoint_ = point;
        snapDelta_ = distance;
        snapKind_ = kind;
        return true;
    }

private:
    const CLVGraphic *callingGraphic_ = nullptr;
    Point snapReference_;
    double snapDelta_ = 0;
    std::optional<Point> snapPoint_;
    std::int32_t snapKind_ = 0;
};

} // namespace velloran
