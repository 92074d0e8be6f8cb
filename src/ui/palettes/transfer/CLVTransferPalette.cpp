// The transfer palette's set-up, window, targets and synchronisation.
#include "ui/palettes/transfer/CLVTransferPalette.h"

#include "canvas/CLVDocumentController.h"
#include "foundation/LocalizedStrings.h"
#include "foundation/PanelSync.h"
#include "model/graphic/CLVGraphicClass.h"
#include "platform/GraphicsContextColor.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainWindows.h"
#include "ui/palettes/transfer/CLVTransferMini.h"
#include "ui/palettes/transfer/CLVTransferTabView.h"
#include "ui/palettes/transfer/TransferLibraryTargets.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace velloran {

namespace {

// Shared by both palette forms and not deleted here. The constructor subscribes to selection
// changes only if this is already set, so it has to be set before a palette is made.
TransferLibraryTargets *gTransferLibraryTargets = nullptr;

struct TransferModeName {
    TransferInspecting code;
    const char *name;
};
// Pairs each mode with its unlocalized name; nameFromInspectingTransfer searches it by code, so
// the order of the rows does not matter.
constexpr TransferModeName kTransferModeNames[] = {
    {TransferInspecting::Libraries, "Libraries"},
    {TransferInspecting::Drawings, "Drawings"},
    {TransferInspecting::Automatic, "Automatic"},
};

// The boxes' labels, in TransferScope order.
constexpr const char *kTransferScopeTitles[kTransferScopeCount] = {
    "Fill Color", "Line Style", "Graphic", "Color and Style", "Gradient", "Pattern", "Hatch",
    "Dashes",     "Cross Over", "Arrows",  "Brush",           "Shadow",   "Annotation", "Dimension",
};

QString transferText(const char *text)
{
    return clvLocalizedString(QString::fromLatin1(text));
}

QString transferWindowTitle(const QWidget *window)
{
    return window ? window->windowTitle() : QString();
}

// A widget that has no native window yet has a null handle and so matches nothing.
bool transferSameWindow(const QWidget *widget, const QWindow *window)
{
    return widget && window && widget->windowHandle() == window;
}

// The box shows the flag, or is off when disabled.
void showTransferScopeBox(QCheckBox *box, bool enabled, bool on)
{
    box->setEnabled(enabled);
    box->setChecked(enabled && on);
}

} // namespace

CLVTransferPalette::CLVTransferPalette(CLVPanelServices services)
    : CLVGraphicPanel(std::move(services)), panelTarget_(CLVTransfer::currentDefaultTransfer())
{
    // Lengths in millimetres where the locale is metric, else points; no percentages or angles.
    useLocaleLengthUnits(2, 1, false);
    if (qGuiApp)
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *window) { focusWindowChanged(window); });
    if (TransferLibraryTargets *targets = libraryTargets()) {
        NotificationCenter::defaultCenter().addObserver(
            [this](const Notification &) {
                if (windowHasLoaded())
                    syncPanel();
            },
            targets->selectionChangedNotificationName(), nullptr, this);
    }
}

// The observer was added with this palette as its key. Removing it here keeps the centre from
// calling a lambda whose captured palette is gone.
CLVTransferPalette::~CLVTransferPalette()
{
    NotificationCenter::defaultCenter().removeObserver(static_cast<const void *>(this));
}

CLVTransferPalette &CLVTransferPalette::sharedPanelController()
{
    return sharedPanel<CLVTransferPalette>();
}

bool CLVTransferPalette::sharedPanelVisible()
{
    return sharedPanelController().isPanelVisible();
}

void CLVTransferPalette::setTransferLibraryTargets(TransferLibraryTargets *targets)
{
    gTransferLibraryTargets = targets;
}

TransferLibraryTargets *CLVTransferPalette::libraryTargets()
{
    return gTransferLibraryTargets;
}

const PanelIdentity &CLVTransferPalette::identity() const
{
    static const PanelIdentity panel{QStringLiteral("Transfer"), 9520000, 56, 82, 214,
                                     QString::fromLatin1(kTransferPanelHelpPage)};
    return panel;
}

CLVPanel &CLVTransferPalette::otherController()
{
    return CLVTransferMini::sharedPanelController();
}

// --- modes ------------------------------------------------------------------------------------------------

std::optional<QString> CLVTransferPalette::nameFromInspectingTransfer(TransferInspecting code, bool localize)
{
    // A code that is not in the table gives no name, so callers have to handle an empty result.
    for (const TransferModeName &mode : kTransferModeNames) {
        if (mode.code == code)
            return localize ? transferText(mode.name) : QString::fromLatin1(mode.name);
    }
    return std::nullopt;
}

// Matches the name against "Libraries" and "Drawings" only; other text, an empty string included,
// means Automatic. The localize flag must be the one the name was made with, or a translated name
// would fall through to Automatic.
TransferInspecting CLVTransferPalette::inspectingTransferFromName(const QString &name, bool localize)
{
    for (const TransferInspecting mode : {TransferInspecting::Libraries, TransferInspecting::Drawings}) {
        if (nameFromInspectingTransfer(mode, localize) == name)
            return mode;
    }
    return TransferInspecting::Automatic;
}

// In menu order, with Automatic first. The names are localized once, on the first call, and kept
// for the rest of the run.
const QStringList &CLVTransferPalette::inspectingTransfers()
{
    static const QStringList names{transferText("Automatic"), transferText("Libraries"), transferText("Drawings")};
    return names;
}

// --- defaults -----------------------------------------------------------------------------------------------

std::optional<PlistDictionary> CLVTransferPalette::defaultDefault() const
{
    return CLVTransfer::factoryTransfer().propertyListRepresentation();
}

std::optional<PlistDictionary> CLVTransferPalette::defaultPanelTarget() const
{
    return CLVTransfer::currentDefaultTransfer().propertyListRepresentation();
}

// Writes into the shared default transfer itself, which syncPanel shows whenever the target has no
// transfer of its own.
void CLVTransferPalette::loadDefaultPanelTarget(const PlistDictionary &dictionary)
{
    CLVTransfer::currentDefaultTransfer().loadPropertyListRepresentation(dictionary);
}

// Takes the transfer last shown by the panel, whether it came from a target or from the defaults,
// then asks for a sync so that the controls follow the new default.
void CLVTransferPalette::useCurrentForNewItemsButtonAction(std::optional<std::uint64_t> buttonModifiers)
{
    useCurrent(panelTarget_.propertyListRepresentation(), buttonModifiers);
    requestSync();
}

// --- window ---------------------------------------------------------------------------------------------------

QWidget *CLVTransferPalette::makeWindow()
{
    // The order matters. layOutControls places controls that makeControls created, and it also
    // creates the tab view, which connectControls can hook up only once it exists.
    return makeRollupPanelWindow(frameAutosaveName(), [this](QWidget *content) {
        makeControls(content);
        layOutControls(content);
        connectControls();
    });
}

// Creates the controls that both forms share, without placing them. The pop-ups are filled with
// the names that syncPanel later looks up by text, so the two must use the same wording.
void CLVTransferPalette::makeControls(QWidget *content)
{
    const auto popup = [content](const QStringList &items) {
        auto *box = new QComboBox(content);
        box->addItems(items);
        return box;
    };
    referencePopup_ = popup(CLVTransfer::referenceTransfers());
    positionPopup_ = popup(CLVTransfer::positionTransfers());
    sizePopup_ = popup(CLVTransfer::sizeTransfers());
    formatPopup_ = popup(CLVTransfer::formatTransfers());
    interactionPopup_ = popup(CLVTransfer::interactionTransfers());
    targetPopup_ = new QToolButton(content);
    // A click opens the menu at once, since the button has no action of its own.
    targetPopup_->setPopupMode(QToolButton::InstantPopup);
    targetPopup_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    targetMenu_ = new QMenu(targetPopup_);
    targetPopup_->setMenu(targetMenu_);
    targetNameField_ = new QLabel(noneItemForTransferMenu(), content);
    useInstructionsBox_ = new QCheckBox(transferText("Use Instructions"), content);
    // A box's index is its TransferScope value, so the title table has to stay in the order of
    // that enumeration.
    for (int index = 0; index < kTransferScopeCount; ++index)
        scopeBoxes_[std::size_t(index)] = new QCheckBox(transferText(kTransferScopeTitles[index]), content);
}

// The full form: target, name, "Use Instructions" and "Graphic" on top, the two tabs in the
// middle, the option and help buttons below.
void CLVTransferPalette::layOutControls(QWidget *content)
{
    const auto label = [content](const char *text) { return new QLabel(transferText(text), content); };
    auto *top = new QGridLayout;
    // The first row stays clear of the window-shade and fine-scale icons in the top corner.
    top->setContentsMargins(0, 14, 0, 0);
    targetPopup_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    top->addWidget(label("Target"), 0, 0);
    top->addWidget(targetPopup_, 0, 1);
    top->addWidget(targetNameField_, 1, 0, 1, 2);
    top->addWidget(useInstructionsBox_, 2, 0);
    top->addWidget(scopeBox(TransferScope::Graphic), 2, 1);

    tabView_ = new CLVTransferTabView(content);
    // If the theme does not name this colour, a half-transparent light grey stands in for it.
    tabView_->enableTabBar()->setDisableColor(
        toQColor(panelServices().theme.namedColor(QString::fromLatin1(kTransferDisableColorName)).value_or(GraphicsColor{0.75, 0.75, 0.75, 0.5})));
    auto *scopes = new QWidget(tabView_);
    auto *scopeGrid = new QGridLayout(scopes);
    int row = 0;
    int column = 0;
    for (int index = 0; index < kTransferScopeCount; ++index) {
        // The Graphic box is already in the top row, beside "Use Instructions".
        if (TransferScope(index) == TransferScope::Graphic)
            continue;
        scopeGrid->addWidget(scopeBoxes_[std::size_t(index)], row, column);
        // Fills two columns from left to right and moves down after the second. Fill Color goes to
        // row 0, column 0, Line Style to row 0, column 1, and Color and Style, after the skipped
        // Graphic, to row 1, column 0.
        column = 1 - column;
        row += column == 0 ? 1 : 0;
    }
    auto *instructions = new QWidget(tabView_);
    auto *optionGrid = new QGridLayout(instructions);
    const std::pair<const char *, QComboBox *> options[] = {{"Reference", referencePopup_},
                                                            {"Position", positionPopup_},
                                                            {"Size", sizePopup_},
                                                            {"Format", formatPopup_},
                                                            {"Interaction", interactionPopup_}};
    row = 0;
    for (const auto &[title, popup] : options) {
        optionGrid->addWidget(new QLabel(transferText(title), instructions), row, 0);
        optionGrid->addWidget(popup, row++, 1);
    }
    // Scope is tab 0 and Instructions tab 1. setPanelTabSelection accepts just these two indexes,
    // and a disabled Instructions tab falls back to 0.
    tabView_->addTab(scopes, transferText("Scope"));
    tabView_->addTab(instructions, transferText("Instructions"));

    auto *help = new QToolButton(content);
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] { callHelpButtonAction(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(makeOptionButtons(content), 1);
    bottom->addWidget(help);
    auto *column0 = new QVBoxLayout(content);
    column0->addLayout(top);
    column0->addWidget(tabView_);
    column0->addLayout(bottom);
}

void CLVTransferPalette::connectControls()
{
    // Qt emits activated for a choice by the user and not for setCurrentIndex, so showing a value
    // during a sync does not run the action. The action receives the item's text, not its index.
    const auto onChoice = [this](QComboBox *popup, void (CLVTransferPalette::*action)(const QString &)) {
        connect(popup, &QComboBox::activated, this, [this, popup, action](int item) { (this->*action)(popup->itemText(item)); });
    };
    onChoice(referencePopup_, &CLVTransferPalette::referenceTransferAction);
    onChoice(positionPopup_, &CLVTransferPalette::positionTransferAction);
    onChoice(sizePopup_, &CLVTransferPalette::sizeTransferAction);
    onChoice(formatPopup_, &CLVTransferPalette::formatTransferAction);
    onChoice(interactionPopup_, &CLVTransferPalette::interactionTransferAction);
    connect(useInstructionsBox_, &QCheckBox::clicked, this, [this](bool on) { useInstructionsTransferAction(on); });
    // The boxes use clicked for the same reason: setChecked does not emit it. The scope is
    // captured by value, so each handler keeps its own.
    for (int index = 0; index < kTransferScopeCount; ++index) {
        const TransferScope scope = TransferScope(index);
        connect(scopeBoxes_[std::size_t(index)], &QCheckBox::clicked, this,
                [this, scope](bool on) { scopeTransferAction(scope, on); });
    }
    // The compact form has no tab view, so there is nothing to follow there.
    if (tabView_) {
        connect(tabView_, &QTabWidget::currentChanged, this, [this](int index) {
            // A disabled instructions tab chosen (by the program) gives way to the first tab.
            if (index >= 0 && !tabView_->enableTabBar()->enabledTabViewItem(index)) {
                // Changing the tab emits currentChanged again, this time with 0. That inner call
                // records the tab, so the outer one returns without storing the disabled index.
                tabView_->setCurrentIndex(0);
                return;
            }
            tabIndex_ = std::uint64_t(std::max(index, 0));
        });
    }
}

// The instruction pop-ups start disabled and stay so until a sync finds a transfer that uses them.
// A tab chosen before the window existed is applied now that there is a tab view to take it.
void CLVTransferPalette::windowDidLoad()
{
    for (QComboBox *popup : {referencePopup_, positionPopup_, sizePopup_, formatPopup_, interactionPopup_})
        popup->setEnabled(false);
    if (tabIndex_ && tabView_)
        tabView_->setCurrentIndex(int(*tabIndex_));
    CLVGraphicPanel::windowDidLoad();
}

// Watches the window of the inspected drawing. When it hides, the drawing stops being the target
// and a sync is requested to find another. The event still goes on to the base class.
bool CLVTransferPalette::eventFilter(QObject *watched, QEvent *event)
{
    // The target drawing's window closing: remembered until the next sync picks past it.
    if (watched == watchedDrawingWindow_ && event->type() == QEvent::Hide) {
        // The hidden window may still be among the open drawings when the sync runs. Remembering
        // it lets pickDrawingPastClosingWindow avoid choosing the same drawing again.
        closingWindow_ = watchedDrawingWindow_;
        watchedDrawingWindow_->removeEventFilter(this);
        watchedDrawingWindow_ = nullptr;
        setInspectingDocument(nullptr);
        requestSync();
    }
    return CLVGraphicPanel::eventFilter(watched, event);
}

// Keeps the event filter on one drawing window at a time: the old window loses it before the new
// one gets it. Null stops the watching.
void CLVTransferPalette::watchDrawingWindow(QWidget *window)
{
    if (watchedDrawingWindow_ == window)
        return;
    if (watchedDrawingWindow_)
        watchedDrawingWindow_->removeEventFilter(this);
    watchedDrawingWindow_ = window;
    if (window)
        window->installEventFilter(this);
}

// --- tabs ---------------------------------------------------------------------------------------------------------

void CLVTransferPalette::setPanelTabSelection(std::uint64_t index)
{
    // Indexes past the second tab fall back to the first: 1 stays 1, while 2 becomes 0. The value
    // is kept even without a tab view, so that windowDidLoad can apply it later.
    tabIndex_ = index >= 2 ? 0 : index;
    if (tabView_)
        tabView_->setCurrentIndex(int(*tabIndex_));
}

std::uint64_t CLVTransferPalette::panelTabSelection() const
{
    // Qt reports -1 when no tab is current; that counts as the first tab here. Without a tab view
    // the remembered index is given, or 0 if none was set.
    if (tabView_)
        return std::uint64_t(std::max(tabView_->currentIndex(), 0));
    return tabIndex_.value_or(0);
}

void CLVTransferPalette::setInstructionsTabEnabled(bool enabled)
{
    if (!tabView_)
        return;
    // The view moves to the first tab before the other is disabled, so the user is not left on a
    // disabled page. Enabling the tab later does not bring the user back to it.
    if (!enabled) {
        tabIndex_ = 0;
        tabView_->setCurrentIndex(0);
    }
    tabView_->enableTabBar()->setEnabledTabViewItem(kInstructionsTab, enabled);
}

// --- targets ------------------------------------------------------------------------------------------------------

std::vector<TransferLibraryTarget *> CLVTransferPalette::openLibraryPalettes() const
{
    TransferLibraryTargets *targets = libraryTargets();
    return targets ? targets->openLibraryTargets() : std::vector<TransferLibraryTarget *>{};
}

// The inspected library palette, or null if it is no longer open.
TransferLibraryTarget *CLVTransferPalette::inspectingPalette() const
{
    // A palette that closed is no longer listed, and no longer the target.
    const std::vector<TransferLibraryTarget *> open = openLibraryPalettes();
    // Only the pointer's value is compared with the open ones, so a palette that has gone is not
    // dereferenced.
    return std::find(open.begin(), open.end(), inspectedPalette_) != open.end() ? inspectedPalette_ : nullptr;
}

// Lists the drawings that can be inspected, front one first. Callers take the first entry as the
// default target, so the order counts.
std::vector<TransferDrawingWindow> CLVTransferPalette::openDrawings() const
{
    // A source that has been set replaces the main windows altogether.
    if (openDrawingsSource_)
        return openDrawingsSource_();
    std::vector<TransferDrawingWindow> drawings;
    const MainWindows *windows = panelServices().mainWindows;
    if (!windows)
        return drawings;
    // The main drawing window first, as the front one, then the others as they opened.
    std::vector<CLVDocumentController *> controllers = windows->drawingControllers();
    if (CLVDocumentController *main = windows->mainController()) {
        // The main controller is taken out before it goes in at the front, so it is not listed
        // twice: A, B, C with B as main becomes B, A, C.
        controllers.erase(std::remove(controllers.begin(), controllers.end(), main), controllers.end());
        controllers.insert(controllers.begin(), main);
    }
    for (CLVDocumentController *controller : controllers) {
        // Controllers without a document or a window, and documents that are shutting down, cannot
        // be targets.
        CLVDocument *document = controller ? controller->document() : nullptr;
        if (!document || document->shuttingDown() || !controller->window())
            continue;
        // The list holds the document weakly and does not keep it alive; a caller that locks it
        // may get null.
        drawings.push_back({controller->window(), document->weak_from_this()});
    }
    return drawings;
}

void CLVTransferPalette::noticeNewLibraryPalettes()
{
    // The newest library palette becomes the target, unless only drawings are inspected.
    const std::vector<TransferLibraryTarget *> open = openLibraryPalettes();
    if (inspecting_ != TransferInspecting::Drawings) {
        // Takes the first open palette that was not known at the last sync and stops there. With A
        // known and B, A open, B becomes the target.
        for (TransferLibraryTarget *library : open) {
            if (std::find(knownLibraries_.begin(), knownLibraries_.end(), library) == knownLibraries_.end()) {
                setInspectingPalette(library);
                break;
            }
        }
    }
    // Updated in every mode, so a palette opened while only drawings are inspected does not count
    // as new once the mode changes.
    knownLibraries_ = open;
}

// A library palette and a drawing are not inspected together: setting a palette drops the drawing
// and its window watch. Null clears the palette and leaves the drawing as it is.
void CLVTransferPalette::setInspectingPalette(TransferLibraryTarget *palette)
{
    inspectedPalette_ = palette;
    if (palette) {
        setInspectingDocument(nullptr);
        watchDrawingWindow(nullptr);
    }
}

// Clears the target if it is this very palette; another palette, or null, changes nothing.
void CLVTransferPalette::clearInspectingPalette(TransferLibraryTarget *palette)
{
    if (palette && palette == inspectedPalette_)
        inspectedPalette_ = nullptr;
}

// The counterpart of setInspectingPalette: a document takes the place of the library palette. Null
// clears the drawing but leaves the palette alone.
void CLVTransferPalette::setInspectingDrawing(const std::shared_ptr<CLVDocument> &document)
{
    if (document)
        inspectedPalette_ = nullptr;
    setInspectingDocument(document);
    // Looks up the document's window so that its hiding can be noticed. If no open drawing
    // matches, the window stays null and the previous watch ends.
    QWidget *window = nullptr;
    for (const TransferDrawingWindow &drawing : openDrawings()) {
        if (document && drawing.document.lock() == document)
            window = drawing.window;
    }
    watchDrawingWindow(window);
}

// Prefers the main drawing, even over one already inspected. Without a usable main drawing the
// present one is kept, and if there is none, the first open drawing is taken.
void CLVTransferPalette::pickAndSetInspectingDrawing()
{
    if (CLVDocumentController *main = mainDrawingController()) {
        if (CLVDocument *document = main->document(); document && !document->shuttingDown())
            setInspectingDrawing(document->shared_from_this());
    }
    if (inspectingDocument())
        return;
    const std::vector<TransferDrawingWindow> drawings = openDrawings();
    if (!drawings.empty())
        setInspectingDrawing(drawings.front().document.lock());
}

// Takes the first open drawing whose window is not the one closing. If the closing window is the
// only one, no drawing is set.
void CLVTransferPalette::pickDrawingPastClosingWindow()
{
    for (const TransferDrawingWindow &drawing : openDrawings()) {
        if (drawing.window != closingWindow_) {
            setInspectingDrawing(drawing.document.lock());
            break;
        }
    }
    // Forgotten whether or not a drawing was found, so the exclusion holds for a single pick.
    closingWindow_ = nullptr;
}

// Turns Qt's focus window into the widget that pickAndSetKeyWindow works with, trying this
// palette, its other form, the drawings and then the libraries. A window that is none of these
// changes nothing.
void CLVTransferPalette::focusWindowChanged(QWindow *window)
{
    // Null means that no window of the application has the focus; the target stays as it was.
    if (!window)
        return;
    if (transferSameWindow(windowHasLoaded() ? this->window() : nullptr, window)) {
        pickAndSetKeyWindow(this->window());
        return;
    }
    if (CLVPanel &other = otherController(); other.windowHasLoaded() && transferSameWindow(other.window(), window)) {
        pickAndSetKeyWindow(other.window());
        return;
    }
    for (const TransferDrawingWindow &drawing : openDrawings()) {
        if (transferSameWindow(drawing.window, window)) {
            pickAndSetKeyWindow(drawing.window);
            return;
        }
    }
    for (TransferLibraryTarget *library : openLibraryPalettes()) {
        if (transferSameWindow(library->libraryWindow(), window)) {
            pickAndSetKeyWindow(library->libraryWindow());
            return;
        }
    }
}

// Makes the drawing or library that came to the front the target, as far as the inspection mode
// allows. Coming to one of the two palette forms just refreshes it.
void CLVTransferPalette::pickAndSetKeyWindow(QWidget *window)
{
    // The last key window is already the one acted on. Going from a drawing to this palette and
    // back to the same drawing therefore leaves the target alone, because palette windows are not
    // recorded.
    if (!window || window == lastKeyWindow_)
        return;
    CLVPanel &other = otherController();
    if ((windowHasLoaded() && window == this->window()) || (other.windowHasLoaded() && window == other.window())) {
        requestSync();
        return;
    }
    bool targetChanged = false;
    for (const TransferDrawingWindow &drawing : openDrawings()) {
        if (drawing.window != window)
            continue;
        // Leaves without recording the window, so the same drawing can still be taken up when it
        // comes forward after a mode change.
        if (inspecting_ == TransferInspecting::Libraries)
            return;
        setInspectingDrawing(drawing.document.lock());
        targetChanged = true;
        break;
    }
    if (!targetChanged) {
        for (TransferLibraryTarget *library : openLibraryPalettes()) {
            if (library->libraryWindow() != window)
                continue;
            if (inspecting_ == TransferInspecting::Drawings)
                return;
            setInspectingPalette(library);
            targetChanged = true;
            break;
        }
    }
    if (!targetChanged)
        return;
    requestSync();
    lastKeyWindow_ = window;
}

// --- target pop-up -----------------------------------------------------------------------------------------------

QString CLVTransferPalette::noneItemForTransferMenu()
{
    return transferText("None");
}

// Rebuilds the whole menu from what is open now: None, the libraries, the drawings and the Inspect
// submenu. syncPanel calls it on each full sync, so entries for closed windows go away.
void CLVTransferPalette::buildContainerTargetPopup()
{
    if (!targetMenu_)
        return;
    targetMenu_->clear();
    QAction *none = targetMenu_->addAction(noneItemForTransferMenu());
    // Choosing None leaves the target as it is.
    connect(none, &QAction::triggered, this, [] {});
    targetMenu_->addSeparator();
    const std::vector<TransferLibraryTarget *> libraries = openLibraryPalettes();
    for (TransferLibraryTarget *library : libraries) {
        const QString title = library->libraryTitle();
        QAction *item = targetMenu_->addAction(title);
        // A library can be chosen unless the mode is Drawings, and only if it accepts property
        // drags.
        item->setEnabled(inspecting_ != TransferInspecting::Drawings && library->libraryAcceptsPropertyDrag());
        // The title is captured and not the pointer, since the palette may close before the item
        // is chosen. The action looks it up again among the open ones.
        connect(item, &QAction::triggered, this, [this, title] { libraryTargetPopupAction(title); });
    }
    if (!libraries.empty())
        targetMenu_->addSeparator();
    const std::vector<TransferDrawingWindow> drawings = openDrawings();
    for (const TransferDrawingWindow &drawing : drawings) {
        QAction *item = targetMenu_->addAction(transferWindowTitle(drawing.window));
        item->setEnabled(inspecting_ != TransferInspecting::Libraries);
        // Choosing a drawing only brings its window to the front; becoming key does the rest.
        connect(item, &QAction::triggered, this, [window = QPointer<QWidget>(drawing.window)] {
            // The guarded pointer turns null if the window is destroyed while the menu still lists
            // it.
            if (window) {
                window->raise();
                window->activateWindow();
            }
        });
    }
    if (!drawings.empty())
        targetMenu_->addSeparator();
    QMenu *inspect = targetMenu_->addMenu(transferText("Inspect"));
    for (const QString &mode : inspectingTransfers()) {
        QAction *item = inspect->addAction(mode);
        item->setCheckable(true);
        // The names in the list are localized, so they have to be read back as localized ones.
        item->setChecked(inspectingTransferFromName(mode, true) == inspecting_);
        connect(item, &QAction::triggered, this, [this, mode] { inspectionSelectionPopupAction(mode); });
    }
    targetPopup_->setEnabled(!libraries.empty());
}

void CLVTransferPalette::libraryTargetPopupAction(const QString &title)
{
    // Both kinds of target are cleared first. If no open library has this title any more,
    // inspectedPalette_ is still null below and a drawing is picked instead. Of two libraries with
    // the same title, the first is taken.
    inspectedPalette_ = nullptr;
    setInspectingDrawing(nullptr);
    for (TransferLibraryTarget *library : openLibraryPalettes()) {
        if (library->libraryTitle() == title) {
            setInspectingPalette(library);
            break;
        }
    }
    if (!inspectedPalette_)
        pickAndSetInspectingDrawing();
    requestSync();
}

void CLVTransferPalette::inspectionSelectionPopupAction(const QString &title)
{
    const TransferInspecting mode = inspectingTransferFromName(title, true);
    if (mode == inspecting_)
        return;
    // Stored before a target is sought. Where nothing suitable is open the method returns without
    // asking for a sync, and the new mode applies from the next one.
    inspecting_ = mode;
    if (mode == TransferInspecting::Drawings) {
        pickAndSetInspectingDrawing();
        if (openDrawings().empty())
            return;
    } else {
        // Libraries and Automatic both turn to the first open library palette.
        const std::vector<TransferLibraryTarget *> libraries = openLibraryPalettes();
        if (libraries.empty())
            return;
        setInspectingPalette(libraries.front());
    }
    requestSync();
}

void CLVTransferPalette::showTargetName(const QString &name)
{
    if (targetNameField_)
        targetNameField_->setText(name);
}

void CLVTransferPalette::selectTargetTitle(const QString &title)
{
    if (targetPopup_)
        targetPopup_->setText(title);
}

// Shows the library's title and the name of its first selected item, and gives that item's graphic
// to syncPanel. If the inspected palette has closed, the first open one replaces it.
std::shared_ptr<CLVGraphic> CLVTransferPalette::syncLibraryInspectingTransfer()
{
    TransferLibraryTarget *library = inspectingPalette();
    if (!library) {
        const std::vector<TransferLibraryTarget *> open = openLibraryPalettes();
        if (open.empty())
            return nullptr;
        setInspectingPalette(open.front());
        library = open.front();
    }
    const TransferLibrarySelection selection = library->librarySelection();
    showTargetName(selection.any && selection.firstName ? *selection.firstName : transferText("???"));
    selectTargetTitle(library->libraryTitle());
    return selection.any ? selection.firstGraphic : nullptr;
}

// Shows the inspected drawing's window title and the name of its lead graphic, and returns that
// graphic. A null result leads syncPanel to show the default transfer.
std::shared_ptr<CLVGraphic> CLVTransferPalette::syncDrawingInspectingTransfer()
{
    const std::vector<TransferDrawingWindow> drawings = openDrawings();
    if (drawings.empty()) {
        showTargetName(noneItemForTransferMenu());
        selectTargetTitle(noneItemForTransferMenu());
        return nullptr;
    }
    std::shared_ptr<CLVDocument> document = inspectingDocument();
    // Without an inspected drawing one is chosen here: after a window has closed, the first other
    // drawing, otherwise the front one. The document is read again because either way may leave
    // none.
    if (!document) {
        if (closingWindow_)
            pickDrawingPastClosingWindow();
        else
            setInspectingDrawing(drawings.front().document.lock());
        document = inspectingDocument();
    }
    const std::shared_ptr<CLVGraphic> graphic = document ? leadGraphic() : nullptr;
    QString name = noneItemForTransferMenu();
    if (graphic) {
        // The graphic's own name comes first, then its class's type name, and the plain word
        // "Graphic" if both are empty.
        if (graphic->nameGraphic() && !graphic->nameGraphic()->isEmpty())
            name = *graphic->nameGraphic();
        else if (const QString type = graphic->graphicClass().typeNameForMenu(); !type.isEmpty())
            name = type;
        else
            name = transferText("Graphic");
    }
    showTargetName(name);
    // The pop-up names the drawing's window, the one just chosen as well.
    selectTargetTitle(noneItemForTransferMenu());
    for (const TransferDrawingWindow &drawing : drawings) {
        if (document && drawing.document.lock() == document)
            selectTargetTitle(transferWindowTitle(drawing.window));
    }
    return graphic;
}

// Keeps the present target if there is one. Otherwise it prefers the first open library, then a
// drawing, passing over a window that is just closing.
std::shared_ptr<CLVGraphic> CLVTransferPalette::syncAutomaticInspectingTransfer()
{
    const std::vector<TransferLibraryTarget *> libraries = openLibraryPalettes();
    const std::vector<TransferDrawingWindow> drawings = openDrawings();
    if (libraries.empty() && drawings.empty()) {
        showTargetName(noneItemForTransferMenu());
        selectTargetTitle(noneItemForTransferMenu());
        return nullptr;
    }
    // Asked before the library palette, but the setters replace one kind of target with the other,
    // so the two seldom compete.
    if (inspectingDocument())
        return syncDrawingInspectingTransfer();
    if (inspectingPalette())
        return syncLibraryInspectingTransfer();
    if (!libraries.empty()) {
        setInspectingPalette(libraries.front());
        return syncLibraryInspectingTransfer();
    }
    if (!closingWindow_) {
        setInspectingDrawing(drawings.front().document.lock());
        return syncDrawingInspectingTransfer();
    }
    // If the closing window held the only drawing, nothing is set and the fields below show
    // "None".
    pickDrawingPastClosingWindow();
    if (inspectingDocument())
        return syncDrawingInspectingTransfer();
    showTargetName(noneItemForTransferMenu());
    selectTargetTitle(noneItemForTransferMenu());
    return nullptr;
}

std::shared_ptr<CLVGraphic> CLVTransferPalette::syncTargetNameAndGraphic()
{
    // Automatic leaves the switch and is handled by the last line, so the method returns a value
    // for every mode.
    switch (inspecting_) {
    case TransferInspecting::Libraries: return syncLibraryInspectingTransfer();
    case TransferInspecting::Drawings: return syncDrawingInspectingTransfer();
    case TransferInspecting::Automatic: break;
    }
    return syncAutomaticInspectingTransfer();
}

// --- synchronising ---------------------------------------------------------------------------------------------

void CLVTransferPalette::syncPopup(QComboBox *popup, const QString &title, bool enabled)
{
    // Silences the pop-up for as long as this method runs, so that showing a value does not look
    // like a change.
    const QSignalBlocker blocker(popup);
    popup->setEnabled(enabled);
    // findText gives -1 for a missing title, and the first item is then shown. A disabled pop-up
    // keeps its previous item.
    if (enabled)
        popup->setCurrentIndex(std::max(popup->findText(title), 0));
}

// Finds the target first, then shows its transfer in the controls. With no target it shows the
// defaults; a target without a transfer of its own shows as not using instructions.
void CLVTransferPalette::syncPanel()
{
    if (!windowHasLoaded() || holdoffSync())
        return;
    // New libraries may change the target, so they are noticed before the target is read. The menu
    // is rebuilt before syncTargetNameAndGraphic puts the title on its button.
    noticeNewLibraryPalettes();
    buildContainerTargetPopup();
    const std::shared_ptr<CLVGraphic> target = syncTargetNameAndGraphic();
    // While this is set, a nested call returns at the top. Each way out below has to clear it, or
    // later syncs would do nothing.
    setHoldoffSync(true);
    const std::shared_ptr<CLVTransfer> own = target ? target->clvTransfer() : nullptr;
    panelTarget_ = own ? *own : CLVTransfer::currentDefaultTransfer();
    const CLVTransfer &shown = panelTarget_;
    // No target means that the defaults are shown, and their own flag decides. A target without
    // its own transfer is inactive even if the defaults, copied above, use instructions.
    const bool active = (!target || own) && shown.useInstructionsTransfer();
    {
        const QSignalBlocker blocker(useInstructionsBox_);
        // This box stays enabled in the inactive state too, since it is the way to turn the
        // instructions on.
        useInstructionsBox_->setEnabled(true);
        useInstructionsBox_->setChecked(active);
    }
    // These blockers live until the method returns, so the scope boxes stay silent through all the
    // changes below.
    std::vector<QSignalBlocker> blockers;
    for (QCheckBox *box : scopeBoxes_)
        blockers.emplace_back(box);
    if (!active) {
        // Inactive: the pop-ups and scope boxes are disabled but keep their last values.
        for (QComboBox *popup : {referencePopup_, positionPopup_, sizePopup_, formatPopup_, interactionPopup_})
            popup->setEnabled(false);
        for (QCheckBox *box : scopeBoxes_)
            box->setEnabled(false);
        setHoldoffSync(false);
        return;
    }
    QCheckBox *graphicBox = scopeBox(TransferScope::Graphic);
    graphicBox->setEnabled(true);
    const bool graphicScope = shown.graphicScopeTransfer();
    graphicBox->setChecked(graphicScope);
    if (graphicScope) {
        // Scaled needs the scale the graphic was drawn at; without one it shows as As Drawn.
        const bool scaledAllowed = target && target->travelingScaleDictionary().has_value();
        const QString scaled = CLVTransfer::nameFromSizeTransfer(TransferSize::Scaled, true).value_or(QString());
        // Disables just the one entry in the pop-up's item model. findText gives -1 if the name is
        // missing, and the model then returns null, which the check catches.
        if (auto *items = qobject_cast<QStandardItemModel *>(sizePopup_->model())) {
            if (QStandardItem *item = items->item(sizePopup_->findText(scaled)))
                item->setEnabled(scaledAllowed);
        }
        // Changes what is shown, not the transfer: a stored Scaled stays stored while the pop-up
        // says As Drawn.
        const TransferSize size =
            shown.sizeTransfer() == TransferSize::Scaled && !scaledAllowed ? TransferSize::AsDrawn : shown.sizeTransfer();
        syncPopup(referencePopup_, CLVTransfer::nameFromReferenceTransfer(shown.referenceTransfer(), true).value_or(QString()), true);
        syncPopup(positionPopup_, CLVTransfer::nameFromPositionTransfer(shown.positionTransfer(), true).value_or(QString()), true);
        syncPopup(sizePopup_, CLVTransfer::nameFromSizeTransfer(size, true).value_or(QString()), true);
        syncPopup(formatPopup_, CLVTransfer::nameFromFormatTransfer(shown.formatTransfer(), true).value_or(QString()), true);
        syncPopup(interactionPopup_,
                  CLVTransfer::nameFromInteractionTransfer(shown.interactionTransfer(), true).value_or(QString()), true);
        setInstructionsTabEnabled(true);
    } else {
        // Without the Graphic scope the placing instructions do not apply. The compact form has no
        // tab to disable, so there the disabled pop-ups are what shows it.
        setInstructionsTabEnabled(false);
        for (QComboBox *popup : {referencePopup_, positionPopup_, sizePopup_, formatPopup_, interactionPopup_})
            popup->setEnabled(false);
    }
    // Runs one of the graphic's tests by member pointer and gives false without a target. When the
    // defaults are shown, the boxes below are therefore disabled and off.
    const auto accepts = [&target](bool (CLVGraphic::*test)() const) { return target && ((*target).*test)(); };
    // One test covers all three style boxes; each still shows its own flag.
    const bool style = accepts(&CLVGraphic::acceptsStyle);
    for (const TransferScope scope : {TransferScope::ColorAndStyle, TransferScope::FillColor, TransferScope::LineStyle})
        showTransferScopeBox(scopeBox(scope), style, shown.scope(scope));
    const std::pair<TransferScope, bool> attributes[] = {
        {TransferScope::Gradient, accepts(&CLVGraphic::acceptsGradientFill)},
        {TransferScope::Pattern, accepts(&CLVGraphic::acceptsPattern)},
        {TransferScope::Hatch, accepts(&CLVGraphic::acceptsHatch)},
        {TransferScope::Dashes, accepts(&CLVGraphic::acceptsDashes)},
        {TransferScope::CrossOver, accepts(&CLVGraphic::acceptsCrossOver)},
        {TransferScope::Arrows, accepts(&CLVGraphic::acceptsArrow)},
        {TransferScope::Brush, accepts(&CLVGraphic::acceptsBrush)},
        {TransferScope::Shadow, accepts(&CLVGraphic::acceptsShadow)},
        // A graphic placed whole brings its own annotation and dimension.
        {TransferScope::Annotation, !graphicScope && accepts(&CLVGraphic::acceptsAnnotation)},
        {TransferScope::Dimension, !graphicScope && accepts(&CLVGraphic::acceptsDimension)},
    };
    // A box is checked only if the graphic accepts the attribute and the transfer has the flag.
    // With the Graphic scope on, Annotation and Dimension are off whatever their flags say.
    for (const auto &[scope, accepted] : attributes)
        showTransferScopeBox(scopeBox(scope), accepted, shown.scope(scope));
    setHoldoffSync(false);
}

void CLVTransferPalette::callHelpButtonAction()
{
    (void)openHelpPage(panelServices().helpPages, QString::fromLatin1(kTransferPanelHelpPage));
}

} // namespace velloran
