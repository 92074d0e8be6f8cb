#include "ui/ControlTouches.h"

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

namespace velloran {

namespace {

// A sound folder with more entries than this is read only this far.
constexpr qsizetype kMaxSoundFolderEntries = 4096;

AlertPresenter &controlTouchesAlert()
{
    static AlertPresenter presenter;
    return presenter;
}

void controlTouchesShowAlert(const QString &message)
{
    if (const AlertPresenter &presenter = controlTouchesAlert()) {
        presenter(message);
        return;
    }
    QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::Ok);
    box.exec();
}

} // namespace

void setAlertPresenter(AlertPresenter presenter)
{
    controlTouchesAlert() = std::move(presenter);
}

QStringList defaultSoundFolders()
{
    return {QStringLiteral("/usr/share/sounds"), QDir::homePath() + QStringLiteral("/.local/share/sounds")};
}

SoundsListing listSounds(const QStringList &folders)
{
    SoundsListing listing;
    QString firstFailure;
    bool anyListed = false;
    bool anyEntry = false;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
            if (firstFailure.isEmpty())
                firstFailure = clvLocalizedString(QStringLiteral("The folder \u201C%1\u201D could not be read.")).arg(folder);
            continue;
        }
        anyListed = true;
        QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System,
                                                           QDir::Name);
        if (entries.size() > kMaxSoundFolderEntries)
            entries.resize(kMaxSoundFolderEntries);
        for (const QFileInfo &entry : std::as_const(entries)) {
            anyEntry = true;
            if (!entry.isDir())
                listing.names.append(entry.completeBaseName());
        }
    }
    if (!anyListed)
        listing.failure = firstFailure.isEmpty() ? clvLocalizedString(QStringLiteral("No sound folder.")) : firstFailure;
    else if (!anyEntry)
        listing.names = {QStringLiteral("Ching")};
    return listing;
}

void loadSoundsPopUp(QComboBox *popUp, const QStringList &folders)
{
    if (popUp == nullptr)
        return;
    const SoundsListing listing = listSounds(folders);
    if (listing.failed()) {
        controlTouchesShowAlert(listing.failure);
        return;
    }
    popUp->clear();
    popUp->addItem(clvLocalizedString(QStringLiteral("None")));
    popUp->insertSeparator(popUp->count());
    popUp->addItems(listing.names);
}

QPalette dimmedTitlePalette(QPalette palette)
{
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
    if (releaseCode >= kReleaseCode27)
        item->setIconVisibleInMenu(!image.isNull());
}

bool mainWindowIsFullScreen()
{
    const auto *window = qobject_cast<QMainWindow *>(QApplication::activeWindow());
    return window != nullptr && window->isFullScreen();
}

} // namespace velloran
