#include "converter/ConversionReadAhead.h"

#include "converter/FontConfigurationRead.h"
#include "formats/pdf/PdfFonts.h"
#include "platform/PdfReaderModule.h"
#include "platform/RegularFile.h"

#include <unistd.h>

namespace velloran {

ConversionReadAhead::ConversionReadAhead(PdfReader reader)
    : readerAsked_(reader), fonts_([this] {
          installFontConfiguration();
          configured_.count_down();
          if (readerAsked_ == PdfReader::Open)
              pdfReadFontLookupsAhead();
      })
{
    // Opening the module holds the dynamic loader's lock for its whole relocation, so the
    // application object's start waits for it where it opens Qt's platform plug-in; started
    // first, the module is open when the reading first asks for it.
    if (reader == PdfReader::Open) {
        reader_ = OtherProcessorThread([] {
            // A module that cannot be opened says why when the first page asks for it.
            (void)pdfReaderLibrary(nullptr);
        });
    }
}

ConversionReadAhead::~ConversionReadAhead()
{
    if (reader_.joinable())
        reader_.join();
    if (fonts_.joinable())
        fonts_.join();
}

void ConversionReadAhead::applicationMade()
{
    // Whatever asks fontconfig from here on finds the configuration read, not reading it a second
    // time beside this one. By now it mostly is: the application object's start took as long.
    if (readerAsked_ == PdfReader::Leave && fonts_.joinable())
        fonts_.join();
}

void ConversionReadAhead::fontsNeeded() { configured_.wait(); }

namespace {

// As much of a file as is looked at for a text element: the text of most drawings that have any
// begins well within it.
constexpr qsizetype kSvgTextLookAheadBytes = 256 * 1024;

bool namesTextElement(const QByteArray &bytes)
{
    for (qsizetype at = bytes.indexOf("text", 1); at > 0; at = bytes.indexOf("text", at + 4)) {
        const char before = bytes.at(at - 1);
        const char after = at + 4 < bytes.size() ? bytes.at(at + 4) : ' ';
        const bool ends = after == '>' || after == '/' || after == ' ' || after == '\t' || after == '\n' || after == '\r';
        if ((before == '<' || before == ':') && ends)
            return true;
    }
    return false;
}

} // namespace

bool svgFileNamesText(const QString &path)
{
    const int descriptor = openRegularFileForReading(path, nullptr);
    if (descriptor < 0)
        return false;
    QByteArray bytes(kSvgTextLookAheadBytes, Qt::Uninitialized);
    const ssize_t read = ::read(descriptor, bytes.data(), size_t(bytes.size()));
    ::close(descriptor);
    bytes.truncate(read > 0 ? qsizetype(read) : 0);
    return namesTextElement(bytes);
}

} // namespace velloran
