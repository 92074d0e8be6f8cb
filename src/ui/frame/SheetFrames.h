// The frames of the drawing windows' sheets (fillet, duplicate array, distribute), kept in the
// user defaults under each sheet's name as "x y width height" in Qt's coordinates, so that a
// sheet opens where the user last left it and at the size it had.
#pragma once

class QString;
class QWidget;

namespace velloran {

// Gives the sheet the frame kept under the key; nothing when none is kept or the text is not one.
void restoreSheetFrame(QWidget &sheet, const QString &key);
// Keeps the sheet's frame under the key.
void rememberSheetFrame(const QWidget &sheet, const QString &key);

} // namespace velloran
