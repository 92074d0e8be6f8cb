// The command-line converter: "velloran -C [options] [paths]" converts drawings without a window.
//
// The arguments are read from their raw bytes before any application object exists; the
// application object is made (through the caller's hook) only when there is something to
// convert. Diagnostics go to the standard error stream, one line each; standard output carries
// nothing but the converted standard input.
//
// Each input is converted or refused on its own, and every refusal is one line on the standard
// error stream (the input, that nothing was written, and why); the run goes on after it. An
// output written from an input that could not be read or drawn whole (PartialResults.h) is kept,
// and said in one line too.
//
// Exit status: 2 when the preliminary check fails (the output folder cannot be made or names a
// file, a named folder cannot be listed, a type word is unknown), 1 when any input was refused,
// failed or converted in part, 0 otherwise.
#pragma once

#include "converter/ConverterServices.h"
#include "foundation/CLVError.h"
#include "model/archive/FileTypes.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <set>
#include <utility>

namespace velloran {

inline constexpr int kConverterExitSuccess = 0;
inline constexpr int kConverterExitConversionFailed = 1;
inline constexpr int kConverterExitPreliminaryCheckFailed = 2;

// How a run whose inputs include PDFs draws their pages.
enum class ConverterRunWays {
    // Through the program's PDF page worker (PdfPagesWorker.h), which the run starts ahead.
    PdfPagesInWorker,
    // First in a child of this process that draws them itself, and through the worker only when
    // that child dies (SupervisedRun.h): for the program's own process, which has no thread or
    // application object yet. Runs that read standard input always take the worker.
    PdfPagesInSupervisedChild,
};

// Runs the converter when an argument selects it (one that begins with "-" and whose second
// character is C or c) and answers its exit status; none otherwise, with nothing done.
// makeApplication is called once, before the first conversion: it makes the application object
// and answers the services the program has (the writers); none when there is nothing to convert.
// The run's diagnostics go to the log (the standard error stream unless another is given).
[[nodiscard]] std::optional<int> processCommandLine(int argc, const char *const *argv,
                                                    const std::function<ConverterServices()> &makeApplication,
                                                    const ConverterLog &log = ConverterLog(),
                                                    ConverterRunWays ways = ConverterRunWays::PdfPagesInWorker);

// Folders already walked in this run, by device and inode, so that a link back up ends the walk.
using WalkedFolders = std::set<std::pair<unsigned long long, unsigned long long>>;

// Appends to the input list the drawing files of one folder in name order: files with one of the
// walk's extensions whose type is not the output type, and with the recursive flag the files of
// its sub-folders. A folder already walked is skipped. Stops with *error set when a folder cannot
// be listed.
void addDrawingFilesInFolder(QStringList &inputs, const QString &folder, FileTypeCode outputType, bool recursive,
                             WalkedFolders &walked, CLVError *error);

} // namespace velloran
