#include "login_fixture.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "app/client_info.h"
#include "app/globals.h"
#include "app/language_factory.h"
#include "app/mode_mgr.h"
#include "mode/login_host.h"
#include "mode/mode_hosts.h"
#include "net/packet_id_key_stream.h"
#include "net/tolv_connection.h"
#include "platform/byte_writer.h"
#include "platform/registry.h"
#include "session/session_instance.h"
#include "tools/login_data_writer.h"
#include "ui/language_glue.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace logintest {
namespace {

// The mode the windows talk to: the mode manager's, else the test's.
CLoginMode* g_testMode = nullptr;
CMode* CurrentMode() {
  if (CMode* mode = g_modeMgr.GetCurMode()) return mode;
  return g_testMode;
}

std::string TextArg(intptr_t v) { return v ? std::string(reinterpret_cast<const char*>(v)) : std::string(); }

// The windows of other subsystems that the login states open.
constexpr int kStandIns[] = {kWndWait,
                             kWndSayDialog,
                             kWndMenu,
                             kWndNoticeConfirm,
                             kWndSelCharForUServer,
                             kWndChangeName,
                             kWndSelectReplayData,
                             kWndReplayRecControl,
                             kWndSecondPasswordInput,
                             kWndSecondPasswordEdit,
                             kWndRoulette,
                             kWndNewSelectChar,
                             kWndNewMakeChar};

}  // namespace

Bytes ServerRecordBytes(const char* ip, uint16_t port, const std::string& name, uint16_t load, uint16_t kind,
                        uint16_t newFlag, const std::string& host) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  std::sscanf(ip, "%u.%u.%u.%u", &a, &b, &c, &d);
  PacketWriter w(0);
  w.U8(a).U8(b).U8(c).U8(d).U16(port).Fixed(name, 20).U16(load).U16(kind).U16(newFlag).Fixed(host, 128);
  Bytes out = w.Finish();
  return Bytes(out.begin() + 2, out.end());
}

Bytes CharRecordBytes(const CharSpec& spec) {
  Bytes record(CharacterInfo::kSize, 0);
  auto put32 = [&](size_t at, uint32_t v) { plat::StoreLeU32(&record[at], v); };
  put32(0, static_cast<uint32_t>(spec.charId));
  put32(28, static_cast<uint32_t>(spec.playerState));
  put32(32, static_cast<uint32_t>(spec.healthState));
  put32(50, 100);  // hit points
  put32(54, 120);
  plat::StoreLeU16(&record[64], static_cast<uint16_t>(spec.job));
  const size_t nameBytes = spec.fillName ? 24 : std::min<size_t>(spec.name.size(), 23);
  for (size_t i = 0; i < nameBytes; ++i)
    record[88 + i] = i < spec.name.size() ? static_cast<uint8_t>(spec.name[i]) : 'x';
  record[118] = spec.slot;
  std::memcpy(&record[122], spec.map.data(), std::min<size_t>(spec.map.size(), 16));
  put32(138, spec.deleteSeconds);
  record[154] = spec.sex;
  return record;
}

Bytes AcceptPacket(int version, uint32_t key1, uint32_t accountId, uint32_t key2, uint8_t sex,
                   const std::vector<Bytes>& servers) {
  PacketWriter w = PacketWriter::Variable(version == 5 ? 0x0ac4 : 0x0ac9);
  w.U32(key1).U32(accountId).U32(key2).U32(0x0100007F).Fixed("2026-12-13 10:00:00", 26).U8(sex);
  if (version == 5) w.Fixed("web-token-0123456", 16).U8(7);
  for (const Bytes& server : servers) w.Bytes(server);
  return w.Finish();
}

Bytes MapInfoPacket(int32_t charId, const std::string& map, uint16_t port) {
  return PacketWriter(0x0071).I32(charId).Fixed(map, 16).U8(127).U8(0).U8(0).U8(1).U16(port).Finish();
}

Bytes MapAcceptPacket(uint32_t tick, int x, int y, int dir) {
  const uint8_t b0 = static_cast<uint8_t>(x >> 2);
  const uint8_t b1 = static_cast<uint8_t>(((x & 3) << 6) | ((y >> 4) & 0x3f));
  const uint8_t b2 = static_cast<uint8_t>(((y & 0x0f) << 4) | (dir & 0x0f));
  return PacketWriter(0x0073).U32(tick).U8(b0).U8(b1).U8(b2).U8(5).U8(5).Finish();
}

intptr_t RecordingWindow::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  WindowMessage m{m_windowId, message, a, b, c, {}, {}};
  switch (message) {
    case kMsgWaitText:
    case kMsgSayDialogText:
      m.textA = TextArg(a);
      break;
    case kMsgLoginRequest:
    case kMsgLoginButtonBitmap:
      m.textB = TextArg(b);
      break;
    case kMsgListAddLine:
      m.textA = TextArg(a);
      m.textB = TextArg(b);
      break;
    default:
      break;
  }
  m_log->push_back(m);
  return 0;
}

void LoginFixture::SetUp() {
  setenv("XDG_CONFIG_HOME", m_config.Path().c_str(), 1);
  plat::ReloadRegistry();
  ASSERT_TRUE(CreateSession());
  ASSERT_TRUE(UIWindowMgr::CreateInstance());
  ASSERT_TRUE(CReassemblyPacketMgr::CreateInstance());
  UIWindowMgr* mgr = UIWindowMgr::GetInstance();
  mgr->SetScreenSize(1024, 768);
  InstallModeHosts(*mgr, ModeClientHooks{});  // the character windows' host; the frame hooks are set below
  for (int id : kStandIns) {
    UIWindowClass cls;
    cls.construct = [this, id] { return std::make_unique<RecordingWindow>(id, &m_windowLog); };
    cls.width = 100;
    cls.height = 40;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  UIWindowHost windows = GetUIWindowHost();
  windows.getCurrentMode = CurrentMode;
  SetUIWindowHost(windows);
  const std::string table = tools::MakeMsgStringTable();
  LoadMsgStringTableFromBuffer(table.data(), table.size());

  LoginModeHost host;
  host.pumpMessages = [this] {
    m_servers.Pump();
    if (m_onFrame) m_onFrame();
  };
  mgr->SetHeadlessBoxes(true);
  mgr->SetBoxObserver([this, mgr](const UIBoxRecord& record) {
    BoxRecord box{record.text, record.kind, record.flag};
    m_boxes.push_back(box);
    if (m_onBox) m_onBox(box);
    if (!m_answers.empty()) {
      mgr->QueueBoxAnswer(m_answers.front());
      m_answers.pop_front();
    }
  });
  SetLoginModeHost(host);

  g_serviceType = 0;
  g_serverType = 0;
  g_clientVersion = 7;
  g_quitFlag = 0;
  g_appActive = 1;
  g_useLoginToken = false;
  g_isReplayMode = false;
  g_passwordEncrypt = g_passwordEncrypt2 = g_hideAccountList = false;
  g_loginToken.clear();
  g_launchAccountName.clear();
  ResetLoginShared();
}

void LoginFixture::LoadMsgTableWith(const std::vector<std::pair<int, std::string>>& texts) {
  const std::string table = tools::MakeMsgStringTable();
  const std::string end = "#\r\n";
  std::vector<std::string> entries;
  for (size_t start = 0, at = table.find(end); at != std::string::npos;
       start = at + end.size(), at = table.find(end, start))
    entries.push_back(table.substr(start, at - start));
  for (const auto& [id, text] : texts) entries.at(static_cast<size_t>(id)) = text;
  std::string changed;
  for (const std::string& entry : entries) changed += entry + end;
  LoadMsgStringTableFromBuffer(changed.data(), changed.size());
}

void LoginFixture::TearDown() {
  m_mode.reset();
  g_testMode = nullptr;
  CTolvConnection* conn = CTolvConnection::GetInstance();
  conn->Disconnect();
  conn->ResetQueues();
  conn->SetHold(false);
  ClearModeHosts();
  UIWindowHost windows = GetUIWindowHost();
  windows.getCurrentMode = nullptr;
  SetUIWindowHost(windows);
  CReassemblyPacketMgr::DestroyInstance();
  UIWindowMgr::DestroyInstance();
  DestroySession();
  ClearMsgStringTable();
  ClientInfo::Reset();
  ResetLoginShared();
  g_useLoginToken = false;
  g_loginToken.clear();
  g_launchAccountName.clear();
  g_serverAddress.clear();
  g_serverPort.clear();
  g_serviceType = 0;
  g_serverType = 0;
  g_quitFlag = 0;
  plat::ReloadRegistry();
}

void LoginFixture::Start(int state) {
  g_loginStartState = state;
  m_mode = std::make_unique<CLoginMode>();
  g_testMode = m_mode.get();
  m_mode->OnInit("login.rsw");
}

bool LoginFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int frame = 0; frame < maxFrames; ++frame) {
    if (done()) return true;
    m_mode->Step();
    // Gives loopback a moment when the client waits for a server.
    if (frame > 50) std::this_thread::sleep_for(std::chrono::microseconds(50));
    if (std::chrono::steady_clock::now() > deadline) break;
  }
  return done();
}

bool LoginFixture::PumpServersUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    m_servers.Pump();
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return done();
}

void LoginFixture::Frames(int n) {
  for (int i = 0; i < n; ++i) m_mode->Step();
}

std::vector<WindowMessage> LoginFixture::MessagesTo(int windowId, int message) const {
  std::vector<WindowMessage> out;
  for (const WindowMessage& m : m_windowLog)
    if (m.windowId == windowId && (message < 0 || m.message == message)) out.push_back(m);
  return out;
}

std::vector<std::string> LoginFixture::BoxTexts() const {
  std::vector<std::string> out;
  for (const BoxRecord& box : m_boxes) out.push_back(box.text);
  return out;
}

bool LoginFixture::SawBox(const std::string& text) const {
  for (const BoxRecord& box : m_boxes)
    if (box.text.find(text) != std::string::npos) return true;
  return false;
}

void LoginFixture::UseLanguageObjects(bool on) {
  LanguageFactory languages;
  if (on) {
    languages.create = [](LanguageKind kind) { return MakeLanguageObject(static_cast<int>(kind)); };
    languages.destroy = DeleteLanguageObject;
  }
  SetLanguageFactory(languages);
}

void LoginFixture::UseAccountServer(int serviceType, int serverType) {
  g_serviceType = serviceType;
  g_serverType = serverType;
  g_serverAddress = "127.0.0.1";
  g_serverPort = std::to_string(m_servers.account.Port());
  g_useLoginToken = true;
  g_loginToken = "TOKEN-abc";
  g_launchAccountName = "player1";
}

}  // namespace logintest
