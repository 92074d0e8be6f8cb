/*
 * Carries out small interface jobs: putting questions and alerts to the user, beeping, listing
 * sounds, dimming titles and setting menu images. The question, alert and beep helpers call the
 * function they are given and fall back to Qt's message box or beep when it is empty. listSounds
 * reads the folders for loadSoundsPopUp, which changes the widget only once a listing has
 * succeeded. The sound player is the only state kept between calls.
 */
#include "ui/ControlTouches.h"

#include "platform/CanberraSoundPlayer.h"

#include "foundation/LocalizedStrings.h"
#include "foundation/PlatformUtilities.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <vector>

namespace velloran {

namespace {

// A sound folder with more entries than this is read only this far.
constexpr qsizetype kMaxSoundFolderEntries = 4096;

void controlTouchesShowAlert(const AlertPresenter &presenter, const QString &message)
{
    if (presenter) {
        presenter(message);
        return;
    }
    // exec runs a nested event loop, so the caller resumes only after the user has dismissed the
    // box.
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok);
    box.exec();
}

QMessageBox::Icon controlTouchesQuestionIcon(AlertQuestion::Style style)
{
    switch (style) {
    case AlertQuestion::Style::Warning:
        return QMessageBox::Warning;
    case AlertQuestion::Style::Critical:
        return QMessageBox::Critical;
    case AlertQuestion::Style::Informational:
        break;
    }
    return QMessageBox::Information;
}

} // namespace

void askQuestionThrough(const QuestionPresenter &presenter, QWidget *window, const AlertQuestion &question, AlertAnswer answer)
{
    if (presenter)
        presenter(window, question, std::move(answer));
    else
        askQuestion(window, question, std::move(answer));
}

void askQuestion(QWidget *window, const AlertQuestion &question, AlertAnswer answer)
{
    // Allocated on the heap because open() returns at once and the box must outlive this call;
    // WA_DeleteOnClose frees it afterwards.
    auto *box = new QMessageBox(controlTouchesQuestionIcon(question.style), QString(), question.message,
                                QMessageBox::NoButton, window);
    box->setInformativeText(question.informativeText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // All buttons get the same role, so only their pointers tell them apart. They are kept in the
    // order of the titles to turn the clicked one into its index.
    std::vector<QAbstractButton *> buttons;
    const QStringList titles = question.buttons.isEmpty() ? QStringList{clvLocalizedString(QStringLiteral("OK"))}
                                                          : question.buttons;
    for (const QString &title : titles)
        buttons.push_back(box->addButton(title, QMessageBox::AcceptRole));
    // The answer is read from the button clicked: a box closed any other way answers the last
    // button, which is the cancelling one where there is one.
    QObject::connect(box, &QMessageBox::finished, box, [box, buttons, answer = std::move(answer)](int) {
        if (!answer)
            return;
        // With three buttons, clicking the second answers 1, and closing the box without a click
        // answers 2. The list holds at least the OK button, so the index is never negative.
        const auto found = std::find(buttons.begin(), buttons.end(), box->clickedButton());
        answer(found == buttons.end() ? int(buttons.size()) - 1 : int(found - buttons.begin()));
    });
    if (window)
        box->setWindowModality(Qt::WindowModal);
    box->open();
}

void beepThrough(const std::function<void()> &beep)
{
    if (beep)
        beep();
    else
        QApplication::beep();
}

QStringList defaultSoundFolders()
{
    return {QStringLiteral("/usr/share/sounds"), QDir::homePath() + QStringLiteral("/.local/share/sounds")};
}

SoundPlayer &systemSoundPlayer()
{
    // The folder list is fixed when the first call constructs the player; later calls return the
    // same object.
    static CanberraSoundPlayer player(defaultSoundFolders());
    return player;
}

SoundsListing listSounds(const QStringList &folders)
{
    SoundsListing listing;
    QString firstFailure;
    bool anyListed = false;
    bool anyEntry = false;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        // A directory needs execute permission as well as read permission before its entries can
        // be examined. An unusable folder is skipped, and its message matters only if no other
        // folder can be listed.
        if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
            if (firstFailure.isEmpty())
                firstFailure = clvLocalizedString(QStringLiteral("The folder \u201C%1\u201D could not be read.")).arg(folder);
            continue;
        }
        anyListed = true;
        QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                           QDir::Name);
        // The cut comes after sorting by name, so the entries kept are the first ones in that
        // order, and subfolders count towards the limit.
        if (entries.size() > kMaxSoundFolderEntries)
            entries.resize(kMaxSoundFolderEntries);
        for (const QFileInfo &entry : std::as_const(entries)) {
            // Subfolders count as entries although they add no name, so a folder holding nothing
            // else gives an empty list and not the "Ching" fallback.
            anyEntry = true;
            // Only the last suffix is removed: "door.open.wav" is listed as "door.open".
            if (!entry.isDir())
                listing.names.append(entry.completeBaseName());
        }
    }
    // firstFailure is still empty here only when the list of folders was itself empty; the general
    // message keeps failed() true in that case.
    if (!anyListed)
        listing.failure = firstFailure.isEmpty() ? clvLocalizedString(QStringLiteral("No sound folder.")) : firstFailure;
    else if (!anyEntry)
        listing.names = {QStringLiteral("Ching")};
    return listing;
}

void loadSoundsPopUp(QComboBox *popUp, const QStringList &folders, const AlertPresenter &alert)
{
    if (popUp == nullptr)
        return;
    // Listing comes before clear() so that a failure leaves the current items and selection in
    // place.
    const SoundsListing listing = listSounds(folders);
    if (listing.failed()) {
        controlTouchesShowAlert(alert, listing.failure);
        return;
    }
    popUp->clear();
    popUp->addItem(clvLocalizedString(QStringLiteral("None")));
    popUp->insertSeparator(popUp->count());
    popUp->addItems(listing.names);
}

QPalette dimmedTitlePalette(QPalette palette)
{
    // Setting every group keeps the title dimmed when the window loses focus or the button is
    // disabled. The placeholder colour itself is not altered, so dimming a palette twice gives the
    // same result.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const QColor secondary = palette.color(group, QPalette::PlaceholderText);
        palette.setColor(group, QPalette::ButtonText, secondary);
        palette.setColor(group, QPalette::WindowText, secondary);
    }
    return palette;
}

void dimButtonTitle(QAbstractButton *button)
{
    if (button == nullptr || button->text().isEmpty())
        return;
    button->setPalette(dimmedTitlePalette(button->palette()));
}
void setMenuItemImage(QAction *item, const QIcon &image)
{
    setMenuItemImage(item, image, macOSReleaseCode());
}

void setMenuItemImage(QAction *item, const QIcon &image, std::uint32_t releaseCode)
{
    if (item == nullptr)
        return;
    item->setIcon(image);
    // On earlier releases the item's visibility setting is left as it was; from this release on, a
    // null image also switches it off.
    if (releaseCode >= kReleaseCode27)
        item->setIconVisibleInMenu(!image.isNull());
}

bool mainWindowIsFullScreen()
{
    // qobject_cast gives null when no window is active or the active one is not a QMainWindow, so
    // an active dialog makes the answer false.
    const auto *window = qobject_cast<QMainWindow *>(QApplication::activeWindow());
    return window != nullptr && window->isFullScreen();
}

} // namespace velloran
