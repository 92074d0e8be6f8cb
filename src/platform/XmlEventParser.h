// The event-driven XML parser that readers of foreign XML (SVG) run over a file's bytes: it calls
// its handler back for each element start and end, run of characters, comment and CDATA block,
// in document order. Built on expat.
//
// Untrusted input is the rule here, so the parser reads no external entity or DTD subset, refuses
// every entity declaration (internal ones included: the "billion laughs" expansion needs them),
// and keeps expat's amplification limits. Character data that expat hands over in pieces (at
// buffer and entity edges) reaches the handler as one run, before the next event.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velloran {

// One attribute of an element: its name and value as UTF-8, in the order the element gives them.
struct XmlAttribute {
    std::string name;
    std::string value;
};
using XmlAttributes = std::vector<XmlAttribute>;

// Implemented by each reader (the SVG reader's CLVXMLParserDelegate). Every callback answers
// whether the parse goes on: false stops it at once.
class XmlEventHandler {
public:
    virtual ~XmlEventHandler() = default;
    virtual bool startElement(std::string_view name, XmlAttributes &attributes) = 0;
    virtual bool endElement(std::string_view name) = 0;
    virtual bool characters(std::string_view text) = 0;
    virtual bool comment(std::string_view text) = 0;
    virtual bool cdata(std::string_view text) = 0;
};

class XmlEventParser {
public:
    explicit XmlEventParser(XmlEventHandler &handler);
    ~XmlEventParser();
    XmlEventParser(const XmlEventParser &) = delete;
    XmlEventParser &operator=(const XmlEventParser &) = delete;

    // Parses the whole document. True when it was well formed and no callback stopped it.
    bool parse(std::string_view data);
    // Whether a callback stopped the parse (then errorText() is empty).
    [[nodiscard]] bool stoppedByHandler() const { return stoppedByHandler_; }
    // Why the parse failed when the document itself was at fault: expat's text, or the refusal
    // of an entity declaration. Empty otherwise.
    [[nodiscard]] const std::string &errorText() const { return errorText_; }
    // The line the parser was at when it stopped or failed (1-based), else the last line.
    [[nodiscard]] std::int64_t lineNumber() const { return lineNumber_; }
    // From a callback: how many bytes of the document come before the event it reports; 0
    // outside a parse.
    [[nodiscard]] std::uint64_t bytesBeforeEvent() const;

private:
    struct Callbacks;
    friend struct Callbacks;

    bool flushText();
    void stop(bool byHandler, std::string reason = {});

    XmlEventHandler &handler_;
    void *parser_ = nullptr;
    std::string text_;
    std::string cdataText_;
    XmlAttributes attributes_;
    bool inCdata_ = false;
    bool stopped_ = false;
    bool stoppedByHandler_ = false;
    std::string errorText_;
    std::int64_t lineNumber_ = 0;
};

} // namespace velloran
