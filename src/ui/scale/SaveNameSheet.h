// The scale palette's save-name sheet: the shared sheet, titled "Save As:", with the names in use
// given at each run; the field starts empty each time and the accepted name goes to the saver.
#pragma once

#include "ui/panels/named/NamedAttributeSheet.h"

#include <QStringList>

#include <functional>

namespace velloran {

class SaveNameSheet final : public NamedAttributeSheet {
public:
    using Saver = std::function<void(const QString &name)>;

    SaveNameSheet(QWidget *window, Saver saver);

    // Clears the field and shows the sheet; takenNames may not be saved again.
    void run(const QStringList &takenNames);

protected:
    [[nodiscard]] QStringList takenNames() const override { return takenNames_; }
    void saveName(const QString &name) override;

private:
    Saver saver_;
    QStringList takenNames_;
};

} // namespace velloran
