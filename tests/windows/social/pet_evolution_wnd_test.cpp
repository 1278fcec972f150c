// The pet evolution window (261) through the window manager: the pets'
// names and the materials with their counts from the evolution table, the
// request OK sends when the first identified stack of every material is
// large enough, the refusals (a material short, held only unidentified or in
// a later stack, a busy pet, a recipe too long for the request), a pair
// without a recipe, and the buttons that close it or show a material.
#include "windows/social/pet_evolution_wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items_fixture.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_records.h"
#include "session/session_inventory.h"
#include "session/session_lua_helper.h"
#include "session/session_scripts.h"
#include "social/pet_tables.h"
#include "support/temp_dir.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace wtest {
namespace {

constexpr int kPetEgg = 9001, kEvolvedEgg = 9100, kLongEgg = 9200, kBareEgg = 9300;
constexpr int kFirstLongMaterial = 20001, kLongMaterials = 64;

class PetEvolutionWindow : public ItemWindowsTest {
 protected:
  void SetUp() override {
    ItemWindowsTest::SetUp();
    ASSERT_TRUE(LoadPetTables(dir,
                              "InsertEvolutionRecipeLGU(9001, 9100, 909, 3)\n"
                              "InsertEvolutionRecipeLGU(9001, 9100, 512, 70000)\n"
                              "for i = 0, 63 do InsertEvolutionRecipeLGU(9001, 9200, 20001 + i, 1) end\n"));
    RegisterStandIns({kWndItemInfo});
  }
  void TearDown() override {
    CPetEvolutionMgr::DestroyInstance();
    ClearMsgStringTable();
    ItemWindowsTest::TearDown();
  }
  UIPetEvolutionWnd* Open(int petEgg, int evolvedEgg) {
    auto* wnd = Make<UIPetEvolutionWnd>(kWndPetEvolution);
    if (wnd) wnd->SendMsg(nullptr, UIPetEvolutionWnd::kMsgSetPets, petEgg, evolvedEgg);
    return wnd;
  }
  void PressOk(UIPetEvolutionWnd* wnd) {
    wnd->SendMsg(nullptr, kMsgButtonClick, UIPetEvolutionWnd::kOkId);
    Frame(0, 0);
  }
  std::vector<std::string> ChatTexts() const {
    std::vector<std::string> texts;
    for (const UIPendingChatLine& line : mgr->GetPendingChatLines()) texts.push_back(line.text);
    return texts;
  }
};

TEST_F(PetEvolutionWindow, TwoMaterialsHeldSendTheFourteenByteRequestAndClose) {
  AddInventory(4, kJellopy, 3, 5);
  AddInventory(9, kApple, 0, 70000);
  UIPetEvolutionWnd* wnd = Open(kPetEgg, kEvolvedEgg);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->Materials().size(), 2u);

  // The pets' names, then each material's name with the count it needs.
  std::vector<std::string> names;
  for (UIWindow* child : wnd->m_children)
    if (auto* button = dynamic_cast<UITextButton*>(child)) names.push_back(button->m_caption);
  EXPECT_EQ(names, (std::vector<std::string>{"Poring", "Drops", "Jellopy", "Apple"}));
  ASSERT_EQ(wnd->NameButtons().size(), 2u);
  EXPECT_EQ(wnd->NameButtons()[1]->m_y, 250);
  engine.log.clear();
  Frame(0, 0);
  const auto* count = FindDrawn("3\xB0\xB3");
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->y, 231);

  PressOk(wnd);
  ASSERT_EQ(packets.size(), 1u);
  // The second count needs 17 bits: the request carries 16.
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xFB, 0x09, 14, 0, 0x8C, 0x23, 4, 0, 3, 0, 9, 0, 0xFF, 0xFF}));
  EXPECT_FALSE(IsOpen(kWndPetEvolution));
  EXPECT_TRUE(ChatTexts().empty());
}

TEST_F(PetEvolutionWindow, AShortfallOrABusyPetSendsNothingAndKeepsTheWindow) {
  const struct {
    const char* what;
    std::vector<CItemData> held;
    uint16_t petState;
    const char* line;
  } kCases[] = {
      {"no jellopy", {Item(9, kApple, 0, 70000)}, 0, "m2574"},
      {"two jellopies only", {Item(4, kJellopy, 3, 2), Item(9, kApple, 0, 70000)}, 0, "m2574"},
      {"unidentified jellopies", {Item(4, kJellopy, 3, 5, false), Item(9, kApple, 0, 70000)}, 0, "m2574"},
      {"the first stack is short",
       {Item(4, kJellopy, 3, 1), Item(5, kJellopy, 3, 9), Item(9, kApple, 0, 70000)},
       0,
       "m2574"},
      {"the pet is busy", {Item(4, kJellopy, 3, 5), Item(9, kApple, 0, 70000)}, 1, "m2607"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    SessionInventory().ClearInventory();
    for (const CItemData& item : c.held) SessionInventory().UpdateInventoryItem(item, true);
    SessionQuestData().petC = c.petState;
    const_cast<std::deque<UIPendingChatLine>&>(mgr->GetPendingChatLines()).clear();
    UIPetEvolutionWnd* wnd = Open(kPetEgg, kEvolvedEgg);
    ASSERT_NE(wnd, nullptr);
    PressOk(wnd);
    EXPECT_TRUE(packets.empty());
    EXPECT_TRUE(IsOpen(kWndPetEvolution));
    EXPECT_EQ(ChatTexts(), std::vector<std::string>{c.line});
    ASSERT_FALSE(mgr->GetPendingChatLines().empty());
    EXPECT_EQ(mgr->GetPendingChatLines().back().colour, 0x0000FFu);
  }
}

TEST_F(PetEvolutionWindow, APairWithoutARecipeSendsTheBareRequestAndATooLongOneNothing) {
  UIPetEvolutionWnd* wnd = Open(kPetEgg, kBareEgg);
  ASSERT_NE(wnd, nullptr);
  EXPECT_TRUE(wnd->Materials().empty());
  PressOk(wnd);
  ASSERT_EQ(packets.size(), 1u);
  EXPECT_EQ(packets[0], (std::vector<uint8_t>{0xFB, 0x09, 6, 0, 0x54, 0x24}));

  // 64 materials, every one held, do not fit the request: refused whole.
  for (int i = 0; i < kLongMaterials; ++i) AddInventory(30 + i, kFirstLongMaterial + i, 3, 1);
  wnd = Open(kPetEgg, kLongEgg);
  ASSERT_NE(wnd, nullptr);
  ASSERT_EQ(wnd->Materials().size(), static_cast<size_t>(kLongMaterials));
  PressOk(wnd);
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_TRUE(IsOpen(kWndPetEvolution));
}

TEST_F(PetEvolutionWindow, CancelAndCloseCloseItAndAMaterialNameShowsTheItem) {
  for (int id : {UIPetEvolutionWnd::kCancelId, UIPetEvolutionWnd::kCloseId}) {
    SCOPED_TRACE(id);
    UIPetEvolutionWnd* wnd = Open(kPetEgg, kEvolvedEgg);
    ASSERT_NE(wnd, nullptr);
    wnd->SendMsg(nullptr, kMsgButtonClick, id);
    Frame(0, 0);
    EXPECT_FALSE(IsOpen(kWndPetEvolution));
  }
  UIPetEvolutionWnd* wnd = Open(kPetEgg, kEvolvedEgg);
  ASSERT_NE(wnd, nullptr);
  wnd->Move(100, 100);
  Frame(0, 0);
  ClickOn(wnd->NameButtons()[0]);
  auto* info = dynamic_cast<ctest::Host*>(mgr->GetWindow(kWndItemInfo));
  ASSERT_NE(info, nullptr);
  ASSERT_FALSE(info->msgs.empty());
  EXPECT_EQ(info->msgs.back().message, kMsgShowItem);
  EXPECT_EQ(ItemInfoKeepFlag(), 0);  // shown as a link shows it: a second click closes it
  EXPECT_TRUE(IsOpen(kWndPetEvolution));
  EXPECT_TRUE(packets.empty());

  // A pet of no known class has no name button.
  wnd->SendMsg(nullptr, UIPetEvolutionWnd::kMsgSetPets, 9555, kEvolvedEgg);
  int petNames = 0;
  for (UIWindow* child : wnd->m_children)
    if (auto* button = dynamic_cast<UITextButton*>(child); button && button->m_id >= 9000 && button->m_id < 10000)
      ++petNames;
  EXPECT_EQ(petNames, 1);
}

}  // namespace
}  // namespace wtest
