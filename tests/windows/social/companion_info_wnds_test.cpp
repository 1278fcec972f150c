// The pet (88), homunculus (113) and mercenary (125) windows through the
// window manager with synthetic clicks: what each shows from the session
// (every text inside its window), the requests its buttons and the pet's
// action list (window 260) make, the feed question answered through the
// box's owner, the road to the pet evolution window (261) behind the
// intimacy check, and the roads to the skill lists (114, 126).
#include "windows/social/companion_info_wnds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_records.h"
#include "session/session_companions.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "social/pet_tables.h"
#include "support/temp_dir.h"
#include "ui/controls/bar_graph.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/combo_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/social/normal_mb.h"
#include "windows/social/pet_evolution_wnd.h"
#include "windows/status/combo_box_wnd.h"

namespace wtest {
namespace {

using CC = CSessionCompanions;
constexpr int kEggIndex = 6, kEvolvedEgg = 9100;

class CompanionInfoWindows : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    ASSERT_TRUE(LoadPetTables(dir, "InsertEvolutionRecipeLGU(9001, 9100, 909, 3)\n"));
    WithoutChatWindow();
    CSessionCompanions& s = SessionCompanions();
    std::strcpy(s.OwnPetName(), "Mochi");
    s.PetStateWords()[1] = 950;  // intimacy
    s.PetStateWords()[2] = 80;   // fullness
    s.m_petAccessory = 0;
  }
  void TearDown() override {
    CPetEvolutionMgr::DestroyInstance();
    ClearMsgStringTable();
    ItemWindowsTest::TearDown();
  }
  // Every text drawn since the log was cleared lies inside w x h (6 px a
  // byte in the fake engine, the font's height tall).
  void ExpectTextsInside(int w, int h) const {
    for (const auto& call : engine.log) {
      // The HP and SP bars' own text, which the bar's surface clips.
      if (call.text.find("  /  ") != std::string::npos) continue;
      EXPECT_GE(call.x, 0) << call.text;
      EXPECT_GE(call.y, 0) << call.text;
      EXPECT_LE(call.x + 6 * static_cast<int>(call.text.size()), w) << call.text;
      EXPECT_LE(call.y + call.font.height, h) << call.text;
    }
  }
  UINormalMB* FeedBox() const {
    for (const auto& top : mgr->GetTopWindows())
      if (auto* box = dynamic_cast<UINormalMB*>(top.get())) return box;
    return nullptr;
  }
  void AnswerYes() {
    UINormalMB* box = FeedBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetText(), "m601");
    UIWindow* yes = nullptr;
    for (UIWindow* child : box->m_children)
      if (child->m_id == 164) yes = child;
    ASSERT_NE(yes, nullptr);
    ClickOn(yes);
    Frame(0, 0);
  }
  // A click on row n of the open action list (window 260).
  void ChooseRow(int n) {
    auto* list = dynamic_cast<UIComboBoxIDWnd*>(mgr->GetWindow(kWndComboDropID));
    ASSERT_NE(list, nullptr);
    Click(list->m_x + 10, list->m_y + 16 * n + 8);
    Frame(0, 0);
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
  const Request* LastRequest(int code) const {
    for (auto it = game.requests.rbegin(); it != game.requests.rend(); ++it)
      if (it->message == code) return &*it;
    return nullptr;
  }
};

TEST_F(CompanionInfoWindows, ThePetWindowShowsThePetAndItsStateLineInside) {
  auto* pet = Make<UIPetInfoWnd>(kWndPetInfo);
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->m_w, UIPetInfoWnd::kWidth);
  EXPECT_EQ(pet->m_h, UIPetInfoWnd::kHeight);
  EXPECT_STREQ(pet->NameEdit()->GetText(), "Mochi");
  engine.log.clear();
  Frame(0, 0);
  char intimacy[CC::kPetWordSize], fullness[CC::kPetWordSize];
  CC::GetPetIntimacyName(950, intimacy);
  CC::GetPetHungerName(80, fullness);
  for (const std::string& text : {std::string("Intimacy"), std::string(intimacy), std::string(fullness),
                                  std::string("None"), std::string("m600")})
    EXPECT_NE(FindDrawn(text), nullptr) << text;
  EXPECT_EQ(FindDrawn("m598"), nullptr);
  ExpectTextsInside(pet->m_w, pet->m_h);

  // A busy pet (the information packet's state value not 0) says so; the
  // name packet's name reaches the name box.
  SessionQuestData().petC = 1;
  pet->SetPetName("Sprout");
  engine.log.clear();
  Frame(0, 0);
  EXPECT_NE(FindDrawn("m598"), nullptr);
  EXPECT_EQ(FindDrawn("m600"), nullptr);
  EXPECT_STREQ(pet->NameEdit()->GetText(), "Sprout");
}

TEST_F(CompanionInfoWindows, ThePetIsRenamedFedAndCommandedFromItsWindow) {
  auto* pet = Make<UIPetInfoWnd>(kWndPetInfo);
  ASSERT_NE(pet, nullptr);
  Frame(0, 0);
  pet->NameEdit()->SetText("Pudding");
  ClickOn(pet->Button(UICompanionInfoWnd::kRenameId));
  const Request* rename = LastRequest(kReqPetRename);
  ASSERT_NE(rename, nullptr);
  EXPECT_EQ(rename->text, "Pudding");
  // An empty name sends nothing.
  pet->NameEdit()->SetText("");
  ClickOn(pet->Button(UICompanionInfoWnd::kRenameId));
  EXPECT_EQ(game.requests.size(), 1u);

  // The action list: feed, perform, accessory off (no egg out: no evolution).
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  auto* list = dynamic_cast<UIComboBoxIDWnd*>(mgr->GetWindow(kWndComboDropID));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->m_list->GetItemCount(), 3);
  ChooseRow(1);
  EXPECT_FALSE(IsOpen(kWndComboDropID));
  const Request* perform = LastRequest(kReqPetCommand);
  ASSERT_NE(perform, nullptr);
  EXPECT_EQ(perform->a, 2);
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  ChooseRow(2);
  EXPECT_EQ(LastRequest(kReqPetCommand)->a, 4);

  // Feeding asks first; yes feeds with the food check.
  const size_t before = game.requests.size();
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  ChooseRow(0);
  EXPECT_EQ(game.requests.size(), before);
  AnswerYes();
  const Request* feed = LastRequest(kReqPetCommand);
  ASSERT_EQ(game.requests.size(), before + 1);
  EXPECT_EQ(feed->a, 1);
  EXPECT_EQ(feed->c, 1);
  EXPECT_EQ(FeedBox(), nullptr);

  // Closing the window closes its open action list with it.
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  ASSERT_TRUE(IsOpen(kWndComboDropID));
  ClickOn(pet->Button(UICompanionInfoWnd::kBottomCloseId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndPetInfo));
  EXPECT_FALSE(IsOpen(kWndComboDropID));
}

TEST_F(CompanionInfoWindows, TheEvolutionOpensOnlyForAnIntimatePet) {
  AddInventory(kEggIndex, kEgg, 4, 1);
  SessionCompanions().PetItemIndex() = kEggIndex;
  SessionCompanions().PetStateWords()[1] = 900;  // one short of the top grade
  auto* pet = Make<UIPetInfoWnd>(kWndPetInfo);
  ASSERT_NE(pet, nullptr);
  Frame(0, 0);
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  auto* list = dynamic_cast<UIComboBoxIDWnd*>(mgr->GetWindow(kWndComboDropID));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->m_list->GetItemCount(), 4);
  EXPECT_EQ(list->m_list->m_items.at(3).text, "m2567: Drops");
  EXPECT_EQ(list->m_list->GetItemId(3), UIPetInfoWnd::kActionEvolve);
  EXPECT_EQ(list->m_list->GetExtraValue(3), kEvolvedEgg);
  ChooseRow(3);
  EXPECT_FALSE(IsOpen(kWndPetEvolution));
  EXPECT_EQ(ChatTexts(), std::vector<std::string>{"m2573"});

  SessionCompanions().PetStateWords()[1] = 901;
  ClickOn(pet->Button(UICompanionInfoWnd::kActionsId));
  ChooseRow(3);
  auto* evolution = dynamic_cast<UIPetEvolutionWnd*>(mgr->GetWindow(kWndPetEvolution));
  ASSERT_NE(evolution, nullptr);
  EXPECT_EQ(evolution->PetEgg(), kEgg);
  EXPECT_EQ(evolution->EvolvedPetEgg(), kEvolvedEgg);
  ASSERT_EQ(evolution->Materials().size(), 1u);
  EXPECT_TRUE(game.requests.empty());
}

TEST_F(CompanionInfoWindows, TheHomunculusWindowShowsItsGaugesAndSendsItsRequests) {
  CSessionCompanions& s = SessionCompanions();
  std::strcpy(s.HomunName(), "Lif");
  s.HomunWord(CC::kHomunLevel) = 12;
  s.HomunWord(CC::kHomunHp) = 50;
  s.HomunWord(CC::kHomunMaxHp) = 100;
  s.HomunWord(CC::kHomunSp) = 7;
  s.HomunWord(CC::kHomunMaxSp) = 30;
  s.HomunWord(CC::kHomunExp) = 300;
  s.HomunWord(CC::kHomunExpNeeded) = 1000;
  s.HomunWord(CC::kHomunFullness) = 20;
  s.HomunWord(CC::kHomunIntimacy) = 777;
  s.HomunWord(CC::kHomunSkillPoints) = 3;
  RegisterStandIns({kWndHomunSkillList});
  auto* homun = Make<UIHomunInfoWnd>(kWndHomun);
  ASSERT_NE(homun, nullptr);
  EXPECT_EQ(homun->m_w, UIHomunInfoWnd::kWidth);
  EXPECT_EQ(homun->m_h, UIHomunInfoWnd::kHeight);
  EXPECT_STREQ(homun->NameEdit()->GetText(), "Lif");
  // The gauges read the session's values at each draw.
  EXPECT_EQ(homun->ExpGauge()->m_current, &s.HomunWord(CC::kHomunExp));
  EXPECT_EQ(homun->ExpGauge()->m_maximum, &s.HomunWord(CC::kHomunExpNeeded));
  EXPECT_EQ(homun->FullnessGauge()->m_current, &s.HomunWord(CC::kHomunFullness));
  EXPECT_EQ(*homun->FullnessGauge()->m_maximum, 100);
  EXPECT_EQ(homun->FullnessGauge()->m_keepColour, 0);  // a hungry homunculus shows red
  engine.log.clear();
  Frame(0, 0);
  for (const char* text : {"Level", "12", "777", "3", " 50  /  100", "  7  /   30"})
    EXPECT_NE(FindDrawn(text), nullptr) << text;
  ExpectTextsInside(homun->m_w, homun->m_h);

  homun->NameEdit()->SetText("Vanil");
  ClickOn(homun->Button(UICompanionInfoWnd::kRenameId));
  ASSERT_NE(LastRequest(kReqHomunRename), nullptr);
  EXPECT_EQ(LastRequest(kReqHomunRename)->text, "Vanil");

  ClickOn(homun->Button(UICompanionInfoWnd::kFeedId));
  EXPECT_EQ(LastRequest(kReqHomunCommand), nullptr);
  AnswerYes();
  ASSERT_NE(LastRequest(kReqHomunCommand), nullptr);
  EXPECT_EQ(LastRequest(kReqHomunCommand)->a, 1);

  ClickOn(homun->Button(UICompanionInfoWnd::kSkillsId));
  EXPECT_TRUE(IsOpen(kWndHomunSkillList));
  ClickOn(homun->Button(UICompanionInfoWnd::kSkillsId));
  EXPECT_FALSE(IsOpen(kWndHomunSkillList));
  ClickOn(homun->Button(UICompanionInfoWnd::kCloseId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndHomun));
}

TEST_F(CompanionInfoWindows, TheMercenaryWindowShowsItsRecordAndSendsItsCommand) {
  CSessionCompanions& s = SessionCompanions();
  std::strcpy(s.MercName(), "Archer");
  s.MercWord(CC::kMercLevel) = 40;
  s.MercWord(CC::kMercHp) = 900;
  s.MercWord(CC::kMercMaxHp) = 1200;
  s.MercWord(CC::kMercSp) = 80;
  s.MercWord(CC::kMercMaxSp) = 100;
  s.MercWord(CC::kMercLoyalty) = -5;
  s.MercWord(CC::kMercKillCount) = 321;
  s.MercWord(CC::kMercSummonCount) = 9;
  RegisterStandIns({kWndMercSkillList});
  auto* merc = Make<UIMerInfoWnd>(kWndMerc);
  ASSERT_NE(merc, nullptr);
  EXPECT_EQ(merc->NameEdit(), nullptr);  // the mercenary keeps its name
  engine.log.clear();
  Frame(0, 0);
  for (const char* text : {"Archer", "40", "-5", "321", "9", "900  /  1200", " 80  /  100"})
    EXPECT_NE(FindDrawn(text), nullptr) << text;
  ExpectTextsInside(merc->m_w, merc->m_h);

  ClickOn(merc->Button(UICompanionInfoWnd::kUpdateId));
  ASSERT_NE(LastRequest(kReqMercCommand), nullptr);
  EXPECT_EQ(LastRequest(kReqMercCommand)->a, 1);
  ClickOn(merc->Button(UICompanionInfoWnd::kSkillsId));
  EXPECT_TRUE(IsOpen(kWndMercSkillList));
  ClickOn(merc->Button(UICompanionInfoWnd::kBottomCloseId));
  Frame(0, 0);
  EXPECT_FALSE(IsOpen(kWndMerc));
}

}  // namespace
}  // namespace wtest
