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

std::vector<std::string> SplitTextToBytes(std::string_view text, size_t byteCount) {
  const int codePage = plat::GetServiceCodePage();
  std::vector<std::string> pieces;
  while (!text.empty()) {
    size_t cut = text.size() <= byteCount ? text.size() : plat::CharBoundaryAtOrBefore(codePage, text, byteCount);
    if (cut == 0) cut = plat::NextCharPos(codePage, text, 0);
    pieces.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut);
  }
  return pieces;
}
