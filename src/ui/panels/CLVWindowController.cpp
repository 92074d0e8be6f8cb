#include "ui/panels/CLVWindowController.h"

#include "foundation/LocalizedStrings.h"
#include "model/document/DrawingViewSettings.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "platform/Bundle.h"
#include "ui/WidgetTheme.h"
#include "ui/context/MainWindows.h"
#include "ui/frame/PaletteRoom.h"
#include "ui/frame/WindowFrames.h"
#include "ui/frame/WindowPlacement.h"
#include "ui/panels/controlsets/ControlSetDragging.h"

#include <QAction>
#include <QCursor>
#include <QDrag>
#include <QMenu>
#include <QWidget>

#include <algorithm>
#include <array>
#include "ui/context/MenuItemFields.h"

namespace velloran {

void paletteBeep(const CLVPanelServices &services)
{
    beepThrough(services.beep);
}

CLVDocumentController *CLVWindowController::mainDrawingController() const
{
    return services_.mainWindows ? services_.mainWindows->mainController() : nullptr;
}

PaletteDragOutcome runPaletteDrag(const CLVPanelServices &services, QDrag &drag, Qt::DropAction defaultAction)
{
    if (services.drags)
        return services.drags(drag);
    const Qt::DropAction action = drag.exec(Qt::CopyAction, defaultAction);
    return {action, QCursor::pos()};
}

CLVWindowController::CLVWindowController(CLVPanelServices services)
    : services_(std::move(services))
{
}

CLVWindowController::~CLVWindowController()
{
    // The subclass is gone by now, but its controls still hold connections to it: a field that
    // loses the focus while the window closes would call into the destroyed palette.
    if (QWidget *window = window_.data()) {
        QObject::disconnect(window, nullptr, this, nullptr);
        for (QObject *control : window->findChildren<QObject *>())
            QObject::disconnect(control, nullptr, this, nullptr);
        delete window;
    }
}

QWidget *CLVWindowController::window()
{
    if (!window_ && !windowHasLoaded_) {
        window_ = makeWindow();
        if (!window_)
            return nullptr;
        setWidgetTheme(*window_, services_.theme);
        // A palette is hardly ever the active window (the drawing is), and Qt shows tool tips only
        // over an active one: without this no cell or control of a palette would ever name itself.
        window_->setAttribute(Qt::WA_AlwaysShowToolTips);
        trackWindowFrame(*window_);
        windowWasMade(window_.data());
        windowDidLoad();
        windowHasLoaded_ = true;
    }
    return window_.data();
}

// --- inspected drawing ------------------------------------------------------------------------------

void CLVWindowController::setInspectingDocument(const std::shared_ptr<CLVDocument> &document)
{
    inspectingDocument_ = document;
    inspectingController_ = document ? documentContextOf(document.get())->graphicController() : nullptr;
    inspectingGraphicView_ = inspectingController_ ? inspectingController_->graphicView() : nullptr;
}

std::shared_ptr<CLVDocument> CLVWindowController::inspectingDocument()
{
    std::shared_ptr<CLVDocument> document = inspectingDocument_.lock();
    const bool current = document && !viewSettingsOf(document.get())->shuttingDown() && documentContextOf(document.get())->graphicController()
        && documentContextOf(document.get())->graphicController() == inspectingController_
        && documentContextOf(document.get())->graphicController()->graphicView() == inspectingGraphicView_ && inspectingGraphicView_;
    if (!current) {
        setInspectingDocument(nullptr);
        return nullptr;
    }
    return document;
}

// --- placement --------------------------------------------------------------------------------------

namespace {

// The stored form (lower-left corner, y upwards from the main screen's bottom) of the place the
// palette layouts give the pattern, hatch and shadow palettes.
constexpr Point kPlacelessPaletteStoredOrigin{623, 381};

} // namespace

void CLVWindowController::positionPanel()
{
    QWidget *panel = window();
    if (!panel)
        return;
    settleWindowSize(*panel);
    // Only a first opening looks for room among the other palettes: one shown before goes back
    // where the user left it.
    const bool firstOpening = !windowFrameIsKnown(*panel);
    const ScreenList screens = currentScreens();
    const QRect frame = windowFrame(*panel);
    const auto topLeftOf = [](const QRect &rect) { return Point{double(rect.left()), double(rect.top())}; };
    std::optional<std::pair<Point, Point>> stored;
    // A palette without a place of its own or of its class (the font map window, which the palette
    // layouts do not list) opens where the layouts open most palettes, beside the Tools palette
    // and below the drawing window's menu bar, rather than at the screen's corner over both.
    if (!storedOrigins_ && !panelOriginGiven_ && !classOrigin_ && !windowFrameIsKnown(*panel))
        storedOrigins_ = std::pair{kPlacelessPaletteStoredOrigin, kPlacelessPaletteStoredOrigin};
    if (storedOrigins_) {
        stored = storedOrigins_;
        panelOrigin_ = topLeftOf(frameAtStoredOrigin(storedOrigins_->first, frame.size(), screens));
        classOrigin_ = topLeftOf(frameAtStoredOrigin(storedOrigins_->second, frame.size(), screens));
        storedOrigins_.reset();
    } else if (!panelOriginGiven_ && windowFrameIsKnown(*panel)) {
        // A palette shown before comes back where the user left it.
        panelOrigin_ = topLeftOf(frame);
    }
    panelOriginGiven_ = false;
    PalettePlacementInput input;
    input.size = {double(frame.width()), double(frame.height())};
    // A place that reaches out of its screen comes inside it, title bar and all, before it is
    // weighed against the others.
    const auto onItsScreen = [&](Point origin) { return frameInVisibleArea({origin, input.size}, screens).origin; };
    const Point classOrigin = classOrigin_.value_or(panelOrigin_);
    input.panelOrigin = onItsScreen(panelOrigin_);
    input.classOrigin = onItsScreen(classOrigin);
    input.isToolPalette = isMainToolPalette();
    const Point origin = palettePosition(input, screens);
    if (firstOpening) {
        const QPoint corner(int(origin.x), int(origin.y));
        if (const QPoint clear = frameCornerClearOfPalettes(*panel, corner); clear != corner) {
            placeWindowFrame(*panel, clear);
            return;
        }
    }
    // A stored place counts from the frame's lower edge, whatever the window manager's margins
    // come to once the palette shows.
    if (stored && origin == input.panelOrigin && origin == panelOrigin_)
        placeWindowFrameAtStoredOrigin(*panel, stored->first);
    else if (stored && origin == input.classOrigin && origin == classOrigin)
        placeWindowFrameAtStoredOrigin(*panel, stored->second);
    else
        placeWindowFrame(*panel, QPoint(int(origin.x), int(origin.y)));
}

// --- control sets -----------------------------------------------------------------------------------

std::int64_t CLVWindowController::dividerSlot(Divider divider) const
{
    switch (divider) {
    case Divider::Furl:
        return furlDividerSlot_;
    case Divider::Rollup:
        return rollupDividerSlot_;
    case Divider::Shorten:
        return shortenDividerSlot_;
    }
    return kDividerSlotNotFound;
}

void CLVWindowController::setDividerSlot(Divider divider, std::int64_t slot)
{
    switch (divider) {
    case Divider::Furl:
        furlDividerSlot_ = slot;
        break;
    case Divider::Rollup:
        rollupDividerSlot_ = slot;
        break;
    case Divider::Shorten:
        shortenDividerSlot_ = slot;
        break;
    }
}

CLVControlSet *CLVWindowController::controlSetAtSlot(std::int64_t slot)
{
    auto found = std::find_if(controlSets_.begin(), controlSets_.end(),
                              [slot](const CLVControlSet &set) { return set.panelSlotControlSet == slot; });
    return found == controlSets_.end() ? nullptr : &*found;
}

void CLVWindowController::swapControlSetSlots(std::int64_t slot, std::int64_t otherSlot)
{
    CLVControlSet *set = controlSetAtSlot(slot);
    CLVControlSet *other = controlSetAtSlot(otherSlot);
    if (!set || !other)
        return;
    other->panelSlotControlSet = slot;
    set->panelSlotControlSet = otherSlot;
}

void CLVWindowController::installControlSetDragging(std::int64_t paletteTag, QWidget *window)
{
    if (!controlSetDragging_ && window)
        controlSetDragging_ = new ControlSetDragging(*this, paletteTag, window);
}

ControlSetDragging *CLVWindowController::controlSetDragging() const
{
    return controlSetDragging_.data();
}

void CLVWindowController::includeControlSetMenuAction(std::int64_t slot)
{
    if (CLVControlSet *set = controlSetAtSlot(slot))
        set->includeControlSet = !set->includeControlSet;
    repositionControlSet();
}

void CLVWindowController::moveUpControlSetMenuAction(std::int64_t slot)
{
    if (slot > 0)
        swapControlSetSlots(slot, slot - 1);
    repositionControlSet();
}

void CLVWindowController::moveDownControlSetMenuAction(std::int64_t slot)
{
    if (slot < std::int64_t(controlSets_.size()) - 1)
        swapControlSetSlots(slot, slot + 1);
    repositionControlSet();
}

void CLVWindowController::moveTopControlSetMenuAction(std::int64_t slot)
{
    // Each step needs the neighbour above; the slots are 0 to n - 1, so at most n steps.
    for (std::int64_t s = slot; s > 0 && controlSetAtSlot(s - 1); --s)
        swapControlSetSlots(s, s - 1);
    repositionControlSet();
}

void CLVWindowController::moveBottomControlSetMenuAction(std::int64_t slot)
{
    const std::int64_t last = std::int64_t(controlSets_.size()) - 1;
    for (std::int64_t s = slot; s < last && controlSetAtSlot(s + 1); ++s)
        swapControlSetSlots(s, s + 1);
    repositionControlSet();
}

void CLVWindowController::moveWindowShadeSlotUp(Divider divider)
{
    const std::int64_t slot = dividerSlot(divider);
    if (slot != kDividerSlotNotFound && slot > 0)
        setDividerSlot(divider, slot - 1);
}

void CLVWindowController::moveWindowShadeSlotDown(Divider divider)
{
    const std::int64_t slot = dividerSlot(divider);
    if (slot != kDividerSlotNotFound)
        setDividerSlot(divider, slot + 1);
}

namespace {

// The divider icons, read from the resources once; an icon whose file is missing stays empty.
const QIcon &windowShadeDividerIcon(CLVWindowController::Divider divider)
{
    static const std::array<QIcon, 3> icons = [] {
        const auto load = [](const char *name) {
            const QString path = Bundle::main().pathForResource(QString::fromLatin1(name), QStringLiteral("tiff"));
            return path.isEmpty() ? QIcon() : QIcon(path);
        };
        return std::array<QIcon, 3>{load("CLVFurlMenuIcon"), load("CLVRollupMenuIcon"), load("CLVShortenMenuIcon")};
    }();
    return icons[std::size_t(divider)];
}

} // namespace

QMenu *CLVWindowController::buildWindowShadeSlotSubmenu(QWidget *parent, Divider divider, std::int64_t index,
                                                        std::int64_t limit)
{
    auto *menu = new QMenu(parent);
    QAction *up = menu->addAction(clvLocalizedString(QStringLiteral("Move Up")), this,
                                  [this, divider] { moveWindowShadeSlotUp(divider); });
    up->setEnabled(index > 0);
    QAction *down = menu->addAction(clvLocalizedString(QStringLiteral("Move Down")), this,
                                    [this, divider] { moveWindowShadeSlotDown(divider); });
    down->setEnabled(index < limit - 2);
    return menu;
}

QMenu *CLVWindowController::buildControlSetSubmenu(QWidget *parent, const CLVControlSet &set)
{
    auto *menu = new QMenu(parent);
    const std::int64_t slot = set.panelSlotControlSet;
    const std::int64_t last = std::int64_t(controlSets_.size()) - 1;
    menu->addAction(clvLocalizedString(set.includeControlSet ? QStringLiteral("Exclude") : QStringLiteral("Include")), this,
                    [this, slot] { includeControlSetMenuAction(slot); });
    const struct {
        const char *title;
        void (CLVWindowController::*action)(std::int64_t);
        bool enabled;
    } moves[] = {
        {"Move Up", &CLVWindowController::moveUpControlSetMenuAction, slot > 0},
        {"Move Top", &CLVWindowController::moveTopControlSetMenuAction, slot > 0},
        {"Move Down", &CLVWindowController::moveDownControlSetMenuAction, slot < last},
        {"Move Bottom", &CLVWindowController::moveBottomControlSetMenuAction, slot < last},
    };
    for (const auto &move : moves) {
        QAction *action = menu->addAction(clvLocalizedString(QString::fromLatin1(move.title)), this,
                                          [this, slot, method = move.action] { (this->*method)(slot); });
        action->setEnabled(move.enabled);
    }
    return menu;
}

void CLVWindowController::appendControlSetMenu(QMenu &menu)
{
    if (controlSets_.empty())
        return;
    menu.addSeparator();
    std::vector<CLVControlSet> sorted = controlSets_;
    std::sort(sorted.begin(), sorted.end(), [](const CLVControlSet &a, const CLVControlSet &b) { return a.comparePanelSlots(b); });
    const std::int64_t count = std::int64_t(sorted.size());
    for (std::int64_t i = 0; i < count; ++i) {
        std::optional<Divider> divider;
        if (i == furlDividerSlot_)
            divider = Divider::Furl;
        else if (i == rollupDividerSlot_)
            divider = Divider::Rollup;
        else if (i == shortenDividerSlot_)
            divider = Divider::Shorten;
        if (divider) {
            QAction *dividerItem = menu.addAction(windowShadeDividerIcon(*divider), QStringLiteral(" "));
            dividerItem->setData(int(*divider));
            dividerItem->setMenu(buildWindowShadeSlotSubmenu(&menu, *divider, i, count));
        }
        const CLVControlSet &set = sorted[std::size_t(i)];
        QAction *item = menu.addAction(menuTitleText(set.menuTitle));
        item->setToolTip(set.labelToolTip);
        item->setCheckable(true);
        item->setChecked(set.includeControlSet);
        item->setMenu(buildControlSetSubmenu(&menu, set));
    }
}

} // namespace velloran
