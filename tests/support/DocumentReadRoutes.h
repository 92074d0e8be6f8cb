// The two routes by which a drawing's bytes become a document, for tests and fuzz targets that
// make them agree: the window's open (the reader on the document's queue, the stored settings,
// skeleton layers, layer operations and load timers until the load has ended) and the windowless
// open that the converter and Revert use (the readers at once, from a file). Header-only: only
// the executables that link the model include it.
#pragma once

#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/document/DocOperationQueue.h"
#include "model/document/DocumentDump.h"
#include "model/archive/FileTypes.h"
#include "model/graphic/GraphicTag.h"
#include "support/FakeDocumentServices.h"
#include "support/LoadPhasesFakeTimers.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>

namespace velloran::test {

// The services of a route's document: fresh tags (for graphics stored without a valid or unique
// one) are drawn from a known sequence, the same for both routes, rather than from the clock.
struct KnownTagSequence : FakeDocumentServices {
    KnownTagSequence() { tags.source = [next = std::uint32_t(0x00100001)]() mutable { return next++; }; }
};

// What one route made of the bytes: the dump of the document, or none when the route refused
// the drawing (with its reason).
struct RouteOutcome {
    std::optional<QString> dump;
    CLVError error;
};

inline RouteOutcome openThroughWindowRoute(const QByteArray &bytes, FileTypeCode type)
{
    RouteOutcome outcome;
    const KnownTagSequence tags;
    FakeLoadTimers timers;
    auto document = std::make_shared<CLVDocument>(tags);
    document->setLoadTimerSource(&timers);
    if (!document->readFromFileWrapper(DocFileWrapper::withContents(bytes), typeNameForFileType(type), &outcome.error))
        return outcome;
    const std::optional<PlistDictionary> dictionary = document->documentDictionary();
    if (!dictionary) {
        outcome.error = document->documentReadError();
        return outcome;
    }
    document->loadPrimaryProperties(*dictionary);
    document->loadControllerProperties(*dictionary);
    document->instantiateGraphics();
    document->prepareLayers();
    timers.runAll([&document] { document->docOperationQueue().waitUntilAllOperationsAreFinished(); });
    document->docOperationQueue().waitUntilAllOperationsAreFinished();
    // A load that ended on an error keeps its packet, and with it the error.
    outcome.error = document->documentReadError();
    if (outcome.error.isNull() && document->docLoadPhase() == kDocLoadPhaseLoaded)
        outcome.dump = documentDump(*document);
    else if (outcome.error.isNull())
        outcome.error = CLVError(CLVErrorCode::DrawingReadFileType, QStringLiteral("the load did not end"), {}, {});
    return outcome;
}

// The windowless open reads from a file: the bytes are written to path first.
inline RouteOutcome openThroughWindowlessRoute(const QByteArray &bytes, FileTypeCode type, const QString &path)
{
    RouteOutcome outcome;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        outcome.error = CLVError(CLVErrorCode::FileSave, QStringLiteral("cannot write ") + path, {}, {});
        return outcome;
    }
    file.close();
    const KnownTagSequence tags;
    const std::shared_ptr<CLVDocument> document = CLVDocument::facelessDocumentWithContentsOfURL(
        tags, path, typeNameForFileType(type),
        [&tags](const QString &read, const QString &typeName) {
            return CLVDocument::readLayersWithServices(tags, read, typeName);
        },
        &outcome.error);
    if (document)
        outcome.dump = documentDump(*document);
    return outcome;
}

} // namespace velloran::test
