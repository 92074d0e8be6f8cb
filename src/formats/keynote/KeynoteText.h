// A text area Keynote can show natively becomes a "textbox" placed on the slide, holding one
// "content" element: the attributes of the text's first run, the first run's text as character
// data, and a "span" per later run with only the attributes that differ from the first run (a
// run that differs in nothing is plain character data). Text holding "]]>" is split over
// adjacent character-data sections, so that it never ends its section early.
#pragma once

#include "foundation/CLVXMLElement.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/AffineTransform.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>

namespace velloran {

class CLVGraphic;
class SvgTextAreaRole;

// A character-data section of the string: "<![CDATA[" ... "]]>", then a line feed.
class KeynoteTextData : public CLVXMLElement {
public:
    explicit KeynoteTextData(QString text) : text_(std::move(text)) {}
    [[nodiscard]] const QString &dataString() const { return text_; }
    void writeToData(QByteArray &data, const QString &indent, const XmlWriteOptions &options = {}) const override;

private:
    QString text_;
};

// The run attributes Keynote reads, in written order: without a master, those the run has;
// with the first run as master, those that differ from it.
void keynoteLoadRunAttributes(CLVXMLElement &element, const TextRunAttributes &attributes, const TextRunAttributes *master);
// "L 36.0 R 72.0"; empty without stops.
[[nodiscard]] QString keynoteTabStopsText(const std::vector<TextTabStop> &stops);
// The "content" of the text: its first run's attributes (the default ones when it has no run).
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteTextContent(const AttributedText &text,
                                                                const TextRunAttributes &defaultAttributes);
// A "textbox" of the id, placed and sized: the first run's shadow as its "styles", and the
// content (the fallback attributes stand for a text without runs).
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteTextBoxElement(const AttributedText &contents,
                                                                   const TextRunAttributes &fallback, const QString &id,
                                                                   const AffineTransform &placing, const Size &size);
// The text box of a text area on a slide whose rectangle starts at `origin`; none for empty text.
[[nodiscard]] std::shared_ptr<CLVXMLElement> keynoteTextBox(SvgTextAreaRole &text, CLVGraphic &graphic, Point origin);
// Keynote shows the text natively: not stretched, no outlined run.
[[nodiscard]] bool keynoteTextSupported(SvgTextAreaRole &text);

} // namespace velloran
