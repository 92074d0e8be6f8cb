// The warning shown before printing or exporting a drawing whose text still shows highlights of
// Find or of the spelling check, which would otherwise be printed or exported with it. The model
// decides what the alert says and what each answer does; the document window runs the sheet.
#pragma once

#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

namespace velloran {

class CLVDocument;

inline constexpr char kHighlightWarningMessage[] = "Caution Highlighted Mispellings";
inline constexpr char kHighlightWarningInformative[] =
    "Caution, there are highlighted words from Find or Spell Check present in this drawing.";

struct HighlightWarningAlert {
    QString messageText;
    QString informativeText;
    // In order: clear and go on, go on with the highlights, cancel.
    QStringList buttonTitles;
};

// The localised alert for a pending print or an export.
[[nodiscard]] HighlightWarningAlert highlightWarningAlert(bool printPending);

// What the document window does for the warning. Implemented by the window controller.
class HighlightWarningHost {
public:
    virtual ~HighlightWarningHost() = default;
    // Shows the alert as an informational sheet on the document window and calls done with the
    // index of the button chosen (0, 1 or 2), once, when the sheet ends.
    virtual void runHighlightWarningSheet(const HighlightWarningAlert &alert, std::function<void(int)> done) = 0;
    // Removes every Find and spelling highlight from the drawing's text.
    virtual void clearHighlights() = 0;
    virtual void runExportDocumentWithFileType(FileTypeCode type) = 0;
    // The platform's own print command.
    virtual void printDocument(QObject *sender) = 0;
};

// Raises the warning and carries out the answer: clear the highlights then go on, go on with them,
// or do nothing. Going on starts the export unless the type is Unrecognized (printing alone), then
// prints when a print is pending.
void callWarnSpellingsHighlightedFileTypeForExport(HighlightWarningHost &host, FileTypeCode type, bool printPending,
                                                   QObject *sender);

} // namespace velloran
