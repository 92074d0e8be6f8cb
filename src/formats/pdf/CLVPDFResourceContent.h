// The resources of one content stream being scanned (a page, a form or a tiling pattern's cell):
// its "Resources" dictionary and the five sub-dictionaries that the operators look names up in,
// the scanner whose operators run the stream (so that nested streams run with the same ones),
// and the page's content stream, the parent of every form and pattern scanned under it.
//
// Every entry is a borrowed object of the open PDF; a missing or wrongly typed one is the null
// object, and an operator that needs it then does nothing. The "XObject" dictionary is not kept:
// the "Do" operator looks it up in the resources each time.
#pragma once

#include "formats/pdf/reader/PdfObject.h"

namespace velloran {

class PdfContentScanner;

class CLVPDFResourceContent {
public:
    // Every dictionary empty, no scanner.
    CLVPDFResourceContent() = default;
    // The resources of a stream's dictionary (or of a page dictionary): "Resources" when it is a
    // dictionary, and its "ColorSpace", "ExtGState", "Font", "Pattern" and "Shading" entries,
    // each kept only when it is a dictionary.
    CLVPDFResourceContent(const PdfObject &streamDictionary, const PdfObject &parentPageContentStream,
                          PdfContentScanner *callbackTable);

    [[nodiscard]] const PdfObject &resourcesDict() const { return m_resources; }
    [[nodiscard]] const PdfObject &colorSpacesDict() const { return m_colorSpaces; }
    [[nodiscard]] const PdfObject &fontDict() const { return m_fonts; }
    [[nodiscard]] const PdfObject &extGStatesDict() const { return m_extGStates; }
    [[nodiscard]] const PdfObject &patternDict() const { return m_patterns; }
    [[nodiscard]] const PdfObject &shadingDict() const { return m_shadings; }
    [[nodiscard]] PdfContentScanner *pdfCallbackTable() const { return m_callbackTable; }
    [[nodiscard]] const PdfObject &parentPageContentStream() const { return m_parentPageContentStream; }

    void setResourcesDict(PdfObject dictionary) { m_resources = std::move(dictionary); }
    void setColorSpacesDict(PdfObject dictionary) { m_colorSpaces = std::move(dictionary); }
    void setFontDict(PdfObject dictionary) { m_fonts = std::move(dictionary); }
    void setExtGStatesDict(PdfObject dictionary) { m_extGStates = std::move(dictionary); }
    void setPDFCallbackTable(PdfContentScanner *table) { m_callbackTable = table; }

private:
    PdfObject m_resources;
    PdfObject m_colorSpaces;
    PdfObject m_fonts;
    PdfObject m_extGStates;
    PdfObject m_patterns;
    PdfObject m_shadings;
    PdfContentScanner *m_callbackTable = nullptr;
    PdfObject m_parentPageContentStream;

    // --- pages ---
public:
    // The resources of a page as the page tree gives them (its own, or inherited from its
    // parents), which the page's dictionary alone may not hold.
    [[nodiscard]] static CLVPDFResourceContent forPageResources(const PdfObject &resources,
                                                                const PdfObject &pageContentStream,
                                                                PdfContentScanner *callbackTable);

private:
    void loadResources(const PdfObject &resources);
};

} // namespace velloran
