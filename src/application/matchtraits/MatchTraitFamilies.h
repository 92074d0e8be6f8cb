// The eight trait families: each says which object of a graphic it compares and how, item by
// item, with the tolerances below. The typed comparisons take the reference's object first and
// the candidate's second, with the group's tag (item number 0) and the item's tag; both tags 0
// is the family's gate. They are run only on two objects that are present.
#pragma once

#include "application/matchtraits/CLVMatchTrait.h"

namespace velloran {

// --- tolerances -------------------------------------------------------------------------------
inline constexpr double kMatchStyleLineWidthTolerance = 0.005;
inline constexpr double kMatchMiterLimitTolerance = 0.002;
inline constexpr double kMatchGradientTransitionTolerance = 0.002;
inline constexpr double kMatchGradientFractionTolerance = 0.0002;
inline constexpr double kMatchGradientAngleTolerance = 0.001;
inline constexpr double kMatchGradientSymmetryRadius = 0.002;
inline constexpr double kMatchBurstTolerance = 0.1;
inline constexpr double kMatchPatternPixelTolerance = 0.1;
inline constexpr double kMatchHatchScaleTolerance = 0.002;
inline constexpr double kMatchHatchAngleTolerance = 0.001;
inline constexpr double kMatchHatchPointTolerance = 0.2;
inline constexpr double kMatchHatchPathAngleTolerance = 0.005;
inline constexpr double kMatchHatchLineWidthTolerance = 0.02;
inline constexpr double kMatchDashTolerance = 0.001;
inline constexpr double kMatchArrowSizeTolerance = 0.01;
inline constexpr double kMatchArrowAngleTolerance = 0.01;
inline constexpr double kMatchArrowLocationTolerance = 0.01;
inline constexpr double kMatchArrowLineWidthTolerance = 0.002;
inline constexpr double kMatchShadowTolerance = 0.005;
inline constexpr double kMatchShadowAngleTolerance = 0.002;
inline constexpr double kMatchFontSizeTolerance = 0.05;
inline constexpr double kMatchTextMagnitude = 0.0005;
inline constexpr double kMatchParagraphTolerance = 0.02;

// --- what the comparisons share ---------------------------------------------------------------------
// The group and item numbers of a trait tag.
[[nodiscard]] constexpr int matchTagGroup(std::uint32_t tag) { return int((tag >> 8) & 0xFF); }
[[nodiscard]] constexpr int matchTagItem(std::uint32_t tag) { return int(tag & 0xFF); }
// Two values at most the tolerance apart; two angles that compareAngles finds equal.
[[nodiscard]] bool matchWithin(double a, double b, double tolerance);
[[nodiscard]] bool matchAnglesWithin(double a, double b, double tolerance);

// --- the typed comparisons ------------------------------------------------------------------------
[[nodiscard]] bool styleTraitsMatch(const CLVGraphicStyle &reference, const CLVGraphicStyle &candidate,
                                    std::uint32_t groupTag, std::uint32_t traitTag);
[[nodiscard]] bool gradientTraitsMatch(const CLVGradientFill &reference, const CLVGradientFill &candidate,
                                       std::uint32_t groupTag, std::uint32_t traitTag);
[[nodiscard]] bool patternTraitsMatch(const CLVPattern &reference, const CLVPattern &candidate, std::uint32_t groupTag,
                                      std::uint32_t traitTag);
[[nodiscard]] bool hatchTraitsMatch(const CLVHatch &reference, const CLVHatch &candidate, std::uint32_t groupTag,
                                    std::uint32_t traitTag);
[[nodiscard]] bool dashTraitsMatch(const CLVDashPattern &reference, const CLVDashPattern &candidate,
                                   std::uint32_t groupTag, std::uint32_t traitTag);
[[nodiscard]] bool arrowTraitsMatch(const CLVArrow &reference, const CLVArrow &candidate, std::uint32_t groupTag,
                                    std::uint32_t traitTag);
[[nodiscard]] bool shadowTraitsMatch(const CLVShadow &reference, const CLVShadow &candidate, std::uint32_t groupTag,
                                     std::uint32_t traitTag);
// How the Content items of Text search: literally when "Case Sensitive" is included, and
// whether another Content item is included (then "Case Sensitive" only chooses the search).
struct TextContentSearch {
    bool caseSensitive = false;
    bool otherContentItemIncluded = false;
};
[[nodiscard]] bool textTraitsMatch(const AttributedText &reference, const AttributedText &candidate,
                                   std::uint32_t groupTag, std::uint32_t traitTag, TextContentSearch search);

// --- the families ---------------------------------------------------------------------------------
// Each family's object of a graphic and its comparison through the typed one above.
template <typename Object, bool (*Compare)(const Object &, const Object &, std::uint32_t, std::uint32_t)>
class MatchTraitAttributeFamily : public CLVMatchTrait_Root {
public:
    using CLVMatchTrait_Root::CLVMatchTrait_Root;
    using CLVMatchTrait_Root::traitsMatch;
    [[nodiscard]] bool traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate,
                                   std::uint32_t groupTag, std::uint32_t traitTag) const override
    {
        using Pointer = std::shared_ptr<const Object>;
        const Pointer *a = std::get_if<Pointer>(&reference);
        const Pointer *b = std::get_if<Pointer>(&candidate);
        return a && b && *a && *b && Compare(**a, **b, groupTag, traitTag);
    }
};

class CLVMatchTrait_Style final : public MatchTraitAttributeFamily<CLVGraphicStyle, styleTraitsMatch> {
public:
    CLVMatchTrait_Style() : MatchTraitAttributeFamily(1) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Gradient final : public MatchTraitAttributeFamily<CLVGradientFill, gradientTraitsMatch> {
public:
    CLVMatchTrait_Gradient() : MatchTraitAttributeFamily(2) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Pattern final : public MatchTraitAttributeFamily<CLVPattern, patternTraitsMatch> {
public:
    CLVMatchTrait_Pattern() : MatchTraitAttributeFamily(3) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Hatch final : public MatchTraitAttributeFamily<CLVHatch, hatchTraitsMatch> {
public:
    CLVMatchTrait_Hatch() : MatchTraitAttributeFamily(4) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Dash final : public MatchTraitAttributeFamily<CLVDashPattern, dashTraitsMatch> {
public:
    CLVMatchTrait_Dash() : MatchTraitAttributeFamily(5) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Arrow final : public MatchTraitAttributeFamily<CLVArrow, arrowTraitsMatch> {
public:
    CLVMatchTrait_Arrow() : MatchTraitAttributeFamily(6) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Shadow final : public MatchTraitAttributeFamily<CLVShadow, shadowTraitsMatch> {
public:
    CLVMatchTrait_Shadow() : MatchTraitAttributeFamily(7) {}
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
};
class CLVMatchTrait_Text final : public CLVMatchTrait_Root {
public:
    CLVMatchTrait_Text() : CLVMatchTrait_Root(8) {}
    using CLVMatchTrait_Root::traitsMatch;
    [[nodiscard]] MatchTraitObject traits(const CLVGraphic &graphic) const override;
    [[nodiscard]] bool traitsMatch(const MatchTraitObject &reference, const MatchTraitObject &candidate,
                                   std::uint32_t groupTag, std::uint32_t traitTag) const override;
};

} // namespace velloran
