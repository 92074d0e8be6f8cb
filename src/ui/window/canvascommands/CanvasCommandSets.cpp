#include "ui/window/canvascommands/CanvasCommandSets.h"

namespace velloran {

const std::vector<CanvasCommandSet> &canvasCommandSets()
{
    static const std::vector<CanvasCommandSet> sets{
        selectionCommands(),
        deletionCommands(),
        clipboardCommands(),
        pasteSpecialCommands(),
        drawingSettingsCommands(),
        copyTextCommands(),
        textFormPasteCommands(),
        pdfPageCommands(),
        paintingOrderCommands(),
        groupingCommands(),
        combiningCommands(),
        lockCommands(),
        conversionCommands(),
        stampCommands(),
        duplicateCommands(),
        nodeCommands(),
        pathShapeCommands(),
        interactiveCommands(),
        effectCommands(),
        dimensionReportCommands(),
        snapCommands(),
        // Arranging: alignment, distribution, rotation and flips.
        arrangingCommands(),
        distributeAlongCommands(),

        // Styles.
        styleCommands(),
        // Bold, italic, size and alignment of the selected text.
        textAttributeCommands(),
        textLineCommands(),
        fontCommands(),
        textReverseCommands(),
        // Text being edited in place (after the styles, whose highlight presets it extends).
        editorTextCommands(),
        textCaseCommands(),
        textStylizeCommands(),
        textBoxCommands(),
        textLigatureCommands(),
        // The match traits palette.
        matchTraitCommands(),
        // The morph palette.
        morphPaletteCommands(),

    };
    return sets;
}

} // namespace velloran
