// The clipboard and drag side of a library palette's presentations: which kinds of data a
// library takes and in which order it prefers them, paste and drop dispatch onto the element
// making of library/LibraryPaste.h, Paste Special's thirteen items, what Copy puts on the
// clipboard, what a drag of elements carries, and which drops a presentation accepts.
//
// One QMimeData per copy or drag. The program's kinds travel under their MIME names
// (canvas/clipboard/PasteboardTypes.h) and are read under either name; a colour travels as the
// desktop's "application/x-color". Main thread only.
#pragma once

#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <Qt>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QMimeData;
class QObject;

namespace velloran {

class CLVLibElement;
class LibraryPasteHost;

// The drop list, in the order that decides which kind a paste or drop takes when several are
// offered.
enum class LibraryDropType {
    Library,
    Copy,
    CopyJSON,
    Pattern,
    Hatch,
    Brush,
    Color,
    GraphicStyle,
    GradientFill,
    Arrow,
    Dashes,
    CrossOver,
    Shadow,
    Annotation,
    Dimension,
    Tool,
    ArrangeTool,
};
inline constexpr int kLibraryDropTypeCount = 17;

// The designed identifier of each kind ("application/x-color" for the colour), in drop order.
[[nodiscard]] const QStringList &dragTypesAllowedLibPresentationView();
// The MIME names a presentation's drop target must see: every kind under its MIME name and its
// identifier.
[[nodiscard]] const QStringList &libraryDropMimeTypes();
// The first kind of the drop list the data offers; none.
[[nodiscard]] std::optional<LibraryDropType> firstLibraryDropType(const QMimeData &data);

// Paste and drop: the first kind offered decides. kNotFound appends.
bool pasteGraphicsWithPasteboard(LibraryPasteHost &host, const QMimeData &data, Index index);

// A drop whose source drags brushes out (ui/context/BrushDragSource.h) and whose data holds
// brushes: the brushes, each an attribute-only element at the index, rather than the copy of
// their paths offered beside them. False, with nothing pasted, for any other drop (the caller
// pastes it as usual).
bool pasteBrushesFromBrushSource(LibraryPasteHost &host, const QMimeData &data, const QObject *source, Index index);

// Paste Special's items, in the palette's menu order.
enum class LibraryPasteSpecial {
    FillColor,
    LineStyle,
    Style,
    Gradient,
    Pattern,
    Hatch,
    Arrow,
    Brush,
    Dashes,
    CrossOver,
    Shadow,
    Annotation,
    Dimension,
};
inline constexpr std::array<LibraryPasteSpecial, 13> kLibraryPasteSpecialItems{
    LibraryPasteSpecial::FillColor, LibraryPasteSpecial::LineStyle, LibraryPasteSpecial::Style,
    LibraryPasteSpecial::Gradient,  LibraryPasteSpecial::Pattern,   LibraryPasteSpecial::Hatch,
    LibraryPasteSpecial::Arrow,     LibraryPasteSpecial::Brush,     LibraryPasteSpecial::Dashes,
    LibraryPasteSpecial::CrossOver, LibraryPasteSpecial::Shadow,    LibraryPasteSpecial::Annotation,
    LibraryPasteSpecial::Dimension,
};
// The item's tag in the palette's menu (2 to 14) and its action.
[[nodiscard]] int libraryPasteSpecialTag(LibraryPasteSpecial item);
[[nodiscard]] const char *libraryPasteSpecialAction(LibraryPasteSpecial item);
// Whether the data offers the item's kind: the graphic style for the three style items (Fill
// Color also takes a plain colour), else the item's own kind.
[[nodiscard]] bool canPasteSpecial(LibraryPasteSpecial item, const QMimeData &data);
// Fill Color takes a plain colour first, then the graphic style's fill colour.
bool pasteSpecialWithPasteboard(LibraryPasteHost &host, LibraryPasteSpecial item, const QMimeData &data, Index index);

// What Copy puts on the clipboard: the elements dictionary of the selection as an XML property
// list under the copy kind (declared with no data when nothing is selected), and,
// when the focus element is a graphic element, the attribute kinds of its graphic: only those in
// scope, as binary property lists, when its transfer uses instructions with the graphic in
// scope; otherwise every attribute it has, as XML property lists, with its transform and (when
// it is a path) the path kind declared without data.
[[nodiscard]] std::unique_ptr<QMimeData> libraryCopyMimeData(const std::optional<PlistDictionary> &elements,
                                                             const CLVLibElement *focusElement);
// The same, onto the desktop's clipboard.
void copyLibraryElementsToClipboard(const std::optional<PlistDictionary> &elements, const CLVLibElement *focusElement);

// A drag of elements: the elements dictionary as an XML property list under the copy kind and as
// JSON under the JSON copy kind; none when either cannot be written.
[[nodiscard]] std::unique_ptr<QMimeData> libraryDragMimeData(const PlistDictionary &elementsDictionary);

// The drop a presentation offers a drag: none for a drag from the view itself, for data of no
// kind of the drop list, without the copy action, for a graphics copy that does not read or lists
// no graphic, and for library elements (only the Name presentation takes those); a copy otherwise.
[[nodiscard]] Qt::DropAction clvDragOperationForDraggingInfo(const QMimeData &data, const QObject *source,
                                                             const QObject *view, Qt::DropActions possible);

} // namespace velloran
