#pragma once
// UINewMakeCharWnd: window 278, the character creation screen of the login
// mode. The player types a name and picks a race (human, or the second race
// when the service allows it), a sex, a hair style and a hair colour, and
// turns the preview; the window checks the name and hands a complete make
// record to the login mode, which sends the make request (0x0A39). Main
// thread only.

#include <array>
#include <cstdint>
#include <string>

#include "session/character_info.h"
#include "ui/frame_wnd.h"
#include "windows/charselect/char_layers.h"

class UIBmpRadioBtn;
class UIEditCtrl2;
class UISlotBitmap;

class UINewMakeCharWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 576;
  static constexpr int kHeight = 358;
  static constexpr int kSecondRaceJob = 4218;
  static constexpr int kPreviewX = 475;
  static constexpr int kPreviewY = 135;

  UINewMakeCharWnd();
  ~UINewMakeCharWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  const CharacterInfo& GetRecord() const { return m_record; }
  int GetDirection() const { return m_direction; }
  UIEditCtrl2* GetEdit() const { return m_edit; }
  UISlotBitmap* GetRaceMark(int index) const { return m_raceMarks[static_cast<size_t>(index)]; }

 private:
  int HairStyle() const { return m_record.U16(66); }
  int HairColour() const { return m_record.U16(84); }
  void RebuildPreview();
  void ChooseRace(UIWindow* sender);
  void ChooseSex(UIWindow* sender);
  void DrawLines(int msgId, int y);
  void Choose(int button, int group);
  void CheckNameAndMake();
  void SaveTyped(const std::string& typed);

  CharacterInfo m_record;
  std::array<int32_t, 8> m_params{};  // the login mode's saved make values
  bool m_secondRace = false;          // the second race may be made
  int m_race = 0;
  int m_direction = 0;
  CharLook m_look;
  CharLayers m_preview;
  int m_raceFrame = 0;
  uint32_t m_raceStepTick = 0;
  UIEditCtrl2* m_edit = nullptr;               // child
  std::array<UISlotBitmap*, 2> m_raceMarks{};  // children; the second only for the second race
  UIBmpRadioBtn* m_male = nullptr;             // child
  UIBmpRadioBtn* m_female = nullptr;           // child
  UIBmpRadioBtn* m_selectedSex = nullptr;
};
