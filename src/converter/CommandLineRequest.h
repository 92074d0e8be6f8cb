// What the arguments of one converter run ask for: the output type, standard input, the input
// files (folders replaced by the drawings in them, files of unknown type or of the output type
// left out), the layer configurations, the output folder and the flags; or the preliminary error
// that stops the run before anything is converted.
#pragma once

#include "converter/CommandLineOptions.h"
#include "converter/ConversionFlags.h"
#include "converter/LayerConfigurationChoice.h"
#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace velloran {

class ConverterLog;

struct CommandLineRequest {
    FileTypeCode outputType = FileTypeCode::NativeXML;
    bool standardInput = false;
    // Unrecognized until -I names a type.
    FileTypeCode standardInputType = FileTypeCode::Unrecognized;
    // File-system paths, in the order they are converted.
    QStringList inputs;
    std::vector<LayerConfigurationEntry> layerEntries;
    // Empty: each output goes beside its input.
    QString outputFolder;
    bool recursive = false;
    // A path named a folder (not a package).
    bool folderNamed = false;
    // SVG, compressed SVG or a package is among the inputs, or -I svg was given.
    bool svgPreparation = false;
    // A PDF is among the inputs, or -I pdf was given: its pages are drawn by the PDF page worker.
    bool pdfInput = false;
    ConversionFlags flags = kConversionFlagsDefault;
    // The pixels per inch that -p named.
    std::optional<int> svgPixelsPerInch;
    // -h or --help: the option list is printed and nothing is converted.
    bool helpRequested = false;
    // Inputs named on the command line that are not converted (missing, of no type the converter
    // reads, already of the output type), each with the reason, in the order found.
    std::vector<std::pair<QString, QString>> refusals;
    // The preliminary error: the output folder could not be made or names a file, a folder could
    // not be listed, a type word is unknown.
    CLVError error;
};

// The second pass over the arguments and the checked input list. Every argument is read but the
// program's own path (which, run from a folder holding a folder of the same name, would convert
// that folder), the -C argument, -E and its value. Arguments skipped are said on the log.
[[nodiscard]] CommandLineRequest readCommandLineRequest(int argc, const char *const *argv,
                                                       const CommandLineSelection &selection, const ConverterLog &log);

} // namespace velloran
