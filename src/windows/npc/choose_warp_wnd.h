#pragma once
// UIChooseWarpWnd (window 39): the destination list of a warp skill. Each
// destination arrives as window message 27 (the last one the "cancel" entry);
// OK sends the row's raw destination as the server sent it (request 74),
// Cancel sends "cancel". No press guard. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIListBox;

// What a destination list shows for a destination the server named: "Random"
// and "cancel" (compared exactly) as their message texts, a map name as the
// map's display name; the name itself when it has none.
const char* WarpDestinationText(const char* name);

class UIChooseWarpWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr uint16_t kSnapBegin = 21950;
  static constexpr uint16_t kSnapEnd = 21951;
  static constexpr uint16_t kSnapRow = 21953;
  static constexpr const char* kCancelEntry = "cancel";

  UIChooseWarpWnd();
  ~UIChooseWarpWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  UIListBox* m_list = nullptr;  // a child
  int m_skillId = 0;
  std::vector<std::string> m_destinations;  // raw texts, one per row

 private:
  void AddDestination(const char* text);
  void Answer(const std::string& destination);
};
