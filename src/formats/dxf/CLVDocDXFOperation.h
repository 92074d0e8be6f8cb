// The document reader's DXF operation: reads a DXF file into a drawing of its layers. What the
// read needs of the program (the DXF import text encoding, the memory the pairs may take) is
// taken on the main thread when the read starts; the read then runs on the operation's thread
// and touches no process-wide setting.
#pragma once

#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include "attributes/Color.h"

#include <cstdint>
#include <functional>

namespace velloran {

struct DxfReadSettings {
    // The program's DXF import encoding, a platform string-encoding number (1 ASCII).
    std::uint32_t importEncoding = 1;
    // The most bytes the file's pairs may take: the reader's share of the document memory.
    std::uint64_t pairMemoryLimitBytes = 0;
    // The RGB space true colours are made in: the application's default, taken on the main thread.
    CLVSupportedColorSpace trueColorSpace = CLVSupportedColorSpace::SRGB;
};

// The export revision a DXF file is read for until its header names its own.
inline constexpr std::int32_t kDXFReadRevision = 98371;

class CLVDocDXFOperation final : public CLVDocDictOperation {
public:
    CLVDocDXFOperation(const DocReaderRequest &request, DxfReadSettings settings);

    // No analysis of graphics yet: the drawing's entities make none.
    [[nodiscard]] std::shared_ptr<CLVBoundsAnalysis> dxfBoundsAnalysis() const override { return nullptr; }

protected:
    void main() override;

private:
    void readDrawing();

    DxfReadSettings settings_;
};

// What a starting read takes from the program: its DXF import encoding. Called on the main thread.
using DxfImportEncodingSource = std::function<std::uint32_t()>;
// Registers the DXF operation for DXF files (an empty source removes it); each read takes the
// encoding from the source and a third of the document memory limit for its pairs.
void registerDxfDocReader(DxfImportEncodingSource importEncoding);

} // namespace velloran
