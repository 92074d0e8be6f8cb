// What the styled-text fuzz targets share: the promise every reader of archived styled text keeps.
#pragma once

#include "FuzzEntries.h"

#include "model/archive/ArchivedTextAttributes.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace velloran::fuzz {

// A refusal carries its reason; what is accepted has runs that cover the text in order, as
// every reader of the contents assumes. Aborts through fuzzFailure otherwise.
void checkArchivedTextAnswer(const std::optional<AttributedText> &text, const QString &error, const QByteArray &bytes);

} // namespace velloran::fuzz
