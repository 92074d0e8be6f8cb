/*
 * Checks how optional code is loaded at run time, from single functions of a shared library up to
 * the module that reads PDF pages. A library is opened by name and its functions are looked up
 * into pointers; the lazy form does this once on first use and hands every caller the same table,
 * or none together with a reason. The module tests search a list of folders, draw a small PDF
 * through the reader they find, and then offer folders that are empty or hold something unusable.
 * Failures must come back as a null result with a text naming the cause.
 */
#include "platform/PdfImageRep.h"
#include "platform/PdfPagesModule.h"
#include "platform/SharedLibrary.h"
#include "support/HandWrittenPdf.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

using namespace velloran;

namespace {

// The C library's mathematics, present wherever the tests run, stands in for an optional one.
constexpr char kPresentLibrary[] = "libm.so.6";
constexpr char kMissingLibrary[] = "libvelloran-no-such-library.so.7";

// The table a resolver fills. A resolver answers false when a function is not found, and the table
// is then not handed out.
struct MathFunctions {
    double (*cos)(double) = nullptr;
};

// Counts the runs of resolveMath() over the whole program, from whatever thread, so a test has to
// compare with the count it started from.
std::atomic<int> mathResolutions{0};

bool resolveMath(SharedLibrary &library, MathFunctions &functions)
{
    ++mathResolutions;
    return library.resolve(functions.cos, "cos");
}

// Opens the same library as resolveMath() but asks for a name it lacks, which separates a missing
// function from a missing library.
bool resolveMissingFunction(SharedLibrary &library, MathFunctions &functions)
{
    return library.resolve(functions.cos, "velloran_no_such_function");
}

} // namespace

TEST(SharedLibrary, OpensByNameAndResolvesOrSaysWhatIsMissing)
{
    SharedLibrary present{QString::fromLatin1(kPresentLibrary)};
    ASSERT_TRUE(present.isLoaded()) << present.errorString().toStdString();
    EXPECT_TRUE(present.errorString().isEmpty());
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(present.resolve(cosine, "cos"));
    EXPECT_EQ(cosine(0.0), 1.0);

    // Starts from a real function so that the null seen afterwards proves that a failed lookup
    // clears the pointer.
    double (*absent)(double) = &std::cos;
    EXPECT_FALSE(present.resolve(absent, "velloran_no_such_function"));
    EXPECT_EQ(absent, nullptr);
    EXPECT_TRUE(present.errorString().contains(QStringLiteral("velloran_no_such_function")));

    SharedLibrary missing{QString::fromLatin1(kMissingLibrary)};
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_TRUE(missing.errorString().contains(QString::fromLatin1(kMissingLibrary)));
    EXPECT_FALSE(missing.resolve(cosine, "cos"));
    // The pointer still held the cosine from the first library; a lookup in a library that did not
    // open must clear it too.
    EXPECT_EQ(cosine, nullptr);
}

TEST(LazyLibrary, ResolvesOnceForAllThreads)
{
    static LazyLibrary<MathFunctions> library(kPresentLibrary, &resolveMath);
    // Read after the library object is made, so the one run counted below belongs to the calls
    // from the threads.
    const int before = mathResolutions;
    std::vector<const MathFunctions *> seen(8, nullptr);
    std::vector<std::thread> threads;
    // Each thread writes only its own element of a vector that is not resized, so no lock is
    // needed.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = library.functions(); });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mathResolutions - before, 1);
    ASSERT_NE(seen.front(), nullptr);
    for (const MathFunctions *functions : seen)
        EXPECT_EQ(functions, seen.front());
    EXPECT_EQ(seen.front()->cos(0.0), 1.0);
}

TEST(LazyLibrary, AMissingLibraryOrFunctionGivesNoTableAndTheSameReasonEachTime)
{
    struct Case {
        const char *name;
        const char *soname;
        LazyLibrary<MathFunctions>::Resolver resolver;
        const char *named;
    };
    const Case cases[] = {
        {"missing library", kMissingLibrary, &resolveMath, kMissingLibrary},
        {"missing function", kPresentLibrary, &resolveMissingFunction, "velloran_no_such_function"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LazyLibrary<MathFunctions> library(c.soname, c.resolver);
        // The second call must give the full reason again and not just the null result.
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString why;
            EXPECT_EQ(library.functions(&why), nullptr);
            EXPECT_TRUE(why.contains(QString::fromLatin1(c.named))) << why.toStdString();
        }
    }
}

TEST(PdfPagesModule, TheProgramsFoldersHoldTheModuleThatReadsPages)
{
    QString why;
    PdfPagesReader *reader = PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), &why);
    ASSERT_NE(reader, nullptr) << why.toStdString();
    EXPECT_EQ(reader->open(QByteArray("%PDF-1.4 cut short")), nullptr);
    std::unique_ptr<PdfPagesDocument> document =
        reader->open(test::handWrittenPdf({"1 0 0 rg 0 0 10 10 re f", "0 0 1 rg 0 0 40 20 re f"}, 60, 30));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->pageCount(), 2);
    EXPECT_EQ(document->pageSize(1), QSizeF(60, 30));
    // Pages are counted from 0, so index 2 is past the end of this two-page document and gives a
    // default size.
    EXPECT_EQ(document->pageSize(2), QSizeF());
    QImage image(60, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        document->renderPage(painter, 0, 1);
        // A page that does not exist must draw nothing. Had it drawn the second page instead, that
        // page's blue rectangle, 40 by 20 from the bottom left, would cover the red point checked
        // below.
        document->renderPage(painter, 5, 1);
    }
    // PDF's origin is the page's bottom left: the red square lies at the picture's bottom left.
    EXPECT_EQ(image.pixelColor(4, 25), QColor(255, 0, 0));
    // Outside the square the picture keeps its transparent fill: drawing a page lays no white
    // paper under it.
    EXPECT_EQ(image.pixelColor(30, 5).alpha(), 0);
}

TEST(PdfPagesModule, FoldersWithoutAWorkingModuleAreSkippedAndSaidWhy)
{
    QString found;
    ASSERT_NE(PdfImageRep::loadPdfPagesReader(PdfImageRep::pdfPagesModuleFolders(), &found), nullptr);
    QString moduleName;
    for (const QString &folder : PdfImageRep::pdfPagesModuleFolders()) {
        for (const QFileInfo &entry : QDir(folder).entryInfoList({QStringLiteral("*pdfpages*.so")}, QDir::Files))
            moduleName = entry.fileName();
    }
    ASSERT_FALSE(moduleName.isEmpty());

    QTemporaryDir empty, garbage, foreign;
    ASSERT_TRUE(empty.isValid() && garbage.isValid() && foreign.isValid());
    {
        QFile file(garbage.filePath(moduleName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a shared object");
    }
    // A real library under the module's name, which lacks the entry function.
    SharedLibrary math{QString::fromLatin1(kPresentLibrary)};
    double (*cosine)(double) = nullptr;
    ASSERT_TRUE(math.resolve(cosine, "cos"));
    // dladdr() gives the path of the library that holds the cosine, so the link works wherever the
    // system keeps it. It returns 0 on failure.
    Dl_info where{};
    ASSERT_NE(dladdr(reinterpret_cast<void *>(cosine), &where), 0);
    ASSERT_TRUE(QFile::link(QString::fromLocal8Bit(where.dli_fname), foreign.filePath(moduleName)));

    struct Case {
        const char *name;
        QStringList folders;
        const char *said;
    };
    // An empty list and a folder without the module give the same reason. Once a file of the right
    // name is there, the reason must say what was wrong with it.
    const Case cases[] = {
        {"no folders", {}, "none of the folders"},
        {"no module there", {empty.path()}, "none of the folders"},
        {"not a library", {garbage.path()}, "could not be loaded"},
        {"no entry function", {foreign.path()}, kPdfPagesEntryName},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_EQ(PdfImageRep::loadPdfPagesReader(c.folders, &why), nullptr);
        EXPECT_TRUE(why.contains(QString::fromLatin1(c.said))) << why.toStdString();
    }
    // The three unusable folders come first, so the search succeeds only if it goes on after each
    // kind of failure. Passing null for the reason is allowed.
    QStringList fallingThrough{empty.path(), garbage.path(), foreign.path()};
    fallingThrough << PdfImageRep::pdfPagesModuleFolders();
    EXPECT_NE(PdfImageRep::loadPdfPagesReader(fallingThrough, nullptr), nullptr);
}
