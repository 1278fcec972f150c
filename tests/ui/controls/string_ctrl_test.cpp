#include "ui/controls/string_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls_harness.h"
#include "support/item_host_fake.h"
#include "ui/controls/controls_host.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"

namespace ctest {
namespace {

class LogWindow : public UIWindow {
 public:
  explicit LogWindow(std::vector<std::string>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    std::string text = std::to_string(m_id) + " " + std::to_string(message);
    if (message == kMsgShowMonster)
      text += " " + std::string(reinterpret_cast<const char*>(a)) + " " + std::to_string(b);
    if (message == 24) text += " " + reinterpret_cast<const CItemData*>(a)->m_itemId;
    m_log->push_back(text);
    return 0;
  }
  std::vector<std::string>* m_log;
};

class StringTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    InstallFakeItemHost(&items);
    host = MakeHost(5, 100, 100, 400, 200);
  }
  UIString* MakeWord(std::string_view piece, int x = 10, int y = 20) {
    auto* word = new UIString();
    word->Build(100, 100, piece);
    word->Move(x, y);
    host->AddChild(word);
    return word;
  }
  void Register(int id, int x, int y) {
    UIWindowClass cls;
    cls.construct = [this, id] {
      auto w = std::make_unique<LogWindow>(&log);
      w->m_id = id;
      return w;
    };
    cls.width = 50;
    cls.height = 50;
    cls.x = x;
    cls.y = y;
    mgr->RegisterWindowClass(id, std::move(cls));
  }
  FakeItemTable items;
  Host* host = nullptr;
  std::vector<std::string> log;
};

TEST_F(StringTest, PiecesParseIntoAttributesAndText) {
  struct Case {
    const char* piece;
    const char* text;
    const char* link;
    const char* image;
    uint32_t colour;
    int size;
  };
  const Case cases[] = {
      {"  plain words", "plain words", "", "", 0, 0},
      {"<link=\" Poring \">Poring", "Poring", "Poring", "", 0xFF0A0A, 0},
      {"<image=\"501\" >apple<next", "apple", "", "501", 0, 0},
      {"<color= 10FF20 size= 14>green", "green", "", "", 0x20FF10, 14},
      {"<bold=\"1\" link=\"x\">b", "b", "x", "", 0xFF0A0A, 0},
      {"<no attributes here>shown", "shown", "", "", 0, 0},
      {"<<link=\"a\">>x", ">x", "a", "", 0xFF0A0A, 0},
      {"<link=\"unclosed>t", "t", "", "", 0, 0},
      {"<link=\"x\"", "", "x", "", 0xFF0A0A, 0},
      {"<", "", "", "", 0, 0},
      {"", "", "", "", 0, 0},
  };
  for (const Case& c : cases) {
    UIString word;
    word.ParseWord(c.piece);
    EXPECT_EQ(word.m_text, c.text) << c.piece;
    EXPECT_EQ(word.m_link, c.link) << c.piece;
    EXPECT_EQ(word.m_image, c.image) << c.piece;
    EXPECT_EQ(word.GetColour(), c.colour) << c.piece;
    EXPECT_EQ(word.m_size, c.size) << c.piece;
  }
}

TEST_F(StringTest, SizesFollowTheTextAndALineFeedIsAFiveByFiveBreak) {
  UIString* word = MakeWord("hello");
  EXPECT_EQ(std::make_pair(word->m_w, word->m_h), std::make_pair(30, 12));
  UIString* pictured = MakeWord("<image=\"501\">apple");
  EXPECT_EQ(std::make_pair(pictured->m_w, pictured->m_h), std::make_pair(30 + 24, 24));
  UIString* brk = MakeWord("\n");
  EXPECT_EQ(std::make_pair(brk->m_w, brk->m_h), std::make_pair(5, 5));
  EXPECT_EQ(brk->m_text, "\n");
}

TEST_F(StringTest, ALinkIsBlueOpensTheMonsterWindowBesideTheQuestWindowAndShowsTheHand) {
  Register(kWndMonsterDisplay, 0, 0);
  Register(kWndQuest, 300, 50);
  UIString* word = MakeWord("<link=\"Poring\">Poring");
  Frame(mouseX, mouseY);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "Poring");
  EXPECT_EQ(engine.log.back().colour, 0xFF0A0Au);
  // No quest window open: the monster window opens where it opens.
  Click(115, 125);
  EXPECT_EQ(log, (std::vector<std::string>{"201 62 Poring 1"}));
  EXPECT_EQ(mode.GetCursorType(), 2);
  mgr->MakeWindow(kWndQuest);
  log.clear();
  Click(115, 125);
  EXPECT_EQ(log, (std::vector<std::string>{"201 62 Poring 1"}));
  UIWindow* monster = mgr->GetWindow(kWndMonsterDisplay);
  ASSERT_NE(monster, nullptr);
  EXPECT_EQ(std::make_pair(monster->m_x, monster->m_y),
            std::make_pair(300 + 100 + word->m_x + 100, 50 + 100 + word->m_y - 60));
}

TEST_F(StringTest, AnImageWordDrawsThePictureAndOpensTheItemWindow) {
  Register(kWndItemInfo, 0, 0);
  items.images[501] = std::string(kUiFolder) + "apple.bmp";
  WriteUiBitmap("apple.bmp", 24, 24, 0xFF00FF00);
  UIString* word = MakeWord("<image=\"501\">^0000FFred^00FF00green");
  Frame(mouseX, mouseY);
  ASSERT_NE(word->m_surface, nullptr);
  EXPECT_EQ(word->m_surface->GetPixel(3, 3), 0xFF00FF00u);
  // The text starts at (24, 7) in the colour of its last colour code.
  bool drawn = false;
  for (const auto& call : engine.log) {
    if (call.text.find("red") != std::string::npos || call.text.find("green") != std::string::npos) {
      drawn = true;
      EXPECT_GE(call.x, 24);
      EXPECT_EQ(call.y, 7);
    }
  }
  EXPECT_TRUE(drawn);
  Click(115, 125);
  EXPECT_EQ(log, (std::vector<std::string>{"12 24 501"}));
  EXPECT_EQ(items.live, 0);  // the record lived only for the message

  // A picture that cannot be found draws nothing, not even the text.
  engine.log.clear();
  UIString* missing = MakeWord("<image=\"999\">ghost", 10, 60);
  Frame(mouseX, mouseY);
  for (const auto& call : engine.log) EXPECT_EQ(call.text.find("ghost"), std::string::npos);
  EXPECT_EQ(missing->m_surface->GetPixel(3, 3), 0xFFFF00FFu);
}

TEST_F(StringTest, EnterAndEscapeReachTheParentWithoutTheirSender) {
  UIString* word = MakeWord("w");
  word->SendMsg(word, 0, 5, 6, 7, 8);
  word->SendMsg(word, 1);
  word->SendMsg(word, 6, 1, 2);
  ASSERT_EQ(host->msgs.size(), 2u);
  EXPECT_EQ(host->msgs[0].message, 0);
  EXPECT_EQ(host->msgs[1].message, 1);
}

}  // namespace
}  // namespace ctest
