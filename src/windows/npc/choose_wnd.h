#pragma once
// UIChooseWnd (window 17): the NPC menu of a scripted conversation. The
// server's menu arrives as one entry per window message 27; the player picks
// a row (OK, a double click or Enter) and the answer is the entry's 1-based
// place among the server's pieces, hidden entries included (request 23); Cancel
// answers 255 and ends the conversation (requests 23 and 40). OK and the
// dialogue's next button share one 300 ms press guard. Main thread only.

#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"

class UILayoutRecord;
class UIListBox;

// The list box (control id 161, so a double click answers OK) and the OK and
// Cancel buttons both choice windows are made of; Enter presses OK. Returns
// the list box.
UIListBox* MakeChoiceControls(UIFrameWnd& wnd, int width, int height);

class UIChooseWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kDefaultX = 200;  // the reset place of the saved layout (screen pixels)
  static constexpr int kDefaultY = 300;
  // The answer travels as one byte and 255 means Cancel: entries past the
  // 254th cannot be answered and are not shown.
  static constexpr int kMaxAnswer = 254;
  static constexpr int kHiddenEntryMsg = 666;  // an entry holding this text is not shown
  static constexpr uint16_t kSnapBegin = 21900;
  static constexpr uint16_t kSnapEnd = 21901;
  static constexpr uint16_t kSnapRow = 21903;

  UIChooseWnd();
  ~UIChooseWnd() override;

  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  int m_lineCounter = -1;       // entries received, shown or not, minus one
  std::vector<int> m_indexMap;  // per shown row: the entry's 0-based place in the menu
  UIListBox* m_list = nullptr;  // a child
  int m_npcId = 0;
  UILayoutRecord* m_record = nullptr;  // the window manager's

 private:
  void AddEntry(const char* text);
  void OnOk(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  void OnCancel(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
};
