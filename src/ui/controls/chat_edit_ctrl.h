#pragma once
// The edit controls of the chat windows: UIChatEditCtrl, the line the player
// types chat into, which remembers the last 30 sent lines for the Up and Down
// arrows and carries the item links inserted into it; and UIWhisperEditCtrl,
// the whisper-target name field, which remembers the last 30 names typed into
// it (stored when it loses the focus).

#include <memory>
#include <string>
#include <vector>

#include "ui/controls/edit_ctrl.h"

class UIItemTagOnChat;

inline constexpr size_t kEditHistoryMax = 30;

class UIChatEditCtrl : public UIEditCtrl {
 public:
  UIChatEditCtrl();
  ~UIChatEditCtrl() override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // Stores the line being sent; the field then shows the next history line
  // (empty after a freshly typed one).
  void PushHistory();
  // Inserts a link to the item at the end of the line, within the tag limits
  // (at most three, within the maximum length); false when refused.
  bool InsertItemLink(const CItemData* item);
  // The tag manager while the line holds item links, else null.
  UIItemTagOnChat* GetItemTags() const { return m_itemTags.get(); }
  // Removes every item tag and its button (the chat window closing or
  // resetting its input line).
  void ClearItemTags();
  // The text to send: the tags' send text while it holds links, else the text.
  std::string GetChatSendText();

  std::vector<std::string> m_history;
  std::string m_stashedLine;
  int m_historyCursor = 0;

 private:
  std::unique_ptr<UIItemTagOnChat> m_itemTags;
};

class UIWhisperEditCtrl : public UIEditCtrl {
 public:
  void OnSetFocus() override;
  void OnKillFocus() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  void SetText(const char* text) override;

  // Adds the typed name at the end of the history unless it is already there.
  void StoreName();

  std::vector<std::string> m_names;
  int m_historyCursor = 0;
};
