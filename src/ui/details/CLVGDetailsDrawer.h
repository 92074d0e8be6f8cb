// The details drawer of a drawing window: the geometry of one focus graphic (or of the whole
// selection) as numbers on a page chosen by the graphic's class, each typed value applied as one
// undoable step. The drawer opens at the left or right edge of the canvas, below the attribute
// bar, as wide as the drawing's details drawer width (203 to 400 points, dragged at its inner
// edge).
//
// Its pages are the items of detailsTabView, a stack without tabs keyed by page identifiers
// (DetailsPageChoice.h); each page is a DetailsDrawerPage added once with addPage. Whenever the
// drawer resynchronises (syncGDetailsDrawer: on the canvas's selection and graphic changes and on
// a change of the active layer's scale, and from the field actions), loadTabView picks the page
// for the focus graphic and fills it. The field actions live in DetailsFieldAction.h and the
// pages' own files.
//
// The window's controller, document and canvas are not owned; cleanControllerTriad drops them
// before they go away.
#pragma once

#include "ui/frame/CLVDrawer.h"

#include "model/graphic/GraphicRole.h"
#include "platform/Geometry.h"

#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class QCheckBox;
class QStackedWidget;
class QWidget;

namespace velloran {

class CLVGDetailsBackgroundView;
class CLVGraphic;
struct CLVGraphicClass;
class CLVLayersDrawer;
class ContentMetricView;
class DetailsDrawerPage;
class DetailsGraphicSelector;
class DetailsTextAttributeTabs;
class CLVColorWell;

// The options word's flags: the text page's wells, and the label text page's, follow the drawing
// window's key state.
inline constexpr std::uint32_t kDetailsTextWellsObserveKey = 1u << 0;
inline constexpr std::uint32_t kDetailsLabelTextWellsObserveKey = 1u << 1;

// The height of the drawer's scroll view once the window is high enough; a lower drawer shows
// its pages over its whole height.
inline constexpr double kDetailsScrollViewHeight = 460;

class CLVGDetailsDrawer : public CLVDrawer {
public:
    CLVGDetailsDrawer();
    ~CLVGDetailsDrawer() override;
    [[nodiscard]] double drawerWidth() const override;
    [[nodiscard]] CLVSideBarView *backgroundView() const override;
    [[nodiscard]] CLVGDetailsBackgroundView *graphicDetailsBackgroundView() const;

    // --- opening, closing, sizing -----------------------------------------------------------
    // The window makes room for the drawer first (makeRoomForGraphicDetailsDrawerOpening), so it
    // is never below its minimum size here, and keeps the point at the centre of the view.
    void clvOpenDrawerOnEdge(DrawerEdge edge) override;
    // The scroll view: beside the resize strip; 460 high when the content is higher than 460
    // (less the bar's height while the bar is hidden), else the drawer's height.
    void clvResizeDrawer() override;
    void shutDown() override;

    // --- pages --------------------------------------------------------------------------------
    // The drawer owns the page; a second page under one identifier replaces nothing (ignored).
    void addPage(std::unique_ptr<DetailsDrawerPage> page);
    [[nodiscard]] DetailsDrawerPage *page(QStringView identifier) const;
    [[nodiscard]] QStackedWidget *detailsTabView() const { return detailsTabView_; }
    // False (and the page shown unchanged) when no page has the identifier.
    bool selectTabViewItemWithIdentifier(QStringView identifier);
    // Empty before a page was chosen.
    [[nodiscard]] QString selectedTabViewItemIdentifier() const;

    // --- resynchronising ----------------------------------------------------------------------
    // Does nothing without controller, document or canvas, under a size hold-off, or while the
    // document shuts down; a closed drawer is not filled.
    void syncGDetailsDrawer();
    // Chooses the page for the focus graphic (or the selection) and fills it.
    void loadTabView();

    // --- the inspected graphic ----------------------------------------------------------------
    // The graphic being drawn, else the first of the ordered selection, else none.
    [[nodiscard]] std::shared_ptr<CLVGraphic> focusGraphic() const;
    // The graphic the pages show: the one being drawn, else the first of the ordered selection.
    [[nodiscard]] CLVGraphic *pageFocusGraphic() const;
    // The page's graphic when it is of the registered kind or one built on it: the focus of a
    // field that only that kind's page shows, where the kinds sharing its role differ.
    [[nodiscard]] CLVGraphic *focusGraphicOfKind(const CLVGraphicClass &kind) const;
    // The focus graphic when it answers the role R (graphic/GraphicRole.h), which the page reads.
    template <class R>
    [[nodiscard]] CLVGraphic *focusGraphicWithRole() const
    {
        return focusGraphicAnswering(R::kRoleId);
    }
    [[nodiscard]] CLVGraphic *focusGraphicAnswering(RoleId role) const;
    // Empty without a canvas.
    [[nodiscard]] const std::vector<std::shared_ptr<CLVGraphic>> &orderedSelectedGraphics() const;
    [[nodiscard]] std::int64_t returnNumberSelectedGraphics() const;
    // No for an empty selection; else whether every selected graphic accepts a scaling.
    [[nodiscard]] bool allAcceptScalingTransform() const;
    void invalidateGraphic(CLVGraphic &graphic) const;

    // The references the field actions work with (none once the triad is cleaned).
    [[nodiscard]] CLVDocument *document() const { return graphicDocument(); }
    using CLVDrawer::canvas;
    [[nodiscard]] CLVDocumentController *controller() const { return graphicController(); }
    // The least length a field action lets a size or segment shrink to: half the handle's half
    // width, 0 without a controller.
    [[nodiscard]] double smallestLength() const;

    // --- the text page's bubble parameter ------------------------------------------------------
    // The bubble parameter the text page shows: 9924 "Bend", 9925 "Across", 9926 "Down", 9927
    // "Base", 9928 "Tip", 9929 "Angle", 9930 "Corner"; 9931 until the page first built its pop-up.
    // Set by the page's pop-up, by the bubble's parameter field when an across or down entry
    // carries the tip round a corner, and by the knob drags on the canvas; kept from one focus
    // graphic to the next.
    [[nodiscard]] std::int32_t inspectingTxtBubbleIndex() const { return inspectingTxtBubbleIndex_; }
    void setInspectingTxtBubbleIndex(std::int32_t index) { inspectingTxtBubbleIndex_ = index; }

protected:
    void makeRoomForOpening() override;

private:
    void observeChanges();
    void stopObservingChanges();

    QPointer<CLVGDetailsBackgroundView> background_;
    // Owned by the background view, through the scroll view.
    QWidget *container_ = nullptr;
    QStackedWidget *detailsTabView_ = nullptr;
    std::vector<std::unique_ptr<DetailsDrawerPage>> pages_;
    std::int32_t inspectingTxtBubbleIndex_ = 9931;
    bool observing_ = false;

    // --- the content metric (ContentMetricView.h) ---
public:
    // The label naming the measure summed over the selection, clicked to cycle, and its sum.
    [[nodiscard]] ContentMetricView *contentMetricView() const { return contentMetric_; }
    // Reports the selection's content metric unless a size hold-off is in force or more than 31
    // graphics are selected: large selections and compound edits would recompute it at every
    // resynchronisation.
    void reportContentMetricWithGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics);
    static constexpr std::size_t kContentMetricSelectionLimit = 31;

private:
    // Owned by the drawer's container.
    ContentMetricView *contentMetric_ = nullptr;

    // --- the centre-mark check box (DetailsMarkCenter.h) ---
public:
    // Above the pages, whatever page is shown.
    [[nodiscard]] QCheckBox *markCenterButton() const { return markCenterButton_; }
    // Enabled and set to the focus graphic's mark when it takes one; otherwise off and disabled.
    void syncMarkCenterButton(const CLVGraphic *focus);

private:
    QCheckBox *makeMarkCenterButton(QWidget *parent);
    // Owned by the drawer's container.
    QCheckBox *markCenterButton_ = nullptr;
    // --- the graphic selector and layer pop-up (DetailsGraphicSelector.h) ---
public:
    // The count, stepper, name combo box, active-layer check box and layer pop-up at the top.
    [[nodiscard]] DetailsGraphicSelector *graphicSelector() const { return graphicSelector_; }
    // The window's layers drawer, whose row the selector selects when stepping into another
    // layer; the window sets it and clears it before the drawer goes.
    void setLayersDrawer(CLVLayersDrawer *layersDrawer) { layersDrawer_ = layersDrawer; }
    [[nodiscard]] CLVLayersDrawer *layersDrawer() const { return layersDrawer_; }

private:
    // Owned by the drawer's container.
    DetailsGraphicSelector *graphicSelector_ = nullptr;
    CLVLayersDrawer *layersDrawer_ = nullptr;

    // --- the text attribute tabs and their colour wells (DetailsTextAttributeTabs.h) ---
public:
    // The sets of the text page and of the label text page, made on first use; each page adds
    // its set's tabs to its inner tab widget.
    [[nodiscard]] DetailsTextAttributeTabs &textAttributeTabs();
    [[nodiscard]] DetailsTextAttributeTabs &labelTextAttributeTabs();
    // The colour well the shared colour panel edits: none while the drawer is closed, else the
    // first active of the text page's five wells and then the label text page's.
    [[nodiscard]] CLVColorWell *activeColorWell() const;
    void deactivateTextColorWells();
    void deactivateLabelTextColorWells();
    // The drawer's options word: bits kDetailsTextWellsObserveKey and
    // kDetailsLabelTextWellsObserveKey.
    [[nodiscard]] std::uint32_t gDetailsOptions() const { return gDetailsOptions_; }
    void setGDetailsOptions(std::uint32_t options) { gDetailsOptions_ = options; }
    // What each resynchronisation does for the wells: the page not shown lets go of the panel,
    // and a page whose kind is no longer in focus stops following the window's key state.
    void syncTextColorWells(const CLVGraphic *focus, bool drawerOpen);

private:
    std::unique_ptr<DetailsTextAttributeTabs> textAttributeTabs_;
    std::unique_ptr<DetailsTextAttributeTabs> labelTextAttributeTabs_;
    std::uint32_t gDetailsOptions_ = 0;

    // --- coalesced resynchronisation ---
public:
    // Asks for a resynchronisation after a change of a selected graphic: at once, unless a
    // DetailsSyncCoalescing lives, in which case the requests of every graphic the command or
    // undo step changes are answered by one resynchronisation when the outermost coalescing ends
    // (or earlier, when the command performs the deferred syncs as its last step). A
    // syncGDetailsDrawer meanwhile answers the request.
    void requestGDetailsDrawerSync();
    [[nodiscard]] bool gDetailsDrawerSyncRequested() const { return syncRequested_; }
    // How many times the open drawer has been filled: what the coalescing saves, counted.
    [[nodiscard]] std::uint64_t gDetailsDrawerFillCount() const { return fillCount_; }

private:
    class DeferredSync;
    std::unique_ptr<DeferredSync> deferredSync_;
    bool syncRequested_ = false;
    std::uint64_t fillCount_ = 0;
};

// Held by whatever runs a command or an undo step as the user's one event (the drawing window's
// command table, Undo and Redo): while one lives, the details drawers' requested
// resynchronisations wait, and the end of the outermost performs the deferred syncs, so that a
// step that changes 10,000 selected graphics fills each open drawer once. Main thread only.
class DetailsSyncCoalescing {
public:
    DetailsSyncCoalescing();
    ~DetailsSyncCoalescing();
    DetailsSyncCoalescing(const DetailsSyncCoalescing &) = delete;
    DetailsSyncCoalescing &operator=(const DetailsSyncCoalescing &) = delete;
    [[nodiscard]] static bool active();
};

} // namespace velloran
