#pragma once
// A minimal, non-validating XML reader: elements, nesting, character data and
// the entities &lt; &gt; &amp;. No attributes, namespaces, CDATA or encodings:
// text passes through byte for byte in the service code page.
//
// The document node owns one copy of the parsed text; every node's name points
// into that copy (terminated in place), so nodes and the texts they hand out
// are valid until the document is parsed again or destroyed.

#include <memory>
#include <string>

class CXmlNode {
 public:
  // A document node (named "XMLDocument"), empty until Parse.
  CXmlNode();
  ~CXmlNode();
  CXmlNode(const CXmlNode&) = delete;
  CXmlNode& operator=(const CXmlNode&) = delete;

  // Copies [begin, end) into the document's own buffer (a NUL appended) and
  // builds the tree, dropping any earlier one. Never fails on bad input: an
  // unclosed element runs to the end, a stray end tag is ignored. True when at
  // least one top-level element was found.
  bool Parse(const char* begin, const char* end);

  // The first child with exactly this name, or null.
  CXmlNode* GetChild(const char* name) const;
  // The first later sibling with exactly this name, or null.
  CXmlNode* GetNextSibling(const char* name) const;
  // The element's leading character data with CR/LF dropped and entities
  // decoded (not in elements named "registrationweb"); cached once not empty.
  const std::string& GetText();

  const char* GetName() const { return m_name; }
  CXmlNode* GetFirstChild() const { return m_firstChild.get(); }
  CXmlNode* GetNextSiblingNode() const { return m_nextSibling.get(); }

 private:
  void Clear();
  bool TakesEntities() const;

  const char* m_name;                    // into the document buffer, NUL-terminated
  const char* m_tagStart = nullptr;      // the '<' of the start tag; null for an empty element
  const char* m_elementEnd = nullptr;    // just past the '>' of the end tag; null until found
  const char* m_contentStart = nullptr;  // just past the '>' of the start tag
  std::string m_text;                    // cached character data
  std::unique_ptr<CXmlNode> m_nextSibling;
  std::unique_ptr<CXmlNode> m_firstChild;

  // Document only: the text copy and its end (the position of the added NUL).
  std::unique_ptr<char[]> m_buffer;
  const char* m_bufferEnd = nullptr;
};
