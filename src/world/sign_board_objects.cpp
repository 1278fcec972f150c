#include "world/sign_board_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/window_mgr.h"
#include "world/mode_services.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
// The board's background, below the interface folder.
constexpr const char* kBoardBackground = "signboard\\bg_signboard.bmp";
constexpr float kAnimFrameMs = 24.0f;

// Leading decimal digits with an optional sign, after leading white space;
// 0 when there are none. Saturates instead of overflowing.
int LeadingInt(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 0x7FFFFFFFLL) value = 0x80000000LL;  // held at the limit
  }
  if (negative) value = -value;
  if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
  return static_cast<int>(value);
}

// The hexadecimal number at the start of the text (white space, a sign and a
// "0x" allowed), as the C library reads it; a value too large for 32 bits
// keeps its low 24 bits of colour all set, as a saturated read would.
uint32_t LeadingHex(std::string_view text) {
  const std::string copy(text);  // the library wants a terminated text
  const unsigned long long value = std::strtoull(copy.c_str(), nullptr, 16);
  return value > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(value);
}

void DrawNamedBitmap(UIWindow& window, int x, int y, const std::string& name, bool colourKey) {
  if (!name.empty()) DrawUiBitmapAt(window, x, y, ResolveUiPath(name), colourKey);
}

}  // namespace

SignBoardColour ParseSignBoardColour(std::string_view text) {
  SignBoardColour colour;
  if (text.empty()) return colour;
  if (const size_t hash = text.find('#'); hash != std::string_view::npos) {
    const uint32_t value = LeadingHex(text.substr(hash + 1));
    colour.red = static_cast<int>((value >> 16) & 0xFF);
    colour.green = static_cast<int>((value >> 8) & 0xFF);
    colour.blue = static_cast<int>(value & 0xFF);
    return colour;
  }
  if (text.find(',') == std::string_view::npos) return colour;
  int* const parts[3] = {&colour.red, &colour.green, &colour.blue};
  size_t start = 0;
  for (int* part : parts) {
    const size_t comma = text.find(',', start);
    *part = LeadingInt(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return colour;
}

// --- Windows -------------------------------------------------------------------

UISignBoardBaseWnd::~UISignBoardBaseWnd() {
  if (m_owner) m_owner->ForgetWindow();
}

void CBmpObjWnd::OnDraw() { DrawNamedBitmap(*this, 0, 0, m_bitmapName, false); }

void CBmpObjWnd::FitToBitmap() {
  int w = 0, h = 0;
  if (!m_bitmapName.empty() && GetUiBitmapSize(ResolveUiPath(m_bitmapName), &w, &h) && w > 0 && h > 0) Resize(w, h);
}

void CSignBoardWnd::OnCreate(int, int) {
  int w = 0, h = 0;
  if (GetUiBitmapSize(ResolveUiPath(std::string(kUiFolder) + kBoardBackground), &w, &h) && w > 0 && h > 0) Resize(w, h);
  auto* text = new UIStaticText();
  text->Create(kTextWidth, kTextHeight);
  text->Move(30, m_h / 2 - 7);
  text->SetTextEllipsis("");
  text->SetFont(0, 12, false);
  text->SetTextColor(158, 189, 255);
  AddChild(text);
  m_textControl = text;
}

void CSignBoardWnd::OnDraw() {
  ClearDC(kColourKey);
  DrawNamedBitmap(*this, 0, 0, std::string(kUiFolder) + kBoardBackground, false);
  DrawNamedBitmap(*this, 5, 5, m_iconName, true);
}

void CSignBoardWnd::ApplyTextColor() {
  const SignBoardColour colour = ParseSignBoardColour(m_colourText);
  if (m_textControl) m_textControl->SetTextColor(colour.red, colour.green, colour.blue);
}

// --- C3DCooRendering -------------------------------------------------------------

C3DCooRendering::~C3DCooRendering() {
  if (!m_window) return;
  m_window->m_owner = nullptr;
  // Linked both ways, so the window is still alive here.
  if (UIWindowMgr* mgr = UIWindowMgr::GetInstance()) mgr->PostDeleteWindow(m_window);
}

void C3DCooRendering::CreateBoardWindow() {
  UISignBoardBaseWnd* window = nullptr;
  if (m_kind == kKindPicture) {
    window = new CBmpObjWnd();
    window->Create(kPictureSize, kPictureSize);
  } else if (m_kind == kKindBoard) {
    window = new CSignBoardWnd();
    window->Create(kBoardWidth, kBoardHeight);
  } else {
    return;
  }
  window->m_owner = this;
  m_window = window;
  AddWndToBottom(window);
}

void C3DCooRendering::SetImageName(const std::string& name) {
  if (!m_window) return;
  if (m_kind == kKindPicture) {
    auto* picture = static_cast<CBmpObjWnd*>(m_window);
    picture->m_bitmapName = name;
    picture->FitToBitmap();
  } else if (m_kind == kKindBoard) {
    static_cast<CSignBoardWnd*>(m_window)->m_iconName = name;
  }
  m_window->Invalidate();
}

void C3DCooRendering::SetBoardText(const std::string& text, const std::string& colourText) {
  if (!m_window || m_kind != kKindBoard) return;
  auto* board = static_cast<CSignBoardWnd*>(m_window);
  board->m_text = text;
  board->m_colourText = colourText;
  board->ApplyTextColor();
  if (board->m_textControl) board->m_textControl->SetTextEllipsis(text.c_str());
  board->Invalidate();
}

void C3DCooRendering::Render(const C3dMatrix& view) {
  if (!g_renderer) return;
  float x = 0, y = 0, rhw = 0;
  g_renderer->ProjectPoint(m_pos, view, &x, &y, &rhw);
  m_screenX = ToScreenInt(x);
  m_screenY = ToScreenInt(y);
}

bool C3DCooRendering::OnProcess() {
  if (!m_window) return true;
  const int x = m_screenX - m_window->m_w / 2;
  const int screenHeight = g_renderer ? g_renderer->GetHeight() : 0;
  float playerScale = 1.0f;
  if (CWorld* world = RunningWorld())
    if (const auto* player = world->GetPlayer<CRenderObject>()) playerScale = player->m_perspScale;
  const float raise = static_cast<float>(screenHeight * 81 / 480) * playerScale;
  const float y = static_cast<float>(m_screenY - m_window->m_h / 2) - raise;
  m_window->Move(x, ToScreenInt(y));
  return true;
}

// --- CIcon -------------------------------------------------------------------------

CIcon::CIcon() : m_animStart(plat::GetTickMs()) {}

void CIcon::SetSpriteName(const std::string& name) {
  const std::string base = name.substr(0, name.find('.'));
  if (base.empty()) return;  // no sprite named: an icon that draws nothing
  SetSpr((base + ".spr").c_str());
  SetAct((base + ".act").c_str());
  SetAction(0, 10, 0);
}

bool CIcon::OnProcess() {
  m_curAction = m_baseAction;
  const CActRes* act = GetAct();
  const int count = act ? std::max(1, act->GetMotionCount(m_curAction)) : 1;
  const float frames = static_cast<float>(plat::GetTickMs() - m_animStart) / kAnimFrameMs;
  const float delay = m_motionDelay > 0.0f ? m_motionDelay : 1.0f;
  m_curMotion = static_cast<int>(frames / delay) % count;
  return true;
}

void CIcon::Render(const C3dMatrix& view) { RenderBody(view, 0); }
