// The element tree's text: attributes in the order given, one per line when asked, children
// indented by three blanks, text spans inline, and ids left out only when DOM ids are off.
#include "foundation/CLVXMLElement.h"

#include <gtest/gtest.h>

namespace velloran {
namespace {

std::shared_ptr<CLVXMLElement> xmlTestElement(const char *name, std::vector<CLVXMLElement::Attribute> attributes)
{
    auto element = std::make_shared<CLVXMLElement>(QString::fromLatin1(name));
    element->setAttributes(std::move(attributes));
    return element;
}

TEST(CLVXMLElement, writesAttributesInOrderAndChildrenIndented)
{
    auto group = xmlTestElement("g", {{"id", "T"}, {"clip-path", "url(#T_clip)"}});
    group->setUseNewlines(true);
    group->children().push_back(xmlTestElement("line", {{"id", "L"}, {"x1", "0"}, {"x1", "1"}}));
    group->children().push_back(xmlTestElement("tspan", {{"title", "say \"hi\""}}));
    EXPECT_EQ(group->text(), QStringLiteral("<g\n    id=\"T\"\n    clip-path=\"url(#T_clip)\">\n"
                                            "   <line id=\"L\" x1=\"0\" x1=\"1\"/>\n"
                                            "<tspan title='say \"hi\"'/>\n"
                                            "</g>\n"));

    XmlWriteOptions plain;
    plain.tidyFormatting = false;
    plain.domIDs = false;
    EXPECT_EQ(group->text(plain), QStringLiteral("<g clip-path=\"url(#T_clip)\">\n<line x1=\"0\" x1=\"1\"/>\n"
                                                 "<tspan title='say \"hi\"'/>\n</g>\n"));
    EXPECT_EQ(group->valueForName(u"clip-path"), QStringLiteral("url(#T_clip)"));
    EXPECT_FALSE(group->valueForName(u"d"));
    EXPECT_TRUE(CLVXMLElement().text().isEmpty()) << "no name, no children: nothing";
}

TEST(CLVXMLElement, definitionsKeepTheirIdsWhenIdsAreOff)
{
    CLVXMLDefElement defs(QStringLiteral("defs"));
    defs.appendAttribute(QStringLiteral("id"), QStringLiteral("defs_1"));
    defs.children().push_back(xmlTestElement("clipPath", {{"id", "C"}}));
    XmlWriteOptions noIDs;
    noIDs.domIDs = false;
    EXPECT_EQ(defs.text(noIDs), QStringLiteral("<defs>\n   <clipPath id=\"C\"/>\n</defs>\n"));
    EXPECT_FALSE(defs.children().front()->requiredID()) << "the tree itself is left as it was";
}

} // namespace
} // namespace velloran
