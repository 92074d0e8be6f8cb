/*
 * Lists the clipboard kinds one graphic could supply, by asking it about its attributes in a fixed
 * order. Kinds special to paths or to text come first, then those that any graphic can have, with
 * the transform last. Each test adds its kind at most once, so the result holds no duplicates.
 */
#include "ui/window/canvasmenus/PastedAttributeKinds.h"

#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVCrossOver.h"
#include "attributes/CLVDashPattern.h"
#include "attributes/CLVGraphicStyle.h"
#include "canvas/clipboard/PasteboardTypes.h"
#include "foundation/PlaneGeometry.h"
#include "model/hosts/CLVTextTarget.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/roles/TextEditingRole.h"

namespace velloran {

namespace {

// The structure a graphic without a transform is read as: every entry zero.
constexpr AffineTransform kMissingGraphicTransform{0, 0, 0, 0, 0, 0};

// An attribute that is present but switched off adds nothing, so the object and its state are both
// tested.
void appendPathKinds(const CLVBezier &path, std::vector<const char *> &kinds)
{
    if (path.brush() && path.brush()->brushIsOn())
        kinds.push_back(kBrushPasteboardType);
    if (path.annotation() && path.annotation()->hasAnnotation())
        kinds.push_back(kAnnotationPasteboardType);
    if (path.arrow() && path.arrow()->arrowIsOn())
        kinds.push_back(kArrowPasteboardType);
    if (const std::shared_ptr<const CLVDashPattern> dashes = path.dashPattern(); dashes && dashes->dash())
        kinds.push_back(kDashesPasteboardType);
    if (path.crossOver() && path.crossOver()->activeCrossOver())
        kinds.push_back(kCrossOverPasteboardType);
}

} // namespace

std::vector<const char *> pasteboardTypesOfGraphic(const CLVGraphic &graphic)
{
    std::vector<const char *> kinds;
    if (const auto *path = graphic.role<PathRole>()) {
        // The path role is asked first: a graphic that has it is never asked for tabs or paragraph
        // data, even if it also takes text.
        appendPathKinds(path->pathGraphic(), kinds);
    } else if (graphic.role<CLVTextTarget>()) {
        if (const TextEditingRole *text = graphic.role<TextEditingRole>()) {
            if (text->anyTabs())
                kinds.push_back(kTabsPasteboardType);
            if (text->paragraphData())
                kinds.push_back(kParagraphPasteboardType);
        }
    }
    const std::shared_ptr<const CLVGraphicStyle> style = graphic.graphicStyle();
    // Compared by content through targetMatches, so a separate style object that matches the
    // default adds nothing.
    if (style && !style->targetMatches(*CLVGraphicStyle::sharedDefaultDefault()))
        kinds.push_back(kGraphicStylePasteboardType);
    if (graphic.gradientFillIsOn())
        kinds.push_back(kGradientFillPasteboardType);
    if (graphic.patternIsOn())
        kinds.push_back(kPatternPasteboardType);
    if (graphic.hatchIsOn())
        kinds.push_back(kHatchPasteboardType);
    if (graphic.shadowIsOn())
        kinds.push_back(kShadowPasteboardType);
    const CLVAffineTrans *transform = graphic.graphicTransform();
    if (transformIsNotIdentity(transform ? static_cast<const AffineTransform &>(*transform) : kMissingGraphicTransform))
        kinds.push_back(kTransformPasteboardType);
    return kinds;
}

} // namespace velloran
