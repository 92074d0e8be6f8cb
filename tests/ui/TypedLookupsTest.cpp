// How the user interface reaches its own objects by their classes without asking their types:
// a drawing's controller and window, the window's members, palette controllers by kind, the
// tool palettes in their roles and the live objects of the program's Qt classes.
#include "canvas/CLVDocumentController.h"
#include "foundation/LiveObjects.h"
#include "model/document/CLVDocument.h"
#include "ui/context/WindowRoles.h"
#include "ui/palettes/tools/CLVStellatePanel.h"
#include "ui/panels/CLVGraphicPanel.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/tools/CLVToolController.h"
#include "ui/panels/tools/ToolPaletteRoster.h"
#include "ui/ruler/CLVDocumentRuler.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QToolBar>

#include <gtest/gtest.h>

#include <memory>

namespace velloran::test {
namespace {

TEST(TypedLookups, aDrawingWindowIsFoundWhileItsControllerHoldsItAndNotBeforeOrAfter)
{
    CLVDocument document;
    const DocumentControllerHost *formerHost = nullptr;
    {
        auto controller = std::make_unique<CLVDocumentController>(&document);
        formerHost = document.graphicController();
        EXPECT_EQ(CLVDocumentController::of(formerHost), controller.get());
        EXPECT_EQ(CLVDocumentController::of(nullptr), nullptr);

        // Made around the canvas but not yet handed over: not the controller's window.
        auto window = std::make_unique<CLVDocumentWindow>(*controller, nullptr, TriadMemberFactory{});
        CLVDocumentWindow *made = window.get();
        EXPECT_EQ(documentWindowOf(*controller), nullptr);
        controller->setWindowParts(std::move(window));
        EXPECT_EQ(documentWindowOf(*controller), made);
        EXPECT_EQ(documentWindowOf(document.graphicController()), made);
    }
    // The controller is gone, and its address answers nothing any more.
    EXPECT_EQ(CLVDocumentController::of(formerHost), nullptr);
    EXPECT_EQ(documentWindowOf(formerHost), nullptr);
}

TEST(TypedLookups, aWindowMemberAnswersItsOwnKindAndItsBasesKindsOnly)
{
    FindSheetRole find;
    DocumentRulerRole ruler;
    TriadMemberStandIn standIn(nullptr, nullptr, nullptr);
    EXPECT_EQ(find.as<FindSheetRole>(), &find);
    EXPECT_EQ(find.as<SpellingHandlerRole>(), nullptr);
    EXPECT_EQ(ruler.as<DocumentRulerRole>(), &ruler);
    // The drawn ruler is a ruler role, but a plain ruler role is no drawn ruler.
    EXPECT_EQ(ruler.as<CLVDocumentRuler>(), nullptr);
    EXPECT_EQ(standIn.as<FindSheetRole>(), nullptr);
    EXPECT_EQ(triadMemberAs<FindSheetRole>(nullptr), nullptr);
}

// The least of a tool palette and of an attribute palette: neither makes a window here.
class BareToolPalette : public CLVToolController {
public:
    [[nodiscard]] CLVToolMatrix *toolMatrix() const override { return nullptr; }

protected:
    QWidget *makeWindow() override { return nullptr; }
};

class BarePanel : public CLVPanel {
protected:
    QWidget *makeWindow() override { return nullptr; }
};

TEST(TypedLookups, aPaletteControllerAnswersItsKindsAndNoOthers)
{
    BareToolPalette tools;
    BarePanel panel;
    CLVStellatePanel &stellate = CLVStellatePanel::sharedCLVStellatePanel();
    EXPECT_EQ(tools.as<CLVToolController>(), &tools);
    EXPECT_EQ(tools.as<CLVPanel>(), nullptr);
    EXPECT_EQ(tools.as<CLVStellatePanel>(), nullptr);
    EXPECT_EQ(panel.as<CLVPanel>(), &panel);
    EXPECT_EQ(panel.as<CLVToolController>(), nullptr);
    EXPECT_EQ(panel.as<CLVGraphicPanel>(), nullptr);
    CLVWindowController &plain = stellate;
    EXPECT_EQ(plain.as<CLVStellatePanel>(), &stellate);
    EXPECT_EQ(plain.as<CLVToolController>(), &stellate);
    EXPECT_EQ(plain.as<CLVPanel>(), nullptr);
}

class SelectionChoiceDouble : public BareToolPalette, public SelectionToolChoice {
public:
    [[nodiscard]] int selectionTool() const override { return tool; }
    void setSelectionTool(int chosen) override { tool = chosen; }
    int tool = 0;
};

TEST(TypedLookups, aToolPaletteTakesTheRolesOfItsClassAndLosesThemWhenUnregistered)
{
    // A double stands in for the chart palette at its index; the real one comes back after.
    SelectionChoiceDouble choice;
    registerToolPalette(kChartToolPaletteIndex, [&choice]() -> SelectionChoiceDouble & { return choice; });
    ToolPaletteRoles roles = toolPaletteRolesAtIndex(kChartToolPaletteIndex);
    EXPECT_EQ(roles.controller, &choice);
    EXPECT_EQ(roles.selection, &choice);
    EXPECT_EQ(roles.main, nullptr);
    EXPECT_EQ(roles.zoom, nullptr);
    EXPECT_EQ(roles.canvasSelection, nullptr);

    // Registered as a plain controller, the same palette takes no role.
    registerToolPalette(kChartToolPaletteIndex, [&choice]() -> CLVToolController & { return choice; });
    roles = toolPaletteRolesAtIndex(kChartToolPaletteIndex);
    EXPECT_EQ(roles.controller, &choice);
    EXPECT_EQ(roles.selection, nullptr);

    registerToolPalette(kChartToolPaletteIndex, nullptr);
    EXPECT_EQ(toolPaletteRolesAtIndex(kChartToolPaletteIndex).controller, nullptr);
    EXPECT_EQ(toolPaletteRolesAtIndex(kToolPaletteCount).controller, nullptr);
    registerExistingToolPalettes();
    EXPECT_NE(toolPaletteAtIndex(kChartToolPaletteIndex), nullptr);
}

TEST(TypedLookups, aLiveObjectIsFoundByItsQtObjectUntilItGoes)
{
    QWidget parent;
    auto *other = new QToolBar(&parent);
    auto *toolbar = new CLVToolbar(&parent);
    const QObject *asObject = toolbar;
    EXPECT_EQ(LiveObjects<CLVToolbar>::find(asObject), toolbar);
    EXPECT_EQ(LiveObjects<CLVToolbar>::find(other), nullptr);
    EXPECT_EQ(LiveObjects<CLVToolbar>::find(nullptr), nullptr);
    EXPECT_EQ(LiveObjects<CLVToolbar>::firstChildOf(parent), toolbar);
    delete toolbar;
    EXPECT_EQ(LiveObjects<CLVToolbar>::find(asObject), nullptr);
    EXPECT_EQ(LiveObjects<CLVToolbar>::firstChildOf(parent), nullptr);
}

} // namespace
} // namespace velloran::test
