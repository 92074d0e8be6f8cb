// What every program does first, and the programs that need no drawing window: the command-line
// converter (-C), the thumbnailer, the preview page and the search metadata. They are part of the one composition root (ProgramServices.h holds the
// window and print programs); the program without a window links only this part, so that a
// conversion loads none of the window's libraries.
#pragma once

#include "application/LaunchOptions.h"
#include "converter/ConverterServices.h"
#include "converter/FinishedDrawingHold.h"
#include "formats/FormatServices.h"
#include "model/hosts/DocumentServices.h"

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVAppDelegate;
class CLVExport;
class DocumentExportWriter;
class VectorContentImporter;

// What every program does first once its application object exists: the program's names, the
// process-wide tables (graphic classes, factory defaults) every reader and writer uses, and the
// colour lists of the run, installed as the catalog through which catalog colours of every
// drawing read, on any thread, name a colour list and a key of it.
void startProgram();

// What the documents of every program share, made the same way by all four (the window, print,
// converter and thumbnailer programs): pictures cut into tiles are stitched back by the image
// kinds, and a join's member paths draw their arrow heads through the path graphics' own line
// ends. Each program starts its own DocumentServices from these.
[[nodiscard]] DocumentServices commonDocumentServices();
// What every program's file formats are handed; each program adds its own on top.
[[nodiscard]] FormatServices commonFormatServices();

// The converter's services: the writers this program has. The export writer lives as long as
// the object.
class ConverterProgram {
public:
    ConverterProgram();
    ~ConverterProgram();
    ConverterProgram(const ConverterProgram &) = delete;
    ConverterProgram &operator=(const ConverterProgram &) = delete;

    [[nodiscard]] const ConverterServices &services() const { return services_; }
    // What the drawings the converter opens, and their formats, are handed.
    [[nodiscard]] const DocumentServices &documentServices() const { return documentServices_; }
    [[nodiscard]] const FormatServices &formatServices() const { return formatServices_; }

private:
    DocumentServices documentServices_;
    // The user's stored export options, which window-less drawings export under.
    std::unique_ptr<CLVExport> applicationExports_;
    FormatServices formatServices_;
    std::unique_ptr<DocumentExportWriter> exportWriter_;
    // Takes placed PDF pages apart for -G, as Ungroup PDF does in a window.
    std::unique_ptr<VectorContentImporter> pdfImporter_;
    // What each input's output lacks, as the drawings' services and the readers note it.
    PartialResults partialResults_;
    // The drawing last converted, torn down before everything above it that it may use.
    FinishedDrawingHold finishedDrawings_;
    ConverterServices services_;
};

// The thumbnailer: "--thumbnail SIZE IN OUT" writes a PNG of the drawing without a display.
// Answers the exit status; failures are one line on the standard error.
[[nodiscard]] int runThumbnailer(int argc, char **argv);
// `velloran --preview FILE [--output OUT]`: the preview page in a window, or written to OUT (PNG
// or PDF) on the offscreen platform; 0, or 2 with one line for bad arguments or an unreadable
// file (PluginPrograms.cpp).
[[nodiscard]] int runPreviewProgram(int argc, char **argv);
// `velloran --metadata [--html] FILE`: the search attributes as JSON (or an HTML page); 0, 1 with
// nothing printed when nothing could be read, 2 for bad arguments.
[[nodiscard]] int runMetadataProgram(int argc, char **argv);

// The launch actions that need no window (--version, --help, --thumbnail), answered with their
// exit status; none for the others.
[[nodiscard]] std::optional<int> runWindowlessLaunchAction(LaunchAction action, int argc, char **argv);

// The converter's service slots by name, each with whether the program's set fills it.
struct ServiceSlot {
    const char *name;
    bool filled;
};
[[nodiscard]] std::vector<ServiceSlot> converterServiceSlots(const ConverterServices &services);

} // namespace velloran
