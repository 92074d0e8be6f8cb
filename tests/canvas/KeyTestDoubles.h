// Doubles for the canvas's key chain: key events as the adapter makes them, a responder that
// records each command by selector, the tool palettes and quick-key records of the quick keys,
// and a document grid pair with the two grids and the snapping switches.
#pragma once

#include "CanvasTestFixture.h"

#include "canvas/context/CanvasActionTool.h"
#include "canvas/context/CanvasEvent.h"
#include "canvas/keys/CanvasKeyChain.h"
#include "canvas/keys/CanvasKeyHosts.h"
#include "model/hosts/GridPairMoveRole.h"
#include "platform/EventTracking.h"
#include "support/FakeGridPair.h"

#include <QCursor>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace velloran::test {

inline CanvasEvent keyDownEvent(QString characters, std::uint64_t flags = 0)
{
    CanvasEvent event;
    event.type = CanvasEventType::KeyDown;
    event.characters = characters;
    event.charactersIgnoringModifiers = std::move(characters);
    event.modifierFlags = flags;
    return event;
}

inline CanvasEvent keyDownEvent(char16_t character, std::uint64_t flags = 0)
{
    return keyDownEvent(QString(QChar(character)), flags);
}

// Records "target selector" for every command.
class RecordingCommandResponder : public CanvasCommandResponder {
public:
    bool sendCommand(const CanvasCommand &command) override
    {
        const char *target = command.target == CanvasCommandTarget::FirstResponder     ? "canvas "
                           : command.target == CanvasCommandTarget::ApplicationDelegate ? "delegate "
                                                                                         : "zoom ";
        commands.push_back(target + command.selector.toStdString() + (command.flag ? " YES" : ""));
        return true;
    }
    std::vector<std::string> commands;
};

// A palette whose cells record what they were asked; the selected cell is the one last clicked.
class RecordingHostPalette : public QuickKeyHostPalette {
public:
    void setHoldButtonOnUse(bool flag) override { calls.push_back(flag ? "hold" : "release"); }
    void showCellHeld(int row, int column) override { calls.push_back(cell("held", row, column)); }
    void performClick(int row, int column) override
    {
        calls.push_back(cell("click", row, column));
        selected = {row, column};
    }
    bool isSelectedCell(int row, int column) const override { return selected == std::pair{row, column}; }
    void selectCell(int row, int column) override
    {
        calls.push_back(cell("select", row, column));
        selected = {row, column};
    }
    void toolAction() override { calls.push_back("toolAction"); }
    bool windowVisible() const override { return visible; }
    void showWindow() override { calls.push_back("show"); }
    void closeWindow() override { calls.push_back("close"); }

    static std::string cell(const char *what, int row, int column)
    {
        return std::string(what) + " " + std::to_string(row) + "," + std::to_string(column);
    }

    std::pair<int, int> selected{-1, -1};
    bool visible = false;
    std::vector<std::string> calls;
};

// The main tool palette: one host palette for every tool it knows, at row 1, column 2; the
// creation tool chosen through toolAction becomes the current class.
class RecordingQuickKeyToolPanel : public QuickKeyToolPanel {
public:
    QuickKeyHostPalette *toolControllerForClass(const CLVGraphicClass *graphicClass, const QString &action, int *row,
                                                int *column) override
    {
        const bool shown = graphicClass ? shownClass == graphicClass
                                        : std::find(shownActions.begin(), shownActions.end(), action) != shownActions.end();
        if (!shown)
            return nullptr;
        *row = 1;
        *column = 2;
        lastClass = graphicClass;
        return &palette;
    }
    const CLVGraphicClass *currentGraphicClass() const override { return current; }
    void clearAllToolSelections() override
    {
        calls.push_back("clearAll");
        current = nullptr;
        palette.selected = {-1, -1};
    }
    void setToolPaletteToolToArrowSelectTool() override { calls.push_back("arrow"); }
    void trapArrowToolToolbarItem() override { calls.push_back("trapArrow"); }
    void clickActionTool(int tool) override { calls.push_back("clickTool " + std::to_string(tool)); }
    QCursor handCursor() const override { return QCursor(Qt::OpenHandCursor); }
    QCursor selectionToolCursor() const override { return QCursor(Qt::CrossCursor); }
    void postSelectedToolDidChange() override { calls.push_back("SelectedToolDidChange"); }

    // The palette's tool action makes the shown class current.
    struct Palette : RecordingHostPalette {
        explicit Palette(RecordingQuickKeyToolPanel &panel) : panel_(panel) {}
        void toolAction() override
        {
            RecordingHostPalette::toolAction();
            panel_.current = panel_.lastClass;
        }
        RecordingQuickKeyToolPanel &panel_;
    };

    const CLVGraphicClass *shownClass = nullptr;
    std::vector<QString> shownActions;
    const CLVGraphicClass *current = nullptr;
    const CLVGraphicClass *lastClass = nullptr;
    Palette palette{*this};
    std::vector<std::string> calls;
};

class ListedQuickKeys : public QuickKeyRecords {
public:
    std::vector<QuickKeyTool> quickKeys() const override { return records; }
    std::vector<QuickKeyTool> records;
};

// The document's grid pair with the snapping engine's two faces: the grids and switches the key
// chain reads, and the move role whose reference point is the key graphic's top-left corner.
class KeyTestGridPair : public FakeDocumentGridPair, public FakeGridPair, public GridPairMoveRole {
public:
    GridPairMoveRole *gridPairMove() override { return this; }
    GridPairHost *gridPairHost() override { return this; }
    bool snappingGuidesLayer() const override { return FakeDocumentGridPair::snappingGuidesLayer(); }
    bool snapsToGrid() const override { return FakeGridPair::snapsToGrid(); }
    bool snapEnds() const override { return FakeGridPair::snapEnds(); }
    bool snapGuidelines() const override { return FakeGridPair::snapGuidelines(); }
    bool snapDrawing() const override { return FakeGridPair::snapDrawing(); }
    Point gridRefPointWithRect(const Rect &rect, CLVGraphic &, Point) override { return rect.origin; }
    void moveSnapVectorPointer(Point *, Point, CLVGraphic &, bool, std::uint64_t) override {}
    using FakeGridPair::moveSnapVectorPointer;
    void buildSnapListWithMovingGraphics(const std::vector<std::shared_ptr<CLVGraphic>> &graphics, bool, bool) override
    {
        snapListSizes.push_back(graphics.size());
    }
    void recordStartingBounds(const Rect &, CLVGraphic &) override { ++startingBoundsRecords; }

    std::vector<std::size_t> snapListSizes;
    int startingBoundsRecords = 0;
};

// The canvas fixture with the key doubles installed on the view's key chain and the grid pair
// above as the document's.
struct KeyFixture : CanvasFixture {
    explicit KeyFixture(CanvasServices services = {}) : CanvasFixture(std::move(services))
    {
        document->setGridPair(&keyGrid);
        controller->setToolPalette(&actionPalette);
        CanvasKeyChain &keys = view->keyChain();
        keys.setCommandResponder(&responder);
        keys.setToolPanel(&toolPanel);
        keys.setQuickKeyRecords(&quickKeys);
        keys.setDoubleClickInterval(400);
        keys.setQuickKeyClock([this] { return now; });
        quickKeyMemory() = {};
    }
    ~KeyFixture() { quickKeyMemory() = {}; }

    bool press(const CanvasEvent &event) { return view->keyChain().keyDown(event, false); }
    void advance(int milliseconds) { now += std::chrono::milliseconds(milliseconds); }

    // The main tool palette with its action tool.
    struct ActionPalette : CanvasTestToolPalette, CanvasActionToolRole {
        int toolPalletTool() const override { return tool; }
        void resetToolSelectionWithTool(int t) override { resets.push_back(t); }
        int tool = kArrowActionTool;
        std::vector<int> resets;
    };

    KeyTestGridPair keyGrid;
    ActionPalette actionPalette;
    RecordingCommandResponder responder;
    RecordingQuickKeyToolPanel toolPanel;
    ListedQuickKeys quickKeys;
    std::chrono::steady_clock::time_point now{std::chrono::seconds(1000)};
};

} // namespace velloran::test
