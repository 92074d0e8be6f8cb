// CLVRotatedRect and CLVRotatedOval: a rectangle, or the ellipse inscribed in it, that keeps its
// own centre, width, height and angle rather than a bounding box, so it lies at any angle. Only
// what the basic shapes need of them is here: the parameters, the outline built from them by
// bezCreate (in the shape's own frame, centred at the origin, then turned by the angle and moved
// to the centre) and their stored keys, so that a graphic written now reads back whole.
//
// Unlike the rectangle, their path is stored with the path graphic's keys, and loading does not
// rebuild it: the parameters are read beside it.
#pragma once

#include "model/graphic/GestureParameterRoles.h"
#include "model/hosts/DetailsDrawerRoles.h"
#include "model/path/CLVBezier.h"

namespace velloran {

class CLVRotatedRect : public CLVBezier, public RotatedRectAngleRole, public RotatedRectDetailsRole {
public:
    // Centre (0, 0), no size, angle 0, and the centre lock on.
    CLVRotatedRect();
    explicit CLVRotatedRect(const CLVGraphic &source);

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    [[nodiscard]] GraphicRole *roleFor(RoleId id) override
    {
        if (id == RoleId::RotatedRectDetails)
            return roleAs<RotatedRectDetailsRole>(this);
        return id == RoleId::RotatedRectAngle ? roleAs<RotatedRectAngleRole>(this) : CLVBezier::roleFor(id);
    }
    [[nodiscard]] std::shared_ptr<CLVGraphic> copyWithZone() const override;
    // Turned about its centre, the shape takes a vector shadow's matrix before its turn.
    [[nodiscard]] bool svgShadowBeforeOwnTurn() const override { return true; }

    // The setters only store: the caller rebuilds with bezCreate inside willChange / didChange.
    [[nodiscard]] Point centerRotatedRect() const override { return center_; }
    void setCenterRotatedRect(Point center) override { center_ = center; }
    // Radians: the direction of the shape's own x axis (its width) on the canvas.
    [[nodiscard]] double angleRotatedRect() const override { return angle_; }
    void setAngleRotatedRect(double radians) override { angle_ = radians; }
    [[nodiscard]] double widthRotatedRect() const override { return width_; }
    void setWidthRotatedRect(double width) override { width_ = width; }
    [[nodiscard]] double heightRotatedRect() const override { return height_; }
    void setHeightRotatedRect(double height) override { height_ = height; }

    // The centre, sides and angle of an upright box under a transform without skew (the centre
    // maps through the transform, each side scales by the length of its axis's image, the angle
    // is the direction of the image of the x axis), and the outline built from them.
    void placeBoxUnderTransform(const Rect &box, const CLVAffineTrans &transform);

    // Clears the path and builds the outline in the own frame into it.
    virtual BezierPath &masterRotatedRectPath();
    void bezCreate() override;
    // Knob 1 is the outline's first corner, the one at (-width/2, -height/2) before the turn; the
    // others are the path's.
    [[nodiscard]] Point pointForKnob(Index knob) override;
    [[nodiscard]] Point nativeCenterGraphic() override { return center_; }
    // The centre moves with the outline, so that a later rebuild draws the shape where it was put.
    void moveBy(double dx, double dy) override;
    // The turned box is one outline.
    [[nodiscard]] bool canUnjoin() const override { return false; }

    [[nodiscard]] PlistDictionary propertyListWith(const ArchiveWriting &writing) override;
    void loadPropertyListRepresentation(const PlistDictionary &propertyList) override;

private:
    Point center_;
    double angle_ = 0;
    double width_ = 0;
    double height_ = 0;
    // The graphic factory rebuilds every graphic after loading; this one keeps the stored path.
    bool keepLoadedPath_ = false;
};

class CLVRotatedOval : public CLVRotatedRect {
public:
    CLVRotatedOval() = default;
    explicit CLVRotatedOval(const CLVGraphic &source) : CLVRotatedRect(source) {}

    [[nodiscard]] static const CLVGraphicClass &staticGraphicClass();
    [[nodiscard]] const CLVGraphicClass &graphicClass() const override;
    // The ellipse of the width and height about the own origin.
    BezierPath &masterRotatedRectPath() override;
};

} // namespace velloran
