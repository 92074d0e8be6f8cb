// How pen pressure changes the line width of a graphic while it is drawn, and the fitting
// tolerances of the freehand pencil and brush. A settings value: changed in place, copied whole.
//
// There is one shared default for the program (sharedDefaultTablet), made on first use from the
// factory values and the user's stored "Tablet.Calvorn"; each drawing owns a copy of it made
// when the drawing is made. The starting line width and the highest pressure seen are the
// working state of one creation: they are neither copied nor stored.
#pragma once

#include "model/hosts/CreationTablet.h"
#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

enum class PenAction : std::int32_t { Off = 0, Pressure = 1, MaxPressure = 2 };

class CLVTablet : public CreationTablet {
public:
    // A copy of the shared default's settings.
    CLVTablet();
    // The factory values.
    [[nodiscard]] static std::unique_ptr<CLVTablet> initDefaultDefault();
    // A new tablet with this one's settings and no working state.
    [[nodiscard]] std::unique_ptr<CLVTablet> copy() const;
    // The eight settings, compared (the working state is not).
    [[nodiscard]] bool sameSettings(const CLVTablet &other) const;

    // The character that resets the remembered maximum pressure while drawing.
    [[nodiscard]] static char16_t resetPressureKey() { return kCreationResetPressureKey; }
    void resetMaxPressure() override { maxPressure_ = 0; }
    // Starts a creation drawn at the width: the maximum pressure is forgotten.
    void initForDrawingWithLineWidth(double lineWidth);
    [[nodiscard]] double computeLineWidthWithPressure(double pressure) const;
    [[nodiscard]] double lineWidthWithPressure(double pressure) override;
    [[nodiscard]] double startingLineWidth() const { return startingLineWidth_; }
    [[nodiscard]] float maxPressure() const { return maxPressure_; }

    // Plain accessors: nothing is clamped here (the palette clamps what it is given).
    [[nodiscard]] std::int32_t penAction() const { return penAction_; }
    void setPenAction(std::int32_t action) { penAction_ = action; }
    [[nodiscard]] double penMin() const { return penMin_; }
    void setPenMin(double width) { penMin_ = width; }
    [[nodiscard]] double penMax() const { return penMax_; }
    void setPenMax(double width) { penMax_ = width; }
    [[nodiscard]] float penPressureFactor() const { return penPressureFactor_; }
    void setPenPressureFactor(float factor) { penPressureFactor_ = factor; }
    [[nodiscard]] bool pencilDynamic() const { return pencilDynamic_; }
    void setPencilDynamic(bool dynamic) { pencilDynamic_ = dynamic; }
    [[nodiscard]] double pencilFit() const { return pencilFit_; }
    void setPencilFit(double fit) { pencilFit_ = fit; }
    [[nodiscard]] bool brushDynamic() const { return brushDynamic_; }
    void setBrushDynamic(bool dynamic) { brushDynamic_ = dynamic; }
    [[nodiscard]] double brushFit() const { return brushFit_; }
    void setBrushFit(double fit) { brushFit_ = fit; }

    // "Off", "Pressure", "Max Pressure", translated when asked; none for another action.
    [[nodiscard]] static std::optional<QString> penActionName(std::int32_t action, bool localize);
    // The action whose name the text is (tried in action order); Off for any other text.
    [[nodiscard]] static std::int32_t penActionFromString(const QString &text, bool localize);
    // The three translated names in action order, the palette's menu items.
    [[nodiscard]] static QStringList penActionNameStrings();

    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Each key present replaces its setting; a missing key keeps it.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

private:
    struct FactoryValues {};
    explicit CLVTablet(FactoryValues) {}

    std::int32_t penAction_ = 0;
    double penMin_ = 0.5;
    double penMax_ = 25.0;
    float penPressureFactor_ = 0.5F;
    double startingLineWidth_ = 0;
    float maxPressure_ = 0;
    bool pencilDynamic_ = false;
    double pencilFit_ = 7.0;
    bool brushDynamic_ = false;
    double brushFit_ = 6.0;
};

// The user-defaults key of the shared default.
inline constexpr char kTabletDefaultsKey[] = "Tablet.Calvorn";

// The program's shared default tablet, made on first use from the factory values and the user
// defaults' "Tablet.Calvorn" dictionary. Main thread only.
[[nodiscard]] CLVTablet &sharedDefaultTablet();
// Copies the eight settings through the setters.
void copyTabletSettings(CLVTablet &destination, const CLVTablet &source);

} // namespace velloran
