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

namespace velloran {
namespace {

std::shared_ptr<CLVXMLElement> xmlElementWith(const char *name, std::initializer_list<std::pair<const char *, const char *>> attributes)
{
    auto element = std::make_shared<CLVXMLElement>(QString::fromLatin1(name));
    for (const auto &[key, value] : attributes)
        element->appendAttribute(QString::fromLatin1(key), QString::fromUtf8(value));
    return element;
}

TEST(CLVXMLElementTree, namesIdsAndQuotes)
{
    XmlWriteOptions noIds;
    noIds.domIDs = false;
    const auto idThenX = xmlElementWith("rect", {{"id", "a"}, {"x", "1"}});
    EXPECT_EQ(idThenX->text(noIds), QStringLiteral("<rect x=\"1\"/>\n"));
    idThenX->setRequiredID(true);
    EXPECT_EQ(idThenX->text(noIds), QStringLiteral("<rect id=\"a\" x=\"1\"/>\n"));
    // In line-break mode the skipped id leaves its empty line.
    const auto broken = xmlElementWith("rect", {{"id", "a"}, {"x", "1"}});
    broken->setUseNewlines(true);
    EXPECT_EQ(broken->text(noIds), QStringLiteral("<rect\n   \n    x=\"1\"/>\n"));
    // A value with a double quote is quoted by apostrophes and otherwise unchanged.
    EXPECT_EQ(xmlElementWith("text", {{"font-family", "\"Helvetica Neue\""}})->text(),
              QStringLiteral("<text font-family='\"Helvetica Neue\"'/>\n"));
    // No name: nothing without children, empty tags with them.
    EXPECT_EQ(CLVXMLElement().text(), QString());
    CLVXMLElement nameless;
    nameless.addChild(xmlElementWith("g", {}));
    EXPECT_EQ(nameless.text(), QStringLiteral("<>\n   <g/>\n</>\n"));
}

TEST(CLVXMLElementTree, valuesThatWouldBreakTheFileAreEscaped)
{
    // A layer named with markup characters and both quotes: the file still reads.
    const auto layer = xmlElementWith("g", {{"id", "A & B < \"C\" 'D' >"}});
    EXPECT_EQ(layer->text(), QStringLiteral("<g id=\"A &amp; B &lt; &quot;C&quot; 'D' &gt;\"/>\n"));
    // Values made by the writer itself are written byte for byte as before.
    EXPECT_EQ(xmlElementWith("path", {{"d", "M0,0 L1,1 z"}})->text(), QStringLiteral("<path d=\"M0,0 L1,1 z\"/>\n"));
}

// Definitions are found by their content's hash: what the hash keeps must not change which child
// stands for a definition, nor let a child made or changed by other means be taken wrongly.
TEST(CLVXMLElementTree, sharedDefinitionsAreFoundByContentWhateverHappenedToTheChildren)
{
    CLVXMLElement defs(QStringLiteral("defs"));
    // Added before the first look-up, and again as a match: the first stands for both.
    defs.addChild(xmlElementWith("linearGradient", {{"id", "a"}, {"x1", "0"}, {"x2", "1"}}));
    defs.addChild(xmlElementWith("linearGradient", {{"id", "b"}, {"x1", "0"}, {"x2", "1"}}));
    // Attributes in another order still match; another text does not.
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"x2", "1"}, {"id", "c"}, {"x1", "0"}})),
              QStringLiteral("#a"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"id", "d"}, {"x1", "0"}, {"x2", "2"}})),
              QStringLiteral("#d"));
    // A child added by other means after the index was made is found too.
    defs.addChild(xmlElementWith("marker", {{"id", "m"}, {"refX", "3"}}));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("marker", {{"id", "n"}, {"refX", "3"}})), QStringLiteral("#m"));
    // A child changed after it was hashed is never taken for what it no longer is.
    (void)defs.children()[0]->replaceAttributeValue(QStringLiteral("5"), QStringLiteral("x2"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"id", "e"}, {"x1", "0"}, {"x2", "5"}})),
              QStringLiteral("#e"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"id", "f"}, {"x1", "0"}, {"x2", "1"}})),
              QStringLiteral("#b"));
    // Children taken away: the index is made again.
    defs.children().erase(defs.children().begin(), defs.children().begin() + 2);
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"id", "g"}, {"x1", "0"}, {"x2", "1"}})),
              QStringLiteral("#g"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("linearGradient", {{"id", "h"}, {"x1", "0"}, {"x2", "2"}})),
              QStringLiteral("#d"));
    // Many distinct definitions, each found again.
    for (int i = 0; i < 2000; ++i) {
        auto stop = std::make_shared<CLVXMLElement>(QStringLiteral("stop"));
        stop->appendAttribute(QStringLiteral("id"), QStringLiteral("s%1").arg(i));
        stop->appendAttribute(QStringLiteral("offset"), QString::number(i));
        (void)defs.hRefCheckForDuplicateAddChild(std::move(stop));
    }
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(xmlElementWith("stop", {{"id", "again"}, {"offset", "1234"}})), QStringLiteral("#s1234"));
}

TEST(CLVXMLElementTree, sharingMatchesEverythingButTheId)
{
    CLVXMLElement defs(QStringLiteral("defs"));
    auto first = xmlElementWith("filter", {{"id", "filter_1"}, {"x", "-0.1"}});
    first->addChild(xmlElementWith("feOffset", {{"id", "filter_1_Offset"}, {"dx", "3"}}));
    auto same = xmlElementWith("filter", {{"id", "filter_2"}, {"x", "-0.1"}});
    same->addChild(xmlElementWith("feOffset", {{"id", "filter_2_Offset"}, {"dx", "3"}}));
    auto other = xmlElementWith("filter", {{"id", "filter_3"}, {"x", "-0.2"}});
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(first), QStringLiteral("#filter_1"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(same), QStringLiteral("#filter_1"));
    EXPECT_EQ(defs.hRefCheckForDuplicateAddChild(other), QStringLiteral("#filter_3"));
    EXPECT_EQ(defs.children().size(), 2u);
    EXPECT_EQ(first->parent(), &defs);
    EXPECT_FALSE(CLVXMLElement().matchExcludingID(CLVXMLElement()));

    CLVXMLElement element(QStringLiteral("path"));
    EXPECT_EQ(element.replaceAttributeValue(QStringLiteral("matrix(1,0,0,1,0,0)"), QStringLiteral("transform")), std::nullopt);
    EXPECT_EQ(element.replaceAttributeValue(QStringLiteral("none"), QStringLiteral("transform")),
              QStringLiteral("matrix(1,0,0,1,0,0)"));
    element.appendID(QStringLiteral("_backing"));
    EXPECT_FALSE(element.elementID());
    element.appendAttribute(QStringLiteral("id"), QStringLiteral("0000ABCD"));
    element.appendID(QStringLiteral("_backing"));
    EXPECT_EQ(element.elementID(), QStringLiteral("0000ABCD_backing"));
}

TEST(CLVXMLElementTree, declarationCommentTextAndSpans)
{
    QByteArray data;
    CLVXMLProcessingElement::processingInstructionVersion1_UTF8()->writeToData(data, QString());
    EXPECT_EQ(data, QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));
    CLVXMLComment comment;
    comment.setText(QStringLiteral("Fonts"));
    QByteArray commentText;
    comment.writeToData(commentText, QString());
    EXPECT_EQ(commentText, QByteArray("<!-- Fonts -->"));
    // A text span is written inline: the path's tag follows it on the same line.
    CLVXMLElement group(QStringLiteral("g"));
    auto span = std::make_shared<CLVXMLTextElement>(QStringLiteral("tspan"));
    span->setText(QStringLiteral("Hi"));
    group.addChild(span);
    group.addChild(xmlElementWith("path", {{"d", "M0,0"}}));
    EXPECT_EQ(group.text(), QStringLiteral("<g>\n<tspan>Hi</tspan>   <path d=\"M0,0\"/>\n</g>\n"));

    const std::pair<const char *, const char *> escapes[] = {
        {" a<b ", "&#x20;a&lt;b&#x20;"},
        {"trailing ", "trailing "},
        {"&", "&amp;"},
        {"", ""},
        {"it's \"so\" > 2", "it&apos;s &quot;so&quot; &gt; 2"},
    };
    for (const auto &[in, out] : escapes)
        EXPECT_EQ(xmlEscapedText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

} // namespace
} // namespace velloran
