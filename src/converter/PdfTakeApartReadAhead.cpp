#include "converter/PdfTakeApartReadAhead.h"

#include "converter/FontConfigurationRead.h"
#include "platform/PdfReaderModule.h"

#include <QFontDatabase>
#include <QGuiApplication>

namespace velloran {

PdfTakeApartReadAhead::PdfTakeApartReadAhead()
    // Opening the module holds the dynamic loader's lock for its whole relocation, so the
    // application object's start waits for it where it opens Qt's platform plug-in; started
    // first, the module is open when the reading first asks for it.
    : reader_([] {
          // A module that cannot be opened says why when the first page asks for it.
          (void)pdfReaderLibrary(nullptr);
      }),
      fonts_([this] { readFonts(); })
{
}

PdfTakeApartReadAhead::~PdfTakeApartReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    reader_.join();
    fonts_.join();
}

void PdfTakeApartReadAhead::applicationMade()
{
    std::unique_lock lock(mutex_);
    applicationMade_ = true;
    changed_.notify_all();
    // Whatever asks fontconfig from here on finds the configuration read, not reading it a second
    // time beside this one. By now it mostly is: the application object's start took as long.
    changed_.wait(lock, [this] { return configured_; });
}

void PdfTakeApartReadAhead::readFonts()
{
    installFontConfiguration();
    std::unique_lock lock(mutex_);
    configured_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return applicationMade_ || ending_; });
    if (!applicationMade_ || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    lock.unlock();
    // Qt's font database, read from that configuration, under Qt's own lock: a text measured
    // meanwhile waits for it.
    (void)QFontDatabase::families();
}

} // namespace velloran
