// Styled text's part in the drawing-wide colour-space conversion: the colour space its colours
// share, its colours handed out (converted to a space, or as they are) and taken back. Each
// entry of the dictionaries stands for one attribute run: a two-element array of the run's range
// ("{location, length}") and a flat array of pairs, attribute name then colour dictionary, in the
// order foreground, background, strikethrough, stroke, underline, shadow.
#pragma once

#include "attributes/Color.h"
#include "model/archive/ArchivedTextAttributes.h"
#include "platform/PropertyList.h"

namespace velloran {

// Grey for empty text; the first run's foreground space when every run has a foreground colour
// and every colour present shares that space; various otherwise.
[[nodiscard]] CLVSupportedColorSpace attributedStringSupportedColorSpace(const AttributedText &text);
// Every colour converted to the space; the foreground pair is always there (black for a run
// without one). A colour that does not convert is left out with its name.
[[nodiscard]] PlistArray attributedStringMappedColorDictionaries(const AttributedText &text,
                                                                 CLVSupportedColorSpace space);
// Every colour as it is; a foreground pair only where the run has a foreground colour.
[[nodiscard]] PlistArray attributedStringUnmappedColorDictionaries(const AttributedText &text);
// A copy of the text with the dictionaries' colours put in. Entries whose range no longer fits
// the text are skipped; a colour that cannot be read is black; a shadow colour changes only a
// run that has a shadow.
[[nodiscard]] AttributedText attributedStringMapWithColorDictionaries(const AttributedText &text,
                                                                      const PlistArray &dictionaries);

} // namespace velloran
