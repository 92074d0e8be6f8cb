#include "converter/ConversionReadAhead.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <filesystem>

using namespace velloran;

namespace {

// A drawing is taken for one with text by a text element near its start, whatever its prefix,
// and by nothing else that spells "text".
TEST(ConversionReadAhead, SvgFileNamesText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto file = [&](const char *name, const QByteArray &bytes) {
        const QString path = folder.filePath(QString::fromLatin1(name));
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    };
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\">";
    const struct {
        const char *name;
        QByteArray bytes;
        bool text;
    } cases[] = {
        {"element", head + "<text x=\"1\">Hi</text></svg>", true},
        {"bare element", head + "<text>Hi</text></svg>", true},
        {"line break after", head + "<text\n x=\"1\">Hi</text></svg>", true},
        {"prefixed", "<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"><svg:text>Hi</svg:text></svg:svg>", true},
        {"empty element", head + "<text/></svg>", true},
        {"style words only", head + "<g style=\"text-anchor:middle\"><rect width=\"1\" height=\"1\"/></g></svg>", false},
        {"comment", head + "<!-- no text here --><rect width=\"1\" height=\"1\"/></svg>", false},
        {"empty", "", false},
        {"past the look-ahead", head + QByteArray(300 * 1024, ' ') + "<text>late</text></svg>", false},
        {"the word first, the element after", "text" + head + "<text>Hi</text></svg>", true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(svgFileNamesText(file(row.name, row.bytes)), row.text);
    }
    // What cannot be read, or is no regular file, is none (a FIFO without a writer is not waited
    // for).
    const QString fifo = folder.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString &path : {folder.filePath(QStringLiteral("missing")), folder.path(), fifo}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_FALSE(svgFileNamesText(path));
    }
}

// Made and let go with or without the application object handed over, and with the PDF reader
// or without: it ends each time, and the font database it filled answers as ever.
TEST(ConversionReadAhead, EndsWhateverTheRunReached)
{
    for (const auto reader : {ConversionReadAhead::PdfReader::Open, ConversionReadAhead::PdfReader::Leave}) {
        { ConversionReadAhead ahead(reader); }
        {
            ConversionReadAhead ahead(reader);
            ahead.applicationMade();
        }
    }
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

// Where PDFs are taken apart the application object is handed over before fontconfig's
// configuration is read (their files are read without a font), and the first text waits for it:
// the configuration current then is the one read ahead, not the one current before.
TEST(ConversionReadAhead, TakingPdfsApartTheFirstTextWaitsForTheConfiguration)
{
    FcConfig *before = FcConfigReference(nullptr);
    ASSERT_NE(before, nullptr);
    ConversionReadAhead ahead(ConversionReadAhead::PdfReader::Open);
    ahead.applicationMade();
    ahead.fontsNeeded();
    FcConfig *after = FcConfigReference(nullptr);
    EXPECT_NE(after, before);
    ahead.fontsNeeded();
    FcConfigDestroy(after);
    FcConfigDestroy(before);
    EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

qsizetype threadsRunning()
{
    qsizetype threads = 0;
    for ([[maybe_unused]] const auto &thread : std::filesystem::directory_iterator("/proc/self/task"))
        ++threads;
    return threads;
}

// The run's first text, measured once the application object is handed over, reads Qt's font
// database where Qt takes no lock: by then the read-ahead's font thread has ended, so nothing
// fills or reads that database beside it.
TEST(ConversionReadAhead, LeavesNoFontWorkBesideTheFirstText)
{
    const qsizetype before = threadsRunning();
    ConversionReadAhead ahead(ConversionReadAhead::PdfReader::Leave);
    ahead.applicationMade();
    EXPECT_EQ(threadsRunning(), before);
    EXPECT_TRUE(QFontDatabase::hasFamily(QFontDatabase::families().value(0)));
}

} // namespace
