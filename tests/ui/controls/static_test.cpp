#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode_host.h"
#include "controls_harness.h"
#include "platform/codepage.h"
#include "resource/bitmap_res.h"
#include "tools/picture_writer.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/resizer.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/static_item.h"
#include "ui/controls/static_text.h"
#include "ui/ui_surface.h"

namespace ctest {
namespace {

using StaticTest = ControlsTest;

uint32_t Px(const UIWindow* w, int x, int y) { return w->m_surface->GetPixel(x, y); }
std::string Ui(const char* file) { return std::string(kUiFolder) + file; }

// A host that also logs the mouse events its children hand on.
class MouseHost : public Host {
 public:
  void OnLBtnDown(int x, int y) override { events.push_back("ldown " + Pt(x, y)); }
  void OnLBtnDblClk(int x, int y) override { events.push_back("ldbl " + Pt(x, y)); }
  void OnMouseMove(int x, int y) override { events.push_back("move " + Pt(x, y)); }
  void OnMouseHover(int x, int y) override { events.push_back("hover " + Pt(x, y)); }
  void OnLBtnUp(int x, int y) override { events.push_back("lup " + Pt(x, y)); }
  void OnRBtnDown(int x, int y) override { events.push_back("rdown " + Pt(x, y)); }
  void OnRBtnUp(int x, int y) override { events.push_back("rup " + Pt(x, y)); }
  void OnWheel(int delta) override { events.push_back("wheel " + std::to_string(delta)); }
  void ClampPos() override { events.push_back("clamp"); }
  static std::string Pt(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
  std::vector<std::string> events;
};

MouseHost* MakeMouseHost(UIWindowMgr* mgr) {
  auto* host = new MouseHost();
  host->Create(300, 200);
  host->Move(100, 100);
  mgr->AddWindow(host);
  return host;
}

struct Tips {
  std::vector<std::string> texts;
  std::vector<std::pair<int, int>> points;
};
ModeHost TipHost(Tips& tips) {
  ModeHost host;
  host.showBalloon = [&tips](UITransBalloonText* b, const std::string& text, int x, int y, uint32_t, int) {
    tips.texts.push_back(text);
    tips.points.emplace_back(x, y);
    return b;
  };
  return host;
}

TEST_F(StaticTest, EllipsisShortensOnlyWhatIsWiderThanTheControl) {
  struct Case {
    int width;
    std::string text, shown;
    bool truncated;
  };
  const std::string ga = Cp("가"), na = Cp("나"), da = Cp("다");
  const Case cases[] = {
      {48, "abcdefgh", "abcdefgh", false},  // exactly as wide: kept
      {30, "abcdefgh", "ab...", true},
      {10, "abcdef", "a...", true},          // a one-byte first character stays, still too wide
      {30, ga + na + da, ga + "...", true},  // double-byte characters go two bytes at a time
      {20, ga + na + da, "...", true},       // a double-byte first character goes as well
      {10, ga + na, "...", true},            // and "..." stays even when it is too wide itself
      {30, "abc" + ga + "A", "ab...", true},
      {23, "\xB0\x41\xB0\x41", "...", true},  // an ASCII trail byte goes with its lead byte
      {40, "\x81\x41\x81\x41\x81\x41\x81\x41\x81\x41", "\x81\x41...", true},
  };
  for (const Case& c : cases) {
    UIStaticText text;
    text.Create(c.width, 15);
    text.SetTextEllipsis(c.text.c_str());
    EXPECT_EQ(text.m_text, c.shown) << c.text;
    EXPECT_EQ(text.m_fullText, c.text);
    EXPECT_EQ(text.m_truncated != 0, c.truncated) << c.text;
  }
  UIStaticText notCreated;
  notCreated.SetTextEllipsis("a very long text indeed");
  EXPECT_EQ(notCreated.m_text, "a very long text indeed");
  EXPECT_EQ(notCreated.m_truncated, 0);
}

TEST_F(StaticTest, EllipsisCutsWholeCharactersInEveryCodePage) {
  // One character of each supported code page whose bytes the old cut split:
  // double-byte characters with an ASCII trail byte, and high single bytes.
  struct Case {
    int codePage;
    std::string character;
  };
  const Case cases[] = {
      {949, "\x81\x41"}, {949, "\xB0\xA1"}, {936, "\x81\x41"}, {950, "\xA4\x41"}, {932, "\x83\x41"},
      {874, "\xA1"},     {1250, "\xC0"},    {1251, "\xC0"},    {1252, "\xE9"},    {1253, "\xC1"},
      {1254, "\xD0"},    {1255, "\xE0"},    {1256, "\xC7"},    {1257, "\xC0"},    {1258, "\xC0"},
  };
  const int serviceCodePage = plat::GetServiceCodePage();
  for (const Case& c : cases) {
    plat::SetServiceCodePage(c.codePage);
    std::string full;
    for (int i = 0; i < 5; ++i) full += c.character + "A" + c.character;
    for (int width = 8; width <= 80; width += 4) {
      SCOPED_TRACE(testing::Message() << c.codePage << " width " << width);
      UIStaticText text;
      text.Create(width, 15);
      text.SetTextEllipsis(full.c_str());
      ASSERT_EQ(text.m_truncated, 1);
      ASSERT_GE(text.m_text.size(), 3u);
      const std::string kept = text.m_text.substr(0, text.m_text.size() - 3);
      EXPECT_EQ(text.m_text.substr(kept.size()), "...");
      // Only a one-byte first character can stay when nothing else fits.
      if (c.character.size() == 1) {
        ASSERT_FALSE(kept.empty());
      }
      EXPECT_EQ(full.compare(0, kept.size(), kept), 0);
      // Each group is character, "A", character: the kept bytes end at a group
      // boundary, after its first character or after its "A".
      const size_t group = c.character.size() * 2 + 1, into = kept.size() % group;
      EXPECT_TRUE(into == 0 || into == c.character.size() || into == c.character.size() + 1) << kept.size();
    }
  }
  plat::SetServiceCodePage(serviceCodePage);
}

TEST_F(StaticTest, WideEllipsisAndFittingSetters) {
  UIStaticText text;
  text.Create(30, 15);
  const std::string ga = Cp("가"), na = Cp("나"), da = Cp("다");
  text.SetTextEllipsisWide((ga + na + da).c_str());
  EXPECT_EQ(text.m_truncated, 1);
  EXPECT_LE(UIWindow::GetTextWidth(text.m_text, 0, 0, 12, false), 30);
  EXPECT_EQ(text.m_text.substr(text.m_text.size() - 3), "...");
  text.SetTextEllipsisWide("abcd");
  EXPECT_EQ(text.m_text, "abcd");
  EXPECT_EQ(text.m_truncated, 0);

  // Fit: a narrow text sets the width; a wide one is shortened instead.
  text.SetFont(3, 20, true);
  text.SetTextFit("abc", 1);
  EXPECT_EQ(text.m_w, 18);
  EXPECT_EQ(text.m_outline, 1);
  text.SetTextFit("abcdefgh", 0);
  EXPECT_EQ(text.m_w, 18);
  EXPECT_EQ(text.m_text, "a...");
  EXPECT_EQ(text.m_fullText, "abcdefgh");

  text.SetTextAutoWidth("abcdefgh");
  EXPECT_EQ(text.m_w, 50);
  EXPECT_EQ(text.m_truncated, 0);
  text.SetNumber(-42);
  EXPECT_EQ(text.m_text, "-42");
  text.SetText(nullptr, 0);
  EXPECT_EQ(text.m_text, "");
}

TEST_F(StaticTest, DrawsShadowOutlineThenText) {
  MouseHost* host = MakeMouseHost(mgr);
  auto* text = Add(host, 10, 10, 80, 15, new UIStaticText());
  text->SetFont(2, 14, true);
  text->SetTextColor(0x11, 0x22, 0x33);
  text->m_shadow = 1;
  text->SetText("hi", 1);
  engine.log.clear();
  Frame(500, 500);
  ASSERT_EQ(engine.log.size(), 5u);
  const std::pair<int, int> at[] = {{1, 1}, {-1, 0}, {1, 0}, {0, 1}, {0, 0}};
  const uint32_t colours[] = {0xFFFFFF, 0x969696, 0x969696, 0x969696, 0x332211};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(std::make_pair(engine.log[i].x, engine.log[i].y), at[i]) << i;
    EXPECT_EQ(engine.log[i].colour, colours[i]) << i;
    EXPECT_EQ(engine.log[i].font.face, 2);
    EXPECT_EQ(engine.log[i].font.bold, i == 4) << i;
  }
}

TEST_F(StaticTest, LabelsAndPicturesHandTheMouseToTheParent) {
  Tips tips;
  SetModeHost(TipHost(tips));
  MouseHost* host = MakeMouseHost(mgr);
  auto* text = Add(host, 10, 20, 30, 15, new UIStaticText());
  text->SetTextEllipsis("a long label");
  Frame(115, 125);
  Frame(115, 125, true);
  Frame(115, 125, false, true);
  Frame(115, 125, false, false, true);
  Frame(115, 125, false, false, false, true, 120);
  for (const char* e : {"ldown 15,25", "lup 15,25", "rdown 15,25", "rup 15,25", "wheel 120"})
    EXPECT_NE(std::find(host->events.begin(), host->events.end(), e), host->events.end()) << e;
  EXPECT_NE(std::find(host->events.begin(), host->events.end(), "move 15,25"), host->events.end());
  // A truncated label shows its full text at its point (-6, -4).
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.texts.back(), "a long label");
  EXPECT_EQ(tips.points.back(), std::make_pair(104, 116));

  // A picture forwards moves without its own tooltip; its hover goes to the
  // parent only with the pass-hover flag, unconverted.
  WriteUiBitmap("pic.bmp", 20, 10, 0xFF123456);
  auto* pic = new UIStaticBitmap();
  pic->SetBitmap(Ui("pic.bmp").c_str());
  EXPECT_EQ(pic->m_w, 20);
  EXPECT_EQ(pic->m_h, 10);
  Add(host, 100, 100, pic->m_w, pic->m_h, pic);
  pic->SetToolTip("pic tip");
  host->events.clear();
  tips.texts.clear();
  for (int i = 0; i < 3; ++i) Frame(205, 205);
  EXPECT_NE(std::find(host->events.begin(), host->events.end(), "move 105,105"), host->events.end());
  EXPECT_EQ(std::find(host->events.begin(), host->events.end(), "hover 5,5"), host->events.end());
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.points.back(), std::make_pair(200, 180));
  pic->m_passHover = 1;
  Frame(206, 205);
  for (int i = 0; i < 3; ++i) Frame(206, 205);
  EXPECT_NE(std::find(host->events.begin(), host->events.end(), "hover 6,5"), host->events.end());
  SetModeHost(ModeHost{});
}

TEST_F(StaticTest, StaticBitmapDrawsByState) {
  WriteUiBitmap("pic.bmp", 20, 10, 0xFF123456);
  Host* host = MakeHost(5, 0, 0, 100, 100);
  auto* pic = new UIStaticBitmap();
  pic->SetBitmap(Ui("pic.bmp").c_str());
  Add(host, 0, 0, pic->m_w, pic->m_h, pic);
  Frame(500, 500);
  EXPECT_EQ(Px(pic, 3, 3), 0xFF123456u);
  pic->m_state = 1;
  pic->Invalidate();
  Frame(500, 500);
  EXPECT_EQ(Px(pic, 3, 3), kColorKey);
  pic->m_state = 0;
  pic->Invalidate();
  Frame(500, 500);
  pic->m_state = 2;  // the surface keeps what it held
  pic->m_surface->SetPixel(3, 3, 0xFF000001);
  pic->Invalidate();
  Frame(500, 500);
  EXPECT_EQ(Px(pic, 3, 3), 0xFF000001u);

  auto* missing = new UIStaticBitmap();
  missing->SetBitmap(Ui("none.bmp").c_str());  // size unchanged
  EXPECT_EQ(missing->m_w, 0);
  delete missing;
}

TEST_F(StaticTest, SlotBitmapReportsPressesAndItsAddButton) {
  WriteUiBitmap("select_character/btn_add_out.bmp", 20, 10, 0xFF000011);
  WriteUiBitmap("select_character/btn_add_over.bmp", 20, 10, 0xFF000022);
  WriteUiBitmap("select_character/btn_add_press.bmp", 22, 12, 0xFF000033);
  Host* host = MakeHost(5, 100, 100, 300, 200);
  auto* slot = new UISlotBitmap(3, 1);
  slot->m_id = 44;
  Add(host, 0, 0, 100, 50, slot);
  ASSERT_NE(slot->m_addButton, nullptr);
  EXPECT_EQ(slot->m_addButton->m_id, kSlotAddButtonId);
  EXPECT_EQ(slot->m_addButton->m_w, 22);
  EXPECT_EQ(slot->m_addButton->m_x, 39);  // (100 - 22) x 0.5
  EXPECT_EQ(slot->m_addButton->m_y, 19);

  Click(105, 105);  // on the slot, outside the button
  ASSERT_EQ(host->msgs.size(), 2u);
  EXPECT_EQ(host->msgs[0], (Msg{slot, 13, 3, 0, 0, 0}));
  EXPECT_EQ(host->msgs[1], (Msg{slot, 6, 44, 0, 0, 0}));
  host->msgs.clear();
  Frame(105, 105, false, false, true);
  ASSERT_EQ(host->msgs.size(), 2u);
  EXPECT_EQ(host->msgs[1], (Msg{slot, 6, 44, 203, 0, 0}));
  host->msgs.clear();
  slot->OnLBtnDblClk(5, 5);
  EXPECT_EQ(host->msgs.back(), (Msg{slot, 6, 161, 0, 0, 0}));
  host->msgs.clear();
  Frame(150, 125, false, false, false, true);
  Click(150, 125);  // the add button
  ASSERT_EQ(host->msgs.size(), 1u);
  EXPECT_EQ(host->msgs[0], (Msg{slot, 6, 180, 3, 0, 0}));

  EXPECT_EQ(slot->SendMsg(host, 13, 1, 0, 0, 0), 0);
  EXPECT_EQ(slot->m_state, 1);
  slot->SendMsg(host, 6, 99, 0, 0, 0);  // other button ids: ignored
  EXPECT_EQ(host->msgs.size(), 1u);
  slot->SendMsg(nullptr, 1, 0, 0, 0, 0);  // Escape goes up
  EXPECT_EQ(host->msgs.back().message, 1);

  auto* plain = new UISlotBitmap(4);
  Add(host, 0, 100, 50, 50, plain);
  EXPECT_EQ(plain->m_addButton, nullptr);
  EXPECT_TRUE(plain->m_children.empty());
}

TEST_F(StaticTest, ResizeGripReportsTheSizeAtEveryMove) {
  struct Case {
    int type;
    int w, h;  // from 200 x 100, dragged 10 left and 5 up
  };
  const Case cases[] = {{0, 210, 100}, {1, 190, 100}, {2, 200, 105}, {3, 200, 95}, {4, 210, 105},
                        {5, 190, 105}, {6, 210, 95},  {7, 190, 95},  {9, 200, 100}};
  for (const Case& c : cases) {
    MouseHost* host = MakeMouseHost(mgr);
    host->Resize(200, 100);
    auto* grip = Add(host, 180, 80, 16, 16, new UIResizer());
    grip->SetResizeType(c.type);
    Frame(285, 185);
    Frame(285, 185, true);
    EXPECT_EQ(mgr->GetCapture(), grip);
    Frame(275, 180);
    ASSERT_FALSE(host->msgs.empty()) << c.type;
    EXPECT_EQ(host->msgs.back(), (Msg{grip, 14, c.type, c.w, c.h, 0})) << c.type;
    EXPECT_EQ(mode.GetCursorType(), 2);
    Frame(275, 180, false, true);
    EXPECT_EQ(mgr->GetCapture(), nullptr);
    EXPECT_EQ(host->events.back(), "clamp");
    const size_t sent = host->msgs.size();
    Frame(270, 170);  // no drag: nothing
    EXPECT_EQ(host->msgs.size(), sent);
    mgr->DeleteAllWindows();
  }
}

TEST_F(StaticTest, ResizeGripDrawsItsBitmapOrAStrip) {
  Host* host = MakeHost(5, 0, 0, 100, 100);
  auto* grip = Add(host, 0, 0, 10, 6, new UIResizer());
  grip->SetColors(0x0000FF, 0x00FF00);
  Frame(500, 500);
  EXPECT_EQ(Px(grip, 0, 1), GdiToArgb(0x0000FF));
  EXPECT_EQ(Px(grip, 9, 2), GdiToArgb(0x00FF00));
  WriteUiBitmap("btn_resize.bmp", 12, 12, 0xFF0A0B0C);
  grip->SetBitmap(Ui("btn_resize.bmp").c_str());
  EXPECT_EQ(grip->m_w, 12);
  grip->Resize(grip->m_w, grip->m_h);
  Frame(500, 500);
  EXPECT_EQ(Px(grip, 0, 0), 0xFF0A0B0Cu);
}

TEST_F(StaticTest, CaptchaImageDrawsItsPictureKeyed) {
  Tips tips;
  SetModeHost(TipHost(tips));
  Host* host = MakeHost(5, 0, 100, 300, 200);
  auto* image = Add(host, 0, 0, 220, 90, new UICaptchaImage());
  std::vector<uint32_t> pixels(4 * 2, 0xFFFF00FF);
  pixels[0] = 0xFF010203;
  const std::vector<uint8_t> bmp = tools::WriteBmp24(4, 2, pixels);
  ASSERT_TRUE(image->m_picture->LoadBMP(bmp.data(), bmp.size(), false));
  image->m_surface->SetPixel(1, 0, 0xFF777777);
  image->Invalidate();
  Frame(500, 500);
  EXPECT_EQ(Px(image, 0, 0), 0xFF010203u);
  EXPECT_EQ(Px(image, 1, 0), 0xFF777777u);  // magenta skipped
  image->m_toolTip = "type the letters";
  for (int i = 0; i < 3; ++i) Frame(10, 110);
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.points.back(), std::make_pair(0, 80));
  SetModeHost(ModeHost{});
}

TEST_F(StaticTest, StaticItemFallsBackToThePlaceholder) {
  WriteUiBitmap("item/apple_res.bmp", 24, 24, 0xFF00AA00);
  WriteUiBitmap("item/\xEC\x82\xAC\xEA\xB3\xBC.bmp", 20, 20, 0xFF0000AA);  // 사과 placeholder
  WriteUiBitmap("collection/big_apple.bmp", 30, 40, 0xFF111111);
  std::vector<UISlotItem> shown;
  UISlotHost slotHost;
  slotHost.getItemImageName = [](int id, bool identified) {
    return Ui(id == 512 && identified ? "item\\apple_res.bmp" : "item\\unknown.bmp");
  };
  slotHost.getResourceName = [](int id, bool) { return std::string(id == 512 ? "big_apple" : "none"); };
  slotHost.getBaseName = [](int id) { return std::string(id == 512 ? "Apple" : ""); };
  slotHost.showItemInfo = [&](const UISlotItem& item) { shown.push_back(item); };
  SetUISlotHost(slotHost);
  Tips tips;
  SetModeHost(TipHost(tips));

  Host* host = MakeHost(5, 100, 100, 300, 200);
  auto* item = new UIStaticItem();
  item->Create(512, 0x101);  // only the low byte counts
  EXPECT_EQ(item->m_w, 24);
  host->AddChild(item);
  auto* unknown = new UIStaticItem();
  UISlotItem record;
  record.itemId = 999;
  unknown->Create(record);
  EXPECT_EQ(unknown->m_w, 20);
  unknown->Move(50, 0);
  host->AddChild(unknown);
  auto* illust = new UIStaticItem_Illust();
  illust->Create(512, 1);
  EXPECT_EQ(illust->m_h, 40);
  illust->Move(100, 0);
  host->AddChild(illust);
  Frame(500, 500);
  EXPECT_EQ(Px(item, 0, 0), 0xFF00AA00u);
  EXPECT_EQ(Px(unknown, 0, 0), 0xFF0000AAu);
  EXPECT_EQ(Px(illust, 0, 0), 0xFF111111u);

  for (int i = 0; i < 3; ++i) Frame(105, 105);
  ASSERT_FALSE(tips.texts.empty());
  EXPECT_EQ(tips.texts.back(), "Apple");
  EXPECT_EQ(tips.points.back(), std::make_pair(100, 80));
  Frame(105, 105, false, false, true);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].itemId, 512);
  tips.texts.clear();
  for (int i = 0; i < 3; ++i) Frame(205, 105);  // the illustration shows no tooltip
  EXPECT_TRUE(tips.texts.empty());
  SetModeHost(ModeHost{});
  SetUISlotHost(UISlotHost{});
}

}  // namespace
}  // namespace ctest
