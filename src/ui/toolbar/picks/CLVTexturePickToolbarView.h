// The view of the texture pick toolbar item: the pattern pick's view (CLVPatternPickToolbarView)
// over the toolbar texture list, whose tiles are used as they are. A texture specifier is [T], or
// [T, …, "__nothing__"] for no texture with T still shown on the button.
#pragma once

#include "ui/toolbar/picks/CLVPatternPickToolbarView.h"

namespace velloran {

class CLVTexturePickToolbarView : public CLVPatternPickToolbarView {
public:
    // The specifier when its element 0 is a key of the texture list and, with more elements, its
    // last element is the nothing marker; empty otherwise.
    [[nodiscard]] static QStringList verifyTextureSpecifier(const QStringList &specifier);
    // [first key of the texture list]; empty for an empty list.
    [[nodiscard]] static QStringList defaultTextureSpecifier();
    // The texture list's tile of element 0, for [T] and for [T, …, "__nothing__"]; null otherwise.
    [[nodiscard]] static QImage textureImageFromSpecifierArray(const QStringList &specifier);
    // A pattern fill of the texture's tile; none without a tile. [T] records the texture list and
    // T as the pattern's origin.
    [[nodiscard]] static std::shared_ptr<const CLVPattern> patternFillFromSpecifierArray(const QStringList &specifier);

    CLVTexturePickToolbarView(QSize size, CLVPatternPickToolbarMenuItem *item, ToolbarChoiceHost *host, const QStringList &specifier);

    void trapPatternMenuFormAction(const QAction &entry) override;
    [[nodiscard]] std::shared_ptr<const CLVPattern> patternFillFromSpecifier(const QStringList &specifier) const override;
    [[nodiscard]] std::unique_ptr<CLVPatternPickView> makePatternPickView(QPointF topLeft, const QStringList &specifier) const override;
};

} // namespace velloran
