// The tables the whole-program test (tests/app/ProgramServicesTest.cpp) reads beside the
// programs' recipes, to account for every hook the libraries declare. Defined in
// ProgramAccount.cpp.
#pragma once

#include "ProgramStart.h"

#include <vector>

namespace velloran {

struct CanvasServices;
struct DocumentServices;
struct FormatServices;
struct WindowServices;

// Every member of a struct of services by name, with whether it is filled (not at its null
// default); the members of a struct held in it are named "outer.inner". The whole-program test
// checks that the names are the header's members and that each program fills every one but the
// null ones it documents.
[[nodiscard]] std::vector<ServiceSlot> documentServiceSlots(const DocumentServices &services);
[[nodiscard]] std::vector<ServiceSlot> formatServiceSlots(const FormatServices &services);
[[nodiscard]] std::vector<ServiceSlot> canvasServiceSlots(const CanvasServices &services);
[[nodiscard]] std::vector<ServiceSlot> windowServiceSlots(const WindowServices &services);

// A process-wide setter whose value is a fact of the process, with why it belongs to the process
// rather than to a document, a window or an operation.
struct ProcessFact {
    const char *setter;
    const char *why;
};
[[nodiscard]] const std::vector<ProcessFact> &processFacts();

} // namespace velloran
