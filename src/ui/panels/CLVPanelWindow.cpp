// The palette's window in the application: opening and closing it links the palette to the main
// drawing, its forms, its option buttons, the height the palette states keep, and the hijack by
// the settings window.
#include "ui/panels/CLVPanel.h"

#include "canvas/CLVDocumentController.h"
#include "model/document/CLVDocument.h"
#include "model/hosts/GraphicViewHost.h"
#include "platform/NotificationCenter.h"
#include "ui/context/MainWindows.h"
#include "ui/panels/CLVOptionButton.h"

#include "foundation/LocalizedStrings.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QWidget>

#include <cmath>

namespace velloran {

namespace {

// The distance from the hijacker's top edge to the palette's.
constexpr double kHijackAttachDrop = 128;

// The client area, without the window manager's title bar, which is the measure setGeometry()
// takes. A frame saved here in attachToHijacker() therefore goes back unchanged in detachFrom().
Rect panelWindowFrame(const QWidget &window)
{
    const QRect frame = window.geometry();
    return {{double(frame.x()), double(frame.y())}, {double(frame.width()), double(frame.height())}};
}

} // namespace

// --- the main drawing -------------------------------------------------------------------------------

std::shared_ptr<CLVDocument> CLVPanel::mainWindowDocumentOf(const MainWindows *windows)
{
    // Each link may be missing, so the chain passes null along. A document that is shutting down
    // also counts as none, which keeps the palette from taking hold of one that is going away.
    const CLVDocumentController *controller = windows ? windows->mainController() : nullptr;
    CLVDocument *document = controller ? controller->document() : nullptr;
    if (!document || document->shuttingDown())
        return nullptr;
    // Works only for a document that a shared_ptr already owns; otherwise shared_from_this()
    // throws.
    return document->shared_from_this();
}

// Reached through the listener that setShowPanelForWindowOpen() installs, so it follows the main
// window only while the palette is open.
void CLVPanel::mainWindowChanged(const std::shared_ptr<CLVDocument> &document)
{
    setMainWindowDocument(document);
    // A held palette stays in front of the window that holds it.
    if (hijacker_ && windowHasLoaded())
        window()->raise();
}

void CLVPanel::setShowPanelForWindowOpen(bool open)
{
    // One opening can be reported twice: in attachToHijacker(), show() raises a Show event that
    // eventFilter() handles, and the explicit call follows. Without this test the second report
    // would add another listener and overwrite the first one's number, so that the first could
    // never be removed.
    if (open == openForWindow_)
        return;
    openForWindow_ = open;
    if (open) {
        if (followsMainWindow())
            setInspectingDocument(mainWindowDocument());
        if (MainWindows *windows = panelServices().mainWindows) {
            // The callback holds a bare pointer to this palette and ignores the controller it is
            // given, asking for the main document afresh. A held palette is told too, even if it
            // doesn't follow the main window, so that it can be raised again.
            mainWindowListener_ = windows->addListener([this](CLVDocumentController *) {
                if (followsMainWindow() || hijacked())
                    mainWindowChanged(mainWindowDocument());
            });
        }
        invalidateFineScaleView();
        requestSync();
    } else {
        if (MainWindows *windows = panelServices().mainWindows; windows && mainWindowListener_)
            windows->removeListener(mainWindowListener_);
        // Zero stands for no listener, which is what the test above relies on.
        mainWindowListener_ = 0;
        if (followsMainWindow())
            setInspectingDocument(nullptr);
    }
    // The Window menu's check mark of the palette follows at the next preparation.
    if (const std::shared_ptr<CLVDocument> document = mainWindowDocument()) {
        if (DocumentControllerHost *controller = document->graphicController()) {
            if (GraphicViewHost *view = controller->graphicView())
                view->prepareMenus();
        }
    }
}

// A user's opening unfurls a normal palette where it stands, while a program's opening places it
// with positionPanel() and leaves its height alone. A mini palette opened by the user gets
// neither.
void CLVPanel::showWindow(bool byUser)
{
    QWidget *panel = window();
    if (!panel)
        return;
    if (byUser)
        clearPendingWindowShade();
    if (byUser && panelForm() == kPanelFormNormal) {
        if (isFurled())
            unfurl();
    } else if (!byUser) {
        positionPanel();
    }
    panel->show();
    panel->raise();
    // Needed although eventFilter() records on Show as well: a window that is already visible gets
    // no Show event from show().
    recordPanelStates();
}

void CLVPanel::windowWasMade(QWidget *window)
{
    // Without this filter the window's Show and Hide events would not reach eventFilter(), and
    // neither the listener nor a holder would be released on closing.
    window->installEventFilter(this);
}

bool CLVPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (windowHasLoaded() && watched == window()) {
        if (event->type() == QEvent::Show) {
            setShowPanelForWindowOpen(true);
            // Minimising also sends a Hide event, but Qt still reports such a window as visible,
            // so it doesn't count as closing.
            recordPanelStates();
        } else if (event->type() == QEvent::Hide && !window()->isVisible()) {
            setShowPanelForWindowOpen(false);
            // Kept in a local because hijackedPanelDetaching() may clear hijacker_ by calling
            // detachFrom() itself.
            if (CLVHijacker *holder = hijacker_) {
                holder->hijackedPanelDetaching();
                // The hijacker may already have let go.
                if (hijacker_)
                    detachFrom(*holder);
            }
            recordPanelStates();
        }
    }
    // The filter only watches; whether an event is consumed is left to the base class.
    return CLVWindowController::eventFilter(watched, event);
}

// --- option buttons -------------------------------------------------------------------------------------

QWidget *CLVPanel::makeOptionButtons(QWidget *parent)
{
    // The row owns its layout and both buttons through Qt's parent links. The two button fields
    // are plain pointers that last no longer than the row.
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const QString suffix =
        QStringLiteral("\n") + clvLocalizedString(QStringLiteral("Use CMD key (click then slide) to make permanent."));
    defaultButton_ = new CLVOptionButton(clvLocalizedString(QStringLiteral("Default")), row);
    defaultButton_->setAlternateTitle(QStringLiteral("Factory"));
    defaultButton_->setToolTip(clvLocalizedString(QStringLiteral("Use the default for new items.")) + suffix);
    currentButton_ = new CLVOptionButton(clvLocalizedString(QStringLiteral("Current")), row);
    currentButton_->setAlternateTitle(clvLocalizedString(QStringLiteral("Current")) + QStringLiteral("*"));
    currentButton_->setToolTip(clvLocalizedString(QStringLiteral("Use the current values for new items.")) + suffix);
    layout->addWidget(defaultButton_);
    layout->addWidget(currentButton_);
    // The handler runs after the click, so it takes the modifier keys the button noted; 0, no
    // modifiers, stands in when none were noted.
    QObject::connect(defaultButton_, &QPushButton::clicked, this,
                     [this] { useDefaultForNewItemsButtonAction(defaultButton_->lastModifierFlags().value_or(0)); });
    QObject::connect(currentButton_, &QPushButton::clicked, this,
                     [this] { useCurrentForNewItemsButtonAction(currentButton_->lastModifierFlags().value_or(0)); });
    return row;
}

// --- forms -------------------------------------------------------------------------------------------------

QString CLVPanel::nameWithPanelForm(std::int32_t form)
{
    if (form == kPanelFormNormal)
        return QStringLiteral("Normal");
    if (form == kPanelFormMini)
        return QStringLiteral("Mini");
    return {};
}

std::int32_t CLVPanel::panelFormWithName(const QString &name)
{
    // The match is exact. An unknown or empty name falls back to the normal form, while
    // nameWithPanelForm() gives an empty string for an unknown form.
    return name == QLatin1String("Mini") ? kPanelFormMini : kPanelFormNormal;
}

void CLVPanel::registerForm()
{
    // Observers tell palettes apart by layout name, so a palette without one posts nothing.
    const QString layoutName = paletteLayoutName();
    if (layoutName.isEmpty())
        return;
    PlistDictionary info;
    info.insert(QString::fromLatin1(kPaletteFormLayoutNameKey), PlistValue::string(layoutName));
    info.insert(QString::fromLatin1(kPaletteFormKey), PlistValue::integer(panelForm()));
    NotificationCenter::defaultCenter().postNotificationName(QString::fromLatin1(kPaletteFormChangedNotification), this, info);
}

void CLVPanel::changeForm()
{
    // A palette with a single form returns itself here, and there is nothing to switch.
    CLVPanel &other = otherController();
    if (&other == this)
        return;
    // Asks for the window only if it has been loaded, and reads its corner before closing it.
    // Closing also runs the Hide branch of eventFilter().
    QWidget *panel = windowHasLoaded() ? window() : nullptr;
    const bool hadFrame = panel != nullptr;
    const QPoint topLeft = panel ? panel->pos() : QPoint();
    if (panel)
        panel->close();
    other.registerForm();
    other.repositionControlSet();
    QWidget *otherWindow = other.window();
    if (!otherWindow)
        return;
    // Both forms share the top-left corner.
    other.showWindow(false);
    // Must follow showWindow(false), whose positionPanel() would otherwise override the corner.
    if (hadFrame)
        otherWindow->move(topLeft);
    if (other.currentDividerSlot() != kDividerSlotNotFound)
        other.setToHeight(other.heightWithDividerSlot(other.currentDividerSlot()));
    other.invalidateFineScaleView();
    requestSync();
}

// --- height ------------------------------------------------------------------------------------------------

double CLVPanel::grabPanelHeight() const
{
    // Zero means full height. With a full height of 400, a palette at 250 gives 250 and one at 400
    // gives 0; setPanelHeight() ignores 0, so the pair leaves a full palette as it is.
    const double height = panelHeight();
    return height < fullPanelHeight() ? height : 0;
}

void CLVPanel::setPanelHeight(double height)
{
    if (height > 0 && height < fullPanelHeight())
        setToHeight(height);
}

// --- hijack ------------------------------------------------------------------------------------------------

void CLVPanel::attachToHijacker(CLVHijacker &holder)
{
    QWidget *panel = window();
    if (!panel)
        return;
    // Runs before the frame is read, so the frame given back later is the unfurled one.
    unfurl();
    restoreFrame_ = panelWindowFrame(*panel);
    // Set before positionAtAttachPoint(), which does nothing without a holder. Visibility is
    // likewise noted before show() below changes it.
    hijacker_ = &holder;
    visibleWhenHijacked_ = panel->isVisible();
    positionAtAttachPoint();
    if (!panel->isVisible()) {
        // Shown by the hijacker, in front of its window.
        panel->show();
        setShowPanelForWindowOpen(true);
    }
    panel->raise();
}

void CLVPanel::positionAtAttachPoint()
{
    if (!hijacker_ || !windowHasLoaded())
        return;
    QWidget *holderWindow = hijacker_->hijackerWindow();
    QWidget *panel = window();
    if (!holderWindow || !panel)
        return;
    // In y-down screen coordinates: the palette's top edge 128 below the hijacker's top edge.
    const QRect holder = holderWindow->frameGeometry();
    // Centres the palette on its holder: a holder at x 100 and 800 wide with a palette 300 wide
    // gives 100 + 400 - 150 = 350.
    const double x = holder.x() + holder.width() * 0.5 - panel->frameGeometry().width() * 0.5;
    const double y = holder.y() + kHijackAttachDrop;
    panel->move(int(std::lround(x)), int(std::lround(y)));
}

void CLVPanel::detachFrom(CLVHijacker &holder)
{
    if (hijacker_ != &holder)
        return;
    // Cleared before the close below, whose Hide event would otherwise find a holder in
    // eventFilter() and detach a second time.
    hijacker_ = nullptr;
    QWidget *panel = windowHasLoaded() ? window() : nullptr;
    if (!panel)
        return;
    // Lets the focused field handle its loss of focus before the window moves or closes.
    if (QWidget *focus = panel->focusWidget())
        focus->clearFocus();
    panel->setGeometry(int(restoreFrame_.origin.x), int(restoreFrame_.origin.y), int(restoreFrame_.size.width),
                       int(restoreFrame_.size.height));
    // A palette that was closed before it was taken is closed again. When the detaching comes from
    // a Hide event the window is already invisible, so this is skipped.
    if (!visibleWhenHijacked_ && panel->isVisible())
        panel->close();
}

} // namespace velloran
