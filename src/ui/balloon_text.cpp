#include "ui/balloon_text.h"

#include <algorithm>

#include "app/globals.h"
#include "resource/bitmap_res.h"
#include "resource/ebm_res.h"
#include "resource/res_mgr.h"
#include "ui/markup.h"
#include "ui/ui_path.h"
#include "ui/ui_surface.h"

namespace {

constexpr int kTextLeft = 6;
constexpr int kTextTop = 4;
constexpr int kLineGap = 4;
constexpr int kSideMargins = 12;
constexpr int kMinNameWidth = 32;
constexpr int kIconBox = 24;
constexpr uint32_t kBalloonFill = 0x00FFFFFF;
constexpr uint32_t kCreatedBackdrop = 0x66000000;
constexpr int kMarkBoss = 1;
constexpr int kMarkMvp = 2;
// "『" and "』" in code page 949, the brackets of the Korean service.
constexpr const char* kOpenCorner = "\xA1\xBA";
constexpr const char* kCloseCorner = "\xA1\xBB";
constexpr const char* kUiFolderName =
    "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\";  // 유저인터페이스\ (CP949)

bool ResourceExists(const std::string& name) {
  CResMgr* mgr = CResMgr::GetInstance();
  return mgr && !name.empty() && mgr->IsExist(name.c_str());
}

bool DrawHeld(UIWindow& window, int x, int y, const std::string& name) {
  UIBitmapView bitmap;
  if (!GetHeldBitmap(name, &bitmap)) return false;
  window.DrawBitmap(x, y, &bitmap, true);
  return true;
}

int NameWidth(std::string_view text) {
  return UIWindow::GetTextWidth(text, 0, 0, g_nameFontHeight, g_nameFontBold != 0);
}

// A first-line width: the text + 8, but never below 32.
int PaddedWidth(int width) { return width > kMinNameWidth ? width + 8 : kMinNameWidth; }

}  // namespace

bool GetHeldBitmap(const std::string& name, UIBitmapView* out) {
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || name.empty() || !out) return false;
  CRes* res = mgr->GetRes(name.c_str());
  const CBitmapRes* bitmap = dynamic_cast<CBitmapRes*>(res);
  if (auto* emblem = dynamic_cast<CEmblemRes*>(res)) bitmap = &emblem->m_bitmap;
  if (!bitmap || !bitmap->GetData()) return false;
  out->width = bitmap->GetWidth();
  out->height = bitmap->GetHeight();
  out->pixels = bitmap->GetData();
  return true;
}

// ---------------------------------------------------------------------------
// UIBalloonText

UIBalloonText::~UIBalloonText() = default;

int UIBalloonText::FaceForStyle(int style) {
  if (style == 1) return 21;
  if (style == 2) return 20;
  if (style >= 3 && style <= 9) return style + 19;
  return 0;
}

void UIBalloonText::SetText(std::string_view text, int maxWidth) {
  if (text.empty()) return;
  m_lines.clear();
  if (m_itemText) {
    SplitTextLinesEx(text, m_lines, std::max(maxWidth, 1), false);
  } else {
    SplitTextLines(text, m_lines, std::max(maxWidth, 1));
  }
  if (!m_lines.empty()) Relayout();
}

void UIBalloonText::SplitText(std::string_view text, int maxWidth) {
  if (text.empty()) return;
  m_lines.clear();
  SplitTextLines(text, m_lines, std::max(maxWidth, 1));
}

void UIBalloonText::AddLine(std::string_view text) {
  m_lines.emplace_back(text);
  Relayout();
}

void UIBalloonText::SetLineText(std::string_view text, int index) {
  if (m_lines.empty()) return;
  const int at = index == -1 ? static_cast<int>(m_lines.size()) - 1 : index;
  if (at < 0 || at >= static_cast<int>(m_lines.size())) return;  // names no line
  if (m_lines[static_cast<size_t>(at)].empty()) return;
  m_lines[static_cast<size_t>(at)] = std::string(text);
  Invalidate();
}

void UIBalloonText::SetFontHeight(int height) {
  m_fontHeight = height;
  Relayout();
}

void UIBalloonText::Relayout() {
  const int face = FaceForStyle(m_style);
  const int heightFace = m_style == 3 ? 22 : 0;
  int width = 0;
  int height = kTextTop;
  for (const std::string& line : m_lines) {
    width = std::max(width, GetTextWidth(line, 0, face, m_fontHeight, false));
    height += GetTextHeight(line, 0, heightFace, m_fontHeight, false) + kLineGap;
  }
  Resize(width + kSideMargins, height);
  Invalidate();
}

void UIBalloonText::OnDraw() {
  ClearDC(kBalloonFill);
  int y = kTextTop;
  for (const std::string& line : m_lines) {
    TextOut(kTextLeft, y, line, 0, 0, m_fontHeight, m_textColour, false);
    y += GetTextHeight(line, 0, 0, m_fontHeight, false) + kLineGap;
  }
}

// ---------------------------------------------------------------------------
// UICharInfoBalloonText

UICharInfoBalloonText::~UICharInfoBalloonText() = default;

void UICharInfoBalloonText::AddPair(std::string_view label, std::string_view value) {
  m_lines.emplace_back(label);
  m_lines.emplace_back(value);
  Invalidate();
}

void UICharInfoBalloonText::OnDraw() {
  ClearDC(kColorKey);
  constexpr int kLabelX = 6;
  constexpr int kValueX = 50;
  int y = 6;
  for (size_t i = 0; i + 1 < m_lines.size(); i += 2) {
    TextOutWithShadow(kLabelX, y, m_lines[i], 0, m_textColour, m_secondColour, 0, m_fontHeight, false);
    const std::string& value = m_lines[i + 1];
    TextOutWithShadow(kValueX, y, value, 0, m_textColour, m_secondColour, 0, m_fontHeight, false);
    y += GetTextHeight(value, 0, 0, m_fontHeight, false) + kLineGap;
  }
}

// ---------------------------------------------------------------------------
// UITransBalloonText

UITransBalloonText::UITransBalloonText() = default;
UITransBalloonText::~UITransBalloonText() = default;

void UITransBalloonText::OnCreate(int width, int height) {
  m_backdropArgb = kCreatedBackdrop;
  m_style = 0;
}

// The backdrop is the balloon's own rectangle, so it follows every move and resize.
void UITransBalloonText::Resize(int width, int height) { UIBalloonText::Resize(width, height); }
void UITransBalloonText::Move(int x, int y) { UIBalloonText::Move(x, y); }

bool UITransBalloonText::GetBackdropRect(UIRect* rect) {
  if (!rect) return false;
  *rect = UIRect{m_x, m_y, m_x + m_w, m_y + m_h};
  return true;
}

void UITransBalloonText::AddLine(std::string_view text, uint32_t colour) {
  UIBalloonText::AddLine(text);
  m_lineColours.push_back(colour);
}

void UITransBalloonText::SetLine(std::string_view text, uint32_t colour) {
  m_lines.clear();
  m_lineColours.clear();
  AddLine(text, colour);
}

void UITransBalloonText::OnDraw() {
  if (m_lines.empty()) return;
  ClearDC(kColorKey);
  DrawRoundBox(0, 0, m_w, m_h, m_frameColour);
  const int face = FaceForStyle(m_style);
  const int height = m_style != 0 ? 12 : m_fontHeight;
  int y = kTextTop;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const std::string& line = m_lines[i];
    uint32_t colour = i < m_lineColours.size() && m_lineColours[i] != 0 ? m_lineColours[i] : m_textColour;
    if (m_itemText) {
      TextOutWithColorCodes(kTextLeft, y, line, 0, &colour, face, height);
    } else {
      TextOutWithShadow(kTextLeft, y, line, 0, colour, m_secondColour, face, height, false);
    }
    y += GetTextHeight(line, 0, 0, m_fontHeight, false) + kLineGap;
  }
}

UIColorTransBalloonText::~UIColorTransBalloonText() = default;

void UIColorTransBalloonText::OnDraw() {
  ClearDC(kColorKey);
  if (m_lines.empty()) return;
  uint32_t colour = 0xFFFFFF;
  TextOutWithColorCodes(kTextLeft, kTextTop, m_lines.front(), 0, &colour, 0, 12);
}

UIAchBalloonText::~UIAchBalloonText() = default;

void UIAchBalloonText::OnDraw() {
  ClearDC(kColorKey);
  if (m_lines.empty()) return;
  const int h = GetTextHeight(m_lines.front(), 0, m_fontFace, m_fontHeight, true);
  const int w = GetTextWidth(m_lines.front(), 0, m_fontFace, m_fontHeight, true);
  const int n = static_cast<int>(m_lines.size());
  const int y0 = (m_h - n * (h + kLineGap) + kLineGap) / 2;
  for (int i = 0; i < n; ++i) {
    TextOutWithShadow((m_w - w) / 2, y0 + i * (h + kLineGap), m_lines[static_cast<size_t>(i)], 0, m_textColour,
                      m_secondColour, m_fontFace, m_fontHeight, true);
  }
}

// ---------------------------------------------------------------------------
// UINameBalloonText

UINameBalloonText::UINameBalloonText() {
  m_textColour = 0xFFFFFF;
  m_secondColour = 0;
  m_style = 0;
}
UINameBalloonText::~UINameBalloonText() = default;

std::string UINameBalloonText::MarkName() const {
  if (m_mark == kMarkBoss) return std::string(kUiFolderName) + "montype_boss.bmp";
  if (m_mark == kMarkMvp) return std::string(kUiFolderName) + "montype_mvp.bmp";
  return {};
}

void UINameBalloonText::SetNameInfo(const UINameRecord& record, bool cut, int mark) {
  m_lines.clear();
  std::string name = record.name;
  if (cut) name = name.substr(0, name.find('#'));
  const bool korean = g_serviceType == 0;
  if (g_nameLayoutFlag) {
    m_textWidth = 0;
    if (!record.fourth.empty()) {
      m_lines.push_back(record.fourth);
      m_textWidth = PaddedWidth(NameWidth(record.fourth));
    }
    m_lines.push_back(name);
    m_textWidth = std::max(m_textWidth, NameWidth(name));
  } else {
    if (!record.title.empty()) name = "[" + record.title + "] " + name;
    std::string first = name;
    if (!record.second.empty())
      first = korean ? name + kOpenCorner + record.second + kCloseCorner : name + " (" + record.second + ")";
    m_lines.push_back(first);
    m_textWidth = PaddedWidth(NameWidth(first));
    if (!record.third.empty()) {
      const std::string second = korean ? record.third + kOpenCorner + record.fourth + kCloseCorner
                                        : record.third + " [" + record.fourth + "]";
      m_lines.push_back(second);
      m_textWidth = std::max(m_textWidth, NameWidth(second));
    }
  }
  m_mark = mark;
  const int n = static_cast<int>(m_lines.size());
  const int textHeight = n * (g_nameFontHeight + 2) + 6;
  UIBitmapView markBitmap;
  const bool hasMark = (mark == kMarkBoss || mark == kMarkMvp) && GetHeldBitmap(MarkName(), &markBitmap);
  if (hasMark) {
    Resize(markBitmap.width + m_textWidth, std::max(markBitmap.height, textHeight));
  } else if (mark == 0 || mark == kMarkBoss || mark == kMarkMvp) {
    Resize(m_textWidth, textHeight);  // a missing mark bitmap takes no room
  }
  Invalidate();
}

void UINameBalloonText::SetName(std::string_view text) {
  if (!m_lines.empty() && m_lines.front() == text) return;
  m_lines.assign(1, std::string(text));
  m_textWidth = std::max(kMinNameWidth, NameWidth(text) + 8);
  Resize(m_textWidth, g_nameFontHeight + 8);
  Invalidate();
}

void UINameBalloonText::SetIcon(const char* name) {
  if (!name) return;
  m_iconName.clear();
  if (!ResourceExists(name)) return;
  m_iconName = name;
  Resize(m_textWidth + 25, std::max(m_h, kIconBox));
  Invalidate();
}

void UINameBalloonText::OnDraw() {
  ClearDC(kColorKey);
  int x = 4;
  UIBitmapView markBitmap;
  if ((m_mark == kMarkBoss || m_mark == kMarkMvp) && GetHeldBitmap(MarkName(), &markBitmap)) {
    DrawBitmap(0, 0, &markBitmap, true);
    x = markBitmap.width + 4;
  }
  if (ResourceExists(m_iconName)) {
    const bool isBmp = m_iconName.find(".bmp") != std::string::npos;
    if (DrawHeld(*this, 4, (m_h - kIconBox) / 2, isBmp ? ResolveUiPath(m_iconName) : m_iconName)) x += 28;
  }
  int y = kTextTop;
  for (const std::string& line : m_lines) {
    TextOutWithOutline(x, y, line, 0, m_textColour, m_secondColour, 0, g_nameFontHeight, g_nameFontBold != 0);
    y += g_nameFontHeight + 2;
  }
}

// ---------------------------------------------------------------------------
// UIVerticalNameBalloonText

UIVerticalNameBalloonText::~UIVerticalNameBalloonText() = default;

void UIVerticalNameBalloonText::SetName(std::string_view text) {
  if (!m_lines.empty() && m_lines.front() == text) return;
  m_lines.assign(1, std::string(text));
  const int length = GetVerticalTextHeight(text, 0, 0, g_nameFontHeight, g_nameFontBold != 0);
  m_textHeight = std::max(kMinNameWidth, length + 8);
  Resize(g_nameFontHeight + 8, m_textHeight);
  Invalidate();
}

void UIVerticalNameBalloonText::SetIcon(const char* name) {
  if (!name || !*name) return;
  m_iconName = name;
  Resize(std::max(m_w, kIconBox), m_textHeight + 25);
  Invalidate();
}

void UIVerticalNameBalloonText::OnDraw() {
  ClearDC(kColorKey);
  int y = kTextTop;
  if (ResourceExists(m_iconName) && DrawHeld(*this, (m_w - kIconBox) / 2, 0, m_iconName)) y = 28;
  for (size_t i = 0; i < m_lines.size(); ++i) {
    const int x = 4 + static_cast<int>(i) * (g_nameFontHeight + 2);
    TextOutVerticalWithOutline(x, y, m_lines[i], 0, 0, g_nameFontHeight, m_textColour, m_secondColour);
  }
}
