#pragma once
// The small sprite objects the world makes over actors: an overlay of a
// numbered kind (cart, bird, mount, status and message sprites) and an
// emotion. Each is a CMsgEffect appended to the world, which owns it, and
// keeps the kind or emotion number it was made for (m_madeAs); the caller
// attaches it to its actor (message 50). Null without a world.

struct C3dVector;
class CMsgEffect;
class CWorld;

// The message-sprite kind of an emotion sprite.
inline constexpr int kEmotionSprite = 1;

// The overlay of the kind (an unknown kind shows the plain message sprite,
// "이팩트\msg.spr" action 0, as message-sprite kind 0) for the owner, with the
// show flag.
CMsgEffect* MakeOverlay(CWorld* world, int kind, const C3dVector& pos, int ownerId, int show);
// The emotion sprite of the number; its action comes from the Lua function
// "GetEmotionAction" (0 when the call fails or answers -1).
CMsgEffect* MakeEmotion(CWorld* world, const C3dVector& pos, int emotion, int ownerId);
