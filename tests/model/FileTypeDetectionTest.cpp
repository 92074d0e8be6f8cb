/*
 * Checks the ways of telling a file's type: by its leading bytes, extension, file name, type name
 * and MIME type. Each test runs a table through one lookup function and expects a FileTypeCode,
 * with Unrecognized as the answer for whatever is not known. The lookups do not know the same
 * formats: PostScript is found by its bytes but not by the extension "ps" or its MIME type. The
 * byte test copies its input up against an unreadable page, so it checks how far the detector
 * reads as well as what it answers.
 */
#include "model/archive/FileTypes.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string_view>

using namespace velloran;
using namespace std::string_view_literals;

namespace {

using C = FileTypeCode;

// Bytes that end where a page begins that may not be read: reading one byte too far crashes the
// test instead of passing unnoticed.
class GuardedBytes {
public:
    // A constructor cannot use gtest's ASSERT macros, which return from a void function, so
    // failure is left for the caller to find through isValid().
    explicit GuardedBytes(std::string_view bytes) : pageSize_(std::size_t(sysconf(_SC_PAGESIZE)))
    {
        // Maps two pages in one piece, the first for the bytes and the second as the barrier, so
        // that the barrier is sure to follow directly.
        void *pages = mmap(nullptr, 2 * pageSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED || bytes.size() > pageSize_)
            return;
        pages_ = static_cast<char *>(pages);
        mprotect(pages_ + pageSize_, pageSize_, PROT_NONE);
        // Places the bytes at the end of the first page and not at its start. With pages of 4096
        // bytes and 16 bytes of data they begin at offset 4080, and the byte after the last one is
        // already in the barrier.
        start_ = pages_ + pageSize_ - bytes.size();
        std::memcpy(start_, bytes.data(), bytes.size());
        size_ = qsizetype(bytes.size());
    }
    ~GuardedBytes()
    {
        // Unmaps the barrier together with the data page, as they were mapped in one call.
        if (pages_)
            munmap(pages_, 2 * pageSize_);
    }
    // A copy would hold the same pointer and unmap the pages a second time.
    GuardedBytes(const GuardedBytes &) = delete;
    GuardedBytes &operator=(const GuardedBytes &) = delete;

    [[nodiscard]] bool isValid() const { return pages_ != nullptr; }
    // Points into the mapping, so it must not outlive this object. For empty input the pointer is
    // not null but is the start of the barrier, where reading even one byte crashes.
    [[nodiscard]] QByteArrayView view() const { return {start_, size_}; }

private:
    std::size_t pageSize_;
    char *pages_ = nullptr;
    char *start_ = nullptr;
    qsizetype size_ = 0;
};

struct MagicCase {
    const char *name;
    // A string_view and not a char pointer, because many signatures contain zero bytes that would
    // end a C string early.
    std::string_view bytes; // sixteen bytes of the start of such a file
    C code;
};

// The sv suffix keeps the zero bytes in the length. Where "ftyp" follows a hex escape the literal
// is split in two, since f is a hex digit and would be taken into the escape. The letters after
// "ftyp" do not matter for the answer: "heic" and "avif" both give HEIC.
const MagicCase kMagicCases[] = {
    {"JPEG", "\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"sv, C::JPEG},
    {"PNG", "\x89PNG\r\n\x1A\n\x00\x00\x00\x0DIHDR"sv, C::PNG},
    {"BMP", "BM\x36\x00\x0C\x00\x00\x00\x00\x00\x36\x00\x00\x00\x28\x00"sv, C::BMP},
    {"PDF", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n1"sv, C::PDF},
    {"PostScript", "%!PS-Adobe-3.0 E"sv, C::PostScript},
    {"TIFF little-endian", "II*\x00\x08\x00\x00\x00\x0E\x00\xFE\x00\x04\x00\x01\x00"sv, C::TIFF},
    {"TIFF big-endian", "MM\x00*\x00\x00\x00\x08\x00\x0E\x00\xFE\x00\x04\x00\x00"sv, C::TIFF},
    {"GIF87a", "GIF87a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00"sv, C::GIF},
    {"GIF89a", "GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF"sv, C::GIF},
    {"typedstream", "\x04\x0bstreamtyped\x81\xE8\x03"sv, C::Typedstream},
    {"HEIC", "\x00\x00\x00\x18" "ftypheic\x00\x00\x00\x00"sv, C::HEIC},
    {"ftyp after any four bytes", "abcdftypavif\x00\x00\x00\x00"sv, C::HEIC},
    {"gzip", "\x1F\x8B\x08\x00\x00\x00\x00\x00\x00\x03\xED\x5D\x5B\x73\xDB\x38"sv, C::Gzip},
    // Earlier tests win.
    {"BMP before ftyp", "BM\x00\x00" "ftypheic\x00\x00\x00\x00"sv, C::BMP},
    {"JPEG before ftyp", "\xFF\xD8\xFF\x00" "ftypheic\x00\x00\x00\x00"sv, C::JPEG},
    // Near misses and formats without a signature.
    {"GIF88a", "GIF88a\x01\x00\x01\x00\x80\x00\x00\x00\x00\x00"sv, C::Unrecognized},
    {"PNG with a wrong last byte", "\x89PNG\r\n\x1A\x00\x00\x00\x00\x0DIHDR"sv, C::Unrecognized},
    {"JPEG without its third byte", "\xFF\xD8\xFE\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01"sv, C::Unrecognized},
    {"typedstream with a wrong byte", "\x04\x0bstrfamtyped\x81\xE8\x03"sv, C::Unrecognized},
    {"TIFF with a wrong byte order mark", "IM*\x00\x08\x00\x00\x00\x0E\x00\xFE\x00\x04\x00\x01\x00"sv, C::Unrecognized},
    {"ftyp one byte late", "abcdeftypavif\x00\x00\x00"sv, C::Unrecognized},
    {"binary property list", "bplist00\xD1\x01\x02\x53\x6B\x65\x79\x51"sv, C::Unrecognized},
    {"XML", "<?xml version=\"1"sv, C::Unrecognized},
    {"JSON", "{\"DocumentVersio"sv, C::Unrecognized},
    {"zeros", "\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv, C::Unrecognized},
};

} // namespace

// Tries each row at the 17 lengths from 0 to 16, so a check that looks past the end of short input
// is caught at the length where it happens.
TEST(FileTypeDetection, LeadingBytesAtEveryLength)
{
    for (const auto &c : kMagicCases) {
        // Guards the table itself: a miscounted escape in a literal would otherwise test other
        // bytes than intended.
        ASSERT_EQ(c.bytes.size(), 16u) << c.name;
        for (std::size_t length = 0; length <= c.bytes.size(); ++length) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << length << " bytes");
            // Made anew for each length, so that the barrier starts right after the shortened
            // input.
            GuardedBytes bytes(c.bytes.substr(0, length));
            ASSERT_TRUE(bytes.isValid());
            // Fewer than eight bytes are too few to tell any format apart.
            EXPECT_EQ(imageDataType(bytes.view()), length < 8 ? C::Unrecognized : c.code);
        }
    }
}

TEST(FileTypeDetection, NoDataIsUnrecognised)
{
    // A default view has a null pointer, unlike the zero-length rows above, so the length has to
    // be checked before the data is touched.
    EXPECT_EQ(imageDataType(QByteArrayView()), C::Unrecognized);
    EXPECT_EQ(imageDataType(QByteArray()), C::Unrecognized);
}

TEST(FileTypeDetection, Extensions)
{
    // Case is ignored, but the whole extension must match: "jpgx" and "jp" are not taken for
    // "jpg", and a leading dot makes ".pdf" unknown. Plain "json" and "plist" stay unrecognised,
    // although the native JSON format has an extension of its own.
    const struct {
        const char *extension;
        C code;
    } cases[] = {
        {"jpg", C::JPEG}, {"JPG", C::JPEG}, {"jPg", C::JPEG}, {"jpeg", C::JPEG}, {"JPEG", C::JPEG},
        {"tif", C::TIFF}, {"TIF", C::TIFF}, {"tiff", C::TIFF},
        {"VLODOC", C::NativeXML}, {"VloData", C::NativeBinary}, {"vlojson", C::NativeJSON},
        {"vlodoclib", C::LibraryText}, {"VLOJSONLIB", C::LibraryJSON}, {"vlodatalib", C::LibraryBinary},
        {"Pdf", C::PDF}, {"PNG", C::PNG}, {"heic", C::HEIC}, {"GIF", C::GIF}, {"bmp", C::BMP},
        {"SVG", C::SVG}, {"svgz", C::CompressedSVG}, {"csv", C::CSV}, {"DXF", C::DXF}, {"gz", C::Gzip},
        {"Intaglio", C::IntaglioPackage},
        {"dwg", C::Unrecognized}, {"ps", C::Unrecognized}, {"key", C::Unrecognized}, {"json", C::Unrecognized},
        {"plist", C::Unrecognized}, {"txt", C::Unrecognized}, {"jpgx", C::Unrecognized}, {"jp", C::Unrecognized},
        {".pdf", C::Unrecognized}, {"", C::Unrecognized},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(fileTypeForExtension(QString::fromLatin1(c.extension)), c.code);
    }
    // A null view must be accepted just like the empty text in the table.
    EXPECT_EQ(fileTypeForExtension(QStringView()), C::Unrecognized);
}

TEST(FileTypeDetection, FileNamesByTheirLastExtension)
{
    // Only the text after the last dot of the last path component counts, so "drawing.svg.gz" is
    // Gzip. A dot in a folder name gives the file no extension, a trailing slash leaves no file
    // name, and a name that only starts with a dot has no extension.
    const struct {
        const char *fileName;
        C code;
    } cases[] = {
        {"Plan.vlodoc", C::NativeXML},
        {"Plan.V2.VLODOC", C::NativeXML},
        {"site plan.final.vlojson", C::NativeJSON},
        {"drawing.svg.gz", C::Gzip},
        {"drawing.gz.svg", C::SVG},
        {"a.b.c.svgz", C::CompressedSVG},
        {"Photo.JPG", C::JPEG},
        {"scan.Tif", C::TIFF},
        {"/home/someone/My.Drawings/floor.dxf", C::DXF},
        {"/home/someone/My.Drawings/floor", C::Unrecognized},
        {"/home/someone/plan.vlodoc/", C::Unrecognized},
        {"floor.dwg", C::Unrecognized},
        {".vlodoc", C::Unrecognized},
        {"plan.", C::Unrecognized},
        {"plan", C::Unrecognized},
        {"", C::Unrecognized},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(fileTypeForFileName(QString::fromUtf8(c.fileName)), c.code);
    }
}

TEST(FileTypeDetection, TypeNamesWithTheirExtensions)
{
    // A known type name decides, and an unknown one falls back to the extension. Two names need
    // both: the SVG name turns into CompressedSVG with "svgz" but not with "gz", and the name
    // shared by DWG and DXF means DXF unless the extension is "dwg". Without a type name there is
    // no fallback, so "pdf" alone is not recognised here.
    const struct {
        const char *typeName;
        const char *extension; // nullptr: none
        C code;
    } cases[] = {
        {"public.svg-image", "SVGZ", C::CompressedSVG},
        {"public.svg-image", "svgz", C::CompressedSVG},
        {"public.svg-image", nullptr, C::SVG},
        {"public.svg-image", "svg", C::SVG},
        {"public.svg-image", "gz", C::SVG},
        {"PUBLIC.SVG-IMAGE", "svgz", C::CompressedSVG},
        {"public.svg-image+compressed", nullptr, C::CompressedSVG},
        {"SVG Image", nullptr, C::SVG},
        {"svg compressed image", "svg", C::CompressedSVG},
        {"com.solidworks.dwgdxf", "dwg", C::Unrecognized},
        {"com.solidworks.dwgdxf", "DWG", C::Unrecognized},
        {"com.solidworks.dwgdxf", "dxf", C::DXF},
        {"com.solidworks.dwgdxf", nullptr, C::DXF},
        {"org.example.unknown", "pdf", C::PDF},
        {"org.example.unknown", "JPG", C::JPEG},
        {"org.example.unknown", nullptr, C::Unrecognized},
        {"org.example.unknown", "dwg", C::Unrecognized},
        {nullptr, "pdf", C::Unrecognized},
        {"", "pdf", C::Unrecognized},
        // The type name wins over the extension when it is known.
        {"public.png", "pdf", C::PNG},
        {"com.calvorn.velloran.json", "vlodoc", C::NativeJSON},
        {"com.purgatorydesign.intaglio.draw.pkg", nullptr, C::IntaglioPackage},
        // Not looked up by name: known by the extension alone.
        {"public.heic", "HEIC", C::HEIC},
        {"public.heic", nullptr, C::Unrecognized},
        {"Intaglio Bundle Format", "intaglio", C::IntaglioPackage},
        {"Intaglio Bundle Format", nullptr, C::Unrecognized},
        {"com.apple.package, public.presentation", nullptr, C::Keynote},
        {"Public.Comma-Separated-Values-Text", nullptr, C::CSV},
        {"com.calvorn.velloran.LIBTEXT", nullptr, C::LibraryText},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.typeName ? c.typeName : "(none)") << " with "
                                        << (c.extension ? c.extension : "(none)"));
        // nullptr becomes a null QString while "" becomes an empty one that is not null; both must
        // count as no type name.
        const QString typeName = c.typeName ? QString::fromLatin1(c.typeName) : QString();
        const QString extension = c.extension ? QString::fromLatin1(c.extension) : QString();
        EXPECT_EQ(fileTypeForTypeName(typeName, extension), c.code);
    }
}

TEST(FileTypeDetection, MimeTypeAliasesAndUnknowns)
{
    // Several names can lead to one code, and case is ignored here too. There is no extension to
    // fall back on, so general types such as "application/json" stay unrecognised.
    const struct {
        const char *mimeType;
        C code;
    } cases[] = {
        {"image/heif", C::HEIC},
        {"image/x-ms-bmp", C::BMP},
        {"APPLICATION/X-GZIP", C::Gzip},
        {"application/x-iwork-keynote-sffkey", C::Keynote},
        {"text/x-csv", C::CSV},
        {"application/json", C::Unrecognized},
        {"application/postscript", C::Unrecognized},
        {"application/x-velloran", C::Unrecognized},
        {"", C::Unrecognized},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mimeType);
        EXPECT_EQ(fileTypeForMimeType(QString::fromLatin1(c.mimeType)), c.code);
    }
}
