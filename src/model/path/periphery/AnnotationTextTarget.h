// What a path asks of the text laid along it once that text can be edited: the annotation's side
// of the text commands, the touch bar's text and colour edits, morph scaling and colour-space
// conversion. An annotation that edits text implements this role beside CLVAnnotation and answers
// it from CLVAnnotation::asAnnotationTextTarget. An annotation without the role holds no editable text, so every
// text command goes to the path's contained text area instead.
//
// The vocabulary mirrors CLVGraphic's text commands. Commands that change the text take the path
// along (the "forPath" forms), so that the annotation can lay the text out on it again and
// register undo. Each has a body that does nothing and answers NO, none or 0: an annotation
// overrides what it supports.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/hosts/CLVTextTarget.h"
#include "platform/Geometry.h"
#include "platform/GraphicsContextColor.h"

#include <QByteArray>
#include <QFont>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

namespace velloran {

class CLVBezier;
class CLVColorModification;
class CLVGraphic;
class GraphicViewHost;

class AnnotationTextTarget {
public:
    virtual ~AnnotationTextTarget() = default;

    // The annotation is shown (its show mode is not 0) and its text is not empty.
    [[nodiscard]] virtual bool hasTextTarget() const = 0;
    [[nodiscard]] virtual AttributedText annotateText() const = 0;
    // The font at the start of the range the commands act on (the font panel shows it); none
    // without text or a font there.
    [[nodiscard]] virtual std::optional<QFont> selectionFont() const { return std::nullopt; }
    virtual void setAnnotateText(const AttributedText &text) = 0;
    // The area the laid-out text covers along the path, in document coordinates.
    [[nodiscard]] virtual Rect annotationBoundsForPath(CLVBezier &path) const = 0;
    // Lays the text out along the path again.
    virtual void buildAnnotationForPath(CLVBezier &path, const CLVColorModification &colorModification) = 0;
    // Replaces the characters in the range and lays the text out on the path again.
    virtual void replaceWithString(const QString &replacement, CLVRange range, CLVBezier &path) = 0;

    // --- queries --------------------------------------------------------------------------------
    [[nodiscard]] virtual QString textTarget() const { return {}; }
    [[nodiscard]] virtual std::optional<AttributedText> textContents() const { return std::nullopt; }
    [[nodiscard]] virtual bool anySpellingHighlights() const { return false; }
    [[nodiscard]] virtual bool acceptsParagraphAlignment() const { return false; }
    [[nodiscard]] virtual bool canAnyTextChangeWeight(bool) const { return false; }
    [[nodiscard]] virtual bool anyTextWithStrikethroughOn() const { return false; }
    [[nodiscard]] virtual bool anyTextWithUnderlineOn() const { return false; }
    [[nodiscard]] virtual bool anyTextWithStrokeOn() const { return false; }
    [[nodiscard]] virtual bool anyTextWithKerningOn() const { return false; }
    [[nodiscard]] virtual bool anyTextWithKerningNotDefault() const { return false; }
    virtual void checkTraitsAcceptsUnderline(UnderlineTraits &) {}
    virtual void checkTraitsAcceptsBold(FontTraits &) {}
    [[nodiscard]] virtual std::vector<CLVHighlightRange> textHighlightRanges() const { return {}; }
    [[nodiscard]] virtual std::int32_t paragraphAlignment() const { return 0; }
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> mirrorTextContent() { return nullptr; }
    // Asked of the annotation only: the contained text is not consulted for these.
    [[nodiscard]] virtual bool anyTabs() const { return false; }
    [[nodiscard]] virtual bool anyParagraph() const { return false; }
    [[nodiscard]] virtual std::optional<QByteArray> tabsData() const { return std::nullopt; }
    [[nodiscard]] virtual std::optional<QByteArray> paragraphData() const { return std::nullopt; }
    [[nodiscard]] virtual bool textBackground() const { return false; }
    // Appends the annotation's styled text (for the text styles of an export).
    virtual void loadAttributedStrings(AttributedStringList &, bool) {}

    // --- commands the contained text receives in the same form ----------------------------------
    virtual void clearSpellSelectedRange(CLVRange) {}
    virtual void changeTextWeight(QObject *) {}
    virtual void clearAllHighlights() {}
    virtual void addHighlightRange(const CLVHighlightRange &) {}
    virtual void kernDefaultTextFontAction(QObject *) {}
    virtual void kernOffTextFontAction(QObject *) {}
    virtual void loosenKerningWithUndo() {}
    virtual void tightenKerningWithUndo() {}
    virtual void setSelectionFontFamily(const QString &) {}
    virtual void copeeFontTextFontAction(QObject *) {}
    virtual void pasteFontTextFontAction(QObject *) {}
    virtual void applyOverline(bool) {}

    // --- commands that carry the path ---------------------------------------------------------
    virtual void changeTextBackgroundColorWithUndo(const GraphicsColor &, CLVBezier &) {}
    virtual void changeTextColorWithUndo(const GraphicsColor &, CLVBezier &) {}
    virtual void changeTextStrokeColorWithUndo(const GraphicsColor &, CLVBezier &) {}
    virtual void changeUnderlineColorWithUndo(const GraphicsColor &, CLVBezier &) {}
    virtual void changeStrikeThruColorWithUndo(const GraphicsColor &, CLVBezier &) {}
    virtual void changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &, CLVBezier &) {}
    virtual void setTextContents(const AttributedText &, CLVBezier &) {}
    virtual void setSelectionFont(const QFont &, CLVBezier &) {}
    virtual void setParagraphAlignment(std::int32_t, CLVBezier &) {}
    virtual void applyUnderlineOrStrike(std::int32_t, std::int32_t, const QString &, CLVBezier &) {}
    virtual void boldTextFontForPath(CLVBezier &) {}
    virtual void italicTextFontForPath(CLVBezier &) {}
    virtual void obliqueTextFontForPath(CLVBezier &) {}
    virtual void changeTextToSize(double, CLVBezier &) {}
    virtual void changeTextSize(double, CLVBezier &) {}

    // --- colour-space conversion ----------------------------------------------------------------
    // The graphic through which the layer converts the annotation's text colours as a target of
    // its own, drawing in the path's view; none when the text has no colours to convert.
    [[nodiscard]] virtual std::shared_ptr<CLVGraphic> colorSpaceTargetInView(GraphicViewHost *) { return nullptr; }
};

} // namespace velloran
