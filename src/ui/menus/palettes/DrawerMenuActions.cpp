// The drawer moves and the toolbar, attribute bar and ruler toggles of the main drawing window.
#include "ui/menus/palettes/PaletteMenuActionsParts.h"

#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "foundation/PanelSync.h"
#include "model/document/CLVDocument.h"
#include "model/document/DrawerEdgePreference.h"
#include "model/page/CLVPagesSpec.h"
#include "ui/context/ActionResponder.h"
#include "ui/menus/palettes/MenuDrawingWindow.h"
#include "ui/panels/CLVPanel.h"
#include "ui/panels/layout/PaletteRegistry.h"

namespace velloran {

namespace {

enum class DrawerKind { Layers, Details };

// The application's edge preference of the drawer.
std::int32_t &drawerPreferenceField(CLVAppDelegate &delegate, DrawerKind kind)
{
    AppDelegateFields &fields = delegate.fields();
    return kind == DrawerKind::Layers ? fields.layersDrawerEdgePreference : fields.gDetailsDrawerEdgePreference;
}

void setDocumentDrawerPreference(CLVDocument *document, DrawerKind kind, std::int32_t edge)
{
    if (!document)
        return;
    if (kind == DrawerKind::Layers)
        document->setLayersDrawerEdgePreference(edge);
    else
        document->setGDetailsDrawerEdgePreference(edge);
}

MenuDrawer &drawerOfWindow(MenuDrawingWindow &window, DrawerKind kind)
{
    return kind == DrawerKind::Layers ? window.layersDrawer() : window.graphicDetailsDrawer();
}

void openDrawerOfWindow(MenuDrawingWindow &window, DrawerKind kind)
{
    if (kind == DrawerKind::Layers)
        window.openLayersDrawer();
    else
        window.openGDetailsDrawer();
}

// A drawer that was open at the other edge opens at this one. The window's open command has
// closed it already (it toggles an open drawer); otherwise it closes where it is first.
void moveOpenDrawer(MenuDrawer &drawer, DrawerEdge edge)
{
    if (drawer.isOpen())
        drawer.close();
    drawer.openOnEdge(edge);
}

void closeDrawerOpenOnEdge(MenuDrawer &drawer, DrawerEdge edge)
{
    if (drawer.isOpen() && drawer.edge() == edge)
        drawer.close();
}

// Both edge preferences of the application, by name, in the application state.
void recordDrawerEdgePreferences(CLVAppDelegate &delegate)
{
    const AppDelegateFields &fields = delegate.fields();
    delegate.recordAppState(PlistValue::string(nameWithDrawerEdgePreference(fields.layersDrawerEdgePreference, false)),
                            QString::fromLatin1(kLayersDrawerEdgePreferenceKey));
    delegate.recordAppState(PlistValue::string(nameWithDrawerEdgePreference(fields.gDetailsDrawerEdgePreference, false)),
                            QString::fromLatin1(kGraphicDetailsDrawerEdgePreferenceKey));
}

void drawersAuto(const PaletteMenuContext &context, DrawerKind kind)
{
    drawerPreferenceField(*context.delegate, kind) = kDrawerEdgeAuto;
    MenuDrawingWindow *window = context.mainDrawingWindow ? context.mainDrawingWindow() : nullptr;
    if (!window)
        return;
    setDocumentDrawerPreference(window->document(), kind, kDrawerEdgeAuto);
    openDrawerOfWindow(*window, kind);
    syncManagerFlush();
}

// The drawer goes to the edge: opened there, or moved there when it was open at the other edge.
// The other drawer gives way when it is open at that edge: the layers drawer makes the details
// drawer close after it moved; the details drawer moving left closes the layers drawer first.
void drawersToEdge(const PaletteMenuContext &context, DrawerKind kind, DrawerEdge edge)
{
    const std::int32_t preference = edge == DrawerEdge::Left ? kDrawerEdgeLeft : kDrawerEdgeRight;
    drawerPreferenceField(*context.delegate, kind) = preference;
    MenuDrawingWindow *window = context.mainDrawingWindow ? context.mainDrawingWindow() : nullptr;
    if (!window)
        return;
    setDocumentDrawerPreference(window->document(), kind, preference);
    MenuDrawer &drawer = drawerOfWindow(*window, kind);
    MenuDrawer &other = drawerOfWindow(*window, kind == DrawerKind::Layers ? DrawerKind::Details : DrawerKind::Layers);
    const DrawerEdge otherEdge = edge == DrawerEdge::Left ? DrawerEdge::Right : DrawerEdge::Left;
    const bool wasOpenOnOtherEdge = drawer.isOpen() && drawer.edge() == otherEdge;
    openDrawerOfWindow(*window, kind);
    const bool otherGivesWayFirst = kind == DrawerKind::Details && edge == DrawerEdge::Left;
    if (otherGivesWayFirst)
        closeDrawerOpenOnEdge(other, edge);
    if (wasOpenOnOtherEdge)
        moveOpenDrawer(drawer, edge);
    if (!otherGivesWayFirst)
        closeDrawerOpenOnEdge(other, edge);
    syncManagerFlush();
}

// The pages palette, when it has been made.
CLVPanel *pagesPalette()
{
    const PaletteRegistration *palette = registeredPalette(QStringLiteral("CLVPagesPanel"));
    if (!palette)
        return nullptr;
    auto *panel = palette->sharedController().as<CLVPanel>();
    return panel && panel->windowHasLoaded() ? panel : nullptr;
}

void toggleAttributeBarOfWindow(MenuDrawingWindow &window)
{
    CLVDocument *document = window.document();
    if (!document)
        return;
    CLVPagesSpec spec = document->pagesSpec();
    spec.setDisplayAttributesBar(!spec.displayAttributesBar());
    document->setPagesSpec(spec);
    window.setAttributesBarOn();
    if (CLVPanel *pages = pagesPalette())
        pages->requestSync();
    // The bar is part of what the drawing keeps: showing or hiding it is a change to save.
    document->updateChangeCount();
    syncManagerFlush();
}

// The rulers are a view setting: the drawing is not marked changed.
void toggleRulerOfWindow(MenuDrawingWindow &window)
{
    CLVDocument *document = window.document();
    if (!document || document->shuttingDown())
        return;
    CLVPagesSpec spec = document->pagesSpec();
    spec.setDisplayRulers(!spec.displayRulers());
    document->setPagesSpec(spec);
    window.setRulerOn();
    if (CLVPanel *pages = pagesPalette(); pages && pages->isPanelVisible())
        pages->syncPanel();
    if (window.attributesBarVisible())
        window.syncAttributesBar();
}

} // namespace

void registerDrawerMenuActions(ActionTable &appResponder, const SharedPaletteMenuContext &context)
{
    const auto add = [&](const char *action, std::function<void(const PaletteMenuContext &)> body) {
        appResponder.addAction(QString::fromLatin1(action), [context, body](QObject *) { body(*context); });
    };
    add("drawersAutoLayers:", [](const PaletteMenuContext &c) { drawersAuto(c, DrawerKind::Layers); });
    add("drawersAutoGDetails:", [](const PaletteMenuContext &c) { drawersAuto(c, DrawerKind::Details); });
    add("drawersLeftLayers:", [](const PaletteMenuContext &c) {
        drawersToEdge(c, DrawerKind::Layers, DrawerEdge::Left);
        recordDrawerEdgePreferences(*c.delegate);
    });
    add("drawersRightLayers:", [](const PaletteMenuContext &c) { drawersToEdge(c, DrawerKind::Layers, DrawerEdge::Right); });
    add("drawersLeftGDetails:", [](const PaletteMenuContext &c) { drawersToEdge(c, DrawerKind::Details, DrawerEdge::Left); });
    add("drawersRightGDetails:", [](const PaletteMenuContext &c) { drawersToEdge(c, DrawerKind::Details, DrawerEdge::Right); });

    // The commands below do nothing without a drawing window.
    const auto addWindow = [&](const char *action, std::function<void(MenuDrawingWindow &)> body) {
        appResponder.addAction(QString::fromLatin1(action), [context, body](QObject *) {
            if (MenuDrawingWindow *window = context->mainDrawingWindow ? context->mainDrawingWindow() : nullptr)
                body(*window);
        });
    };
    addWindow("openLayers:", [](MenuDrawingWindow &window) {
        window.openLayersDrawer();
        syncManagerFlush();
    });
    addWindow("openGDetails:", [](MenuDrawingWindow &window) {
        window.openGDetailsDrawer();
        syncManagerFlush();
    });
    // The toolbar's Layers and Details items send these, with no sender.
    addWindow("openLayersDrawerMenuAction", [](MenuDrawingWindow &window) {
        window.openLayersDrawer();
        syncManagerFlush();
    });
    addWindow("openGraphicDetailsDrawerMenuAction", [](MenuDrawingWindow &window) {
        window.openGDetailsDrawer();
        syncManagerFlush();
    });
    addWindow("customizeToolbar:", [](MenuDrawingWindow &window) {
        if (window.hasToolbar())
            window.customizeToolbar();
    });
    addWindow("toggleDocToolbar:", [](MenuDrawingWindow &window) {
        if (!window.hasToolbar())
            return;
        window.setToolbarVisible(!window.toolbarVisible());
        window.fixMainMenu();
    });
    addWindow("toggleDocAttributeBar:", toggleAttributeBarOfWindow);
    addWindow("toggleRuler:", toggleRulerOfWindow);
}

} // namespace velloran
