#include "ui/frame_wnd.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/byte_writer.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "ui/markup.h"
#include "ui/replay_hooks.h"
#include "ui/snap_group.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

// The head of a replay event packet: its id, the event's sub id, the whole length.
void PutEventHead(plat::ByteWriter& w, uint16_t subId, uint16_t length) {
  w.U16(kReplayEventPacketId);
  w.U16(subId);
  w.U16(length);
}

}  // namespace

void UIFrameWnd::Move(int x, int y) {
  if (!m_parent) WindowMgr().KeepOnScreen(&x, &y, m_w, m_h);
  UIWindow::Move(x, y);
}

int UIFrameWnd::GetTextWidthNoColor(std::string_view text, int length, int face, int height, bool bold) {
  constexpr size_t kColorCodeLength = 7;  // "^" and six hex digits
  const std::string_view part = length > 0 ? text.substr(0, static_cast<size_t>(length)) : text;
  const int width = GetTextWidth(part, 0, face, height, bold);
  const char* const end = part.data() + part.size();
  const char* const code = FindColorCode(part.data(), end);
  if (code == end) return width;
  return width - GetTextWidth(std::string_view(code, kColorCodeLength), 0, face, height, bold);
}

void UIFrameWnd::SaveDragOrigin() {
  const UIWindowMgr& mgr = WindowMgr();
  m_dragMouseX = mgr.GetMouseX();
  m_dragMouseY = mgr.GetMouseY();
  m_dragWndX = m_x;
  m_dragWndY = m_y;
}

void UIFrameWnd::DragMoveBy(int dx, int dy) { Move(m_dragWndX + dx, m_dragWndY + dy); }

void UIFrameWnd::OnLBtnDown(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  if (y < 0 || y >= kTitleStripHeight) return;
  mgr.PutOnTop(GetRootWindow());
  mgr.SetCapture(this);
  SaveDragOrigin();
  if (UISnapGroup* snap = mgr.GetSnapGroup()) snap->BeginGroupDrag(this);
  m_dragging = true;
  m_alphaTarget = kDragAlpha;
  m_fadeStartTick = plat::GetTickMs();
}

void UIFrameWnd::OnMouseMove(int x, int y) {
  UIWindowMgr& mgr = WindowMgr();
  if (!m_dragging || mgr.GetCapture() != this) return;
  const int mx = mgr.GetMouseX();
  const int my = mgr.GetMouseY();
  // A cursor outside the screen leaves the window where it was.
  if (mx < 0 || my < 0 || mx >= mgr.GetScreenWidth() || my >= mgr.GetScreenHeight()) return;
  const int dx = mx - m_dragMouseX;
  const int dy = my - m_dragMouseY;
  UISnapGroup* snap = mgr.GetSnapGroup();
  if (!snap || !snap->IsRegistered(this)) {
    DragMoveBy(dx, dy);
    return;
  }
  // A docking window snaps to the screen and the other windows; the main
  // window takes its group along, which may snap too.
  DragMoveBy(dx, dy);
  int cx = 0, cy = 0;
  mgr.GetSnapOffset(this, &cx, &cy, false);
  int gx = dx, gy = dy;
  snap->GetGroupSnapOffset(this, &gx, &gy);
  const int fx = std::abs(cx) > std::abs(gx) ? cx : gx;
  const int fy = std::abs(cy) > std::abs(gy) ? cy : gy;
  DragMoveBy(dx + fx, dy + fy);
  snap->MoveGroupBy(this, dx + fx, dy + fy);
}

void UIFrameWnd::OnLBtnUp(int x, int y) {
  if (!m_dragging) return;
  m_dragging = false;
  m_alphaTarget = 255;
  m_fadeStartTick = plat::GetTickMs();
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetCapture() == this) mgr.ReleaseCapture();
  if (UISnapGroup* snap = mgr.GetSnapGroup()) snap->UpdateLinks(this);
}

intptr_t UIFrameWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgEnter:
      if (m_defPushId != 0) SendMsg(this, kMsgButtonClick, m_defPushId, 0, 0, 0);
      return 0;
    case kMsgEscape:
      if (m_defCancelPushId != 0) SendMsg(this, kMsgButtonClick, m_defCancelPushId, 0, 0, 0);
      return 0;
    case kMsgItemLinkClicked:
      WindowMgr().MakeWindow(kWndItemInfo);
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

void UIFrameWnd::RecordReplayEvent(int controlId, int state, int a, int b) {
  UIReplaySink& sink = GetUIReplaySink();
  if (!sink.IsRecording()) return;
  std::vector<uint8_t> bytes;
  plat::ByteWriter w(bytes);
  PutEventHead(w, kReplayEventSubId, 26);
  w.U32(static_cast<uint32_t>(m_windowId));
  w.U32(static_cast<uint32_t>(controlId));
  w.U32(static_cast<uint32_t>(state));
  w.U32(static_cast<uint32_t>(a));
  w.U32(static_cast<uint32_t>(b));
  sink.Record(bytes);
}

void UIFrameWnd::RecordReplayData(int subId, const std::vector<uint8_t>& data) {
  UIReplaySink& sink = GetUIReplaySink();
  if (!sink.IsRecording() || data.size() > 0xFFFF - 6) return;
  std::vector<uint8_t> bytes;
  plat::ByteWriter w(bytes);
  PutEventHead(w, static_cast<uint16_t>(subId), static_cast<uint16_t>(data.size() + 6));
  bytes.insert(bytes.end(), data.begin(), data.end());
  sink.Record(bytes);
}

void UIFrameWnd::RecordReplayText(int value, std::string_view text) {
  UIReplaySink& sink = GetUIReplaySink();
  if (!sink.IsRecording()) return;
  std::vector<uint8_t> bytes;
  plat::ByteWriter w(bytes);
  PutEventHead(w, kReplayTextSubId, 114);
  w.U32(static_cast<uint32_t>(m_windowId));
  w.U32(static_cast<uint32_t>(value));
  // A cut through a double-byte character would leave a lead byte that eats
  // the terminator when the text is read back.
  const std::string cut = CutTextToBytes(text.substr(0, text.find('\0')), kReplayTextFieldBytes - 1);
  bytes.insert(bytes.end(), cut.begin(), cut.end());
  bytes.resize(114, 0);
  sink.Record(bytes);
}

void UIScrollWnd::AddScrollChild(UIWindow* child) {
  if (!child) return;
  AddChild(child);
  m_scrollChildren.push_back(ScrollChild{child, child->m_x, child->m_y});
  child->Move(child->m_x, child->m_y - m_scrollY);
  m_vertScrollActive = GetContentHeight() > m_h;
}

int UIScrollWnd::GetContentHeight() const {
  int bottom = 0;
  for (const ScrollChild& c : m_scrollChildren) {
    if (std::find(m_children.begin(), m_children.end(), c.window) == m_children.end()) continue;
    bottom = std::max(bottom, c.y + c.window->m_h);
  }
  return bottom;
}

void UIScrollWnd::SetScrollOffset(int offset) {
  // Children removed since they were added are no longer ours to move.
  std::erase_if(m_scrollChildren, [this](const ScrollChild& c) {
    return std::find(m_children.begin(), m_children.end(), c.window) == m_children.end();
  });
  const int extent = std::max(0, GetContentHeight() - m_h);
  m_scrollY = std::clamp(offset, 0, extent);
  m_vertScrollActive = extent > 0;
  for (const ScrollChild& c : m_scrollChildren) c.window->Move(c.x, c.y - m_scrollY);
  Invalidate();
}

intptr_t UIScrollWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgScrollV) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  const int64_t target = int64_t{m_scrollY} + a;
  SetScrollOffset(static_cast<int>(std::clamp<int64_t>(target, INT32_MIN, INT32_MAX)));
  return 0;
}

void GetMoneyColor(uint32_t out[2], int64_t amount) {
  struct Step {
    int64_t from;
    uint32_t text, second;
  };
  static constexpr Step kSteps[] = {{1000000000, 0x7F00FF, 0xFF},
                                    {100000000, 0x64C8C8, 0},
                                    {10000000, 0xFF, kNoSecondColour},
                                    {1000000, 0xFF00, 0},
                                    {100000, 0xFF0000, kNoSecondColour},
                                    {10000, 0xFF1EFF, kNoSecondColour},
                                    {1000, 0xFFFF, 0xFF},
                                    {100, 0xFFFF00, 0xFF0000},
                                    {10, 0xC800C8, 0xFF0000}};
  out[0] = 0xFFFF00;
  out[1] = 0;
  for (const Step& step : kSteps) {
    if (amount >= step.from) {
      out[0] = step.text;
      out[1] = step.second;
      return;
    }
  }
}

void UIFrameWnd::DrawMoneyText(int64_t amount, std::string_view text, int x, int y) {
  uint32_t colours[2];
  GetMoneyColor(colours, amount);
  TextOut(x, y, text, 0, 0, 12, colours[0], false);
  if (colours[1] != kNoSecondColour) TextOut(x - 1, y, text, 0, 0, 12, colours[1], false);
}
