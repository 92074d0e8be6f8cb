// The text container of a text area: for every line it answers the part that lies inside the
// area's containing shape (text in a shape) and outside every graphic in front of the area that
// the text flows around. It serves one host at a time: a drawing or measuring pass binds it
// (loadHostText), gathers the obstacles once (prepareFlowAroundGraphics), lets the layout ask
// for lines, and unbinds it (clearHostText).
//
// Each line is tested with three horizontal segments (its top, middle and bottom) against the
// shapes; the crossings feed a CLVRunCompute, which merges them into the line's free spans.
// Container coordinates are those of the host's bounds, or, for text in a shape, those of the
// containing shape's bounds, which the contained area shares.
#pragma once

#include "geometry/CLVBezSegment.h"
#include "geometry/CLVIntersectionSpec.h"
#include "platform/AffineTransform.h"
#include "platform/BezierPath.h"
#include "text/area/CLVRunCompute.h"
#include "text/layout/TextContainer.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;
class CLVGraphic;
class CLVLayer;
class TextContainerHost;

// A text angle of this magnitude or less lays out unrotated.
inline constexpr double kTextRotationThreshold = 0.015;
// The hit test counts a text area as turned only above this angle (and this far from a turn).
inline constexpr double kTextHitRotationThreshold = 0.05;

class CLVTextContainer : public TextContainer {
public:
    explicit CLVTextContainer(Size size = {kLargeTextContainerExtent, kLargeTextContainerExtent});
    ~CLVTextContainer() override;

    // Binds the host (borrowed until clearHostText) and takes its padding.
    void loadHostText(TextContainerHost *host);
    [[nodiscard]] TextContainerHost *hostTextAres() const { return host_; }
    void clearHostText();

    // Gathers the graphics in front of the host that its text flows around, with their outlines
    // and segments, and the text's rotation.
    void prepareFlowAroundGraphics();
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &flowAroundGraphics() const { return obstacles_; }
    [[nodiscard]] Index filledObstacleCount() const { return static_cast<Index>(filled_.size()); }
    [[nodiscard]] Index openObstacleCount() const { return static_cast<Index>(open_.size()); }
    [[nodiscard]] const std::optional<AffineTransform> &tmpRotateTransform() const { return rotateTransform_; }
    [[nodiscard]] const CLVRunCompute &runCompute() const { return runCompute_; }

    [[nodiscard]] Rect lineFragmentRectForProposedRect(const Rect &proposed, Rect *remaining) override;

private:
    struct Obstacle {
        std::shared_ptr<CLVGraphic> graphic;
        BezierPath path;
        CLVBezSegmentList segments;
    };

    void prepFlowAroundArrays();
    void containedLineFragmentRectForProposedRect(const Rect &proposed, CLVGraphic &containing);
    void flowAroundLineFragmentRectForProposedRect(const Rect &proposed);
    void collectCrossings(const CLVBezSegmentList &segments, const Rect &watchBox);
    void closedRunComputeWihtPath(const Obstacle &obstacle, const Rect &watchBox);
    void openRunComputeWihtSegments(const Obstacle &obstacle, const Rect &watchBox, double pathWidth);
    void setTestSegment(CLVBezSegment &segment, Point from, Point to);
    void clearTestCrossings();

    TextContainerHost *host_ = nullptr;
    CLVDocument *graphicDocument_ = nullptr;
    CLVLayer *graphicLayer_ = nullptr;
    std::vector<std::shared_ptr<CLVGraphic>> obstacles_;
    std::vector<Obstacle> filled_;
    std::vector<Obstacle> open_;
    std::optional<AffineTransform> rotateTransform_;
    CLVRunCompute runCompute_;
    CLVBezSegment topTestBezSeg_, middleTestBezSeg_, bottomTestBezSeg_;
    CLVIntersectionSpec topISpec_, middleISpec_, bottomISpec_;
};

} // namespace velloran
