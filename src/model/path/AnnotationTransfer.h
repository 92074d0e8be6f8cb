// Carrying one path's annotation over to another as an undoable change: used where a library
// attribute action gives a path another's annotation and no Annotation palette is there to do it
// (a program without palettes). Implemented in AnnotationTransfer.cpp.
#pragma once

namespace velloran {

class CLVAnnotation;
class CLVBezier;
class CLVDocument;

// Gives the path a copy of the annotation (its text and every setting); the undo puts the former
// annotation back, or takes the new one away.
void setAnnotationCopyWithUndo(const CLVAnnotation &annotation, CLVBezier &target, CLVDocument &document);

} // namespace velloran
