#include "formats/pdf/CLVPDFResourceContent.h"

namespace velloran {

namespace {

PdfObject dictionaryOrNull(const PdfObject &object)
{
    return object.isDictionary() ? object : PdfObject();
}

} // namespace

CLVPDFResourceContent::CLVPDFResourceContent(const PdfObject &streamDictionary, const PdfObject &parentPageContentStream,
                                             PdfContentScanner *callbackTable)
    : m_callbackTable(callbackTable), m_parentPageContentStream(parentPageContentStream)
{
    const PdfObject resources = streamDictionary.value("Resources");
    if (!resources.isDictionary())
        return;
    m_resources = resources;
    m_colorSpaces = dictionaryOrNull(resources.value("ColorSpace"));
    m_extGStates = dictionaryOrNull(resources.value("ExtGState"));
    m_fonts = dictionaryOrNull(resources.value("Font"));
    m_patterns = dictionaryOrNull(resources.value("Pattern"));
    m_shadings = dictionaryOrNull(resources.value("Shading"));
}

} // namespace velloran
