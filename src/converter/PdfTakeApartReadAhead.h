// What a run that takes PDFs apart starts ahead of its first page.
//
// Each page is read through the PDF reader module (qpdf and GnuTLS behind it) and its text is
// measured through fontconfig's configuration and font list and Qt's font database. Made in turn,
// at the first page and at its first text, these starts cost a small PDF's run about a third of
// its time; made here on threads of their own as the run starts, they overlap the application
// object's start, the page's reading and each other. The reading waits for each where it first
// needs it: the module is opened once (a second caller waits for the first), the configuration
// is read once, before the application object is handed over, and Qt fills its font database
// under its own lock. What the pages give is the same, found sooner; a PDF without text has its
// fonts read for nothing, off the run's way.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace velloran {

class PdfTakeApartReadAhead {
public:
    // Starts opening the PDF reader module and reading fontconfig's configuration and font list,
    // neither of which needs the application object.
    PdfTakeApartReadAhead();
    // Waits for what was started: nothing outlives the run, and the application object goes
    // after it.
    ~PdfTakeApartReadAhead();
    PdfTakeApartReadAhead(const PdfTakeApartReadAhead &) = delete;
    PdfTakeApartReadAhead &operator=(const PdfTakeApartReadAhead &) = delete;

    // The application object is made: waits for fontconfig's configuration, then lets Qt's font
    // database, which needs the application's platform, be filled. Without a GUI application
    // object the database is left for the run to fill, if it can.
    void applicationMade();

private:
    void readFonts();

    std::mutex mutex_;
    std::condition_variable changed_;
    bool configured_ = false;
    bool applicationMade_ = false;
    bool ending_ = false;
    std::thread reader_;
    std::thread fonts_;
};

} // namespace velloran
