// The base of every palette window: it remembers which drawing the palette inspects and lets go
// of it safely when that drawing closes or its window is replaced, places the palette on a
// screen, and builds the context-menu section in which the user orders, includes or excludes the
// palette's control sets and moves its window-shade dividers.
//
// The controller owns its window, a QWidget made by the subclass (a Qt::Tool window for
// palettes). It keeps the inspected drawing weakly, so a drawing that is gone is never reached.
#pragma once

#include "platform/Geometry.h"
#include "ui/ControlTouches.h"
#include "ui/PaletteServices.h"
#include "ui/panels/CLVControlSet.h"

#include <QIcon>
#include <QObject>
#include <QPointer>

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDrag;
class QMenu;
class QWidget;

namespace velloran {

class CLVDocument;
class CLVDocumentController;
class ControlSetDragging;
class DocumentControllerHost;
class GraphicViewHost;

// A divider slot that is unset.
inline constexpr std::int64_t kDividerSlotNotFound = INT64_MAX;

// The kinds of palette controller that callers holding a plain controller (a registration, a
// palette list) reach through their own classes. Each such class names its kind (static
// constexpr PaletteControllerKind kPaletteKind) and answers it from controllerAs.
enum class PaletteControllerKind {
    ToolPalette,
    StellatePalette,
    AttributePalette,
    GraphicPalette,
    PageSetupPalette,
};

// Beeps through the services, or with the desktop's beep.
void paletteBeep(const CLVPanelServices &services);

// Runs the drag through the services, or as a copy in the QDrag's own session (offering the
// default action given).
PaletteDragOutcome runPaletteDrag(const CLVPanelServices &services, QDrag &drag,
                                  Qt::DropAction defaultAction = Qt::IgnoreAction);

class CLVWindowController : public QObject {
public:
    enum class Divider { Furl, Rollup, Shorten };

    // The services are the palette's for its life (ui/PaletteServices.h).
    explicit CLVWindowController(CLVPanelServices services = {});
    ~CLVWindowController() override;

    [[nodiscard]] const CLVPanelServices &panelServices() const { return services_; }
    // The main drawing window's controller (CLVPanelServices::mainWindows); none without one.
    [[nodiscard]] CLVDocumentController *mainDrawingController() const;
    // The program's main menu (CLVPanelServices::mainMenu); none without one.
    [[nodiscard]] MainMenuItems *mainMenu() const { return services_.mainMenu ? services_.mainMenu() : nullptr; }
    // The palette's beep (CLVPanelServices::beep).
    void beep() const { paletteBeep(services_); }

    // The palette's window; the subclass makes it in makeWindow() on first request.
    [[nodiscard]] QWidget *window();
    [[nodiscard]] bool windowHasLoaded() const { return windowHasLoaded_; }

    // --- inspected drawing ---
    void setInspectingDocument(const std::shared_ptr<CLVDocument> &document);
    // The remembered drawing while it is not closing and still has the window controller and the
    // canvas it had; otherwise the references are cleared and none is answered.
    [[nodiscard]] std::shared_ptr<CLVDocument> inspectingDocument();
    virtual void documentDeallocating() { setInspectingDocument(nullptr); }

    // --- placement ---
    [[nodiscard]] Point panelOrigin() const { return panelOrigin_; }
    // A place given now wins over a stored place still waiting for the window.
    void setPanelOrigin(Point origin)
    {
        panelOrigin_ = origin;
        panelOriginGiven_ = true;
        storedOrigins_.reset();
    }
    // The origin the palette-state store keeps for this palette's class.
    void setClassOrigin(Point origin) { classOrigin_ = origin; }
    // Places given in the stored form (the frame's lower-left corner, y counted upwards from the
    // bottom of the main screen) before the window exists: converted once its size is known, at
    // the next positionPanel.
    void setStoredPanelOrigins(Point storedOrigin, Point storedClassOrigin)
    {
        storedOrigins_ = std::pair(storedOrigin, storedClassOrigin);
    }
    // Chooses the window's frame origin (its size is kept) on the application's screens: the
    // place given since the last time, else where the palette last stood, its whole frame inside
    // the screen's available area.
    void positionPanel();
    [[nodiscard]] virtual bool isMainToolPalette() const { return false; }
    // The palette's pictures drawn again in the icon style of the theme now (a theme was
    // chosen); nothing in the base, whose palettes draw no themed pictures of their own.
    virtual void loadThemeImages() {}

    // The controller as the class T (which names its kPaletteKind); none when it is not one.
    template <class T>
    [[nodiscard]] T *as()
    {
        return static_cast<T *>(controllerAs(T::kPaletteKind));
    }
    // This controller when it is of the kind (or derives from the class of the kind), else none.
    // A class with a kind answers it and hands other kinds to its base.
    [[nodiscard]] virtual CLVWindowController *controllerAs(PaletteControllerKind kind)
    {
        (void)kind;
        return nullptr;
    }

    [[nodiscard]] virtual QString panelName() const { return QStringLiteral("?"); }
    [[nodiscard]] virtual QString panelNameForMenu() const { return panelName(); }

    // --- control sets and dividers ---
    [[nodiscard]] std::vector<CLVControlSet> &controlSets() { return controlSets_; }
    void setControlSets(std::vector<CLVControlSet> sets) { controlSets_ = std::move(sets); }
    [[nodiscard]] std::int64_t dividerSlot(Divider divider) const;
    void setDividerSlot(Divider divider, std::int64_t slot);
    [[nodiscard]] std::int64_t currentDividerSlot() const { return currentDividerSlot_; }
    void setCurrentDividerSlot(std::int64_t slot) { currentDividerSlot_ = slot; }

    // Appends a separator, then for each set in slot order (a divider entry first where a divider
    // stands at that index) the set's entry with its submenu.
    void appendControlSetMenu(QMenu &menu);
    void includeControlSetMenuAction(std::int64_t slot);
    void moveUpControlSetMenuAction(std::int64_t slot);
    void moveDownControlSetMenuAction(std::int64_t slot);
    void moveTopControlSetMenuAction(std::int64_t slot);
    void moveBottomControlSetMenuAction(std::int64_t slot);
    void moveWindowShadeSlotUp(Divider divider);
    void moveWindowShadeSlotDown(Divider divider);
    // A palette lays its control sets out again; nothing in the base.
    virtual void repositionControlSet() {}
    // Lets the user drag the rows of the palette's window by their labels; called once the
    // control sets exist.
    void installControlSetDragging(std::int64_t paletteTag, QWidget *window);
    [[nodiscard]] ControlSetDragging *controlSetDragging() const;

protected:
    virtual QWidget *makeWindow() = 0;
    // Called once, as soon as the window was made, before windowDidLoad.
    virtual void windowWasMade(QWidget *window) { (void)window; }
    // Called once, after the window was made.
    virtual void windowDidLoad() {}

private:
    [[nodiscard]] CLVControlSet *controlSetAtSlot(std::int64_t slot);
    void swapControlSetSlots(std::int64_t slot, std::int64_t otherSlot);
    QMenu *buildWindowShadeSlotSubmenu(QWidget *parent, Divider divider, std::int64_t index, std::int64_t limit);
    QMenu *buildControlSetSubmenu(QWidget *parent, const CLVControlSet &set);

    const CLVPanelServices services_;
    // Deleted with the controller, unless Qt deleted it first.
    QPointer<QWidget> window_;
    bool windowHasLoaded_ = false;
    Point panelOrigin_;
    bool panelOriginGiven_ = false;
    std::optional<Point> classOrigin_;
    std::optional<std::pair<Point, Point>> storedOrigins_;
    std::vector<CLVControlSet> controlSets_;
    std::int64_t furlDividerSlot_ = kDividerSlotNotFound;
    std::int64_t rollupDividerSlot_ = kDividerSlotNotFound;
    std::int64_t shortenDividerSlot_ = kDividerSlotNotFound;
    std::int64_t currentDividerSlot_ = kDividerSlotNotFound;
    QPointer<ControlSetDragging> controlSetDragging_;
    std::weak_ptr<CLVDocument> inspectingDocument_;
    DocumentControllerHost *inspectingController_ = nullptr;
    GraphicViewHost *inspectingGraphicView_ = nullptr;
};

} // namespace velloran
