// The sheet that asks where the layers of a drawing inserted into another go: as additional
// layers, or all into the active layer. The model decides what it says and what each answer
// does; the document window shows it.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace velloran {

inline constexpr char kInsertFileMessage[] = "Insert File";
inline constexpr char kInsertFileInformative[] =
    "Insert all of the document's layers in the active layer, or as additional layers?";

// The buttons in their order on the sheet.
enum class InsertFileAnswer : int { AdditionalLayers = 0, ActiveLayer = 1, Cancel = 2 };

struct InsertFileAlert {
    QString messageText;
    QString informativeText;
    // "Additional Layers", "Active Layer", "Cancel", localised.
    QStringList buttonTitles;
};

[[nodiscard]] InsertFileAlert insertFileAlert();

// Taken by the window controller beside DocumentControllerHost. A window without it inserts
// nothing from a drawing of several layers.
class InsertFileSheetRole {
public:
    virtual ~InsertFileSheetRole() = default;
    // Shows the alert as an informational sheet on the document window and calls done with the
    // index of the button chosen, once, when the sheet ends.
    virtual void runInsertFileSheet(const InsertFileAlert &alert, std::function<void(int button)> done) = 0;
};

} // namespace velloran
