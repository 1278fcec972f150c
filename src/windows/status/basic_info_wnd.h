#pragma once
// UIBasicInfoWnd (window 0): the always-present head-up window with the
// character's name, job, levels, experience, HP, SP, zizu and weight, read
// from the session at every draw. Two layouts, switched by its minimise
// button or a double click on its title row: compact (55 high: one line of
// levels and experience, one of HP and SP) and full (134 high: bars,
// percentages, zizu and weight). The button row (182) and the menu-icon window
// (307) are kept glued below it; the button row's presses come here and open
// or close the window that belongs to each button. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"

class UIStaticText;
class UIBarGraphPlayerHp;
class UIBarGraphPlayerSp;
class UIINT64BarGraph;

// The saved layout of window 0: the rectangle and whether the button row is
// shown ("BASICINFOWNDINFO.ISSHOW").
class BasicInfoLayoutRecord : public UILayoutRecord {
 public:
  BasicInfoLayoutRecord();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  int show = 1;
};

class UIBasicInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kCompactHeight = 55;
  static constexpr int kFullHeight = 134;
  static constexpr int kWidth = 220;

  UIBasicInfoWnd();
  ~UIBasicInfoWnd() override;

  bool IsStatusWnd() override { return true; }
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // 55 compact, 134 full; any other height only moves the glued windows.
  // The experience bars take the session's values again.
  void SetLayout(int height);
  bool IsCompact() const { return m_h == kCompactHeight; }
  // The button row just below this window and the menu-icon window below
  // that (below this window while the row is hidden or not open).
  void GlueWindowsBelow(bool buttonRow);

  // The compact line's experience: 100.0 at the maximum level, else the
  // share of cur in next in tenths of a percent (next of 0 or less counts as
  // cur + 1; a negative cur as 0).
  static double ExperiencePercent(int64_t cur, int64_t next, bool atMaxLevel);
  // The maximum levels of the character's job group.
  static int MaxBaseLevel(int job);
  static int MaxJobLevel(int job);

  UIStaticText* m_nameText = nullptr;
  UIBarGraphPlayerHp* m_hpBar = nullptr;
  UIBarGraphPlayerSp* m_spBar = nullptr;
  UIINT64BarGraph* m_baseExpBar = nullptr;
  UIINT64BarGraph* m_jobExpBar = nullptr;
  BasicInfoLayoutRecord* m_record = nullptr;  // the window manager's; null until message 34
  uint8_t m_showButtons = 0;                  // the record's show flag, applied to window 182

 private:
  void DrawCompact();
  void DrawFull();
  void ToggleLayout();
  void RefreshExpBars();
};

// The chat-room button (and its hot key): closes the room-making window when
// it is open; otherwise opens it unless the player sits in a room (nothing)
// or may not make one now (message 587).
void ToggleChatRoomMaking();
