#pragma once
// UISayDialogWnd (window 16): what an NPC says during a scripted conversation,
// page by page, with one button at its lower right that asks for the next
// page (request 22) or ends the conversation (request 89). The packet
// handlers make it and feed it texts and buttons by window messages; texts
// that come without a next press in between pile up on one page. The login
// mode reuses it for the user agreement (agree and disagree buttons, its own
// request code). Main thread only.
//
// NPC text is shown as data: it goes to the text viewer's line splitter and
// is never used as a format.

#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UILayoutRecord;
class UITextViewer;

class UISayDialogWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 180;
  static constexpr int kDefaultX = 200;  // the reset place of the saved layout (screen pixels)
  static constexpr int kDefaultY = 100;
  // One text holds at most this many bytes (longer ones are cut at a
  // character boundary), and a page holding kMaxPageLines lines starts anew at
  // the next text, so a server that never sends a next button cannot grow the
  // page without end.
  static constexpr size_t kMaxTextBytes = 2050;
  static constexpr int kMaxPageLines = 500;
  // Snapshot record tags.
  static constexpr uint16_t kSnapBegin = 22500;
  static constexpr uint16_t kSnapEnd = 22501;
  static constexpr uint16_t kSnapLine = 22503;
  static constexpr uint16_t kSnapClearPending = 22504;

  UISayDialogWnd();
  ~UISayDialogWnd() override;

  void Resize(int width, int height) override;
  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void GetStateSnapshot(std::vector<char>* out) override;

  UITextViewer* m_viewer = nullptr;        // a child
  std::vector<UIBitmapButton*> m_buttons;  // children, in creation order
  int m_requestCode = 0;
  int m_npcId = 0;
  UILayoutRecord* m_record = nullptr;  // the window manager's
  int m_clearPending = 0;

 private:
  void AddText(const char* text, int npcId, int wrap);
  void AddButton(int controlId, const char* name);
  void RemoveButton(int controlId);
  void ShowAnswerButton(int requestCode, int enterId, const char* name);
  void OnButton(int controlId, intptr_t b, intptr_t c, intptr_t d);
  void Restore(const uint8_t* bytes, size_t size);
};
