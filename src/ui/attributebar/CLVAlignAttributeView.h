// The attribute bar's view for two or more selected graphics: grouping (with a pop-up of the
// related group, join, blend, crop, frame and weld commands), the alignment of edges and centres,
// spacing, same width and height, orientation relative to each other, and distribution along a
// path. Its segments send the canvas commands; its three pop-ups copy items of the main menu
// when the view is connected to its window, are enabled by the canvas's rules (and the
// distribute marks by the application's settings) each time they open, and perform the main
// menu's item of the chosen tag. The commands name their own undo steps.
//
// Seven groups, left to right: group pop-up and check box, align, spacing, same size and orient,
// distribute pop-up, distribute segments, orient pop-up; a narrowing window hides them from the
// right.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"

class QFrame;

namespace velloran {

class CLVPopupButton;

class CLVAlignAttributeView : public CLVAttributeView {
public:
    explicit CLVAlignAttributeView(QWidget *parent = nullptr);
    ~CLVAlignAttributeView() override;

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVAlignAttributeView"); }

    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool flag) override;
    // The pop-ups back on item 0, the group check box off.
    void syncAttributesView() override;

    // --- the pop-ups' menus, filled from the main menu ---
    void buildGroupMenu();
    void buildDistributeMenu();
    void buildOrientMenu();
    // Just before each opens: enabling by the canvas, the distribute marks by the settings.
    void groupingMenuPoppingUp();
    void distributeAlongMenuPoppingUp();
    void orientMenuPoppingUp();
    // The choices.
    void groupPopupAVAlignAction(QAction &item);
    void nullDistributeAVAction(QAction &item);
    void orientPopupAVAlignAction(QAction &item);

    // The controls, for the tests that drive them; none before the groups are built.
    [[nodiscard]] CLVPopupButton *groupPopUp() const { return groupPopUp_; }
    [[nodiscard]] CLVPopupButton *distributePopUp() const { return distributePopUp_; }
    [[nodiscard]] CLVPopupButton *orientPopUp() const { return orientPopUp_; }
    [[nodiscard]] CLVSegmentedControl *groupButton() const { return groupButton_; }
    [[nodiscard]] CLVSegmentedControl *alignButton() const { return alignButton_; }
    [[nodiscard]] CLVSegmentedControl *spaceEdgesButton() const { return spaceEdgesButton_; }
    [[nodiscard]] CLVSegmentedControl *sameSizeButton() const { return sameSizeButton_; }
    [[nodiscard]] CLVSegmentedControl *orientButton() const { return orientButton_; }
    [[nodiscard]] CLVSegmentedControl *distributeButton() const { return distributeButton_; }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;

private:
    void groupCheckBoxAction();
    // Segment 2 of the spacing control shows whether anything answers its command.
    void enableSpaceEdges();
    void forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const;

    CLVPopupButton *groupPopUp_;
    CLVPopupButton *distributePopUp_;
    CLVPopupButton *orientPopUp_;
    QFrame *alignSpaceBar_;
    QFrame *spaceEdgesSpaceBar_;
    QFrame *distributeSpaceBar_;
    CLVSegmentedControl *groupButton_ = nullptr;
    CLVSegmentedControl *alignButton_ = nullptr;
    CLVSegmentedControl *spaceEdgesButton_ = nullptr;
    CLVSegmentedControl *sameSizeButton_ = nullptr;
    CLVSegmentedControl *orientButton_ = nullptr;
    CLVSegmentedControl *distributeButton_ = nullptr;
};

} // namespace velloran
