// The graphic inspector ("Vello Look"): a palette that shows one drawing as a tree (the drawing,
// its layers, each layer's graphics front-most first, each group's members below it), a preview
// of the selected rows, a gear menu of commands on them, a drawing menu that chooses which open
// drawing is inspected, drags that reorder and regroup, and a rename sheet.
//
// It follows the main drawing window ("Top Drawing") unless the user picks a drawing from its
// drawing menu. It does not follow the canvas selection; the model tells it what changed through
// the GraphicInspectorHost seam, and only while it shows (sharedPanelVisible), so a closed
// inspector costs nothing.
//
// Records: the watch list owns one root record per drawing inspected so far (and the null
// records used with no drawing); the root shown is always one of them, or none, and whenever a
// watch record goes the root and the outline's root are cleared or replaced in the same step.
// Records are identified by their items' tag strings.
//
// Implementation: CLVGInspectorPanel.cpp (life cycle, window, tree upkeep),
// CLVGInspectorDrawings.cpp (the drawing menu), CLVGInspectorCommands.cpp (the gear menu, the
// selection and the copy), CLVGInspectorOrdering.cpp (Send, Group and Ungroup).
#pragma once

#include "model/hosts/GraphicInspectorHost.h"
#include "ui/panels/CLVGraphicPanel.h"

#include <QPointer>

#include <functional>

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QMenu;

namespace velloran {

class CLVDataSourceGInspector;
class CLVGInspectorOutlineView;
class CLVGNameChange;
class CLVGRecord;
class CLVGViewGInspector;
class CLVGearPopupButton;

inline constexpr char kGInspectorPanelClassName[] = "CLVGInspectorPanel";
inline constexpr char kGInspectorLayoutName[] = "GInspector";
inline constexpr char kGInspectorAutosaveName[] = "CLVGInspector";

// The enable state of the seven ordering items of the gear menu.
struct GInspectorSendFlags {
    bool front = false;
    bool back = false;
    bool forward = false;
    bool backward = false;
    bool swap = false;
    bool above = false;
    bool below = false;
};

// The enable state of the three From Drawing items.
struct GInspectorFromDrawingFlags {
    bool select = false;
    bool add = false;
    bool deselect = false;
};

class CLVGInspectorPanel final : public CLVGraphicPanel, public GraphicInspectorHost {
    Q_OBJECT

public:
    explicit CLVGInspectorPanel(CLVPanelServices services = {});
    ~CLVGInspectorPanel() override;

    [[nodiscard]] static CLVGInspectorPanel &sharedPanelController();
    // The shared instance when it was made; none before.
    [[nodiscard]] static CLVGInspectorPanel *existingPanel();
    // Only when the shared instance exists, its window has loaded and shows.
    [[nodiscard]] static bool isSharedPanelVisible();

    // --- the palette framework ---
    [[nodiscard]] const PanelIdentity &identity() const override;
    [[nodiscard]] QString panelNameForMenu() const override;
    [[nodiscard]] bool participatesInDefaults() const override { return false; }
    void syncPanel() override { syncGInspectorPanel(); }
    void selectionChanged(const void *sender) override;
    void graphicChanged(const void *sender) override;

    // --- GraphicInspectorHost ---
    [[nodiscard]] bool sharedPanelVisible() const override { return isSharedPanelVisible(); }
    void invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVGraphic *target, const QString &property,
                                    bool clearSelection) override;
    void invalidateGRecWithDocument(CLVDocument *document, CLVLayer *layer, CLVLayer *target, const QString &property,
                                    bool clearSelection) override;

    // --- parts ---
    [[nodiscard]] CLVGInspectorOutlineView *giOutlineView();
    [[nodiscard]] CLVGViewGInspector *gViewGInspector();
    [[nodiscard]] CLVGearPopupButton *gearButton();
    [[nodiscard]] QComboBox *windowGInspectorPopup();
    [[nodiscard]] CLVDataSourceGInspector *dataSource() const { return dataSource_; }
    [[nodiscard]] CLVGNameChange &getNameChangeController();
    // The record of the outline's last selected row; none without a selection.
    [[nodiscard]] CLVGRecord *focusGRecord();
    // The records of the selected rows, top to bottom.
    [[nodiscard]] std::vector<CLVGRecord *> selectedRecordsInRowOrder();
    [[nodiscard]] CLVGRecord *rootGRecord() const { return rootGRecord_; }
    [[nodiscard]] const std::vector<std::unique_ptr<CLVGRecord>> &watchRootRecords() const { return watchRootRecords_; }
    // The made record with the tag path from the root, none when a step is missing.
    [[nodiscard]] CLVGRecord *recordWithTagPath(const std::vector<QString> &path) const;
    // Shows a refusal on the inspector's window.
    void informUser(const QString &message);

    // --- keeping the tree current ---
    void syncGInspectorPanel();
    void syncRootRecord();
    void changeInTargetDocument();
    void changeToDocument(CLVDocument *document, CLVLayer *layer);
    void closingDocument(const CLVDocument *document);
    void layersLoaded(CLVDocument &document);
    void holdOffClearSelection(bool holdOff) { holdOffClearSelection_ = holdOff; }
    void deselectAllRows();

    // --- the drawing menu ---
    [[nodiscard]] bool alwaysTopDrawingGInspect() const { return alwaysTopDrawingGInspect_; }
    void windowsGInspectorMenuPoppingUp();
    void inspectTopWindowAction();
    void inspectSelectWindowAction(const QString &title);
    void sizeWindowGInspectorPopup();
    void gViewDidChangeBounds();

    // --- highlight ---
    void requestGInspectHighlightWithGraphic(CLVGraphic *graphic, CLVGRecord *record);
    void clearGInspectHighlight();

    // --- the gear menu and its commands ---
    [[nodiscard]] QMenu *gearMenu() const;
    void callGearMenuPoppingUp();
    [[nodiscard]] GInspectorSendFlags sendEnableFlags();
    [[nodiscard]] GInspectorFromDrawingFlags fromDrawingFlags();
    [[nodiscard]] bool anyGraphicsSelectedInTableView();
    [[nodiscard]] bool enableGroupGInspect();
    [[nodiscard]] bool enableUngroupGInspect();
    void copyGInspectAction();
    void selectionFromDrawingAdd(int mode);
    void selectionToDrawing(int mode);
    enum class SendCommand { Front, Back, Forward, Backward, Swap, Above, Below };
    void sendGInspectorAction(SendCommand command);
    void groupGInspectAction();
    void ungroupGInspectAction();
    void centerSelectionGInspectWithZoom(int zoom);
    // The siblings: the selected rows under the first selected row's parent, in row order, and
    // that parent (none without a selection).
    [[nodiscard]] std::vector<CLVGRecord *> sendObjectsParent(CLVGRecord **parent);
    // The top-level graphic of its layer that holds the row's graphic; none for other rows.
    [[nodiscard]] CLVGRecord *selectionAtomForGRecord(CLVGRecord *record);

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    void windowWasMade(QWidget *window) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] CLVGRecord *watchRecordForDocument(const CLVDocument *document) const;
    [[nodiscard]] CLVGRecord *watchRecordWithIdentity(const QString &identity) const;
    CLVGRecord *appendWatchRecord(std::unique_ptr<CLVGRecord> record);
    void setRootRecord(CLVGRecord *record);
    void invalidate(CLVDocument *document, CLVLayer *layer, const void *target, const QString &property,
                    bool clearSelection);
    void nestedRestoreExpandedStates();
    [[nodiscard]] std::vector<std::vector<QString>> selectedTagPaths();
    // Runs a change that may free records below the record, telling the outline when it shows them.
    void changeStructure(CLVGRecord *record, const std::function<void()> &change);
    void mainWindowChangedForInspector();
    void shownByUser();
    [[nodiscard]] CLVDocument *rootDrawing() const;
    void selectRecords(const std::vector<CLVGRecord *> &records);
    void reselectTargets(const std::vector<const void *> &targets, CLVGRecord *parent);

    bool alwaysTopDrawingGInspect_ = true;
    bool holdOffClearSelection_ = false;
    std::vector<std::unique_ptr<CLVGRecord>> watchRootRecords_;
    std::optional<QString> nullRecordTag_;
    std::optional<std::vector<std::vector<QString>>> pendingSelection_;
    CLVGRecord *rootGRecord_ = nullptr;
    CLVDataSourceGInspector *dataSource_ = nullptr;
    QPointer<CLVGInspectorOutlineView> outline_;
    QPointer<CLVGViewGInspector> preview_;
    QPointer<CLVGearPopupButton> gear_;
    QPointer<QComboBox> drawingMenu_;
    QPointer<QMenu> gearMenu_;
    QPointer<CLVGNameChange> nameChange_;
    int mainWindowListener_ = 0;
    bool observingDrawing_ = false;
};

} // namespace velloran
