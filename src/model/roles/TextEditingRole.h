// TextEditingRole: the text commands of menus, text palettes, spelling and find, for graphics that
// hold text. Implemented by the text area (src/text), by a path graphic while it carries text (an
// annotation in use that holds text, or a contained text area: CLVBezierPeriphery hands each
// command on to it) and, for its members, by a group through GroupTextEditing.
//
// Each implementation registers the undo of its own change. A graphic that answers no role takes
// no text command: callers skip it.
#pragma once

#include "model/graphic/GraphicRole.h"
#include "platform/GraphicsContextColor.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QFont;
class QObject;

namespace velloran {

struct AttributedText;
struct CLVHighlightRange;
struct CLVRange;
struct FontTraits;
struct TextRunAttributes;
struct UnderlineTraits;

class TextEditingRole : public GraphicRole {
public:
    static constexpr RoleId kRoleId = RoleId::TextEditing;

    // Whether there is text to address now (an empty text area has none).
    [[nodiscard]] virtual bool hasTextTarget() const = 0;
    // The text that spelling and find address.
    [[nodiscard]] virtual QString textTarget() const = 0;
    // The styled text, where the kind hands it out whole; none otherwise.
    [[nodiscard]] virtual std::optional<AttributedText> textContents() const;
    virtual void setTextContents(const AttributedText &text) = 0;
    // Puts the contents back and registers nothing: the undo of a group's font-family change.
    virtual void restoreTextContents(const AttributedText &text);
    [[nodiscard]] virtual bool textBackground() const;

    // --- highlights ------------------------------------------------------------------------------
    virtual void addHighlightRange(const CLVHighlightRange &range) = 0;
    virtual void clearSpellSelectedRange(CLVRange range) = 0;
    virtual void replaceWithString(const QString &replacement, CLVRange range) = 0;
    // Every highlight of the text, in order; empty for none. A plain list rather than a range
    // set: a group answers its members' highlights side by side, each in its own member's text,
    // and a set would join those that fall at the same place.
    [[nodiscard]] virtual std::vector<CLVHighlightRange> textHighlightRanges() const = 0;
    virtual void clearAllHighlights() = 0;
    [[nodiscard]] virtual bool anySpellingHighlights() const = 0;

    // --- fonts -----------------------------------------------------------------------------------
    // A text area registers the undo of its own change; a group registers one per text area.
    virtual void changeFontFamily(const QString &family);
    virtual void setSelectionFontFamily(const QString &family) = 0;
    virtual void setSelectionFont(const QFont &font) = 0;
    [[nodiscard]] virtual std::optional<QFont> selectionFont() const = 0;
    virtual void boldTextFont() = 0;
    virtual void italicTextFont() = 0;
    virtual void obliqueTextFont() = 0;
    virtual void changeTextWeight(QObject *sender) = 0;
    // The step in points is added to the font size.
    virtual void changeTextSize(double step) = 0;
    virtual void changeTextToSize(double size) = 0;
    virtual void copeeFontTextFontAction(QObject *sender) = 0;
    virtual void pasteFontTextFontAction(QObject *sender) = 0;
    [[nodiscard]] virtual bool canAnyTextChangeWeight(bool heavier) const = 0;
    virtual void checkTraitsAcceptsUnderline(UnderlineTraits &traits) = 0;
    virtual void checkTraitsAcceptsBold(FontTraits &traits) = 0;

    // --- kerning ---------------------------------------------------------------------------------
    virtual void kernOffTextFontAction(QObject *sender) = 0;
    virtual void kernDefaultTextFontAction(QObject *sender) = 0;
    virtual void loosenKerningWithUndo() = 0;
    virtual void tightenKerningWithUndo() = 0;
    virtual void turnKerningOffWithUndo() = 0;
    virtual void useStandardKerningWithUndo() = 0;
    [[nodiscard]] virtual bool anyTextWithKerningOn() const = 0;
    [[nodiscard]] virtual bool anyTextWithKerningNotDefault() const = 0;

    // --- lines -----------------------------------------------------------------------------------
    virtual void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey) = 0;
    virtual void applyOverline(bool flag) = 0;
    [[nodiscard]] virtual bool anyTextWithStrikethroughOn() const = 0;
    [[nodiscard]] virtual bool anyTextWithUnderlineOn() const = 0;
    [[nodiscard]] virtual bool anyTextWithStrokeOn() const = 0;

    // --- paragraphs and tabs ---------------------------------------------------------------------
    [[nodiscard]] virtual std::int32_t paragraphAlignment() const = 0;
    virtual void setParagraphAlignment(std::int32_t alignment) = 0;
    [[nodiscard]] virtual bool acceptsParagraphAlignment() const = 0;
    [[nodiscard]] virtual bool anyTabs() const = 0;
    [[nodiscard]] virtual bool anyParagraph() const = 0;
    [[nodiscard]] virtual std::optional<QByteArray> tabsData() const = 0;
    [[nodiscard]] virtual std::optional<QByteArray> paragraphData() const = 0;

    // --- colours, each with an undo step of the kind's own ----------------------------------------
    // Every run of the whole text replaced by the conversion of it (what the font panel makes
    // of a run's underline, strike-out and colours), as one undoable change.
    virtual void changeTextAttributes(const std::function<TextRunAttributes(const TextRunAttributes &)> &convert);
    virtual void changeTextColorWithUndo(const GraphicsColor &color) = 0;
    virtual void changeTextBackgroundColorWithUndo(const GraphicsColor &color) = 0;
    virtual void changeTextStrokeColorWithUndo(const GraphicsColor &color) = 0;
    virtual void changeUnderlineColorWithUndo(const GraphicsColor &color) = 0;
    virtual void changeStrikeThruColorWithUndo(const GraphicsColor &color) = 0;

protected:
    TextEditingRole() = default;
    TextEditingRole(const TextEditingRole &) = default;
    TextEditingRole &operator=(const TextEditingRole &) = default;
    ~TextEditingRole() = default;
};

// The text editing of a graphic that holds text now; none for a graphic without text or that
// takes no text command.
template <class Graphic>
[[nodiscard]] auto *textTargetRole(Graphic &graphic)
{
    auto *text = graphic.template role<TextEditingRole>();
    return text && text->hasTextTarget() ? text : nullptr;
}

} // namespace velloran
