// The text attributes of the measuring tape's read-outs: the free cursor's text, the snapped
// cursor's text and the numbers along the tape, each a font and a named colour of the program.
#pragma once

#include "platform/PropertyList.h"

#include <QColor>
#include <QFont>

namespace velloran {

struct TapeTextAttributes {
    QFont font;
    QColor color;
};

class CLVTapeSpec {
public:
    CLVTapeSpec();

    [[nodiscard]] const TapeTextAttributes &tapeCusorStringAttributes() const { return cursor_; }
    [[nodiscard]] TapeTextAttributes &tapeCusorStringAttributes() { return cursor_; }
    [[nodiscard]] const TapeTextAttributes &snappedTapeCusorStringAttributes() const { return snapped_; }
    [[nodiscard]] const TapeTextAttributes &tapeStringAttributes() const { return tape_; }
    // Takes the other's cursor and tape attributes; the snapped ones stay as built.
    void loadFromTapeSpec(const CLVTapeSpec &other);

    // Only the cursor text travels: its font and colour as the binary property list of their text
    // attributes under "TapeCursorAttribute"; an empty dictionary when they cannot be written.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Data that does not read as such a list changes nothing.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    TapeTextAttributes snapped_;
    TapeTextAttributes cursor_;
    TapeTextAttributes tape_;
};

// A named colour of the program's table, opaque black when the table lacks it.
[[nodiscard]] QColor tapeNamedColor(const QString &name);

} // namespace velloran
