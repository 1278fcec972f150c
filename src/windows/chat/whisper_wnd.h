#pragma once
// UIWhisperWnd: a private conversation with one other character beside the
// chat window. There is one per partner, kept by the window manager under
// the partner's name (no window id). Typed lines go to the game mode as
// whisper requests to the partner; a line starting with "/" is a chat
// command, of which the window carries out "/q" (close) and "/savechat"
// (save the history under the program's Whisper folder) itself. Incoming
// and echoed lines arrive as message 37. Size and place are shared by all
// whisper windows through one saved layout record. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/party/mini_party_wnd.h"

class UIResizer;
class UIChatEditCtrl;
class UIChatHisBox2;
class UIBitmapButton;
class UILayoutRecord;
class UIWindowMgr;

class UIWhisperWnd : public UIFrameWnd {
 public:
  static constexpr int kMinWidth = 280, kMinHeight = 120;
  static constexpr int kMaxWidth = 512, kMaxHeight = 384;
  static constexpr int kSizeStep = 32;
  static constexpr int kSendId = 161;
  static constexpr int kInputId = 467;
  static constexpr int kMaxInputBytes = 70;
  static constexpr uint32_t kOwnLineColour = 0x007800;  // the player's echoed lines arrive in it

  UIWhisperWnd(std::string partnerName, std::string titleName, std::string code);

  void StoreInfo() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  bool GetBackdropRect2(UIRect* rect) override;
  void DrawExtra() override;

  // The size a grip drag asks for, snapped: widths 280 + 32 k up to 512,
  // heights 120 + 32 k up to 384.
  static int SnapWidth(int width);
  static int SnapHeight(int height);
  // The title text drawn in the strip.
  std::string GetTitleText() const;
  // Writes the history to the first free "<name>.txt", "<name>001.txt", ...
  // of the Whisper folder; the path, or "" when nothing was written.
  std::string SaveLog();

  const std::string& GetPartnerName() const { return m_partnerName; }
  const std::string& GetTitleName() const { return m_titleName; }
  const std::string& GetCode() const { return m_code; }
  const std::vector<SMenuItem>& GetMenuItems() const { return m_menuItems; }

  UIResizer* m_resizer = nullptr;
  UIChatEditCtrl* m_input = nullptr;
  UIChatHisBox2* m_history = nullptr;
  UIBitmapButton* m_closeButton = nullptr;

 private:
  void SendTypedLine();
  void RunCommand(const std::string& line);
  void AddLine(const char* text, uint32_t colour);
  void ResizeTo(int width, int height);
  void TakeLayoutRecord(UILayoutRecord* record);
  void OpenMenu();

  std::string m_partnerName;
  std::string m_titleName;
  std::string m_code;
  std::vector<SMenuItem> m_menuItems;
  UILayoutRecord* m_record = nullptr;  // shared by all whisper windows; not owned
};

// The window manager's whisper-window opener (its message 14): the window of
// the name, made when none is open, with the tag in the title ("" none) and
// the character code ("" unknown). The name is the map key, cut to a
// character name's 23 bytes. Null when it cannot be made.
UIWindow* OpenWhisperWnd(std::string_view name, const char* tag, const char* code);
// Offers a whisper line to the whisper window of the name: opened first when
// the player's options ask for it (one option for friends, one for others);
// an open window takes the line (message 37 with the colour) and comes on
// top. False, the line not taken, for the player's own name or when no
// window is open for the name.
bool RouteWhisper(std::string_view name, const std::string& line, uint32_t colour, int senderId);
// The chat window's list of whisper partners takes the name once; its place
// in the list, -1 (nothing done) while the chat window is closed.
int NoteWhisperName(const std::string& name);
// The same, and the name becomes the chosen whisper target.
void AddWhisperName(const std::string& name);
// Registers the layout record shared by the whisper windows and the opener.
void InstallWhisperWindows(UIWindowMgr& mgr);
