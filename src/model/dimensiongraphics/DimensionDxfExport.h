// What the DXF export reads of the measuring lines (hosts/DxfExportRoles.h): the dimension line,
// the witness lines and their points, the arrow tails and the text box. An object beside the
// graphic answers it, as the role's names meet the graphic's own.
#pragma once

#include "model/hosts/DxfExportRoles.h"

#include <memory>

namespace velloran {

class CLVAutoLine;
class CLVFullDimension;

class AutoLineDxfExport final : public DxfLineDimensionExportRole {
public:
    explicit AutoLineDxfExport(CLVAutoLine &line) : line_(line) {}
    [[nodiscard]] DxfLineDimensionKind dxfLineDimensionKind() const override { return DxfLineDimensionKind::AutoLine; }
    [[nodiscard]] BezierPath dimensionPathForDrawing() override;
    [[nodiscard]] BezierPath aRefPath() override { return {}; }
    [[nodiscard]] BezierPath bRefPath() override { return {}; }
    [[nodiscard]] Point aRefPoint() const override;
    [[nodiscard]] Point bRefPoint() const override;
    [[nodiscard]] Point aArrowTail() const override { return aRefPoint(); }
    [[nodiscard]] Point bArrowTail() const override { return bRefPoint(); }
    [[nodiscard]] std::optional<DxfDimensionTextBox> dimension() override;

private:
    CLVAutoLine &line_;
};

// A free dimension, a side one, or an external one (whose tails stand outside).
class FullDimensionDxfExport final : public DxfLineDimensionExportRole {
public:
    explicit FullDimensionDxfExport(CLVFullDimension &dimension) : dimension_(dimension) {}
    [[nodiscard]] DxfLineDimensionKind dxfLineDimensionKind() const override;
    [[nodiscard]] BezierPath dimensionPathForDrawing() override;
    [[nodiscard]] BezierPath aRefPath() override;
    [[nodiscard]] BezierPath bRefPath() override;
    [[nodiscard]] Point aRefPoint() const override;
    [[nodiscard]] Point bRefPoint() const override;
    [[nodiscard]] Point aArrowTail() const override;
    [[nodiscard]] Point bArrowTail() const override;
    [[nodiscard]] std::optional<DxfDimensionTextBox> dimension() override;

private:
    CLVFullDimension &dimension_;
};

// A role object made on first use and never copied with its graphic (a copy makes its own).
template <class Role, class Graphic>
class LazyDimensionRole {
public:
    LazyDimensionRole() = default;
    LazyDimensionRole(const LazyDimensionRole &) {}
    LazyDimensionRole &operator=(const LazyDimensionRole &) { return *this; }
    Role &of(Graphic &graphic)
    {
        if (!role_)
            role_ = std::make_unique<Role>(graphic);
        return *role_;
    }

private:
    std::unique_ptr<Role> role_;
};

} // namespace velloran
