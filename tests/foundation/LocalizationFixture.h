// Runs a test with lookups going to a small German bundle, and puts the main bundle and an
// enabled localisation switch back afterwards.
#pragma once

#include "foundation/LocalizedStrings.h"
#include "platform/Bundle.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

class GermanLocalization : public ::testing::Test {
protected:
    GermanLocalization() : bundle_(velloran::test::testDataPath(QStringLiteral("LocalizationBundle")))
    {
        bundle_.setPreferredLanguages({QStringLiteral("de")});
    }
    void SetUp() override
    {
        velloran::setLocalizationBundle(&bundle_);
        velloran::setLocalizationEnabled(true);
    }
    void TearDown() override
    {
        velloran::setLocalizationBundle(nullptr);
        velloran::setLocalizationEnabled(true);
    }

private:
    velloran::Bundle bundle_;
};
