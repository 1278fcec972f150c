#include "windows/status/item_param_change_wnd.h"

#include <memory>

#include "app/globals.h"
#include "session/item_table.h"
#include "session/session_equipment.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kWornSlots = 8;
constexpr int kTextY = 10;
constexpr int kTextHeight = 12;
constexpr int kResetX = 280, kResetY = 246;
constexpr uint32_t kUpColour = 0x0000FF;  // GDI order
constexpr uint32_t kEqualColour = 0x505050;
constexpr uint32_t kDownColour = 0xFF0000;

const CItemTableEntry& EntryOf(const std::string& idText) { return GetItemTableEntry(ParseItemId(idText.c_str())); }

bool IsWorn(const CItemData& item) { return item.m_index != 0 && item.m_count == 1; }

}  // namespace

UIItemParamChangeDisplayWnd::UIItemParamChangeDisplayWnd() = default;
UIItemParamChangeDisplayWnd::~UIItemParamChangeDisplayWnd() = default;

void UIItemParamChangeDisplayWnd::StoreInfo() {
  if (m_record) m_record->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UIItemParamChangeDisplayWnd::OnCreate(int, int) { SendMsg(this, kMsgRefresh); }

void UIItemParamChangeDisplayWnd::SumWornParams() {
  m_wornA = m_wornB = 0;
  int counted = 0;
  for (int slot = 0; slot < kWornSlots; ++slot) {
    const CItemData item = SessionEquipment().GetEquipSlotItem(slot);
    if (!IsWorn(item)) continue;
    const CItemTableEntry& entry = EntryOf(item.m_itemId);
    const int mask = entry.m_locationMask;
    if ((mask & counted) == 0 && entry.m_params.size() == 2) {
      m_wornA += entry.m_params[0];
      m_wornB += entry.m_params[1];
    }
    counted |= mask;
  }
}

CItemData UIItemParamChangeDisplayWnd::FindWornItemAt(int mask) {
  for (int slot = 0; slot < kWornSlots; ++slot) {
    const CItemData item = SessionEquipment().GetEquipSlotItem(slot);
    if (IsWorn(item) && (item.m_location & mask) != 0) return item;
  }
  return CItemData();
}

void UIItemParamChangeDisplayWnd::Recompute() {
  m_replacedA = m_replacedB = 0;
  const CItemData replaced = FindWornItemAt(EntryOf(m_itemId).m_locationMask);
  if (!replaced.m_itemId.empty()) {
    const CItemTableEntry& entry = EntryOf(replaced.m_itemId);
    if (entry.m_params.size() == 2) {
      m_replacedA = entry.m_params[0];
      m_replacedB = entry.m_params[1];
    }
  }
  m_withA = m_itemA + m_wornA - m_replacedA;
  m_withB = m_itemB + m_wornB - m_replacedB;
  Invalidate();
}

intptr_t UIItemParamChangeDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                              intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord:
      m_record = reinterpret_cast<UILayoutRecord*>(a);
      PlaceByLayoutRecord(*this, m_record, kWidth, kHeight, kResetX, kResetY);
      return 0;
    case kMsgRefresh:
      SumWornParams();
      Recompute();
      return 0;
    case kMsgParamItem: {
      SumWornParams();
      m_itemId = a ? reinterpret_cast<const char*>(a) : "";
      m_identified = static_cast<int>(b);
      const CItemTableEntry& entry = EntryOf(m_itemId);
      if (entry.m_params.size() == 2) {
        m_itemA = entry.m_params[0];
        m_itemB = entry.m_params[1];
      }
      Recompute();
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIItemParamChangeDisplayWnd::DrawMarker(int x0, int worn, int with) {
  if (worn < with) {
    DrawTriangle(*this, x0 + 4, 11, x0, 19, x0 + 8, 19, kUpColour);
  } else if (worn == with) {
    DrawTriangle(*this, x0, 13, x0 + 8, 13, x0, 17, kEqualColour);
    DrawTriangle(*this, x0 + 8, 13, x0, 17, x0 + 8, 17, kEqualColour);
  } else {
    DrawTriangle(*this, x0, 11, x0 + 8, 11, x0 + 4, 19, kDownColour);
  }
}

void UIItemParamChangeDisplayWnd::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, m_w, m_h);
  const auto text = [this](int x, const std::string& s) { TextOut(x, kTextY, s, 0, 0, kTextHeight, 0, false); };
  text(20, GetMsgStr(kLabelAMsg));
  text(70, std::to_string(m_wornA));
  DrawMarker(90, m_wornA, m_withA);
  text(110, std::to_string(m_withA));
  text(152, GetMsgStr(kLabelBMsg));
  text(202, std::to_string(m_wornB));
  DrawMarker(222, m_wornB, m_withB);
  text(242, std::to_string(m_withB));
}

void RegisterItemParamChangeWindow(UIWindowMgr& mgr) {
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<UIItemParamChangeDisplayWnd>(); };
  cls.width = UIItemParamChangeDisplayWnd::kWidth;
  cls.height = UIItemParamChangeDisplayWnd::kHeight;
  cls.place = [](int sw, int sh, int* x, int* y) {
    *x = 185 + (sw - 640) / 2;
    *y = 300 * sh / 480 - UIItemParamChangeDisplayWnd::kHeight;
  };
  cls.canOpen = [](UIWindowMgr&) { return g_serviceType != UIItemParamChangeDisplayWnd::kServiceWithout; };
  cls.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
      "ITEMPARAMCHANGEDISPLAYWNDINFO",
      WindowLayoutRecord{kResetX, kResetY, UIItemParamChangeDisplayWnd::kWidth, UIItemParamChangeDisplayWnd::kHeight},
      true));
  mgr.RegisterWindowClass(kWndItemParam, std::move(cls));
}
