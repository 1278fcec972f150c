#include "windows/equip/equip_ui.h"

#include "app/mode.h"
#include "session/item_data.h"
#include "ui/controls/bitmap_button.h"
#include "ui/controls/controls_host.h"
#include "ui/controls/slot_ctrl.h"
#include "ui/msg_str.h"
#include "ui/ui_window.h"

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

void ShowEquipItemBalloon(const CItemData& worn, int x, int y) {
  CItemData item = worn;
  item.m_identified = 1;  // the balloon always names the identified item
  const std::string name = item.GetItemName();
  const std::string number = std::to_string(item.m_extraValue), amount = std::to_string(item.m_count);
  std::string text = name;
  if (item.m_count > 1)
    text = item.m_extraValue != 0 ? FormatTableText(GetMsgStr(2551), {name, number, amount})
                                  : FormatTableText(GetMsgStr(183), {name, amount});
  else if (item.m_extraValue != 0)
    text = FormatTableText(GetMsgStr(2600), {name, number});
  const uint32_t rgb = item.GetNameColor();
  if (CMode* mode = GetCurrentUIMode()) mode->ShowBalloonText(text, x, y, rgb ? 0xFF000000u | rgb : 0xFFFFFFFFu, 0);
}
