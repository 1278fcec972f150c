#include "windows/roulette/roullette_wnd.h"

#include <memory>
#include <string>
#include <vector>

#include "app/chat_colour.h"
#include "app/mode.h"
#include "platform/assert.h"
#include "session/item_data.h"
#include "session/session_lookups.h"
#include "session/session_option_switches.h"
#include "ui/chat_line.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/controls/sprite_button.h"
#include "ui/controls/static_text.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_mgr.h"
#include "windows/items/item_window_util.h"
#include "windows/roullette_mgr.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

constexpr int kParked = -100;
constexpr int kGreyTint = 0;  // the prizes of other stages
constexpr int kButtonOver = 1;
constexpr int kArrowX = 480, kArrowDrawX = 482;
constexpr int kStagePrizeX = 189, kStagePrizeY = 145;
constexpr int kResultX = 60, kResultY = 135;
constexpr int kBalanceX = 575;
constexpr int kBalanceY[3] = {134, 218, 302};

CRoulletteMgr& Roulette() {
  CRoulletteMgr* roulette = CRoulletteMgr::GetInstance();
  TOLV_ASSERT(roulette);
  return *roulette;
}

std::string RoulettePath(const char* name) { return BasicInterfacePath(std::string("roullette\\") + name); }

void SendRequest(std::vector<uint8_t> packet) { SendWindowPacket(packet); }

constexpr int kSpriteModeOn = 2;
constexpr int kSpriteDone = 3;    // a pressed sprite's state once its press is passed on
constexpr int kButtonCursor = 2;  // the cursor a button sets while the mouse is on it
constexpr int kButtonPressed = 2;

// An animated sprite over a button, parked until the mouse comes.
UISpriteButton* MakeSprite(UIWindow& parent, const char* stem, int width, int height) {
  auto* sprite = new UISpriteButton();
  const std::string name = std::string("roullette\\") + stem;
  sprite->SetSprName((name + ".spr").c_str());
  sprite->SetActName((name + ".act").c_str());
  sprite->Create(width, height);
  sprite->Move(kParked, kParked);
  sprite->m_action = 0;
  sprite->m_motion = 0;
  sprite->m_animate = 1;
  parent.AddChild(sprite);
  return sprite;
}

// Where the prize icon of (stage, cell) is drawn.
int PrizeX(int stage, int cell) { return (stage + cell) * 36 + 159; }
int PrizeY(int stage) { return 344 - stage * 40; }

}  // namespace

UIRoulletteWnd::UIRoulletteWnd() { m_id = kWndRoulette; }
UIRoulletteWnd::~UIRoulletteWnd() = default;

void UIRoulletteWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, "", width);
  m_startButton = MakeBitmapButton(*this, kStartButtonId, kParked, kParked, RoulettePath("StartRoullette_a.bmp"),
                                   RoulettePath("StartRoullette_a.bmp"), RoulettePath("StartRoullette_b.bmp"));
  if (SessionOptions().Display().spriteMode == kSpriteModeOn) {
    m_startSprite = MakeSprite(*this, "Start", 99, 99);
    m_takePrizeSprite = MakeSprite(*this, "GetWinPrize", 99, 99);
    m_arrowSprite = MakeSprite(*this, "stageArrow", 35, 40);
  }
  m_takePrizeButton = MakeBitmapButton(*this, kTakePrizeButtonId, kParked, kParked, RoulettePath("GetWinPrize_a.bmp"),
                                       RoulettePath("GetWinPrize_a.bmp"), RoulettePath("GetWinPrize_b.bmp"));
  for (size_t i = 0; i < m_balanceTexts.size(); ++i) {
    auto* text = new UIStaticText();
    text->Create(25, 12);
    text->Move(kBalanceX, kBalanceY[i]);
    text->SetTextColor(0, 0, 0);
    AddChild(text);
    m_balanceTexts[i] = text;
  }
}

int UIRoulletteWnd::ArrowOffset() {
  const CRoulletteMgr& r = Roulette();
  if (r.IsLanded()) return r.GetStage() + 1 < CRoulletteMgr::kStages && !r.IsClosing() ? 1 : 0;
  const auto& b = r.GetBalances();
  if (b[2] > 0) return 0;
  if (b[1] >= 10) return 2;
  if (b[0] >= 10) return 4;
  return 0;
}

void UIRoulletteWnd::PlaceButtons() {
  const CRoulletteMgr& r = Roulette();
  const auto& b = r.GetBalances();
  const bool topStage = r.GetStage() == CRoulletteMgr::kStages - 1;
  if (!topStage && (b[2] > 0 || b[1] >= 10 || b[0] >= 10)) m_startButton->Move(kStartX, kButtonY);
  if (r.IsSpinning()) {
    m_startButton->Move(kParked, kParked);
    if (m_arrowSprite) m_arrowSprite->Move(kParked, kParked);
  }
  if (r.IsLanded()) {
    m_takePrizeButton->Move(kTakePrizeX, kButtonY);
    if (!topStage) m_startButton->Move(kStartX, kButtonY);
  } else {
    m_takePrizeButton->Move(kParked, kParked);
    if (m_takePrizeSprite) m_takePrizeSprite->Move(kParked, kParked);
  }
}

void UIRoulletteWnd::PressThroughSprite(UISpriteButton& sprite, UIBitmapButton& button, int buttonId) {
  sprite.SetState(kSpriteDone);
  sprite.Move(kParked, kParked);
  sprite.SetToolTip("");
  SendMsg(this, kMsgButtonClick, buttonId, 0);
  button.SetState(kButtonPressed);
}

void UIRoulletteWnd::ProcessSprites() {
  const CRoulletteMgr& r = Roulette();
  if (m_startButton->m_state == kButtonOver && m_startAllowed) {
    if (!r.IsSpinning()) {
      m_startSprite->Move(kStartX, kButtonY);
      m_startSprite->SetToolTip(GetMsgStr(kStartTipMsg));
      m_arrowSprite->Move(kArrowX, 337 - (ArrowOffset() + r.GetStage()) * 40);
    }
    if (r.IsLanded() && !r.IsClosing()) m_arrowSprite->Move(kArrowX, 297 - r.GetStage() * 40);
    m_startButton->SetState(0);
  }
  if (m_startSprite->m_state == kButtonPressed) PressThroughSprite(*m_startSprite, *m_startButton, kStartButtonId);
  if (m_takePrizeButton->m_state == kButtonOver) {
    m_takePrizeSprite->Move(kTakePrizeX, kButtonY);
    m_takePrizeSprite->SetToolTip(GetMsgStr(kTakePrizeTipMsg));
    m_takePrizeButton->SetState(0);
  }
  if (m_takePrizeSprite->m_state == kButtonPressed)
    PressThroughSprite(*m_takePrizeSprite, *m_takePrizeButton, kTakePrizeButtonId);
  const CMode* mode = GetCurrentUIMode();
  if ((mode && mode->GetCursorType() != kButtonCursor) || r.IsSpinning()) {
    for (UISpriteButton* sprite : {m_startSprite, m_takePrizeSprite, m_arrowSprite}) sprite->Move(kParked, kParked);
    Invalidate();
  }
  if (r.IsLanded()) m_takePrizeSprite->Invalidate();
  if (!r.IsSpinning()) {
    m_startSprite->Invalidate();
    m_arrowSprite->Invalidate();
  }
}

void UIRoulletteWnd::OnProcess() {
  if (InSpriteMode()) {
    ProcessSprites();
    return;
  }
  if (m_startButton->m_state != kButtonOver || !m_startAllowed) return;
  const CRoulletteMgr& r = Roulette();
  const std::string arrow = RoulettePath("stageArrow.bmp");
  if (!r.IsSpinning()) DrawUiBitmap(*this, kArrowX, 337 - (ArrowOffset() + r.GetStage()) * 40, arrow, true);
  if (r.IsLanded() && !r.IsClosing()) DrawUiBitmap(*this, kArrowX, 297 - r.GetStage() * 40, arrow, true);
  m_startButton->SetState(0);
}

void UIRoulletteWnd::OnDraw() {
  const CRoulletteMgr& r = Roulette();
  DrawTitleBar(*this, true, GetMsgStr(2641), m_w);
  DrawUiBitmap(*this, 0, 17, RoulettePath("roulletteBG.bmp"), false);
  for (size_t i = 0; i < m_balanceTexts.size(); ++i)
    m_balanceTexts[i]->SetTextEllipsis(std::to_string(r.GetBalances()[i]).c_str());
  if (r.IsSpinning() || (r.IsLanded() && !r.IsClosing()))
    DrawUiBitmap(*this, kArrowDrawX, 344 - r.GetStage() * 40, RoulettePath("stageArrow.bmp"), true);
  PlaceButtons();
  for (const auto& [key, item] : r.GetPrizes()) {
    const int x = PrizeX(key.stage, key.cell), y = PrizeY(key.stage);
    if (key.stage == r.GetStage() && (r.IsLanded() || r.IsSpinning())) {
      DrawItemIconWithCount(*this, x, y, item);
    } else {
      DrawItemIconTinted(*this, kGreyTint, x, y, item);
    }
  }
  if (r.IsLanded() && r.GetStagePrize().m_count != 0)
    DrawItemIconWithCount(*this, kStagePrizeX, kStagePrizeY, r.GetStagePrize());
  if (r.GetResultItem().m_count != 0) DrawItemIconWithCount(*this, kResultX, kResultY, r.GetResultItem());
}

// The square runs over the board: queued right after the window is drawn.
void UIRoulletteWnd::PostRender() { Roulette().RenderSpin(); }

CItemData UIRoulletteWnd::BoardHitTest(int x, int y) {
  CItemData none;
  none.Clear();
  m_hoverStage = m_hoverCell = -1;
  for (int s = 0; s < CRoulletteMgr::kStages; ++s) {
    if (y < PrizeY(s) || y > PrizeY(s) + 26) continue;
    for (int c = 0; c < CRoulletteMgr::kColumns - s; ++c) {
      const int right = 185 + 36 * (s + c);
      if (x < right - 27 || x > right) continue;
      m_hoverStage = s;
      m_hoverCell = c;
      for (const auto& [key, item] : Roulette().GetPrizes())
        if (key.stage == s && key.cell == c) return item;
      return none;
    }
    return none;
  }
  return none;
}

CItemData UIRoulletteWnd::ItemAt(int x, int y, int* balloonX, int* balloonY) {
  CItemData item = BoardHitTest(x, y);
  *balloonX = (m_hoverStage + m_hoverCell) * 36 + 155;
  *balloonY = 330 - m_hoverStage * 40;
  const CRoulletteMgr& r = Roulette();
  if (y >= 143 && y <= 173 && x >= 186 && x <= 216) {
    *balloonX = 186;
    *balloonY = 130;
    if (r.IsLanded()) item = r.GetStagePrize();
  } else if (y >= 133 && y <= 163 && x >= 60 && x <= 88) {
    *balloonX = 57;
    *balloonY = 121;
    item = r.GetResultItem();
  }
  return item;
}

void UIRoulletteWnd::OnMouseHover(int x, int y) {
  int bx = 0, by = 0;
  const CItemData item = ItemAt(x, y, &bx, &by);
  if (item.m_count == 0) return;
  std::string text = item.GetItemName();
  // The option count names the item's own number (message 2600's second value).
  if (item.m_identified && item.m_optionCount != 0)
    text = FormatTableText(GetMsgStr(2600), {text, std::to_string(item.m_optionCount)});
  LocalToScreen(&bx, &by);
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(text, bx, by, CSessionLookups::GetItemNameColor(item), 0);
}

void UIRoulletteWnd::OnRBtnDown(int x, int y) {
  int bx = 0, by = 0;
  const CItemData item = ItemAt(x, y, &bx, &by);
  if (item.m_count == 0) return;
  if (UIWindow* info = WindowMgr().MakeWindow(kWndItemInfo))
    info->SendMsg(this, kMsgShowItem, reinterpret_cast<intptr_t>(&item));
}

intptr_t UIRoulletteWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgRefresh) {
    Invalidate();
    return 0;
  }
  if (message != kMsgButtonClick) return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  switch (a) {
    case kCloseButtonId:
      if (Roulette().IsSpinning()) {
        ShowChatLine(GetMsgStr(2640), kChatCoral);
      } else {
        WindowMgr().DeleteWindow(kWndRoulette);
      }
      break;
    case kStartButtonId:
      if (m_startAllowed) {
        SendRequest({static_cast<uint8_t>(kPacketRouletteSpin), static_cast<uint8_t>(kPacketRouletteSpin >> 8)});
        m_startAllowed = false;
      }
      break;
    case kTakePrizeButtonId:
      if (Roulette().IsLanded())
        SendRequest({static_cast<uint8_t>(kPacketRouletteTakePrize),
                     static_cast<uint8_t>(kPacketRouletteTakePrize >> 8), static_cast<uint8_t>(b)});
      break;
    default:
      break;
  }
  return 0;
}

void RegisterRoulletteWindow(UIWindowMgr& mgr) {
  UIWindowClass roulette;
  roulette.construct = [] { return std::make_unique<UIRoulletteWnd>(); };
  roulette.width = UIRoulletteWnd::kWidth;
  roulette.height = UIRoulletteWnd::kHeight;
  roulette.place = [](int, int, int* x, int* y) { CRoulletteMgr::WindowOrigin(x, y); };
  // Closing the board, however it happens, tells the server and ends the spin.
  roulette.onClose = [](UIWindowMgr&, UIWindow&) {
    SendRequest({static_cast<uint8_t>(kPacketRouletteClose), static_cast<uint8_t>(kPacketRouletteClose >> 8)});
    Roulette().Clear();
  };
  mgr.RegisterWindowClass(kWndRoulette, std::move(roulette));
}
