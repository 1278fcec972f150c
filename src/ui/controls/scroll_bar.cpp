#include "ui/controls/scroll_bar.h"

#include <algorithm>
#include <cstdint>

#include "app/mode.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/window_mgr.h"

namespace {

constexpr int kMinThumb = 8;
constexpr int kTrackTile = 13;  // the base look's track tiles and cleared end, whatever the arrow size
constexpr int kThumbStep = 4;
constexpr int kCursorScroll = 2;

std::string Ui(const char* rest) { return std::string(kUiFolder) + rest; }

// The truncated quotient plus one when there is a remainder (for positive b).
int CeilDiv(int a, int b) { return a / b + (a % b != 0 ? 1 : 0); }

}  // namespace

UIScrollBar::UIScrollBar() = default;
UIScrollBar::~UIScrollBar() = default;

void UIScrollBar::Create(int x, int y, int orientation, int length) {
  m_orientation = orientation;
  int w = length, h = length;
  if (orientation == 0) h = m_thickness;
  if (orientation == 1) w = m_thickness;
  UIWindow::Resize(w, h);
  UIWindow::Move(x, y);
  UIWindow::OnCreate(w, h);
  UIWindow::OnCreate2(w, h);
}

void UIScrollBar::Create(int x, int y, int length, int orientation, int arrowSize, int thickness) {
  m_arrowSize = arrowSize;
  m_thickness = thickness;
  m_orientation = orientation;
  int w = 0, h = 0;
  if (orientation == 0) {
    w = length;
    h = thickness;
  } else if (orientation == 1) {
    w = thickness;
    h = length;
  }
  UIWindow::Resize(w, h);
  UIWindow::Move(x, y);
  UIWindow::OnCreate(w, h);
  UIWindow::OnCreate2(w, h);
}

void UIScrollBar::SetRange(int maximum, int page, int total) {
  m_max = maximum;
  m_page = page;
  m_total = total;
  Invalidate();
  if (m_pos > m_max) m_pos = m_max;
}

void UIScrollBar::Resize(int width, int height) {
  Invalidate();
  if (m_orientation == 1) width = m_thickness;
  if (m_orientation == 0) height = m_thickness;
  UIWindow::Resize(width, height);
  UIWindow::OnCreate2(width, height);
}

int UIScrollBar::GetThumbLength() {
  int64_t length = GetLength() - 2 * m_arrowSize;
  if (m_total != 0) length = length * m_page / m_total;
  if (length < kMinThumb && m_minThumb) length = kMinThumb;
  return static_cast<int>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
}

int UIScrollBar::GetTrackTravel() { return GetLength() - 2 * m_arrowSize - GetThumbLength(); }

int UIScrollBar::GetThumbOffset() {
  if (m_max == 0) return 0;
  const int64_t offset = static_cast<int64_t>(GetTrackTravel()) * m_pos / m_max;
  return static_cast<int>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
}

int UIScrollBar::HitPart(int x, int y) {
  if (m_max == 0 || x < 0 || x >= m_w || y < 0 || y >= m_h) return kHitNone;
  if (m_orientation != 0 && m_orientation != 1) return kHitNone;
  const int p = m_orientation == 1 ? y : x;
  const int a = m_arrowSize;
  const int offset = GetThumbOffset();
  if (p < a) return kHitFirstArrow;
  if (p < a + offset) return kHitTrackBefore;
  if (p < a + offset + GetThumbLength()) return kHitThumb;
  if (p < GetLength() - a) return kHitTrackAfter;
  return kHitSecondArrow;
}

bool UIScrollBar::IsHudWindow() {
  if (m_max != 0) return false;
  return m_parent ? m_parent->IsHudWindow() : false;
}

intptr_t UIScrollBar::SendScroll(int a) {
  if (!m_parent) return 0;
  return m_parent->SendMsg(this, m_orientation == 1 ? kMsgScrollV : kMsgScrollH, a, 0, 0, 0);
}

void UIScrollBar::OnLBtnDown(int x, int y) {
  if (m_max == 0) {
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
    return;
  }
  const int oldState = m_partState;
  const int part = HitPart(x, y);
  m_dragOriginX = x;
  m_dragOriginY = y;
  m_dragSent = 0;
  const bool vertical = m_orientation == 1;
  switch (part) {
    case kHitFirstArrow:
      SendScroll(-1);
      break;
    case kHitTrackBefore:
      if (m_parent) m_parent->SendMsg(this, vertical ? kMsgPageUp : kMsgPageLeft, 0, 0, 0, 0);
      break;
    case kHitThumb:
      WindowMgr().SetCapture(this);
      m_partState = kPartGrabbed;
      break;
    case kHitTrackAfter:
      if (m_parent) m_parent->SendMsg(this, vertical ? kMsgPageDown : kMsgPageRight, 0, 0, 0, 0);
      break;
    case kHitSecondArrow:
      SendScroll(+1);
      break;
    default:
      break;
  }
  if (m_partState != oldState) Invalidate();
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
  // Counts as a second press; a bar with nothing to scroll also hands the
  // double click itself on.
  OnLBtnDown(x, y);
  if (m_max == 0 && m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}

void UIScrollBar::OnMouseMove(int x, int y) {
  if (m_max == 0) {
    if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
    return;
  }
  if (GetThumbLength() == GetLength() - 2 * m_arrowSize) return;
  int state = kPartNone;
  switch (HitPart(x, y)) {
    case kHitFirstArrow:
      state = kPartFirstArrow;
      break;
    case kHitThumb:
      state = kPartThumb;
      break;
    case kHitSecondArrow:
      state = kPartSecondArrow;
      break;
    default:
      break;
  }
  if (state != m_partState) {
    m_partState = state;
    Invalidate();
  }
  if (WindowMgr().GetCapture() != this || !m_parent) return;
  const int travel = GetTrackTravel();
  // A thumb that cannot travel has no position per pixel (the minimum length
  // can make the travel 0 or negative on a very short bar).
  if (travel <= 0) return;
  const int p = m_orientation == 1 ? y : x;
  const int o = m_orientation == 1 ? m_dragOriginY : m_dragOriginX;
  const int64_t steps = static_cast<int64_t>(p - o) * (static_cast<int64_t>(m_max) + 1) / travel;
  if (steps != m_dragSent) {
    const intptr_t moved = SendScroll(static_cast<int>(steps - m_dragSent));
    m_dragSent += static_cast<int>(moved);
  }
}

void UIScrollBar::OnLBtnUp(int x, int y) {
  if (m_max == 0) {
    if (m_parent) m_parent->OnLBtnUp(x + m_x, y + m_y);
    return;
  }
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetCapture() == this) mgr.ReleaseCapture();
}

void UIScrollBar::OnRBtnUp(int x, int y) {
  if (m_max == 0 && m_parent) m_parent->OnRBtnUp(x + m_x, y + m_y);
}

void UIScrollBar::OnWheel(int delta) {
  if (m_parent) m_parent->OnWheel(delta);
}

void UIScrollBar::OnMouseShape(int x, int y) {
  if (m_max == 0) {
    UIWindow::OnMouseShape(x, y);
    return;
  }
  if (CMode* mode = GetCurrentUIMode()) mode->SetCursor(kCursorScroll);
}

UIBitmapView UIScrollBar::Load(const std::string& name, bool resolve) {
  UIBitmapView bitmap;
  if (!GetUiBitmap(resolve ? ResolveUiPath(name) : name, &bitmap)) return UIBitmapView{};
  return bitmap;
}

void UIScrollBar::Put(int x, int y, const UIBitmapView& bitmap, bool keyed) {
  if (bitmap.pixels) DrawBitmap(x, y, &bitmap, keyed);
}

void UIScrollBar::DrawNamed(int x, int y, const std::string& name, bool keyed, bool resolve) {
  Put(x, y, Load(name, resolve), keyed);
}

void UIScrollBar::DrawVerticalThumb(const std::string& top, const std::string& mid, const std::string& bottom) {
  const int t = m_arrowSize + GetThumbOffset();
  const int n = GetThumbLength();
  DrawNamed(0, t, top, true);
  const UIBitmapView middle = Load(mid);
  for (int y = t + kThumbStep; y < t + n - kThumbStep; y += kThumbStep) Put(0, y, middle, true);
  DrawNamed(0, t + n - kThumbStep, bottom, true);
}

void UIScrollBar::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0) return;
  const int a = m_arrowSize;
  if (m_orientation == 1) {
    const int h = m_h;
    DrawNamed(0, 1, Ui("scroll0up.bmp"), false);
    const int b = h - a - 14;
    const int n = CeilDiv(b, kTrackTile);
    const UIBitmapView mid = Load(Ui("scroll0mid.bmp"));
    for (int i = 0; i < n; ++i) Put(0, a + kTrackTile * i, mid, false);
    Put(0, h - a - kTrackTile, mid, false);
    FillRect(0, h - a, m_w, kTrackTile, kColorKey);
    DrawNamed(0, h - a - 1, Ui("scroll0down.bmp"), true);
    DrawVerticalThumb(Ui("scroll0bar_up.bmp"), Ui("scroll0bar_mid.bmp"), Ui("scroll0bar_down.bmp"));
  } else if (m_orientation == 0) {
    const int w = m_w;
    DrawNamed(1, 0, Ui("scroll1left.bmp"), false);
    const int b = w - a - 14;
    const int n = CeilDiv(b, kTrackTile);
    const UIBitmapView mid = Load(Ui("scroll1mid.bmp"));
    for (int i = 0; i < n; ++i) Put(a + kTrackTile * i, 0, mid, false);
    Put(w - a - kTrackTile, 0, mid, false);
    FillRect(w - a, 0, kTrackTile, m_h, kColorKey);
    DrawNamed(w - a - 1, 0, Ui("scroll1right.bmp"), true);
    const int t = a + GetThumbOffset();
    const int len = GetThumbLength();
    DrawNamed(t, 0, Ui("scroll1bar_left.bmp"), true);
    const UIBitmapView thumbMid = Load(Ui("scroll1bar_mid.bmp"));
    for (int x = t + kThumbStep; x < t + len - kThumbStep; x += kThumbStep) Put(x, 0, thumbMid, true);
    DrawNamed(t + len - kThumbStep, 0, Ui("scroll1bar_right.bmp"), true);
  }
}

// --- UIScrollBar2 -----------------------------------------------------------

UIScrollBar2::UIScrollBar2() { m_arrowSize = 10; }
UIScrollBar2::~UIScrollBar2() = default;

void UIScrollBar2::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 1) return;
  const int a = m_arrowSize;
  FillRect(0, 11, 10, m_h - 21, 0x00000000);
  DrawNamed(0, 0, Ui("basic_interface\\dialscr_up.bmp"), false);
  FillRect(0, a + GetThumbOffset() + 1, 10, GetThumbLength() - 1, 0x00AFAAA5);
  DrawNamed(0, m_h - a - 1, Ui("basic_interface\\dialscr_down.bmp"), false);
}

// --- UIScrollBar3 -----------------------------------------------------------

UIScrollBar3::UIScrollBar3() { m_arrowSize = 9; }
UIScrollBar3::~UIScrollBar3() = default;

void UIScrollBar3::OnDraw() {
  ClearDC(kColorKey);
  if (m_max != 0 && m_orientation == 1) {
    const int a = m_arrowSize;
    FillRect(0, 10, 9, m_h - 20, 0x00F1F1F1);
    DrawNamed(0, 0, Ui("basic_interface\\dialscr_up1.bmp"), false);
    const int length = GetThumbLength();
    const int top = std::max(a + GetThumbOffset(), 9) + 1;
    FillRect(0, top, 9, length > m_h - 20 ? 0 : length - 1, 0x00E9E9E9);
    DrawNamed(0, m_h - a, Ui("basic_interface\\dialscr_down1.bmp"), false);
  }
  m_minThumb = false;
}

// --- UIScrollBar4 -----------------------------------------------------------

UIScrollBar4::UIScrollBar4() {
  m_thickness = 6;
  m_arrowSize = 0;
}
UIScrollBar4::~UIScrollBar4() = default;

void UIScrollBar4::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 0) return;
  DrawNamed(0, 0, Ui("basic_interface\\scrollbar.bmp"), true);
  DrawNamed(GetThumbOffset(), 0, Ui("basic_interface\\scroll_bar.bmp"), true);
  m_minThumb = false;
}

// --- UIScrollBar_Custom -----------------------------------------------------

UIScrollBar_Custom::UIScrollBar_Custom() = default;
UIScrollBar_Custom::~UIScrollBar_Custom() = default;

std::string UIScrollBar_Custom::Checked(const std::string& name) {
  return Load(name, false).pixels ? name : std::string();
}

void UIScrollBar_Custom::SetTrackBitmaps(const std::string& top, const std::string& middle, const std::string& bottom) {
  m_trackTop = Checked(top);
  m_trackMid = Checked(middle);
  m_trackBottom = Checked(bottom);
  Invalidate();
}

void UIScrollBar_Custom::SetArrowBitmaps(const std::string& first, const std::string& second) {
  m_arrowFirst = Checked(first);
  m_arrowSecond = Checked(second);
  Invalidate();
}

void UIScrollBar_Custom::SetThumbBitmaps(const std::string& top, const std::string& middle, const std::string& bottom) {
  m_thumbTop = Checked(top);
  m_thumbMid = Checked(middle);
  m_thumbBottom = Checked(bottom);
  Invalidate();
}

void UIScrollBar_Custom::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 1) return;
  const int h = m_h;
  const UIBitmapView top = m_trackTop.empty() ? UIBitmapView{} : Load(m_trackTop, false);
  const UIBitmapView mid = m_trackMid.empty() ? UIBitmapView{} : Load(m_trackMid, false);
  Put(0, 0, top, false);
  // The bottom piece only closes a run of middle tiles; without a tile there
  // is no run to close (and no tile height to divide by).
  if (mid.height > 0) {
    const int count = (h - top.height) / mid.height;
    for (int i = 0; i < count; ++i) Put(0, top.height + mid.height * i, mid, false);
    if ((h - top.height) % mid.height != 0 && !m_trackBottom.empty()) {
      const UIBitmapView bottom = Load(m_trackBottom, false);
      Put(0, h - bottom.height, bottom, false);
    }
  }
  if (!m_arrowFirst.empty()) Put(0, 0, Load(m_arrowFirst, false), true);
  if (!m_arrowSecond.empty()) {
    const UIBitmapView second = Load(m_arrowSecond, false);
    Put(0, h - second.height, second, true);
  }
  const int t = m_arrowSize + GetThumbOffset();
  const int length = GetThumbLength();
  const UIBitmapView thumbTop = m_thumbTop.empty() ? UIBitmapView{} : Load(m_thumbTop, false);
  Put(0, t, thumbTop, true);
  if (!m_thumbMid.empty()) {
    const UIBitmapView tile = Load(m_thumbMid, false);
    if (tile.height > 0) {
      const int count = (length - thumbTop.height) / tile.height;
      for (int j = 0; j < count; ++j) Put(0, t + thumbTop.height + tile.height * j, tile, true);
    }
  }
  if (!m_thumbBottom.empty()) {
    const UIBitmapView bottom = Load(m_thumbBottom, false);
    Put(0, t + length - bottom.height, bottom, true);
  }
}

// --- UIScrollBar_Navi -------------------------------------------------------

UIScrollBar_Navi::UIScrollBar_Navi() {
  m_thickness = 7;
  m_arrowSize = 7;
}
UIScrollBar_Navi::~UIScrollBar_Navi() = default;

void UIScrollBar_Navi::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 1) return;
  const int h = m_h;
  const std::string folder = Ui("navigation_interface3\\");
  const UIBitmapView mid = Load(folder + "Navi_scroll_mid.bmp");
  const int count = CeilDiv(h - 14, 7);
  for (int i = 1; i <= count; ++i) Put(0, 7 * i, mid, false);
  DrawNamed(0, 0, folder + "Navi_scroll_up.bmp", false);
  DrawNamed(0, h - 7, folder + "Navi_scroll_down.bmp", false);
  const int t = m_arrowSize + GetThumbOffset();
  const int length = GetThumbLength();
  const UIBitmapView top = Load(folder + "Navi_bar_up.bmp", false);
  Put(0, t, top, true);
  const UIBitmapView piece = Load(folder + "Navi_bar_down.bmp", false);
  if (piece.height > 0) {
    for (int y = t + top.height; y < t + top.height + length; y += piece.height) Put(0, y, piece, true);
  }
  DrawNamed(0, t + top.height + length, folder + "Navi_bar_mid.bmp", true, false);
  m_minThumb = false;
  if (m_parent) m_parent->Invalidate();
}

// --- UIAchScrollBar ---------------------------------------------------------

UIAchScrollBar::UIAchScrollBar() {
  m_thickness = 11;
  m_arrowSize = 11;
}
UIAchScrollBar::~UIAchScrollBar() = default;

void UIAchScrollBar::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0) return;
  const int h = m_h;
  const std::string folder = Ui("achievement_re\\");
  const UIBitmapView mid = Load(folder + "scroll_v_bg_mid.bmp");
  for (int i = 0; i < h / 11; ++i) Put(0, 11 * i, mid, false);
  DrawNamed(0, h - m_thickness, folder + "scroll_v_bg_down.bmp", false);
  DrawNamed(0, 0, folder + "scroll_v_arrow_up.bmp", true);
  DrawNamed(0, h - m_arrowSize, folder + "scroll_v_arrow_down.bmp", true);
  DrawVerticalThumb(folder + "scroll_v_thumb_up.bmp", folder + "scroll_v_thumb_mid.bmp",
                    folder + "scroll_v_thumb_down.bmp");
}

// --- UITwitterScrollBar -----------------------------------------------------

UITwitterScrollBar::UITwitterScrollBar() { m_arrowSize = 5; }
UITwitterScrollBar::~UITwitterScrollBar() = default;

void UITwitterScrollBar::OnDraw() {
  ClearDC(m_background);
  if (m_max == 0 || m_orientation != 1) return;
  DrawNamed(1, std::max(GetThumbOffset(), 5), Ui("sns\\scrollBar.bmp"), false);
  m_minThumb = false;
}

// --- UILapineScrollBar ------------------------------------------------------

UILapineScrollBar::UILapineScrollBar() { m_arrowSize = 0; }
UILapineScrollBar::~UILapineScrollBar() = default;

void UILapineScrollBar::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 1) return;
  const int h = m_h;
  const std::string folder = Ui("lapine\\");
  const UIBitmapView top = Load(folder + "scrollbar_bg_top.bmp", false);
  const UIBitmapView mid = Load(folder + "scrollbar_bg_mid.bmp", false);
  const UIBitmapView bottom = Load(folder + "scrollbar_bg_btm.bmp", false);
  Put(0, 0, top, true);
  if (mid.height > 0) {
    const int count = CeilDiv(h - bottom.height - top.height, mid.height);
    for (int i = 0; i < count; ++i) Put(0, top.height + i * mid.height, mid, true);
  }
  Put(0, h - bottom.height, bottom, true);

  // The thumb is sized and placed by the total; without one there is nothing
  // to measure it against, so no thumb is drawn.
  const char* look = m_partState == kPartNone      ? "out"
                     : m_partState == kPartThumb   ? "over"
                     : m_partState == kPartGrabbed ? "press"
                                                   : nullptr;
  if (m_total > 0 && look) {
    const int64_t u = h - bottom.height - top.height;
    const int d = static_cast<int>(std::clamp<int64_t>(m_page * u / m_total, INT32_MIN / 4, INT32_MAX / 4));
    const int c = static_cast<int>(std::clamp<int64_t>(u * m_pos / m_total, INT32_MIN / 4, INT32_MAX / 4));
    const std::string stem = folder + "scrollbar_thumb_" + look;
    const UIBitmapView thumbTop = Load(stem + "_top.bmp", false);
    const UIBitmapView tile = Load(stem + "_mid.bmp", false);
    const UIBitmapView thumbBottom = Load(stem + "_btm.bmp", false);
    if (tile.height > 0) {
      const int count = CeilDiv(d - thumbBottom.height - thumbTop.height, tile.height);
      for (int j = 0; j < count; ++j) Put(0, top.height + c + thumbTop.height + j * tile.height, tile, true);
    }
    Put(0, c + top.height, thumbTop, true);
    Put(0, top.height + c + d - thumbBottom.height, thumbBottom, true);
  }
  m_minThumb = false;
  if (m_parent) m_parent->Invalidate();
}

// --- UITqdexScrollBar -------------------------------------------------------

UITqdexScrollBar::UITqdexScrollBar() { m_arrowSize = 5; }
UITqdexScrollBar::~UITqdexScrollBar() = default;

void UITqdexScrollBar::OnDraw() {
  ClearDC(kColorKey);
  if (m_max == 0 || m_orientation != 1) return;
  const int a = m_arrowSize;
  const std::string folder = Ui("basic_interface\\tqdexsystem\\renewal\\");
  FillRect(0, 0, 5, m_h, 0x00FFFFFF);
  DrawNamed(0, 0, folder + "scrollbar_arrow_upper.bmp", false);
  const int length = GetThumbLength();
  FillRect(0, std::max(a + GetThumbOffset(), 5), 5, length > m_h - 10 ? 1 : length, 0x00E9E9E9);
  DrawNamed(0, m_h - a, folder + "scrollbar_arrow_down.bmp", false);
  m_minThumb = false;
}
