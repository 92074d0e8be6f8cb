// The attribute bar's view for a dimension (any graphic that answers isDimension and carries an
// annotation): the font, size, style, alignment and kerning of the dimension's text, which is
// its annotation's. A text view without the painting-order and baseline groups, whose family
// and size pop-ups it fills itself, because a dimension's text is not a text area; the family
// goes to the graphic's own family change, the rest are the text view's commands.
//
// Five groups, left to right: family, actions, size, style, justification, kerning (the family
// group carries its separator box).
#pragma once

#include "ui/attributebar/CLVTextAttributeView.h"

namespace velloran {

class CLVDimAttributeView : public CLVTextAttributeView {
public:
    explicit CLVDimAttributeView(QWidget *parent = nullptr);

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVDimAttributeView"); }

    void syncAttributesView() override;
    void loadDimensionTextDetails(const TextRunAttributes &attributes);
    // The standard sizes, the text's own size (truncated) put before the first larger one and
    // selected; a size above them all is neither added nor selected.
    void buildDimFontSizeMenuWithAttributes(const TextRunAttributes &attributes);
    // The family of the dimension's text, through the graphic; no undo name and no flush of its
    // own.
    void fontAVTextAction(const QString &family) override;

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
};

} // namespace velloran
