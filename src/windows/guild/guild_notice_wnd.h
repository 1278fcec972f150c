#pragma once
// Two of the guild window's pages: the notice (window 65), a subject and
// nine body lines the master edits and sends, and the expulsion list (window
// 64), the store's expelled characters with their reasons. Main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "windows/guild/guild_row_list_wnd.h"
#include "windows/guild/guild_wnd.h"

class UIBitmapButton;
class UIEditCtrlVarId;

class UIGuildNoticeWnd : public UIGuildWnd {
 public:
  static constexpr int kSubjectId = 258;
  static constexpr int kBodyId = 259;
  static constexpr int kSendId = 254;
  static constexpr int kBodyLines = 9;

  UIGuildNoticeWnd();
  ~UIGuildNoticeWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int GetPageIndex() const override { return 5; }

  // Each body line with text, followed by one space.
  std::string BodyText() const;
  UIEditCtrlVarId* Subject() const { return m_subject; }
  UIEditCtrlVarId* Body(int line) const { return m_body[static_cast<size_t>(line)]; }
  UIBitmapButton* SendButton() const { return m_send; }

 private:
  void PlaceSendButton();
  void Send();

  UIEditCtrlVarId* m_subject = nullptr;
  std::array<UIEditCtrlVarId*, kBodyLines> m_body{};
  UIBitmapButton* m_send = nullptr;
  bool m_subjectEdited = false;
  bool m_bodyEdited = false;
};

class UIGuildBanishedMemberWnd : public UIGuildRowListWnd {
 public:
  static constexpr int kRowsShown = 11;

  UIGuildBanishedMemberWnd();
  ~UIGuildBanishedMemberWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  int GetPageIndex() const override { return 4; }

  // The reason as shown: at most 259 bytes, forbidden words masked.
  static std::string ShownReason(const std::string& reason);

 protected:
  int LineCount() const override;
};
