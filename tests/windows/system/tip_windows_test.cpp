// The tip box (315) and the tip of the day (38) through the real window
// manager: the page arrows and their counter, the search, the start pages,
// the shared open-at-start flag in the registry, the effect icons' movement
// and blinking, the tip ring and the tip of the day's body.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "3dlib/engine_host.h"
#include "3dlib/render_fixture.h"
#include "3dlib/renderer.h"
#include "app/globals.h"
#include "platform/gfx_texture.h"
#include "platform/registry.h"
#include "session/tip_box_store.h"
#include "session/tip_lists.h"
#include "tools/hud_data_writer.h"
#include "ui/controls/check_box.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/list_box.h"
#include "ui/controls/static_text.h"
#include "ui/controls/text_viewer.h"
#include "ui/render_adapters.h"
#include "ui/text_engine.h"
#include "ui/ui_msgs.h"
#include "ui/ui_rp_data.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/tip_box_wnd.h"
#include "windows/system/tip_of_the_day_wnd.h"
#include "windows/windows_fixture.h"

namespace wtest {
namespace {

CTipPage Page(const std::string& title, int listed, std::vector<std::string> texts) {
  CTipPage page;
  page.m_title = title;
  page.m_listed = listed;
  page.m_texts = std::move(texts);
  return page;
}

class TipBox : public WindowsTest {
 protected:
  void SetUp() override {
    WindowsTest::SetUp();
    g_tipBoxStore.m_pages.clear();
    g_showTipsAtStartup = 1;
    // Every texture is found, 10 x 10: the draw's quads can be read.
    SetUITextureLookup([](const std::string&, int* w, int* h) {
      *w = *h = 10;
      return true;
    });
  }
  void TearDown() override {
    SetUITextureLookup(nullptr);
    g_tipBoxStore.m_pages.clear();
    g_showTipsAtStartup = 1;
    WindowsTest::TearDown();
  }
  UITipboxWnd* OpenTips() { return Make<UITipboxWnd>(kWndTipBox); }
  void Push(UIFrameWnd* wnd, int id, intptr_t value = 0) { wnd->SendMsg(nullptr, kMsgButtonClick, id, value); }
  static std::vector<std::string> Viewed(UITextViewer* viewer) { return viewer->m_items; }
  static int QuadsNamed(const UITipboxWnd& wnd, const std::string& part) {
    int n = 0;
    for (const UIRenderQuad& quad : wnd.GetQuads()) n += quad.texture.find(part) != std::string::npos ? 1 : 0;
    return n;
  }
  static uint32_t StoredFlag() {
    auto key = plat::RegKey::Open(plat::RegRoot::LocalMachine, g_programKey);
    uint32_t value = 99;
    if (key) key->GetDword("SHOWTIPSATSTARTUP", value);
    return value;
  }
};

TEST_F(TipBox, TheArrowsWalkTheSubPagesAndTheCounterFollows) {
  g_tipBoxStore.m_pages[5] = Page("Solo", 1, {"only"});
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->GetTitleLabel()->m_text, "Solo");
  EXPECT_EQ(tips->CounterText(), "1/1");
  EXPECT_FALSE(tips->IsRightArrowOn());
  EXPECT_FALSE(tips->IsLeftArrowOn());
  Push(tips, UITipboxWnd::kRightArrowId);
  EXPECT_EQ(tips->CounterText(), "1/1");
  mgr->DeleteAllWindows();

  g_tipBoxStore.m_pages.clear();
  g_tipBoxStore.m_pages[7] = Page("Three", 1, {"first\nline two", "second", "third"});
  tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(Viewed(tips->ShownViewer()), (std::vector<std::string>{"first", "line two"}));
  const char* counters[] = {"2/3", "3/3", "3/3"};
  for (const char* expected : counters) {
    Push(tips, UITipboxWnd::kRightArrowId);
    EXPECT_EQ(tips->CounterText(), expected);
  }
  EXPECT_FALSE(tips->IsRightArrowOn());
  EXPECT_TRUE(tips->IsLeftArrowOn());
  EXPECT_EQ(Viewed(tips->ShownViewer()), std::vector<std::string>{"third"});
  Push(tips, UITipboxWnd::kLeftArrowId);
  Push(tips, UITipboxWnd::kLeftArrowId);
  EXPECT_EQ(tips->CounterText(), "1/3");
  EXPECT_FALSE(tips->IsLeftArrowOn());
  EXPECT_TRUE(tips->IsRightArrowOn());
}

// Any listed page below 1000 can start the book, negative numbers too; the
// search also finds the high ones.
TEST_F(TipBox, HighAndUnlistedPagesAreNeverStartPagesButSearchFindsHighOnes) {
  g_tipBoxStore.m_pages[3] = Page("Shallow water", 1, {"a"});
  g_tipBoxStore.m_pages[4] = Page("Hidden water", 0, {"b"});
  g_tipBoxStore.m_pages[-2] = Page("Negative water", 1, {"c"});
  g_tipBoxStore.m_pages[1200] = Page("Deep water", 1, {"d"});
  for (int run = 0; run < 20; ++run) {
    mgr->DeleteAllWindows();
    UITipboxWnd* tips = OpenTips();
    ASSERT_NE(tips, nullptr);
    std::vector<std::string> listed;
    for (const CTipPage& page : tips->GetPageList()) listed.push_back(page.m_title);
    EXPECT_EQ(listed, (std::vector<std::string>{"Negative water", "Shallow water"}));
    const std::string& title = tips->GetTitleLabel()->m_text;
    EXPECT_TRUE(title == "Negative water" || title == "Shallow water") << title;
  }
  UITipboxWnd* tips = Make<UITipboxWnd>(kWndTipBox);
  tips->GetSearchEdit()->SetText("water");
  Push(tips, UITipboxWnd::kSearchId);
  EXPECT_TRUE(tips->GetResultList()->m_show);
  std::vector<std::string> found;
  for (const CTipPage& page : tips->GetPageList()) found.push_back(page.m_title);
  EXPECT_EQ(found, (std::vector<std::string>{"Negative water", "Shallow water", "Deep water"}));
  EXPECT_EQ(tips->GetResultList()->GetItemCount(), 3);
  EXPECT_EQ(tips->CurrentPage(), nullptr);  // the list covers the page area

  // A double click on the last line opens that page.
  tips->GetResultList()->m_curSel = 2;
  Push(tips, UITipboxWnd::kResultListId);
  EXPECT_FALSE(tips->GetResultList()->m_show);
  EXPECT_EQ(tips->GetTitleLabel()->m_text, "Deep water");
  EXPECT_EQ(tips->CounterText(), "1/1");
}

TEST_F(TipBox, ASearchWithoutResultsShowsTheNoResultsPicture) {
  g_tipBoxStore.m_pages[3] = Page("Fishing", 1, {"a", "b"});
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  tips->GetSearchEdit()->SetText("mining");
  Push(tips, UITipboxWnd::kSearchId);
  EXPECT_TRUE(tips->GetPageList().empty());
  EXPECT_EQ(tips->GetResultList()->GetItemCount(), 0);
  EXPECT_EQ(tips->CounterText(), "");
  EXPECT_FALSE(tips->IsRightArrowOn());
  tips->OnDraw();
  EXPECT_EQ(QuadsNamed(*tips, "img_NoSearchResults.bmp"), 1);
  EXPECT_EQ(QuadsNamed(*tips, "img_loading.bmp"), 0);
  // The arrows stay dead while the list is shown.
  Push(tips, UITipboxWnd::kRightArrowId);
  EXPECT_EQ(tips->CounterText(), "");
}

// Sprite pictures are moved, not cut: kept right of 1 and below 17, and
// pushed back inside 240 x 341.
TEST(TipBoxSprites, SpritePicturesStayInsideThePictureArea) {
  struct Case {
    double cx, cy, scale;
    int w, h, x, y;
  };
  const Case cases[] = {
      {40, 70.3, 1.0, 10, 10, 35, 65},        // fits: centred
      {40, 70.3, 3.0, 40, 60, 1, 17},         // too far up and left
      {200, 283.633, 2.0, 60, 50, 120, 233},  // runs over the right edge
      {120, 280.5, 1.0, 40, 150, 100, 191},   // runs over the bottom
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    UITipboxWnd::SpritePictureSpot(c.cx, c.cy, c.scale, c.w, c.h, &x, &y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.cx << "," << c.cy << " x" << c.scale;
  }
}

// A bitmap picture reaching past the picture area's left and top edges is
// cut there, not squeezed: drawn on the recording device, its quad samples
// only the part of the image inside. The 200 x 160 picture centred on cell
// 1's (40, 70.3) starts 61 pixels left of x 1 and 26.7 above y 17.
TEST_F(TipBox, ABitmapPictureIsCutToThePictureArea) {
  RecordingRenderer renderer(800, 600);
  UIRenderAdapters adapters;
  adapters.Install(mgr);
  SetUITextEngine(&engine);  // the fake's widths place the counters
  const C3dEngineHost savedHost = g_3dHost;
  g_3dHost.loadPicture = [](const char* path, CTexPicture* out) {
    static const std::vector<uint32_t> pixels(200 * 160, 0xFF336699u);
    if (std::string_view(path).find("tip_picture") == std::string_view::npos) return false;
    out->width = 200;
    out->height = 160;
    out->pixels = pixels.data();
    return true;
  };
  g_3dHost.unloadPicture = [](const char*) {};

  CTipPage page = Page("Pictured", 1, {"text"});
  page.m_text2 = UiPath("tipbox\\tip_picture");
  page.m_imageX = 1;
  page.m_imageY = 100;
  g_tipBoxStore.m_pages[9] = page;
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  renderer.m_device->ClearLog();
  mgr->Render();

  const UIRenderQuad* picture = nullptr;
  for (const UIRenderQuad& quad : tips->GetQuads())
    if (quad.texture.find("tip_picture") != std::string::npos) picture = &quad;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ((std::array<int, 4>{picture->x, picture->y, picture->width, picture->height}),
            (std::array<int, 4>{1, 17, 139, 134}));

  // The draw of that quad: its corners at (1, 17) and (140, 151) sample from
  // (61, 26) to the image's far corner (200, 160).
  bool found = false;
  for (const auto& draw : renderer.m_device->Draws()) {
    std::vector<D3DTLVERTEX> v(draw.vertices.size() / sizeof(D3DTLVERTEX));
    std::memcpy(v.data(), draw.vertices.data(), v.size() * sizeof(D3DTLVERTEX));
    if (v.empty() || v[0].sx != 1 || v[0].sy != 17 || !draw.textures[0]) continue;
    found = true;
    const float tw = static_cast<float>(draw.textures[0]->Width()), th = static_cast<float>(draw.textures[0]->Height());
    for (const D3DTLVERTEX& corner : v) {
      SCOPED_TRACE(std::to_string(corner.sx) + "," + std::to_string(corner.sy));
      EXPECT_FLOAT_EQ(corner.tu, corner.sx == 1 ? 61 / tw : 200 / tw);
      EXPECT_FLOAT_EQ(corner.tv, corner.sy == 17 ? 26 / th : 160 / th);
      EXPECT_TRUE(corner.sx == 1 || corner.sx == 140);
      EXPECT_TRUE(corner.sy == 17 || corner.sy == 151);
    }
  }
  EXPECT_TRUE(found);

  // Other cells, those outside the grid too, centre the picture by the same
  // rule: cell 0 on (-40, 70.3), cell 5 on (120, 176.97), cell 9 on
  // (200, 283.63).
  const struct {
    int cell;
    std::array<int, 4> rect;
  } cells[] = {{0, {1, 17, 59, 134}}, {5, {20, 96, 200, 160}}, {9, {100, 203, 200, 160}}};
  for (const auto& c : cells) {
    SCOPED_TRACE(c.cell);
    mgr->DeleteAllWindows();
    g_tipBoxStore.m_pages[9].m_imageX = c.cell;
    UITipboxWnd* again = OpenTips();
    ASSERT_NE(again, nullptr);
    mgr->Render();
    const UIRenderQuad* placed = nullptr;
    for (const UIRenderQuad& quad : again->GetQuads())
      if (quad.texture.find("tip_picture") != std::string::npos) placed = &quad;
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ((std::array<int, 4>{placed->x, placed->y, placed->width, placed->height}), c.rect);
  }

  mgr->DeleteAllWindows();
  adapters.Uninstall();
  SetUITextEngine(&engine);
  g_3dHost = savedHost;
}

TEST_F(TipBox, ShowPageNarrowsToThatPageAndIgnoresUnknownNumbers) {
  g_tipBoxStore.m_pages[3] = Page("Fishing", 1, {"a"});
  g_tipBoxStore.m_pages[1500] = Page("Event", 1, {"e1", "e2"});
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  tips->ShowPage(77);
  EXPECT_EQ(tips->GetTitleLabel()->m_text, "Fishing");
  tips->ShowPage(1500);
  EXPECT_EQ(tips->GetTitleLabel()->m_text, "Event");
  EXPECT_EQ(tips->CounterText(), "1/2");
  EXPECT_TRUE(tips->IsRightArrowOn());
  EXPECT_EQ(Viewed(tips->ShownViewer()), std::vector<std::string>{"e1"});
}

TEST_F(TipBox, UntickingIsStoredAndSharedWithTheTipOfTheDay) {
  g_tipBoxStore.m_pages[3] = Page("Fishing", 1, {"a"});
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  EXPECT_EQ(tips->GetShowAtStartup(), 1);
  Push(tips, UITipboxWnd::kCheckId, 0);
  EXPECT_EQ(g_showTipsAtStartup, 0);
  EXPECT_EQ(StoredFlag(), 0u);
  auto* daily = Make<UITipOfTheDayWnd>(kWndTipOfTheDay);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->GetShowAtStartup(), 0);
  UICheckBox* box = nullptr;
  for (UIWindow* child : daily->m_children)
    if (child->m_id == 190) box = dynamic_cast<UICheckBox*>(child);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->GetCheck(), 0);
  daily->SendMsg(nullptr, kMsgButtonClick, 190, 1);
  EXPECT_EQ(StoredFlag(), 1u);
  EXPECT_EQ(g_showTipsAtStartup, 1);
}

TEST_F(TipBox, EffectIconsSlideOverTheirDurationAndBlinkInTheSecondHalf) {
  CTipPage page = Page("Moving", 1, {"a"});
  CTipPageImage slide;
  slide.m_value1 = 2;
  slide.m_startX = 100;
  slide.m_startY = 50;
  slide.m_moveX = 40;
  slide.m_periodSeconds = 2.0f;
  CTipPageImage blink;
  blink.m_value1 = 3;
  blink.m_value2 = 1;
  blink.m_startX = 10;
  blink.m_startY = 20;
  page.m_images = {slide, blink};
  g_tipBoxStore.m_pages[3] = page;
  UITipboxWnd* tips = OpenTips();
  ASSERT_NE(tips, nullptr);
  ASSERT_EQ(tips->GetMovingIcons().size(), 2u);

  struct Step {
    uint32_t advance;
    float x;
    bool blinkShown;
  };
  // The slide is at (120, 50) one second in and back at (100, 50) after two;
  // the blinking icon shows only in the second half of each second.
  const Step steps[] = {{0, 100, false},  {499, 100 + 40 * 499 / 2000.0f, false},
                        {501, 120, true}, {499, 129.98f, false},
                        {1, 130, true},   {500, 100, true},
                        {1000, 120, true}};
  for (const Step& step : steps) {
    clock->Advance(step.advance);
    tips->OnProcess();
    tips->OnDraw();
    SCOPED_TRACE(step.advance);
    EXPECT_NEAR(tips->GetMovingIcons()[0].x, step.x, 0.01);
    EXPECT_EQ(tips->GetMovingIcons()[0].y, 50.0f);
    EXPECT_EQ(QuadsNamed(*tips, "ico_effect3.bmp"), step.blinkShown ? 1 : 0);
    EXPECT_EQ(QuadsNamed(*tips, "ico_effect2.bmp"), 1);
  }
}

class TipOfTheDay : public TipBox {
 protected:
  void SetUp() override {
    TipBox::SetUp();
    g_tipOfTheDay.m_loaded = 1;
    g_tipOfTheDay.m_tips.clear();
  }
  void TearDown() override {
    g_tipOfTheDay.m_loaded = 0;
    g_tipOfTheDay.m_tips.clear();
    TipBox::TearDown();
  }
};

TEST_F(TipOfTheDay, WithoutTipsTheViewerStaysEmpty) {
  auto* daily = Make<UITipOfTheDayWnd>(kWndTipOfTheDay);
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->GetViewer()->GetItemCount(), 0);
  Push(daily, 195);
  Push(daily, 223);
  EXPECT_EQ(daily->GetViewer()->GetItemCount(), 0);
}

TEST_F(TipOfTheDay, BackAndNextGoRoundTheRing) {
  g_tipOfTheDay.m_tips = {{"zero"}, {"one"}, {"two", "more"}};
  auto* daily = Make<UITipOfTheDayWnd>(kWndTipOfTheDay);
  ASSERT_NE(daily, nullptr);
  while (daily->GetIndex() != 2) Push(daily, 195);
  EXPECT_EQ(Viewed(daily->GetViewer()).back(), "more");
  Push(daily, 195);
  EXPECT_EQ(daily->GetIndex(), 0);
  EXPECT_EQ(Viewed(daily->GetViewer()).back(), "zero");
  daily->SendMsg(nullptr, kMsgEnter);  // Enter is back
  EXPECT_EQ(daily->GetIndex(), 2);
  Push(daily, 178);
  Frame(0, 0);
  EXPECT_EQ(mgr->GetWindow(kWndTipOfTheDay), nullptr);
}

TEST_F(TipOfTheDay, TheBodyHasFourSlotCellsAndAFillBesideThem) {
  auto* daily = Make<UITipOfTheDayWnd>(kWndTipOfTheDay);
  ASSERT_NE(daily, nullptr);
  ASSERT_EQ(std::make_pair(daily->m_w, daily->m_h), std::make_pair(280, 180));
  daily->ClearDC(kColorKey);
  daily->OnDraw();
  const auto rgb = [daily](int x, int y) { return daily->m_surface->GetPixel(x, y) & 0xFFFFFFu; };
  const uint32_t chip = tools::kHudChipBody & 0xFFFFFFu;
  EXPECT_EQ(rgb(72, 17), chip);  // the fill's corners: 192 x 128 from (72, 17)
  EXPECT_EQ(rgb(263, 144), chip);
  EXPECT_EQ(rgb(150, 80), chip);
  EXPECT_NE(rgb(56, 33), chip);   // a slot cell ...
  EXPECT_NE(rgb(56, 129), chip);  // ... the fourth
  EXPECT_EQ(rgb(56, 150), chip);  // and no fifth
}

}  // namespace
}  // namespace wtest
