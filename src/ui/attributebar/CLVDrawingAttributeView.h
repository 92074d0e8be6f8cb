// The attribute bar's view while nothing is selected: the drawing's settings rather than a
// graphic's. Whether the rulers show; which grids show, whether they are drawn above the graphics
// and linked to the rulers; the snapping modes and the snap sound of the drawing's grid pair; the
// drawing scale and units of the active layer. Grid and snapping changes take effect at once,
// without undo, and are announced with "GridDidChange"; the scale and units go through the scale
// palette, which names the undo step ("Change Scale", "Change Units").
//
// Snapping to a grid on one side and to ends or guidelines on the other exclude each other. Soft
// snap shows disabled and off while no grid snaps. A "GridDidChange" from any drawing asks for a
// deferred resync, so a burst of changes resyncs once; a resync touches only the controls whose
// state differs.
//
// Four groups, left to right: rulers, grids, snap (with the sound), scale and units.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"

class QFrame;
class QLabel;

namespace velloran {

class CLVPopupButton;
class DocumentGridPair;
class GridPairHost;

class CLVDrawingAttributeView : public CLVAttributeView {
public:
    // The snap segments, in order.
    enum SnapSegment : int { kSnapMajor = 0, kSnapMinor, kSnapVertices, kSnapGuides, kSnapSoft, kSnapDrawing };

    explicit CLVDrawingAttributeView(QWidget *parent = nullptr);
    ~CLVDrawingAttributeView() override;

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVDrawingAttributeView"); }

    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool flag) override;
    void syncAttributesView() override;
    // A deferred resync of the view.
    void updateDrawingAttributeView();

    // --- the actions ---
    void showRulersAVBezierAction();
    void gridAboveDrawingAction();
    void linkRulersAVBezierAction();
    void snapDrwing_grid_major();
    void snapDrwing_grid_minor();
    void snapDrwing_grid_vertices();
    void snapDrwing_grid_guides();
    void snapDrwing_grid_soft();
    void snapDrwing_grid_drawing();
    void snapSoundAVAction();
    void scaleAVAction();
    void unitsAVAction();

    // The controls, for the tests that drive them (the segmented ones once the groups are built).
    [[nodiscard]] CLVSegmentedControl *showRulersButton() const { return showRulersButton_; }
    [[nodiscard]] CLVSegmentedControl *gridsShowControl() const { return gridsShowControl_; }
    [[nodiscard]] CLVSegmentedControl *gridAboveButton() const { return gridAboveButton_; }
    [[nodiscard]] CLVSegmentedControl *linkRulersButton() const { return linkRulersButton_; }
    [[nodiscard]] CLVSegmentedControl *snapControl() const { return snapControl_; }
    [[nodiscard]] CLVPopupButton *snapSoundPopUp() const { return snapSoundPopUp_; }
    [[nodiscard]] CLVPopupButton *scalePopUp() const { return scalePopUp_; }
    [[nodiscard]] CLVPopupButton *unitsPopUp() const { return unitsPopUp_; }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;

private:
    [[nodiscard]] DocumentGridPair *documentGrids() const;
    [[nodiscard]] GridPairHost *gridSwitches() const;
    void fillSnapSoundPopUp();
    void fillScalePopUp();
    void fillUnitsPopUp();
    // "GridDidChange" with the document; then the deferred syncs.
    void gridsChanged(bool redisplayCanvas);
    void syncControls();
    void syncPopUps();
    void forEachControl(const std::function<void(CLVSegmentedControl &)> &apply) const;

    QLabel *rulersTitle_;
    QFrame *gridsSpaceBar_;
    QLabel *gridsTitle_;
    QLabel *gridsAboveTitle_;
    QLabel *gridsLinkTitle_;
    QFrame *snapSpaceBar_;
    QLabel *snapTitle_;
    CLVPopupButton *snapSoundPopUp_;
    QFrame *scaleSpaceBar_;
    QLabel *scaleTitle_;
    CLVPopupButton *scalePopUp_;
    CLVPopupButton *unitsPopUp_;
    CLVSegmentedControl *showRulersButton_ = nullptr;
    CLVSegmentedControl *gridsShowControl_ = nullptr;
    CLVSegmentedControl *gridAboveButton_ = nullptr;
    CLVSegmentedControl *linkRulersButton_ = nullptr;
    CLVSegmentedControl *snapControl_ = nullptr;
};

} // namespace velloran
