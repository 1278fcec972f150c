#include "app/xml_node.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

bool ParseText(CXmlNode& doc, const std::string& text) { return doc.Parse(text.data(), text.data() + text.size()); }

struct TextCase {
  const char* xml;
  const char* element;
  const char* text;
};

const TextCase kTextCases[] = {
    {"<a>x&amp;y&lt;z&gt;w</a>", "a", "x&y<z>w"},
    {"<registrationweb>x&amp;y&lt;z</registrationweb>", "registrationweb", "x&amp;y&lt;z"},
    {"<a>say &quot;hi&quot;</a>", "a", "say hi"},
    {"<a>&ampersand; &amx;</a>", "a", "& "},
    {"<a>one\r\ntwo\n\tthree  four</a>", "a", "onetwo\tthree  four"},
    {"<a>lead<b>child</b>tail</a>", "a", "leadtail"},
    {"<a>lead<b>child</b><c>more</c>tail</a>", "a", "leadtail"},
    {"<a>lead<!-- c --></a>", "a", "lead"},
    {"<a>lead</b>rest</a>", "a", "lead"},
    {"<a></a>", "a", ""},
    {"<a/>", "a", ""},
    {"<a>unclosed text", "a", "unclosed text"},
    {"<a>amp at end &", "a", "amp at end "},
    {"<a>x&lt</a><b>y;</b>", "a", "x<"},
    {"<a attr=\"1\">v</a>", "a", "v"},
    {"<a>\xB0\xA1\xB3\xAA</a>", "a", "\xB0\xA1\xB3\xAA"},
};

class XmlText : public ::testing::TestWithParam<size_t> {};

TEST_P(XmlText, DecodesCharacterData) {
  const TextCase& c = kTextCases[GetParam()];
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc, c.xml));
  CXmlNode* node = doc.GetChild(c.element);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->GetText(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, XmlText, ::testing::Range<size_t>(0, std::size(kTextCases)));

TEST(XmlNode, EmptyElementsWithAndWithoutSpaceAreSiblings) {
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc, "<r><a /><b/><c>t</c></r>"));
  CXmlNode* r = doc.GetChild("r");
  ASSERT_NE(r, nullptr);
  CXmlNode* a = r->GetChild("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetFirstChild(), nullptr);
  EXPECT_EQ(a->GetText(), "");
  CXmlNode* b = a->GetNextSibling("b");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetFirstChild(), nullptr);
  ASSERT_NE(a->GetNextSibling("c"), nullptr);
  EXPECT_EQ(a->GetNextSibling("c")->GetText(), "t");
}

TEST(XmlNode, RepeatedElementsWalkInDocumentOrder) {
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc,
                        "<?xml version=\"1.0\"?><clientinfo><connection><address>1</address></connection>"
                        "<other/><connection><address>2</address></connection></clientinfo>"));
  CXmlNode* root = doc.GetChild("clientinfo");
  ASSERT_NE(root, nullptr);
  std::string seen;
  for (CXmlNode* c = root->GetChild("connection"); c; c = c->GetNextSibling("connection")) {
    seen += c->GetChild("address")->GetText();
  }
  EXPECT_EQ(seen, "12");
  EXPECT_EQ(root->GetChild("missing"), nullptr);
}

TEST(XmlNode, EntitySkipInContentIsBoundedAndSpansTags) {
  // '&' outside text skips to the next ';' even across tags: <b> is swallowed.
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc, "<a>x&<b>y;</b></a><c>z</c>"));
  CXmlNode* a = doc.GetChild("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetChild("b"), nullptr);
  EXPECT_NE(doc.GetChild("c"), nullptr);
  // No ';' at all: the scan stops at the end of the buffer.
  EXPECT_TRUE(ParseText(doc, "<a>x&y"));
}

TEST(XmlNode, SecondParseDiscardsFirstTree) {
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc, "<first>1</first>"));
  ASSERT_TRUE(ParseText(doc, "<second>2</second>"));
  EXPECT_EQ(doc.GetChild("first"), nullptr);
  ASSERT_NE(doc.GetChild("second"), nullptr);
  EXPECT_EQ(doc.GetChild("second")->GetText(), "2");
  EXPECT_FALSE(ParseText(doc, "no elements at all"));
  EXPECT_EQ(doc.GetChild("second"), nullptr);
  EXPECT_FALSE(doc.Parse(nullptr, nullptr));
}

TEST(XmlNode, StrayEndTagIsIgnoredAndUnclosedRunsToEnd) {
  CXmlNode doc;
  ASSERT_TRUE(ParseText(doc, "</x><a><b>in b</a>"));
  CXmlNode* a = doc.GetChild("a");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(a->GetChild("b"), nullptr);
  EXPECT_EQ(a->GetChild("b")->GetText(), "in b");
}

TEST(XmlNode, DeepNestingAndLongSiblingListsNeitherRecurseNorCrash) {
  std::string deep;
  for (int i = 0; i < 100000; ++i) deep += "<n>";
  std::string wide = "<r>";
  for (int i = 0; i < 100000; ++i) wide += "<e>1</e>";
  wide += "</r>";
  CXmlNode doc;
  EXPECT_TRUE(ParseText(doc, deep));
  EXPECT_TRUE(ParseText(doc, wide));
}

TEST(XmlNode, TruncatedAndRandomInputNeverReadsPastTheBuffer) {
  const std::string base =
      "<?xml?><clientinfo><servicetype>korea</servicetype><connection><address>a&amp;b</address>"
      "<aid><admin>1</admin><admin/></aid><registrationweb>x&y</registrationweb></connection></clientinfo>";
  std::mt19937 rng(7);
  for (size_t len = 0; len <= base.size(); ++len) {
    // An exact-size heap copy, so ASan catches any read past the end.
    auto bytes = std::make_unique<char[]>(len ? len : 1);
    std::memcpy(bytes.get(), base.data(), len);
    CXmlNode doc;
    doc.Parse(bytes.get(), bytes.get() + len);
    std::vector<CXmlNode*> stack{&doc};
    while (!stack.empty()) {
      CXmlNode* n = stack.back();
      stack.pop_back();
      n->GetText();
      if (n->GetFirstChild()) stack.push_back(n->GetFirstChild());
      if (n != &doc && n->GetNextSiblingNode()) stack.push_back(n->GetNextSiblingNode());
    }
  }
  const char alphabet[] = "<>/&;!? ab\r\nlgtamp";
  for (int round = 0; round < 300; ++round) {
    const size_t len = rng() % 64;
    auto bytes = std::make_unique<char[]>(len ? len : 1);
    for (size_t i = 0; i < len; ++i) bytes[i] = alphabet[rng() % (sizeof(alphabet) - 1)];
    CXmlNode doc;
    doc.Parse(bytes.get(), bytes.get() + len);
    for (CXmlNode* n = doc.GetFirstChild(); n; n = n->GetNextSiblingNode()) {
      n->GetText();
      for (CXmlNode* c = n->GetFirstChild(); c; c = c->GetNextSiblingNode()) c->GetText();
    }
  }
}

}  // namespace
