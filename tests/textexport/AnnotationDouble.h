// A laid-out text annotation the tests configure: one block in a box, or contour characters;
// its picture is the box filled in black.
#pragma once

#include "model/hosts/AnnotationSvgRole.h"
#include "model/path/CLVAnnotation.h"
#include "platform/GraphicsContext.h"

namespace velloran::test {

// Stands in for a laid-out annotation by answering the role's calls from public fields, so a test
// sets the text, box, turn, shadow or format and the exporter reads them back. Text that an
// exporter replaces lands in the field the getter reads, so a test can see whether it was put
// back. No layout takes place: container, enclosing rectangle, the single line and the black
// picture all come from the one box.
class AnnotationDouble : public SvgAnnotationRole {
public:
    bool svgAnnotationInUse() const override { return true; }
    QString svgAnnotationKind() const override { return kind; }
    AttributedText svgAnnotateText() const override { return text; }
    void setSvgAnnotateText(const AttributedText &replacement) override { text = replacement; }
    std::vector<SvgAnnotationCharacter> svgAnnotationCharacters() override { return characters; }
    std::vector<SvgAnnotationLine> svgAnnotationLines() override
    {
        // The whole text is reported as one line whose starting point lies 11 below the top of the
        // box: with the default box at y 40 that is 51.
        return {{{0, Index(text.text.size())}, box, {box.minX(), box.minY() + 11}}};
    }
    Rect svgAnnotationContainerRect() override { return box; }
    double svgAnnotationContainerDegrees() override { return degrees; }
    std::shared_ptr<const CLVShadow> svgAnnotationShadow() const override { return shadow; }
    Rect svgAnnotationEnclosingRect() override { return box; }
    Point svgAnnotationShadowPivot() override { return {0, 0}; }
    std::int32_t svgAnnotationFormat() const override { return format; }
    std::int32_t svgAnnotationShowMode() const override { return showMode; }
    TextRunAttributes svgAnnotationDefaultAttributes() const override { return defaults; }
    void drawAnnotationText(GraphicsContext &context) override
    {
        context.setFillColor(GraphicsColor{0, 0, 0, 1});
        context.fillRect(box);
    }

    AttributedText text;
    Rect box{50, 40, 60, 14};
    QString kind = QStringLiteral("annotation");
    std::vector<SvgAnnotationCharacter> characters;
    double degrees = 0;
    std::shared_ptr<const CLVShadow> shadow;
    std::int32_t format = kAnnotationFormatTextBox;
    std::int32_t showMode = kAnnotationShowShow;
    TextRunAttributes defaults;
};

} // namespace velloran::test
