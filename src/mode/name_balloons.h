#pragma once
// The names over actors: the balloon of the actor under the mouse and of the
// actor last clicked, their colours and places, and the actor's right-click
// menu, whose chosen line comes back as request 24 through the picking
// group's m_menuCommands. The balloons are owned by the window manager; the
// mode's balloons group points at them. The game mode owns one of these for
// the map; its input pass opens the menu. Main thread only.

#include <cstdint>

class CGameActor;
class CGameMode;
class CGameObject;
class CRenderObject;
class UINameBalloonText;

class CNameBalloons {
 public:
  explicit CNameBalloons(CGameMode& mode) : m_mode(mode) {}

  // The name colour (GDI order) of an actor by its job and id.
  static uint32_t GetNameColour(int job, int actorId);
  // Makes the balloon of the field (vertical for positions 2 and 3) when the
  // field holds none.
  void CreateNameBalloon(UINameBalloonText** field);
  // Moves the balloon next to the object at the name position (objects other
  // than player characters always below), kept on the screen.
  void PlaceNameBalloon(UINameBalloonText* balloon, const CRenderObject* object);
  void UpdateHoverBalloon(CGameActor* actor);
  void UpdateClickBalloon(CGameActor* actor);
  // The hover balloon for an actor, the player or a ground item.
  void ShowHoverName(int id);
  // Once per input pass, before the click rules: a name balloon that nothing
  // showed since the last pass is removed; one that was shown is marked for
  // the next pass, and the hover balloon follows the actor (or the item)
  // under it. A balloon thus lives as long as something keeps showing it.
  void RefreshBalloons();
  // While a skill is aimed: a balloon beside the mouse (screen point) names
  // the skill (made again when the aimed skill changes) and a second one
  // below it shows the aiming hint; both go when the aiming ends.
  void RefreshAimingBalloons(int mouseX, int mouseY);
  // The right-click menu of a picked object (window 18): the lines' commands
  // go to the picking group's m_menuCommands. pickKind 4: a creature picked
  // by its box.
  void OpenActorMenu(CGameObject* picked, int pickKind, int flag);

 private:
  CGameMode& m_mode;
};
