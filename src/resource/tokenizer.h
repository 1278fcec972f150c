#pragma once
// Splits one line of text into white-space separated tokens; "//" ends the
// line. Text stays in the service code page: bytes of 0x80 and above are
// token characters.

#include <istream>
#include <string>
#include <string_view>
#include <vector>

class CTokenizer {
 public:
  static constexpr size_t kMaxLine = 1023;
  static constexpr size_t kMaxToken = 1023;

  // Empties the tokens and splits line. A token longer than kMaxToken
  // rejects the line: false, no tokens.
  bool Split(std::string_view line);
  // Reads the next line (at most kMaxLine characters) and splits it. False
  // when the stream had no line; a longer line is split as its first
  // kMaxLine characters and leaves the stream failed, ending the reading.
  bool ReadLine(std::istream& in);

  // Token i. Out of range shows "Error in CTokenizer :: operator []" and
  // each token in error boxes, and gives an empty text.
  const std::string& operator[](int i) const;
  int size() const { return static_cast<int>(m_tokens.size()); }
  const std::vector<std::string>& Tokens() const { return m_tokens; }

 private:
  std::vector<std::string> m_tokens;
};
