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
#include "ui/window_layout.h"

class UIBitmapButton;
class UICheckBox;
class UIEditCtrl;
class UIHeadsprButton;
struct UIBitmapView;

// What hands a new minimap the quest marks the game mode keeps (window
// message 462 each); set by the game mode's start-up, null outside it.
void SetMinimapQuestMarkSource(void (*restore)(UIWindow& minimap));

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

// The minimap's saved layout ("MINIMAPWNDINFO.X", ".Y", ".SHOWQUEST",
// ".WHOWNPC", ".WHOWMEMBER"): its place, size and the three check boxes,
// and the spot chosen for a new memo, which the memo window reads (kept for
// the run only). Usable when it has a size and lies on the screen; otherwise
// it goes to the screen's right side (x and the memo x = screen width - 536,
// y and the memo y = 190), 516 x 559, every box checked.
class SMiniMapWndInfo : public UILayoutRecord {
 public:
  static constexpr const char* kName = "MINIMAPWNDINFO";
  SMiniMapWndInfo();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  void SetDefault(int sw);

  int memoX = 0, memoY = 0;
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
  // Place, size and the three check boxes into the layout record.
  void StoreInfo() override;
  // 34 takes the layout record: the window moves to its place and the check
  // boxes take its states (notified, so that the marks follow).
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The scale for a map of cells (the game mode's grid at creation).
  void ComputeScale(int cellWidth, int cellHeight);
  const SMiniMapScale& GetScale() const { return m_scale; }
  int LoadMemoPoints();
  int SaveMemoPoints();
  // The memo file of the current map (empty when the map has no name).
  static std::string MemoFile();

  // The layout record (the window's own until message 34 brings the saved one).
  const SMiniMapWndInfo& GetInfo() const { return *m_info; }
  bool IsMemoArmed() const { return m_memoArmed; }
  int GetMemoCount() const { return m_memoCount; }
  UIBitmapButton* GetMemoButton(size_t i) const { return i < m_memoButtons.size() ? m_memoButtons[i] : nullptr; }
  const std::vector<std::pair<int, int>>& GetMarkList(int list) const { return m_markLists[static_cast<size_t>(list)]; }
  UIHeadsprButton* GetPlayerMarker() const { return m_playerMarker; }
  // The darkening of the map picture: 50 off each colour channel, at least 0.
  static uint32_t Darken(uint32_t argb);

 private:
  void SetMark(int list, int index, int cx, int cy);
  void DeleteMemoPoint(UIBitmapButton* button);
  // The player's head sprite as the marker: 2 x 2 and off the map when the
  // sprite cannot be loaded.
  void SetupHeadMarker();
  // The map picture darkened (kept while the picture stays the same).
  const std::vector<uint32_t>& DarkenedMap(const std::string& path, const UIBitmapView& map);

  SMiniMapWndInfo m_ownInfo;
  SMiniMapWndInfo* m_info = &m_ownInfo;
  SMiniMapScale m_scale;
  bool m_memoArmed = false;
  int m_memoCount = 0;
  UICheckBox* m_questBox = nullptr;
  UICheckBox* m_npcBox = nullptr;
  UICheckBox* m_memberBox = nullptr;
  UIHeadsprButton* m_playerMarker = nullptr;
  UIBitmapButton* m_bossMarker = nullptr;
  std::map<int, UIBitmapButton*> m_questMarks;
  std::map<int, std::pair<int, int>> m_questTargets;
  std::array<std::vector<std::pair<int, int>>, kMarkLists> m_markLists;  // party, guild, warps
  std::vector<UIBitmapButton*> m_memoButtons;
  std::string m_darkPath;
  const uint32_t* m_darkSource = nullptr;
  std::vector<uint32_t> m_darkPixels;
};

// The memo text window: an edit of at most 20 characters and OK; OK appends
// the memo at the spot chosen on the minimap (kept in the minimap's layout
// record, so closing the minimap first loses nothing) and reloads the
// minimap's points when it is open.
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
