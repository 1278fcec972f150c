#pragma once
// UIItemTagButton: the clickable "<name>" laid over an item link in an edit
// control. It keeps a copy of the linked item: a click asks the parent to show
// it (message 98 with the item record), a Shift-click links the same item
// again into the edit control that has the focus.

#include "ui/controls/controls_host.h"
#include "ui/controls/text_button.h"

inline constexpr int kItemLinkControlId = 441;
inline constexpr int kChatLineEditId = 467;
inline constexpr int kMailBodyEditId = 468;
inline constexpr int kMegaphoneEditId = 469;
inline constexpr int kChatWndInputEditId = 470;
inline constexpr int kChatWndSecondEditId = 471;

class UIItemTagButton : public UITextButton {
 public:
  UIItemTagButton();
  ~UIItemTagButton() override;
  void OnLBtnDown(int x, int y) override;
  void OnMouseHover(int x, int y) override;

  void SetItem(UIItemPtr item) { m_item = std::move(item); }
  const CItemData* GetItem() const { return m_item.get(); }
  int GetCreatorId() const { return m_creatorId; }
  void SetCreatorId(int id) { m_creatorId = id; }

  int m_xOffset = 0;  // from the start of its line's text (multi-line edit)
  int m_line = 0;     // wrapped-line index (multi-line edit)
  int m_creatorId = 0;

 private:
  UIItemPtr m_item;
};

// The Shift-click of an item window or a tag button: links an identified item
// into the edit control that has the focus, chosen by its control id (467 and
// 471 the focused chat line, 470 the chat window's input line, 468 the mail
// body, 469 the megaphone); other ids nothing. True when a link was inserted.
bool LinkItemIntoFocusedEdit(const CItemData* item);
