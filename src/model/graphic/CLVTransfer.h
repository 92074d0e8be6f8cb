// The attribute-transfer rules a graphic may carry: what happens when it is pasted or dropped
// into a drawing. With use instructions off (or no rules at all) the graphic goes in as it is.
// With use instructions and the graphic scope on it becomes a new graphic, sized, placed,
// stripped to its scopes, converted and wrapped as the options say (canvas/clipboard/
// TransferApplication.h carries that out). With the graphic scope off and some attribute scope
// on, nothing is added: the attributes in scope go onto graphics already in the drawing.
//
// The rules are a plain value the graphic owns, stored under "CLVTransfer" as the dictionary
// below. A transfer read from a file starts from the user's current default (so keys missing
// from the file keep those values), which the transfer palette edits and keeps in the user
// defaults under "Transfer.Calvorn".
#pragma once

#include "platform/PropertyList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace velloran {

// The rectangle size and position refer to.
enum class TransferReference : std::int32_t { Screen = 7321, Drawing = 7322, Page = 7323 };
// The anchor inside the reference rectangle.
enum class TransferPosition : std::int32_t {
    Center = 7321,
    TopLeft = 7322,
    TopCenter = 7323,
    TopRight = 7324,
    CenterLeft = 7325,
    CenterRight = 7326,
    BottomLeft = 7327,
    BottomCenter = 7328,
    BottomRight = 7329,
};
// How the graphic is sized.
enum class TransferSize : std::int32_t {
    MediumScreen = 7021,
    SmallScreen = 7022,
    LargeScreen = 7023,
    SmallDrawing = 7024,
    MediumDrawing = 7025,
    LargeDrawing = 7026,
    Scaled = 7027,
    AsDrawn = 7028,
};
// The form the graphic lands in.
enum class TransferFormat : std::int32_t { Native = 7221, PDF = 7222, TIF = 7223 };
// The interactive group that wraps the result.
enum class TransferInteraction : std::int32_t { UniformScale = 7121, Frozen = 7122, Scale = 7123, Edit = 7124 };

// The fourteen scope flags, in the order the rules declare them.
enum class TransferScope : int {
    FillColor,
    LineStyle,
    Graphic,
    ColorAndStyle,
    Gradient,
    Pattern,
    Hatch,
    Dashes,
    CrossOver,
    Arrows,
    Brush,
    Shadow,
    Annotation,
    Dimension,
};
inline constexpr int kTransferScopeCount = 14;

class CLVTransfer {
public:
    // Every field from the current default transfer.
    CLVTransfer();
    // As the default constructor, then the stored dictionary loaded over it.
    explicit CLVTransfer(const PlistDictionary &propertyList);

    // The factory values: use instructions on; Screen, Center, Medium Screen, Native, Uniform
    // Scale; graphic, colour and style, gradient, pattern, hatch, dashes, cross-over and arrows on.
    [[nodiscard]] static CLVTransfer factoryTransfer();
    // The one default of the process: the factory values, then "Transfer.Calvorn" from the user
    // defaults when stored there, read at first use.
    [[nodiscard]] static CLVTransfer &currentDefaultTransfer();

    // Presets. noneTransfer: the current default with every scope off and use instructions on.
    [[nodiscard]] static CLVTransfer noneTransfer();
    // Use instructions and the graphic on; Screen, Center, Medium Screen, Native, Edit.
    [[nodiscard]] static CLVTransfer defaultGraphicTransfer();
    // noneTransfer with the scopes that carry one attribute kind on (the fill colour preset also
    // turns on gradient, pattern and hatch, and so on, as the library's attribute elements need).
    [[nodiscard]] static CLVTransfer attributeTransfer(TransferScope scope);

    [[nodiscard]] std::shared_ptr<CLVTransfer> copyWithZone() const { return std::make_shared<CLVTransfer>(*this); }

    // All twenty keys; booleans "YES"/"NO", options by their plain names.
    [[nodiscard]] PlistDictionary propertyListRepresentation() const;
    // Sets only the fields whose key is present; an option name that matches none of its family
    // becomes the family's first code.
    void loadPropertyListRepresentation(const PlistDictionary &propertyList);

    [[nodiscard]] bool useInstructionsTransfer() const { return useInstructions_; }
    void setUseInstructionsTransfer(bool on) { useInstructions_ = on; }
    [[nodiscard]] TransferReference referenceTransfer() const { return reference_; }
    void setReferenceTransfer(TransferReference reference) { reference_ = reference; }
    [[nodiscard]] TransferPosition positionTransfer() const { return position_; }
    void setPositionTransfer(TransferPosition position) { position_ = position; }
    [[nodiscard]] TransferSize sizeTransfer() const { return size_; }
    void setSizeTransfer(TransferSize size) { size_ = size; }
    [[nodiscard]] TransferFormat formatTransfer() const { return format_; }
    void setFormatTransfer(TransferFormat format) { format_ = format; }
    [[nodiscard]] TransferInteraction interactionTransfer() const { return interaction_; }
    void setInteractionTransfer(TransferInteraction interaction) { interaction_ = interaction; }

    [[nodiscard]] bool scope(TransferScope scope) const { return scopes_[std::size_t(scope)]; }
    void setScope(TransferScope scope, bool on) { scopes_[std::size_t(scope)] = on; }
    [[nodiscard]] bool graphicScopeTransfer() const { return scope(TransferScope::Graphic); }

    // Use instructions on.
    [[nodiscard]] bool activeTransfer() const { return useInstructions_; }
    // Use instructions on, graphic scope off, and some attribute scope on other than the hatch:
    // a transfer whose only scope is the hatch adds the graphic unchanged instead.
    [[nodiscard]] bool propertiesOnlyTransfer() const;

    // The option names: localised display text, or the stored plain name; none for a code
    // outside the family.
    [[nodiscard]] static std::optional<QString> nameFromReferenceTransfer(TransferReference code, bool localize);
    [[nodiscard]] static std::optional<QString> nameFromPositionTransfer(TransferPosition code, bool localize);
    [[nodiscard]] static std::optional<QString> nameFromSizeTransfer(TransferSize code, bool localize);
    [[nodiscard]] static std::optional<QString> nameFromFormatTransfer(TransferFormat code, bool localize);
    [[nodiscard]] static std::optional<QString> nameFromInteractionTransfer(TransferInteraction code, bool localize);
    // The first code (in code order) whose name equals the text; the family's first code when none.
    [[nodiscard]] static TransferReference referenceTransferFromName(const QString &name, bool localize);
    [[nodiscard]] static TransferPosition positionTransferFromName(const QString &name, bool localize);
    [[nodiscard]] static TransferSize sizeTransferFromName(const QString &name, bool localize);
    [[nodiscard]] static TransferFormat formatTransferFromName(const QString &name, bool localize);
    [[nodiscard]] static TransferInteraction interactionTransferFromName(const QString &name, bool localize);
    // Each family's localised names in the order its pop-up lists them (not code order: the
    // sizes go small to large, screen before drawing), made once for the process.
    [[nodiscard]] static const QStringList &referenceTransfers();
    [[nodiscard]] static const QStringList &positionTransfers();
    [[nodiscard]] static const QStringList &sizeTransfers();
    [[nodiscard]] static const QStringList &formatTransfers();
    [[nodiscard]] static const QStringList &interactionTransfers();

    friend bool operator==(const CLVTransfer &, const CLVTransfer &) = default;

private:
    struct FactoryTag {};
    explicit CLVTransfer(FactoryTag);

    bool useInstructions_ = true;
    TransferReference reference_ = TransferReference::Screen;
    TransferPosition position_ = TransferPosition::Center;
    TransferSize size_ = TransferSize::MediumScreen;
    TransferFormat format_ = TransferFormat::Native;
    TransferInteraction interaction_ = TransferInteraction::UniformScale;
    std::array<bool, kTransferScopeCount> scopes_{};
};

// The user-defaults key of the current default transfer.
inline constexpr char kTransferDefaultsKey[] = "Transfer.Calvorn";

} // namespace velloran
