/*
 * Connects a palette to the document it inspects: from the document it reaches the controller,
 * from there the view and its selected graphics. Notifications of a changed selection or graphic
 * arrive from any sender, so each handler compares the sender with what is inspected before it
 * requests a sync. These lookups are made anew each time and give null when no document is
 * inspected. The rest stores and loads the palette's defaults, finds the undo manager and offers
 * two guards that suspend grid snapping and syncing for a scope.
 */
#include "ui/panels/CLVGraphicPanel.h"

#include "canvas/CLVDocumentController.h"
#include "model/hosts/DocumentControllerHost.h"
#include "model/hosts/GraphicDocumentContext.h"
#include "model/hosts/GraphicInsertionHost.h"
#include "model/hosts/GraphicViewHost.h"
#include "model/hosts/GridPairHost.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "ui/context/ActionResponder.h"
#include "ui/context/WindowCommands.h"
#include "ui/context/WindowContext.h"
#include "ui/panels/CLVPaletteMonitor.h"

#include <QEvent>

namespace velloran {

// The observers and the monitor get the panel before a derived constructor has run, so virtual
// calls made on it then do not reach a derived class.
CLVGraphicPanel::CLVGraphicPanel(CLVPanelServices services)
    : CLVPanel(std::move(services))
{
    addObservers();
}

// The handlers capture this, so they must be removed before the panel is gone.
CLVGraphicPanel::~CLVGraphicPanel()
{
    removeObservers();
}

bool CLVGraphicPanel::panelAccepts(const CLVGraphic &graphic) const
{
    (void)graphic;
    return true;
}

DocumentControllerHost *CLVGraphicPanel::inspectedController()
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    return document ? documentContextOf(document.get())->graphicController() : nullptr;
}

ActionResponder *CLVGraphicPanel::inspectedWindowCommands()
{
    WindowContext *window = WindowContext::of(CLVDocumentController::of(inspectedController()));
    WindowCommands *commands = window ? window->commands() : nullptr;
    return commands ? &commands->responder() : nullptr;
}

GraphicViewHost *CLVGraphicPanel::inspectedGraphicView()
{
    DocumentControllerHost *controller = inspectedController();
    return controller ? controller->graphicView() : nullptr;
}

CLVGraphicPanel::GraphicList CLVGraphicPanel::graphicsForProcessing()
{
    GraphicList graphics;
    GraphicViewHost *view = inspectedGraphicView();
    if (!view)
        return graphics;
    for (const std::shared_ptr<CLVGraphic> &graphic : view->selectedGraphics()) {
        if (graphic && panelAccepts(*graphic))
            graphics.push_back(graphic);
    }
    return graphics;
}

// With A and B selected and only B having the attribute, B is returned; with neither, the first
// accepted one, A. Null means nothing accepted is selected.
std::shared_ptr<CLVGraphic> CLVGraphicPanel::leadGraphic()
{
    GraphicViewHost *view = inspectedGraphicView();
    if (!view)
        return nullptr;
    // Without building the whole list: the walk ends at the first that has the attribute.
    std::shared_ptr<CLVGraphic> first;
    for (const std::shared_ptr<CLVGraphic> &graphic : view->selectedGraphics()) {
        if (!graphic || !panelAccepts(*graphic))
            continue;
        if (panelLeadHasAttribute(*graphic))
            return graphic;
        if (!first)
            first = graphic;
    }
    return first;
}

// With this default the lead is simply the first accepted graphic; an override makes leadGraphic
// look further.
bool CLVGraphicPanel::panelLeadHasAttribute(const CLVGraphic &) const
{
    return true;
}

void CLVGraphicPanel::addObservers()
{
    // A null object subscribes to all senders, because the inspected document can change while the
    // panel lives. The last argument is the key removeObservers uses.
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([this](const Notification &note) { selectionChanged(note.object); },
                       QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), nullptr, this);
    center.addObserver([this](const Notification &note) { graphicChanged(note.object); },
                       QString::fromLatin1(kGraphicDidChangeNotification), nullptr, this);
    center.addObserver([this](const Notification &note) { graphicChanged(note.object); },
                       QString::fromLatin1(kGraphicAttributeDidChangeNotification), nullptr, this);
    if (CLVPaletteMonitor *monitor = CLVPaletteMonitor::installed())
        monitor->openingGraphicPanel(*this);
}

void CLVGraphicPanel::removeObservers()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
    if (CLVPaletteMonitor *monitor = CLVPaletteMonitor::installed())
        monitor->closingGraphicPanel(*this);
}

bool CLVGraphicPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move && windowHasLoaded() && watched == window()) {
        if (CLVPaletteMonitor *monitor = CLVPaletteMonitor::installed())
            monitor->windowMoved(*this);
    }
    return CLVPanel::eventFilter(watched, event);
}

void CLVGraphicPanel::selectionChanged(const void *sender)
{
    DocumentControllerHost *controller = inspectedController();
    // Senders are compared by address alone, so the note's object must be the GraphicViewHost
    // pointer and not one to another base of the view.
    if (!controller || !sender || sender != static_cast<const void *>(controller->graphicView()))
        return;
    // While attributes are held off, the notice is dropped here and not kept for later.
    if (!controller->attributesHoldOffSync() && windowHasLoaded())
        requestSync();
}

void CLVGraphicPanel::graphicChanged(const void *sender)
{
    const std::shared_ptr<CLVDocument> document = inspectingDocument();
    if (!document || !sender || sender != static_cast<const void *>(document.get()))
        return;
    DocumentControllerHost *controller = documentContextOf(document.get())->graphicController();
    if (controller && !controller->attributesHoldOffSync() && windowHasLoaded())
        requestSync();
}

void CLVGraphicPanel::useDefaultForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    CLVPanel::useDefaultForNewItemsButtonAction(buttonModifiers);
    if (DocumentControllerHost *controller = inspectedController())
        controller->clearSelection();
    requestSync();
}

void CLVGraphicPanel::storeDefaultWhenCommandHeld(std::optional<std::uint64_t> buttonModifiers)
{
    // A call without the button (a menu, a script) stores too.
    if (buttonModifiers && !panelCommandKeyHeld(buttonModifiers))
        return;
    // Without a default target the value stored earlier stays.
    if (const std::optional<PlistDictionary> current = defaultPanelTarget())
        UserDefaults::standard().setValue(userDefaultKey(), PlistValue(*current));
}

bool CLVGraphicPanel::loadStoredDefaultAfterButton(std::optional<std::uint64_t> buttonModifiers)
{
    UserDefaults &defaults = UserDefaults::standard();
    // Removal comes before the lookup below, which must not find the value the user has just
    // erased with the command key.
    if (panelCommandKeyHeld(buttonModifiers) && !defaults.value(userDefaultKey()).isNone())
        defaults.removeValue(userDefaultKey());
    const PlistValue &stored = defaults.value(userDefaultKey());
    if (!stored.isDictionary())
        return false;
    loadDefaultPanelTarget(stored.toDictionary());
    return true;
}

UndoManager *CLVGraphicPanel::undoManager()
{
    const std::shared_ptr<CLVDocument> document = undoDocument();
    return document ? &documentContextOf(document.get())->undoManager() : nullptr;
}

// A palette that inspects nothing falls back to the main window's document, so undoManager can
// still find one.
std::shared_ptr<CLVDocument> CLVGraphicPanel::undoDocument()
{
    if (std::shared_ptr<CLVDocument> inspected = inspectingDocument())
        return inspected;
    return mainWindowDocument();
}

CLVGraphicPanel::GridSnapSuspension::GridSnapSuspension(CLVDocument *document)
{
    DocumentControllerHost *controller = document ? documentContextOf(document)->graphicController() : nullptr;
    gridPair_ = controller ? controller->gridPair() : nullptr;
    if (!gridPair_)
        return;
    // Both settings are saved before either is switched off, and the destructor puts back these
    // values and not simply true. A nested guard thus saves and restores false, leaving the grid
    // to the outer one.
    majorSnaps_ = gridPair_->snapsToGrid(GridPairGrid::Major);
    minorSnaps_ = gridPair_->snapsToGrid(GridPairGrid::Minor);
    gridPair_->setSnapsToGrid(GridPairGrid::Major, false);
    gridPair_->setSnapsToGrid(GridPairGrid::Minor, false);
}

CLVGraphicPanel::GridSnapSuspension::~GridSnapSuspension()
{
    if (!gridPair_)
        return;
    gridPair_->setSnapsToGrid(GridPairGrid::Major, majorSnaps_);
    gridPair_->setSnapsToGrid(GridPairGrid::Minor, minorSnaps_);
}

// The controller is kept from construction, so the pop reaches the one that was pushed even if the
// palette inspects another document by then.
CLVGraphicPanel::FullHoldOff::FullHoldOff(CLVGraphicPanel &panel)
    : controller_(CLVDocumentController::of(panel.inspectedController()))
{
    if (controller_)
        controller_->pushHoldOffSync(HoldOffLevel::Full);
}

CLVGraphicPanel::FullHoldOff::~FullHoldOff()
{
    if (controller_)
        controller_->popHoldOffSync();
}

} // namespace velloran
