// SVG clipPath elements: the outlines built inside one are kept, and a graphic, group or symbol
// whose "clip-path" names it is put into a crop group with the outlines as its crop path. A
// rectangular clip that covers the graphic leaves it as it is; one beside it removes it.
#pragma once

#include "formats/svg/in/SvgImportContext.h"
#include "foundation/CLVAffineTrans.h"
#include "foundation/CLVXMLElement.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velloran {

class CLVBezier;
class CLVCrop;
class CLVGraphic;

// The content in a new crop group cut by the clip outline, both tagged through tagGraphic; the
// group's bounds are the clip's.
[[nodiscard]] std::shared_ptr<CLVCrop> svgCropGroup(const std::shared_ptr<CLVGraphic> &content,
                                                    const std::shared_ptr<CLVBezier> &clip,
                                                    const std::function<void(CLVGraphic &)> &tagGraphic);

class CLVSVGClipPath final : public CLVXMLElement {
public:
    [[nodiscard]] static constexpr bool holdsKind(XmlElementKind kind) { return kind == XmlElementKind::SvgClipPath; }
    [[nodiscard]] XmlElementKind elementKind() const override { return XmlElementKind::SvgClipPath; }
    // "id" and "clipPathUnits"; never fails.
    void loadFromAttributes(const SvgAttributes &attributes);
    // Keeps a graphic whose outline has more than three elements (lines and open three-point
    // paths clip nothing).
    void setClipCLVGraphic(const std::shared_ptr<CLVGraphic> &graphic);
    [[nodiscard]] std::size_t outlineCount() const { return outlines_.size(); }
    [[nodiscard]] bool boundingBoxUnits() const { return boundingBoxUnits_; }

    // The graphic itself, none (the graphic is to be dropped), or a new crop group holding the
    // graphic and the clip outline. Tags come from the reader's counter through tagGraphic.
    [[nodiscard]] std::shared_ptr<CLVGraphic>
    clvCropGraphicWithGraphic(const std::shared_ptr<CLVGraphic> &graphic, const CLVAffineTrans &transform,
                              double pixelFactor, const std::function<void(CLVGraphic &)> &tagGraphic) const;

private:
    bool boundingBoxUnits_ = false;
    std::vector<std::shared_ptr<CLVGraphic>> outlines_;
};

} // namespace velloran
