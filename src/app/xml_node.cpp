#include "app/xml_node.h"

#include <cstring>
#include <vector>

namespace {

const char kDocumentName[] = "XMLDocument";

bool IsNameEnd(char c) { return c == '\t' || c == ' ' || c == '/' || c == '>'; }

// First byte equal to c in [from, to), or null.
const char* FindByte(const char* from, const char* to, char c) {
  if (from >= to) return nullptr;
  return static_cast<const char*>(std::memchr(from, c, static_cast<size_t>(to - from)));
}

char* FindNameEnd(char* from, const char* to) {
  while (from < to && !IsNameEnd(*from)) ++from;
  return from;
}

}  // namespace

CXmlNode::CXmlNode() : m_name(kDocumentName) {}

CXmlNode::~CXmlNode() { Clear(); }

// Siblings and children are released iteratively: a table of thousands of
// rows, or a deeply nested file, must not recurse once per node.
void CXmlNode::Clear() {
  std::vector<std::unique_ptr<CXmlNode>> pending;
  if (m_firstChild) pending.push_back(std::move(m_firstChild));
  if (m_nextSibling) pending.push_back(std::move(m_nextSibling));
  while (!pending.empty()) {
    std::unique_ptr<CXmlNode> node = std::move(pending.back());
    pending.pop_back();
    if (node->m_firstChild) pending.push_back(std::move(node->m_firstChild));
    if (node->m_nextSibling) pending.push_back(std::move(node->m_nextSibling));
  }
}

bool CXmlNode::TakesEntities() const { return std::strcmp(m_name, "registrationweb") != 0; }

bool CXmlNode::Parse(const char* begin, const char* end) {
  Clear();
  m_text.clear();
  m_buffer.reset();
  const size_t size = (begin && end > begin) ? static_cast<size_t>(end - begin) : 0;
  m_buffer = std::make_unique<char[]>(size + 1);
  if (size) std::memcpy(m_buffer.get(), begin, size);
  m_buffer[size] = '\0';
  char* const bufEnd = m_buffer.get() + size;
  m_bufferEnd = bufEnd;
  m_tagStart = m_buffer.get();
  m_contentStart = m_buffer.get();
  m_elementEnd = bufEnd;

  // Open elements, innermost last, each with its last child for appending.
  struct Open {
    CXmlNode* node;
    CXmlNode* lastChild;
  };
  std::vector<Open> open{{this, nullptr}};
  bool foundTopLevel = false;

  char* p = m_buffer.get();
  while (p < bufEnd) {
    Open& top = open.back();
    if (*p != '<') {
      if (*p == '&' && top.node->TakesEntities()) {
        const char* semi = FindByte(p + 1, bufEnd, ';');
        p = semi ? const_cast<char*>(semi) + 1 : bufEnd;
      } else {
        ++p;
      }
      continue;
    }
    if (p[1] == '/') {  // p + 1 <= bufEnd, and *bufEnd is the NUL
      const char* gt = FindByte(p + 2, bufEnd, '>');
      char* tagEnd = gt ? const_cast<char*>(gt) : bufEnd;
      char* nameEnd = FindNameEnd(p + 2, tagEnd);
      *nameEnd = '\0';
      char* after = gt ? tagEnd + 1 : bufEnd;
      if (open.size() > 1 && std::strcmp(p + 2, top.node->m_name) == 0) {
        top.node->m_elementEnd = after;
        open.pop_back();
      }
      p = after;
      continue;
    }
    if (p[1] == '?' || p[1] == '!') {
      const char* gt = FindByte(p + 1, bufEnd, '>');
      p = gt ? const_cast<char*>(gt) + 1 : bufEnd;
      continue;
    }

    const char* gt = FindByte(p + 1, bufEnd, '>');
    char* tagEnd = gt ? const_cast<char*>(gt) : bufEnd;
    // Decided before the name is terminated: the terminator may be that '/'.
    const bool empty = gt && tagEnd > p + 1 && tagEnd[-1] == '/';
    char* nameEnd = FindNameEnd(p + 1, tagEnd);
    *nameEnd = '\0';

    auto node = std::make_unique<CXmlNode>();
    CXmlNode* raw = node.get();
    raw->m_name = p + 1;
    if (top.lastChild) {
      top.lastChild->m_nextSibling = std::move(node);
    } else {
      top.node->m_firstChild = std::move(node);
    }
    top.lastChild = raw;
    if (open.size() == 1) foundTopLevel = true;

    char* after = gt ? tagEnd + 1 : bufEnd;
    if (!empty) {
      raw->m_tagStart = p;
      raw->m_contentStart = after;
      open.push_back({raw, nullptr});
    }
    p = after;
  }
  // Unclosed elements extend to the end of the text.
  for (size_t i = 1; i < open.size(); ++i) open[i].node->m_elementEnd = bufEnd;
  return foundTopLevel;
}

CXmlNode* CXmlNode::GetChild(const char* name) const {
  for (CXmlNode* c = m_firstChild.get(); c; c = c->m_nextSibling.get()) {
    if (std::strcmp(c->m_name, name) == 0) return c;
  }
  return nullptr;
}

CXmlNode* CXmlNode::GetNextSibling(const char* name) const {
  for (CXmlNode* c = m_nextSibling.get(); c; c = c->m_nextSibling.get()) {
    if (std::strcmp(c->m_name, name) == 0) return c;
  }
  return nullptr;
}

const std::string& CXmlNode::GetText() {
  if (!m_text.empty() || !m_tagStart || !m_contentStart || !m_elementEnd) return m_text;
  const char* p = m_contentStart;
  const char* const stop = m_elementEnd;
  const bool entities = TakesEntities();
  std::string text;
  while (p < stop) {
    if (*p == '<') {
      // A child's start tag: its whole element is skipped, and the text goes on after it.
      const char* jump = nullptr;
      for (const CXmlNode* c = m_firstChild.get(); c && !jump; c = c->m_nextSibling.get()) {
        for (const CXmlNode* d = c; d; d = d->m_firstChild.get()) {
          if (d->m_tagStart == p) {
            jump = d->m_elementEnd ? d->m_elementEnd : stop;
            break;
          }
        }
      }
      if (!jump) break;
      p = jump > p ? jump : p + 1;
      continue;
    }
    const char c = *p;
    if (c == '\r' || c == '\n') {
      ++p;
      continue;
    }
    if (c == '&' && entities) {
      // Entities are told apart by their first letters only.
      const char a = p + 1 < stop ? p[1] : '\0';
      const char b = p + 2 < stop ? p[2] : '\0';
      const char d = p + 3 < stop ? p[3] : '\0';
      if (a == 'l' && b == 't') {
        text.push_back('<');
      } else if (a == 'g' && b == 't') {
        text.push_back('>');
      } else if (a == 'a' && b == 'm' && d == 'p') {
        text.push_back('&');
      }
      const char* semi = FindByte(p + 1, stop, ';');
      p = semi ? semi + 1 : stop;
      continue;
    }
    text.push_back(c);
    ++p;
  }
  m_text = std::move(text);
  return m_text;
}
