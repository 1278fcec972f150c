#pragma once
// The character's skill window (window 37): the skills of each job tier on a
// tab of their own, plus a tab of further skills, shown as a tree of icons
// (560 x 400) or as a narrow list (280 wide, height in steps of 32). Skill
// points are spent in a plan first (working copies of the session's tier
// lists): raising a tree skill also raises the prerequisites it still needs;
// the plan goes to the server (one raise request per level) only when the
// player applies it, and reset throws it away. The window also sets the
// level each skill is cast at, starts dragging a skill to the shortcut bar,
// uses a skill on a double click and shows a skill's description on hover.
// Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "session/skill_data.h"
#include "ui/frame_wnd.h"
#include "ui/ui_msgs.h"
#include "ui/window_layout.h"

class UIBitmapButton;
class UICheckBox;
class UIResizer;
class UIScrollBar;
class UITabControl;

// The saved rectangle of the skill window: usable when at least 280 x 120 and
// wholly on the screen, otherwise (360, 200, 280, 240).
class SSkillListWndInfo : public UILayoutRecord {
 public:
  SSkillListWndInfo();
  // The same rules saved under another name (the companions' skill lists).
  explicit SSkillListWndInfo(std::string name);
  void Validate(int sw, int sh) override;
  bool IsValid(int sw, int sh) const;
  void SetDefault() { Reset(); }
};

// A skill's picture: the item picture named for its id name, or a stand-in
// picture when the interface has none (a skill the tables do not know),
// colour-keyed; tinted by a UIWindow::DrawBitmapTinted kind unless tint is -1.
void DrawSkillIcon(UIWindow& wnd, const char* idName, int x, int y, int tint);
// The game mode's drag of a skill (source kind 8 from a skill list, 7 from
// the shortcut bar with its slot) at the level it is cast at; nothing outside
// a map.
void BeginSkillDrag(int sourceKind, int skillId, const char* name, int level, int slot);

class UINewSkillListWnd : public UIFrameWnd {
 public:
  static constexpr int kTreeWidth = 560;
  static constexpr int kTreeHeight = 400;
  static constexpr int kListWidth = 280;
  static constexpr int kTreeColumns = 7;
  static constexpr int kTreeRows = 6;
  static constexpr int kTreeCells = kTreeColumns * kTreeRows;
  static constexpr int kCellLeft = 76, kCellTop = 44, kCellWidth = 68, kCellHeight = 56;
  static constexpr int kRowTop = 34, kRowHeight = 32;
  static constexpr int kTopMargin = 20, kBottomMargin = 32;
  static constexpr int kFirstRaiseId = 216, kRaiseButtons = 10;
  static constexpr int kFirstLowerId = 0, kFirstHigherId = 42, kLevelButtons = 42;
  static constexpr int kApplyId = 248, kResetId = 340, kOptionId = 190, kNextTabId = kCtrlSkillNextTab;
  static constexpr uint32_t kOtherTabHighlight = 0xE1E7FC;

  // (skill id, level) pairs: the requirement list and the plan.
  using SkillLevels = std::vector<std::pair<int, int>>;

  UINewSkillListWnd();
  ~UINewSkillListWnd() override;

  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Spends planned points on the skill (see the window comment); false when
  // nothing could be spent.
  bool RaiseSkill(int skillId);
  // The level of the first entry with that id over the tabs in order (the
  // working copies, the session's further-skill list for the last tab).
  void SetShownLevel(int skillId, int level);

  // What the tests and the drawing read.
  bool IsListMode() const;
  int CurrentTab() const { return m_curTab; }
  int TabCount() const;
  int PointsLeft() const { return m_pointsLeft; }
  bool IsPlanPending() const { return m_planPending != 0; }
  int FirstRow() const { return m_firstRow; }
  int Rows() const { return m_rows; }
  bool IsPinned() const { return m_pinned != 0; }
  const SkillLevels& Requirements() const { return m_requirements; }
  const SkillLevels& Plan() const { return m_plan; }
  // The entries of a tab in list order (working copies for the tier tabs).
  std::vector<CSkillData*> TabEntries(int tab);
  UITabControl* Tabs() const { return m_tabs; }
  UIScrollBar* ScrollBar() const { return m_scrollBar; }
  UIResizer* Resizer() const { return m_resizer; }
  UIBitmapButton* RaiseButton(int k) const { return m_raise[static_cast<size_t>(k)]; }
  UIBitmapButton* LowerButton(int k) const { return m_lower[static_cast<size_t>(k)]; }
  UIBitmapButton* HigherButton(int k) const { return m_higher[static_cast<size_t>(k)]; }
  UIBitmapButton* ApplyButton() const { return m_apply; }
  UICheckBox* OptionBox() const { return m_option; }
  // The screen point of a tree cell's icon centre, or of a list row's icon.
  std::pair<int, int> CellCentre(int shownPlace) const;

 private:
  // The tab shows the session's further skills (the last tab).
  bool IsLastTab(int tab) const { return tab == TabCount() - 1; }
  // The tier of a tier tab (-1 for the last tab or no tab).
  int TierOfTab(int tab) const;
  std::vector<CSkillData*> CurrentEntries() { return TabEntries(m_curTab); }
  // The session's tier list of the current tab (null for the last tab).
  const CSkillData* SessionEntryByTreeIndex(int treeIndex) const;
  const CSkillData* SessionEntryById(int skillId) const;
  // The working entry of the skill (tier copies only).
  CSkillData* GetSkillEntry(int skillId);
  // The entry of an entry index: by tree index (tree) or list position (list).
  CSkillData* EntryAt(int index);
  // The skill at shown place k (buttons and scrolling).
  CSkillData* GetRowSkill(int k);
  int ShownPlaceOf(int index) const { return index - m_firstRow * m_columns; }

  bool InGrid(int x, int y) const;
  // The entry index under the point, -1 for none.
  int IndexAt(int x, int y) const;
  // The hovered index from the point; true when it changed.
  bool UpdateHovered(int x, int y);

  void UpdateTabs();
  void ResetPreview();
  void Refresh();  // the scroll range and layout, then a full redraw
  void UpdateScrollRange();
  void UpdateRows();
  void RebuildRequirements();
  void ClearTabHighlights();
  void SendRaises();
  void ApplySize(int width, int height);
  void ToggleMode();
  void ChangeCastingLevel(int controlId);
  void SkillUp(int k);
  int Scroll(int message, int rows);
  void ShowDescription(int x, int y);
  void StartSkillDrag(const CSkillData& entry);

  // Drawing (skill_list_wnd_draw.cpp).
  void DrawFrame();
  void DrawPoints();
  void DrawTree();
  void DrawRows();
  void DrawPreview();

  UITabControl* m_tabs = nullptr;
  UIScrollBar* m_scrollBar = nullptr;
  UIBitmapButton* m_minimise = nullptr;
  UIBitmapButton* m_close = nullptr;
  std::array<UIBitmapButton*, kRaiseButtons> m_raise{};
  std::array<UIBitmapButton*, kLevelButtons> m_lower{};
  std::array<UIBitmapButton*, kLevelButtons> m_higher{};
  UIBitmapButton* m_apply = nullptr;
  UIBitmapButton* m_reset = nullptr;
  UICheckBox* m_option = nullptr;
  UIResizer* m_resizer = nullptr;
  SSkillListWndInfo* m_saved = nullptr;
  std::vector<int> m_tabTiers;  // per tier tab its tier; the last tab is not listed
  int m_hovered = -1;
  int m_curTab = 0;
  int m_firstRow = 0;
  int m_columns = 1;
  int m_rows = 1;
  int m_totalRows = 0;  // rows of the current tab's content
  int m_pointsLeft = 0;
  uint8_t m_scrolling = 0;
  uint8_t m_redraw = 1;
  uint8_t m_planPending = 0;
  uint32_t m_previewClock = 0;
  std::array<std::vector<CSkillData>, 3> m_work;
  SkillLevels m_requirements;
  SkillLevels m_plan;
  uint8_t m_pinned = 0;
  int m_pinnedIndex = -1;
};
