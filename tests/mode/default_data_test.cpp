// The default data's map and replay: the game mode enters the map, and the
// replay opens with the map's name, the start cell and its recorded life.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#include "3dlib/world.h"
#include "game_mode_fixture.h"
#include "mode/mode_hosts.h"
#include "net/replay_file_list.h"
#include "platform/codepage.h"
#include "resource/bitmap_res.h"
#include "resource/res_mgr.h"
#include "session/character_numbers.h"
#include "session/session.h"
#include "session/session_inventory.h"
#include "session/session_name_tables.h"
#include "session/session_skills.h"
#include "session/session_status.h"
#include "session/sprite_path_builder.h"
#include "tools/actor_sprite_writer.h"
#include "tools/effect_data_writer.h"
#include "tools/map_data_writer.h"
#include "tools/meadow_show_writer.h"
#include "ui/balloon_text.h"
#include "ui/controls/chat_his_box.h"
#include "ui/game_requests.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/charselect/char_layers.h"
#include "windows/charselect/new_make_char_wnd.h"
#include "windows/chat/chat_tabs.h"
#include "windows/chat/new_chat_wnd.h"
#include "windows/skill/skill_tree_rules.h"
#include "windows/windows_install.h"
#include "world/ground_scope.h"
#include "world/mode_names.h"
#include "world/pc.h"
#include "world/skill_unit.h"
#include "world/ui_resource_mgr.h"

namespace {

class DefaultData : public GameModeFixture {
 protected:
  // The default replay written into the fixture's folder and opened,
  // stopped at its start; false when it cannot be.
  bool OpenDefaultReplay() {
    std::string error;
    if (!tools::WriteDefaultMapData(m_dir.File("data"), m_dir.Path(), &error)) {
      ADD_FAILURE() << error;
      return false;
    }
    InstallActorMakers();
    RegisterGameWindows(*UIWindowMgr::GetInstance());
    SubChatTab all;  // the tab the start-up scripts give a new player
    all.name = "Chat";
    all.options.fill(true);
    GetChatTabs().attached = {{0, all}};
    if (!CReplayFileList::CreateInstance()) return false;
    CReplayFileList* files = CReplayFileList::GetInstance();
    files->Scan();
    files->Select(0);
    files->SetReplayMgr(CReplayMgr::GetInstance());
    if (files->OpenFile(CReplayMgr::kRead) != 1) return false;
    CReplayMgr::GetInstance()->SetState(CReplayMgr::kStopped);
    const auto& info = CReplayMgr::GetInstance()->GetInfo();
    SessionStatus().m_startX = info.cellX;
    SessionStatus().m_startY = info.cellY;
    return true;
  }
  void CloseDefaultReplay() {
    SetNpcActorMakers({});
    GetChatTabs().attached.clear();
    CReplayMgr::GetInstance()->CloseFile();
    CReplayMgr::GetInstance()->SetState(CReplayMgr::kIdle);
    CReplayFileList::DestroyInstance();
  }
  // Plays frames of 17 ms until the replay's clock reaches playMs.
  void RunTo(CGameMode& mode, int32_t playMs) {
    for (int i = 0; i < 2000 && CReplayMgr::GetInstance()->GetPlayClock() < playMs; ++i) {
      m_clock->Advance(17);
      mode.OnUpdate();
    }
  }
  std::pair<int, int> CellOf(CGameMode& mode, uint32_t id) {
    CGameActor* actor = mode.GetWorld()->GetGameActor(id);
    int x = -1, y = -1;
    if (actor) mode.WorldToCell(actor->m_pos.x, actor->m_pos.z, &x, &y);
    return std::make_pair(x, y);
  }
};

TEST_F(DefaultData, TheMeadowLoadsAndTheReplayEntersIt) {
  std::string error;
  ASSERT_TRUE(tools::WriteDefaultMapData(m_dir.File("data"), m_dir.Path(), &error)) << error;
  const tools::ReplayFileSpec spec = tools::MakeDefaultReplay();

  ASSERT_TRUE(CReplayFileList::CreateInstance());
  CReplayFileList* files = CReplayFileList::GetInstance();
  files->Scan();
  ASSERT_EQ(files->GetEntryCount(), 1);
  files->Select(0);
  files->SetReplayMgr(CReplayMgr::GetInstance());
  ASSERT_EQ(files->OpenFile(CReplayMgr::kRead), 1);
  const auto& info = CReplayMgr::GetInstance()->GetInfo();
  // The map as the session keeps it: the replay start enters "meadow.rsw".
  EXPECT_STREQ(info.mapName.data(), "meadow");
  EXPECT_EQ(info.recordCount, spec.records.size());
  EXPECT_GT(info.totalTime, 60000u);
  SessionStatus().m_startX = info.cellX;
  SessionStatus().m_startY = info.cellY;
  CReplayMgr::GetInstance()->CloseFile();
  CReplayFileList::DestroyInstance();

  CGameMode& mode = Enter(std::string(info.mapName.data()) + ".rsw");
  ASSERT_NE(mode.m_world->m_ground, nullptr);
  // Every tree, rock and fence stands near enough to the start cell to be
  // built with the map and linked before its first frame: none is left to
  // the loader thread, so none appears after the map.
  EXPECT_EQ(mode.m_world->GetLinkedCount(), 10);  // six trees, three rocks, the fence
  EXPECT_EQ(mode.GetMapWidth(), 48);
  EXPECT_FALSE(mode.IsBlockedCell(info.cellX, info.cellY));
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// The default replay plays with the program's own actor classes: its guide
// and monsters appear where it puts them and walk their stretches on the
// server clock it carries, the visitor's hit and spell points come from its
// snapshot, and the guide's lines reach the chat window it opens.
TEST_F(DefaultData, TheReplayPlaysItsActorsOnTheMeadow) {
  ASSERT_TRUE(OpenDefaultReplay());
  CReplayMgr* replay = CReplayMgr::GetInstance();
  const auto& info = replay->GetInfo();
  // The character record the replay start reads: her levels.
  ASSERT_GE(g_session->ApplyCharacterSnapshot(replay->ReadChunk(3)), 0);
  EXPECT_EQ(SessionStatus().m_charStatus.baseLevel, 7);
  EXPECT_EQ(SessionStatus().m_charStatus.jobLevel, 4);
  // Her stats and combat values, which the status window shows: attack
  // and hit above 0, and an attack delay (0 would read as the fastest speed).
  for (int i = 0; i < 6; ++i) EXPECT_GT(SessionCharacterData().params[static_cast<size_t>(13 + i)], 0) << i;
  const auto& combat = SessionStatus().Numbers().fullStatus;
  for (const int var : {41, 49, 53}) EXPECT_GT(combat[static_cast<size_t>(var - 41)], 0) << "status variable " << var;
  CGameMode& mode = Enter(std::string(info.mapName.data()) + ".rsw");
  EXPECT_EQ(SessionStatus().m_hp, 61);
  EXPECT_EQ(SessionStatus().m_maxSp, 20);
  auto* chat = dynamic_cast<UINewChatWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndChat));
  ASSERT_NE(chat, nullptr);  // its lines were recorded
  ASSERT_FALSE(chat->m_boxes.empty());
  EXPECT_TRUE(chat->m_show);
  auto guideSaid = [chat](const std::string& line) {
    const auto& texts = chat->m_boxes.front()->m_historyTexts;
    return std::find(texts.begin(), texts.end(), line) != texts.end();
  };
  mode.SendMsg(kReqReplayPlay);
  auto cellOf = [&](uint32_t id) { return CellOf(mode, id); };
  auto runTo = [&](int32_t playMs) { RunTo(mode, playMs); };
  runTo(500);
  EXPECT_EQ(cellOf(110001), std::make_pair(26, 24));
  EXPECT_EQ(cellOf(110004), std::make_pair(22, 16));
  EXPECT_EQ(mode.NameCache().GetActorName(110001), "Guide");
  EXPECT_FALSE(guideSaid("Guide : Welcome to the meadow."));
  runTo(1400);  // under way: the walk is timed, not a jump
  EXPECT_GT(cellOf(110004).first, 22);
  EXPECT_LT(cellOf(110004).first, 26);
  runTo(2900);  // the first leg (from 1000 ms) is walked
  EXPECT_EQ(cellOf(110004), std::make_pair(26, 16));
  EXPECT_TRUE(guideSaid("Guide : Welcome to the meadow."));
  EXPECT_EQ(cellOf(110002), std::make_pair(22, 20));
  runTo(6500);  // and back; the guide keeps his place for his skills
  EXPECT_EQ(cellOf(110004), std::make_pair(22, 16));
  EXPECT_EQ(cellOf(110001), std::make_pair(26, 24));
  CloseDefaultReplay();
}

// The recording carries the visitor's skill list, as the map server sends
// it on entry: the skill window then has her novice skill, learned to the
// level her job level paid for, and the points left agree.
TEST_F(DefaultData, TheRecordingGivesTheVisitorHerSkillsAndTheirPoints) {
  ASSERT_TRUE(OpenDefaultReplay());
  CReplayMgr* replay = CReplayMgr::GetInstance();
  ASSERT_GE(g_session->ApplyCharacterSnapshot(replay->ReadChunk(3)), 0);
  const auto& info = replay->GetInfo();
  CGameMode& mode = Enter(std::string(info.mapName.data()) + ".rsw");
  mode.SendMsg(kReqReplayPlay);
  RunTo(mode, 500);
  const CSkillData fundamentals = SessionSkills().GetSkillInfo(1);
  EXPECT_EQ(fundamentals.m_level, 3);
  EXPECT_EQ(fundamentals.m_upgradable, 1);
  const int jobLevel = SessionStatus().m_charStatus.jobLevel;
  EXPECT_EQ(jobLevel, 4);
  EXPECT_EQ(SkillPointsOf(SessionCharacterData()) + fundamentals.m_level, jobLevel - 1);
  CloseDefaultReplay();
}

// Every line the guide says shows in his talk balloon broken between words:
// the balloon breaks at a fixed number of bytes, so each break of the
// recorded lines must fall on a blank.
TEST_F(DefaultData, TheGuidesTalkBalloonsBreakTheirLinesBetweenWords) {
  ASSERT_TRUE(OpenDefaultReplay());
  const auto& info = CReplayMgr::GetInstance()->GetInfo();
  CGameMode& mode = Enter(std::string(info.mapName.data()) + ".rsw");
  mode.SendMsg(kReqReplayPlay);
  std::vector<std::string> said;
  // He speaks every 15 seconds from 1.5 s on; four different lines.
  for (int32_t at = 1600; at < 50000; at += 15000) {
    RunTo(mode, at);
    CGameActor* guide = mode.GetWorld()->GetGameActor(110001);
    ASSERT_NE(guide, nullptr);
    const auto* balloon = dynamic_cast<const UIBalloonText*>(guide->m_balloonWnd);
    ASSERT_NE(balloon, nullptr) << at;
    const std::vector<std::string>& lines = balloon->GetLines();
    ASSERT_FALSE(lines.empty()) << at;
    std::string joined;
    for (const std::string& line : lines) {
      std::string trimmed = line;
      while (!trimmed.empty() && trimmed.back() == ' ') trimmed.pop_back();
      joined += (joined.empty() ? "" : " ") + trimmed;
    }
    said.push_back(joined);
  }
  // Each balloon is a line of the chat, whole when its pieces are joined at
  // blanks; all four lines were seen.
  const auto* chat = dynamic_cast<UINewChatWnd*>(UIWindowMgr::GetInstance()->GetWindow(kWndChat));
  ASSERT_NE(chat, nullptr);
  const auto& texts = chat->m_boxes.front()->m_historyTexts;
  for (const std::string& line : said)
    EXPECT_NE(std::find(texts.begin(), texts.end(), line), texts.end()) << "the balloon shows \"" << line << "\"";
  std::sort(said.begin(), said.end());
  EXPECT_EQ(std::unique(said.begin(), said.end()) - said.begin(), 4);
  CloseDefaultReplay();
}

// The guide's skill rounds are packets the game's handlers take: his heal
// launches the heal effect on the visitor, the ground spell lays its unit
// with the pillar effect, the struck jelly falls and leaves the world, its
// experience levels the visitor up at once (her level aura is launched on
// her), the potion goes into the inventory, the unit goes when its time is
// up and the jelly stands again. What the windows show follows: the heal
// fills her hit points and the level rises by one.
TEST_F(DefaultData, TheReplaysSkillRoundsRunThroughTheGamesHandlers) {
  ASSERT_TRUE(OpenDefaultReplay());
  CReplayMgr* replay = CReplayMgr::GetInstance();
  // The visitor as the replay start takes her from the snapshot: the heal
  // and the aura name her.
  ASSERT_GE(g_session->ApplyCharacterSnapshot(replay->ReadChunk(3)), 0);
  const auto& info = replay->GetInfo();
  CGameMode& mode = Enter(std::string(info.mapName.data()) + ".rsw");
  mode.SendMsg(kReqReplayPlay);
  CWorld* world = mode.GetWorld();
  const auto launchedOn = [&](int effectId, const CGameObject* owner) {
    return std::any_of(m_router.made.begin(), m_router.made.end(),
                       [&](const FakeObjectEffect* e) { return e->m_effectId == effectId && e->m_owner == owner; });
  };
  constexpr uint32_t round = tools::kFirstShowRound, kUnit = 130000, kJelly = 110003;
  RunTo(mode, round - 100);
  EXPECT_EQ(CellOf(mode, kJelly), std::make_pair(29, 27));
  EXPECT_FALSE(launchedOn(7, world->m_player));

  const CCharStatus& status = SessionStatus().m_charStatus;
  EXPECT_EQ(SessionStatus().m_hp, tools::kShowStartHp);
  RunTo(mode, round + tools::kShowHealAt + 200);
  EXPECT_TRUE(launchedOn(7, world->m_player));
  EXPECT_EQ(SessionStatus().m_hp, tools::kShowStartMaxHp);
  RunTo(mode, round + tools::kShowPillarAt + 500);
  CSkill* unit = world->GetSkill<CSkill>(kUnit);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->GetDisplayJob(), 126);
  EXPECT_TRUE(launchedOn(315, unit));
  RunTo(mode, round + tools::kShowFirstStrikeAt + 300);
  EXPECT_EQ(CellOf(mode, kJelly), std::make_pair(29, 27));  // struck where it stands
  EXPECT_FALSE(launchedOn(371, world->m_player));
  RunTo(mode, round + tools::kShowLevelUpAt + 100);
  EXPECT_EQ(world->GetGameActor(kJelly), nullptr);
  EXPECT_TRUE(launchedOn(371, world->m_player));
  EXPECT_EQ(status.baseLevel, tools::kShowStartLevel + 1);
  EXPECT_EQ(status.baseExp, tools::kShowExpAfterLevel);
  EXPECT_EQ(status.baseExpNext, tools::kShowExpToLevel + tools::kShowExpStep);
  RunTo(mode, round + tools::kShowPickUpAt + 400);
  const CItemData potion = SessionInventory().GetInventoryItemById(tools::kShowItemId, false);
  EXPECT_EQ(potion.m_itemId, std::to_string(tools::kShowItemId));
  EXPECT_EQ(potion.m_count, 1);
  RunTo(mode, round + tools::kShowPillarGoneAt + 100);
  EXPECT_EQ(world->GetSkill<CSkill>(kUnit), nullptr);
  RunTo(mode, round + tools::kShowJellyBackAt + 100);
  EXPECT_EQ(CellOf(mode, kJelly), std::make_pair(29, 27));
  CloseDefaultReplay();
}

// What the recording's packets say of the visitor is what its snapshot says
// before them: before play the windows show her snapshot's level,
// experience, hit and spell points, and the first packets change none of
// them; each level up raises her maximum hit and spell points and gives her
// status points (the status icon's mark says so); her spell points come
// back as she stands; her experience never stands at a full level; the
// potion lies where the jelly fell, and she walks over to take it. Stopped
// (the replay opened and the map entered again, as the stop button's road
// does), she is back at the snapshot's numbers.
TEST_F(DefaultData, TheRecordingAgreesWithItselfBeforePlayDuringPlayAndAfterStop) {
  struct Numbers {
    int64_t level, exp, next, hp, maxHp, sp, maxSp, points;
    bool operator==(const Numbers&) const = default;
  };
  const auto now = [] {
    const CCharStatus& c = SessionStatus().m_charStatus;
    return Numbers{c.baseLevel,
                   c.baseExp,
                   c.baseExpNext,
                   SessionStatus().m_hp,
                   SessionStatus().m_maxHp,
                   SessionStatus().m_sp,
                   SessionStatus().m_maxSp,
                   SessionStatus().Numbers().statusPoints};
  };
  const Numbers snapshot{tools::kShowStartLevel, tools::kShowStartExp,         tools::kShowExpToLevel,
                         tools::kShowStartHp,    tools::kShowStartMaxHp,       tools::kShowStartSp,
                         tools::kShowStartMaxSp, tools::kShowStartStatusPoints};
  const auto enter = [this]() -> CGameMode& {
    EXPECT_TRUE(OpenDefaultReplay());
    CReplayMgr* replay = CReplayMgr::GetInstance();
    EXPECT_GE(g_session->ApplyCharacterSnapshot(replay->ReadChunk(3)), 0);
    return Enter(std::string(replay->GetInfo().mapName.data()) + ".rsw");
  };
  CGameMode& mode = enter();
  EXPECT_EQ(now(), snapshot);
  mode.SendMsg(kReqReplayPlay);
  RunTo(mode, 300);
  EXPECT_EQ(now(), snapshot);

  constexpr uint32_t kVisitor = 110000, kGroundItem = 140000;
  constexpr std::pair<int, int> kJellyCell{29, 27}, kHome{24, 24};
  const auto cellOf = [&](const CGameObject* object) {
    int x = -1, y = -1;
    if (object) mode.WorldToCell(object->GetPos().x, object->GetPos().z, &x, &y);
    return std::make_pair(x, y);
  };
  Numbers before = now();
  for (uint32_t round = tools::kFirstShowRound; round < 2 * tools::kShowRoundMs; round += tools::kShowRoundMs) {
    for (uint32_t t = round - tools::kFirstShowRound; t < round + tools::kShowLevelUpAt; t += 500) {
      RunTo(mode, static_cast<int32_t>(t));
      EXPECT_LT(SessionStatus().m_charStatus.baseExp, SessionStatus().m_charStatus.baseExpNext) << t;
    }
    RunTo(mode, static_cast<int32_t>(round + tools::kShowLevelUpAt + 50));
    const Numbers after = now();
    EXPECT_EQ(after.level, before.level + 1) << round;
    EXPECT_EQ(after.maxHp, before.maxHp + tools::kShowMaxHpPerLevel) << round;
    EXPECT_EQ(after.maxSp, before.maxSp + tools::kShowMaxSpPerLevel) << round;
    EXPECT_EQ(after.points, before.points + tools::kShowStatusPointsPerLevel) << round;
    EXPECT_LT(after.exp, after.next);
    RunTo(mode, static_cast<int32_t>(round + tools::kShowItemFallsAt + 50));
    EXPECT_EQ(cellOf(mode.GetWorld()->FindItem(kGroundItem + (round - tools::kFirstShowRound) / tools::kShowRoundMs)),
              kJellyCell);
    RunTo(mode, static_cast<int32_t>(round + tools::kShowPickUpAt - 20));
    const std::pair<int, int> taker = cellOf(mode.GetWorld()->m_player);
    EXPECT_LE(std::abs(taker.first - kJellyCell.first), 1) << round;
    EXPECT_LE(std::abs(taker.second - kJellyCell.second), 1) << round;
    RunTo(mode, static_cast<int32_t>(round + tools::kShowWalkBackAt + 1500));
    EXPECT_EQ(cellOf(mode.GetWorld()->m_player), kHome) << round;
    before = now();
  }
  EXPECT_GT(SessionStatus().m_sp, tools::kShowStartSp);  // her spell points came back
  EXPECT_EQ(SessionStatus().m_accountId, static_cast<int>(kVisitor));

  CloseDefaultReplay();
  m_mode->OnExit();
  enter();
  EXPECT_EQ(now(), snapshot);
  CloseDefaultReplay();
}

// The visitor is drawn from files the client names for her: the body of a
// female novice, the head of her hair style, its palette for her hair colour
// and the layer order, as the session's name builders make them.
TEST_F(DefaultData, TheVisitorsLookNamesFilesOfTheDefaultData) {
  std::string error;
  ASSERT_TRUE(tools::WriteActorSpriteDefaultData(m_dir.File("data"), &error)) << error;
  ASSERT_TRUE(CUIResourceMgr::CreateInstance());
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
  SessionNameTables().LoadSpriteNameTables();
  constexpr int kNovice = 0, kFemale = 0;
  int head = tools::kVisitorHairStyle;
  const std::string names[] = {
      SessionNameTables().GetBodyActName(kNovice, kFemale, 0),
      SessionNameTables().GetBodySprName(kNovice, kFemale, 0),
      SessionNameTables().GetHeadActName(kNovice, kFemale, &head),
      SessionNameTables().GetHeadSprName(kNovice, kFemale, &head),
      SessionNameTables().GetHeadPaletteName(tools::kVisitorHairStyle, kNovice, kFemale, tools::kVisitorHairColour),
      SessionNameTables().GetImfName(kNovice, kFemale, head),
  };
  // Looked up as the actor looks them up: through the resource manager's folders.
  for (const std::string& name : names)
    EXPECT_NE(CResMgr::GetInstance()->GetRes(name.c_str()), nullptr) << plat::ToUtf8(name, 949);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
  SetSpritePathBuilderSource(nullptr);
  CUIResourceMgr::DestroyInstance();
}

// The character make window shows a novice of either race (the second race
// as its class) and either sex, with hair styles 1 to 23 (1 to 6 for the
// second race; the window starts from the account's style, which may be 0)
// and hair colours 0 to 8: every body, head and hair palette of those looks
// is in the default data, so opening the window and stepping through its
// choices shows no missing-file box.
TEST_F(DefaultData, EveryLookOfTheMakeWindowNamesFilesOfTheDefaultData) {
  std::string error;
  ASSERT_TRUE(tools::WriteActorSpriteDefaultData(m_dir.File("data"), &error)) << error;
  ASSERT_TRUE(CUIResourceMgr::CreateInstance());
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
  SessionNameTables().LoadSpriteNameTables();
  struct Race {
    int job, firstStyle, lastStyle;
  };
  std::set<std::string> names;
  for (const Race& race : {Race{0, 0, 23}, Race{UINewMakeCharWnd::kSecondRaceJob, 1, 6}}) {
    for (int sex : {0, 1}) {
      for (int style = race.firstStyle; style <= race.lastStyle; ++style) {
        CharLook look;
        look.job = race.job;
        look.sex = sex;
        look.head = style;
        for (int colour = 0; colour <= 8; ++colour) {
          look.hairColour = colour;
          CharLook built = look;
          const CharLayers layers = BuildCharLayers(built);
          names.insert({layers.body.act, layers.body.spr, layers.head.act, layers.head.spr});
          if (colour > 0) names.insert(layers.hairPalette);
        }
      }
    }
  }
  for (const std::string& name : names) {
    EXPECT_FALSE(name.empty());
    EXPECT_NE(CResMgr::GetInstance()->GetRes(name.c_str()), nullptr) << plat::ToUtf8(name, 949);
  }
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
  SetSpritePathBuilderSource(nullptr);
  CUIResourceMgr::DestroyInstance();
}

}  // namespace

namespace {

TEST_F(DefaultData, TheCastCircleTextureLoadsWithItsTransparentCorners) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  CBitmapRes* picture = GetResAs<CBitmapRes>(CGroundScope::kTexture);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->GetWidth(), 64);
  ASSERT_EQ(picture->GetHeight(), 64);
  const uint32_t* texels = picture->GetData();
  ASSERT_NE(texels, nullptr);
  EXPECT_EQ(texels[0] >> 24, 0u);                    // outside the ring
  EXPECT_GT(texels[32 * 64 + 32 + 26] >> 24, 128u);  // on it, 0.8 out from the centre
  EXPECT_EQ(texels[32 * 64 + 32] >> 24, 0u);         // the middle is open
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// Every picture the orb, ribbon, aura, range, floor and ring-band kinds name
// is in the default data (a missing one would draw as a blank square).
TEST_F(DefaultData, ThePooledKindsFindEveryPictureTheyName) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  std::vector<std::string> names = {
      "effect\\thunder_center.bmp",
      "effect\\FireOrb.bmp",
      "effect\\LightningOrb.bmp",
      "effect\\WaterOrb.bmp",
      "effect\\StoneOrb.bmp",
      "effect\\fog1.tga",
      "effect\\ring_white.tga",
      "effect\\alpha_down.tga",
      "effect\\ring_blue.tga",
      "effect\\pok1.tga",
      "effect\\pok3.tga",
      "effect\\pikapika2.bmp",
      "effect\\\xB9\xF8\xB0\xB3\x33.bmp",
      "effect\\cir0002.tga",
      "effect\\emp shock.tga",
      "effect\\whitelight.tga",
      "effect\\freezing_circle.bmp",
      "effect\\cherry_circle.bmp",
      "effect\\SquareRange.tga",
      "effect\\torch_violet08.bmp",
      "effect\\makibishi.bmp",
      "effect\\hero_011.tga",
      "effect\\hero_001.tga",
      "effect\\hero_021.tga",
      "effect\\hero_002.tga",
      "effect\\hero_031.tga",
      "effect\\hero_003.tga",
      "effect\\hero_005.tga",
      "effect\\cloud11.tga",
      "effect\\storm2.tga",
      "effect\\ring_red.tga",
      "effect\\alpha_center.tga",
      "effect\\mjin2.tga",
      "effect\\mjin.tga",
      "effect\\ring_yellow.tga",
      "effect\\ring_black.tga",
      "effect\\blue_ivy.bmp",
      "effect\\fire_ivy.bmp",
  };
  for (int frame = 1; frame <= 27; ++frame) {
    char name[40];
    std::snprintf(name, sizeof name, "effect\\W_bubble%02d.tga", frame);
    names.push_back(name);
  }
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    CBitmapRes* picture = GetResAs<CBitmapRes>(name.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetWidth(), 1);
  }
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// The sprite animations, smoke, petals, thrown and orbiting items and the
// storm kinds: every sprite pair and picture they name loads from the
// default data, without a message box.
TEST_F(DefaultData, TheSpriteSmokeStormAndThrownKindsFindTheirSpritesAndPictures) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  const std::string fx = "\xC0\xCC\xC6\xD1\xC6\xAE\\";  // 이팩트\ (code page 949)
  std::vector<std::string> sprites = {fx + "m_ef03", fx + "bakuretsu_hadou\\bakuretsu_hadou",
                                      fx + "EF_POPCORN\\EF_POPCORN", fx + "\xB1\xBC\xB6\xD2\xBF\xAC\xB1\xE2",
                                      fx + "sakura01"};
  for (const char* property :
       {"NOTHING", "WATER", "GROUND", "FIRE", "WIND", "POISON", "SAINT", "DARKNESS", "TELEKINESIS", "UNDEAD"})
    sprites.push_back(fx + "EF_IMMUNE_PROPERTY\\EF_IMMUNE_PROPERTY_" + property);
  for (const std::string& stem : sprites) {
    SCOPED_TRACE(stem);
    EXPECT_NE(CResMgr::GetInstance()->GetRes((stem + ".spr").c_str()), nullptr);
    EXPECT_NE(CResMgr::GetInstance()->GetRes((stem + ".act").c_str()), nullptr);
  }
  const std::string item =
      "\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\";  // the item pictures (code page 949)
  const std::vector<std::string> pictures = {
      "effect\\coin_a.bmp",
      "effect\\ice.tga",
      "effect\\ring_purple.tga",
      "effect\\ring_brown.tga",
      "effect\\magic_green.tga",
      item + "\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp",
      item + "\xC4\xED\xB3\xAA\xC0\xCC_\xC8\xAD.bmp",
      item + "\xBA\xF3\xBA\xB4.bmp",
      item + "\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp",
      item + "\xB9\xF6\xBC\xAD\xC5\xA9\xC6\xF7\xBC\xC7.bmp",
      item + "\xC6\xF8\xC5\xBA\xB9\xF6\xBC\xB8\xC6\xF7\xC0\xDA.bmp",
      item + "\xB5\xB9.bmp",
      item + "\xC8\xAD\xBF\xB0\xBA\xB4.bmp",
      item + "\xBF\xB0\xBB\xEA\xBA\xB4.bmp",
      item + "\xBA\xA3\xB3\xD1\xB3\xAA\xC0\xCC\xC7\xC1.bmp",
      item + "\xBC\xF6\xB8\xAE\xB0\xCB.bmp",
      item + "\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp",
  };
  for (const std::string& name : pictures) {
    SCOPED_TRACE(name);
    CBitmapRes* picture = GetResAs<CBitmapRes>(name.c_str());
    ASSERT_NE(picture, nullptr);
    EXPECT_GT(picture->GetWidth(), 1);
  }
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

// The graffiti atlas: 8 x 8 cells of 32 pixels, a glyph drawn in the cell of
// each capital, small letter, digit and the question mark, the unused cell
// clear.
TEST_F(DefaultData, TheGraffitiAtlasHoldsAGlyphInEveryCellTheLettersUse) {
  std::string error;
  ASSERT_TRUE(tools::WriteEffectDefaultData(m_dir.File("data"), &error)) << error;
  CBitmapRes* atlas = GetResAs<CBitmapRes>(CGraffiSkill::kAtlasName);
  ASSERT_NE(atlas, nullptr);
  ASSERT_EQ(atlas->GetWidth(), 256);
  ASSERT_EQ(atlas->GetHeight(), 256);
  const uint32_t* texels = atlas->GetData();
  ASSERT_NE(texels, nullptr);
  auto inkIn = [&](int cell) {
    int ink = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const uint32_t t = texels[(cell / 8 * 32 + y) * 256 + cell % 8 * 32 + x];
        ink += (t >> 24) != 0 && (t & 0xFFFFFF) != 0xFF00FF;
      }
    return ink;
  };
  for (int cell = 0; cell < 64; ++cell) {
    if (cell == 52) {
      EXPECT_EQ(inkIn(cell), 0);
    } else {
      EXPECT_GT(inkIn(cell), 40) << "cell " << cell;
    }
  }
  // Between the glyphs: the colour key, which the texture turns clear.
  EXPECT_EQ(texels[0] & 0xFFFFFF, 0xFF00FFu);
  for (const auto& box : plat::GetMessageBoxLog()) ADD_FAILURE() << box.text;
}

}  // namespace
