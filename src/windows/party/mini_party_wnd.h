#pragma once
// The mini party windows: a small floating panel per party member the player
// chose (job icon, crown for the leader, level, name, map and, while the
// member is in sight, an HP bar), kept in a grid of slots down the left side
// of the screen. UIMiniPartyWnd is the panel and holds a copy of the member
// record and its slot; UIMiniPartyInfoWnd, its one child covering it, draws
// the content and offers the member actions on a right-click menu. Which
// members have a panel, and where, is kept in the session's mini-party
// entries. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "session/party_records.h"
#include "ui/frame_wnd.h"

class UIPcGage;
class UIMiniPartyInfoWnd;

// The control id of the HP report (message 6: a = control, b = account id,
// c = HP, d = maximum HP) the party windows take from the HP packets.
inline constexpr int kPartyHpReportControl = 34;
// The owner id the menu window answers the panels' menus to.
inline constexpr int kMiniPartyMenuOwner = 301;
// The slot grid: slot width and height, and the gap between slots.
inline constexpr int kMiniPartySlotWidth = 151;
inline constexpr int kMiniPartySlotHeight = 37;
inline constexpr int kMiniPartySlotGap = 3;
inline constexpr int kMiniPartyPanelWidth = 174;
inline constexpr int kMiniPartyPanelHeight = 52;

// Set by the messenger window's lock buttons; while set the panels open no
// menu and their expel, whisper and leave actions do nothing.
bool IsPartyListLocked();
void SetPartyListLock(bool locked);

// The record is the player's own (by character name).
bool IsOwnPartyRecord(const CPartyMemberRecord& m);
// Opens the whisper window of a member who is not the player, labelled
// with message 102 for a friend or "GuildMember" for a guild member, with
// the member's character code.
void OpenPartyMemberWhisper(const CPartyMemberRecord& m);
// Opens the whisper window of a name with the same label (message 102 when
// the name is a friend's, else "GuildMember" for a guild member's character
// id) and the character code of the id.
void OpenLabelledWhisper(const std::string& name, int charId);
// The HP of a member in sight: the player's own from the session, another's
// from the world's actor of that account id; false when out of sight.
bool GetPartyMemberHp(int accountId, int* hp, int* maxHp);

struct SMenuItem {
  std::string text;
  int command = 0;
};

class UIMiniPartyWnd : public UIFrameWnd {
 public:
  UIMiniPartyWnd();
  ~UIMiniPartyWnd() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  // A press anywhere on the panel drags it; the release puts it in the slot
  // under the release point (pushing the occupants along) or back in its own.
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  CPartyMemberRecord GetMemberInfo() const { return m_member; }
  int GetSlot() const { return m_slot; }
  void SetSlot(int slot) { m_slot = slot; }
  UIMiniPartyInfoWnd* GetContent() const { return m_content; }
  // How many times the background was laid over itself in the last draw
  // (once for a member not connected, three times otherwise).
  int GetBackgroundPasses() const { return m_backgroundPasses; }

 private:
  CPartyMemberRecord m_member;  // default-constructed (valid) until the first refresh
  int m_slot = -1;
  UIMiniPartyInfoWnd* m_content = nullptr;  // owned through the child list
  int m_backgroundPasses = 0;
};

class UIMiniPartyInfoWnd : public UIFrameWnd {
 public:
  explicit UIMiniPartyInfoWnd(UIMiniPartyWnd* owner) : m_owner(owner) {}
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnUp(int x, int y) override;
  void OnRBtnUp(int x, int y) override;
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0,
                   intptr_t d = 0) override;

  UIPcGage* GetGauge() const { return m_gauge; }
  const std::vector<SMenuItem>& GetMenuItems() const { return m_menuItems; }

 private:
  void ShowHp(int accountId, int hp, int maxHp, bool known);
  void BuildMenu();
  void OnMenuChoice(int index);

  std::vector<SMenuItem> m_menuItems;
  UIPcGage* m_gauge = nullptr;  // owned through the child list
  bool m_gaugeShown = true;     // false while the member is out of sight
  UIMiniPartyWnd* m_owner;
};

// --- The panels of the window manager (kept here, made through it) ---
// Creates a panel 174 x 52 in the slot, lays out every panel, refreshes it
// with the record and adds the session's mini-party entry {1, account id, slot}.
UIMiniPartyWnd* CreateMiniPartyWnd(int slot, const CPartyMemberRecord& record);
UIMiniPartyWnd* FindMiniPartyWnd(int slot);
// The first slot no panel holds.
int FreeMiniPartySlot();
UIMiniPartyWnd* FindMiniPartyWndById(int accountId);
bool HasMiniPartyWnd(int accountId);
// Closes the member's panel and drops its mini-party entry.
void CloseMiniPartyWnd(int accountId);
// Closes every panel (the entries stay).
void CloseAllMiniPartyWnds();
// Gives the panel the slot; a panel already there moves one slot on, and so
// on down the chain. The session's entries follow.
void MoveMiniPartyWndToSlot(UIMiniPartyWnd* panel, int slot);
// Puts every panel at its slot's place: slot n at (0, top + n x (height + gap)).
void LayoutMiniPartyWnds();
// The top of the slot grid: the menu icon bar's bottom edge when it is open,
// else 30 percent of the screen height.
int MiniPartyGridTop();
// Closes every panel and makes them again from the session's mini-party
// entries, for members that are in the party; the entries of members who
// left go (after the party list arrives on a map, and on every party redraw).
void MakeMiniPartyWindows();
// The HP report of a member, to its panel.
void SendToMiniPartyWnd(int accountId, int hp, int maxHp);
