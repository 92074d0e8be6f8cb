// What one DXF export holds while it runs: the set of handles in use, the palette that colours
// are matched against, the text encoding its made pairs are written in and the fonts its text
// is named by.
//
// Only one export runs in the process at a time. A context waits for the export before it to
// end (for at most the given time) and is then active; one that could not start is not, and
// its export fails. A context on the thread that already runs an export never waits: it fails
// at once, as the running export cannot end while the second one waits for it.
//
// While a context is active it is the current export of its own thread: the free functions of
// DXFHandles.h and the palette functions of DXFColor.h work on its set and palette, so that only
// its template read and its records use them. Reads on other threads (a drawing loading while an
// export runs) keep to their own thread's set and never see the export's.
#pragma once

#include "formats/dxf/DXFColor.h"
#include "formats/dxf/DXFFont.h"
#include "formats/dxf/DXFHandles.h"
#include "formats/dxf/DXFLinePair.h"

#include <chrono>
#include <cstdint>

namespace velloran {

class CLVColorList;

// How long an export waits for another one to end before it fails.
inline constexpr std::chrono::milliseconds kDXFExportWait{30000};

// The encoding of the text a writer makes for a revision: UTF-8 for 2007 and later (the files'
// encoding since that revision), else Windows-1252, the templates' code page, in which a
// character it lacks is written as "\U+XXXX".
[[nodiscard]] DXFTextEncoding dxfTextEncodingForRevision(std::int32_t revision);

class DXFExportContext {
public:
    // Waits for any other export, then starts with an empty handle set and tracking on, the
    // list's palette (none: no palette) and the revision's text encoding.
    DXFExportContext(std::int32_t revision, const CLVColorList *palette,
                     std::chrono::milliseconds wait = kDXFExportWait);
    // Stops tracking, drops the palette and lets the next export start.
    ~DXFExportContext();
    DXFExportContext(const DXFExportContext &) = delete;
    DXFExportContext &operator=(const DXFExportContext &) = delete;

    // Whether the export may run: false when another export held on past the wait.
    [[nodiscard]] bool isActive() const { return active_; }
    // The active context of the calling thread, or none.
    [[nodiscard]] static DXFExportContext *current();

    [[nodiscard]] DXFUsedHandles &usedHandles() { return handles_; }
    [[nodiscard]] DXFColorPalette &palette() { return palette_; }
    void setPalette(DXFColorPalette palette) { palette_ = std::move(palette); }
    [[nodiscard]] DXFTextEncoding textEncoding() const { return encoding_; }
    void setTextEncoding(DXFTextEncoding encoding) { encoding_ = encoding; }
    // The font maps and base font the export's text styles and text name their fonts with.
    [[nodiscard]] const DXFFontServices &fontServices() const { return fonts_; }
    void setFontServices(DXFFontServices fonts) { fonts_ = std::move(fonts); }
    // The number of the next text style the export adds, from 0, so that one drawing always
    // writes the same names (DXFStyleTable.h).
    [[nodiscard]] long takeStyleNumber() { return nextStyleNumber_++; }

private:
    DXFUsedHandles handles_;
    DXFColorPalette palette_;
    DXFFontServices fonts_;
    DXFTextEncoding encoding_ = DXFTextEncoding::UTF8;
    long nextStyleNumber_ = 0;
    bool active_ = false;
};

} // namespace velloran
