#pragma once
// UINewChatWnd (window 1): the main chat window along the bottom of the
// screen. The chat history in tabs (one UIChatHisBox per docked tab record,
// each showing the line kinds its filter lets through) above a one-line input
// with the whisper-target field. Its size level (0: the input row alone,
// 1..15: 82 + 14 x level high) follows the size button, the top resize grip
// and the saved layout; the bottom edge stays put. Typed lines leave as the
// game mode's requests 11 (whisper) and 42 (chat line or command); every
// chat line the game prints arrives as message 37. The translucent tab and
// history backgrounds are painted on the screen (DrawExtra) beneath the
// window's own surface. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/frame_wnd.h"
#include "ui/ui_window.h"
#include "ui/window_layout.h"

class UIBitmapButton;
class UIChatEditCtrl;
class UIChatHisBox;
class UIResizer;
class UITabControl;
class UIWhisperEditCtrl;

// The chat window's saved values: "M_CHATWNDSTATUS" (size level),
// "M_CHATWNDHEIGHT", "M_CHATWNDX", "M_CHATWNDY".
class ChatLayoutRecord : public UILayoutRecord {
 public:
  ChatLayoutRecord();
  void Load(const plat::RegKey& key) override;
  bool Save(plat::RegKey& key) const override;
  void Validate(int sw, int sh) override;
  int level = 1;
};

class UINewChatWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 600;
  static constexpr int kInputHeight = 24;
  static constexpr int kTabHeight = 16;
  static constexpr int kMaxLevel = 15;
  static constexpr int kMaxHistoryNameBytes = 24;
  static constexpr int kPieceBytes = 94;
  static constexpr uint32_t kBackdropArgb = 0x66000000;
  // Control ids of the children.
  static constexpr int kInputId = 470;
  static constexpr int kSendId = 161;
  static constexpr int kWhisperListId = 202;
  static constexpr int kChatModeId = 215;
  static constexpr int kSizeStepId = 189;
  static constexpr int kRemoveTabId = 179;
  static constexpr int kAddTabId = 351;
  static constexpr int kDetachId = 335;
  static constexpr int kOptionsId = 170;

  UINewChatWnd();
  ~UINewChatWnd() override;

  void Resize(int width, int height) override;
  void Move(int x, int y) override;
  void StoreInfo() override;
  void SetShow(bool show) override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseMove(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  bool GetBackdropRect2(UIRect* rect) override;
  void DrawExtra() override;

  // Opens the input line, or closes it when it is open and empty (only while
  // the chat-mode option makes Enter open and close it).
  void ToggleInput();
  void LayoutInputLine();
  void LayoutTitleButtons();
  // With relayout and a level above 0 the current tab's box comes on, the
  // others go off screen; an open filter window shows the current tab.
  void ShowCurrentTabBox(bool relayout);
  // 0..15 (above 15 wraps to 0, below 0 to 15); nothing while dragged.
  void SetSizeLevel(int level);
  int GetSizeLevel() const { return m_sizeLevel; }
  // Writes every tab's shown lines to a new file "Chat\Chat_<tab name>.txt"
  // (or "..._001.txt" and on when that exists) in the program folder.
  void SaveChatLogs();
  // The display form of a chat text: navigation links expanded, then item
  // links as the tab boxes show them.
  std::string ConvertChatText(std::string_view text) const;
  // The level a window of that height starts at (0..4).
  static int LevelForCreateHeight(int height);
  // The next level of the size button from level, one step up (+1) or down (-1).
  static int NextSizeStep(int level, int step);

  UIWindow* m_focusTarget = nullptr;
  UIResizer* m_leftGrip = nullptr;
  UIResizer* m_topGrip = nullptr;
  UIChatEditCtrl* m_chatInput = nullptr;
  UIWhisperEditCtrl* m_whisperInput = nullptr;
  UIRect m_backdrop;  // the history area on the screen (left, top, right, bottom)
  UIBitmapButton* m_whisperListButton = nullptr;
  UIBitmapButton* m_chatModeButton = nullptr;
  UIBitmapButton* m_sizeButton = nullptr;
  int m_popupKind = 0;                 // the list window 26 showed last: 0 whisper names, 1 chat modes
  std::vector<UIChatHisBox*> m_boxes;  // one per docked tab, in tab order
  UIBitmapButton* m_addTabButton = nullptr;
  UIBitmapButton* m_removeTabButton = nullptr;
  int m_lockIconX = 0;
  int m_chatModeIconX = 0;
  int m_tabLimit = 10;
  int m_currentTab = 0;
  int m_rememberedLevel = 0;
  int m_tabWidth = 0;
  UIBitmapButton* m_detachButton = nullptr;
  UIBitmapButton* m_optionsButton = nullptr;
  UITabControl* m_tabControl = nullptr;
  int m_sizeLevel = 0;
  ChatLayoutRecord* m_record = nullptr;  // the window manager's; null until message 34

 private:
  // Message handling (new_chat_wnd_msgs.cpp).
  void OnButton(int controlId, intptr_t value);
  void SendTypedLine();
  void RefuseTypedLine();
  void AddChatLine(const char* text, uint32_t colour, int kind, const char* sender);
  void PrintRed(int messageId);
  void SizeStep(int step);
  void OnResizerDrag(int height);
  void ChooseTab(int tab);
  void AddTab();
  void DeleteCurrentTab();
  void DetachCurrentTab(UIWindow* sender, int draggedTab);
  void RedockTab(UIWindow* sender);
  // Writes one tab's lines; prints where they went.
  bool SaveChatLog(const std::string& folder, const std::string& tabName, const UIChatHisBox& box);
  void OnTabStripMessage(UIWindow* sender, const char* caption, int tab, int oldWidth);
  void OpenChatModeList();
  void OpenWhisperList();
  void OnListChoice(UIWindow* sender, int index);
  void RemoveWhisperName(const char* name);
  void RestoreLayout();
  // Construction and layout helpers (new_chat_wnd.cpp).
  UIChatHisBox* MakeBox();
  void OpenDetachedTabWindows();
  void UpdateTabWidth();
  void ClearTabStripArea(int right);
  void PlaceBoxes();
  void PlaceInputButtons(bool onScreen);
  void TellFilterWindow(int mode);
};
