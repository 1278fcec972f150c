#include "ui/controls/combo_box.h"

#include <gtest/gtest.h>

#include "controls_harness.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/scroll_bar.h"
#include "ui/controls/static_text.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

class ComboBoxTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    WriteUiBitmap("basic_interface/txtbox_btn_a.bmp", 16, 18, 0xFF101010);
    WriteUiBitmap("basic_interface/txtbox_btn_b.bmp", 16, 18, 0xFF202020);
    WriteUiBitmap("basic_interface/txtbox_btn_c.bmp", 16, 18, 0xFF303030);
  }
  // A 200 x 18 combo at (10, 10) of a host of id 5 at (100, 100).
  UIComboBoxDefWnd* MakeCombo(Host** hostOut, UIComboBoxDefWnd* combo = nullptr) {
    Host* host = MakeHost(5, 100, 100, 300, 200);
    if (!combo) combo = new UIComboBoxDefWnd();
    combo->m_dropHeight = 80;
    combo->Create(200, 18);
    combo->Move(10, 10);
    host->AddChild(combo);
    *hostOut = host;
    return combo;
  }
};

std::vector<int> Messages(const Host& host) {
  std::vector<int> out;
  for (const Msg& m : host.msgs) out.push_back(m.message);
  return out;
}

TEST_F(ComboBoxTest, OpensByItsHeightAndChoosingClosesAndTells) {
  Host* host = nullptr;
  UIComboBoxDefWnd* combo = MakeCombo(&host);
  ASSERT_NE(combo->m_button, nullptr);
  EXPECT_EQ(combo->m_button->m_x, 184);
  EXPECT_EQ(combo->m_button->m_id, 250);
  EXPECT_EQ(combo->m_list->m_y, 18);
  EXPECT_EQ(combo->m_list->m_h, 80);
  EXPECT_EQ(combo->GetText(), "(NO SELECT)");
  combo->AddItem("first", 0);
  combo->AddItem("second", 0x0000FF);
  EXPECT_EQ(combo->m_list->GetItemCount(), 2);

  Click(110 + 190, 110 + 5);  // the button
  EXPECT_EQ(combo->m_open, 1);
  EXPECT_EQ(combo->m_h, 98);
  EXPECT_EQ(Messages(*host), (std::vector<int>{23}));
  host->msgs.clear();

  // The list follows the mouse and chooses on the release.
  Frame(110 + 20, 110 + 18 + 16 + 4);
  EXPECT_EQ(combo->m_list->m_curSel, 1);
  Frame(130, 148, true);
  Frame(130, 148, false, true);
  EXPECT_EQ(combo->GetText(), "second");
  EXPECT_EQ(combo->m_open, 0);
  EXPECT_EQ(combo->m_h, 18);
  EXPECT_EQ(combo->m_list->m_y, 18);
  EXPECT_FALSE(combo->m_list->m_show);  // a closed list is not drawn below the face
  EXPECT_EQ(Messages(*host), (std::vector<int>{23, 39}));
  EXPECT_EQ(host->msgs.back(), (Msg{combo, 39, 1, 0, 0, 0}));

  // A release on the face toggles like the button.
  host->msgs.clear();
  Click(110 + 50, 110 + 8);
  EXPECT_EQ(combo->m_open, 1);
  combo->SendMsg(nullptr, kMsgComboChoice, -1);
  EXPECT_EQ(combo->m_open, 1);  // a negative choice changes nothing
  combo->SendMsg(nullptr, kMsgComboShowItem, 0);
  EXPECT_EQ(combo->GetText(), "first");
  combo->SetCurSel(5);
  EXPECT_EQ(combo->m_list->m_curSel, 1);
  EXPECT_EQ(combo->GetText(), "");  // the index the list does not hold
}

TEST_F(ComboBoxTest, DuringPlaybackOnlyMarkedWindowsTakeChoices) {
  Host* host = nullptr;
  UIComboBoxDefWnd* combo = MakeCombo(&host);
  combo->AddItem("first", 0);
  combo->SendMsg(nullptr, kMsgButtonClick, 250);
  host->msgs.clear();
  replay.playing = true;
  combo->SendMsg(nullptr, kMsgComboChoice, 0);
  EXPECT_TRUE(host->msgs.empty());
  EXPECT_EQ(combo->m_open, 1);
  replay.playing = false;
  combo->SendMsg(nullptr, kMsgComboChoice, 0);
  EXPECT_EQ(Messages(*host), (std::vector<int>{23, 39}));
}

TEST_F(ComboBoxTest, FaceFramesAndDropListLook) {
  Host* host = nullptr;
  UIComboBoxDefWnd* combo = MakeCombo(&host);
  combo->m_bgRed = 232;
  combo->m_frameRed = 100;
  Frame(0, 0);
  EXPECT_EQ(combo->m_surface->GetPixel(0, 5), GdiToArgb(0x000064));
  EXPECT_EQ(combo->m_surface->GetPixel(1, 5), GdiToArgb(0xFFFFE8));
  combo->m_noFrame = 1;
  combo->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(combo->m_surface->GetPixel(0, 5), GdiToArgb(0xFFFFE8));

  WriteUiBitmap("basic_interface/sysboxs_lu.bmp", 3, 3, 0xFF0A0B0C);
  combo->AddItem("red", 0x0000FF);
  combo->m_list->SendMsg(nullptr, kMsgListSelect, 0);
  combo->SendMsg(nullptr, kMsgButtonClick, kComboButtonId);  // open: the list shows
  engine.log.clear();
  combo->m_list->Invalidate();
  Frame(0, 0);
  EXPECT_EQ(combo->m_list->m_surface->GetPixel(1, 1), 0xFF0A0B0Cu);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "red");
  EXPECT_EQ(engine.log.back().x, 3);
  EXPECT_EQ(engine.log.back().y, 2);
  EXPECT_EQ(engine.log.back().colour, 0x0000FFu);
}

TEST_F(ComboBoxTest, DropListMessagesClampAndKeepTheSelectionInView) {
  Host* host = MakeHost(5, 0, 0, 300, 300);
  auto* list = new UIComboBox();
  list->Create(0, 0, 100, 48, 0);  // 3 rows
  host->AddChild(list);
  list->SendMsg(nullptr, kMsgListSelect, 5);
  EXPECT_EQ(list->m_curSel, 0);  // empty: 0
  list->SendMsg(nullptr, kMsgDown);
  EXPECT_EQ(list->m_curSel, 0);
  for (const char* text : {"a", "b", "c", "d", "e", "f"})
    list->SendMsg(nullptr, kMsgComboAdd, reinterpret_cast<intptr_t>(text));
  EXPECT_EQ(list->GetItemCount(), 6);
  list->SendMsg(nullptr, kMsgListSelect, -5);
  EXPECT_EQ(list->m_curSel, 0);
  list->SendMsg(nullptr, kMsgListSelect, 99);
  EXPECT_EQ(list->m_curSel, 5);
  EXPECT_EQ(list->m_topLine, 3);
  EXPECT_EQ(list->m_vScroll->GetPos(), 3);
  list->SendMsg(nullptr, kMsgDown);
  EXPECT_EQ(list->m_curSel, 5);
  for (int i = 0; i < 3; ++i) list->SendMsg(nullptr, kMsgUp);
  EXPECT_EQ(list->m_curSel, 2);
  EXPECT_EQ(list->m_topLine, 2);
  list->Resize(100, 48);
  EXPECT_EQ(list->m_topLine, 0);
  // Enter: the notify window, if open; nothing to the parent.
  list->SendMsg(nullptr, 0);
  EXPECT_TRUE(host->msgs.empty());
  list->OnLBtnDown(5, 5);
  list->OnLBtnDblClk(5, 5);
  EXPECT_TRUE(host->msgs.empty());
  list->OnLBtnUp(5, 5);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{nullptr, 39, 0, 0, 0, 0}}));
  list->OnLBtnUp(5, 200);
  EXPECT_EQ(host->msgs.back().a, -1);

  // The notify window takes the choice instead of the parent.
  UIWindowClass cls;
  cls.construct = [] { return std::make_unique<Host>(); };
  cls.width = 10;
  cls.height = 10;
  mgr->RegisterWindowClass(77, std::move(cls));
  auto* notify = static_cast<Host*>(mgr->MakeWindow(77));
  ASSERT_NE(notify, nullptr);
  list->SendMsg(nullptr, kMsgComboNotifyWnd, 77);
  const size_t before = host->msgs.size();
  list->OnLBtnUp(5, 20);
  EXPECT_EQ(notify->msgs, (std::vector<Msg>{{nullptr, 39, 1, 0, 0, 0}}));
  list->SendMsg(nullptr, 0);  // Enter chooses too
  EXPECT_EQ(notify->msgs.size(), 2u);
  EXPECT_EQ(host->msgs.size(), before);
}

TEST_F(ComboBoxTest, IdListSendsIdsAndExtraValues) {
  Host* host = MakeHost(5, 0, 0, 300, 300);
  auto* list = new UIComboBoxID();
  list->Create(0, 0, 100, 48, 0);
  host->AddChild(list);
  list->SendMsg(nullptr, kMsgComboAdd, reinterpret_cast<intptr_t>("plain"), 11, 0);
  list->AddItem("extra", 12, 99);
  EXPECT_EQ(list->m_extraValues.size(), 1u);
  list->OnLBtnUp(5, 20);
  list->OnLBtnUp(5, 5);
  list->OnLBtnUp(5, 40);  // below the last item
  EXPECT_EQ(host->msgs,
            (std::vector<Msg>{{nullptr, 39, 12, 99, 0, 0}, {nullptr, 39, 11, 0, 0, 0}, {nullptr, 39, 0, 0, 0, 0}}));
}

TEST_F(ComboBoxTest, ItemStoreComboOpensUpward) {
  WriteUiBitmap("basic_interface/combo_btn_a.bmp", 14, 18, 0xFF101010);
  Host* host = MakeHost(5, 0, 0, 400, 300);
  auto* combo = new UIItemStoreComboBoxWnd();
  combo->m_skin = 1;
  combo->Create(62, 18);
  combo->Move(214, 248);
  host->AddChild(combo);
  ASSERT_NE(combo->m_storeList, nullptr);
  EXPECT_EQ(combo->m_storeList->m_skin, 1);
  EXPECT_EQ(combo->m_storeList->m_lineHeight, 15);
  EXPECT_FALSE(combo->m_storeList->m_show);
  combo->AddItem("one", 0);
  combo->SendMsg(nullptr, kMsgButtonClick, 250);
  EXPECT_EQ(combo->m_y, 248 - 45);
  EXPECT_EQ(combo->m_h, 63);
  EXPECT_TRUE(combo->m_storeList->m_show);
  EXPECT_EQ(combo->m_button->m_y, 45);
  EXPECT_EQ(combo->m_text->m_y, 48);
  EXPECT_TRUE(host->msgs.empty());  // no 23 here
  combo->m_storeList->OnLBtnUp(5, 5);
  EXPECT_EQ(combo->GetText(), "one");
  EXPECT_EQ(combo->m_y, 248);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{combo, 39, 0, 0, 0, 0}}));
}

// Window 26 for the new combo control: records what it is given.
class DropWnd : public UIWindow, public UIComboBoxOwnerSink {
 public:
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override {
    log->push_back(std::to_string(message) + (message == kMsgComboAdd
                                                  ? std::string(" ") + reinterpret_cast<const char*>(a)
                                                  : " " + std::to_string(a)));
    return 0;
  }
  void SetOwner(UIWindow* owner) override { log->push_back("owner"); }
  std::vector<std::string>* log = nullptr;
};

TEST_F(ComboBoxTest, NewComboFillsTheSharedDropWindowUnderItsFace) {
  static std::vector<std::string> log;
  log.clear();
  UIWindowClass cls;
  cls.construct = [] {
    auto w = std::make_unique<DropWnd>();
    w->log = &log;
    return w;
  };
  cls.width = 10;
  cls.height = 10;
  mgr->RegisterWindowClass(kWndComboDrop, std::move(cls));
  Host* host = MakeHost(5, 100, 100, 300, 200);
  auto* combo = new UINewComboBoxCtrl();
  combo->Create(120, 18);
  combo->Move(10, 20);
  host->AddChild(combo);
  for (const char* item : {"x", "y", "z"}) combo->AddItem(item);
  combo->m_curIndex = 1;
  combo->SendMsg(nullptr, kMsgButtonClick, 250);
  UIWindow* drop = mgr->GetWindow(kWndComboDrop);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"31 x", "31 y", "31 z", "40 1", "owner"}));
  EXPECT_EQ(drop->m_h, 48);
  EXPECT_EQ(drop->m_w, 120);
  EXPECT_EQ(drop->m_x, 110);
  EXPECT_EQ(drop->m_y, 138);
  combo->SendMsg(nullptr, kMsgComboChoice, 2);
  EXPECT_EQ(combo->m_open, 0);
  EXPECT_EQ(combo->m_text->m_fullText, "z");
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{combo, 39, 2, 0, 0, 0}}));
  combo->OnLBtnDblClk(3, 3);
  EXPECT_EQ(host->msgs.back(), (Msg{combo, 124, 2, 0, 0, 0}));
  combo->SetItemText(7, "ignored");
  combo->SetItemText(0, "changed");
  EXPECT_EQ(combo->m_text->m_fullText, "changed");
}

}  // namespace
}  // namespace ctest
