#include "windows/system/tip_of_the_day_wnd.h"

#include "app/globals.h"
#include "platform/rand.h"
#include "platform/registry.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/items/item_window_util.h"
#include "windows/status/frame_helpers.h"
#include "windows/system/system_boxes.h"

namespace {

constexpr int kBackId = 223;
constexpr int kNextId = 195;
constexpr int kCloseId = 178;
constexpr int kCheckId = 190;
constexpr int kTitleText = 174;
constexpr int kHeadingText = 175;
constexpr int kCheckLabelText = 176;
constexpr int kLineBytes = 38;
constexpr int kShowTipMsg = 29;  // a = the tip's lines (const CTip*)

}  // namespace

void SaveShowAtStartup(int flag) {
  g_showTipsAtStartup = flag;
  if (auto key = plat::RegKey::Create(plat::RegRoot::LocalMachine, g_programKey))
    key->SetDword("SHOWTIPSATSTARTUP", static_cast<uint32_t>(flag));
}

void UITipOfTheDayWnd::OnCreate(int width, int height) {
  MakeSystemBoxButton(*this, "btn_back", kBackId, 144, height - 24)->SetToolTip("");
  MakeSystemBoxButton(*this, "btn_next", kNextId, 189, height - 24)->SetToolTip("");
  MakeSystemBoxButton(*this, "btn_close", kCloseId, 234, height - 24)->SetToolTip("/tip");
  m_defPushId = kBackId;
  m_viewer = MakeSystemBoxViewer(*this, width, height, "");
  m_viewer->ResetContent();
  m_showAtStartup = g_showTipsAtStartup;
  const char* label = GetMsgStr(kCheckLabelText);
  MakeCheckBox(*this, kCheckId, GetTextWidth(label, 0, 0, 12, false) + 12, 12, label, 10, height - 20,
               m_showAtStartup == 1 ? 1 : 0, nullptr);
  const int count = g_tipOfTheDay.GetCount();
  if (count > 0) {
    m_index = plat::Rand() % count;
    ShowTip(g_tipOfTheDay.GetTip(m_index));
  }
}

void UITipOfTheDayWnd::ShowTip(const CTip& tip) {
  m_viewer->ResetContent();
  m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(GetMsgStr(kHeadingText)), kLineBytes);
  for (const std::string& line : tip)
    m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(line.c_str()), kLineBytes);
}

void UITipOfTheDayWnd::Step(int step) {
  const int count = g_tipOfTheDay.GetCount();
  if (count <= 0) return;
  m_index = ((m_index + step) % count + count) % count;
  const CTip tip = g_tipOfTheDay.GetTip(m_index);
  SendMsg(this, kShowTipMsg, reinterpret_cast<intptr_t>(&tip));
}

void UITipOfTheDayWnd::OnDraw() {
  const int w = m_w, h = m_h;
  DrawTitleBar(*this, true, GetMsgStr(kTitleText), w);
  if (h == kTitleStripHeight) return;
  const int body = h - 38;
  const int rows8 = body / 8 + (body % 8 != 0 ? 1 : 0);
  const std::string left = BasicInterfacePath("itemwin_left.bmp");
  const std::string right = BasicInterfacePath("itemwin_right.bmp");
  int rightWidth = 0;
  UiBitmapSize(right, &rightWidth, nullptr);
  for (int i = 0; i < rows8; ++i) {
    DrawUiBitmap(*this, 0, 17 + 8 * i, left, false);
    DrawUiBitmap(*this, w - rightWidth, 17 + 8 * i, right, false);
  }
  const uint32_t chip = GetColorChip(2, 2) & 0xFFFFFFu;
  FillRect(20, 17, (w - 60) % 32, body, chip);
  FillRect(20, 17 + 32 * (body / 32), w - 24, body % 32, chip);
  DrawButtonBar(*this, 2, w, 1);
  const int slotRows = body / 32;
  const int slotColumns = (w - 40) / 32;
  for (int j = 0; j < slotRows; ++j) DrawItemSlotBg(*this, 40, 17 + 32 * j);
  FillRect(72, 17, 32 * slotColumns - 32, 32 * slotRows, chip);
}

intptr_t UITipOfTheDayWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick:
      switch (a) {
        case kCloseId:
          DeleteWnd(kWndTipOfTheDay);
          break;
        case kCheckId:
          m_showAtStartup = b != 0 ? 1 : 0;
          SaveShowAtStartup(m_showAtStartup);
          break;
        case kNextId:
          Step(1);
          break;
        case kBackId:
          Step(-1);
          break;
        default:
          break;
      }
      return 0;
    case kShowTipMsg:
      if (a) ShowTip(*reinterpret_cast<const CTip*>(a));
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
