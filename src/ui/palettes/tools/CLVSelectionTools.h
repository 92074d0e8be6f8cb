// The selection tools palette ("Selection Tools"): the selection modes that stand in for the
// arrow, and what a selection gesture does to the current selection.
//
// Six tools in a 3 by 2 matrix: rectangle and free-hand areas that select what they touch or
// what they enclose (one-shot: after one drag the canvas returns to the main palette's tool), and
// top and bottom pick (lasting: they stay chosen until another tool is). Below them a radio group
// of three rows: select anew, deselect, add; deselect and add are offered only while something is
// selected, add only while something selectable is left out.
//
// The palette also keeps the selection tool number the canvas reads on every mouse-down,
// including two that have no button here (7 instant alpha, 8 the bucket fill, set by the canvas),
// and decides the canvas cursor for the chosen tool of any palette (selectionToolCursorForDocument).
//
// One shared instance, registered with the tool palette roster; it takes part in the one-tool
// rule: choosing one of its tools clears every other palette's tool and tells the main palette.
//
// Main thread only.
#pragma once

#include "canvas/abstractfill/CanvasAbstractFill.h"
#include "canvas/instantalpha/CanvasInstantAlpha.h"
#include "canvas/tracking/CanvasGestureServices.h"
#include "ui/palettes/SelectionToolCursorSource.h"
#include "ui/palettes/tools/ToolCursors.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/SelectionToolsRole.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

#include <QButtonGroup>
#include <QCursor>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QEvent;

namespace velloran {

class CLVDocument;
class CanvasContext;

// The selection tools by number.
enum SelectionToolNumber : int {
    kNoSelectionTool = 0,
    kRectTouchSelectionTool = 1,
    kRectIncludeSelectionTool = 2,
    kFreeTouchSelectionTool = 3,
    kFreeIncludeSelectionTool = 4,
    kTopPickSelectionTool = 5,
    kBottomPickSelectionTool = 6,
    kInstantAlphaSelectionTool = 7,
    kBucketFillSelectionTool = 8,
};

// What a selection gesture does: select anew, deselect, add.
enum SelectActionNumber : int {
    kSelectActionSelect = 0,
    kSelectActionDeselect = 1,
    kSelectActionAdd = 2,
};

// Whether the tool returns to the main palette's tool after one use.
[[nodiscard]] bool selectionToolIsOneShot(int tool);

// Posted on the default centre, with no sender, when the palette's choice changed what the Select
// menu's check marks show; the program's menus prepare that menu again.
inline constexpr char kSelectionToolsChoiceChangedNotification[] = "CLVSelectionToolsChoiceChangedNotification";

class CLVSelectionTools : public CLVToolController,
                          public SelectionToolChoice,
                          public SelectionToolCursorSource,
                          public CanvasSelectionToolsPalette,
                          public SelectionToolsRole,
                          public AbstractFillHost,
                          public InstantAlphaHost {
public:
    static CLVSelectionTools &sharedSelectionToolPanelController();
    // The shared palette exists, has made its window and shows it.
    [[nodiscard]] static bool sharedPanelVisible();

    explicit CLVSelectionTools(CLVPanelServices services = {});
    ~CLVSelectionTools() override;

    [[nodiscard]] CLVToolMatrix *toolMatrix() const override;
    [[nodiscard]] QString panelName() const override { return QStringLiteral("Selection Tools"); }
    [[nodiscard]] QString panelNameForMenu() const override;

    // --- the tool and the select action (plain accessors) ---
    [[nodiscard]] int selectionTool() const override { return selectionTool_; }
    void setSelectionTool(int tool) override { selectionTool_ = tool; }
    [[nodiscard]] int selectAction() const override { return selectAction_; }
    void setSelectAction(int action) { selectAction_ = action; }

    // --- the buttons: each sets its tool, then clearOthersAndSync ---
    void rectTouchLassoAction(QObject *sender = nullptr) override;
    void rectIncludeLassoAction(QObject *sender = nullptr) override;
    void freeTouchLassoAction(QObject *sender = nullptr) override;
    void freeIncludeLassoAction(QObject *sender = nullptr) override;
    void topPickAction(QObject *sender = nullptr) override;
    void bottomPickAction(QObject *sender = nullptr) override;
    // --- the radio rows: each sets its action, then syncs and rebuilds the Select menu ---
    void selectSelectAction(QObject *sender = nullptr) override;
    void deselectSelectAction(QObject *sender = nullptr) override;
    void addSelectAction(QObject *sender = nullptr) override;

    // The tool is chosen: every other palette lets its tool go, the main palette hears of it,
    // the palette shows it, and the drawing window gets the keyboard back.
    void clearOthersAndSync();
    // Shows the tool and the select action, and enables the radio rows for the main drawing's
    // selection.
    void syncSelectionTools();
    // After a selection gesture, instant alpha or a bucket fill: a one-shot tool goes and the
    // main palette returns to the given tool (0 arrow, 3 tape); a lasting tool stays.
    void selectionToolWasUsedResetTool(int tool) override;
    // The canvas's bucket fill: it chooses tool 8 (the main palette's tools go first unless the
    // fill came from a user tool), and when it ends while the bucket is still the tool, the main
    // palette returns to the arrow. A fill ended by the choice of another tool leaves that tool.
    void chooseBucketTool(bool clearMainTools) override;
    // The instant-alpha mode: tool 7 chosen, the main palette's tools cleared.
    void chooseInstantAlphaTool() override;
    void returnToArrowTool() override;
    // Selection tool 0 (this palette never holds a tool).
    void clearToolSelection() override;
    void clearSelectButtons();
    void allButtonsToNormalSelectState();

    // --- cells ---
    [[nodiscard]] QString identifierActionToolAtRow(int row, int column) const override;
    // Without a class: whether the action names one of the six tools, and its cell.
    [[nodiscard]] bool toolControllerHasClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                              int *column) override;
    void loadToolImages() override;

    // --- cursors ---
    // The canvas cursor over the drawing for the chosen tool of any palette.
    [[nodiscard]] std::optional<QCursor> selectionToolCursorForDocument(const CLVDocument &document, const CLVCursorSettings &cursorSettings) const override;
    [[nodiscard]] QCursor toolCursor(ToolCursor cursor) const;

    // The main window's drawing and its canvas; none without a drawing window.
    [[nodiscard]] CLVDocument *insepectingDocument() const;
    [[nodiscard]] CanvasContext *graphicView() const;
    // The radio group (rows 0 select, 1 deselect, 2 add); none until the window is made.
    [[nodiscard]] QButtonGroup *selectActionRadio() const { return radio_; }

protected:
    QWidget *makeWindow() override;
    void windowDidLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseTool(int tool);
    void prepareSelectMenu() const;
    void setMenuForSelectionToolsWindowOpen(bool open) const;

    QPointer<CLVToolMatrix> matrix_;
    QPointer<QButtonGroup> radio_;
    int selectionTool_ = kNoSelectionTool;
    int selectAction_ = kSelectActionSelect;
    int trackerListener_ = 0;
    // Made once and kept; an image that is missing is tried again.
    mutable std::unique_ptr<ToolCursors> cursors_;
};

} // namespace velloran
