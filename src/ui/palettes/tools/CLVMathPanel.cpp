/*
 * Supplies the table-driven tool palette with the function-curve shapes; the behaviour itself
 * comes from the base class. Tool numbers follow the order of the table, so its order is part of
 * the data: the football, at row 7, column 3, is entry 7 * 4 + 3 = 31 and thus tool 9202 + 31 =
 * 9233. Inserting or moving an entry would renumber the tools after it. One shared panel is made
 * on demand, and asking whether it is visible does not make it.
 */
#include "ui/palettes/tools/CLVMathPanel.h"

#include "ui/panels/layout/PaletteRegistry.h"
#include "ui/panels/tools/ToolPaletteRoster.h"

namespace velloran {

namespace {

// Row by row, from tool 9202 at row 0, column 0. A few image names read the other way round
// from their class names, and "Math-0001-ParalobaRight" is spelt so: both are stored names.
constexpr std::array<TableTool, TableToolPalette::kToolCount> kMathTools{{
    {"Math-0000-Parabola", "CLVParabolaMath", "Parabola"},
    {"Math-0001-ParalobaRight", "CLVPlusParabolaMath", "Parabola Right"},
    {"Math-0002-ParabolaLeft", "CLVMirrorPlusParabolaMath", "Parabola Left"},
    {"Math-0003-ParabolaAdjust", "CLVAdjustParabolic", "Adjustable Parabola"},
    {"Math-0100-Cubic", "CLVMirrorXCubedsymtotic", "Cubic"},
    {"Math-0101-CubicMirror", "CLVXCubedsymtotic", "Cubic Mirror"},
    {"Math-0102-CubicPlus", "CLVPlusCubicMath", "Cubic Plus"},
    {"Math-0103-CubicMirrorPlus", "CLVMirrorPlusCubicMath", "Cubic Mirror Plus"},
    {"Math-0200-Quartic", "CLVQuarticMath", "Quartic"},
    {"Math-0201-QuarticRight", "CLVPlusQuarticMath", "Quartic Right"},
    {"Math-0202-QuarticLeft", "CLVMirrorQuarticMath", "Quartic Left"},
    {"Math-0203-QuarticAdjust", "CLVAdjustQuartic", "Adjustable Quartic"},
    {"Math-0300-OneOverX", "CLVOneOverXMath", "One Over X"},
    {"Math-0301-OneOverXMirror", "CLVMirrorOneOverXMath", "One Over X Mirror"},
    {"Math-0302-XToFifthMirror", "CLVMirrorXToFifthAsymtotic", "X to the Fifth Mirror"},
    {"Math-0303-XToFifth", "CLVXToFifthAsymtotic", "X to the Fifth"},
    {"Math-0400-Exponential", "CLVExponentMath", "Exponential"},
    {"Math-0401-ExponentialMirror", "CLVMirrorExponentMath", "Exponential Mirror"},
    {"Math-0402-Logarithm", "CLVLogMath", "Logarithm"},
    {"Math-0403-LogarithmMirror", "CLVMirrorLogMath", "Logarithm Mirror"},
    {"Math-0500-Tangent", "CLVMirrorTangentAsymtotic", "Tangent"},
    {"Math-0501-TangentMirror", "CLVTangentAsymtotic", "Tangent Mirror"},
    {"Math-0502-SinH", "CLVMirrorSinHyperbolicAsymtotic", "Hyperbolic Sine"},
    {"Math-0503-SinHMirror", "CLVSinHyperbolicAsymtotic", "Hyperbolic Sine Mirror"},
    {"Math-0600-TanHMirror", "CLVMirrorTanHyperbolicAsymtotic", "Hyperbolic Tangent Mirror"},
    {"Math-0601-TanH", "CLVTanHyperbolicAsymtotic", "Hyperbolic Tangent"},
    {"Math-0602-CosH", "CLVCosHyperbolic", "Hyperbolic Cosine"},
    {"Math-0603-OneOverXSquared", "CLVOneOverOneMinusXSquaredAsymtotic", "One Over One Minus X Squared"},
    {"Math-0700-Gaussian", "CLVGaussianMath", "Gaussian"},
    {"Math-0701-Lorentzian", "CLVLorentzianMath", "Lorentzian"},
    {"Math-0702-SinXOverX", "CLVSinXOverXMath", "Sin(x)/x"},
    {"Math-0703-Football", "CLVFootball", "Football"},
    {"Math-0800-WaveSquare", "CLVSquareWave", "Square Wave"},
    {"Math-0801-WaveSawTooth", "CLVSawToothWave", "Saw-Tooth Wave"},
    {"Math-0802-WaveTriangle", "CLVTriangleWave", "Triangle Wave"},
    {"Math-0803-WavePulse", "CLVPulseWave", "Pulse Wave"},
    {"Math-0900-Sin", "CLVSineWave", "Sine Wave"},
    {"Math-0901-SinAbs", "CLVAbsSineWave", "Absolute Sine Wave"},
    {"Math-0902-SinCubed", "CLVSineCubedWave", "Sine Cubed Wave"},
    {"Math-0903-SinCubedAbs", "CLVAbsSineCubedWave", "Absolute Sine Cubed Wave"},
}};

// Null until sharedCLVMathPanel is first called, and set only there.
CLVMathPanel *gSharedMathPanel = nullptr;

} // namespace

// The first call builds the panel with the shared palette services; later calls return that same
// object. A panel constructed directly is separate and does not become the shared one.
CLVMathPanel &CLVMathPanel::sharedCLVMathPanel()
{
    // Never released: reachable for the life of the process.
    if (!gSharedMathPanel)
        gSharedMathPanel = new CLVMathPanel(sharedPaletteServices());
    return *gSharedMathPanel;
}

// Hands over the pointer as it stands, null included, so that the question does not create a
// palette nobody has opened.
bool CLVMathPanel::sharedPanelVisible()
{
    return panelVisible(gSharedMathPanel);
}

// No row count or number tables are given here, unlike in the chart palette: the numbers run in
// cell order, so the first number and the table are enough to place a tool. The table is passed by
// address and has static storage, so it outlives the panel.
CLVMathPanel::CLVMathPanel(CLVPanelServices services)
    : TableToolPalette({kFirstMathTool, &kMathTools, "Mathematical", "CLVMath", kMathToolPaletteIndex}, std::move(services))
{
}

} // namespace velloran
