// PdfImagesRole: a graphic that is, or holds, pictures placed from PDF pages, which the document
// relinks together. PDF pictures take it (themselves) and groups (their members'); a graphic
// without it holds none.
#pragma once

#include "model/graphic/GraphicRole.h"

#include <memory>
#include <vector>

namespace velloran {

class CLVGraphic;

class PdfImagesRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::PdfImages;

    // Appends the PDF pictures, in painting order.
    virtual void loadPDFImages(std::vector<std::shared_ptr<CLVGraphic>> &images) = 0;
};

} // namespace velloran
