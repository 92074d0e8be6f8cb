// The capture context: everything one conversion of PDF content into graphics builds and
// follows while its content streams are scanned. The conversion owns it, from opening the
// capture to its end; the operator callbacks are installed on its scanner holding the context,
// never reaching it through globals. One conversion at a time, on the main thread; a conversion never starts
// another.
//
// It holds the state stack (the last state is the current one; "q" pushes a copy, "Q" pops all
// but the first), the graphics made so far in painting order, the current path in PDF user
// space, the document of the image being converted, the dictionary of the page being scanned,
// the names of fonts that were not found, and the scanner with the operators. The captured
// graphics belong to the context until the caller takes them.
//
// Decoded stream data of one conversion is limited in all to a third of the document memory
// limit: a stream that inflates past it stops the conversion with "Drawing Too Large to Open".
// So do the conversion's other budgets, for content that is small but never ends (saves never
// restored, forms that fan out, a million glyphs shown at once, cells of a millionth of a point):
// kOperatorBudget of operators as the scanner charges them; kGraphicsBudget of graphics made
// (each about kCapturedGraphicBytes with its path and style, so the largest page takes under a
// gigabyte, and the 147,800 graphics of a page of 100,000 shapes and texts still fit), or fewer
// when a third of the document memory limit holds fewer; and kProcessorSeconds of the converting
// thread's processor time.
#pragma once

#include "formats/pdf/CLVPDFCaptureState.h"
#include "formats/pdf/CLVPDFResourceContent.h"
#include "formats/pdf/CLVPDFStringCapture.h"
#include "formats/pdf/PdfTextMeasure.h"
#include "formats/pdf/PdfToUnicode.h"
#include "formats/pdf/reader/PdfContentScanner.h"
#include "formats/pdf/reader/PdfObject.h"

#include "foundation/CLVError.h"
#include "platform/BezierPath.h"

#include <QFont>
#include <QList>
#include <QHash>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velloran {

class CLVGraphic;

class CLVDocument;
class PdfDocument;

class PdfCaptureContext {
public:
    using GraphicList = CLVGraphic::GraphicList;

    static constexpr std::int64_t kOperatorBudget = 20000000;
    static constexpr std::size_t kGraphicsBudget = 200000;
    static constexpr std::size_t kCapturedGraphicBytes = 3500;
    static constexpr int kProcessorSeconds = 30;

    // Opens the capture: one state with the defaults, nothing captured, the decode budget set on
    // the document.
    PdfCaptureContext(PdfDocument &pdf, CLVDocument *captureDocument, PdfCaptureSettings settings);
    ~PdfCaptureContext();
    PdfCaptureContext(const PdfCaptureContext &) = delete;
    PdfCaptureContext &operator=(const PdfCaptureContext &) = delete;

    [[nodiscard]] PdfDocument &pdf() const { return m_pdf; }
    [[nodiscard]] const PdfCaptureSettings &settings() const { return m_settings; }

    // --- the state stack ---
    [[nodiscard]] CLVPDFCaptureState &currentState() { return *m_states.back(); }
    [[nodiscard]] const CLVPDFCaptureState &currentState() const { return *m_states.back(); }
    [[nodiscard]] std::size_t stateCount() const { return m_states.size(); }
    void pushState();
    // Discards the current state unless it is the only one.
    void popState();
    // The current state replaced ("gs"); a null state changes nothing.
    void replaceCurrentState(std::unique_ptr<CLVPDFCaptureState> state);
    // A new page starts from a state with the defaults.
    void resetStates();

    // --- what the scan builds ---
    [[nodiscard]] GraphicList &capturedGraphics() { return m_graphics; }
    // Hands the captured graphics over and keeps none.
    [[nodiscard]] GraphicList takeCapturedGraphics();
    [[nodiscard]] BezierPath &captureCurrentPath() { return m_currentPath; }
    [[nodiscard]] CLVDocument *captureDocument() const { return m_document; }
    [[nodiscard]] const PdfObject &capturePageDictionary() const { return m_pageDictionary; }
    void setCapturePageDictionary(PdfObject page) { m_pageDictionary = std::move(page); }
    [[nodiscard]] QStringList &captureMissingFonts() { return m_missingFonts; }

    // --- scanning ---
    [[nodiscard]] PdfContentScanner &scanner() { return m_scanner; }
    // Scans a content stream with its resources, which the operators find as currentResources()
    // while it runs (nested scans push theirs).
    PdfContentScanner::ScanResult scanStream(const PdfObject &contents, const CLVPDFResourceContent &resources);
    // The resources of the stream being scanned; empty ones outside a scan.
    [[nodiscard]] const CLVPDFResourceContent &currentResources() const;
    // The resources of a form's or pattern's dictionary, under the page's content stream.
    [[nodiscard]] CLVPDFResourceContent nestedResources(const PdfObject &streamDictionary);
    // Why the capture stopped: the scanner's error, or "Drawing Too Large to Open" once the
    // decode budget is spent (an image that passed it stops the capture too); null otherwise.
    [[nodiscard]] CLVError error() const;

private:
    PdfDocument &m_pdf;
    CLVDocument *m_document;
    PdfCaptureSettings m_settings;
    std::vector<std::unique_ptr<CLVPDFCaptureState>> m_states;
    GraphicList m_graphics;
    std::optional<Point> m_patternTileOrigin;
    std::optional<AffineTransform> m_patternLattice;
    QList<QByteArray> m_notices;
    AffineTransform m_pageBase = AffineTransform::identity();
    BezierPath m_currentPath;
    PdfObject m_pageDictionary;
    QStringList m_missingFonts;
    PdfContentScanner m_scanner;
    std::vector<CLVPDFResourceContent> m_resources;

    // --- text showing --------------------------------------------------------------------------------
    // The string capture of the whole conversion (made on first use; its line feeds take the
    // current state's attributes), and the text it is emptied to at each text object.
public:
    [[nodiscard]] CLVPDFStringCapture &captureTextCapture();
    [[nodiscard]] const CLVPDFStringCapture *captureTextCaptureIfMade() const { return m_textCapture.get(); }
    [[nodiscard]] static AttributedText captureEmptyText() { return {}; }
    // The ToUnicode CMaps read so far, by stream, so that a font selected again reads its CMap once.
    [[nodiscard]] std::shared_ptr<const PdfParsedToUnicode> cachedToUnicode(std::int64_t streamKey) const;
    void cacheToUnicode(std::int64_t streamKey, std::shared_ptr<const PdfParsedToUnicode> parsed);
    // PDF font names resolved so far (the installed font at any size and the font map's
    // character map name, or none), so that a font selected again is not looked up again.
    struct ResolvedFontName {
        std::optional<QFont> font;
        std::optional<QString> charMapName;
    };
    [[nodiscard]] const ResolvedFontName *cachedFontName(const QString &name) const;
    void cacheFontName(const QString &name, ResolvedFontName resolved);
    // A space's width in each font of the conversion, for the gaps of text arrays.
    [[nodiscard]] PdfSpaceWidths &spaceWidths() { return m_spaceWidths; }

private:
    std::unique_ptr<CLVPDFStringCapture> m_textCapture;
    PdfSpaceWidths m_spaceWidths;
    std::unordered_map<std::int64_t, std::shared_ptr<const PdfParsedToUnicode>> m_toUnicodeCache;
    QHash<QString, ResolvedFontName> m_fontNameCache;

    // --- the operator table's share of the context ---
public:
    // Saves for "q" beyond this depth push nothing; they are counted, and their "Q" take the
    // count down first, so that a stream of unbalanced saves cannot exhaust memory.
    static constexpr std::size_t kMaxSavedStates = 1024;
    // "q": a copy of the current state pushed, or counted past kMaxSavedStates.
    void saveGraphicsState();
    // "Q": a counted save taken back, else the current state popped, but never below the floor:
    // the state a page started with, or the state a form or pattern cell was entered with.
    void restoreGraphicsState();
    // Saves counted past the cap and not yet restored.
    [[nodiscard]] std::int64_t uncountedSaves() const { return m_overflowSaves; }
    // A page's own state pushed, the floor that "Q" does not go below (never popped).
    void pushPageState(std::unique_ptr<CLVPDFCaptureState> state);
    // The page's own transformation (its default space to the page as shown), which a pattern's
    // matrix is relative to: the page state's as it was pushed (whatever the page's content
    // concatenates to it); the identity before a page state is pushed.
    [[nodiscard]] AffineTransform pageBaseTransform() const;

    // True the first time a notice of the kind is asked for in the conversion, so that a page
    // of many meshes logs one line.
    bool noteOnce(const QByteArray &kind)
    {
        if (m_notices.contains(kind))
            return false;
        m_notices.append(kind);
        return true;
    }

    // Where on the page the tile of the last pattern colour read starts (a cell drawn into a
    // tile); the fills painted with that colour are tiled from it. None for a cell of one image.
    void setPatternTileOrigin(std::optional<Point> origin) { m_patternTileOrigin = origin; }
    [[nodiscard]] std::optional<Point> patternTileOrigin() const { return m_patternTileOrigin; }
    // For a cell turned or sheared on the page instead: how a pixel of its tile maps onto the
    // page (the tile repeating along the image of its axes); the fills painted with that colour
    // show the lattice as a picture. None otherwise.
    void setPatternLattice(std::optional<AffineTransform> tileToPage) { m_patternLattice = tileToPage; }
    [[nodiscard]] const std::optional<AffineTransform> &patternLattice() const { return m_patternLattice; }

    [[nodiscard]] const BezierPath &captureCurrentPathConst() const { return m_currentPath; }
    // The current path emptied after painting or "n".
    void clearCurrentPath()
    {
        m_currentPath.removeAllPoints();
        m_pathJustClosed = false;
    }
    // Whether the path's last operator closed it ("h", "re"): "v" then starts from the zero point.
    [[nodiscard]] bool currentPathJustClosed() const { return m_pathJustClosed; }
    void setCurrentPathJustClosed(bool closed) { m_pathJustClosed = closed; }
    // Between "BT" and "ET": a page that ends there still places its held text.
    [[nodiscard]] bool inTextObject() const { return m_inTextObject; }
    void setInTextObject(bool inside) { m_inTextObject = inside; }

private:
    // Retires a state that leaves the stack while a stream is scanned: an operator further out
    // (a pattern colour being read) may still be working on it. Freed when the outermost scan ends.
    void retireState(std::unique_ptr<CLVPDFCaptureState> state);

    std::int64_t m_overflowSaves = 0;
    std::size_t m_floor = 1;
    bool m_pathJustClosed = false;
    bool m_inTextObject = false;
    std::vector<std::unique_ptr<CLVPDFCaptureState>> m_retired;
};

} // namespace velloran
