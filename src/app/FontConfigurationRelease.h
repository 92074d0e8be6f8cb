// What a window-less process (the converter, the thumbnailer, the PDF page worker) does before its
// application object goes, so that its end reads nothing it never used.
#pragma once

namespace velloran {

// Before a window-less program's application object goes: Qt's font database hands fontconfig's
// configuration back then, asking for it first, so that a run that laid out no text would read
// every configuration file and font cache only to let them go. An empty configuration put in its
// place is what it hands back instead; the one read for text (if any) is let go here.
void releaseFontConfiguration();

} // namespace velloran
