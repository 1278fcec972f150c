#pragma once
// Signs over characters in the game world: the sign of a chat room a
// character opened (UIChatRoomTitle), of a street or buying shop
// (UIMerchantShopTitle), a guild emblem (UIEmblemWnd) and a battlefield mark
// (UIWordDisplayWnd) that follow a character every frame. All are top-level
// windows created, placed and removed by the actor code; what they need from
// the session, the actors and the game mode comes through UIActorTitleHost.

#include <cstdint>
#include <functional>
#include <string>

#include "ui/frame_wnd.h"
#include "ui/ui_window.h"

class UIStaticText;

// A chat room's settings: filled from the creation and change windows'
// edit boxes for a request (messages 43 and 44 to the mode), and from the
// server's report for a sign.
struct SChatRoomInfo {
  std::string title;
  std::string password;
  int roomType = 0;     // request: 1 public, 0 password; sign: 0 password, 3 no counts, else open
  int memberCount = 0;  // 0 in a request
  int memberLimit = 0;
  int roomId = 0;  // -1 in a request
};

struct UIActorTitleHost {
  // The actor's screen position and zoom; false when there is no such actor.
  // With usePlayer, the player's own id stands for the player's actor of the
  // game mode's world.
  std::function<bool(int actorId, bool usePlayer, int* x, int* y, float* zoom)> findActor;
  // The emblem file of a guild's emblem version.
  std::function<std::string(int guildId, int version)> getEmblemFileName;
  // The current map's flags A (map types 8 and 18) and B (type 19).
  std::function<bool()> getMapFlagA;
  std::function<bool()> getMapFlagB;
  // The shop owner picked in the shop search window.
  std::function<int()> searchedShopOwnerId;
  // The one-click shop option: 1 opens shops on a single press.
  std::function<int()> shopSignClickMode;
  // Whether the buying-shop (buying) or street-shop window is open.
  std::function<bool(bool buying)> isShopWindowOpen;
  // Empties the session's lists of visited shops.
  std::function<void()> clearVendLists;
};
// UIActorTitleHost{} empties it (tests).
void SetUIActorTitleHost(UIActorTitleHost host);
const UIActorTitleHost& GetUIActorTitleHost();

inline constexpr int kShopTitleId = 189;

class UIChatRoomTitle : public UIWindow {
 public:
  ~UIChatRoomTitle() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  // 34: a = const SChatRoomInfo*, b = the owner's chat style; 6 ignored.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  UIStaticText* m_text = nullptr;  // a child
  std::string m_title;
  std::string m_password;
  int m_roomType = 0;
  int m_memberCount = 0;
  int m_memberLimit = 0;
  int m_roomId = 0;
  int16_t m_style = 0;
};

class UIMerchantShopTitle : public UIWindow {
 public:
  explicit UIMerchantShopTitle(int kind);  // 0 street shop, else buying shop
  ~UIMerchantShopTitle() override;
  void OnCreate(int width, int height) override;
  void OnDraw() override;
  void OnLBtnDown(int x, int y) override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseShape(int x, int y) override;
  void OnRBtnDown(int x, int y) override;
  // 28: a = owner id; 34: a = title (C string), b = style; 6 ignored.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  UIStaticText* m_text = nullptr;  // a child
  // The title as the server gave it (the replay snapshot writes it again).
  std::string m_title;
  int m_ownerId = 0;
  int16_t m_style = 0;
  int m_kind = 0;

 private:
  void OpenShop();
};

// A guild emblem over an actor, following it every frame.
class UIEmblemWnd : public UIFrameWnd {
 public:
  UIEmblemWnd();
  ~UIEmblemWnd() override;
  void OnCreate(int width, int height) override {}
  void OnProcess() override;
  void OnDraw() override;
  // 34: a = actor id, b = guild id, c = emblem version. Every message returns 0.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;

  int m_lastX = 0, m_lastY = 0;
  std::string m_emblemName;
  int m_actorId = 0;

 protected:
  // Moves over the actor when it moved; usePlayer as for findActor.
  void FollowActor(bool usePlayer);
};

// The battlefield mark over an actor.
class UIWordDisplayWnd : public UIEmblemWnd {
 public:
  ~UIWordDisplayWnd() override;
  void OnProcess() override;
  void OnDraw() override;
  // 34: a = actor id. Every message returns 0.
  intptr_t SendMsg(UIWindow* sender, int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
};
