// What the automation benchmarks share: the drawings always shown, front first, in place of the
// program's windows.
#pragma once

#include "application/DocumentWindowHost.h"
#include "model/document/CLVDocument.h"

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

} // namespace velloran::bench
