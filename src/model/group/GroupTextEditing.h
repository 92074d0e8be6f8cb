// The text commands of a group: each command is handed to the members that take text editing,
// however deeply nested; members without text are skipped, and a query takes the first member's
// answer. The members' texts are presented as one string, each non-empty text followed by the
// separator (the last one too); empty texts take no span. A font-family change registers one undo
// step per text area.
//
// CLVGroup holds one by value and answers it for RoleId::TextEditing.
#pragma once

#include "model/roles/TextEditingRole.h"

namespace velloran {

class CLVGraphic;
class CLVGroup;

class GroupTextEditing final : public TextEditingRole {
public:
    explicit GroupTextEditing(CLVGroup &group) : group_(group) {}
    // Bound to its group for life: a copied group makes its own.
    GroupTextEditing(const GroupTextEditing &) = delete;
    GroupTextEditing &operator=(const GroupTextEditing &) = delete;
    ~GroupTextEditing() = default;

    [[nodiscard]] static QString groupStringSeperator();
    // The member whose span holds the range's location, the location rewritten to the member's
    // own text; none (the range unchanged) when no span holds it, as on a separator.
    [[nodiscard]] CLVGraphic *graphicWithRange(CLVRange &range) const;

    [[nodiscard]] bool hasTextTarget() const override;
    [[nodiscard]] QString textTarget() const override;
    // The first member's contents that are present, text-bearing or not.
    [[nodiscard]] std::optional<AttributedText> textContents() const override;
    void setTextContents(const AttributedText &text) override;
    // The first member's answer, text or not.
    [[nodiscard]] bool textBackground() const override;
    void addHighlightRange(const CLVHighlightRange &range) override;
    void clearSpellSelectedRange(CLVRange range) override;
    void replaceWithString(const QString &replacement, CLVRange range) override;
    [[nodiscard]] std::vector<CLVHighlightRange> textHighlightRanges() const override;
    void clearAllHighlights() override;
    [[nodiscard]] bool anySpellingHighlights() const override;
    // Text areas change with one undo each on the document's undo manager (none without a
    // document), paths with an annotation in use pass the family on after their area is
    // redrawn, text-bearing groups recurse; other members are left alone.
    void changeFontFamily(const QString &family) override;
    void setSelectionFontFamily(const QString &family) override;
    void setSelectionFont(const QFont &font) override;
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
    // The outputs are reset (the overline pair of the font traits excepted), then the first
    // text-bearing member fills them.
    void checkTraitsAcceptsUnderline(UnderlineTraits &traits) override;
    void checkTraitsAcceptsBold(FontTraits &traits) override;
    void kernOffTextFontAction(QObject *sender) override;
    void kernDefaultTextFontAction(QObject *sender) override;
    void loosenKerningWithUndo() override;
    void tightenKerningWithUndo() override;
    void turnKerningOffWithUndo() override;
    void useStandardKerningWithUndo() override;
    [[nodiscard]] bool anyTextWithKerningOn() const override;
    [[nodiscard]] bool anyTextWithKerningNotDefault() const override;
    void applyUnderlineOrStrike(std::int32_t style, std::int32_t mask, const QString &attributeKey) override;
    void applyOverline(bool flag) override;
    [[nodiscard]] bool anyTextWithStrikethroughOn() const override;
    [[nodiscard]] bool anyTextWithUnderlineOn() const override;
    [[nodiscard]] bool anyTextWithStrokeOn() const override;
    // The first text-bearing member's; 0 without one.
    [[nodiscard]] std::int32_t paragraphAlignment() const override;
    void setParagraphAlignment(std::int32_t alignment) override;
    [[nodiscard]] bool acceptsParagraphAlignment() const override;
    [[nodiscard]] bool anyTabs() const override;
    [[nodiscard]] bool anyParagraph() const override;
    [[nodiscard]] std::optional<QByteArray> tabsData() const override;
    [[nodiscard]] std::optional<QByteArray> paragraphData() const override;
    // Every member that takes text editing, text-bearing or not: the colours, which text areas
    // and annotations both take.
    void changeTextColorWithUndo(const GraphicsColor &color) override;
    void changeTextBackgroundColorWithUndo(const GraphicsColor &color) override;
    void changeTextStrokeColorWithUndo(const GraphicsColor &color) override;
    void changeUnderlineColorWithUndo(const GraphicsColor &color) override;
    void changeStrikeThruColorWithUndo(const GraphicsColor &color) override;

private:
    CLVGroup &group_;
};

} // namespace velloran
