// The services a test hands the documents it makes, in place of a program's: every member at
// its null default until the test puts its own in. A document keeps a pointer to the services it
// was made with, so a member the test changes later is what the document's graphics see next.
// Declare it before the documents that use it.
#pragma once

#include "model/hosts/DocumentServices.h"

namespace velloran::test {

struct FakeDocumentServices : DocumentServices {
    FakeDocumentServices() = default;
    // Documents point at it.
    FakeDocumentServices(const FakeDocumentServices &) = delete;
    FakeDocumentServices &operator=(const FakeDocumentServices &) = delete;
};

} // namespace velloran::test
