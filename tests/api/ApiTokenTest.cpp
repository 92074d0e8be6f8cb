// The bearer token: its form, the file store's safety, the comparison and the settings around it.
#include "ApiTestSupport.h"

#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace velloran {
namespace {

using test::MemoryTokens;

// Uses lstat so that a link would show its own mode and not that of its target. The mask keeps the
// permission bits with setuid, setgid and sticky, and drops the file type. A failed call gives
// mode_t(-1), which no masked mode can equal, so a missing file fails the comparison.
mode_t modeOf(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? (status.st_mode & 07777) : mode_t(-1);
}

// 64 hex digits are 32 bytes. Two tokens in a row must differ, which rules out a fixed or
// remembered value.
TEST(ApiToken, isSixtyFourLowercaseHexDigitsAndNewEachTime)
{
    const std::optional<QString> a = CLVAPIKeychain::generateAPIToken();
    const std::optional<QString> b = CLVAPIKeychain::generateAPIToken();
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(*a).hasMatch()) << a->toStdString();
    EXPECT_NE(*a, *b);
}

TEST(ApiToken, theFileStoreWritesReplacesAndDeletesWithModeSixHundred)
{
    QTemporaryDir folder;
    // The folder "velloran" does not exist yet: the first write has to create it, and with mode
    // 0700, so that others cannot even list it.
    const QString path = folder.filePath(QStringLiteral("velloran/api-token"));
    const std::unique_ptr<SecretItemStore> store = makeFileSecretStore(path);
    // A file that is not there reads as no token, not as an empty one.
    EXPECT_FALSE(store->read());
    ASSERT_TRUE(store->write(QStringLiteral("first")));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    EXPECT_EQ(modeOf(folder.filePath(QStringLiteral("velloran"))), mode_t(0700));
    EXPECT_EQ(store->read(), QStringLiteral("first"));
    ASSERT_TRUE(store->write(QStringLiteral("second")));
    EXPECT_EQ(store->read(), QStringLiteral("second"));
    // Checked again because replacing a file can change its mode.
    EXPECT_EQ(modeOf(path), mode_t(0600));
    // No second copy of the token may stay beside the real one once a write is done.
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".new")));
    EXPECT_TRUE(store->remove());
    EXPECT_FALSE(store->read());
    EXPECT_TRUE(store->remove()) << "deleting twice succeeds both times";
}

// One good file is spoiled in one way at a time, so each refusal has a single cause. A refused
// read changes nothing: with mode 0600 back, the same store reads the token again.
TEST(ApiToken, theFileStoreRefusesAWiderModeALinkAndAFolder)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("api-token"));
    const std::unique_ptr<SecretItemStore> store = makeFileSecretStore(path);
    ASSERT_TRUE(store->write(QStringLiteral("secret")));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    EXPECT_FALSE(store->read()) << "a token others could read may have leaked";
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_EQ(store->read(), QStringLiteral("secret"));

    // The target has the right mode and a readable token by now, so only the link itself can be
    // the reason for the refusal.
    const QString link = folder.filePath(QStringLiteral("linked-token"));
    ASSERT_TRUE(QFile::link(path, link));
    EXPECT_FALSE(makeFileSecretStore(link)->read()) << "a link is never followed";

    const QString directory = folder.filePath(QStringLiteral("a-folder"));
    ASSERT_TRUE(QDir().mkpath(directory));
    EXPECT_FALSE(makeFileSecretStore(directory)->read());
    // Giving a file to another user takes root, so this part runs only there. Root may read any
    // file, and the mode stays 0600, so the refusal must come from a check of the owner.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        EXPECT_FALSE(store->read()) << "a file of another user is not ours";
    }
}

// The refusal has to come before the store is touched, or the old token would be lost. Deleting is
// asked for twice, because having nothing to delete counts as success.
TEST(ApiToken, writingAnEmptyTokenIsRefusedAndKeepsTheStoredOne)
{
    MemoryTokens tokens(QStringLiteral("kept"));
    const CLVAPIKeychain keychain = tokens.keychain();
    EXPECT_FALSE(keychain.writeAPIToken(QString()));
    EXPECT_EQ(keychain.readAPIToken(), QStringLiteral("kept"));
    EXPECT_TRUE(keychain.writeAPIToken(QStringLiteral("new")));
    EXPECT_EQ(keychain.readAPIToken(), QStringLiteral("new"));
    EXPECT_TRUE(keychain.deleteAPIToken());
    EXPECT_TRUE(keychain.deleteAPIToken());
    EXPECT_FALSE(keychain.readAPIToken());
}

// Two empty strings are not a match: otherwise an empty token would pass wherever none is set.
TEST(ApiToken, comparesOnlyEqualNonEmptyTokens)
{
    const QString token(64, QLatin1Char('a'));
    QString lastDiffers = token;
    // Index 63 is the last of the 64 characters. QString copies on write, so the original token
    // keeps its "a" there.
    lastDiffers[63] = QLatin1Char('b');
    struct Row {
        const char *name;
        QString a;
        QString b;
        bool equal;
    };
    // Differences at both ends show that the whole length is compared, and lengths of 65 and 63
    // against 64 that a common beginning is not enough. "é" and "e" are one UTF-16 unit each but
    // two bytes and one in UTF-8.
    const Row rows[] = {
        {"equal", token, token, true},
        {"last byte differs", token, lastDiffers, false},
        {"first byte differs", QStringLiteral("b") + token.mid(1), token, false},
        {"one byte longer", token + QLatin1Char('a'), token, false},
        {"shorter", token.left(63), token, false},
        {"both empty", QString(), QString(), false},
        {"one empty", QString(), token, false},
        {"equal non-ASCII", QStringLiteral("\u00e9t\u00e9"), QStringLiteral("\u00e9t\u00e9"), true},
        {"same UTF-16 length, other UTF-8 length", QStringLiteral("\u00e9"), QStringLiteral("e"), false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CLVAPIKeychain::constantTimeEqualsTokenA(row.a, row.b), row.equal);
    }
}

// The switches are off unless the stored text is exactly "YES". The port is read up to the first
// character that is not a digit, so "50001abc" gives 50001, and 52737 stands in where none is
// stored.
TEST(ApiSettings, readOnlyExactYesAndTheLeadingDigitsOfThePort)
{
    struct Row {
        const char *name;
        PlistDictionary stored;
        bool on;
        bool reveal;
        std::uint16_t port;
    };
    // Stores the port as a string too, since the settings are read from text.
    auto dictionary = [](std::initializer_list<std::pair<const char *, const char *>> entries) {
        PlistDictionary result;
        for (const auto &[key, value] : entries)
            result.insert(QString::fromLatin1(key), PlistValue::string(QString::fromLatin1(value)));
        return result;
    };
    const Row rows[] = {
        {"defaults", {}, false, false, 52737},
        {"yes in capitals", dictionary({{kApiHTTPServerOnKey, "YES"}, {kApiRevealBearerTokenKey, "YES"}}), true, true, 52737},
        {"yes in lower case", dictionary({{kApiHTTPServerOnKey, "yes"}}), false, false, 52737},
        {"port", dictionary({{kApiPortKey, "50000"}}), false, false, 50000},
        {"port with text after its digits", dictionary({{kApiPortKey, "50001abc"}}), false, false, 50001},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CLV_API_Settings settings(row.stored);
        EXPECT_EQ(settings.httpServerOn(), row.on);
        EXPECT_EQ(settings.revealBearerToken(), row.reveal);
        EXPECT_EQ(settings.apiPort(), row.port);
    }
}

TEST(ApiSettings, writeOnlyWhatDiffersFromTheDefaults)
{
    PlistDictionary written;
    // The call fills the dictionary it is given; nothing is read from it into the settings.
    CLV_API_Settings().loadPropertyListDictionary(written);
    EXPECT_TRUE(written.isEmpty());
    // withEntry returns a changed copy, so the second call builds on the result of the first and
    // "port" carries both entries.
    const CLV_API_Settings on = CLV_API_Settings().withEntry(kApiHTTPServerOnKey, QStringLiteral("YES"));
    const CLV_API_Settings port = on.withEntry(kApiPortKey, QStringLiteral("52737"));
    PlistDictionary stored;
    port.loadPropertyListDictionary(stored);
    // The port was set by hand, but to its default. What counts is the value, not whether it was
    // set, so one entry is left.
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(stored.value(u"API_HTTPServerOn").toString(), QStringLiteral("YES"));
    EXPECT_FALSE(stored.contains(u"API_Port")) << "52737 is never written";
}

// Runs through the life of a token in one store: replaced, kept through a failed write, kept
// through an edit of the port, cleared.
TEST(ApiSettings, generatingStoresTheTokenOrKeepsTheOldOneOnFailure)
{
    MemoryTokens tokens(QStringLiteral("old"));
    const CLV_API_Settings settings(tokens.keychain());
    const std::optional<QString> made = settings.generateAPIToken();
    ASSERT_TRUE(made);
    // The settings were made while "old" was stored and report the new token without being built
    // again.
    EXPECT_EQ(settings.apiToken(), made);
    EXPECT_TRUE(settings.hasAPIToken());
    // From here on the store fails each write, so generating must give nothing and leave the token
    // of the first call in place.
    tokens.store().refuseWrites = true;
    EXPECT_FALSE(settings.generateAPIToken());
    EXPECT_EQ(settings.apiToken(), made) << "a failed write keeps the stored token";
    EXPECT_EQ(settings.withEntry(kApiPortKey, QStringLiteral("8080")).apiToken(), made) << "an edit keeps the keychain";
    const MemoryTokens other(QStringLiteral("theirs"));
    EXPECT_EQ(CLV_API_Settings(other.keychain()).apiToken(), QStringLiteral("theirs")) << "each keychain its own token";
    EXPECT_TRUE(settings.clearAPIToken());
    EXPECT_FALSE(settings.hasAPIToken());
}

} // namespace
} // namespace velloran
