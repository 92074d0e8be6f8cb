// Return or Enter typed in a sheet's text field ends that field's editing only: the sheet's
// buttons stay a click away, so a typed number is never applied before the user has seen its
// effect on the other fields.
#pragma once

class QDialog;
class QKeyEvent;

namespace velloran {

// True, with the event accepted, when the key is Return or Enter and a text field of the sheet
// has the focus.
bool sheetFieldTakesReturn(const QDialog &sheet, QKeyEvent *event);

} // namespace velloran
