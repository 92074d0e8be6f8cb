/*
 * Collects the outlines of a clip path and crops graphics with them. Outlines are gathered first,
 * then joined into one path, placed either by the given transform or over the graphic's bounds,
 * and tested for a rectangle. That test can spare the crop: the result is the graphic itself, null
 * when nothing of it would show, or a crop group.
 */
#include "formats/svg/in/SvgClipPaths.h"
#include "formats/svg/SvgKeywords.h"

#include "attributes/CLVGraphicStyle.h"
#include "foundation/PlaneGeometry.h"
#include "geometry/ShapeRecognition.h"
#include "model/group/CLVCrop.h"
#include "model/path/CLVBezier.h"

#include <QString>

namespace velloran {

void CLVSVGClipPath::loadFromAttributes(const SvgAttributes &attributes)
{
    if (const std::string *id = svgAttribute(attributes, svgkw::kId))
        setName(QString::fromUtf8(id->data(), qsizetype(id->size())));
    // Case is ignored, and a value other than objectBoundingBox turns the flag off; without the
    // attribute the flag stays as it was.
    if (const std::string *units = svgAttribute(attributes, svgkw::kClipPathUnits))
        boundingBoxUnits_ = QString::fromUtf8(units->data(), qsizetype(units->size()))
                                .compare(QLatin1String("objectBoundingBox"), Qt::CaseInsensitive)
                            == 0;
}

void CLVSVGClipPath::setClipCLVGraphic(const std::shared_ptr<CLVGraphic> &graphic)
{
    if (!graphic)
        return;
    // Only graphics with a path of more than three elements are kept, which is why the crop can
    // dereference bezPath() without a check.
    const std::optional<BezierPath> path = graphic->bezPath();
    if (path && path->elementCount() > 3)
        outlines_.push_back(graphic);
}

std::shared_ptr<CLVGraphic> CLVSVGClipPath::clvCropGraphicWithGraphic(const std::shared_ptr<CLVGraphic> &graphic,
                                                                    const CLVAffineTrans &transform, double pixelFactor,
                                                                    const std::function<void(CLVGraphic &)> &tagGraphic) const
{
    if (outlines_.empty() || !graphic)
        return graphic;
    BezierPath outline = *outlines_.front()->bezPath();
    // The first outline's winding rule governs the joined path, whatever the others carry.
    const auto &firstStyle = outlines_.front()->graphicStyle();
    const WindingRule rule = firstStyle ? firstStyle->clvWindingRule() : WindingRule::NonZero;
    for (std::size_t i = 1; i < outlines_.size(); ++i)
        outline.appendPath(*outlines_[i]->bezPath());
    const Rect bounds = graphic->hiddenBounds();
    if (!boundingBoxUnits_) {
        outline.transform(transform);
    } else {
        // An outline without extent gives no usable clip, so the graphic is returned uncropped.
        const Rect unit = outline.controlPointBounds();
        if (outline.isEmpty() || !(unit.width() > 0.0005 && unit.height() > 0.0005))
            return graphic;
        // The outline's coordinates were read as lengths, multiplied by the pixel factor.
        const double k = pixelFactor > 0 ? pixelFactor : 1;
        // With factor 2 and bounds 100 wide from x 10, a written 0.5 was read as 1 and lands at 1
        // * 50 + 10 = 60.
        AffineTransform mapping{bounds.width() / k, 0, 0, bounds.height() / k, bounds.minX(), bounds.minY()};
        outline.transform(mapping);
    }
    Rect rect;
    if (checkForRectangle(outline, rect)) {
        if (rectContainsRectLoosely(rect, bounds))
            return graphic;
        // The comparisons are strict, so a graphic that merely touches the rectangle's edge does
        // not overlap it.
        const bool overlaps = rect.minX() < bounds.maxX() && bounds.minX() < rect.maxX() && rect.minY() < bounds.maxY()
                              && bounds.minY() < rect.maxY();
        if (!rectContainsRectLoosely(bounds, rect) && !overlaps)
            return nullptr;
    }
    auto clip = std::make_shared<CLVBezier>();
    clip->loadNullProperties();
    clip->setBezPath(std::move(outline));
    const auto &style = clip->graphicStyle();
    // The style is held as const, so a changed copy replaces it, and only when the rule or fill
    // differs.
    if (!style || style->clvWindingRule() != rule || style->drawsFill()) {
        CLVMutableGraphicStyle changed = style ? CLVMutableGraphicStyle(*style) : CLVMutableGraphicStyle();
        changed.setCLVWindingRule(rule);
        changed.setDrawsFill(false);
        clip->setGraphicStyle(std::make_shared<const CLVGraphicStyle>(changed));
    }
    return svgCropGroup(graphic, clip, tagGraphic);
}

std::shared_ptr<CLVCrop> svgCropGroup(const std::shared_ptr<CLVGraphic> &content, const std::shared_ptr<CLVBezier> &clip,
                                      const std::function<void(CLVGraphic &)> &tagGraphic)
{
    // The bounds are made anew before the clip is tagged and handed to the crop. Both pointers are
    // used unchecked, and tagGraphic must hold a callable.
    clip->invalidateBounds();
    clip->generateAllBounds();
    tagGraphic(*clip);
    return CLVCrop::fixedCrop(content, clip, tagGraphic);
}

} // namespace velloran
