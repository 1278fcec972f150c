#include "windows/social/normal_mb.h"

#include <utility>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/static_bitmap.h"
#include "ui/controls/text_viewer.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kOkId = 161;
constexpr int kCancelId = 162;
constexpr int kYesId = 164;
constexpr int kNoId = 165;
constexpr int kReplaceWrap = 38;
constexpr int kButtonStride = 45;  // the second of two buttons stands 45 pixels right of the first

UIWindow* MakeOk(UIWindow& box, int id, int x, int y) {
  return MakeBitmapButton(box, id, x, y, UiPath("btn_ok.bmp"), UiPath("btn_ok_a.bmp"), UiPath("btn_ok_b.bmp"));
}

UIWindow* MakeCancel(UIWindow& box, int id, int x, int y) {
  return MakeBitmapButton(box, id, x, y, UiPath("btn_cancel.bmp"), UiPath("btn_cancel_a.bmp"),
                          UiPath("btn_cancel_b.bmp"));
}

}  // namespace

UINormalMB::UINormalMB() = default;
UINormalMB::~UINormalMB() = default;

void UINormalMB::Setup(SNormalMBParam param) {
  m_owner = param.owner;
  m_text = param.text ? param.text : "";
  m_title = param.title ? param.title : "";
  const int w = param.width;
  const int h = param.height;
  Create(w, h);
  Move(static_cast<int>((UIScreenWidth() - w) * 0.5), static_cast<int>((UIScreenHeight() - h) * 0.5));

  int pictureRight = 0;
  if (param.picture) {
    auto* picture = new UIStaticBitmap();
    picture->SetBitmap(param.picture);
    picture->Create(picture->m_w, picture->m_h);
    picture->Move(10, 22);
    AddChild(picture);
    pictureRight = 10 + picture->m_w;
  }

  m_viewer = new UITextViewer();
  m_viewer->Create(pictureRight + 10, 22, w - pictureRight - 20, h - 55, 0);
  AddChild(m_viewer);
  m_viewer->SetBackColor((0xFF000000u | GetColorChip(2, 2)));
  m_viewer->Invalidate();
  m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(m_text.c_str()), static_cast<int>(w / 7.5));

  const int y = h - 24;
  switch (param.buttonKind) {
    case 0:
      MakeOk(*this, kOkId, w - 46, y);
      m_defPushId = kOkId;
      break;
    case 2:
      MakeOk(*this, kYesId, w - 46 - kButtonStride, y);
      MakeCancel(*this, kNoId, w - 46, y);
      m_defPushId = param.yesIsDefault ? kYesId : kNoId;
      m_defCancelPushId = kNoId;
      break;
    case 4:
      MakeCancel(*this, kCancelId, w - 46, y);
      m_defPushId = kCancelId;
      break;
    default:
      break;
  }
}

void UINormalMB::SetButtonAction(int buttonId, std::function<void()> action) {
  m_actions[buttonId] = std::move(action);
}

void UINormalMB::OnDraw() {
  DrawTitleBar(*this, true, m_title.c_str(), 0);
  DrawBodyBackground(*this, kTitleHeight, 0, "");
}

intptr_t UINormalMB::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgButtonClick: {
      const int id = static_cast<int>(a);
      // Posted first: an action may run frames (a modal box) or delete windows.
      PostDeleteWnd(this);
      const auto found = m_actions.find(id);
      if (found != m_actions.end()) {
        const std::function<void()> action = found->second;
        if (action) action();
      } else if (m_owner && (IsWndAlive(m_owner))) {
        m_owner->SendMsg(this, kMsgButtonClick, kNormalMBNotice, id, 0, 0);
      }
      return 0;
    }
    case kMsgSetBoxText:
      m_text = a ? reinterpret_cast<const char*>(a) : "";
      if (m_viewer) {
        m_viewer->ResetContent();
        m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(m_text.c_str()), kReplaceWrap);
      }
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
