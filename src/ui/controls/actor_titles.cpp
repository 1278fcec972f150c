#include "ui/controls/actor_titles.h"

#include <cstdio>

#include "app/mode.h"
#include "resource/res_mgr.h"
#include "ui/balloon_text.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_text.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_msgs.h"
#include "ui/ui_surface.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"

namespace {

UIActorTitleHost g_titleHost;

constexpr int kRoomWithPassword = 0;
constexpr int kRoomWithoutCounts = 3;
constexpr int kReqJoinRoom = 45;
constexpr int kReqOpenStreetShop = 84;
constexpr int kReqOpenBuyingShop = 271;
constexpr int kReqShopSignRight = 246;
constexpr int kCursorArrow = 0;
constexpr int kCursorHand = 2;
constexpr int kPieceStep = 12;

std::string UiName(const char* file) { return ResolveUiPath(std::string(kUiFolder) + file); }

int BitmapWidth(const std::string& name) {
  int w = 0, h = 0;
  GetUiBitmapSize(name, &w, &h);
  return w;
}
int BitmapHeight(const std::string& name) {
  int w = 0, h = 0;
  GetUiBitmapSize(name, &w, &h);
  return h;
}

// The sign's one-line text child: (W - 34) x 15 at (31, 8).
UIStaticText* MakeSignText(UIWindow& sign, int width) {
  auto* text = new UIStaticText();
  text->Create(width - 34, 15);
  text->Move(31, 8);
  text->SetTextEllipsis("");
  text->SetFont(0, 12, false);
  sign.AddChild(text);
  return text;
}

void ShowSignText(UIStaticText* text, int style, const std::string& shown) {
  if (!text) return;
  text->SetFont(UIBalloonText::FaceForStyle(style), 12, false);
  text->SetTextEllipsis(shown.c_str());
}

void SetSignCursor(const UIWindow& sign, int x, int y) {
  CMode* mode = GetCurrentUIMode();
  if (!mode) return;
  const bool over = x >= 0 && x < sign.m_w && y >= 0 && y < sign.m_h;
  mode->SetCursor(over ? kCursorHand : kCursorArrow);
}

}  // namespace

void SetUIActorTitleHost(UIActorTitleHost host) { g_titleHost = std::move(host); }
const UIActorTitleHost& GetUIActorTitleHost() { return g_titleHost; }

// ---------------------------------------------------------------------------
// UIChatRoomTitle

UIChatRoomTitle::~UIChatRoomTitle() = default;

void UIChatRoomTitle::OnCreate(int width, int height) { m_text = MakeSignText(*this, width); }

intptr_t UIChatRoomTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgButtonClick) return 0;
  if (message != kMsgTitleInfo) return UIWindow::SendMsg(sender, message, a, b, c, d);
  const auto* info = reinterpret_cast<const SChatRoomInfo*>(a);
  if (!info) return 0;
  m_title = info->title;
  m_password = info->password;
  m_roomType = info->roomType;
  m_memberCount = info->memberCount;
  m_memberLimit = info->memberLimit;
  m_roomId = info->roomId;
  std::string shown = m_title;
  if (m_roomType != kRoomWithoutCounts) {
    char counts[32];
    std::snprintf(counts, sizeof counts, " (%d/%d)", m_memberCount, m_memberLimit);
    shown += counts;
  }
  m_style = static_cast<int16_t>(b);
  ShowSignText(m_text, m_style, shown);
  Invalidate();
  return 0;
}

void UIChatRoomTitle::OnDraw() {
  ClearDC(kColorKey);
  const int pieces = (m_w - 24 + kPieceStep - 1) / kPieceStep;
  const std::string ru = UiName("sysbox_ru.bmp");
  DrawUiBitmapAt(*this, 0, 0, UiName("sysbox_lu.bmp"), false);
  DrawUiBitmapAt(*this, m_w - BitmapWidth(ru), 0, ru, false);
  const std::string mu = UiName("sysbox_mu.bmp");
  for (int i = 0; i < pieces; ++i) DrawUiBitmapAt(*this, kPieceStep + i * kPieceStep, 0, mu, false);

  const std::string ld = UiName("sysbox_ld.bmp");
  const std::string rd = UiName("sysbox_rd.bmp");
  const std::string md = UiName("sysbox_md.bmp");
  DrawUiBitmapAt(*this, 0, m_h - BitmapHeight(ld) - 6, ld, false);
  DrawUiBitmapAt(*this, m_w - BitmapWidth(rd), m_h - BitmapHeight(rd) - 6, rd, false);
  const int mdY = m_h - BitmapHeight(md) - 6;
  for (int i = 0; i < pieces; ++i) DrawUiBitmapAt(*this, kPieceStep + i * kPieceStep, mdY, md, false);

  const std::string arrow = UiName("sysbox_arr_l.bmp");
  DrawUiBitmapAt(*this, m_w / 2 - BitmapWidth(arrow) / 2, m_h - BitmapHeight(arrow), arrow, false);
  DrawUiBitmapAt(*this, 3, 3, UiName(m_roomType == kRoomWithPassword ? "chat_close.bmp" : "chat_open.bmp"), true);
}

void UIChatRoomTitle::OnLBtnDblClk(int x, int y) {
  if (m_roomType == kRoomWithPassword) {
    if (UIWindow* window = WindowMgr().MakeWindow(kWndRoomPassword))
      window->SendMsg(nullptr, kMsgRoomPassword, m_roomId, 0, 0, 0);
    return;
  }
  if (m_roomType == kRoomWithoutCounts) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(kReqJoinRoom, m_roomId);
}

void UIChatRoomTitle::OnMouseShape(int x, int y) { SetSignCursor(*this, x, y); }

// ---------------------------------------------------------------------------
// UIMerchantShopTitle

UIMerchantShopTitle::UIMerchantShopTitle(int kind) : m_kind(kind) { m_id = kShopTitleId; }
UIMerchantShopTitle::~UIMerchantShopTitle() = default;

void UIMerchantShopTitle::OnCreate(int width, int height) { m_text = MakeSignText(*this, width); }

intptr_t UIMerchantShopTitle::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      return 0;
    case kMsgShopOwner:
      m_ownerId = static_cast<int>(a);
      return 0;
    case kMsgTitleInfo: {
      const char* title = reinterpret_cast<const char*>(a);
      m_title = title ? title : "";
      m_style = static_cast<int16_t>(b);
      ShowSignText(m_text, m_style, m_title);
      Invalidate();
      return 0;
    }
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}

void UIMerchantShopTitle::OnDraw() {
  ClearDC(kColorKey);
  const UIActorTitleHost& host = GetUIActorTitleHost();
  const bool searched = host.searchedShopOwnerId && host.searchedShopOwnerId() == m_ownerId;
  FillRoundBox(0, 0, m_w, m_h - 6, searched ? 0x7DFAFF : 0xFFFFFF);
  DrawRoundBox(2, 2, m_w - 4, m_h - 10, 0xC3C3C3);
  DrawUiBitmapAt(*this, 3, 3, UiName(m_kind != 0 ? "buyingshop.bmp" : "shop.bmp"), true);
}

void UIMerchantShopTitle::OpenShop() {
  const UIActorTitleHost& host = GetUIActorTitleHost();
  const bool buying = m_kind != 0;
  if (host.isShopWindowOpen && host.isShopWindowOpen(buying)) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(buying ? kReqOpenBuyingShop : kReqOpenStreetShop, m_ownerId);
}

void UIMerchantShopTitle::OnLBtnDown(int x, int y) {
  const UIActorTitleHost& host = GetUIActorTitleHost();
  if (host.shopSignClickMode && host.shopSignClickMode() == 1) OpenShop();
}

void UIMerchantShopTitle::OnLBtnDblClk(int x, int y) { OpenShop(); }

void UIMerchantShopTitle::OnRBtnDown(int x, int y) {
  const UIActorTitleHost& host = GetUIActorTitleHost();
  if (!host.shopSignClickMode || host.shopSignClickMode() != 1) return;
  if (CMode* mode = GetCurrentUIMode()) mode->SendMsg(kReqShopSignRight);
  if (host.clearVendLists) host.clearVendLists();
}

void UIMerchantShopTitle::OnMouseShape(int x, int y) { SetSignCursor(*this, x, y); }

// ---------------------------------------------------------------------------
// UIEmblemWnd and UIWordDisplayWnd

UIEmblemWnd::UIEmblemWnd() { Create(24, 24); }
UIEmblemWnd::~UIEmblemWnd() = default;
UIWordDisplayWnd::~UIWordDisplayWnd() = default;

intptr_t UIEmblemWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgTitleInfo) {
    m_actorId = static_cast<int>(a);
    const UIActorTitleHost& host = GetUIActorTitleHost();
    m_emblemName = host.getEmblemFileName ? host.getEmblemFileName(static_cast<int>(b), static_cast<int>(c)) : "";
  }
  return 0;
}

intptr_t UIWordDisplayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgTitleInfo) m_actorId = static_cast<int>(a);
  return 0;
}

void UIEmblemWnd::FollowActor(bool usePlayer) {
  const UIActorTitleHost& host = GetUIActorTitleHost();
  int x = 0, y = 0;
  float zoom = 1;
  if (!host.findActor || !host.findActor(m_actorId, usePlayer, &x, &y, &zoom)) return;
  if (x == m_lastX && y == m_lastY) return;
  m_lastX = x;
  m_lastY = y;
  UIWindowMgr& mgr = WindowMgr();
  const int dx = mgr.GetScreenWidth() * 5 / 640;
  const int dy = mgr.GetScreenHeight() * 100 / 480;
  Move(static_cast<int>(x - dx * zoom), static_cast<int>(y - dy * zoom));
}

void UIEmblemWnd::OnProcess() { FollowActor(false); }
void UIWordDisplayWnd::OnProcess() { FollowActor(true); }

void UIEmblemWnd::OnDraw() {
  if (m_emblemName.empty()) return;
  CResMgr* mgr = CResMgr::GetInstance();
  if (!mgr || !mgr->IsExist(m_emblemName.c_str())) return;
  UIBitmapView bitmap;
  if (!GetHeldBitmap(m_emblemName, &bitmap)) return;
  const UIActorTitleHost& host = GetUIActorTitleHost();
  const bool flagA = host.getMapFlagA && host.getMapFlagA();
  const bool flagB = host.getMapFlagB && host.getMapFlagB();
  if (flagA && !flagB) DrawBitmap(0, 0, &bitmap, true);
}

void UIWordDisplayWnd::OnDraw() {
  DrawUiBitmapAt(*this, 0, 0, UiName("\xC0\xFC\xC0\xE5\xC0\xFB\xC7\xA5\xBD\xC3.bmp"), true);  // 전장적표시 (CP949)
}
