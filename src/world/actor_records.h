#pragma once
// The records the packet handlers fill from the appear and move packets and
// hand to an actor by pointer with its messages (codes 0, 3 to 6, 122, 123).
// Every word is a signed 32-bit value, in the packets' order; the words the
// actor base does not read are carried for the subclasses. The sender owns a
// record; it is valid only during the call.

#include <cstdint>

// A standing actor (messages 3 and 4).
struct StandingAppearRecord {
  int32_t gid = 0;
  int32_t job = 0;
  int32_t sex = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t dir = 0;             // 0 to 7
  int32_t speed = 0;           // milliseconds per cell
  int32_t appearance[3] = {};  // the third is the packet's head value
  int32_t subclassA[2] = {};
  int32_t stance = 0;  // 1 dead, 2 sitting, otherwise standing
  int32_t bodyState = 0;
  int32_t healthState = 0;
  int32_t options = 0;
  int32_t stateValue4 = 0;
  int32_t subclassB[6] = {};
  int32_t guildId = 0;
  int32_t emblemVersion = 0;
  int32_t marks[2] = {};  // for SetMarkValues
  int32_t subclassC = 0;
  int32_t ownerValue = 0;  // kept by companions (object kinds 8, 9, 10)
  int32_t subclassD = 0;
};
static_assert(sizeof(StandingAppearRecord) == 30 * 4);

// A moving actor (messages 5, 6, 122, 123): 31 words.
struct MovingAppearRecord {
  int32_t gid = 0;
  int32_t job = 0;
  int32_t sex = 0;
  int32_t moveStartTime = 0;  // server ticks
  int32_t startX = 0, startY = 0;
  int32_t subX = 8, subY = 8;  // position inside the start cell, 0 to 15 (8: the centre)
  int32_t endX = 0, endY = 0;
  int32_t speed = 0;
  int32_t head = 0;  // kept as the third appearance value
  int32_t subclassA[2] = {};
  int32_t bodyState = 0;
  int32_t healthState = 0;
  int32_t options = 0;
  int32_t stateValue4 = 0;
  int32_t subclassB[6] = {};
  int32_t guildId = 0;
  int32_t emblemVersion = 0;
  int32_t marks[2] = {};
  int32_t subclassC = 0;
  int32_t ownerValue = 0;
  int32_t body = 0;  // read by the player characters
};
static_assert(sizeof(MovingAppearRecord) == 31 * 4);

// A walk (message 0).
// A ground skill unit's description (its message 45).
struct SkillUnitRecord {
  int32_t unitId, creatorId, type, x, y, visible, range, level;
};

// A skill that hit (message 37), eleven words. For a ground skill unit's hit
// the level word, the cells and the hurt time carry the unit's values.
struct SkillHitRecord {
  int32_t skillId = 0;
  int32_t damage = 0;
  int32_t actionType = 0;
  int32_t targetId = 0;
  int32_t unused1 = 0;
  int32_t level = 0;  // skill 56: the hit count
  int32_t hitCount = 1;
  int32_t cellX = 0, cellY = 0;
  int32_t attackMotionMs = 0;
  int32_t hurtMotionMs = 0;
};

// A skill cast at a ground cell (message 38).
struct GroundSkillRecord {
  int32_t skillId = 0;
  int32_t unused1 = 0;
  int32_t cellX = 0, cellY = 0;
  int32_t level = 0;
};

struct ActorPathRecord {
  int32_t moveStartTime = 0;  // server ticks
  int32_t startX = 0, startY = 0;
  int32_t subX = 8, subY = 8;
  int32_t endX = 0, endY = 0;
};
static_assert(sizeof(ActorPathRecord) == 7 * 4);

// The server's condition of an actor (message 43): four words.
struct OptionRecord {
  int32_t bodyState = 0;
  int32_t options = 0;
  int32_t healthState = 0;
  int32_t stateValue4 = 0;
};
static_assert(sizeof(OptionRecord) == 4 * 4);
