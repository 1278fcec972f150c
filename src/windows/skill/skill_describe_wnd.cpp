#include "windows/skill/skill_describe_wnd.h"

#include <string>
#include <vector>

#include "app/globals.h"
#include "app/lua_bridge.h"
#include "session/session_scripts.h"
#include "session/session_status.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/text_viewer.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/status/frame_helpers.h"

namespace {

constexpr uint32_t kColourKey = 0xFFFF00FF;
constexpr uint32_t kOuterFrame = 0xC3C3C3;
constexpr uint32_t kInnerFrame = 0xFFFFFF;
constexpr int kOffSight = -100;
// The fall-back text is split at this many bytes per line.
constexpr int kUnknownLineBytes = 33;

// The description of the skill for the job; false when the scripts cannot
// answer (an empty answer is an answer).
bool AskDescription(int job, int skillId, int hoverFlag, std::string* out) {
  const char* text = nullptr;
  if (!CallLuaFunction(SessionScripts().m_luaBridge, "GetSkillDescript", "ddd>s", job, skillId, hoverFlag, &text))
    return false;
  *out = text ? text : "";
  return true;
}

}  // namespace

UISkillDescribeWnd::UISkillDescribeWnd() { m_id = kWndSkillDesc; }
UISkillDescribeWnd::~UISkillDescribeWnd() = default;

void UISkillDescribeWnd::OnCreate(int width, int height) {
  m_skillId = -1;
  m_viewer = new UITextViewer();
  m_viewer->Create(3, 3, width - 6, height - 6, 0);
  m_viewer->SetBackColor(GetColorChip(2, 2) | 0xFF000000u);
  m_viewer->Invalidate();
  AddChild(m_viewer);
  m_close = MakeCloseButton(*this, "ESC", width);
}

void UISkillDescribeWnd::OnDraw() {
  ClearDC(kColourKey);
  DrawRoundBox(0, 0, m_w, m_h, kOuterFrame);
  DrawRoundBox(2, 2, m_w - 4, m_h - 4, kInnerFrame);
}

intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message == kMsgShowSkill) return ShowSkill(static_cast<int>(a), b, c, d);
  if (message == kMsgButtonClick && a == kCloseButtonId) {
    DeleteWnd(kWndSkillDesc);
    return 0;
  }
  return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

int UISkillDescribeWnd::ShowSkill(int skillId, intptr_t a, intptr_t b, intptr_t hover) {
  // A hover box has no close button: it goes when the mouse leaves the skill.
  if (m_close) {
    if (hover != 0) {
      m_close->Move(kOffSight, kOffSight);
    } else {
      m_close->Move(m_w - 14, 3);
    }
  }
  if (skillId == m_skillId) return -1;
  m_skillId = skillId;
  m_viewer->ResetContent();

  const int job = SessionStatus().m_job;
  const int hoverFlag = a == 0 && b == 0 && hover == 1 ? 1 : 0;
  std::string text;
  if (AskDescription(job, skillId, hoverFlag, &text)) {
    if (!text.empty()) {
      const std::string marker = g_currentLanguage ? g_currentLanguage->GetCharsetMarker(1) : std::string();
      // The viewer may rewrite the text in place (it never grows).
      std::vector<char> buffer(marker.begin(), marker.end());
      buffer.insert(buffer.end(), text.begin(), text.end());
      buffer.push_back('\0');
      m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(buffer.data()), 0, 0, 1);
    }
  } else {
    char unknown[] = "Unknown Skill";
    m_viewer->SendMsg(this, kMsgAppendText, reinterpret_cast<intptr_t>(unknown), kUnknownLineBytes);
  }

  const int lines = m_viewer->GetItemCount();
  m_viewer->Resize(m_viewer->m_w, lines * kLineHeight + 4);
  Resize(m_w, lines * kLineHeight + 10);
  Invalidate();
  PutWndOnTop(this);
  return 0;
}
