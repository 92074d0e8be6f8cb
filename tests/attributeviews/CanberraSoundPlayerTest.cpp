// The system's sound player: a sound is the file of its name in the first folder that has one;
// a missing sound loads nothing; playing without a sound server (or a file no server decodes)
// stays silent and never fails.
#include "platform/CanberraSoundPlayer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran::test {
namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(CanberraSoundPlayer, findsTheSoundByNameInTheFirstFolderAndPlaysQuietlyWithoutAServer)
{
    QTemporaryDir system, user;
    ASSERT_TRUE(system.isValid() && user.isValid());
    writeFile(system.filePath(QStringLiteral("Glass.oga")), "not a sound");
    writeFile(user.filePath(QStringLiteral("Glass.wav")), "not a sound either");
    writeFile(user.filePath(QStringLiteral("Pop.wav")), "RIFF");
    writeFile(user.filePath(QStringLiteral(".Hidden.wav")), "RIFF");
    ASSERT_TRUE(QDir(user.path()).mkdir(QStringLiteral("Folder")));
    CanberraSoundPlayer player({system.path(), user.path(), QStringLiteral("/no/such/folder")});

    EXPECT_TRUE(player.loadSound(QStringLiteral("Glass")));
    EXPECT_EQ(player.loadedFile(), system.filePath(QStringLiteral("Glass.oga")));
    EXPECT_TRUE(player.loadSound(QStringLiteral("Pop")));
    EXPECT_EQ(player.loadedSound(), QStringLiteral("Pop"));
    for (const char *missing : {".Hidden", "Folder", "Gone"}) {
        EXPECT_FALSE(player.loadSound(QString::fromLatin1(missing))) << missing;
        EXPECT_TRUE(player.loadedSound().isEmpty()) << missing;
    }
    // Nothing loaded: nothing plays. A file no server can decode: silence, twice.
    player.playSound();
    ASSERT_TRUE(player.loadSound(QStringLiteral("Glass")));
    player.playSound();
    player.playSound();
    EXPECT_EQ(player.loadedSound(), QStringLiteral("Glass"));
    // The empty name unloads.
    EXPECT_TRUE(player.loadSound(QString()));
    EXPECT_TRUE(player.loadedFile().isEmpty());
}

} // namespace
} // namespace velloran::test
