// What a run starts ahead of its first page and its first text.
//
// A PDF taken apart is read through the PDF reader module (qpdf and GnuTLS behind it), and text
// is measured through fontconfig's configuration and font list. Made in turn, at the first page
// and at the first text, these starts cost a small file's run a third of its time or more; made
// here on threads of their own as the run starts, they overlap the application object's start,
// the reading and each other. The reading waits for each where it first needs it: the module is
// opened once (a second caller waits for the first), and the configuration is read once, before
// the application object is handed over or, where PDFs are taken apart, before the first page
// (whose file is read without a font meanwhile). Qt's font database is left to the run's own
// thread, which fills it at its first text: Qt reads that database without its lock where it
// resolves a family's alias (QFontDatabase::hasFamily, among others), so a database filled on
// another thread meanwhile is read while it grows, and the run crashes. What the files give is
// the same, found sooner; a file without text that looked as if it had some has its
// configuration read for nothing, off the run's way.
#pragma once

#include "platform/OtherProcessorThread.h"

#include <QString>

#include <latch>

namespace velloran {

class ConversionReadAhead {
public:
    enum class PdfReader { Open, Leave };
    // Starts reading fontconfig's configuration and font list, and opening the PDF reader module
    // when asked, neither of which needs the application object.
    explicit ConversionReadAhead(PdfReader reader);
    // Waits for what was started: nothing outlives the run, and the application object goes
    // after it.
    ~ConversionReadAhead();
    ConversionReadAhead(const ConversionReadAhead &) = delete;
    ConversionReadAhead &operator=(const ConversionReadAhead &) = delete;

    // The application object is made. Without the PDF reader: waits for fontconfig's
    // configuration, whose thread has then ended, so that nothing of the read-ahead runs beside
    // the run's first text (an SVG drawing's, read next). With it, PDFs are taken apart, whose
    // reading needs no font: the configuration is waited for at fontsNeeded, and the installed
    // faces and fontconfig's default families that the pages' font names are looked up in are
    // read on after it on the fonts' thread (fontconfig alone, never Qt's font database).
    void applicationMade();
    // The run's first text may come next: waits for fontconfig's configuration. At once when it
    // was waited for before.
    void fontsNeeded();

private:
    PdfReader readerAsked_;
    std::latch configured_{1};
    // Each placed off the starting thread's processor, so that neither waits for the other
    // to be moved to an idle one.
    OtherProcessorThread reader_;
    OtherProcessorThread fonts_;
};

// Whether the SVG file names a text element within its first bytes (as "<text" or with a
// prefix, "svg:text"): a drawing that will lay out text, most likely. A file that cannot be read
// or is no regular file, a compressed one, and what lies past the bytes looked at count as none.
[[nodiscard]] bool svgFileNamesText(const QString &path);

} // namespace velloran
