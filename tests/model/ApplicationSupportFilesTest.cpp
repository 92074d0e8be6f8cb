/*
 * Writes support files below a temporary data folder and checks the paths, contents, permissions
 * and failure reports that result. Each test points XDG_DATA_HOME at a directory of its own before
 * its first write, since the folder is found through that variable. Failures are observed through
 * the error argument, the recorded alerts and the warnings sent to Qt's message handler.
 */
#include "foundation/CLVError.h"
#include "model/archive/ApplicationSupportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "support/RecordingSupportFailures.h"
#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <vector>

using namespace velloran;

namespace {



// A Qt message handler is a plain function pointer and can capture nothing, so it shares this list
// with the test through a function-local static. The list outlives a test and is cleared before
// use.
QStringList &supportFileWarnings()
{
    static QStringList warnings;
    return warnings;
}

void collectSupportFileWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        supportFileWarnings().append(message);
}

} // namespace

TEST(ApplicationSupportFiles, aWriteMakesTheApplicationFolderAndReplacesTheFileWhole)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    velloran::test::ScopedEnvironmentVariable home("XDG_DATA_HOME", root.path());
    EXPECT_EQ(applicationSupportFolderPath(), root.path() + QStringLiteral("/velloran"));
    EXPECT_EQ(previousVersionApplicationSupportFolderPath(), root.path() + QStringLiteral("/velloran 8"));

    CLVError error;
    ASSERT_TRUE(writeApplicationSupportFile(QStringLiteral("Shadows.plist"), "first version", &error));
    // The second text is shorter on purpose: writing over the old bytes without truncating would
    // leave "secondversion".
    ASSERT_TRUE(writeApplicationSupportFile(QStringLiteral("Shadows.plist"), "second", &error));
    EXPECT_TRUE(error.isNull());
    QFile written(root.path() + QStringLiteral("/velloran/Shadows.plist"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("second"));
}

// A new account has no data folder yet: the first write makes it, for its owner only.
TEST(ApplicationSupportFiles, aMissingDataFolderIsMadeForItsOwner)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    // Neither "new" nor "share" exists, so the write has to make the parents as well as the
    // application's own folder.
    const QString data = home.path() + QStringLiteral("/new/share");
    velloran::test::ScopedEnvironmentVariable variable("XDG_DATA_HOME", data);
    CLVError error;
    ASSERT_TRUE(writeApplicationSupportFile(QStringLiteral("Dashes.plist"), "dashes", &error));
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(QFileInfo::exists(data + QStringLiteral("/velloran/Dashes.plist")));
    EXPECT_EQ(QFileInfo(data).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFileDevice::Permissions());
}

TEST(ApplicationSupportFiles, everyFailureIsAnsweredButTheAlertShowsOncePerRun)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // A plain file where the application's folder should be: neither the write nor the folder
    // can succeed.
    QFile blocker(root.path() + QStringLiteral("/velloran"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    velloran::test::ScopedEnvironmentVariable home("XDG_DATA_HOME", root.path());
    velloran::test::RecordingSupportFailures alerts;

    CLVError first;
    CLVError second;
    supportFileWarnings().clear();
    // The handler is process-wide. The checks up to its restoration are EXPECTs, which do not
    // return on failure, so the previous handler is put back in either case.
    const QtMessageHandler previousHandler = qInstallMessageHandler(&collectSupportFileWarning);
    EXPECT_FALSE(writeApplicationSupportFile(QStringLiteral("Dashes.plist"), "a", &first));
    EXPECT_FALSE(writeApplicationSupportFile(QStringLiteral("Hatches.plist"), "b", &second));
    // This name would lead out of the application's folder, to "escape" directly under the root.
    // It is refused without an error argument, yet still adds the third warning.
    EXPECT_FALSE(writeApplicationSupportFile(QStringLiteral("../escape"), "c"));
    qInstallMessageHandler(previousHandler);

    EXPECT_EQ(first.code(), CLVErrorCode::ApplicationSupportFile);
    EXPECT_EQ(second.code(), CLVErrorCode::ApplicationSupportFile);
    // Three writes failed but one alert was shown. The size is asserted because the next line
    // indexes the list.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0], first) << "the alert tells the first failure, whole";
    ASSERT_EQ(supportFileWarnings().size(), 3);
    EXPECT_TRUE(supportFileWarnings()[1].contains(QStringLiteral("Hatches.plist")));
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/escape")));
}

