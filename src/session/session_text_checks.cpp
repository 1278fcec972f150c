// Text checks shared by the input windows and the table loaders.

#include <cstring>
#include <string_view>

#include "app/globals.h"
#include "platform/codepage.h"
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
  // Only an underscore that starts a character: the trail byte of a
  // double-byte character may be 0x5F too, and must stay.
  const std::string_view text(dst, length);
  for (size_t pos = 0; pos < length; pos = plat::NextCharPos(g_codePage, text, pos)) {
    if (dst[pos] == '_') dst[pos] = ' ';
  }
  return dst;
}
