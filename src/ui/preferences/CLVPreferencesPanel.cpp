// The settings window's life cycle and layout: made once, shown and closed by the menu command,
// closing the palettes that were showing while it shows.
#include "ui/preferences/CLVPreferencesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"
#include "ui/WidgetTheme.h"
#include "ui/frame/PaletteRoom.h"
#include "ui/frame/WindowFrames.h"
#include "ui/panels/CLVWindowController.h"
#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/preferences/CLVHijackedBackdropView.h"
#include "ui/preferences/CLVPrefPanelBackdropView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

// Builds the settings window on first request, toggles it from the menu command and undoes the
// side effects of showing it when it closes. showWindow() notes and closes the visible parameter
// palettes before it shows the window. Any way of closing ends as a Close event, which
// eventFilter() turns into windowClosing(), and that lets the borrowed palette go and shows the
// noted ones again. showing_ and panelStatesNoted_ keep the two halves paired. The build functions
// only create widgets and wire them to action methods; buildWindow() fills the popups once they
// all exist.
QComboBox *makePopup(QWidget *parent, const std::function<void()> &action)
{
    auto *popup = new QComboBox(parent);
    // activated is sent when the user picks an entry, even the one already current, but not when
    // code changes the index. Filling or syncing a popup therefore does not run its action. With
    // the popup itself as context, the connection ends when the popup is destroyed.
    QObject::connect(popup, &QComboBox::activated, popup, [action](int) { action(); });
    return popup;
}

} // namespace

// No widget is made here; that waits for the first call of window(). In services, showingChanged,
// arrowSelectTool, helpPages, sheets and runAutomationSheet may be empty: each is tested before it
// is used or before its button is enabled.
CLVPreferencesPanel::CLVPreferencesPanel(PreferencesPanelServices services)
    : services_(std::move(services)), prefList_(UserDefaults::standard())
{
}

// The borrowed palette goes back while the window still exists. The window has no parent widget,
// so nothing else would delete it. Deleting it in the destructor body also means that events sent
// during its destruction still find this object's members alive in eventFilter(). If the window
// was never built, the delete acts on null and does nothing.
CLVPreferencesPanel::~CLVPreferencesPanel()
{
    if (hijackedPanel_)
        giveBackHijackedPanel();
    delete window_.data();
}

// Builds on demand, so a caller gets a window even before the first showing. Code that must not
// cause a build, such as isVisible() and close(), tests window_ instead.
QWidget *CLVPreferencesPanel::window()
{
    if (!window_)
        buildWindow();
    return window_;
}

bool CLVPreferencesPanel::isVisible() const
{
    return window_ && window_->isVisible();
}

// The same command opens and closes. The choice rests on the real visibility of the widget, not on
// showing_.
void CLVPreferencesPanel::showCLVPreferencesAction()
{
    if (isVisible())
        close();
    else
        showWindow();
}

void CLVPreferencesPanel::showWindow()
{
    // The order counts: the window must exist before its controls can be synced, and the parameter
    // palettes are closed before a place is sought, so that they are no longer in the way. The
    // sync runs at every showing because the window is kept between showings and its controls
    // could have gone stale.
    QWidget *shown = window();
    turnPanelsOff();
    syncPreferences();
    // The first time, in the middle of the screen unless a palette that stays (a tool palette)
    // stands there; later where the user left it.
    if (!windowFrameIsKnown(*shown)) {
        // The size is settled before the frame is read, since the centring below takes half of the
        // frame's width and height.
        settleWindowSize(*shown);
        const QRect frame = windowFrame(*shown);
        const QScreen *screen = QGuiApplication::primaryScreen();
        // On an available area of 1920 by 1080 at the origin, center() is (959, 539); a frame of
        // 800 by 600 then gets its corner at (559, 239). Without a screen the frame's present
        // corner is used.
        const QPoint middle = screen ? screen->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2)
                                     : frame.topLeft();
        placeWindowFrame(*shown, frameCornerClearOfPalettes(*shown, middle));
    }
    shown->show();
    shown->raise();
    shown->activateWindow();
    // Set only after the window is shown; from here on a Close event counts as the end of this
    // showing.
    showing_ = true;
    if (services_.showingChanged)
        services_.showingChanged(true);
}

// Only asks the widget to close. The clean-up follows from the Close event, so the title bar's
// close button and this method take the same path.
void CLVPreferencesPanel::close()
{
    if (window_)
        window_->close();
}

void CLVPreferencesPanel::windowClosing()
{
    // Qt delivers a Close event even to a window that is already hidden, so this test limits the
    // clean-up to once per showing. The flag is cleared before the callback runs, which makes a
    // nested call return here.
    if (!showing_)
        return;
    showing_ = false;
    // The filter sees the Close event before the widget acts on it, so isVisible() can still be
    // true while this callback runs. A listener should go by the value passed.
    if (services_.showingChanged)
        services_.showingChanged(false);
    // The borrowed palette is let go before the noted windows are shown, so they come back when
    // this window holds no palette any more.
    setHijackedPanel(nullptr);
    turnPanelsBackOn();
}

// Remembers just the palettes it really closes, so one the user had hidden beforehand stays hidden
// afterwards. The list starts empty at each showing and the windows are held by guarded pointers.
void CLVPreferencesPanel::turnPanelsOff()
{
    // Every parameter palette made so far: one never made has no window to close.
    panelsTurnedOff_.clear();
    panelStatesNoted_ = true;
    for (CLVPanel *palette : CLVPanel::allParameterPanels()) {
        if (!palette->isPanelVisible())
            continue;
        panelsTurnedOff_.emplace_back(palette->window());
        palette->window()->close();
    }
}

void CLVPreferencesPanel::turnPanelsBackOn()
{
    // Without a matching turnPanelsOff() there is nothing to undo. An empty list is a valid note
    // too: it means that no palette was visible.
    if (!panelStatesNoted_)
        return;
    // Back where they were: a window keeps its place while hidden.
    for (const QPointer<QWidget> &shown : panelsTurnedOff_) {
        // A palette window destroyed in the meantime has become null and is skipped. Raising them
        // in list order leaves the last one noted on top.
        if (shown) {
            shown->show();
            shown->raise();
        }
    }
    panelsTurnedOff_.clear();
    panelStatesNoted_ = false;
}

// Watches without taking anything: each path returns false, so the window, the backdrop and the
// borrowed palette still handle their own events.
bool CLVPreferencesPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (window_ && watched == window_.data()) {
        switch (event->type()) {
        case QEvent::Close:
            windowClosing();
            break;
        case QEvent::Move:
            somethingMoved(watched);
            break;
        case QEvent::WindowActivate:
            if (backdrop_)
                backdrop_->setWindowIsMain(false);
            raiseBorrowedPalette();
            break;
        case QEvent::WindowDeactivate:
            if (backdrop_)
                backdrop_->setWindowIsMain(true);
            break;
        // Only presses that reach the window itself arrive here, such as those on empty space. A
        // button takes its own press, so clicking one does not switch the tool.
        case QEvent::MouseButtonPress:
            if (services_.arrowSelectTool)
                services_.arrowSelectTool();
            break;
        default:
            break;
        }
        return false;
    }
    // The event's kind first: while the backdrop is being destroyed its children's removals still
    // pass through here, and it is no longer a backdrop to compare with.
    if (event->type() == QEvent::Resize && backdrop_ && watched == backdrop_.data()) {
        refreshDefaultButtons();
        return false;
    }
    // window() is reached only after windowHasLoaded() has said yes. Moves of the borrowed palette
    // and moves of the settings window both end in somethingMoved(), which tells them apart by the
    // object passed.
    if (hijackedPanel_ && hijackedPanel_->windowHasLoaded() && watched == hijackedPanel_->window()
        && event->type() == QEvent::Move)
        somethingMoved(watched);
    return false;
}

// --- layout -------------------------------------------------------------------------------------

void CLVPreferencesPanel::buildWindow()
{
    auto *top = new QWidget(nullptr, Qt::Window);
    // Held before any child is built, so a call of window() during the build finds this widget and
    // does not start a second one.
    window_ = top;
    top->setObjectName(QStringLiteral("CLVPreferences"));
    // Closing it while no drawing is open is no quit.
    top->setAttribute(Qt::WA_QuitOnClose, false);
    top->setWindowTitle(clvLocalizedString(QStringLiteral("Settings")));
    setWidgetTheme(*top, services_.theme);
    auto *layout = new QVBoxLayout(top);
    layout->addWidget(buildToolbar(top));
    layout->addWidget(buildGroups(top));
    auto *middle = new QHBoxLayout;
    middle->addWidget(buildOptions(top));
    middle->addWidget(buildCopyPaste(top));
    layout->addLayout(middle);
    auto *bottom = new QHBoxLayout;
    restoreAllToFactoryButton = new QToolButton(top);
    restoreAllToFactoryButton->setText(clvLocalizedString(QStringLiteral("Restore All To Factory")));
    restoreAllToFactoryButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    restoreAllToFactoryButton->setToolTip(clvLocalizedString(QStringLiteral("Restore All To Factory")));
    connect(restoreAllToFactoryButton, &QToolButton::clicked, this, [this] { restoreAllToFactoryAction(); });
    bottom->addWidget(restoreAllToFactoryButton);
    bottom->addStretch();
    for (const auto &[label, page] : {std::pair{"Help", "preferencesHelp.htm"}, std::pair{"Copy and Paste Help", "copyPasteOrder.htm"}}) {
        auto *help = new QToolButton(top);
        help->setText(clvLocalizedString(QString::fromLatin1(label)));
        // The page name is copied into a QString owned by the lambda, which outlives the loop
        // variable. Only the label is localized; the page is passed on as written.
        connect(help, &QToolButton::clicked, this, [this, page = QString::fromLatin1(page)] {
            if (services_.helpPages)
                (void)openHelpPage(services_.helpPages, page);
        });
        bottom->addWidget(help);
    }
    layout->addLayout(bottom);
    // Needs the popups made by buildGroups() and buildOptions(), so it has to follow them.
    fillPopups();
    // Installed after the layout is put together. The backdrop needs a filter of its own because
    // its Resize events are not sent to the window.
    top->installEventFilter(this);
    backdrop_->installEventFilter(this);
    // The buttons take their pictures first: a button still without one is as wide as its text,
    // and the window would be sized to those texts.
    refreshDefaultButtons();
    top->adjustSize();
    // Repeated for the size just set: Qt holds back the Resize event of a hidden widget until it
    // is shown, so the filter has not refreshed the buttons yet.
    refreshDefaultButtons();
}

// Makes one button for each entry of defaultsItems() plus the API button. An entry with a palette
// class borrows that palette on a click; one without opens a settings sheet. Buttons that cannot
// work are kept but disabled, so the grid keeps its shape.
QWidget *CLVPreferencesPanel::buildToolbar(QWidget *parent)
{
    topButtonView = new QWidget(parent);
    auto *outer = new QVBoxLayout(topButtonView);
    outer->setContentsMargins(0, 0, 0, 0);
    backdrop_ = new CLVPrefPanelBackdropView(topButtonView);
    outer->addWidget(backdrop_);
    auto *grid = new QGridLayout(backdrop_);
    grid->setContentsMargins(14, 14, 14, 14);
    grid->setSpacing(2);
    auto makeButton = [this](const QString &title, const QString &tip) {
        auto *button = new QToolButton(backdrop_);
        button->setAutoRaise(true);
        button->setText(title);
        button->setToolTip(tip);
        button->setIconSize(QSize(32, 32));
        button->setFixedSize(44, 44);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        return button;
    };
    for (const DefaultsItem &item : defaultsItems()) {
        // The low part of the code, cut out by the mask, picks the slot in itemButtons_. It is not
        // checked against the size there, so a new entry needs an index that fits.
        const int index = int(item.code & kDefaultsItemIndexMask);
        const QString title = clvLocalizedString(QString::fromLatin1(item.title));
        QString tip = item.toolTip[0] ? clvLocalizedString(QString::fromLatin1(item.toolTip)) : title;
        QToolButton *button = makeButton(title, tip);
        itemButtons_[std::size_t(index)] = button;
        const std::uint32_t code = item.code;
        if (item.paletteClass[0]) {
            // The palette is looked up at the click, not while the toolbar is built, and a null
            // result leaves things as they are.
            connect(button, &QToolButton::clicked, this, [this, code] {
                if (CLVPanel *panel = defaultsItemPanel(code))
                    setHijackedPanel(panel);
            });
            if (!registeredPalette(QString::fromLatin1(item.paletteClass))) {
                button->setEnabled(false);
                button->setToolTip(title + QStringLiteral("\n") + paletteNotInThisVersionReason());
            }
        } else {
            // Index 0, 1 and 2 have their own sheets and any other index falls to TextBubbles, so
            // an added sheet entry needs its own case here.
            const SettingsSheet sheet = index == 0   ? SettingsSheet::Theme
                                        : index == 1 ? SettingsSheet::Cursor
                                        : index == 2 ? SettingsSheet::Trackpad
                                                     : SettingsSheet::TextBubbles;
            connect(button, &QToolButton::clicked, this, [this, sheet] { openSheet(sheet); });
            button->setEnabled(services_.sheets && services_.sheets->hasSettingsSheet(sheet));
        }
    }
    apiButton_ = makeButton(clvLocalizedString(QStringLiteral("API")), clvLocalizedString(QStringLiteral("API")));
    connect(apiButton_, &QToolButton::clicked, this, [this] { apiSettingsPreferencesAction(); });
    apiButton_->setEnabled(static_cast<bool>(services_.runAutomationSheet));
    const std::vector<QToolButton *> buttons = defaultButtons();
    constexpr int kPerRow = 14;
    // Fills rows of 14 in the order of defaultButtons(): number 13 lands in row 0, column 13, and
    // number 14 starts row 1 at column 0.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        grid->addWidget(buttons[i], int(i) / kPerRow, int(i) % kPerRow);
    return topButtonView;
}

QWidget *CLVPreferencesPanel::buildGroups(QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Default Group")), row));
    defaultGroupPopup = makePopup(row, [this] { namedDefaultsAction(); });
    classesDefaultsPopup = makePopup(row, [this] { classSelectAction(); });
    layout->addWidget(defaultGroupPopup);
    layout->addWidget(classesDefaultsPopup);
    struct GroupButton {
        const char *icon;
        const char *tip;
        std::function<void()> action;
    };
    // The lambdas read the popup's text when clicked, so they act on the class chosen at that
    // moment. The array is local, but connect() copies each function and the buttons keep working
    // after it is gone.
    const GroupButton groupButtons[] = {
        {"Toolbar-SettingsSave", "New group with selection.", [this] { saveToGroupSetDefaultAction(); }},
        {"Toolbar-SettingsSave", "Add parameter set to the group.", [this] { saveToClassDefaultAction(); }},
        {"Toolbar-SettingsTrash", "Delete group.", [this] { deleteDefaultGroupAction(); }},
        {"Toolbar-SettingsTrash", "Remove parameter set from group.", [this] { deleteTargetFromGroupAction(); }},
        {"Toolbar-SettingsSet2", "Apply selection to current defaults.",
         [this] { setFromClass(classesDefaultsPopup->currentText(), 0x12); }},
        {"Toolbar-SettingsSet1", "Apply target to permanent and current defaults.",
         [this] { setFromClass(classesDefaultsPopup->currentText(), 0x12); }},
        {"Toolbar-SettingsSet2", "Apply group to current defaults.", [this] { applyToGroup(0x11); }},
        {"Toolbar-SettingsSet1", "Apply group to permanent and current defaults.", [this] { applyToGroup(0x11); }},
        {"Toolbar-SettingsRestore1", "Target restore current to factory.",
         [this] { setFromClass(classesDefaultsPopup->currentText(), 0x21); }},
        {"Toolbar-SettingsRestore2", "Target restore permanent to factory.",
         [this] { setFromClass(classesDefaultsPopup->currentText(), 0x22); }},
        {"Toolbar-SettingsRestore1", "Group restore current to factory.", [this] { applyToGroup(0x21); }},
        {"Toolbar-SettingsRestore2", "Group restore permanent to factory.", [this] { resetGroupDefaultAction(); }},
    };
    for (const GroupButton &spec : groupButtons) {
        auto *button = new QToolButton(row);
        button->setAutoRaise(true);
        // Only the picture's name is stored here. Until an icon is set, Qt draws the text even in
        // the icon-only style, which is why buildWindow() refreshes the buttons before it sizes
        // the window.
        button->setProperty("iconName", QString::fromLatin1(spec.icon));
        button->setToolTip(clvLocalizedString(QString::fromLatin1(spec.tip)));
        button->setText(button->toolTip());
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(button, &QToolButton::clicked, this, spec.action);
        layout->addWidget(button);
        groupButtons_.emplace_back(button);
    }
    layout->addStretch();
    return row;
}

QWidget *CLVPreferencesPanel::buildOptions(QWidget *parent)
{
    auto *box = new QGroupBox(clvLocalizedString(QStringLiteral("Options")), parent);
    auto *form = new QFormLayout(box);
    newDrawingsPopup = makePopup(box, [this] { newDrawingsAction(); });
    newDrawingsSetButton = new QToolButton(box);
    newDrawingsSetButton->setText(clvLocalizedString(QStringLiteral("Set")));
    connect(newDrawingsSetButton, &QToolButton::clicked, this, [this] { newDrawingsSetAction(); });
    positionSubmenu = new QMenu(clvLocalizedString(QStringLiteral("View")), box);
    auto *positionButton = new QToolButton(box);
    positionButton->setText(positionSubmenu->title());
    positionButton->setMenu(positionSubmenu);
    // The button has no action of its own, so a plain click opens the menu at once.
    positionButton->setPopupMode(QToolButton::InstantPopup);
    auto *newDrawingsRow = new QHBoxLayout;
    newDrawingsRow->addWidget(newDrawingsPopup);
    newDrawingsRow->addWidget(positionButton);
    newDrawingsRow->addWidget(newDrawingsSetButton);
    form->addRow(clvLocalizedString(QStringLiteral("New Drawings")), newDrawingsRow);
    performAtDoubleClickPopup = makePopup(box, [this] { performAtDoubleClickAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Double Click")), performAtDoubleClickPopup);
    moveImagePopup = makePopup(box, [this] { moveImageAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Move Image")), moveImagePopup);
    groupEditPopup = makePopup(box, [this] { groupEditAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Group Edit")), groupEditPopup);
    circlesAndSquaresPopup = makePopup(box, [this] { circlesAndSquaresPopupAction(); });
    circlesAndSquaresPopup->setToolTip(clvLocalizedString(QStringLiteral("Specify drawing sequence")));
    form->addRow(clvLocalizedString(QStringLiteral("Circles and Squares")), circlesAndSquaresPopup);
    svgPixelsPopup = makePopup(box, [this] { svgPixelsPopupAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("SVG")), svgPixelsPopup);
    windowTabsPopup = makePopup(box, [this] { windowsTabbingModeAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Window Tabs")), windowTabsPopup);
    toolbarColorListPopup = makePopup(box, [this] { toolbarColorListAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Toolbar Colors")), toolbarColorListPopup);
    toolTipSecondsText = new QSpinBox(box);
    toolTipSecondsText->setRange(0, 3600);
    toolTipSecondsText->setToolTip(QStringLiteral("%1 \n %2").arg(
        clvLocalizedString(QStringLiteral("Set to zero to use System default.")),
        clvLocalizedString(QStringLiteral("Change then Quit and Restart."))));
    // editingFinished comes on Return or when the field loses focus. Typing 120 thus runs the
    // action once with 120, not also with 1 and 12 on the way.
    connect(toolTipSecondsText, &QSpinBox::editingFinished, this, [this] { toolTipTextAction(); });
    form->addRow(clvLocalizedString(QStringLiteral("Tool Tip Delay")), toolTipSecondsText);
    return box;
}

QWidget *CLVPreferencesPanel::buildCopyPaste(QWidget *parent)
{
    auto *box = new QGroupBox(clvLocalizedString(QStringLiteral("Copy and Paste")), parent);
    auto *grid = new QGridLayout(box);
    const char *headings[] = {"", "Copy Order", "Copy", "Paste", "Paste Order"};
    for (int column = 0; column < 5; ++column)
        grid->addWidget(new QLabel(clvLocalizedString(QString::fromLatin1(headings[column])), box), 0, column);
    const char *forms[] = {"TIFF", "PDF", "Rich Text", "Plain Text"};
    // The form number is both the slot in the four control arrays and the argument given to the
    // update methods; the grid row is one higher because of the headings. PDF is form 1 in row 2.
    // Reordering the names would therefore change which form each control acts on.
    for (int form = 0; form < 4; ++form) {
        const int row = form + 1;
        grid->addWidget(new QLabel(clvLocalizedString(QString::fromLatin1(forms[form])), box), row, 0);
        auto *copyOrder = new QSpinBox(box);
        auto *pasteOrder = new QSpinBox(box);
        // The fields take any number, so that an order out of range is refused with the held one shown again.
        for (QSpinBox *field : {copyOrder, pasteOrder})
            field->setRange(-99, 99);
        connect(copyOrder, &QSpinBox::editingFinished, this, [this, copyOrder, form] { updateCopyOrder(copyOrder->value(), form); });
        connect(pasteOrder, &QSpinBox::editingFinished, this,
                [this, pasteOrder, form] { updatePasteOrder(pasteOrder->value(), form); });
        auto *include = new QCheckBox(box);
        auto *accept = new QCheckBox(box);
        // clicked, unlike toggled, is not sent when code sets the check mark, so showing a stored
        // value does not write it back.
        connect(include, &QCheckBox::clicked, this, [this, form](bool on) { setCopyInclude(on, form); });
        connect(accept, &QCheckBox::clicked, this, [this, form](bool on) { setPasteAccept(on, form); });
        copyOrderText[std::size_t(form)] = copyOrder;
        copyIncludeButton[std::size_t(form)] = include;
        pasteAcceptButton[std::size_t(form)] = accept;
        pasteOrderText[std::size_t(form)] = pasteOrder;
        grid->addWidget(copyOrder, row, 1);
        grid->addWidget(include, row, 2);
        grid->addWidget(accept, row, 3);
        grid->addWidget(pasteOrder, row, 4);
    }
    copyDPIText = new QSpinBox(box);
    // Zero and negative numbers get through the field, so copyDPITextAction() receives them as
    // typed and has to deal with them.
    copyDPIText->setRange(-100000, 100000);
    connect(copyDPIText, &QSpinBox::editingFinished, this, [this] { copyDPITextAction(); });
    grid->addWidget(new QLabel(clvLocalizedString(QStringLiteral("Copy DPI")), box), 5, 0);
    grid->addWidget(copyDPIText, 5, 1);
    return box;
}

} // namespace velloran
