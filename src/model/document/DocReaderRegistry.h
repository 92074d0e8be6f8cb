// Where the data packet finds the readers of foreign files. The native and library readers are
// built in; the importers of bitmaps, PDF, SVG and Intaglio drawings and DXF files register a
// factory for their file-type codes at start-up, each making a CLVDocDictOperation subclass.
//
// A factory runs on the main thread when a read starts. Whatever settings its reader needs
// (points per pixel, font maps) it takes then and hands to the reader, so that readers running
// side by side share no process-wide state.
#pragma once

#include "model/document/CLVDocDictOperation.h"
#include "model/hosts/ForeignReadSettings.h"
#include "model/hosts/GroupMemberRoles.h"

#include <functional>

namespace velloran {

struct DocReaderRequest {
    FileTypeCode fileType = FileTypeCode::Unrecognized;
    DocFileWrapper fileWrapper;
    QString fileURL;
    std::uint32_t nextGraphicTag = 0;
    std::uint64_t applicationPresentationOptions = 0;
    // The opening document's tile stitching (DocumentServices::imageTiling), for readers that
    // stitch on their loading thread; a value, safe there.
    ImageTilingFunctions imageTiling = {};
    // Whether the read makes font conversion records for its graphics: the opening document's
    // font map window shows (DocumentServices::fontMapWindowVisible, asked as the read starts).
    bool makeFontConversionRecords = false;
    // The opening document's DXF encoding and font maps (DocumentServices::foreignReads), as
    // values taken when the read starts.
    ForeignReadSettings foreignRead = {};
    // Whether a DXF read analyses where its drawing lies. A read whose drawing is moved onto its
    // pages before anyone looks analyses it there instead, once.
    bool analysesDXFBounds = true;
};

using DocReaderFactory = std::function<std::shared_ptr<CLVDocDictOperation>(const DocReaderRequest &)>;

// Installs (or, with an empty factory, removes) the reader of a foreign code. The native drawing
// and library codes keep their built-in readers. Main thread only.
void registerDocReaderFactory(FileTypeCode fileType, DocReaderFactory factory);

// The reader for the request's code: built in for drawings and libraries, else the registered
// one; none for a code without a reader.
[[nodiscard]] std::shared_ptr<CLVDocDictOperation> makeDocReaderOperation(const DocReaderRequest &request);

} // namespace velloran
