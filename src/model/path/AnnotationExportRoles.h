// What the SVG, Keynote and DXF writers read of a path's laid-out annotation, answered for the
// path from its roleFor while the annotation is in use, what the shadow palette edits of it, and
// the path's link: the first URL its annotation's text holds.
#pragma once

#include "model/hosts/AnnotationShadowRole.h"
#include "model/hosts/AnnotationSvgRole.h"
#include "model/hosts/DxfAnnotationLayoutRole.h"
#include "model/roles/GraphicUrlRole.h"

namespace velloran {

class CLVBezier;

class AnnotationExportRoles final : public SvgAnnotationRole,
                                    public DxfAnnotationLayoutRole,
                                    public AnnotationShadowRole,
                                    public GraphicUrlRole {
public:
    explicit AnnotationExportRoles(CLVBezier &host) : host_(host) {}
    ~AnnotationExportRoles() override = default;

    // --- SvgAnnotationRole ---
    [[nodiscard]] bool svgAnnotationInUse() const override;
    [[nodiscard]] AttributedText svgAnnotateText() const override;
    void setSvgAnnotateText(const AttributedText &text) override;
    [[nodiscard]] std::vector<SvgAnnotationCharacter> svgAnnotationCharacters() override;
    [[nodiscard]] std::vector<SvgAnnotationLine> svgAnnotationLines() override;
    [[nodiscard]] Rect svgAnnotationContainerRect() override;
    [[nodiscard]] double svgAnnotationContainerDegrees() override;
    [[nodiscard]] std::shared_ptr<const CLVShadow> svgAnnotationShadow() const override;
    [[nodiscard]] Rect svgAnnotationEnclosingRect() override;
    [[nodiscard]] Point svgAnnotationShadowPivot() override;
    [[nodiscard]] std::int32_t svgAnnotationFormat() const override;
    [[nodiscard]] std::int32_t svgAnnotationShowMode() const override;
    [[nodiscard]] TextRunAttributes svgAnnotationDefaultAttributes() const override;
    void drawAnnotationText(GraphicsContext &context) override;
    [[nodiscard]] std::optional<Box> svgAnnotationBox() override;

    // --- DxfAnnotationLayoutRole ---
    [[nodiscard]] AttributedText textStorageSimpleBox() override;
    [[nodiscard]] Point pointOnCurveAtStart() override;
    [[nodiscard]] std::optional<Point> locationOfFirstGlyphForWidth(double width) override;
    [[nodiscard]] double pathTangentDegreesAtFirstGlyph() override;
    [[nodiscard]] bool boxStyleFormat() const override;
    [[nodiscard]] Rect exactEnclosingRect() override;
    [[nodiscard]] double dimensionVoid() const override;
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> dimensionBoxStyle() const override;
    [[nodiscard]] std::vector<DxfAnnotationCell> textStores() override;

    // --- AnnotationShadowRole ---
    [[nodiscard]] bool annotationInUse() const override;
    [[nodiscard]] std::shared_ptr<const CLVShadow> annotationShadow() const override;
    void setAnnotationShadow(std::shared_ptr<const CLVShadow> shadow) override;
    [[nodiscard]] bool shadowPaletteInspectingAnnotation() const override;
    void setShadowPaletteInspectingAnnotation(bool inspecting) override;

    // --- GraphicUrlRole ---
    [[nodiscard]] QString graphicURL() const override;

private:
    // The laid-out state, laid out on the host first; none without the text library.
    class AnnotationLayout *laidOut();

    CLVBezier &host_;
};

} // namespace velloran
