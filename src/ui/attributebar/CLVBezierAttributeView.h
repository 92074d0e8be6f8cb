// The attribute bar's view for one selected Bezier path that no more specific view takes (a free
// path, a polygon-like or radial shape, an arc, a connector), and the base of the line and
// rectangle views. Its row: the stroke, arrow and line-weight pop-ups, the move lock, the
// interaction level of an interactive group, the painting order, flips and quarter turns with
// the orient pop-up, the convert pop-up with round, shape and smooth, and the snap (grid
// reference) pop-up.
//
// The view changes no graphic itself. Each control hands its request on: to a palette it first
// points at the focus graphic (style, dashes, arrows, grid reference), to a command of the
// window's canvas, or to the main-menu item of the same tag, whose own validation holds.
//
// Two focus graphics: F, the canvas's focus graphic, and G, F looked through groups of one. The
// stroke, arrow and line-weight pop-ups, the convert menu and the smooth buttons follow G; the
// lock, the interaction level, the orient menu and the snap menu follow F.
//
// One header, the implementation split by concern: the life cycle, layout and sync here
// (CLVBezierAttributeView.cpp), the stroke, arrow and line-weight menus
// (…Stroke.cpp, …Arrows.cpp, …LineWeight.cpp), the convert and orient menus (…Convert.cpp) and
// the snap menu (…Snap.cpp). Main thread only.
#pragma once

#include "ui/attributebar/CLVAttributeView.h"
#include "ui/attributebar/CLVPopupButton.h"
#include "ui/attributebar/CLVSegmentedControl.h"

#include <QColor>
#include <QPointer>
#include <QSize>

#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QObject;

namespace velloran {

class WindowCommands;
class CLVGraphic;
class CLVPanel;
class CLVUnits;

// The stroke, arrow and line-weight items' tags.
enum BezierAttributeTag : int {
    kStrokeNoneTag = 997,
    kStrokeSolidTag = 998,
    kStrokeDashTag = 999,
    // Plus the named pattern's index.
    kStrokeNamedDashTag = 1000,
    kArrowNoneTag = 897,
    kArrowEndTag = 898,
    kArrowStartTag = 899,
    kArrowBothTag = 900,
    kArrowOtherTag = 901,
    kLineWeightOtherTag = 1145,
    kLineWeightPointsTag = 1146,
    kLineWeightInchesTag = 1147,
    kLineWeightMillimetresTag = 1148,
    kLineWeightMoreTag = 1149,
    // Plus the weight title's index.
    kLineWeightFirstTag = 1150,
};

// The arrow pop-up's size, the same in the dimension view, which shows this view's arrow menu.
inline constexpr QSize kArrowPopupSize{66, 20};

// The main-menu items the bar copies, by tag.
inline constexpr int kMainMenuFormatTag = 500000;
inline constexpr int kMainMenuOrientTag = 507000;
inline constexpr int kMainMenuOrientAbsoluteTag = 507022;
inline constexpr int kMainMenuToolsTag = 600000;
inline constexpr int kMainMenuConvertTag = 612000;
inline constexpr int kMainMenuDashesToStrokesTag = 612037;
inline constexpr int kMainMenuDashesToSpacesTag = 612038;
inline constexpr int kMainMenuConvertToCurvesTag = 612039;
inline constexpr int kMainMenuHybridToBezierTag = 612033;

class CLVBezierAttributeView : public CLVAttributeView {
public:
    explicit CLVBezierAttributeView(QWidget *parent = nullptr);
    ~CLVBezierAttributeView() override;

    [[nodiscard]] QString attributeViewClassName() const override { return QStringLiteral("CLVBezierAttributeView"); }

    // Stores the window's triad, builds the six menus and observes "FineScaleChangeNotify".
    void setController(CLVDocumentController *controller, CLVDocument *document, CanvasContext *canvas) override;
    void cleanControllerTriad() override;
    void setWindowIsMain(bool flag) override;
    void syncAttributesView() override;

    // F and G; none without a canvas or a focus graphic.
    [[nodiscard]] std::shared_ptr<CLVGraphic> focusGraphic() const;
    [[nodiscard]] CLVGraphic *innerFocusGraphic() const;

    // --- the controls ---
    [[nodiscard]] CLVPopupButton *strokePopup() const { return strokeButton_; }
    [[nodiscard]] CLVPopupButton *arrowPopup() const { return arrowButton_; }
    [[nodiscard]] CLVPopupButton *lineWeightPopup() const { return lineWeightButton_; }
    [[nodiscard]] CLVPopupButton *convertPopup() const { return convertButton_; }
    [[nodiscard]] CLVPopupButton *orientPopup() const { return orientButton_; }
    [[nodiscard]] CLVPopupButton *snapPopup() const { return snapButton_; }
    // Built with the groups; none before.
    [[nodiscard]] CLVSegmentedControl *lockControl() const { return lockControl_; }
    [[nodiscard]] CLVSegmentedControl *interactionControl() const { return interactionControl_; }
    [[nodiscard]] CLVSegmentedControl *sendControl() const { return sendControl_; }
    [[nodiscard]] CLVSegmentedControl *smoothControl() const { return smoothControl_; }
    [[nodiscard]] CLVSegmentedControl *flipControl() const { return flipControl_; }

    // --- stroke menu (…Stroke.cpp) ---
    void buildStrokeActionMenu();
    // Selects the stroke item for the graphic.
    void loadStrokeStyle(const CLVGraphic &graphic);
    // The greatest total length among the named patterns when the menu was last built.
    [[nodiscard]] double longestDashLength() const { return longestDashLength_; }
    void noneStrokeAction();
    void solidStrokeAction();
    void dashStrokeAction();
    // The pattern at the item's index in the named list (its tag less 1000); the line is switched
    // on only when there is such a pattern.
    void namedDashStrokeAction(const QAction &item);
    void showMoreStrokeAction(QAction &item);

    // --- arrow menu (…Arrows.cpp) ---
    void buildArrowActionMenu();
    // The items' actions always reach this view, also for another view's pop-up.
    void buildArrowActionMenuWithPopupButton(CLVPopupButton &popup);
    void loadArrowAttrBar(const CLVGraphic &graphic);
    void loadArrowAttrBar(const CLVGraphic &graphic, CLVPopupButton &popup);

    // --- line-weight menu (…LineWeight.cpp) ---
    void buildLineWeightActionMenu();
    void loadLineWeightAttrBar(const CLVGraphic &graphic);
    // The title's number, in the style palette's units, to the selection.
    void lineWeightAction(const QAction &item);
    // The style palette's fine scale to these units; then a deferred sync.
    void unitsLineWeightAction(const CLVUnits &units);
    void moreLineWeightsAction(QAction &item);
    [[nodiscard]] int menuBuiltWithUnits() const { return menuBuiltWithUnits_; }

    // --- convert and orient menus (…Convert.cpp) ---
    void initConvertToMenu();
    // Rebuilds the convert menu for G.
    void convertMenuPoppingUp();
    // The main menu's conversion of the item's tag; the title item converts nothing.
    void convertAVBezierAction(const QAction &item);
    void convertAVCurvesAction(QAction &item);
    void buildOrientBezActionMenu();
    // Enables the orient items by the canvas's own enabling of their commands.
    void orientMenuPoppingUp();
    void orientAVBezierAction(const QAction &item);

    // --- snap menu (…Snap.cpp) ---
    virtual void buildSnapBezActionMenu();
    // Italics while no grid snaps, and the check mark of F's grid reference.
    virtual void snapMenuPoppingUp();
    // The chosen position becomes the grid reference of the selection.
    virtual void snapAVBezierAction(const QAction &item);
    [[nodiscard]] bool snapMenuIsInItalic() const { return snapMenuIsInItalic_; }

protected:
    [[nodiscard]] std::optional<AttributeGroups> buildAttributeGroupViews() override;
    bool event(QEvent *event) override;

    // The pieces of the layout the line and rectangle views reuse; each advances the row and
    // does nothing once its control exists.
    void installLockControl(AttributeBarRow &row, double gapAfter);
    // The stroke, arrow and line-weight pop-ups and the lock group, the gap after the lock given.
    void installLeadingItems(AttributeBarRow &row, double gapAfterLock);
    // The send buttons, the flip buttons and the convert and snap items.
    void installTrailingItems(AttributeBarRow &row);
    virtual void installSendButtons(AttributeBarRow &row);
    virtual void installFlipButtons(AttributeBarRow &row);
    virtual void installConvertAndSnap(AttributeBarRow &row);
    // Shows F's interaction level on the interaction control.
    virtual void loadInteractionLevel();
    void loadSendButtons();
    void lockAVBezierAction();

    // One group of the items; the pointers' widgets as they are now.
    [[nodiscard]] static AttributeGroup groupOf(std::initializer_list<QWidget *> items)
    {
        return AttributeGroup(items.begin(), items.end());
    }
    // An image segment per (image name, canvas action), placed in the row.
    struct ImageSegment {
        const char *imageName;
        const char *action;
    };
    [[nodiscard]] CLVSegmentedControl *makeImageControl(std::initializer_list<ImageSegment> segments);
    // The window's command table, which sends an action as the menus do: the canvas first, then
    // the responder chain. None outside a drawing window.
    [[nodiscard]] WindowCommands *canvasCommands() const;
    void sendCanvasCommand(const QString &action, QObject *sender = nullptr);
    // A deferred syncAttributesView of this view.
    void requestSync();
    // Points a palette that is not showing at G's attribute and at this view's drawing; the
    // target is set by the caller's function.
    [[nodiscard]] bool primePanel(CLVPanel &panel);
    void primeStylePanel();
    void primeDashesPanel();
    // A palette's own item: closes the palette when it shows (the item then offers "Show
    // More..."), else shows it (the item then offers to close it); then a deferred sync.
    void toggleMorePanel(CLVPanel &panel, QAction &item, const QString &closeTitle);
    // The pop-ups and the segmented controls that exist, in the order of the row.
    [[nodiscard]] std::vector<CLVPopupButton *> popupButtons() const;
    [[nodiscard]] std::vector<CLVSegmentedControl *> segmentedControls() const;

    QPointer<CLVPopupButton> strokeButton_;
    QPointer<CLVPopupButton> arrowButton_;
    QPointer<CLVPopupButton> lineWeightButton_;
    QPointer<CLVPopupButton> convertButton_;
    QPointer<CLVPopupButton> orientButton_;
    QPointer<CLVPopupButton> snapButton_;
    QPointer<QWidget> sendSpaceBar_;
    QPointer<QWidget> flipSpaceBar_;
    QPointer<QWidget> convertSpaceBar_;
    QPointer<QWidget> snapSpaceBar_;
    QPointer<QWidget> lockSpaceBar_;
    QPointer<QLabel> lockTitle_;
    QPointer<CLVSegmentedControl> lockControl_;
    QPointer<CLVSegmentedControl> interactionControl_;
    QPointer<CLVSegmentedControl> sendControl_;
    QPointer<CLVSegmentedControl> smoothControl_;
    QPointer<CLVSegmentedControl> flipControl_;

private:
    void observeFineScale();
    void rebuildPictureMenus();

    // The control text colour the menu pictures were last drawn in.
    QColor picturesInk_;
    double longestDashLength_ = 0;
    int menuBuiltWithUnits_ = -1;
    bool snapMenuIsInItalic_ = false;
    bool observing_ = false;
};

} // namespace velloran
