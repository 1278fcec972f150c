#include "windows_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "platform/message_box.h"
#include "platform/registry.h"
#include "session/session_instance.h"
#include "session/session_status.h"
#include "support/temp_dir.h"
#include "tools/hud_data_writer.h"
#include "tools/login_data_writer.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/memorial_dun_wnd.h"
#include "windows/status/loading_wnd.h"
#include "windows/windows_host.h"
#include "windows/windows_install.h"

namespace wtest {

namespace {
WindowsTest* g_current = nullptr;

std::string Text(intptr_t p) { return p ? reinterpret_cast<const char*>(p) : ""; }

// The request ids whose arguments are texts: their first and second text.
std::pair<std::string, std::string> TextsOf(int message, intptr_t a, intptr_t b, intptr_t c) {
  switch (message) {
    case kReqWhisper:          // the name
    case kReqPartyInviteName:  // the name
    case kReqPartyExpel:       // the member's name
    case kReqMailTo:           // the name
    case kReqMakePartyNamed:   // the party name
    case kReqScreenshot:       // the picture's name
    case kReqWarpChoice:       // the destination
    case kReqOpenVending:      // the shop's title
    case kReqOpenVending2:
    case kReqOpenBuyingStore:
    case kReqOpenBuyingStore2:
    case kReqPetRename:    // the new name
    case kReqHomunRename:  // the new name
      return {Text(a), ""};
    case kReqChatLine:  // the argument
      return {Text(b), ""};
    case kReqNpcText:  // the typed text, the text to send
      return {Text(b), Text(c)};
    default:
      return {"", ""};
  }
}

// The generated login and interface pictures: the same bytes for every test,
// so they are written once per process (under the sanitizers that took most of
// a test's time) and copied into each test's own data folder, which the test
// may change.
void CopyDefaultData(const std::string& to) {
  static testsupport::TempDir written;
  static std::string error;
  static const bool ok = tools::WriteLoginDefaultData(written.File("data"), &error) &&
                         tools::WriteHudDefaultData(written.File("data"), &error);
  ASSERT_TRUE(ok) << error;
  std::error_code copied;
  std::filesystem::copy(written.File("data"), to, std::filesystem::copy_options::recursive, copied);
  ASSERT_FALSE(copied) << copied.message();
}
}  // namespace

WindowsTest* Current() { return g_current; }

void WindowsTest::WithoutChatWindow() { mgr->RegisterWindowClass(kWndChat, UIWindowClass{}); }

int FakeGameMode::SendRequest(int message, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) {
  const auto [text, text2] = TextsOf(message, p1, p2, p3);
  Request r{message, p1, p2, text, text2, {}, {}};
  r.c = p3;
  r.cIsNull = p3 == 0;
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (mgr) {
    r.chatMsg = mgr->GetChatMsg();
    for (int id = 0; id < kWndCount; ++id)
      if (mgr->GetWindow(id)) r.openWindows.insert(id);
  }
  requests.push_back(std::move(r));
  if (route) return route(message, p1, p2, p3, p4);
  if (message == kReqEndDrag) EndItemDrag();  // as the game mode ends a drag
  return 0;
}

std::vector<int> FakeGameMode::Codes() const {
  std::vector<int> codes;
  for (const Request& r : requests) codes.push_back(r.message);
  return codes;
}

void WindowsTest::SetUp() {
  ControlsTest::SetUp();
  g_current = this;
  plat::ClearMessageBoxLog();
  ResetLuaErrorBoxes();
  ASSERT_NO_FATAL_FAILURE(CopyDefaultData(dir.File("data")));
  testsupport::WriteHostFile(dir.File("SaveData/.keep"), "");
  if (const char* old = std::getenv("XDG_CONFIG_HOME")) oldConfigHome = old;
  setenv("XDG_CONFIG_HOME", dir.File("config").c_str(), 1);  // the saved layouts go there
  plat::ReloadRegistry();                                    // no saved layouts of an earlier test
  ASSERT_TRUE(CreateSession());
  char name[64] = "Alberta";
  SessionStatus().SetCharacterName(name);

  SetGameModeState(&game);
  InstallWindowsHosts();  // first: the recorders below replace what it installs
  UIWindowsHost host;
  host.messageBox = [](const char* text, const char* caption, bool okCancel, int w, int h) {
    g_current->boxes.push_back(Box{text ? text : "", caption ? caption : "", okCancel});
    return g_current->boxAnswer;
  };
  host.sendPacket = [](const std::vector<uint8_t>& packet) { g_current->packets.push_back(packet); };
  host.mapAllowsItemRevival = [] { return g_current->itemRevivalMap; };
  host.hasStatusIcon = [](int id) { return g_current->statusIcons.count(id) != 0; };
  host.chatRoomFlags = [] { return g_current->chatRoomFlags; };
  host.isPartyLeader = [] { return g_current->partyLeader; };
  host.startNavigation = [](const UINaviRequest& request) { g_current->navigations.push_back(request); };
  SetUIWindowsHost(host);
  RegisterGameWindows(*mgr);
  mgr->LoadUIRectInfo();
}

void WindowsTest::TearDown() {
  mgr->DeleteAllWindows();
  ClearWindowsHosts();
  SetGameModeState(nullptr);
  DestroySession();
  GetChatTabs() = SubChatTabLists{};
  g_chatMode = 0;
  SetChatInputActive(false);
  g_loadingScreens.clear();
  ResetLoadingPictureOrder();
  SetMemorialDungeonMarked(false);
  g_current = nullptr;
  if (oldConfigHome.empty()) {
    unsetenv("XDG_CONFIG_HOME");
  } else {
    setenv("XDG_CONFIG_HOME", oldConfigHome.c_str(), 1);
  }
  plat::ReloadRegistry();
  ControlsTest::TearDown();
}

void WindowsTest::RegisterStandIns(std::initializer_list<int> ids) {
  for (const int id : ids) {
    UIWindowClass cls;
    cls.construct = [] { return std::make_unique<ctest::Host>(); };
    cls.width = 20;
    cls.height = 20;
    cls.x = 700;
    cls.y = 500;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
}

std::set<int> WindowsTest::OpenIds(std::initializer_list<int> ids) const {
  std::set<int> open;
  for (const int id : ids)
    if (mgr->GetWindow(id)) open.insert(id);
  return open;
}

bool WindowsTest::IsOpen(int id) const { return mgr->GetWindow(id) != nullptr; }

intptr_t WindowsTest::RightPressKeepFlag(UIWindow* window, int x, int y) {
  mgr->DeleteWindow(kWndItemInfo);
  window->LocalToScreen(&x, &y);
  Frame(x, y);
  Frame(x, y, false, false, true);
  Frame(x, y, false, false, false, true);
  return ItemInfoKeepFlag();
}

intptr_t WindowsTest::ItemInfoKeepFlag() const {
  const auto* info = dynamic_cast<const ctest::Host*>(mgr->GetWindow(kWndItemInfo));
  if (!info) return -1;
  for (auto it = info->msgs.rbegin(); it != info->msgs.rend(); ++it)
    if (it->message == kMsgShowItem) return it->b;
  return -1;
}

void WindowsTest::ClickOn(UIWindow* control) {
  int x = control->m_w / 2, y = control->m_h / 2;
  control->LocalToScreen(&x, &y);
  Click(x, y);
}

std::vector<std::string> WindowsTest::DrawnTexts() const {
  std::vector<std::string> texts;
  for (const auto& call : engine.log) texts.push_back(call.text);
  return texts;
}

const testsupport::FakeTextEngine::DrawCall* WindowsTest::FindDrawn(const std::string& text) const {
  for (const auto& call : engine.log)
    if (call.text == text) return &call;
  return nullptr;
}

}  // namespace wtest
