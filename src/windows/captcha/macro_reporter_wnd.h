#pragma once
// The bot report (window 286): the player collects suspects, by clicking
// player characters in the world (mode 0) or by a right click on a ground
// cell that makes the server list every player around it (mode 1), and sends
// one report per suspect. A left click on a suspect's name shows its name and
// job in a small window (287). The suspects and the picking switch survive
// closing in the window's info record (kept for the run). The game mode asks
// the open window, through IMacroReporterWnd, whether and how it picks. Main
// thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "ui/window_layout.h"
#include "windows/server_window_ops.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIRadioBtn;
class UIScrollBar;
class UITextButton;
class UIWindowMgr;

struct MacroSuspect {
  std::string name;
  int32_t actorId = 0;
  int job = 0;
};

// Window 286's saved state: the rectangle, the picking switch and the
// suspects, held between openings for the run.
class SMacroReporterWndInfo : public UILayoutRecord {
 public:
  SMacroReporterWndInfo();
  bool picking = false;
  std::vector<MacroSuspect> suspects;
};

class UIMacroReporterWnd : public UIFrameWnd, public IMacroReporterWnd {
 public:
  static constexpr int kWidth = 209, kHeight = 308;
  static constexpr int kOkId = 322;
  static constexpr int kRowCloseId = 188;
  static constexpr int kRowsShown = 10;
  static constexpr int kMaxRange = 5;
  static constexpr int kNameWidth = 142;

  struct Row {
    UIBitmapButton* close = nullptr;
    UITextButton* name = nullptr;
    int32_t actorId = 0;
  };

  UIMacroReporterWnd();
  ~UIMacroReporterWnd() override;
  void OnCreate(int width, int height) override;
  void OnProcess() override;
  void OnDraw() override;
  void OnWheel(int delta) override;
  // The frame's drag without its fade: while picking, the window stays
  // see-through during and after a drag.
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void StoreInfo() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // A player character of the current world, once.
  void AddCandidate(int32_t actorId) override { AddSuspect(actorId); }
  bool IsPicking() const override { return m_picking; }
  int PickMode() const override { return m_mode; }
  int AreaRange() const override { return m_range; }
  // 0x0A6C: the players within range of the cell.
  void SendAreaQuery(int cellX, int cellY, int range) override;

  void AddSuspect(int32_t actorId);
  void UpdateScroll();
  // Moves the first shown row by the rows; true when it moved.
  bool ScrollBy(int rows);

  std::vector<Row> m_rows;
  UIScrollBar* m_scrollBar = nullptr;
  bool m_scrolling = false;
  int m_firstRow = 0;
  UICheckBox* m_pickBox = nullptr;
  UIBitmapButton* m_okButton = nullptr;
  UIRadioBtn* m_modeButtons[2] = {};
  int m_mode = 0;  // 0 pick players, 1 pick an area
  UIEditCtrl* m_rangeEdit = nullptr;
  int m_range = 1;
  SMacroReporterWndInfo* m_info = nullptr;
  std::vector<MacroSuspect> m_suspects;
  bool m_picking = false;
  std::vector<UIWindow*> m_doomed;  // hidden row controls, deleted next frame

 private:
  void AddRow(const MacroSuspect& suspect);
  void RemoveRow(size_t index);
  void Restore(SMacroReporterWndInfo* info);
  void RangeEntered();
  void SelectMode(int mode);
  void Report();
  void ShowUserInfo(int32_t actorId);
};

class UIMacroUserInfoWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 200, kHeight = 37;

  UIMacroUserInfoWnd();
  ~UIMacroUserInfoWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  bool IsHudWindow() override { return true; }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetUserInfo(const MacroSuspect& suspect);

  std::string m_name;
  std::string m_jobName;
};

void RegisterMacroReporterWindows(UIWindowMgr& mgr);
