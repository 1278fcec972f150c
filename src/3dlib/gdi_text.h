#pragma once
// Text on drawing contexts. CDCText is the short-lived text object of one
// drawing job: it takes a context's canvas, picks a font by kind, height and
// weight, and draws or measures narrow text in the service code page. A
// "|hh" charset marker switches the character set in mid-text while
// multi-language text is on. Text is converted per part with the code page
// of its character set; bad bytes become U+FFFD and nothing past the given
// length is read. Fonts live in a process-wide cache (CFontCache) keyed by
// kind, height, character set and weight. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "3dlib/dc.h"

namespace plat {
class Font;
}

struct CTextSize {
  int cx = 0;
  int cy = 0;
};

// The GDI character set of font kinds 0 to 11 (kinds 20 to 28 use kind 0's).
int GetFontKindCharset(int fontKind);
// GDI character set to code page; a set without a code page of its own
// (the default set 1 among them) converts with 1252.
int CharsetToCodePageForText(int charset);
// The user's primary Windows language id (31 = Turkish) that the default
// font choice looks at, as the current input-language object records it. The
// window system installs the reader; without one the language counts as none.
using TextUserLanguageReader = int (*)();
void SetTextUserLanguageReader(TextUserLanguageReader reader);
TextUserLanguageReader GetTextUserLanguageReader();

// Index of the first complete "|hh" marker inside text[0, length) while
// multi-language text is on; length otherwise or when there is none.
int FindCharsetMarker(const char* text, int length);
// True when multi-language text is off and the text starts with a marker.
bool StartsWithCharsetMarker(const char* text);
// A caret and six hexadecimal digits before end.
bool IsHexColorCode(const char* text, const char* end);

class CFontCache {
 public:
  // The font for the key, made on first use; null only when no face opens.
  static plat::Font* GetFont(int fontKind, int height, int charset, bool bold);
  // Deletes every cached font (program exit, tests).
  static void Clear();
  static size_t Count();
  // The face the kind maps to: its native face when we have it, else its
  // fallback face, else empty (the default face). UTF-8.
  static std::string GetFaceName(int fontKind);
};

class CDCText {
 public:
  explicit CDCText(CDC* dc);
  ~CDCText();
  CDCText(const CDCText&) = delete;
  CDCText& operator=(const CDCText&) = delete;

  void SetFont(int fontKind, int height, bool bold);
  void SetTextColor(uint32_t colour) { m_textColor = colour; }  // GDI order
  void SetBkColor(uint32_t colour) { m_bkColor = colour; }
  void SetBkMode(int mode) { m_bkMode = mode; }  // 1 transparent, 2 opaque

  void TextOut(int x, int y, const char* text, int length);
  CTextSize GetTextExtent(const char* text, int length);
  void TextOutRun(int x, int y, const char* text, int length);
  void TextOutPart(int x, int y, const char* text, int length, int charset);
  CTextSize GetTextExtentPart(const char* text, int length, int charset);

  int GetFontKind() const { return m_fontKind; }
  int GetHeight() const { return m_height; }
  int GetCharset() const { return m_charset; }

 private:
  std::u32string Convert(const char* text, int length, int charset) const;

  CDC* m_dc;
  CDCTarget m_target;
  bool m_hasDC = false;
  int m_fontKind = 0;
  int m_height = 12;
  int m_charset = 129;
  bool m_bold = false;
  uint32_t m_textColor = 0;
  uint32_t m_bkColor = 0xFFFFFF;
  int m_bkMode = 1;
};
