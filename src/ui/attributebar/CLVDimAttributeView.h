// The attribute bar's view for a dimension (any graphic that answers isDimension and carries an
// annotation): the arrows of the dimension line, and the font, size, style, alignment and kerning
// of the dimension's text, which is its annotation's. A text view with an arrow pop-up in front,
// without the painting-order and baseline groups, whose family and size pop-ups it fills itself,
// because a dimension's text is not a text area; the family goes to the graphic's own family
// change, the rest are the text view's commands.
//
// The arrow pop-up is the bar's Bezier view's arrow menu, built by that view into this view's
// pop-up: its items act through the Bezier view (the arrows palette pointed at the dimension),
// so that a dimension's arrows change exactly as a path's do. The controller connects the Bezier
// view before the views get the window.
//
// Seven groups, left to right: arrows, family, actions, size, style, justification, kerning (the
// family group carries its separator box). Without its arrow pop-up the view has no groups.
#pragma once

#include "ui/attributebar/CLVTextAttributeView.h"

#include <QColor>
#include <QPointer>

namespace velloran {

class CLVBezierAttributeView;
class CLVGraphic;
class CLVPopupButton;

class CLVDimAttributeView : public CLVTextAttributeView {
public:
    explicit CLVDimAttributeView(QWidget *parent = nullptr);

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVDimAttributeView"); }

    // The view whose arrow menu this view borrows; set by the bar before setController.
    void setBezierAttributeView(CLVBezierAttributeView *view);
    [[nodiscard]] CLVBezierAttributeView *bezierAttributeView() const;
    [[nodiscard]] CLVPopupButton *arrowPopup() const;

    // The text view's, then the Bezier view builds its arrow menu into the arrow pop-up.
    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    // The text view's, then the same flag to the arrow pop-up and to the Bezier view.
    void setWindowIsMain(bool flag) override;
    void syncAttributesView() override;
    // The graphic's arrow ends and form on the arrow pop-up, as the path views show them.
    void loadArrowAttrBar(const CLVGraphic &graphic);
    void loadDimensionTextDetails(const TextRunAttributes &attributes);
    // The standard sizes, the text's own size (truncated) put before the first larger one and
    // selected; a size above them all is neither added nor selected.
    void buildDimFontSizeMenuWithAttributes(const TextRunAttributes &attributes);
    // The family of the dimension's text, through the graphic; no undo name and no flush of its
    // own.
    void fontAVTextAction(const QString &family) override;

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
    bool event(QEvent *event) override;

private:
    // The arrow menu again, its pictures in the control text colour of the moment.
    void rebuildArrowMenu();

    QPointer<CLVPopupButton> arrowDimAVButton_;
    QPointer<CLVBezierAttributeView> bezAttrView_;
    // The control text colour the arrow pictures were last drawn in.
    QColor arrowPicturesInk_;
};

} // namespace velloran
