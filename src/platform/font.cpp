#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SIZES_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace plat {

namespace {

constexpr const char* kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* kNanumBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
constexpr const char* kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kLiberationBold = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct FaceFiles {
  const char* name;  // lower-case UTF-8
  const char* regular;
  const char* bold;
};

// The faces the game asks for, by native and by fallback name.
constexpr FaceFiles kFaceTable[] = {
    {"\xea\xb5\xb4\xeb\xa6\xbc", kNanum, kNanumBold},  // 굴림
    {"gulim", kNanum, kNanumBold},
    {"nanumgothic", kNanum, kNanumBold},
    {"arial", kLiberation, kLiberationBold},
    {"liberation sans", kLiberation, kLiberationBold},
    {"tahoma", kDejaVu, kDejaVuBold},
    {"verdana", kDejaVu, kDejaVuBold},
    {"ms gothic", kDejaVu, kDejaVuBold},
    {"\xef\xbc\xad\xef\xbc\xb3 \xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf", kDejaVu,
     kDejaVuBold},  // ＭＳ Ｐゴシック
    {"simsun", kDejaVu, kDejaVuBold},
    {"\xe5\xae\x8b\xe4\xbd\x93", kDejaVu, kDejaVuBold},  // 宋体
    {"mingliu", kDejaVu, kDejaVuBold},
    {"\xe7\xb4\xb0\xe6\x98\x8e\xe9\xab\x94", kDejaVu, kDejaVuBold},  // 細明體
    {"dejavu sans", kDejaVu, kDejaVuBold},
};

std::string LowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

const FaceFiles* FindTableFace(std::string_view name) {
  const std::string lower = LowerAscii(name);
  for (const FaceFiles& f : kFaceTable)
    if (lower == f.name) return &f;
  return nullptr;
}

// The FreeType library and the opened faces, for the whole process. Faces are
// shared by every font of every size: each font has its own FT_Size.
struct FontSystem {
  FT_Library library = nullptr;
  std::map<std::string, FT_Face> fileFaces;
  struct MemoryFont {
    std::vector<uint8_t> data;  // FreeType reads it for the face's lifetime
    FT_Face face = nullptr;
  };
  std::map<std::string, std::unique_ptr<MemoryFont>> memoryFonts;  // by lower-case name
  uint64_t version = 0;

  FontSystem() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
  }
  ~FontSystem() {
    for (auto& [path, face] : fileFaces) FT_Done_Face(face);
    for (auto& [name, font] : memoryFonts) FT_Done_Face(font->face);
    if (library) FT_Done_FreeType(library);
  }
  FT_Face FileFace(const char* path) {
    auto it = fileFaces.find(path);
    if (it != fileFaces.end()) return it->second;
    FT_Face face = nullptr;
    if (!library || FT_New_Face(library, path, 0, &face) != 0) face = nullptr;
    fileFaces.emplace(path, face);  // a missing file is remembered as null
    return face;
  }
};

// Created on the first font request and never destroyed: the faces are a
// process-wide cache of the platform layer, and fonts kept in other static
// caches may be released after every static destructor of this file ran.
FontSystem& System() {
  static FontSystem* system = new FontSystem;
  return *system;
}

}  // namespace

bool HasFontFamily(std::string_view faceName) {
  if (FindTableFace(faceName)) return true;
  return System().memoryFonts.count(LowerAscii(faceName)) != 0;
}

bool RegisterMemoryFont(std::string_view familyName, std::vector<uint8_t> ttf) {
  FontSystem& sys = System();
  if (!sys.library || ttf.empty()) return false;
  auto font = std::make_unique<FontSystem::MemoryFont>();
  font->data = std::move(ttf);
  if (FT_New_Memory_Face(sys.library, font->data.data(), static_cast<FT_Long>(font->data.size()), 0, &font->face) != 0)
    return false;
  auto& slot = sys.memoryFonts[LowerAscii(familyName)];
  if (slot) FT_Done_Face(slot->face);
  slot = std::move(font);
  ++sys.version;
  return true;
}

void ClearMemoryFonts() {
  for (auto& [name, font] : System().memoryFonts) FT_Done_Face(font->face);
  System().memoryFonts.clear();
  ++System().version;
}

uint64_t GetFontsVersion() { return System().version; }

struct Font::Impl {
  struct SizedFace {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool embolden = false;
  };
  struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> mask;  // width x height, 1 = ink
  };

  std::vector<SizedFace> faces;                 // primary first, then the fallbacks
  std::unordered_map<char32_t, Glyph> glyphs;   // references stay valid as it grows
  std::array<const Glyph*, 128> asciiGlyphs{};  // the hot ones, without hashing

  ~Impl() {
    for (SizedFace& f : faces)
      if (f.size) FT_Done_Size(f.size);
  }

  const Glyph& GetGlyph(char32_t c) {
    if (c < asciiGlyphs.size()) {
      if (!asciiGlyphs[c]) asciiGlyphs[c] = &LoadGlyph(c);
      return *asciiGlyphs[c];
    }
    return LoadGlyph(c);
  }
  const Glyph& LoadGlyph(char32_t c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph& g = glyphs[c];
    SizedFace* use = &faces.front();
    FT_UInt index = 0;
    for (SizedFace& f : faces) {
      index = FT_Get_Char_Index(f.face, c);
      if (index != 0) {
        use = &f;
        break;
      }
    }
    FT_Activate_Size(use->size);
    if (FT_Load_Glyph(use->face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = use->face->glyph;
    int extra = 0;
    if (use->embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
      FT_Outline_EmboldenXY(&slot->outline, 64, 0);
      extra = 1;
    }
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6) + extra;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.mask.assign(static_cast<size_t>(g.width) * g.height, 0);
    for (int row = 0; row < g.height; ++row) {
      const uint8_t* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
      for (int col = 0; col < g.width; ++col)
        g.mask[static_cast<size_t>(row) * g.width + col] = (src[col >> 3] >> (7 - (col & 7))) & 1;
    }
    return g;
  }
};

Font::Font(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Font::~Font() = default;

std::unique_ptr<Font> Font::Create(std::string_view faceName, int height, bool bold) {
  FontSystem& sys = System();
  if (!sys.library) return nullptr;
  if (height == 0) height = 12;
  // Heights can come from the server (a coloured broadcast says its own).
  // A glyph's mask takes a byte a pixel, so a height of 30,000 would make
  // about a gigabyte a glyph and take seconds to render: no text is drawn
  // taller than a screen, and heights beyond this one draw at it.
  height = std::clamp(height, -kMaxHeight, kMaxHeight);
  auto impl = std::make_unique<Impl>();
  auto add = [&](FT_Face face, bool embolden) {
    if (!face) return;
    for (const Impl::SizedFace& f : impl->faces)
      if (f.face == face) return;
    Impl::SizedFace sized{face, nullptr, embolden};
    if (FT_New_Size(face, &sized.size) != 0) return;
    impl->faces.push_back(sized);
  };
  if (const FaceFiles* table = FindTableFace(faceName)) {
    FT_Face boldFace = bold ? sys.FileFace(table->bold) : nullptr;
    if (boldFace)
      add(boldFace, false);
    else
      add(sys.FileFace(table->regular), bold);
  } else if (auto it = sys.memoryFonts.find(LowerAscii(faceName)); it != sys.memoryFonts.end()) {
    add(it->second->face, bold);
  }
  // Fallbacks for glyphs the face lacks (Hangul in a Latin face and the reverse).
  if (bold) {
    FT_Face nb = sys.FileFace(kNanumBold);
    FT_Face db = sys.FileFace(kDejaVuBold);
    add(nb ? nb : sys.FileFace(kNanum), nb == nullptr);
    add(db ? db : sys.FileFace(kDejaVu), db == nullptr);
  } else {
    add(sys.FileFace(kDejaVu), false);
    add(sys.FileFace(kNanum), false);
  }
  if (impl->faces.empty()) return nullptr;

  // The primary face's Windows ascent and descent give the cell.
  FT_Face primary = impl->faces.front().face;
  double asc = primary->ascender, desc = -primary->descender;
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(primary, FT_SFNT_OS2));
      os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    asc = os2->usWinAscent;
    desc = os2->usWinDescent;
  }
  if (asc + desc <= 0) {
    asc = primary->units_per_EM * 0.8;
    desc = primary->units_per_EM * 0.2;
  }
  const double upem = primary->units_per_EM > 0 ? primary->units_per_EM : 1000;
  double ppem;
  int ascent, cell;
  if (height > 0) {
    ppem = height * upem / (asc + desc);
    ascent = static_cast<int>(std::lround(height * asc / (asc + desc)));
    cell = height;
  } else {
    ppem = -static_cast<double>(height);
    ascent = static_cast<int>(std::lround(asc * ppem / upem));
    cell = ascent + static_cast<int>(std::lround(desc * ppem / upem));
  }
  const FT_F26Dot6 size26 = std::max<FT_F26Dot6>(64, std::lround(ppem * 64));
  for (Impl::SizedFace& f : impl->faces) {
    FT_Activate_Size(f.size);
    FT_Set_Char_Size(f.face, 0, size26, 72, 72);
  }
  std::unique_ptr<Font> font(new Font(std::move(impl)));
  font->m_ascent = ascent;
  font->m_cellHeight = cell;
  return font;
}

void Font::Measure(std::u32string_view text, int* width, int* height) {
  int w = 0;
  for (char32_t c : text) w += m_impl->GetGlyph(c).advance;
  if (width) *width = text.empty() ? 0 : w;
  if (height) *height = text.empty() ? 0 : m_cellHeight;
}

int Font::Draw(const FontCanvas& canvas, int x, int y, std::u32string_view text, uint32_t argb) {
  int pen = 0;
  for (char32_t c : text) {
    const Impl::Glyph& g = m_impl->GetGlyph(c);
    const int gx = x + pen + g.left;
    const int gy = y + m_ascent - g.top;
    pen += g.advance;
    if (!canvas.pixels) continue;
    const int r0 = std::max(0, -gy), r1 = std::min(g.height, canvas.height - gy);
    const int c0 = std::max(0, -gx), c1 = std::min(g.width, canvas.width - gx);
    for (int row = r0; row < r1; ++row) {
      const uint8_t* m = g.mask.data() + static_cast<size_t>(row) * g.width;
      uint32_t* out = canvas.pixels + static_cast<ptrdiff_t>(gy + row) * canvas.pitch + gx;
      for (int col = c0; col < c1; ++col)
        if (m[col]) out[col] = argb;
    }
  }
  return pen;
}

std::u32string Utf8ToCodePoints(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const uint8_t b = static_cast<uint8_t>(s[i]);
    int n = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (n < 0 || i + n >= s.size() + (n == 0 ? 1 : 0)) {
      if (n == 0) {
        out.push_back(b);
        ++i;
        continue;
      }
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t c = n == 0 ? b : b & (0x3F >> n);
    bool ok = true;
    for (int k = 1; k <= n; ++k) {
      const uint8_t t = static_cast<uint8_t>(s[i + k]);
      if ((t & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = c << 6 | (t & 0x3F);
    }
    if (!ok || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(c);
    i += n + 1;
  }
  return out;
}

}  // namespace plat
