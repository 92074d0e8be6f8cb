// The SVG keyword strings that the SVG reader compares against and the SVG writer emits: element
// and attribute names, property names and values, style text fragments, character references and
// XML punctuation, each exactly as SVG spells it (case matters). Compile-time constants: they
// exist before main() runs and never change, so no start-up step has to make them.
#pragma once

#include <span>
#include <string_view>

namespace velloran::svgkw {

// Element names.
inline constexpr std::string_view kSvg = "svg";
// What stands in here is drawn only where something refers to it.
inline constexpr std::string_view kDefs = "defs";
inline constexpr std::string_view kG = "g";
inline constexpr std::string_view kSymbol = "symbol";
// Draws the element its reference names once more, moved by its own x and y.
inline constexpr std::string_view kUse = "use";
inline constexpr std::string_view kPath = "path";
inline constexpr std::string_view kRect = "rect";
inline constexpr std::string_view kLine = "line";
inline constexpr std::string_view kCircle = "circle";
inline constexpr std::string_view kEllipse = "ellipse";
// Takes the same points list as polygon, but its outline stays open.
inline constexpr std::string_view kPolyline = "polyline";
inline constexpr std::string_view kPolygon = "polygon";
inline constexpr std::string_view kImage = "image";
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kTspan = "tspan";
inline constexpr std::string_view kTextPath = "textPath";
// The four flow names belong to the flowed text of the SVG 1.2 drafts; SVG 1.1 has no such
// elements.
inline constexpr std::string_view kFlowRoot = "flowRoot";
inline constexpr std::string_view kFlowRegion = "flowRegion";
inline constexpr std::string_view kFlowPara = "flowPara";
inline constexpr std::string_view kFlowSpan = "flowSpan";
inline constexpr std::string_view kMarker = "marker";
inline constexpr std::string_view kPattern = "pattern";
// The element is spelt in camel case, the property that refers to it with a hyphen
// (kClipPathProperty).
inline constexpr std::string_view kClipPath = "clipPath";
inline constexpr std::string_view kLinearGradient = "linearGradient";
inline constexpr std::string_view kRadialGradient = "radialGradient";
inline constexpr std::string_view kStop = "stop";
// SvgFonts.cpp spells the font element names and their attributes in literals of its own, so a
// change here does not reach the fonts it writes.
inline constexpr std::string_view kFont = "font";
inline constexpr std::string_view kFontFace = "font-face";
inline constexpr std::string_view kGlyph = "glyph";
inline constexpr std::string_view kMissingGlyph = "missing-glyph";
inline constexpr std::string_view kFilter = "filter";
inline constexpr std::string_view kFeGaussianBlur = "feGaussianBlur";
inline constexpr std::string_view kFeColorMatrix = "feColorMatrix";
inline constexpr std::string_view kFeOffset = "feOffset";
inline constexpr std::string_view kFeMerge = "feMerge";
// Each node adds one layer to its feMerge, the first one at the bottom.
inline constexpr std::string_view kFeMergeNode = "feMergeNode";

// Attribute and property names.
inline constexpr std::string_view kId = "id";
inline constexpr std::string_view kClass = "class";
// A declaration in here wins over the presentation attribute of the same property.
inline constexpr std::string_view kStyle = "style";
// The last function in the list acts on a point first: translate(10) scale(2) takes x 3 to 16.
inline constexpr std::string_view kTransform = "transform";
// Path data, on a path as well as on a font's glyph.
inline constexpr std::string_view kD = "d";
inline constexpr std::string_view kPoints = "points";
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kY = "y";
// Shifts text relative to where it would stand; feOffset uses the same two names for its distance.
inline constexpr std::string_view kDx = "dx";
inline constexpr std::string_view kDy = "dy";
// The two ends of a line, and also the axis of a linear gradient, which runs from left to right
// when they are absent.
inline constexpr std::string_view kX1 = "x1";
inline constexpr std::string_view kY1 = "y1";
inline constexpr std::string_view kX2 = "x2";
inline constexpr std::string_view kY2 = "y2";
inline constexpr std::string_view kCx = "cx";
inline constexpr std::string_view kCy = "cy";
inline constexpr std::string_view kR = "r";
// The focal point of a radial gradient; without it the centre serves.
inline constexpr std::string_view kFx = "fx";
inline constexpr std::string_view kFy = "fy";
// The focal radius comes with SVG 2; without it the radius is 0.
inline constexpr std::string_view kFr = "fr";
// Corner radii on a rect, half axes on an ellipse. On a rect a missing one takes the value of the
// other.
inline constexpr std::string_view kRx = "rx";
inline constexpr std::string_view kRy = "ry";
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";
// Four numbers: left, top, width and height. A box of "0 0 50 50" shown 100 wide and 100 high is
// scaled by 2.
inline constexpr std::string_view kViewBox = "viewBox";
// Matters when the view box and the area shown differ in shape; with "none" each axis is scaled on
// its own.
inline constexpr std::string_view kPreserveAspectRatio = "preserveAspectRatio";
inline constexpr std::string_view kVersion = "version";
inline constexpr std::string_view kBaseProfile = "baseProfile";
inline constexpr std::string_view kXmlSpace = "xml:space";
// SVG 2 drops the prefix, and where an element has both forms this one wins.
inline constexpr std::string_view kHref = "href";
inline constexpr std::string_view kXlinkHref = "xlink:href";
// A number from 0 to 1 or a percentage; a stop placed before its predecessor counts as lying at
// the predecessor's offset.
inline constexpr std::string_view kOffset = "offset";
inline constexpr std::string_view kStopColor = "stop-color";
inline constexpr std::string_view kStopOpacity = "stop-opacity";
inline constexpr std::string_view kGradientUnits = "gradientUnits";
inline constexpr std::string_view kGradientTransform = "gradientTransform";
inline constexpr std::string_view kSpreadMethod = "spreadMethod";
inline constexpr std::string_view kPatternUnits = "patternUnits";
// The defaults differ: clipPathUnits starts from userSpaceOnUse, gradientUnits and patternUnits
// from objectBoundingBox.
inline constexpr std::string_view kClipPathUnits = "clipPathUnits";
inline constexpr std::string_view kClipPathProperty = "clip-path";
inline constexpr std::string_view kClipRule = "clip-rule";
// Without it a marker grows with the stroke: a markerWidth of 3 on a stroke of 2 covers 6 units.
inline constexpr std::string_view kMarkerUnits = "markerUnits";
inline constexpr std::string_view kMarkerWidth = "markerWidth";
inline constexpr std::string_view kMarkerHeight = "markerHeight";
// The point of the marker's own drawing that is put on the vertex.
inline constexpr std::string_view kRefX = "refX";
inline constexpr std::string_view kRefY = "refY";
inline constexpr std::string_view kOrient = "orient";
inline constexpr std::string_view kRotate = "rotate";
inline constexpr std::string_view kStartOffset = "startOffset";
inline constexpr std::string_view kTextAnchor = "text-anchor";
inline constexpr std::string_view kTextDecoration = "text-decoration";
// A positive shift raises the text.
inline constexpr std::string_view kBaselineShift = "baseline-shift";
inline constexpr std::string_view kFontFamily = "font-family";
inline constexpr std::string_view kFontSize = "font-size";
inline constexpr std::string_view kFontStyle = "font-style";
inline constexpr std::string_view kFontWeight = "font-weight";
inline constexpr std::string_view kFontVariant = "font-variant";
inline constexpr std::string_view kFontStretch = "font-stretch";
inline constexpr std::string_view kLineHeight = "line-height";
inline constexpr std::string_view kKerning = "kerning";
inline constexpr std::string_view kUnitsPerEm = "units-per-em";
// Counted upwards from the baseline in font units, so an underline below it is negative.
inline constexpr std::string_view kUnderlinePosition = "underline-position";
inline constexpr std::string_view kUnderlineThickness = "underline-thickness";
inline constexpr std::string_view kHorizAdvX = "horiz-adv-x";
inline constexpr std::string_view kUnicode = "unicode";
inline constexpr std::string_view kFill = "fill";
inline constexpr std::string_view kStroke = "stroke";
inline constexpr std::string_view kStrokeWidth = "stroke-width";
// Inherited and applied to each fill separately, unlike opacity.
inline constexpr std::string_view kFillOpacity = "fill-opacity";
inline constexpr std::string_view kStrokeOpacity = "stroke-opacity";
// Not inherited: it fades the element as one picture, so overlapping children of a
// half-transparent group do not show through one another.
inline constexpr std::string_view kOpacity = "opacity";
// Paints nothing by itself; it is the value that currentColor stands for.
inline constexpr std::string_view kColor = "color";
inline constexpr std::string_view kDisplay = "display";
inline constexpr std::string_view kType = "type";
// For a colour matrix of type "matrix" this is a list of 20 numbers, four rows of five.
inline constexpr std::string_view kValues = "values";
// Chains filter steps: a step names its output with result, and a later step takes it by that name
// here.
inline constexpr std::string_view kIn = "in";
inline constexpr std::string_view kResult = "result";
inline constexpr std::string_view kStdDeviation = "stdDeviation";

// Values.
inline constexpr std::string_view kNone = "none";
inline constexpr std::string_view kInherit = "inherit";
// One capital inside the word, unlike the all lower-case inherit and none.
inline constexpr std::string_view kCurrentColor = "currentColor";
inline constexpr std::string_view kPreserve = "preserve";
// Two nested squares drawn in the same direction show the difference: evenodd leaves the inner one
// empty, nonzero fills it.
inline constexpr std::string_view kEvenodd = "evenodd";
inline constexpr std::string_view kNonzero = "nonzero";
inline constexpr std::string_view kUserSpaceOnUse = "userSpaceOnUse";
inline constexpr std::string_view kObjectBoundingBox = "objectBoundingBox";
// What holds without a spreadMethod. At 1.25 along the gradient, pad shows the end colour, reflect
// the colour at 0.75 and repeat the one at 0.25.
inline constexpr std::string_view kPad = "pad";
inline constexpr std::string_view kReflect = "reflect";
inline constexpr std::string_view kRepeat = "repeat";
inline constexpr std::string_view kButt = "butt";
// Extends the line by half its width at each end, where butt stops at the end point.
inline constexpr std::string_view kSquare = "square";
inline constexpr std::string_view kMiter = "miter";
// A value of both stroke-linecap and stroke-linejoin.
inline constexpr std::string_view kRound = "round";
inline constexpr std::string_view kBevel = "bevel";
inline constexpr std::string_view kBlack = "black";
inline constexpr std::string_view kNormal = "normal";
inline constexpr std::string_view kBold = "bold";
inline constexpr std::string_view kItalic = "italic";
inline constexpr std::string_view kOblique = "oblique";
inline constexpr std::string_view kSmallCaps = "small-caps";
inline constexpr std::string_view kUnderline = "underline";
inline constexpr std::string_view kOverline = "overline";
inline constexpr std::string_view kLineThrough = "line-through";
inline constexpr std::string_view kAuto = "auto";
inline constexpr std::string_view kMatrix = "matrix";
// Names the filter's input picture itself; SourceAlpha is the same picture with only its opacity.
inline constexpr std::string_view kSourceGraphic = "SourceGraphic";
inline constexpr std::string_view kSourceAlpha = "SourceAlpha";
// Only the opening: the reference and the closing parenthesis have to follow.
inline constexpr std::string_view kUrlOpen = "url(";
inline constexpr std::string_view kPng = "png";
// Versions are text, so they are matched character by character and not as numbers.
inline constexpr std::string_view kVersion10 = "1.0";
inline constexpr std::string_view kVersion11 = "1.1";
inline constexpr std::string_view kVersion12 = "1.2";
inline constexpr std::string_view kTiny = "tiny";
inline constexpr std::string_view kBasic = "basic";
inline constexpr std::string_view kTrue = "true";
inline constexpr std::string_view kFalse = "false";
inline constexpr std::string_view kZero = "0";
// As text this differs from kZero, although both mean the same number.
inline constexpr std::string_view kZeroPointZero = "0.0";

// Font family names.
inline constexpr std::string_view kTimes = "Times";
inline constexpr std::string_view kHelvetica = "Helvetica";
inline constexpr std::string_view kAppleChancery = "Apple Chancery";
inline constexpr std::string_view kCopperplate = "Copperplate";
inline constexpr std::string_view kCourier = "Courier";
// Words of the reader's own.
// A graphic whose tag string equals this has no tag yet.
inline constexpr std::string_view kEmpty = "";
// The xml:space value pushed for default white-space handling.
inline constexpr std::string_view kSpace = " ";
// Keys of the hold entries that nested svg elements put on the attribute stack.
inline constexpr std::string_view kHoldWidth = "clvSVGHoldWidth";
inline constexpr std::string_view kHoldHeight = "clvSVGHoldHeight";
// Added to the layer names of symbol drawings made by Apple.
inline constexpr std::string_view kSFSymbolSuffix = "-SFSymbol";

// Style text fragments the writer writes.
inline constexpr std::string_view kFillNone = "fill:none";
// Fragments that end in a colon need their value directly after them. None of the fragments ends
// in a semicolon, so joined declarations need one between them.
inline constexpr std::string_view kFillColon = "fill:";
inline constexpr std::string_view kFillOpacityColon = "fill-opacity:";
inline constexpr std::string_view kStrokeNone = "stroke:none";
inline constexpr std::string_view kStrokeColon = "stroke:";
inline constexpr std::string_view kStrokeOpacityColon = "stroke-opacity:";
inline constexpr std::string_view kFillRuleColon = "fill-rule:";
inline constexpr std::string_view kStrokeLinecapColon = "stroke-linecap:";
inline constexpr std::string_view kStrokeLinejoinColon = "stroke-linejoin:";
inline constexpr std::string_view kStrokeWidthColon = "stroke-width:";
inline constexpr std::string_view kStrokeMiterlimitColon = "stroke-miterlimit:";
// Repeats kFillNone and kStrokeNone with a semicolon between, as a literal that does not follow
// changes to them.
inline constexpr std::string_view kFillNoneStrokeNone = "fill:none;stroke:none";
inline constexpr std::string_view kOverflowVisible = "overflow:visible";

// Character references.
inline constexpr std::string_view kLessThanReference = "&lt;";
// When text is escaped in several passes the ampersand has to go first, or the ampersands of the
// other references are escaped again.
inline constexpr std::string_view kAmpersandReference = "&amp;";
inline constexpr std::string_view kGreaterThanReference = "&gt;";
inline constexpr std::string_view kQuoteReference = "&quot;";
inline constexpr std::string_view kApostropheReference = "&apos;";
// Hexadecimal 20 is 32, the code of the space.
inline constexpr std::string_view kSpaceReference = "&#x20;";

// XML punctuation and separators.
inline constexpr std::string_view kEquals = "=";
// Takes its text from kEquals, so a change there changes both.
inline constexpr std::string_view kAttributeSeparator = kEquals;
inline constexpr std::string_view kLessThan = "<";
inline constexpr std::string_view kGreaterThan = ">";
inline constexpr std::string_view kEndTagOpen = "</";
inline constexpr std::string_view kEmptyTagClose = "/>";
inline constexpr std::string_view kSlash = "/";
inline constexpr std::string_view kCommentOpen = "<!--";
// Starts with a space, unlike the opening, so a text ending in a hyphen does not run into the
// closing hyphens, which XML forbids.
inline constexpr std::string_view kCommentClose = " -->";
inline constexpr std::string_view kApostrophe = "'";
inline constexpr std::string_view kQuote = "\"";
inline constexpr std::string_view kLineFeed = "\n";
// An XML parser turns a bare carriage return, or one followed by a line feed, into a single line
// feed.
inline constexpr std::string_view kCarriageReturn = "\r";
inline constexpr std::string_view kTab = "\t";
// The writer's indentation step.
inline constexpr std::string_view kIndentStep = "   ";
inline constexpr std::string_view kComma = ",";
inline constexpr std::string_view kPeriod = ".";
inline constexpr std::string_view kSemicolon = ";";
inline constexpr std::string_view kColon = ":";
inline constexpr std::string_view kOpenParenthesis = "(";
inline constexpr std::string_view kCloseParenthesis = ")";
// Path data gives z and Z the same meaning, but a comparison with this text matches only the small
// letter.
inline constexpr std::string_view kClosePath = "z";

// Every keyword above, once each, in the order listed.
[[nodiscard]] std::span<const std::string_view> allKeywords();

} // namespace velloran::svgkw
