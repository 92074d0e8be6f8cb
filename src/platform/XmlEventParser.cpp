/*
 * Feeds a document to expat in pieces and turns expat's callbacks into calls on the handler.
 * Character data is gathered in text_, and the callbacks for the next element, comment or CDATA
 * block first send it on through flushText(), which keeps the handler's events in document order.
 * stop() records why and where a parse ended and sets stopped_; expat may still deliver a few
 * callbacks after that, so they test the flag before they reach the handler. parse() resets this
 * state, so one object can read several documents in turn.
 */
#include "platform/XmlEventParser.h"

#include "platform/HeapGrowth.h"

#include <expat.h>

#include <algorithm>

namespace velloran {

namespace {

constexpr char kEntityRefusedText[] = "entity declarations are not accepted";

} // namespace

struct XmlEventParser::Callbacks {
    static XmlEventParser &self(void *data) { return *static_cast<XmlEventParser *>(data); }

    static void start(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        XmlEventParser &parser = self(data);
        if (parser.stopped_ || !parser.flushText())
            return;
        // The attribute list is reused from element to element: its strings keep their storage.
        std::size_t count = 0;
        for (const XML_Char **pair = attributes; pair[0]; pair += 2) {
            if (count == parser.attributes_.size())
                parser.attributes_.emplace_back();
            parser.attributes_[count].name.assign(pair[0]);
            parser.attributes_[count].value.assign(pair[1]);
            ++count;
        }
        // The handler gets a list of exactly count attributes: after an element with five, one
        // with two drops the three left over. It may change or move from the strings, since
        // assign() overwrites them for the next element.
        XmlAttributes given;
        given.swap(parser.attributes_);
        given.resize(count);
        const bool goOn = parser.handler_.startElement(name, given);
        given.swap(parser.attributes_);
        if (!goOn)
            parser.stop(true);
    }

    static void end(void *data, const XML_Char *name)
    {
        XmlEventParser &parser = self(data);
        if (parser.stopped_ || !parser.flushText())
            return;
        if (!parser.handler_.endElement(name))
            parser.stop(true);
    }

    static void characters(void *data, const XML_Char *text, int length)
    {
        XmlEventParser &parser = self(data);
        if (parser.stopped_)
            return;
        (parser.inCdata_ ? parser.cdataText_ : parser.text_).append(text, std::size_t(length));
    }

    static void comment(void *data, const XML_Char *text)
    {
        XmlEventParser &parser = self(data);
        if (parser.stopped_ || !parser.flushText())
            return;
        if (!parser.handler_.comment(text))
            parser.stop(true);
    }

    static void startCdata(void *data)
    {
        XmlEventParser &parser = self(data);
        if (parser.stopped_ || !parser.flushText())
            return;
        parser.inCdata_ = true;
        parser.cdataText_.clear();
    }

    // No flushText() is needed: startCdata() emptied text_, and the characters since then went to
    // cdataText_. Text a, a CDATA block b and text c reach the handler as three events in that
    // order. An empty block is reported too, with empty text.
    static void endCdata(void *data)
    {
        XmlEventParser &parser = self(data);
        parser.inCdata_ = false;
        if (parser.stopped_)
            return;
        if (!parser.handler_.cdata(parser.cdataText_))
            parser.stop(true);
        parser.cdataText_.clear();
    }

    static void entityDeclaration(void *data, const XML_Char *, int, const XML_Char *, int, const XML_Char *,
                                  const XML_Char *, const XML_Char *, const XML_Char *)
    {
        self(data).stop(false, kEntityRefusedText);
    }
};

XmlEventParser::XmlEventParser(XmlEventHandler &handler) : handler_(handler) {}

XmlEventParser::~XmlEventParser()
{
    if (parser_)
        XML_ParserFree(static_cast<XML_Parser>(parser_));
}

bool XmlEventParser::flushText()
{
    if (text_.empty())
        return true;
    const bool goOn = handler_.characters(text_);
    text_.clear();
    if (!goOn)
        stop(true);
    return goOn;
}

// The first stop wins, so a later one cannot replace its reason or line. XML_FALSE makes it final
// rather than a pause: XML_Parse() then returns an error, which ends the loop in parse().
void XmlEventParser::stop(bool byHandler, std::string reason)
{
    if (stopped_)
        return;
    stopped_ = true;
    stoppedByHandler_ = byHandler;
    errorText_ = std::move(reason);
    auto *parser = static_cast<XML_Parser>(parser_);
    lineNumber_ = std::int64_t(XML_GetCurrentLineNumber(parser));
    XML_StopParser(parser, XML_FALSE);
}

std::uint64_t XmlEventParser::bytesBeforeEvent() const
{
    if (!parser_)
        return 0;
    const XML_Index index = XML_GetCurrentByteIndex(static_cast<XML_Parser>(parser_));
    return index < 0 ? 0 : std::uint64_t(index);
}

bool XmlEventParser::parse(std::string_view data)
{
    // The expat parser outlives the call and is freed by the next parse or by the destructor, so a
    // callback must not call parse() on the object that is calling it.
    if (parser_)
        XML_ParserFree(static_cast<XML_Parser>(parser_));
    stopped_ = false;
    stoppedByHandler_ = false;
    errorText_.clear();
    text_.clear();
    cdataText_.clear();
    inCdata_ = false;
    lineNumber_ = 0;

    // The encoding named here overrides the one in the document's XML declaration, so the bytes
    // must already be UTF-8.
    XML_Parser parser = XML_ParserCreate("UTF-8");
    parser_ = parser;
    if (!parser) {
        errorText_ = "out of memory";
        return false;
    }
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Callbacks::start, &Callbacks::end);
    XML_SetCharacterDataHandler(parser, &Callbacks::characters);
    XML_SetCommentHandler(parser, &Callbacks::comment);
    XML_SetCdataSectionHandler(parser, &Callbacks::startCdata, &Callbacks::endCdata);
    XML_SetEntityDeclHandler(parser, &Callbacks::entityDeclaration);
    // No parameter entity and no external subset is ever read; no external entity handler is set,
    // so no external entity is ever fetched.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);

    // Large documents go in pieces (expat counts in int); what the handler built from each piece
    // grew the heap, which gets its page advice before the next piece.
    constexpr std::size_t kPiece = std::size_t(256) << 10;
    std::size_t offset = 0;
    bool ok = true;
    // Runs once even for empty data, so that expat sees a final piece and reports the missing root
    // element. 600 KiB goes as 256, 256 and 88, the last marked final; exactly 512 KiB ends with
    // the second piece.
    do {
        const std::size_t length = std::min(kPiece, data.size() - offset);
        const bool last = offset + length == data.size();
        if (XML_Parse(parser, data.data() + offset, int(length), last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            ok = false;
            break;
        }
        offset += length;
        adviseLargePagesForHeapGrowth();
    } while (offset < data.size());
    if (!ok) {
        // After stop() the reason and line it recorded stand; otherwise expat failed by itself and
        // is asked for both.
        if (!stopped_) {
            errorText_ = XML_ErrorString(XML_GetErrorCode(parser));
            lineNumber_ = std::int64_t(XML_GetCurrentLineNumber(parser));
            stopped_ = true;
        }
        return false;
    }
    if (!flushText())
        return false;
    if (stopped_)
        return false;
    lineNumber_ = std::int64_t(XML_GetCurrentLineNumber(parser));
    return true;
}

} // namespace velloran
