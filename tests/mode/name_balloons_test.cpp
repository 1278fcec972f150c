// The name balloons over actors and the actor menu, through the game mode on
// a map: colours by job and level, the balloon's place, and the menu lines
// with their commands.

#include "mode/name_balloons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "chat_fixture.h"
#include "resource/file_mgr.h"
#include "session/item_data.h"
#include "session/login_records.h"
#include "session/party_records.h"
#include "session/session_companions.h"
#include "session/session_inventory.h"
#include "session/session_social.h"
#include "session/session_status.h"
#include "session/session_world.h"
#include "support/temp_dir.h"
#include "tools/picture_writer.h"
#include "ui/balloon_text.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/ui_window.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/status/cnt_wnd.h"
#include "world/item.h"
#include "world/mode_balloons.h"
#include "world/mode_names.h"
#include "world/mode_picking.h"
#include "world/world_hosts.h"

namespace {

// Window 18: notes the lines it is given.
class MenuStandIn : public UIWindow {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    if (message == kMsgMenuAddLine) lines.emplace_back(reinterpret_cast<const char*>(a));
    return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
  std::vector<std::string> lines;
};

class NameBalloons : public ChatFixture {
 protected:
  void SetUp() override {
    ChatFixture::SetUp();
    UIWindowClass menu;
    menu.construct = [] { return std::make_unique<MenuStandIn>(); };
    menu.width = menu.height = 8;
    menu.policy = UIOpenPolicy::RecreateWhenOpen;
    Mgr().RegisterWindowClass(kWndMenu, std::move(menu));
  }
  Speaker* Actor(int id, int job, int level = 0) {
    Speaker* actor = AddSpeaker(id, 5);
    actor->SetJob(job);
    actor->m_level = static_cast<int16_t>(level);
    Mode().NameCache().m_charInfos[id].name = "Name" + std::to_string(id);
    return actor;
  }
  // Opens the actor's menu: the row of the command, -1 when it has none.
  int RowOf(CGameObject* actor, int command) {
    Mode().NameBalloons().OpenActorMenu(actor, 0, 0);
    const auto& c = Mode().Picking().m_menuCommands;
    const auto at = std::find(c.begin(), c.end(), command);
    return at == c.end() ? -1 : static_cast<int>(at - c.begin());
  }
};

TEST_F(NameBalloons, ColoursByJobAndByLevelAgainstThePlayer) {
  EXPECT_EQ(CNameBalloons::GetNameColour(1002, 900), 0xC3C3FFu);  // a monster job
  EXPECT_EQ(CNameBalloons::GetNameColour(20500, 901), 0xC3C3FFu);
  EXPECT_EQ(CNameBalloons::GetNameColour(7, 902), 0xFFFFFFu);    // a player job
  EXPECT_EQ(CNameBalloons::GetNameColour(100, 903), 0xF7B895u);  // an NPC job
  EXPECT_EQ(CNameBalloons::GetNameColour(10005, 904), 0xF7B895u);
  // A character the server shows as an NPC (kind 1 or 6) is named as one; a
  // monster stays a monster whatever its kind.
  InstallWorldHosts();
  const struct {
    int id, job;
    uint8_t kind;
    uint32_t colour;
  } shown[] = {{905, 7, 6, 0xF7B895}, {906, 7, 1, 0xF7B895}, {907, 7, 0, 0xFFFFFF}, {908, 1002, 1, 0xC3C3FF}};
  for (const auto& c : shown) {
    SCOPED_TRACE(c.id);
    AddSpeaker(c.id, c.kind)->SetJob(c.job);
    EXPECT_EQ(CNameBalloons::GetNameColour(c.job, c.id), c.colour);
  }
  ClearWorldHosts();

  SessionStatus().m_charStatus.baseLevel = 50;
  struct Case {
    int level;
    uint32_t colour;
  };
  int id = 910;
  for (const Case& c : {Case{61, 0x0000FF}, Case{60, 0xC3C3FF}, Case{34, 0x9B9B9B}, Case{35, 0xC3C3FF}}) {
    SCOPED_TRACE(c.level);
    Speaker* monster = Actor(id++, 1002, c.level);
    Mode().NameBalloons().UpdateHoverBalloon(monster);
    ASSERT_NE(Mode().Balloons().m_nameBalloon, nullptr);
    EXPECT_EQ(Mode().Balloons().m_nameBalloon->GetTextColor(), c.colour);
  }
  // A name not known yet shows nothing new.
  Speaker* unnamed = AddSpeaker(999, 5);
  unnamed->SetJob(1002);
  const std::vector<std::string> before = Mode().Balloons().m_nameBalloon->GetLines();
  Mode().NameBalloons().UpdateHoverBalloon(unnamed);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon->GetLines(), before);
}

TEST_F(NameBalloons, AMonstersNameCarriesItsBossOrMvpMark) {
  Speaker* boss = Actor(930, 1002);
  boss->m_bossFlag = 1;
  Speaker* mvp = Actor(931, 1002);
  mvp->m_bossFlag = 2;
  Mode().NameBalloons().UpdateHoverBalloon(boss);
  ASSERT_NE(Mode().Balloons().m_nameBalloon, nullptr);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon->m_mark, 1);
  Mode().NameBalloons().UpdateHoverBalloon(mvp);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon->m_mark, 2);
  Mode().NameBalloons().UpdateClickBalloon(mvp);
  ASSERT_NE(Mode().Balloons().m_nameBalloon2, nullptr);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon2->m_mark, 2);
  // Other actors carry none.
  Speaker* player = Actor(932, 7);
  player->m_bossFlag = 1;
  Mode().NameBalloons().UpdateHoverBalloon(player);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon->m_mark, 0);
}

// A player's name shows whole in the hover balloon; the names of NPCs, also
// of characters the server shows as NPCs, end at their first "#".
TEST_F(NameBalloons, OnlyNamesOfNonPlayersEndAtTheirHash) {
  InstallWorldHosts();  // the session asks the world how an actor is shown
  struct Case {
    int id, job;
    uint8_t kind;
    const char* name;
    const char* shown;
  };
  for (const Case& c :
       {Case{940, 7, 0, "Ann#2", "Ann#2"}, Case{941, 100, 1, "Guide#1", "Guide"}, Case{942, 7, 1, "Ann#3", "Ann"}}) {
    SCOPED_TRACE(c.name);
    Speaker* actor = AddSpeaker(c.id, c.kind);
    actor->SetJob(c.job);
    Mode().NameCache().m_charInfos[c.id].name = c.name;
    Mode().NameCache().m_actorNames[c.id] = c.name;
    Mode().NameBalloons().UpdateHoverBalloon(actor);
    ASSERT_NE(Mode().Balloons().m_nameBalloon, nullptr);
    ASSERT_FALSE(Mode().Balloons().m_nameBalloon->GetLines().empty());
    EXPECT_EQ(Mode().Balloons().m_nameBalloon->GetLines().front(), c.shown);
  }
  ClearWorldHosts();
}

// With the copy-name switch on, an administrator who points at a player
// character gets its name as the whisper target; a monster's name, the
// switch off or an ordinary account leave the target alone.
TEST_F(NameBalloons, AnAdministratorPointingAtAPlayerMakesItTheWhisperTarget) {
  UINewChatWnd* chat = MakeNewChatWindow();
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->m_whisperInput, nullptr);
  chat->m_whisperInput->m_names = {"Other", "Name941"};
  const std::pair<int, int> actors[] = {{940, 7}, {941, 7}, {942, 1002}};  // id, display job
  for (const auto& [id, job] : actors) {
    Actor(id, job);
    Mode().NameCache().m_actorNames[id] = "Name" + std::to_string(id);
  }
  const auto own = static_cast<uint32_t>(SessionStatus().m_accountId);
  const struct {
    bool admin, copyName;
    int pointed;
    const char* target;
    std::vector<std::string> names;
  } cases[] = {
      {false, true, 940, "", {"Other", "Name941"}},
      {true, false, 940, "", {"Other", "Name941"}},
      {true, true, 942, "", {"Other", "Name941"}},
      {true, true, 941, "Name941", {"Other", "Name941"}},  // already listed: chosen
      {true, true, 940, "Name940", {"Other", "Name941", "Name940"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pointed);
    g_adminAIDs = c.admin ? std::vector<uint32_t>{own} : std::vector<uint32_t>{};
    Mode().Balloons().m_bHoverNameToWnd = c.copyName ? 1 : 0;
    chat->m_whisperInput->SetText("");
    Mode().NameBalloons().ShowHoverName(c.pointed);
    EXPECT_STREQ(chat->m_whisperInput->GetText(), c.target);
    EXPECT_EQ(chat->m_whisperInput->m_names, c.names);
  }
  g_adminAIDs.clear();
}

// A ground item under the mouse is named by its own label (its name and
// amount) in the item colour.
TEST_F(NameBalloons, AGroundItemShowsItsLabel) {
  const auto drop = testsupport::Pkt(0x009e).I32(5001).U16(909).U8(1).U16(20).U16(23).U8(8).U8(8).U16(3).Finish();
  ASSERT_EQ(Mode().DispatchPacket(drop.data(), drop.size()), CGameMode::DispatchResult::kHandled);
  const CItem* item = Mode().m_world->GetItem<CItem>(5001);
  ASSERT_NE(item, nullptr);
  ASSERT_FALSE(item->m_itemName.empty());
  Mode().NameBalloons().ShowHoverName(5001);
  UINameBalloonText* balloon = Mode().Balloons().m_nameBalloon;
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->GetLines(), std::vector<std::string>{item->m_itemName});
  EXPECT_EQ(balloon->GetTextColor(), 0x95EFFFu);
  EXPECT_EQ(Mode().Picking().m_hoverActorId, 5001);
}

// An emblem belongs to the actor it was shown for: the next actor under the
// mouse without a guild or clan, or a ground item, shows none.
TEST_F(NameBalloons, TheEmblemGoesWithTheActorThatHasIt) {
  const std::vector<uint8_t> bmp = tools::WriteBmp24(16, 16, std::vector<uint32_t>(256, 0xFF80A0C0));
  testsupport::WriteHostFile(
      m_dir.File("data/texture/\xEC\x9C\xA0\xEC\xA0\x80\xEC\x9D\xB8\xED\x84\xB0\xED\x8E\x98\xEC\x9D\xB4\xEC"
                 "\x8A\xA4/clan_system/clan_emblem01.bmp"),
      std::string(bmp.begin(), bmp.end()));
  CFileMgr::NoteFilesChanged();
  Speaker* member = Actor(960, 7);
  member->m_clanFlag = 1;
  member->m_clanValue = 1;
  Actor(961, 7);  // neither guild nor clan
  const auto drop = testsupport::Pkt(0x009e).I32(5002).U16(909).U8(1).U16(20).U16(23).U8(8).U8(8).U16(3).Finish();
  ASSERT_EQ(Mode().DispatchPacket(drop.data(), drop.size()), CGameMode::DispatchResult::kHandled);

  for (const int next : {961, 5002}) {
    SCOPED_TRACE(next);
    Mode().NameBalloons().ShowHoverName(member->m_gid);
    UINameBalloonText* balloon = Mode().Balloons().m_nameBalloon;
    ASSERT_NE(balloon, nullptr);
    ASSERT_FALSE(balloon->m_iconName.empty());
    Mode().NameBalloons().ShowHoverName(next);
    ASSERT_EQ(Mode().Balloons().m_nameBalloon, balloon);  // the same balloon, another name
    EXPECT_TRUE(balloon->m_iconName.empty());
  }
}

TEST_F(NameBalloons, OnlyPlayerCharactersTakeTheChosenPosition) {
  Speaker* monster = Actor(920, 1002);
  monster->m_screenX = 300;
  monster->m_screenY = 200;
  monster->m_perspScale = 1.0f;
  Mode().Balloons().m_nameBalloonPos = 3;  // at the right, for player characters only
  Mode().NameBalloons().UpdateHoverBalloon(monster);
  UINameBalloonText* balloon = Mode().Balloons().m_nameBalloon;
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->m_x, 300 - balloon->m_w / 2);
  EXPECT_EQ(balloon->m_y, 200 + 20);
  // Kept on the screen: never left of -3.
  monster->m_screenX = -100;
  Mode().NameBalloons().PlaceNameBalloon(balloon, monster);
  EXPECT_EQ(balloon->m_x, -3);
}

TEST_F(NameBalloons, TheOwnHomunculusMenuHasThreeLines) {
  Speaker* homun = Actor(930, 6001);
  SessionCompanions().m_homunId = 930;
  Mode().NameBalloons().OpenActorMenu(homun, 4, 0);
  auto* menu = dynamic_cast<MenuStandIn*>(Mgr().GetWindow(kWndMenu));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->lines.size(), 3u);
  EXPECT_EQ(Mode().Picking().m_menuCommands, (std::vector<int>{37, 38, 39}));
  EXPECT_EQ(Mode().Picking().m_menuTargetId, 930);
  SessionCompanions().m_homunId = -1;
}

TEST_F(NameBalloons, APlayerMenuOnlyWhereTheButtonWentDown) {
  Speaker* other = Actor(940, 7);
  other->m_objectType = 0;
  Mode().Picking().m_rClickX = Mgr().GetMouseX() + 1;  // released one pixel away
  Mode().Picking().m_rClickY = Mgr().GetMouseY();
  Mode().NameBalloons().OpenActorMenu(other, 0, 0);
  EXPECT_EQ(Mgr().GetWindow(kWndMenu), nullptr);
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().NameBalloons().OpenActorMenu(other, 0, 0);
  ASSERT_NE(Mgr().GetWindow(kWndMenu), nullptr);
  // Trade, party invite, ..., and the whisper block line at the end.
  ASSERT_FALSE(Mode().Picking().m_menuCommands.empty());
  EXPECT_EQ(Mode().Picking().m_menuCommands.front(), 42);
  EXPECT_EQ(Mode().Picking().m_menuCommands.back(), 12);
  SessionSocial().AddWhisperBlock("Name940");
  Mode().NameBalloons().OpenActorMenu(other, 0, 0);
  EXPECT_EQ(Mode().Picking().m_menuCommands.back(), 13);
}

// The trade and equipment lines need a player who is not hidden (option
// bits 1 and 2); a frozen or stunned body does not take them away.
TEST_F(NameBalloons, TheTradeLinesGoWhileThePlayerIsHidden) {
  Speaker* other = Actor(941, 7);
  other->m_objectType = 0;
  CGameActor* self = Mode().m_world->GetPlayer<CGameActor>();
  ASSERT_NE(self, nullptr);
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().Picking().m_rClickY = Mgr().GetMouseY();
  const struct {
    uint32_t options;
    int bodyState;
    bool lines;
  } cases[] = {{0, 0, true}, {0x2, 0, false}, {0x4, 0, false}, {0, 2, true}, {0, 3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.options << " " << c.bodyState);
    self->m_options = c.options;
    self->m_bodyState = c.bodyState;
    EXPECT_EQ(RowOf(other, 42) == 0 && RowOf(other, 4) == 1, c.lines);
  }
  self->m_options = 0;
  self->m_bodyState = 0;
}

}  // namespace

namespace {

TEST_F(NameBalloons, OnPlayerVersusPlayerMapsOthersAreNamedOnlyByQuestionMarks) {
  Speaker* other = Actor(950, 7);
  other->m_objectType = 0;
  auto shown = [&] {
    Mode().NameBalloons().UpdateHoverBalloon(other);
    const std::vector<std::string> lines = Mode().Balloons().m_nameBalloon->GetLines();
    return lines.empty() ? std::string() : lines.front();
  };
  EXPECT_EQ(shown(), "Name950");
  Mode().NameCache().m_actorNames[950] = "Name950";
  Mode().GetWorld()->m_pvpFlag = 1;
  EXPECT_EQ(shown(), "??????");
  Mode().NameBalloons().UpdateClickBalloon(other);
  EXPECT_EQ(Mode().Balloons().m_nameBalloon2->GetLines().front(), "??????");
  // The menu names the actor the same way.
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().Picking().m_rClickY = Mgr().GetMouseY();
  Mode().NameBalloons().OpenActorMenu(other, 0, 0);
  auto* menu = dynamic_cast<MenuStandIn*>(Mgr().GetWindow(kWndMenu));
  ASSERT_NE(menu, nullptr);
  for (const std::string& line : menu->lines) EXPECT_EQ(line.find("Name950"), std::string::npos) << line;
  // An actor that lets its name be seen keeps it.
  other->m_hideNameInBattle = 0;
  EXPECT_EQ(shown(), "Name950");
  Mode().GetWorld()->m_pvpFlag = 0;
}

// The player's own name goes under question marks on such a map as well:
// the map server's map type 1 makes it one.
TEST_F(NameBalloons, OnPlayerVersusPlayerMapsThePlayersOwnNameIsHiddenToo) {
  Mode().NameCache().m_charInfos[kOwnAccount].name = "Tester";
  Mode().NameCache().m_actorNames[kOwnAccount] = "Tester";
  auto shown = [&] {
    Mode().NameBalloons().ShowHoverName(kOwnAccount);
    const std::vector<std::string> lines = Mode().Balloons().m_nameBalloon->GetLines();
    return lines.empty() ? std::string() : lines.front();
  };
  EXPECT_EQ(shown(), "Tester");
  Deliver(testsupport::Pkt(0x0199).U16(1).Finish());
  ASSERT_EQ(Mode().GetWorld()->m_pvpFlag, 1);
  EXPECT_EQ(shown(), "??????");
  Mode().GetWorld()->m_pvpFlag = 0;
}

// A character the map server shows only by its look (0x0a89) offers no
// player menu, whether it was met before or is new to the map.
TEST_F(NameBalloons, ACharacterShownOnlyByItsLookOffersNoMenu) {
  Speaker* met = Actor(990, 7);
  met->m_objectType = 0;
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().Picking().m_rClickY = Mgr().GetMouseY();
  EXPECT_GE(RowOf(met, 20), 0);  // a menu while it is met the usual way
  Deliver(testsupport::PlayerLookPacket(990, 7, "Name990"));
  Deliver(testsupport::PlayerLookPacket(991, 7, "Stranger"));
  CGameActor* stranger = Mode().m_world->GetGameActor(991);
  ASSERT_NE(stranger, nullptr);
  for (CGameActor* actor : {static_cast<CGameActor*>(met), stranger}) {
    SCOPED_TRACE(actor->GetServerId());
    Mode().Picking().m_menuCommands.clear();
    Mode().NameBalloons().OpenActorMenu(actor, 0, 0);
    EXPECT_TRUE(Mode().Picking().m_menuCommands.empty());
  }
}

TEST_F(NameBalloons, MenuLinesSendTheirRequestsToTheMapServer) {
  // A low-level party member in view of a player of level 70.
  Speaker* member = Actor(960, 7, 40);
  member->m_objectType = 0;
  Mode().NameCache().m_actorNames[960] = "Name960";
  CPartyMemberRecord record;
  record.m_valid = 1;
  record.m_accountId = 960;
  record.m_name = "Name960";
  SessionSocial().UpdatePartyMember(record);
  SessionCharacterData().params[11] = 70;
  SessionWorld().m_familySwitch = 1;
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().Picking().m_rClickY = Mgr().GetMouseY();
  auto rowOf = [&](int command) { return RowOf(member, command); };
  auto choose = [&](int row) { Mode().CGameMode::SendMsg(kReqActorMenu, row, 0, 0, 0); };
  Sent();
  choose(rowOf(12));  // block whispers
  auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].id, 0x00CF);
  EXPECT_EQ(TextOf(sent[0], 2).substr(0, 7), "Name960");
  EXPECT_EQ(sent[0].bytes.back(), 0);
  EXPECT_TRUE(SessionSocial().IsWhisperBlocked("Name960"));
  EXPECT_TRUE(SessionSocial().IsIgnoredActor(960));
  choose(rowOf(13));  // and unblock again
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes.back(), 1);
  EXPECT_FALSE(SessionSocial().IsWhisperBlocked("Name960"));
  EXPECT_FALSE(SessionSocial().IsIgnoredActor(960));
  choose(rowOf(42));
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, testsupport::Pkt(0x02D6).I32(960).Finish());
  // A row past the list sends nothing.
  rowOf(42);
  choose(static_cast<int>(Mode().Picking().m_menuCommands.size()));
  EXPECT_TRUE(Sent().empty());
  SessionSocial().ClearParty();
  SessionWorld().m_familySwitch = 0;
}

// The game master's prohibition lines ask for the minutes in a count box,
// whose OK sends the prohibition packet for the menu's actor.
TEST_F(NameBalloons, ProhibitionLinesAskForTheMinutesFirst) {
  Speaker* other = Actor(970, 7);
  other->m_objectType = 0;
  const auto own = static_cast<uint32_t>(SessionStatus().m_accountId);
  g_adminAIDs = {own};
  std::string table;
  for (int id = 0; id <= 713; ++id)
    table += std::string(id == 389 ? "Shorten (%d)" : id == 390 ? "Give (%d)" : id == 713 ? "Reported %d" : "") + "#";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  Mode().Picking().m_rClickX = Mgr().GetMouseX();
  Mode().Picking().m_rClickY = Mgr().GetMouseY();

  auto countBox = [&]() -> UICntWnd* {
    for (const auto& window : Mgr().GetTopWindows())
      if (auto* box = dynamic_cast<UICntWnd*>(window.get())) return box;
    return nullptr;
  };
  struct Case {
    int command;
    std::vector<uint32_t> yellow;
    bool opens;
    uint8_t kind;
  };
  for (const Case& c : {Case{23, {}, false, 0}, Case{23, {own}, true, 0}, Case{24, {}, true, 1}}) {
    SCOPED_TRACE(c.command);
    g_yellowAIDs = c.yellow;
    const int row = RowOf(other, c.command);
    ASSERT_GE(row, 0);
    // The menu's lines as it shows them; choosing a line closes it.
    const auto* menu = dynamic_cast<MenuStandIn*>(Mgr().GetWindow(kWndMenu));
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> lines = menu->lines;
    Sent();
    Mode().CGameMode::SendMsg(kReqActorMenu, row, 0, 0, 0);
    UICntWnd* box = countBox();
    ASSERT_EQ(box != nullptr, c.opens);
    if (!box) continue;
    EXPECT_EQ(box->GetRequest(), c.kind == 1 ? kReqMuteGive : kReqMuteReduce);
    // Labelled with the text of the line chosen, formatted as the menu shows it.
    EXPECT_EQ(box->m_label->m_text.rfind(c.kind == 1 ? "Give (" : "Shorten (", 0), 0u) << box->m_label->m_text;
    EXPECT_NE(std::find(lines.begin(), lines.end(), box->m_label->m_text), lines.end()) << box->m_label->m_text;
    box->m_countEdit->SetText("15");
    box->SendMsg(nullptr, kMsgButtonClick, UICntWnd::kOkId);
    Mgr().OnProcess(UIMouseInput{});  // the box goes at the next frame
    EXPECT_EQ(countBox(), nullptr);
  }
  g_adminAIDs.clear();
  g_yellowAIDs.clear();
  ClearMsgStringTable();
}

// Sending the pet back into its egg takes the egg's mark of the pet that is out.
TEST_F(NameBalloons, ThePetBackInItsEggClearsTheEggsMark) {
  Speaker* pet = Actor(980, 1002);
  pet->m_objectType = CGameActor::kKindPet;
  SessionCompanions().m_petId = 980;
  CItemData egg;
  egg.m_index = 12;
  egg.m_count = 1;
  egg.m_itemId = "9001";
  egg.m_damaged = 1;
  SessionInventory().UpdateInventoryItem(egg, false);
  SessionCompanions().PetItemIndex() = 12;
  const int row = RowOf(pet, 31);
  ASSERT_GE(row, 0);
  Mode().CGameMode::SendMsg(kReqActorMenu, row, 0, 0, 0);
  EXPECT_EQ(SessionInventory().GetInventoryItemByIndex(12).m_damaged, 0);
  EXPECT_EQ(SessionCompanions().PetItemIndex(), -1);
  SessionCompanions().m_petId = -1;
}

}  // namespace
