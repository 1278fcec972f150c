#include "ui/text_helpers.h"

#include <cstdio>

#include "platform/codepage.h"

std::string& IntToString(std::string& out, int value, int width) {
  char buf[32];
  if (width <= 0) {
    std::snprintf(buf, sizeof buf, "%d", value);
    out = buf;
    return out;
  }
  const int length = std::snprintf(buf, sizeof buf, "%.10d", value);
  const int keep = width < length ? width : length;
  out.assign(buf + (length - keep), static_cast<size_t>(keep));
  return out;
}

std::string CutTextToBytes(std::string_view text, size_t byteCount) {
  if (text.size() <= byteCount) return std::string(text);
  const size_t cut = plat::CharBoundaryAtOrBefore(plat::GetServiceCodePage(), text, byteCount);
  return std::string(text.substr(0, cut));
}
