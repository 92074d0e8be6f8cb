// The attribute bar's view for a text graphic: the font family, a menu of font actions, the
// size with a bigger/smaller stepper, bold, italic, underline and overline, the paragraph
// alignment and flow around, the painting order, the baseline (while editing) and the kerning.
// Most controls send a command of the canvas or of its in-place editor, which apply it with its
// own undo; the view itself changes the family ("Change Text Font", the whole text in one step)
// and the size ("Change text to size: %3ld"), steps the baseline and forwards copy and paste
// font.
//
// It shows the attributes at the text's inspected range, or at the insertion point while the
// text is edited; it does not resync while the editor holds updates off for typing, and rebuilds
// its pop-ups only for a new font, underline or kern.
//
// Seven groups, left to right: family and actions, size, style, justification, painting order,
// baseline, kerning. CLVDimAttributeView derives from it.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"

#include "model/archive/CLVRange.h"

#include <QFont>
#include <QToolButton>

#include <functional>
#include <memory>
#include <optional>

class QFrame;

namespace velloran {

class CLVEditTextView;
class CLVGraphic;
class CLVTextArea;
struct TextRunAttributes;

// A pop-up of the font menus (FontStyleMenus.h), which own and replace its menu: the bar's small
// type, and a hook just before its menu opens.
class TextBarPopUp : public QToolButton {
public:
    explicit TextBarPopUp(QWidget *parent, int width);
    void setWillPopUp(std::function<void()> willPopUp) { willPopUp_ = std::move(willPopUp); }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    std::function<void()> willPopUp_;
};

class CLVTextAttributeView : public CLVAttributeView {
public:
    explicit CLVTextAttributeView(QWidget *parent = nullptr);
    ~CLVTextAttributeView() override;

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVTextAttributeView"); }

    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool flag) override;
    void syncAttributesView() override;

    // Shows the attributes (none: only the overline) of the range of the text.
    void loadTextFontDetails(CLVTextArea &text, const std::shared_ptr<const TextRunAttributes> &attributes, CLVRange range);
    void loadSendButtons();

    // --- the actions ---
    virtual void fontAVTextAction(const QString &family);
    void fontSizeAVAction(const QString &title);
    void biggerTextFontTAV();
    void smallerTextFontTAV();
    void boldTextFontTAV();
    void italicTextFontTAV();
    void underlineTextFontTAV();
    // Neither bold nor italic on the selected texts, as one undo step.
    void regularTextFontTAV();
    void kernLoosenTextFontTAV();
    void kernTightenTextFontTAV();
    void kernOffTextFontTAV();
    void kernDefaultTextFontTAV();
    void baselineUpAction();
    void baselineDownAction();
    void copeeFontTextFontAction();
    void pasteFontTextFontAction();

    // How often the three pop-ups were rebuilt, for the tests of the rebuild rule.
    [[nodiscard]] int popUpRebuildCount() const { return rebuilds_; }
    // The controls, for the tests that drive them (the segmented ones once the groups are built).
    [[nodiscard]] TextBarPopUp *familyPopUp() const { return fontPopUp_; }
    [[nodiscard]] TextBarPopUp *actionPopUp() const { return typefacePopUp_; }
    [[nodiscard]] TextBarPopUp *sizePopUp() const { return fontSizePopUp_; }
    [[nodiscard]] CLVSegmentedControl *styleControl() const { return styleControl_; }
    [[nodiscard]] CLVSegmentedControl *sizeStepper() const { return sizeStepper_; }
    [[nodiscard]] CLVSegmentedControl *justificationControl() const { return justificationControl_; }
    [[nodiscard]] CLVSegmentedControl *sendControl() const { return sendControl_; }
    [[nodiscard]] CLVSegmentedControl *baselineControl() const { return baselineControl_; }
    [[nodiscard]] CLVSegmentedControl *baselineStepControl() const { return baselineStepControl_; }
    [[nodiscard]] CLVSegmentedControl *kernControl() const { return kernControl_; }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;

    // G: the canvas's focus graphic looked through its focus (groups of one).
    [[nodiscard]] CLVGraphic *focusedGraphic() const;
    // The text being edited in place and its editor, when the text is the graphic.
    [[nodiscard]] CLVEditTextView *editorEditing(const CLVGraphic *graphic) const;
    // Each builds its control once and places it (after its separator box) from the row's
    // running x, leaving the gap after the control.
    void installSizeStepper(AttributeBarRow &row, double gapAfter);
    void installSegmentedStyleButtons(AttributeBarRow &row, double gapAfter);
    void installSegmentedJustificationButtons(AttributeBarRow &row, double gapAfter);
    void installKernButtons(AttributeBarRow &row, double gapAfter);
    // The action menu's tagged items pointed at the view.
    void targetFontActionItems();
    // Bold and italic enabled by the action menu's trait items and selected by the font.
    void loadBoldItalic(const QFont &font);
    void loadJustification(const TextRunAttributes &attributes);
    void loadKern(const TextRunAttributes &attributes);
    void forgetMenuAttributes();
    void forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const;

    TextBarPopUp *fontPopUp_;
    TextBarPopUp *typefacePopUp_;
    TextBarPopUp *fontSizePopUp_;
    QFrame *textStyleSpaceBar_;
    QFrame *textJustificationSpaceBar_;
    QFrame *sendSpaceBar_;
    QFrame *baselineSpaceBar_;
    QFrame *kernSpaceBar_;
    CLVSegmentedControl *styleControl_ = nullptr;
    CLVSegmentedControl *sizeStepper_ = nullptr;
    CLVSegmentedControl *justificationControl_ = nullptr;
    CLVSegmentedControl *sendControl_ = nullptr;
    CLVSegmentedControl *baselineControl_ = nullptr;
    CLVSegmentedControl *baselineStepControl_ = nullptr;
    CLVSegmentedControl *kernControl_ = nullptr;

private:
    void installSendButtons(AttributeBarRow &row, double gapAfter);
    void installBaselineButtons(AttributeBarRow &row, double gapAfter);
    void loadBaseline(const CLVGraphic &graphic, const TextRunAttributes &attributes);
    void stepBaseline(int step);
    void sendToEditor(void (CLVEditTextView::*command)());
    void fontActionChosen(int tag);

    // What the pop-ups were last rebuilt for.
    std::optional<QFont> lastFontForMenu_;
    std::optional<std::int64_t> lastUnderlineForMenu_;
    std::optional<double> lastKernForMenu_;
    bool menusBuilt_ = false;
    int rebuilds_ = 0;
};

} // namespace velloran
