// CLVSnap: one snap object of the snapping engine. While the user drags it is the request handed
// to every graphic's guide tests: it names the graphic being dragged (not owned; graphics skip it
// where their rules say so), the point that should snap and the current snap distance, and keeps
// the best snap found so far: a guide test that finds a closer point records it here and narrows
// the distance, so later graphics must do better. Between drags the canvas keeps one of each kind
// (see canvas/snapping/CanvasSnapObjects.h) and paints the feedback of those that show a snap.
#pragma once

#include "platform/Geometry.h"

#include <cstdint>
#include <optional>

namespace velloran {

class CLVGraphic;

class CLVSnap {
public:
    // The call distance of a check that has found nothing yet: any candidate is nearer.
    static constexpr double kFarCallDistance = 1000000;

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

    // The point of the graphic being dragged that the reference stands for, and the area to look
    // in; the zero rectangle looks everywhere.
    [[nodiscard]] Point callingPoint() const { return callingPoint_; }
    [[nodiscard]] const Rect &limitBounds() const { return limitBounds_; }
    // Starts a new check: nothing found, the test point to snap within the radius, for the
    // calling graphic (none when the mouse only hovers) and its point, inside the limit.
    virtual void prepareForSnapCheckWithTestPoint(Point testPoint, double checkRadius, const CLVGraphic *callingGraphic,
                                                  Point callingPoint, const Rect &limitBounds)
    {
        snapReference_ = testPoint;
        snapDelta_ = checkRadius;
        callingGraphic_ = callingGraphic;
        callingPoint_ = callingPoint;
        limitBounds_ = limitBounds;
        snapPoint_.reset();
        snapKind_ = 0;
        callDistance_ = kFarCallDistance;
    }

    // The best snap so far: the point the reference moves to, and the kind of guide that found it.
    [[nodiscard]] bool snapFound() const { return snapPoint_.has_value(); }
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

    // For guide tests that rank candidates by rules of their own: the best snap set directly, and
    // the distance from the reference to it, which breaks ties between candidates.
    void setSnapDelta(double delta) { snapDelta_ = delta; }
    void setSnapPoint(Point point) { snapPoint_ = point; }
    void setSnapFound(std::int32_t kind) { snapKind_ = kind; }
    [[nodiscard]] double callDistance() const { return callDistance_; }
    void setCallDistance(double distance) { callDistance_ = distance; }

    // What the slanted guide test found: the dragged segment (its snapped moving end, then its
    // fixed end) and the other graphic's segment it runs parallel or at a right angle to.
    [[nodiscard]] Point aGraphicOrientPoint() const { return aGraphicOrient_; }
    void setAGraphicOrientPoint(Point point) { aGraphicOrient_ = point; }
    [[nodiscard]] Point bGraphicOrientPoint() const { return bGraphicOrient_; }
    void setBGraphicOrientPoint(Point point) { bGraphicOrient_ = point; }
    [[nodiscard]] Point aReferenceOrientPoint() const { return aReferenceOrient_; }
    void setAReferenceOrientPoint(Point point) { aReferenceOrient_ = point; }
    [[nodiscard]] Point bReferenceOrientPoint() const { return bReferenceOrient_; }
    void setBReferenceOrientPoint(Point point) { bReferenceOrient_ = point; }

    // The feedback on the canvas: whether it shows, and drawing it while the canvas paints. The
    // snapping engine's kinds draw their marks; the plain request draws nothing.
    [[nodiscard]] virtual bool showSnap() const { return showing_; }
    virtual void drawSnap() {}
    // Turns the feedback on or off.
    virtual void snapSnap(bool flag) { showing_ = flag; }
    // Whether the object watches the mouse for guides while no tool drags.
    [[nodiscard]] virtual bool watchingSnap() const { return watching_; }
    virtual void setWatchingSnap(bool flag) { watching_ = flag; }

private:
    bool showing_ = false;
    bool watching_ = false;
    const CLVGraphic *callingGraphic_ = nullptr;
    Point snapReference_;
    Point callingPoint_;
    Rect limitBounds_;
    double snapDelta_ = 0;
    std::optional<Point> snapPoint_;
    std::int32_t snapKind_ = 0;
    double callDistance_ = kFarCallDistance;
    Point aGraphicOrient_;
    Point bGraphicOrient_;
    Point aReferenceOrient_;
    Point bReferenceOrient_;
};

} // namespace velloran
