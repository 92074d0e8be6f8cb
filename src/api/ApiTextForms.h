// Text over the automation interface: the style overrides of a request body ("fontFamily",
// "fontSize", "bold", "italic", "alignment", "kerning", "color") made into text attributes, the
// text body checked and applied to a text area with undo, a text area described as its text
// object, and text measured with the program's own text layout. Main thread only.
#pragma once

#include "model/archive/ArchivedTextAttributes.h"
#include "platform/PropertyList.h"

#include <QJsonObject>

#include <memory>
#include <optional>

namespace velloran {

class CLVDocument;
class CLVTextArea;

// The attributes of the base text's first character, else the base attributes, else the
// system font at 12 points, with the overrides applied (values of another type are ignored).
[[nodiscard]] std::shared_ptr<const TextRunAttributes> apiTextAttributesForBase(const AttributedText *base,
                                                                                const std::shared_ptr<const TextRunAttributes> &baseAttributes,
                                                                                const QJsonObject &overrides);
// The text (else the base's text, else empty) with those attributes throughout.
[[nodiscard]] AttributedText apiAttributedTextForBase(const AttributedText *base, const std::shared_ptr<const TextRunAttributes> &baseAttributes,
                                                      const std::optional<QString> &text, const QJsonObject &overrides);

// Empty when the body may be applied, else the message of the 400 answer.
[[nodiscard]] QString apiTextBodyProblem(const QJsonObject &body);
// "autoHeight" as a JSON boolean or number that is true.
[[nodiscard]] bool apiTextBodyResizes(const QJsonObject &body);
// Replaces the area's text and style as the body says, each change registered for undo; names
// no step (the caller's undo group does).
void apiApplyTextBody(const QJsonObject &body, CLVTextArea &area, CLVDocument &document);

// {"text", "type", "typeName", "layout": {...}, "flow": {...}, "base": {...}}.
[[nodiscard]] PlistDictionary apiTextDictForTextArea(CLVTextArea &area);
// {"text", "type", "typeName", "charCount", "runs": [{"range", "attributes"}]} over the runs of
// the area's text.
[[nodiscard]] PlistDictionary apiRunsDictForTextArea(CLVTextArea &area);
// {"requiredSize", "lineCount", "lineHeight", "firstBaseline", "ascent", "descent"} of the text
// laid out at the width (0 or less: no wrapping) with the line fragment padding.
[[nodiscard]] PlistDictionary apiMeasureText(const QString &text, const std::shared_ptr<const TextRunAttributes> &attributes, double width,
                                             double padding);
// {"bounds", "requiredSize", "fits"} and the first-line metrics of the area holding the contents;
// the area is left as it was.
[[nodiscard]] PlistDictionary apiMeasureDictForTextArea(CLVTextArea &area, const AttributedText &contents);

} // namespace velloran
