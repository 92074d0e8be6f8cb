/*
 * Pairs a short name with each fuzz entry function and gives the entries one shared way to fail.
 * The table is constant and built at compile time, so reading it needs no set-up call. An entry
 * that finds a broken promise reports the bytes and ends the process, while an input it merely
 * refuses returns 0.
 */
#include "FuzzEntries.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace velloran::fuzz {

std::span<const FuzzTarget> fuzzTargets()
{
    // Static storage keeps the array alive after the return; the span handed out only points into
    // it. The element count is deduced, so a new row needs no other change here.
    static constexpr std::array targets = {
        FuzzTarget{"json", fuzzJsonReader},
        FuzzTarget{"plist", fuzzPropertyList},
        FuzzTarget{"plist_stream", fuzzPropertyListStream},
        FuzzTarget{"typedstream", fuzzTypedstream},
        FuzzTarget{"svgpath", fuzzSvgPathData},
        FuzzTarget{"strings", fuzzStringsTable},
        FuzzTarget{"gzip", fuzzGzip},
        FuzzTarget{"base64", fuzzBase64},
        FuzzTarget{"datauri", fuzzDataURI},
        FuzzTarget{"fontmapset", fuzzFontMapSet},
        FuzzTarget{"charmaps", fuzzCharacterMaps},
        FuzzTarget{"document_json", fuzzDocumentJSON},
        FuzzTarget{"document_plist", fuzzDocumentPropertyList},
        FuzzTarget{"keyed_text", fuzzKeyedText},
        FuzzTarget{"typedstream_text", fuzzTypedstreamText},
        FuzzTarget{"svg", fuzzSvg},
        FuzzTarget{"api_specs", fuzzApiSpecs},
        FuzzTarget{"api_requests", fuzzApiRequests},
        FuzzTarget{"svg_css", fuzzSvgCss},
        FuzzTarget{"image", fuzzImageDecode},
        FuzzTarget{"image_data", fuzzImageData},
        FuzzTarget{"color_list", fuzzColorList},
        FuzzTarget{"arrow_specs", fuzzArrowSpecs},
        FuzzTarget{"brush_specs", fuzzBrushSpecs},
        FuzzTarget{"dxf", fuzzDxf},
        FuzzTarget{"dxf_mtext", fuzzDxfMText},
        FuzzTarget{"image_graphic", fuzzImageGraphic},
        FuzzTarget{"pdf_image", fuzzPdfImage},
        FuzzTarget{"alpha_mask", fuzzAlphaMask},
        FuzzTarget{"pdf_xobject", fuzzPdfXObject},
        FuzzTarget{"pdf_function", fuzzPdfFunction},
        FuzzTarget{"pdf_cmap", fuzzPdfCMap},
        FuzzTarget{"pdf", fuzzPdfPage},
        FuzzTarget{"pdf_page_tree", fuzzPdfPageTree},
        FuzzTarget{"latexit", fuzzLatexit},
        FuzzTarget{"layer_pasteboard", fuzzLayerPasteboard},
        FuzzTarget{"tag_tree", fuzzTagTree},
        FuzzTarget{"match_traits", fuzzMatchTraits},
        FuzzTarget{"arrows_history", fuzzArrowsHistory},
        FuzzTarget{"named_arrows", fuzzNamedArrows},
        FuzzTarget{"bezier_pasteboard", fuzzBezierPasteboard},
        FuzzTarget{"label_format", fuzzLabelFormat},
        FuzzTarget{"rtf", fuzzRtf},
        FuzzTarget{"library", fuzzLibraryFile},
        FuzzTarget{"tool_sets", fuzzUserToolSet},
        FuzzTarget{"ui_themes", fuzzUIThemes},
        FuzzTarget{"settings", fuzzUserDefaults},
        FuzzTarget{"use_brushes", fuzzUseBrushes},
        FuzzTarget{"brush_path_sets", fuzzBrushPathSets},
    };
    return targets;
}

// Must not return: callers carry on as if the check had held, as fuzzImageGraphic does when it
// dereferences settled right after testing it.
void fuzzFailure(const char *what, const char *data, std::size_t size)
{
    // The precision bounds the read, since the input need not end in a zero byte. Printing also
    // stops at the first zero byte: for the five bytes a, b, 0, c, d the header says 5 and the
    // text shows ab.
    std::fprintf(stderr, "%s\n--- input (%zu bytes) ---\n%.*s\n", what, size, int(size), data);
    std::abort();
}

} // namespace velloran::fuzz
