// The operations at the edge of the path graphic, kept apart from CLVBezier's own files:
// - the text commands, passed on to the annotation laid along the path when it holds text and
//   otherwise to the text area contained in the path, and the touch bar's annotation edits
//   (CLVBezierTextProxies.cpp);
// - scaling attributes by a morph method and shaping the outline by a factor (CLVBezierMorph.cpp);
// - the colour-space targets: the arrow, dash and brush colours that only paths have
//   (CLVBezierColorSpaces.cpp);
// - the CSV line and the four copy-special texts of the geometry (CLVBezierTextExport.cpp).
//
// CLVBezier is the only class derived from this one (the constructors are private to it), so
// the implementations reach the path and its decorations through bezier().
#pragma once

#include "model/graphic/CLVGraphic.h"
#include "model/hosts/CLVTextTarget.h"
#include "model/roles/TextEditingRole.h"
#include "platform/GraphicsContextColor.h"

#include <QString>

#include <memory>
#include <optional>

namespace velloran {

class AnnotationTextTarget;
class CLVBezier;
class CLVParagraph;
class ContainedParagraphRole;

// The touch-bar identifier a path with an annotation in use asks for.
inline constexpr char kAnnotationBezierTouchBarID[] = "com.velloran.annotation.bezier.touchbarID";
// paragraphAlignment when neither the annotation nor a contained text answers: no alignment.
inline constexpr std::int32_t kNoParagraphAlignment = 5000;

class CLVBezierPeriphery : public CLVGraphic, public TextEditingRole {
public:
    // Text editing while the path carries text: an annotation in use that holds text, or a
    // contained text area. A path without either takes no text command. The touch bar of an
    // annotated path, and its line of the CSV export.
    [[nodiscard]] GraphicRole *roleFor(RoleId role) override;

    // --- text targets (CLVBezierTextProxies.cpp) -----------------------------------------------

    // The annotation when it is a text target: it has the role, holds text, is shown and in use.
    [[nodiscard]] AnnotationTextTarget *annotationTextTarget() const;
    [[nodiscard]] bool hasTextTarget() const override;
    [[nodiscard]] QString textTarget() const override;
    [[nodiscard]] std::optional<AttributedText> textContents() const override;
    void setTextContents(const AttributedText &text) override;
    void addHighlightRange(const CLVHighlightRange &range) override;
    void clearSpellSelectedRange(CLVRange range) override;
    // For the annotation: registers the inverse replacement, then replaces and lays out again.
    void replaceWithString(const QString &replacement, CLVRange range) override;
    [[nodiscard]] std::vector<CLVHighlightRange> textHighlightRanges() const override;
    void clearAllHighlights() override;
    [[nodiscard]] bool anySpellingHighlights() const override;
    void setSelectionFontFamily(const QString &family) override;
    void setSelectionFont(const QFont &font) override;
    // The annotation's font at index 0 (none for empty text), else the contained text's.
    [[nodiscard]] std::optional<QFont> selectionFont() const override;
    void boldTextFont() override;
    void italicTextFont() override;
    void obliqueTextFont() override;
    void changeTextWeight(QObject *sender) override;
    void changeTextSize(double step) override;
    void changeTextToSize(double size) override;
    void copeeFontTextFontAction(QObject *sender) override;
    void pasteFontTextFontAction(QObject *sender) override;
    [[nodiscard]] bool canAnyTextChangeWeight(bool heavier) const override;
    // Both clear their slots first, except the two overline flags, which the target fills.
    void checkTraitsAcceptsUnderline(UnderlineTraits &traits) override;
    void checkTraitsAcceptsBold(FontTraits &traits) override;
    void kernOffTextFontAction(QObject *sender) override;
    void kernDefaultTextFontAction(QObject *sender) override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    // Sent to the path itself, with no sender.
    void turnKerningOffWithUndo() override;
    void useStandardKerningWithUndo() override;
    [[nodiscard]] bool anyTextWithKerningOn() const override;
    [[nodiscard]] bool anyTextWithKerningNotDefault() const override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey) override;
    void applyOverline(bool flag) override;
    [[nodiscard]] bool anyTextWithStrikethroughOn() const override;
    [[nodiscard]] bool anyTextWithUnderlineOn() const override;
    [[nodiscard]] bool anyTextWithStrokeOn() const override;
    // kNoParagraphAlignment without a target.
    [[nodiscard]] std::int32_t paragraphAlignment() const override;
    void setParagraphAlignment(std::int32_t alignment) override;
    [[nodiscard]] bool acceptsParagraphAlignment() const override;
    [[nodiscard]] bool anyTabs() const override;
    [[nodiscard]] bool anyParagraph() const override;
    [[nodiscard]] std::optional<QByteArray> tabsData() const override;
    [[nodiscard]] std::optional<QByteArray> paragraphData() const override;
    [[nodiscard]] bool textBackground() const override;
    // The annotation's styled text; a contained text area is not asked.
    virtual void loadAttributedStrings(AttributedStringList &strings, bool annotative);
    // The paragraph settings of the contained text area (ContainedParagraphRole); the annotation
    // is not asked. None, and nothing set, without such a text.
    [[nodiscard]] std::optional<CLVParagraph> graphicParagraph() const;
    void setRespectingTabsGraphicParagraph(const CLVParagraph &paragraph);
    [[nodiscard]] bool acceptsParagraph() const override;
    // The mirrored copy of the annotation's text, or of a contained path's; none otherwise.
    [[nodiscard]] std::shared_ptr<CLVGraphic> mirrorTextContent();
    void changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert) override;
    void changeTextColorWithUndo(const GraphicsColor &color) override;
    void changeTextBackgroundColorWithUndo(const GraphicsColor &color) override;
    void changeTextStrokeColorWithUndo(const GraphicsColor &color) override;
    void changeUnderlineColorWithUndo(const GraphicsColor &color) override;
    void changeStrikeThruColorWithUndo(const GraphicsColor &color) override;
    // No while the path contains text; otherwise whether its outline is effectively closed.
    [[nodiscard]] bool acceptsTextInsert() const override;
    [[nodiscard]] virtual QString preferredTouchBar() const;
    // A path's annotation takes its colours from the text palettes, not the touch bar.
    virtual void touchBarSetTextColor(const GraphicsColor &, bool) {}
    // Sets the annotation's text, registering the old text for undo (no step name here).
    void touchBarSetAnnotationTextWithUndo(const AttributedText &text);
    // Every run of the annotation text takes the colour as its foreground colour; with undo the
    // step is "Change Text Color".
    void touchBarSetAnnotationTextColor(const Color &color, bool withUndo);

    // --- morph and shaping (CLVBezierMorph.cpp) -------------------------------------------------

    // The base's line width, then dashes, arrows and the annotation as the morph says.
    bool applyMorphMethod(const MorphMethodScaling &morph) override;
    // One new path through the midpoints of the old segments; the receiver is not changed.
    [[nodiscard]] GraphicList shapePathWithFactor(double factor);
    // The closed-outline case: the receiver itself below two segments.
    [[nodiscard]] std::shared_ptr<CLVGraphic> shapeClosedPath(const BezierPath &path, double factor);

    // --- colour-space targets (CLVBezierColorSpaces.cpp) ----------------------------------------

    void loadAllColorSpaceTargets(GraphicList &targets) override;
    void loadActiveColorSpaceTargets(GraphicList &targets) override;
    [[nodiscard]] CLVSupportedColorSpace clvSupportedColorSpace() const override;
    [[nodiscard]] std::optional<AttributeList>
    mappedColorDictionariesWithSupportedColorSpace(CLVSupportedColorSpace space) const override;
    [[nodiscard]] AttributeList unmappedColorDictionaries() const override;
    void mapWithColorDictionaries(const AttributeList &attributes) override;

    // --- text export (CLVBezierTextExport.cpp) -------------------------------------------------

    [[nodiscard]] bool canExportText() const override { return true; }
    // One CSV line ending in a line feed; empty for an outline without elements.
    [[nodiscard]] virtual QString exportCSVString(const PathTextExportHost &host) const;
    void textTextForGraphic(QString &text, const PathTextExportHost &host) const override;
    void tableTextForGraphic(QString &text, const PathTextExportHost &host) const override;
    // The SVG path data of the outline for the clipboard, from the layer's origin (the path kinds'
    // SVG writing role answers it).
    void svgPathDataText(QString &text, const PathTextExportHost &host) const;
    void interpolateTextForGraphic(QString &text, const PathTextExportHost &host) const override;
    // The outline of the table form (the drawing outline; empty for none); shapes that list
    // other points override.
    [[nodiscard]] virtual BezierPath bezPathForTextCopee() const;

private:
    friend class CLVBezier;
    CLVBezierPeriphery() = default;
    CLVBezierPeriphery(ConvertFrom from, const CLVGraphic &source) : CLVGraphic(from, source) {}

    [[nodiscard]] CLVBezier &bezier();
    [[nodiscard]] const CLVBezier &bezier() const;
    [[nodiscard]] ContainedParagraphRole *containedParagraphRole() const;
    // The outline that drawing uses; bezPathForDrawing is not const, but answers a copy.
    [[nodiscard]] std::optional<BezierPath> drawingOutline() const;
    void addAnnotationColorTarget(GraphicList &targets);
    void setAnnotationText(AnnotationTextTarget &annotation, const AttributedText &text);
};

} // namespace velloran
