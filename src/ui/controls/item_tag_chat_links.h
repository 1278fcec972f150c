#pragma once
// The item-link side of the chat history boxes: link bodies decoded through
// the item tag code and shown as item tag buttons. The client installs one
// at start-up (SetUIChatItemLinks); without it chat item links stay text.

#include "ui/controls/chat_his_box.h"

class UIItemTagChatLinks : public UIChatItemLinks {
 public:
  bool Decode(std::string_view body, std::string* name) override;
  UIWindow* MakeButton(std::string_view body, const std::string& text) override;
  void RequestCreatorName(UIWindow* button) override;

  // Asks for a character's name (the game mode, which asks the server for
  // names it does not know). Null until the game mode exists: nameless
  // creators then stay unknown.
  void (*requestCharName)(int charId) = nullptr;
};
