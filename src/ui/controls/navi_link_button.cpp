#include "ui/controls/navi_link_button.h"

#include <algorithm>
#include <string_view>

#include "ui/controls/controls_host.h"
#include "ui/markup.h"

namespace {
constexpr std::string_view kNaviOpen = "<NAVIL>";
constexpr std::string_view kNaviClose = "</NAVIL>";
}  // namespace

UINaviLinkButton::UINaviLinkButton() = default;
UINaviLinkButton::~UINaviLinkButton() = default;

void UINaviLinkButton::OnLBtnDown(int x, int y) { Activate(); }

void UINaviLinkButton::Activate() {
  const size_t end = m_payload.find(kNaviClose);
  // Fewer than four characters before the end tag hold no position.
  if (end == std::string::npos || end < 4) return;
  const int x = DecodeBase62(std::string_view(m_payload).substr(end - 4, 2));
  const int y = DecodeBase62(std::string_view(m_payload).substr(end - 2, 2));
  std::string name = m_payload.substr(0, end - 4);
  if (name.find(kNaviOpen) != std::string::npos) name.erase(0, std::min(name.size(), kNaviOpen.size()));
  if (name.empty()) return;
  if (UINaviOriginSink* navi = GetUIControlsHost().navi) navi->SetOrigin(name, x, y);
}
