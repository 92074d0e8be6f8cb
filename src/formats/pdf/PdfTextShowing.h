// What the text operators of the capture's operator table call to select fonts, show strings and
// turn held text into graphics.
//
// How the work is split between the operator table and the showing:
// - The operator table's text-line tracking owns the text state's positioning fields of the
//   current state (text matrix, begin position, position, first-line flag, widest offset,
//   advance sum and count, estimated line count, leading, word and character spacing) and every
//   decision of BT, Td, TD, T*, ', ", Tm and TJ: when a line is flushed, when a move is a word
//   break, which positions and spacings are recorded in the string capture
//   (captureTextCapture().pushTextCharPosition, pushCharacterSpace, insertNewline). BT resets the
//   capture through resetPdfTextCapture.
// - The showing owns the font (Tf), decoding the bytes shown into styled text with the
//   attributes of the moment and appending it, the spaces of a TJ number, and the placement of
//   held text into captured graphics: at ET (placePdfHeldText) and when a line is flushed
//   (flushPdfTextLine, which also resets the tracking fields as a flush must).
// The showing reads the tracking fields (through the current state) when it places text.
#pragma once

#include "platform/Geometry.h"

#include <QByteArray>
#include <QByteArrayView>

namespace velloran {

class PdfCaptureContext;

// "Tf": the font named in the current resources' font dictionary at the size. A name that is not
// there (or is no dictionary) changes nothing; a font dictionary that gives no font keeps the
// current font at the new size. True when the font's own routine found it.
bool selectPdfFont(PdfCaptureContext &context, const QByteArray &fontName, double size);

// "Tj", the strings of "TJ" and "'": the bytes decoded with the current font's encoding, with
// the current attributes, appended to the held text. Empty bytes, or bytes that do not decode,
// add nothing.
void showPdfString(PdfCaptureContext &context, QByteArrayView bytes);

// A number of a "TJ" array: when text is held, a gap of (n ÷ −1000) × the text matrix's first
// entry × the point size of the last held character is filled with spaces in that character's
// attributes (at most 400).
void showPdfTextArrayAdjustment(PdfCaptureContext &context, double adjustment);

// Whether the string capture holds text (the text-line tracking flushes only then).
[[nodiscard]] bool pdfTextIsHeld(const PdfCaptureContext &context);

// A word break found by "Td": one space with the attributes of the last held character; nothing
// while no text is held.
void appendPdfHeldSpace(PdfCaptureContext &context);

// "BT" and every flush: the held text emptied, the positions cleared and (0, 0) recorded.
void resetPdfTextCapture(PdfCaptureContext &context);

// The line tracking of the current state started afresh at a begin position (text space): the
// position (0, 0), the first-line flag off, the widest offset, the advance sum and count and the
// estimated line count 0. A flush does this; "BT" does it at (0, 0) with the identity matrix.
void resetPdfTextLineTracking(PdfCaptureContext &context, Point begin);

// "ET": the held text placed into the captured graphics by the current state.
void placePdfHeldText(PdfCaptureContext &context);

// A line flushed at the point (X, Y) of text space: the held text placed with combining held off
// for it, then the begin position becomes the point, the position (0, 0), the first-line flag,
// the widest offset, the advance sum and count and the estimated line count are reset, and the
// capture is reset.
void flushPdfTextLine(PdfCaptureContext &context, Point at);

// Once per conversion, at its end: the fonts that were not found are reported on the converted
// image's document window ("Missing Font"), and the font map window is pointed at the PDF import
// map. Nothing when every font was found.
void reportPdfMissingFonts(PdfCaptureContext &context);

} // namespace velloran
