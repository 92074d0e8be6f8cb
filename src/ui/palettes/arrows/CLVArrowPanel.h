// The "Arrows" palette: shows the arrow of the lead selected path (or the arrow new paths get
// when nothing is selected) and changes it: the head form, the reference mode, the two ends, a
// head at every vertex, size, pitch and offset, whose colours the heads take, their own style's
// line width, fill, outline, join and miter limit.
//
// Every change is made on a mutable copy of the shown arrow and handed on as a new immutable
// arrow through one of two roads. applyArrow sets the whole arrow on every processed graphic;
// applyArrowParameter changes one setting: with one processed graphic that graphic takes the
// whole arrow, with several each keeps its other settings and only that one changes. With nothing
// selected both roads replace the arrow for new paths, without undo. The caller names the step.
//
// The default for new paths reaches the user defaults ("Arrows.Calvorn") only through the
// use-current button clicked with Command, or the settings window's defaults groups.
//
// Other features call the public actions: the canvas's arrow presets, Paste Arrows and the
// attribute bar's arrow pop-up (applyArrow, the commands without a sender, setArrowToForm).
#pragma once

#include "attributes/CLVArrow.h"
#include "attributes/CLVMutableArrow.h"
#include "platform/BezierPath.h"
#include "ui/palettes/transform/TransformSheetHolder.h"
#include "ui/palettes/transform/TransformSheetHost.h"
#include "ui/panels/AttributeDefaultsPanel.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QAction;
class QToolButton;
class QTabWidget;

namespace velloran {

class ArrowMenuButton;
class ArrowShapeHistory;
class ArrowShapePages;
class CLVColorWell;
class CLVDoubleSlider;
class CLVMutableGraphicStyle;
class NamedArrowMenus;
class NamedArrows;
class CLVTransformPanel;

inline constexpr char kArrowPanelDragType[] = "com.calvorn.dragndrop.arrow";
inline constexpr char kArrowPanelHelpPage[] = "arrowsPanel.htm";
// The Style tab's help page: the heads' own style.
inline constexpr char kArrowStyleHelpPage[] = "arrowsStroke.htm";
inline constexpr char kArrowPanelFrameName[] = "CLVArrow";
// The tab that holds the custom-shape pages.
inline constexpr int kArrowPanelShapeTab = 2;
// The line-width fraction with the path's colours, and the own style's miter limit.
inline constexpr double kArrowLineWidthFractionMinimum = 0.05;
inline constexpr double kArrowLineWidthFractionMaximum = 50;
inline constexpr double kArrowMiterLimitMinimum = 1;
inline constexpr double kArrowMiterLimitMaximum = 30;
// Bigger and Smaller scale the size by this.
inline constexpr double kArrowSizeStep = 1.35;

// What a one-setting change touches on each graphic: the arrow itself, the heads' own style, or
// the custom shape at the start or the end.
enum class ArrowChangeTarget : int { Arrow = 0, Style = 1, StartShape = 2, EndShape = 3 };

// One setting's change, as each processed graphic receives it on its own arrow.
struct ArrowParameterChange {
    ArrowChangeTarget target = ArrowChangeTarget::Arrow;
    std::function<void(CLVMutableArrow &)> arrow;
    std::function<void(CLVMutableGraphicStyle &)> style;
    std::function<void(CLVArrowShape &)> shape;
    // Applies the change to an arrow as that graphic would receive it.
    [[nodiscard]] std::shared_ptr<const CLVArrow> appliedTo(const CLVArrow &arrow) const;
};

class CLVArrowPanel : public AttributeDefaultsPanel<CLVArrow>, public TransformSheetHost {
public:
    explicit CLVArrowPanel(CLVPanelServices services = {});
    ~CLVArrowPanel() override;

    [[nodiscard]] static CLVArrowPanel &sharedPanelController();
    // The one instance exists and its window is made and shown.
    [[nodiscard]] static bool sharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] bool panelAccepts(const CLVGraphic &graphic) const override { return graphic.acceptsArrow(); }
    [[nodiscard]] QString paletteLayoutName() const override { return QStringLiteral("Arrow"); }
    void syncPanel() override;
    [[nodiscard]] QString propertyDragType() const override { return QString::fromLatin1(kArrowPanelDragType); }
    // The shown arrow's data, only while it shows something.
    [[nodiscard]] QByteArray propertyDragData() const override;
    // A sample line with the shown arrow, faded.
    [[nodiscard]] QImage propertyDraggingImage() const override;
    [[nodiscard]] QWidget *dragTargetView() const override;

    // The arrow shown: the lead graphic's, else the arrow for new paths.
    [[nodiscard]] std::shared_ptr<const CLVArrow> panelTarget() const;

    // --- the apply family ---
    // Sets the arrow on every processed graphic (adjusted to each one's round or square line end
    // when tweakOffset and the arrow is not in Relief), else makes it the arrow for new paths.
    void applyArrow(const std::shared_ptr<const CLVArrow> &arrow, bool tweakOffset);
    // One setting: arrow already carries it (for a single graphic and the default); each of
    // several graphics receives change on its own arrow, skipped when that arrow shows nothing
    // unless settingShow. Frames pass the change to their annotations.
    void applyArrowParameter(const std::shared_ptr<const CLVArrow> &arrow, bool tweakOffset,
                             const ArrowParameterChange &change, bool settingShow);

    // --- control actions (each takes the sending control's value) ---
    void referenceArrowPopupAction(const QString &title);
    void arrowFormPopupAction(const QString &title);
    void alongReferenceMethodAction(const QString &title);
    void alongSpecMethodAction(const QString &title);
    void arrowAtStartCheckboxAction(bool on);
    void arrowAtEndCheckboxAction(bool on);
    void arrowForEachSegmentCheckboxAction(bool on);
    void arrowUseCurveColorsCheckBoxAction(bool on);
    void arrowSizeTextFieldAction(double value);
    void arrowAngleTextFieldAction(double value);
    void arrowOffsetAction(double value);
    void arrowStrokeWidthTextFieldAction(double value);
    void arrowFillColorWellAction();
    void arrowOutlineColorWellAction();
    void arrowFillCheckboxAction(bool on);
    void arrowOutlineCheckboxAction(bool on);
    void arrowJoinPopupAction(const QString &joinName);
    void miterLimitTextFieldAction(double value);

    // --- commands without a sender (the attribute bar) ---
    void setArrowFatter();
    void setArrowThinner();
    void setArrowBigger();
    void setArrowSmaller();
    void arrowOnStartAction();
    void arrowOnEndAction();
    void arrowOnBothAction();
    void arrowOffBothAction();
    void setArrowToForm(std::int32_t form);

    // --- tabs ---
    // An index above 2 is remembered as 0 and the tabs are left alone.
    void setPanelTabSelection(int index);
    [[nodiscard]] int panelTabSelection() const;

    void deactivateAllColorWells();
    [[nodiscard]] CLVColorWell *activeColorWell() const;

    // --- the controls, for the tests that drive them ---
    [[nodiscard]] QTabWidget *panelTabView() const { return panelTabView_; }
    [[nodiscard]] ArrowMenuButton *arrowFormPopUp() const { return arrowFormPopUp_; }
    [[nodiscard]] QComboBox *referenceArrowPopUp() const { return referenceArrowPopUp_; }
    [[nodiscard]] QCheckBox *arrowAtStartCheckbox() const { return arrowAtStartCheckbox_; }
    [[nodiscard]] QCheckBox *arrowAtEndCheckbox() const { return arrowAtEndCheckbox_; }
    [[nodiscard]] QCheckBox *arrowForEachSegmentCheckbox() const { return arrowForEachSegmentCheckbox_; }
    [[nodiscard]] CLVDoubleSlider *arrowSizeSlider() const { return arrowSizeSlider_; }
    [[nodiscard]] QLineEdit *arrowSizeTextField() const { return arrowSizeTextField_; }
    [[nodiscard]] CLVDoubleSlider *arrowAngleSlider() const { return arrowAngleSlider_; }
    [[nodiscard]] QLineEdit *arrowAngleTextField() const { return arrowAngleTextField_; }
    [[nodiscard]] CLVDoubleSlider *arrowOffsetSlider() const { return arrowOffsetSlider_; }
    [[nodiscard]] QLineEdit *arrowOffsetTextField() const { return arrowOffsetTextField_; }
    [[nodiscard]] QCheckBox *arrowStyleFromCurveCheckbox() const { return arrowStyleFromCurveCheckbox_; }
    [[nodiscard]] CLVDoubleSlider *arrowStrokeWidthSlider() const { return arrowStrokeWidthSlider_; }
    [[nodiscard]] QLineEdit *arrowStrokeWidthTextField() const { return arrowStrokeWidthTextField_; }
    [[nodiscard]] QLabel *labelArrowStrokeWidth() const { return labelArrowStrokeWidth_; }
    [[nodiscard]] QCheckBox *arrowFillCheckbox() const { return arrowFillCheckbox_; }
    [[nodiscard]] QCheckBox *arrowOutlineCheckbox() const { return arrowOutlineCheckbox_; }
    [[nodiscard]] CLVColorWell *arrowFillColorWell() const { return arrowFillColorWell_; }
    [[nodiscard]] CLVColorWell *arrowOutlineColorWell() const { return arrowOutlineColorWell_; }
    [[nodiscard]] QComboBox *arrowJoinPopUp() const { return arrowJoinPopUp_; }
    [[nodiscard]] CLVDoubleSlider *miterLimitSlider() const { return miterLimitSlider_; }
    [[nodiscard]] QLineEdit *miterLimitTextField() const { return miterLimitTextField_; }
    [[nodiscard]] QComboBox *alongSpecMethodPopUp() const { return alongSpecMethodPopUp_; }
    [[nodiscard]] QComboBox *alongReferenceMethodPopUp() const { return alongReferenceMethodPopUp_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;

private:
    void makeControls(QWidget *content);
    // The compact form lays the same controls out as control sets.
    virtual void layOutControls(QWidget *content);
    void connectControls();
    void setupSlidersAndText();
    void setupOffsetSliderAndTextForArrow(const CLVArrow &arrow);
    void syncStyleControls(const CLVArrow &target);
    void syncFormPopup(const CLVArrow &target);
    // The along page's two pop-ups, enabled while the along shape is on.
    void syncAlongPopups(const CLVArrow &target);
    // The graphic's arrow takes one setting (or, for a frame, each of its annotations does).
    void applyArrowToGraphic(const std::shared_ptr<CLVGraphic> &graphic, const ArrowParameterChange &change,
                             bool settingShow, SharedAttributeSwaps<CLVArrow> &swaps);
    // A one-setting change made from the shown arrow, named, and flushed when flush is set.
    void changeParameter(const ArrowParameterChange &change, bool settingShow, bool tweakOffset, const char *undoName,
                         bool flush);
    // The whole shown arrow changed by edit and applied, named.
    void changeWhole(const std::function<void(CLVMutableArrow &)> &edit, const char *undoName);
    // The form choice with custom shapes in use; the copy's back end goes on when no end is on.
    [[nodiscard]] std::shared_ptr<const CLVArrow> arrowWithFormChoice(std::int32_t form);
    void applyNone();
    void nameUndoStep(const char *name);

    int tabIndex_ = 0;
    std::unique_ptr<ArrowShapePages> shapePages_;
    QTabWidget *panelTabView_ = nullptr;
    QTabWidget *appearanceStyleTabview_ = nullptr;
    ArrowMenuButton *arrowFormPopUp_ = nullptr;
    QComboBox *referenceArrowPopUp_ = nullptr;
    QCheckBox *arrowAtStartCheckbox_ = nullptr;
    QCheckBox *arrowAtEndCheckbox_ = nullptr;
    QCheckBox *arrowForEachSegmentCheckbox_ = nullptr;
    CLVDoubleSlider *arrowSizeSlider_ = nullptr;
    QLineEdit *arrowSizeTextField_ = nullptr;
    CLVDoubleSlider *arrowAngleSlider_ = nullptr;
    QLineEdit *arrowAngleTextField_ = nullptr;
    CLVDoubleSlider *arrowOffsetSlider_ = nullptr;
    QLineEdit *arrowOffsetTextField_ = nullptr;
    QCheckBox *arrowStyleFromCurveCheckbox_ = nullptr;
    CLVDoubleSlider *arrowStrokeWidthSlider_ = nullptr;
    QLineEdit *arrowStrokeWidthTextField_ = nullptr;
    QLabel *labelArrowStrokeWidth_ = nullptr;
    QCheckBox *arrowFillCheckbox_ = nullptr;
    QCheckBox *arrowOutlineCheckbox_ = nullptr;
    CLVColorWell *arrowFillColorWell_ = nullptr;
    CLVColorWell *arrowOutlineColorWell_ = nullptr;
    QComboBox *arrowJoinPopUp_ = nullptr;
    CLVDoubleSlider *miterLimitSlider_ = nullptr;
    QLineEdit *miterLimitTextField_ = nullptr;
    QComboBox *alongSpecMethodPopUp_ = nullptr;
    QComboBox *alongReferenceMethodPopUp_ = nullptr;

    // --- custom shapes: the shape pages, the working outline and its history ---
    // (CLVArrowPanelShapeEdits.cpp, CLVArrowPanelShapeHistory.cpp.)
    // Pages are kArrowShapePageStart, Along, End and Working (ArrowShapePages.h). A page edit
    // copies the shown arrow and the page's shape (a new one when there is none), changes the
    // copy, re-checks its reference vector where the outline changed, applies the arrow and
    // names the step; on the working page an edit changes the working outline instead.
public:
    [[nodiscard]] QTabWidget *shapeViewTabView() const;
    [[nodiscard]] int selectedShapeViewTab() const;
    void selectShapeViewTab(int page);
    [[nodiscard]] ArrowShapePages *shapePages() const { return shapePages_.get(); }
    // The shown arrow's shape on a page (the along shape as its outline part); none on the
    // working page or while the arrow has none there.
    [[nodiscard]] std::optional<CLVArrowShape> shapeForPage(int page) const;
    // The outline a page shows: its shape's, or the working outline on the working page.
    [[nodiscard]] std::optional<BezierPath> outlineForPage(int page) const;
    [[nodiscard]] const std::optional<BezierPath> &customPath() const { return customPath_; }
    // Sets the working outline; with recordHistory a given outline is recorded first.
    void setCustomPath(std::optional<BezierPath> path, bool recordHistory = false);

    // A vertex or control drag step: the page's outline becomes path (the working page's
    // without recording and without undo). "Edit Custom Arrow Shape".
    void updateCustomPath(int page, const BezierPath &path);
    void updateCustomPath(const BezierPath &path) { updateCustomPath(selectedShapeViewTab(), path); }
    // A reference handle drag, held inside the outline. "Change Custom Arrow Reference".
    void updateReferencePoint(int page, Point vector);
    void updateReferencePoint(Point vector) { updateReferencePoint(selectedShapeViewTab(), vector); }
    // "Flip" 180, "90 deg CW" 90, "90 deg CCW" 270: turns the selected page's shape transform.
    void flipCustomArrowShapeByDegrees(double degrees);
    // Paste or drop on the selected page: the shape goes on with the outline (start and end with
    // the line-end offset adjustment); on the working page the outline is loaded and recorded.
    void applyArrowShapePath(const BezierPath &path);
    // The working view's apply buttons: the working outline onto that page, which is selected.
    void applyStartAction();
    void applyAlongAction();
    void applyEndAction();
    // The custom check boxes of the start, along and end pages.
    void customStartCustomAction(bool on);
    void customAlongOnAction(bool on);
    void customEndCustomAction(bool on);
    // The end switches as seen from the shape pages, and the along switch flipped.
    void customStartOnAction(bool on);
    void customEndOnAction(bool on);
    void callCustomAlongOnAction();
    // The standard head of the form titled formTitle (localised) as the selected page's outline.
    void customArrowWithStandardArrow(const QString &formTitle);
    // A standard head's outline: the arrow's head at (0, 0), angle 0, width 1.
    [[nodiscard]] static BezierPath standardArrowOutline(const CLVArrow &arrow);
    // The repeat field and slider: an interval in the palette's units, or a count as it is.
    void repeatAlongAction(double value);

    // The roll-up heights follow the selected tab (the compact form keeps the frame's own).
    [[nodiscard]] double rollupMinHeight() const override;
    [[nodiscard]] double rollupMidHeight() const override;
    [[nodiscard]] double rollupMaxHeight() const override;

    // The history of working outlines.
    [[nodiscard]] const std::vector<CLVArrowShape> &historyCustomShapes() const;
    [[nodiscard]] int historyShapeIndex() const;
    // Reads the history the first time the working page needs it.
    void readCustomShapeHistoryOnce();
    void shapeHistoryStepperAction(int stepperValue);
    void clearArrowShapeHistory();


private:
    // One page edit; endSwitch sets the page's end on (start and end pages only).
    void editPageShape(int page, const std::function<void(CLVArrowShape &)> &change, bool endSwitch, bool tweakOffset,
                       const char *undoName);
    void applyWorkingOutlineToPage(int page);
    void customCheckboxAction(int page, bool on);
    // The name of the named set's first custom shape matching the outline; empty for none.
    [[nodiscard]] QString namedShapeNameMatching(const BezierPath &outline) const;
    void connectShapePageControls();
    void syncShapePages(const CLVArrow &target);

    std::optional<BezierPath> customPath_;
    std::unique_ptr<ArrowShapeHistory> shapeHistory_;

    // --- named custom arrows (CLVArrowPanelNamed.cpp, NamedArrowMenus.h) ---
public:
    // The named set both pop-ups offer, read at their first need.
    [[nodiscard]] NamedArrows &localNamedCustomArrows() const;
    [[nodiscard]] QStringList localCustomArrowNames() const;
    // The named entry that matches what the selected shape page shows; -1 for none.
    [[nodiscard]] Index arrowShapeMatchIndex() const;
    // The name pop-up of the custom-shape pages.
    [[nodiscard]] ArrowMenuButton *arrowCustomShapeNamePopUp() const;
    // The form and name pop-ups' menus, their building, sync and choices; null before the window.
    [[nodiscard]] NamedArrowMenus *namedArrowMenus() const { return namedMenus_.get(); }
    // The outline the shape page shows (0 start, 1 along, 2 end); empty for the working page
    // and for a page without a shape.
    [[nodiscard]] BezierPath customShapePathWithArrow(const CLVArrow &arrow, int page) const;
    // The selected custom-shape page (0 start, 1 along, 2 end, 3 working).
    [[nodiscard]] int selectedShapePage() const;
    // Names the undo step with text as it stands (already localised and filled in).
    void nameUndoStepText(const QString &text);
    // An outline taken to the working page goes to the history.
    void recordCustomShape(const BezierPath &outline);
    // The help buttons of the arrow and style tabs.
    void arrowCallHelpAction();
    void styleArrowCallHelpAction();

private:
    // The two pop-ups' menus, once the window's controls exist.
    void makeNamedArrowMenus();
    // Both pop-ups follow the shown arrow and the lead graphic.
    void syncNamedArrowPopups(const CLVArrow &target);
    [[nodiscard]] QWidget *makeHelpButton(QWidget *parent, void (CLVArrowPanel::*action)());

    std::unique_ptr<NamedArrowMenus> namedMenus_;
    ArrowMenuButton *arrowCustomShapeNamePopUp_ = nullptr;

// --- the shape transform sheet and the compact form ---
public:
    // The transform sheet on the selected page's custom shape (start, along or end), with wide
    // slider ranges; on the along shape's sequence transform, with narrow ones (the along page is
    // selected first). Each refuses with a beep where there is nothing to transform.
    void transformCustomAction();
    void sequenceCustomAction();
    [[nodiscard]] bool runningSequenceTransform() const { return runningSequenceTransform_; }
    // The sheet once made (for the tests that drive it).
    [[nodiscard]] CLVTransformPanel *transformPanel() const { return transformSheet_.existingSheet(); }
    // The Transform button beside the shape pages' tabs and the two items of its menu.
    [[nodiscard]] QToolButton *transformSheetButton() const { return transformSheetButton_; }
    [[nodiscard]] QAction *transformSheetItem() const { return transformSheetItem_; }
    [[nodiscard]] QAction *sequenceSheetItem() const { return sequenceSheetItem_; }

    // The sheet's host: each change comes back as a page edit of the selected page, applied
    // without the line-end offset adjustment; the sheet names the step.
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

    // The compact form (CLVArrowMini) is the other form.
    [[nodiscard]] CLVPanel &otherController() override;

protected:
    [[nodiscard]] virtual QString frameAutosaveName() const { return QString::fromLatin1(kArrowPanelFrameName); }

private:
    // The Transform button beside the shape pages' tabs, its items enabled where they apply.
    void installTransformSheetButton();
    void syncTransformSheetButton(const CLVArrow &target);
    void runTransformSheet(const std::optional<AffineTransform> &transform, bool sequence);

    TransformSheetHolder transformSheet_;
    bool runningSequenceTransform_ = false;
    QToolButton *transformSheetButton_ = nullptr;
    QAction *transformSheetItem_ = nullptr;
    QAction *sequenceSheetItem_ = nullptr;
};

} // namespace velloran
