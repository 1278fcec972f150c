// The skill window's drawing: frame, title and skill-point line, the tree of
// icons or the list rows, and the animated character in the tree's corner.
// In tree mode an unchanged window only redraws the character.

#include <algorithm>
#include <string>

#include "app/globals.h"
#include "app/schedule_host.h"
#include "platform/clock.h"
#include "resource/act_res.h"
#include "resource/res_mgr.h"
#include "session/login_records.h"
#include "session/session_lookups.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/tab_control.h"
#include "ui/msg_str.h"
#include "windows/charselect/char_layers.h"
#include "windows/skill/skill_list_wnd.h"
#include "windows/skill/skill_tree_rules.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kNotLearned = 0x787878;
constexpr uint32_t kTreeBase = 0x666666;
constexpr uint32_t kTreePlanned = 0xFF3C7F;
constexpr uint32_t kTreeCastLevel = 0x7F3CFF;
constexpr uint32_t kListPlanned = 0xFF0000;
constexpr uint32_t kListCastLevel = 0x0000FF;
constexpr uint32_t kPlannedPoints = 0xFF0000;
constexpr uint32_t kRequiredFill = 0xCCC0FF;
constexpr uint32_t kRequiredFrame = 0xC1B6FF;
constexpr uint32_t kRaisableFill = 0xF0C4AF;
constexpr int kTintGrey = 0, kTintRed = 1, kTintBlue = 3, kTintNone = -1;
constexpr int kMsgTitle = 283;
constexpr int kMsgSkillPoints = 284;
constexpr int kMsgPassive = 286;
constexpr int kPreviewAction = 23;
constexpr uint32_t kPreviewFrameMs = 300;
constexpr int kSkillWithPercentSp[] = {2039, 2464};
constexpr int kServiceNv = 12;  // the service that labels levels "Nv"

std::string Number(int n) { return std::to_string(n); }

int Width(const std::string& text, int height, bool bold) { return UIWindow::GetTextWidth(text, 0, 0, height, bold); }

// The casting level shown: the chosen one, the skill's level when none is
// chosen or it lies above.
int ShownUseLevel(const CSkillData& entry) {
  const int u = SessionSkills().GetSkillUseLevel(entry.m_skillId);
  return u < 1 || u > entry.m_level ? entry.m_level : u;
}

std::string SpText(const CSkillData& entry, const CSkillData* server, bool levelUse) {
  int amount = 0;
  if (levelUse && server && server->m_level != 0) {
    amount = entry.m_spCost;
    const int u = SessionSkills().GetSkillUseLevel(entry.m_skillId);
    if (u != 0 && entry.m_level >= u) {
      if (const int atLevel = entry.GetLevelUseSpAmount(u)) amount = atLevel;
    }
  } else {
    amount = entry.GetLevelUseSpAmount(entry.m_level);
  }
  const bool percent = std::find(std::begin(kSkillWithPercentSp), std::end(kSkillWithPercentSp), entry.m_skillId) !=
                       std::end(kSkillWithPercentSp);
  return "Sp : " + Number(amount) + (percent ? "%" : "");
}

}  // namespace

void UINewSkillListWnd::OnDraw() {
  if (!IsListMode() && !m_redraw) {
    const int b = m_tabs ? m_tabs->m_w : 0;
    FillRect(b + 10, 302, 45, 60, kWhite);
    DrawPreview();
    return;
  }
  ClearDC(kColourKey);
  DrawFrame();
  if (IsListMode()) {
    DrawRows();
  } else {
    DrawTree();
    DrawPreview();
  }
  DrawPoints();
  m_redraw = 0;
}

void UINewSkillListWnd::DrawFrame() {
  DrawTabbedSheet(*this, m_tabs ? m_tabs->m_w : 0, kTopMargin, kBottomMargin);
  TextOut(41, 6, GetMsgStr(kMsgTitle), 0, 0, 12, kWhite, false);
  TextOut(40, 5, GetMsgStr(kMsgTitle), 0, 0, 12, kBlack, false);
}

void UINewSkillListWnd::DrawPoints() {
  const std::string text = FormatIntMessage(GetMsgStr(kMsgSkillPoints), {m_pointsLeft}).value_or("");
  const int x = IsListMode() ? 30 : 80, y = m_h - 23;
  const int width = Width(text, 12, false);
  TextOut(x, y, text, 0, 0, 12, kBlack, false);
  const int unspent = SkillPointsOf(SessionCharacterData());
  if (m_pointsLeft >= unspent) return;
  TextOut(x + width, y, " / " + Number(unspent), 0, 0, 12, kBlack, false);
  const std::string left = Number(m_pointsLeft);
  TextOut(x + width - Width(left, 12, false), y, left, 0, 0, 12, kPlannedPoints, false);
}

void DrawSkillIcon(UIWindow& wnd, const char* idName, int x, int y, int tint) {
  // The session gives the whole name, interface folder and ending included.
  std::string path;
  SessionLookups().GetItemImageName(idName ? idName : "", path);
  const std::string name = UiBitmapSize(path, nullptr, nullptr) ? path : UiPath("item\\am_berserkpitcher.bmp");
  if (tint == kTintNone) {
    DrawUiBitmap(wnd, x, y, name, true);
  } else {
    DrawUiBitmapTinted(wnd, tint, x, y, name, true);
  }
}

void UINewSkillListWnd::DrawTree() {
  for (int i = 0; i < kTreeCells; ++i)
    DrawUiBitmap(*this, kCellLeft + kCellWidth * (i % kTreeColumns), kCellTop + kCellHeight * (i / kTreeColumns),
                 BasicInterfacePath("no_skill.bmp"), true);
  const bool lastTab = IsLastTab(m_curTab);
  for (const CSkillData* e : CurrentEntries()) {
    const int index = TreeIndexOf(*e);
    const int i = ShownPlaceOf(index);
    if (index == -1 || i < 0 || i >= kTreeCells) continue;
    const int L = kCellLeft + kCellWidth * (i % kTreeColumns), T = kCellTop + kCellHeight * (i / kTreeColumns);
    const auto required = std::find_if(m_requirements.begin(), m_requirements.end(),
                                       [e](const std::pair<int, int>& p) { return p.first == e->m_skillId; });
    const bool inPath = !lastTab && required != m_requirements.end();
    const bool raisable = m_pointsLeft != 0 && e->m_valid && e->m_upgradable;
    const bool learned = e->m_level != 0;
    const uint32_t base = learned ? kTreeBase : kNotLearned;

    if (inPath) {
      FillRect(L - 1, T - 1, 26, 26, kRequiredFill);
      DrawRoundBox(L - 2, T - 2, 28, 28, kRequiredFrame);
    } else if (raisable) {
      FillRect(L - 1, T - 1, 26, 26, kRaisableFill);
      DrawRoundBox(L - 2, T - 2, 28, 28, kRaisableFill);
    } else {
      FillRect(L - 1, T - 1, 26, 26, kWhite);
    }
    if (inPath) {
      DrawSkillIcon(*this, e->m_name, L, T, kTintRed);
      if (required->second >= 1)
        TextOutWithOutline(L + 26, T + 14, Number(required->second), 0, kWhite, kBlack, 0, 11, true);
    } else {
      DrawSkillIcon(*this, e->m_name, L, T, raisable ? kTintBlue : learned ? kTintNone : kTintGrey);
    }

    if (learned) {
      const CSkillData* server = SessionEntryByTreeIndex(index);
      const uint32_t levelColour = server && server->m_level < e->m_level ? kTreePlanned : base;
      const int y = T + 26;
      if (IsLevelUseSkill(e->m_skillId)) {
        const int u = ShownUseLevel(*e);
        const std::string us = Number(u), sep = " / ", ls = Number(e->m_level);
        int x = L + (24 - Width(us + sep + ls, 11, true)) / 2;
        TextOutWithOutline(x, y, us, 0, u != e->m_level ? kTreeCastLevel : base, kWhite, 0, 11, true);
        x += Width(us, 11, true);
        TextOutWithOutline(x, y, sep, 0, base, kWhite, 0, 11, true);
        x += Width(sep, 11, true);
        TextOutWithOutline(x, y, ls, 0, levelColour, kWhite, 0, 11, true);
      } else {
        const std::string ls = Number(e->m_level);
        TextOutWithOutline(L + (24 - Width(ls, 11, true)) / 2, y, ls, 0, levelColour, kWhite, 0, 11, true);
      }
    }

    const std::string name = e->GetName();
    const int G = Width(name, 11, false);
    const std::string shown = ShortenText(name, 48, 0, 11, false);
    TextOut(G <= 47 ? L - 12 + (48 - G) / 2 : L - 12, T - 14, shown, 0, 0, 11, base, false);
  }
}

void UINewSkillListWnd::DrawRows() {
  std::vector<CSkillData*> entries = CurrentEntries();
  const int first = m_firstRow * m_columns;
  for (int k = 0; k < m_rows * m_columns && first + k < static_cast<int>(entries.size()); ++k) {
    const CSkillData& e = *entries[static_cast<size_t>(first + k)];
    const int y0 = 30 + kRowHeight * k;
    const bool learned = e.m_level != 0;
    const uint32_t rowColour = learned ? kBlack : kNotLearned;
    if (first + k == m_hovered) {
      const uint32_t fill = !learned ? GetColorChip(10, 2) : e.m_spCost == 0 ? GetColorChip(14, 2) : GetColorChip(6, 2);
      FillRect(104, y0 + 2, 164, 28, fill);
    }
    DrawSkillIcon(*this, e.m_name, 44, y0 + 4, learned ? kTintNone : kTintGrey);
    if (learned) {
      const int y1 = y0 + 17;
      const bool levelUse = IsLevelUseSkill(e.m_skillId);
      const CSkillData* server = SessionEntryById(e.m_skillId);
      const uint32_t levelColour = server && server->m_level < e.m_level ? kListPlanned : kBlack;
      TextOut(levelUse && !m_planPending ? 124 : 113, y1, g_serviceType == kServiceNv ? "Nv :" : "Lv :", 0, 0, 12,
              rowColour, false);
      const auto twoDigits = [](int n) { return n < 10 ? " " + Number(n) : Number(n); };
      if (levelUse) {
        const int u = ShownUseLevel(e);
        const std::string us = twoDigits(u);
        int x = m_planPending ? 137 : 149;
        TextOut(x, y1, us, 0, 0, 12, u != e.m_level ? kListCastLevel : kBlack, false);
        x += Width(us, 12, false) + 7;
        TextOut(x, y1, "/ ", 0, 0, 12, kBlack, false);
        x += Width("/ ", 12, false);
        TextOut(x, y1, twoDigits(e.m_level), 0, 0, 12, levelColour, false);
      } else {
        TextOut(137, y1, Number(e.m_level), 0, 0, 12, levelColour, false);
      }
      const std::string sp = e.m_targetType == 0 ? std::string(GetMsgStr(kMsgPassive)) : SpText(e, server, levelUse);
      TextOut(212, y1, sp, 0, 0, 12, rowColour, false);
    }
    TextOut(112, y0 + 5, e.GetName(), 0, 0, 12, rowColour, false);
  }
}

void UINewSkillListWnd::DrawPreview() {
  CSessionStatus& s = SessionStatus();
  CharLook look;
  look.job = s.m_job;
  look.sex = s.m_sex;
  look.head = s.m_hairStyle;
  look.costume = SessionCharacterData().bodyStyle;
  look.bodyColour = SessionCharacterData().bodyPalette;
  look.hairColour = s.m_hairColor;
  const CharLayers layers = BuildCharLayers(look);
  int motions = 1;
  if (CResMgr* res = CResMgr::GetInstance(); res && !layers.body.act.empty()) {
    if (const auto* act = dynamic_cast<CActRes*>(res->GetRes(layers.body.act.c_str())))
      motions = std::max(1, act->GetMotionCount(kPreviewAction));
  }
  const uint32_t now = plat::GetTickMs();
  int motion = static_cast<int>(static_cast<double>(now - m_previewClock) / kPreviewFrameMs) / motions;
  if (motion >= 3) {
    motion = 0;
    m_previewClock = now;
  }
  DrawBodyAndHead(*this, layers, look, 48, m_h - 25, kPreviewAction, motion);
}
