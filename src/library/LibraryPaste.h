// What a library takes in and hands out, as the presentations of its palette do it: graphics
// copied from drawings, elements of other libraries, single attributes and tool buttons become
// elements; the selection becomes an elements dictionary for drawings and the clipboard.
//
// A presentation implements LibraryPasteHost; these functions change the library through it and
// tell it what changed, so that each presentation lays out and selects in its own way. Data that
// is missing or does not parse pastes nothing and is reported to nobody.
//
// Paste order: every element pasted at one index goes in at that same index, so graphics of one
// copy stand in the reverse of their copied order and the last one ends selected; library data is
// walked from its last element to its first, which keeps the source's order and ends with the
// first selected. Main thread only.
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
class CLVGraphic;
class CLVLib;
class CLVLibCollectionElement;
class CLVLibElement;

// The library pasteboard dictionary's keys.
inline constexpr char kLibraryPathKey[] = "Library Path";
inline constexpr char kLibraryElementsKey[] = "Library Elements";
// The elements dictionary's keys.
inline constexpr char kElementsGraphicsListKey[] = "GraphicsList";
inline constexpr char kElementsArchiveStoreKey[] = "ArchiveMatchStore";
inline constexpr char kElementsActionToolKey[] = "CLVActionTool";
inline constexpr char kButtonIconElementKey[] = "CLVLibButtonIconElement";
inline constexpr char kGraphicIconElementKey[] = "CLVLibGraphicIconElement";
// An icon-image record: the tag string of the graphic the image belongs to, and the image graphic.
inline constexpr char kIconImageRecordTagKey[] = "CLVImageIconImageKey";
inline constexpr char kIconImageRecordImageKey[] = "CLVTagIconImage";
// The tag string of the shape holding a text area, in the text area's dictionary.
inline constexpr char kContainingGraphicKey[] = "Containing CLVGraphic";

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
};

// --- handing elements out ------------------------------------------------------------------------

// The elements dictionary of the collection's elements at the indexes (indexes past the last
// element ignored): {"GraphicsList": one graphic dictionary per element, named after it, with its
// icon graphic and icon image} when every element has a graphic, else {"CLVActionTool": the last
// element without one}. None for no index or no element found.
[[nodiscard]] std::optional<PlistDictionary> elementsDictionaryWithIndexSet(const CLVLibCollectionElement &collection,
                                                                            const std::vector<Index> &indexes);
// Whether a graphics copy dictionary lists at least one graphic.
[[nodiscard]] bool canDropWithGraphicsDictionary(const PlistDictionary &dictionary);
// The library pasteboard data (a binary property list) of the elements, in their order, with the
// library's identity; every attribute is written in place.
[[nodiscard]] QByteArray libraryPasteboardData(const CLVLib &library, const std::vector<std::shared_ptr<CLVLibElement>> &elements);

// --- taking graphics in --------------------------------------------------------------------------

// kNotFound as an index appends.
bool pasteGraphicsWithArrayOfPropertyLists(LibraryPasteHost &host, PlistArray dictionaries, PlistArray iconImages,
                                           Index index, CLVArchiveStore *archiveStore);
// A graphics copy dictionary {"GraphicsList", optional "ArchiveMatchStore"}.
bool pasteGraphicsWithDictionary(LibraryPasteHost &host, const PlistDictionary &dictionary,
                                 const PlistArray &iconImages, Index index);
// Library pasteboard data; nothing for data that does not parse or lists no element.
bool pasteGraphicsWithLibData(LibraryPasteHost &host, const QByteArray &data, Index index);

// Each text area that names its holder and whose holder is among the dictionaries becomes one
// group with it (holder first), standing where the text stood, with an icon image of the group
// appended to the records. The search always starts at the first text naming a holder: when
// that holder is missing no later text is combined.
void checkAndRebuildDictsAndCombineContainText(PlistArray &dictionaries, PlistArray &iconImages);
// The icon-image records of a drawing's copy ("com.calvorn.dragndrop.icon.graphic": a keyed
// archive whose root is an array of records); empty when the data does not read as one.
[[nodiscard]] PlistArray iconImageRecordsFromData(const QByteArray &data);
// The image graphic of the first record of the tag; none.
[[nodiscard]] std::shared_ptr<CLVGraphic> iconImageWithArrayOfIconImages(const PlistArray &iconImages, const QString &tag);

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

// --- moves ---------------------------------------------------------------------------------------

struct LibraryMovedRange {
    Index location = 0;
    Index length = 0;
    friend bool operator==(const LibraryMovedRange &, const LibraryMovedRange &) = default;
};
// Moves the elements at the indexes (past the last ignored) together, in their order, to the
// target counted in the library without them; a target at or past the end ends the library.
LibraryMovedRange moveElementsWithSet(LibraryPasteHost &host, const std::vector<Index> &indexes, Index target);

} // namespace velloran
