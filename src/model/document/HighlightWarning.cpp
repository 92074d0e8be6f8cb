/*
 * Builds the alert's texts and turns the index of the chosen button into calls on the host. Only
 * that index comes back, so the order of the titles and the values of the enumerators must stay in
 * step. The answer may arrive after the call has returned, so the host and the sender must outlive
 * the sheet.
 */
#include "model/document/HighlightWarning.h"

#include "foundation/LocalizedStrings.h"

namespace velloran {

namespace {

enum HighlightWarningButton : int { kHighlightClearThenGoOn = 0, kHighlightGoOnWithHighlights = 1 };

} // namespace

HighlightWarningAlert highlightWarningAlert(bool printPending)
{
    const auto text = [](const char *key) { return clvLocalizedString(QString::fromUtf8(key)); };
    HighlightWarningAlert alert;
    alert.messageText = text(kHighlightWarningMessage);
    alert.informativeText = text(kHighlightWarningInformative);
    if (printPending)
        alert.buttonTitles = {text("Clear Then Print"), text("Print With Highlights")};
    else
        alert.buttonTitles = {text("Clear Then Export"), text("Export With Highlights")};
    alert.buttonTitles.append(text("Cancel"));
    return alert;
}

void callWarnSpellingsHighlightedFileTypeForExport(HighlightWarningHost &host, FileTypeCode type, bool printPending,
                                                   QObject *sender)
{
    HighlightWarningHost *target = &host;
    host.runHighlightWarningSheet(highlightWarningAlert(printPending), [target, type, printPending, sender](int button) {
        // Cancel is index 2; it and any unknown index leave here before anything is cleared,
        // exported or printed.
        if (button != kHighlightClearThenGoOn && button != kHighlightGoOnWithHighlights)
            return;
        // Clearing comes before both outputs, so neither the export nor the print carries the
        // highlights.
        if (button == kHighlightClearThenGoOn)
            target->clearHighlights();
        if (type != FileTypeCode::Unrecognized)
            target->runExportDocumentWithFileType(type);
        if (printPending)
            target->printDocument(sender);
    });
}

} // namespace velloran
