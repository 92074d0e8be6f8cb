// What the conversion of a graphic into an image needs of the image kind, which is built above
// the core and registered under kCLVImageClassName: the picture, where it stands and the graphic
// it was made from. CLVImage (model/image) takes it and answers it from roleFor; a made image
// without the role stays empty.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <QImage>

#include <memory>

namespace velloran {

class CLVGraphic;

class ImageRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::Image;
    virtual void setImage(QImage image) = 0;
    virtual void setImagePoint(Point point) = 0;
    // The graphic the image was made from.
    virtual void setSourceGraphic(std::shared_ptr<CLVGraphic> source) = 0;

protected:
    ~ImageRole() = default;
};

} // namespace velloran
