// A stand-in for the drawing windows of the application's document controller: it records the
// windows shown and closed, keeps a front-to-back order (the newest window in front), answers the
// window configurations it is given and the open panel's choice.
#pragma once

#include "application/CLVAppDocController.h"
#include "application/DocumentWindowHost.h"
#include "model/document/CLVDocument.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velloran::test {

class RecordingDocumentWindows final : public DocumentWindowHost {
public:
    explicit RecordingDocumentWindows(CLVAppDocController &controller) : controller_(controller)
    {
        controller_.setWindowHost(this);
    }

    bool showDocumentWindow(const std::shared_ptr<CLVDocument> &document) override
    {
        shown.push_back(document.get());
        if (std::find(front.begin(), front.end(), document.get()) == front.end())
            front.insert(front.begin(), document.get());
        return true;
    }
    void closeDocumentWindow(CLVDocument &document) override
    {
        closed.push_back(&document);
        std::erase(front, &document);
        controller_.documentWindowClosed(&document);
    }
    void closeDocumentWindowDiscardingChanges(CLVDocument &document) override { closeDocumentWindow(document); }
    std::vector<CLVDocument *> documentsFrontToBack() const override { return front; }
    bool isDocumentWindowShown(const CLVDocument &document) const override
    {
        return std::find(front.begin(), front.end(), &document) != front.end()
               && std::find(minimised.begin(), minimised.end(), &document) == minimised.end();
    }
    std::optional<PlistDictionary> windowConfigurationDictionary(const CLVDocument &document) const override
    {
        const auto found = configurations.find(&document);
        if (found == configurations.end())
            return std::nullopt;
        return found->second;
    }
    QStringList runOpenPanel() override
    {
        ++openPanels;
        return panelChoice;
    }

    std::vector<CLVDocument *> shown;
    std::vector<CLVDocument *> closed;
    std::vector<CLVDocument *> front;
    // Windows the user has minimised: still in the order, not on screen.
    std::vector<CLVDocument *> minimised;
    std::map<const CLVDocument *, PlistDictionary> configurations;
    QStringList panelChoice;
    int openPanels = 0;

private:
    CLVAppDocController &controller_;
};

} // namespace velloran::test
