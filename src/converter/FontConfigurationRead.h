// fontconfig's configuration, read as FcInit reads it, less one step.
//
// FcInit also parses every file of fontconfig's folder of configuration templates (conf.avail),
// which no match reads, only to keep their descriptions for listing tools: a third of its
// start. The configuration read here holds the same rules and fonts, so every match answers the
// same.
#pragma once

struct _FcConfig;

namespace velloran {

// The configuration, its fonts built; null where FcInit would do more than read it (there is
// none to read, so it makes one of its own; no cache folder is named, so it names one; FC_DEBUG
// is set, which it reads there), for FcInit to read it. The caller owns the reference.
[[nodiscard]] _FcConfig *readFontConfiguration();

// Makes that configuration the one every fontconfig caller shares, or FcInit's where there is
// none. Meant for a run's start, before anything has asked fontconfig: the one current is
// replaced.
void installFontConfiguration();

} // namespace velloran
