// What a library takes in besides graphics dictionaries, as the presentations of its palette do
// it: elements of other libraries, single attributes and tool buttons become elements; and the
// library pasteboard data that carries elements between libraries.
//
// A presentation implements LibraryPasteHost; these functions change the library through it and
// tell it what changed, so that each presentation lays out and selects in its own way. Graphics
// (attribute-only elements too) go in through the host's own paste of graphic dictionaries. Data
// that is missing or does not parse pastes nothing and is reported to nobody.
//
// Library data is walked from its last element to its first, each inserted at the same index,
// which keeps the source's order and ends with the first selected. Main thread only.
#pragma once

#include "attributes/Color.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace velloran {

class CLVArchiveStore;
class CLVLib;
class CLVLibElement;

// The library pasteboard dictionary's keys.
inline constexpr char kLibraryPathKey[] = "Library Path";
inline constexpr char kLibraryElementsKey[] = "Library Elements";
// The graphics copy dictionary's keys.
inline constexpr char kElementsGraphicsListKey[] = "GraphicsList";
inline constexpr char kElementsArchiveStoreKey[] = "ArchiveMatchStore";

class LibraryPasteHost {
public:
    virtual ~LibraryPasteHost() = default;
    // The library pasted into; none: nothing is pasted.
    [[nodiscard]] virtual CLVLib *pasteLibrary() = 0;
    // The number of elements changed: lay out again.
    virtual void numberOfLibElementsChanged() = 0;
    virtual void selectLibElement(Index index) = 0;
    // The library changed: stamp it, mark its document edited.
    virtual void libraryChanged() = 0;
    // A deferred resynchronisation of the palette's buttons and views.
    virtual void requestSyncPalette() = 0;
    // Tells the palette's observers that the library view's selection changed.
    virtual void libraryViewSelectionDidChange() = 0;
    // The proposed element name, made acceptable and unique in the library; the window tells the
    // user when it was not acceptable. The base asks the library and tells nobody.
    [[nodiscard]] virtual QString acceptableElementName(const QString &proposed);
    // Each graphic dictionary as a graphic element at the index (kNotFound: the end), with the
    // icon-image records (none: no records), its attributes resolved through the store.
    virtual void pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages,
                                                       Index index, CLVArchiveStore *archiveStore) = 0;
};

// Whether a graphics copy dictionary lists at least one graphic.
[[nodiscard]] bool canDropWithGraphicsDictionary(const PlistDictionary &dictionary);
// The library pasteboard data (a binary property list) of the elements, in their order, with the
// library's identity; every attribute is written in place.
[[nodiscard]] QByteArray libraryPasteboardData(const CLVLib &library, const std::vector<std::shared_ptr<CLVLibElement>> &elements);

// A graphics copy dictionary {"GraphicsList", optional "ArchiveMatchStore"}, through the host's
// paste; nothing for an empty list.
bool pasteGraphicsWithDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary,
                                 const PlistArray *iconImages, Index index);
// Library pasteboard data; nothing for data that does not parse or lists no element.
bool pasteGraphicsWithLibData(LibraryPasteHost &host, const QByteArray &data, Index index);
// The icon-image records of a drawing's copy ("com.calvorn.dragndrop.icon.graphic": a keyed
// archive whose root is an array of records); empty when the data does not read as one.
[[nodiscard]] PlistArray iconImageRecordsFromData(const QByteArray &data);

// --- single attributes and tools -----------------------------------------------------------------

enum class LibraryAttributeKind {
    Pattern,
    Hatch,
    LineStyle,
    ColorAndStyle,
    Gradient,
    Arrow,
    Brush,
    Dashes,
    CrossOver,
    Shadow,
    Annotation,
    Dimension,
};

// The attribute in the data (a property list in any form) as one attribute-only element. A brush
// drop holds an array: each brush is pasted by itself at the index. Nothing for empty data.
bool pasteAttributeWithData(LibraryPasteHost &host, LibraryAttributeKind kind, const QByteArray &data, Index index);
// A colour element: the colour, else the fill colour of the graphic style data; nothing without
// either.
bool pasteColor(LibraryPasteHost &host, const std::optional<Color> &color, const QByteArray &graphicStyleData, Index index);
// A creation tool's drag data ("com.calvorn.tool") / an arrange tool's ("com.calvorn.tools.arrange").
bool pasteToolWithData(LibraryPasteHost &host, const QByteArray &data, Index index);
bool pasteArrangeToolWithData(LibraryPasteHost &host, const QByteArray &data, Index index);

} // namespace velloran
