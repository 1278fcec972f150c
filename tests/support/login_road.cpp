#include "support/login_road.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "3dlib/model_res_types.h"
#include "3dlib/tex_mgr.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "mode/login_host.h"
#include "mode/login_mode.h"
#include "mode/login_types.h"
#include "mode/login_windows.h"
#include "platform/byte_writer.h"
#include "resource/file_mgr.h"
#include "resource/res_mgr.h"
#include "resource/res_types.h"
#include "tools/map_generator.h"
#include "ui/frame_wnd.h"
#include "ui/login_ids.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/charselect/new_select_char_wnd.h"

namespace testsupport {
namespace {

uint64_t WallMs() {
  return static_cast<uint64_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

}  // namespace

Bytes LoginRoadDriver::CharRecord(int32_t charId, uint8_t slot, const char* name) {
  Bytes record(CharacterInfo::kSize, 0);
  plat::StoreLeU32(record.data(), static_cast<uint32_t>(charId));
  for (size_t i = 0; name[i] && i < 23; ++i) record[88 + i] = static_cast<uint8_t>(name[i]);
  record[118] = slot;
  const char map[] = "prontera.gat";
  for (size_t i = 0; map[i]; ++i) record[122 + i] = static_cast<uint8_t>(map[i]);
  return record;
}

namespace {

void PressButton(int windowId, int button) {
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  if (UIWindow* window = mgr ? mgr->GetWindow(windowId) : nullptr) window->SendMsg(nullptr, kMsgButtonClick, button);
}

}  // namespace

LoginRoadDriver::LoginRoadDriver() { Script(); }
LoginRoadDriver::~LoginRoadDriver() = default;

void LoginRoadDriver::Script() {
  PacketWriter server(0);
  server.U8(127)
      .U8(0)
      .U8(0)
      .U8(1)
      .U16(m_servers.character.Port())
      .Fixed("Iris", 20)
      .U16(0)
      .U16(0)
      .U16(0)
      .Fixed("", 128);
  const Bytes record = server.Finish();
  PacketWriter accept = VarPkt(0x0ac9);
  accept.U32(kLoginKey1).I32(kAccountId).U32(kLoginKey2).U32(0).Fixed("", 26).U8(1);
  accept.Bytes(record.data() + 2, record.size() - 2);
  m_servers.account.Expect(0x0825).Reply(accept.Finish());

  m_servers.character.OnAccept({0x11, 0x22, 0x33, 0x44}).Ignore(0x0187);
  m_servers.character.Expect(0x0065).Reply(
      Join({VarPkt(0x082d).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(20).Finish(), Pkt(0x09a0).U32(1).Finish()}));
  m_servers.character.Expect(0x09a1).Reply(
      VarPkt(0x099d).Bytes(CharRecord(kCharId, 0, "walker")).Bytes(CharRecord(kCharId + 1, 1, "runner")).Finish());
  m_servers.map.Expect(0x0888).Reply(Pkt(0x0073).U32(1000).U8(25).U8(0x06).U8(0x43).U8(5).U8(5).Finish());
  // The game mode's map entry: the first map after the login asks for the
  // play time (service type 0), then the map is loaded, the keep-alive, the
  // tab item lists, the guild's basic information.
  m_servers.map.Expect(0x01C0);
  m_servers.map.Expect(0x007D).Ignore(0x035F).Ignore(0x08C9).Ignore(0x014F);
}

void LoginRoadDriver::Install() {
  g_serviceType = 0;
  g_serverType = 0;
  g_clientVersion = 7;
  g_serverAddress = "127.0.0.1";
  g_serverPort = std::to_string(m_servers.account.Port());
  g_serverDomain.clear();
  g_useLoginToken = true;
  g_loginToken = "TOKEN-road";
  g_launchAccountName = "player1";
  g_passwordEncrypt = g_passwordEncrypt2 = g_hideAccountList = false;
  // Exchanges a test added since the driver was made come before the play.
  m_servers.character.Expect(0x0066).Reply(
      Pkt(0x0071).I32(kCharId).Fixed("prontera.gat", 16).U8(127).U8(0).U8(0).U8(1).U16(m_servers.map.Port()).Finish());
  LoginModeHost host = GetLoginModeHost();
  host.pumpMessages = [this] { OnFrame(); };
  SetLoginModeHost(host);
  // The character's map (the acceptance puts it on cell 100, 100).
  std::filesystem::create_directories(m_data.File("data"));
  tools::MapSpec map;
  map.name = "prontera";
  map.tilesX = map.tilesZ = 64;
  map.lightmaps = 1;
  tools::WriteMap(m_data.File("data"), map);
  m_folder = std::make_unique<ScopedWorkingFolder>(m_data.Path());
  if (!CFileMgr::GetInstance()) {
    m_madeManagers = true;
    CFileMgr::CreateInstance();
    CResMgr::CreateInstance();
    RegisterResourceTypes(*CResMgr::GetInstance(), MakeModelResPrototypes());
    CTexMgr::CreateInstance();
  }
  m_deadlineMs = WallMs() + 10000;
}

void LoginRoadDriver::Uninstall() {
  LoginModeHost host = GetLoginModeHost();
  host.pumpMessages = nullptr;
  SetLoginModeHost(host);
  if (m_madeManagers) {
    CResMgr::DestroyInstance();
    CTexMgr::DestroyInstance();
    CFileMgr::DestroyInstance();
    m_madeManagers = false;
  }
  m_folder.reset();
}

void LoginRoadDriver::OnFrame() {
  m_servers.Pump();
  if (WallMs() > m_deadlineMs) {
    m_timedOut = true;
    g_modeMgr.Quit();
    return;
  }
  if (g_modeMgr.GetCurModeType() == kGameModeType) {
    // The map server reads what the map entry sent before the run ends.
    for (int i = 0; i < 1000 && m_servers.map.PendingExpectations() > 0; ++i) {
      usleep(200);
      m_servers.Pump();
    }
    if (m_onGameFrame) m_onGameFrame(m_gameFrames);
    if (++m_gameFrames >= m_gameFrameLimit) g_modeMgr.Quit();
    return;
  }
  CLoginMode* login = g_modeMgr.GetLoginMode();
  if (!login) return;
  if (m_onLoginFrame) m_onLoginFrame();
  const int state = login->GetSubMode();
  if (state != m_lastState) {
    m_states.push_back(state);
    m_lastState = state;
  }
  if (state == m_actedState) {
    // Waiting on a server: give loopback a moment.
    usleep(20);
    return;
  }
  m_actedState = state;
  switch (state) {
    case kLoginNotice:
      PressButton(kWndNoticeConfirm, 161);
      break;
    case kLoginServiceList:
    case kLoginServerList:
      PressButton(kWndSelectServer, 161);
      break;
    case kLoginCharSelect:
      if (UIWindowMgr::GetInstance()->GetWindow(kWndNewSelectChar)) {
        if (m_onSelect) {
          m_onSelect();
        } else {
          PressButton(kWndNewSelectChar, kSelectCharPlay);  // the slot the window remembers (the first)
        }
      } else {
        g_loginShared.current.bytes[118] = 0;  // the first slot, as the select window would
        login->SendMsg(kLoginMsgWindowClosed, kLoginMsgCloseSelect);
      }
      break;
    default:
      m_actedState = -1;  // nothing to do here; look again next frame
      usleep(20);
      break;
  }
}

void ScriptMeadowRoad(FakeServers& servers) {
  PacketWriter server(0);
  server.U8(127).U8(0).U8(0).U8(1).U16(servers.character.Port()).Fixed("Iris", 20).U16(0).U16(0).U16(0).Fixed("", 128);
  const Bytes record = server.Finish();
  PacketWriter accept = VarPkt(0x0ac9);
  accept.U32(LoginRoadDriver::kLoginKey1).I32(LoginRoadDriver::kAccountId).U32(LoginRoadDriver::kLoginKey2).U32(0);
  accept.Fixed("", 26).U8(1).Bytes(record.data() + 2, record.size() - 2);
  servers.account.Expect(0x0825).Reply(accept.Finish());
  servers.character.OnAccept({0x11, 0x22, 0x33, 0x44}).Ignore(0x0187);
  servers.character.Expect(0x0065).Reply(
      Join({VarPkt(0x082d).U8(9).U8(0).U8(0).U8(9).U8(9).Zeros(20).Finish(), Pkt(0x09a0).U32(1).Finish()}));
  // The hair style the bundled data draws (style 2, head file 4).
  Bytes walker = LoginRoadDriver::CharRecord(LoginRoadDriver::kCharId, 0, "walker");
  walker[66] = 2;
  servers.character.Expect(0x09a1).Reply(VarPkt(0x099d).Bytes(walker).Finish());
  servers.character.Expect(0x0066).Reply(Pkt(0x0071)
                                             .I32(LoginRoadDriver::kCharId)
                                             .Fixed("meadow.gat", 16)
                                             .U8(127)
                                             .U8(0)
                                             .U8(0)
                                             .U8(1)
                                             .U16(servers.map.Port())
                                             .Finish());
  // Cell (24, 24) of the 48 x 48 meadow, facing north.
  servers.map.Expect(0x0888).Reply(Pkt(0x0073).U32(1000).U8(6).U8(1).U8(0x80).U8(5).U8(5).Finish());
  servers.map.Ignore(0x01C0).Ignore(0x007D).Ignore(0x035F).Ignore(0x08C9).Ignore(0x014F).Ignore(0x0360).Ignore(0x0089);
}

std::string MeadowClientInfo(const FakeServers& servers) {
  return "<?xml version=\"1.0\" encoding=\"euc-kr\" ?>\n<clientinfo>\n"
         "  <servicetype>korea</servicetype>\n  <servertype>primary</servertype>\n"
         "  <connection><display>Fake</display><address>127.0.0.1</address><port>" +
         std::to_string(servers.account.Port()) + "</port><version>7</version></connection>\n</clientinfo>\n";
}

std::string ClickStep(int frame, int x, int y) {
  return std::to_string(frame) + " click " + std::to_string(x) + " " + std::to_string(y) + "; ";
}

std::string MeadowRoadClicks(int screenW, int screenH, int noticeFrame, int serviceFrame, int serverFrame,
                             int playFrame) {
  const auto click = ClickStep;
  const int noticeX = 185 + (screenW - 640) / 2, noticeY = 300 * screenH / 480;
  const int listX = (screenW - UISelectServerWnd::kWidth) / 2, listY = (screenH - UISelectServerWnd::kHeight) / 2;
  const int listOkX = listX + UISelectServerWnd::kWidth - 91 + 20,
            listOkY = listY + UISelectServerWnd::kHeight - 28 + 10;
  const int selectX = (screenW - UINewSelectCharWnd::kWidth) / 2, selectY = (screenH - UINewSelectCharWnd::kHeight) / 2;
  return click(noticeFrame, noticeX + 189 + 20, noticeY + 96 + 10) + click(serviceFrame, listOkX, listOkY) +
         click(serverFrame, listOkX, listOkY) +
         click(playFrame, selectX + UINewSelectCharWnd::kWidth - 15, selectY + 340);
}

}  // namespace testsupport
