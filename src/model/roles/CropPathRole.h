// CropPathRole: a group that shows its other members through one of them, its crop path.
// Readers of other formats ask it when they join what they made: two crops of the same path
// become one, a crop of an image tiling its path becomes the path filled with the image.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <memory>

namespace velloran {

class CLVGraphic;

// Implemented by: CLVCrop (model/group), so every crop and frame.
class CropPathRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = roleIdNamed("CropPath");

    // The direct member whose tag text is the crop path ID; none when no member has it.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> cropPath() const = 0;
    // A frame: the path also draws its line around what it shows, and is taken off as a frame
    // (Unframe) rather than a crop.
    [[nodiscard]] virtual bool framesContent() const { return false; }

protected:
    ~CropPathRole() = default;
};

} // namespace velloran
