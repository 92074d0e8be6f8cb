/*
 * Runs the window of one library's palette: three presentation views are made in it, and the one
 * named by the library's presentation code is shown. User actions change the library or the view
 * on show, mark the document edited where the file is concerned, and ask for a sync; syncPalette
 * then reads the library back into the buttons, the pop-up, the title and the view. current_ is
 * the view on show, and null between a change of presentation and the sync that follows. The
 * window's frame is copied into the library by updateFrame, before the document is let go.
 * Whichever closes first, window or document, cleanForClose cuts the ties to observers and views.
 */
#include "ui/library/CLVLibPalette.h"

#include "application/AppDelegateFields.h"
#include "application/ApplicationStateKeys.h"
#include "application/CLVAppDelegate.h"
#include "canvas/CLVDocumentController.h"
#include "canvas/clipboard/CanvasCopyItem.h"
#include "foundation/DateText.h"
#include "foundation/LocalizedStrings.h"
#include "library/CLVLib.h"
#include "library/CLVLibDocument.h"
#include "model/document/IconImageData.h"
#include "model/graphic/CLVGraphic.h"
#include "model/hosts/GraphicPlacementRole.h"
#include "model/layer/CLVLayer.h"
#include "model/roles/LibraryConversionRole.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainWindows.h"
#include "ui/frame/WindowFrames.h"
#include "ui/library/CLVLibAddButton.h"
#include "ui/library/CLVLibElementView.h"
#include "ui/library/CLVLibIconView.h"
#include "ui/library/CLVLibNameView.h"
#include "ui/library/LibraryPalettes.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace velloran {

namespace {

// The band takes 72 points at the bottom of the window: 8 margin, 26 buttons, 4 gap, 26 pop-up, 8
// margin. layoutButtonBand subtracts that 72 as a plain number, so a change to one of these has to
// be carried over there.
constexpr int kLibBandMargin = 8;
constexpr int kLibButtonHeight = 26;
constexpr int kLibButtonGap = 4;
// Beyond the style's margins, so that a title never touches the button's edge.
constexpr int kLibButtonTitleSlack = 4;
constexpr double kLibFallbackRightInset = 20;
constexpr double kLibFallbackTopInset = 35;
// A day, for the warning's "not again today".
constexpr qint64 kLibWarnDaySeconds = 86400;
// The pop-up items by tag, as the library settings name them.
constexpr int kLibUUIDItemTag = 15;
constexpr int kLibSerializeItemTag = 16;
constexpr int kLibFlatItemTag = 17;
constexpr int kLibOptimizedItemTag = 18;

// Indexed by presentation code 0 to 2, so the order must agree with the CLVLib presentation
// constants. The pop-up items carry 100 plus the same index as their tag.
const char *const kLibPresentationNames[] = {"Element", "Name", "Button"};

// The whole frame must lie on the one screen; touching an edge still fits. On a screen from 0 to
// 1920 a frame at x 1700 and 300 wide ends at 2000 and does not fit, even if a second screen shows
// the rest.
bool libFrameFitsScreen(const Rect &frame, const Rect &screen)
{
    return frame.origin.x >= screen.origin.x && frame.origin.y >= screen.origin.y
        && frame.origin.x + frame.size.width <= screen.origin.x + screen.size.width
        && frame.origin.y + frame.size.height <= screen.origin.y + screen.size.height;
}

// The widths of the band's buttons that show their whole titles, and their sum.
struct LibBandTitleWidths {
    // In the order of bandButtons(), which layoutButtonBand relies on when it pairs widths with
    // buttons.
    std::array<int, 3> each{};
    int sum = 0;
};

// Each width is the title's advance, the style's margin and frame on both sides, and the slack. A
// 40 point title with a margin of 6 and a frame of 2 gives 40 + 2 * 8 + 4 = 60. The sum leaves out
// the gaps and the band's margins; callers add those.
LibBandTitleWidths libBandTitleWidths(const std::array<QPushButton *, 3> &buttons)
{
    LibBandTitleWidths widths;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const QPushButton &button = *buttons[i];
        const int padding = 2 * (button.style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button)
                                 + button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button));
        widths.each[i] = button.fontMetrics().horizontalAdvance(button.text()) + padding + kLibButtonTitleSlack;
        widths.sum += widths.each[i];
    }
    return widths;
}

// Searches depth first, testing an item before its submenu, so a submenu's own action can be found
// by tag too. Plain items have no submenu, and the null check ends the recursion there.
QAction *libMenuItemWithTag(QMenu *menu, int tag)
{
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        // An item without data also converts to 0, so the validity test keeps separators and
        // untagged items from matching a tag of 0.
        if (action->data().toInt() == tag && action->data().isValid())
            return action;
        if (QAction *found = libMenuItemWithTag(action->menu(), tag))
            return found;
    }
    return nullptr;
}

} // namespace

// Keeps a frame that lies wholly on some screen; any other goes to the top right of the first
// screen with its size unchanged. With a first screen 1920 wide at the origin and a frame 240
// wide, x becomes 1920 - 20 - 240 = 1660 and y becomes 35. With no screens known the converted
// frame is returned as it is.
Rect libPaletteFrameOnScreens(const Rect &storedFrame, const ScreenList &screens)
{
    const Rect frame = storedRectToScreen(storedFrame, screens);
    if (screens.empty())
        return frame;
    for (const ScreenInfo &screen : screens) {
        if (libFrameFitsScreen(frame, screen.frame))
            return frame;
    }
    const Rect &first = screens.front().frame;
    return {{first.origin.x + first.size.width - kLibFallbackRightInset - frame.size.width,
             first.origin.y + kLibFallbackTopInset},
            frame.size};
}

CLVLibPalette::CLVLibPalette(CLVLibDocument &document, CLVPanelServices services, LibraryPaletteContext context)
    : CLVWindowController(std::move(services)), document_(&document), context_(std::move(context))
{
    if (context_.palettes)
        context_.palettes->addPalette(this);
}

// cleanForClose may have run before, from windowClosed or libraryDocumentClosing; notificationsOn_
// keeps the observers from being removed twice.
CLVLibPalette::~CLVLibPalette()
{
    cleanForClose();
    syncManager().forget(this);
    if (context_.palettes)
        context_.palettes->removePalette(this);
}

// Null once libraryDocumentClosing has let the document go, which is why the methods here test the
// result before they use it.
CLVLib *CLVLibPalette::clvLib() const
{
    return document_ ? &document_->clvLib() : nullptr;
}

QString CLVLibPalette::titleOrDisplayNameLib() const
{
    if (const CLVLib *lib = clvLib(); lib && lib->titleLib())
        return *lib->titleLib();
    return document_ ? document_->displayName() : QString();
}

QString CLVLibPalette::panelName() const
{
    return titleOrDisplayNameLib();
}

void CLVLibPalette::updateChangeCount()
{
    if (document_)
        document_->updateChangeCount();
}

// Returns the name to use at once, and without a library the proposal unchanged. The text put into
// invalid is the alert's message; when it stays empty no alert opens.
QString CLVLibPalette::acceptableElementName(const QString &proposed)
{
    const CLVLib *lib = clvLib();
    if (!lib)
        return proposed;
    QString invalid;
    const QString accepted = lib->acceptableElementNameWithinNameStr(proposed, &invalid);
    if (!invalid.isEmpty()) {
        // Opened without waiting: the name is already repaired, the user is only told why.
        auto *alert = new QMessageBox(QMessageBox::Warning, clvLocalizedString(QStringLiteral("Invalid Name")), invalid,
                                      QMessageBox::Ok, window());
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setWindowModality(Qt::WindowModal);
        alert->open();
    }
    return accepted;
}

// --- the window -----------------------------------------------------------------------------------

QWidget *CLVLibPalette::makeWindow()
{
    auto *window = new QWidget(nullptr, Qt::Tool);
    window->setObjectName(QStringLiteral("CLVLib"));
    // The window must outlive its own close: the views and buttons are its children, and the
    // palette still uses them in windowClosed and cleanForClose.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    elementView_ = new CLVLibElementView(window);
    elementView_->hide();
    nameView_ = new CLVLibNameView(window);
    nameView_->hide();
    iconView_ = new CLVLibIconView(window);
    iconView_->hide();
    addButton_ = new CLVLibAddButton(clvLocalizedString(QStringLiteral("Add")), window);
    useButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Use")), window);
    removeButton_ = new QPushButton(clvLocalizedString(QStringLiteral("Remove")), window);
    popUp_ = new QToolButton(window);
    popUp_->setPopupMode(QToolButton::InstantPopup);
    popUp_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    popUpMenu_ = new QMenu(popUp_);
    popUp_->setMenu(popUpMenu_);
    QObject::connect(addButton_, &QPushButton::clicked, this, [this] { addLibElementButtonAction(); });
    QObject::connect(useButton_, &QPushButton::clicked, this, [this] { useLibElementButtonAction(); });
    QObject::connect(removeButton_, &QPushButton::clicked, this, [this] { removeLibElementButtonAction(); });
    // Every choice in the pop-up brings the palette up to date afterwards.
    QObject::connect(popUpMenu_, &QMenu::triggered, this, [this] { requestSyncPalette(); });
    // The minimum width and the menu bar have to be settled before the resize below, which uses
    // both: the library's frame leaves the menu bar out, and its width may be less than the
    // buttons need.
    keepBandTitlesWhole(*window);
    if (context_.menuBar)
        menuBar_ = context_.menuBar(*window);
    if (const CLVLib *lib = clvLib()) {
        const Rect frame = lib->paletteFrameLib();
        window->resize(std::max(int(frame.size.width), window->minimumWidth()), int(frame.size.height) + menuBarHeight());
    }
    window->setWindowTitle(titleOrDisplayNameLib());
    return window;
}

void CLVLibPalette::windowDidLoad()
{
    QWidget *window = this->window();
    addButton_->setHostPalette(this);
    buildMainLibPopup();
    positionLibPalette();
    if (current_)
        current_->initialSizePresentationLibView();
    window->installEventFilter(this);
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.addObserver([this](const Notification &) { requestSyncPalette(); },
                       QString::fromLatin1(kGraphicViewSelectionDidChangeNotification), nullptr, this);
    if (MainWindows *main = panelServices().mainWindows) {
        mainWindowsListener_ = main->addListener([this](CLVDocumentController *) { requestSyncPalette(); });
    }
    // Tells cleanForClose that there are registrations to undo, so it is set once the observer and
    // the listener are in place.
    notificationsOn_ = true;
    sizePresentationLibView();
    center.postNotificationName(QStringLiteral("LibPaletteDidChangeDropAcceptanceCapability"));
    // This sync brings up the first view: syncPalette reads the library's presentation code and
    // calls loadPresentationLibView, where current_ is set.
    requestSyncPalette();
}

void CLVLibPalette::positionLibPalette()
{
    QWidget *window = this->window();
    const CLVLib *lib = clvLib();
    if (!window || !lib)
        return;
    Rect stored = lib->paletteFrameLib();
    // Widened before the fit to the screens, so that the test sees the width the window will
    // really have. Stored at x 1720 and 150 wide, the frame ends at 1870 on a 1920 screen; with a
    // minimum of 240 it ends at 1960 and has to move.
    stored.size.width = std::max(stored.size.width, double(window->minimumWidth()));
    const Rect frame = libPaletteFrameOnScreens(stored, currentScreens());
    placeWindowFrame(*window, QRect(int(frame.origin.x), int(frame.origin.y), int(frame.size.width),
                                    int(frame.size.height) + menuBarHeight()));
    requestSyncPalette();
}

void CLVLibPalette::showLibraryPalette()
{
    QWidget *window = this->window();
    window->show();
    window->raise();
    window->activateWindow();
    if (context_.palettes)
        context_.palettes->paletteActivated(this);
}

// Watches the palette's own window. A resize lays out the band first and then records the frame
// and resizes the view; a close can still be refused by the context's shouldClose.
bool CLVLibPalette::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window()) {
        switch (event->type()) {
        case QEvent::Resize:
            layoutButtonBand();
            paletteResize();
            break;
        case QEvent::WindowActivate:
            if (context_.palettes)
                context_.palettes->paletteActivated(this);
            break;
        case QEvent::Close: {
            // Once closing has begun, a further close event goes through without asking the user
            // again.
            if (closing_)
                break;
            // Where the palette stands goes with a save at close.
            updateFrame();
            if (document_ && context_.shouldClose && !context_.shouldClose(*document_, window())) {
                // Ignoring the event is not enough: the widget's default close handler would
                // accept it again, so true is returned to keep the event from reaching it.
                event->ignore();
                return true;
            }
            windowClosed();
            break;
        }
        default:
            break;
        }
    }
    return CLVWindowController::eventFilter(watched, event);
}

// Taken from the size hint, so it is known before the bar has been laid out. Frames in the library
// exclude this height: it is added when a frame is applied and subtracted when one is recorded.
int CLVLibPalette::menuBarHeight() const
{
    return menuBar_ ? menuBar_->sizeHint().height() : 0;
}

std::array<QPushButton *, 3> CLVLibPalette::bandButtons() const
{
    return {addButton_, useButton_, removeButton_};
}

void CLVLibPalette::keepBandTitlesWhole(QWidget &window)
{
    // The palette is never so narrow that a button of the band cuts its title, in the font the
    // buttons have once polished.
    for (QPushButton *button : bandButtons())
        button->ensurePolished();
    // With titles of 60, 60 and 80 the minimum is 2 * 8 + 2 * 4 + 200 = 224.
    const int narrowest = 2 * kLibBandMargin + 2 * kLibButtonGap + libBandTitleWidths(bandButtons()).sum;
    if (window.minimumWidth() != narrowest)
        window.setMinimumWidth(narrowest);
}

void CLVLibPalette::layoutButtonBand()
{
    QWidget *window = this->window();
    if (!window || !addButton_)
        return;
    keepBandTitlesWhole(*window);
    if (menuBar_)
        menuBar_->setGeometry(0, 0, window->width(), menuBarHeight());
    const int width = window->width() - 2 * kLibBandMargin;
    // The window's height less the 72 of the band, plus its top margin; the pop-up below then ends
    // 8 points above the window's bottom edge.
    const int row1 = window->height() - 72 + kLibBandMargin;
    // Each button as wide as its title, the width left over shared alike.
    const std::array<QPushButton *, 3> buttons = bandButtons();
    const LibBandTitleWidths titles = libBandTitleWidths(buttons);
    // Whole points only, so up to two are left over at the right. In a window 300 wide with titles
    // of 60, 60 and 80, 284 - 8 - 200 = 76 gives 25 each: the buttons start at 8, 97 and 186, and
    // the last ends at 291, one short of the margin. A negative rest counts as none.
    const int spare = std::max(0, width - 2 * kLibButtonGap - titles.sum) / 3;
    int x = kLibBandMargin;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setGeometry(x, row1, titles.each[i] + spare, kLibButtonHeight);
        x += titles.each[i] + spare + kLibButtonGap;
    }
    popUp_->setGeometry(kLibBandMargin, row1 + kLibButtonHeight + kLibButtonGap, width, kLibButtonHeight);
}

void CLVLibPalette::paletteResize()
{
    if (!windowHasLoaded())
        return;
    updateFrame();
    if (current_)
        current_->resizePresentationLibView();
    // The frame is recorded, and goes with the next save of a change to what the library holds:
    // the program fits the window to the screen and to its buttons, and the window manager
    // places it, each time it opens, and none of that is a change the file must be written for.
    requestSyncPalette();
}

// The reverse of positionLibPalette: the menu bar's height comes off and the frame is turned into
// its stored form. A window 420 high with a bar of 22 is recorded as 398. It does not call
// updateChangeCount; callers whose change concerns the file do that themselves.
void CLVLibPalette::updateFrame()
{
    QWidget *window = windowHasLoaded() ? this->window() : nullptr;
    CLVLib *lib = clvLib();
    if (!window || !lib)
        return;
    const QRect frame = windowFrame(*window);
    lib->setPaletteFrameLib(screenRectToStored(
        Rect{{double(frame.x()), double(frame.y())}, {double(frame.width()), double(frame.height() - menuBarHeight())}},
        currentScreens()));
}

// Leaves out views not made yet, so the loops over it also work for a palette whose window was
// never built, as when cleanForClose runs from the destructor.
std::vector<CLVLibPresentationView *> CLVLibPalette::presentationViews() const
{
    std::vector<CLVLibPresentationView *> views;
    for (CLVLibPresentationView *view : {static_cast<CLVLibPresentationView *>(elementView_),
                                         static_cast<CLVLibPresentationView *>(nameView_),
                                         static_cast<CLVLibPresentationView *>(iconView_)})
        if (view)
            views.push_back(view);
    return views;
}

// Null for an unknown code: syncPalette then leaves the present view alone, and
// presentationMainLibPopUpAction refuses the change.
CLVLibPresentationView *CLVLibPalette::presentationViewOfCode(std::int32_t presentation) const
{
    switch (presentation) {
    case CLVLib::kPresentationElement:
        return elementView_;
    case CLVLib::kPresentationName:
        return nameView_;
    case CLVLib::kPresentationButton:
        return iconView_;
    default:
        return nullptr;
    }
}

void CLVLibPalette::sizePresentationLibView()
{
    updateFrame();
    if (current_)
        current_->sizePresentationLibView();
}

void CLVLibPalette::loadPresentationLibView(CLVLibPresentationView *view)
{
    // syncPalette comes here on every pass, so a view that is already current must cost nothing
    // and keep its state.
    if (!clvLib() || !view || view == current_)
        return;
    if (current_)
        current_->hide();
    current_ = view;
    view->raise();
    view->show();
    // The host comes before the sizing, because a view reaches the library through its palette;
    // the Name view, for one, keeps its divider's height there.
    view->setHostLibPalette(this);
    sizePresentationLibView();
    view->initialSizePresentationLibView();
}

// The hidden views are refreshed as well: a revert replaces the library, and a view shown later
// must not still be tied to the old one.
void CLVLibPalette::refreshAfterRevert()
{
    for (CLVLibPresentationView *view : presentationViews())
        view->refreshAfterRevert();
    requestSyncPalette();
}

// This and the forwarders below speak for the view on show. Without one the questions answer false
// or null and the commands do nothing.
bool CLVLibPalette::acceptsPropertyDrag() const
{
    return current_ && current_->acceptsPropertyDrag();
}

const CLVGraphicClass *CLVLibPalette::currentGraphicClass() const
{
    return current_ ? current_->currentGraphicClass() : nullptr;
}

bool CLVLibPalette::holdButtonOnUse() const
{
    return current_ && current_->holdButtonOnUse();
}

void CLVLibPalette::setHoldButtonOnUse(bool hold)
{
    if (current_)
        current_->setHoldButtonOnUse(hold);
}

void CLVLibPalette::forceClearSelection()
{
    if (current_)
        current_->forceClearSelection();
}

void CLVLibPalette::clearToolSelection()
{
    if (current_)
        current_->clearToolSelection();
}

// --- syncing ----------------------------------------------------------------------------------------

void CLVLibPalette::syncPalette()
{
    // A sync asked for earlier can arrive after closing has begun, or before there is a window;
    // both are dropped here.
    if (weAreDoneBail_ || !windowHasLoaded())
        return;
    // Both start disabled, so that they stay off when there is no main drawing to add from or use
    // in.
    useButton_->setEnabled(false);
    addButton_->setEnabled(false);
    bool canvasHasSelection = false;
    if (CLVDocumentController *front = mainDrawingController()) {
        canvasHasSelection = !front->orderedSelectedGraphics().empty();
        addButton_->setEnabled(canvasHasSelection);
        // Use needs a selection on the canvas only when the view transfers nothing but properties,
        // since those must have graphics to go to; otherwise elements can be placed in an empty
        // selection.
        useButton_->setEnabled(canvasHasSelection || !(current_ && current_->propertiesOnlyTransfer()));
    }
    CLVLib *lib = clvLib();
    if (!lib)
        return;
    // Any other code leaves the view in place.
    const std::int32_t code = lib->presentationLib();
    if (CLVLibPresentationView *view = presentationViewOfCode(code)) {
        // The Button presentation hides the band and the pop-up with it, so the pop-up cannot lead
        // back; returnToLibraryMode does.
        const bool buttons = code == CLVLib::kPresentationButton;
        addButton_->setVisible(!buttons);
        useButton_->setVisible(!buttons);
        removeButton_->setVisible(!buttons);
        popUp_->setVisible(!buttons);
        loadPresentationLibView(view);
    }
    if (current_)
        current_->syncPresentationView(canvasHasSelection);
    const std::int32_t presentation = lib->presentationLib();
    // The clamp keeps a strange code from the file inside the array: 7 is shown as "Button" and -1
    // as "Element".
    const QString shown = clvLocalizedString(QString::fromLatin1(kLibPresentationNames[std::clamp(presentation, 0, 2)]));
    popUp_->setText(shown);
    for (int code = 0; code < 3; ++code)
        if (QAction *item = libMenuItemWithTag(popUpMenu_, 100 + code))
            item->setChecked(code == presentation);
    if (QAction *uuid = libMenuItemWithTag(popUpMenu_, kLibUUIDItemTag))
        uuid->setChecked(lib->libraryUUID().has_value());
    if (QAction *flat = libMenuItemWithTag(popUpMenu_, kLibFlatItemTag))
        flat->setChecked(lib->serialization() == CLVLib::kSerializationFlat);
    if (QAction *optimized = libMenuItemWithTag(popUpMenu_, kLibOptimizedItemTag))
        optimized->setChecked(lib->serialization() == CLVLib::kSerializationOptimized);
    if (QWidget *window = this->window())
        window->setWindowTitle(titleOrDisplayNameLib());
}

// --- the pop-up ----------------------------------------------------------------------------------------

void CLVLibPalette::buildMainLibPopup()
{
    QMenu *menu = popUpMenu_;
    menu->clear();
    auto *presentations = new QActionGroup(menu);
    for (int code = 0; code < 3; ++code) {
        QAction *item = menu->addAction(clvLocalizedString(QString::fromLatin1(kLibPresentationNames[code])));
        item->setData(100 + code);
        item->setCheckable(true);
        presentations->addAction(item);
        QObject::connect(item, &QAction::triggered, this, [this, code] { presentationMainLibPopUpAction(code); });
    }
    menu->addSeparator();
    addLibPaletteCopyPasteMenuItemsToMenu(*menu);
    menu->addSeparator();
    QObject::connect(menu->addAction(clvLocalizedString(QStringLiteral("Sort"))), &QAction::triggered, this,
                     [this] { sortLibraryPopUpAction(); });
    QObject::connect(menu->addAction(clvLocalizedString(QStringLiteral("Make Default"))), &QAction::triggered, this,
                     [this] { makeDefaultPopUpAction(); });
    menu->addSeparator();
    QAction *uuid = menu->addAction(QStringLiteral("UUID"));
    uuid->setData(kLibUUIDItemTag);
    uuid->setCheckable(true);
    QObject::connect(uuid, &QAction::triggered, this, [this] { uuidCLVLibAction(); });
    QMenu *serialize = menu->addMenu(QStringLiteral("Serialize"));
    // The tag sits on the submenu's own action; the two items inside carry their own tags and are
    // found by the recursion in libMenuItemWithTag.
    serialize->menuAction()->setData(kLibSerializeItemTag);
    QAction *optimized = serialize->addAction(clvLocalizedString(QStringLiteral("Optimized")));
    optimized->setData(kLibOptimizedItemTag);
    optimized->setCheckable(true);
    QObject::connect(optimized, &QAction::triggered, this, [this] { serializeOptimizeCLVLibAction(); });
    QAction *flat = serialize->addAction(clvLocalizedString(QStringLiteral("Flat")));
    flat->setData(kLibFlatItemTag);
    flat->setCheckable(true);
    QObject::connect(flat, &QAction::triggered, this, [this] { serializeFlatCLVLibAction(); });
}

void CLVLibPalette::presentationMainLibPopUpAction(std::int32_t presentation)
{
    CLVLib *lib = clvLib();
    if (!lib || presentation == lib->presentationLib())
        return;
    if (!presentationViewOfCode(presentation))
        return;
    if (current_)
        current_->hide();
    // Cleared so that the next sync loads the new view; loadPresentationLibView returns early for
    // one it still takes to be current.
    current_ = nullptr;
    QWidget *window = windowHasLoaded() ? this->window() : nullptr;
    const bool toButtons = presentation == CLVLib::kPresentationButton;
    if (toButtons) {
        if (window) {
            const int bar = menuBarHeight();
            // Recorded before the resize below overwrites it. Palette sizes count a title bar but
            // no menu bar, and applying one reverses that: a window 420 high with a menu bar of 22
            // is kept as 398 plus the title bar, and comes back as 420.
            lib->setNonButtonPaletteSize(
                {double(window->width()), double(window->height() - bar + kLibButtonTitleBarHeight)});
            const Size buttons = lib->buttonPaletteSize();
            window->resize(int(buttons.width), std::max(1, int(buttons.height) - kLibButtonTitleBarHeight) + bar);
        }
        // Must come before setPresentationLib, which overwrites the code read here;
        // returnToLibraryMode uses it to find the way back.
        lib->setNonButtonPresentationLib(lib->presentationLib());
        if (iconView_)
            iconView_->showMatrixConfig();
    }
    lib->setPresentationLib(presentation);
    updateChangeCount();
    requestSyncPalette();
    if (toButtons) {
        NotificationCenter &center = NotificationCenter::defaultCenter();
        center.postNotificationName(QStringLiteral("LibPaletteDidChangeDropAcceptanceCapability"), this);
        center.postNotificationName(QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), this);
    }
}

// The counterpart of the switch to buttons: it keeps the button size, restores the earlier size
// and presentation, and posts the same two notifications.
void CLVLibPalette::returnToLibraryMode()
{
    CLVLib *lib = clvLib();
    if (!lib)
        return;
    if (current_)
        current_->hide();
    current_ = nullptr;
    QWidget *window = windowHasLoaded() ? this->window() : nullptr;
    const int bar = menuBarHeight();
    if (window)
        lib->setButtonPaletteSize({double(window->width()), double(window->height() - bar + kLibButtonTitleBarHeight)});
    // Any remembered code but Element comes back as Name, the Button code included, so this cannot
    // return to the buttons.
    const std::int32_t back = lib->nonButtonPresentationLib() == CLVLib::kPresentationElement ? CLVLib::kPresentationElement
                                                                                              : CLVLib::kPresentationName;
    lib->setPresentationLib(back);
    updateChangeCount();
    if (window) {
        const Size size = lib->nonButtonPaletteSize();
        window->resize(int(size.width), std::max(1, int(size.height) - kLibButtonTitleBarHeight) + bar);
    }
    requestSyncPalette();
    NotificationCenter &center = NotificationCenter::defaultCenter();
    center.postNotificationName(QStringLiteral("LibPaletteDidChangeDropAcceptanceCapability"), this);
    center.postNotificationName(QString::fromLatin1(kLibraryViewSelectionDidChangeNotification), this);
}

void CLVLibPalette::sortLibraryPopUpAction()
{
    CLVLib *lib = clvLib();
    if (!lib)
        return;
    lib->libCollectionElement().sortLibElements();
    // The order is what the file keeps: the sorted library is a change to save.
    updateChangeCount();
    // The count is the same, but the rows have moved; this call makes hidden views follow too, not
    // just the one on show.
    for (CLVLibPresentationView *view : presentationViews())
        view->numberOfLibElementsChanged();
    requestSyncPalette();
}

void CLVLibPalette::makeDefaultPopUpAction()
{
    const CLVLib *lib = clvLib();
    if (!lib || !context_.delegate)
        return;
    // The library must hold the palette's present frame before its settings are taken as the
    // default.
    updateFrame();
    context_.delegate->fields().defaultLibraryConfigDict = lib->returnConfigDict();
    context_.delegate->recordPersistentOpenDirectories();
    requestSyncPalette();
}

void CLVLibPalette::uuidCLVLibAction()
{
    CLVLib *lib = clvLib();
    if (!lib)
        return;
    // A toggle on the library's own UUID: true is passed when it has none, false when it has one.
    lib->recurseUUID(!lib->libraryUUID().has_value());
    // The UUIDs are written with the elements: the change is saved.
    updateChangeCount();
    syncPalette();
}

void CLVLibPalette::serializeFlatCLVLibAction()
{
    if (CLVLib *lib = clvLib(); lib && lib->serialization() != CLVLib::kSerializationFlat) {
        lib->setSerialization(CLVLib::kSerializationFlat);
        updateChangeCount();
    }
    // Runs even when nothing changed: choosing the item already in force makes Qt uncheck it, and
    // the sync puts the check mark back.
    syncPalette();
}

void CLVLibPalette::serializeOptimizeCLVLibAction()
{
    if (CLVLib *lib = clvLib(); lib && lib->serialization() != CLVLib::kSerializationOptimized) {
        lib->setSerialization(CLVLib::kSerializationOptimized);
        updateChangeCount();
    }
    syncPalette();
}

// --- add and use -------------------------------------------------------------------------------------

void CLVLibPalette::addLibElementButtonAction()
{
    CLVDocumentController *front = mainDrawingController();
    if (!front || !current_)
        return;
    ClipboardGraphics graphics;
    for (CLVGraphic *graphic : front->orderedSelectedGraphics())
        if (std::shared_ptr<CLVGraphic> shared = graphic ? graphic->shared_from_this() : nullptr)
            graphics.push_back(std::move(shared));
    graphics = expandToIncludeContainedTextForCopy(graphics);
    if (graphics.empty())
        return;
    // Taken from the same expanded list as the dictionaries, and before any conversion, so the
    // icons show the graphics as they are in the drawing.
    const PlistArray iconImages = iconImageArrayForGraphics(front->document(), graphics);
    PlistArray dictionaries;
    for (const std::shared_ptr<CLVGraphic> &selected : graphics) {
        // What is written may be a converted graphic; when the conversion yields nothing the
        // selected one is used. The scale is still read from the selected graphic, which is the
        // one known to be on the drawing's layer.
        std::shared_ptr<CLVGraphic> graphic = selected;
        if (auto *conversion = selected->role<LibraryConversionRole>(); conversion && conversion->requiresLibraryConversion())
            if (std::shared_ptr<CLVGraphic> converted = conversion->convertForLibrary())
                graphic = std::move(converted);
        // The drawing scale of the graphic's layer travels with it.
        if (const CLVLayer *layer = selected->graphicLayer())
            graphic->setTravelingScaleDictionary(layer->clvScale().propertyListRepresentation());
        dictionaries.append(PlistValue(graphic->propertyListRepresentation()));
        // Without a conversion this is the drawing's own graphic, so the scale is taken off again
        // or it would stay on it and turn up in later property lists.
        graphic->setTravelingScaleDictionary(std::nullopt);
    }
    // With Shift the new graphics replace the content of the view's element; otherwise they are
    // pasted as new ones, with kNotFound for no particular position.
    if (addShiftKeyDown_)
        current_->replaceGraphicWithArrayOfPropertyLists(dictionaries, &iconImages, nullptr);
    else
        current_->pasteGraphicsWithArrayOfPropertyLists(dictionaries, &iconImages, kNotFound, nullptr);
}

void CLVLibPalette::useLibElementButtonAction()
{
    CLVDocumentController *front = mainDrawingController();
    if (!front || !current_)
        return;
    const std::optional<PlistDictionary> elements = current_->seletedLibraryGraphicElements();
    // The drawing's window comes forward even when there turns out to be nothing to place.
    if (QMainWindow *window = front->window())
        window->activateWindow();
    if (!elements || elements->isEmpty())
        return;
    if (GraphicPlacementRole *placement = front->graphicPlacement())
        placement->addGraphicsWithArrayOfPropertyLists(*elements);
}

// --- remove and its warning ----------------------------------------------------------------------------

bool CLVLibPalette::warningDue() const
{
    const std::optional<QDateTime> next =
        context_.delegate ? context_.delegate->fields().nextWarnLibNoUndoDeleteDate : std::nullopt;
    // Due without a date, or once the date has passed. A date set for 12:00:00 tomorrow gives
    // 86400 seconds now and no warning; at 12:00:01 tomorrow it gives -1 and the warning is back.
    return !next || QDateTime::currentDateTimeUtc().secsTo(*next) < 0;
}

// When the warning is due nothing is removed here: the sheet opens without blocking, and its OK
// does the removal.
void CLVLibPalette::removeLibElementButtonAction()
{
    if (warningDue()) {
        warnNoUndoForLibraryDelete();
        return;
    }
    removeSelectedAndMarkChanged();
}

void CLVLibPalette::removeSelectedAndMarkChanged()
{
    if (!current_)
        return;
    current_->removeSeletedLibraryElements();
    updateChangeCount();
    requestSyncPalette();
}

// The running program keeps the exact time, while the recorded state gets the date as text in the
// day style. No date records an empty value, which makes the warning due.
void CLVLibPalette::setNextWarnDate(std::optional<QDateTime> date)
{
    if (!context_.delegate)
        return;
    context_.delegate->fields().nextWarnLibNoUndoDeleteDate = date;
    context_.delegate->recordAppState(date ? PlistValue::string(stringFromDate(*date, kDateStyleDay)) : PlistValue(),
                                      QString::fromLatin1(kNextWarnLibNoUndoDeleteDateKey));
}

void CLVLibPalette::warnNoUndoForLibraryDelete()
{
    // Built once and then reused; as a child of the palette's window it goes with it.
    if (!warnLibDeleteWindow_) {
        auto *sheet = new QDialog(window());
        sheet->setObjectName(QStringLiteral("CLVLibDeleteWarning"));
        sheet->setWindowModality(Qt::WindowModal);
        auto *layout = new QVBoxLayout(sheet);
        auto *message = new QLabel(
            clvLocalizedString(QStringLiteral("Removing elements from a library cannot be undone.")), sheet);
        message->setWordWrap(true);
        layout->addWidget(message);
        neverShowAgainWarnLibDeleteButton_ = new QCheckBox(clvLocalizedString(QStringLiteral("Do not warn again")), sheet);
        todayShowAgainWarnLibDeleteButton_ =
            new QCheckBox(clvLocalizedString(QStringLiteral("Do not warn again today")), sheet);
        layout->addWidget(neverShowAgainWarnLibDeleteButton_);
        layout->addWidget(todayShowAgainWarnLibDeleteButton_);
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, sheet);
        layout->addWidget(buttons);
        QObject::connect(neverShowAgainWarnLibDeleteButton_, &QCheckBox::clicked, this,
                         [this](bool on) { neverShowAgainWarnLibDeleteAction(on); });
        QObject::connect(todayShowAgainWarnLibDeleteButton_, &QCheckBox::clicked, this,
                         [this](bool on) { todayShowAgainWarnLibDeleteAction(on); });
        QObject::connect(buttons, &QDialogButtonBox::accepted, this, [this] { okDeleteWarnLibDeleteAction(); });
        QObject::connect(buttons, &QDialogButtonBox::rejected, this, [this] { cancelDeleteWarnLibDeleteAction(); });
        warnLibDeleteWindow_ = sheet;
    }
    // Each opening starts afresh, with both boxes clear and no date set. A click on a box sets the
    // date at once; OK does not read the boxes.
    neverShowAgainWarnLibDeleteButton_->setChecked(false);
    todayShowAgainWarnLibDeleteButton_->setChecked(false);
    setNextWarnDate(std::nullopt);
    warnLibDeleteWindow_->open();
}

void CLVLibPalette::neverShowAgainWarnLibDeleteAction(bool on)
{
    // Far enough ahead to be never.
    setNextWarnDate(on ? std::optional<QDateTime>(QDateTime(QDate(4000, 12, 31), QTime(0, 0), Qt::UTC)) : std::nullopt);
}

void CLVLibPalette::todayShowAgainWarnLibDeleteAction(bool on)
{
    setNextWarnDate(on ? std::optional<QDateTime>(QDateTime::currentDateTimeUtc().addSecs(kLibWarnDaySeconds))
                       : std::nullopt);
}

void CLVLibPalette::okDeleteWarnLibDeleteAction()
{
    // The removal put off by removeLibElementButtonAction. The sheet is modal to the palette, so
    // the user could not change the selection in the meantime.
    if (current_)
        current_->removeSeletedLibraryElements();
    updateChangeCount();
    if (warnLibDeleteWindow_)
        warnLibDeleteWindow_->accept();
    requestSyncPalette();
}

void CLVLibPalette::cancelDeleteWarnLibDeleteAction()
{
    if (warnLibDeleteWindow_)
        warnLibDeleteWindow_->reject();
}

// --- closing ---------------------------------------------------------------------------------------------

void CLVLibPalette::windowClosed()
{
    // The flags go first: from here on syncs are dropped and another close event is not
    // questioned. The frame is recorded while the document is still attached.
    closing_ = true;
    weAreDoneBail_ = true;
    updateFrame();
    cleanForClose();
    // The document closes after this event, and lets this palette go with it.
    if (context_.closeDocument && document_)
        QTimer::singleShot(0, this, [this] {
            // Tested again, since libraryDocumentClosing may have let the document go before the
            // timer fires. The palette is the timer's context, so the call is dropped if the
            // palette is destroyed first.
            if (document_ && context_.closeDocument)
                context_.closeDocument(*document_);
        });
}

// Can be called repeatedly. Clearing the hosts keeps the add button and the views, which belong to
// the window, from calling a palette that is on its way out.
void CLVLibPalette::cleanForClose()
{
    if (notificationsOn_) {
        NotificationCenter::defaultCenter().removeObserver(this);
        if (MainWindows *main = panelServices().mainWindows)
            main->removeListener(mainWindowsListener_);
        notificationsOn_ = false;
    }
    if (addButton_)
        addButton_->setHostPalette(nullptr);
    if (iconView_)
        iconView_->cleanForClose();
    for (CLVLibPresentationView *view : presentationViews())
        view->setHostLibPalette(nullptr);
}

// The way out when the document goes first. The frame is recorded and the views are detached while
// the library can still be reached; only then is document_ cleared. The window is hidden rather
// than closed, so no close event asks the user again.
void CLVLibPalette::libraryDocumentClosing()
{
    weAreDoneBail_ = true;
    closing_ = true;
    if (windowHasLoaded())
        updateFrame();
    cleanForClose();
    current_ = nullptr;
    document_ = nullptr;
    if (windowHasLoaded())
        window()->hide();
}

} // namespace velloran
