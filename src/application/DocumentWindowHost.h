// What the application's document controller asks of the drawing windows. The document window
// implements it; without one, documents are opened and listed but never shown.
#pragma once

#include "platform/PropertyList.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVDocument;

class DocumentWindowHost {
public:
    // Makes the document's window when it has none, and brings it to the front. False when no
    // window could be made.
    virtual bool showDocumentWindow(const std::shared_ptr<CLVDocument> &document) = 0;
    // Closes the document's window; the window's closing hands the document back to the
    // controller (CLVAppDocController::documentWindowClosed).
    virtual void closeDocumentWindow(CLVDocument &document) = 0;
    // The same without asking about unsaved changes: they are dropped (the automation
    // interface's close).
    virtual void closeDocumentWindowDiscardingChanges(CLVDocument &document) = 0;
    // The documents that have windows, front window first.
    [[nodiscard]] virtual std::vector<CLVDocument *> documentsFrontToBack() const = 0;
    // Whether the document's window is on screen: shown and not minimised.
    [[nodiscard]] virtual bool isDocumentWindowShown(const CLVDocument &document) const = 0;
    // The window configuration of the document's window (frame, zoom, drawers, layers display);
    // none without a window.
    [[nodiscard]] virtual std::optional<PlistDictionary> windowConfigurationDictionary(const CLVDocument &document) const = 0;
    // The open panel: the files chosen, none when it was cancelled.
    [[nodiscard]] virtual QStringList runOpenPanel() = 0;

protected:
    ~DocumentWindowHost() = default;
};

} // namespace velloran
