// The open library palettes as the transfer palette sees them (ui/palettes/transfer/
// TransferLibraryTargets.h): one target for each palette while it is open, reading its
// presentation's selection and marking its library changed. Installed on the transfer palette by
// the window program (ProgramServices.cpp). Main thread only.
#pragma once

#include "ui/palettes/transfer/TransferLibraryTargets.h"

#include <map>
#include <memory>

namespace velloran {

class CLVLibPalette;
class LibraryPalettes;

class AppTransferLibraries final : public TransferLibraryTargets {
public:
    explicit AppTransferLibraries(const LibraryPalettes &palettes);
    ~AppTransferLibraries() override;

    // Targets of palettes that closed are let go here.
    [[nodiscard]] std::vector<TransferLibraryTarget *> openLibraryTargets() const override;
    [[nodiscard]] QString selectionChangedNotificationName() const override;

private:
    class Target;
    const LibraryPalettes &palettes_;
    mutable std::map<CLVLibPalette *, std::unique_ptr<Target>> targets_;
};

} // namespace velloran
