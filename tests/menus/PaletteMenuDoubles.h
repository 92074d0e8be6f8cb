// Doubles for the palette menu commands: the main drawing window with its drawers, toolbar and
// canvas, and the selection-tools palette, each recording what it was asked, in order; and a rig
// that registers the commands on an application responder over them, with its own user
// defaults and recording the menus it prepares again.
#pragma once

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "model/document/CLVDocument.h"
#include "model/document/DrawerEdgePreference.h"
#include "platform/UserDefaults.h"
#include "support/FakeOneShotScheduler.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/palettes/MenuDrawingWindow.h"
#include "ui/menus/palettes/PaletteMenuActions.h"
#include "ui/panels/tools/SelectionToolsRole.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>

namespace velloran::test {

// Holds its state in two public fields and writes a line to the shared log only when asked to open
// or close. A test may set the fields directly to place a drawer without leaving an entry.
class MenuDrawerDouble final : public MenuDrawer {
public:
    // The list is kept by reference, so it has to outlive the drawer.
    MenuDrawerDouble(QString name, QStringList &log) : name_(std::move(name)), log_(log) {}
    [[nodiscard]] bool isOpen() const override { return open; }
    [[nodiscard]] DrawerEdge edge() const override { return edgeNow; }
    // Logs and opens even if the drawer is already open, and adds no close entry of its own. A
    // move of an open drawer therefore shows a close only where some caller really asked for one.
    void openOnEdge(DrawerEdge edge) override
    {
        log_ << QStringLiteral("%1 open %2").arg(name_, edge == DrawerEdge::Left ? QStringLiteral("left") : QStringLiteral("right"));
        open = true;
        edgeNow = edge;
    }
    // The edge is left as it was, so edgeNow of a closed drawer is just its last position. Code
    // that compares edges has to check open first, as openByPreference does.
    void close() override
    {
        log_ << QStringLiteral("%1 close").arg(name_);
        open = false;
    }

    bool open = false;
    DrawerEdge edgeNow = DrawerEdge::Left;

private:
    QString name_;
    QStringList &log_;
};

class MenuDrawingWindowDouble final : public MenuDrawingWindow {
public:
    // With grouping by event off, a test that wants to undo a command brackets it with
    // beginUndoGrouping and endUndoGrouping itself.
    MenuDrawingWindowDouble() { drawing.undoManager().setGroupsByEvent(false); }

    // The role asks for a writable drawing from a const method. The cast is valid because drawing
    // is a non-const member and the tests hold the window as a non-const object.
    [[nodiscard]] CLVDocument *document() const override { return const_cast<CLVDocument *>(&drawing); }
    [[nodiscard]] MenuDrawer &layersDrawer() override { return layers; }
    [[nodiscard]] MenuDrawer &graphicDetailsDrawer() override { return details; }
    // As the window does: the open command toggles an open drawer; a closed one opens at the
    // edge its drawing prefers (the other drawer closing when it is there), or for "Auto" away
    // from the other drawer.
    void openLayersDrawer() override { openByPreference(layers, details, drawing.layersDrawerEdgePreference(), "layers"); }
    void openGDetailsDrawer() override { openByPreference(details, layers, drawing.gDetailsDrawerEdgePreference(), "details"); }
    [[nodiscard]] bool hasToolbar() const override { return true; }
    [[nodiscard]] bool toolbarVisible() const override { return toolbarShown; }
    // Changes only the flag and adds no log entry, so toolbar tests read toolbarShown and use the
    // log just for the calls made around it.
    void setToolbarVisible(bool visible) override { toolbarShown = visible; }
    void customizeToolbar() override { log << QStringLiteral("customizeToolbar"); }
    void fixMainMenu() override { log << QStringLiteral("fixMainMenu"); }
    void setAttributesBarOn() override { log << QStringLiteral("setAttributesBarOn"); }
    void setRulerOn() override { log << QStringLiteral("setRulerOn"); }
    // Answers what the test chose. When it is true, the ruler command is expected to ask for
    // syncAttributesBar after setRulerOn.
    [[nodiscard]] bool attributesBarVisible() const override { return attributesBarShown; }
    void syncAttributesBar() override { log << QStringLiteral("syncAttributesBar"); }
    bool resetToolSelection() override
    {
        log << QStringLiteral("resetToolSelection");
        return true;
    }

    // One list serves the window and both drawers, which is what lets a test check the order of
    // calls across all three. It is declared before the drawers because they keep references to
    // it: it is built first and destroyed last.
    QStringList log;
    CLVDocument drawing;
    MenuDrawerDouble layers{QStringLiteral("layers"), log};
    MenuDrawerDouble details{QStringLiteral("details"), log};
    bool toolbarShown = true;
    bool attributesBarShown = false;

private:
    // Example with both preferences Auto and details open on the left: asking for layers logs
    // "open layers drawer", finds layers closed, skips the preference branch and logs "layers open
    // right". Any preference other than left or right takes the Auto path.
    void openByPreference(MenuDrawerDouble &drawer, MenuDrawerDouble &other, std::int32_t preference, const char *name)
    {
        log << QStringLiteral("open %1 drawer").arg(QLatin1String(name));
        // An open drawer only closes here, whatever edge is preferred. To move it, a command has
        // to open it again afterwards, which gives "layers close" followed by "layers open left".
        if (drawer.open) {
            drawer.close();
            return;
        }
        if (preference == kDrawerEdgeLeft || preference == kDrawerEdgeRight) {
            const DrawerEdge edge = preference == kDrawerEdgeRight ? DrawerEdge::Right : DrawerEdge::Left;
            // The other drawer closes before this one opens, so the two never share an edge on
            // this path. If it is open on the opposite edge it stays.
            if (other.open && other.edgeNow == edge)
                other.close();
            drawer.openOnEdge(edge);
            return;
        }
        // Only a drawer that is open on the left pushes this one to the right. If the other is
        // closed or on the right, the left edge is used.
        drawer.openOnEdge(other.open && other.edgeNow == DrawerEdge::Left ? DrawerEdge::Right : DrawerEdge::Left);
    }
};

// The tool and action numbers are answers set by the test. The action methods only log and never
// change those numbers, so a command that sends two actions still reads the tool the test started
// with.
class SelectionToolsDouble final : public SelectionToolsRole {
public:
    [[nodiscard]] std::int32_t selectionTool() const override { return tool; }
    [[nodiscard]] std::int32_t selectAction() const override { return action; }
    void rectTouchLassoAction(QObject *) override { log << QStringLiteral("rectTouchLasso"); }
    void rectIncludeLassoAction(QObject *) override { log << QStringLiteral("rectIncludeLasso"); }
    void freeTouchLassoAction(QObject *) override { log << QStringLiteral("freeTouchLasso"); }
    void freeIncludeLassoAction(QObject *) override { log << QStringLiteral("freeIncludeLasso"); }
    void topPickAction(QObject *) override { log << QStringLiteral("topPick"); }
    void bottomPickAction(QObject *) override { log << QStringLiteral("bottomPick"); }
    void selectSelectAction(QObject *) override { log << QStringLiteral("select"); }
    void deselectSelectAction(QObject *) override { log << QStringLiteral("deselect"); }
    void addSelectAction(QObject *) override { log << QStringLiteral("add"); }

    std::int32_t tool = 0;
    std::int32_t action = 0;
    QStringList log;
};

// The context's callbacks capture this, so a rig has to stay where it was built and must not be
// copied or moved. The two flags are captured by value, as the constructor's parameters are gone
// by the time a command runs.
struct PaletteMenuRig {
    explicit PaletteMenuRig(bool withWindow = true, bool withTools = true)
    {
        PaletteMenuContext context;
        context.delegate = &delegate;
        // The window double exists even when withWindow is false; only the lookup returns null.
        // Tests can then inspect it and show that a command left it alone.
        context.mainDrawingWindow = [this, withWindow]() -> MenuDrawingWindow * { return withWindow ? &window : nullptr; };
        context.selectionTools = [this, withTools]() -> SelectionToolsRole * { return withTools ? &tools : nullptr; };
        // The menu and image callbacks all append to one list, so a test can check both which were
        // called and in what order.
        context.prepareFormatMenus = [this] { prepared << QStringLiteral("format"); };
        context.prepareSelectMenu = [this] { prepared << QStringLiteral("select"); };
        context.prepareDistributeAlongMenu = [this] { prepared << QStringLiteral("distribute"); };
        context.prepareOpaqueCopyMenu = [this] { prepared << QStringLiteral("opaqueCopy"); };
        context.loadArrowToolImage = [this] { prepared << QStringLiteral("arrowImage"); };
        registerPaletteMenuActions(responder, std::move(context));
    }

    // ASSERT_TRUE leaves only this helper, not the calling test, so the test's later lines still
    // run after a failure. A misspelt or unregistered action is reported here by name.
    void send(const char *action)
    {
        const QString name = QString::fromLatin1(action);
        ASSERT_TRUE(responder.respondsToAction(name)) << action;
        responder.performAction(name, nullptr);
    }
    [[nodiscard]] PlistValue appState(const char *key) const
    {
        return delegate.appStateObjectForKey(QString::fromLatin1(key));
    }
    // Panel states sit one level deeper than a plain default: a dictionary under kPanelStatesKey,
    // then the key within it. This reads the stored record itself rather than asking the delegate.
    [[nodiscard]] PlistValue panelState(const char *key) const
    {
        return defaults.value(QString::fromLatin1(kPanelStatesKey)).toDictionary().value(QString::fromLatin1(key));
    }
    // Writes the fields directly, so the log stays empty until the command under test runs. No
    // value means closed, with the edge reset to left; for example (nullopt, Left) gives layers
    // closed and details open on the left.
    void openDrawers(std::optional<DrawerEdge> layers, std::optional<DrawerEdge> details)
    {
        window.layers.open = layers.has_value();
        window.layers.edgeNow = layers.value_or(DrawerEdge::Left);
        window.details.open = details.has_value();
        window.details.edgeNow = details.value_or(DrawerEdge::Left);
    }
    // Each rig has its own user defaults, so no test sees another's records.
    static QString freshDomain()
    {
        // The counter is incremented before use, so the first rig of a run gets PaletteMenuRig1
        // and the next PaletteMenuRig2.
        static int made = 0;
        return QStringLiteral("PaletteMenuRig%1").arg(++made);
    }

    // Declaration order matters: defaults and scheduler have to be built before the delegate that
    // takes them. All members exist before the constructor body registers the commands.
    UserDefaults defaults{freshDomain()};
    FakeOneShotScheduler scheduler;
    CLVAppDelegate delegate{defaults, scheduler};
    MenuDrawingWindowDouble window;
    SelectionToolsDouble tools;
    ActionTable responder;
    QStringList prepared;
};

} // namespace velloran::test
