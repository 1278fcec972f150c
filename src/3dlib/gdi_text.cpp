#include "3dlib/gdi_text.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>

#include "app/colour.h"
#include "app/globals.h"
#include "platform/codepage.h"
#include "platform/font.h"

namespace {

struct FontKindFaces {
  const char* native;  // UTF-8 (the game's own bytes are in the kind's code page)
  const char* fallback;
  int charset;
};

constexpr FontKindFaces kFontKinds[12] = {
    {"\xea\xb5\xb4\xeb\xa6\xbc", "Gulim", 129},  // 굴림
    {"Arial", "Arial", 0},
    {"\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf", "MS Gothic", 128},
    {"\xe5\xae\x8b\xe4\xbd\x93", "SimSun", 134},
    {"\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", "MingLiU", 136},
    {"Tahoma", "Tahoma", 222},
    {"Arial", "Arial", 162},
    {"Verdana", "Verdana", 0},
    {"Verdana", "Verdana", 0},
    {"Arial", "Arial", 204},
    {"Arial", "Arial", 163},
    {"Tahoma", "Tahoma", 178},
};

constexpr const char* kEmbeddedFaces[9] = {"RixSquirrel_10.eot", "RixLoveangel_10.eot", "RixNHCgogo_10.eot",
                                           "RixDiary_10.eot",    "RixMiniHeart_10.eot", "RixFreshman_10.eot",
                                           "RixKid_10.eot",      "RixMagic_10.eot",     "RixJJangu_10.eot"};

bool IsEmbeddedKind(int kind) { return kind >= 20 && kind <= 28; }

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
int HexValue(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }

TextUserLanguageReader g_textUserLanguage = nullptr;

struct FontCacheEntry {
  int kind, height, charset;
  bool bold;
  std::unique_ptr<plat::Font> font;
};

// Process-wide font cache; fonts live until program exit or Clear().
std::vector<FontCacheEntry>& FontEntries() {
  static std::vector<FontCacheEntry> entries;
  return entries;
}

}  // namespace

int GetFontKindCharset(int fontKind) {
  if (fontKind >= 0 && fontKind < 12) return kFontKinds[fontKind].charset;
  if (IsEmbeddedKind(fontKind)) return 129;
  return 1;
}

int CharsetToCodePageForText(int charset) {
  switch (charset) {
    case 128:
      return 932;
    case 129:
      return 949;
    case 134:
      return 936;
    case 136:
      return 950;
    case 161:
      return 1253;
    case 162:
      return 1254;
    case 163:
      return 1258;
    case 177:
      return 1255;
    case 178:
      return 1256;
    case 186:
      return 1257;
    case 204:
      return 1251;
    case 222:
      return 874;
    case 238:
      return 1250;
    default:
      return 1252;
  }
}

void SetTextUserLanguageReader(TextUserLanguageReader reader) { g_textUserLanguage = reader; }
TextUserLanguageReader GetTextUserLanguageReader() { return g_textUserLanguage; }

int FindCharsetMarker(const char* text, int length) {
  if (!g_multiLanguageText || !text || length <= 0) return length;
  const int n = static_cast<int>(strnlen(text, static_cast<size_t>(length))) - 2;
  for (int i = 0; i < n; ++i)
    if (text[i] == '|' && IsHex(text[i + 1]) && IsHex(text[i + 2])) return i;
  return length;
}

bool StartsWithCharsetMarker(const char* text) {
  if (g_multiLanguageText || !text) return false;
  return text[0] == '|' && IsHex(text[1]) && text[1] != 0 && IsHex(text[2]);
}

bool IsHexColorCode(const char* text, const char* end) {
  if (!text || !end || end - text < 7 || text[0] != '^') return false;
  for (int i = 1; i <= 6; ++i)
    if (!IsHex(text[i])) return false;
  return true;
}

// --- CFontCache ------------------------------------------------------------------

std::string CFontCache::GetFaceName(int fontKind) {
  if (IsEmbeddedKind(fontKind)) return kEmbeddedFaces[fontKind - 20];
  if (fontKind < 0 || fontKind >= 12) return {};
  if (plat::HasFontFamily(kFontKinds[fontKind].native)) return kFontKinds[fontKind].native;
  if (plat::HasFontFamily(kFontKinds[fontKind].fallback)) return kFontKinds[fontKind].fallback;
  return {};
}

plat::Font* CFontCache::GetFont(int fontKind, int height, int charset, bool bold) {
  // Every height past the largest draws alike: one font for them all, not
  // one kept for each height a server names.
  height = std::clamp(height, -plat::Font::kMaxHeight, plat::Font::kMaxHeight);
  auto& entries = FontEntries();
  for (FontCacheEntry& e : entries)
    if (e.kind == fontKind && e.height == height && e.charset == charset && e.bold == bold) return e.font.get();
  std::unique_ptr<plat::Font> font = IsEmbeddedKind(fontKind) ? plat::Font::Create(GetFaceName(fontKind), -13, false)
                                                              : plat::Font::Create(GetFaceName(fontKind), height, bold);
  if (!font) return nullptr;
  plat::Font* result = font.get();
  entries.push_back({fontKind, height, charset, bold, std::move(font)});
  std::stable_sort(entries.begin(), entries.end(), [](const FontCacheEntry& a, const FontCacheEntry& b) {
    return std::tie(a.kind, a.height, a.charset) < std::tie(b.kind, b.height, b.charset);
  });
  return result;
}

void CFontCache::Clear() { FontEntries().clear(); }
size_t CFontCache::Count() { return FontEntries().size(); }

// --- CDCText -----------------------------------------------------------------------

CDCText::CDCText(CDC* dc) : m_dc(dc) {
  if (m_dc) m_hasDC = m_dc->GetDC(&m_target);
}

CDCText::~CDCText() {
  if (m_dc && m_hasDC) m_dc->ReleaseDC(m_target);
}

void CDCText::SetFont(int fontKind, int height, bool bold) {
  if (fontKind == 0) {
    const int st = g_serviceType;
    const bool turkish = g_textUserLanguage && g_textUserLanguage() == 31;
    switch (g_languageGroup) {
      case 1:
        fontKind = st == 6 ? 8 : st == 14 ? 9 : turkish ? 6 : 1;
        height += st == 6 ? 2 : 3;
        break;
      case 2:
        fontKind = 2;
        break;
      case 3:
        fontKind = 3;
        break;
      case 4:
        fontKind = 4;
        break;
      case 5:
        fontKind = 5;
        height += 3;
        break;
      case 6:
        fontKind = (st == 18 && turkish) ? 6 : 7;
        height += (fontKind == 7 && (st == 12 || st == 18)) ? 1 : 3;
        break;
      case 7:
        fontKind = 10;
        height += 3;
        break;
      case 11:
        fontKind = 11;
        height += 3;
        break;
      default:
        fontKind = 0;
        break;
    }
  }
  m_fontKind = fontKind;
  m_height = height;
  m_bold = bold;
  m_charset = (IsEmbeddedKind(fontKind) && g_languageGroup == 0) ? 129 : GetFontKindCharset(fontKind);
}

std::u32string CDCText::Convert(const char* text, int length, int charset) const {
  // Only the given bytes are read; a NUL ends the text early.
  const size_t n = strnlen(text, static_cast<size_t>(length));
  return plat::Utf8ToCodePoints(plat::ToUtf8(std::string_view(text, n), CharsetToCodePageForText(charset)));
}

void CDCText::TextOut(int x, int y, const char* text, int length) {
  if (!text || length <= 0) return;
  if (!g_multiLanguageText) {
    TextOutRun(x, y, text, length);
    return;
  }
  int charset = m_charset;
  int pos = 0;
  while (pos < length) {
    const int m = pos + FindCharsetMarker(text + pos, length - pos);
    if (m > pos) {
      TextOutPart(x, y, text + pos, m - pos, charset);
      // Each part is measured in the character set it was drawn in: read in
      // the text object's own set, a part's bytes decode to other characters
      // and the next part would overlap it or leave a gap.
      x += GetTextExtentPart(text + pos, m - pos, charset).cx;
    }
    if (m >= length) break;
    charset = HexValue(text[m + 1]) * 16 + HexValue(text[m + 2]);
    pos = m + 3;
  }
}

void CDCText::TextOutRun(int x, int y, const char* text, int length) {
  const int m = FindCharsetMarker(text, length);
  TextOutPart(x, y, text, m, m_charset);
  if (m < length) {
    const int w = GetTextExtentPart(text, m, m_charset).cx;
    TextOutPart(x + w, y, text + m + 3, length - m - 3, HexValue(text[m + 1]) * 16 + HexValue(text[m + 2]));
  }
}

CTextSize CDCText::GetTextExtent(const char* text, int length) {
  if (!text || length <= 0) return {};
  const int m = FindCharsetMarker(text, length);
  CTextSize size = GetTextExtentPart(text, m, m_charset);
  if (m < length) {
    const CTextSize rest =
        GetTextExtentPart(text + m + 3, length - m - 3, HexValue(text[m + 1]) * 16 + HexValue(text[m + 2]));
    size.cx += rest.cx;
    size.cy = std::max(size.cy, rest.cy);
  }
  return size;
}

void CDCText::TextOutPart(int x, int y, const char* text, int length, int charset) {
  if (!text || length <= 0 || !m_hasDC) return;
  plat::Font* font = CFontCache::GetFont(m_fontKind, m_height, charset, m_bold);
  if (!font) return;
  const std::u32string wide = Convert(text, length, charset);
  if (m_bkMode == 2) {
    int w = 0, h = 0;
    font->Measure(wide, &w, &h);
    const uint32_t bk = 0xFF000000u | SwapRedBlue(m_bkColor & 0xFFFFFFu);
    for (int row = std::max(0, y); row < std::min(m_target.height, y + h); ++row)
      for (int col = std::max(0, x); col < std::min(m_target.width, x + w); ++col)
        m_target.pixels[static_cast<size_t>(row) * m_target.pitch + col] = bk;
  }
  const uint32_t argb = 0xFF000000u | SwapRedBlue(m_textColor & 0xFFFFFFu);
  font->Draw(m_target, x, y, wide, argb);
}

CTextSize CDCText::GetTextExtentPart(const char* text, int length, int charset) {
  if (!text || length <= 0) return {};
  plat::Font* font = CFontCache::GetFont(m_fontKind, m_height, charset, m_bold);
  if (!font) return {};
  CTextSize size;
  font->Measure(Convert(text, length, charset), &size.cx, &size.cy);
  return size;
}
