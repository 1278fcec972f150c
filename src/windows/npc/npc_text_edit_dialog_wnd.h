#pragma once
// UINpcTextEditDialogWnd (window 100): the NPC asks for a line of text. The
// field (control 469) may carry up to three links to the player's items,
// inserted by Shift-clicking items while it has the focus; OK sends the first
// line of the text, or its form with the links when it holds any (request
// 165), unless the filter finds a forbidden word or the text holds raw link
// mark-up. Main thread only.

#include <cstdint>
#include <memory>

#include "windows/npc/npc_edit_dialog_wnd.h"

class CItemData;
class UIItemTagOnMegaPhone;

class UINpcTextEditDialogWnd : public UINpcEditDialogWnd {
 public:
  static constexpr int kWidth = 346;
  static constexpr int kHeight = 46;
  static constexpr int kMaxLength = 70;              // bytes
  static constexpr uint32_t kLinkColour = 0x12B8A4;  // GDI order
  static constexpr int kForbiddenMsg = 14;
  static constexpr int kRawLinkMsg = 3042;

  UINpcTextEditDialogWnd();
  ~UINpcTextEditDialogWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Links the item into the field (a fourth link, or one that would make the
  // text longer than the field takes, changes nothing).
  void InsertItemLink(const CItemData* item);

  std::unique_ptr<UIItemTagOnMegaPhone> m_tags;  // while the text holds a link

 private:
  void OnOk(intptr_t a, intptr_t b, intptr_t c, intptr_t d);
  void Refuse(int msgId, bool emptyField);
};
