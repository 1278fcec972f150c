#include "windows/social/card_wnd.h"

#include <string>
#include <vector>

#include "session/item_data.h"
#include "session/item_table.h"
#include "session/session_inventory.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_access.h"
#include "windows/items/item_window_util.h"
#include "windows/social/picture_window_ids.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kTitleMsg = 2331;
constexpr int kItemTypeCard = 6;
constexpr int kTitleBarHeight = 17;
constexpr uint32_t kGroupFill = 0xFFF0F0, kGroupLine = 0xC0C0C0;

struct Group {
  int fillX, fillW, lineX, lineW;
};
constexpr Group kGroups[] = {{10, 101, 13, 95}, {121, 271, 124, 265}, {402, 186, 405, 180}};

// The item id text as a number; -1 for a text that is none.
int ItemIdNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return UICardWnd::kEmpty;
  int id = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return UICardWnd::kEmpty;
    id = id * 10 + (c - '0');
  }
  return id;
}

// The bitmap stretched into w x h (nearest pixel), drawn colour-keyed.
void DrawStretched(UIWindow& window, const std::string& name, int x, int y, int w, int h) {
  UIBitmapView source;
  if (!GetUiBitmap(ResolveUiPath(name), &source) || source.width <= 0 || source.height <= 0) return;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col)
      pixels[static_cast<size_t>(row) * w + col] =
          source.pixels[static_cast<size_t>(row * source.height / h) * source.width + col * source.width / w];
  const UIBitmapView scaled{w, h, pixels.data()};
  window.DrawBitmap(x, y, &scaled, true);
}

}  // namespace

int UICardWnd::SlotAt(int x, int y) {
  if (y < kSlotY || y > kSlotY + kSlotH) return -1;
  for (int i = 0; i < kSlotCount; ++i)
    if (x >= kSlotX[i] && x <= kSlotX[i] + kSlotW) return i;
  return -1;
}

void UICardWnd::OnCreate(int, int height) {
  m_createdHeight = height;
  m_slots.fill(kEmpty);
  m_resetButton = MakeBitmapButton(*this, kCtrlCardReset, 600, 37, UiPath("btn_reset.bmp"), UiPath("btn_reset_a.bmp"),
                                   UiPath("btn_reset_b.bmp"));
}

void UICardWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, true, GetMsgStr(kTitleMsg), m_w);
  if (m_h == kTitleBarHeight) return;
  for (const Group& g : kGroups) {
    FillRoundBox(g.fillX, 27, g.fillW, 120, kGroupFill);
    DrawRoundBox(g.lineX, 30, g.lineW, 114, kGroupLine);
  }
  for (int i = 0; i < kSlotCount; ++i) {
    if (m_slots[static_cast<size_t>(i)] != kEmpty) {
      const char* picture = GetCardNameEntry(m_slots[static_cast<size_t>(i)]).m_illustName;
      if (picture && *picture)
        DrawStretched(*this, UiPath("cardBmp\\") + picture + ".bmp", kSlotX[i], kSlotY, kSlotW, kSlotH);
    }
    DrawBox(kSlotX[i], kSlotY, kSlotW, kSlotH, kGroupLine);
  }
  PutWndOnTop(this);
}

void UICardWnd::OnDrop(int x, int y, const DragState* drag) {
  if (drag && !drag->isSkill) SendMsg(this, kMsgCardDrop, x, y);
  CancelDrag();
}

void UICardWnd::TakeDrop(int x, int y) {
  const CModeDrag* mode = RunningDrag();
  if (!mode) return;
  const DragState& drag = mode->m_drag;
  if (drag.isSkill) return;
  if (drag.sourceKind == kDragFromInventory) {
    const int slot = SlotAt(x, y);
    if (slot < 0) return;
    const CItemData item = SessionInventory().GetInventoryItemByIndex(drag.indexOrSkillId);
    if (item.m_type != kItemTypeCard) return;
    const int id = ItemIdNumber(item.m_itemId);
    if (id != kEmpty) m_slots[static_cast<size_t>(slot)] = id;
  } else if (drag.sourceKind == kDragFromCard) {
    if (drag.slot >= 0 && drag.slot < kSlotCount) m_slots[static_cast<size_t>(drag.slot)] = kEmpty;
  }
}

void UICardWnd::OnLBtnDown(int x, int y) {
  if (y <= kTitleBarHeight - 1) UIFrameWnd::OnLBtnDown(x, y);
  const int slot = SlotAt(x, y);
  if (slot < 0 || m_slots[static_cast<size_t>(slot)] == kEmpty) return;
  if (!GetGameModeState()) return;
  const CItemData card = SessionInventory().GetInventoryItemById(m_slots[static_cast<size_t>(slot)], false);
  BeginRunningItemDrag(kDragFromCard, card, 1, slot);
}

intptr_t UICardWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      if (a != kCtrlCardReset) break;
      m_slots.fill(kEmpty);
      Invalidate();
      return 0;
    case kMsgCardDrop:
      TakeDrop(static_cast<int>(a), static_cast<int>(b));
      Invalidate();
      return 0;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}
