// The JSON writer: turns a property-list tree into the program's JSON text, the form of
// documents, library files, clipboard copies, settings files and automation data.
//
// The text is tab-indented UTF-8 with line feeds and no final line feed. Every scalar is a JSON
// string (numbers by their text, booleans as "1" and "0"); values that carry nothing (empty
// strings, data and containers, dates, none) are left out; data is written as an object whose
// one key is kJSONDataObjectKey and whose value is an array of base64 lines. The reader of
// JsonReader.h reads exactly this back.
#pragma once

#include "foundation/CLVError.h"
#include "platform/PropertyList.h"

#include <QByteArray>

namespace velloran {

class ByteSink;
struct PlistStreamedValue;

// Writes the dictionary's text into output from its first byte, growing it as needed, and on
// success cuts output to the text. On failure (nesting deeper than kJSONMaxNesting, no memory)
// answers false, leaves output's length as it grew, and stores a code 66 error in *error that
// names the graphic being written. The caller may size output beforehand to save growth steps.
bool jsonDataWithDictionary(const PlistDictionary &dictionary, QByteArray &output, CLVError *error = nullptr);
// The same text handed to sink a chunk at a time as it is made. False when the text cannot be
// made (with the same error as above) or the sink refuses bytes (sink.failed() then tells which,
// and *error is left alone); either stops the writer at once.
bool jsonWriteDictionary(const PlistDictionary &dictionary, ByteSink &sink, CLVError *error = nullptr);
// The same text for a dictionary whose array under one key is made while it is written
// (platform/PlistStream.h); an array or element whose items all carry nothing is left out, as it
// is from the dictionary built whole.
bool jsonWriteStreamed(const PlistStreamedValue &root, ByteSink &sink, CLVError *error = nullptr);
// The same with an array at the top; an array without content writes no text at all.
bool jsonDataWithArray(const PlistArray &array, QByteArray &output);

// Whether the writer writes value: a string or data that is not empty, any number or boolean, a
// container holding such a value at any depth. Dates and none never.
[[nodiscard]] bool jsonHasContent(const PlistValue &value);

} // namespace velloran
