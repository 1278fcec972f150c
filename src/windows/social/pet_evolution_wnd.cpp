#include "windows/social/pet_evolution_wnd.h"

#include <algorithm>
#include <memory>
#include <string>

#include "app/chat_colour.h"
#include "net/packet_writer.h"
#include "platform/log.h"
#include "session/item_data.h"
#include "session/pet_evolution_mgr.h"
#include "session/quest_records.h"
#include "session/session_inventory.h"
#include "session/session_queries.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/text_button.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/window_class_of.h"
#include "windows/windows_host.h"

namespace {

constexpr int kMsgTitle = 2567;
constexpr int kMsgMaterialsHeading = 2569;
constexpr int kMsgFooter = 2570;
constexpr int kMsgShortOfMaterial = 2574;
constexpr int kMsgPetBusy = 2607;
constexpr uint32_t kNameColour = 0xFF6464;
constexpr uint32_t kNameOverColour = 0x9B9B9B;
constexpr uint32_t kShadow = 0x9B9B9B;
constexpr uint32_t kBlack = 0x000000;
constexpr int kIllustTop = 27;
constexpr int kIllustBand = 134;  // the arrow is centred on it
constexpr int kNameY = 171, kNameWidth = 90;
constexpr int kFirstMaterialY = 230, kMaterialPitch = 20;
constexpr const char* kNoIllustration = "userinterface\\illust\\pet_noimage.bmp";
// "%d개" in code page 949: the count a material needs.
constexpr const char* kCountFormat = "%d\xB0\xB3";

// The bitmap the pet's illustration is drawn from, the stand-in when its own
// cannot be had; empty for a pet without a known class.
std::string IllustrationOf(int32_t egg) {
  CSessionQueries& queries = SessionQueries();
  const int petClass = queries.GetPetJobByEggItem(egg);
  if (petClass == -1) return "";
  char name[260] = {};
  queries.GetPetIllustName(petClass, name, sizeof name);
  return UiBitmapSize(name, nullptr, nullptr) ? std::string(name) : std::string(kNoIllustration);
}

std::string CountText(int32_t count) {
  const std::string number = std::to_string(count);
  std::string text = kCountFormat;
  return text.replace(text.find("%d"), 2, number);
}

}  // namespace

UIPetEvolutionWnd::UIPetEvolutionWnd() { m_id = kWndPetEvolution; }
UIPetEvolutionWnd::~UIPetEvolutionWnd() = default;

void UIPetEvolutionWnd::OnCreate(int width, int height) {
  m_closeButton = MakeCloseButton(*this, "", width);
  int bw = 0, bh = 0;
  UiBitmapSize(UiPath("btn_big_ok.bmp"), &bw, &bh);
  m_okButton = MakeBitmapButton(*this, kOkId, width - 2 * bw - 20, height - bh - 10, UiPath("btn_big_ok.bmp"),
                                UiPath("btn_big_ok_a.bmp"), UiPath("btn_big_ok_b.bmp"));
  UiBitmapSize(UiPath("btn_big_cancel.bmp"), &bw, &bh);
  m_cancelButton = MakeBitmapButton(*this, kCancelId, width - bw - 10, height - bh - 10, UiPath("btn_big_cancel.bmp"),
                                    UiPath("btn_big_cancel_a.bmp"), UiPath("btn_big_cancel_b.bmp"));
}

void UIPetEvolutionWnd::SetPets(int32_t petEgg, int32_t evolvedPetEgg) {
  m_petEgg = petEgg;
  m_evolvedPetEgg = evolvedPetEgg;
  m_materials.clear();
  if (const CPetEvolutionMgr* pets = CPetEvolutionMgr::GetInstance()) {
    const auto [found, materials] = pets->GetRecipeList(petEgg, evolvedPetEgg);
    if (found)
      for (const auto& [itemId, count] : materials) m_materials.push_back({itemId, count});
  }
  BuildLabels();
  Invalidate();
}

UITextButton* UIPetEvolutionWnd::AddNameButton(const char* text, int controlId) {
  auto* button = new UITextButton();
  button->SetText(text, static_cast<int>(kNameColour), 0, 12, true, true);
  button->m_overColour = kNameOverColour;
  button->m_id = controlId;
  AddChild(button);
  return button;
}

void UIPetEvolutionWnd::BuildLabels() {
  for (UITextButton* button : m_petNameButtons) RemoveChild(button, true);
  for (UITextButton* button : m_nameButtons) RemoveChild(button, true);
  m_petNameButtons.clear();
  m_nameButtons.clear();
  CSessionQueries& queries = SessionQueries();
  const auto addPetName = [&](int32_t egg, int x) {
    const int petClass = queries.GetPetJobByEggItem(egg);
    if (petClass == -1) return;
    const char* name = queries.GetPetString(petClass);
    UITextButton* button = AddNameButton(name ? name : "", egg);
    button->SetWidthEllipsis(button->m_w - 10, button->m_h);
    button->Move(x, kNameY);
    button->Resize(kNameWidth, button->m_h);
    m_petNameButtons.push_back(button);
  };
  addPetName(m_petEgg, 10);
  addPetName(m_evolvedPetEgg, m_w - 100);
  for (size_t i = 0; i < m_materials.size(); ++i) {
    CItemData item;
    item.SetItemId(m_materials[i].itemId);
    char name[128] = {};
    item.GetBaseName(name, sizeof name);
    UITextButton* button = AddNameButton(name, m_materials[i].itemId);
    button->SetWidthEllipsis(button->m_w, button->m_h);
    button->Move(10, kFirstMaterialY + kMaterialPitch * static_cast<int>(i));
    m_nameButtons.push_back(button);
  }
}

bool UIPetEvolutionWnd::RequestEvolution() {
  // The request buffer has room for 63 materials; a longer recipe is refused
  // whole rather than sent cut short.
  if (m_materials.size() > kMaxMaterials) {
    TOLV_LOG(kWarning, "pet", "an evolution of %zu materials does not fit the request; not sent", m_materials.size());
    return false;
  }
  PacketWriter packet = PacketWriter::Variable(kPacketEvolve);
  packet.U16(static_cast<uint32_t>(std::clamp(m_evolvedPetEgg, 0, 0xFFFF)));
  for (const SPetEvolutionMaterial& material : m_materials) {
    // Only the first identified stack of the item counts.
    const CItemData held = SessionInventory().GetInventoryItemById(material.itemId, true);
    if (held.m_index == 0 || held.m_count < material.count) {
      ShowChatLine(GetMsgStr(kMsgShortOfMaterial), kChatRed);
      return false;
    }
    packet.U16(static_cast<uint32_t>(std::clamp(held.m_index, 0, 0xFFFF)));
    packet.U16(static_cast<uint32_t>(std::clamp(material.count, 0, 0xFFFF)));
  }
  if (SessionQuestData().petC != 0) {
    ShowChatLine(GetMsgStr(kMsgPetBusy), kChatRed);
    return false;
  }
  SendWindowPacket(packet.Finish());
  return true;
}

intptr_t UIPetEvolutionWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgSetPets:
      SetPets(static_cast<int32_t>(a), static_cast<int32_t>(b));
      return 0;
    case kMsgButtonClick:
      if (a == kOkId) {
        if (RequestEvolution()) WindowMgr().DeleteWindow(kWndPetEvolution);
      } else if (a == kCancelId || a == kCloseId) {
        WindowMgr().DeleteWindow(kWndPetEvolution);
      } else {
        Invalidate();
      }
      return 0;
    case kMsgTextButtonClick: {
      CItemData item;
      item.SetItemId(static_cast<int>(a));
      item.m_identified = 1;
      ShowItemInfo(item, 0);
      Invalidate();
      return 0;
    }
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}

void UIPetEvolutionWnd::DrawIllustration(int32_t egg, bool right) {
  const std::string name = IllustrationOf(egg);
  if (name.empty()) return;
  int w = 0, h = 0;
  UiBitmapSize(name, &w, &h);
  const int x = right ? m_w - w - 10 : 10;
  FillRect(x + 2, kIllustTop + 2, w, h, kShadow);
  DrawUiBitmap(*this, x, kIllustTop, name, false);
  DrawBox(x, kIllustTop, w, h, kBlack);
}

void UIPetEvolutionWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(*this, false, GetMsgStr(kMsgTitle), m_w);
  DrawIllustration(m_petEgg, false);
  int w = 0, h = 0;
  const std::string arrow = UiPath("img_next.bmp");
  if (UiBitmapSize(arrow, &w, &h)) DrawUiBitmap(*this, (m_w - w) / 2, (kIllustBand - h) / 2 + kIllustTop, arrow, true);
  DrawIllustration(m_evolvedPetEgg, true);
  TextOut(10, 200, GetMsgStr(kMsgMaterialsHeading), 0, 0, 12, kBlack, false);
  for (size_t i = 0; i < m_materials.size() && i < m_nameButtons.size(); ++i) {
    const UITextButton& button = *m_nameButtons[i];
    TextOut(button.m_x + button.m_w + 10, button.m_y + 1, CountText(m_materials[i].count), 0, 0, 12, kBlack, true);
  }
  TextOut(10, m_h - 52, GetMsgStr(kMsgFooter), 0, 0, 12, kBlack, false);
}

void RegisterPetEvolutionWindow(UIWindowMgr& mgr) {
  UIWindowClass cls = ClassOf<UIPetEvolutionWnd>(UIPetEvolutionWnd::kWidth, UIPetEvolutionWnd::kHeight);
  cls.place = [](int sw, int sh, int* x, int* y) {
    *x = (sw - UIPetEvolutionWnd::kWidth) / 2;
    *y = (sh - UIPetEvolutionWnd::kHeight) / 2;
  };
  mgr.RegisterWindowClass(kWndPetEvolution, std::move(cls));
}
