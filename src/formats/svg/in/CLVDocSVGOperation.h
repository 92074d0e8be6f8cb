// The document reader's SVG operation: reads an SVG file, a compressed SVG file (inflated within
// the SVG inflation limit) or a package folder holding one SVG file, runs the SVG import and
// yields the drawing's document dictionary. Its settings (points per pixel, tag counter, font map
// set, colour space) are taken on the main thread when the read starts; the import then runs on
// the operation's own thread and shares nothing.
#pragma once

#include "formats/svg/in/SvgImport.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocReaderRegistry.h"

#include <functional>

namespace velloran {

class CLVDocSVGOperation final : public CLVDocDictOperation {
public:
    CLVDocSVGOperation(const DocReaderRequest &request, SvgImportSettings settings);

    [[nodiscard]] std::shared_ptr<CLVFontMapSet> fontMapSetRead() const override;

protected:
    void main() override;

private:
    // The whole read of main(), which turns a denied allocation into a refusal.
    void readDrawing();

    SvgImportSettings settings_;
    // Set by main() once the import ended; read after the operation finished.
    std::shared_ptr<CLVFontMapSet> fontMapSetRead_;
};

// What a starting read takes from the program: the SVG resolution choice, the font map set and
// the working colour space. Called on the main thread. Whether the read makes font conversion
// records comes from the opening document (DocReaderRequest).
using SvgReadSettingsSource = std::function<SvgImportSettings()>;
// Registers the SVG operation for SVG, compressed SVG and Intaglio packages.
void registerSvgDocReaders(SvgReadSettingsSource settings);

} // namespace velloran
