// The palette states, kept in the user defaults as "PanelStates.Calvorn": the application-wide
// settings the palettes edit (group edit mode, snapping, what new drawings start from, the
// double-click action, image moves, the colour-list path, centred text, the reference graphics)
// and the counters the launch restores (the next graphic tag, the launch count, the count of
// graphics created).
//
// Numbers are stored as decimal text, booleans as "YES"/"NO", the group edit mode by its
// unlocalised name. A loaded dictionary is kept whole and written back with the known values
// over it, so entries of palettes this build does not know survive every save. A stored value
// of the wrong type, or a number out of range, reads as the factory value.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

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
    [[nodiscard]] std::uint32_t nextGraphicTag() const { return nextGraphicTag_; }
    [[nodiscard]] bool preferCenteredText() const { return preferCenteredText_; }
    [[nodiscard]] std::uint64_t nLaunches() const { return nLaunches_; }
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

    // The application's palette states. Main thread only.
    [[nodiscard]] static CLVPanelStates &shared();

private:
    PlistDictionary kept_;
    std::int32_t groupEdit_ = kFactoryGroupEdit;
    PlistArray referenceGraphics_;
    std::int32_t performAtDoubleClick_ = 312;
    std::int32_t newDrawings_ = 6;
    std::int32_t positionNewDrawings_ = 8832;
    std::int32_t moveImage_ = 6;
    bool snapVertices_ = false;
    bool snapGuidelines_ = true;
    bool softSnap_ = true;
    bool snapDrawing_ = false;
    bool opaqueCopy_ = false;
    std::optional<QString> colorListPath_;
    std::uint32_t nextGraphicTag_ = 0;
    bool preferCenteredText_ = true;
    std::uint64_t nLaunches_ = 0;
    std::uint64_t nGraphicsCreated_ = 0;
};

} // namespace velloran
