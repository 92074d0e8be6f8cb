// One SVG import, the same for every starter (the document reader's SVG operation and the
// command-line converter): the bytes of one SVG document in, the native document dictionary of
// the drawing out, or the reader's first error with the line the parser stopped at.
#pragma once

#include "formats/svg/in/SvgIntaglioRulers.h"

#include "attributes/Color.h"
#include "foundation/CLVError.h"
#include "model/hosts/GroupMemberRoles.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velloran {

class CLVFontMapSet;
class CLVLayer;
struct SvgElementRow;

struct SvgImportSettings {
    QString fileURL;
    // Points per SVG pixel: 1.0, 0.8 or 0.75 for 72, 90 or 96 pixels per inch.
    double pointsPerPixel = 1.0;
    std::uint32_t nextGraphicTag = 0;
    QString fontMapSetName;
    // The set families are looked up in; none: the set of fontMapSetName, read at the first
    // lookup.
    std::shared_ptr<CLVFontMapSet> fontMapSet;
    // Text graphics carry font conversion records.
    bool makeFontConversionRecords = false;
    // The working RGB space: colours are made in Display P3 or sRGB.
    CLVSupportedColorSpace workingRGBSpace = CLVSupportedColorSpace::SRGB;
    // The most graphics the import may make (use copies included) before it stops with an error.
    std::uint64_t maximumGraphics = 2000000;
    // The element table; the program's when null (tests hand in their own rows).
    const std::vector<SvgElementRow> *rows = nullptr;
    // Whether the outcome's document dictionary carries the layer list, written from the built
    // layers. The document reader takes the layers themselves and asks for the settings alone.
    bool layersInDictionary = true;
    // The transform the drawing's user space starts under, the root's view box inside it: an SVG
    // picture of an image element is read straight into its place on the page.
    AffineTransform initialTransform;
    // The language tags a switch matches systemLanguage against; empty: the system locale's.
    std::vector<std::string> userLanguages;
    // The stitching of pictures the drawing's maker cut into tiles: the opening document's
    // (DocumentServices::imageTiling), a value safe on the loading thread. Empty: none stitched.
    ImageTilingFunctions imageTiling;
};

// What an import gives: on success the drawing's parts and its document dictionary; otherwise the
// error (its domain and code as the reader made it) and the parser's line number. The tag counter
// either way. The document dictionary holds the layer list only when the settings asked for it.
struct SvgImportOutcome {
    bool ok = false;
    CLVError error;
    std::int64_t lineNumber = 0;
    std::uint32_t nextGraphicTag = 0;
    std::int32_t generatorCode = 0;
    bool secondPass = false;

    std::vector<std::shared_ptr<CLVLayer>> layers;
    Size drawingSize;
    std::uint32_t pagesAcross = 1;
    std::uint32_t pagesDown = 1;
    std::optional<Color> backgroundColor;
    std::int64_t rulers = 0;
    // Intaglio files: the ruler scale every layer takes, and the guide grid as read.
    std::optional<CLVScale> drawingScale;
    std::optional<IntaglioGrid> intaglioGrid;
    // An image linked or embedded a PDF of several pages, of which the drawing shows one.
    bool multiPagePDF = false;
    // What was read but left out, each once, in the order first met (SvgImportContext.h).
    std::vector<std::string> droppedFeatures;
    PlistDictionary documentDictionary;
    // The font map set the families were looked up in (the one given, or the one read by name at
    // the first lookup); none when neither.
    std::shared_ptr<CLVFontMapSet> fontMapSet;
};

[[nodiscard]] SvgImportOutcome importSvgDrawing(const QByteArray &data, const SvgImportSettings &settings);

// The native document dictionary of an imported drawing: its layers, and the page settings that
// make one page the drawing size divided by the pages across and down, without margins, with
// page breaks shown for several pages, the background colour and the ruler flag.
[[nodiscard]] PlistDictionary svgDocumentDictionary(const std::vector<std::shared_ptr<CLVLayer>> &layers, Size drawingSize,
                                                    std::uint32_t pagesAcross, std::uint32_t pagesDown,
                                                    const std::optional<Color> &backgroundColor, std::int64_t rulers);
// The same without the layer list.
[[nodiscard]] PlistDictionary svgDocumentSettingsDictionary(Size drawingSize, std::uint32_t pagesAcross,
                                                            std::uint32_t pagesDown,
                                                            const std::optional<Color> &backgroundColor,
                                                            std::int64_t rulers);

// The failure as the starters report it: the line number added to the recovery suggestion.
[[nodiscard]] CLVError svgImportFailureWithLine(const CLVError &error, std::int64_t lineNumber);

} // namespace velloran
