// The settings window's default buttons, their marks, the borrowing of palettes and the named
// sets' actions.
#include "ui/preferences/CLVPreferencesPanel.h"

#include "foundation/LocalizedStrings.h"
#include "platform/UserDefaults.h"
#include "ui/WidgetTheme.h"
#include "ui/panels/toolbar/ToolbarImages.h"
#include "ui/preferences/CLVHijackedBackdropView.h"
#include "ui/preferences/CLVPrefPanelBackdropView.h"

#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>

namespace velloran {

namespace {

// Set while the window moves the borrowed palette itself, so that the palette's move is not
// taken for the user's.
bool movingBorrowedPalette = false;

// How far a reported place of the palette may lie from where the window put it and still be the
// window's own move: the window manager may report the frame's corner or the inside's, and may
// shift a window it decorates by its frame.
constexpr int kAttachSlack = 2;

// The slack holds for each axis by itself, not for the distance: with a slack of 2, (10, 10) and
// (12, 8) are near, (13, 10) and (10, 10) are not.
bool nearPoint(const QPoint &a, const QPoint &b, int slack)
{
    return std::abs(a.x() - b.x()) <= slack && std::abs(a.y() - b.y()) <= slack;
}

// The slack for one window: kAttachSlack plus the larger of the frame's top and left widths. A
// title bar of 28 and a left edge of 1 give 2 + 28 = 30; a window without a frame gives 2, and the
// 0 keeps the sum from falling below that.
int frameSlack(const QWidget &window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return kAttachSlack + std::max({inside.top() - frame.top(), inside.left() - frame.left(), 0});
}

// The veil's height: down to 6 below the toolbar.
constexpr int kVeilBelowToolbar = 6;

} // namespace

// --- buttons and marks ---------------------------------------------------------------------------

std::vector<QToolButton *> CLVPreferencesPanel::defaultButtons() const
{
    // The API button has no item index, so it is kept apart from itemButtons_ and put in second
    // place here. Entries can be null, so callers test each one.
    std::vector<QToolButton *> buttons;
    buttons.push_back(itemButtons_[0]);
    buttons.push_back(apiButton_);
    for (std::size_t index = 1; index < itemButtons_.size(); ++index)
        buttons.push_back(itemButtons_[index]);
    return buttons;
}

QToolButton *CLVPreferencesPanel::defaultButton(std::uint32_t code) const
{
    // The index is taken from the table's item rather than from the code passed in, so a code
    // unknown to the table gives null and never indexes the array.
    const DefaultsItem *item = defaultsItemOfCode(code);
    return item ? itemButtons_[item->code & kDefaultsItemIndexMask].data() : nullptr;
}

QStringList CLVPreferencesPanel::groupPaletteTitles() const
{
    // The titles come from the pop-up, not from the stored sets, so they are as fresh as the last
    // buildClassesMenu. Whoever changes a set has to rebuild the pop-up before asking for flags,
    // as syncPreferences does.
    QStringList titles;
    if (!classesDefaultsPopup)
        return titles;
    for (int i = 0; i < classesDefaultsPopup->count(); ++i) {
        const QString title = classesDefaultsPopup->itemText(i);
        if (title != prefSetsNoneTitle())
            titles.append(title);
    }
    return titles;
}

std::uint32_t CLVPreferencesPanel::defaultTargetWithFlags(std::uint32_t code) const
{
    // The namespace is spelled out because the plain name would find this method itself instead of
    // the free function that works out the flags.
    return velloran::defaultTargetWithFlags(code, groupPaletteTitles(), UserDefaults::standard());
}

void CLVPreferencesPanel::syncDefaultTargetFlags()
{
    // Read once for the whole loop, so that all items are judged against the same group.
    const QStringList titles = groupPaletteTitles();
    for (const DefaultsItem &item : defaultsItems())
        itemFlags_[item.code & kDefaultsItemIndexMask] = velloran::defaultTargetWithFlags(item.code, titles, UserDefaults::standard());
    // The backdrop keeps its own copy of the flags, so the new ones must be handed over before the
    // redraw is asked for.
    if (backdrop_) {
        backdrop_->setItemFlags(itemFlags_);
        backdrop_->invalidateButtonRect();
    }
}

void CLVPreferencesPanel::refreshDefaultButtons()
{
    if (!window_ || !backdrop_)
        return;
    const UserInterfaceTheme theme = widgetTheme(window_);
    // A button that does not exist or has no icon name is left as it is. One whose picture is
    // found also loses its text, which matters for the restore button below.
    auto setIcon = [&theme](QToolButton *button, const QString &name) {
        if (!button || name.isEmpty())
            return;
        if (const std::optional<QIcon> icon = toolbarIconNamed(theme, name, 0)) {
            button->setIcon(*icon);
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        } else {
            // Without its picture the button says what it is.
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    };
    QRectF all;
    for (const DefaultsItem &item : defaultsItems()) {
        const int index = int(item.code & kDefaultsItemIndexMask);
        QToolButton *button = itemButtons_[std::size_t(index)];
        setIcon(button, QString::fromLatin1(item.icon));
        // The theme and touch pad buttons never carry marks.
        const bool marked = index != 0 && index != 2 && button;
        // The buttons are measured in the backdrop's coordinates, and mapTo needs the backdrop to
        // be an ancestor of the button. An empty rectangle tells the backdrop to draw no marks,
        // whatever the item's flags say.
        const QRectF rect = marked ? QRectF(button->mapTo(backdrop_.data(), QPoint(0, 0)), QSizeF(button->size())) : QRectF();
        backdrop_->setItemRect(index, rect);
    }
    setIcon(apiButton_, QStringLiteral("Toolbar-API"));
    setIcon(restoreAllToFactoryButton, QStringLiteral("Toolbar-RestoreAllF"));
    // setIcon has just made this button show its icon alone; it keeps its title beside the
    // picture, so this line has to come after that call.
    restoreAllToFactoryButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (const QPointer<QToolButton> &button : groupButtons_)
        setIcon(button, button ? button->property("iconName").toString() : QString());
    // The frame goes round the buttons without marks and the API button too, so the union is made
    // over defaultButtons() and not over the rectangles set above.
    for (QToolButton *button : defaultButtons()) {
        if (button)
            all |= QRectF(button->mapTo(backdrop_.data(), QPoint(0, 0)), QSizeF(button->size()));
    }
    backdrop_->setButtonsRect(all);
    backdrop_->update();
}

// --- borrowing -----------------------------------------------------------------------------------

void CLVPreferencesPanel::setHijackedPanel(CLVPanel *panel)
{
    // Besides saving work, this ends nested calls: giveBackHijackedPanel clears hijackedPanel_
    // before it detaches, so a palette that answers by calling hijackedPanelDetaching gets no
    // further than here.
    if (panel == hijackedPanel_)
        return;
    // The old palette is handed back, and its veil taken down, before the new one is attached;
    // presentHijackBackgroundView would otherwise find the old veil and make none.
    if (hijackedPanel_)
        giveBackHijackedPanel();
    hijackedPanel_ = panel;
    if (panel && panel->window()) {
        // The palette is attached first, then its place is noted, then its events are watched.
        // somethingMoved compares later moves with attachedAt_, so the place has to be known
        // before the first event comes through.
        panel->attachToHijacker(*this);
        attachedAt_ = panel->window()->pos();
        panel->window()->installEventFilter(this);
        presentHijackBackgroundView();
    } else {
        // A palette that has no window cannot be borrowed, and the session ends up as if null had
        // been passed.
        hijackedPanel_ = nullptr;
    }
    // The list gets the settled value, which is null when the borrowing failed, and gets it before
    // syncPreferences rebuilds the pop-ups from the list.
    prefList_.setHijackedPanel(hijackedPanel_);
    syncPreferences();
    if (window_)
        window_->update();
}

void CLVPreferencesPanel::giveBackHijackedPanel()
{
    // The member is cleared before anything else happens, so that calls made back into this object
    // during the hand-back see no borrowed palette.
    CLVPanel *panel = hijackedPanel_;
    hijackedPanel_ = nullptr;
    if (veil_) {
        // The veil's own click can lead here through closeHijackSession, so the veil may still be
        // at work in the call chain. It is cut off from this object, hidden and deleted later
        // instead of at once, and veil_ is cleared so that a new veil can be made straight away.
        veil_->setHijackerWeak({});
        veil_->hide();
        veil_->deleteLater();
        veil_.clear();
    }
    if (!panel)
        return;
    // The events are let go before the detaching, so that the palette's move back to its own place
    // is not reported here as a move by the user.
    if (panel->windowHasLoaded() && panel->window())
        panel->window()->removeEventFilter(this);
    panel->detachFrom(*this);
}

void CLVPreferencesPanel::closeHijackSession()
{
    // Given back at once, rather than through the move the palette's return reports: the window
    // system may report that move late, or not at all when the palette does not move.
    setHijackedPanel(nullptr);
}

void CLVPreferencesPanel::hijackedPanelDetaching()
{
    // Ends the session from the palette's side. When the detaching was begun by
    // giveBackHijackedPanel, hijackedPanel_ is already null and this does nothing.
    setHijackedPanel(nullptr);
}

CLVHijackedBackdropView *CLVPreferencesPanel::veil() const
{
    return veil_;
}

void CLVPreferencesPanel::presentHijackBackgroundView()
{
    // One veil serves the session, so a second request keeps the one that stands.
    if (veil_ || !window_)
        return;
    auto *veil = new CLVHijackedBackdropView(window_);
    veil->setHijackerWeak([this] { closeHijackSession(); });
    // Over the window's controls below the toolbar; the toolbar stays free for the next button.
    const int top = topButtonView ? topButtonView->geometry().bottom() + kVeilBelowToolbar : 0;
    // A toolbar at 0 with a height of 60 has its last row at 59, so the veil starts at 65; in a
    // window 400 high it is 335 high. A window shorter than that start gives a height of 0, not a
    // negative one.
    veil->setGeometry(0, top, window_->width(), std::max(0, window_->height() - top));
    veil->show();
    veil->raise();
    veil_ = veil;
}

// Tells two moves apart: when the settings window moves, the borrowed palette is taken along; when
// the palette itself is moved, it is let go and the session ends. Other objects are ignored.
void CLVPreferencesPanel::somethingMoved(QObject *moved)
{
    if (!hijackedPanel_ || !hijackedPanel_->windowHasLoaded())
        return;
    QWidget *palette = hijackedPanel_->window();
    if (moved == window_.data()) {
        // Moving the palette can report its move at once, while this call is still running, and
        // the flag keeps that report from ending the session. A report that comes after the flag
        // is cleared is caught by the comparison with attachedAt_, which is why the new place is
        // noted here.
        movingBorrowedPalette = true;
        hijackedPanel_->positionAtAttachPoint();
        attachedAt_ = palette->pos();
        movingBorrowedPalette = false;
        return;
    }
    if (moved != palette || movingBorrowedPalette)
        return;
    // The window's own placing, reported late by the window system, is no move by the user.
    const int slack = frameSlack(*palette);
    // With a slack of 30 a report 20 away on both axes keeps the palette borrowed, and one 40 away
    // on either axis sets it free. Both the position and the frame's corner must have left the
    // noted place.
    if (nearPoint(palette->pos(), attachedAt_, slack) || nearPoint(palette->frameGeometry().topLeft(), attachedAt_, slack))
        return;
    // This has to come first: after setHijackedPanel(nullptr) the member no longer points to the
    // palette.
    hijackedPanel_->setVisibleWhenHijacked(true);
    setHijackedPanel(nullptr);
}

void CLVPreferencesPanel::raiseBorrowedPalette()
{
    if (!hijackedPanel_ || !hijackedPanel_->windowHasLoaded())
        return;
    // The palette goes up before the sheets, since the last window raised lies on top; the other
    // way round it would cover an open sheet.
    hijackedPanel_->window()->raise();
    // The window's own sheets stay above the palette.
    for (QDialog *sheet : window_->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
        if (sheet->isVisible())
            sheet->raise();
    }
}

// --- named sets ----------------------------------------------------------------------------------

namespace {

// The borrowed palette's default target as the named sets keep it: its class and stored form.
struct BorrowedDefault {
    QString className;
    PlistDictionary dictionary;
};

// Gives nothing when no palette is borrowed, when it has no default target, or when no item of the
// table leads to it. The class name comes from the table's item and not from the palette, so
// entries are written under the same name that setFromClass looks up.
std::optional<BorrowedDefault> borrowedDefault(CLVPanel *panel)
{
    if (!panel)
        return std::nullopt;
    std::optional<PlistDictionary> target = panel->defaultPanelTarget();
    if (!target)
        return std::nullopt;
    for (const DefaultsItem &item : defaultsItems()) {
        // Items with an empty palette class have no palette to compare and are passed over.
        if (item.paletteClass[0] && defaultsItemPanel(item.code) == panel)
            return BorrowedDefault{QString::fromLatin1(item.targetClass), std::move(*target)};
    }
    return std::nullopt;
}

} // namespace

QWidget *CLVPreferencesPanel::saveNameAttachWindow() const
{
    // While a palette is borrowed its window carries the name sheet; otherwise the settings window
    // does.
    if (hijackedPanel_ && hijackedPanel_->windowHasLoaded())
        return hijackedPanel_->window();
    return window_;
}

void CLVPreferencesPanel::namedDefaultsAction()
{
    // The placeholder needs no test here, because selectSet takes "None" as removing the choice.
    // The sync then refills the palette pop-up for the new group.
    prefList_.selectSet(defaultGroupPopup->currentText());
    syncPreferences();
    if (backdrop_)
        backdrop_->invalidateButtonRect();
}

void CLVPreferencesPanel::classSelectAction()
{
    const QString title = classesDefaultsPopup->currentText();
    if (title != prefSetsNoneTitle()) {
        // A title that leads to no item leaves the stored choice alone, and the sync below puts
        // the pop-up back to it.
        if (const DefaultsItem *item = defaultsItemOfCode(defaultsItemFromName(title, true)))
            prefList_.selectClass(QString::fromLatin1(item->targetClass));
    }
    syncPreferences();
}

void CLVPreferencesPanel::saveToGroupSetDefaultAction()
{
    // Tested before the sheet opens, so that no name is asked for when there is nothing to save.
    if (!borrowedDefault(hijackedPanel_))
        return;
    // The sheet is made at the first use and kept for later ones, and this panel is set as its
    // host once.
    if (!saveNamedDashPanel_) {
        saveNamedDashPanel_ = new CLVDashSaveNamed(window());
        saveNamedDashPanel_->setHostDashesPanel(this);
    }
    saveNamedDashPanel_->runSaveNamedDashWithTitle(clvLocalizedString(QStringLiteral("Default Group")));
}

void CLVPreferencesPanel::addCurrentDashWithName(const QString &name)
{
    if (name.isEmpty())
        return;
    // The default is read afresh instead of being kept from when the sheet was opened, so the
    // palette's present target is saved. If the palette has been given back meanwhile, nothing is
    // stored.
    if (const std::optional<BorrowedDefault> borrowed = borrowedDefault(hijackedPanel_)) {
        prefList_.addEntry(name, borrowed->className, borrowed->dictionary);
        // A group exists only through its entries, so the entry is added before the group is
        // chosen: classesMenu removes a choice that names no group.
        prefList_.selectSet(name);
    }
    syncPreferences();
}

void CLVPreferencesPanel::saveToClassDefaultAction()
{
    const std::optional<BorrowedDefault> borrowed = borrowedDefault(hijackedPanel_);
    const QString group = defaultGroupPopup->currentText();
    if (!borrowed || group.isEmpty())
        return;
    // With no group to save into, the name of a new one is asked for instead, and the entry is
    // made once the name is given.
    if (group == prefSetsNoneTitle()) {
        saveToGroupSetDefaultAction();
        return;
    }
    prefList_.addEntry(group, borrowed->className, borrowed->dictionary);
    // The palette just saved becomes the selected one of the palette pop-up, which the sync then
    // shows.
    prefList_.selectClass(borrowed->className);
    syncPreferences();
}

void CLVPreferencesPanel::deleteDefaultGroupAction()
{
    const QString group = defaultGroupPopup->currentText();
    if (group == prefSetsNoneTitle())
        return;
    // The list removes the choice of group together with the entries, and the sync that follows
    // makes the first remaining group the chosen one, or shows "None".
    prefList_.deleteDefaultGroup(group);
    syncPreferences();
}

void CLVPreferencesPanel::deleteTargetFromGroupAction()
{
    const QString title = classesDefaultsPopup->currentText();
    if (title == prefSetsNoneTitle())
        return;
    prefList_.deleteFromSetTarget(title);
    syncPreferences();
}

void CLVPreferencesPanel::setFromClass(const QString &title, std::uint32_t scope)
{
    if (title.isEmpty() || title == prefSetsNoneTitle())
        return;
    // The title is turned into the item's code, and the code into both the target class and the
    // palette. Either may be missing, and then the title is skipped.
    const std::uint32_t code = defaultsItemFromName(title, true);
    const DefaultsItem *item = defaultsItemOfCode(code);
    CLVPanel *panel = defaultsItemPanel(code);
    if (!item || !panel)
        return;
    const QString className = QString::fromLatin1(item->targetClass);
    // A palette without an entry in the chosen group is neither applied nor restored.
    const std::optional<PlistDictionary> entry = prefList_.chosenGroupEntry(className);
    if (!entry)
        return;
    // The entry goes to the palette only when the scope has the 0x10 bit. For another scope the
    // palette gets no dictionary, and the entry has served just as proof that the palette belongs
    // to the group.
    panel->useDefaults((scope & 0x10) ? entry : std::nullopt, scope);
    panel->requestSync();
}

void CLVPreferencesPanel::applyToGroup(std::uint32_t scope)
{
    // The titles are a list of their own, not a view of the pop-up, and the pop-up is rebuilt by
    // the one sync after the loop.
    for (const QString &title : groupPaletteTitles())
        setFromClass(title, scope);
    syncPreferences();
}

void CLVPreferencesPanel::resetGroupDefaultAction()
{
    // With a palette borrowed the action concerns that palette alone and runs without a question;
    // the alert below is for the whole group.
    if (hijackedPanel_) {
        hijackedPanel_->useCurrentForNewItemsButtonAction(std::nullopt);
        syncPreferences();
        return;
    }
    const QString informative = clvLocalizedString(QStringLiteral("This may alter the operation of Velloran.")) + QStringLiteral(" ")
                                + clvLocalizedString(QStringLiteral("This action cannot be undone.")) + QStringLiteral(" ")
                                + clvLocalizedString(QStringLiteral(
                                    "Selecting Apply All As Default will set the default setings of all parameter panels to "
                                    "the values from the saved preference set. These will be present when you quit and "
                                    "relaunch Velloran."));
    auto *box = new QMessageBox(QMessageBox::Warning, clvLocalizedString(QStringLiteral("Apply All As Default")),
                                clvLocalizedString(QStringLiteral("Apply All As Default")), QMessageBox::NoButton, window());
    box->setInformativeText(informative);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->addButton(clvLocalizedString(QStringLiteral("Cancel")), QMessageBox::RejectRole);
    QPushButton *apply = box->addButton(clvLocalizedString(QStringLiteral("Apply All As Default")), QMessageBox::AcceptRole);
    // open() returns at once, so the work is done in this handler. The box deletes itself on
    // closing, but it still exists when finished is sent, so the clicked button can be asked for.
    // Closing with Escape does not count as applying.
    connect(box, &QMessageBox::finished, this, [this, box, apply](int) {
        if (box->clickedButton() == apply)
            applyToGroup(0x22);
    });
    box->open();
}

} // namespace velloran
