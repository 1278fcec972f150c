#pragma once
// The minimap (window 273): the current map's picture at 512 x 512 with the
// warp points, the party and guild members, NPC marks from the town table,
// quest marks, a boss marker and the player's marker, and up to 20 memo
// points read from the map's memo file. A memo is placed by arming the memo
// button and clicking a spot, which opens the memo text window (274,
// UIEditctrlWnd); pushing a memo point asks to delete it. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;

// Pixels per map cell and the offsets of the map square in the window: the
// longer side fills 512 pixels, the shorter one is centred (the map's y axis
// points up, so y runs from the offset upwards).
// The game mode's map name without its extension ("prontera.rsw" ->
// "prontera"); the session's outside a map.
std::string MinimapBaseMapName();
// A route to a cell of the current map, as the minimap windows ask for it.
void MinimapNavigateTo(int x, int y);

struct SMiniMapScale {
  float scale = 1.0f;
  float xOffset = 2.0f;
  float yOffset = 531.0f;
  static SMiniMapScale Compute(int cellWidth, int cellHeight);
  // The top-left corner of a mark of half size r at the cell.
  void CellToWindow(int cx, int cy, int r, int* x, int* y) const;
};

struct SMiniMapWndInfo {
  int memoX = 0, memoY = 0;  // the spot chosen for a new memo (not saved)
  int x = 0, y = 0, w = 0, h = 0;
  int showQuest = 1, showNpc = 1, showMember = 1;
};

class UIMiniMapWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 516;
  static constexpr int kHeight = 559;
  static constexpr int kMemoFirstId = 518;
  static constexpr int kMarkLists = 3;

  UIMiniMapWnd();
  ~UIMiniMapWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The scale for a map of cells (the game mode's grid at creation).
  void ComputeScale(int cellWidth, int cellHeight);
  const SMiniMapScale& GetScale() const { return m_scale; }
  int LoadMemoPoints();
  int SaveMemoPoints();
  // The memo file of the current map (empty when the map has no name).
  static std::string MemoFile();

  const SMiniMapWndInfo& GetInfo() const { return m_info; }
  bool IsMemoArmed() const { return m_memoArmed; }
  int GetMemoCount() const { return m_memoCount; }
  UIBitmapButton* GetMemoButton(size_t i) const { return i < m_memoButtons.size() ? m_memoButtons[i] : nullptr; }
  const std::vector<std::pair<int, int>>& GetMarkList(int list) const { return m_markLists[static_cast<size_t>(list)]; }
  UIBitmapButton* GetPlayerMarker() const { return m_playerMarker; }

 private:
  void SetMark(int list, int index, int cx, int cy);
  void DeleteMemoPoint(UIBitmapButton* button);

  SMiniMapWndInfo m_info;
  SMiniMapScale m_scale;
  bool m_memoArmed = false;
  int m_memoCount = 0;
  UICheckBox* m_questBox = nullptr;
  UICheckBox* m_npcBox = nullptr;
  UICheckBox* m_memberBox = nullptr;
  UIBitmapButton* m_playerMarker = nullptr;
  UIBitmapButton* m_bossMarker = nullptr;
  std::map<int, UIBitmapButton*> m_questMarks;
  std::map<int, std::pair<int, int>> m_questTargets;
  std::array<std::vector<std::pair<int, int>>, kMarkLists> m_markLists;  // party, guild, warps
  std::vector<UIBitmapButton*> m_memoButtons;
};

// The memo text window: an edit of at most 20 characters and OK; OK appends
// the memo at the minimap's chosen spot and reloads the minimap's points.
class UIEditctrlWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 42;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UIEditCtrl* GetEdit() const { return m_edit; }

 private:
  void Commit();
  UIEditCtrl* m_edit = nullptr;
};
