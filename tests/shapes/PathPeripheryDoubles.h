// Recording doubles of the path periphery tests: an annotation that edits text (the role that
// the annotation code will implement), a text area contained in a path, a brush with colours of
// its own, and a morph method that scales arrows and annotations.
#pragma once

#include "support/TextAreaRoleDouble.h"
#include "attributes/CLVArrow.h"
#include "attributes/CLVBrush.h"
#include "attributes/CLVMutableBrush.h"
#include "attributes/CLVGraphicStyle.h"
#include "attributes/MorphMethodScaling.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVAnnotation.h"
#include "model/path/CLVBezier.h"
#include "model/path/periphery/AnnotationTextTarget.h"
#include "model/path/periphery/ContainedParagraphRole.h"
#include "model/path/periphery/PathDecorationRoles.h"
#include "support/TextEditingDouble.h"
#include "support/RoleAnswers.h"

#include <QStringList>

#include <memory>

namespace velloran::test {

// Text laid along a path: holds its text, records every operation by name and the path it was
// given, and covers a fixed rectangle.
class RecordingAnnotation : public CLVAnnotation, public AnnotationTextTarget {
public:
    // The annotation is its own text target, so the pointer is valid only as long as the
    // annotation lives.
    AnnotationTextTarget *asAnnotationTextTarget() override { return this; }
    explicit RecordingAnnotation(const QString &text = QStringLiteral("along"))
    {
        text_.text = text;
        // One run covers the whole text, start 0 and length 5 for the default, with attributes
        // that carry no font.
        text_.runs.push_back({0, Index(text.size()), std::make_shared<const TextRunAttributes>()});
        // The qualified call gives the base its text without going through the override below,
        // which would leave a setAnnotateText entry in the calls before a test has done anything.
        CLVAnnotation::setAnnotateText(text_);
        setAnnotationShowMode(kAnnotationShowShow);
    }

    // Both the switch and some text are needed, so replacing the whole text with nothing also
    // takes the target away.
    [[nodiscard]] bool hasTextTarget() const override { return showsText && !text_.text.isEmpty(); }
    [[nodiscard]] AttributedText annotateText() const override { return text_; }
    void setAnnotateText(const AttributedText &text) override
    {
        calls << QStringLiteral("setAnnotateText");
        text_ = text;
    }
    [[nodiscard]] Rect annotationBoundsForPath(CLVBezier &) const override
    {
        // The width is the number of UTF-16 units, so the default text gives 5 by 10. The explicit
        // double is needed because narrowing an integer inside braces does not compile.
        return Rect{0, 0, double(text_.text.size()), 10};
    }
    void buildAnnotationForPath(CLVBezier &path, const CLVColorModification &) override { record("build", path); }
    void replaceWithString(const QString &replacement, CLVRange range, CLVBezier &path) override
    {
        record("replace", path);
        // Position and length count UTF-16 units: replacing range 0, 2 of "along" with "b" leaves
        // "bong". The runs are not adjusted to the new length.
        text_.text.replace(range.location, range.length, replacement);
    }
    [[nodiscard]] QString textTarget() const override { return QStringLiteral("annotation"); }
    [[nodiscard]] std::int32_t paragraphAlignment() const override { return 2; }
    [[nodiscard]] bool anyTabs() const override { return true; }
    void checkTraitsAcceptsBold(FontTraits &traits) override
    {
        // Only these two traits are raised and the rest stay as the caller passed them. The text
        // area below raises acceptsItalic instead, so a test can tell which of the two was asked.
        traits.acceptsBold = true;
        traits.acceptsOverline = true;
    }
    void clearAllHighlights() override { calls << QStringLiteral("clearAllHighlights"); }
    void kernOffTextFontAction(QObject *) override { calls << QStringLiteral("kernOff"); }
    void changeTextColorWithUndo(const GraphicsColor &, CLVBezier &path) override { record("textColor", path); }
    void boldTextFontForPath(CLVBezier &path) override { record("bold", path); }
    void loadAttributedStrings(AttributedStringList &strings, bool annotative) override
    {
        calls << QStringLiteral("loadAttributedStrings");
        // Appends, so strings gathered earlier from other graphics stay in the list.
        strings.push_back({text_.text, {}});
        annotativeGiven = annotative;
    }
    void changeTextSize(double, CLVBezier &path) override { record("textSize", path); }
    [[nodiscard]] std::shared_ptr<CLVGraphic> colorSpaceTargetInView(GraphicViewHost *view) override
    {
        viewGiven = view;
        // Null until a test sets a target. The view is noted first, so it can be checked either
        // way.
        return colorTarget;
    }

    // Only operations that receive a path come through here, so the two lists do not line up by
    // index: clearAllHighlights followed by bold gives two calls but one path.
    void record(const char *name, CLVBezier &path)
    {
        calls << QString::fromLatin1(name);
        pathsGiven.push_back(&path);
    }

    bool showsText = true;
    QStringList calls;
    // Plain addresses without ownership, meant for comparing with a path the test still holds.
    std::vector<const CLVBezier *> pathsGiven;
    std::shared_ptr<CLVGraphic> colorTarget;
    GraphicViewHost *viewGiven = nullptr;
    bool annotativeGiven = false;

private:
    AttributedText text_;
};

// A text area contained in a path: records the plain forms of the operations and keeps the
// paragraph settings it is given.
class RecordingTextArea : public CLVGraphic, public test::TextAreaRoleDouble, public ContainedParagraphRole, public TextEditingDouble {
public:
    GraphicRole *roleFor(RoleId role) override
    {
        // The three listed roles are answered by this object and others by the base. A role added
        // to the base classes has to be added here too, or lookups by role will not find it.
        return answerRoles<TextEditingRole, TextAreaRole, ContainedParagraphRole>(this, role, CLVGraphic::roleFor(role));
    }
    [[nodiscard]] bool acceptsParagraph() const override { return true; }
    [[nodiscard]] CLVParagraph graphicParagraph() const override { return paragraph; }
    void setRespectingTabsGraphicParagraph(const CLVParagraph &given) override
    {
        calls << QStringLiteral("setParagraph");
        paragraph = given;
    }
    // Leaves no entry, so a reflow request does not disturb a test that compares the recorded
    // calls.
    void setNeedsReflow(bool) override {}
    [[nodiscard]] QString textTarget() const override { return QStringLiteral("contained"); }
    [[nodiscard]] std::int32_t paragraphAlignment() const override { return 1; }
    [[nodiscard]] bool anyTabs() const override { return true; }
    void checkTraitsAcceptsBold(FontTraits &traits) override { traits.acceptsItalic = true; }
    void clearAllHighlights() override { calls << QStringLiteral("clearAllHighlights"); }
    void kernOffTextFontAction(QObject *) override { calls << QStringLiteral("kernOff"); }
    // The plain form has no path argument, so the name is all there is to record; the colour is
    // dropped.
    void changeTextColorWithUndo(const GraphicsColor &) override { calls << QStringLiteral("textColor"); }
    void boldTextFont() override { calls << QStringLiteral("bold"); }
    void changeTextSize(double) override { calls << QStringLiteral("textSize"); }
    void replaceWithString(const QString &, CLVRange) override { calls << QStringLiteral("replace"); }

    QStringList calls;
    CLVParagraph paragraph;
};

// A stretch brush whose one brush path is filled in the colour, painted in the style given.
inline std::shared_ptr<const CLVBrush> colouredBrush(BrushStyle style, const Color &fill)
{
    CLVMutableGraphicStyle pathStyle;
    pathStyle.setDrawsFill(true);
    // With the line off, the fill is the only colour the brush path brings along, so a painted
    // result can be traced to either this colour or the stroke's.
    pathStyle.setDrawsLine(false);
    pathStyle.setFillColor(fill);
    // The rectangle spans y from -5 to 5, so it lies evenly on both sides of y = 0 along its
    // length of 100.
    auto brushPath = std::make_shared<const CLVBrushPath>(BezierPath::withRect(Rect(0, -5, 100, 10)),
                                                          std::make_shared<const CLVGraphicStyle>(pathStyle));
    CLVMutableBrush brush(CLVBrush(), BrushType::Stretch,
                          std::make_shared<const CLVBrushPaths>(std::vector<CLVBrushPathPtr>{brushPath}, QStringLiteral("Coloured")));
    // Set on the mutable copy before the shared brush is taken from it, because what the caller
    // receives is const.
    brush.setBrushStyle(style);
    return brush.brush();
}

// A morph that scales line widths, dashes, arrows and annotations by the factor.
class PathMorphDouble : public MorphMethodScaling {
public:
    [[nodiscard]] bool scaleLineWidthMorphMethod() const override { return lineWidth; }
    [[nodiscard]] bool scaleDashesMorphMethod() const override { return dashes; }
    // Both axes get the same factor, so the default scales by 2 across and down.
    [[nodiscard]] Size scaleFactorMorphMethod() const override { return {factor, factor}; }
    [[nodiscard]] bool scaleArrowsMorphMethod() const override { return arrows; }
    [[nodiscard]] bool scaleAnnotationMorphMethod() const override { return annotation; }
    [[nodiscard]] int annotationMorphMethod() const override { return annotationMethod; }

    // Every switch starts off, so a test turns on just the part it examines and a fresh double
    // asks for no scaling.
    bool lineWidth = false;
    bool dashes = false;
    bool arrows = false;
    bool annotation = false;
    double factor = 2;
    // The path morph test sees a text box's width double under 1, while under 0 only the font
    // sizes change.
    int annotationMethod = 1;
};

} // namespace velloran::test
