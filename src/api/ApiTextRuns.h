// Styled text as the automation interface reads and rewrites it, run by run: the wire attributes
// of a run, the runs object of a text, the checked attribute operations ("all", "range" or
// "match", each with "set" and/or "clear") and their application to a working copy. Checking
// runs on the server's thread on the JSON alone; applying runs on the main thread.
//
// Wire attributes: "fontFamily", "fontSize", "bold", "italic", "alignment" (left, center, right,
// justified, natural), the colours "color", "backgroundColor" ("highlightColor" sets the same
// background), "strokeColor", "underlineColor", "strikethroughColor" as "#RRGGBB[AA]",
// "underline" and "strikethrough" ("none", "single", "double", "thick" or a boolean), and the
// numbers "strokeWidth", "kerning", "baselineOffset", "obliqueness", "expansion", and "shadow"
// (ApiTextRunShadow.h).
#pragma once

#include "platform/PropertyList.h"

#include <QJsonArray>
#include <QJsonValue>
#include <QString>

#include <memory>
#include <optional>

namespace velloran {

struct AttributedText;
struct TextRunAttributes;

[[nodiscard]] PlistDictionary apiWireTextAttributes(const TextRunAttributes &attributes);
// {"text", "charCount", "runs": [{"range": {"location", "length"}, "attributes"}]}: adjacent
// runs of equal wire attributes are one run.
[[nodiscard]] PlistDictionary apiRunsDictForText(const AttributedText &text);

// The first problem of the operations, or an empty text when they can be applied.
[[nodiscard]] QString apiValidateTextAttributeOps(const QJsonValue &operations);
// The run list as operations ({"range", "set": attributes}); none with the message for a list
// of the wrong shape.
[[nodiscard]] std::optional<QJsonArray> apiOperationsFromRuns(const QJsonValue &runs, QString *message);
// Applies checked operations in order; false with 422 and the message for a range beyond the
// text or a phrase not found (the text may then be partly changed: callers work on a copy).
bool apiApplyTextAttributeOps(const QJsonArray &operations, AttributedText &text, int *status, QString *message);
// The text with one set of attributes throughout: those of the base text's first character,
// else the given ones, else a 12-point system font.
[[nodiscard]] AttributedText apiUniformText(const QString &plain, const AttributedText &base,
                                            const std::shared_ptr<const TextRunAttributes> &fallback);

} // namespace velloran
