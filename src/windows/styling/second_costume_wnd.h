#pragma once
// UISecondCostumeWnd (window 259, "Dress Room"): a preview of the own
// character with another hair colour, hair style, clothes colour or costume,
// chosen from four lists the Lua scripts give. A combo box picks the list, a
// list box the entry, two arrows turn the figure; the right-hand panel draws
// the character from its sprite layers. Nothing is sent to the server. The
// lists are read once, when the window is made. Main thread only.

#include <array>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/styling/character_layers.h"

class UIComboBoxDefWnd;
class UIListBoxNavi;
class UIWindowMgr;

struct SDressRoomEntry {
  std::string name;
  int value = 0;
};

class UISecondCostumeWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 395, kHeight = 205;
  static constexpr int kListId = 313, kTurnRightId = 203, kTurnLeftId = 204;
  // A list stops here even when the script keeps answering.
  static constexpr int kMaxEntries = 1000;
  enum Category { kHairPalette = 0, kHairStyle = 1, kBodyPalette = 2, kCostume = 3, kCategories = 4 };

  UISecondCostumeWnd();
  ~UISecondCostumeWnd() override;
  bool IsStatusWnd() override { return true; }
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  void LoadLists();
  void FillList();
  // The chosen value of a category: 0 for an empty list or a choice off it.
  int ChosenValue(int category) const;
  // The layer files, order and palettes of the current choices.
  styling::CharacterPicture BuildPicture(bool mounted) const;
  // Whether the player rides: the room then draws the mounted body.
  static bool IsPlayerMounted();

  UIComboBoxDefWnd* m_combo = nullptr;
  UIListBoxNavi* m_list = nullptr;
  int m_category = kHairPalette;
  std::array<int, kCategories> m_selection{};
  std::array<std::vector<SDressRoomEntry>, kCategories> m_lists;
  uint32_t m_startTime = 0;
  int m_direction = 0;

 private:
  int m_headOffsetX = 0, m_headOffsetY = 0;
};

void RegisterSecondCostumeWindow(UIWindowMgr& mgr);
