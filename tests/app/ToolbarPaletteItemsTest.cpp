// The toolbar's palette items in a real drawing window: each item whose palette is part of the
// program opens it when its button is clicked (and a second click closes a palette it toggles);
// each item whose palette is not is disabled, and its tool tip says why.
#include "ProgramWindowRig.h"

#include "ui/details/CLVGDetailsDrawer.h"
#include "ui/layers/CLVLayersDrawer.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/menus/palettes/PaletteWindows.h"
#include "ui/panels/CLVColorPanel.h"
#include "ui/panels/SharedColorPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/toolbar/CLVToolbar.h"
#include "ui/panels/toolbar/CLVToolbarItem.h"
#include "ui/toolbar/DocumentToolbarController.h"
#include "ui/window/CLVDocumentWindow.h"
#include "ui/window/DrawingWindowFactory.h"

#include <QApplication>
#include <QColorDialog>
#include <QFontDialog>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace velloran {
namespace {

// What an item opens, as the test sees it: whether it shows now.
using PaletteShown = std::function<bool(test::ProgramWindowRig &, CLVDocumentWindow &)>;

// Builds a check for a palette found in the registry by class name. The lambda keeps only the
// pointer, so the name must outlive it, as the string literals in the table do. A name the
// registry doesn't know gives false, not a crash, and so shows up in the test as a click that
// opened nothing.
PaletteShown registeredPaletteShown(const char *className)
{
    return [className](test::ProgramWindowRig &, CLVDocumentWindow &) {
        // Looked up again at each call, so one check serves before the click, after it and after
        // the second click.
        const PaletteRegistration *palette = registeredPalette(QString::fromLatin1(className));
        return palette && paletteWindowVisible(palette->sharedController());
    };
}

// A palette of two forms, in the form the delegate keeps.
PaletteShown formPaletteShown(const char *layoutName)
{
    return [layoutName](test::ProgramWindowRig &rig, CLVDocumentWindow &) {
        // The controller is asked for at each call rather than kept, so the answer follows the
        // form in use at that moment. A null controller counts as not shown.
        CLVWindowController *controller = rig.windowUtilities->formPanelController(layoutName);
        return controller && paletteWindowVisible(*controller);
    };
}

// Goes through the application's top-level widgets for a visible QFontDialog, whichever one it is,
// so another font dialog left open would count as well.
bool fontPanelShown(test::ProgramWindowRig &, CLVDocumentWindow &)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Qt lists hidden top-level widgets too, so a dialog that was closed but not deleted has
        // to be ruled out by its visibility.
        if (qobject_cast<QFontDialog *>(window) && window->isVisible())
            return true;
    }
    return false;
}

// One toolbar item with the way to tell whether its palette is open. The test below picks its path
// by the row: an empty check means disabled with a reason, otherwise open on a click, then closed
// by a second click or by hand.
struct PaletteItemRow {
    const char *identifier;
    // None for an item whose palette is not part of the program: it must be disabled.
    PaletteShown shown;
    // A second click closes it again.
    bool toggles = true;
};

// The order here is also the order in which the items are put in the toolbar and clicked. The two
// drawer rows look at the window they are handed; the others ask the registry, the rig's window
// utilities or the application's shared panels. The colour panel's row alone passes false for
// toggles.
std::vector<PaletteItemRow> paletteItemRows()
{
    return {
        {"LayersToolbarIdentifier",
         [](test::ProgramWindowRig &, CLVDocumentWindow &w) { return w.layersDrawer().clvDrawerState() == DrawerState::Open; }},
        {"GraphicDetailsToolbarIdentifier",
         [](test::ProgramWindowRig &, CLVDocumentWindow &w) {
             return w.graphicDetailsDrawer().clvDrawerState() == DrawerState::Open;
         }},
        {"LayoutDocToolbarIdentifier", registeredPaletteShown("CLVPagesPanel")},
        {"PageSetupDocToolbarIdentifier", registeredPaletteShown("CLVPInfoPanel")},
        {"StyleDocToolbarIdentifier", formPaletteShown("ColorAndStyle")},
        {"HatchDocToolbarIdentifier", registeredPaletteShown("CLVHatchPanel")},
        {"ShadowDocToolbarIdentifier", registeredPaletteShown("CLVShadowPanel")},
        {"DashDocToolbarIdentifier", formPaletteShown("Dashes")},
        {"ArrowDocToolbarIdentifier", formPaletteShown("Arrow")},
        {"CrossOverDocToolbarIdentifier", formPaletteShown("CrossOver")},
        {"RulerDocToolbarIdentifier", registeredPaletteShown("CLVRulerPanel")},
        {"ScaleDocToolbarIdentifier", registeredPaletteShown("CLVScalePanel")},
        {"TechDocToolbarIdentifier", registeredPaletteShown("CLVTechPanel")},
        {"StellateDocToolbarIdentifier", registeredPaletteShown("CLVStellatePanel")},
        {"MathDocToolbarIdentifier", registeredPaletteShown("CLVMathPanel")},
        {"GradientFillDocToolbarIdentifier", formPaletteShown("GradientFill")},
        {"PatternDocToolbarIdentifier", registeredPaletteShown("CLVPatternPanel")},
        {"ParagraphDocToolbarIdentifier", formPaletteShown("Paragraph")},
        {"TabDocToolbarIdentifier", formPaletteShown("Tab")},
        {"BlendDocToolbarIdentifier", registeredPaletteShown("CLVBlendPanel")},
        {"FontPanelDocToolbarIdentifier", fontPanelShown},
        {"NSToolbarShowColorsItemIdentifier",
         [](test::ProgramWindowRig &, CLVDocumentWindow &) { return sharedColorPanel().isVisible(); }, false},
        {"BrushDocToolbarIdentifier", registeredPaletteShown("CLVBrushesPanel")},
        {"WallPaletteDocToolbarIdentifier", formPaletteShown("Walls")},
        {"DimensionDocToolbarIdentifier", registeredPaletteShown("CLVDimensionPanel")},
        {"ChartDocToolbarIdentifier", registeredPaletteShown("CLVChartPanel")},
        {"ConnectorPanelDocToolbarIdentifier", registeredPaletteShown("CLVConnectorPanel")},
        {"GridDocToolbarIdentifier", registeredPaletteShown("CLVGridPanel")},
        // Its form is not chosen before its first use: the full form opens.
        {"GridAlignDocToolbarIdentifier", registeredPaletteShown("CLVGridRefPanel")},
        {"TabletDocToolbarIdentifier", registeredPaletteShown("CLVTabletPanel")},
        {"AnnotationDocToolbarIdentifier", registeredPaletteShown("CLVAnnotatePanel")},
    };
}

// Fills the toolbar with just the table's items, then takes them one by one. A failed ASSERT ends
// the whole test, leaving later rows untried, while a failed EXPECT lets the loop go on.
TEST(ToolbarPaletteItems, eachOpensItsPaletteOrIsDisabledSayingWhy)
{
    test::ProgramWindowRig rig(QStringLiteral("ToolbarPaletteItems"));
    ASSERT_TRUE(rig.openDrawing());
    CLVDocumentController *controller = rig.windows->frontController();
    ASSERT_TRUE(controller);
    CLVDocumentWindow *window = documentWindowOf(*controller);
    ASSERT_TRUE(window && window->toolbar());
    CLVToolbar &toolbar = *window->toolbar();
    DocumentToolbarController *items = DocumentToolbarController::of(toolbar);
    ASSERT_TRUE(items);

    const std::vector<PaletteItemRow> rows = paletteItemRows();
    // Starts from the present configuration so that only the list of items is replaced and its
    // other settings stay as they are.
    DocumentToolbarConfiguration configuration = items->currentConfiguration();
    configuration.itemIdentifiers.clear();
    for (const PaletteItemRow &row : rows)
        configuration.itemIdentifiers << QString::fromLatin1(row.identifier);
    // Has to come before the loop, which looks for each row's item among those the toolbar now
    // holds.
    items->applyConfiguration(configuration);
    const QString reason = paletteNotInThisVersionReason();

    for (const PaletteItemRow &row : rows) {
        // Adds the identifier to any failure message inside the loop, as the same assertions run
        // for each row.
        SCOPED_TRACE(row.identifier);
        CLVToolbarItem *item = nullptr;
        for (CLVToolbarItem *shown : items->items()) {
            if (shown->itemIdentifier() == QLatin1String(row.identifier))
                item = shown;
        }
        ASSERT_TRUE(item) << "not in the toolbar";
        // The click goes to the button Qt made for the item, as a user's would, not to the item's
        // trigger().
        auto *button = qobject_cast<QToolButton *>(toolbar.widgetForAction(item));
        ASSERT_TRUE(button);
        // An empty std::function converts to false, so a row without a check takes this path.
        if (!row.shown) {
            EXPECT_FALSE(item->isEnabled());
            EXPECT_FALSE(button->isEnabled());
            // The reason must be the last line of the tip, after whatever the tip says otherwise:
            // "tip\nreason" passes, the reason alone without a line break does not.
            EXPECT_TRUE(button->toolTip().endsWith(QLatin1Char('\n') + reason)) << button->toolTip().toStdString();
            continue;
        }
        EXPECT_TRUE(item->isEnabled());
        EXPECT_FALSE(button->toolTip().contains(reason));
        // Without this, a palette already open would let the next check pass though the click did
        // nothing.
        ASSERT_FALSE(row.shown(rig, *window)) << "open before its item was clicked";
        button->click();
        EXPECT_TRUE(row.shown(rig, *window)) << "the click opened nothing";
        if (row.toggles) {
            button->click();
            EXPECT_FALSE(row.shown(rig, *window)) << "a second click left it open";
        } else {
            // The test closes the colour panel itself. This branch knows no other panel, so a
            // further row that doesn't toggle would need its own closing here.
            sharedColorPanel().hide();
        }
    }
}

// A tool tip that said the palette was missing gives the reason up once the item can be used.
TEST(ToolbarPaletteItems, theReasonLeavesTheTipWhenTheItemIsEnabledAgain)
{
    // A target whose answer the test can switch. It is declared before the item that points to it,
    // and so is destroyed after it.
    struct Switchable final : ToolbarActionTarget {
        bool available = false;
        void performToolbarAction(const QString &, CLVToolbarItem *) override {}
        bool validateToolbarItem(const CLVToolbarItem &) const override { return available; }
        QString unavailableReason(const CLVToolbarItem &) const override
        {
            return available ? QString() : QStringLiteral("Not here.");
        }
    } target;
    CLVToolbarItem item(QStringLiteral("Any"));
    item.setToolTip(QStringLiteral("Open the palette."));
    item.setActionName(QStringLiteral("showAction:"));
    item.setTarget(&target);
    item.validate();
    // The second validation shows that the reason isn't added twice: the tip still ends in one
    // "Not here."
    item.validate();
    EXPECT_EQ(item.toolTip(), QStringLiteral("Open the palette.\nNot here."));
    target.available = true;
    // The tip is checked after a new validation, and the original text must come back without the
    // added line break.
    item.validate();
    EXPECT_TRUE(item.isEnabled());
    EXPECT_EQ(item.toolTip(), QStringLiteral("Open the palette."));
}

} // namespace
} // namespace velloran
