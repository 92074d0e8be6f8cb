// The export's side of SVG: the SVG view of the export options, and the SVG of a drawing without
// a document (the converter's placeholder), which exports under the drawing's own stored settings
// as its window would. The SVG writer itself (formats/svg) knows nothing of the export options.
#pragma once

#include "formats/svg/SvgExportOptions.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace velloran {

class ByteSink;
class CLVDocument;
class CLVDocumentPlaceHolder;
class CLVError;
class CLVExport;

// The titles of the three codes; an unknown title gives the first code's default.
[[nodiscard]] SvgProfile svgProfileFromString(const QString &title);
[[nodiscard]] SvgFontMode svgFontModeFromString(const QString &title);
[[nodiscard]] SvgGlyphSet svgGlyphSetFromString(const QString &title);

// The SVG view of the export options, at the given points per SVG pixel.
[[nodiscard]] SvgExportOptions svgExportOptionsFromExport(const CLVExport &options, double pixelScale);
// Sets the conversion's options (svgExportOptions) from the factory values, then from the
// application states' stored export parameters ("ExportParameters.Calvorn") and SVG pixel size
// ("SVGPixelSize", stored by its name: "72 Pixels Per Inch", 90 or 96).
void loadSVGExportDefaults(const PlistDictionary &applicationStates);

// The placeholder's drawing as SVG with every visible layer, under the SVG settings the drawing
// stored, or under `conversionOptions` when it stored none; for the file at destinationPath
// (none: the text goes elsewhere). The area is the drawing's stored export contents over the
// application-wide options (none: the factory ones). The definitions element is dropped
// afterwards. Written into the sink as it is made; false once the sink refuses a piece.
[[nodiscard]] bool writeSvgForPlaceHolder(CLVDocumentPlaceHolder &placeHolder, const SvgExportOptions &conversionOptions,
                                          const CLVExport *applicationOptions, const QString &destinationPath,
                                          ByteSink &sink);
// The same text in memory.
[[nodiscard]] std::optional<QByteArray> svgDataForPlaceHolder(CLVDocumentPlaceHolder &placeHolder,
                                                              const SvgExportOptions &conversionOptions,
                                                              const CLVExport *applicationOptions,
                                                              const QString &destinationPath);

// File-type code of compressed SVG.
inline constexpr std::int32_t kCompressedSvgFileType = 78558;

// The SVG of the dictionary, as writeSvgForPlaceHolder into the sink: false when the sink refused
// a piece (no error set: the sink tells why) or no SVG is made (code 13 in *error).
[[nodiscard]] bool writeSVGForDocumentDictionary(const PlistDictionary &documentDictionary,
                                                 const std::optional<QString> &configurationName,
                                                 const SvgExportOptions &conversionOptions,
                                                 const CLVExport *applicationOptions, const QString &destinationPath,
                                                 ByteSink &sink, CLVError *error);
// The SVG of an opened document as the SVG of its dictionary would be, from the document's own
// layers (see CLVDocumentPlaceHolder), into the sink; false as writeSVGForDocumentDictionary.
[[nodiscard]] bool writeSVGForOpenedDocument(CLVDocument &document, const std::optional<QString> &configurationName,
                                             const SvgExportOptions &conversionOptions,
                                             const CLVExport *applicationOptions, const QString &destinationPath,
                                             ByteSink &sink, CLVError *error);
// The same in memory: none with code 13 in *error when none is made.
[[nodiscard]] std::optional<QByteArray> dataWriteSVG(const PlistDictionary &documentDictionary,
                                                     const std::optional<QString> &configurationName,
                                                     const SvgExportOptions &conversionOptions,
                                                     const CLVExport *applicationOptions,
                                                     const QString &destinationPath, CLVError *error);
// The compression step of compressed SVG; an empty answer is a failure.
using SvgCompressor = std::function<QByteArray(const QByteArray &)>;
// Writes the SVG of the dictionary (compressed for code 78558, with gzip unless another
// compressor is given) to the path, replacing the file only once it is complete. False with
// *error (first error wins) when no SVG is made or it cannot be compressed ("Drawing Data
// Preparation Error", code 13), or the file cannot be written.
bool writeSVGFileForDocumentDictionary(const QString &path, std::int32_t fileType,
                                       const PlistDictionary &documentDictionary,
                                       const std::optional<QString> &configurationName,
                                       const SvgExportOptions &conversionOptions,
                                       const CLVExport *applicationOptions, CLVError *error,
                                       const SvgCompressor &compressor = {});

} // namespace velloran
