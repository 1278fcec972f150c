#include "windows/skill/skill_list_wnd.h"

#include <algorithm>
#include <string>
#include <utility>

#include "net/replay_mgr.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_option_switches.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/skill/skill_tree_rules.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"
#include "world/mode_drag.h"
#include "world/mode_services.h"

namespace {

constexpr int kMsgTierCaptions[3] = {1378, 1379, 1395};
constexpr int kMsgFurtherCaption = 1093;
constexpr int kMsgShowDescriptionLabel = 1376;
constexpr int kOffWindow = -200;
constexpr int kListHotRight = 97;  // list mode: hovering counts left of it only
constexpr uint32_t kNoTabFill = 0xFFFFFFFF;

CSkillData* FindById(std::vector<CSkillData*>& entries, int skillId) {
  const auto it =
      std::find_if(entries.begin(), entries.end(), [skillId](const CSkillData* e) { return e->m_skillId == skillId; });
  return it == entries.end() ? nullptr : *it;
}

}  // namespace

// --- The saved rectangle ---

SSkillListWndInfo::SSkillListWndInfo() : SSkillListWndInfo("SKILLLISTWNDINFO") {}

SSkillListWndInfo::SSkillListWndInfo(std::string name)
    : UILayoutRecord(std::move(name), WindowLayoutRecord{360, 200, UINewSkillListWnd::kListWidth, 240}) {}

bool SSkillListWndInfo::IsValid(int sw, int sh) const {
  return rect.w >= UINewSkillListWnd::kListWidth && rect.h >= 120 && rect.IsValid(sw, sh);
}

void SSkillListWndInfo::Validate(int sw, int sh) {
  if (!IsValid(sw, sh)) SetDefault();
}

// --- Construction ---

UINewSkillListWnd::UINewSkillListWnd() : m_previewClock(plat::GetTickMs()) { m_id = kWndSkillList; }
UINewSkillListWnd::~UINewSkillListWnd() = default;

bool UINewSkillListWnd::IsListMode() const { return SessionOptions().m_isSimpleSkillWnd == 1; }

int UINewSkillListWnd::TabCount() const { return m_tabs ? m_tabs->GetTabCount() : 0; }

int UINewSkillListWnd::TierOfTab(int tab) const {
  return tab >= 0 && tab < static_cast<int>(m_tabTiers.size()) ? m_tabTiers[static_cast<size_t>(tab)] : -1;
}

void UINewSkillListWnd::OnCreate(int width, int height) {
  m_tabs = new UITabControl();
  m_tabs->Create(0, 17, 15, false, false, false, 0, 0, 0, 0, 0, 0);
  m_tabs->Move(0, 6);
  AddChild(m_tabs);

  MakeBaseButton(*this)->Move(22, 5);
  m_minimise = MakeMinimizeButton(*this, "", width);
  m_close = MakeCloseButton(*this, "Alt+S", width);

  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, kTopMargin, 1, height - kBottomMargin - kTopMargin);
  m_scrollBar->Move(width - 15, kTopMargin);
  m_scrollBar->Resize(m_scrollBar->m_w, height - kBottomMargin - kTopMargin);
  AddChild(m_scrollBar);

  for (int k = 0; k < kRaiseButtons; ++k) {
    m_raise[static_cast<size_t>(k)] =
        MakeBitmapButton(*this, kFirstRaiseId + k, 78, 21 + kRowHeight * k, BasicInterfacePath("skill_up_a.bmp"),
                         BasicInterfacePath("skill_up_b.bmp"), BasicInterfacePath("skill_up_c.bmp"));
  }
  const std::string left = BasicInterfacePath("arw_left.bmp"), right = BasicInterfacePath("arw_right.bmp");
  for (int k = 0; k < kLevelButtons; ++k) {
    m_lower[static_cast<size_t>(k)] =
        MakeBitmapButton(*this, kFirstLowerId + k, 106, 34 + kRowHeight * k, left, left, left);
    m_higher[static_cast<size_t>(k)] =
        MakeBitmapButton(*this, kFirstHigherId + k, 198, 34 + kRowHeight * k, right, right, right);
  }
  m_apply = MakeBitmapButton(*this, kApplyId, width - 100, height - 27, UiPath("btn_apply.bmp"),
                             UiPath("btn_apply_a.bmp"), UiPath("btn_apply_b.bmp"));
  m_reset = MakeBitmapButton(*this, kResetId, width - 50, height - 27, UiPath("btn_reset.bmp"),
                             UiPath("btn_reset_a.bmp"), UiPath("btn_reset_b.bmp"));
  for (UIBitmapButton* button : {m_apply, m_reset}) {
    button->m_disabled = 1;
    button->Invalidate();
  }
  m_option = MakeCheckBox(*this, kOptionId, 95, 12, GetMsgStr(kMsgShowDescriptionLabel), width - 130, 5,
                          SessionOptions().m_bShowSkillDescript, nullptr);
  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);

  UpdateTabs();
  SendMsg(this, kMsgReread);
}

void UINewSkillListWnd::StoreInfo() {
  if (!m_saved) return;
  m_saved->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

// --- Tabs, entries and the plan's working lists ---

void UINewSkillListWnd::UpdateTabs() {
  if (!m_tabs) return;
  const bool first = TabCount() == 0;
  const bool wasOnLast = !first && IsLastTab(m_curTab);
  // Tier tabs in tier order, in front of the further-skill tab, which stays last.
  std::vector<int> tiers = m_tabTiers;
  int newest = -1;
  for (int k = 0; k < 3; ++k) {
    const bool listed = std::find(tiers.begin(), tiers.end(), k) != tiers.end();
    if (listed || SessionSkills().ExtraSkillLists()[static_cast<size_t>(k)].empty()) continue;
    tiers.push_back(k);
    newest = k;
  }
  if (first || tiers.size() != m_tabTiers.size()) {
    std::sort(tiers.begin(), tiers.end());
    m_tabTiers = tiers;
    m_tabs->RemoveAllTabs();
    for (int tier : m_tabTiers) m_tabs->AddTab(GetMsgStr(kMsgTierCaptions[tier]));
    m_tabs->AddTab(GetMsgStr(kMsgFurtherCaption));
    if (newest >= 0) {
      m_curTab = static_cast<int>(std::find(m_tabTiers.begin(), m_tabTiers.end(), newest) - m_tabTiers.begin());
    } else if (wasOnLast) {
      m_curTab = TabCount() - 1;
    }
  }
  m_curTab = std::clamp(m_curTab, 0, std::max(0, TabCount() - 1));
  m_tabs->m_curTab = m_curTab;  // no notice: the window knows
  m_tabs->Invalidate();
}

std::vector<CSkillData*> UINewSkillListWnd::TabEntries(int tab) {
  std::vector<CSkillData*> out;
  if (tab < 0 || tab >= TabCount()) return out;
  if (IsLastTab(tab)) {
    for (CSkillData& e : SessionSkills().OtherSkillList()) out.push_back(&e);
    return out;
  }
  const int tier = TierOfTab(tab);
  if (tier < 0) return out;
  for (CSkillData& e : m_work[static_cast<size_t>(tier)]) out.push_back(&e);
  return out;
}

const CSkillData* UINewSkillListWnd::SessionEntryByTreeIndex(int treeIndex) const {
  const int tier = TierOfTab(m_curTab);
  if (tier < 0) return nullptr;
  for (const CSkillData& e : SessionSkills().ExtraSkillLists()[static_cast<size_t>(tier)])
    if (e.m_treeColumn == treeIndex) return &e;
  return nullptr;
}

const CSkillData* UINewSkillListWnd::SessionEntryById(int skillId) const {
  const int tier = TierOfTab(m_curTab);
  if (tier < 0) return nullptr;
  for (const CSkillData& e : SessionSkills().ExtraSkillLists()[static_cast<size_t>(tier)])
    if (e.m_skillId == skillId) return &e;
  return nullptr;
}

CSkillData* UINewSkillListWnd::GetSkillEntry(int skillId) {
  for (std::vector<CSkillData>& list : m_work) {
    const auto it =
        std::find_if(list.begin(), list.end(), [skillId](const CSkillData& e) { return e.m_skillId == skillId; });
    if (it != list.end()) return &*it;
  }
  return nullptr;
}

CSkillData* UINewSkillListWnd::EntryAt(int index) {
  if (index < 0) return nullptr;
  std::vector<CSkillData*> entries = CurrentEntries();
  if (IsListMode()) return index < static_cast<int>(entries.size()) ? entries[static_cast<size_t>(index)] : nullptr;
  const auto it =
      std::find_if(entries.begin(), entries.end(), [index](const CSkillData* e) { return TreeIndexOf(*e) == index; });
  return it == entries.end() ? nullptr : *it;
}

CSkillData* UINewSkillListWnd::GetRowSkill(int k) { return EntryAt(m_firstRow * m_columns + k); }

void UINewSkillListWnd::ResetPreview() {
  m_planPending = 0;
  m_pointsLeft = SkillPointsOf(SessionCharacterData());
  for (size_t k = 0; k < m_work.size(); ++k) {
    m_work[k].clear();
    m_work[k].assign(SessionSkills().ExtraSkillLists()[k].begin(), SessionSkills().ExtraSkillLists()[k].end());
  }
  m_plan.clear();
  SessionSkills().SetAllSkillMarks();
}

void UINewSkillListWnd::Refresh() {
  UpdateScrollRange();
  UpdateRows();
  m_redraw = 1;
  Invalidate();
}

// --- Geometry ---

bool UINewSkillListWnd::InGrid(int x, int y) const {
  if (y < kTopMargin) return false;
  if (IsListMode()) return y < m_rows * kRowHeight + kRowTop && x >= 40;
  return y < m_rows * kCellHeight + kCellTop && x >= kCellLeft && x <= 504;
}

int UINewSkillListWnd::IndexAt(int x, int y) const {
  if (!InGrid(x, y)) return -1;
  if (IsListMode()) {
    if (y < kRowTop) return -1;
    return m_firstRow + (y - kRowTop) / kRowHeight;
  }
  if (y < kCellTop) return -1;
  const int column = (x - kCellLeft) / kCellWidth, row = (y - kCellTop) / kCellHeight;
  // Only the icon's upper part of a cell is hot; the level text lies below.
  if (column >= kTreeColumns || x > kCellLeft + kCellWidth * column + 24 || y > kCellTop + kCellHeight * row + 14)
    return -1;
  return (m_firstRow + row) * kTreeColumns + column;
}

std::pair<int, int> UINewSkillListWnd::CellCentre(int shownPlace) const {
  int x = 0, y = 0;
  if (IsListMode()) {
    x = 60;
    y = kRowTop + kRowHeight * shownPlace + 8;
  } else {
    x = kCellLeft + kCellWidth * (shownPlace % kTreeColumns) + 12;
    y = kCellTop + kCellHeight * (shownPlace / kTreeColumns) + 7;
  }
  LocalToScreen(&x, &y);
  return {x, y};
}

bool UINewSkillListWnd::UpdateHovered(int x, int y) {
  const int index = IndexAt(x, y);
  if (index == m_hovered) return false;
  m_hovered = index;
  return true;
}

void UINewSkillListWnd::UpdateScrollRange() {
  const bool list = IsListMode();
  m_columns = list ? 1 : kTreeColumns;
  m_rows = list ? std::max(0, (m_h - kBottomMargin - 30) / kRowHeight) : kTreeRows;
  std::vector<CSkillData*> entries = CurrentEntries();
  int total = 0;
  if (list) {
    total = static_cast<int>(entries.size());
  } else {
    int largest = -1;
    for (const CSkillData* e : entries) largest = std::max(largest, TreeIndexOf(*e));
    total = (largest + 1 + kTreeColumns - 1) / kTreeColumns;
  }
  m_totalRows = total;
  if (total > m_rows) {
    m_scrolling = 1;
    m_scrollBar->SetRange(total - m_rows, m_rows, total);
    m_firstRow = std::clamp(m_firstRow, 0, total - m_rows);
  } else {
    m_scrolling = 0;
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_rows, total);
  }
  m_scrollBar->SetPos(m_firstRow);
  m_scrollBar->Move(m_w - 15, kTopMargin);
  m_scrollBar->Invalidate();
}

void UINewSkillListWnd::UpdateRows() {
  const bool list = IsListMode();
  if (list) {
    m_resizer->Move(m_w - 15, m_h - 15);
    m_hovered = -1;
  } else {
    m_resizer->Move(-100, -100);
  }
  m_minimise->Move(m_w - 30, 5);
  m_close->Move(m_w - 16, 5);
  m_option->Move(m_w - 130, 5);
  const int margin = list ? 15 : 0;
  m_apply->Move(m_w - 100 - margin, m_h - 27);
  m_reset->Move(m_w - 50 - margin, m_h - 27);
  for (UIBitmapButton* button : {m_apply, m_reset}) {
    button->m_disabled = m_planPending ? 0 : 1;
    if (!m_planPending) button->m_state = 0;
    button->Invalidate();
  }
  for (auto* group : {&m_lower, &m_higher})
    for (UIBitmapButton* button : *group) button->Move(kOffWindow, kOffWindow);
  for (UIBitmapButton* button : m_raise) button->Move(kOffWindow, kOffWindow);

  std::vector<CSkillData*> entries = CurrentEntries();
  if (!list) {
    if (m_planPending) return;
    for (const CSkillData* e : entries) {
      const int place = ShownPlaceOf(TreeIndexOf(*e));
      if (TreeIndexOf(*e) < 0 || place < 0 || place >= kTreeCells) continue;
      if (!e->m_valid || e->m_level == 0 || !IsLevelUseSkill(e->m_skillId)) continue;
      const int c = place % kTreeColumns, r = place / kTreeColumns;
      m_lower[static_cast<size_t>(place)]->Move(kCellWidth * c + 56, kCellHeight * r + 70);
      m_higher[static_cast<size_t>(place)]->Move(kCellWidth * c + 111, kCellHeight * r + 70);
    }
    return;
  }
  for (int k = 0; k < m_rows && m_firstRow + k < static_cast<int>(entries.size()); ++k) {
    const CSkillData& e = *entries[static_cast<size_t>(m_firstRow + k)];
    if (k < kRaiseButtons && e.m_level < MaxLevelOf(e) && m_pointsLeft != 0 && e.m_valid && e.m_upgradable)
      m_raise[static_cast<size_t>(k)]->Move(78, kRowTop + kRowHeight * k);
    if (k < kLevelButtons && !m_planPending && e.m_valid && e.m_level != 0 && IsLevelUseSkill(e.m_skillId)) {
      m_lower[static_cast<size_t>(k)]->Move(112, 48 + kRowHeight * k);
      m_higher[static_cast<size_t>(k)]->Move(192, 48 + kRowHeight * k);
    }
  }
}

// --- The requirement list ---

void UINewSkillListWnd::ClearTabHighlights() {
  if (!m_tabs) return;
  std::fill(m_tabs->m_tabFills.begin(), m_tabs->m_tabFills.end(), kNoTabFill);
  m_tabs->Invalidate();
}

void UINewSkillListWnd::RebuildRequirements() {
  m_requirements.clear();
  ClearTabHighlights();
  if (m_hovered < 0) return;
  std::vector<CSkillData*> entries = CurrentEntries();
  const auto it = std::find_if(entries.begin(), entries.end(), [this](const CSkillData* e) {
    const int place = ShownPlaceOf(TreeIndexOf(*e));
    return TreeIndexOf(*e) == m_hovered && place >= 0 && place < kTreeCells;
  });
  if (it == entries.end()) return;
  m_requirements.emplace_back((*it)->m_skillId, 0);
  ForEachPrerequisite(**it, [this](int skillId, int level) {
    const auto listed = std::find_if(m_requirements.begin(), m_requirements.end(),
                                     [skillId](const std::pair<int, int>& p) { return p.first == skillId; });
    if (listed != m_requirements.end()) {
      listed->second = std::max(listed->second, level);
    } else {
      m_requirements.emplace_back(skillId, level);
    }
    const int tab = TabOfSkill(skillId);
    if (tab != TierOfTab(m_curTab) && tab < static_cast<int>(m_tabs->m_tabFills.size()))
      m_tabs->m_tabFills[static_cast<size_t>(tab)] = kOtherTabHighlight;
  });
}

// --- Raising and applying ---

bool UINewSkillListWnd::RaiseSkill(int skillId) {
  if (m_pointsLeft <= 0 || m_pinned) return false;
  if (IsListMode()) {
    std::vector<CSkillData*> entries = CurrentEntries();
    CSkillData* entry = FindById(entries, skillId);
    if (!entry || entry->m_level >= MaxLevelOf(*entry)) return false;
    ++entry->m_level;
    --m_pointsLeft;
    return true;
  }
  for (const auto& [id, needed] : SkillLevels(m_requirements)) {
    const CSkillData* entry = GetSkillEntry(id);
    if (!entry) continue;
    int level = entry->m_level;
    SessionSkills().TakeRaisedSkillOldLevel(&level, skillId, id);
    if (id == skillId) {
      if (level < MaxLevelOf(*entry)) {
        ++level;
        --m_pointsLeft;
      }
    } else {
      if (level >= needed) continue;
      const int step = std::min(m_pointsLeft, needed - level);
      level += step;
      m_pointsLeft -= step;
    }
    SetShownLevel(id, level);
    const auto planned = std::find_if(m_plan.begin(), m_plan.end(),
                                      [skill = id](const std::pair<int, int>& p) { return p.first == skill; });
    if (planned == m_plan.end()) {
      m_plan.emplace_back(id, level);
    } else {
      planned->second = std::max(planned->second, level);
    }
    if (m_pointsLeft <= 0) break;
  }
  return true;
}

void UINewSkillListWnd::SetShownLevel(int skillId, int level) {
  for (int tab = 0; tab < TabCount(); ++tab) {
    std::vector<CSkillData*> entries = TabEntries(tab);
    if (CSkillData* entry = FindById(entries, skillId)) {
      entry->m_level = level;
      return;
    }
  }
}

void UINewSkillListWnd::SendRaises() {
  const auto send = [](int skillId, int times) {
    for (int i = 0; i < times; ++i) SendGameModeRequest(kReqGuildSkillUp, skillId);
  };
  if (IsListMode()) {
    const int tier = TierOfTab(m_curTab);
    if (tier >= 0) {
      const std::vector<CSkillData>& work = m_work[static_cast<size_t>(tier)];
      const auto& server = SessionSkills().ExtraSkillLists()[static_cast<size_t>(tier)];
      auto s = server.begin();
      for (size_t i = 0; i < work.size() && s != server.end(); ++i, ++s) {
        if (work[i].m_skillId == s->m_skillId && work[i].m_level > s->m_level)
          send(s->m_skillId, work[i].m_level - s->m_level);
      }
    }
  } else {
    for (const auto& [id, planned] : m_plan) {
      const CSkillData* server = SessionSkills().FindSkillInLists(id);
      const CSkillData* work = GetSkillEntry(id);
      if (server && work && server->m_skillId == work->m_skillId && planned > server->m_level)
        send(id, planned - server->m_level);
    }
    m_plan.clear();
  }
  m_planPending = 0;
  UpdateRows();
}

void UINewSkillListWnd::SkillUp(int k) {
  if (m_pointsLeft == 0) return;
  CSkillData* entry = GetRowSkill(k);
  if (!entry || !entry->m_upgradable || !RaiseSkill(entry->m_skillId)) return;
  m_planPending = 1;
  Refresh();
}

void UINewSkillListWnd::ChangeCastingLevel(int controlId) {
  const bool lower = controlId < kFirstHigherId;
  const int place = lower ? controlId - kFirstLowerId : controlId - kFirstHigherId;
  const CSkillData* entry = GetRowSkill(place);
  if (!entry) return;
  const int level = SessionSkills().GetSkillUseLevel(entry->m_skillId) + (lower ? -1 : 1);
  SessionSkills().SetSkillUseLevel(entry->m_skillId, std::max(1, std::min(level, entry->m_level)));
  m_redraw = 1;
  Invalidate();
}

// --- Mouse ---

void BeginSkillDrag(int sourceKind, int skillId, const char* name, int level, int slot) {
  CModeDrag* dragMode = RunningDrag();
  if (!dragMode) return;
  DragState& drag = dragMode->m_drag;
  drag = DragState{};
  drag.isSkill = true;
  drag.sourceKind = sourceKind;
  drag.indexOrSkillId = skillId;
  drag.skillName = name ? name : "";
  drag.skillLevel = level;
  drag.slot = slot;
}

void UINewSkillListWnd::StartSkillDrag(const CSkillData& entry) {
  const int useLevel = SessionSkills().GetSkillUseLevel(entry.m_skillId);
  BeginSkillDrag(kDragFromSkillList, entry.m_skillId, entry.m_name, useLevel != 0 ? useLevel : entry.m_level, -1);
}

void UINewSkillListWnd::OnLBtnDown(int x, int y) {
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (UpdateHovered(x, y)) Invalidate();
  if (!InGrid(x, y) || m_planPending || m_hovered < 0 || g_replayPlaying) return;
  const CSkillData* entry = EntryAt(m_hovered);
  if (entry && entry->m_valid && entry->m_level != 0 && entry->m_targetType != 0) StartSkillDrag(*entry);
}

void UINewSkillListWnd::OnLBtnDblClk(int x, int y) {
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  UpdateHovered(x, y);
  CSkillData* entry = EntryAt(m_hovered);
  if (entry && entry->m_valid && entry->m_level != 0) SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(entry));
}

void UINewSkillListWnd::OnMouseHover(int x, int y) {
  if (!InGrid(x, y) || (IsListMode() && x >= kListHotRight)) return;
  if (UpdateHovered(x, y) && !m_pinned) RebuildRequirements();
  m_redraw = 1;
  Invalidate();
  ShowDescription(x, y);
}

void UINewSkillListWnd::ShowDescription(int x, int y) {
  if (!SessionOptions().m_bShowSkillDescript) return;
  const CSkillData* entry = EntryAt(m_hovered);
  if (!entry || !entry->m_valid) {
    if (UIWindow* box = GetWnd(kWndSkillDesc)) box->SetShow(false);
    return;
  }
  UIWindow* box = MakeWnd(kWndSkillDesc);
  if (!box) return;
  box->SendMsg(this, kMsgShowSkill, entry->m_skillId, entry->m_upgradable, entry->m_level, 1);
  int sx = 0, sy = 0;
  LocalToScreen(&sx, &sy);
  int bx = sx + 24 + x, by = sy + y;
  if (bx + box->m_w > UIScreenWidth()) bx -= box->m_w + 48;
  if (by + box->m_h > UIScreenHeight()) by -= box->m_h;
  box->Move(bx, std::max(0, by));
  box->SetShow(true);
}

void UINewSkillListWnd::OnRBtnUp(int x, int y) {
  UpdateHovered(x, y);
  const CSkillData* entry = EntryAt(m_hovered);
  if (!entry) {
    m_pinned = 0;
    m_pinnedIndex = -1;
    m_requirements.clear();
    ClearTabHighlights();
  } else if (m_pinned && m_pinnedIndex == m_hovered) {
    m_pinned = 0;
  } else {
    m_pinned = 1;
    m_pinnedIndex = m_hovered;
    RebuildRequirements();
  }
  m_redraw = 1;
  Invalidate();
}

void UINewSkillListWnd::OnLBtnUp(int x, int y) {
  if (y < kTopMargin) {
    UIFrameWnd::OnLBtnUp(x, y);
    StoreInfo();
    return;
  }
  if (IsListMode() || m_pointsLeft <= 0 || m_pinned) return;
  const int index = IndexAt(x, y);
  const CSkillData* entry = EntryAt(index);
  if (!entry || !entry->m_valid || entry->m_treeValue == 0) return;
  if (!RaiseSkill(entry->m_skillId)) return;
  m_planPending = 1;
  Refresh();
}

void UINewSkillListWnd::OnWheel(int delta) {
  if (!m_scrolling) return;
  const int step = std::min(3, m_rows - 1);
  SendMsg(this, kMsgScrollV, delta >= 0 ? -step : step);
}

void UINewSkillListWnd::OnProcess() {
  // The character preview moves on; only its corner is redrawn.
  if (!IsListMode()) Invalidate();
}
