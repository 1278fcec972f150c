#include "ui/ui_window.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "app/mode.h"
#include "platform/codepage.h"
#include "ui/markup.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_mgr.h"

namespace {

UIWindowHost g_uiWindowHost;  // per process, set at start-up

constexpr int kModeMsgEndDrag = 18;

// Sizes measured in the chat font (face 0, height 12, not bold), kept while
// the text engine, its glyphs and the code page stay the same: the widths of
// single characters for wrapping, and the sizes of whole texts that were
// measured lately. Chat lines reach several boxes that wrap and measure the
// same texts; measuring them again each time was most of the cost of routing
// chat. Main thread only.
struct WrapWidths {
  static constexpr size_t kMaxTexts = 4096;  // then forgotten all at once
  static constexpr size_t kMaxTextBytes = 512;
  bool valid = false;
  uint64_t engineSerial = 0;
  uint64_t glyphVersion = 0;
  int codePage = 0;
  std::array<int, 256> singles{};
  // The widths in singles of the bytes that a run of plain characters takes
  // (below 0x80 and none of ^ CR LF [) once measured; kRunStop for every
  // other byte, so that a run stops at one test.
  static constexpr int kRunStop = -1;
  std::array<int, 256> runs{};
  std::unordered_map<uint16_t, int> doubles;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::pair<int, int>, TextHash, std::equal_to<>> texts;
};
WrapWidths g_wrapWidths;

WrapWidths& CurrentWrapWidths(int codePage) {
  const UITextEngine* engine = GetUITextEngine();
  const uint64_t serial = GetUITextEngineSerial();
  const uint64_t version = engine ? engine->GetGlyphVersion() : 0;
  WrapWidths& w = g_wrapWidths;
  if (!w.valid || w.engineSerial != serial || w.glyphVersion != version || w.codePage != codePage) {
    w.valid = true;
    w.engineSerial = serial;
    w.glyphVersion = version;
    w.codePage = codePage;
    w.singles.fill(-1);
    w.runs.fill(WrapWidths::kRunStop);
    w.doubles.clear();
    w.texts.clear();
  }
  return w;
}

std::string_view Prefix(std::string_view text, int length) {
  if (length <= 0 || static_cast<size_t>(length) >= text.size()) return text;
  return text.substr(0, static_cast<size_t>(length));
}

void MeasureRuns(UITextEngine& engine, std::string_view text, int face, int height, bool bold, int* width,
                 int* textHeight) {
  ForEachCharsetRun(text, [&](std::string_view piece, int charset) {
    int w = 0, h = 0;
    engine.Measure(piece, UIFontSpec{face, height, bold, charset}, &w, &h);
    *width += w;
    *textHeight = std::max(*textHeight, h);
  });
}

void MeasureText(std::string_view text, int face, int height, bool bold, int* width, int* textHeight) {
  *width = 0;
  *textHeight = 0;
  UITextEngine* engine = GetUITextEngine();
  if (!engine) return;
  if (face != 0 || height != 12 || bold || text.size() < 2 || text.size() > WrapWidths::kMaxTextBytes) {
    MeasureRuns(*engine, text, face, height, bold, width, textHeight);
    return;
  }
  WrapWidths& known = CurrentWrapWidths(plat::GetServiceCodePage());
  const auto found = known.texts.find(text);
  if (found != known.texts.end()) {
    *width = found->second.first;
    *textHeight = found->second.second;
    return;
  }
  MeasureRuns(*engine, text, face, height, bold, width, textHeight);
  if (known.texts.size() >= WrapWidths::kMaxTexts) known.texts.clear();
  known.texts.emplace(std::string(text), std::make_pair(*width, *textHeight));
}

}  // namespace

void SetUIWindowHost(const UIWindowHost& host) { g_uiWindowHost = host; }
const UIWindowHost& GetUIWindowHost() { return g_uiWindowHost; }

UIWindow::UIWindow(int renderMode) : m_renderMode(renderMode) {}

UIWindow::~UIWindow() { DeleteAllChildren(); }

void UIWindow::Resize(int width, int height) {
  m_surface = std::make_unique<UISurface>(width, height);
  m_w = width;
  m_h = height;
  Invalidate();
}

void UIWindow::Move(int x, int y) {
  m_x = x;
  m_y = y;
}

void UIWindow::ClampPos() {
  const UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (!mgr) return;
  int originX = 0, originY = 0;  // the parent's corner on the screen
  if (m_parent) m_parent->LocalToScreen(&originX, &originY);
  int x = originX + m_x, y = originY + m_y;
  mgr->KeepOnScreen(&x, &y, m_w, m_h);
  // Through the window's own Move, so that what moves with it follows.
  if (x != originX + m_x || y != originY + m_y) Move(x - originX, y - originY);
}

void UIWindow::OnMouseShape(int x, int y) {
  if (g_uiWindowHost.getCurrentMode) {
    if (CMode* mode = g_uiWindowHost.getCurrentMode()) mode->SetCursor(0);
  }
}

intptr_t UIWindow::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if ((message == kMsgEnter || message == kMsgEscape) && m_parent) m_parent->SendMsg(this, message, 0, 0, 0, 0);
  return 0;
}

void UIWindow::Invalidate() {
  m_isDirty = true;
  if (m_parent && m_parent->m_renderMode == 1) m_parent->Invalidate();
}

void UIWindow::Draw(bool force) {
  if (!m_show) return;
  if (m_isDirty || force) {
    // A window that draws what it drew last frame keeps its pixels as they
    // are (see UISurface).
    if (m_surface) m_surface->BeginFrame();
    OnDraw();
    if (m_surface) m_surface->EndFrame();
    m_isDirty = false;
  }
  for (UIWindow* child : m_children) child->Draw(force);
}

bool UIWindow::HitTest(int x, int y) { return x >= 0 && y >= 0 && x < m_w && y < m_h; }

void UIWindow::Create(int width, int height) {
  m_surface = std::make_unique<UISurface>(width, height);
  m_w = width;
  m_h = height;
  Invalidate();
  OnCreate(width, height);
  OnCreate2(width, height);
}

void UIWindow::AddChild(UIWindow* child) {
  if (!child) return;
  child->m_parent = this;
  m_children.push_back(child);
}

void UIWindow::AddChildAtFront(UIWindow* child) {
  if (!child) return;
  child->m_parent = this;
  m_children.push_front(child);
}

void UIWindow::RemoveChild(UIWindow* child, bool destroy) {
  const auto it = std::find(m_children.begin(), m_children.end(), child);
  if (it == m_children.end()) return;
  m_children.erase(it);
  child->m_parent = nullptr;
  if (destroy) {
    if (g_uiWindowHost.forgetWindow) g_uiWindowHost.forgetWindow(child);
    delete child;
  }
}

void UIWindow::DeleteAllChildren() {
  // Unlink first, so a child's destructor never sees a half-emptied list.
  std::list<UIWindow*> children;
  children.swap(m_children);
  for (UIWindow* child : children) {
    if (g_uiWindowHost.forgetWindow) g_uiWindowHost.forgetWindow(child);
    delete child;
  }
}

void UIWindow::InvalidateAll() {
  Invalidate();
  for (UIWindow* child : m_children) {
    if (child->m_show) child->InvalidateAll();
  }
}

UIWindow* UIWindow::GetRootWindow() {
  UIWindow* window = this;
  while (window->m_parent) window = window->m_parent;
  return window;
}

void UIWindow::LocalToScreen(int* x, int* y) const {
  for (const UIWindow* window = this; window; window = window->m_parent) {
    if (x) *x += window->m_x;
    if (y) *y += window->m_y;
  }
}

void UIWindow::CancelDrag() {
  if (!g_uiWindowHost.getCurrentMode) return;
  if (CMode* mode = g_uiWindowHost.getCurrentMode()) mode->SendMsg(kModeMsgEndDrag);
}

void UIWindow::ClearDC(uint32_t colour) {
  if (m_surface) m_surface->FillArgb(0, 0, m_surface->GetWidth(), m_surface->GetHeight(), GdiToArgb(colour));
}

void UIWindow::FillRect(int x, int y, int width, int height, uint32_t colour) {
  if (!m_surface || width <= 0 || height <= 0) return;
  const int64_t right = std::min<int64_t>(int64_t{x} + width, m_w);
  const int64_t bottom = std::min<int64_t>(int64_t{y} + height, m_h);
  m_surface->FillArgb(std::max(x, 0), std::max(y, 0), static_cast<int>(right), static_cast<int>(bottom),
                      GdiToArgb(colour));
}

void UIWindow::ClearDCRect(uint32_t colour, int left, int top, int right, int bottom) {
  if (m_surface) m_surface->FillArgb(left, top, right, bottom, GdiToArgb(colour));
}

void UIWindow::DrawBox(int x, int y, int width, int height, uint32_t colour) {
  if (width <= 0 || height <= 0) return;
  FillRect(x, y, width, 1, colour);
  FillRect(x, y + height - 1, width, 1, colour);
  FillRect(x, y, 1, height, colour);
  FillRect(x + width - 1, y, 1, height, colour);
}

void UIWindow::DrawRoundBox(int x, int y, int width, int height, uint32_t colour) {
  if (width <= 2 || height <= 2) return;
  FillRect(x + 1, y, width - 2, 1, colour);
  FillRect(x + 1, y + height - 1, width - 2, 1, colour);
  FillRect(x, y + 1, 1, height - 2, colour);
  FillRect(x + width - 1, y + 1, 1, height - 2, colour);
}

void UIWindow::FillRoundBox(int x, int y, int width, int height, uint32_t colour) {
  if (width <= 2 || height <= 2) return;
  FillRect(x + 1, y + 1, width - 2, height - 2, colour);
  DrawRoundBox(x, y, width, height, colour);
}

void UIWindow::DrawBitmapTinted(int kind, int x, int y, const UIBitmapView* bitmap, bool colourKey) {
  if (!bitmap || !bitmap->pixels || bitmap->width <= 0 || bitmap->height <= 0) return;
  const size_t count = static_cast<size_t>(bitmap->width) * static_cast<size_t>(bitmap->height);
  std::vector<uint32_t> pixels(bitmap->pixels, bitmap->pixels + count);
  for (uint32_t& pixel : pixels) {
    if (pixel == kColorKey) continue;
    const uint32_t r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    uint32_t nr = r, ng = g, nb = b;
    if (kind == 0) {
      nr = ng = nb = std::max<uint32_t>((r + g + b) / 3, 120);
    } else if (kind == 1) {  // halfway to red
      nr = (r + 255) / 2;
      ng = g / 2;
      nb = b / 2;
    } else if (kind == 3) {  // halfway to blue
      nr = r / 2;
      ng = g / 2;
      nb = (b + 255) / 2;
    }
    pixel = (pixel & 0xFF000000u) | (nr << 16) | (ng << 8) | nb;
  }
  const UIBitmapView tinted{bitmap->width, bitmap->height, pixels.data()};
  DrawBitmap(x, y, &tinted, colourKey);
}

void UIWindow::DrawBitmap(int x, int y, const UIBitmapView* bitmap, bool colourKey) {
  if (m_surface && bitmap) m_surface->CopyBitmap(x, y, *bitmap, colourKey);
}

void UIWindow::DrawTextRun(int x, int y, std::string_view text, int face, int height, uint32_t colour, bool bold) {
  if (m_surface) m_surface->DrawText(x, y, text, face, height, colour, bold);
}

void UIWindow::TextOut(int x, int y, std::string_view text, int length, int face, int height, uint32_t colour,
                       bool bold) {
  DrawTextRun(x, y, Prefix(text, length), face, height, colour, bold);
}

void UIWindow::TextOutRightAligned(int x, int y, std::string_view text, int length, int face, int height,
                                   uint32_t colour, bool bold) {
  const std::string_view part = Prefix(text, length);
  DrawTextRun(x - GetTextWidth(part, 0, face, height, bold), y, part, face, height, colour, bold);
}

void UIWindow::TextOutCentered(int x, int y, std::string_view text, int width, int face, int height, uint32_t colour,
                               bool bold) {
  if (width > 0) x += static_cast<int>((width - GetTextWidth(text, 0, face, height, bold)) * 0.5);
  DrawTextRun(x, y, text, face, height, colour, bold);
}

void UIWindow::TextOutWithShadow(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t shadow,
                                 int face, int height, bool bold) {
  TextOut(x + 1, y + 1, text, length, face, height, shadow, bold);
  TextOut(x, y, text, length, face, height, colour, bold);
}

void UIWindow::TextOutWithOutline(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t outline,
                                  int face, int height, bool bold) {
  TextOut(x - 1, y, text, length, face, height, outline, bold);
  TextOut(x + 1, y, text, length, face, height, outline, bold);
  TextOut(x, y - 1, text, length, face, height, outline, bold);
  TextOut(x, y + 1, text, length, face, height, outline, bold);
  TextOut(x, y, text, length, face, height, colour, bold);
}

void UIWindow::TextOutWithColorCodes(int x, int y, std::string_view text, int length, uint32_t* colour, int face,
                                     int height) {
  DrawColorCodedText(x, y, text, length, colour, false, 0, face, height, false);
}

void UIWindow::TextOutWithColorCodesOutlined(int x, int y, std::string_view text, int length, uint32_t* colour,
                                             uint32_t outline, int face, int height, bool bold) {
  DrawColorCodedText(x, y, text, length, colour, true, outline, face, height, bold);
}

void UIWindow::DrawColorCodedText(int x, int y, std::string_view text, int length, uint32_t* colour, bool outlined,
                                  uint32_t outline, int face, int height, bool bold) {
  const std::string_view part = Prefix(text, length);
  uint32_t current = colour ? *colour : 0;
  const char* pos = part.data();
  const char* const end = part.data() + part.size();
  while (pos < end) {
    const char* code = FindColorCode(pos, end);
    const std::string_view piece(pos, static_cast<size_t>(code - pos));
    if (!piece.empty()) {
      if (outlined) {
        TextOut(x - 1, y, piece, 0, face, height, outline, bold);
        TextOut(x + 1, y, piece, 0, face, height, outline, bold);
        TextOut(x, y - 1, piece, 0, face, height, outline, bold);
        TextOut(x, y + 1, piece, 0, face, height, outline, bold);
      }
      TextOut(x, y, piece, 0, face, height, current, bold);
      x += GetTextWidth(piece, 0, face, height, bold);
    }
    pos = code < end ? ParseColorCode(code, end, &current) : end;
  }
  if (colour) *colour = current;
}

void UIWindow::DrawVerticalText(int x, int y, std::string_view text, int length, int face, int height,
                                uint32_t colour) {
  TextOutVerticalWithOutline(x, y, text, length, face, height, colour, 0);
}

void UIWindow::TextOutVerticalWithOutline(int x, int y, std::string_view text, int length, int face, int height,
                                          uint32_t colour, uint32_t outline) {
  const std::string_view part = Prefix(text, length);
  const int codePage = plat::GetServiceCodePage();
  int widest = 0;
  for (size_t pos = 0; pos < part.size();) {
    const size_t next = plat::NextCharPos(codePage, part, pos);
    widest = std::max(widest, GetTextWidth(part.substr(pos, next - pos), 0, face, height, false));
    pos = next;
  }
  for (size_t pos = 0; pos < part.size();) {
    const size_t next = plat::NextCharPos(codePage, part, pos);
    const std::string_view ch = part.substr(pos, next - pos);
    const int cx = x + (widest - GetTextWidth(ch, 0, face, height, false)) / 2;
    if (outline) {
      TextOutWithOutline(cx, y, ch, 0, colour, outline, face, height, false);
    } else {
      TextOut(cx, y, ch, 0, face, height, colour, false);
    }
    y += GetTextHeight(ch, 0, face, height, false);
    pos = next;
  }
}

int UIWindow::GetVerticalTextHeight(std::string_view text, int length, int face, int height, bool bold) {
  const std::string_view part = Prefix(text, length);
  const int codePage = plat::GetServiceCodePage();
  int total = 0;
  for (size_t pos = 0; pos < part.size();) {
    const size_t next = plat::NextCharPos(codePage, part, pos);
    total += GetTextHeight(part.substr(pos, next - pos), 0, face, height, bold);
    pos = next;
  }
  return total;
}

int UIWindow::GetTextWidth(std::string_view text, int length, int face, int height, bool bold) {
  int width = 0, textHeight = 0;
  MeasureText(Prefix(text, length), face, height, bold, &width, &textHeight);
  return width;
}

int UIWindow::GetTextHeight(std::string_view text, int length, int face, int height, bool bold) {
  int width = 0, textHeight = 0;
  MeasureText(Prefix(text, length), face, height, bold, &width, &textHeight);
  return textHeight;
}

namespace {

// WrapText's lines, each handed to emit(start, length) as a piece of text.
template <class Emit>
void WrapLines(std::string_view text, int width, Emit&& emit) {
  const int codePage = plat::GetServiceCodePage();
  const char* const base = text.data();
  const char* const end = base + text.size();
  // A line is always the text from lineStart to pos: colour codes stay in
  // it, and the line breaks that end lines are skipped between them.
  size_t lineStart = 0;
  int used = 0;
  bool hasChars = false;
  auto endLine = [&](size_t lineEnd) {
    emit(lineStart, lineEnd - lineStart);
    used = 0;
    hasChars = false;
  };
  // Lines repeat their characters: each is measured once while the font
  // stays the same (see CurrentWrapWidths).
  WrapWidths& known = CurrentWrapWidths(codePage);
  auto CharWidth = [&](std::string_view ch) {
    if (ch.size() == 1) {
      int& width = known.singles[static_cast<unsigned char>(ch[0])];
      if (width < 0) width = UIWindow::GetTextWidth(ch, 0, 0, 12, false);
      return width;
    }
    if (ch.size() != 2) return UIWindow::GetTextWidth(ch, 0, 0, 12, false);
    const auto key = static_cast<uint16_t>(static_cast<unsigned char>(ch[0]) << 8 | static_cast<unsigned char>(ch[1]));
    const auto found = known.doubles.find(key);
    if (found != known.doubles.end()) return found->second;
    const int width = UIWindow::GetTextWidth(ch, 0, 0, 12, false);
    known.doubles.emplace(key, width);
    return width;
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80 && c != '^' && c != '\r' && c != '\n' && c != '[') {
      // The common case first: a run of bytes below 0x80 (each a character
      // of its own in every code page) with nothing special among them.
      int& first = known.singles[byte];
      if (first < 0) {
        first = UIWindow::GetTextWidth(text.substr(pos, 1), 0, 0, 12, false);
        known.runs[byte] = first;
      }
      if (hasChars && used + first > width) {
        endLine(pos);
        lineStart = pos;
        continue;
      }
      int run = used + first;
      size_t at = pos + 1;
      for (; at < text.size(); ++at) {
        const int w = known.runs[static_cast<unsigned char>(text[at])];
        if (w == WrapWidths::kRunStop || run + w > width) break;
        run += w;
      }
      used = run;
      hasChars = true;
      pos = at;
      continue;
    }
    if (c == '^' && IsColorCodeAt(base + pos, end)) {
      pos += 7;
      continue;
    }
    if (c == '\r' || c == '\n') {
      endLine(pos);
      pos += (c == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
      lineStart = pos;
      continue;
    }
    if (c == '[' && hasChars) {
      const size_t close = text.find(']', pos);
      if (close != std::string_view::npos) {
        const int runWidth =
            UIWindow::GetTextWidth(StripColorCodes(text.substr(pos, close + 1 - pos)), 0, 0, 12, false);
        if (used + runWidth > width && runWidth <= width) {
          endLine(pos);
          lineStart = pos;
          continue;
        }
      }
    }
    const size_t next = byte < 0x80 ? pos + 1 : plat::NextCharPos(codePage, text, pos);
    const int charWidth = CharWidth(text.substr(pos, next - pos));
    if (hasChars && used + charWidth > width) {
      endLine(pos);
      lineStart = pos;
      continue;
    }
    used += charWidth;
    hasChars = true;
    pos = next;
  }
  if (pos > lineStart) emit(lineStart, pos - lineStart);
}

}  // namespace

void UIWindow::WrapText(std::string_view text, std::vector<std::string>& lines, int width) {
  WrapLines(text, width, [&](size_t start, size_t length) { lines.emplace_back(text.substr(start, length)); });
}

void UIWindow::WrapTextSpans(std::string_view text, std::vector<UITextSpan>& lines, int width) {
  WrapLines(text, width, [&](size_t start, size_t length) { lines.push_back(UITextSpan{start, length}); });
}

void UIWindow::SplitTextToLines(std::vector<std::string>& lines, std::string_view text, int width, int face, int height,
                                bool bold) {
  const int codePage = plat::GetServiceCodePage();
  std::string line;
  int used = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t next = plat::NextCharPos(codePage, text, pos);
    const int charWidth = GetTextWidth(text.substr(pos, next - pos), 0, face, height, bold);
    if (!line.empty() && used + charWidth > width) {
      lines.push_back(std::move(line));
      line.clear();
      used = 0;
    }
    line.append(text.substr(pos, next - pos));
    used += charWidth;
    pos = next;
  }
  if (!line.empty()) lines.push_back(std::move(line));
}

std::string UIWindow::ShortenText(std::string_view text, int maxWidth, int face, int height, bool bold) {
  if (GetTextWidth(text, 0, face, height, bold) <= maxWidth) return std::string(text);
  const int codePage = plat::GetServiceCodePage();
  const int dotsWidth = GetTextWidth("...", 0, face, height, bold);
  size_t cut = 0;
  for (size_t pos = 0; pos < text.size();) {
    const size_t next = plat::NextCharPos(codePage, text, pos);
    if (GetTextWidth(text.substr(0, next), 0, face, height, bold) + dotsWidth > maxWidth) break;
    cut = next;
    pos = next;
  }
  return std::string(text.substr(0, cut)) + "...";
}
