#include "windows/window_parts.h"

#include <algorithm>

#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/ui_bitmap_draw.h"
#include "ui/ui_window.h"

namespace {

constexpr uint32_t kTitleColour = 0xFF7B5A42;  // GDI order, when the title pictures are missing
constexpr int kTitleTextHeight = 12;

}  // namespace

std::string InterfacePath(std::string_view name) { return std::string(kUiFolder) + std::string(name); }

UIBitmapButton* MakeTriStateButton(UIWindow& parent, int id, int x, int y, const std::string& normal,
                                   const std::string& over, const std::string& pressed, const std::string& disabled) {
  auto* button = new UIBitmapButton();
  button->SetBitmapName(normal.c_str(), 0);
  button->SetBitmapName(over.c_str(), 1);
  button->SetBitmapName(pressed.c_str(), 2);
  if (!disabled.empty()) button->SetBitmapName(disabled.c_str(), 3);
  button->Create(std::max(button->m_bitmapWidth, 1), std::max(button->m_bitmapHeight, 1));
  button->Move(x < 0 ? (parent.m_w - button->m_w) / 2 : x, y);
  button->m_id = id;
  parent.AddChild(button);
  return button;
}

UIBitmapButton* MakeStemButton(UIWindow& parent, int id, int x, int y, std::string_view stem, const char* normal,
                               const char* over, const char* pressed) {
  const std::string base = InterfacePath(stem);
  return MakeTriStateButton(parent, id, x, y, base + normal, base + over, base + pressed);
}

uint32_t ChipColour(int column, int row) { return 0xFF000000u | GetColorChip(column, row); }

void DrawPlainFrame(UIWindow& wnd, const std::string& title, int titleHeight) {
  wnd.FillRect(0, 0, wnd.m_w, titleHeight, kTitleColour);
  if (!title.empty()) {
    wnd.TextOut(18, titleHeight - 14, title, 0, 0, kTitleTextHeight, 0xFF000000, false);
    wnd.TextOut(19, titleHeight - 13, title, 0, 0, kTitleTextHeight, 0xFFFFFFFF, false);
  }
  wnd.FillRect(0, titleHeight, wnd.m_w, wnd.m_h - titleHeight, ChipColour(2, 2));
  wnd.DrawBox(0, titleHeight, wnd.m_w, wnd.m_h - titleHeight, ChipColour(14, 6));
}
