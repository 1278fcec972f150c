#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "platform/text_input.h"
#include "support/item_host_fake.h"
#include "ui/controls/chat_edit_ctrl.h"
#include "ui/controls/chat_his_box.h"
#include "ui/controls/edit_ctrl3.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_chat_links.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/msg_str.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"

namespace ctest {
namespace {

constexpr int kVkHome = 0x24;
constexpr int kVkRight = 0x27;

class ItemWindow : public UIWindow {
 public:
  explicit ItemWindow(std::vector<std::string>* log) : m_log(log) {}
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    m_log->push_back(std::to_string(m_id) + " " + std::to_string(message) + " " +
                     reinterpret_cast<const CItemData*>(a)->m_name);
    return 0;
  }
  std::vector<std::string>* m_log;
};

class ItemTagTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    items.entries[1201] = {"Knife", 3};
    items.entries[501] = {"Red Potion", 0};
    InstallFakeItemHost(&items);
    host = MakeHost(5, 100, 100, 400, 100);
    line = Add(host, 10, 10, 200, 16, new UIChatEditCtrl());
    line->m_id = kChatLineEditId;
    knife = MakeItem(1201, "Knife", 2, 4);
    knife.m_refine = 7;
    knife.m_cards[0] = 4001;
    knife.m_optionCount = 1;
    knife.m_options[0] = {1, 300, 2};
    potion = MakeItem(501, "Red Potion", 9);
    UIWindowClass cls;
    cls.construct = [this] {
      auto w = std::make_unique<ItemWindow>(&log);
      w->m_id = kWndItemInfo;
      return w;
    };
    cls.width = 50;
    cls.height = 50;
    mgr->RegisterWindowClass(kWndItemInfo, std::move(cls));
  }
  void FocusLine() {
    Click(100 + 10 + 190, 100 + 10 + 4);  // far right of the line, clear of any tag
  }
  std::vector<UIItemTagButton*> Buttons() const {
    std::vector<UIItemTagButton*> out;
    for (UIWindow* child : line->m_children) {
      if (auto* b = dynamic_cast<UIItemTagButton*>(child)) out.push_back(b);
    }
    return out;
  }
  std::string Send() const {
    return line->GetItemTags() ? line->GetItemTags()->GetTagSendText() : std::string("(none)");
  }
  FakeItemTable items;
  Host* host = nullptr;
  UIChatEditCtrl* line = nullptr;
  CItemData knife, potion;
  std::vector<std::string> log;
};

const std::string kKnifeBody = "000021jn%07&00(12x(00(00(00*01+02,4Q";

int g_askedCharId = 0;

TEST_F(ItemTagTest, ChatHistoryShowsItemLinksAsTagButtonsThatOpenTheItem) {
  UIItemTagChatLinks links;
  SetUIChatItemLinks(&links);
  auto* box = new UIChatHisBox();
  box->Create(10, 30, 300, 60, 0);
  host->AddChild(box);
  box->AddLine("a <ITEML>" + kKnifeBody + "</ITEML> <ITEML>000020zz&00</ITEML>", 0, "n");
  EXPECT_EQ(box->m_items[0], "a <Knife> <ITEML>000020zz&00</ITEML>");  // an unknown id stays text
  ASSERT_EQ(box->m_itemTagRows.size(), 1u);
  ASSERT_EQ(box->m_itemTagRows.front().buttons.size(), 1u);
  auto* button = dynamic_cast<UIItemTagButton*>(box->m_itemTagRows.front().buttons[0].button);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_parent, box);
  EXPECT_EQ(button->m_id, kItemLinkControlId);
  EXPECT_EQ(button->m_toolTip, "Knife");
  EXPECT_EQ(button->m_w, UIWindow::GetTextWidth("<Knife>", 0, 0, 12, false) + 1);
  ASSERT_NE(button->GetItem(), nullptr);
  EXPECT_EQ(button->GetItem()->m_refine, 7);
  EXPECT_EQ(button->GetCreatorId(), 0);
  // A click opens the item information window with the linked item.
  button->OnLBtnDown(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"12 24 Knife"}));

  // A made item whose maker is not known yet keeps the maker's id and asks
  // for the name when names arrive.
  const std::string unknown = GetMsgStr(581);
  items.entries[1202] = {unknown, 3};
  CItemData made = MakeItem(1202, items.entries[1202].name, 4, 4);
  made.m_cards[0] = 255;
  made.m_cards[2] = 0x0203;
  made.m_cards[3] = 0x0001;
  UIItemLinkInfo info;
  ASSERT_TRUE(GetUIControlsHost().describeItem(&made, &info));
  box->AddHistoryLine("<ITEML>" + UIItemTagCtrl::EncodeBody(info) + "</ITEML>", 0, "n");
  box->Rewrap();
  ASSERT_EQ(box->m_itemTagRows.size(), 1u);
  ASSERT_EQ(box->m_itemTagRows.front().buttons.size(), 1u);
  button = dynamic_cast<UIItemTagButton*>(box->m_itemTagRows.front().buttons[0].button);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->GetCreatorId(), 0x10203);
  box->UpdateNamelessTags("someone");  // no game mode yet: nobody to ask
  links.requestCharName = [](int charId) { g_askedCharId = charId; };
  box->UpdateNamelessTags("someone");
  EXPECT_EQ(g_askedCharId, 0x10203);
  SetUIChatItemLinks(nullptr);
}

TEST_F(ItemTagTest, Base62WritesAtLeastTwoDigitsAndReadsBack) {
  const std::pair<int, const char*> cases[] = {{0, "00"}, {5, "05"}, {61, "0Z"}, {62, "10"}, {3844, "100"}};
  for (const auto& [value, digits] : cases) {
    std::string out;
    UIItemTagCtrl::ToBase62(out, value);
    EXPECT_EQ(out, digits);
    EXPECT_EQ(FromBase62(digits), value);
  }
  EXPECT_EQ(FromBase62("1~"), 62);  // a byte outside the alphabet counts 0
  EXPECT_EQ(FromBase62(std::string(40, 'Z')), INT32_MAX);
}

TEST_F(ItemTagTest, BodiesEncodeAndDecodeEveryField) {
  UIItemLinkInfo info;
  ASSERT_TRUE(GetUIControlsHost().describeItem(&knife, &info));
  EXPECT_EQ(UIItemTagCtrl::EncodeBody(info), kKnifeBody);

  const std::vector<int> fields = ParseItemLinkBody(kKnifeBody);
  ASSERT_EQ(fields.size(), kItemLinkFieldCount);
  EXPECT_EQ(std::vector<int>(fields.begin(), fields.begin() + 15),
            (std::vector<int>{2, 1, 1201, 7, 0, 4, 4001, 0, 0, 0, 0, 1, 1, 2, 300}));
  std::string name;
  UIItemPtr item = UIEditCtrl::DecodeItemLink(kKnifeBody, &name);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(name, "Knife");
  EXPECT_EQ(item->m_index, 2);
  EXPECT_EQ(item->m_refine, 7);
  EXPECT_EQ(item->m_cards[0], 4001);
  EXPECT_EQ(item->m_optionCount, 1);
  EXPECT_EQ(item->m_options[0].m_value, 300);
  EXPECT_TRUE(item->IsEquip());

  // No cards in the slots of a slotted item: only its slot count is written.
  CItemData plain = MakeItem(1201, "Knife", 70);
  ASSERT_TRUE(GetUIControlsHost().describeItem(&plain, &info));
  EXPECT_EQ(UIItemTagCtrl::EncodeBody(info), "000180jn&00(00(00(00");
  // A negative option value travels as its 16-bit pattern.
  plain.m_optionCount = 1;
  plain.m_options[0] = {5, static_cast<uint16_t>(-5), 0};
  ASSERT_TRUE(GetUIControlsHost().describeItem(&plain, &info));
  item = UIEditCtrl::DecodeItemLink(UIItemTagCtrl::EncodeBody(info), nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(static_cast<int16_t>(item->m_options[0].m_value), -5);

  // Without a card block field 5 stays -1: no cards, no options.
  EXPECT_EQ(ParseItemLinkBody("000020jn&00")[5], -1);
  item = UIEditCtrl::DecodeItemLink("000020jn&00*01+02,4Q", nullptr);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->m_optionCount, 0);
  // Too short, or an id the item table does not know: nothing.
  EXPECT_TRUE(ParseItemLinkBody("0000").empty());
  EXPECT_EQ(UIEditCtrl::DecodeItemLink("0000", nullptr), nullptr);
  EXPECT_EQ(UIEditCtrl::DecodeItemLink("00002099&00(00", nullptr), nullptr);
  item.reset();
  EXPECT_EQ(items.live, 0);
}

std::string Repeat(std::string_view block, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += block;
  return out;
}

TEST_F(ItemTagTest, HostileBodiesDecodeWithinTheFieldList) {
  // Card and option limits hold per link, however many blocks carry them.
  struct Case {
    std::string body;
    int cards, options;
  };
  const Case cases[] = {
      {"000010" + Repeat("(1(1(1(1)", 70), 4, 0},             // 280 cards in 70 blocks
      {"000010" + Repeat("(1(1(1(1)", 63) + "*1+2,3", 4, 1},  // options right after 252 cards
      {"000010(1)(2)(3)(4)(5*1*2*3*4*5*6*7", 4, 5},
  };
  for (const Case& c : cases) {
    const std::vector<int> fields = ParseItemLinkBody(c.body);
    ASSERT_EQ(fields.size(), kItemLinkFieldCount);
    EXPECT_EQ(fields[5], c.cards);
    EXPECT_EQ(fields[static_cast<size_t>(c.cards + 7)], c.options);
    EXPECT_TRUE(std::all_of(fields.begin() + 6, fields.begin() + 6 + c.cards, [](int card) { return card != 0; }));
  }

  // Truncations of a real body, then random bodies up to 4 KB (ASan watches
  // every write into the field list).
  std::mt19937 rng(62);
  const std::string alphabet = "0123456789abcXYZ!#$%&'()*+,-/\x01\xB0 (((***";
  for (int round = 0; round < 3000; ++round) {
    std::string body;
    if (round < static_cast<int>(kKnifeBody.size())) {
      body = kKnifeBody.substr(0, static_cast<size_t>(round));
    } else {
      for (int i = static_cast<int>(rng() % 4097); i > 0; --i) body += alphabet[rng() % alphabet.size()];
    }
    const std::vector<int> fields = ParseItemLinkBody(body);
    ASSERT_TRUE(fields.empty() || fields.size() == kItemLinkFieldCount) << body;
    UIItemPtr item = ItemFromLinkFields(fields);
    if (item) {
      ASSERT_LE(item->m_optionCount, kItemOptionSlots);
      ASSERT_GE(item->m_optionCount, 0);
    }
  }
  EXPECT_EQ(items.live, 0);
}

TEST_F(ItemTagTest, ALinkShowsItsNameWithAButtonAndTheSendTextCarriesTheBody) {
  FocusLine();
  Chars("hi ");
  ASSERT_TRUE(line->InsertItemLink(&knife));
  EXPECT_EQ(Global(), "hi <Knife>");
  Chars(" yo");
  EXPECT_STREQ(line->GetText(), "hi <Knife> yo");
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]->GetCaption(), "<Knife>");
  EXPECT_EQ(buttons[0]->m_toolTip, "<Knife>");
  EXPECT_EQ(buttons[0]->m_id, kItemLinkControlId);
  EXPECT_EQ(buttons[0]->m_normalColour, kChatTagColour);
  EXPECT_EQ(std::make_pair(buttons[0]->m_x, buttons[0]->m_y), std::make_pair(3 * 6 + 2, line->m_textY - 1));
  EXPECT_EQ(Send(), "hi <ITEML>" + kKnifeBody + "</ITEML> yo");
  EXPECT_EQ(line->GetChatSendText(), Send());
}

TEST_F(ItemTagTest, AtMostThreeTagsWithinTheMaximumLengthAndOnlyIntoAFocusedChatLine) {
  // Not focused and the chat input off: refused, nothing made.
  EXPECT_FALSE(line->InsertItemLink(&knife));
  EXPECT_EQ(line->GetItemTags(), nullptr);
  FocusLine();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(line->InsertItemLink(&potion)) << i;
  EXPECT_FALSE(line->InsertItemLink(&potion));
  Frame(mouseX, mouseY);
  EXPECT_EQ(Buttons().size(), 3u);
  line->ClearItemTags();
  Frame(mouseX, mouseY);
  EXPECT_TRUE(Buttons().empty());
  line->SetText("");
  line->SetMaxLength(10);
  Chars("abc");
  EXPECT_TRUE(line->InsertItemLink(&knife));   // 3 + 7 = 10 fits
  EXPECT_FALSE(line->InsertItemLink(&knife));  // 17 does not
  EXPECT_EQ(Global(), "abc<Knife>");
  // An unidentified item is not linked by a Shift-click.
  CItemData unknown = potion;
  unknown.m_identified = 0;
  line->SetMaxLength(255);
  EXPECT_FALSE(LinkItemIntoFocusedEdit(&unknown));
  EXPECT_TRUE(LinkItemIntoFocusedEdit(&potion));
}

TEST_F(ItemTagTest, TheSameItemTwiceKeepsTwoButtonsFoundByTheirOrder) {
  FocusLine();
  line->InsertItemLink(&knife);
  Chars("--");
  line->InsertItemLink(&knife);
  Frame(mouseX, mouseY);
  const auto buttons = Buttons();
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0]->m_x, 2);
  EXPECT_EQ(buttons[1]->m_x, (7 + 2) * 6 + 2);
  EXPECT_EQ(Send(), "<ITEML>" + kKnifeBody + "</ITEML>--<ITEML>" + kKnifeBody + "</ITEML>");
}

TEST_F(ItemTagTest, DamagedBracketsDropTheWholeTagAndADamagedNameOnlyTheButton) {
  FocusLine();
  Chars("a ");
  line->InsertItemLink(&knife);
  Frame(mouseX, mouseY);
  Backspace();  // deletes ">": the rest of the tag goes in the same frame
  EXPECT_EQ(Global(), "a ");
  Frame(mouseX, mouseY);
  EXPECT_TRUE(Buttons().empty());
  EXPECT_EQ(line->GetItemTags(), nullptr);  // the last tag gone: the manager too

  line->InsertItemLink(&knife);
  Chars("!");
  Frame(mouseX, mouseY);
  // Delete the "i" of the name: the text stays as typed, the tag goes.
  language.SetSelection(5, 6);
  Backspace();
  EXPECT_EQ(Global(), "a <Knfe>!");
  Frame(mouseX, mouseY);
  EXPECT_EQ(Global(), "a <Knfe>!");
  EXPECT_TRUE(Buttons().empty());
}

TEST_F(ItemTagTest, TheCaretSkipsOverATagInTheDirectionItEntered) {
  FocusLine();
  Chars("ab");
  line->InsertItemLink(&knife);  // "ab<Knife>": the tag spans 2..9
  Chars("cd");
  Frame(mouseX, mouseY);
  language.SetSelection(3, 3);  // just inside, near the start
  Frame(mouseX, mouseY);
  EXPECT_EQ(Selection(), std::make_pair(9, 9));
  language.SetSelection(8, 8);  // inside, near the end
  Frame(mouseX, mouseY);
  EXPECT_EQ(Selection(), std::make_pair(2, 2));
  Key(kVkHome);
  EXPECT_EQ(Selection(), std::make_pair(0, 0));
  Key(kVkRight);
  Key(kVkRight);
  Key(kVkRight);  // steps into the tag and out behind it
  EXPECT_EQ(Selection(), std::make_pair(9, 9));
}

TEST_F(ItemTagTest, TagsScrolledOffToTheLeftMoveOutOfSight) {
  UIChatEditCtrl* narrow = Add(host, 10, 40, 60, 16, new UIChatEditCtrl());
  narrow->m_id = kChatWndSecondEditId;
  Click(100 + 10 + 30, 100 + 40 + 4);
  ASSERT_EQ(mgr->GetFocus(), narrow);
  ASSERT_TRUE(narrow->InsertItemLink(&potion));
  Chars(std::string(30, 'x'));
  EXPECT_GT(narrow->m_firstVisible, 0);
  UIWindow* button = nullptr;
  for (UIWindow* child : narrow->m_children) button = child;
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->m_x, 1000);
}

TEST_F(ItemTagTest, ATagButtonShowsItsItemAndAShiftClickLinksItAgain) {
  FocusLine();
  line->InsertItemLink(&knife);
  Frame(mouseX, mouseY);
  UIItemTagButton* button = Buttons().at(0);
  int x = 3, y = 3;
  button->LocalToScreen(&x, &y);
  Click(x, y);
  EXPECT_EQ(log, (std::vector<std::string>{"12 24 Knife"}));
  EXPECT_EQ(Global(), "<Knife>");
  EXPECT_EQ(mgr->GetFocus(), line);

  plat::SetHeadlessModifierDown(plat::kVkShift, true);
  Click(x, y);
  plat::SetHeadlessModifierDown(plat::kVkShift, false);
  EXPECT_EQ(Global(), "<Knife><Knife>");
  EXPECT_EQ(Buttons().size(), 2u);
  EXPECT_EQ(log.size(), 1u);

  button->m_disabled = 1;
  Click(x, y);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(ItemTagTest, AShortenedNameShowsItsTooltipAndAWholeOneDoesNot) {
  std::vector<std::string> shown;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string& text, int, int, uint32_t, int) {
    shown.push_back(text);
    return b;
  };
  SetModeHost(modeHost);
  auto* whole = Add(host, 10, 60, 60, 14, new UIItemTagButton());
  whole->SetText("<Knife>", 0, 0, 12, false, false);
  whole->SetToolTip("Knife");
  auto* cut = Add(host, 100, 60, 60, 14, new UIItemTagButton());
  cut->SetText("<Kni...>", 0, 0, 12, false, false);
  cut->SetToolTip("Knife of Ages");
  for (int i = 0; i < 3; ++i) Frame(100 + 12, 100 + 64);
  EXPECT_TRUE(shown.empty());
  for (int i = 0; i < 3; ++i) Frame(100 + 102, 100 + 64);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), "Knife of Ages");
  SetModeHost(ModeHost{});
}

}  // namespace
}  // namespace ctest

namespace ctest {
namespace {

class OwnerTagTest : public ItemTagTest {
 protected:
  UIWindow* OpenHost(int id) {
    UIWindowClass cls;
    cls.construct = [id] {
      auto w = std::make_unique<Host>();
      w->m_id = id;
      return w;
    };
    cls.width = 300;
    cls.height = 150;
    cls.x = 200;
    cls.y = 300;
    mgr->RegisterWindowClass(id, std::move(cls));
    return mgr->MakeWindow(id);
  }
  template <class Tags>
  void Sync(Tags& tags, UIEditCtrl* edit) {
    tags.SetTagText(edit->GetText(), edit->m_w);
    tags.SyncTags();
  }
};

TEST_F(OwnerTagTest, MailTagsStandOnTheMailWindowAtTheirWrappedLine) {
  UIWindow* mail = OpenHost(kWndMailCompose);
  ASSERT_NE(mail, nullptr);
  auto* box = Add(mail, 10, 20, 120, 28, new UITqdexEditCtrl3());  // two lines of 19 characters
  box->m_id = kMailBodyEditId;
  Click(200 + 10 + 5, 300 + 20 + 5);
  ASSERT_EQ(mgr->GetFocus(), box);
  Chars(std::string(20, 'a'));
  UIItemTagOnMail tags;
  ASSERT_TRUE(InsertItemLinkInto(tags, *box, &knife, kMailTagColour));
  EXPECT_EQ(Global(), std::string(20, 'a') + "<Knife>");
  ASSERT_EQ(tags.GetTags().size(), 1u);
  UIItemTagButton* button = tags.GetTags().front().button;
  EXPECT_EQ(button->m_parent, mail);
  EXPECT_EQ(button->m_normalColour, kMailTagColour);
  Frame(mouseX, mouseY);
  tags.SetLines(box->m_lines);
  Sync(tags, box);
  // Line 1: after the 19 characters of line 0.
  EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(10 + 20 * 6 - 19 * 6 + 2, 20 + 14));
  EXPECT_EQ(tags.GetTagSendText(), std::string(20, 'a') + "<ITEML>" + kKnifeBody + "</ITEML>");
  // Scrolled out of the box: out of sight.
  box->m_firstVisibleLine = 2;
  Sync(tags, box);
  EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(1000, 1000));
  // The fourth link is refused, and one past the maximum length.
  box->SetMaxLength(30);
  EXPECT_FALSE(InsertItemLinkInto(tags, *box, &knife, kMailTagColour));
}

TEST_F(OwnerTagTest, MegaphoneTagsStandOnTheInputWindowAndLeaveWhenTheyDoNotFit) {
  UIWindow* npc = OpenHost(kWndNpcTextInput);
  ASSERT_NE(npc, nullptr);
  auto* edit = Add(npc, 5, 30, 100, 16, new UIEditCtrl());
  edit->m_id = kMegaphoneEditId;
  Click(200 + 5 + 90, 300 + 30 + 5);
  ASSERT_EQ(mgr->GetFocus(), edit);
  UIItemTagOnMegaPhone tags;
  ASSERT_TRUE(InsertItemLinkInto(tags, *edit, &knife, kChatTagColour));
  UIItemTagButton* button = tags.GetTags().front().button;
  EXPECT_EQ(button->m_parent, npc);
  EXPECT_EQ(tags.m_shownNameWidth, 7 * 6);
  Sync(tags, edit);
  EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(5 + 2, 31));
  // Text in front pushing the name past the field's width: out of sight.
  edit->SetText((std::string(10, 'b') + "<Knife>").c_str());
  Sync(tags, edit);
  EXPECT_EQ(std::make_pair(button->m_x, button->m_y), std::make_pair(1000, 31));
  // Closed window: the manager adds nothing.
  mgr->DeleteWindow(kWndNpcTextInput);
  Frame(mouseX, mouseY);
  UIItemTagOnMegaPhone orphan;
  EXPECT_FALSE(orphan.CanAddTag("Knife", 100));
}

}  // namespace
}  // namespace ctest
