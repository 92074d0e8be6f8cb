// A side panel of a drawing window that opens at its left or right edge inside the window: the
// layers drawer and the details drawer. The drawer keeps its state and edge and the window's
// controller, document and canvas (not owned); the window lays itself out around an open drawer
// and gives it the width the drawing keeps for it. The drawer's widgets are a background view
// holding a scroll view, which hold the drawer's panel; they belong to the drawer and stand in
// the window's content while the drawer is open.
#pragma once

#include "ui/context/DocumentWindowLayout.h"

#include <memory>

class QScrollArea;
class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class CanvasContext;
class CLVSideBarView;

// What a drawer asks of its drawing window.
class DrawerWindowHost {
public:
    // The widget the drawers stand in while open.
    [[nodiscard]] virtual QWidget *drawerParent() const = 0;
    virtual void makeRoomForLayersDrawerOpening() = 0;
    virtual void makeRoomForGraphicDetailsDrawerOpening() = 0;
    virtual void setViews() = 0;
    virtual void docWindowDidResize() = 0;
    virtual void adjustMinimumWindowSize() = 0;
    // The attribute bar's height while the drawing shows it, else 0.
    [[nodiscard]] virtual double attributesBarHeightShown() const { return 0; }

protected:
    ~DrawerWindowHost() = default;
};

class CLVDrawer {
public:
    CLVDrawer();
    virtual ~CLVDrawer();
    CLVDrawer(const CLVDrawer &) = delete;
    CLVDrawer &operator=(const CLVDrawer &) = delete;

    // Takes the controller and, from it, the document and the canvas; the host is the window.
    void setupDrawer(CLVDocumentController *controller, DrawerWindowHost *host);
    void cleanControllerTriad();
    // While controller, document and canvas are all set.
    [[nodiscard]] bool stillAlive() const;

    [[nodiscard]] DrawerState clvDrawerState() const { return state_; }
    [[nodiscard]] DrawerEdge clvDrawerEdge() const { return edge_; }
    [[nodiscard]] DrawerSlot slot() const { return {state_, edge_, drawerWidth()}; }
    // The width the drawing keeps for the drawer.
    [[nodiscard]] virtual double drawerWidth() const = 0;

    // The background view that stands in the window, and the scroll view inside it.
    [[nodiscard]] virtual CLVSideBarView *backgroundView() const = 0;
    [[nodiscard]] QScrollArea *clvDrawerScrollView() const { return scrollView_; }

    // Makes room, shows the drawer at the edge, records it open there, lays the window out and
    // sets its minimum size.
    virtual void clvOpenDrawerOnEdge(DrawerEdge edge);
    // Takes the drawer's views out, records it closed and lays the window out.
    virtual void clvCloseDrawer();
    // Fits the drawer's views to the frame the window gave the background view.
    virtual void clvResizeDrawer();
    void clvOpenDrawer() { clvOpenDrawerOnEdge(DrawerEdge::Left); }
    void clvToggleDrawer();
    // Drops the triad and takes the views out of the window.
    virtual void shutDown();

protected:
    [[nodiscard]] CLVDocumentController *graphicController() const { return controller_; }
    [[nodiscard]] CLVDocument *graphicDocument() const { return document_; }
    [[nodiscard]] DrawerWindowHost *windowHost() const { return host_; }
    [[nodiscard]] CanvasContext *canvas() const { return canvas_; }
    virtual void makeRoomForOpening() = 0;
    // The drawer has just been bound to its window (setupDrawer).
    virtual void didSetupDrawer() {}
    // The subclass's background view, made once; the base puts the scroll view in it. A scroll
    // view that does not fill its background lets the side-bar colour show through.
    void installScrollView(CLVSideBarView &background, double panelWidth, bool fillsBackground);

private:
    CLVDocumentController *controller_ = nullptr;
    CLVDocument *document_ = nullptr;
    CanvasContext *canvas_ = nullptr;
    DrawerWindowHost *host_ = nullptr;
    DrawerState state_ = DrawerState::Closed;
    DrawerEdge edge_ = DrawerEdge::Left;
    QScrollArea *scrollView_ = nullptr;
};

} // namespace velloran
