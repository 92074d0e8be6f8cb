// What one import keeps beside the reader: the xml:space stack and the sniffing of the encoding.
#include "formats/svg/in/SvgImportContext.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

// Each push or pop recomputes the flag from the value then on top, so leaving a nested element
// restores its parent's setting.
TEST(SvgXmlSpace, theFlagFollowsTheTopValue)
{
    SvgImportContext context;
    context.pushXMLSpace("preserve");
    EXPECT_TRUE(context.xmlSpacePreserve);
    // The numeric form pushes text too: code 1 goes on the stack as a single space, which does not
    // preserve.
    context.pushXMLSpaceForHandling(1);
    EXPECT_FALSE(context.xmlSpacePreserve);
    EXPECT_EQ(context.xmlSpaceStack.back(), " ");
    context.pushXMLSpaceForHandling(kSvgWhiteSpacePreserveCode);
    EXPECT_TRUE(context.xmlSpacePreserve);
    context.popXMLSpace();
    EXPECT_FALSE(context.xmlSpacePreserve);
    context.popXMLSpace();
    EXPECT_TRUE(context.xmlSpacePreserve);
    context.popXMLSpace();
    // Three pushes, four pops: the extra pop must be harmless and leave the flag off.
    context.popXMLSpace();
    EXPECT_FALSE(context.xmlSpacePreserve);
    // Sets the flag again, so that the clear has something to reset.
    context.pushXMLSpace("preserve");
    context.clearXMLSpaceStack();
    EXPECT_TRUE(context.xmlSpaceStack.empty());
    EXPECT_FALSE(context.xmlSpacePreserve);
}

TEST(SvgEncoding, aDeclarationNamingUtf8InDoubleQuotesWithinTheFirstBytes)
{
    const auto sniffed = [](std::string data) {
        // Padding lifts each sample past the length limit, so a false result comes from its text;
        // the max keeps longer data from being cut.
        data.resize(std::max<std::size_t>(data.size(), 300), ' ');
        SvgImportContext context;
        context.textEncodingUTF8 = false;
        context.detectXMLUTF8Encoding(data);
        return context.textEncodingUTF8;
    };
    EXPECT_TRUE(sniffed("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    EXPECT_TRUE(sniffed("<?xml version=\"1.0\" ENCODING=\"utf-8\"?>"));
    EXPECT_FALSE(sniffed("<?xml version='1.0' encoding='UTF-8'?>"));
    EXPECT_FALSE(sniffed("<svg><?xml encoding=\"UTF-8\"?>"));
    EXPECT_FALSE(sniffed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    // Data of 256 bytes or fewer is not looked at.
    SvgImportContext context;
    context.textEncodingUTF8 = false;
    // The first accepted sample again, unpadded at 38 bytes, so only the length differs.
    context.detectXMLUTF8Encoding("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    EXPECT_FALSE(context.textEncodingUTF8);
}

} // namespace
} // namespace velloran
