#pragma once
// CMsgEffect: a small sprite attached to or floating near an actor: damage
// digits, emotion icons, status and cart overlays, markers. What it does is
// chosen by its kind (message 22): whom it follows, how it animates and when
// it ends. The world owns it, ticks it and deletes it when OnProcess answers
// false; an owner that still holds it is told (message 48) when it goes.
// Main thread only.

#include <cstdint>

#include "world/able_to_make_effect.h"

class CMsgEffect : public CAbleToMakeEffect {
 public:
  // The messages it takes (the actor message codes).
  static constexpr int kMsgSetPos = 14;    // p1 const C3dVector*, p2 const char* const[2] {spr, act}, p3 action
  static constexpr int kMsgSetKind = 22;   // p1 owner server id, p2 kind
  static constexpr int kMsgMoveTo = 29;    // p1 const C3dVector*: the destination
  static constexpr int kMsgDetach = 49;    // the owner lets go
  static constexpr int kMsgAttached = 50;  // sender: the new owner
  static constexpr int kMsgEnd = 53;
  static constexpr int kMsgDigit = 64;  // p1 const C3dVector*, p2 digit, p3 horizontal offset
  // Told to the owner.
  static constexpr int kMsgOwnerGoneBack = 48;
  static constexpr int kMsgOwnerTick = 77;
  // The looping action of message 14.
  static constexpr int kLoopAction = 1000;
  static constexpr int kLoopStateValue = 10000;
  // How long the flying digits live, in 24 ms frames.
  static constexpr float kDigitFrames = 70.0f;

  CMsgEffect();
  ~CMsgEffect() override;

  bool OnProcess() override;
  int SendMsg(CGameObject* sender, int msg, intptr_t p1, intptr_t p2, intptr_t p3, intptr_t p4) override;
  void Render(const C3dMatrix& view) override;

  // --- Fields, in order.
  uint8_t m_show = 1;
  CGameObject* m_owner = nullptr;
  C3dVector m_drift;  // x drift, y offset, z drift
  C3dVector m_spare;
  C3dVector m_origin;  // start x, y step or velocity, start z
  int m_ownerId = 0;
  int m_ended = 0;
  float m_walked = 0.0f;
  float m_baseY = 1.0f;
  float m_originX = 1.0f;
  float m_targetScale = 1.0f;
  int m_tick = 0;
  int m_lastAction = 0;
  int m_kind = 0;
  int m_xShift = 0;
  int m_phase = 1;
  int m_moving = 0;
  // The overlay kind (MakeOverlay) or emotion number (MakeEmotion) the sprite
  // was made for; -1 for the other marks and digits.
  int m_madeAs = -1;

 private:
  // Frames of 24 ms since m_actionStartTime.
  float Elapsed() const;
  int MotionCount() const;
  void FollowOwner();
  // One tick of the kind's animation; false when the object's life is over.
  bool Animate();
  bool AnimateFlyingDigit(float e, float drift, float scaleStep, float scaleFloor);
  // Kind 18's flight after message 29, or its idle motion.
  void AnimateFlight(int count, float d);
  // The followers: a cart walking behind (3), a bird chasing (18) and a pet
  // keeping near (27, 31) its owner at o.
  void WalkAfterOwner(const C3dVector& o);
  void ChaseOwner(const C3dVector& o);
  void FollowLikePet(const C3dVector& o);
  // Moves the fraction of the way to the point on the ground, counting the step walked.
  void StepTowards(const C3dVector& to, float fraction);
  int Facing() const;
  static float GroundHeight(float x, float z);
  void PlayAtObject(const char* wave) const;
  bool m_driftChosen = false;
};
