// A test double's path role, for doubles that stand for a path where the model asks whether a
// graphic is one. Held by the double and answered from its roleFor; its operations answer as a
// path of no elements would, on a path graphic of its own that stands in for the double.
#pragma once

#include "model/path/CLVBezier.h"
#include "model/roles/PathRole.h"

#include <memory>

namespace velloran::test {

// Path, arrow, brush and crossover are stored and given back, but they switch nothing on:
// arrowIsOn and brushIsOn stay false whatever is set. A test that needs these to take effect needs
// a real path graphic.
class PathRoleDouble final : public PathRole {
public:
    [[nodiscard]] CLVBezier &pathGraphic() override { return standIn(); }
    [[nodiscard]] const CLVBezier &pathGraphic() const override { return standIn(); }
    [[nodiscard]] const BezierPath &path() const override { return path_; }
    [[nodiscard]] BezierPath &bezPath() override { return path_; }
    void setBezPath(BezierPath path) override { path_ = std::move(path); }
    // The optional always holds a value, a copy of the stored path, even when that path has no
    // elements.
    [[nodiscard]] std::optional<BezierPath> bezPathForDrawing() override { return path_; }
    [[nodiscard]] bool implementsBezCreate() const override { return false; }
    [[nodiscard]] const std::shared_ptr<const CLVArrow> &arrow() const override { return arrow_; }
    void setArrow(std::shared_ptr<const CLVArrow> arrow) override { arrow_ = std::move(arrow); }
    [[nodiscard]] bool arrowIsOn() const override { return false; }
    [[nodiscard]] const std::shared_ptr<const CLVBrush> &brush() const override { return brush_; }
    void setBrush(std::shared_ptr<const CLVBrush> brush) override { brush_ = std::move(brush); }
    [[nodiscard]] bool brushIsOn() const override { return false; }
    [[nodiscard]] const std::shared_ptr<const CLVCrossOver> &crossOver() const override { return crossOver_; }
    void setCrossOver(std::shared_ptr<const CLVCrossOver> crossOver) override { crossOver_ = std::move(crossOver); }
    [[nodiscard]] CLVAnnotation *annotation() const override { return nullptr; }
    // The annotation passed in is destroyed when the call returns, as the parameter owns it and
    // nothing takes it over. A caller must not keep a raw pointer to it.
    void setAnnotation(std::unique_ptr<CLVAnnotation>) override {}
    [[nodiscard]] bool annotationInUse() const override { return false; }
    [[nodiscard]] bool activeCrossOver() const override { return false; }
    // -1 stands for no vertex, and it stays the answer after setLastTickledVertex, which drops its
    // argument.
    [[nodiscard]] Index lastTickledVertex() const override { return -1; }
    void setLastTickledVertex(Index) override {}
    [[nodiscard]] Index nodeUnderPoint(Point) override { return -1; }
    [[nodiscard]] bool acceptsDropVertex(Index) const override { return false; }
    [[nodiscard]] std::shared_ptr<CLVGraphic> halveVertices() override { return nullptr; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> chopBezToCurves() override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> shapePathWithFactor(double) override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> doubleVertices() override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> convertToClosed() override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> joinLines() override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> unjoinGraphicPath() override { return {}; }
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> filletWithRadius(double, int, bool) override { return {}; }
    // Neither the given graphic nor the point behind the pointer is touched, so a caller's point
    // keeps its earlier value.
    [[nodiscard]] std::vector<std::shared_ptr<CLVGraphic>> filletWithGraphic(CLVGraphic &, double, int, Point *) override
    {
        return {};
    }

private:
    // Created on first use, so a double that is only asked for its role never builds a CLVBezier.
    // Later calls answer the same object, which keeps references handed out earlier valid for as
    // long as it is held.
    [[nodiscard]] CLVBezier &standIn() const
    {
        if (!standIn_)
            standIn_ = std::make_shared<CLVBezier>();
        return *standIn_;
    }

    BezierPath path_;
    std::shared_ptr<const CLVArrow> arrow_;
    std::shared_ptr<const CLVBrush> brush_;
    std::shared_ptr<const CLVCrossOver> crossOver_;
    // Mutable because the const pathGraphic may be the first to ask. As a shared pointer, it would
    // be shared by a copy of the double made after that first call.
    mutable std::shared_ptr<CLVBezier> standIn_;
};

} // namespace velloran::test
