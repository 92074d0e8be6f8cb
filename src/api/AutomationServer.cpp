/*
 * Builds, starts and stops the HTTP server from the settings as they stand at the moment of the
 * call. Applying the settings leads either to a stop or to a start, and a start first takes down
 * the server before it, then checks the token, chooses socket or port, and fills a router and a
 * context. The new server is kept only after its own start has succeeded. A hold on process
 * termination is taken with it and given back by the stop.
 */
#include "api/AutomationServer.h"

#include "api/ApiWireLog.h"
#include "application/CLVApiSettings.h"
#include "foundation/LocalizedStrings.h"
#include "platform/ProcessTermination.h"


namespace velloran {

namespace {

const QString kTerminationReason = QStringLiteral("Automation API server running");

// The texts are passed through localisation here, so callers give the plain English. A null
// suggestion leaves recoverySuggestion unset; description and reason have no such test and must be
// given.
ApiServerError velloranError(const char *description, const char *reason, const char *suggestion)
{
    ApiServerError error;
    error.domain = QStringLiteral("Velloran_Error");
    error.code = 2;
    error.description = clvLocalizedString(QString::fromUtf8(description));
    error.failureReason = clvLocalizedString(QString::fromUtf8(reason));
    if (suggestion)
        error.recoverySuggestion = clvLocalizedString(QString::fromUtf8(suggestion));
    return error;
}

} // namespace

AutomationServer::AutomationServer(SettingsSource settings, AutomationServerAlerts *alerts)
    : settings_(std::move(settings)), alerts_(alerts)
{
}

AutomationServer::~AutomationServer()
{
    stopHTTPServer();
}

bool AutomationServer::startHTTPServer(ApiServerError *error)
{
    const std::shared_ptr<const CLV_API_Settings> settings = settings_ ? settings_() : nullptr;
    // The old server goes before the checks below, so a start that then fails leaves none running
    // rather than the former one.
    if (server_)
        stopHTTPServer();
    if (!settings)
        return false;
    if (!settings->hasAPIToken()) {
        if (error)
            *error = velloranError("Velloran HTTP server requires an API token.", "No bearer token is configured.",
                                   "Open API Settings and use Generate Token to create one, then enable the server.");
        return false;
    }
    ApiServerOptions options;
    if (apiUsesUnixSocket()) {
        options.unixSocketPath = apiSocketPath();
        // No fallback to TCP: the user asked for the socket, and no other listener may appear.
        if (options.unixSocketPath.isEmpty()) {
            if (error)
                *error = velloranError("Velloran HTTP server failed to start.", "No folder for the automation socket could be made.",
                                       "Check that $XDG_RUNTIME_DIR names a folder of yours, then try again.");
            return false;
        }
    } else {
        options.port = settings->apiPort();
    }

    ApiRouter router;
    router.addTableRoutes();
    if (registrar_)
        registrar_(router);
    // Hosts and names are handed over now: a setter called later takes effect at the next start,
    // and the objects behind these pointers must outlive the server.
    ApiContext context;
    context.settings = settings_;
    context.wireLog = wireLog_ ? wireLog_ : &ApiWireLog::processLog();
    context.documents = documents_;
    context.libraries = libraries_;
    context.arrangeToolNames = arrangeToolNames_;
    context.graphicTransfer = graphicTransfer_;
    context.namedDashes = namedDashes_;
    context.namedHatches = namedHatches_;
    auto server = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
    ApiServerError failure;
    if (!server->start(options, &failure)) {
        // A failure left null gets a general text, because applyHTTPServerSettings shows an alert
        // only for an error that is not null.
        if (error)
            *error = failure.isNull() ? velloranError("Velloran HTTP server failed to start.", "The HTTP server returned no specific reason.",
                                                      "Verify the API port is not in use by another process and try again.")
                                      : failure;
        return false;
    }
    server_ = std::move(server);
    if (!holdsTermination_) {
        disableSuddenTermination();
        disableAutomaticTermination(kTerminationReason);
        holdsTermination_ = true;
    }
    return true;
}

void AutomationServer::stopHTTPServer()
{
    if (server_) {
        server_->stop();
        server_.reset();
    }
    // The flag, not the server, decides the release, so each disable is paired with one enable. A
    // second stop finds neither server nor flag and does nothing, which lets the destructor follow
    // an earlier stop.
    if (holdsTermination_) {
        enableSuddenTermination();
        enableAutomaticTermination(kTerminationReason);
        holdsTermination_ = false;
    }
}

void AutomationServer::applyHTTPServerSettings()
{
    const std::shared_ptr<const CLV_API_Settings> settings = settings_ ? settings_() : nullptr;
    if (!settings || !settings->httpServerOn()) {
        stopHTTPServer();
        return;
    }
    ApiServerError error;
    if (!startHTTPServer(&error) && !error.isNull() && alerts_)
        alerts_->presentServerError(error);
}

bool AutomationServer::httpServerRunning() const
{
    return server_ && server_->isRunning();
}

} // namespace velloran
