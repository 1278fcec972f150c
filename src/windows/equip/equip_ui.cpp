#include "windows/equip/equip_ui.h"

#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"

std::string EquipUiPath(std::string_view rest) { return ResolveUiPath(std::string(kUiFolder) + std::string(rest)); }

UIBitmapButton* AddEquipBitmapButton(UIWindow& parent, int id, int x, int y, const std::string& normal,
                                     const std::string& over, const std::string& pressed) {
  auto* button = new UIBitmapButton();
  button->SetBitmapName(normal.c_str(), 0);
  button->SetBitmapName(over.c_str(), 1);
  button->SetBitmapName(pressed.c_str(), 2);
  button->Create(button->m_bitmapWidth, button->m_bitmapHeight);
  button->Move(x, y);
  button->m_id = id;
  parent.AddChild(button);
  return button;
}
