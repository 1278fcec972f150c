#pragma once
// UINewSelectCharWnd: window 277, the character select screen of the login
// mode. The account's slots three to a page, each character drawn from its
// sprite layers, the selected character's details, the last selected slot
// kept in the registry ("CURSLOT"), and the player's choices turned into
// login-mode requests (play, delete) or packets of its own (delete
// reservation and its cancellation, moving a character to another slot, the
// second-password actions). An empty usable slot opens the make window
// (278). Every message is ignored while a second-password window (199, 200)
// or the make window is open. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/frame_wnd.h"
#include "windows/charselect/char_layers.h"

class UIBitmapButton;
class UISlotBitmap;
class UIStaticText;
struct CharacterInfo;

class UINewSelectCharWnd : public UIFrameWnd {
 public:
  static constexpr int kWidth = 576;
  static constexpr int kHeight = 358;
  static constexpr int kSlotsPerPage = 3;
  static constexpr int kInfoTextCount = 13;

  // What each slot draws.
  struct SlotView {
    int x = 0, y = 0;
    CharLook look;
    CharLayers layers;
    int action = 0;
    int frame = 0;
  };

  UINewSelectCharWnd();
  ~UINewSelectCharWnd() override;

  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnProcess() override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  // 393 and 394 show and enable (hide and disable) that button; 395 the
  // button and the second-password label together; other ids nothing.
  void EnableControl(int controlId);
  void DisableControl(int controlId);

  int GetSlotTotal() const { return m_slotTotal; }
  int GetPageCount() const { return m_pageCount; }
  int GetCapacity() const { return m_capacity; }
  int GetPage() const { return m_page; }
  int GetColumn() const { return m_column; }
  int GetCurrentSlot() const { return m_page * kSlotsPerPage + m_column; }
  bool IsBusy() const { return m_busy; }
  bool IsSlotEmpty(int slot) const;
  const SlotView* GetSlotView(int slot) const;
  UISlotBitmap* GetMark(int column) const { return m_marks[static_cast<size_t>(column)]; }
  UIBitmapButton* GetButton(int controlId) const;
  const std::vector<UIBitmapButton*>& GetPageBalls() const { return m_balls; }

 private:
  bool Blocked() const;
  CharacterInfo* Record(int slot) const;
  // The blocked-character entry of the character, or null.
  const std::string* BlockedText(int32_t charId) const;
  void FillSlots();
  void SetCurrent(int page, int column);
  void Refresh();
  void SaveCurSlot() const;
  void SelectColumn(UIWindow* sender, bool rightClick);
  void ShowPage(int page);
  void Step(int delta);
  void Add(int column);
  void Play();
  void Delete();
  void MoveHere();
  void Rename();
  void ShowPayInfo();
  void Quit();
  void SendCharPacket(uint16_t id, int32_t value);

  int m_normal = 0, m_premium = 0, m_billing = 0;
  int m_openLimit = 0, m_creatableLimit = 0;
  int m_paidNormal = 0;  // normal + premium + billing as sent
  int m_slotTotal = 0;   // raised to hold the highest stored slot
  int m_pageCount = 1;
  int m_capacity = 3;
  int m_page = 0;
  int m_column = 0;
  std::vector<uint8_t> m_empty;       // per slot: 1 until a record fills it
  std::vector<SlotView> m_views;      // per slot
  std::map<int, int32_t> m_slotChar;  // slot -> character id
  bool m_busy = false;
  int m_moveSource = -1;
  uint32_t m_createTick = 0;

  std::array<UISlotBitmap*, kSlotsPerPage> m_marks{};
  std::map<int, UIBitmapButton*> m_buttons;  // by control id
  UIStaticText* m_pinLabel = nullptr;
  std::vector<UIBitmapButton*> m_balls;
  std::array<UIStaticText*, kInfoTextCount> m_info{};
};
