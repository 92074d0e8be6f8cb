// The tables the whole-program test (tests/app/ProgramServicesTest.cpp) reads beside the
// programs' recipes, to account for every hook the libraries declare. Defined in
// ProgramAccount.cpp.
#pragma once

#include <vector>

namespace velloran {

// A hook or interface whose implementation is a later subsystem's.
struct MissingService {
    const char *name;
    const char *userLacks;
};
[[nodiscard]] const std::vector<MissingService> &missingServices();

// A setter kept for tests only: the object that uses it builds the real service in.
struct TestSeam {
    const char *setter;
    const char *builtIn;
};
[[nodiscard]] const std::vector<TestSeam> &testSeams();

// A process-wide setter whose value is a fact of the process, with why it belongs to the process
// rather than to a document, a window or an operation.
struct ProcessFact {
    const char *setter;
    const char *why;
};
[[nodiscard]] const std::vector<ProcessFact> &processFacts();

// A process-wide setter whose service is still to be handed to the object that reads it, with
// the family of services that moves it. The table only shrinks.
struct StillProcessWide {
    const char *setter;
    const char *family;
};
[[nodiscard]] const std::vector<StillProcessWide> &stillProcessWide();

} // namespace velloran
