#pragma once
// The skill description box (window 46): one skill's description from the
// skill scripts ("GetSkillDescript") in a plain box whose height fits the
// text. The skill windows open it on a right click and the skill tree as a
// hover box, without close button. Main thread only.

#include <cstdint>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UITextViewer;

class UISkillDescribeWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 280;
  static constexpr int kHeight = 120;
  static constexpr int kLineHeight = 18;

  UISkillDescribeWnd();
  ~UISkillDescribeWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // 61 (skill id, a, b, hover) shows the skill; 6 with the close button
  // closes the box; -1 when the skill shown already is asked for again.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  int ShownSkill() const { return m_skillId; }
  UITextViewer* Viewer() const { return m_viewer; }
  UIBitmapButton* CloseButton() const { return m_close; }

 private:
  int ShowSkill(int skillId, intptr_t a, intptr_t b, intptr_t hover);

  UIBitmapButton* m_close = nullptr;
  UITextViewer* m_viewer = nullptr;
  int m_skillId = -1;
};
