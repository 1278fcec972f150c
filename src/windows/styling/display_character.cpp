#include "windows/styling/display_character.h"

#include <string>

#include "app/lua_bridge.h"
#include "platform/clock.h"
#include "session/session_ids.h"
#include "session/session_lookups.h"
#include "session/session_name_tables.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "windows/status/frame_helpers.h"
#include "windows/styling/styling_goods.h"
#include "windows/styling/styling_shop_wnd.h"
#include "windows/windows_host.h"

namespace {

const char kShadowOff[] = "styleshop\\shadow_chr_off.bmp";
const char kShadowOn[] = "styleshop\\shadow_chr_on.bmp";
constexpr int kMsgFavouriteStored = 2819;
constexpr int kMsgFavouritesFull = 2817;
constexpr int kHairStyleNoColour = 29, kHairColourNoPalette = 2;

std::string ShopPath(const char* name) { return UiPath(std::string("styleshop\\") + name); }

struct ButtonRow {
  int id, x, y;
  const char *normal, *over, *pressed;
};
constexpr ButtonRow kButtons[] = {
    {UIDisplayCharacter::kHairBackId, 15, 30, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp",
     "arrow_chr_l_upper_over.bmp"},
    {UIDisplayCharacter::kHairForwardId, 95, 30, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp",
     "arrow_chr_r_upper_over.bmp"},
    {UIDisplayCharacter::kClothesBackId, 15, 59, "arrow_chr_l_upper_out.bmp", "arrow_chr_l_upper_over.bmp",
     "arrow_chr_l_upper_over.bmp"},
    {UIDisplayCharacter::kClothesForwardId, 95, 59, "arrow_chr_r_upper_out.bmp", "arrow_chr_r_upper_over.bmp",
     "arrow_chr_r_upper_over.bmp"},
    {UIDisplayCharacter::kFavouriteId, 7, 83, "btn_favorite_off.bmp", "btn_favorite_off_over.bmp",
     "btn_favorite_on.bmp"},
    {UIDisplayCharacter::kResetId, 7, 101, "btn_refresh_out.bmp", "btn_refresh_over.bmp", "btn_refresh_press.bmp"},
    {UIDisplayCharacter::kTurnLeftId, 39, 108, "btn_rotatearrow_l_out.bmp", "btn_rotatearrow_l_over.bmp",
     "btn_rotatearrow_l_press.bmp"},
    {UIDisplayCharacter::kTurnRightId, 60, 108, "btn_rotatearrow_r_out.bmp", "btn_rotatearrow_r_over.bmp",
     "btn_rotatearrow_r_press.bmp"},
};

}  // namespace

UIDisplayCharacter::UIDisplayCharacter(bool noControls) : m_shadowBitmap(kShadowOff), m_noControls(noControls) {}
UIDisplayCharacter::~UIDisplayCharacter() = default;

void UIDisplayCharacter::OnCreate(int width, int height) {
  Resize(width, height);
  m_startTime = plat::GetTickMs();
  if (!m_noControls) CreateButtons();
  ResetToCurrentLook();
  m_shadowX = 32;
  m_shadowY = 76;
}

void UIDisplayCharacter::CreateButtons() {
  for (const ButtonRow& row : kButtons) {
    UIBitmapButton* button =
        MakeBitmapButton(*this, row.id, row.x, row.y, ShopPath(row.normal), ShopPath(row.over), ShopPath(row.pressed));
    if (row.id == kFavouriteId) m_favouriteButton = button;
  }
}

void UIDisplayCharacter::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawUiBitmap(*this, m_shadowX, m_shadowY, UiPath(m_shadowBitmap), false);
  styling::LayerPlacement placement;
  placement.direction = look.direction;
  placement.startTime = m_startTime;
  placement.originX = m_w / 2 + 1;
  placement.originY = m_h - 33;
  const int sex = SessionStatus().GetSex();
  const bool doram = CSessionIds::IsDoramJob(SessionStatus().m_job);
  const StyleLook shown = look;
  placement.extraOffset = [&shown, sex, doram](int layer, int* dx, int* dy) {
    const int views[3] = {shown.mid, shown.top, shown.lower};
    const int view = layer >= styling::kLayerGear1 && layer <= styling::kLayerGear3 ? views[layer - 3] : 0;
    if (doram) {
      int ox = 0, oy = 0;
      CallLuaFunction(SessionScripts().m_luaBridge, "OffsetItemPos_GetOffsetForDoram", "ddd>dd", view, shown.direction,
                      sex, &ox, &oy);
      *dx += ox;
      *dy += oy;
    }
    if (layer == styling::kLayerGear2) {
      if (view == 181 || view == 197) *dy -= 7;
      if (view == 200 && sex == 0) *dy -= 4;
    }
  };
  styling::DrawPlannedLayers(*this, styling::PlanLayers(BuildPicture()), placement, &m_headOffsetX, &m_headOffsetY);
}

styling::CharacterPicture UIDisplayCharacter::BuildPicture() const {
  CSessionNameTables& names = SessionNameTables();
  const int job = SessionStatus().m_job;
  const int sex = SessionStatus().GetSex();
  styling::CharacterPicture picture;
  if (!styling::IsDoramCharacter() && look.garment > 0) {
    picture.act[0] = picture.act[6] = names.GetRobeActName(job, sex, look.garment, false);
    picture.spr[0] = picture.spr[6] = names.GetRobeSprName(job, sex, look.garment, false);
    picture.garmentOnTop = SessionLookups().IsDrawOnTop(look.direction, 0, false);
  }
  picture.act[1] = names.GetBodyActName(job, sex, look.costume);
  picture.spr[1] = names.GetBodySprName(job, sex, look.costume);
  int head = look.hairStyle;
  picture.act[2] = names.GetHeadActName(job, sex, &head);
  picture.spr[2] = names.GetHeadSprName(job, sex, &head);
  const int views[3] = {look.mid, look.top, look.lower};
  for (int i = 0; i < 3; ++i) {
    int gearHead = look.hairStyle;
    picture.act[3 + i] = names.GetAccessoryActName(job, sex, &gearHead, views[i]);
    picture.spr[3 + i] = names.GetAccessorySprName(job, sex, &gearHead, views[i]);
  }
  CSprRes* mohawkSpr = nullptr;
  CActRes* mohawkAct = nullptr;
  if (look.lower > 0 && names.GetMohawkAccessorySprite(look.lower, &mohawkSpr, &mohawkAct)) {
    // That one headgear is drawn as the head itself.
    picture.act[2] = picture.act[5];
    picture.spr[2] = picture.spr[5];
    picture.act[5].clear();
    picture.spr[5].clear();
  }
  // Mid, top and lower headgear answer to the layer codes 4, 3 and 2.
  picture.order = styling::OrderHeadgear({4, 3, 2}, {look.mid, look.top, look.lower});
  if (look.clothesColour != 0)
    picture.bodyPalette = names.GetBodyPaletteName(job, sex, look.clothesColour, look.costume);
  // Hair style 29 shows colour 2 with the sprite's own colours.
  if (look.hairColour != 0 && !(look.hairStyle == kHairStyleNoColour && look.hairColour == kHairColourNoPalette))
    picture.headPalette = names.GetHeadPaletteName(look.hairStyle, job, sex, look.hairColour);
  return picture;
}

void UIDisplayCharacter::CopyLook(const UIDisplayCharacter& other) {
  look = other.look;
  Invalidate();
}

void UIDisplayCharacter::SetLook(int hairStyle, int clothesColour, int hairColour, int top, int mid, int lower,
                                 int garment) {
  look.hairStyle = hairStyle;
  look.clothesColour = clothesColour;
  look.hairColour = hairColour;
  look.top = top;
  look.mid = mid;
  look.lower = lower;
  look.garment = garment;
}

void UIDisplayCharacter::ResetToCurrentLook() {
  look.goods[0] = look.goods[1] = look.goods[2] = 0;
  const styling::CurrentLook now = styling::GetCurrentLook();
  look.garment = now.garment;
  look.hairStyle = now.hairStyle;
  look.costume = now.costume;
  look.hairColour = now.hairColour;
  look.clothesColour = now.clothesColour;
  look.top = now.top;
  look.mid = now.mid;
  look.lower = now.lower;
  const bool doram = styling::IsDoramCharacter();
  FindGoodsPosition(styling::TableName(styling::kPartHairColour, doram), styling::kPartHairColour);
  FindGoodsPosition(styling::TableName(styling::kPartHairStyle, doram), styling::kPartHairStyle);
  FindGoodsPosition(styling::TableName(styling::kPartClothesColour, doram), styling::kPartClothesColour);
}

void UIDisplayCharacter::FindGoodsPosition(const char* table, int kind) {
  if (kind < styling::kPartHairColour || kind > styling::kPartClothesColour) return;
  const int values[3] = {look.hairColour, look.hairStyle, look.clothesColour};
  const int n = styling::GetSizeInTable(table);
  for (int i = 1; i <= n; ++i) {
    if (styling::GetGoods(table, i) == values[kind - 1]) look.goods[static_cast<size_t>(kind - 1)] = i;
  }
  if (kind == styling::kPartClothesColour && look.clothesColour == 0) look.goods[2] = 1;
}

void UIDisplayCharacter::SetFavouriteMark(bool marked) {
  if (!m_favouriteButton) return;
  const UIStylingShopWnd* shop = UIStylingShopWnd::Find();
  if (!shop || !shop->IsFavouritesFull()) m_favouriteButton->SetToolTip("");
  m_favouriteMarked = marked;
  const std::string face = ShopPath(marked ? "btn_favorite_on.bmp" : "btn_favorite_off.bmp");
  for (int state = 0; state < 3; ++state) m_favouriteButton->SetBitmapName(face.c_str(), state);
  m_favouriteButton->Invalidate();
}

void UIDisplayCharacter::SetShadowSelected(bool selected) {
  m_shadowBitmap = selected ? kShadowOn : kShadowOff;
  Invalidate();
}

void UIDisplayCharacter::StoreAsFavourite() {
  if (m_favouriteMarked) return;
  UIStylingShopWnd* shop = UIStylingShopWnd::Find();
  if (shop && shop->AddToFavourites()) {
    ShowWindowsMessageBox(GetMsgStr(kMsgFavouriteStored), kMessageBoxCaption, false, 280, 120);
  } else if (m_favouriteButton) {
    m_favouriteButton->SetToolTip(GetMsgStr(kMsgFavouritesFull));
  }
}

intptr_t UIDisplayCharacter::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgButtonClick) return UIWindow::SendMsg(sender, message, a, b, c, d);
  const bool doram = styling::IsDoramCharacter();
  const char* hairTable = styling::TableName(styling::kPartHairStyle, doram);
  const char* clothesTable = styling::TableName(styling::kPartClothesColour, doram);
  switch (a) {
    case kHairBackId:
      styling::StepGoodsBack(hairTable, &look.goods[1], &look.hairStyle);
      break;
    case kHairForwardId:
      styling::StepGoodsForward(hairTable, &look.goods[1], &look.hairStyle);
      break;
    case kClothesBackId:
      styling::StepGoodsBack(clothesTable, &look.goods[2], &look.clothesColour);
      break;
    case kClothesForwardId:
      styling::StepGoodsForward(clothesTable, &look.goods[2], &look.clothesColour);
      break;
    case kFavouriteId:
      StoreAsFavourite();
      break;
    case kResetId:
      ResetToCurrentLook();
      break;
    case kTurnLeftId:
      look.direction = look.direction == 7 ? 0 : look.direction + 1;
      break;
    case kTurnRightId:
      look.direction = look.direction == 0 ? 7 : look.direction - 1;
      break;
    default:
      break;
  }
  Invalidate();
  if (UIStylingShopWnd* shop = UIStylingShopWnd::Find()) shop->InvalidateAll();
  return 0;
}
