// Text checks shared by the input windows and the table loaders.

#include <cstring>

#include "app/text_util.h"
#include "session/session_ids.h"

bool CSessionIds::HasEdgeBlank(const char* text) {
  if (!text || !*text) return true;
  return text[0] == ' ' || text[std::strlen(text) - 1] == ' ';
}

bool CSessionIds::IsAsciiText(const char* text) {
  if (!text) return true;
  for (const char* p = text; *p; ++p) {
    if (static_cast<unsigned char>(*p) & 0x80) return false;
  }
  return true;
}

char* CSessionIds::UnderscoreToBlank(const char* src, char* dst) {
  if (!src || !dst) return dst;
  const size_t length = std::strlen(src);
  if (src != dst) std::memmove(dst, src, length + 1);
  ::UnderscoreToBlank(dst);
  return dst;
}
