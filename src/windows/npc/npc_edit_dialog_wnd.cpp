#include "windows/npc/npc_edit_dialog_wnd.h"

#include <cstring>

#include "app/globals.h"
#include "session/item_data.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/game_requests.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/npc/npc_common.h"
#include "windows/status/exit_boxes.h"
#include "windows/status/frame_helpers.h"

namespace {
constexpr int kFieldGrey = 232;
constexpr int kServiceBrazil = 12;
constexpr int kServiceVietnam = 15;
}  // namespace

UINpcEditDialogWnd::UINpcEditDialogWnd() { m_id = kWndNpcNumberInput; }
UINpcEditDialogWnd::~UINpcEditDialogWnd() = default;

void UINpcEditDialogWnd::MakeControls(int width, int height, int editWidth, int maxLength, const char* text,
                                      int editId) {
  m_edit = new UIEditCtrl();
  m_edit->Create(editWidth, 16);
  m_edit->Move(15, 22);
  m_edit->SetMaxLength(maxLength);
  m_edit->SetBackColor(kFieldGrey, kFieldGrey, kFieldGrey);
  m_edit->SetText(text);
  m_edit->m_id = editId;
  m_edit->m_keepTextOnEnter = 1;  // a refused answer stays in the field
  AddChild(m_edit);
  MakeStemButton(*this, kCtrlOk, width - 55, height - 32, "btn_ok", "btn_ok_a", "btn_ok_b");
  m_defPushId = kCtrlOk;
  m_npcId = -1;
}

void UINpcEditDialogWnd::TakeFocus() {
  if (!m_edit) return;
  SetFocusWnd(m_edit);
  m_edit->SelectAll();
}

void UINpcEditDialogWnd::OnCreate(int width, int height) {
  MakeControls(width, height, width - 77, kMaxLength, "0", kDefaultControlId);
}

void UINpcEditDialogWnd::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, 0, 0);
  const char* caption = g_serviceType == kServiceBrazil    ? "Insira o Numero"
                        : g_serviceType == kServiceVietnam ? GetMsgStr(kCaptionMsg)
                                                           : "Input number ";
  TextOut(15, 6, caption, 0, 0, 12, 0, false);
}

int UINpcEditDialogWnd::ParseAnswer(const char* text) { return ParseItemId(text); }

intptr_t UINpcEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (RefuseWhileComposingMail()) return 0;
  switch (message) {
    case kMsgButtonClick:
      RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
      if (a != kCtrlOk || !m_edit) return 0;
      if (const char* text = m_edit->GetText(); text && *text) {
        SendNpcModeRequest(kReqNpcNumber, m_npcId, ParseAnswer(text));
        CloseNpcWindow(kWndNpcNumberInput);
      }
      return 0;
    case kMsgNpcId:
      m_npcId = static_cast<int>(a);
      return 0;
    default:
      return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
  }
}
