// The annotation's side of the application's text commands (periphery/AnnotationTextTarget.h):
// fonts, sizes, traits, colours, kerning, alignment, find's and spelling's highlights, and the
// replacements of Find and Replace. Each command acts on the analysed range (the selection of the
// annotation palette's text view while it shows this annotation, else the whole text) and
// replaces the whole text as one undoable step, registered as its own inverse, after which the
// text is laid out on its path again.
#pragma once

#include "model/path/periphery/AnnotationTextTarget.h"

#include <functional>
#include <optional>

namespace velloran {

class CLVAnnotation;

// The selection of the palette that edits the annotation's text, while it edits this one; none
// otherwise. Installed by the window program; without it every command acts on the whole text.
using AnnotationSelectionSource = std::function<std::optional<CLVRange>(const CLVAnnotation &)>;
void setAnnotationSelectionSource(AnnotationSelectionSource source);

// The step of Tighten and Loosen Kerning, in points.
inline constexpr double kAnnotationKernStep = 0.125;

class AnnotationTextCommands final : public AnnotationTextTarget {
public:
    explicit AnnotationTextCommands(CLVAnnotation &annotation) : annotation_(annotation) {}

    // The range commands act on: the palette's selection of this annotation, else the whole
    // text; not found (length 0) when the annotation is not in use or has no text.
    [[nodiscard]] CLVRange analyzeRange() const;
    // Replaces the whole text with undo (the inverse registered on the path's drawing) and lays it
    // out on the path again.
    void swapOldTextContents(const AttributedText &old, const AttributedText &replacement, CLVBezier &path);

    [[nodiscard]] bool hasTextTarget() const override;
    [[nodiscard]] AttributedText annotateText() const override;
    [[nodiscard]] std::optional<QFont> selectionFont() const override;
    void setAnnotateText(const AttributedText &text) override;
    [[nodiscard]] Rect annotationBoundsForPath(CLVBezier &path) const override;
    void buildAnnotationForPath(CLVBezier &path, const CLVColorModification &colorModification) override;
    void replaceWithString(const QString &replacement, CLVRange range, CLVBezier &path) override;

    [[nodiscard]] QString textTarget() const override;
    [[nodiscard]] std::optional<AttributedText> textContents() const override;
    [[nodiscard]] bool anySpellingHighlights() const override;
    [[nodiscard]] bool acceptsParagraphAlignment() const override;
    [[nodiscard]] bool anyTextWithStrikethroughOn() const override;
    [[nodiscard]] bool anyTextWithUnderlineOn() const override;
    [[nodiscard]] bool anyTextWithStrokeOn() const override;
    [[nodiscard]] bool anyTextWithKerningOn() const override;
    [[nodiscard]] bool anyTextWithKerningNotDefault() const override;
    void checkTraitsAcceptsUnderline(UnderlineTraits &traits) override;
    void checkTraitsAcceptsBold(FontTraits &traits) override;
    [[nodiscard]] std::vector<CLVHighlightRange> textHighlightRanges() const override;
    [[nodiscard]] std::int32_t paragraphAlignment() const override;
    [[nodiscard]] bool textBackground() const override;

    void clearSpellSelectedRange(CLVRange range) override;
    void clearAllHighlights() override;
    void addHighlightRange(const CLVHighlightRange &range) override;
    void kernDefaultTextFontAction(QObject *) override;
    void kernOffTextFontAction(QObject *) override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    void setSelectionFontFamily(const QString &family) override;
    // Copy Font keeps the font at the analysed range's start; Paste Font gives the analysed range
    // that font's family only. Each weight step (the sender's "integerValue": heavier when not 0)
    // takes every font of the range to the next heavier or lighter style of its family.
    void copeeFontTextFontAction(QObject *sender) override;
    void pasteFontTextFontAction(QObject *sender) override;
    void changeTextWeight(QObject *sender) override;
    void changeTextWeightHeavier(bool heavier);

    void changeTextBackgroundColorWithUndo(const GraphicsColor &color, CLVBezier &path) override;
    void changeTextColorWithUndo(const GraphicsColor &color, CLVBezier &path) override;
    void changeTextStrokeColorWithUndo(const GraphicsColor &color, CLVBezier &path) override;
    void changeUnderlineColorWithUndo(const GraphicsColor &color, CLVBezier &path) override;
    void changeStrikeThruColorWithUndo(const GraphicsColor &color, CLVBezier &path) override;
    void changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert,
                              CLVBezier &path) override;
    void setTextContents(const AttributedText &contents, CLVBezier &path) override;
    void setSelectionFont(const QFont &font, CLVBezier &path) override;
    void setParagraphAlignment(std::int32_t alignment, CLVBezier &path) override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &key, CLVBezier &path) override;
    void boldTextFontForPath(CLVBezier &path) override;
    void italicTextFontForPath(CLVBezier &path) override;
    void obliqueTextFontForPath(CLVBezier &path) override;
    void changeTextToSize(double size, CLVBezier &path) override;
    void changeTextSize(double step, CLVBezier &path) override;

    // The range of the first URL in the text (a recognised scheme, its colon and what follows up
    // to a delimiter); not found without one. The path's link answers its text.
    [[nodiscard]] CLVRange annotateURLRange() const;
    [[nodiscard]] QString annotateURL() const;

private:
    // The text with `change` applied to the attributes of every run of the analysed range,
    // installed with undo; nothing when the range is not valid.
    void changeRuns(const std::function<void(TextRunAttributes &)> &change, CLVBezier *path, const char *undoName = nullptr);
    [[nodiscard]] bool anyRunOfRange(const std::function<bool(const TextRunAttributes &)> &test) const;
    void deltaKern(std::optional<double> setTo, double step, const char *undoName);

    CLVAnnotation &annotation_;
};

// The attributes of every run over the range changed by `change` (runs split at its ends).
void editAttributedTextRange(AttributedText &text, CLVRange range, const std::function<void(TextRunAttributes &)> &change);

} // namespace velloran
