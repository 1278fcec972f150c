#pragma once
// A map for the chat tests: the game mode (recording the request messages it
// sends itself) on a map-server stand-in, the player named "Tester", the
// session's command table, and helpers that type a line as the chat window
// does, read what the stand-in received and deliver server bytes.

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "3dlib/world.h"
#include "app/globals.h"
#include "app/mode_mgr.h"
#include "game_mode_fixture.h"
#include "mode/chat/command_switches.h"
#include "platform/text_input.h"
#include "session/clan_info_mgr.h"
#include "session/guild_data.h"
#include "session/session_hooks.h"
#include "session/session_option_switches.h"
#include "session/session_status.h"
#include "support/fake_servers.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/chat/new_chat_wnd.h"
#include "world/actor_msgs.h"
#include "world/npc.h"

// The game mode, noting every request message it is sent; the chat codes go
// on to the real handlers, every other code stops here.
class RecordingGameMode : public CGameMode {
 public:
  struct Request {
    int code;
    intptr_t a1, a2, a3;
    std::string text;  // a1 as text, for the codes that take one
  };
  int SendMsg(int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    static const std::set<int> kTextCodes = {11,  58,  59,  62,  91,  92,  106, 112, 156,
                                             157, 158, 159, 162, 178, 179, 262, 268, 285};
    const bool text = kTextCodes.count(code) && a1;
    requests.push_back({code, text ? 0 : a1, a2, a3, text ? reinterpret_cast<const char*>(a1) : ""});
    static const std::set<int> kChatCodes = {6, 7, 11, 42, 66, 116, 129, 166, 255, 288};
    if (kChatCodes.count(code)) return CGameMode::SendMsg(code, a1, a2, a3, a4);
    return 0;
  }
  std::vector<int> Codes() const {
    std::vector<int> codes;
    for (const Request& r : requests) codes.push_back(r.code);
    return codes;
  }
  std::vector<Request> requests;
};

// An actor that notes its talk balloons and emotions.
class Speaker : public CGameActor {
 public:
  bool OnProcess() override { return true; }
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override {
    if (msg == kActorMsgTalk) talk.push_back({reinterpret_cast<const char*>(p1), static_cast<uint32_t>(p2)});
    if (msg == kActorMsgEmotion) emotions.push_back(static_cast<int>(p1));
    if (msg == kActorMsgSitToggle || msg == kActorMsgStandToggle) postures.push_back(msg);
    return 0;
  }
  struct Talk {
    std::string text;
    uint32_t colour;
  };
  std::vector<Talk> talk;
  std::vector<int> emotions;
  std::vector<int> postures;
};

class ChatFixture : public GameModeFixture {
 protected:
  static constexpr int32_t kOwnAccount = 2000001;

  void SetUp() override {
    GameModeFixture::SetUp();
    ASSERT_TRUE(CClanInfoMgr::CreateInstance());
    WriteMap();
    ConnectPeer();
    m_mode = std::make_unique<RecordingGameMode>();
    m_mode->OnInit("testmap.rsw");
    m_sentSeen = ReceivedIds().size();
    SessionStatus().SetCharacterName("Tester");
    g_serviceType = 0;
    g_serverType = 0;  // before the table: server type 3 leaves some words out
    SessionOptions().BuildChatCommandTable();
    g_chatMode = 0;
    g_guildData = CGuildData();
    CSessionHooks hooks = GetSessionHooks();
    m_oldHooks = hooks;
    hooks.modeCommandSwitch = &GetGameCommandSwitch;
    SetSessionHooks(hooks);
  }
  // The chat window (1) itself, made through the window manager.
  UINewChatWnd* MakeNewChatWindow() {
    UIWindowClass chatClass;
    chatClass.construct = [] { return std::make_unique<UINewChatWnd>(); };
    chatClass.width = UINewChatWnd::kWidth;
    chatClass.height = 150;
    Mgr().RegisterWindowClass(kWndChat, std::move(chatClass));
    return dynamic_cast<UINewChatWnd*>(Mgr().MakeWindow(kWndChat));
  }
  void TearDown() override {
    SetSessionHooks(m_oldHooks);
    g_forbiddenWordFilter.Clear();
    plat::SetHeadlessModifierDown(plat::kVkControl, false);
    g_modeMgr.ChangeMode(0, "");
    GameModeFixture::TearDown();
    CClanInfoMgr::DestroyInstance();
    g_guildData = CGuildData();
    g_chatMode = 0;
    g_serviceType = 0;
    g_serverType = 0;
  }

  RecordingGameMode& Mode() { return static_cast<RecordingGameMode&>(*m_mode); }
  UIWindowMgr& Mgr() { return *UIWindowMgr::GetInstance(); }

  // What the chat window does with a typed line: parse it, store the text,
  // send request 42 with the number and the argument texts.
  void Type(const std::string& line) {
    int code = 0;
    std::string args[3];
    const int offset = SessionOptions().ParseChatCommand(line.c_str(), &code, args);
    if (offset >= 0 && static_cast<size_t>(offset) <= line.size())
      Mgr().SetChatMsg(line.substr(static_cast<size_t>(offset)));
    Mode().SendMsg(kReqChatLine, code, reinterpret_cast<intptr_t>(args[0].c_str()), reinterpret_cast<intptr_t>(args),
                   0);
  }
  // The line stored, then a request code sent with a1.
  void Request(int code, const std::string& line, intptr_t a1 = 0) {
    Mgr().SetChatMsg(line);
    Mode().SendMsg(code, a1, 0, 0, 0);
  }

  // The packets the stand-in received since the last call.
  std::vector<testsupport::PeerPacket> Sent() {
    ReceivedIds();
    const auto& all = m_peer->Received();
    std::vector<testsupport::PeerPacket> packets(all.begin() + static_cast<long>(m_sentSeen), all.end());
    m_sentSeen = all.size();
    return packets;
  }
  // The text part of a variable packet from offset.
  static std::string TextOf(const testsupport::PeerPacket& p, size_t offset) {
    return p.bytes.size() > offset ? std::string(p.bytes.begin() + static_cast<long>(offset), p.bytes.end()) : "";
  }

  // The chat lines the window manager holds (no chat window is open), taken.
  std::vector<UIPendingChatLine> Lines() {
    std::vector<UIPendingChatLine> lines(Mgr().GetPendingChatLines().begin(), Mgr().GetPendingChatLines().end());
    m_linesSeen = lines.size();
    return lines;
  }
  std::vector<std::string> LineTexts() {
    std::vector<std::string> texts;
    const auto& all = Mgr().GetPendingChatLines();
    for (size_t i = m_linesSeen; i < all.size(); ++i) texts.push_back(all[i].text);
    m_linesSeen = all.size();
    return texts;
  }

  // Server bytes through the connection and the dispatcher.
  void Deliver(const testsupport::Bytes& bytes) {
    ReceiveFromPeer(bytes);
    m_mode->ProcessPackets();
  }

  CNpc* AddNpc(int id) {
    auto* actor = new CNpc;
    actor->SetGid(id);
    m_mode->m_world->AddGameObject(actor);
    m_mode->m_world->AddActor(actor);
    return actor;
  }

  Speaker* AddSpeaker(int id, uint8_t objectType = 0) {
    auto* actor = new Speaker;
    actor->SetGid(id);
    actor->m_objectType = objectType;
    m_mode->m_world->AddGameObject(actor);
    m_mode->m_world->AddActor(actor);
    return actor;
  }

  CSessionHooks m_oldHooks;
  size_t m_linesSeen = 0;
  size_t m_sentSeen = 0;
};
