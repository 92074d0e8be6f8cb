// What the converter asks of the subsystems that read SVG and write SVG, DXF, PDF and bitmaps.
// Each service is none until its subsystem provides it; a route whose service is missing
// produces no data, which the run reports as a failed conversion.
#pragma once

#include "converter/ConversionFlags.h"
#include "converter/ConverterLog.h"
#include "converter/PartialResults.h"
#include "model/hosts/DocumentServices.h"
#include "model/archive/FileTypes.h"
#include "foundation/CLVError.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velloran {

class ByteSink;
class CLVDocument;
class FinishedDrawingHold;

class DocumentExportWriter;

// What the SVG reader is given for one drawing.
struct SvgReadSettings {
    // The file the data came from; empty for standard input.
    QString fileURL;
    // Points per SVG pixel: 1.0, 0.8 or 0.75 for 72, 90 or 96 pixels per inch.
    double pointsPerPixel = 1.0;
    // The tag of the next graphic read.
    std::uint32_t nextGraphicTag = 0;
    // The font map set to read text with; empty for a new, empty set.
    QString fontMapSetName;
};

// What it made: the document dictionary on success; otherwise the error and the line the parser
// stopped at. The tag after the last graphic read, either way.
struct SvgReadResult {
    PlistDictionary documentDictionary;
    std::uint32_t nextGraphicTag = 0;
    CLVError error;
    std::int64_t lineNumber = 0;
    // What the reader read but left out, each once, in the order first met.
    QStringList droppedFeatures;
};

struct ConverterServices {
    // What the drawings a conversion opens are handed. Not owned.
    const DocumentServices *documents = &DocumentServices::none();
    // Parses the SVG bytes (both passes when style sheets arrive late) and builds the native
    // document dictionary of the drawing. False on a
    // parse failure, with the error in the result.
    std::function<bool(const QByteArray &data, const SvgReadSettings &settings, SvgReadResult *result)> readSvgDrawing;
    // The SVG text of a document dictionary shown with the named layer configuration (none for
    // the drawing as stored), for the file at destinationPath (empty for standard output): linked
    // pictures and pattern tiles are saved beside it. Written into the sink as it is made: false
    // when none is made or the sink refused a piece (the sink may then hold a part, for its
    // owner to throw away).
    std::function<bool(const PlistDictionary &documentDictionary, const std::optional<QString> &layerConfiguration,
                       const QString &destinationPath, ByteSink &sink)>
        svgDataForDocumentDictionary;
    // The same SVG of a drawing opened as a window-less document (DXF, PDF), written from the
    // document's own layers, which it may change: the drawing's dictionary and a second copy of
    // its graphics are never made.
    std::function<bool(CLVDocument &document, const std::optional<QString> &layerConfiguration, const QString &destinationPath,
                       ByteSink &sink)>
        svgOfOpenedDocument;
    // The DXF file of a document dictionary, by the units, origin and axis fields of the flags,
    // written into the sink as it is made, its steps logged on the run's log: how many bytes
    // were written, or none (the sink may then hold a part, for its owner to throw away). The
    // dictionary is handed over (let go once its layers are made).
    std::function<std::optional<std::uint64_t>(PlistDictionary documentDictionary, ConversionFlags flags,
                                               ByteSink &sink, const ConverterLog &log)>
        dxfDataFromDocDict;
    // PDF and bitmaps of an opened drawing. Not owned.
    DocumentExportWriter *exportWriter = nullptr;
    // The types the export writer makes; any other live-export type is refused as having no
    // writer.
    std::vector<FileTypeCode> exportTypes;
    // Where a conversion notes that its output lacks part of its input (the drawings' page
    // failures, DocumentServices::pdfPageFailures, a reader's note of a file cut short); the run
    // takes it after each input, says so in one line and exits 1. Not owned. Null: nothing is
    // noted, and each output written counts as whole.
    PartialResults *partialResults = nullptr;
    // Where a conversion that opened a drawing leaves it once its output is written, rather than
    // tearing it down (FinishedDrawingHold.h); the driver empties it before each input. Not
    // owned. Null: each drawing is torn down as its conversion ends.
    FinishedDrawingHold *finishedDrawings = nullptr;
};

} // namespace velloran
