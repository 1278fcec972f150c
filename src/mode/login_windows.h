#pragma once
// The list window of the login screens: the service, server and zone list
// (window 2, UISelectServerWnd). It sends its choice as a request message to
// the current mode. Main thread.

#include <string>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIServerListBox;

// The list of services, sub-services, character servers or zones. Window
// messages: 80 (request code, name of the saved choice), 31 (line text,
// balloon text), 40 (every line is in: select the saved choice), 89 (show
// the lines' balloon texts). OK (161), Enter and a double click send the
// request code with the chosen line's index (-1 for none) and save the
// choice; Cancel (162) and Escape send 10006 (back).
class UISelectServerWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 300;
  static constexpr int kHeight = 250;
  static constexpr int kListId = 700;
  static constexpr int kListX = 14, kListY = 30, kListWidth = 272, kListHeight = 176;
  static constexpr uint32_t kBackColour = 0x00E8D8C8;  // GDI order
  static constexpr uint32_t kTitleColour = 0x00905838;
  // The title on the plain strip (without the title bar bitmaps).
  static constexpr uint32_t kTitleTextColour = 0x00FFFFFF;
  static constexpr int kTitleX = 18, kTitleY = 3, kTitleFontHeight = 12;

  UISelectServerWnd();
  ~UISelectServerWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int GetRequestCode() const { return m_requestCode; }
  const std::string& GetChoiceName() const { return m_choiceName; }
  UIServerListBox* GetList() const { return m_list; }
  // The name in the title bar: what the list offers (by the request code).
  virtual const char* GetTitle() const;

 protected:
  // OK: sends the request code with the chosen line.
  virtual void Choose();

 private:
  UIServerListBox* m_list = nullptr;   // child
  UIBitmapButton* m_ok = nullptr;      // child
  UIBitmapButton* m_cancel = nullptr;  // child
  int m_requestCode = 0;
  std::string m_choiceName;
  std::vector<std::string> m_balloons;  // one per line
};

// The list of recorded replays (window 186): the login mode fills it with the
// replay folder's file names. OK opens the chosen file for playback and, when
// it was recorded on a compatible server type, sends the login mode's request
// 10027 (start the replay); Cancel goes back as the server list does.
class UISelectReplayDataWnd : public UISelectServerWnd {
 public:
  const char* GetTitle() const override;

 protected:
  void Choose() override;
};
