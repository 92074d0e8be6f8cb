// What the automation benchmarks share: one drawing always shown, front first, in place of the
// program's windows, behind the real server on 127.0.0.1 with the table's routes and a token of
// the benchmark's own. The main thread must keep serving events while clients wait.
#pragma once

#include "api/ApiHttpServer.h"
#include "api/ApiRequestFrame.h"
#include "api/ApiRouter.h"
#include "application/CLVAPIKeychain.h"
#include "application/CLVApiSettings.h"
#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "model/document/CLVDocument.h"
#include "support/MemorySecretStore.h"

#include <memory>
#include <vector>

namespace velloran::bench {

class AutomationBenchWindows final : public DocumentWindowHost {
public:
    bool showDocumentWindow(const std::shared_ptr<CLVDocument> &document) override
    {
        shown.push_back(document.get());
        return true;
    }
    void closeDocumentWindow(CLVDocument &) override {}
    void closeDocumentWindowDiscardingChanges(CLVDocument &) override {}
    std::vector<CLVDocument *> documentsFrontToBack() const override { return shown; }
    bool isDocumentWindowShown(const CLVDocument &) const override { return true; }
    std::optional<PlistDictionary> windowConfigurationDictionary(const CLVDocument &) const override { return std::nullopt; }
    QStringList runOpenPanel() override { return {}; }
    std::vector<CLVDocument *> shown;
};

class AutomationBenchServer {
public:
    AutomationBenchServer(const QString &token, const std::shared_ptr<CLVDocument> &document)
    {
        documents_.setWindowHost(&windows_);
        documents_.addDocument(document);
        windows_.showDocumentWindow(document);
        ApiRouter router;
        router.addTableRoutes();
        ApiContext context;
        context.settings = [tokens = test::MemoryTokens(token)] { return tokens.settings(); };
        context.documents = &documents_;
        server_ = std::make_unique<ApiHttpServer>(std::move(router), std::move(context));
        started_ = server_->start(ApiServerOptions{}, &error_);
    }
    ~AutomationBenchServer()
    {
        server_->stop();
    }
    AutomationBenchServer(const AutomationBenchServer &) = delete;
    AutomationBenchServer &operator=(const AutomationBenchServer &) = delete;

    // False with the reason in error() when the server could not start.
    [[nodiscard]] bool started() const { return started_; }
    [[nodiscard]] const ApiServerError &error() const { return error_; }
    [[nodiscard]] std::uint16_t port() const { return server_->port(); }

private:
    CLVAppDocController documents_;
    AutomationBenchWindows windows_;
    std::unique_ptr<ApiHttpServer> server_;
    ApiServerError error_;
    bool started_ = false;
};

} // namespace velloran::bench
