// What the JSON writer and reader agree on: the program's JSON form is a property-list tree
// written with every scalar as a string, tab indentation and data values as one-member objects
// holding URL-safe base64 lines.
#pragma once

#include "platform/Types.h"

namespace velloran {

// The key of the one-member object that stands for a data value.
inline constexpr char kJSONDataObjectKey[] = "CLV_JSONDataObject_Base64";

// Characters of base64 text per line of a data value.
inline constexpr Index kJSONBase64LineLength = 76;

// The deepest nesting of containers (dictionaries, arrays and data objects together) that either
// side accepts. The tree is destroyed, compared and written by recursive code everywhere, so a
// hostile file must not be able to build one that exhausts the stack of a loading thread; real
// drawings stay far below this (a group level costs two).
inline constexpr int kJSONMaxNesting = 1000;

} // namespace velloran
