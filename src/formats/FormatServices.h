// What the readers and writers of other file formats ask of the program around them: the beep
// of a refused export, the record of the export options used, and the font maps of DXF exports.
// (The importer of placed PDF pages is the documents' own: DocumentServices, since a placed page
// asks for it through its document.)
//
// Built as a value by the composition root (src/app/ProgramServices.cpp, ProgramStart.cpp) and
// handed to the objects that read it when they are made. Every member has a null default that
// answers "nothing there", and the comment beside it says who fills it and what the user lacks
// without it. Tests fill their own from tests/support/ fakes.
#pragma once

#include "formats/dxf/DXFFont.h"
#include "platform/PropertyList.h"

#include <functional>

namespace velloran {

class CLVExport;

struct FormatServices {
    // The desktop's beep, for an export that cannot run. Filled by the window program. Empty:
    // silent, as in the converter.
    std::function<void()> beep;
    // Keeps the options an export used as the application's, for the next window and launch.
    // Filled by the window program (the delegate's application states). Empty: kept nowhere.
    std::function<void(const PlistDictionary &options)> recordExportOptions;
    // The application-wide export options (not owned): what the export sheet of a new window
    // starts from, what drawings without a window export under, and what an export's options
    // become. Filled by the window program (the delegate's, restored from its states) and the
    // converter (a copy of the stored ones). Null: the factory options.
    CLVExport *applicationExportOptions = nullptr;
    // The font maps DXF exports name their text styles' fonts with, asked on the main thread at
    // each export. Filled by every program (its current font map set). Empty: fonts are named as
    // they are.
    std::function<DXFFontServices()> dxfFonts;

    // The services of a program that fills none: what an export controller made alone (a test,
    // a window without the window program) is handed.
    [[nodiscard]] static const FormatServices &none()
    {
        static const FormatServices services;
        return services;
    }
};

} // namespace velloran
