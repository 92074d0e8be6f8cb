// The JSON reader: turns the program's JSON text (as JsonWriter.h writes it) back into a
// property-list tree. Besides the writer's form it accepts unsigned decimal numbers as member
// values, which read as reals.
//
// It reads the text in place, without copying it, and never recurses deeply: a container nested
// more than 48 levels below where a pass started is skipped and read by a later pass, then put in
// its place. Hostile text (deep nesting, huge numbers, long strings, invalid UTF-8, truncation)
// gives an error, never a crash, a hang or memory out of proportion to the text.
#pragma once

#include "foundation/CLVError.h"
#include "platform/PropertyList.h"

#include <QByteArrayView>

namespace velloran {

// Reads the dictionary that the text holds (text after its closing brace is ignored) into
// dictionary. On failure answers false, leaves dictionary as it was and stores in *error a code
// 66 error that gives the line (counted from 0) of the failing position. Empty text, text whose
// first non-blank byte is not an opening brace, text that ends inside a container, nesting deeper
// than kJSONMaxNesting and a top level that is a data object all fail.
bool jsonDictionaryWithData(QByteArrayView text, PlistDictionary &dictionary, CLVError *error = nullptr);

} // namespace velloran
