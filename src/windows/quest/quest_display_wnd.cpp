#include "windows/quest/quest_display_wnd.h"

#include <algorithm>

#include "platform/registry.h"
#include "session/item_table.h"
#include "session/quest_mgr.h"
#include "session/quest_records.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/text_helpers.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/quest/quest_wnd.h"

namespace {

constexpr int kMsgObjectiveDone = 2030;
constexpr int kMsgOpenQuest = 1622;
constexpr int kMsgToggleQuest = 351;
constexpr uint32_t kShadow = 0, kTitleColour = 0x0000D6E1, kWhite = 0xFFFFFF;
constexpr int kTitleHotHeight = 10;
// "알 수 없는 퀘스트, ID=" (code page 949): a quest the display table lacks.
constexpr const char* kUnknownQuest = "\xBE\xCB \xBC\xF6 \xBE\xF8\xB4\xC2 \xC4\xF9\xBD\xBA\xC6\xAE, ID=";

}  // namespace

// --- Saved record ----------------------------------------------------------------

// No place of its own: the tracker always opens at the right of the screen.
SQuestDisplayInfo::SQuestDisplayInfo() : UILayoutRecord(kName, WindowLayoutRecord{}) {}

void SQuestDisplayInfo::Load(const plat::RegKey& key) {
  uint32_t v = 0;
  if (key.GetDword(m_name + ".SHOW", v)) shown = v != 0 ? 1 : 0;
}

bool SQuestDisplayInfo::Save(plat::RegKey& key) const {
  return key.SetDword(m_name + ".SHOW", static_cast<uint32_t>(shown));
}

void SetQuestTrackerShown(bool on) {
  SessionQuestData().trackerShown = on ? 1 : 0;
  UIWindowMgr& mgr = WindowMgr();
  if (auto* info = dynamic_cast<SQuestDisplayInfo*>(mgr.FindLayoutRecord(SQuestDisplayInfo::kName)))
    info->shown = on ? 1 : 0;
  if (on)
    mgr.MakeWindow(kWndQuestDisplay);
  else
    mgr.DeleteWindow(kWndQuestDisplay);
}

// --- The tracker -----------------------------------------------------------------

UIQuestDisplay::UIQuestDisplay() { m_id = kWndQuestDisplay; }
UIQuestDisplay::~UIQuestDisplay() = default;

int UIQuestDisplay::BlockHeight(int objectives) {
  if (objectives == 1) return 50;
  if (objectives == 2 || objectives == 3) return 80;
  return 40;
}

std::string UIQuestDisplay::SummaryLine(const char* summary) {
  const std::string plain = StripColorCodes(summary ? summary : "");
  if (plain.size() <= kSummaryBytes) return plain;
  return CutTextToBytes(plain, kSummaryBytes) + "...";
}

std::string UIQuestDisplay::ObjectiveLine(const CQuestRecord& quest, int i) {
  const auto j = static_cast<size_t>(i);
  if (quest.requiredCounts[j] <= 0) return {};
  const std::string what =
      StripColorCodes(quest.monsterIds[j] != 0
                          ? quest.Name(i)
                          : CQuestMgr::MakeConditionText(quest.conditions[j], quest.minLevels[j], quest.maxLevels[j]));
  if (quest.counts[j] == quest.requiredCounts[j]) return what + " ( " + GetMsgStr(kMsgObjectiveDone) + " )";
  return what + " ( " + std::to_string(quest.counts[j]) + " / " + std::to_string(quest.requiredCounts[j]) + " )";
}

void UIQuestDisplay::StoreInfo() {
  if (m_info) m_info->shown = SessionQuestData().trackerShown;
}

void UIQuestDisplay::OnDraw() {
  ClearDC(0x00FF00FF);
  int y = 0, drawn = 0;
  for (const CQuestRecord& quest : SessionQuestData().quests) {
    if (quest.active != 1) continue;
    const CQuestDisplayEntry& entry = GetQuestIdDisplay(quest.questId);
    if (quest.questId == m_highlightedQuest && m_highlightedQuest != 0) FillRect(-12, y - 2, m_w - 10, 40, 0);
    const std::string title =
        entry.m_title ? std::string(entry.m_title) : kUnknownQuest + std::to_string(quest.questId);
    TextOut(1, y + 1, title, 0, 0, 12, kShadow, false);
    TextOut(0, y, title, 0, 0, 12, kTitleColour, false);
    const std::string summary = SummaryLine(entry.m_summary);
    if (!summary.empty()) {
      TextOut(1, y + 16, summary, 0, 0, 12, kShadow, false);
      TextOut(0, y + 15, summary, 0, 0, 12, kWhite, false);
    }
    const int objectives = quest.objectiveCount;
    if (objectives >= 1 && objectives <= CQuestRecord::kMaxObjectives) {
      for (int i = 0; i < objectives; ++i) {
        const int line = y + 28 + 13 * i;
        const std::string text = ObjectiveLine(quest, i);
        if (text.empty()) continue;
        TextOut(11, line + 1, text, 0, 0, 12, kShadow, false);
        TextOut(10, line, text, 0, 0, 12, kWhite, false);
      }
    }
    y += BlockHeight(objectives);
    if (++drawn == kMaxDrawn) break;
  }
}

void UIQuestDisplay::OnRBtnUp(int x, int y) {
  const int before = m_selected;
  m_selected = -1;
  int top = 0, index = 0;
  for (const CQuestRecord& quest : SessionQuestData().quests) {
    if (quest.active != 0) {
      if (top <= y && y <= top + kTitleHotHeight) {
        m_selected = index;
        break;
      }
      top += BlockHeight(std::min<int>(quest.objectiveCount, 2));
    }
    ++index;
  }
  if (m_selected != before) Invalidate();
  if (m_selected != -1) SendMsg(this, kMsgMemberMenu);
}

void UIQuestDisplay::OpenMenu() {
  m_menu.clear();
  UIWindowMgr& mgr = WindowMgr();
  if (mgr.GetWindow(kWndMenu)) mgr.DeleteWindow(kWndMenu);
  if (m_selected != -1) {
    m_menu.push_back({GetMsgStr(kMsgOpenQuest), kMenuOpenQuest});
    m_menu.push_back({GetMsgStr(kMsgToggleQuest), kMenuToggle});
  }
  if (m_menu.empty()) return;
  UIWindow* menu = mgr.MakeWindow(kWndMenu);
  if (!menu) return;
  for (const MenuEntry& entry : m_menu)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(entry.text.c_str()));
  menu->SendMsg(this, kMsgImgMenuSetTarget, kWndQuestDisplay);
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(mgr.GetMouseX() + 1, mgr.GetScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(mgr.GetMouseY() + 1, mgr.GetScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

void UIQuestDisplay::Pick(int line) {
  const std::vector<CQuestRecord>& quests = SessionQuestData().quests;
  if (m_selected < 0 || static_cast<size_t>(m_selected) >= quests.size()) return;
  if (line < 0 || static_cast<size_t>(line) >= m_menu.size()) return;
  const CQuestRecord& quest = quests[static_cast<size_t>(m_selected)];
  switch (m_menu[static_cast<size_t>(line)].command) {
    case kMenuToggle:
      SendQuestActiveToggle(quest.questId, quest.active);
      Invalidate();
      break;
    case kMenuOpenQuest: {
      const int questId = quest.questId;
      if (auto* journal = dynamic_cast<UINewQuestWnd*>(MakeWnd(kWndQuest))) journal->ShowQuest(questId);
      break;
    }
    default:
      break;
  }
}

intptr_t UIQuestDisplay::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord:
      m_info = dynamic_cast<SQuestDisplayInfo*>(reinterpret_cast<UILayoutRecord*>(a));
      if (m_info) SessionQuestData().trackerShown = m_info->shown;
      m_show = SessionQuestData().trackerShown != 0;
      return 0;
    case kMsgMemberMenu:
      OpenMenu();
      return 0;
    case kMsgItemChosen:
      Pick(static_cast<int>(a));
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}
