#pragma once
// CPc: the sprite actor of a player character. It is drawn as a stack of up
// to eight sprite layers (body, head, three headgear, weapon, weapon glow,
// shield) and a garment, each an act/spr pair named from the character's job,
// sex, head style, colours, equipment, costume and body style by the sprite
// path builder (CUIResourceMgr, through the session's name operations).
//
// Layers are reloaded only by the appearance operations (pc_appearance.cpp),
// and a layer whose file name did not change keeps its resources. Every held
// layer resource is locked while held. A missing file leaves that layer empty:
// it is not drawn and the resource manager reports the name once. The layer
// drawing is pc_draw.cpp, the actor messages pc_messages.cpp. Main thread only.

#include <array>
#include <map>
#include <string>

#include "world/game_actor.h"

class CActRes;
class CImfRes;
class CPaletteRes;
class CSprRes;
struct CMotion;

class CPc : public CGameActor {
 public:
  static constexpr int kLayerCount = 8;
  enum Layer {
    kLayerBody = 0,
    kLayerHead = 1,
    kLayerAccBottom = 2,
    kLayerAccTop = 3,
    kLayerAccMid = 4,
    kLayerWeapon = 5,
    kLayerGlow = 6,
    kLayerShield = 7,
  };
  using LayerNames = std::array<std::string, kLayerCount>;

  CPc();
  ~CPc() override;

  // --- Virtual operations replaced.
  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;
  bool ProcessState() override;
  void SetState(int state, bool flag) override;
  void SetAppearance(int job, int sex, int head, int weapon, int accBottom, int accTop, int accMid, int shield,
                     int headPalette, int bodyPalette) override;
  void SetAppearanceEx(int job, int sex, int head, int weaponItems, int accBottom, int accTop, int accMid,
                       int headPalette, int bodyPalette, int options) override;
  void SetBodyJob(int job) override;
  void SetHead(int head) override;
  void SetWeaponView(int weaponClass) override;
  void SetWeaponItems(int packedItems) override;
  void SetAccessoryBottom(int viewId) override;
  void SetAccessoryTop(int viewId) override;
  void SetAccessoryMid(int viewId) override;
  void SetShield(int shield) override;
  void StoreLookValue(int value) override { m_lookValue = value; }
  void LoadImf() override;
  void LoadHeadPalette() override;
  void LoadBodyPalette() override;
  void SetBodyPalette(int palette) override;
  void SetHeadPalette(int colour) override;
  int GetWeapon() override { return m_weapon; }
  void SetMoveSpeed(int speed) override;
  void SetMarkValue(int value) override;
  void SetMarkValues(int value, int second) override;
  void SetRobe(int robe, bool keep) override;
  void SetCostume(int costume, bool reload) override;
  void SetBodyStyle(int style) override;

  // --- Layers. The operator look of accounts on the administrator-look list
  // replaces the body and weapon names and keeps the glow empty. An index
  // outside 0..7 changes nothing and reads null.
  void SetLayerAct(int index, const std::string& name);
  void SetLayerSpr(int index, const std::string& name);
  CActRes* GetLayerAct(int index) const;
  CSprRes* GetLayerSpr(int index) const;
  const LayerNames& GetLayerActNames() const { return m_layerActNames; }
  const LayerNames& GetLayerSprNames() const { return m_layerSprNames; }
  void SetLayerActs(const LayerNames& names);
  void SetLayerSprs(const LayerNames& names);

  // --- Helpers of the looks and the drawing.
  static int GetDualWeaponClass(int right, int left);
  int MapWeaponClass(int weaponClass) const;
  int GetStateActionBase(int state) const;
  void UpdateLookOverlay(bool flag);
  // Whether the look overlay (kind 44) shows: under a sprite override for
  // other characters, with a costume for the player's own.
  virtual bool WantsLookOverlay() const { return GetSpriteOverrideId() > 0; }
  // The layer a drawing turn shows, before the head and body exchanges (also
  // used by the windows that draw a character from the same files).
  static int GetTurnLayer(const CImfRes* imf, int turn, int baseAction, int action, int motion);
  static bool IsHeadLayer(int layer) { return layer == kLayerHead; }
  // The layered drawing; the afterimage copies pass the weapon-additive flag.
  void RenderLayers(const C3dMatrix& view, bool weaponAdditive);

  // --- The footprint trail, stepped by the drawing on frames that carry a
  // logic step: kind 1 (option bit kOptionFootprints) leaves effects 326 and
  // 327 in turn every 12 steps, kind 2 (visual-effect bit kFxFootprints)
  // 447 and 448 every 7 steps while m_effectTick is above 7. A stride without
  // movement leaves none.
  static constexpr uint32_t kOptionFootprints = 0x4000;
  void UpdateFootprintTrail(int kind);

  // --- Fields, in order.
  CGameObject* m_lookOverlay = nullptr;
  std::string m_imfName;
  int m_markValue = 0;
  int m_markValue2 = 0;
  int m_headFacing = 0;
  int m_head = 0;
  int m_headPalette = 0;
  int m_weapon = 0;
  int m_accessoryBottom = 0, m_accessoryTop = 0, m_accessoryMid = 0;
  int m_shield = 0;
  int m_lookValue = 0;
  int m_singleSprite = 0;
  std::string m_headPalName;
  int m_robe = -1;
  int m_bodyBlend = -1, m_bodyClipX = -1, m_bodyClipY = -1;
  int m_recordExtra = 0;
  int m_costume = 0;
  int m_realJob = 0;
  uint8_t m_doramSkillFlag = 0;
  // The trail's step counter (-1: the first step takes the position) and
  // the position of the last stride.
  int m_footprintStep = -1;
  C3dVector m_footprintPos;
  // The step count of the effect that keeps the kind-2 trail on (its low byte).
  uint8_t m_effectTick = 0;

 private:
  struct Deferred;
  struct DrawState;
  // Reloads one layer's two files from the two names.
  void LoadLayer(int index, const std::string& act, const std::string& spr);
  void ClearLayer(int index) { LoadLayer(index, {}, {}); }
  int DrawnJob(int job, uint32_t options) const;
  bool LooksReplaced(uint32_t options) const;
  void LoadGlowLayer(int job, int weaponClass, int itemId, int kind, bool fallBack);
  bool DrawLayerTurn(DrawState& st, int turn, int layer);
  void RenderRobe(DrawState& st, bool afterBody);
  bool IsRobeOnTop() const;
  int GetLayerMotion(int layer, int* action, bool* substituted) const;
  void SetAccessoryDepth(int layer, float* top, float* bottom, bool far) const;
  void SetLayerDepth(int layer, float* top, float* bottom, bool far) const;
  int GetBaseBodyYOffset(const CMotion* headMotion) const;
  bool UsesBaseBodyOffset(int layer) const;
  void RenderDisguise(DrawState& st);
  // A hidden character the player's reveal status shows: drawn black, with
  // none of its layer effects.
  bool IsRevealedShape() const;
  // The character's own pass of the visual-effect bits over one layer's quad
  // before it is queued (extra copies, fades, bob, tint); may change the
  // quad and the blend kind.
  void RenderPcLayerFx(SpriteQuad* quad, const LayerInput& in, int layer, const uint32_t* palette, int* blend);
  // The bobbing offset of display job 4048, one step per call.
  float StepBob(float unit);
  // Queues a quad (turned about the anchor in the mirrored screen mode).
  void QueueQuad(SpriteQuad quad, const DrawState& st, const uint32_t* palette, int blend);

  std::array<CActRes*, kLayerCount> m_layerActs{};  // locked while held
  std::array<CSprRes*, kLayerCount> m_layerSprs{};  // locked while held
  LayerNames m_layerActNames, m_layerSprNames;
  // The layer-order file and the hair palette of the names above, locked
  // while held so the drawing never looks them up.
  CImfRes* m_imf = nullptr;
  CPaletteRes* m_headPal = nullptr;
};
