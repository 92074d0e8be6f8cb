// The palette states, kept in the user defaults as "PanelStates.Calvorn": the application-wide
// settings the palettes edit (group edit mode, snapping, what new drawings start from, the
// double-click action, image moves, the colour-list path, centred text, the reference graphics)
// and the counters the launch restores (the next graphic tag, the launch count, the count of
// graphics created).
//
// The same dictionary holds every palette's window state under flat keys of its own
// ("stylePanelTopLeft", "gInspectorHPaneleight", ...): visibility, the frame origin (its
// lower-left corner, y counted upwards from the bottom of the main screen), the shortened height,
// the front-to-back order, the form and the tab.
//
// Numbers are stored as decimal text, booleans as "YES"/"NO", the group edit mode and the four
// interface options by their unlocalised names. A loaded dictionary is kept whole and written
// back with the known values over it, so entries this build does not know survive every save.
// Text that is not a number reads as 0 and anything but "YES" as NO.
#pragma once

#include "platform/Geometry.h"
#include "platform/PropertyList.h"

#include <QAnyStringView>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velloran {

// A stored palette-state number as it has always been read: the integer at the start of the
// text (white space and a sign allowed), 0 when there is none, saturating beyond 64 bits; a
// number object as it stands.
[[nodiscard]] std::int64_t panelStatesIntegerValue(const PlistValue &value);

class CLVPanelStates {
public:
    static constexpr char kGroupEditKey[] = "GroupEdit";
    static constexpr std::int32_t kFactoryGroupEdit = 821;

    [[nodiscard]] std::int32_t groupEdit() const { return groupEdit_; }
    void setGroupEdit(std::int32_t mode) { groupEdit_ = mode; }

    [[nodiscard]] const PlistArray &referenceGraphics() const { return referenceGraphics_; }
    [[nodiscard]] std::int32_t performAtDoubleClick() const { return performAtDoubleClick_; }
    [[nodiscard]] std::int32_t newDrawings() const { return newDrawings_; }
    [[nodiscard]] std::int32_t positionNewDrawings() const { return positionNewDrawings_; }
    [[nodiscard]] std::int32_t moveImage() const { return moveImage_; }
    [[nodiscard]] bool snapVertices() const { return snapVertices_; }
    [[nodiscard]] bool snapGuidelines() const { return snapGuidelines_; }
    [[nodiscard]] bool softSnap() const { return softSnap_; }
    [[nodiscard]] bool snapDrawing() const { return snapDrawing_; }
    [[nodiscard]] bool opaqueCopy() const { return opaqueCopy_; }
    [[nodiscard]] const std::optional<QString> &colorListPath() const { return colorListPath_; }
    [[nodiscard]] const std::optional<QString> &libButtonsIconPath() const { return libButtonsIconPath_; }
    void setLibButtonsIconPath(std::optional<QString> path) { libButtonsIconPath_ = std::move(path); }
    [[nodiscard]] std::uint32_t nextGraphicTag() const { return nextGraphicTag_; }
    [[nodiscard]] bool preferCenteredText() const { return preferCenteredText_; }
    // Text put into a shape records whether it was centred, for the next double click.
    void setPreferCenteredText(bool flag) { preferCenteredText_ = flag; }
    [[nodiscard]] std::uint64_t nLaunches() const { return nLaunches_; }
    // The launch count stops growing here.
    static constexpr std::uint64_t kMaxLaunches = 0x3FFFFFFF;
    // The count after one more launch: one more, unless it already reached kMaxLaunches.
    [[nodiscard]] static constexpr std::uint64_t launchCountAfter(std::uint64_t count)
    {
        return count >= kMaxLaunches ? count : count + 1;
    }
    void bumpNLaunches() { nLaunches_ = launchCountAfter(nLaunches_); }
    [[nodiscard]] std::uint64_t nGraphicsCreated() const { return nGraphicsCreated_; }

    // The values of the application's palettes, taken before recording.
    struct GrabbedValues {
        PlistArray referenceGraphics;
        std::int32_t performAtDoubleClick = 312;
        std::int32_t newDrawings = 6;
        std::int32_t positionNewDrawings = 8832;
        std::int32_t moveImage = 6;
        std::int32_t groupEdit = kFactoryGroupEdit;
        bool snapVertices = false;
        bool snapGuidelines = true;
        bool softSnap = true;
        bool snapDrawing = false;
        bool opaqueCopy = false;
        std::optional<QString> colorListPath;
        bool preferCenteredText = true;
    };
    void takeValues(const GrabbedValues &values);

    // Writes the group edit mode's name; a mode without a name is not written.
    void writeToPropertyList(PlistDictionary &propertyList) const;
    // A stored name that names no mode (a damaged or foreign settings file) keeps the factory
    // value rather than leaving every group undetermined.
    void readFromPropertyList(const PlistDictionary &propertyList);

    // Keeps the dictionary and reads every known value from it.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);
    // The kept dictionary with the known values written over it.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;

    // --- the four interface options by name -----------------------------------------------------
    // A code without a name answers none; a name of no code answers the option's fallback code
    // (new drawings 0, position 8832, move image 6, double click 312).
    [[nodiscard]] static std::optional<QString> nuDrawingsName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t nuDrawingsFromString(const QString &name, bool localize);
    [[nodiscard]] static QStringList nuDrawingsNameStrings();
    [[nodiscard]] static std::optional<QString> positionNewDrawingsName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t positionNewDrawingsFromString(const QString &name, bool localize);
    [[nodiscard]] static QStringList positionNewDrawingsNameStrings();
    [[nodiscard]] static std::optional<QString> moveImageName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t moveImageFromString(const QString &name, bool localize);
    [[nodiscard]] static QStringList moveImageNameStrings();
    [[nodiscard]] static std::optional<QString> performAtDoubleClickName(std::int32_t code, bool localize);
    [[nodiscard]] static std::int32_t performAtDoubleClickFromString(const QString &name, bool localize);
    [[nodiscard]] static QStringList performAtDoubleClickNameStrings();

    // The application's palette states. Main thread only.
    [[nodiscard]] static CLVPanelStates &shared();

    // --- palette layouts: each palette's window state, nested under the palette's name ---------
    // The layout dictionary ("PaletteLayoutInformation" of a layout file) holds one dictionary per
    // palette and the shared "PanelControlSets", "PanelDividerSlots" and "FineScales". A palette
    // entry read from a layout is kept whole and written back with the known fields over it, so
    // keys this build does not write survive a load and a save.
    enum class PaletteLayoutKind { Palette, Match, Morph, Tool, Font, Color, NotApplied };
    struct PaletteLayoutEntry {
        const char *name;      // the key in layouts ("ColorAndStyle")
        const char *formKey;   // nullptr for a palette with one form
        const char *tabKey;    // nullptr for a palette without tabs
        bool hasHeight;
        PaletteLayoutKind kind;
        Point defaultOrigin;   // x, and the nominal height for a screen-relative default
        bool absoluteOrigin;
    };
    // Every palette a layout covers, in the order a layout is applied.
    [[nodiscard]] static std::span<const PaletteLayoutEntry> paletteLayoutEntries();
    [[nodiscard]] static const PaletteLayoutEntry *paletteLayoutEntry(QAnyStringView name);
    // Where a palette goes when its own place is off every screen, in the stored form, worked out
    // from the main screen now: its factory place; (0, 0) for the palettes without one.
    [[nodiscard]] static Point windowOriginForLayoutEntry(const PaletteLayoutEntry &entry);

    struct PaletteWindowState {
        bool visible = false;
        // The window frame's origin as stored: its lower-left corner, y counted upwards from the
        // bottom of the main screen (ScreenList.h converts).
        Point topLeft;
        double height = 0; // the shortened height; 0 for full height
        double width = 0;  // the match-traits palette only
        std::int32_t order = -1; // front-to-back index when captured; -1 none
        std::int32_t form = 9798;
        std::int64_t tab = 0;
        std::int64_t disclosures = 0;      // the transform-morph palette
        Size size;                          // the font panel
        std::int64_t sides = 5;             // the stellate tools
        QString inspecting = QStringLiteral("Automatic"); // the transfer palette, by name
    };
    // The state of the named palette (one of paletteLayoutEntries); none for another name.
    [[nodiscard]] PaletteWindowState *paletteState(QAnyStringView name);
    [[nodiscard]] const PaletteWindowState *paletteState(QAnyStringView name) const;

    [[nodiscard]] PlistArray &panelControlSets() { return allPanelControlSets_; }
    [[nodiscard]] PlistArray &panelDividerSlots() { return panelDividerSlotDicts_; }
    [[nodiscard]] const PlistArray &panelControlSets() const { return allPanelControlSets_; }
    [[nodiscard]] const PlistArray &panelDividerSlots() const { return panelDividerSlotDicts_; }
    [[nodiscard]] PlistDictionary &panelFineScales() { return panelFineScales_; }
    [[nodiscard]] const PlistDictionary &panelFineScales() const { return panelFineScales_; }

    [[nodiscard]] PlistDictionary propertyListPalettesLayout() const;
    // Values of the wrong kind are ignored as missing ones; a hidden palette's order becomes -1.
    void loadPropertyListPalettesLayout(const PlistDictionary &layout);
    // A layout in which every palette a layout covers is hidden; made once and kept.
    [[nodiscard]] static const PlistDictionary &dictionaryWithPalettesHidden();

    CLVPanelStates();

private:
    void initPaletteStates();
    void writePaletteKeys(PlistDictionary &states) const;
    void readPaletteKeys(const PlistDictionary &states);

    std::vector<PaletteWindowState> paletteStates_;
    PlistDictionary keptPaletteEntries_;
    PlistArray allPanelControlSets_;
    PlistArray panelDividerSlotDicts_;
    PlistDictionary panelFineScales_;
    PlistDictionary kept_;
    std::int32_t groupEdit_ = kFactoryGroupEdit;
    PlistArray referenceGraphics_;
    std::int32_t performAtDoubleClick_ = 312;
    // A fresh record (no stored states yet) starts new drawings as "Default" and with guideline
    // and soft snapping off; the launch hands these to the delegate.
    std::int32_t newDrawings_ = 0;
    std::int32_t positionNewDrawings_ = 8832;
    std::int32_t moveImage_ = 6;
    bool snapVertices_ = false;
    bool snapGuidelines_ = false;
    bool softSnap_ = false;
    bool snapDrawing_ = false;
    bool opaqueCopy_ = false;
    std::optional<QString> colorListPath_;
    std::optional<QString> libButtonsIconPath_;
    std::uint32_t nextGraphicTag_ = 0;
    bool preferCenteredText_ = true;
    std::uint64_t nLaunches_ = 0;
    std::uint64_t nGraphicsCreated_ = 0;
};

} // namespace velloran
