// The character select (277) and make (278) windows through the real window
// manager against a fake login host: slot pages, the remembered slot, paging,
// the add buttons and the character menu, bad records, and the make window's
// name checks and choices.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/mode.h"
#include "char_windows_fixture.h"
#include "controls_harness.h"
#include "platform/clock.h"
#include "platform/registry.h"
#include "session/login_records.h"
#include "session/session_instance.h"
#include "session/sprite_path_builder.h"
#include "tools/act_writer.h"
#include "tools/char_window_data_writer.h"
#include "tools/spr_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_text.h"
#include "ui/login_ids.h"
#include "ui/msg_str.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "windows/body_only_builder.h"
#include "windows/charselect/char_windows_host.h"
#include "windows/charselect/new_make_char_wnd.h"
#include "windows/charselect/new_select_char_wnd.h"
#include "windows/feature_windows_install.h"
#include "world/ui_resource_mgr.h"

namespace ctest {
namespace {

class CharWindowsTest : public CharWindowsBench {
 protected:
  UINewSelectCharWnd* Select() {
    mgr->DeleteWindow(kWndNewSelectChar);
    Frame(0, 0);
    return dynamic_cast<UINewSelectCharWnd*>(mgr->MakeWindow(kWndNewSelectChar));
  }
  static void SaveCurSlot(uint32_t value) {
    auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey);
    ASSERT_TRUE(key);
    key->SetDword("CURSLOT", value);
  }
  // A square body frame of palette colour 1 (pure green), size x size, its
  // one layer's corner offset from the feet, as data/sprite/body.spr and .act.
  void WriteGreenBody(uint16_t size, int offset) {
    tools::SprFile spr;
    spr.paletteFrames.push_back(
        tools::SprPaletteFrame{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size), 1)});
    spr.palette[4 + 1] = 255;
    const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
    tools::ActFile act;
    tools::ActMotion motion;
    tools::ActLayer layer;
    layer.sprIndex = 0;
    layer.x = layer.y = offset;
    motion.layers.push_back(layer);
    act.actions.assign(17, std::vector<tools::ActMotion>{motion});
    const std::vector<uint8_t> actBytes = tools::WriteAct(act);
    testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
    testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
  }
};

TEST_F(CharWindowsTest, SlotsComeThreeToAPageAndTheHighestRecordWidensThem) {
  struct Case {
    int normal, premium, billing;
    std::vector<int> slots;
    int total, pages;
  };
  for (const Case& c :
       {Case{9, 0, 0, {}, 9, 3}, Case{9, 0, 0, {11}, 12, 4}, Case{6, 2, 1, {0, 4}, 9, 3}, Case{0, 0, 0, {}, 0, 1}}) {
    host.counts = CharSlotCounts{c.normal, c.premium, c.billing, 9, 9};
    host.records.clear();
    for (int s : c.slots) host.records.push_back(Record(100 + s, s, "x"));
    UINewSelectCharWnd* w = Select();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetSlotTotal(), c.total);
    EXPECT_EQ(w->GetPageCount(), c.pages);
    EXPECT_EQ(w->GetCapacity(), 3 * c.pages);
    EXPECT_EQ(w->GetPageBalls().size(), static_cast<size_t>(c.pages));
    for (int s : c.slots) EXPECT_FALSE(w->IsSlotEmpty(s));
  }
}

TEST_F(CharWindowsTest, TheRememberedSlotAndPagingWrapAroundThePages) {
  host.counts = CharSlotCounts{6, 0, 0, 6, 6};
  SaveCurSlot(7);  // page 2 of 2 pages: out of range, so page 0 and the column kept
  UINewSelectCharWnd* w = Select();
  EXPECT_EQ(w->GetPage(), 0);
  EXPECT_EQ(w->GetColumn(), 1);
  EXPECT_EQ(host.make.Slot(), 1);
  SaveCurSlot(5);
  w = Select();
  EXPECT_EQ(w->GetCurrentSlot(), 5);
  w->SendMsg(nullptr, 21);  // next from the last slot: the first
  EXPECT_EQ(w->GetCurrentSlot(), 0);
  w->SendMsg(nullptr, 20);  // previous from the first: the last
  EXPECT_EQ(w->GetCurrentSlot(), 5);
  uint32_t saved = 0;
  ASSERT_TRUE(plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey)->GetDword("CURSLOT", saved));
  EXPECT_EQ(saved, 5u);
  // A page ball selects its page; the current page's ball cannot be pressed.
  w->SendMsg(w->GetPageBalls()[0], kMsgButtonClick, kSelectCharPageBall, 0);
  EXPECT_EQ(w->GetPage(), 0);
  EXPECT_EQ(w->GetPageBalls()[0]->m_disabled, 1);
  EXPECT_EQ(w->GetPageBalls()[1]->m_disabled, 0);
}

TEST_F(CharWindowsTest, AddButtonsShowOnlyOnEmptySlotsBelowBothLimitsAndOpenTheMakeWindow) {
  host.counts = CharSlotCounts{9, 0, 0, 2, 9};  // slot 2 is not open
  host.records = {Record(100, 0, "first")};
  UINewSelectCharWnd* w = Select();
  EXPECT_FALSE(w->GetMark(0)->m_addButton->m_show);
  EXPECT_TRUE(w->GetMark(1)->m_addButton->m_show);
  EXPECT_FALSE(w->GetMark(2)->m_addButton->m_show);
  w->SendMsg(w->GetMark(1), kMsgButtonClick, kSelectCharAdd, 1);
  EXPECT_EQ(w->GetColumn(), 1);
  EXPECT_NE(mgr->GetWindow(kWndNewMakeChar), nullptr);
  // While the make window is open the select window takes no message.
  w->SendMsg(nullptr, 21);
  EXPECT_EQ(w->GetColumn(), 1);
}

TEST_F(CharWindowsTest, TheRightClickMenuOffersOnlyWhatTheCharacterHasLeft) {
  CharacterInfo movable = Record(100, 0, "mover");
  movable.SetU32(146, 2);  // moves left
  CharacterInfo plain = Record(101, 1, "plain");
  CharacterInfo renamable = Record(102, 2, "renamer");
  renamable.SetU32(150, 1);
  host.records = {movable, plain, renamable};
  UINewSelectCharWnd* w = Select();
  struct Case {
    int column;
    std::string menu;
  };
  for (const Case& c : {Case{0, "-"}, Case{1, ""}, Case{2, "/"}}) {
    host.menu.clear();
    w->SendMsg(w->GetMark(c.column), kMsgButtonClick, kSelectCharMark, 203);
    EXPECT_EQ(host.menu, c.menu) << c.column;
  }
  // A move pending from slot 0 offers "move here" on another slot.
  w->SendMsg(w->GetMark(0), kMsgButtonClick, kSelectCharMark, 203);
  w->SendMsg(nullptr, kMsgButtonClick, kSelectCharMoveFrom);
  host.menu.clear();
  w->SendMsg(w->GetMark(1), kMsgButtonClick, kSelectCharMark, 203);
  EXPECT_EQ(host.menu, ".");
}

// The menu a right click opened goes when the left button is released
// anywhere, not only when an entry is chosen.
TEST_F(CharWindowsTest, ALeftButtonReleaseClosesTheCharacterMenu) {
  UIWindowClass menu;
  menu.construct = [] { return std::make_unique<Host>(); };
  mgr->RegisterWindowClass(kWndMenu, std::move(menu));
  host.records = {Record(100, 0, "mover")};
  ASSERT_NE(Select(), nullptr);
  for (const int state : {0, 1, 2, 4}) {
    ASSERT_NE(mgr->MakeWindow(kWndMenu), nullptr);
    host.leftButton = state;
    Frame(0, 0);
    EXPECT_NE(mgr->GetWindow(kWndMenu), nullptr) << state;
  }
  host.leftButton = 3;
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndMenu), nullptr);
  host.leftButton = 0;
}

// The frame's close button in the top right corner asks whether to end the
// game: Yes ends it and takes the window away, No leaves both as they were.
TEST_F(CharWindowsTest, TheCloseButtonInTheCornerAsksBeforeTheGameEnds) {
  WriteUiBitmap("basic_interface\\sys_close_off.bmp", 11, 11, 0xFF808080u);
  WriteUiBitmap("basic_interface\\sys_close_on.bmp", 11, 11, 0xFF909090u);
  host.records = {Record(100, 0, "first")};
  for (const int answer : {kBoxAnswerNo, kBoxAnswerYes}) {
    SCOPED_TRACE(answer);
    UINewSelectCharWnd* w = Select();
    ASSERT_NE(w, nullptr);
    Frame(0, 0);
    mode.messages.clear();
    const size_t boxes = mgr->GetBoxLog().size();
    mgr->QueueBoxAnswer(answer);
    Click(w->m_x + w->m_w - 14 + 5, w->m_y + 3 + 5);
    Frame(0, 0);
    ASSERT_EQ(mgr->GetBoxLog().size(), boxes + 1);
    EXPECT_EQ(mgr->GetBoxLog().back().text, GetMsgStr(17));
    const bool quit = std::any_of(mode.messages.begin(), mode.messages.end(),
                                  [](const auto& m) { return m.message == kModeMsgQuit; });
    EXPECT_EQ(quit, answer == kBoxAnswerYes);
    EXPECT_EQ(mgr->GetWindow(kWndNewSelectChar) != nullptr, answer == kBoxAnswerNo);
  }
}

TEST_F(CharWindowsTest, BadRecordsGiveTheirFallbacks) {
  // A name field without a terminator reads 24 bytes and no more.
  CharacterInfo unterminated = Record(100, 0, "");
  std::memset(&unterminated.bytes[88], 'n', 24);
  host.records = {unterminated};
  UINewSelectCharWnd* w = Select();
  EXPECT_EQ(host.FindSlot(0)->Name(), std::string(24, 'n'));
  EXPECT_FALSE(w->IsSlotEmpty(0));
  // Job, hair style, colours and headgear far outside the name tables: the
  // world's name builder gives its fallbacks and the clamped hair style goes
  // back into the record.
  ASSERT_TRUE(CUIResourceMgr::CreateInstance());
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return CUIResourceMgr::GetInstance(); });
  CharacterInfo wild = Record(101, 1, "wild", 0xFFFF);
  wild.SetU16(66, 999);
  wild.SetU16(84, 0xFFFF);
  wild.SetU16(86, 0x7FFF);
  for (int offset : {76, 80, 82}) wild.SetU16(offset, 0xFFFF);
  host.records = {wild};
  w = Select();
  SetSpritePathBuilderSource(nullptr);
  CUIResourceMgr::DestroyInstance();
  EXPECT_FALSE(w->IsSlotEmpty(1));
  EXPECT_EQ(host.FindSlot(1)->U16(66), 13);
  Frame(0, 0);
  // A job reserved to the other sex stops the filling and quits.
  host.records = {Record(100, 0, "odd", 20, 1)};
  mode.messages.clear();
  Select();
  EXPECT_EQ(BoxTexts().back(), FormatTableText(GetMsgStr(2420), {"0", "40001"}));
  // A blocked character is neither played nor deleted.
  host.records = {Record(100, 0, "held")};
  host.blocked = {BlockedChar{100, "on hold"}};
  w = Select();
  w->SendMsg(nullptr, kMsgButtonClick, kSelectCharPlay);
  w->SendMsg(nullptr, kMsgButtonClick, kSelectCharDelete);
  const auto texts = BoxTexts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[texts.size() - 2], FormatTableText(GetMsgStr(823), {"on hold"}));
  EXPECT_EQ(texts.back(), FormatTableText(GetMsgStr(823), {"on hold"}));
  EXPECT_FALSE(w->IsBusy());
}

TEST_F(CharWindowsTest, EachSlotDrawsItsCharacterFromTheResourceManager) {
  // A 4 x 4 body frame, one layer at the feet.
  WriteGreenBody(4, 0);
  static wtest::BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  host.records = {Record(100, 1, "drawn")};
  UINewSelectCharWnd* w = Select();
  SetSpritePathBuilderSource(nullptr);
  const UINewSelectCharWnd::SlotView* view = w->GetSlotView(1);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->layers.body.act, "body.act");
  EXPECT_EQ(view->x, 163 + 124);
  Frame(0, 0);
  // The frame is centred on the slot's feet in the window's surface.
  EXPECT_EQ(w->m_surface->GetPixel(view->x, view->y) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(w->m_surface->GetPixel(124, 150), kColorKey);  // the empty first slot draws no one
}

TEST_F(CharWindowsTest, ASmallBodiedJobIsDrawnAtItsBodyScaleAboutItsFeet) {
  // An 8 x 8 body frame with its corner 4 pixels up and left of the feet.
  WriteGreenBody(8, -4);
  static wtest::BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  struct Case {
    int slot;
    int job;
    int from, to;  // the green square about the feet, [from, to) on both axes
  };
  const Case cases[] = {{0, 0, -4, 4}, {1, 4023, -3, 3}};  // full size; a 0.75 small body
  host.records.clear();
  for (const Case& c : cases) host.records.push_back(Record(100 + c.slot, c.slot, "drawn", c.job));
  UINewSelectCharWnd* w = Select();
  SetSpritePathBuilderSource(nullptr);
  Frame(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.job);
    const UINewSelectCharWnd::SlotView* view = w->GetSlotView(c.slot);
    ASSERT_NE(view, nullptr);
    for (int d = -5; d <= 5; ++d) {
      const bool inside = d >= c.from && d < c.to;
      EXPECT_EQ((w->m_surface->GetPixel(view->x + d, view->y + d) & 0xFFFFFF) == 0x00FF00u, inside) << d;
    }
  }
}

TEST_F(CharWindowsTest, ALoopingHeadgearAnimatesFromTheWindowsCreation) {
  // A 4 x 4 frame per palette index: 1 green, 2 red, 3 blue.
  tools::SprFile spr;
  for (const uint8_t index : {1, 2, 3})
    spr.paletteFrames.push_back(tools::SprPaletteFrame{4, 4, std::vector<uint8_t>(16, index)});
  spr.palette[4 + 1] = 255;
  spr.palette[8] = 255;
  spr.palette[12 + 2] = 255;
  const auto motionOf = [](int sprIndex) {
    tools::ActMotion motion;
    tools::ActLayer layer;
    layer.sprIndex = sprIndex;
    motion.layers.push_back(layer);
    return motion;
  };
  // The head stands on one blue frame; the headgear has two frames (green,
  // red) for the head's one, so it loops, one frame every 4 x 24 ms.
  tools::ActFile head, gear;
  head.actions.assign(17, std::vector<tools::ActMotion>{motionOf(2)});
  gear.actions.assign(17, std::vector<tools::ActMotion>{motionOf(0), motionOf(1)});
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
  const std::vector<uint8_t> headBytes = tools::WriteAct(head);
  const std::vector<uint8_t> gearBytes = tools::WriteAct(gear);
  for (const char* name : {"head.spr", "gear.spr"})
    testsupport::WriteHostFile(dir.File(std::string("data/sprite/") + name),
                               std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/head.act"), std::string(headBytes.begin(), headBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/gear.act"), std::string(gearBytes.begin(), gearBytes.end()));
  struct HeadAndGear : wtest::BodyOnlyBuilder {
    std::string BuildBodyName(int, int, int, int) override { return {}; }
    std::string BuildHeadName(int ext, int, int, int*) override { return ext == 0 ? "head.act" : "head.spr"; }
    std::string BuildAccessoryName(int ext, int, int, int*, int) override { return ext == 0 ? "gear.act" : "gear.spr"; }
  };
  static HeadAndGear builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  CharacterInfo record = Record(100, 1, "drawn");
  record.SetU16(82, 5);  // a headgear on the upper place
  host.records = {record};
  UINewSelectCharWnd* w = Select();
  ASSERT_NE(w, nullptr);
  for (const uint32_t expected : {0x00FF00u, 0xFF0000u, 0x00FF00u}) {
    w->Invalidate();
    Frame(0, 0);
    EXPECT_EQ(w->m_surface->GetPixel(163 + 124, 150) & 0xFFFFFF, expected);
    clock->Advance(96);
  }
  SetSpritePathBuilderSource(nullptr);
}

TEST_F(CharWindowsTest, LongNoticesBreakBetweenWholeCharacters) {
  // "a" and n double-byte characters: lines of at most 20 (select) or 40
  // (make) bytes never cut a character in two.
  const auto text = [](int n) {
    std::string out = "a";
    for (int i = 0; i < n; ++i) out += "\xB0\xA1";
    return out;
  };
  std::string table;
  for (int i = 0; i < 3100; ++i) table += (i == 2797 ? text(10) : i == 3020 ? text(20) : std::string("x")) + "#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  struct Case {
    int window;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {kWndNewSelectChar, {text(9), "\xB0\xA1"}},
      {kWndNewMakeChar, {text(19), "\xB0\xA1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    mgr->DeleteWindow(kWndNewMakeChar);
    mgr->DeleteWindow(kWndNewSelectChar);
    Frame(0, 0);
    engine.log.clear();
    ASSERT_NE(mgr->MakeWindow(c.window), nullptr);
    Frame(0, 0);
    std::vector<std::string> drawn;
    for (const auto& call : engine.log) drawn.push_back(call.text);
    for (const std::string& line : c.lines) EXPECT_NE(std::find(drawn.begin(), drawn.end(), line), drawn.end());
  }
  ClearMsgStringTable();
}

// Text whose width grows with the font height (bytes x height / 2), so a
// text measured in one height and drawn in another lands elsewhere.
class HeightWideTextEngine : public UITextEngine {
 public:
  void Measure(std::string_view text, const UIFontSpec& font, int* width, int* height) override {
    *width = static_cast<int>(text.size()) * font.height / 2;
    *height = text.empty() ? 0 : font.height;
  }
  void Draw(UISurface& surface, int x, int y, std::string_view text, const UIFontSpec& font, uint32_t colour) override {
    log.push_back(testsupport::FakeTextEngine::DrawCall{x, y, std::string(text), font, colour, surface.GetWidth()});
  }
  std::vector<testsupport::FakeTextEngine::DrawCall> log;
};

TEST_F(CharWindowsTest, TheDeletionDateIsCentredByItsWidthInTwelvePixelTypeAndColouredByItsTime) {
  std::string table;
  for (int i = 0; i < 3100; ++i) table += (i == 2097 ? std::string("%d-%d %d:%d:%d") : std::string("x")) + "#\n";
  LoadMsgStringTableFromBuffer(table.data(), table.size());
  HeightWideTextEngine wide;
  SetUITextEngine(&wide);
  const int32_t now = plat::GetTimeSeconds();
  struct Case {
    int slot;
    int32_t deleteAt;
    uint32_t colour;  // GDI order
  };
  const Case cases[] = {{0, now - 60, 0xFF0000u}, {1, now + 86400, 0x0000FFu}};
  host.records.clear();
  for (const Case& c : cases) {
    host.records.push_back(Record(100 + c.slot, c.slot, "leaving"));
    host.records.back().SetDeleteTime(static_cast<uint32_t>(c.deleteAt));
  }
  ASSERT_NE(Select(), nullptr);
  Frame(0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    const auto found = std::find_if(wide.log.begin(), wide.log.end(), [&](const auto& call) {
      return call.y == 80 && call.x >= c.slot * 163 && call.x < c.slot * 163 + 163;
    });
    ASSERT_NE(found, wide.log.end());
    EXPECT_EQ(found->font.height, 11);
    EXPECT_EQ(found->colour, c.colour);
    const int width12 = static_cast<int>(found->text.size()) * 6;
    EXPECT_EQ(found->x, c.slot * 163 + 64 + static_cast<int>((126 - width12) * 0.5)) << found->text;
  }
  SetUITextEngine(&engine);
  ClearMsgStringTable();
}

// --- The make window -------------------------------------------------------------

class MakeWindowTest : public CharWindowsTest {
 protected:
  UINewMakeCharWnd* Make() {
    mgr->DeleteWindow(kWndNewMakeChar);
    Frame(0, 0);
    return dynamic_cast<UINewMakeCharWnd*>(mgr->MakeWindow(kWndNewMakeChar));
  }
  // Types the name and presses create: the boxes it showed, and whether the
  // make request went to the mode.
  std::vector<std::string> Try(const std::string& name, bool* requested) {
    UINewMakeCharWnd* w = Make();
    mgr->ClearBoxLog();
    mode.messages.clear();
    w->GetEdit()->SetText(name.c_str());
    w->SendMsg(nullptr, kMsgButtonClick, 161);
    *requested = false;
    for (const auto& m : mode.messages) *requested = *requested || m.message == kLoginMsgMakeChar;
    return BoxTexts();
  }
};

TEST_F(MakeWindowTest, TheNameIsCheckedBeforeTheMakeRequest) {
  using Texts = std::vector<std::string>;
  struct Case {
    std::string name;
    Texts boxes;
    bool requested;
  };
  const Case cases[] = {
      {"abc", {GetMsgStr(21)}, false},
      {"abcd", {}, true},
      {"ab\x01"
       "cd",
       {GetMsgStr(20)},
       false},
      {" abcd", {GetMsgStr(199)}, false},
      {"a<ITEML>b", {GetMsgStr(2812)}, false},
      {"[GMabc", {}, false},
      {"x[gmabc", {}, false},
      {"xy[Gmabc", {}, false},
      {"xyz[gmab", {}, true},
      {"my meridox", {}, false},
  };
  for (const Case& c : cases) {
    bool requested = false;
    EXPECT_EQ(Try(c.name, &requested), c.boxes) << c.name;
    EXPECT_EQ(requested, c.requested) << c.name;
  }
  // The edit takes 23 bytes at most, so a 24-byte name cannot be typed.
  UINewMakeCharWnd* w = Make();
  w->GetEdit()->SetText(std::string(30, 'a').c_str());
  EXPECT_EQ(std::string(w->GetEdit()->GetText()).size(), 23u);
}

TEST_F(MakeWindowTest, HairStyleColourAndDirectionWrap) {
  UINewMakeCharWnd* w = Make();
  auto press = [&](int button, int group) { w->SendMsg(nullptr, kMsgButtonClick, button, group); };
  EXPECT_EQ(w->GetRecord().U16(66), 1);
  press(204, 1);  // left from 1: 23
  EXPECT_EQ(w->GetRecord().U16(66), 23);
  press(203, 1);  // right from 23: 1
  EXPECT_EQ(w->GetRecord().U16(66), 1);
  press(204, 2);  // colour left from 0: 8
  EXPECT_EQ(w->GetRecord().U16(84), 8);
  press(203, 2);
  EXPECT_EQ(w->GetRecord().U16(84), 0);
  press(203, 0);  // right turns: below the base wraps to base + 7
  EXPECT_EQ(w->GetDirection(), 7);
  press(204, 0);
  EXPECT_EQ(w->GetDirection(), 0);
}

TEST_F(MakeWindowTest, TheChosenRacePreviewLoopsItsAction) {
  // Action 9 of the body has two frames: green, then red (4 x 4 each).
  tools::SprFile spr;
  spr.paletteFrames.push_back(tools::SprPaletteFrame{4, 4, std::vector<uint8_t>(16, 1)});
  spr.paletteFrames.push_back(tools::SprPaletteFrame{4, 4, std::vector<uint8_t>(16, 2)});
  spr.palette[4 + 1] = 255;  // index 1 green
  spr.palette[8] = 255;      // index 2 red
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr);
  tools::ActFile act;
  tools::ActMotion green, red;
  tools::ActLayer layer;
  layer.sprIndex = 0;
  green.layers.push_back(layer);
  layer.sprIndex = 1;
  red.layers.push_back(layer);
  act.actions.assign(10, std::vector<tools::ActMotion>{green});
  act.actions[9] = {green, red};
  const std::vector<uint8_t> actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
  static wtest::BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });
  UINewMakeCharWnd* w = Make();
  ASSERT_NE(w, nullptr);
  // One frame every 60 ms, wrapping at the action's two frames: 1, 0, 1, 0.
  for (const uint32_t expected : {0xFF0000u, 0x00FF00u, 0xFF0000u, 0x00FF00u}) {
    clock->Advance(60);
    w->Invalidate();
    Frame(0, 0);
    EXPECT_EQ(w->m_surface->GetPixel(67, 148) & 0xFFFFFF, expected);
  }
  SetSpritePathBuilderSource(nullptr);
}

TEST_F(MakeWindowTest, TheMakeRecordStartsFromTheSavedValuesAndGoesToTheLoginMode) {
  host.params = {1, 2, 3, 4, 5, 6, 0, 13};
  host.make.bytes[118] = 4;
  SessionLoginData().sexByte = 1;
  UINewMakeCharWnd* w = Make();
  const CharacterInfo& r = w->GetRecord();
  EXPECT_EQ(r.U16(66), 14);  // a man's style 13 becomes 14
  EXPECT_EQ(r.Slot(), 4);
  EXPECT_EQ(r.I32(50), 100);
  EXPECT_EQ(r.U16(72), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(r.bytes[static_cast<size_t>(112 + i)], i + 1);
  w->GetEdit()->SetText("Newbie");
  mode.messages.clear();
  w->SendMsg(nullptr, kMsgButtonClick, 161);
  EXPECT_EQ(host.make.Name(), "Newbie");
  EXPECT_EQ(host.make.Sex(), 1);
  ASSERT_GE(mode.messages.size(), 3u);
  EXPECT_EQ(mode.messages[0].message, kLoginMsgMakeChar);
  EXPECT_EQ(mode.messages[1].message, kLoginMsgSetEditText);
  EXPECT_EQ(mode.messages[2].message, kLoginMsgSetMakeParams);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndNewMakeChar), nullptr);
}

// The frame's close button in the top right corner takes the player back to
// the character list: the window goes and the login mode hears of it.
TEST_F(MakeWindowTest, TheCloseButtonInTheCornerGoesBackToTheList) {
  WriteUiBitmap("basic_interface\\sys_close_off.bmp", 11, 11, 0xFF808080u);
  WriteUiBitmap("basic_interface\\sys_close_on.bmp", 11, 11, 0xFF909090u);
  UINewMakeCharWnd* w = Make();
  ASSERT_NE(w, nullptr);
  Frame(0, 0);
  mode.messages.clear();
  Click(w->m_x + w->m_w - 14 + 5, w->m_y + 3 + 5);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndNewMakeChar), nullptr);
  const bool toList = std::any_of(mode.messages.begin(), mode.messages.end(), [](const auto& m) {
    return m.message == kLoginMsgWindowClosed && m.a == kLoginMsgCloseToList;
  });
  EXPECT_TRUE(toList);
}

// Every figure of both windows stands on its foot point: a frame's loaded
// offset is where its top-left corner goes, so a 6 x 10 frame stored centred
// 5 pixels above the feet covers x - 3 .. x + 2 and y - 10 .. y - 1, and is
// not pushed left and up by half its size a second time.
TEST_F(MakeWindowTest, EveryFigureHasItsFramesCornerAtItsFootPointPlusTheOffset) {
  tools::SprFile spr;
  spr.paletteFrames.push_back(tools::SprPaletteFrame{6, 10, std::vector<uint8_t>(60, 1)});
  spr.palette[4 + 1] = 255;  // green
  tools::ActFile act;
  tools::ActLayer layer;
  layer.sprIndex = 0;
  layer.y = -5;
  layer.width = 6;
  layer.height = 10;
  tools::ActMotion motion;
  motion.layers.push_back(layer);
  act.actions.assign(17, std::vector<tools::ActMotion>{motion});
  const std::vector<uint8_t> sprBytes = tools::WriteSpr(spr), actBytes = tools::WriteAct(act);
  testsupport::WriteHostFile(dir.File("data/sprite/body.spr"), std::string(sprBytes.begin(), sprBytes.end()));
  testsupport::WriteHostFile(dir.File("data/sprite/body.act"), std::string(actBytes.begin(), actBytes.end()));
  static wtest::BodyOnlyBuilder builder;
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &builder; });

  host.records = {Record(100, 1, "drawn")};
  const UIWindow* select = Select();
  ASSERT_NE(select, nullptr);
  Frame(0, 0);
  const UIWindow* make = Make();
  ASSERT_NE(make, nullptr);
  Frame(0, 0);
  struct Figure {
    const char* what;
    const UIWindow* window;
    int x, y;
  };
  const Figure figures[] = {
      {"the second slot", select, 163 + 124, 150},
      {"the make preview", make, UINewMakeCharWnd::kPreviewX, UINewMakeCharWnd::kPreviewY},
      {"the first race", make, 67, 148},
  };
  struct Pixel {
    int dx, dy;
    bool green;
  };
  const Pixel pixels[] = {{-3, -1, true},  {2, -10, true}, {-4, -1, false},
                          {3, -10, false}, {0, 0, false},  {0, -11, false}};
  for (const Figure& f : figures) {
    for (const Pixel p : pixels) {
      const bool green = (f.window->m_surface->GetPixel(f.x + p.dx, f.y + p.dy) & 0xFFFFFF) == 0x00FF00;
      EXPECT_EQ(green, p.green) << f.what << " at " << p.dx << ", " << p.dy;
    }
  }
  SetSpritePathBuilderSource(nullptr);
}

// With the default data both windows show their name in white on the title
// bar of their background, and their buttons their words.
TEST_F(MakeWindowTest, TheDefaultDataNamesBothWindowsAndLabelsTheirButtons) {
  std::string error;
  ASSERT_TRUE(tools::WriteCharWindowDefaultData(dir.File("data"), &error)) << error;
  const auto count = [](const UIWindow* w, int x0, int y0, int x1, int y1, uint32_t rgb) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += (w->m_surface->GetPixel(x, y) & 0xFFFFFF) == rgb;
    return n;
  };
  host.records = {Record(100, 0, "first")};
  UINewSelectCharWnd* select = Select();
  Frame(0, 0);
  EXPECT_EQ(select->m_surface->GetPixel(400, 5) & 0xFFFFFF, tools::kCharTitleBar & 0xFFFFFF);
  EXPECT_GT(count(select, 8, 0, 288, tools::kCharTitleBarHeight, 0xFFFFFF), 40) << "its name";
  const UIBitmapButton* play = select->GetButton(kSelectCharPlay);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->m_surface->GetPixel(3, play->m_h / 2) & 0xFFFFFF, tools::kCharPlayFace & 0xFFFFFF);
  EXPECT_GT(count(play, 0, 0, play->m_w, play->m_h, 0xFFFFFF), 12) << "its word";

  UINewMakeCharWnd* make = Make();
  Frame(0, 0);
  EXPECT_GT(count(make, 8, 0, 288, tools::kCharTitleBarHeight, 0xFFFFFF), 40) << "the make window's name";

  // The chosen slot's mark lies over its figure (the first slot's feet at
  // (124, 150), the chosen race's at (67, 148)) and over the make window's
  // texts: it shows its band and lets them through its middle.
  struct Seen {
    const char* what;
    const UIWindow* mark;
    int x, y;
    bool through;
  };
  const Seen seen[] = {
      {"the slot's feet", select->GetMark(0), 124 - 56, 150 - 30, true},
      {"the slot mark's band", select->GetMark(0), 2, 2, false},
      {"the race's feet", make->GetRaceMark(0), 67 - 20, 148 - 32, true},
      {"the race's title", make->GetRaceMark(0), 57 - 20, 48 - 32, true},
      {"the race mark's band", make->GetRaceMark(0), 2, 2, false},
  };
  for (const Seen& s : seen) {
    ASSERT_NE(s.mark, nullptr) << s.what;
    EXPECT_EQ(s.mark->m_surface->GetPixel(s.x, s.y) == kColorKey, s.through) << s.what;
  }
}

}  // namespace
}  // namespace ctest
