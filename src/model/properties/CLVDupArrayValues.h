// The duplicate-array sheet's settings: the parameters of its four ways of copying the selection
// (rectangular array, polar array, linear copies, copies to other layers), the tab last in use and
// whether the settings travel with the drawing. A plain value with a property-list form; the same
// dictionary lives in the user defaults ("DupArrayValues.Calvorn"), inside drawings
// ("DupArrayValues", only while saveWithDrawing is on) and in settings files.
//
// The value keeps whatever it is given: counts of 0 or 1, any angle and any scale. The sheet
// raises the counts it shows, and the canvas refuses a duplicate that would make too many copies.
// Lengths are in points of the drawing; the polar centre is stored without the scale's origin.
#pragma once

#include "platform/PropertyList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velloran {

class UserDefaults;

inline constexpr char kDupArrayValuesDefaultsKey[] = "DupArrayValues.Calvorn";
// The key every settings file and stored dictionary must hold to be taken as these settings.
inline constexpr char kDupArraySaveWithDrawingKey[] = "SaveWithDrawing";

// The sheet's tabs, in tab order.
enum class DupArrayTab : std::uint32_t { Rectangular = 0, Polar = 1, Layers = 2, Linear = 3, Manage = 4 };
// The targets of copies to layers.
enum class DupToLayersChoice : std::int32_t { AllButActive = 0, OnLayers = 1, SelectedLayer = 2 };

// The factory distance between copies: an inch, or two centimetres where the metric system is used.
[[nodiscard]] double dupArrayFactoryDistance(bool metric);

class CLVDupArrayValues {
public:
    // The factory values (initDefaultDefault), with the factory distance of the current locale.
    [[nodiscard]] static CLVDupArrayValues factoryValues();
    // A copy of the shared default, as every new sheet starts.
    CLVDupArrayValues();

    [[nodiscard]] bool arrayXDuplicate() const { return arrayXDuplicate_; }
    void setArrayXDuplicate(bool flag) { arrayXDuplicate_ = flag; }
    [[nodiscard]] bool arrayYDuplicate() const { return arrayYDuplicate_; }
    void setArrayYDuplicate(bool flag) { arrayYDuplicate_ = flag; }
    [[nodiscard]] double arrayXOffset() const { return arrayXOffset_; }
    void setArrayXOffset(double value) { arrayXOffset_ = value; }
    [[nodiscard]] double arrayYOffset() const { return arrayYOffset_; }
    void setArrayYOffset(double value) { arrayYOffset_ = value; }
    [[nodiscard]] std::uint32_t arrayXCopies() const { return arrayXCopies_; }
    void setArrayXCopies(std::uint32_t count) { arrayXCopies_ = count; }
    [[nodiscard]] std::uint32_t arrayYCopies() const { return arrayYCopies_; }
    void setArrayYCopies(std::uint32_t count) { arrayYCopies_ = count; }

    [[nodiscard]] bool polarRelative() const { return polarRelative_; }
    void setPolarRelative(bool flag) { polarRelative_ = flag; }
    [[nodiscard]] bool polarSpin() const { return polarSpin_; }
    void setPolarSpin(bool flag) { polarSpin_ = flag; }
    [[nodiscard]] double polarXCenter() const { return polarXCenter_; }
    void setPolarXCenter(double value) { polarXCenter_ = value; }
    [[nodiscard]] double polarYCenter() const { return polarYCenter_; }
    void setPolarYCenter(double value) { polarYCenter_ = value; }
    [[nodiscard]] double polarStartDegrees() const { return polarStartDegrees_; }
    void setPolarStartDegrees(double value) { polarStartDegrees_ = value; }
    [[nodiscard]] double polarStepDegrees() const { return polarStepDegrees_; }
    void setPolarStepDegrees(double value) { polarStepDegrees_ = value; }
    [[nodiscard]] double polarRadius() const { return polarRadius_; }
    void setPolarRadius(double value) { polarRadius_ = value; }
    [[nodiscard]] std::uint32_t polarCopies() const { return polarCopies_; }
    void setPolarCopies(std::uint32_t count) { polarCopies_ = count; }

    [[nodiscard]] double linearXOffset() const { return linearXOffset_; }
    void setLinearXOffset(double value) { linearXOffset_ = value; }
    [[nodiscard]] double linearYOffset() const { return linearYOffset_; }
    void setLinearYOffset(double value) { linearYOffset_ = value; }
    [[nodiscard]] double linearScaleFraction() const { return linearScaleFraction_; }
    void setLinearScaleFraction(double value) { linearScaleFraction_ = value; }
    [[nodiscard]] double linearRotationDegrees() const { return linearRotationDegrees_; }
    void setLinearRotationDegrees(double value) { linearRotationDegrees_ = value; }
    [[nodiscard]] std::uint32_t linearCopies() const { return linearCopies_; }
    void setLinearCopies(std::uint32_t count) { linearCopies_ = count; }

    [[nodiscard]] bool saveWithDrawing() const { return saveWithDrawing_; }
    void setSaveWithDrawing(bool flag) { saveWithDrawing_ = flag; }
    [[nodiscard]] std::uint32_t dupArrayTab() const { return dupArrayTab_; }
    void setDupArrayTab(std::uint32_t tab) { dupArrayTab_ = tab; }
    [[nodiscard]] std::int32_t dupToLayers() const { return dupToLayers_; }
    void setDupToLayers(std::int32_t choice) { dupToLayers_ = choice; }
    [[nodiscard]] const std::optional<QString> &dupToSelectedLayerName() const { return dupToSelectedLayerName_; }
    void setDupToSelectedLayerName(std::optional<QString> name) { dupToSelectedLayerName_ = std::move(name); }

    // In the order of the key table: flags "YES"/"NO", every number (counts, tab and layer choice
    // included) as number text at the archive precision; the layer name only when set.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each present key sets its field; absent keys leave theirs. A flag is on only for "YES".
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    friend bool operator==(const CLVDupArrayValues &, const CLVDupArrayValues &) = default;

private:
    struct FactoryTag {};
    explicit CLVDupArrayValues(FactoryTag);

    bool arrayXDuplicate_ = true;
    bool arrayYDuplicate_ = true;
    double arrayXOffset_ = 0;
    double arrayYOffset_ = 0;
    std::uint32_t arrayXCopies_ = 4;
    std::uint32_t arrayYCopies_ = 4;
    bool polarRelative_ = true;
    bool polarSpin_ = false;
    double polarXCenter_ = 0;
    double polarYCenter_ = 0;
    double polarStartDegrees_ = 270;
    double polarStepDegrees_ = 315;
    double polarRadius_ = 0;
    std::uint32_t polarCopies_ = 8;
    double linearXOffset_ = 0;
    double linearYOffset_ = 0;
    double linearScaleFraction_ = 1.0;
    double linearRotationDegrees_ = 0;
    std::uint32_t linearCopies_ = 4;
    bool saveWithDrawing_ = false;
    std::uint32_t dupArrayTab_ = 0;
    std::int32_t dupToLayers_ = 2;
    std::optional<QString> dupToSelectedLayerName_ = QStringLiteral("Paper");
};

// Every setting of the target from the source, through the setters, in the order of the key table.
void copyDupArrayValues(CLVDupArrayValues &target, const CLVDupArrayValues &source);

// The factory values overlaid by the dictionary the defaults hold under "DupArrayValues.Calvorn".
[[nodiscard]] CLVDupArrayValues dupArrayValuesFromUserDefaults(const UserDefaults &defaults);
// The process-wide default new sheets start from: the user defaults' values
// (dupArrayValuesFromUserDefaults), read on first use. The sheet's set-as-default and factory
// commands change it in place.
[[nodiscard]] CLVDupArrayValues &userDefaultDupArrayValues();

} // namespace velloran
