// A small operator table for driving a PDF capture in tests: the graphics-state, path,
// painting, clipping, colour, XObject and text operators, each calling the capture's operations
// the way a conversion's table does. Streams and resources are made in memory from PDF syntax.
#pragma once

#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/PdfCaptureContext.h"
#include "formats/pdf/PdfTextShowing.h"
#include "formats/pdf/reader/PdfContentScanner.h"
#include "formats/pdf/reader/PdfDocument.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <memory>

namespace velloran::test {

// --- text operators ---------------------------------------------------------------------------------
// The text operators, with as much of the text-line tracking as the text tests need: "BT" resets,
// "Td" flushes held text on a horizontal move and records positions, "Tm" flushes and sets the
// matrix, "TJ" shows strings and gaps, "Tc" records spacing, "Tf", "Tr", "TL", "T*" and "'".
inline void installCaptureTestTextOperators(PdfCaptureContext &context)
{
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;
    scanner.setOperator("BT", [c](PdfContentScanner &) {
        c->currentState().setTextTransformCaptureState(AffineTransform());
        resetPdfTextLineTracking(*c, {});
        resetPdfTextCapture(*c);
    });
    scanner.setOperator("ET", [c](PdfContentScanner &) { placePdfHeldText(*c); });
    scanner.setOperator("Tf", [c](PdfContentScanner &s) {
        const auto size = s.popNumber();
        const auto name = s.popName();
        if (size && name)
            (void)selectPdfFont(*c, *name, *size);
    });
    scanner.setOperator("Tr", [c](PdfContentScanner &s) {
        if (auto mode = s.popNumber())
            c->currentState().setTextPDFRenderingModeCaptureState(int(*mode));
    });
    scanner.setOperator("TL", [c](PdfContentScanner &s) {
        if (auto leading = s.popNumber())
            c->currentState().setLeadingCaptureState(*leading);
    });
    scanner.setOperator("Tc", [c](PdfContentScanner &s) {
        if (auto spacing = s.popNumber())
            c->captureTextCapture().pushCharacterSpace(*spacing);
    });
    scanner.setOperator("Tj", [c](PdfContentScanner &s) {
        if (auto bytes = s.popString())
            showPdfString(*c, *bytes);
    });
    scanner.setOperator("TJ", [c](PdfContentScanner &s) {
        const auto array = s.popArray();
        if (!array)
            return;
        for (const PdfObject &element : array->elements()) {
            if (auto bytes = element.string())
                showPdfString(*c, *bytes);
            else if (auto n = element.number())
                showPdfTextArrayAdjustment(*c, *n);
        }
    });
    scanner.setOperator("Td", [c](PdfContentScanner &s) {
        const auto ty = s.popNumber();
        const auto tx = s.popNumber();
        if (!tx || !ty)
            return;
        CLVPDFCaptureState &state = c->currentState();
        const Point p = state.textPositionCaptureState() + Point{*tx, *ty};
        if (std::abs(*tx) > 0.01 && pdfTextIsHeld(*c))
            flushPdfTextLine(*c, p);
        CLVPDFStringCapture &capture = c->captureTextCapture();
        if (!state.firstLinePositionSet()) {
            capture.clearTextCharPositions();
            capture.pushTextCharPosition(p.x, p.y);
            state.setTextPositionCaptureState(p);
            state.setTextBeginPositionCaptureState(p);
            state.setFirstLinePositionSet(true);
            return;
        }
        capture.pushTextCharPosition(p.x, p.y);
        state.setTextPositionCaptureState(p);
        state.setWidestTextPosition(std::max(state.widestTextPosition(), p.x - state.textBeginPositionCaptureState().x));
    });
    auto nextLine = [c]() {
        CLVPDFCaptureState &state = c->currentState();
        const Point p{state.textBeginPositionCaptureState().x,
                      state.textPositionCaptureState().y - state.leadingCaptureState()};
        c->captureTextCapture().pushTextCharPosition(p.x, p.y);
        state.setTextPositionCaptureState(p);
        c->captureTextCapture().insertNewline();
    };
    scanner.setOperator("T*", [nextLine](PdfContentScanner &) { nextLine(); });
    scanner.setOperator("'", [c, nextLine](PdfContentScanner &s) {
        const auto bytes = s.popString();
        nextLine();
        if (bytes)
            showPdfString(*c, *bytes);
    });
    scanner.setOperator("Tm", [c](PdfContentScanner &s) {
        if (pdfTextIsHeld(*c))
            flushPdfTextLine(*c, {});
        if (const auto m = CLVPDFCaptureState::affineTransformFromScanner(s))
            c->currentState().setTextTransformCaptureState(*m);
    });
}

inline void installCaptureTestOperators(PdfCaptureContext &context)
{
    installCaptureTestTextOperators(context);
    PdfContentScanner &scanner = context.scanner();
    PdfCaptureContext *c = &context;
    auto state = [c]() -> CLVPDFCaptureState & { return c->currentState(); };
    auto point = [](PdfContentScanner &s) -> std::optional<Point> {
        const auto y = s.popNumber();
        const auto x = s.popNumber();
        if (!x || !y)
            return std::nullopt;
        return Point{*x, *y};
    };
    scanner.setOperator("q", [c](PdfContentScanner &) { c->pushState(); });
    scanner.setOperator("Q", [c](PdfContentScanner &) { c->popState(); });
    scanner.setOperator("cm", [c, state](PdfContentScanner &s) {
        const auto m = CLVPDFCaptureState::affineTransformFromScanner(s);
        if (!m)
            return;
        AffineTransform t = *m;
        t.append(state().transformCaptureState());
        state().setTransformCaptureState(t);
        state().scaleLineWidthWithCatTransform(*m);
    });
    scanner.setOperator("w", [state](PdfContentScanner &s) {
        if (auto w = s.popNumber())
            state().setLineWidthCaptureState(*w < CLVPDFCaptureState::kThinLineOperand ? 1.0 : *w);
    });
    scanner.setOperator("d", [state](PdfContentScanner &s) { state().setDashPatternWithScannerStack(s); });
    scanner.setOperator("gs", [c, state](PdfContentScanner &s) {
        c->replaceCurrentState(state().graphicStateFromScanner(s, c->currentResources()));
    });
    scanner.setOperator("ri", [state](PdfContentScanner &s) {
        if (auto name = s.popName())
            state().setRenderingIntentCaptureState(CLVPDFCaptureState::renderingIntentWithString(*name));
    });
    scanner.setOperator("m", [c, point](PdfContentScanner &s) {
        if (auto p = point(s))
            c->captureCurrentPath().moveTo(*p);
    });
    scanner.setOperator("l", [c, point](PdfContentScanner &s) {
        if (auto p = point(s))
            c->captureCurrentPath().lineTo(*p);
    });
    scanner.setOperator("c", [c, point](PdfContentScanner &s) {
        const auto p3 = point(s);
        const auto p2 = point(s);
        const auto p1 = point(s);
        if (p1 && p2 && p3)
            c->captureCurrentPath().curveTo(*p3, *p1, *p2);
    });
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
    });
    scanner.setOperator("h", [c](PdfContentScanner &) { c->captureCurrentPath().closePath(); });
    scanner.setOperator("n", [c](PdfContentScanner &) { c->captureCurrentPath() = BezierPath(); });
    auto paint = [c, state](bool fill, bool stroke, bool evenOdd, bool close) {
        BezierPath &path = c->captureCurrentPath();
        if (close)
            path.closePath();
        if (fill) {
            if (evenOdd)
                state().setEvenOddWinding();
            else
                state().setNonZeroWinding();
            state().fillPathWithGraphicsArray(&c->capturedGraphics(), path);
        }
        if (stroke)
            state().strokePathWithGraphicsArray(&c->capturedGraphics(), path);
        path = BezierPath();
    };
    scanner.setOperator("f", [paint](PdfContentScanner &) { paint(true, false, false, false); });
    scanner.setOperator("f*", [paint](PdfContentScanner &) { paint(true, false, true, false); });
    scanner.setOperator("S", [paint](PdfContentScanner &) { paint(false, true, false, false); });
    scanner.setOperator("s", [paint](PdfContentScanner &) { paint(false, true, false, true); });
    scanner.setOperator("B", [paint](PdfContentScanner &) { paint(true, true, false, false); });
    scanner.setOperator("B*", [paint](PdfContentScanner &) { paint(true, true, true, false); });
    scanner.setOperator("W", [c, state](PdfContentScanner &) {
        state().setClippingPathNonZeroCaptureState(c->captureCurrentPath());
    });
    scanner.setOperator("W*", [c, state](PdfContentScanner &) {
        state().setClippingPathEvenOddCaptureState(c->captureCurrentPath());
    });
    scanner.setOperator("g", [state](PdfContentScanner &s) {
        if (auto v = s.popNumber()) {
            state().setNonStrokeColor(Color::gray(*v));
            state().setNonStrokeColorSpace(CLVColorSpace::deviceGray());
        }
    });
    scanner.setOperator("rg", [state](PdfContentScanner &s) {
        state().setNonStrokeColorSpace(CLVColorSpace::sRGB());
        const auto b = s.popNumber();
        const auto g = s.popNumber();
        const auto r = s.popNumber();
        if (r && g && b)
            state().setNonStrokeColor(Color::srgb(*r, *g, *b));
    });
    scanner.setOperator("RG", [state](PdfContentScanner &s) {
        state().setStrokeColorSpace(CLVColorSpace::sRGB());
        const auto b = s.popNumber();
        const auto g = s.popNumber();
        const auto r = s.popNumber();
        if (r && g && b)
            state().setStrokeColor(Color::srgb(*r, *g, *b));
    });
    scanner.setOperator("cs", [c, state](PdfContentScanner &s) {
        if (auto space = CLVPDFCaptureState::colorSpaceFromScanner(s, c->currentResources())) {
            state().setNonStrokeColorSpace(space);
            state().initNonstrokeColorWithColorSpace(*space);
        }
    });
    auto fillColor = [c, state](PdfContentScanner &s) {
        const auto space = state().nonStrokeColorSpace();
        if (!space)
            return;
        if (auto color = state().colorFromScanner(s, *space, c->currentResources(), *c))
            state().setNonStrokeColor(*color);
    };
    scanner.setOperator("sc", fillColor);
    scanner.setOperator("scn", fillColor);
    scanner.setOperator("Do", [c, state](PdfContentScanner &s) {
        const auto name = s.popName();
        if (!name)
            return;
        const PdfObject xobject = c->currentResources().resourcesDict().value("XObject").value(name->constData());
        if (!xobject.isStream())
            return;
        const PdfObject dict = xobject.streamDictionary();
        if (dict.value("Subtype").isNamed("Form"))
            c->scanStream(xobject, c->nestedResources(dict));
        else if (dict.value("Subtype").isNamed("Image"))
            state().paintImageWithStream(xobject, &c->capturedGraphics(), c->captureDocument(), &c->currentResources());
    });
}

// One capture over an empty in-memory PDF with the test operators installed.
struct CaptureRig {
    std::unique_ptr<PdfDocument> pdf = PdfDocument::empty();
    std::unique_ptr<PdfCaptureContext> context;

    explicit CaptureRig(PdfCaptureSettings settings = {})
        : context(std::make_unique<PdfCaptureContext>(*pdf, nullptr, settings))
    {
        installCaptureTestOperators(*context);
    }

    // A stream of this PDF, and the reference text by which other objects name it.
    PdfObject stream(const QByteArray &dictionary, const QByteArray &data) const
    {
        return pdf->newStream(pdf->parseObject(dictionary.isEmpty() ? QByteArray("<< >>") : dictionary), data);
    }
    static QByteArray ref(const PdfObject &object)
    {
        return QByteArray::number(object.objectKey().value_or(0) >> 16) + " 0 R";
    }

    // Scans the content with the resources (a dictionary in PDF syntax).
    PdfContentScanner::ScanResult run(const QByteArray &content, const QByteArray &resources = "<< >>")
    {
        const PdfObject page = stream("<< /Resources " + resources + " >>", content);
        return context->scanStream(page, CLVPDFResourceContent(page.streamDictionary(), page, &context->scanner()));
    }

    CLVPDFCaptureState &state() { return context->currentState(); }
    CLVGraphic::GraphicList &graphics() { return context->capturedGraphics(); }
};

} // namespace velloran::test
