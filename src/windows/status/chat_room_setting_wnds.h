#pragma once
// The chat-room settings windows: UIChatRoomMakeWnd (window 27) asks for the
// title, privacy, password and member limit of a new room and hands them to
// the game mode as request 43; UIChatRoomChangeWnd (window 30) shows the
// settings of the room the player runs (message 34 with the kept settings)
// and sends the changes as request 44. OK checks the title and password
// first and answers a refusal with a message box. The limit and kind lists
// open in the drop-down window 26. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/items/item_drop_cnt_wnd.h"

class UIEditCtrl;
class UIRadioBtn;
class UIStaticText;
class UIBitmapButton;
struct ChatRoomSettings;

class UIChatRoomMakeWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kOkId = 161;
  static constexpr int kCancelId = 162;
  static constexpr int kLimitListId = 205;
  static constexpr int kKindListId = 206;
  static constexpr int kTitleBytes = 36;
  static constexpr int kPasswordBytes = 8;
  static constexpr int kListPitch = 16;
  static constexpr int kListMaxHeight = 48;

  UIChatRoomMakeWnd();
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIEditCtrl* m_titleEdit = nullptr;
  UIEditCtrl* m_passwordEdit = nullptr;
  UIRadioBtn* m_radios[2] = {nullptr, nullptr};  // public, private
  UIStaticText* m_limitLabel = nullptr;
  UIStaticText* m_kindLabel = nullptr;
  UIBitmapButton* m_closeButton = nullptr;
  int m_private = 0;
  int m_openList = 0;  // 0 the limits, 1 the kinds
  int m_memberLimit = 20;
  int m_kind = 0;  // kept, never sent
  std::vector<std::string> m_limitTexts, m_kindTexts;
  std::vector<int> m_limitValues, m_kindValues;
  // The character's status forbids rooms (status 29): the make window closes
  // once open, the change window stays.
  bool IsBarred() const { return m_barred; }

 protected:
  // The window's own id, the request OK sends and the caption.
  UIChatRoomMakeWnd(int windowId, int request, int captionMsg);
  // Checks the fields (a box names the first fault) and fills the settings.
  bool Validate(ChatRoomSettings* settings);
  void Confirm();
  void OpenList(int list);
  void ChooseRadio(int index);
  void TakeListChoice(int index);

  std::string m_caption;
  bool m_barred = false;
  int m_windowId;
  int m_request;
};

class UIChatRoomChangeWnd : public UIChatRoomMakeWnd {
 public:
  UIChatRoomChangeWnd();
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  void ShowSettings(const ChatRoomSettings& settings);
};

// UIPasswordWnd (window 29): the password of a private room the player wants
// to enter; OK (or Enter) asks the game mode to join (request 45) with the
// typed text and closes. Escape does nothing.
class UIPasswordWnd : public UIItemDropCntWnd {
 public:
  static constexpr int kWidth = 176;
  static constexpr int kHeight = 46;

  UIPasswordWnd();
  void SetShow(bool show) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

 private:
  int m_roomId = 0;
};
