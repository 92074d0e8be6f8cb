/*
 * Runs a window-modal sheet that edits a private, immutable settings object and hands it over only
 * when OK is pressed. runAPISettingsSheet loads the current settings into edited_, each action
 * replaces edited_ with a changed copy through setEdited, and syncAPISettingsSheet then redraws
 * all controls from it. Tokens take another path: generating one acts at once through the settings
 * object and sets a flag that reveals the token and enables OK. OK and Cancel both leave edited_
 * empty, and the actions that change or copy settings check for that.
 */
#include "ui/automation/ApiSettingsSheet.h"

#include "application/ApiSocketPath.h"
#include "application/CLVApiSettings.h"
#include "foundation/LocalizedStrings.h"
#include "ui/ControlTouches.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velloran {

namespace {

QString localized(const char *text)
{
    return clvLocalizedString(QString::fromUtf8(text));
}

// Compares just the three values the sheet edits. The token is not among them, so a new token
// enables OK through tokenRegeneratedForceRevealAndOK_ instead.
bool sameSettings(const CLV_API_Settings &a, const CLV_API_Settings &b)
{
    return a.httpServerOn() == b.httpServerOn() && a.revealBearerToken() == b.revealBearerToken() && a.apiPort() == b.apiPort();
}

} // namespace

ApiSettingsSheet::ApiSettingsSheet(SettingsSource current, SettingsApplier apply, QWidget *parent, QuestionPresenter questions)
    : QDialog(parent), current_(std::move(current)), apply_(std::move(apply)), questions_(std::move(questions))
{
    setWindowTitle(localized("Automation Settings"));
    setObjectName(QStringLiteral("CLV_API_Settings"));

    localAPICheckBox = new QCheckBox(localized("Enable the local automation server"), this);
    portLabel = new QLabel(this);
    portField = new QLineEdit(this);
    tokenField = new QLineEdit(this);
    tokenField->setReadOnly(true);
    tokenField->setMinimumWidth(420);
    tokenStatusLabel = new QLabel(this);
    generateTokenButton = new QPushButton(localized("Generate Token"), this);
    regenerateTokenButton = new QPushButton(localized("Regenerate"), this);
    copyTokenButton = new QPushButton(localized("Copy Token"), this);
    copyClientConfigButton = new QPushButton(localized("Copy configuration"), this);
    revealTokenButton = new QPushButton(localized("Reveal"), this);
    revealTokenButton->setCheckable(true);
    okApplyButton = new QPushButton(localized("OK"), this);
    okApplyButton->setDefault(true);
    cancelApplyButton = new QPushButton(localized("Cancel"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(localized("Token"), this), 0, 0);
    grid->addWidget(tokenField, 0, 1);
    grid->addWidget(revealTokenButton, 0, 2);
    auto *tokenButtons = new QHBoxLayout;
    tokenButtons->addWidget(generateTokenButton);
    tokenButtons->addWidget(regenerateTokenButton);
    tokenButtons->addWidget(copyTokenButton);
    tokenButtons->addStretch();
    grid->addLayout(tokenButtons, 1, 1, 1, 2);
    grid->addWidget(tokenStatusLabel, 2, 1, 1, 2);
    auto *transport = new QHBoxLayout;
    transport->addWidget(copyClientConfigButton);
    transport->addSpacing(14);
    transport->addWidget(portLabel);
    transport->addSpacing(4);
    transport->addWidget(portField, 1);
    auto *confirm = new QHBoxLayout;
    confirm->addStretch();
    confirm->addWidget(cancelApplyButton);
    confirm->addWidget(okApplyButton);
    auto *column = new QVBoxLayout(this);
    column->addWidget(localAPICheckBox);
    column->addLayout(grid);
    column->addLayout(transport);
    column->addLayout(confirm);

    // Uses clicked, which setChecked does not emit, so syncing the boxes from the settings cannot
    // trigger the actions again.
    connect(localAPICheckBox, &QCheckBox::clicked, this, [this] { localAPIAction(); });
    connect(revealTokenButton, &QPushButton::clicked, this, [this] { revealTokenAction(); });
    // editingFinished also comes when the field merely loses focus. The modified mark, set by
    // typing and cleared by each sync, keeps an untouched port from being checked and stored
    // again.
    connect(portField, &QLineEdit::editingFinished, this, [this] {
        if (portField->isModified())
            portAction();
    });
    connect(generateTokenButton, &QPushButton::clicked, this, [this] { generateTokenAction(); });
    connect(regenerateTokenButton, &QPushButton::clicked, this, [this] { regenerateTokenAction(); });
    connect(copyTokenButton, &QPushButton::clicked, this, [this] { copyTokenAction(); });
    connect(copyClientConfigButton, &QPushButton::clicked, this, [this] { copyClientConfiguration(); });
    connect(okApplyButton, &QPushButton::clicked, this, [this] { okApplyAPIAction(); });
    connect(cancelApplyButton, &QPushButton::clicked, this, [this] { cancelAPIAction(); });
}

ApiSettingsSheet::~ApiSettingsSheet() = default;

void ApiSettingsSheet::beep()
{
    QApplication::beep();
}

void ApiSettingsSheet::runAPISettingsSheet(QWidget *window)
{
    // A missing source function counts as having no settings, and the sheet then beeps and stays
    // closed.
    std::shared_ptr<const CLV_API_Settings> current = current_ ? current_() : nullptr;
    if (!window || !current) {
        beep();
        return;
    }
    // setParent replaces the window flags, so the sheet and dialog flags are passed along with the
    // existing ones. It is skipped when the sheet already belongs to this window.
    if (parentWidget() != window)
        setParent(window, windowFlags() | Qt::Sheet | Qt::Dialog);
    // Set before open, since a change of modality has no effect on a window that is already
    // visible.
    setWindowModality(Qt::WindowModal);
    edited_ = std::move(current);
    // Cleared on each run, so a token made in an earlier session of the sheet neither stays
    // revealed nor enables OK now.
    tokenRegeneratedForceRevealAndOK_ = false;
    syncAPISettingsSheet();
    open();
}

void ApiSettingsSheet::setEdited(std::shared_ptr<const CLV_API_Settings> settings)
{
    edited_ = std::move(settings);
    syncAPISettingsSheet();
}

void ApiSettingsSheet::syncAPISettingsSheet()
{
    const std::shared_ptr<const CLV_API_Settings> current = current_ ? current_() : nullptr;
    // The current settings are fetched afresh on each sync, so switching a value and switching it
    // back disables OK again.
    const bool changed = edited_ && (!current || !sameSettings(*edited_, *current));
    okApplyButton->setEnabled(tokenRegeneratedForceRevealAndOK_ || changed);
    // Cancel always ends the sheet: a new token is already in the keyring, and the server checks
    // each request against the keyring, so only the sheet's other edits are dropped.
    cancelApplyButton->setEnabled(true);

    // The token is read through the settings on each sync and not kept in the sheet, so a newly
    // generated one shows up here.
    const std::optional<QString> token = edited_ ? edited_->apiToken() : std::nullopt;
    const bool hasToken = token && !token->isEmpty();
    // A new token is shown whatever the reveal setting says. The Reveal button is disabled below
    // for as long as that lasts.
    const bool reveal = tokenRegeneratedForceRevealAndOK_ || (edited_ && edited_->revealBearerToken());
    // Masked, the field holds the token in password echo: shown as dots and never copied out.
    tokenField->setEchoMode(reveal ? QLineEdit::Normal : QLineEdit::Password);
    tokenField->setText(hasToken ? *token : QString());

    // Generate and Regenerate are never enabled together: the first needs an absent token, the
    // second an existing one, which its question warns will stop working.
    generateTokenButton->setEnabled(!hasToken);
    regenerateTokenButton->setEnabled(hasToken);
    copyTokenButton->setEnabled(hasToken);
    copyClientConfigButton->setEnabled(hasToken);
    revealTokenButton->setEnabled(hasToken && !tokenRegeneratedForceRevealAndOK_);
    revealTokenButton->setChecked(reveal);
    tokenStatusLabel->setText(hasToken ? QString() : localized("No token configured. Generate one to enable the server."));

    if (!edited_) {
        localAPICheckBox->setEnabled(false);
        localAPICheckBox->setChecked(false);
    } else if (edited_->httpServerOn()) {
        localAPICheckBox->setEnabled(true);
        localAPICheckBox->setChecked(true);
    } else {
        localAPICheckBox->setEnabled(hasToken);
        localAPICheckBox->setChecked(false);
    }

    // On the socket transport the port field doubles as a read-only display of the shortened path,
    // with the full path in the tooltip. The other branch undoes each of these changes.
    if (apiUsesUnixSocket()) {
        const QString path = apiSocketPath();
        portLabel->setText(localized("Socket"));
        portField->setReadOnly(true);
        portField->setText(apiAbbreviatedSocketPath(path));
        portField->setToolTip(path);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(11);
        portField->setFont(font);
    } else {
        portLabel->setText(localized("Port"));
        portField->setReadOnly(false);
        portField->setText(edited_ ? QString::number(edited_->apiPort()) : QString());
        portField->setToolTip(QString());
        portField->setFont(QFont());
    }
    portField->setModified(false);
}

void ApiSettingsSheet::localAPIAction()
{
    // Toggles from the edited settings and not from the box's own check mark. The sync inside
    // setEdited then sets the mark to match.
    if (edited_)
        setEdited(std::make_shared<const CLV_API_Settings>(
            edited_->withEntry(kApiHTTPServerOnKey, edited_->httpServerOn() ? QString() : QStringLiteral("YES"))));
}

void ApiSettingsSheet::revealTokenAction()
{
    if (edited_)
        setEdited(std::make_shared<const CLV_API_Settings>(
            edited_->withEntry(kApiRevealBearerTokenKey, edited_->revealBearerToken() ? QString() : QStringLiteral("YES"))));
}

// Accepts 49152 to 65535. For example, 8080 and 70000 are both refused by the range test, and
// "80a" by the digit test. A read-only field, as on the socket transport, is refused without an
// alert.
bool ApiSettingsSheet::portAction()
{
    if (!edited_ || portField->isReadOnly())
        return false;
    const QString text = portField->text().trimmed();
    bool digitsOnly = true;
    for (const QChar c : text)
        digitsOnly = digitsOnly && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    QString reason;
    // Text longer than five digits becomes -1 and fails the range test without being converted. An
    // empty field passes the digit test but converts to 0, so it gets the range message.
    const int port = digitsOnly && text.size() <= 5 ? text.toInt() : -1;
    if (!digitsOnly)
        reason = localized("Entry must be integer number.");
    else if (port < 49152 || port > 65535)
        reason = localized("Valid port numbers are in the ragne 49152 - 65535.");
    if (!reason.isEmpty()) {
        AlertQuestion question;
        question.style = AlertQuestion::Style::Warning;
        question.message = localized("Invalid port number.");
        question.informativeText = reason + QLatin1Char(' ') + localized("Use the suggested port number: 52737.");
        question.buttons = QStringList{localized("OK")};
        askQuestionThrough(questions_, this, question);
        // Puts the last accepted port back in the field and clears its modified mark.
        syncAPISettingsSheet();
        return false;
    }
    setEdited(std::make_shared<const CLV_API_Settings>(edited_->withEntry(kApiPortKey, text)));
    return true;
}

void ApiSettingsSheet::generateTokenAction()
{
    if (!edited_)
        return;
    // On failure the flag keeps its value and the sync shows whatever token is there.
    if (!edited_->generateAPIToken())
        beep();
    else
        tokenRegeneratedForceRevealAndOK_ = true;
    // edited_ itself is unchanged, so a sync is enough.
    syncAPISettingsSheet();
}

void ApiSettingsSheet::regenerateTokenAction()
{
    AlertQuestion question;
    question.style = AlertQuestion::Style::Warning;
    question.message = localized("Regenerate API token?");
    question.informativeText = localized("The current token will stop working. Any script or client using it must be updated with the new token.");
    question.buttons = QStringList{localized("Regenerate"), localized("Cancel")};
    askQuestionThrough(questions_, this, question, [this](int button) {
        // The button number is the position in the list above, so 0 is Regenerate and the other
        // choice leaves the token alone.
        if (button == 0)
            generateTokenAction();
    });
}

void ApiSettingsSheet::copyTokenAction()
{
    const std::optional<QString> token = edited_ ? edited_->apiToken() : std::nullopt;
    if (!token || token->isEmpty()) {
        beep();
        return;
    }
    QGuiApplication::clipboard()->setText(*token);
}

// Builds {"mcpServers": {"velloran": {command, args, env}}}. The env part carries the token in
// plain text, even while the field masks it, plus either the socket path or the port. The port is
// the edited one, so it may not have been confirmed with OK yet.
QByteArray ApiSettingsSheet::clientConfiguration() const
{
    const std::optional<QString> token = edited_ ? edited_->apiToken() : std::nullopt;
    if (!token || token->isEmpty())
        return {};
    QJsonObject environment;
    environment.insert(QStringLiteral("VELLORAN_TOKEN"), *token);
    if (apiUsesUnixSocket())
        environment.insert(QStringLiteral("VELLORAN_SOCKET"), apiSocketPath());
    else
        environment.insert(QStringLiteral("VELLORAN_PORT"), QString::number(edited_->apiPort()));
    QJsonObject server;
    server.insert(QStringLiteral("command"), QStringLiteral("uvx"));
    server.insert(QStringLiteral("args"), QJsonArray{QStringLiteral("--refresh-package"), QStringLiteral("velloran"), QStringLiteral("--from"),
                                                     QStringLiteral("velloran[mcp]"), QStringLiteral("velloran-mcp")});
    server.insert(QStringLiteral("env"), environment);
    QJsonObject servers;
    servers.insert(QStringLiteral("velloran"), server);
    QJsonObject configuration;
    configuration.insert(QStringLiteral("mcpServers"), servers);
    return QJsonDocument(configuration).toJson(QJsonDocument::Indented);
}

void ApiSettingsSheet::copyClientConfiguration()
{
    if (!edited_)
        return;
    const QByteArray text = clientConfiguration();
    if (text.isEmpty()) {
        beep();
        return;
    }
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(QString::fromUtf8(text));
}

void ApiSettingsSheet::okApplyAPIAction()
{
    // The settings move to a local and edited_ is emptied before the sheet closes. They are
    // applied only after accept, so the apply function runs with the sheet already dismissed. With
    // no edited settings the sheet just closes.
    std::shared_ptr<const CLV_API_Settings> settings = std::move(edited_);
    edited_.reset();
    accept();
    if (apply_ && settings)
        apply_(std::move(settings));
}

void ApiSettingsSheet::cancelAPIAction()
{
    reject();
}

// Cancel, Escape and closing the window all end here, so the unconfirmed edits are dropped in one
// place. OK goes through accept and does not pass this way.
void ApiSettingsSheet::reject()
{
    edited_.reset();
    QDialog::reject();
}

} // namespace velloran
