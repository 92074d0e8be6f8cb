// The automation settings sheet under the offscreen platform: its controls with and without a
// token, enabling the server, the port check, and what it copies.
#include "ui/automation/ApiSettingsSheet.h"

#include "application/ApiSocketPath.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "support/MemorySecretStore.h"
#include "support/ScopedEnvironmentVariable.h"
#include "ui/ControlTouches.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

namespace velloran {
namespace {

// Runs the settings sheet against an in-memory token store and a settings value that the fixture
// holds. The sheet reads the settings through one callback and hands edited ones to another, which
// records them in applied and makes them current, so a test can tell an applied edit from a
// dropped one. Alerts go to a presenter that keeps the question and answers 0 at once, so no test
// waits on a dialog. Tests that need an existing token write it to the store before they run the
// sheet.
class ApiSettingsSheetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The presenter is set through a free function and captures this fixture, so it has to be
        // taken out again in TearDown.
        setQuestionPresenter([this](QWidget *, const AlertQuestion &question, AlertAnswer answer) {
            questions.push_back(question);
            // A question may come without an answer callback, and calling an empty std::function
            // would throw.
            if (answer)
                answer(0);
        });
    }
    void TearDown() override
    {
        setQuestionPresenter({});
    }

    test::MemoryTokens tokens;
    // Points into tokens, which is declared first and therefore outlives it. Writing secret
    // through it stands for a token that was stored earlier.
    test::MemorySecretStore *store = &tokens.store();
    std::shared_ptr<const CLV_API_Settings> current = tokens.settings();
    std::vector<std::shared_ptr<const CLV_API_Settings>> applied;
    std::vector<AlertQuestion> questions;
    // Pins the transport variable for the fixture, so the environment the tests run in does not
    // choose it. The Unix test sets its own value on top.
    test::ScopedEnvironmentVariable tcp{"CLV_API_TRANSPORT", QString()};
    QMainWindow window;
    // Declared last, so the sheet is destroyed before applied and current, which its callbacks use
    // through this.
    ApiSettingsSheet sheet{[this] { return current; }, [this](std::shared_ptr<const CLV_API_Settings> settings) {
                               applied.push_back(settings);
                               current = settings;
                           }};
};

TEST_F(ApiSettingsSheetTest, withoutATokenOnlyGenerateIsOfferedAndTheSwitchIsOff)
{
    sheet.runAPISettingsSheet(&window);
    ASSERT_TRUE(sheet.isVisible());
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_FALSE(sheet.localAPICheckBox->isEnabled());
    EXPECT_FALSE(sheet.localAPICheckBox->isChecked());
    EXPECT_TRUE(sheet.generateTokenButton->isEnabled());
    EXPECT_FALSE(sheet.regenerateTokenButton->isEnabled());
    EXPECT_FALSE(sheet.copyTokenButton->isEnabled());
    EXPECT_FALSE(sheet.copyClientConfigButton->isEnabled());
    EXPECT_FALSE(sheet.revealTokenButton->isEnabled());
    EXPECT_EQ(sheet.tokenStatusLabel->text(), QStringLiteral("No token configured. Generate one to enable the server."));
    // Nothing has been edited yet, so there is nothing for OK to apply.
    EXPECT_FALSE(sheet.okApplyButton->isEnabled());
    EXPECT_TRUE(sheet.clientConfiguration().isEmpty());
    sheet.cancelAPIAction();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(applied.empty());
}

TEST_F(ApiSettingsSheetTest, aNewTokenIsShownWholeAndCancelKeepsItButNotTheOtherEdits)
{
    sheet.runAPISettingsSheet(&window);
    sheet.generateTokenAction();
    ASSERT_TRUE(store->secret);
    // A copy, because regenerating replaces the stored secret and the old value is needed for the
    // comparison.
    const QString token = *store->secret;
    EXPECT_EQ(token.size(), 64);
    EXPECT_EQ(sheet.tokenField->text(), token);
    EXPECT_EQ(sheet.tokenField->echoMode(), QLineEdit::Normal);
    // A new token is shown in clear, and the reveal button is locked in its checked state so that
    // it cannot be masked again here.
    EXPECT_TRUE(sheet.revealTokenButton->isChecked());
    EXPECT_FALSE(sheet.revealTokenButton->isEnabled());
    EXPECT_TRUE(sheet.cancelApplyButton->isEnabled());
    EXPECT_TRUE(sheet.okApplyButton->isEnabled());
    // The server switch turned on, then Cancel: the sheet ends, the switch is not applied and
    // the token stays in the keyring.
    sheet.localAPIAction();
    sheet.cancelApplyButton->click();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(applied.empty());
    // The token is written to the store when it is generated, not when OK is pressed, so Cancel
    // does not undo it.
    EXPECT_EQ(store->secret, token);

    // Escape ends it as well, with a token regenerated.
    sheet.runAPISettingsSheet(&window);
    sheet.regenerateTokenAction();
    ASSERT_TRUE(store->secret);
    EXPECT_NE(*store->secret, token);
    sheet.reject();
    EXPECT_FALSE(sheet.isVisible());
    EXPECT_TRUE(applied.empty());
}

TEST_F(ApiSettingsSheetTest, aNewTokenWithTheServerSwitchedOnIsAppliedByOK)
{
    sheet.runAPISettingsSheet(&window);
    sheet.generateTokenAction();
    EXPECT_TRUE(sheet.localAPICheckBox->isEnabled());
    // No click comes first, so the action itself has to turn the switch on.
    sheet.localAPIAction();
    EXPECT_TRUE(sheet.localAPICheckBox->isChecked());
    sheet.okApplyAPIAction();
    // OK hands the settings over exactly once, and the sheet closes after that.
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_TRUE(applied.front()->httpServerOn());
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(ApiSettingsSheetTest, aMaskedTokenIsAPasswordFieldUntilRevealed)
{
    // Sixty zeros and beef make 64 characters, the length of a generated token. The sheet already
    // exists at this point, so it must look at the store when it is run, not when it is
    // constructed.
    store->secret = QString(60, QLatin1Char('0')) + QStringLiteral("beef");
    sheet.runAPISettingsSheet(&window);
    EXPECT_EQ(sheet.tokenField->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(sheet.revealTokenButton->isEnabled());
    EXPECT_TRUE(sheet.cancelApplyButton->isEnabled());
    sheet.revealTokenAction();
    EXPECT_EQ(sheet.tokenField->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(sheet.tokenField->text(), *store->secret);
    EXPECT_TRUE(sheet.okApplyButton->isEnabled()) << "the reveal flag differs from the application's";
    // The copy holds the token's real text, not the characters a password field displays.
    sheet.copyTokenAction();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), *store->secret);
}

TEST_F(ApiSettingsSheetTest, takesOnlyPortsOfTheDynamicRange)
{
    store->secret = QStringLiteral("token");
    sheet.runAPISettingsSheet(&window);
    struct Row {
        const char *typed;
        const char *reason;
        // The port expected in the edited settings after the row. A refused entry leaves the
        // earlier port in place.
        std::uint16_t port;
    };
    // The rows run in order on one sheet, so the four refused entries still expect 50000 from the
    // first row, and moving a row changes what the next ones expect. Spaces around a number are
    // accepted. Empty text gets the range message, while 5a000 is refused as not being an integer.
    const Row rows[] = {
        {" 50000 ", nullptr, 50000},
        {"100", "Valid port numbers are in the ragne 49152 - 65535.", 50000},
        {"70000", "Valid port numbers are in the ragne 49152 - 65535.", 50000},
        {"", "Valid port numbers are in the ragne 49152 - 65535.", 50000},
        {"5a000", "Entry must be integer number.", 50000},
        {"65535", nullptr, 65535},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.typed);
        // Cleared for each row, so that a size of 1 below counts this row's question alone.
        questions.clear();
        sheet.portField->setText(QString::fromLatin1(row.typed));
        EXPECT_EQ(sheet.portAction(), row.reason == nullptr);
        EXPECT_EQ(sheet.editedSettings()->apiPort(), row.port);
        if (row.reason) {
            ASSERT_EQ(questions.size(), 1u);
            EXPECT_EQ(questions.front().message, QStringLiteral("Invalid port number."));
            // Only the start and the end of the text are compared: the reason differs from row to
            // row, while the suggested port is the same for both reasons.
            EXPECT_TRUE(questions.front().informativeText.startsWith(QString::fromLatin1(row.reason)));
            EXPECT_TRUE(questions.front().informativeText.endsWith(QStringLiteral("Use the suggested port number: 52737.")));
        } else {
            EXPECT_TRUE(questions.empty());
        }
    }
}

TEST_F(ApiSettingsSheetTest, copiesTheClientConfigurationForTcp)
{
    store->secret = QStringLiteral("abcd");
    sheet.runAPISettingsSheet(&window);
    sheet.copyClientConfiguration();
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QLatin1Char('\n'))) << "pretty-printed";
    const QJsonObject configuration = QJsonDocument::fromJson(copied.toUtf8()).object();
    const QJsonObject server = configuration.value(QStringLiteral("mcpServers")).toObject().value(QStringLiteral("velloran")).toObject();
    EXPECT_EQ(server.value(QStringLiteral("command")).toString(), QStringLiteral("uvx"));
    EXPECT_EQ(server.value(QStringLiteral("args")).toArray(),
              (QJsonArray{QStringLiteral("--refresh-package"), QStringLiteral("velloran"), QStringLiteral("--from"),
                          QStringLiteral("velloran[mcp]"), QStringLiteral("velloran-mcp")}));
    const QJsonObject environment = server.value(QStringLiteral("env")).toObject();
    EXPECT_EQ(environment.value(QStringLiteral("VELLORAN_TOKEN")).toString(), QStringLiteral("abcd"));
    // The port has to be a JSON string. A JSON number 52737 would not compare equal, and values in
    // an environment block are text.
    EXPECT_EQ(environment.value(QStringLiteral("VELLORAN_PORT")), QJsonValue(QStringLiteral("52737")));
    // The client is told either a port or a socket, depending on the transport; the Unix test
    // checks the opposite case.
    EXPECT_FALSE(environment.contains(QStringLiteral("VELLORAN_SOCKET")));
    // The two sizes pin the shape: a second key at the top, or a server key besides command, args
    // and env, fails here.
    EXPECT_EQ(configuration.size(), 1);
    EXPECT_EQ(server.size(), 3);
}

TEST_F(ApiSettingsSheetTest, theUnixTransportShowsTheSocketPathWithTilde)
{
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_TRUE(user && user->pw_dir);
    // The folder has to lie inside the home folder, because only a path under it can be shortened
    // with a tilde. The home comes from the password database, which can have no entry for the
    // user, hence the assertion above.
    QTemporaryDir runtime(QFile::decodeName(user->pw_dir) + QStringLiteral("/velloran-sheet-XXXXXX"));
    if (!runtime.isValid())
        GTEST_SKIP() << "the home folder takes no test folder";
    // The three variables have to be set before the sheet is run, since the transport and the
    // socket path are worked out from them.
    test::ScopedEnvironmentVariable unix("CLV_API_TRANSPORT", QStringLiteral("unix"));
    test::ScopedEnvironmentVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path());
    test::ScopedEnvironmentVariable flatpak("FLATPAK_ID", QString());
    store->secret = QStringLiteral("abcd");
    sheet.runAPISettingsSheet(&window);
    const QString path = runtime.path() + QStringLiteral("/velloran/api.sock");
    EXPECT_EQ(sheet.portLabel->text(), QStringLiteral("Socket"));
    // Cuts the home folder off the path and puts a tilde in its place. With a home of /home/u,
    // seven characters go and ~/velloran-sheet-… remains.
    EXPECT_EQ(sheet.portField->text(), QLatin1Char('~') + path.mid(int(std::strlen(user->pw_dir))));
    EXPECT_TRUE(sheet.portField->text().startsWith(QStringLiteral("~/velloran-sheet-")));
    EXPECT_TRUE(sheet.portField->isReadOnly());
    EXPECT_EQ(sheet.portField->toolTip(), path);
    const QJsonObject environment = QJsonDocument::fromJson(sheet.clientConfiguration())
                                        .object()[QStringLiteral("mcpServers")][QStringLiteral("velloran")][QStringLiteral("env")]
                                        .toObject();
    // The client gets the full path, because a tilde is shell shorthand that opening a socket does
    // not expand. The tooltip shows the full path as well.
    EXPECT_EQ(environment.value(QStringLiteral("VELLORAN_SOCKET")).toString(), path);
    EXPECT_FALSE(environment.contains(QStringLiteral("VELLORAN_PORT")));
}

TEST_F(ApiSettingsSheetTest, withoutAWindowNothingShows)
{
    sheet.runAPISettingsSheet(nullptr);
    EXPECT_FALSE(sheet.isVisible());
}

} // namespace
} // namespace velloran
