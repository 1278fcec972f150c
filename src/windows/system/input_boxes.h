#pragma once
// The one-line input boxes of the game: the automatic-reply box (window 116,
// UIAutoMessageWnd), the skill label box (window 55, UISkillNameChangeWnd)
// and the graffiti text box (window 101, UIGraffiStrboxWnd, a new box for
// each use of the ground skill) with its twin, the talkbox trap's text box
// (window 84). Each has an edit control and OK (161),
// which Enter presses too; the graffiti box also has Cancel (162). Main
// thread only.

#include <cstdint>
#include <string>

#include "ui/frame_wnd.h"
#include "world/player_ground_skill.h"

class UIEditCtrl;
class UIWindowMgr;

// The skill label box's message 68: a = the skill id.
inline constexpr int kMsgSkillLabelId = 68;
// The graffiti box's message 68: a = the ground-skill target record
// (const PlayerGroundSkill*).
inline constexpr int kMsgGraffitiTarget = 68;
// The skill label box's request to the game mode: a = skill id, b = the
// label (const char*). The game mode takes no action on it.
inline constexpr int kReqSkillLabel = 98;

// Shared by the automatic-reply and skill label boxes: 280 x 48, the edit at
// (15, 22) of (width - 77) x 16 on (232, 232, 232), OK at (width - 55,
// height - 32), the caption in black at (15, 6) over the system box border.
class UISingleLineBox : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 48;
  void OnDraw() override;
  UIEditCtrl* GetEdit() const { return m_edit; }
  virtual std::string Caption() const = 0;
  // The keyboard to the edit, its text all selected (once the window is
  // the manager's: a window being made cannot take the focus yet).
  void FocusEdit();

 protected:
  // Builds the edit and OK in their order.
  void BuildBox(int width, int height, int maxLength, const std::string& text);
  UIEditCtrl* m_edit = nullptr;  // child
};

// Opens with the current automatic reply selected, so that typing replaces
// it; OK stores the text, says so in the chat window and closes.
class UIAutoMessageWnd : public UISingleLineBox {
 public:
  static constexpr int kMaxLength = 100;
  void OnCreate(int width, int height) override;
  std::string Caption() const override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
};

// Message 68 names the skill; OK asks for the label when a skill was named
// and the edit holds text, and closes in every case.
class UISkillNameChangeWnd : public UISingleLineBox {
 public:
  static constexpr int kMaxLength = 29;
  void OnCreate(int width, int height) override;
  std::string Caption() const override { return m_skillName; }
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  int32_t GetSkillId() const { return m_skillId; }

 private:
  int32_t m_skillId = -1;
  std::string m_skillName;
};

// 280 x 120; message 68 copies the target record; OK hands the record and
// the text to the game mode (request 131) and deletes the box, Cancel only
// deletes it.
class UIGraffiStrboxWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kMaxLength = 78;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  UIEditCtrl* GetEdit() const { return m_edit; }
  void FocusEdit();
  // The line above the edit.
  virtual std::string Caption() const;

 private:
  UIEditCtrl* m_edit = nullptr;  // child
  PlayerGroundSkill m_target;
};

// The talkbox trap's text (window 84): the graffiti box with its own caption,
// one box per use of the ground skill; OK hands the record and the text to
// the game mode (request 131).
class UITalkboxTrapInputWnd : public UIGraffiStrboxWnd {
 public:
  std::string Caption() const override;
};

void RegisterInputBoxes(UIWindowMgr& mgr);
