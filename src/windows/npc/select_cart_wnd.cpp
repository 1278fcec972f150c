#include "windows/npc/select_cart_wnd.h"

#include <string>

#include "session/session_status.h"
#include "ui/controls/button.h"
#include "ui/controls/sprite_button.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"
#include "windows/windows_host.h"

namespace {

struct CartLook {
  const char* name;  // in the effect folder, code page 949
  int x, y;          // offset in its column, y in its row
};

// "손수레" .. "손수레8", "선물상자카트", "포링싣은카트", "포링카트".
constexpr CartLook kLooks[UISelectCartWnd::kKinds] = {
    {"\xbc\xd5\xbc\xf6\xb7\xb9", 0, 15},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "1",
     0, 15},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "2",
     0, 28},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "3",
     18, 18},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "4",
     15, 23},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "5",
     13, 28},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "6",
     13, 28},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "7",
     13, 28},
    {"\xbc\xd5\xbc\xf6\xb7\xb9"
     "8",
     13, 28},
    {"\xbc\xb1\xb9\xb0\xbb\xf3\xc0\xda\xc4\xab\xc6\xae", 0, 15},
    {"\xc6\xf7\xb8\xb5\xbd\xc6\xc0\xba\xc4\xab\xc6\xae", 16, 15},
    {"\xc6\xf7\xb8\xb5\xc4\xab\xc6\xae", 0, 5},
};
constexpr int kLevelThresholds[] = {0, 40, 65, 80, 90, 100, 110, 120, 130};
constexpr int kColumns = 5;
constexpr int kColumnWidth = 70;
constexpr int kRowStep = 82;
constexpr int kButtonSize = 100;
constexpr const char* kEffectFolder = "\xc0\xcc\xc6\xd1\xc6\xae\\";  // "이팩트\"

}  // namespace

UISelectCartWnd::UISelectCartWnd() = default;
UISelectCartWnd::~UISelectCartWnd() = default;

int UISelectCartWnd::LooksForLevel(int baseLevel) {
  int looks = 0;
  for (int threshold : kLevelThresholds) looks += baseLevel > threshold ? 1 : 0;
  return looks;
}

void UISelectCartWnd::AddLook(int kind) {
  const int n = m_buttons++;
  if (kind < 0 || kind >= kKinds) return;
  const CartLook& look = kLooks[kind];
  auto* button = new UISpriteButton();
  const std::string base = std::string(kEffectFolder) + look.name;
  button->SetSprName((base + ".spr").c_str());
  button->SetActName((base + ".act").c_str());
  button->Create(kButtonSize, kButtonSize);
  button->Move(kColumnWidth * (n % kColumns) + look.x, kRowStep * (n / kColumns) + look.y);
  button->m_id = kFirstButtonId + kind;
  AddChild(button);
}

void UISelectCartWnd::FitRows(int buttons) {
  if (buttons > 0) Resize(m_w, ((buttons - 1) / kColumns + 1) * kRowHeight);
}

void UISelectCartWnd::OnCreate(int width, int height) {
  MakeCloseButton(*this, "", width);
  m_levelCount = LooksForLevel(SessionStatus().m_charStatus.baseLevel);
  m_buttons = 0;
  for (int n = 0; n < m_levelCount; ++n) AddLook(n);
  FitRows(m_levelCount);
}

void UISelectCartWnd::SetCartList(const uint8_t* kinds, int count, uint32_t owner) {
  while (!m_children.empty()) RemoveChild(m_children.back(), true);
  MakeCloseButton(*this, "", m_w);
  m_listOwner = owner;
  m_buttons = 0;
  for (int i = 0; kinds && i < count; ++i) AddLook(static_cast<int>(kinds[i]) - 1);
  if (count > 0) FitRows(count);
  Invalidate();
}

void UISelectCartWnd::ChooseCart(int controlId) {
  const bool accepted = (controlId >= kFirstButtonId && controlId < kFirstButtonId + m_levelCount) || m_listOwner != 0;
  if (!accepted) return;
  SendGameModeRequest(kReqMakeChoice, controlId - (kFirstButtonId - 1), static_cast<intptr_t>(m_listOwner));
  DeleteWnd(kWndSelectCart);
}

void UISelectCartWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleStripHeight) UIFrameWnd::OnLBtnDown(x, y);
}

intptr_t UISelectCartWnd::SendMsg(UIWindow*, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t) {
  switch (message) {
    case kMsgButtonClick:
      if (a == kCloseButtonId) {
        DeleteWnd(kWndSelectCart);
      } else {
        ChooseCart(static_cast<int>(a));
      }
      return 0;
    case kMsgCartLooks:
      SetCartList(reinterpret_cast<const uint8_t*>(a), static_cast<int>(b), static_cast<uint32_t>(c));
      return 0;
    default:
      return 0;
  }
}

void UISelectCartWnd::OnDraw() {
  const int barHeight = DrawTitleBar(*this, true, GetMsgStr(kTitleMsg), 0);
  DrawBodyBackground(*this, barHeight, m_w, "");
  int w = 0, h = 0;
  if (UiBitmapSize(UiPath("sysboxs_ld.bmp"), &w, &h)) DrawUiBitmap(*this, 0, m_h - h, UiPath("sysboxs_ld.bmp"), false);
  if (UiBitmapSize(UiPath("sysboxs_rd.bmp"), &w, &h))
    DrawUiBitmap(*this, m_w - w, m_h - h, UiPath("sysboxs_rd.bmp"), false);
}
