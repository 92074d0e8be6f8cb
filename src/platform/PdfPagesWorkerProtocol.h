// What the program and its PDF page worker (velloran-pdf-worker, PdfPagesWorkerServer.h) say to
// each other over the worker's socket. Poppler parses and draws placed PDF pages in that worker
// process, so that a page which crashes poppler, or eats the machine, takes down the worker and
// never the drawings the user has open.
//
// Every message is one fixed header, then `length` bytes. The program asks; the worker answers
// Open and Record, each with a header of the same kind whose `page` field holds the status:
// - Open (document id, the PDF's bytes): Done with the page count (int32) and each page's width
//   and height in points (two doubles a page), or Unreadable.
// - Record (document id, page, and as its bytes the pixels a point, a double, that what only a
//   raster draws is rasterised at, then a byte, the PdfPageOutput the drawing is for; one without
//   them is one pixel a point, for vectors): Done with the page's drawing as QPicture data (its painter
//   commands, replayed by the program), Unreadable for a page outside the document, TooLarge for
//   a drawing past the worker's picture budget or its budget of drawing commands.
// - Close (document id): no answer.
// A worker that dies or overruns its time answers nothing: the program sees its socket close.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>

#include <unistd.h>

namespace velloran {

enum class PdfPagesMessage : std::uint32_t { Open = 1, Record = 2, Close = 3 };
enum class PdfPagesStatus : std::uint32_t { Done = 0, Unreadable = 1, TooLarge = 2 };
// What a page's drawing is replayed on. Vector output (PDF, print) keeps its images as the file
// has them; a raster has those finer than its pixels averaged down to them when recorded.
enum class PdfPageOutput : std::uint8_t { Vectors = 0, Pixels = 1 };

struct PdfPagesHeader {
    std::uint32_t message = 0;
    // The page asked for, or the answer's status.
    std::uint32_t page = 0;
    std::uint64_t document = 0;
    std::uint64_t length = 0;
};
static_assert(sizeof(PdfPagesHeader) == 24);

// The largest message either side accepts: a PDF or a page's drawing past it is refused.
inline constexpr std::uint64_t kPdfPagesLargestMessage = std::uint64_t(1) << 31;

// The worker's limits on one page: processor time, and what its drawing may weigh beyond 16 times
// the document's bytes (the project's rule for what reading a file may take).
inline constexpr int kPdfPageProcessorSeconds = 2;
// Opening parses the cross-reference table and measures every page: a long document is allowed
// longer.
inline constexpr int kPdfOpenProcessorSeconds = 10;
inline constexpr std::uint64_t kPdfPageMemoryAllowance = std::uint64_t(768) << 20;
inline constexpr std::uint64_t kPdfPagePictureAllowance = std::uint64_t(256) << 20;
// What the program may be handed to replay at every paint of a page: drawing commands, each
// costing one and one more for each path element, point, rectangle, line or character it
// draws. The program replays 100,000 small filled paths (600,000 of these) in about 0.7 s; a
// page past this budget would stall every paint of the drawing, so it shows the placeholder.
inline constexpr std::uint64_t kPdfPageDrawingCostBudget = 1000000;

// Blocking whole reads and writes on the worker's side, retried after signals; false at the end
// of the stream or on an error.
inline bool pdfPagesReadAll(int fd, void *buffer, std::size_t size)
{
    auto *at = static_cast<char *>(buffer);
    while (size > 0) {
        const ssize_t got = ::read(fd, at, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        size -= std::size_t(got);
    }
    return true;
}

inline bool pdfPagesWriteAll(int fd, const void *buffer, std::size_t size)
{
    const auto *at = static_cast<const char *>(buffer);
    while (size > 0) {
        const ssize_t put = ::write(fd, at, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size -= std::size_t(put);
    }
    return true;
}

} // namespace velloran
