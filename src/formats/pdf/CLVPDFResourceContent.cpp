/*
 * Splits a resources dictionary into the sub-dictionaries that operators look names up in, with
 * the constructor that takes a stream's dictionary going through forPageResources and so through
 * the same type checks.
 */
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
    : CLVPDFResourceContent(forPageResources(streamDictionary.value("Resources"), parentPageContentStream, callbackTable))
{
}

CLVPDFResourceContent CLVPDFResourceContent::forPageResources(const PdfObject &resources,
                                                              const PdfObject &pageContentStream,
                                                              PdfContentScanner *callbackTable)
{
    CLVPDFResourceContent content;
    content.m_callbackTable = callbackTable;
    content.m_parentPageContentStream = pageContentStream;
    // Without a dictionary the object still carries the scanner and the page's stream; its six
    // dictionaries stay null objects.
    if (resources.isDictionary())
        content.loadResources(resources);
    return content;
}

// Fills the dictionaries together from one source. The setters replace one at a time: after
// setResourcesDict, m_fonts and the others still come from the dictionary loaded here.
void CLVPDFResourceContent::loadResources(const PdfObject &resources)
{
    m_resources = resources;
    m_colorSpaces = dictionaryOrNull(resources.value("ColorSpace"));
    m_extGStates = dictionaryOrNull(resources.value("ExtGState"));
    m_fonts = dictionaryOrNull(resources.value("Font"));
    m_patterns = dictionaryOrNull(resources.value("Pattern"));
    m_shadings = dictionaryOrNull(resources.value("Shading"));
}

} // namespace velloran
