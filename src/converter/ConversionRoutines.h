// The converter's work on one input each, without windows. A routine that writes nothing answers
// false with the reason in the error out-parameter (first error wins); the run reports it and
// goes on with the next input.
//
// With the verbose bit of the flags, each logs its progress on the session's log.
#pragma once

#include "converter/ConversionFlags.h"
#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class CLVDocument;
class ConversionSession;
class ConverterLog;

// A drawing file to another file through its document dictionary alone: the three native forms
// (binary as a legacy archive, or a property list of either form), SVG, compressed SVG and
// Intaglio packages in, and DXF and PDF opened as a window opens them (a PDF's placed pages
// taken apart with -G); native forms (always as an XML property list), SVG and DXF out. True when
// the output was written; false, with the reason, for another input or output type, a drawing
// the window would refuse, and every failure.
bool convertDrawingFile(ConversionSession &session, const QString &path, FileTypeCode outputType,
                        const QString &outputFolder, const std::optional<QString> &layerConfiguration,
                        ConversionFlags flags, CLVError *error);

// Opens the drawing as a window-less document, applies the named layer configuration, and writes
// it as JSON, PDF or a bitmap. True when a file was written; false with the reason otherwise.
bool exportLiveDocumentFile(ConversionSession &session, const QString &path, FileTypeCode outputType,
                            const QString &outputFolder, const std::optional<QString> &layerConfiguration,
                            ConversionFlags flags, CLVError *error);

// -G: every placed PDF page of the drawing's layers replaced by the group its conversion makes,
// in its place, as Format > Images > Ungroup PDF replaces the selected pages (the drawing's pages
// grown to hold each page that lay past them). A page that gives
// nothing fails the conversion (false, with the reason), so that no output passes for a page
// taken apart that is not. The session's fonts read ahead are waited for first.
bool ungroupPlacedPdfPages(CLVDocument &document, ConversionFlags flags, ConversionSession &session, CLVError *error);

// Drawing bytes read from standard input (native XML or SVG) as native XML, SVG or DXF bytes;
// none for other pairs and on failure.
[[nodiscard]] std::optional<QByteArray> processDrawingData(ConversionSession &session, const QByteArray &data,
                                                           FileTypeCode inputType, FileTypeCode outputType,
                                                           const std::optional<QString> &layerConfiguration,
                                                           ConversionFlags flags, CLVError *error);

// Reads an SVG file, a compressed SVG file or a package holding one SVG file into the
// dictionary. False only with an error; a package without exactly one SVG file leaves the
// dictionary empty.
bool processSVGFile(ConversionSession &session, const QString &path, FileTypeCode inputType,
                    PlistDictionary &result, ConversionFlags flags, CLVError *error);

// SVG text into a native document dictionary. False with an error on a parse failure.
bool processSVGData(ConversionSession &session, const QByteArray &data, const QString &fileURL,
                    PlistDictionary &result, ConversionFlags flags, CLVError *error);

// What every route asks of a drawing's dictionary before converting it, as the window does: a
// document version it can read, a layer list ("CLVLayersList") holding at least one layer, and
// graphics that ask to build no more than the read budget of a file of fileBytes allows. False
// with the window's error otherwise.
bool checkDrawingDictionary(const PlistDictionary &dictionary, std::uint64_t fileBytes, CLVError *error);

// --- the parts, for tests ---------------------------------------------------------------------

// The line logged before parsing: megabytes above 1,000,000 bytes, bytes up to 1000, else kilobytes.
[[nodiscard]] QString svgSizeLine(qint64 byteCount);
// The first graphic tag when the palette states hold none: the time in seconds since 1970 times
// 31 as a signed 32-bit integer (the smallest one when out of range), masked with 0xFEFEEF and
// combined with 0x10110.
[[nodiscard]] std::uint32_t fallbackNextGraphicTag(double secondsSince1970);

} // namespace velloran
