// Path construction, painting and clipping operators. The current path is built in user space;
// the current transformation is applied only when it is painted or clips.
#include "formats/pdf/PdfOperatorTable.h"

#include "formats/pdf/PdfCaptureContext.h"

namespace velloran {

namespace {

std::optional<Point> popPdfPoint(PdfContentScanner &scanner)
{
    const auto y = scanner.popNumber();
    const auto x = scanner.popNumber();
    if (!x || !y)
        return std::nullopt;
    return Point{*x, *y};
}

// The end of the path's last element, as "v" takes it for its first control point: the point of a
// move or line, the end of a curve, and the zero point right after "h" (not the subpath's start).
Point pathCurrentPoint(const PdfCaptureContext &context)
{
    if (context.currentPathJustClosed())
        return {};
    return context.captureCurrentPathConst().currentPoint();
}

enum PaintFlags : unsigned { kFill = 1, kStroke = 2, kEvenOdd = 4, kClose = 8 };

void paintCurrentPath(PdfCaptureContext &context, unsigned flags)
{
    BezierPath &path = context.captureCurrentPath();
    CLVPDFCaptureState &state = context.currentState();
    if (flags & kClose)
        path.closePath();
    if (flags & kFill) {
        if (flags & kEvenOdd)
            state.setEvenOddWinding();
        else
            state.setNonZeroWinding();
        state.fillPathWithGraphicsArray(&context.capturedGraphics(), path);
    }
    if (flags & kStroke)
        state.strokePathWithGraphicsArray(&context.capturedGraphics(), path);
    context.clearCurrentPath();
}

} // namespace

void installPdfPathOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;

    scanner.setOperator("m", [c](PdfContentScanner &s) {
        if (const auto p = popPdfPoint(s)) {
            c->captureCurrentPath().moveTo(*p);
            c->setCurrentPathJustClosed(false);
        }
    });
    // Without a current point a line or curve starts a subpath at its end, as viewers do.
    scanner.setOperator("l", [c](PdfContentScanner &s) {
        const auto p = popPdfPoint(s);
        if (!p)
            return;
        BezierPath &path = c->captureCurrentPath();
        if (path.isEmpty())
            path.moveTo(*p);
        else
            path.lineTo(*p);
        c->setCurrentPathJustClosed(false);
    });
    scanner.setOperator("c", [c](PdfContentScanner &s) {
        const auto p3 = popPdfPoint(s);
        const auto p2 = popPdfPoint(s);
        const auto p1 = popPdfPoint(s);
        if (!p1 || !p2 || !p3)
            return;
        BezierPath &path = c->captureCurrentPath();
        if (path.isEmpty())
            path.moveTo(*p3);
        else
            path.curveTo(*p3, *p1, *p2);
        c->setCurrentPathJustClosed(false);
    });
    scanner.setOperator("v", [c](PdfContentScanner &s) {
        const auto p3 = popPdfPoint(s);
        const auto p2 = popPdfPoint(s);
        if (!p2 || !p3 || c->captureCurrentPath().isEmpty())
            return;
        const Point p1 = pathCurrentPoint(*c);
        c->captureCurrentPath().curveTo(*p3, p1, *p2);
        c->setCurrentPathJustClosed(false);
    });
    scanner.setOperator("y", [c](PdfContentScanner &s) {
        const auto p3 = popPdfPoint(s);
        const auto p1 = popPdfPoint(s);
        if (!p1 || !p3 || c->captureCurrentPath().isEmpty())
            return;
        c->captureCurrentPath().curveTo(*p3, *p1, *p3);
        c->setCurrentPathJustClosed(false);
    });
    scanner.setOperator("h", [c](PdfContentScanner &) {
        if (c->captureCurrentPath().isEmpty())
            return;
        c->captureCurrentPath().closePath();
        c->setCurrentPathJustClosed(true);
    });
    // The rectangle's corners in the order the format gives them, from (x, y) along its width
    // first, closed: a dashed outline lays its dashes from there, and the way the outline runs
    // decides its winding against the other outlines of the path.
    scanner.setOperator("re", [c](PdfContentScanner &s) {
        const auto h = s.popNumber();
        const auto w = s.popNumber();
        const auto y = s.popNumber();
        const auto x = s.popNumber();
        if (!x || !y || !w || !h)
            return;
        BezierPath &path = c->captureCurrentPath();
        path.moveTo({*x, *y});
        path.lineTo({*x + *w, *y});
        path.lineTo({*x + *w, *y + *h});
        path.lineTo({*x, *y + *h});
        path.closePath();
        c->setCurrentPathJustClosed(true);
    });

    scanner.setOperator("f", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill); });
    scanner.setOperator("F", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill); });
    scanner.setOperator("f*", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill | kEvenOdd); });
    scanner.setOperator("S", [c](PdfContentScanner &) { paintCurrentPath(*c, kStroke); });
    scanner.setOperator("s", [c](PdfContentScanner &) { paintCurrentPath(*c, kStroke | kClose); });
    scanner.setOperator("B", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill | kStroke); });
    scanner.setOperator("B*", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill | kStroke | kEvenOdd); });
    scanner.setOperator("b", [c](PdfContentScanner &) { paintCurrentPath(*c, kFill | kStroke | kClose); });
    scanner.setOperator("b*", [c](PdfContentScanner &) {
        paintCurrentPath(*c, kFill | kStroke | kEvenOdd | kClose);
    });
    scanner.setOperator("n", [c](PdfContentScanner &) { paintCurrentPath(*c, 0); });

    // The clip takes effect at once, not after the painting operator that follows, which is
    // what the stream order of a well-made file gives anyway.
    scanner.setOperator("W", [c](PdfContentScanner &) {
        c->currentState().setClippingPathNonZeroCaptureState(c->captureCurrentPath());
    });
    scanner.setOperator("W*", [c](PdfContentScanner &) {
        c->currentState().setClippingPathEvenOddCaptureState(c->captureCurrentPath());
    });
}

} // namespace velloran
