// The attribute bar's view for an image and for a group of several members: a move lock, the
// editing mode of an interactive group (edit, scale, uniform scale, freeze, free transform,
// pivot), the painting order, flips and quarter turns, and the grid reference used for
// snapping. Every control but the lock and the snap menu sends a canvas command, which applies
// to the selection with its own undo; the snap menu applies the chosen reference as one step,
// "Change Grid Reference". The snap menu's positions show in italics while no grid snaps.
//
// Five groups, left to right: lock, interaction, painting order, flips, snap.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"

class QFrame;
class QLabel;

namespace velloran {

class CLVGraphic;
class CLVPopupButton;

class CLVImageAttributeView : public CLVAttributeView {
public:
    explicit CLVImageAttributeView(QWidget *parent = nullptr);
    ~CLVImageAttributeView() override;

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVImageAttributeView"); }

    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool flag) override;
    void syncAttributesView() override;

    void loadInteractionLevel();
    void loadSendButtons();
    void buildSnapImgActionMenu();
    void snapMenuPoppingUp();
    void lockAVImageAction();
    void snapAVImgierAction(QAction &item);

    // The segment of the editing mode of the graphic: 0 edit ... 5 pivot, -1 for none.
    [[nodiscard]] static int interactionSegmentOf(const CLVGraphic &graphic);

    // The controls, for the tests that drive them (the segmented ones once the groups are built).
    [[nodiscard]] CLVSegmentedControl *lockControl() const { return lockControl_; }
    [[nodiscard]] CLVSegmentedControl *interactionControl() const { return interactionControl_; }
    [[nodiscard]] CLVSegmentedControl *sendControl() const { return sendControl_; }
    [[nodiscard]] CLVSegmentedControl *flipControl() const { return flipControl_; }
    [[nodiscard]] CLVPopupButton *snapPopUp() const { return snapPopUp_; }
    [[nodiscard]] bool snapMenuIsInItalic() const { return snapMenuIsInItalic_; }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;

private:
    // F: the canvas's focus graphic (a group is itself).
    [[nodiscard]] std::shared_ptr<CLVGraphic> focus() const;
    void forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const;

    QLabel *lockTitle_;
    QFrame *sendSpaceBar_;
    QFrame *flipSpaceBar_;
    QFrame *snapSpaceBar_;
    CLVPopupButton *snapPopUp_;
    CLVSegmentedControl *lockControl_ = nullptr;
    CLVSegmentedControl *interactionControl_ = nullptr;
    CLVSegmentedControl *sendControl_ = nullptr;
    CLVSegmentedControl *flipControl_ = nullptr;
    bool snapMenuIsInItalic_ = false;
};

} // namespace velloran
