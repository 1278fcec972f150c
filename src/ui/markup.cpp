#include "ui/markup.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/colour.h"
#include "platform/codepage.h"

namespace {

constexpr std::string_view kNaviOpen = "<NAVIL>";
constexpr std::string_view kNaviClose = "</NAVIL>";
constexpr std::string_view kInfoOpen = "<INFO>";
constexpr std::string_view kInfoClose = "</INFO>";
constexpr std::string_view kItemLinePrefix = "^nItemID^";
constexpr std::string_view kBase62Digits = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

ItemNameResolver g_itemNameResolver = nullptr;

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsHexDigit(char c) { return HexValue(c) >= 0; }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

int CountChars(std::string_view text) {
  const int codePage = plat::GetServiceCodePage();
  int count = 0;
  for (size_t pos = 0; pos < text.size(); pos = plat::NextCharPos(codePage, text, pos)) ++count;
  return count;
}

}  // namespace

bool IsColorCodeAt(const char* pos, const char* end) {
  if (!pos || end - pos < 7 || *pos != '^') return false;
  for (int i = 1; i <= 6; ++i) {
    if (!IsHexDigit(pos[i])) return false;
  }
  return true;
}

const char* FindColorCode(const char* pos, const char* end) {
  if (!pos) return end;
  while (end - pos >= 7) {
    const auto* caret = static_cast<const char*>(std::memchr(pos, '^', static_cast<size_t>(end - pos)));
    if (!caret) return end;
    if (IsColorCodeAt(caret, end)) return caret;
    pos = caret + 1;
  }
  return end;
}

const char* ParseColorCode(const char* pos, const char* end, uint32_t* colour) {
  if (!IsColorCodeAt(pos, end)) return pos;
  uint32_t rgb = 0;
  for (int i = 1; i <= 6; ++i) rgb = rgb << 4 | static_cast<uint32_t>(HexValue(pos[i]));
  // "^RRGGBB" to GDI order 0x00BBGGRR.
  if (colour) *colour = SwapRedBlue(rgb);
  return pos + 7;
}

void StripColorCodes(std::string& out, std::string_view text) {
  out.clear();
  const char* pos = text.data();
  const char* const end = text.data() + text.size();
  while (pos < end) {
    const char* code = FindColorCode(pos, end);
    out.append(pos, code);
    pos = code < end ? code + 7 : end;
  }
}

std::string StripColorCodes(std::string_view text) {
  std::string out;
  StripColorCodes(out, text);
  return out;
}

bool HasLinkTag(std::string_view text) {
  return Contains(text, "<NAVIL>") || Contains(text, "</NAVIL>") || Contains(text, "<ITEML>") ||
         Contains(text, "</ITEML>");
}

bool HasTextViewerTags(std::string_view text) {
  return Contains(text, "<URL>") || Contains(text, "<ITEM>") || Contains(text, "<TIPBOX>") ||
         Contains(text, "<NAVI>") || Contains(text, "<ITEML>");
}

int HasItemLinkTag(std::string_view text) { return Contains(text, "<ITEML>") || Contains(text, "</ITEML>"); }
int HasNaviLinkTag(std::string_view text) { return Contains(text, "<NAVIL>") || Contains(text, "</NAVIL>"); }

int DecodeBase62(std::string_view digits) {
  int64_t value = 0;
  for (char c : digits) {
    const size_t digit = kBase62Digits.find(c);
    value = value * 62 + (digit == std::string_view::npos ? 0 : static_cast<int64_t>(digit));
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int>(value);
}

std::string EncodeBase62(int value) {
  uint32_t n = value > 0 ? static_cast<uint32_t>(value) : 0;
  std::string out;
  do {
    out.insert(out.begin(), kBase62Digits[n % 62]);
    n /= 62;
  } while (n);
  if (out.size() < 2) out.insert(out.begin(), '0');
  return out;
}

std::string MakeNaviLinkText(std::string_view payload, bool brackets) {
  const size_t close = payload.find(kNaviClose);
  if (close == std::string_view::npos || close < 4) return std::string(payload);
  const int x = DecodeBase62(payload.substr(close - 4, 2));
  const int y = DecodeBase62(payload.substr(close - 2, 2));
  std::string_view name = payload.substr(0, close - 4);
  if (name.starts_with(kNaviOpen)) name.remove_prefix(kNaviOpen.size());
  const std::string nameText(name);
  char buf[64];
  std::string out;
  if (x > 999 && y > 999) {
    out = brackets ? "<" + nameText + ">" : nameText;
  } else {
    std::snprintf(buf, sizeof buf, " %d,%d", x, y);
    out = (brackets ? "<" : "") + nameText + buf + (brackets ? ">" : "");
  }
  return out;
}

std::string ExpandNaviLinks(std::string_view text) {
  return RewriteTagSpans(text, kNaviOpen, kNaviClose, [](std::string& out, std::string_view, std::string_view span) {
    out += MakeNaviLinkText(span, true);
  });
}

namespace {
std::string (*g_chatTextConverter)(std::string_view text) = nullptr;
}  // namespace

void SetChatTextConverter(std::string (*convert)(std::string_view text)) { g_chatTextConverter = convert; }
bool HasChatTextConverter() { return g_chatTextConverter != nullptr; }
std::string ConvertChatText(std::string_view text) {
  return g_chatTextConverter ? g_chatTextConverter(text) : std::string(text);
}

std::string ExtractNaviLink(std::string_view text) {
  const size_t open = text.find(kNaviOpen);
  if (open == std::string_view::npos) return std::string(text);
  const size_t close = text.find(kNaviClose, open + kNaviOpen.size());
  if (close == std::string_view::npos) return std::string(text.substr(open));
  return std::string(text.substr(open, close + kNaviClose.size() - open));
}

std::string StripTagPair(std::string_view text, std::string_view openTag, std::string_view closeTag) {
  if (openTag.empty() || closeTag.empty()) return std::string(text);
  return RewriteTagSpans(text, openTag, closeTag,
                         [](std::string& out, std::string_view inner, std::string_view) { out.append(inner); });
}

std::string RemoveInfoSpans(std::string_view text) {
  return RewriteTagSpans(text, kInfoOpen, kInfoClose, [](std::string&, std::string_view, std::string_view) {});
}

void CollectTagSpans(std::string_view text, std::string_view openTag, std::string_view closeTag,
                     std::vector<TagSpanRecord>& out) {
  if (openTag.empty() || closeTag.empty()) return;
  int shown = 0;
  size_t pos = 0;
  for (;;) {
    const size_t open = text.find(openTag, pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find(closeTag, open + openTag.size());
    if (close == std::string_view::npos) break;
    shown += CountChars(RemoveInfoSpans(text.substr(pos, open - pos)));
    const std::string_view contents = text.substr(open + openTag.size(), close - open - openTag.size());
    TagSpanRecord record;
    record.position = shown;
    const size_t info = contents.find(kInfoOpen);
    if (info == std::string_view::npos) {
      record.display = std::string(contents);
    } else {
      record.display = std::string(contents.substr(0, info));
      const std::string_view after = contents.substr(info + kInfoOpen.size());
      record.payload = std::string(after.substr(0, after.find(kInfoClose)));
    }
    shown += CountChars(record.display);
    out.push_back(std::move(record));
    pos = close + closeTag.size();
  }
}

NoReplyTag ParseNoReplyTag(std::string_view text) {
  NoReplyTag result;
  size_t pos = 0;
  for (;;) {
    const size_t tag = text.find("<NR>", pos);
    if (tag == std::string_view::npos) break;
    result.found = true;
    result.text.append(text.substr(pos, tag - pos));
    pos = tag + 4;
  }
  result.text.append(text.substr(pos));
  return result;
}

bool ParseItemIdLine(std::string_view text, int* itemId, size_t* consumed) {
  if (!text.starts_with(kItemLinePrefix)) return false;
  size_t run = 0;
  while (run < 9 && kItemLinePrefix.size() + run < text.size() && IsHexDigit(text[kItemLinePrefix.size() + run])) ++run;
  if (run == 0) return false;
  int id = 0;
  for (size_t i = 0; i < run; ++i) {
    const char c = text[kItemLinePrefix.size() + i];
    if (c < '0' || c > '9') break;
    id = id * 10 + (c - '0');  // nine digits stay below INT32_MAX
  }
  if (itemId) *itemId = id;
  if (consumed) *consumed = kItemLinePrefix.size() + run;
  return true;
}

void SetItemNameResolver(ItemNameResolver resolver) { g_itemNameResolver = resolver; }
ItemNameResolver GetItemNameResolver() { return g_itemNameResolver; }

void SplitTextLines(std::string_view text, std::vector<std::string>& lines, int width) {
  const int codePage = plat::GetServiceCodePage();
  std::string line;
  bool atStart = true;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      atStart = true;
      ++pos;
      continue;
    }
    if (c == '\r' || (atStart && c == ' ')) {
      ++pos;
      continue;
    }
    const size_t limit = static_cast<size_t>(width > 0 ? width : 0);
    if (static_cast<unsigned char>(c) < 0x80) {
      // A run of single-byte characters (a byte below 0x80 is a character of
      // its own in every code page) up to the next break or the line's end;
      // an empty line takes one character whatever the width.
      if (!line.empty() && line.size() >= limit) {
        lines.push_back(std::move(line));
        line.clear();
        atStart = true;
        continue;
      }
      const size_t room = line.empty() ? std::max<size_t>(limit, 1) : limit - line.size();
      size_t runEnd = pos + 1;
      while (runEnd < text.size() && runEnd - pos < room && static_cast<unsigned char>(text[runEnd]) < 0x80 &&
             text[runEnd] != '\n' && text[runEnd] != '\r')
        ++runEnd;
      line.append(text.substr(pos, runEnd - pos));
      atStart = false;
      pos = runEnd;
      continue;
    }
    const size_t next = plat::NextCharPos(codePage, text, pos);
    if (!line.empty() && line.size() + (next - pos) > limit) {
      lines.push_back(std::move(line));
      line.clear();
      atStart = true;
      continue;
    }
    line.append(text.substr(pos, next - pos));
    atStart = false;
    pos = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

void SplitTextLinesEx(std::string_view text, std::vector<std::string>& lines, int width, bool crBreaks) {
  const int codePage = plat::GetServiceCodePage();
  const size_t limit = width > 0 ? static_cast<size_t>(width) : 0;
  std::string line;
  size_t used = 0;  // bytes of the line that take room (colour codes do not)
  bool atStart = true;
  auto endLine = [&] {
    lines.push_back(std::move(line));
    line.clear();
    used = 0;
    atStart = true;
  };
  const char* const base = text.data();
  const char* const end = base + text.size();
  size_t pos = 0;
  while (pos < text.size()) {
    if (IsColorCodeAt(base + pos, end)) {
      // A code after a full line belongs to the next one, where it takes effect.
      if (used && used >= limit) endLine();
      line.append(text.substr(pos, 7));
      pos += 7;
      continue;
    }
    int itemId = 0;
    size_t consumed = 0;
    if (ParseItemIdLine(text.substr(pos), &itemId, &consumed)) {
      if (used) endLine();
      line = g_itemNameResolver ? g_itemNameResolver(itemId) : std::to_string(itemId);
      endLine();
      pos += consumed;
      continue;
    }
    const char c = text[pos];
    if (c == '\r') {
      ++pos;
      if (crBreaks) {
        endLine();
        while (pos < text.size() && text[pos] == '\n') ++pos;
      }
      continue;
    }
    if (c == '\n') {
      endLine();
      ++pos;
      continue;
    }
    if (atStart && (c == ' ' || c == ']')) {
      ++pos;
      continue;
    }
    if (c == '[' && used) {
      const size_t close = text.find(']', pos);
      if (close != std::string_view::npos) {
        const size_t runLength = close + 1 - pos;
        // A run longer than a whole line is split like any other text.
        if (used + runLength > limit && runLength <= limit) {
          endLine();
          continue;
        }
      }
    }
    const size_t next = plat::NextCharPos(codePage, text, pos);
    if (used && used + (next - pos) > limit) {
      endLine();
      continue;
    }
    line.append(text.substr(pos, next - pos));
    used += next - pos;
    atStart = false;
    pos = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}
