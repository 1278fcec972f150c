#include "ui/controls/button.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "app/mode_host.h"
#include "controls_harness.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/navi_link_button.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_class.h"

namespace ctest {
namespace {

using ButtonTest = ControlsTest;

// A host at (100, 100) with a 40 x 20 button at (10, 10): screen 110..149 x 110..129.
struct Bench {
  Host* host;
  UIButton* button;
};

Bench MakeBench(ControlsTest& t, UIWindowMgr* mgr, int hostId = 5, UIButton* button = nullptr) {
  Bench b;
  b.host = new Host();
  b.host->m_id = hostId;
  b.host->Create(200, 100);
  b.host->Move(100, 100);
  mgr->AddWindow(b.host);
  b.button = button ? button : new UIButton();
  b.button->Create(40, 20);
  b.button->Move(10, 10);
  b.button->m_id = 77;
  b.button->m_dataValue = 9;
  b.host->AddChild(b.button);
  return b;
}

std::vector<Msg> Clicks(const Host& host, int message = kMsgButtonClick) {
  std::vector<Msg> out;
  for (const Msg& m : host.msgs) {
    if (m.message == message) out.push_back(m);
  }
  return out;
}

TEST_F(ButtonTest, PressAndReleaseInsideClicksWithIdAndDataValue) {
  Bench b = MakeBench(*this, mgr);
  Frame(120, 115);
  EXPECT_EQ(b.button->m_state, 1);
  Frame(120, 115, true);
  EXPECT_EQ(b.button->m_state, 2);
  EXPECT_EQ(mgr->GetCapture(), b.button);
  Frame(121, 116, false, true);
  EXPECT_EQ(b.button->m_state, 1);
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  EXPECT_EQ(Clicks(*b.host), (std::vector<Msg>{{b.button, 6, 77, 9, 0, 0}}));
  EXPECT_EQ(mode.GetCursorType(), 2);  // the hand
}

TEST_F(ButtonTest, TextureButtonShowsTheTextureOfItsStateAndTogglesOnAClick) {
  auto* button = new UITextureButton();
  Bench b = MakeBench(*this, mgr, 5, button);
  const int savedService = g_serviceType;
  g_serviceType = 1;
  EXPECT_FALSE(button->SetTextureName("a.bmp", 0));  // textures only for service type 0
  g_serviceType = 0;
  ASSERT_TRUE(button->SetTextureName("normal.bmp", 0));
  ASSERT_TRUE(button->SetTextureName("over.bmp", 1));
  ASSERT_TRUE(button->SetTextureName("pressed.bmp", 2));
  EXPECT_TRUE(button->SetTextureName("other.bmp", 7));  // accepted, stored nowhere
  g_serviceType = savedService;

  EXPECT_EQ(button->GetShownTextureName(), "normal.bmp");
  Frame(120, 115);
  EXPECT_EQ(button->GetShownTextureName(), "over.bmp");
  Frame(120, 115, true);
  EXPECT_EQ(button->GetShownTextureName(), "pressed.bmp");
  button->m_isToggle = 1;
  Frame(121, 116, false, true);
  EXPECT_EQ(button->m_isToggled, 1);
  EXPECT_EQ(Clicks(*b.host).size(), 1u);
  Frame(20, 20);  // away: state 0, but toggled shows the pressed face
  EXPECT_EQ(button->GetShownTextureName(), "pressed.bmp");
  button->m_state = 5;
  EXPECT_EQ(button->GetShownTextureName(), "");  // no texture for another state
  button->m_disabled = 1;
  EXPECT_EQ(button->GetShownTextureName(), "");  // and no disabled texture set
  button->m_textureNames[3] = "disabled.bmp";
  EXPECT_EQ(button->GetShownTextureName(), "disabled.bmp");
}

TEST_F(ButtonTest, DragOutAndReleaseOutsideSendsNothingButDraggingBackClicks) {
  Bench b = MakeBench(*this, mgr);
  Frame(120, 115, true);
  Frame(300, 300);  // out, captured
  EXPECT_EQ(b.button->m_state, 0);
  Frame(300, 300, false, true);
  EXPECT_EQ(b.button->m_state, 0);
  EXPECT_TRUE(Clicks(*b.host).empty());
  EXPECT_EQ(mgr->GetCapture(), nullptr);

  Frame(120, 115, true);
  Frame(300, 300);
  Frame(125, 118);  // back in while captured: pressed again
  EXPECT_EQ(b.button->m_state, 2);
  Frame(125, 118, false, true);
  EXPECT_EQ(Clicks(*b.host).size(), 1u);
}

TEST_F(ButtonTest, ReleaseWithoutItsOwnPressDoesNothing) {
  Bench b = MakeBench(*this, mgr);
  UIButton* other = Add(b.host, 100, 10, 40, 20, new UIButton());
  Frame(210, 115, true);  // press on the other button
  EXPECT_EQ(mgr->GetCapture(), other);
  b.button->OnLBtnUp(5, 5);  // a stray release inside the first one
  EXPECT_TRUE(Clicks(*b.host).empty());
  EXPECT_EQ(mgr->GetCapture(), other);
}

TEST_F(ButtonTest, DisabledButtonKeepsItsStateSendsNothingAndShowsTheArrow) {
  Bench b = MakeBench(*this, mgr);
  b.button->m_disabled = 1;
  Click(120, 115);
  EXPECT_EQ(b.button->m_state, 0);
  EXPECT_TRUE(Clicks(*b.host).empty());
  EXPECT_EQ(mgr->GetCapture(), nullptr);
  EXPECT_EQ(mode.GetCursorType(), 0);
  b.button->SetActive(true);
  EXPECT_TRUE(b.button->m_show);
  Click(120, 115);
  EXPECT_EQ(Clicks(*b.host).size(), 1u);
  b.button->SetActive(false);
  EXPECT_FALSE(b.button->m_show);
  EXPECT_EQ(b.button->m_disabled, 1);
}

TEST_F(ButtonTest, ReplayPlaybackOnlyReachesWindowsWithFlagThree) {
  UIWindowClass allowed;
  allowed.infoFlags = 1 << 3;
  mgr->RegisterWindowClass(8, std::move(allowed));
  Bench blocked = MakeBench(*this, mgr, 5);
  replay.playing = true;
  Click(120, 115);
  EXPECT_EQ(blocked.button->m_state, 1);  // the look still follows the mouse
  EXPECT_TRUE(Clicks(*blocked.host).empty());
  blocked.host->m_id = 8;
  Click(120, 115);
  EXPECT_EQ(Clicks(*blocked.host).size(), 1u);

  // A parentless button is not guarded: the mode gets code 0.
  auto* lone = new UIButton();
  lone->Create(20, 20);
  lone->Move(400, 400);
  lone->m_id = 12;
  lone->m_dataValue = 3;
  mgr->AddWindow(lone);
  Click(405, 405);
  ASSERT_EQ(mode.messages.size(), 1u);
  EXPECT_EQ(mode.messages[0].message, 0);
  EXPECT_EQ(mode.messages[0].a, 12);
  EXPECT_EQ(mode.messages[0].b, 3);
}

std::vector<std::string>* g_order = nullptr;
void RecordTexts(UIWindow* window) { g_order->push_back("record " + std::to_string(window->m_id)); }

TEST_F(ButtonTest, OkAndRecordingButtonsRecordTheEditTextsBeforeTheClick) {
  Bench b = MakeBench(*this, mgr);
  g_order = &b.host->log;
  UIControlsHost host;
  host.recordReplayEditTexts = &RecordTexts;
  SetUIControlsHost(host);
  for (const int id : {161, 298, 77}) {
    b.host->log.clear();
    b.button->m_id = id;
    Click(120, 115);
    const std::vector<std::string> expected =
        id == 77 ? std::vector<std::string>{"msg 6"} : std::vector<std::string>{"record 5", "msg 6"};
    EXPECT_EQ(b.host->log, expected) << id;
  }
  g_order = nullptr;
}

TEST_F(ButtonTest, BasicInformationWindowHearsEveryMoveAs248) {
  for (const int parentId : {0, 182}) {
    Bench b = MakeBench(*this, mgr, parentId);
    Frame(120, 115);
    Frame(122, 115);
    Frame(300, 300);
    std::vector<Msg> got = Clicks(*b.host);
    ASSERT_GE(got.size(), 3u) << parentId;
    EXPECT_EQ(got[0], (Msg{b.button, 6, 248, 1, 0, 0}));
    EXPECT_EQ(got[1], (Msg{b.button, 6, 248, 1, 0, 0}));
    EXPECT_EQ(got.back(), (Msg{b.button, 6, 248, 0, 0, 0}));
    mgr->DeleteAllWindows();
  }
}

struct BalloonLog {
  std::vector<std::string> texts;
  std::vector<std::pair<int, int>> points;
};

TEST_F(ButtonTest, TooltipShowsTwentyPixelsAboveAndCloseButtonsAskLua) {
  BalloonLog balloons;
  ModeHost modeHost;
  modeHost.showBalloon = [&](UITransBalloonText* b, const std::string& text, int x, int y, uint32_t, int) {
    balloons.texts.push_back(text);
    balloons.points.emplace_back(x, y);
    return b;
  };
  SetModeHost(modeHost);
  Bench b = MakeBench(*this, mgr);
  b.button->SetToolTip("hello");
  b.button->SetToolTip(nullptr);  // ignored
  Frame(120, 115);
  Frame(120, 115);
  Frame(120, 115);  // resting: hover
  ASSERT_FALSE(balloons.texts.empty());
  EXPECT_EQ(balloons.texts.back(), "hello");
  EXPECT_EQ(balloons.points.back(), std::make_pair(110, 90));

  CLuaBridge lua;
  lua.Create();
  const std::string script = "function GetBeHaviorOfWindow(id) return 'close ' .. id end";
  ASSERT_TRUE(lua.RunBuffer({reinterpret_cast<const uint8_t*>(script.data()), script.size()}, "t", true));
  UIControlsHost host;
  host.luaBridge = &lua;
  SetUIControlsHost(host);
  b.button->m_id = kCloseButtonId;
  Frame(121, 115);
  Frame(121, 115);
  Frame(121, 115);
  EXPECT_EQ(b.button->m_toolTip, "close 5");
  // A minimise button outside the basic information window has none.
  b.button->m_id = kMinimizeButtonId;
  b.button->OnMouseHover(3, 3);
  EXPECT_EQ(b.button->m_toolTip, "");
  // The navigation window's close button keeps its own.
  b.button->m_id = kCloseButtonId;
  b.button->m_toolTip = "own";
  b.host->m_id = 203;
  b.button->OnMouseHover(3, 3);
  EXPECT_EQ(b.button->m_toolTip, "own");
  SetModeHost(ModeHost{});
}

TEST_F(ButtonTest, MousePosResetsAButtonTheMouseLeftUnseen) {
  Bench b = MakeBench(*this, mgr);
  b.button->SetState(1);
  b.button->OnMousePos(50, 30);  // the bottom-right corner counts as inside
  EXPECT_EQ(b.button->m_state, 1);
  b.button->OnMousePos(51, 30);
  EXPECT_EQ(b.button->m_state, 0);
}

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }

TEST_F(ButtonTest, BasicButtonLaysThreePiecesAndCentresTheCaption) {
  WriteUiBitmap("basic_interface/btn_out_left.bmp", 6, 20, 0xFF110000);
  WriteUiBitmap("basic_interface/btn_out_mid.bmp", 6, 20, 0xFF002200);
  WriteUiBitmap("basic_interface/btn_out_right.bmp", 6, 20, 0xFF000033);
  Host* host = MakeHost(5, 0, 0, 200, 100);
  auto* button = new UIBasicButton();
  EXPECT_EQ(button->m_h, 20);
  host->AddChild(button);
  EXPECT_TRUE(button->SetText(40, "ab"));
  EXPECT_EQ(button->m_w, 40);
  Frame(300, 300);
  EXPECT_EQ(Px(button, 0, 5), 0xFF110000u);
  EXPECT_EQ(Px(button, 5, 5), 0xFF110000u);
  for (const int x : {6, 12, 18, 24, 28, 33}) EXPECT_EQ(Px(button, x, 5), 0xFF002200u) << x;
  EXPECT_EQ(Px(button, 34, 5), 0xFF000033u);
  // The out look: light copy one pixel down-right, then black.
  ASSERT_GE(engine.log.size(), 2u);
  const auto& shade = engine.log[engine.log.size() - 2];
  const auto& face = engine.log.back();
  EXPECT_EQ(face.text, "ab");
  EXPECT_EQ(face.x, 14);  // (40 - 12) / 2
  EXPECT_EQ(face.y, 4);   // (20 - 12) / 2
  EXPECT_EQ(face.colour, 0u);
  EXPECT_EQ(shade.x, 15);
  EXPECT_EQ(shade.colour, 0xD7D7D7u);

  // Width 12: one middle piece at 0 (under the left one), the right one at 6.
  engine.log.clear();
  EXPECT_FALSE(button->SetText(12, "wide caption"));  // kept, with the new width
  EXPECT_EQ(button->m_basicCaption, "wide caption");
  Frame(300, 300);
  EXPECT_EQ(Px(button, 0, 5), 0xFF002200u);
  EXPECT_EQ(Px(button, 6, 5), 0xFF000033u);
}

TEST_F(ButtonTest, BitmapButtonMeasuresItsFacesAndDrawsTheStateOne) {
  WriteUiBitmap("a.bmp", 20, 10, 0xFF101010);
  WriteUiBitmap("b.bmp", 15, 12, 0xFF202020);
  WriteUiBitmap("c.bmp", 20, 12, 0xFF303030);
  WriteUiBitmap("d.bmp", 20, 12, 0xFF404040);
  const std::string ui = kUiFolder;
  auto* button = new UIBitmapButton();
  EXPECT_TRUE(button->SetBitmapName((ui + "a.bmp").c_str(), 0));
  EXPECT_TRUE(button->SetBitmapName((ui + "b.bmp").c_str(), 1));
  EXPECT_EQ(button->m_bitmapWidth, 20);
  EXPECT_EQ(button->m_bitmapHeight, 12);
  EXPECT_TRUE(button->SetBitmapName((ui + "c.bmp").c_str(), 2));
  EXPECT_TRUE(button->SetBitmapName((ui + "d.bmp").c_str(), 4));  // measured, not stored
  EXPECT_TRUE(button->m_disabledName.empty());
  EXPECT_FALSE(button->SetBitmapName((ui + "missing.bmp").c_str(), 0));
  EXPECT_EQ(button->m_normalName, ui + "a.bmp");

  Bench b = MakeBench(*this, mgr, 5, button);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  Frame(300, 300);
  EXPECT_EQ(Px(button, 1, 1), 0xFF101010u);
  Frame(112, 112);
  EXPECT_EQ(Px(button, 1, 1), 0xFF202020u);
  Frame(112, 112, true);
  EXPECT_EQ(Px(button, 1, 1), 0xFF303030u);
  Frame(112, 112, false, true);
  EXPECT_EQ(Clicks(*b.host), (std::vector<Msg>{{button, 6, 77, 9, 0, 0}}));
  // Disabled without a disabled face: the state's face, no clicks.
  button->m_disabled = 1;
  button->SetState(0);
  Click(112, 112);
  EXPECT_EQ(Px(button, 1, 1), 0xFF101010u);
  EXPECT_EQ(Clicks(*b.host).size(), 1u);
  // A marker state names no face: nothing is drawn over the old pixels.
  button->m_disabled = 0;
  button->SetState(3);
  Frame(300, 300);
  EXPECT_EQ(Px(button, 1, 1), 0xFF101010u);
}

TEST_F(ButtonTest, BitmapButton2SendsItsOwnCodes) {
  Bench b = MakeBench(*this, mgr, 5, new UIBitmapButton2());
  Frame(120, 115, false, false, true);  // right press: 101, state unchanged
  EXPECT_EQ(Clicks(*b.host, 101), (std::vector<Msg>{{b.button, 101, 77, 0, 0, 0}}));
  EXPECT_EQ(b.button->m_state, 1);
  Frame(120, 115, false, false, false, true);  // right release without capture: nothing
  EXPECT_EQ(Clicks(*b.host, 101).size(), 1u);
  Click(120, 115);
  EXPECT_EQ(Clicks(*b.host, 100), (std::vector<Msg>{{b.button, 100, 77, 0, 0, 0}}));
  EXPECT_TRUE(Clicks(*b.host, 6).empty());
}

TEST_F(ButtonTest, TextButtonSizesAndReportsClicksAs98And99) {
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* text = new UITextButton();
  host->AddChild(text);
  text->SetText("abc", 0x123456, 0, 12, false, false);
  EXPECT_EQ(text->m_w, 30);
  EXPECT_EQ(text->m_h, 14);
  text->SetText("abc", 0x123456, 0, 12, true, false);
  EXPECT_EQ(text->m_w, 34);
  text->SetText("abc", 0x123456, 0, 12, false, true);
  text->Move(10, 10);
  text->m_id = 44;
  text->m_textDataValue = 6;
  text->SetWidthEllipsis(100, 14);  // wide enough: the text size
  EXPECT_EQ(text->m_w, 20);
  EXPECT_EQ(text->m_shownText, "abc");

  Frame(112, 112, true);
  Frame(300, 300);
  Frame(300, 300, false, true);
  EXPECT_TRUE(host->msgs.empty());
  Click(112, 112);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{text, 98, 44, 6, 0, 0}}));
  host->msgs.clear();
  Frame(112, 112, false, false, true);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{text, 99, 44, 6, 0, 0}}));
  // The underline in the current colour.
  EXPECT_EQ(Px(text, 0, text->m_h - 1), GdiToArgb(0x123456));
}

TEST_F(ButtonTest, TreeNodeButtonReportsPressReleaseAndHover) {
  Host* host = MakeHost(5, 100, 100, 200, 100);
  auto* node = new UITVTextButton();
  host->AddChild(node);
  node->SetText("node");
  node->Move(10, 10);
  int record = 0;
  node->SetNode(&record);
  const auto n = reinterpret_cast<intptr_t>(&record);
  Frame(112, 112);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{node, 108, n, 0, 0, 0}}));
  host->msgs.clear();
  Frame(112, 112, true);
  Frame(113, 112, false, true);
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{node, 107, n, 0, 0, 0}, {node, 98, n, 3, 2, 0}}));
  host->msgs.clear();
  node->OnLBtnUp(1, 1);  // a release that began elsewhere
  EXPECT_EQ(host->msgs, (std::vector<Msg>{{node, 109, n, 0, 0, 0}}));
  node->m_background = node->m_highlight = 1;
  Frame(300, 300);
  EXPECT_EQ(node->m_background, 0);
  EXPECT_EQ(node->m_highlight, 0);
}

TEST_F(ButtonTest, BmpTextButtonDrawsTheCaptionOverTheStateBitmap) {
  WriteUiBitmap("t0.bmp", 40, 20, 0xFF505050);
  WriteUiBitmap("t3.bmp", 40, 20, 0xFF606060);
  auto* button = new UIBmpTextButton();
  const std::string ui = kUiFolder;
  button->SetBitmapName((ui + "t0.bmp").c_str(), 0);
  button->SetBitmapName((ui + "t3.bmp").c_str(), 3);
  MakeBench(*this, mgr, 5, button);
  Frame(300, 300);
  EXPECT_EQ(Px(button, 1, 1), 0xFF505050u);
  EXPECT_TRUE(engine.log.empty());  // no caption: only the bitmap
  button->m_bmpCaption = "go";
  button->m_disabled = 1;
  button->Invalidate();
  Frame(300, 300);
  EXPECT_EQ(Px(button, 1, 1), 0xFF606060u);
  ASSERT_EQ(engine.log.size(), 2u);
  EXPECT_EQ(engine.log[0].colour, 0xE2E2E2u);  // the disabled look
  EXPECT_EQ(engine.log[1].colour, 0x6F6F6Fu);
  EXPECT_EQ(engine.log[1].x, engine.log[0].x + 1);
}

TEST_F(ButtonTest, SkipButtonIsBlackWithABoldCaptionLitOnHover) {
  Bench b = MakeBench(*this, mgr, 5, new UISkipButton());
  Frame(300, 300);
  EXPECT_EQ(Px(b.button, 0, 0), 0xFF000000u);
  ASSERT_FALSE(engine.log.empty());
  EXPECT_EQ(engine.log.back().text, "SKIP>");
  EXPECT_EQ(engine.log.back().colour, 0xFFFFFFu);
  EXPECT_TRUE(engine.log.back().font.bold);
  EXPECT_EQ(engine.log.back().x, 10);  // (40 - 30) / 2 + 5
  Frame(120, 115);
  EXPECT_EQ(engine.log.back().colour, 0x4EC7FFu);
}

class RecordingNavi : public UINaviOriginSink {
 public:
  void SetOrigin(const std::string& map, int x, int y) override {
    calls.push_back(map + " " + std::to_string(x) + "," + std::to_string(y));
  }
  std::vector<std::string> calls;
};

TEST_F(ButtonTest, NaviLinkPressSetsTheOriginFromItsPayload) {
  RecordingNavi navi;
  UIControlsHost host;
  host.navi = &navi;
  SetUIControlsHost(host);
  Host* window = MakeHost(5, 100, 100, 200, 100);
  auto* link = new UINaviLinkButton();
  window->AddChild(link);
  link->SetText("<harbor 10,99>", 0x82F2E1, 0, 12, false, false);
  link->Move(0, 0);
  const struct {
    const char* payload;
    const char* expected;  // null: nothing
  } cases[] = {
      {"<NAVIL>harbor0a1B</NAVIL>", "harbor 10,99"},
      {"harbor0a1B</NAVIL>", "harbor 10,99"},
      {"<NAVIL>0a1B</NAVIL>", nullptr},  // no map name
      {"<NAVIL>harbor0a1B", nullptr},    // no end tag
      {"a1B</NAVIL>", nullptr},          // fewer than four characters: no position
      {"</NAVIL>", nullptr},
  };
  for (const auto& c : cases) {
    navi.calls.clear();
    link->SetPayload(c.payload);
    Frame(103, 103, true);
    Frame(103, 103, false, true);
    EXPECT_EQ(navi.calls, c.expected ? std::vector<std::string>{c.expected} : std::vector<std::string>{}) << c.payload;
    EXPECT_EQ(mgr->GetCapture(), nullptr);
    EXPECT_TRUE(window->msgs.empty());  // no capture, so the release sends nothing
  }
}

}  // namespace
}  // namespace ctest
