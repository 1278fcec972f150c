#include "app/text_util.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/codepage.h"

std::string& FormatString(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatStringV(out, format, args);
  va_end(args);
  return out;
}

std::string& FormatStringV(std::string& out, const char* format, va_list args) {
  // Most texts are short paths and messages: one pass through a stack buffer,
  // a second pass only when the text is longer.
  char buffer[4096];
  va_list again;
  va_copy(again, args);
  const int length = std::vsnprintf(buffer, sizeof(buffer), format, args);
  if (length < 0) {
    out.clear();
  } else if (static_cast<size_t>(length) < sizeof(buffer)) {
    out.assign(buffer, static_cast<size_t>(length));
  } else {
    // Into a text of its own: an argument may point into out.
    std::string longText(static_cast<size_t>(length), '\0');
    std::vsnprintf(longText.data(), longText.size() + 1, format, again);
    out = std::move(longText);
  }
  va_end(again);
  return out;
}

namespace {

// Groups the decimal text plain ("-1234567") into "-1,234,567".
std::string GroupDigits(std::string_view plain) {
  const size_t sign = (!plain.empty() && plain[0] == '-') ? 1 : 0;
  const size_t digits = plain.size() - sign;
  std::string grouped(plain.substr(0, sign));
  for (size_t i = 0; i < digits; ++i) {
    if (i > 0 && (digits - i) % 3 == 0) grouped += ',';
    grouped += plain[sign + i];
  }
  return grouped;
}

void CopyTerminated(std::string_view text, char* buffer) {
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
}

}  // namespace

char* FormatIntWithCommas(int value, char* buffer) {
  const std::string grouped = GroupDigits(std::to_string(value));
  CopyTerminated(grouped, buffer);  // at most 14 characters
  return buffer;
}

char* FormatInt64WithCommas(int64_t value, char* buffer, size_t size) {
  if (size == 0) return buffer;
  const std::string plain = std::to_string(value);
  const std::string grouped = GroupDigits(plain);
  if (grouped.size() < size) {
    CopyTerminated(grouped, buffer);
  } else if (plain.size() < size) {
    CopyTerminated(plain, buffer);
  } else {
    buffer[0] = '\0';
  }
  return buffer;
}

namespace {

void LowerBytes(char* text, size_t size) {
  size_t i = 0;
  while (i < size) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80 || c == 0) {
      i += 2;  // a double-byte character; its second byte may look like a capital
    } else {
      if (c >= 'A' && c <= 'Z') text[i] = static_cast<char>(c - 'A' + 'a');
      ++i;
    }
  }
}

}  // namespace

void StrLowerMB(char* text) {
  if (text) LowerBytes(text, std::strlen(text));
}

void StrLowerMB(std::string& text) { LowerBytes(text.data(), text.size()); }

std::vector<std::string> SplitWords(const char* text) {
  std::vector<std::string> words;
  if (!text) return words;
  std::string current;
  for (const char* p = text; *p; ++p) {
    if (p[0] == '/' && p[1] == '/') break;
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') {
      if (!current.empty()) words.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(*p);
    }
  }
  if (!current.empty()) words.push_back(std::move(current));
  return words;
}

const char* FindLastChar(const char* text, char c) {
  if (!text || c == '\0') return nullptr;
  return std::strrchr(text, c);
}

char* FindLastChar(char* text, char c) { return const_cast<char*>(FindLastChar(static_cast<const char*>(text), c)); }

int HexToInt(std::string_view text) {
  uint32_t value = 0;
  unsigned place = 0;
  for (size_t i = text.size(); i > 2 && place < 8; --i, ++place) {
    const char c = text[i - 1];
    uint32_t digit = 0;
    if (c >= '0' && c <= '9')
      digit = static_cast<uint32_t>(c - '0');
    else if (c >= 'A' && c <= 'F')
      digit = static_cast<uint32_t>(c - 'A' + 10);
    else if (c >= 'a' && c <= 'f')
      digit = static_cast<uint32_t>(c - 'a' + 10);
    value |= digit << (4 * place);
  }
  return static_cast<int>(value);
}

namespace {

// A byte no file name may hold: a folder separator, a character Windows
// names refuse, or a control byte (an escape sequence, a line end).
bool IsUnsafeInFileName(unsigned char c) {
  switch (c) {
    case '"':
    case '*':
    case '/':
    case ':':
    case '<':
    case '>':
    case '?':
    case '\\':
    case '|':
      return true;
    default:
      return c < 0x20 || c == 0x7F;
  }
}

// A lead byte and the byte after it that really are one character of the
// code page: converted, they give one character of their own, not a
// replacement followed by the second byte.
bool IsOneCharacter(int codePage, std::string_view pair) {
  const std::string utf8 = plat::ToUtf8(pair, codePage);
  constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  if (utf8.empty() || utf8 == kReplacement) return false;
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) < 0x80) return false;
  return true;
}

}  // namespace

void MakeValidFileName(std::string& name) {
  const int codePage = plat::GetServiceCodePage();
  for (size_t pos = 0; pos < name.size();) {
    size_t next = plat::NextCharPos(codePage, name, pos);
    // A second byte that would be unsafe on its own stays only in a real
    // character (in code page 932, 0x83 0x5C is one); a lead byte before a
    // separator or a control byte is broken text, and the separator would
    // still divide the host's path.
    if (next == pos + 2 && IsUnsafeInFileName(static_cast<unsigned char>(name[pos + 1])) &&
        !IsOneCharacter(codePage, std::string_view(name).substr(pos, 2))) {
      name[pos] = '_';
      next = pos + 1;
    }
    if (next == pos + 1 && IsUnsafeInFileName(static_cast<unsigned char>(name[pos]))) name[pos] = '_';
    pos = next;
  }
}

void UnderscoreToBlank(char* text) {
  if (!text) return;
  const int codePage = plat::GetServiceCodePage();
  const std::string_view view(text);
  for (size_t pos = 0; pos < view.size();) {
    if (text[pos] == '_') text[pos] = ' ';
    pos = plat::NextCharPos(codePage, view, pos);
  }
}
