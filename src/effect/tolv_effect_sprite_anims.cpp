// The sprite-animation script of the object effects: one act-sprite
// primitive over the owner per effect, its sprite and act chosen by a kind
// number (fireworks, trap marks, item-use marks, skill flashes and
// monster-shaped apparitions), with the kind's frame delay, looping, action
// and colour.
#include <string>

#include "effect/effect_env.h"
#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect.h"
#include "platform/rand.h"

namespace {

constexpr int kSpritePrim = 5;
// Each clip in its own colour, on the primitive's render flags and its flags.
constexpr uint32_t kClipColour = 0x200;
constexpr int kLateKind = 30;  // launched on step 30
constexpr int kLateStep = 30;

// A kind's base name (".spr" and ".act" appended), how it finishes (A: act
// only; B: act and action 0; C: B with the firework sound at the listener;
// D: B with a sound of its own; X: act and a computed action), its frame
// delay and looping (-1: as launched) and whether it is a trap mark.
struct SpriteKind {
  int kind;
  const char* base;
  char finish;
  int frameDelay;
  int loop;
  bool trap;
};

constexpr SpriteKind kKinds[] = {
    {0, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xB3\xBD\xBD\xB8\xB5", 'A', -1, -1, false},
    {1, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB7\xAF\xB5\xE5\xB7\xAF\xBD\xBA\xC6\xAE", 'A', -1, -1, false},
    {2, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_thunder", 'A', -1, -1, false},
    {3, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_cloud", 'A', -1, -1, false},
    {4, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_curse", 'A', -1, -1, false},
    {5, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_zzz", 'A', -1, -1, false},
    {6, "\xC0\xCC\xC6\xD1\xC6\xAE\\item_rain", 'A', -1, -1, false},
    {7, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef01", 'A', -1, -1, false},
    {8, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef02", 'X', 4, -1, false},
    {9, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef03", 'A', 4, -1, false},
    {10, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef04", 'A', 4, -1, false},
    {11, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef05", 'A', 4, -1, false},
    {12, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef06", 'A', 4, -1, false},
    {13, "\xC0\xCC\xC6\xD1\xC6\xAE\\m_ef07", 'A', 4, -1, false},
    {14, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xD5\xB0\xDD_", 'A', -1, -1, false},
    {15, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xD7\xB8\xB2\xC0\xDA\xBA\xA3\xB1\xE2", 'X', 4, -1, false},
    {16, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB4\xD9\xB4\xD9\xB9\xCC", 'B', 6, -1, false},
    {17, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xC8\xB0\xB3\xBA\xA3\xB1\xE2", 'X', 4, -1, false},
    {18, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xCF\xBC\xB6", 'B', 2, -1, false},
    {19, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC8\xAD\xBF\xB0\xC1\xF8", 'B', -1, -1, false},
    {20, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5", 'B', 4, -1, false},
    {21, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB6\xF3\xC0\xCC\xC6\xAE\xB4\xD7\xBD\xBA\xC7\xC7\xBE\xEE", 'B', -1, -1, true},
    {22, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB6\xF3\xC0\xCE\xB5\xE5\xBD\xBA\xC7\xC7\xBE\xEE", 'B', -1, -1, true},
    {23, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xC0\xCC\xC1\xF0\xBD\xBA\xC7\xC7\xBE\xEE", 'B', -1, -1, true},
    {24, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xC1\xB8\xAE\xC2\xA1\xBD\xBA\xC7\xC7\xBE\xEE", 'B', -1, -1, true},
    {25, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC7\xC3\xB7\xB9\xBE\xEE\xBD\xBA\xC7\xC7\xBE\xEE", 'B', -1, -1, true},
    {26, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB7\xA1\xC7\xC7\xB5\xE5\xBB\xFE\xBF\xF6", 'B', 4, -1, false},
    {27, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5\xC1\xF6\xC4\xC3\xBA\xD2\xB8\xB4", 'B', 2, -1, false},
    {28, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xBA\xC7\xC1\xB7\xB9\xB5\xE5", 'X', 4, -1, false},
    {29, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB7\xA1\xC5\xB7", 'B', 2, -1, false},
    {30, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB8\xAE\xC7\xC3\xBE\xD7\xBC\xC7", 'B', 2, -1, false},
    {31, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xEE\xBD\xBA\xC4\xF9\xC0\xCC\xC5\xA9", 'B', 4, -1, false},
    {32, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xB7\xAF\xBA\xEA", 'C', 4, -1, false},
    {33, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xC8\xAD\xC0\xCC\xC6\xAE\xB5\xA5\xC0\xCC", 'C', 4, -1, false},
    {34, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xB9\xDF\xB7\xBB\xC5\xB8\xC0\xCE", 'C', 4, -1, false},
    {35, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xBB\xFD\xC0\xCF", 'C', 4, -1, false},
    {36, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF8\xC1\xD7_\xC5\xA9\xB8\xAE\xBD\xBA\xB8\xB6\xBD\xBA", 'C', 4, -1, false},
    {37, "\xC0\xCC\xC6\xD1\xC6\xAE\\mobile_ef04", 'B', 4, -1, false},
    {38, "\xC0\xCC\xC6\xD1\xC6\xAE\\mashofa", 'D', 4, -1, false},
    {39, "\xC0\xCC\xC6\xD1\xC6\xAE\\soule", 'D', 4, -1, false},
    {50, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xE2\xBA\xBB\xC6\xAE\xB7\xA6", 'B', -1, -1, true},
    {51, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB4\xE3\xC8\xB2\xBB\xF6\xC6\xAE\xB7\xA6", 'B', -1, -1, true},
    {52, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xCF\xC3\xBB\xBB\xF6\xC6\xAE\xB7\xA6", 'B', -1, -1, true},
    {53, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC0\xDA\xC8\xAB\xBB\xF6\xC6\xAE\xB7\xA6", 'B', -1, -1, true},
    {54, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC3\xBB\xB7\xCF\xBB\xF6\xC6\xAE\xB7\xA6", 'B', -1, -1, true},
    {60, "\xB8\xF3\xBD\xBA\xC5\xCD\\stapo", 'X', 4, -1, false},
    {61, "\xB8\xF3\xBD\xBA\xC5\xCD\\Ancient_tree", 'X', -1, -1, false},
    {63, "\xB8\xF3\xBD\xBA\xC5\xCD\\mavka_bullet", 'X', -1, -1, false},
    {64, "\xB8\xF3\xBD\xBA\xC5\xCD\\breeze", 'B', -1, -1, false},
    {65, "\xB8\xF3\xBD\xBA\xC5\xCD\\breeze", 'X', -1, -1, false},
    {70, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB0\xC5\xBD\xBA\xC6\xAE", 'A', -1, 1, false},
    {71, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xED\xB7\xA1\xBD\xBA\xC6\xAE", 'A', -1, 1, false},
    {72, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xC6\xC4\xED\xBE\xC6\xC7\xC3\xB7\xB9\xC0\xCC", 'A', -1, 1, false},
    {73, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF7\xC8\xF7\xB9\xFA", 'A', -1, 1, false},
    {74, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBF\xCD\xC0\xCF\xB5\xE5\xBD\xBA\xC5\xE8", 'A', -1, 1, false},
    {75, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xA5\xB8\xAE\xBF\xA1\xBE\xEE", 'A', -1, 1, false},
    {76, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xBF\xC1\xEE\xB5\xE5\xBC\xD2\xC0\xCF", 'A', -1, 1, false},
    {77, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC4\xF0\xB7\xAF", 'A', -1, 1, false},
    {78, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xAE\xB7\xCE\xC7\xC8", 'A', -1, 1, false},
    {79, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xC4\xC0\xCC\xB7\xCE\xC5\xD7\xC5\xA9\xB4\xD0", 'A', -1, 1, false},
    {80, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xE4\xC6\xAE\xB7\xD1\xB7\xCE\xC1\xF6", 'A', -1, 1, false},
    {81, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC8\xF7\xC5\xCD", 'A', -1, 1, false},
    {82, "\xC0\xCC\xC6\xD1\xC6\xAE\\silent_brz", 'A', 4, 1, false},
    {83, "\xC0\xCC\xC6\xD1\xC6\xAE\\magma_flow", 'A', 4, 0, false},
    {84, "\xC0\xCC\xC6\xD1\xC6\xAE\\icemine", 'A', -1, -1, false},
    {85, "\xC0\xCC\xC6\xD1\xC6\xAE\\icemine_", 'X', -1, -1, false},
    {86, "\xC0\xCC\xC6\xD1\xC6\xAE\\RK_DRAGONBREATH_WATER", 'A', 4, -1, false},
    {87, "\xC0\xCC\xC6\xD1\xC6\xAE\\wideweb", 'A', 4, -1, false},
    {88, "\xC0\xCC\xC6\xD1\xC6\xAE\\burnt", 'A', 4, 1, false},
    {90, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB1\xD7\xB6\xF3\xBF\xEE\xB5\xE5\xB5\xE5\xB8\xAE\xC7\xC1\xC6\xAE", 'B', -1, -1,
     true},
};

const SpriteKind* FindKind(int kind) {
  for (const SpriteKind& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

// The action of a directional strike: the view angle of the way from the
// target to the effect picks one of four actions.
int DirectionAction(const CTolvEffect& e, int kind) {
  const int d = GetDirectionDeg(e.m_pos.x - e.m_target.x, e.m_pos.z - e.m_target.z);
  const int v = prim::Mod(prim::Trunc(CameraLongitude()) + d, 360);
  static constexpr int kStrike[4] = {0, 3, 2, 1};  // by quarter 0..89, 90..179, 180..269, 270..359
  static constexpr int kSpread[4] = {0, 6, 4, 2};
  return (kind == 8 ? kStrike : kSpread)[v / 90];
}

}  // namespace

bool CTolvEffect::ScriptSpriteAnimation(const TolvScriptArgs& a) {
  const int kind = a.n[0];
  FollowOwner();
  WrapLongFrame(false);
  if (m_frame != (kind == kLateKind ? kLateStep : 0)) return true;
  CEffectPrim* p = m_lastPrim = LaunchPrim(kSpritePrim, 0, 0, 0);
  p->m_lifetime = m_lifetime;
  p->m_ownerOffset.y = 0;
  p->m_renderFlags |= kClipColour;
  p->m_flags |= kClipColour;
  p->m_frameDelay = 2;
  p->m_loopFrames = false;
  p->m_alphaSpeed = 0;

  const SpriteKind* k = FindKind(kind);
  if (!k) {
    p->InitParts();
    return true;
  }
  // The kind's own values.
  if (k->frameDelay >= 0) p->m_frameDelay = k->frameDelay;
  if (k->loop >= 0) p->m_loopFrames = k->loop != 0;
  if (k->trap) {
    p->m_ownerOffset.y = -1;
    p->m_renderFlags = 1;
    p->m_loopFrames = true;
  }
  auto monster = [p](int frameDelay) {
    p->m_ownerOffset.y = -1;
    p->m_renderFlags = 5;
    p->m_loopFrames = true;
    p->m_frameDelay = frameDelay;
    p->m_flags = 0;
  };
  auto colour = [p](int r, int g, int b) {
    p->m_red = r;
    p->m_green = g;
    p->m_blue = b;
  };
  switch (kind) {
    case 1:
      PlaySound("effect\\h_blood_lust.wav");
      break;
    case 7:
      PlaySound("effect\\ef_firehit.wav");
      p->m_frameDelay = 3;
      p->m_flags = 0;
      p->m_alpha = 220;
      break;
    case 16:
      p->m_renderFlags = 1;
      break;
    case 19:
    case 84:
    case 85:
      p->m_ownerOffset.y = -1;
      p->m_renderFlags = 1;
      p->m_frameDelay = kind == 19 ? 3 + plat::Rand() % 5 : 10;
      p->m_loopFrames = kind != 85;
      break;
    case 61:
      monster(8 + plat::Rand() % 3);
      p->m_alpha = static_cast<float>(70 + plat::Rand() % 71);
      p->m_size = 0.4f + 0.04f * static_cast<float>(plat::Rand() % 11);
      colour(85, 255, 85);
      break;
    case 63:
      monster(6);
      p->m_alpha = 255;
      p->m_size = 0.7f;
      colour(155, 255, 155);
      break;
    case 64:
    case 65:
      monster(kind == 64 ? 3 : 2);
      p->m_alpha = 205;
      p->m_size = 2.5f;
      colour(155, 155, 155);
      break;
    default:
      break;
  }
  const std::string base = k->base;
  p->SetSpr((base + ".spr").c_str());
  p->SetAct((base + ".act").c_str());
  switch (k->finish) {
    case 'A':
      if (kind == 10) p->m_loopFrames = true;
      break;
    case 'B':
    case 'C':
    case 'D':
      p->SetAction(0, 16, 1);
      if (k->finish == 'C') PlaySoundAtListener("effect\\itempokjuk.wav");
      if (kind == 38) PlaySoundAtListener("effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav");
      if (kind == 39) PlaySoundAtListener("effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav");
      break;
    case 'X': {
      int action = 0;
      int frameArg = 16;
      switch (kind) {
        case 8:
        case 28:
          action = DirectionAction(*this, kind);
          break;
        case 15:
          action = plat::Rand() % 2 == 1 ? 0 : 4;
          break;
        case 17:
          action = plat::Rand() % 2 == 1 ? 0 : 2;
          break;
        case 60:
          p->m_ownerOffset.y = -8;
          action = plat::Rand() % 2 == 0 ? 0 : 7;
          break;
        case 61:
        case 63:
          action = plat::Rand() % 8;
          break;
        case 65:
          action = 4;
          break;
        case 85:
          frameArg = 10;
          break;
        default:
          break;
      }
      p->SetAction(action, frameArg, 1);
      break;
    }
    default:
      break;
  }
  p->InitParts();
  return true;
}
