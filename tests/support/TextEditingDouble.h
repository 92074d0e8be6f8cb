// The base of test graphics that take text editing: every text command does nothing and every
// query answers NO, none, 0 or empty, so that a double overrides only what its test looks at.
// A double derives from CLVGraphic (or a kind) and from this, and answers it from roleFor with
// answerTextEditing.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "model/archive/CLVRangeArray.h"
#include "model/graphic/TextCommandTraits.h"
#include "model/roles/TextEditingRole.h"

#include <QFont>

namespace velloran::test {

// Stands in for a graphic's text role without keeping any state: setters drop their arguments and
// queries return constants, so no call changes what a later one answers. No method here calls
// another, so overriding one leaves the rest as they are, and a double that needs two answers to
// agree must override both. The role reaches a caller through the double's own roleFor, which
// passes itself to the protected helper at the end.
class TextEditingDouble : public TextEditingRole {
public:
    [[nodiscard]] bool hasTextTarget() const override { return false; }
    [[nodiscard]] QString textTarget() const override { return {}; }
    void setTextContents(const AttributedText &) override {}
    void addHighlightRange(const CLVHighlightRange &) override {}
    void clearSpellSelectedRange(CLVRange) override {}
    void replaceWithString(const QString &, CLVRange) override {}
    // Fixed apart from anySpellingHighlights: a double that returns ranges here still answers
    // false there until it overrides that too.
    [[nodiscard]] std::vector<CLVHighlightRange> textHighlightRanges() const override { return {}; }
    void clearAllHighlights() override {}
    [[nodiscard]] bool anySpellingHighlights() const override { return false; }
    void setSelectionFontFamily(const QString &) override {}
    void setSelectionFont(const QFont &) override {}
    // No value, rather than a default-constructed QFont, which a caller could take for a real
    // selection font; it stays so even after setSelectionFont.
    [[nodiscard]] std::optional<QFont> selectionFont() const override { return std::nullopt; }
    void boldTextFont() override {}
    void italicTextFont() override {}
    void obliqueTextFont() override {}
    void changeTextWeight(QObject *) override {}
    void changeTextSize(double) override {}
    void changeTextToSize(double) override {}
    void copeeFontTextFontAction(QObject *) override {}
    void pasteFontTextFontAction(QObject *) override {}
    [[nodiscard]] bool canAnyTextChangeWeight(bool) const override { return false; }
    // The traits come by reference and are left untouched, so the caller reads back whatever it
    // put in them before the call.
    void checkTraitsAcceptsUnderline(UnderlineTraits &) override {}
    void checkTraitsAcceptsBold(FontTraits &) override {}
    void kernOffTextFontAction(QObject *) override {}
    void kernDefaultTextFontAction(QObject *) override {}
    // Does not pass through the kerning actions above, nor they through it; a double that records
    // kerning must override the very entry its test calls.
    void loosenKerningWithUndo() override {}
    void tightenKerningWithUndo() override {}
    void turnKerningOffWithUndo() override {}
    void useStandardKerningWithUndo() override {}
    [[nodiscard]] bool anyTextWithKerningOn() const override { return false; }
    [[nodiscard]] bool anyTextWithKerningNotDefault() const override { return false; }
    void applyUnderlineOrStrike(std::int32_t, std::int32_t, const QString &) override {}
    void applyOverline(bool) override {}
    [[nodiscard]] bool anyTextWithStrikethroughOn() const override { return false; }
    [[nodiscard]] bool anyTextWithUnderlineOn() const override { return false; }
    [[nodiscard]] bool anyTextWithStrokeOn() const override { return false; }
    // Stays 0 after any set: setParagraphAlignment(2) followed by this query still gives 0.
    [[nodiscard]] std::int32_t paragraphAlignment() const override { return 0; }
    void setParagraphAlignment(std::int32_t) override {}
    [[nodiscard]] bool acceptsParagraphAlignment() const override { return false; }
    [[nodiscard]] bool anyTabs() const override { return false; }
    [[nodiscard]] bool anyParagraph() const override { return false; }
    // An absent value, which a caller can tell from a present but empty byte array.
    [[nodiscard]] std::optional<QByteArray> tabsData() const override { return std::nullopt; }
    [[nodiscard]] std::optional<QByteArray> paragraphData() const override { return std::nullopt; }
    void changeTextColorWithUndo(const GraphicsColor &) override {}
    void changeTextBackgroundColorWithUndo(const GraphicsColor &) override {}
    void changeTextStrokeColorWithUndo(const GraphicsColor &) override {}
    void changeUnderlineColorWithUndo(const GraphicsColor &) override {}
    void changeStrikeThruColorWithUndo(const GraphicsColor &) override {}

protected:
    // What a double's roleFor answers for `role`: this for text editing, else the fallback.
    template <class Double>
    static GraphicRole *answerTextEditing(Double *self, RoleId role, GraphicRole *fallback)
    {
        // The caller has already evaluated the fallback, so a base class's roleFor passed as that
        // argument runs even when the role is TextEditing and its result is then dropped. For
        // other roles the fallback goes back unchanged, null included.
        return role == RoleId::TextEditing ? roleAs<TextEditingRole>(self) : fallback;
    }
};

} // namespace velloran::test
