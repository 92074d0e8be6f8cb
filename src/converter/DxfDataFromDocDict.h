// The command line's DXF conversion of a document dictionary: the writer of formats/dxf run on
// layers made from the dictionary, at the revision stored in the export parameters, with the
// unit, origin and y-axis direction the flags choose for every layer while its graphics are
// written. Each layer's own scale is put back afterwards.
#pragma once

#include "converter/ConversionFlags.h"
#include "formats/dxf/DXFFont.h"
#include "model/layer/CLVScale.h"
#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class ByteSink;
class ConverterLog;

// The revision the stored export parameters name ("ApplicationStates.Calvorn", its
// "ExportParameters.Calvorn", its "DXFExportRevision"); 2010 when any of them is missing.
[[nodiscard]] std::int32_t dxfConversionRevision();

// What every layer of one conversion exports against: whether an origin is moved, and the
// extent it is taken from (the graphics' bounds or the page area).
struct DXFConversionExtent {
    bool movesOrigin = false;
    bool boundsOrigin = false;
    Point minimum;
    Point maximum;
};

// The scale a layer is exported with: its own (native input) or a new default one (SVG input),
// with the flags' y axis, origin and unit. A unit index of 16 on SVG input becomes millimetres,
// which *unitsIndex keeps for the layers after it.
[[nodiscard]] CLVScale dxfConversionScale(const CLVScale &layerScale, ConversionFlags flags,
                                          const DXFConversionExtent &extent, int *unitsIndex);

// "DXF data generated 999 Bytes.", "... 2.50 kBytes." up to a million bytes, else "... mBytes.".
[[nodiscard]] QString dxfDataSizeLine(qint64 bytes);

// The DXF file of the dictionary, or none (the template cannot be read or lacks its tables,
// there are no layers, or another export did not end in time). With the verbose flag the steps
// and every layer's scale are logged on the log. Text styles name their fonts through the font
// services. The dictionary is let go once its layers are made, so that a large drawing is not
// held twice while its entities are written: hand it over when nothing else needs it.
[[nodiscard]] std::optional<QByteArray> dxfDataFromDocDict(PlistDictionary documentDictionary,
                                                           ConversionFlags flags, const DXFFontServices &fonts,
                                                           const ConverterLog &log);
// The same file written into the sink as it is made, never whole in memory (DXFWriter.h's
// writeDXF): how many bytes were written, or none; the sink may then hold a part of the file.
[[nodiscard]] std::optional<std::uint64_t> dxfFromDocDict(PlistDictionary documentDictionary, ConversionFlags flags,
                                                          const DXFFontServices &fonts, ByteSink &sink,
                                                          const ConverterLog &log);

} // namespace velloran
