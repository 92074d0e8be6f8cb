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

#include <cstdint>

namespace velloran {

// The tree that a text is read into may take at most this many bytes per byte of text, plus the
// base: the reader accepts files up to a third of physical memory, so without a budget a file of
// a few tens of megabytes (deeply nested arrays, millions of one-element containers) could take
// gigabytes. The writer's texts of real drawings take a few bytes per byte.
inline constexpr std::uint64_t kJSONMemoryBudgetPerTextByte = 16;
inline constexpr std::uint64_t kJSONMemoryBudgetBase = std::uint64_t(1) << 20;

// Reads the dictionary that the text holds (text after its closing brace is ignored) into
// dictionary. On failure answers false, leaves dictionary as it was and stores in *error a code
// 66 error that gives the line (counted from 0) of the failing position. Empty text, text whose
// first non-blank byte is not an opening brace, text that ends inside a container, nesting deeper
// than kJSONMaxNesting and a top level that is a data object all fail. A tree that would outgrow
// the memory budget fails with the drawing-too-large error instead (code 68).
bool jsonDictionaryWithData(QByteArrayView text, PlistDictionary &dictionary, CLVError *error = nullptr);

} // namespace velloran
