#include "converter/CommandLineDriver.h"

#include "application/CLVAppDelegate.h"
#include "converter/CommandLineOptions.h"
#include "converter/CommandLineRequest.h"
#include "converter/ConversionFlags.h"
#include "converter/ConversionReadAhead.h"
#include "converter/ConversionRoutines.h"
#include "converter/ConversionSession.h"
#include "converter/ConverterLog.h"
#include "converter/FinishedDrawingHold.h"
#include "converter/OutputNaming.h"
#include "foundation/ErrorCatalogue.h"
#include "foundation/NumberText.h"
#include "model/document/CLVDocDictOperation.h"
#include "model/document/DocumentDictionaryFormat.h"
#include "model/document/FileTypeWriting.h"
#include "platform/PdfPagesWorker.h"
#include "platform/SupervisedRun.h"
#include "platform/UserDefaults.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include <unistd.h>

namespace velloran {

namespace {

constexpr qsizetype kMinStandardInputBytes = 10;

void logPreliminaryError(const ConverterLog &log, const CLVError &error)
{
    log.line(QStringLiteral("Processing aborted due to preliminary check error."));
    if (!error.description().isEmpty())
        log.line(QStringLiteral("Error:  %1").arg(error.description()));
    if (!error.failureReason().isEmpty())
        log.line(QStringLiteral("Failure Reason: %1").arg(error.failureReason()));
    if (!error.description().isEmpty())
        log.line(QStringLiteral("Failure Description: %1").arg(error.description()));
    if (!error.recoverySuggestion().isEmpty())
        log.line(QStringLiteral("Recovery Suggestion: %1").arg(error.recoverySuggestion()));
}

// The report before converting; false when nothing is to be converted.
bool reportInputs(const ConverterLog &log, const CommandLineRequest &request)
{
    if (request.inputs.isEmpty() && !request.standardInput) {
        log.line(QStringLiteral("Command Line Procesing, no graphic user interface.\n"));
        log.line(QStringLiteral("No files to process. Exit, nothing done.\n"));
        return false;
    }
    if (!isVerbose(request.flags))
        return true;
    log.line(QStringLiteral("Command Line Procesing, no graphic user interface."));
    log.line(QStringLiteral("Output file type:  %1").arg(displayNameForFileType(request.outputType)));
    log.line(QStringLiteral("Input file count: %1").arg(request.inputs.size()));
    if (!request.inputs.isEmpty()) {
        log.line(QStringLiteral("The following drawing files passed preliminary checks for processing:"));
        for (const QString &path : request.inputs)
            log.line(path);
    }
    if (request.standardInput)
        log.line(QStringLiteral("Standard input will be processed"));
    return true;
}

// A drawing in a native form written in a native form is opened and saved, so that the output
// holds what a save of the drawing writes rather than a copy of whatever the input held.
bool isLiveExportType(FileTypeCode type, FileTypeCode inputType)
{
    if ((type == FileTypeCode::NativeXML || type == FileTypeCode::NativeBinary) && isNativeFileType(inputType))
        return true;
    switch (type) {
    case FileTypeCode::NativeJSON:
    case FileTypeCode::PDF:
    case FileTypeCode::TIFF:
    case FileTypeCode::JPEG:
    case FileTypeCode::PNG:
    case FileTypeCode::GIF:
        return true;
    default:
        return false;
    }
}

// Every byte up to the real end of input (a byte of value 255 is data like any other), but no
// more than standard input may bring: none with the too-large error beyond that. The buffer is
// reserved once at that size (its pages are touched only as they fill), so that it never holds
// an old and a new copy while it grows; none with the memory refusal when it cannot be.
std::optional<QByteArray> readStandardInput(CLVError *error)
{
    const std::uint64_t limit = maximumStandardInputBytes();
    QByteArray data;
    try {
        data.reserve(qsizetype(limit));
    } catch (const std::bad_alloc &) {
        setFirstError(error, readOutOfMemoryError());
        return std::nullopt;
    }
    char buffer[65536];
    for (;;) {
        const std::size_t read = std::fread(buffer, 1, sizeof buffer, stdin);
        if (read > 0) {
            if (std::uint64_t(data.size()) + read > limit) {
                CLVError catalogue;
                setDrawingTooLargeError(&catalogue, std::int64_t(std::uint64_t(data.size()) + read));
                setFirstError(error, CLVError(catalogue.code(), catalogue.description(),
                                              QStringLiteral("Standard input brings more than %1, the most a drawing "
                                                             "read from it may hold.")
                                                  .arg(fileStyleByteCount(std::int64_t(limit))),
                                              catalogue.recoverySuggestion()));
                return std::nullopt;
            }
            data.append(buffer, qsizetype(read));
        }
        if (read < sizeof buffer)
            break;
    }
    return data;
}

struct StandardOutputWrite {
    qsizetype bytes = 0;
    int error = 0;
};

// The bytes written straight to the descriptor, so that a short write is seen and counted.
StandardOutputWrite writeToStandardOutput(const QByteArray &data)
{
    StandardOutputWrite written;
    if (std::fflush(stdout) != 0) {
        written.error = errno;
        return written;
    }
    while (written.bytes < data.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, data.constData() + written.bytes,
                                      std::size_t(data.size() - written.bytes));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            written.error = count < 0 ? errno : EIO;
            break;
        }
        written.bytes += count;
    }
    return written;
}

// Converts standard input to standard output; false, with the refusal logged, when nothing was
// written.
bool convertStandardInput(ConversionSession &session, const CommandLineRequest &request,
                          const std::optional<QString> &layerConfiguration)
{
    const QString name = QStringLiteral("standard input");
    const bool verbose = isVerbose(request.flags);
    const FileTypeCode outputType =
        request.outputType == FileTypeCode::NativeBinary ? FileTypeCode::NativeXML : request.outputType;
    CLVError error;
    const std::optional<QByteArray> data = readStandardInput(&error);
    if (!data) {
        session.log().refusal(name, refusalReason(error));
        return false;
    }
    if (data->size() < kMinStandardInputBytes) {
        if (verbose)
            session.log().line(QStringLiteral("Standard input too few bytes: %1").arg(data->size()));
        return true;
    }
    if (verbose)
        session.log().line(QStringLiteral("%1 bytes read from Stdin").arg(data->size()));
    const std::optional<QByteArray> result = processDrawingData(session, *data, request.standardInputType, outputType,
                                                                layerConfiguration, request.flags, &error);
    if (verbose)
        session.log().line(QStringLiteral("%1 bytes returned from processDrawingData").arg(result ? result->size() : 0));
    if (!result || result->isEmpty()) {
        session.log().refusal(name, refusalReason(error));
        return false;
    }
    const StandardOutputWrite written = writeToStandardOutput(*result);
    if (written.error == 0)
        return true;
    // A full disk or a closed reader behind the redirection is a failed run, never a success.
    const QString reason = QStringLiteral("Standard output could not take the result (%1).")
                               .arg(QString::fromLocal8Bit(std::strerror(written.error)));
    if (written.bytes > 0)
        session.log().partialResult(name, reason);
    else
        session.log().refusal(name, reason);
    return false;
}

// Where a page drawn in the supervised child could come out otherwise than the worker would
// draw it: the whole run again, the isolated way.
[[noreturn]] void runConversionAgainIsolated()
{
    std::fflush(stdout);
    ::_exit(kSupervisedRunAgainStatus);
}

// The first input read as SVG, by its extension; none without one. Only the run's first text
// pays the fonts' start, so one file is looked at.
std::optional<QString> firstSvgInput(const CommandLineRequest &request)
{
    for (const QString &path : request.inputs) {
        if (commandLineInputType(pathExtension(path)) == FileTypeCode::SVG)
            return path;
    }
    return std::nullopt;
}

void releaseFinishedDrawing(ConversionSession &session)
{
    if (FinishedDrawingHold *hold = session.services().finishedDrawings)
        hold->release();
}

// Everything after the arguments are read and their refusals logged: the application object,
// the report, then each input in turn. In the supervised child, a conversion that runs out of
// memory is run again the isolated way rather than refused: the memory a page may use while it
// is drawn is held there to the page's allowance, which the converter's own work must not feel.
int convertRequest(const CommandLineRequest &request, const std::function<ConverterServices()> &makeApplication,
                   const ConverterLog &log, bool failed, bool supervisedChild, ConversionReadAhead *ahead = nullptr)
{
    const bool nothingToConvert = request.inputs.isEmpty() && !request.standardInput;
    ConverterServices services;
    if (!nothingToConvert && makeApplication)
        services = makeApplication();
    if (!reportInputs(log, request)) {
        if (request.refusals.empty())
            std::fputs(converterUsageText().toLocal8Bit().constData(), stderr);
        return failed ? kConverterExitConversionFailed : kConverterExitSuccess;
    }

    // The stored settings hold here as in a window: window-less exports follow the user's SVG
    // pixel size (and the converter's services the user's export options).
    CLVAppDelegate delegate;
    delegate.restoreAppStates();
    if (request.svgPreparation && isVerbose(request.flags))
        log.line(QStringLiteral("SVG first initialize"));

    ConversionSession session(UserDefaults::standard(), log);
    session.services() = std::move(services);
    session.setSvgPixelsPerInchOverride(request.svgPixelsPerInch);
    session.setVerbose(isVerbose(request.flags));
    if (ahead)
        session.setTextFontsAhead([ahead] { ahead->fontsNeeded(); });
    std::optional<QString> layerConfiguration;
    // Each file is converted or refused on its own: a damaged drawing never stops the ones after it.
    for (Index k = 0; k < Index(request.inputs.size()); ++k) {
        layerConfiguration = layerConfigurationNameAt(request.layerEntries, k);
        const QString &path = request.inputs.at(k);
        // The drawing of the input before goes before this one is read.
        releaseFinishedDrawing(session);
        CLVError error;
        bool converted = false;
        PartialResults &partial = session.partialResults();
        (void)partial.take();
        const FileTypeCode inputType = commandLineInputType(pathExtension(path));
        // A PDF taken apart is read without a font; its pages wait for the fonts themselves.
        if (!((request.flags & kConversionUngroupPdf) && inputType == FileTypeCode::PDF))
            session.awaitTextFonts();
        try {
            converted = isLiveExportType(request.outputType, inputType)
                ? exportLiveDocumentFile(session, path, request.outputType, request.outputFolder, layerConfiguration,
                                         request.flags, &error)
                : convertDrawingFile(session, path, request.outputType, request.outputFolder, layerConfiguration,
                                     request.flags, &error);
        } catch (const std::bad_alloc &) {
            if (supervisedChild)
                runConversionAgainIsolated();
            // The memory is given back as the conversion unwinds, its drawing's too; the next file
            // starts afresh.
            releaseFinishedDrawing(session);
            error = readOutOfMemoryError();
            converted = false;
        }
        if (!converted) {
            log.refusal(path, refusalReason(error));
            failed = true;
        } else if (const std::optional<QString> missing = partial.take()) {
            // An output written from part of its input fails the run as a refusal does.
            log.partialResult(path, *missing);
            failed = true;
        }
    }
    if (request.standardInput) {
        releaseFinishedDrawing(session);
        session.awaitTextFonts();
        try {
            PartialResults &partial = session.partialResults();
            (void)partial.take();
            if (!convertStandardInput(session, request, layerConfiguration)) {
                failed = true;
            } else if (const std::optional<QString> missing = partial.take()) {
                log.partialResult(QStringLiteral("standard input"), *missing);
                failed = true;
            }
        } catch (const std::bad_alloc &) {
            log.refusal(QStringLiteral("standard input"), refusalReason(readOutOfMemoryError()));
            failed = true;
        }
    }
    return failed ? kConverterExitConversionFailed : kConverterExitSuccess;
}

} // namespace

std::optional<int> processCommandLine(int argc, const char *const *argv,
                                      const std::function<ConverterServices()> &makeApplication, const ConverterLog &log,
                                      ConverterRunWays ways)
{
    loadFileTypeUTTypes();
    const CommandLineSelection selection = commandLineFirstPass(argc, argv);
    if (!selection.commandLine)
        return std::nullopt;

    CommandLineRequest request = readCommandLineRequest(argc, argv, selection, log);
    if (request.helpRequested) {
        std::fputs(converterUsageText().toLocal8Bit().constData(), stdout);
        return kConverterExitSuccess;
    }
    if (!request.error.isNull()) {
        logPreliminaryError(log, request.error);
        return kConverterExitPreliminaryCheckFailed;
    }
    // Each input named but not taken says why, and the run goes on with the others.
    for (const auto &[input, reason] : request.refusals)
        log.refusal(input, reason);
    bool failed = !request.refusals.empty();
    const bool nothingToConvert = request.inputs.isEmpty() && !request.standardInput;
    // The application object comes before the report when there is work: the report names the
    // output type through the bundle, which finds its resources beside the program only once
    // the application object exists.
    std::optional<ConversionReadAhead> ahead;
    if (request.pdfInput && !nothingToConvert && (request.flags & kConversionUngroupPdf)) {
        // PDFs taken apart are read by the PDF reader, which runs in this process in every
        // program, and their pages are never drawn: measured by the reader too, they need
        // neither the drawing library nor a process to confine it, whose start would cost a
        // small PDF's run most of its time. A page that came to be drawn after all goes to the
        // worker, started then. The reader module and the fonts the pages' text is measured
        // with, started now, overlap the application object's start and each other.
        PdfPagesWorker::shared().measureWithoutDrawing(true);
        ahead.emplace(ConversionReadAhead::PdfReader::Open);
    } else if (const std::optional<QString> svg = firstSvgInput(request);
               svg && !request.pdfInput && svgFileNamesText(*svg)) {
        // So do the fonts of an SVG drawing with text (a run that draws PDF pages forks first).
        ahead.emplace(ConversionReadAhead::PdfReader::Leave);
    }
    if (ahead) {
        const std::function<ConverterServices()> makeThenReadAhead = [&makeApplication, &ahead] {
            ConverterServices services = makeApplication ? makeApplication() : ConverterServices();
            ahead->applicationMade();
            return services;
        };
        return convertRequest(request, makeThenReadAhead, log, failed, false, &*ahead);
    }
    if (request.pdfInput && !nothingToConvert) {
        // A conversion of PDFs read from files is first run in a child of this process that
        // draws the pages itself: one Qt program's start, where the isolated way starts two. A
        // hostile page that crashes it or runs past its limits costs the child only; the run is
        // then made again the isolated way below, and ends as it would have without the child.
        if (ways == ConverterRunWays::PdfPagesInSupervisedChild && !request.standardInput) {
            const std::optional<int> status = runSupervised([&request, &makeApplication, &log, failed] {
                PdfPagesWorker::shared().drawInThisProcess(&runConversionAgainIsolated);
                return convertRequest(request, makeApplication, log, failed, true);
            });
            if (status)
                return *status;
        }
        // The PDF page worker starts as any program does, loading Qt and poppler: started now,
        // that overlaps the application object's start and this run's own, which a small PDF's
        // conversion used to wait for in turn.
        PdfPagesWorker::shared().startAhead();
    }
    return convertRequest(request, makeApplication, log, failed, false);
}

} // namespace velloran
