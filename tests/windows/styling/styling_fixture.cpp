#include "styling/styling_fixture.h"

#include <cstdio>
#include <span>

#include "app/lua_bridge.h"
#include "session/item_table.h"
#include "session/login_records.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "session/sprite_path_builder.h"
#include "tools/session_queries_data_writer.h"
#include "ui/window_ids.h"
#include "windows/styling/my_style_wnd.h"
#include "windows/styling/styling_pages.h"
#include "windows/styling/styling_shop_wnd.h"

namespace wtest {

namespace {

// Ten hair colours at 600 zizu, four hair styles at 600, clothes colours at
// 100, two top headgear and an id no item table knows, a mid headgear with a
// negative price; the second race has its own hair styles (the third takes no
// colour) and clothes colours.
constexpr std::string_view kTables = R"lua(
StylingShopTable = { HeadPalette = {}, HeadStyle = {}, BodyPalette = {} }
for i = 1, 10 do StylingShopTable.HeadPalette[i] = { goods = i, zizu = 600, doram = true } end
for i = 1, 4 do StylingShopTable.HeadStyle[i] = { goods = i, zizu = 600 } end
for i = 1, 3 do StylingShopTable.BodyPalette[i] = { goods = i - 1, zizu = 100 } end
StylingShopTable.DoramHeadStyle = { { goods = 1, zizu = 600, doram = true },
                                    { goods = 2, zizu = 600, doram = true, coloring = false } }
StylingShopTable.DoramBodyPalette = { { goods = 0, zizu = 100, doram = true } }
StylingShopTable.TopAccessory = { { goods = 5001, zizu = 100 }, { goods = 9999, zizu = 1 },
                                  { goods = 5002, zizu = 100, doram = true } }
StylingShopTable.MidAccessory = { { goods = 5003, zizu = -5 } }
StylingShopTable.BottomAccessory = {}
GearPriority = {}
function GetLayerPriority(direction, layer, id)
  local p = GearPriority[layer]
  if p == nil then return -1 end
  return p
end
GarmentBehindIn = -1
function DrawOnTop(robe, sex, job, action, frame) return action ~= GarmentBehindIn end
function OffsetItemPos_GetOffsetForDoram(id, direction, sex) return 0, 0 end
)lua";

// Every layer named after its values: "body<costume>", "head<style>",
// "gear<view>", "robe<id>", palettes "bpal<n>" and "hpal<style>_<colour>".
class NamingBuilder : public ISpritePathBuilder {
 public:
  static std::string Ext(int ext) { return ext == 0 ? ".act" : ".spr"; }
  std::string BuildBodyName(int ext, int, int, int costume) override {
    return "body" + std::to_string(costume) + Ext(ext);
  }
  std::string BuildBodyNameByIndex(int, int, int, int, int) override { return {}; }
  std::string BuildHeadName(int ext, int, int, int* head) override { return "head" + std::to_string(*head) + Ext(ext); }
  std::string BuildAccessoryName(int ext, int, int, int*, int view) override {
    return view > 0 ? "gear" + std::to_string(view) + Ext(ext) : std::string();
  }
  std::string BuildBodyPaletteName(int, int, int palette, int) override { return "bpal" + std::to_string(palette); }
  std::string BuildHeadPaletteName(int head, int, int, int colour) override {
    return "hpal" + std::to_string(head) + "_" + std::to_string(colour);
  }
  std::string BuildImfName(int, int) override { return {}; }
  std::string BuildRobeName(int ext, int, int, int robe, bool) override {
    return "robe" + std::to_string(robe) + Ext(ext);
  }
  std::string BuildShieldName(int, int, int, int) override { return {}; }
  std::string BuildWeaponName(int, int, int, int, int) override { return {}; }
  std::string BuildWeaponGlowName(int, int, int, int, int, int) override { return {}; }
};

NamingBuilder g_builder;

void AddItem(int id, int view, const char* name, const char* res) {
  CItemTableEntry& entry = GetOrAddItemTableEntry(id);
  entry.m_identifiedName = name;
  entry.m_identifiedResName = res;
  entry.m_viewId = view;
}

}  // namespace

void StylingTest::Run(std::string_view source) {
  ASSERT_TRUE(SessionScripts().m_luaBridge->RunBuffer(
      std::span(reinterpret_cast<const uint8_t*>(source.data()), source.size()), "test", true));
}

void StylingTest::SetUp() {
  WindowsTest::SetUp();
  WithoutChatWindow();
  RegisterStandIns({kWndItemInfo});
  mgr->SetScreenSize(1024, 768);
  if (!SessionScripts().m_luaBridge) {
    SessionScripts().m_luaBridge = new CLuaBridge();
    SessionScripts().m_luaBridge->Create();
  }
  Run(tools::StylingShopFunctionsScript());
  Run(kTables);
  SetSpritePathBuilderSource([]() -> ISpritePathBuilder* { return &g_builder; });
  AddItem(kCap, kCapView, "Cap", "cap");
  AddItem(kHat, kHatView, "Hat", "hat");
  AddItem(kGlasses, kGlassesView, "Glasses", "glasses");

  for (const char* tab : {"tab_hair", "tab_accessories", "tab_2ndcostume", "tab_favorite"}) {
    for (const char* suffix : {"_off.bmp", "_off_over.bmp", "_on.bmp"})
      WriteUiBitmap(std::string("styleshop/") + tab + suffix, 30, 40, 0xFF405060);
  }
  for (int i = 1; i <= 10; ++i) {
    char stem[32];
    std::snprintf(stem, sizeof stem, "styleshop/color%02d", i);
    for (const char* suffix : {"_off.bmp", "_off_over.bmp", "_on.bmp"})
      WriteUiBitmap(std::string(stem) + suffix, 20, 16, 0xFF000000u + static_cast<uint32_t>(i));
  }
  for (const char* name : {"btn_buy_out.bmp", "btn_buy_over.bmp", "btn_buy_down.bmp", "btn_buy_disable.bmp"})
    WriteUiBitmap(std::string("styleshop/") + name, 60, 20, 0xFF203040);
  WriteUiBitmap("styleshop/shadow_item_off.bmp", 28, 28, 0xFF808080);
  WriteUiBitmap("styleshop/shadow_item_on.bmp", 28, 28, 0xFFA0A0A0);
  for (const char* res : {"cap", "hat", "glasses"})
    WriteUiBitmap(std::string("item/") + res + ".bmp", 24, 24, 0xFF102030);

  CSessionStatus& status = SessionStatus();
  status.m_job = 0;
  status.SetSex(1);
  status.m_hairStyle = 2;
  status.m_hairColor = 0;
  status.m_charStatus.zizu = 100000;
}

void StylingTest::TearDown() {
  mgr->DeleteAllWindows();
  SetSpritePathBuilderSource(nullptr);
  ClearItemTables();
  WindowsTest::TearDown();
}

UIStylingShopWnd* StylingTest::OpenShop() {
  shop = Make<UIStylingShopWnd>(kWndStylingShop);
  EXPECT_NE(shop, nullptr);
  Draw();
  return shop;
}

UIBasicStylingWnd* StylingTest::HairPage() const {
  return dynamic_cast<UIBasicStylingWnd*>(shop->FindPage(UIStylingShopWnd::kHairTabId));
}
UIAccessoryCusWnd* StylingTest::AccessoryPage() const { return shop->FindAccessoryPage(); }
UIMyStyleWnd* StylingTest::Favourites() const { return shop->m_favourites; }

void StylingTest::ClickTab(int tabId) {
  for (const auto& [button, page] : shop->m_tabs)
    if (button->m_id == tabId) ClickOn(button);
}

}  // namespace wtest
