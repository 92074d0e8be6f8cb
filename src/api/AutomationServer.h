// The automation server as the application drives it: started at the end of launching when the
// settings say so, started again (after a stop) whenever the settings sheet applies a change,
// and stopped at quit. Lives on the main thread.
#pragma once

#include "api/ApiHttpServer.h"
#include "application/ApiSocketPath.h"
#include "application/AppLaunchHosts.h"

#include <QString>

#include <functional>
#include <memory>

namespace velloran {

class ArrangeToolNames;
class CLVAppDocController;
class CLV_API_Settings;
class GraphicTransferHost;
class LibraryCatalogue;

// Shows a start failure in the application's error alert. Implemented by the window program's
// shell (src/app); tests record what they are shown.
class AutomationServerAlerts {
public:
    virtual void presentServerError(const ApiServerError &error) = 0;

protected:
    ~AutomationServerAlerts() = default;
};

class AutomationServer final : public AutomationServerHost {
public:
    using SettingsSource = std::function<std::shared_ptr<const CLV_API_Settings>()>;
    // Routes beyond the table's (tests add their own).
    using RouteRegistrar = std::function<void(ApiRouter &)>;

    AutomationServer(SettingsSource settings, AutomationServerAlerts *alerts);
    ~AutomationServer();

    // Stops a running server, then starts anew as the settings say. False with the error shown
    // to the user in *error (none when there are no settings).
    bool startHTTPServer(ApiServerError *error);
    void stopHTTPServer() override;
    // Starts when the settings' switch is on (an error goes to the alerts), else stops.
    void applyHTTPServerSettings() override;
    [[nodiscard]] bool httpServerRunning() const;
    [[nodiscard]] ApiHttpServer *server() const { return server_.get(); }

    void setRouteRegistrar(RouteRegistrar registrar) { registrar_ = std::move(registrar); }
    // The wire log handlers write to; the process's log unless a test gives its own.
    void setWireLog(ApiWireLog *log) { wireLog_ = log; }
    // The drawings the routes find; not owned.
    void setDocumentController(CLVAppDocController *documents) { documents_ = documents; }
    // The libraries the routes find and the arrange tools' names; not owned.
    void setLibrariesHost(LibraryCatalogue *libraries) { libraries_ = libraries; }
    void setArrangeToolNames(const ArrangeToolNames *names) { arrangeToolNames_ = names; }
    // The canvas's side of a library's attribute actions; not owned, none sets them directly.
    void setGraphicTransfer(GraphicTransferHost *transfer) { graphicTransfer_ = transfer; }
    // The named dashes and the factory hatches the routes set, match and list attributes by
    // (ApiContext); none knows no name.
    void setNamedAttributes(decltype(ApiContext::namedDashes) dashes, decltype(ApiContext::namedHatches) hatches)
    {
        namedDashes_ = std::move(dashes);
        namedHatches_ = std::move(hatches);
    }

private:
    SettingsSource settings_;
    AutomationServerAlerts *alerts_;
    RouteRegistrar registrar_;
    ApiWireLog *wireLog_ = nullptr;
    CLVAppDocController *documents_ = nullptr;
    LibraryCatalogue *libraries_ = nullptr;
    const ArrangeToolNames *arrangeToolNames_ = nullptr;
    GraphicTransferHost *graphicTransfer_ = nullptr;
    decltype(ApiContext::namedDashes) namedDashes_;
    decltype(ApiContext::namedHatches) namedHatches_;
    std::unique_ptr<ApiHttpServer> server_;
    bool holdsTermination_ = false;
};

} // namespace velloran
