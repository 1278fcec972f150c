#pragma once
// The pet evolution window (261): the current pet's illustration and name, an
// arrow, the evolved pet's illustration and name, and below them the
// materials the evolution uses with the count each needs. OK checks the
// inventory (the first identified stack of each material) and sends the
// evolution request; Cancel and the close button close the window. The pet
// eggs arrive with message 142, the recipe comes from the pet evolution
// table. Main thread only.

#include <cstdint>
#include <vector>

#include "ui/frame_wnd.h"

class UIBitmapButton;
class UITextButton;

class UIPetEvolutionWnd : public UIFrameWnd {
 public:
  // Our own choice: room for both illustrations side by side and five
  // material lines.
  static constexpr int kWidth = 300, kHeight = 380;
  static constexpr int kMsgSetPets = 142;  // a = the pet's egg item id, b = the evolved pet's egg item id
  static constexpr int kOkId = 161, kCancelId = 162, kCloseId = 178;
  // The request buffer holds 260 bytes: 6 of head, 4 per material.
  static constexpr size_t kMaxMaterials = 63;
  static constexpr uint16_t kPacketEvolve = 0x09FB;

  struct SPetEvolutionMaterial {
    int32_t itemId = 0;
    int32_t count = 0;
  };

  UIPetEvolutionWnd();
  ~UIPetEvolutionWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;
  // The name buttons of the two pets and of each material.
  void BuildLabels();

  int32_t PetEgg() const { return m_petEgg; }
  int32_t EvolvedPetEgg() const { return m_evolvedPetEgg; }
  const std::vector<SPetEvolutionMaterial>& Materials() const { return m_materials; }
  const std::vector<UITextButton*>& NameButtons() const { return m_nameButtons; }

 private:
  void SetPets(int32_t petEgg, int32_t evolvedPetEgg);
  // OK: the request when the inventory holds every material and the pet may
  // evolve; false (nothing sent, the window stays) otherwise.
  bool RequestEvolution();
  UITextButton* AddNameButton(const char* text, int controlId);
  void DrawIllustration(int32_t egg, bool right);

  UIBitmapButton* m_closeButton = nullptr;
  UIBitmapButton* m_okButton = nullptr;
  UIBitmapButton* m_cancelButton = nullptr;
  std::vector<UITextButton*> m_nameButtons;  // the materials', in material order
  std::vector<UITextButton*> m_petNameButtons;
  int32_t m_petEgg = -1;
  int32_t m_evolvedPetEgg = -1;
  std::vector<SPetEvolutionMaterial> m_materials;
};

// The window class of window 261.
class UIWindowMgr;
void RegisterPetEvolutionWindow(UIWindowMgr& mgr);
