// What the DXF import analysis sheet asks of the program: the DXF import text encoding that
// reads start from, and reopening a drawing so that its file can be read again in another one.
// Implemented by the window program's AppDocumentLoadHost (src/app), over the application
// delegate and its document controller; tests give their own.
#pragma once

#include <cstdint>

namespace velloran {

class CLVDocument;

class DXFAnalysisHost {
public:
    virtual ~DXFAnalysisHost() = default;

    // The platform string-encoding number DXF reads start from (1 ASCII).
    [[nodiscard]] virtual std::uint64_t dxfImportStringEncoding() const = 0;
    // Takes a new one and records it in the application state under "DXFImportTextEncoding"
    // (its unlocalised name; nothing for ASCII), so that it lasts from run to run.
    virtual void setDXFImportStringEncoding(std::uint64_t encoding) = 0;
    // Closes the drawing's window and shows the Open panel, so that the user opens the file
    // again. Called once the sheet has ended.
    virtual void reOpenDoc(CLVDocument &document) = 0;
};

} // namespace velloran
