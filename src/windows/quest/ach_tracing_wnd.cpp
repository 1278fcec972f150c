#include "windows/quest/ach_tracing_wnd.h"

#include <cstdint>
#include <string>

#include "platform/registry.h"
#include "session/session_records.h"
#include "ui/controls/text_button.h"
#include "ui/ui_msgs.h"
#include "ui/window_access.h"
#include "ui/window_ids.h"
#include "windows/quest/ach_book_wnd.h"

namespace {

constexpr int kFont = 0, kFontHeight = 12;
constexpr uint32_t kColourKey = 0x00FF00FF;
constexpr uint32_t kBlack = 0, kWhite = 0xFFFFFF, kDoneGreen = 0x0DFF6F;
constexpr int kTop = 10, kRowStep = 15, kRecordGap = 5;
// "●" and "▶" in code page 949.
constexpr const char* kBullet = "\xA1\xDC";
constexpr const char* kArrow = "\xA2\xBA";

UITextButton* MakeButton(const char* caption, int id) {
  auto* button = new UITextButton();
  button->SetText(caption, 0, kFont, kFontHeight, true, false);
  button->m_id = id;
  return button;
}

}  // namespace

// --- Saved place -----------------------------------------------------------------

SAchTracingWndInfo::SAchTracingWndInfo()
    : UILayoutRecord(kName, WindowLayoutRecord{0, 0, UIAchTracingWnd::kWidth, UIAchTracingWnd::kHeight}) {}

void SAchTracingWndInfo::DefaultPlace(int sw, int sh, int* x, int* y) {
  *x = sw - 350;
  *y = (sh - UIAchTracingWnd::kHeight) / 2;
}

void SAchTracingWndInfo::Load(const plat::RegKey& key) {
  uint32_t x = 0, y = 0;
  rect = m_defaults;
  if (key.GetDword(m_name + ".X", x) && key.GetDword(m_name + ".Y", y)) {
    rect.x = static_cast<int32_t>(x);
    rect.y = static_cast<int32_t>(y);
  }
}

bool SAchTracingWndInfo::Save(plat::RegKey& key) const {
  const bool ok = key.SetDword(m_name + ".X", static_cast<uint32_t>(rect.x));
  return key.SetDword(m_name + ".Y", static_cast<uint32_t>(rect.y)) && ok;
}

void SAchTracingWndInfo::Validate(int sw, int sh) {
  rect.w = UIAchTracingWnd::kWidth;
  rect.h = UIAchTracingWnd::kHeight;
  const bool valid =
      rect.x > 0 && rect.x <= sw - UIAchTracingWnd::kWidth && rect.y > 0 && rect.y <= sh - UIAchTracingWnd::kHeight;
  if (!valid) DefaultPlace(sw, sh, &rect.x, &rect.y);
}

// --- The window ------------------------------------------------------------------

UIAchTracingWnd::UIAchTracingWnd() { m_id = kWndAchTracing; }
UIAchTracingWnd::~UIAchTracingWnd() = default;

void UIAchTracingWnd::OnCreate(int, int) {
  for (int k = 0; k < kMaxTracked; ++k) {
    const auto i = static_cast<size_t>(k);
    m_titles[i] = MakeButton("", kTitleButton);
    m_arrows[i] = MakeButton(kArrow, kArrowButton);
    AddChild(m_titles[i]);
    AddChild(m_arrows[i]);
  }
}

void UIAchTracingWnd::StoreInfo() {
  if (!m_info) return;
  m_info->rect.x = m_x;
  m_info->rect.y = m_y;
}

void UIAchTracingWnd::OnDraw() {
  ClearDC(kColourKey);
  for (int k = 0; k < kMaxTracked; ++k) {
    m_titles[static_cast<size_t>(k)]->SetShow(false);
    m_arrows[static_cast<size_t>(k)]->SetShow(false);
  }
  const std::vector<CTrackedAchievement>& tracked = SessionRecords().TrackedAchievements();
  int y = kTop;
  // Open records first, completed ones below; a record keeps the button pair
  // of its list position whichever pass draws it.
  for (const bool completedPass : {false, true}) {
    for (size_t k = 0; k < tracked.size() && k < static_cast<size_t>(kMaxTracked); ++k) {
      const CTrackedAchievement& record = tracked[k];
      if ((record.done != 0) != completedPass) continue;
      UITextButton& title = *m_titles[k];
      UITextButton& arrow = *m_arrows[k];
      title.SetShow(true);
      arrow.SetShow(true);
      const std::string caption = std::string(kBullet) + " [" + record.title + "]";
      title.SetText(caption.c_str(), 0, kFont, kFontHeight, true, false);
      title.FitToText();
      title.Move(10, y);
      arrow.Move(m_w - 20, y);
      title.m_textDataValue = record.id;
      arrow.m_textDataValue = record.id;
      if (!record.expanded) {
        const std::string count = "(+" + std::to_string(record.lines.size()) + ")";
        TextOut(title.m_w + 16, y + 1, count, 0, kFont, kFontHeight, kWhite, true);
        TextOut(title.m_w + 15, y, count, 0, kFont, kFontHeight, kBlack, true);
      }
      y += kRowStep;
      if (record.expanded) {
        for (const CTrackedAchievementLine& line : record.lines) {
          TextOut(21, y + 1, line.text, 0, kFont, kFontHeight, kBlack, false);
          TextOut(20, y, line.text, 0, kFont, kFontHeight, line.done ? kDoneGreen : kWhite, false);
          y += kRowStep;
        }
      }
      y += kRecordGap;
    }
  }
}

intptr_t UIAchTracingWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  switch (message) {
    case kMsgLayoutRecord: {
      m_info = dynamic_cast<SAchTracingWndInfo*>(reinterpret_cast<UILayoutRecord*>(a));
      if (!m_info) return 0;
      m_info->Validate(UIScreenWidth(), UIScreenHeight());
      Move(m_info->rect.x, m_info->rect.y);
      return 0;
    }
    case kMsgTextButtonClick:
      if (a == kTitleButton) {
        SessionRecords().ToggleTrackedExpanded(static_cast<int>(b));
      } else if (a == kArrowButton) {
        if (auto* book = dynamic_cast<UIAchievementWnd*>(MakeWnd(kWndAchievement)))
          book->OpenAchievement(static_cast<int32_t>(b));
      }
      Invalidate();
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a, b, c, d);
  }
}
