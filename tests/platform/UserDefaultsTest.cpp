/*
 * Exercises UserDefaults on real files: which value a lookup answers, what synchronize writes,
 * what a later instance reads back, and how a damaged file or an unusable domain is handled. The
 * location comes from the environment, so XDG_CONFIG_HOME has to name an absolute folder before
 * the tests start, and one test swaps it and HOME for a while. That state, like the Qt message
 * handler and the list of captured warnings, belongs to the whole process, so these tests must run
 * one after another.
 */
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace velloran;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// At namespace scope because Qt takes a plain function pointer as its handler, which cannot carry
// a list of its own.
QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        capturedWarnings.append(message);
}

} // namespace

TEST(UserDefaults, UserValuesComeBeforeRegisteredDefaults)
{
    UserDefaults defaults(QStringLiteral("LookupOrder"));
    PlistDictionary factory;
    factory.insert(QStringLiteral("Width"), PlistValue::integer(10));
    factory.insert(QStringLiteral("Title"), PlistValue::string(QStringLiteral("Untitled")));
    defaults.registerDefaults(factory);

    EXPECT_EQ(defaults.integerValue(u"Width"), 10);
    defaults.setInteger(QStringLiteral("Width"), 20);
    EXPECT_EQ(defaults.integerValue(u"Width"), 20);
    defaults.removeValue(QStringLiteral("Width"));
    EXPECT_EQ(defaults.integerValue(u"Width"), 10);

    // The user's value of another kind hides the default; it answers the empty value asked for.
    defaults.setString(QStringLiteral("Width"), QStringLiteral("12"));
    // The text "12" is not converted: the integer is 0, neither 12 nor the registered 10.
    EXPECT_EQ(defaults.integerValue(u"Width"), 0);
    EXPECT_EQ(defaults.stringValue(u"Width"), QStringLiteral("12"));
    EXPECT_TRUE(defaults.arrayValue(u"Width").isEmpty());
    EXPECT_FALSE(defaults.boolValue(u"Title"));
    EXPECT_EQ(defaults.realValue(u"Title"), 0.0);
    EXPECT_TRUE(defaults.value(u"Missing").isNone());

    // A none value removes; registering again replaces a default.
    defaults.setValue(QStringLiteral("Width"), PlistValue());
    EXPECT_EQ(defaults.integerValue(u"Width"), 10);
    PlistDictionary wider;
    wider.insert(QStringLiteral("Width"), PlistValue::integer(30));
    defaults.registerDefaults(wider);
    EXPECT_EQ(defaults.integerValue(u"Width"), 30);
    // Registering merges key by key: the second dictionary has no Title, yet the first one's
    // stays.
    EXPECT_EQ(defaults.stringValue(u"Title"), QStringLiteral("Untitled"));
}

TEST(UserDefaults, SynchronizedValuesReachTheNextInstance)
{
    const QString domain = QStringLiteral("Persisted.Domain");
    PlistDictionary panel;
    panel.insert(QStringLiteral("Open"), PlistValue::boolean(true));
    {
        UserDefaults defaults(domain);
        PlistDictionary factory;
        factory.insert(QStringLiteral("Registered"), PlistValue::string(QStringLiteral("not stored")));
        defaults.registerDefaults(factory);
        defaults.setReal(QStringLiteral("Zoom"), 1.25);
        defaults.setBool(QStringLiteral("Grid"), true);
        defaults.setValue(QStringLiteral("PanelStates.Calvorn"), panel);
        QString error;
        ASSERT_TRUE(defaults.synchronize(&error)) << error.toStdString();
    }
    const QString path = QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(QStringLiteral("velloran/Persisted.Domain.plist"));
    const QByteArray stored = readFile(path);
    EXPECT_TRUE(stored.startsWith("<?xml")) << path.toStdString();
    EXPECT_FALSE(stored.contains("Registered"));
    // The whole folder is listed, so a leftover temporary file would show. A test that stores
    // another domain in this folder therefore has to run after this one, as the corrupt file's
    // test does.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList({"Persisted.Domain.plist"}));

    UserDefaults again(domain);
    EXPECT_EQ(again.filePath(), path);
    EXPECT_EQ(again.realValue(u"Zoom"), 1.25);
    EXPECT_TRUE(again.boolValue(u"Grid"));
    EXPECT_EQ(again.dictionaryValue(u"PanelStates.Calvorn"), panel);
    again.removeValue(QStringLiteral("Grid"));
    ASSERT_TRUE(again.synchronize());
    // A fresh instance reads the file again; nothing is registered in it, so a removed Grid
    // answers false.
    EXPECT_FALSE(UserDefaults(domain).boolValue(u"Grid"));
}

TEST(UserDefaults, CorruptFileIsKeptUntilAValueChanges)
{
    UserDefaults defaults(QStringLiteral("Corrupt"));
    const QString path = defaults.filePath();
    const QByteArray garbage = "<plist><dict><key>Zoom</key>";
    // Written after the instance exists: the warning is awaited at the first lookup, so the file
    // must not be read before then.
    writeFile(path, garbage);

    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    const bool empty = defaults.value(u"Zoom").isNone();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(empty);
    ASSERT_EQ(capturedWarnings.size(), 1);
    EXPECT_TRUE(capturedWarnings.front().contains(path));

    // Nothing has changed yet, so synchronizing succeeds without touching the damaged bytes.
    ASSERT_TRUE(defaults.synchronize());
    EXPECT_EQ(readFile(path), garbage);

    defaults.setInteger(QStringLiteral("Zoom"), 2);
    ASSERT_TRUE(defaults.synchronize());
    // The change makes synchronize write a new file, and the old bytes survive next to it under
    // the added suffix.
    EXPECT_EQ(readFile(path + QStringLiteral(".corrupt")), garbage);
    EXPECT_EQ(UserDefaults(QStringLiteral("Corrupt")).integerValue(u"Zoom"), 2);
}

TEST(UserDefaults, FolderFallsBackToHomeConfigAndDomainsAreFileNames)
{
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedHome = qgetenv("HOME");
    QTemporaryDir home;
    // Asserted before the environment is changed, as a return further down would leave the changed
    // variables to later tests.
    ASSERT_TRUE(home.isValid());
    qputenv("HOME", home.path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
    const QString unset = UserDefaults(QStringLiteral("Fallback")).filePath();
    // A relative folder counts as none, so both paths end in the .config folder under HOME.
    qputenv("XDG_CONFIG_HOME", "relative/config");
    const QString relative = UserDefaults(QStringLiteral("Fallback")).filePath();
    qputenv("XDG_CONFIG_HOME", savedConfig);
    qputenv("HOME", savedHome);

    const QString expected = home.path() + QStringLiteral("/.config/velloran/Fallback.plist");
    EXPECT_EQ(unset, expected);
    EXPECT_EQ(relative, expected);

    // A domain that would climb out of the folder gets no path. Setting a value still goes
    // through; the failure appears at synchronize, with a text.
    UserDefaults outside(QStringLiteral("../escape"));
    EXPECT_TRUE(outside.filePath().isEmpty());
    outside.setInteger(QStringLiteral("Key"), 1);
    QString error;
    EXPECT_FALSE(outside.synchronize(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(UserDefaults::standard().domain(), QStringLiteral("Velloran"));
}
