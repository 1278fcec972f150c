#include "windows/items/item_window_util.h"

#include <algorithm>
#include <iterator>

#include "app/mode.h"
#include "app/text_util.h"
#include "net/replay_mgr.h"
#include "platform/text_input.h"
#include "session/item_data.h"
#include "ui/chat_line.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kCountFontHeight = 11;
constexpr uint32_t kCountColour = 0x000000;
constexpr uint32_t kCountRim = 0xFFFFFF;

}  // namespace

int ItemGameRequest(int code, intptr_t a, intptr_t b) { return SendModeRequest(code, a, b, 0, 0); }

DragState* ItemDrag() {
  CModeDrag* drag = RunningDrag();
  return drag ? &drag->m_drag : nullptr;
}

void BeginItemDrag(int kind, const CItemData& item, int count, int slot) {
  BeginRunningItemDrag(kind, item, count, slot);
}

void EndItemDrag() { SendModeRequest(kReqEndDrag, 0, 0, 0, 0); }

CItemData ItemFromDrag(const DragState& drag) {
  CItemData item;
  item.m_index = drag.indexOrSkillId;
  item.m_basePrice = drag.basePrice;
  item.m_price = drag.price;
  item.m_count = drag.count;
  item.m_itemId = drag.itemId;
  item.m_type = drag.type;
  item.m_identified = drag.identified;
  item.m_refine = drag.refine;
  std::copy(std::begin(drag.cards), std::end(drag.cards), item.m_cards);
  item.m_optionCount = std::clamp(drag.optionCount, 0, kItemOptionSlots);
  for (int i = 0; i < item.m_optionCount; ++i) {
    item.m_options[i] = CItemOption{drag.options[i].id, drag.options[i].value, drag.options[i].param};
  }
  return item;
}

void DrawItemSlotBg(UIWindow& wnd, int x, int y) {
  DrawUiBitmap(wnd, x, y, BasicInterfacePath("itemwin_mid.bmp"), false);
}

void DrawItemIconWithCount(UIWindow& wnd, int x, int y, const CItemData& item) {
  DrawItemIcon(wnd, x, y, item);
  if (item.m_count == 0) return;
  const std::string text = std::to_string(item.m_count);
  // Small amounts sit at the bottom right of the picture, long ones from its left.
  const int tx = item.m_count < 1000 && item.m_count > -100 ? x + 14 : x;
  wnd.TextOutWithOutline(tx, y + 15, text, 0, kCountColour, kCountRim, 0, kCountFontHeight, false);
}

void ShowRedChatLine(const std::string& text) {
  RaiseChatWindow();
  ShowChatLine(text, kChatRed);
}

std::string MsgWithNumber(int msgId, int64_t value) {
  return FormatTableText(GetMsgStr(msgId), {std::to_string(value)});
}

std::string MoneyText(int64_t amount) {
  char buffer[32];
  return FormatInt64WithCommas(amount, buffer, sizeof buffer);
}

void AskItemAmount(UIWindow* from, int purpose) {
  SetWndShow(kWndItemDropCnt, true);
  if (UIWindow* box = GetWnd(kWndItemDropCnt)) box->SendMsg(from, kMsgItemAmountPurpose, purpose, 0, 0, 0);
}

void ShowItemInfo(const CItemData& item, int always) {
  UIWindow* info = MakeWnd(kWndItemInfo);
  if (info) info->SendMsg(nullptr, kMsgShowItem, reinterpret_cast<intptr_t>(&item), always, 0, 0);
}

bool IsShiftHeld() { return plat::IsModifierDown(plat::kVkShift); }
bool IsCtrlHeld() { return plat::IsModifierDown(plat::kVkControl); }
bool IsAltHeld() { return plat::IsModifierDown(plat::kVkMenu); }
bool IsReplayPlaying() { return g_replayPlaying != 0; }

void ShowItemBalloon(UIWindow& wnd, int x, int y, const std::string& text, uint32_t argb) {
  CMode* mode = GetCurrentUIMode();
  if (!mode || text.empty()) return;
  wnd.LocalToScreen(&x, &y);
  mode->ShowBalloonText(text, x, y, argb, 0);
}

UIResizer* AddResizeGrip(UIWindow& wnd, int gripType, int width, int height) {
  auto* resizer = new UIResizer();
  resizer->SetResizeType(gripType);
  resizer->SetBitmap(UiPath("btn_resize.bmp").c_str());
  resizer->SetColors(0xFFFF00FF, 0xFFFF00FF);
  resizer->Create(16, 16);
  resizer->Move(width - 15, height - 15);
  wnd.AddChild(resizer);
  return resizer;
}
