// The base of a library palette's presentations: what does not depend on how the elements are
// laid out. It sits in the palette's window above the band of buttons, reaches the library
// through its palette, and holds:
// - the hooks the palette talks to every presentation through (selection, focus element,
//   removal, sizing, the tool-palette messages), with neutral answers the presentations override;
// - the elements dictionary of a set of elements, which the use button hands to the front drawing
//   and drags and copies put on the clipboard: {"GraphicsList": [...]} when every element has a
//   graphic, else {"CLVActionTool": the last tool element's dictionary};
// - turning graphic dictionaries into elements (pasted at one index, so that several stand
//   reversed, the last one selected), replacing the first selected element (Shift-add), and
//   moving elements within the library.
// The clipboard side (the types a library takes, paste and drop dispatch, copy) is in
// CLVLibPresentationViewPasteboard.cpp. Main thread only.
#pragma once

#include "library/LibraryPaste.h"
#include "platform/PropertyList.h"
#include "platform/Types.h"
#include "ui/palettes/tools/CLVToolPaletteBackdropView.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QMimeData;

namespace velloran {

class CLVArchiveStore;
class CLVGraphic;
class CLVLib;
class CLVLibElement;
class CLVLibPalette;
struct CLVGraphicClass;

// Indexes into the root collection, ascending, each once. A selection may hold indexes past the
// last element: readers skip them.
using LibIndexSet = std::vector<Index>;

// Where a moved block of elements stands afterwards.
struct LibMoveRange {
    Index location = 0;
    Index length = 0;
    friend bool operator==(const LibMoveRange &, const LibMoveRange &) = default;
};

inline constexpr char kLibraryViewSelectionDidChangeNotification[] = "Calvorn_Velloran_LibraryViewSelectionDidChange";

class CLVLibPresentationView : public CLVToolPaletteBackdropView, public LibraryPasteHost {
public:
    explicit CLVLibPresentationView(QWidget *parent = nullptr);
    ~CLVLibPresentationView() override;

    // --- the palette -------------------------------------------------------------------------
    virtual void setHostLibPalette(CLVLibPalette *palette) { hostLibPalette_ = palette; }
    [[nodiscard]] CLVLibPalette *hostLibPalette() const { return hostLibPalette_; }
    // The palette's library; none without a palette or a library.
    [[nodiscard]] CLVLib *clvLib() const;

    // --- what the presentations answer ------------------------------------------------------
    [[nodiscard]] virtual std::optional<LibIndexSet> selectedCollectionIndices() const { return std::nullopt; }
    [[nodiscard]] virtual Index selectedLibElement() const { return kNotFound; }
    virtual void selectLibElement(Index index) { (void)index; }
    virtual void removeSeletedLibraryElements() {}
    virtual void numberOfLibElementsChanged() {}
    [[nodiscard]] virtual std::shared_ptr<CLVLibElement> focusElement() { return nullptr; }
    // The palette synchronised: whether the front drawing has a selection.
    virtual void syncPresentationView(bool canvasHasSelection);
    // Fills the palette's window above the band of its buttons: 2 points in from the left, right
    // and top, 72 points up from the bottom. The window is kept at least the minimum size.
    virtual void sizePresentationLibView();
    virtual void resizePresentationLibView() { sizePresentationLibView(); }
    virtual void initialSizePresentationLibView() {}
    [[nodiscard]] virtual QSize minWindowSizePresentationView() const { return {140, 240}; }
    virtual void refreshAfterRevert() {}
    [[nodiscard]] virtual bool acceptsPropertyDrag() const { return true; }
    // The tool-palette messages the palette forwards; a presentation of tool buttons answers them.
    [[nodiscard]] virtual const CLVGraphicClass *currentGraphicClass() const { return nullptr; }
    [[nodiscard]] virtual bool holdButtonOnUse() const { return false; }
    virtual void setHoldButtonOnUse(bool hold) { (void)hold; }
    virtual void forceClearSelection() {}
    virtual void clearToolSelection() {}

    // --- the elements dictionary -------------------------------------------------------------
    // None for an empty set or when no element is found (indexes past the library are skipped).
    [[nodiscard]] std::optional<PlistDictionary> dictionaryWithIndexSet(const LibIndexSet &indexes) const;
    [[nodiscard]] std::optional<PlistDictionary> seletedLibraryGraphicElements() const;
    // The focus element's; false without one.
    [[nodiscard]] bool propertiesOnlyTransfer();

    // --- adding graphics as elements ---------------------------------------------------------
    // Each graphic dictionary becomes a graphic element inserted at the index (kNotFound: the
    // end), named after the graphic or its kind, made unique; the palette marks the change.
    // Icon images are the records of the copy (kImageIconImageKey/kTagIconImageKey), or none.
    virtual void pasteGraphicsWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages,
                                                       Index index, CLVArchiveStore *archiveStore);
    // The first selected element, a graphic element, becomes the first graphic, keeping its name.
    void replaceGraphicWithArrayOfPropertyLists(const PlistArray &graphics, const PlistArray *iconImages,
                                                CLVArchiveStore *archiveStore);
    // A graphics copy dictionary goes in through pasteGraphicsWithDictionary (library/LibraryPaste.h).
    // A text that names its holder ("Containing CLVGraphic") and that holder become one group,
    // standing where the text stood, with an image icon of the group added to the records.
    static void checkAndRebuildDictsAndCombineContainText(PlistArray &graphics, PlistArray &iconImages);
    // The image graphic of the first record for the tag; none when no record names it.
    [[nodiscard]] static std::shared_ptr<CLVGraphic> iconImageWithArrayOfIconImages(const PlistArray &iconImages,
                                                                                  const QString &tagString);

    // --- moves -------------------------------------------------------------------------------
    // The elements at the indexes taken out and put back, in their order, at the target counted
    // in the library without them; the palette marks the change.
    LibMoveRange moveElementsWithSet(const LibIndexSet &indexes, Index target);
    LibMoveRange moveSelectedElementsToIndex(Index target);

    // --- the clipboard (CLVLibPresentationViewPasteboard.cpp) --------------------------------
    // The elements dictionary as the program's copy: its XML property list under
    // "com.calvorn.velloran.copy" and its JSON under "com.calvorn.velloran.copy.json"; none when
    // either cannot be written.
    [[nodiscard]] static std::unique_ptr<QMimeData> mimeDataWithElements(const PlistDictionary &elements);
    // The MIME names a presentation takes in drops, in the order it prefers them.
    [[nodiscard]] static QStringList dragTypesAllowedLibPresentationView();
    // What a drop of the data from another source would do here: a copy, or nothing.
    [[nodiscard]] virtual Qt::DropAction clvDragOperationForMimeData(const QMimeData &data) const;
    // Pastes the first kind the data offers that a library takes, at the index (kNotFound: the
    // end); false when it offers none.
    virtual bool pasteGraphicsWithPasteboard(const QMimeData &data, Index index);
    // What the pastes ask of the view (library/LibraryPaste.h): the palette's library, its change
    // count, its sync, its name check and the selection's notification.
    [[nodiscard]] CLVLib *pasteLibrary() override { return clvLib(); }
    void libraryChanged() override;
    void requestSyncPalette() override;
    void libraryViewSelectionDidChange() override;
    [[nodiscard]] QString acceptableElementName(const QString &proposed) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The bounds stroked in black, one point wide.
    void drawBackgroundPresentationLib();
    // The element a graphic dictionary becomes: its graphic, icon image and icon graphic; none
    // when the graphic factory builds nothing.
    [[nodiscard]] std::shared_ptr<CLVLibElement> elementOfGraphicDictionary(const PlistDictionary &dictionary,
                                                                          const PlistArray *iconImages,
                                                                          CLVArchiveStore *archiveStore,
                                                                          bool nameFromLibrary) const;
    // Marks the library changed and tells the selection's observers.
    void libraryChangedBySelection();

private:
    CLVLibPalette *hostLibPalette_ = nullptr;
};

} // namespace velloran
