#include "ui/ControlTouches.h"

#include "foundation/PlatformUtilities.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

void touchFile(const QString &path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
}

TEST(ControlTouchesTest, SoundsListing)
{
    QTemporaryDir system, user, empty;
    ASSERT_TRUE(system.isValid() && user.isValid() && empty.isValid());
    touchFile(system.filePath(QStringLiteral("Basso.aiff")));
    touchFile(system.filePath(QStringLiteral("Glass.sound.ogg")));
    QDir(system.path()).mkdir(QStringLiteral("stereo.wav")); // a folder: skipped
    touchFile(user.filePath(QStringLiteral("Mine.wav")));
    const QString missing = system.filePath(QStringLiteral("missing"));

    // System folder first, then the user's; names lose only their last extension.
    SoundsListing listing = listSounds({system.path(), user.path()});
    EXPECT_FALSE(listing.failed());
    EXPECT_EQ(listing.names, (QStringList{QStringLiteral("Basso"), QStringLiteral("Glass.sound"), QStringLiteral("Mine")}));

    // One folder failing is not a failure.
    listing = listSounds({missing, user.path()});
    EXPECT_FALSE(listing.failed());
    EXPECT_EQ(listing.names, QStringList{QStringLiteral("Mine")});

    // Nothing listed at all: the one fallback sound.
    listing = listSounds({empty.path(), missing});
    EXPECT_EQ(listing.names, QStringList{QStringLiteral("Ching")});

    // Only a folder listed: an entry was there, so no fallback.
    QDir(system.path()).mkdir(QStringLiteral("stereo.wav/inner"));
    listing = listSounds({QDir(system.path()).filePath(QStringLiteral("stereo.wav"))});
    EXPECT_TRUE(listing.names.isEmpty());
    EXPECT_FALSE(listing.failed());

    // Both failing: the first failure names its folder.
    listing = listSounds({missing, missing + QStringLiteral("2")});
    EXPECT_TRUE(listing.failed());
    EXPECT_TRUE(listing.failure.contains(missing)) << listing.failure.toStdString();
    EXPECT_TRUE(listing.names.isEmpty());
}

// The pop-up is filled from the folders; when none can be read the failure goes to the alert it
// is given and the pop-up keeps what it showed.
TEST(ControlTouchesTest, SoundsPopUpShowsItsFailureThroughTheGivenAlert)
{
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    touchFile(user.filePath(QStringLiteral("Mine.wav")));
    QStringList alerts;
    const AlertPresenter alert = [&alerts](const QString &message) { alerts << message; };
    QComboBox popUp;
    loadSoundsPopUp(&popUp, {user.path()}, alert);
    ASSERT_EQ(popUp.count(), 3);
    EXPECT_EQ(popUp.itemText(2), QStringLiteral("Mine"));
    EXPECT_TRUE(alerts.isEmpty());

    const QString missing = user.filePath(QStringLiteral("missing"));
    loadSoundsPopUp(&popUp, {missing}, alert);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_TRUE(alerts.front().contains(missing)) << alerts.front().toStdString();
    EXPECT_EQ(popUp.count(), 3) << "a failure leaves the pop-up as it was";
}

TEST(ControlTouchesTest, DimmedTitleUsesThePlaceholderColour)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::Active, QPalette::PlaceholderText, QColor(128, 128, 130));
    palette.setColor(QPalette::Disabled, QPalette::PlaceholderText, QColor(200, 200, 200));
    const QPalette dimmed = dimmedTitlePalette(palette);
    EXPECT_EQ(dimmed.color(QPalette::Active, QPalette::ButtonText), QColor(128, 128, 130));
    EXPECT_EQ(dimmed.color(QPalette::Active, QPalette::WindowText), QColor(128, 128, 130));
    EXPECT_EQ(dimmed.color(QPalette::Disabled, QPalette::ButtonText), QColor(200, 200, 200));
    EXPECT_EQ(dimmed.color(QPalette::Active, QPalette::Base), palette.color(QPalette::Active, QPalette::Base));
}

TEST(ControlTouchesTest, MenuItemImageVisibility)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QIcon icon(QPixmap::fromImage(image));
    QAction item;
    item.setIconVisibleInMenu(false);

    // Older releases: the image only.
    setMenuItemImage(&item, icon, kReleaseCode26);
    EXPECT_FALSE(item.icon().isNull());
    EXPECT_FALSE(item.isIconVisibleInMenu());

    // Newer releases: visible exactly when there is an image.
    setMenuItemImage(&item, icon, kReleaseCode27);
    EXPECT_TRUE(item.isIconVisibleInMenu());
    setMenuItemImage(&item, QIcon(), kReleaseCode28);
    EXPECT_TRUE(item.icon().isNull());
    EXPECT_FALSE(item.isIconVisibleInMenu());

    setMenuItemImage(nullptr, icon, kReleaseCode28); // no item: nothing happens
}

} // namespace
} // namespace velloran
