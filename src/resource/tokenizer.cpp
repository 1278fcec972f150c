#include "resource/tokenizer.h"

#include "resource/res.h"

namespace {

// White space as the C library counts it, for bytes below 0x80 only.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

const std::string kEmpty;

}  // namespace

bool CTokenizer::Split(std::string_view line) {
  m_tokens.clear();
  std::string token;
  bool inToken = true;
  bool collecting = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (!inToken) {
      if (IsSpace(c)) continue;
      inToken = true;
    }
    if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') return true;  // the rest is a comment
    if (IsSpace(c)) {
      if (collecting) m_tokens.push_back(std::move(token));
      token.clear();
      collecting = false;
      inToken = false;
      continue;
    }
    token.push_back(c);
    collecting = true;
    if (token.size() > kMaxToken) {
      m_tokens.clear();
      return false;
    }
  }
  if (collecting) m_tokens.push_back(std::move(token));
  return true;
}

bool CTokenizer::ReadLine(std::istream& in) {
  char buffer[kMaxLine + 1];
  in.getline(buffer, sizeof buffer);
  const std::streamsize got = in.gcount();
  if (got == 0 && !in) {
    m_tokens.clear();
    return false;
  }
  Split(std::string_view(buffer, std::char_traits<char>::length(buffer)));
  return true;
}

const std::string& CTokenizer::operator[](int i) const {
  if (i >= 0 && static_cast<size_t>(i) < m_tokens.size()) return m_tokens[static_cast<size_t>(i)];
  ResErrorBox("Error in CTokenizer :: operator []");
  for (const std::string& t : m_tokens) ResErrorBox(t);
  return kEmpty;
}
