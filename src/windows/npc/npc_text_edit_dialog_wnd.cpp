#include "windows/npc/npc_text_edit_dialog_wnd.h"

#include <string>

#include "ui/chat_line.h"
#include "ui/controls/edit_ctrl.h"
#include "ui/controls/item_tag_button.h"
#include "ui/controls/item_tag_ctrl.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/markup.h"
#include "ui/msg_str.h"
#include "ui/replay_hooks.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"
#include "windows/npc/npc_common.h"
#include "windows/status/frame_helpers.h"

namespace {
// What the field holds while a replay plays the press back: the recorded
// press goes through without the typed text ("임시").
constexpr const char* kReplayStandIn = "\xC0\xD3\xBD\xC3";
}  // namespace

UINpcTextEditDialogWnd::UINpcTextEditDialogWnd() { m_id = kWndNpcTextInput; }

UINpcTextEditDialogWnd::~UINpcTextEditDialogWnd() {
  // The link buttons stand on this window and go with its children.
  if (m_tags) m_tags->ForgetTags();
}

void UINpcTextEditDialogWnd::OnCreate(int width, int height) {
  MakeControls(width, height, 269, kMaxLength, "", kMegaphoneEditId);
}

void UINpcTextEditDialogWnd::OnDraw() {
  DrawSysBoxBorder(*this, 0, 0, 0, 0);
  if (!m_tags || !m_edit) return;
  m_tags->SetTagText(m_edit->GetText(), m_edit->m_w);
  m_tags->SyncTags();
  if (m_tags->GetTags().empty()) m_tags.reset();
}

intptr_t UINpcTextEditDialogWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c,
                                         intptr_t d) {
  if (message == kMsgButtonClick) {
    OnOk(a, b, c, d);
    return 0;
  }
  if (RefuseWhileComposingMail()) return 0;
  if (message == kMsgNpcId) {
    m_npcId = static_cast<int>(a);
    return 0;
  }
  // The number dialog handles only OK and the NPC's id, both replaced above.
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UINpcTextEditDialogWnd::Refuse(int msgId, bool emptyField) {
  if (emptyField) m_edit->SetText("");
  ShowChatLine(GetMsgStr(msgId), kChatRed);
}

void UINpcTextEditDialogWnd::OnOk(intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  RecordReplayEvent(static_cast<int>(a), static_cast<int>(b), static_cast<int>(c), static_cast<int>(d));
  if (a != kCtrlOk || !m_edit) return;
  if (GetUIReplaySink().IsPlaying()) m_edit->SetText(kReplayStandIn);
  std::string typed = m_edit->GetText() ? m_edit->GetText() : "";
  if (typed.empty()) return;
  if (const size_t lf = typed.find('\n'); lf != std::string::npos) {
    typed.resize(lf);
    m_edit->SetText(typed.c_str());
  }
  if (!g_forbiddenWordFilter.IsCleanText(typed)) {
    m_edit->SetTextColor(255, 0, 0, 0xFFFFFFFF);
    Refuse(kForbiddenMsg, false);
    return;
  }
  if (HasLinkTag(typed)) {
    Refuse(kRawLinkMsg, true);
    return;
  }
  std::string send;
  m_edit->GetSendText(send);
  const std::string links = m_tags ? m_tags->GetTagSendText() : std::string();
  if (!send.empty() && !links.empty()) {
    // Map links of the field and item links of the window in one answer.
    Refuse(kRawLinkMsg, true);
    return;
  }
  const char* answer = !send.empty() ? send.c_str() : !links.empty() ? links.c_str() : nullptr;
  SendNpcModeRequest(kReqNpcText, m_npcId, reinterpret_cast<intptr_t>(typed.c_str()),
                     reinterpret_cast<intptr_t>(answer));
  CloseNpcWindow(kWndNpcTextInput);
}

void UINpcTextEditDialogWnd::InsertItemLink(const CItemData* item) {
  if (!item || !m_edit) return;
  if (!m_tags) m_tags = std::make_unique<UIItemTagOnMegaPhone>();
  InsertItemLinkInto(*m_tags, *m_edit, item, kLinkColour);
  if (m_tags->GetTags().empty()) m_tags.reset();
}
