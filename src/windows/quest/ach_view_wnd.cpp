#include "windows/quest/ach_view_wnd.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/lua_bridge.h"
#include "session/item_data.h"
#include "session/session_queries.h"
#include "session/session_records.h"
#include "session/session_scripts.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_msgs.h"
#include "windows/items/item_window_util.h"
#include "windows/quest/ach_book_wnd.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kFace = 0;
constexpr int kLineWidth = 56;
constexpr uint32_t kOpenColour = 0x995736, kDoneColour = 0xC9977D, kCountingColour = 0x4189E6;
constexpr int kIconStep = 70;

std::string AchPath(const std::string& name) { return UiPath("achievement_re\\" + name); }

bool HasReward(const CAchievementMgr::AchieveInfo& info) {
  return info.m_rewardItem > 0 || info.m_rewardTitle > 0 || info.m_rewardBuff > 0;
}

void SetViewerText(UIAchTV& viewer, const std::string& text, int width) {
  std::vector<char> copy(text.begin(), text.end());
  copy.push_back('\0');
  viewer.SendMsg(nullptr, kMsgAppendText, reinterpret_cast<intptr_t>(copy.data()), width, 0, 0);
}

}  // namespace

// --- Reward icon ------------------------------------------------------------------

void UIToolTipBitmapWnd::Setup(const std::string& bitmap, const char* text, int32_t itemId) {
  if (text) m_toolTip = text;
  m_bitmap = bitmap;
  int w = 0, h = 0;
  if (UiBitmapSize(bitmap, &w, &h)) Resize(w, h);
  m_itemId = itemId;
  Invalidate();
}

void UIToolTipBitmapWnd::DrawItemIcon(int32_t itemId, int x, int y) {
  m_iconX = x;
  m_iconY = y;
  CItemData item;
  item.m_itemId = std::to_string(itemId);
  item.m_identified = 1;
  ::DrawItemIcon(*this, x, y, item);
}

void UIToolTipBitmapWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, m_bitmap, false);
  if (m_itemId > 0) DrawItemIcon(m_itemId, 20, 15);
}

void UIToolTipBitmapWnd::OnMouseHover(int x, int y) {
  OnMouseMove(x, y);
  if (!m_toolTip.empty()) ShowToolTipAt(*this, 0, -20, m_toolTip);
}

void UIToolTipBitmapWnd::OnRBtnDown(int x, int y) {
  if (m_itemId <= 0 || x < m_iconX || x > m_iconX + 24 || y < m_iconY || y > m_iconY + 24) return;
  CItemData item;
  item.m_itemId = std::to_string(m_itemId);
  item.m_identified = 1;
  ShowItemInfo(item, 0);
}

// --- Detail pane ------------------------------------------------------------------

void UIAchViewWnd::OnCreate(int, int) {
  const std::string base = AchPath("btn_receive");
  m_receive = MakeBitmapButton(*this, kReceiveButton, 90, 372, ResolveUiPath(base + "_out.bmp"),
                               ResolveUiPath(base + "_over.bmp"), ResolveUiPath(base + "_press.bmp"));
  m_receive->SetBitmapName(ResolveUiPath(base + "_disable.bmp").c_str(), 3);
  m_receive->m_invalidateParent = 1;
  m_receive->SetShow(false);

  m_description = new UIAchTV();
  m_description->Create(12, 34, 300, 60, 1);
  m_description->m_achTextColour = kDoneColour;
  m_description->m_outlineColour = 0xFFFFFF;
  m_description->m_id = -1;
  AddChild(m_description);

  for (int i = 0; i < kObjectives; ++i) {
    auto* line = new UIAchTV();
    line->Create(28, 99 + 19 * i, 280, 40, 1);
    line->m_id = -1;
    line->SetShow(false);
    AddChild(line);
    m_lines[static_cast<size_t>(i)] = line;
    auto* gauge = new UICustomGageBar();
    gauge->Create(254, 10);
    gauge->SetColours(0xC78A71, 0xFFFFFF, 0xFFFFFF, 0xDAA896);
    gauge->SetValue(0, 100);
    gauge->SetShow(false);
    AddChild(gauge);
    m_gauges[static_cast<size_t>(i)] = gauge;
  }
  for (UIToolTipBitmapWnd*& icon : m_rewards) {
    icon = new UIToolTipBitmapWnd();
    icon->Create(40, 40);
    icon->SetShow(false);
    AddChild(icon);
  }
}

void UIAchViewWnd::Select(int32_t id, const CAchievementMgr::AchieveInfo* entry) {
  m_id32 = entry ? id : -1;
  m_entry = entry;
}

void UIAchViewWnd::Refresh() {
  m_description->ResetContent();
  for (int i = 0; i < kObjectives; ++i) {
    m_lines[static_cast<size_t>(i)]->ResetContent();
    m_lines[static_cast<size_t>(i)]->SetShow(false);
    m_gauges[static_cast<size_t>(i)]->SetShow(false);
  }
  for (UIToolTipBitmapWnd* icon : m_rewards) icon->SetShow(false);
  m_receive->SetShow(false);
  if (!m_entry) {
    Invalidate();
    return;
  }
  const CAchievementMgr::AchieveInfo& entry = *m_entry;
  CAchievementData progress;
  SessionRecords().GetAchievementData(&progress, m_id32);
  SetViewerText(*m_description, entry.m_text3, 50);

  if (HasReward(entry) && progress.m_rewardFlag == 0) {
    m_receive->SetShow(true);
    m_receive->m_disabled = progress.m_completed ? 0 : 1;
    m_receive->Invalidate();
  }

  // The progress data holds ten values: objectives past them are not shown.
  const size_t count = std::min<size_t>(entry.m_resources.size(), kObjectives);
  for (size_t i = 0; i < count; ++i) {
    const CAchievementMgr::AchieveResource& objective = entry.m_resources[i];
    UIAchTV& line = *m_lines[i];
    const int value = progress.m_progress[i];
    const int target = objective.m_value1;
    const int y0 = 97 + 19 * static_cast<int>(i), y1 = 123 + 36 * static_cast<int>(i);
    line.SetShow(true);
    line.m_id = objective.m_value2 > 0 ? objective.m_value2 : -1;
    if (entry.m_uiType == 1) {
      char counter[48];
      std::snprintf(counter, sizeof counter, " ( %d / %d )", value, target);
      SetViewerText(line, objective.m_text + counter, kLineWidth);
      m_gauges[i]->SetShow(true);
      m_gauges[i]->SetValue(value, target);
      line.Move(28, y1 - 18);
      m_gauges[i]->Move(28, y1);
      line.m_strikeThrough = value == target ? 1 : 0;
      line.m_achTextColour = value == target ? kDoneColour : value != 0 ? kCountingColour : kOpenColour;
    } else {
      SetViewerText(line, objective.m_text, kLineWidth);
      if (entry.m_uiType == 0) {
        line.Move(28, y0);
        line.m_strikeThrough = value >= 1 ? 1 : 0;
        line.m_achTextColour = value >= 1 ? kDoneColour : kOpenColour;
      }
    }
    line.Invalidate();
  }

  if (entry.m_rewardTitle > 0) {
    const char* title = SessionQueries().GetTitleString(entry.m_rewardTitle);
    m_rewards[0]->Setup(AchPath("reward_title.bmp"), title ? title : "", 0);
    m_rewards[0]->SetShow(true);
  }
  if (entry.m_rewardBuff > 0) {
    const char* text = nullptr;
    CLuaBridge* lua = SessionScripts().m_luaBridge;
    if (!lua || !CallLuaFunction(lua, "GetStateIconDescript", "dd>s", entry.m_rewardBuff, 1, &text)) text = nullptr;
    m_rewards[1]->Setup(AchPath("reward_buff.bmp"), text, 0);
    m_rewards[1]->SetShow(true);
  }
  if (entry.m_rewardItem > 0) {
    m_rewards[2]->Setup(AchPath("reward_item.bmp"), nullptr, entry.m_rewardItem);
    m_rewards[2]->SetShow(true);
  }
  Invalidate();
}

void UIAchViewWnd::OnDraw() {
  ClearDC(kColorKey);
  DrawUiBitmap(*this, 0, 0, AchPath("bg_detail.bmp"), false);
  if (!m_entry) return;
  CAchievementData progress;
  SessionRecords().GetAchievementData(&progress, m_id32);
  if (progress.m_completed) DrawUiBitmap(*this, 264, 3, AchPath("detail_stamp.bmp"), true);
  TextOut(15, 14, m_entry->m_text1, 0, kFace, 12, 0xA55239, true);
  const size_t count = std::min<size_t>(m_entry->m_resources.size(), kObjectives);
  for (size_t i = 0; i < count; ++i) {
    const int n = static_cast<int>(i);
    if (m_entry->m_uiType == 0) DrawUiBitmap(*this, 20, 103 + 19 * n, AchPath("detail_bullet.bmp"), true);
    if (m_entry->m_uiType == 1) DrawUiBitmap(*this, 20, 111 + 36 * n, AchPath("detail_bullet.bmp"), true);
  }
  if (!HasReward(*m_entry)) return;
  int shown = 0, widths = 0;
  for (UIToolTipBitmapWnd* icon : m_rewards) {
    if (!icon->m_show) continue;
    ++shown;
    widths += icon->m_w;
  }
  int x = static_cast<int>((m_w - 8 * shown - widths + 8) * 0.5);
  for (UIToolTipBitmapWnd* icon : m_rewards) {
    if (!icon->m_show) continue;
    icon->Move(x, 304);
    x += kIconStep;
  }
}

intptr_t UIAchViewWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t, intptr_t, intptr_t) {
  if (message == kMsgButtonClick && a == kReceiveButton && m_id32 != -1) {
    const auto id = static_cast<uint32_t>(m_id32);
    SendWindowPacket({static_cast<uint8_t>(kRewardRequest & 0xFF), static_cast<uint8_t>(kRewardRequest >> 8),
                      static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id >> 16),
                      static_cast<uint8_t>(id >> 24)});
  } else if (message == kMsgAchTextClick && a != -1) {
    if (auto* book = dynamic_cast<UIAchievementWnd*>(m_parent)) book->OpenAchievement(static_cast<int32_t>(a));
  }
  return 0;
}
