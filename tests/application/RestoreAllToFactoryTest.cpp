// Restore All To Factory without its alert: the settings go, the next launch is told to open no
// drawing, and the application folder goes while what its links point to stays.
#include "application/RestoreAllToFactory.h"
#include "platform/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velloran {
namespace {

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("kept") == 4;
}

TEST(RestoreAllToFactory, removesTheFolderButNeverWhatItsLinksPointTo)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString outside = root.filePath(QStringLiteral("documents"));
    ASSERT_TRUE(QDir().mkpath(outside));
    ASSERT_TRUE(writeFile(outside + QStringLiteral("/drawing.vlodoc")));
    const QString folder = root.filePath(QStringLiteral("velloran"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/themes")));
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/themes/UserInterfaceTheme.plist")));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/linked-folder")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/drawing.vlodoc"), folder + QStringLiteral("/linked-file")));

    EXPECT_TRUE(removeApplicationFolder(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/drawing.vlodoc"))) << "links are removed, not followed";

    // The folder itself a link: the link goes, its target stays.
    ASSERT_TRUE(QFile::link(outside, folder));
    EXPECT_TRUE(removeApplicationFolder(folder));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/drawing.vlodoc")));

    // No folder to speak of: nothing is touched.
    const QString here = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.path()));
    EXPECT_FALSE(removeApplicationFolder(QStringLiteral("documents")));
    EXPECT_FALSE(removeApplicationFolder(QString()));
    QDir::setCurrent(here);
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/drawing.vlodoc")));
}

TEST(RestoreAllToFactory, clearsTheSettingsAndMarksTheNextLaunch)
{
    const QString domain = QStringLiteral("RestoreAllToFactoryTest");
    {
        UserDefaults defaults(domain);
        defaults.setString(QStringLiteral("GraphicStyle.Calvorn"), QStringLiteral("x"));
        defaults.setString(QStringLiteral("Com_Calvorn_Preferences_Array"), QStringLiteral("y"));
        ASSERT_TRUE(defaults.synchronize());
        restoreAllToFactory(defaults, QString());
    }
    UserDefaults reread(domain);
    EXPECT_TRUE(reread.value(u"GraphicStyle.Calvorn").isNone());
    EXPECT_TRUE(reread.value(u"Com_Calvorn_Preferences_Array").isNone());
    EXPECT_EQ(reread.value(u"ForceResetTextStyle").toString(), QStringLiteral("YES"));
}

} // namespace
} // namespace velloran
