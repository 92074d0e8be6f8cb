// The brushes palette: shows the brush of the first selected path that takes one and changes the
// brushes of every such selected path, each change one undo step; with nothing selected it shows
// and changes the brush new paths receive (without an undo step). Each control edits a copy of
// the shown brush (BrushEdits.h) and applies a new immutable brush.
//
// Two tabs: "EditBrush" inspects and edits one brush, its controls placed for each brush type by
// layoutWithBrushType in a container with absolute geometry (y grows upward in the rules and is
// turned over once, in placeControl); "UseBrush" holds the use-brush list (UseBrushList.h), shown
// by CLVUseBrushTableView and kept in "Brushes.plist". Below the inspected brush sit the saved
// brush path sets (CLVBrushPlaceholderBezierView, "BrushPaths.plist") with their controls
// (CLVBrushesPanelSavedSets.cpp).
#pragma once

#include "attributes/CLVBrush.h"
#include "ui/palettes/brushes/BrushPathViewHost.h"
#include "ui/palettes/brushes/CLVBrushInspectionBezierView.h"
#include "ui/palettes/brushes/CLVUseBrushTableView.h"
#include "ui/palettes/brushes/UseBrushList.h"
#include "ui/palettes/transform/TransformSheetHolder.h"
#include "ui/palettes/transform/TransformSheetHost.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <QPointer>

#include <memory>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;

namespace velloran {

class CLVBrushPlaceholderBezierView;
class CLVBurstNameInput;
class CLVDoubleSlider;
class CLVTickStepper;

inline constexpr char kBrushesPanelHelpPage[] = "brushPanel.htm";
inline constexpr char kEditBrushTabIdentifier[] = "EditBrush";
inline constexpr char kUseBrushTabIdentifier[] = "UseBrush";

class CLVBrushesPanel : public AttributeDefaultsPanel<CLVBrush>,
                        public UseBrushListHost,
                        public BrushInspectionHost,
                        public TransformSheetHost,
                        public BrushPathViewHost {
public:
    explicit CLVBrushesPanel(CLVPanelServices services = {});
    ~CLVBrushesPanel() override;

    [[nodiscard]] static CLVBrushesPanel &sharedPanelController();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsBrush(); }
    void syncPanel() override;
    [[nodiscard]] QString propertyDragType() const override;
    [[nodiscard]] QByteArray propertyDragData() const override;
    [[nodiscard]] QImage propertyDraggingImage() const override;
    [[nodiscard]] bool propertyDragReachesGraphics() const override { return true; }
    [[nodiscard]] double rollupMidHeight() const override { return titleBarHeight() + 145; }
    [[nodiscard]] double rollupMaxHeight() const override { return titleBarHeight() + 247; }
    // No window-shade icon: the fine-scale and drag icons take the top-right corner.
    [[nodiscard]] bool installsRollupIcon() const override { return false; }
    [[nodiscard]] QRect fineScaleViewFrameWithImage(QSize image, int windowWidth) const override;
    [[nodiscard]] QRect propertyDragViewFrameWithImage(QSize image, int windowWidth) const override;
    void selectionChanged(const void *sender) override;

    // The brush shown: the lead path's, else the default brush.
    [[nodiscard]] const std::shared_ptr<const CLVBrush> &panelTarget() const { return panelTarget_; }
    // Swapped into every processed path (undoably), else made the default for new paths; the
    // caller names the step.
    void applyBrush(const std::shared_ptr<const CLVBrush> &brush) override;
    // A row marked in use makes its brush the default; none reloads the stored one, turned off.
    void useUseBrush(const std::shared_ptr<const CLVBrush> &brush) override;

    // --- the edit actions: each applies one changed copy, named "Change Brush" ---
    void typeBrushPopupAction();
    void brushStyleAction();
    void nameInspectingAction();
    void startBetweenAction(double percent);
    void endBetweenAction(double percent);
    void setStartBetweenFraction(double fraction) override;
    void setEndBetweenFraction(double fraction) override;
    void phaseMarkAction(double percent);
    void setPhaseFraction(double fraction) override;
    void intervalAction(double value);
    void countAction(int count);
    void curveLinearAction(bool on);
    void syncCycleAction(bool on);
    void xScaleCycleAction(double percent);
    void setStartCycleFraction(double fraction) override;
    void setEndCycleFraction(double fraction) override;
    void setYSCaleCycleFraction(double fraction) override;
    void transformBrushAction();
    // A mark dragged in the inspection view: every change of the drag is one "Change Brush" step.
    void markDragStarted() override;
    void markDragEnded() override;
    void sequenceBrushAction();

    // --- the transform sheet's host ---
    void applyTransform(const AffineTransform &transform) override;
    [[nodiscard]] UndoManager *transformUndoManager() override;
    [[nodiscard]] const CLVAngleFormat &fineScaleAngleFormat() const override { return fineScale().angleFormat(); }
    [[nodiscard]] double scaleToTargetUnits(double points) const override { return CLVPanel::scaleToTargetUnits(points); }
    [[nodiscard]] double scaleFromTargetUnits(double value) const override { return CLVPanel::scaleFromTargetUnits(value); }
    [[nodiscard]] const NumberFormatter &panelTargetFormatter() const override { return CLVPanel::panelTargetFormatter(); }
    [[nodiscard]] const NumberFormatter &panelTargetPercentFormatter() const override
    {
        return CLVPanel::panelTargetPercentFormatter();
    }
    [[nodiscard]] const NumberFormatter &panelTargetAngleFormatter() const override
    {
        return CLVPanel::panelTargetAngleFormatter();
    }
    [[nodiscard]] QWidget *transformSheetWindow() override { return window(); }

    // --- the use-brush list ---
    [[nodiscard]] const BrushList &useBrushes() const { return useBrushes_; }
    void readUseBrushes();
    // Writes the list; on success every view of it follows, on failure the error alert shows.
    bool writeUseBrushTable();
    void loadFactoryBrushes();
    void buildUseBrushesPopup();
    void useBrushPopupAction();
    void nothingUseBrushAction();
    void toUseTableAction();
    void insertUseBrushes(const BrushList &brushes, std::int64_t index) override;
    void replaceUseBrushTable(const BrushList &order) override;
    void runUseBrushDrag(QDrag &drag) override;
    void deleteUseBrushTableAction();
    void copyBrushAction();
    void exportBrushAction();
    // Reads the file as an import, checking its size and form again first; false when refused.
    bool importBrushesFromFile(const QString &path);
    void addUseBrushTableAction();
    [[nodiscard]] bool factoryBrushesChecked() const { return factoryBrushesChecked_; }

    // --- the saved path sets (CLVBrushesPanelSavedSets.cpp) ---
    void buildPlaceholderNames() override;
    void requestBrushViewsSync() override { requestSync(); }
    void brushPathsSaveFailed(const CLVError &error) override;
    void runBrushPathDrag(QDrag &drag) override;
    // A name menu item's tag: a set (1000 + its index) or "Rename" (999).
    void placeHolderNameAction(std::int64_t tag);
    // The name sheet's answer; none or empty is no name.
    void renamePathAction(const std::optional<QString> &name);
    void placeholderStepperAction();
    void placeholderAddAction();
    void placeholderDeleteAction();
    void placeholderToInspectorAction();
    void inspectorToPlaceholderAction();
    void placeholderEditPathAction();
    // Paths dragged off a drawing onto the saved sets' view.
    [[nodiscard]] bool acceptsCanvasGraphicDrags() const override { return true; }
    [[nodiscard]] QWidget *dragTargetView() const override;
    [[nodiscard]] CLVBrushPlaceholderBezierView *brushPlaceholderView() const { return placeholderView_; }
    [[nodiscard]] QComboBox *placeholderNamePopUp() const { return placeholderNamePopUp_; }
    [[nodiscard]] CLVTickStepper *placeholderStepper() const { return placeholderStepper_; }
    [[nodiscard]] QPushButton *placeholderAddButton() const { return placeholderAddButton_; }
    [[nodiscard]] QPushButton *placeholderDeleteButton() const { return placeholderDeleteButton_; }
    [[nodiscard]] QPushButton *placeholderEditPathButton() const { return placeholderEditPathButton_; }
    [[nodiscard]] QPushButton *placeholderToInspectorButton() const { return placeholderToInspectorButton_; }
    [[nodiscard]] QPushButton *inspectorToPlaceholderButton() const { return inspectorToPlaceholderButton_; }

    // --- layout and synchronisation ---
    void buildBrushesPopupMenu();
    void layoutWithBrushType(BrushType type, double start, double end);
    // A control's frame in the edit tab's y-up coordinates.
    [[nodiscard]] Rect controlFrame(const QWidget *control) const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QTabWidget *brushesTabView() const { return tabs_; }
    [[nodiscard]] QComboBox *typeBrushPopUp() const { return typePopup_; }
    [[nodiscard]] QComboBox *brushStylePopUp() const { return stylePopup_; }
    [[nodiscard]] QComboBox *useBrushesPopUp() const { return useBrushesPopup_; }
    [[nodiscard]] QPushButton *toUseTableButton() const { return toUseButton_; }
    [[nodiscard]] QLineEdit *nameInspectingTextField() const { return nameField_; }
    [[nodiscard]] QCheckBox *curveLinearCheckbox() const { return curveLinearCheckbox_; }
    [[nodiscard]] QCheckBox *syncCycleCheckbox() const { return syncCycleCheckbox_; }
    [[nodiscard]] QLineEdit *startBetweenTextField() const { return startField_; }
    [[nodiscard]] QLineEdit *endBetweenTextField() const { return endField_; }
    [[nodiscard]] QLineEdit *phaseMarkTextField() const { return phaseField_; }
    [[nodiscard]] QLineEdit *intervalTextField() const { return intervalField_; }
    [[nodiscard]] CLVDoubleSlider *intervalSlider() const { return intervalSlider_; }
    [[nodiscard]] QLineEdit *countTextField() const { return countField_; }
    [[nodiscard]] CLVTickStepper *countStepper() const { return countStepper_; }
    [[nodiscard]] QLineEdit *xScaleCycleTextField() const { return xScaleField_; }
    [[nodiscard]] CLVDoubleSlider *xScaleCycleSlider() const { return xScaleSlider_; }
    [[nodiscard]] QPushButton *transformBrushButton() const { return transformButton_; }
    [[nodiscard]] QPushButton *sequenceBrushButton() const { return sequenceButton_; }
    [[nodiscard]] CLVBrushInspectionBezierView *brushBezierView() const { return inspectionView_; }
    [[nodiscard]] CLVUseBrushTableView *useBrushTableView() const { return tableView_; }
    [[nodiscard]] QLabel *useBrushCountTextField() const { return countLine_; }
    [[nodiscard]] QPushButton *exportBrushButton() const { return exportButton_; }
    [[nodiscard]] QPushButton *copyBrushButton() const { return copyButton_; }
    [[nodiscard]] QPushButton *deleteUseBrushTableButton() const { return deleteButton_; }
    [[nodiscard]] QPushButton *addUseBrudhTableButton() const { return importButton_; }

    // Where an alert the palette shows goes; the tests read the last one.
    [[nodiscard]] const QString &lastAlertText() const { return lastAlertText_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void prepareBrushesFileDialog(QFileDialog &dialog) const;
    void rememberBrushesFile(const QString &path) const;
    // The shown brush copied with one change; none changes nothing and names no step.
    void changeBrush(const std::shared_ptr<const CLVBrush> &changed, const char *undoName, bool sync);
    void nameUndoStep(const QString &name);
    void makeEditControls(QWidget *container);
    void makeUseControls(QWidget *tab);
    void connectControls();
    void makeSavedSetControls(QWidget *container);
    void connectSavedSetControls();
    // The steps of the sync for the saved sets' controls; the add button only with a lead path.
    void syncSavedSetControls(const std::shared_ptr<CLVGraphic> &lead);
    // The exchange buttons below the inspection view I and the saved sets' view below them.
    void layoutSavedSetControls(const Rect &I);
    // The name pop-up below the saved sets' view, between the start field and the add button.
    void layoutPlaceholderNamePopUp();
    // The steps of layoutWithBrushType around the inspection view I: the style and type rows;
    // the name field above the view; the check boxes and buttons at its top corners (the name
    // field narrowed to leave them room); the start and end fields under their marks with the
    // cycle's scale controls; the rigid types' phase, interval and count.
    void layoutTopRows(const Rect &I);
    void layoutNameField(int type, const Rect &I);
    void narrowNameFieldBefore(double controlMinX);
    void layoutViewCornerControls(int type, const Rect &I);
    void layoutStartAndEndFields(int type, const Rect &I, double start, double end, double exchangeLeftX,
                                 double exchangeRightMaxX);
    void layoutRigidControls(int type, const Rect &I, double exchangeLeftX, double exchangeRightMaxX);
    // The selection the saved-set add button takes, in painting order.
    [[nodiscard]] GraphicList orderedSelectedGraphics();
    void showInvalidNameAlert(const QString &name, const QString &reason);
    void syncUseTab();
    // The list laid out again across its viewport's width and height.
    void syncUseBrushTableView();
    void syncEditTab(const std::shared_ptr<CLVGraphic> &lead, const std::shared_ptr<const CLVGraphicStyle> &pathStyle);
    [[nodiscard]] std::shared_ptr<const CLVGraphicStyle> shownPathStyle(const std::shared_ptr<CLVGraphic> &lead) const;
    void placeControl(QWidget *control, const Rect &frame);
    void moveOutOfView(QWidget *control);
    void showAlert(const QString &message, const QString &informative);
    void runTransformSheet(const std::optional<AffineTransform> &transform, bool sequence);
    [[nodiscard]] bool editTabShown() const;

    std::shared_ptr<const CLVBrush> panelTarget_;
    BrushList useBrushes_;
    bool factoryBrushesChecked_ = false;
    bool runningSequenceTransform_ = false;
    // The drawing of the mark drag in progress, whose undo group the drag's changes fall in; none
    // while none runs or nothing is selected. Weak: the drawing may close before the drag ends.
    std::weak_ptr<CLVDocument> markDragDocument_;
    TransformSheetHolder transformSheet_;
    QString lastAlertText_;

    QTabWidget *tabs_ = nullptr;
    QWidget *editContainer_ = nullptr;
    QComboBox *typePopup_ = nullptr;
    QLabel *typeLabel_ = nullptr;
    QComboBox *stylePopup_ = nullptr;
    QLabel *styleLabel_ = nullptr;
    QComboBox *useBrushesPopup_ = nullptr;
    QPushButton *toUseButton_ = nullptr;
    CLVBrushInspectionBezierView *inspectionView_ = nullptr;
    QLineEdit *nameField_ = nullptr;
    QCheckBox *curveLinearCheckbox_ = nullptr;
    QCheckBox *syncCycleCheckbox_ = nullptr;
    QLineEdit *startField_ = nullptr;
    QLineEdit *endField_ = nullptr;
    QLineEdit *phaseField_ = nullptr;
    QLineEdit *intervalField_ = nullptr;
    CLVDoubleSlider *intervalSlider_ = nullptr;
    QLineEdit *countField_ = nullptr;
    CLVTickStepper *countStepper_ = nullptr;
    QLineEdit *xScaleField_ = nullptr;
    CLVDoubleSlider *xScaleSlider_ = nullptr;
    QPushButton *transformButton_ = nullptr;
    QPushButton *sequenceButton_ = nullptr;
    QScrollArea *tableScroll_ = nullptr;
    CLVUseBrushTableView *tableView_ = nullptr;
    QLabel *countLine_ = nullptr;
    QPushButton *exportButton_ = nullptr;
    QPushButton *copyButton_ = nullptr;
    QPushButton *deleteButton_ = nullptr;
    QPushButton *importButton_ = nullptr;
    CLVBrushPlaceholderBezierView *placeholderView_ = nullptr;
    QComboBox *placeholderNamePopUp_ = nullptr;
    CLVTickStepper *placeholderStepper_ = nullptr;
    QPushButton *placeholderAddButton_ = nullptr;
    QPushButton *placeholderDeleteButton_ = nullptr;
    QPushButton *placeholderEditPathButton_ = nullptr;
    QPushButton *placeholderToInspectorButton_ = nullptr;
    QPushButton *inspectorToPlaceholderButton_ = nullptr;
    QPointer<CLVBurstNameInput> nameInput_;
};

} // namespace velloran
