// A test double's text area role: the reflow it records itself, and the text-area commands of the
// menus and the canvas answered as an area with no text, no tabs and no links would.
#pragma once

#include "model/hosts/GraphicRoles.h"
#include "model/path/CLVAnnotation.h"

namespace velloran::test {

// A base for doubles that need a text area role but test only part of it: a derived double
// overrides the answers its test cares about and inherits the rest. Queries return null, zero,
// false or an empty value, and commands do nothing, so calling them leaves no trace to assert on.
class TextAreaRoleDouble : public TextAreaRole {
public:
    // Both overloads answer null, so code under test can reach the double through its role but
    // gets no CLVTextArea from it.
    [[nodiscard]] CLVTextArea *textAreaGraphic() override { return nullptr; }
    [[nodiscard]] const CLVTextArea *textAreaGraphic() const override { return nullptr; }
    // The string is dropped; a double whose test reads contents back has to override this.
    void setCLVContentsWithString(const QString &) override {}
    void undoSetBoundsTextArea(const Rect &) override {}
    [[nodiscard]] std::shared_ptr<CLVGraphic> containingGraphicO() const override { return nullptr; }
    [[nodiscard]] std::unique_ptr<CLVAnnotation> annotationEquivalent() override { return nullptr; }
    [[nodiscard]] Index doubleClickClearStretchWithHitPoint(Point) override { return -1; }
    [[nodiscard]] bool tabsOnScreen() const override { return false; }
    void drawTabs() override {}
    [[nodiscard]] AffineTransform textRotationTransform() const override { return {}; }
    [[nodiscard]] double linesInsetAcross() const override { return 0; }
    [[nodiscard]] bool isLinkedText() const override { return false; }
    // No size at all, which a caller can tell apart from a size of 0.
    [[nodiscard]] std::optional<double> firstFontPointSize() const override { return std::nullopt; }
    void changeTextWeightHeavier(bool) override {}
    void clearStretchText() override {}
    void acrossClearStretchText() override {}
    void downClearStretchText() override {}
    void clearRotationText() override {}
    void changeTextColorWithUndo(const std::optional<Color> &) override {}
    void changeTextBackgroundColorWithUndo(const std::optional<Color> &) override {}
    void changeTextStrokeColorWithUndo(const std::optional<Color> &) override {}
    void changeUnderlineColorWithUndo(const std::optional<Color> &) override {}
    void changeStrikeThruColorWithUndo(const std::optional<Color> &) override {}
    void touchBarSetTextColorObject(const Color &, bool) override {}

protected:
    // Protected, so the class serves only as a base: a variable of this type, or a delete through
    // a pointer to it, does not compile outside derived classes.
    ~TextAreaRoleDouble() = default;
};

} // namespace velloran::test
