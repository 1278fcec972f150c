#include "windows/equip/preview_equip_wnd.h"

#include <string>
#include <vector>

#include "3dlib/renderer.h"
#include "3dlib/world.h"
#include "session/item_data.h"
#include "session/session_equipment.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/equip/equip_ui.h"
#include "world/character_render.h"
#include "world/mode_services.h"
#include "world/pc.h"

namespace {

constexpr int kMsgTitle = 2960;
constexpr int kMsgReset = 2975;
constexpr int kMountedHeight = 260, kMountedWidth = 280;
constexpr int kPlainWidth = 140, kPlainHeight = 224;
constexpr int kRidingValue = 1;
constexpr float kAdjustW = -5.0f, kAdjustH = 100.0f, kAdjustHMounted = 136.0f;

// Equip location masks of the headgear positions (normal and costume forms).
constexpr int kBottom = 1, kGarment = 4, kTop = 256, kMid = 512;
constexpr int kTopBottom = 257, kMidBottom = 513, kTopMid = 768, kAll = 769;
constexpr int kSlotBottom = 0, kSlotTop = 8, kSlotMid = 9;

// The player character of the running game mode's world, or null.
CPc* Player() {
  CWorld* world = RunningWorld();
  return world ? dynamic_cast<CPc*>(world->m_player) : nullptr;
}

bool HasWorld() { return RunningWorld() != nullptr; }

// A mount shows as the actor's body style: 1 while the player rides, when the
// body is the job's alternate one.
int MountValue(const CPc& player) { return player.m_bodyStyle; }

// A costume location as its normal form; others unchanged.
int NormalMask(int mask) {
  switch (mask) {
    case 4096:
      return kBottom;
    case 8192:
      return kGarment;
    case 1024:
      return kTop;
    case 5120:
      return kTopBottom;
    case 2048:
      return kMid;
    case 6144:
      return kMidBottom;
    case 3072:
      return kTopMid;
    case 7168:
      return kAll;
    default:
      return mask;
  }
}

void AddTitle(UIWindow& wnd, const char* text, int x, int y, int red, int green, int blue) {
  auto* label = new UIStaticText();
  label->Create(UIWindow::GetTextWidth(text, 0, 0, 12, false) + 2, 14);
  label->Move(x, y);
  label->SetText(text, 0);
  label->SetTextColor(red, green, blue);
  wnd.AddChild(label);
}

}  // namespace

// Until a place is saved the record holds none, so the default of the screen applies.
SPreviewEquipWndInfo::SPreviewEquipWndInfo() : UILayoutRecord("PREVIEWEQUIPWNDINFO", WindowLayoutRecord{}) {}

void SPreviewEquipWndInfo::Validate(int sw, int sh) {
  if (rect.x >= 1 && rect.x <= sw - 120 && rect.y >= 1 && rect.y <= sh - 178) return;
  rect.x = (sw - 640) / 2 + 60;
  rect.y = sh * 300 / 480;
}

UIPreviewEquipWnd::UIPreviewEquipWnd() : UIFrameWnd(1) {}
UIPreviewEquipWnd::~UIPreviewEquipWnd() = default;

void UIPreviewEquipWnd::ChooseSize(int* width, int* height) {
  const CPc* player = Player();
  const bool mounted = player && MountValue(*player) != 0;
  *width = mounted ? kMountedWidth : kPlainWidth;
  *height = mounted ? kMountedHeight : kPlainHeight;
}

void UIPreviewEquipWnd::OnCreate(int width, int height) { Build(width, height); }

void UIPreviewEquipWnd::Build(int width, int height) {
  if (Player()) {
    m_renderer = std::make_unique<CCharacterRender>(width, height);
    ResetToPlayer();
  }
  AddEquipBitmapButton(*this, kDefaultControlId, 3, 3, EquipUiPath("basic_interface\\sys_base_off.bmp"),
                       EquipUiPath("basic_interface\\sys_base_on.bmp"),
                       EquipUiPath("basic_interface\\sys_base_on.bmp"));
  AddEquipBitmapButton(*this, kCloseId, width - 14, 3, EquipUiPath("basic_interface\\sys_close_off.bmp"),
                       EquipUiPath("basic_interface\\sys_close_on.bmp"),
                       EquipUiPath("basic_interface\\sys_close_on.bmp"));
  const char* title = GetMsgStr(kMsgTitle);
  AddTitle(*this, title, 19, 4, 255, 255, 255);
  AddTitle(*this, title, 18, 3, 0, 0, 0);
  if (!HasWorld()) return;
  AddEquipBitmapButton(*this, kRotateLeftId, 13, 151, EquipUiPath("equip_preview\\chr_arrow_rotate_l_out.bmp"),
                       EquipUiPath("equip_preview\\chr_arrow_rotate_l_over.bmp"),
                       EquipUiPath("equip_preview\\chr_arrow_rotate_l_press.bmp"));
  UIBitmapButton* right =
      AddEquipBitmapButton(*this, kRotateRightId, 0, 151, EquipUiPath("equip_preview\\chr_arrow_rotate_r_out.bmp"),
                           EquipUiPath("equip_preview\\chr_arrow_rotate_r_over.bmp"),
                           EquipUiPath("equip_preview\\chr_arrow_rotate_r_press.bmp"));
  right->Move(width - right->m_w - 13, 151);
  auto* reset = new UIBasicButton();
  reset->Create(80, 20);
  reset->SetText(80, GetMsgStr(kMsgReset));
  reset->Move((width - 80) / 2, height - 30);
  reset->m_id = kResetId;
  reset->m_invalidateParent = 1;
  AddChild(reset);
}

void UIPreviewEquipWnd::OnProcess() { Invalidate(); }

void UIPreviewEquipWnd::OnDraw() {
  SetColorQuad(m_w, m_h, 0);
  UITextureQuadRequest background;
  background.texturePath =
      EquipUiPath(m_isMounted ? "equip_preview\\bg_mounting2.bmp" : "equip_preview\\bg_mounting.bmp");
  AddTextureQuadByName(background);
  if (!m_renderer) return;
  m_renderer->m_action = m_direction;  // standing, facing the chosen way
  m_renderer->m_frame = 0;
  std::vector<RPQuadFace*> quads;
  m_renderer->Render(&quads);
  for (RPQuadFace* quad : quads) AddRP(quad);
}

void UIPreviewEquipWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect.x = m_x;
  m_info->rect.y = m_y;
}

intptr_t UIPreviewEquipWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCloseId:
          DeleteWnd(kWndPreviewEquip);
          break;
        case kResetId:
          if (m_renderer) ResetToPlayer();
          break;
        case kRotateLeftId:
          m_direction = m_direction == 7 ? 0 : m_direction + 1;
          Invalidate();
          break;
        case kRotateRightId:
          m_direction = m_direction == 0 ? 7 : m_direction - 1;
          Invalidate();
          break;
        default:
          break;
      }
      break;
    case kMsgTryOnItem:
      if (a) TryOn(*reinterpret_cast<const CItemData*>(a));
      break;
    case kMsgLayoutRecord:
      if (auto* info = dynamic_cast<SPreviewEquipWndInfo*>(reinterpret_cast<UILayoutRecord*>(a))) {
        m_info = info;
        info->Validate(UIScreenWidth(), UIScreenHeight());
        Move(info->rect.x, info->rect.y);
      }
      break;
    default:
      break;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIPreviewEquipWnd::ResetToPlayer() {
  if (!m_renderer) return;
  CCharacterRender& r = *m_renderer;
  r.m_drawShadow = 0;
  const CPc* player = Player();
  if (!player) return;
  r.m_job = player->GetDisplayJob();
  r.m_sex = player->m_sex;
  r.m_head = player->m_head;
  r.m_bodyPalette = player->m_usePalName;
  r.m_headPalette = player->m_headPalette;
  r.m_accessoryBottom = player->m_accessoryBottom;
  r.m_accessoryTop = player->m_accessoryTop;
  r.m_accessoryMid = player->m_accessoryMid;
  r.m_robe = player->m_robe;
  r.m_costume = player->m_costume;
  m_isMounted = MountValue(*player) == kRidingValue;
  r.m_bodyStyle = m_isMounted ? 1 : 0;
  r.m_targetAdjustW = kAdjustW;
  r.m_targetAdjustH = m_isMounted ? kAdjustHMounted : kAdjustH;
  ApplyWornHeadgearMasks();
  Invalidate();
}

void UIPreviewEquipWnd::ApplyWornHeadgearMasks() {
  if (!m_renderer) return;
  CCharacterRender& r = *m_renderer;
  const CSessionEquipment& s = SessionEquipment();
  // The worn item and the worn costume of a slot, each with its mask as the
  // normal form; a costume's upper-only mask becomes 256, and so on.
  const auto worn = [&s](int slot) {
    return std::vector<CItemData>{s.GetEquipSlotItem(slot), s.GetHighEquipSlotItem(slot)};
  };
  if (r.m_accessoryBottom != 0) {
    for (const CItemData& item : worn(kSlotBottom))
      if (item.m_listWord == r.m_accessoryBottom) r.m_bottomLocation = kBottom;
  }
  if (r.m_accessoryTop != 0) {
    for (const CItemData& item : worn(kSlotTop)) {
      if (item.m_listWord != r.m_accessoryTop) continue;
      switch (NormalMask(item.m_location)) {
        case kTop:
          r.m_topLocation = kTop;
          break;
        case kTopBottom:
          r.m_topLocation = r.m_bottomLocation = kTopBottom;
          break;
        case kTopMid:
          r.m_topLocation = r.m_midLocation = kTopMid;
          break;
        case kAll:
          r.m_topLocation = r.m_midLocation = r.m_bottomLocation = kAll;
          break;
        default:
          break;
      }
    }
  }
  if (r.m_accessoryMid != 0) {
    for (const CItemData& item : worn(kSlotMid)) {
      if (item.m_listWord != r.m_accessoryMid) continue;
      switch (NormalMask(item.m_location)) {
        case kMid:
          r.m_midLocation = kMid;
          break;
        case kMidBottom:
          r.m_midLocation = r.m_bottomLocation = kMidBottom;
          break;
        default:
          break;
      }
    }
  }
}

void UIPreviewEquipWnd::TryOn(const CItemData& item) {
  if (!m_renderer) return;
  CCharacterRender& r = *m_renderer;
  const int v = item.m_listWord;  // the item's view number
  const auto clearBottom = [&r] { r.m_bottomLocation = r.m_accessoryBottom = 0; };
  const auto clearTop = [&r] { r.m_topLocation = r.m_accessoryTop = 0; };
  const auto clearMid = [&r] { r.m_midLocation = r.m_accessoryMid = 0; };
  switch (NormalMask(item.m_location)) {
    case kBottom:
      r.m_accessoryBottom = v;
      r.m_bottomLocation = kBottom;
      if (r.m_topLocation & kBottom) clearTop();
      if (r.m_midLocation & kBottom) clearMid();
      break;
    case kGarment:
      r.m_robe = v;
      break;
    case kTop:
      r.m_accessoryTop = v;
      r.m_topLocation = kTop;
      if (r.m_bottomLocation & kTop) clearBottom();
      if (r.m_midLocation & kTop) clearMid();
      break;
    case kTopBottom:
      r.m_accessoryTop = v;
      r.m_accessoryBottom = 0;
      r.m_topLocation = r.m_bottomLocation = kTopBottom;
      if (r.m_midLocation != kMid) clearMid();
      break;
    case kMid:
      r.m_accessoryMid = v;
      r.m_midLocation = kMid;
      if (r.m_bottomLocation & kMid) clearBottom();
      if (r.m_topLocation & kMid) clearTop();
      break;
    case kMidBottom:
      r.m_accessoryMid = v;
      r.m_accessoryBottom = 0;
      r.m_midLocation = r.m_bottomLocation = kMidBottom;
      if (r.m_topLocation != kTop) clearTop();
      break;
    case kTopMid:
      r.m_accessoryTop = v;
      r.m_accessoryMid = 0;
      r.m_topLocation = r.m_midLocation = kTopMid;
      if (r.m_bottomLocation != kBottom) clearBottom();
      break;
    case kAll:
      r.m_accessoryBottom = v;
      r.m_accessoryTop = r.m_accessoryMid = 0;
      r.m_bottomLocation = r.m_topLocation = r.m_midLocation = kAll;
      break;
    default:
      break;
  }
}
