#include "windows/guild/guild_notice_wnd.h"

#include <algorithm>
#include <iterator>

#include "session/guild_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/edit_ctrl_variants.h"
#include "ui/forbidden_word_filter.h"
#include "ui/game_requests.h"
#include "ui/modal_box.h"
#include "ui/msg_str.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr int kExpelledKind = 4;
constexpr int kMsgTextForbidden = 14;
constexpr size_t kReasonShown = 259;
constexpr int kListBottom = 273;

UIEditCtrlVarId* MakeEdit(UIWindow& parent, int id, int w, int x, int y, int maxChars) {
  auto* edit = new UIEditCtrlVarId();
  edit->Create(w, 16);
  edit->m_id = id;
  edit->m_maxLength = maxChars;
  edit->SetBackColor(242, 242, 242);
  edit->Move(x, y);
  parent.AddChild(edit);
  return edit;
}

}  // namespace

UIGuildNoticeWnd::UIGuildNoticeWnd() = default;
UIGuildNoticeWnd::~UIGuildNoticeWnd() = default;

void UIGuildNoticeWnd::OnCreate(int width, int height) {
  CreateTabs();
  RequestGuildData(-1);
  m_subject = MakeEdit(*this, kSubjectId, width - 60, 50, 66, 60);
  m_subject->SetText(g_guildData.m_noticeSubject.c_str());
  for (int k = 0; k < kBodyLines; ++k)
    m_body[static_cast<size_t>(k)] = MakeEdit(*this, kBodyId, width - 10, 5, 104 + 19 * k, 120);
  m_body[0]->SetText(g_guildData.m_noticeBody.c_str());
  SetFocusWnd(m_subject);
  m_subjectEdited = m_bodyEdited = false;
  m_send = MakeBitmapButton(*this, kSendId, -200, -200, UiPath("btn_send.bmp"), UiPath("btn_send_a.bmp"),
                            UiPath("btn_send_b.bmp"));
  PlaceSendButton();
}

void UIGuildNoticeWnd::PlaceSendButton() {
  if (g_guildData.m_isMaster && m_subjectEdited && m_bodyEdited) {
    m_send->Move(m_w - 46, m_h - 24);
  } else {
    m_send->Move(-200, -200);
  }
}

std::string UIGuildNoticeWnd::BodyText() const {
  std::string body;
  for (UIEditCtrlVarId* line : m_body) {
    const std::string text = line->GetText();
    if (!text.empty()) body += text + " ";
  }
  return body;
}

void UIGuildNoticeWnd::Send() {
  const std::string subject = m_subject->GetText();
  const std::string body = BodyText();
  if (g_forbiddenWordFilter.HasForbiddenWord(subject) || g_forbiddenWordFilter.HasForbiddenWord(body)) {
    UIMessageBox(GetMsgStr(kMsgTextForbidden), kBoxKindOk, 0, "\xB8\xDE\xBD\xC3\xC1\xF6", 280, 120);
  } else if (g_guildData.m_isMaster) {
    SendGuildRequest(kReqGuildNotice, g_guildData.m_guildId, reinterpret_cast<intptr_t>(subject.c_str()),
                     reinterpret_cast<intptr_t>(body.c_str()));
  }
  m_subjectEdited = m_bodyEdited = false;
  PlaceSendButton();
  Invalidate();
}

intptr_t UIGuildNoticeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgRefresh:
      PlaceSendButton();
      Invalidate();
      return 0;
    case kMsgButtonClick:
      if (a == kSubjectId || a == kBodyId) {
        (a == kSubjectId ? m_subjectEdited : m_bodyEdited) = true;
        PlaceSendButton();
        return 0;
      }
      if (a == kSendId) {
        Send();
        return 0;
      }
      break;
    default:
      break;
  }
  return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
}

void UIGuildNoticeWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  TextOut(5, 67, std::string(GetMsgStr(515)) + ":", 0, 0, 12, 0, false);
  TextOut(5, 86, std::string(GetMsgStr(516)) + ":", 0, 0, 12, 0, false);
}

UIGuildBanishedMemberWnd::UIGuildBanishedMemberWnd() : UIGuildRowListWnd(kRowsShown, kListBottom) {}
UIGuildBanishedMemberWnd::~UIGuildBanishedMemberWnd() = default;

std::string UIGuildBanishedMemberWnd::ShownReason(const std::string& reason) {
  std::string shown = reason.substr(0, std::min(reason.size(), kReasonShown));
  if (g_forbiddenWordFilter.HasForbiddenWord(shown)) g_forbiddenWordFilter.MaskText(shown);
  return shown;
}

void UIGuildBanishedMemberWnd::OnCreate(int width, int height) {
  CreateTabs();
  RequestGuildData(-1);
  g_guildData.m_expelledRequested = 1;
  SendGuildRequest(kReqGuildData, kExpelledKind);
  CreateRowList(width, height);
}

int UIGuildBanishedMemberWnd::LineCount() const { return static_cast<int>(g_guildData.m_expelled.size()); }

void UIGuildBanishedMemberWnd::OnDraw() {
  UIGuildWnd::OnDraw();
  FillRect(4, 45, m_w - 22, m_h - 19 - 69, GetColorChip(14, 6));
  for (int r = 0; r <= kRowsShown; ++r) {
    FillRect(5, 46 + kRowPitch * r, 82, 18, GetColorChip(2, 2));
    FillRect(88, 46 + kRowPitch * r, 292, 18, GetColorChip(2, 2));
  }
  TextOut(8, 49, GetMsgStr(407), 0, 0, 12, 0, false);
  TextOut(91, 49, GetMsgStr(462), 0, 0, 12, 0, false);
  const auto& list = g_guildData.m_expelled;
  const int first = m_scroll.Pos();
  if (static_cast<size_t>(first) >= list.size()) return;
  auto it = std::next(list.begin(), first);
  for (int j = 0; j < kRowsShown && it != list.end(); ++j, ++it) {
    const int y = 68 + kRowPitch * j;
    if (first + j == m_selected) FillRect(5, y - 3, m_w - 24, 18, GetColorChip(6, 2));
    TextOut(8, y, CutNamelessMarker(it->m_charName), 0, 0, 12, 0, false);
    TextOut(91, y, ShownReason(it->m_reason), 0, 0, 12, 0, false);
  }
}
