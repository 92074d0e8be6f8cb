// Each alert shows the icon of the severity its caller chose, not the critical one for all.
#include "AppShellHost.h"

#include <QMessageBox>

#include <gtest/gtest.h>

namespace velloran {
namespace {

TEST(AlertSeverity, eachSeverityShowsItsOwnIcon)
{
    EXPECT_EQ(alertIconOfSeverity(AlertSeverity::Question), QMessageBox::Question);
    EXPECT_EQ(alertIconOfSeverity(AlertSeverity::Warning), QMessageBox::Warning);
    EXPECT_EQ(alertIconOfSeverity(AlertSeverity::Information), QMessageBox::Information);
    EXPECT_EQ(alertIconOfSeverity(AlertSeverity::Critical), QMessageBox::Critical);
}

} // namespace
} // namespace velloran
