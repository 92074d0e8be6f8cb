/*
 * Answers the export writers and the shadow palette by reading the host path's annotation afresh
 * on each call; nothing is cached here. Questions about geometry go through laidOut, which has the
 * annotation laid out before its layout is read, and that is why those methods are not const.
 * Questions about stored settings read the annotation directly and need no layout. A path without
 * an annotation gets a neutral answer, such as empty text, a zero rectangle or null, so callers
 * need not test for one first.
 */
#include "model/path/AnnotationExportRoles.h"

#include "model/hosts/AnnotationLayout.h"
#include "model/path/AnnotationTextCommands.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/CLVDimensionAnnotation.h"
#include "platform/GraphicsContext.h"

namespace velloran {

// The bounds are requested for their side effect: computing them lays the text out on the host,
// and the result itself is dropped. Without that call the layout read next might not match the
// path. The answer is null when there is no annotation, when it is not in use, or when it has no
// layout, so every caller tests it.
AnnotationLayout *AnnotationExportRoles::laidOut()
{
    CLVAnnotation *annotation = host_.annotation();
    if (!annotation || !annotation->annotationInUse())
        return nullptr;
    (void)annotation->annotationBoundsForPath(host_);
    return annotation->annotationLayout();
}

bool AnnotationExportRoles::svgAnnotationInUse() const
{
    return host_.annotation() && host_.annotation()->annotationInUse();
}

AttributedText AnnotationExportRoles::svgAnnotateText() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation && annotation->annotateText() ? *annotation->annotateText() : AttributedText();
}

void AnnotationExportRoles::setSvgAnnotateText(const AttributedText &text)
{
    if (CLVAnnotation *annotation = host_.annotation())
        annotation->setAnnotateText(text);
}

// Single characters are given only for formats that place them one by one. Box styles and text
// along the path answer an empty list here, while svgAnnotationLines has no such filter.
std::vector<SvgAnnotationCharacter> AnnotationExportRoles::svgAnnotationCharacters()
{
    AnnotationLayout *layout = laidOut();
    const CLVAnnotation *annotation = host_.annotation();
    if (!layout || !annotation || annotation->boxStyleFormat() || annotation->annotationFormat() == kAnnotationFormatAlong)
        return {};
    return layout->characters();
}

std::vector<SvgAnnotationLine> AnnotationExportRoles::svgAnnotationLines()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->lines() : std::vector<SvgAnnotationLine>();
}

Rect AnnotationExportRoles::svgAnnotationContainerRect()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->containerRect() : kZeroRect;
}

double AnnotationExportRoles::svgAnnotationContainerDegrees()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->containerDegrees() : 0;
}

// A shadow that is set but switched off answers null here, so that it is not exported;
// annotationShadow below returns it regardless of the switch.
std::shared_ptr<const CLVShadow> AnnotationExportRoles::svgAnnotationShadow() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation && annotation->shadowIsOn() ? annotation->annotationShadow() : nullptr;
}

Rect AnnotationExportRoles::svgAnnotationEnclosingRect()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->enclosingRect() : kZeroRect;
}

Point AnnotationExportRoles::svgAnnotationShadowPivot()
{
    return svgAnnotationEnclosingRect().center();
}

std::int32_t AnnotationExportRoles::svgAnnotationFormat() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation ? annotation->annotationFormat() : kAnnotationFormatTextBox;
}

std::int32_t AnnotationExportRoles::svgAnnotationShowMode() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation ? annotation->annotationShowMode() : kAnnotationShowHide;
}

// The attributes of the first run stand for the whole text. Text without runs, or a first run
// without attributes, gives default-constructed attributes.
TextRunAttributes AnnotationExportRoles::svgAnnotationDefaultAttributes() const
{
    const CLVAnnotation *annotation = host_.annotation();
    if (annotation && annotation->annotateText() && !annotation->annotateText()->runs.empty() &&
        annotation->annotateText()->runs.front().attributes)
        return *annotation->annotateText()->runs.front().attributes;
    return {};
}

void AnnotationExportRoles::drawAnnotationText(GraphicsContext &context)
{
    CLVAnnotation *annotation = host_.annotation();
    if (!annotation)
        return;
    GraphicsContextScope scope(context);
    annotation->drawAnnotationForPath(host_, nullptr, 0);
}

// Only a dimension annotation can have a box. laidOut has to succeed before exactEnclosingRect is
// read, because the box is built around the bounds of the laid-out text.
std::optional<SvgAnnotationRole::Box> AnnotationExportRoles::svgAnnotationBox()
{
    CLVAnnotation *annotation = host_.annotation();
    CLVDimensionAnnotation *dimension = annotation ? annotation->asDimensionAnnotation() : nullptr;
    if (!dimension || !laidOut())
        return std::nullopt;
    const std::optional<Rect> rect = dimension->boxRectWithTextBounds(dimension->exactEnclosingRect());
    if (!rect)
        return std::nullopt;
    return Box{dimension->dimensionBoxStyle(), *rect};
}

double AnnotationExportRoles::dimensionVoid() const
{
    const CLVAnnotation *annotation = host_.annotation();
    const CLVDimensionAnnotation *dimension = annotation ? annotation->asDimensionAnnotation() : nullptr;
    return dimension ? dimension->dimensionVoid() : 0;
}

// The style is handed out only while the dimension draws its box, so a null answer also means that
// there is no box to export.
std::shared_ptr<const CLVGraphicStyle> AnnotationExportRoles::dimensionBoxStyle() const
{
    const CLVAnnotation *annotation = host_.annotation();
    const CLVDimensionAnnotation *dimension = annotation ? annotation->asDimensionAnnotation() : nullptr;
    return dimension && dimension->drawsBox() ? dimension->dimensionBoxStyle() : nullptr;
}

// Answers the text only when the layout holds exactly one store; with none or several, the empty
// text tells the caller that this is not a simple box, and textStores gives the pieces.
AttributedText AnnotationExportRoles::textStorageSimpleBox()
{
    AnnotationLayout *layout = laidOut();
    if (!layout)
        return {};
    const std::vector<AttributedText> texts = layout->storeTexts();
    return texts.size() == 1 ? texts.front() : AttributedText();
}

Point AnnotationExportRoles::pointOnCurveAtStart()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->containerRect().origin : kZeroPoint;
}

// The width is passed on to the layout together with the full annotation text; no answer means
// that there is no layout or no text to place.
std::optional<Point> AnnotationExportRoles::locationOfFirstGlyphForWidth(double width)
{
    AnnotationLayout *layout = laidOut();
    const CLVAnnotation *annotation = host_.annotation();
    if (!layout || !annotation || !annotation->annotateText())
        return std::nullopt;
    return layout->firstGlyphLocationForWidth(*annotation->annotateText(), width);
}

double AnnotationExportRoles::pathTangentDegreesAtFirstGlyph()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->firstPathTangentDegrees() : 0;
}

bool AnnotationExportRoles::boxStyleFormat() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation && annotation->boxStyleFormat();
}

Rect AnnotationExportRoles::exactEnclosingRect()
{
    AnnotationLayout *layout = laidOut();
    return layout ? layout->exactEnclosingRect() : kZeroRect;
}

// Pairs the texts and the character cells by index, so both lists must come from the same layout
// pass. Should their lengths differ, the loop stops at the shorter one: 5 texts and 4 cells give 4
// entries.
std::vector<DxfAnnotationCell> AnnotationExportRoles::textStores()
{
    AnnotationLayout *layout = laidOut();
    if (!layout)
        return {};
    const std::vector<AttributedText> texts = layout->storeTexts();
    const std::vector<SvgAnnotationCharacter> cells = layout->characters();
    std::vector<DxfAnnotationCell> answer;
    for (std::size_t i = 0; i < texts.size() && i < cells.size(); ++i)
        answer.push_back({texts[i], cells[i].rect, cells[i].degrees});
    return answer;
}

bool AnnotationExportRoles::annotationInUse() const
{
    return host_.annotation() && host_.annotation()->annotationInUse();
}

std::shared_ptr<const CLVShadow> AnnotationExportRoles::annotationShadow() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation ? annotation->annotationShadow() : nullptr;
}

// The host goes along with the new shadow, and its bounds are invalidated afterwards because a
// shadow can reach beyond the text.
void AnnotationExportRoles::setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow)
{
    if (CLVAnnotation *annotation = host_.annotation()) {
        annotation->setAnnotationShadow(std::move(shadow), &host_);
        host_.invalidateBounds();
    }
}

bool AnnotationExportRoles::shadowPaletteInspectingAnnotation() const
{
    const CLVAnnotation *annotation = host_.annotation();
    return annotation && annotation->shadowPaletteInspectingAnnotation();
}

void AnnotationExportRoles::setShadowPaletteInspectingAnnotation(bool inspecting)
{
    if (CLVAnnotation *annotation = host_.annotation())
        annotation->setShadowPaletteInspectingAnnotation(inspecting);
}

// The commands object is a temporary around the annotation, used just for its URL search. The
// search reads the stored text, so it needs neither a layout nor an annotation in use.
QString AnnotationExportRoles::graphicURL() const
{
    CLVAnnotation *annotation = host_.annotation();
    return annotation ? AnnotationTextCommands(*annotation).annotateURL() : QString();
}

} // namespace velloran
