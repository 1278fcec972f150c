#include "ui/ime_windows.h"

#include <algorithm>

#include "platform/text_input.h"
#include "ui/language.h"
#include "ui/ui_msgs.h"
#include "ui/window_ids.h"

namespace {
constexpr int kCandidatesPerPage = 9;
constexpr int kImeFontHeight = 12;
constexpr uint32_t kImeBackColour = 0xFFFFFFFF;
constexpr uint32_t kImeTextColour = 0x000000;
constexpr uint32_t kImeSelectedColour = 0xFF0000;  // blue in GDI order
}  // namespace

intptr_t UICandidateWnd::SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) {
  if (message != kMsgSetCandidates) return UIWindow::SendMsg(sender, message, a, b, c, d);
  const auto* texts = reinterpret_cast<const std::vector<std::string>*>(a);
  const auto* info = reinterpret_cast<const CandidatePageInfo*>(b);
  m_texts = texts ? *texts : std::vector<std::string>{};
  m_info = info ? *info : CandidatePageInfo{};
  Invalidate();
  return 0;
}

void UICandidateWnd::OnDraw() {
  ClearDC(kImeBackColour);
  DrawBox(0, 0, m_w, m_h, kImeTextColour);
  for (size_t i = 0; i < m_texts.size(); ++i) {
    const std::string line = std::to_string(i + 1) + " " + m_texts[i];
    const uint32_t colour = static_cast<int>(i) == m_info.indexOnPage ? kImeSelectedColour : kImeTextColour;
    TextOut(3, 3 + static_cast<int>(i) * (kImeFontHeight + 2), line, 0, 0, kImeFontHeight, colour, false);
  }
}

void UIKeyStrokeWnd::OnDraw() {
  ClearDC(kImeBackColour);
  if (m_language) TextOut(2, 2, m_language->GetComposition(), 0, 0, kImeFontHeight, kImeTextColour, false);
}

void UpdateImeWindows(const CLanguage& language, UIImeWindowHost& host) {
  const int count = language.GetCandidateCount();
  if (count > 0) {
    const int index = language.GetCandidateIndex();
    const int pageStart = index / kCandidatesPerPage * kCandidatesPerPage;
    const int onPage = std::min(kCandidatesPerPage, count - pageStart);
    std::vector<std::string> texts;
    for (int i = 0; i < onPage; ++i) texts.push_back(language.GetCandidate(pageStart + i));
    const CandidatePageInfo info{index - pageStart, (index + 8) / 9, (count + 8) / 9, onPage};
    if (UIWindow* window = host.MakeWindow(kWndCandidate)) {
      window->SendMsg(nullptr, kMsgSetCandidates, reinterpret_cast<intptr_t>(&texts),
                      reinterpret_cast<intptr_t>(&info));
    }
  } else {
    host.DeleteWindow(kWndCandidate);
  }
  if (!language.GetComposition().empty()) {
    if (UIWindow* window = host.MakeWindow(kWndKeyStroke)) window->Invalidate();
  } else {
    host.DeleteWindow(kWndKeyStroke);
  }
}

void DispatchTextInputEvent(CLanguage& language, const plat::TextInputEvent& event, UIImeWindowHost* host) {
  language.OnTextInputEvent(event);
  if (host) UpdateImeWindows(language, *host);
}

void SetEditFocusTextInput(CLanguage& language, bool editHasFocus, const UIRect& rect) {
  if (editHasFocus) {
    plat::SetTextInputRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    plat::SetTextInputEnabled(true);
    return;
  }
  language.CancelComposition();
  plat::SetTextInputEnabled(false);
}
