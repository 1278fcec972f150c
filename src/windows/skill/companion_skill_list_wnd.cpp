#include "windows/skill/companion_skill_list_wnd.h"

#include <algorithm>
#include <cstdio>
#include <list>

#include "app/globals.h"
#include "app/schedule_host.h"
#include "platform/clock.h"
#include "session/login_records.h"
#include "session/session_companions.h"
#include "session/session_skills.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/scroll_bar.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_base_wnd.h"
#include "windows/items/item_window_util.h"
#include "windows/skill/skill_list_wnd.h"
#include "windows/skill/skill_tree_rules.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/input_boxes.h"
#include "windows/windows_host.h"

namespace {

constexpr int kTitleHeight = 17;  // rows 0..16: the title bar
constexpr int kFrameHeight = 38;  // title bar and bottom bar together
constexpr int kMinWidth = 232, kMaxWidth = 320;
constexpr int kMinHeight = 120, kMaxWantedHeight = 288;
constexpr int kOffWindow = -200;
constexpr int kTitleTile = 12;
constexpr uint32_t kBlinkMs = 1000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kNotLearned = 0x787878;
constexpr uint32_t kOtherCastingLevel = 0x0000FF;  // red, GDI order
constexpr int kMsgSkillPoints = 284;
constexpr int kMsgPassive = 286;
constexpr int kMsgShowDescription = 322;
constexpr int kServiceNv = 12;  // the service that labels levels "Nv"
constexpr int kNoTint = -1;

// Per kind: the title's message text and the window the kind lives in.
struct KindRow {
  int title;
  int windowId;
};
constexpr KindRow kKinds[] = {{283, kWndSkillList}, {937, kWndHomunSkillList}, {1262, kWndMercSkillList}};

const KindRow& RowOf(int kind) { return kKinds[kind >= 0 && kind <= 2 ? kind : 0]; }

// Shared by every list window for the run (never saved).
struct BlinkState {
  bool blinking = false;
  uint32_t start = 0;
  uint8_t count = 0;  // kept in one byte, compared as one
  int lastRaised = 0;
};
BlinkState g_blink;

std::list<CSkillData>& SessionListOf(int kind) {
  CSessionSkills& skills = SessionSkills();
  if (kind == UISkillListWnd::kHomun) return skills.HomunSkillList();
  if (kind == UISkillListWnd::kMerc) return skills.MercSkillList();
  return skills.SkillList();
}

std::string TwoDigits(int n) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d", n);
  return buffer;
}

bool HasLevel(const CSkillData& skill) { return skill.m_level != 0; }

}  // namespace

bool IsSkillListBlinking() { return g_blink.blinking; }
void ResetSkillListBlink() { g_blink = BlinkState{}; }

UISkillListWnd::UISkillListWnd(int kind) : m_kind(kind >= kCharacter && kind <= kMerc ? kind : kCharacter) {
  m_id = WindowIdOf(m_kind);
}
UISkillListWnd::~UISkillListWnd() = default;

int UISkillListWnd::WindowIdOf(int kind) { return RowOf(kind).windowId; }

int UISkillListWnd::SkillPoints() const {
  switch (m_kind) {
    case kHomun:
      return SessionCompanions().HomunWord(CSessionCompanions::kHomunSkillPoints);
    // The server gives the mercenary no skill points: it never learns.
    case kMerc:
      return 0;
    default:
      return SkillPointsOf(SessionCharacterData());
  }
}

int UISkillListWnd::GetUseLevel(int skillId) const {
  const CSessionSkills& skills = SessionSkills();
  if (m_kind == kHomun) return skills.GetHomunSkillUseLevel(skillId);
  if (m_kind == kMerc) return skills.GetMercSkillUseLevel(skillId);
  return skills.GetSkillUseLevel(skillId);
}

void UISkillListWnd::SetUseLevel(int skillId, int level) {
  CSessionSkills& skills = SessionSkills();
  if (m_kind == kHomun) {
    skills.SetHomunSkillUseLevel(skillId, level);
  } else if (m_kind == kMerc) {
    skills.SetMercSkillUseLevel(skillId, level);
  } else {
    skills.SetSkillUseLevel(skillId, level);
  }
}

// --- Creation, layout and the saved rectangle ---

void UISkillListWnd::OnCreate(int width, int height) {
  m_resizer = AddResizeGrip(*this, kGripBottom, width, height);
  m_scrollBar = new UIScrollBar();
  m_scrollBar->Create(width - 15, 14, 1, height - kFrameHeight);
  m_scrollBar->Move(width - 15, 14);
  AddChild(m_scrollBar);
  m_useButton = MakeBitmapButton(*this, kUseId, width - 107, height - 24, UiPath("btn_use.bmp"),
                                 UiPath("btn_use_a.bmp"), UiPath("btn_use_b.bmp"));
  m_closeButton = MakeBitmapButton(*this, kCloseId, width - 61, height - 24, UiPath("btn_close.bmp"),
                                   UiPath("btn_close_a.bmp"), UiPath("btn_close_b.bmp"));
  m_columns = 1;
  m_rows = (height - kFrameHeight) / kRowHeight;
  MakeBaseButton(*this);
  MakeCloseButton(*this, "Alt+S", width);
  const std::string left = BasicInterfacePath("arw_left.bmp"), right = BasicInterfacePath("arw_right.bmp");
  for (int i = 0; i < kRowSlots; ++i) {
    const size_t k = static_cast<size_t>(i);
    m_levelUpButtons[k] =
        MakeBitmapButton(*this, kFirstLevelUpId + i, 78, 21 + kRowHeight * i, BasicInterfacePath("skill_up_a.bmp"),
                         BasicInterfacePath("skill_up_b.bmp"), BasicInterfacePath("skill_up_c.bmp"));
    m_levelDownArrows[k] = MakeBitmapButton(*this, kFirstLowerId + i, 112, 34 + kRowHeight * i, left, left, left);
    m_levelUpArrows[k] = MakeBitmapButton(*this, kFirstRaiseId + i, 192, 34 + kRowHeight * i, right, right, right);
  }
  SendMsg(this, kMsgReread);
}

void UISkillListWnd::StoreInfo() {
  if (m_layout) m_layout->rect = WindowLayoutRecord{m_x, m_y, m_w, m_h};
}

void UISkillListWnd::UpdateScrollBar() {
  if (!m_scrollBar) return;
  const int total = static_cast<int>(std::min<size_t>(m_skillList.size(), INT32_MAX / 2));
  const int beyond = total - m_rows;
  m_canScroll = beyond > 0 ? 1 : 0;
  if (m_canScroll) {
    m_scrollBar->SetRange(beyond, m_rows, total);
    m_firstRow = std::clamp(m_firstRow, 0, beyond);
    m_scrollBar->SetPos(m_firstRow);
  } else {
    m_firstRow = 0;
    m_scrollBar->SetRange(0, m_rows, total);
  }
  m_scrollBar->Invalidate();
}

void UISkillListWnd::LayoutRowButtons() {
  const int points = SkillPoints();
  for (int i = 0; i < kRowSlots; ++i) {
    const size_t k = static_cast<size_t>(i);
    const int y = 34 + kRowHeight * i;
    const bool shown = i < m_rows && m_firstRow + i < static_cast<int>(m_skillList.size());
    const CSkillData skill = GetSkillOfRow(i);
    if (shown && points != 0 && skill.m_valid && skill.m_upgradable) {
      m_levelUpButtons[k]->Move(78, y - 13);
    } else {
      m_levelUpButtons[k]->Move(kOffWindow, y - 17);
    }
    const bool arrows = shown && skill.m_valid && HasLevel(skill) && IsLevelUseSkill(skill.m_skillId);
    m_levelDownArrows[k]->Move(arrows ? 112 : kOffWindow, y);
    m_levelUpArrows[k]->Move(arrows ? 192 : kOffWindow, y);
  }
}

void UISkillListWnd::ApplySize(int wantedWidth, int wantedHeight) {
  const int width = UIItemBaseWnd::SnapWidth(std::clamp(wantedWidth, kMinWidth, kMaxWidth));
  const int height =
      kMinHeight + kRowHeight * (std::max(std::min(wantedHeight, kMaxWantedHeight) - kMinHeight, 0) / kRowHeight);
  m_rows = (height - kFrameHeight) / kRowHeight;
  if (width == m_w && height == m_h) return;
  Resize(width, height);
  m_resizer->Move(width - 15, height - 15);
  m_useButton->Move(width - 107, height - 24);
  m_closeButton->Move(width - 61, height - 24);
  m_scrollBar->Create(width - 15, 14, 1, height - kFrameHeight);
  m_scrollBar->Move(width - 15, 14);
  UpdateScrollBar();
  LayoutRowButtons();
}

// --- Reading the session ---

void UISkillListWnd::Refresh() {
  m_skillList.clear();
  for (const CSkillData& skill : SessionListOf(m_kind)) {
    if (!HasLevel(skill) && !skill.m_upgradable) continue;
    m_skillList.push_back(skill);
    if (HasLevel(skill) && IsLevelUseSkill(skill.m_skillId)) {
      const int chosen = GetUseLevel(skill.m_skillId);
      if (chosen < 1 || chosen > skill.m_level) SetUseLevel(skill.m_skillId, skill.m_level);
    }
  }
  if (m_selected >= static_cast<int>(m_skillList.size())) m_selected = -1;
  const auto count = static_cast<uint8_t>(m_skillList.size());
  if (count != g_blink.count) {
    g_blink.count = count;
    // The first change of a run only notes the time.
    if (g_blink.start != 0) g_blink.blinking = true;
    g_blink.start = plat::GetTickMs();
  }
  Invalidate();
  UpdateScrollBar();
  LayoutRowButtons();
}

int UISkillListWnd::GetRowAtPoint(int x, int y) const {
  if (x < kIconLeft || y < kTitleHeight || y >= kRowTop + kRowHeight * m_rows) return -1;
  const int position = m_firstRow + (y - kRowTop) / kRowHeight;
  return position < static_cast<int>(m_skillList.size()) ? position : -1;
}

CSkillData UISkillListWnd::GetSkillByPosition(int n) const {
  if (n < 0 || static_cast<size_t>(n) >= m_skillList.size()) return CSkillData();
  return m_skillList[static_cast<size_t>(n)];
}

CSkillData UISkillListWnd::GetSkillAtPoint(int x, int y) const {
  if (x > kIconRight) return CSkillData();
  return GetSkillByPosition(GetRowAtPoint(x, y));
}

CSkillData UISkillListWnd::GetSkillOfRow(int row) const { return GetSkillByPosition(m_firstRow + row); }

// --- Mouse ---

void UISkillListWnd::EndExpiredBlink() {
  if (!g_blink.blinking) return;
  const auto elapsed = static_cast<int32_t>(plat::GetTickMs() - g_blink.start);
  if (elapsed <= static_cast<int32_t>(kBlinkMs) && elapsed >= 0) return;
  g_blink.blinking = false;
  Invalidate();
}

void UISkillListWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int row = GetRowAtPoint(x, y);
  if (row != m_selected) {
    m_selected = row;
    Invalidate();
  }
  const CSkillData skill = GetSkillAtPoint(x, y);
  if (!skill.m_valid || !HasLevel(skill) || skill.m_targetType == 0) return;
  BeginSkillDrag(kDragFromSkillList, skill.m_skillId, skill.m_name,
                 SessionSkills().GetAnySkillUseLevel(skill.m_skillId), -1);
}

bool UISkillListWnd::CanUseSelected() const {
  const CSkillData skill = GetSkillByPosition(m_selected);
  return skill.m_valid && HasLevel(skill) && skill.m_spCost != 0;
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
  if (y < kTitleHeight) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  if (CanUseSelected())
    SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&m_skillList[static_cast<size_t>(m_selected)]));
}

void UISkillListWnd::OnMouseHover(int x, int y) { EndExpiredBlink(); }

void UISkillListWnd::OnRBtnDown(int x, int y) {
  const int row = GetRowAtPoint(x, y);
  if (row == m_selected) return;
  m_selected = row;
  Invalidate();
}

void UISkillListWnd::OnRBtnUp(int x, int y) { SendMsg(this, kMsgMemberMenu); }

void UISkillListWnd::OnWheel(int delta) {
  if (m_canScroll != 1) return;
  const int step = std::min(m_rows - 1, 3);
  SendMsg(this, kMsgScrollV, delta < 0 ? step : -step);
}

// --- Messages ---

int UISkillListWnd::ScrollBy(int rows) {
  const int before = m_firstRow;
  m_firstRow += rows;
  if (m_firstRow != before) {
    UpdateScrollBar();
    LayoutRowButtons();
    Invalidate();
  }
  return m_firstRow - before;
}

void UISkillListWnd::StepCastingLevel(int row, int step) {
  const CSkillData skill = GetSkillOfRow(row);
  if (!skill.m_valid || !HasLevel(skill)) return;
  const int level = std::min(std::max(GetUseLevel(skill.m_skillId) + step, 1), skill.m_level);
  SetUseLevel(skill.m_skillId, level);
  Invalidate();
}

void UISkillListWnd::LevelUp(int row) {
  if (SkillPoints() == 0) return;
  const CSkillData skill = GetSkillOfRow(row);
  // One click raises one skill: until the list has been read again, only
  // the skill raised last may be raised once more.
  if (g_blink.blinking) {
    if (skill.m_skillId != g_blink.lastRaised) return;
  } else {
    g_blink.lastRaised = skill.m_skillId;
  }
  if (skill.m_valid) SendGameModeRequest(kReqGuildSkillUp, skill.m_skillId);
}

void UISkillListWnd::OpenMenu() {
  m_menuItems.clear();
  DeleteWnd(kWndMenu);
  if (GetSkillByPosition(m_selected).m_valid)
    m_menuItems.push_back({GetMsgStr(kMsgShowDescription), kMenuShowDescription});
  if (m_menuItems.empty()) return;
  UIWindow* menu = MakeWnd(kWndMenu);
  if (!menu) return;
  for (const SMenuItem& item : m_menuItems)
    menu->SendMsg(this, kMsgMenuAddLine, reinterpret_cast<intptr_t>(item.text.c_str()));
  menu->SendMsg(this, kMsgMenuSetOwner, WindowIdOf(m_kind));
  menu->SendMsg(this, kMsgMenuLayout);
  const int x = std::max(1, std::min(UIMouseX() + 1, UIScreenWidth() - menu->m_w));
  const int y = std::max(1, std::min(UIMouseY() + 1, UIScreenHeight() - menu->m_h));
  menu->Move(x, y);
}

void UISkillListWnd::ChooseMenuLine(int index) {
  const CSkillData skill = GetSkillByPosition(m_selected);
  if (!skill.m_valid || index < 0 || static_cast<size_t>(index) >= m_menuItems.size()) return;
  switch (m_menuItems[static_cast<size_t>(index)].command) {
    case kMenuShowDescription:
      if (UIWindow* describe = MakeWnd(kWndSkillDesc)) describe->SendMsg(this, kMsgShowSkill, skill.m_skillId);
      return;
    case kMenuRename:
      if (UIWindow* label = MakeWnd(kWndSkillLabel)) label->SendMsg(this, kMsgSkillLabelId, skill.m_skillId);
      return;
    default:
      return;
  }
}

intptr_t UISkillListWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  EndExpiredBlink();
  switch (message) {
    case kMsgButtonClick:
      if (a == kUseId) {
        if (CanUseSelected())
          SendMsg(this, kMsgUseSkill, reinterpret_cast<intptr_t>(&m_skillList[static_cast<size_t>(m_selected)]));
      } else if (a == kCloseId) {
        DeleteWnd(WindowIdOf(m_kind));
      } else if (a >= kFirstLevelUpId && a < kFirstLevelUpId + kRowSlots) {
        LevelUp(static_cast<int>(a) - kFirstLevelUpId);
      } else if (a >= kFirstLowerId && a < kFirstLowerId + kRowSlots) {
        StepCastingLevel(static_cast<int>(a) - kFirstLowerId, -1);
      } else if (a >= kFirstRaiseId && a < kFirstRaiseId + kRowSlots) {
        StepCastingLevel(static_cast<int>(a) - kFirstRaiseId, 1);
      }
      return 0;
    case kMsgScrollV:
      return ScrollBy(static_cast<int>(std::clamp<intptr_t>(a, -100000, 100000)));
    case kMsgPageUp:
      return ScrollBy(-(m_rows - 1));
    case kMsgPageDown:
      return ScrollBy(m_rows - 1);
    case kMsgResize:
      if (a == kGripBottom) ApplySize(static_cast<int>(b), static_cast<int>(c));
      return 0;
    case kMsgReread:
      Refresh();
      return 0;
    case kMsgLayoutRecord: {
      m_layout = reinterpret_cast<SSkillListWndInfo*>(a);
      if (!m_layout) return 0;
      if (!m_layout->IsValid(UIScreenWidth(), UIScreenHeight())) m_layout->SetDefault();
      Move(m_layout->rect.x, m_layout->rect.y);
      SendMsg(this, kMsgResize, kGripBottom, m_layout->rect.w, m_layout->rect.h);
      return 0;
    }
    case kMsgMenuChoice:
      ChooseMenuLine(static_cast<int>(a));
      return 0;
    case kMsgMemberMenu:
      OpenMenu();
      return 0;
    case kMsgUseSkill: {
      const auto* skill = reinterpret_cast<const CSkillData*>(a);
      if (skill && HasLevel(*skill)) SendGameModeRequest(kReqUseListSkill, a, GetUseLevel(skill->m_skillId));
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

// --- Drawing ---

void UISkillListWnd::DrawTitle() {
  const char* suffix = g_blink.blinking ? "2.bmp" : ".bmp";
  const std::string left = BasicInterfacePath(std::string("titlebar_left") + suffix);
  const std::string right = BasicInterfacePath(std::string("titlebar_right") + suffix);
  const std::string mid = BasicInterfacePath(std::string("titlebar_mid") + suffix);
  DrawUiBitmap(*this, 0, 0, left, false);
  int rightWidth = 0;
  UiBitmapSize(right, &rightWidth, nullptr);
  DrawUiBitmap(*this, m_w - rightWidth, 0, right, false);
  const int tiles = std::max(0, (m_w - 2 * kTitleTile + kTitleTile - 1) / kTitleTile);
  for (int i = 0; i < tiles; ++i) DrawUiBitmap(*this, kTitleTile + kTitleTile * i, 0, mid, false);
}

void UISkillListWnd::OnDraw() {
  DrawTitle();
  if (m_h == kTitleHeight) return;
  const int span = m_h - kFrameHeight;
  UIItemBaseWnd::DrawItemWindowSideBorders(*this, span);
  UIItemBaseWnd::DrawItemWindowLeftoverStrips(*this, span);
  DrawButtonBar(*this, 2, m_w, 1);
  for (int r = 0; r < m_rows; ++r) DrawItemSlotBg(*this, kIconLeft, kRowTop + kRowHeight * r);
  const int columnsByWidth = (m_w - kIconLeft) / kRowHeight;
  FillRect(72, kRowTop, kRowHeight * columnsByWidth - kRowHeight, kRowHeight * m_rows, GetColorChip(2, 2));

  const char* title = GetMsgStr(RowOf(m_kind).title);
  TextOut(17, 4, title, 0, 0, 12, kWhite, false);
  TextOut(16, 3, title, 0, 0, 12, kBlack, false);
  TextOut(16, m_h - 20, FormatIntMessage(GetMsgStr(kMsgSkillPoints), {SkillPoints()}).value_or(""), 0, 0, 12, kBlack,
          false);

  for (int row = 0; row < m_rows; ++row) {
    const int position = m_firstRow * m_columns + row;
    if (position < 0 || static_cast<size_t>(position) >= m_skillList.size()) break;
    DrawRow(m_skillList[static_cast<size_t>(position)], row, position == m_selected);
  }
}

void UISkillListWnd::DrawRow(const CSkillData& skill, int row, bool selected) {
  const int y0 = kRowTop + kRowHeight * row;
  const bool learned = HasLevel(skill);
  if (selected) {
    const uint32_t fill = !learned              ? GetColorChip(10, 2)
                          : skill.m_spCost == 0 ? GetColorChip(14, 2)
                                                : GetColorChip(6, 2);
    FillRect(104, y0 + 2, 164, 28, fill);
  }
  DrawSkillIcon(*this, skill.m_name, 44, y0 + 4, kNoTint);
  const int y1 = y0 + 17;
  const bool nv = g_serviceType == kServiceNv;
  const int chosen = GetUseLevel(skill.m_skillId);
  const bool levelUse = IsLevelUseSkill(skill.m_skillId);
  if (learned && levelUse) {
    const int shown = chosen < 1 || chosen > skill.m_level ? skill.m_level : chosen;
    TextOut(124, y1, nv ? "Nv :" : "Lv :", 0, 0, 12, kBlack, false);
    TextOut(149, y1, TwoDigits(shown), 0, 0, 12, shown == skill.m_level ? kBlack : kOtherCastingLevel, false);
    TextOut(168, y1, "/ " + TwoDigits(skill.m_level), 0, 0, 12, kBlack, false);
  } else if (learned) {
    TextOut(113, y1, std::string(nv ? "Nv : " : "Lv : ") + std::to_string(skill.m_level), 0, 0, 12, kBlack, false);
  }
  if (learned) {
    std::string sp;
    if (skill.m_targetType == 0) {
      sp = GetMsgStr(kMsgPassive);
    } else {
      int amount = skill.m_spCost;
      if (levelUse && chosen <= skill.m_level)
        if (const int atLevel = skill.GetLevelUseSpAmount(chosen)) amount = atLevel;
      sp = "Sp : " + std::to_string(amount);
    }
    TextOut(212, y1, sp, 0, 0, 12, kBlack, false);
  }
  TextOut(112, y0 + 5, skill.GetName(), 0, 0, 12, learned ? kBlack : kNotLearned, false);
}
