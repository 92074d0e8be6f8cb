// Graphics back from the clipboard: the reader turns offered data into new graphics for paste and
// drops. The forms are the document's (its graphics dictionary, as a binary property list or as
// JSON). The one writer of a copy is CanvasCopyItem, placed on the clipboard by
// CanvasCopyMimeData.
#pragma once

#include "platform/PropertyList.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVDocument;
class CLVError;
class CLVGraphic;

using ClipboardGraphics = std::vector<std::shared_ptr<CLVGraphic>>;

// Whether the data offers graphics in one of the document's forms.
[[nodiscard]] bool mimeDataOffersGraphics(const QMimeData &data);

// The graphics dictionary of the data: its binary form when offered and readable, else its JSON
// form; the size of the data it was read from in *dataBytes. None when neither reads.
[[nodiscard]] std::optional<PlistDictionary> copyDictionaryFromMimeData(CLVDocument &document, const QMimeData &data,
                                                                      qsizetype *dataBytes = nullptr);

// New graphics, in no layer, from the binary form when offered, else from the JSON form; their
// shared data is installed in the document. Empty when neither form is offered or readable, and
// when the data asks to build more than data of its size may (then with the reason in *error and
// the document unchanged).
[[nodiscard]] ClipboardGraphics graphicsFromMimeData(CLVDocument &document, const QMimeData &data,
                                                     CLVError *error = nullptr);

} // namespace velloran
