#pragma once
// UISkillListWnd: the one-column skill list of the homunculus (window 114)
// and the mercenary (window 126); it also serves the character's own list
// (kind 0), though the character normally has the skill tree (window 37).
// One 32-pixel row per skill the companion has or may learn: icon, name,
// level, SP cost, arrows to choose the casting level of the skills that have
// one, and a level-up button while the kind has skill points. The player
// selects a row, uses the skill (Use or a double click), drags it to the
// shortcut bar, raises its level or right-clicks for a menu that shows the
// skill's description. The rows are copies of the session's list, read again
// on message 23. Main thread only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session/skill_data.h"
#include "ui/frame_wnd.h"

class SSkillListWndInfo;
class UIBitmapButton;
class UIResizer;
class UIScrollBar;

class UISkillListWnd : public UIFrameWnd {
 public:
  enum Kind : int { kCharacter = 0, kHomun = 1, kMerc = 2 };

  static constexpr int kWidth = 280, kHeight = 120;  // the size the window manager makes it at
  static constexpr int kRowSlots = 7;                // rows with buttons of their own
  static constexpr int kRowTop = 17, kRowHeight = 32, kIconLeft = 40, kIconRight = 71;
  static constexpr int kUseId = 161, kCloseId = 178;
  static constexpr int kFirstLevelUpId = 216, kFirstLowerId = 230, kFirstRaiseId = 237;
  static constexpr int kMenuShowDescription = 3;
  static constexpr int kMenuRename = 14;

  explicit UISkillListWnd(int kind);
  ~UISkillListWnd() override;

  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  void OnWheel(int delta) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The list position of the row under the point (x from 40, below the
  // title), -1 for none.
  int GetRowAtPoint(int x, int y) const;
  // Copies of a record: by list position, under the point (icons only) and
  // of a visible row; an empty (invalid) record when there is none.
  CSkillData GetSkillByPosition(int n) const;
  CSkillData GetSkillAtPoint(int x, int y) const;
  CSkillData GetSkillOfRow(int row) const;

  // What the tests and the drawing read.
  int Kind() const { return m_kind; }
  int Selected() const { return m_selected; }
  int FirstRow() const { return m_firstRow; }
  int Rows() const { return m_rows; }
  bool CanScroll() const { return m_canScroll != 0; }
  const std::vector<CSkillData>& Skills() const { return m_skillList; }
  UIBitmapButton* LevelUpButton(int row) const { return m_levelUpButtons[static_cast<size_t>(row)]; }
  UIBitmapButton* LowerArrow(int row) const { return m_levelDownArrows[static_cast<size_t>(row)]; }
  UIBitmapButton* RaiseArrow(int row) const { return m_levelUpArrows[static_cast<size_t>(row)]; }
  UIBitmapButton* UseButton() const { return m_useButton; }
  UIBitmapButton* CloseButton() const { return m_closeButton; }
  UIResizer* Resizer() const { return m_resizer; }
  UIScrollBar* ScrollBar() const { return m_scrollBar; }

  // The window id of a kind (37, 114, 126).
  static int WindowIdOf(int kind);
  // The kind's unspent skill points and its chosen casting levels.
  int SkillPoints() const;
  int GetUseLevel(int skillId) const;
  void SetUseLevel(int skillId, int level);

 private:
  struct SMenuItem {
    std::string text;
    int command = 0;
  };

  void Refresh();
  void UpdateScrollBar();
  void LayoutRowButtons();
  void ApplySize(int wantedWidth, int wantedHeight);
  int ScrollBy(int rows);
  void StepCastingLevel(int row, int step);
  void LevelUp(int row);
  void OpenMenu();
  void ChooseMenuLine(int index);
  bool CanUseSelected() const;
  void EndExpiredBlink();

  void DrawTitle();
  void DrawRow(const CSkillData& skill, int row, bool selected);

  UIResizer* m_resizer = nullptr;
  UIScrollBar* m_scrollBar = nullptr;
  UIBitmapButton* m_useButton = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  std::array<UIBitmapButton*, kRowSlots> m_levelUpButtons{};
  std::array<UIBitmapButton*, kRowSlots> m_levelDownArrows{};
  std::array<UIBitmapButton*, kRowSlots> m_levelUpArrows{};
  int m_selected = -1;
  int m_firstRow = 0;
  int m_columns = 1;
  int m_rows = 1;
  int m_canScroll = 0;
  std::vector<CSkillData> m_skillList;
  SSkillListWndInfo* m_layout = nullptr;
  std::vector<SMenuItem> m_menuItems;
  int m_kind = kCharacter;
};

// The blink of the lists' title bars, shared by every list window for the
// run: it starts when a refresh finds another number of skills than the last
// one did and ends on the first hover or message after 1000 ms. Back to its
// start (no blink, no time, no count) for a new run of the tests.
bool IsSkillListBlinking();
void ResetSkillListBlink();
