// The graphic kinds of the model, put in the registry of graphic classes by one explicit call
// rather than by static initializers. A static library hands the linker only the object files
// that a program names, so a kind that registered itself from its own file vanished from every
// program that read drawings without naming it (the converter, the thumbnailer), and its
// graphics read back as unknown ones. Every program that reads or makes drawings calls it once
// at start-up, before its first drawing (the program's start, each test main, the benchmarks'
// and fuzzers' start-up); later registrations (a plug-in kind, a test kind) replace a kind of the
// same name, and a second call changes nothing.
#pragma once

namespace velloran {

// Every kind of the rooms above the core, each registered with its graphic class (stored name,
// factories, creation tool data) and any older names its drawings were stored under: paths and
// their variants, freehand paths, the basic shapes, lines, guides, walls, connectors and
// pictures. A new kind is added here, one line in its room's place. It also installs the
// model's reader of the brushes' stored path forms (model/archive/BrushArchiveReader.h).
void registerModelKinds();

} // namespace velloran
