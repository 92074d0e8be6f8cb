// A drawing the program reads while it launches asks the program's load host whether to read it:
// with the reset default set (as with Shift held at launch) no drawing reopens until the launch
// check is over.
#include "ProgramServices.h"

#include "foundation/CLVError.h"
#include "model/document/CLVDocument.h"
#include "model/document/DocFileWrapper.h"
#include "model/archive/FileTypes.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// The error of reading a drawing handed the services.
CLVErrorCode launchReadError(const DocumentServices &services)
{
    CLVDocument document(services);
    document.setFileURL(QStringLiteral("/tmp/plan.vlojson"));
    CLVError error;
    (void)document.readFromFileWrapper(DocFileWrapper::withContents("{}"), typeNameForFileType(FileTypeCode::NativeJSON), &error);
    return error.code();
}

TEST(LaunchLoadCheck, theResetDefaultKeepsDrawingsFromReopeningWhileTheProgramLaunches)
{
    UserDefaults::standard().setString(QStringLiteral("ForceResetTextStyle"), QStringLiteral("YES"));
    EXPECT_NE(launchReadError(DocumentServices::none()), CLVErrorCode::DrawingReadAbort)
        << "without a program nothing is checked";
    {
        WindowProgram program(QStringList{QStringLiteral("velloran")});
        EXPECT_EQ(launchReadError(program.services().documents), CLVErrorCode::DrawingReadAbort);
    }
    UserDefaults::standard().removeValue(QStringLiteral("ForceResetTextStyle"));
    WindowProgram program(QStringList{QStringLiteral("velloran")});
    EXPECT_NE(launchReadError(program.services().documents), CLVErrorCode::DrawingReadAbort);
}

} // namespace
} // namespace velloran
