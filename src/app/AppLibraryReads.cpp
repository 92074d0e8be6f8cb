/*
 * Shows and removes progress panels as the document controller reports on its library reads.
 * Panels are kept in a map by document address: a long read adds an entry, and its end hides the
 * panel and erases the entry. A failure only raises the alert and leaves the map alone.
 */
#include "AppLibraryReads.h"

#include "application/CLVAppDocController.h"
#include "foundation/CLVError.h"
#include "library/CLVLibDocument.h"
#include "ui/library/LibraryReadProgressPanel.h"

namespace velloran {

AppLibraryReads::AppLibraryReads(CLVAppDocController &documents, AlertPresenter alert)
    : documents_(documents), alert_(std::move(alert))
{
    documents_.setLibraryReadHost(this);
}

AppLibraryReads::~AppLibraryReads()
{
    // Deregisters before deleting the panels, so the controller no longer holds this host while
    // they go.
    documents_.setLibraryReadHost(nullptr);
    for (auto &[document, panel] : panels_)
        delete panel.data();
}

void AppLibraryReads::libraryReadRunsLong(const CLVLibDocument &document)
{
    // A repeated report for the same read keeps the panel already shown. If that panel has been
    // destroyed, its QPointer reads null and a new one takes over the entry.
    if (progressPanel(document))
        return;
    const CLVLibDocument *reading = &document;
    auto *panel = new LibraryReadProgressPanel(document.displayName(),
                                               [this, reading] { documents_.cancelLibraryRead(reading); });
    panels_[reading] = panel;
    panel->show();
}

void AppLibraryReads::libraryReadEnded(const CLVLibDocument &document)
{
    const auto found = panels_.find(&document);
    if (found == panels_.end())
        return;
    // Cancel reaches here from the panel's own signal: it goes once that has returned.
    if (LibraryReadProgressPanel *panel = found->second.data()) {
        panel->hide();
        panel->deleteLater();
    }
    panels_.erase(found);
}

void AppLibraryReads::libraryReadFailed(const CLVLibDocument &document, const CLVError &error)
{
    (void)document;
    if (alert_)
        alert_(error.description(), error.failureReason());
}

LibraryReadProgressPanel *AppLibraryReads::progressPanel(const CLVLibDocument &document) const
{
    const auto found = panels_.find(&document);
    return found == panels_.end() ? nullptr : found->second.data();
}

} // namespace velloran
