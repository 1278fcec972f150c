#pragma once
// UIChangeNameWnd: window 128, where the player types a new name for the
// character chosen on the select screen. The select window hands it the
// slot record (message 34); OK checks the name (link tags, line breaks,
// length, forbidden words, blanks at the edges, width) and, after the
// player confirms, sends the rename request (0x08FC) to the character server
// and tells the login mode which rename is pending. Its class gives the name
// edit the keyboard focus when the window opens. Main thread only.

#include <cstdint>
#include <string_view>

#include "session/character_info.h"
#include "ui/frame_wnd.h"

class UIBitmapButton;
class UIBitmapEditCtrl;

class UIChangeNameWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 184;
  static constexpr int kHeight = 105;
  static constexpr int kNameLimit = 24;  // bytes, and width in code page 949

  UIChangeNameWnd();
  ~UIChangeNameWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // The name's width in code page 949 (whatever the service's code page): a
  // single-byte character counts 1, a double-byte one 2, a lead byte with
  // nothing after it 1; true when the sum is below limit.
  static bool IsNameWidthBelow(std::string_view name, int limit);

  UIBitmapEditCtrl* GetEdit() const { return m_edit; }
  UIBitmapButton* GetOkButton() const { return m_ok; }
  const CharacterInfo& GetRecord() const { return m_record; }

 private:
  void CheckAndSend();
  void Refuse(int msgId, bool clearEdit);

  UIBitmapButton* m_ok = nullptr;      // child
  UIBitmapEditCtrl* m_edit = nullptr;  // child
  CharacterInfo m_record;              // the slot's record; the new name goes in once it passes
};
