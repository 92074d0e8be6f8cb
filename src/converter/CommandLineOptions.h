// The words of the converter's command line: which arguments select it, and what the values of
// -t, -I, -U, -p, -F and -Z mean. Words compare without regard to case.
#pragma once

#include "converter/ConversionFlags.h"
#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace velloran {

// What the first pass over the raw arguments found: the command-line option (any argument that
// begins with "-" and whose second character is C or c) and the argument encoding of -E. The pass
// stops once both have been seen.
struct CommandLineSelection {
    bool commandLine = false;
    int commandIndex = -1;
    // The index of -E; its value is the argument after it.
    int encodingIndex = -1;
    std::uint32_t encoding = 4;
};
[[nodiscard]] CommandLineSelection commandLineFirstPass(int argc, const char *const *argv);

// -t: the output type of an extension word; none leaves the type as it was.
[[nodiscard]] std::optional<FileTypeCode> outputTypeForWord(QStringView word);
// -I: the type of standard input; none leaves it as it was.
[[nodiscard]] std::optional<FileTypeCode> standardInputTypeForWord(QStringView word);
// -U: the flags with the units field replaced by the unit the word names (its first letter, or
// "mm"); no units for any other word.
[[nodiscard]] ConversionFlags flagsWithUnitsWord(ConversionFlags flags, QStringView word);
// -p: the flags with the pixel-size field of a word beginning "96", "90" or "7"; unchanged
// otherwise. *given says whether the word named a size.
[[nodiscard]] ConversionFlags flagsWithPixelSizeWord(ConversionFlags flags, QStringView word, bool *given = nullptr);
// -F: the y-axis bit of the first letter N or Y.
[[nodiscard]] ConversionFlags flagsWithYAxisWord(ConversionFlags flags, QStringView word);
// -Z: the origin bit of the first letter C, D or N.
[[nodiscard]] ConversionFlags flagsWithOriginWord(ConversionFlags flags, QStringView word);
// The pixels per inch of the flags' pixel-size field: 72, 90 or 96; none for 0.
[[nodiscard]] std::optional<int> pixelsPerInchOfFlags(ConversionFlags flags);

// The text after the last dot of the last path component; empty when there is none or the dot
// begins the name (a hidden file's name is no extension).
[[nodiscard]] QString pathExtension(QStringView path);
// The type of an input named on the command line, by its extension: the three native forms, SVG,
// compressed SVG, Intaglio packages, DXF, PDF, PNG, HEIC, GIF, JPEG ("jpeg" or "jpg") and TIFF
// ("tiff" or "tif"); Unrecognized for every other extension.
[[nodiscard]] FileTypeCode commandLineInputType(QStringView extension);
// Whether the folder walk takes a file of this extension: the types above but compressed SVG and
// Intaglio packages.
[[nodiscard]] bool isFolderWalkExtension(QStringView extension);

// The converter's usage: every option on one line, ending in a newline.
[[nodiscard]] QString converterUsageText();

} // namespace velloran
