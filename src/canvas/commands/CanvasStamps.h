// Stamps put on the canvas by the Text menu's Insert submenu: the file path, the page number,
// "page N of M" and the create, change, save and user time stamps. A new stamp goes to the front
// of the active layer, 33 points in from the left of the visible area and half-way down; when
// that point falls within 32 points of the canvas's edge (the canvas scrolled to its border) it
// goes to the canvas's centre instead. Each insertion is one undo step.
#pragma once

namespace velloran {

class CanvasContext;
class CLVLoadedText;

enum class CanvasStampKind { FilePath, PageNumber, PageOfPages, CreateTime, ChangeTime, SaveTime, UserTime };

// Adds the stamp, loads its text, sizes it and places it as above.
void postLoadedText(CanvasContext &canvas, CLVLoadedText &stamp);
// Makes, places and names the stamp ("Insert file path", "Insert Page Number", ...). The
// document's stamps are not made while another graphic is being created. Whether one went in.
bool insertStamp(CanvasContext &canvas, CanvasStampKind kind);
// With exactly one user time stamp selected: a copy dated now takes its place ("User Time
// Stamp"). Whether it did.
bool tryReloadNowTimeStamp(CanvasContext &canvas);
// "Time Stamp Now": re-dates the selected user time stamp, else inserts a new one.
void timeStampNow(CanvasContext &canvas);

} // namespace velloran
