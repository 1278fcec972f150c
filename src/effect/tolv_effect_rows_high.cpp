// The per-step rows of the object-effect ids 491..1185 (see tolv_effect_rows.h
// for the notation). Generated rows and written rows share one format.
#include <climits>

#include "3dlib/world.h"
#include "effect/effect_env.h"
#include "effect/prim/prim_math.h"
#include "effect/tolv_effect_rows.h"
#include "platform/rand.h"
#include "world/actor_copies.h"
#include "world/render_object.h"

namespace tolv_rows {
namespace {

CGameActor* OwnerActor(CTolvEffect& e) { return dynamic_cast<CGameActor*>(e.OwnerObject()); }

// The owner spins faster and faster while its kind is one of the two given.
void SpinOwner(CTolvEffect& e, int kindA, int kindB) {
  CGameActor* actor = OwnerActor(e);
  if (!actor || (actor->m_objectType != kindA && actor->m_objectType != kindB)) return;
  const int f = e.m_frame;
  TurnOwner(e, f <= 15 ? 12.0f : f <= 30 ? 18.0f : f <= 40 ? 24.0f : 48.0f);
}
bool Row501(CTolvEffect& e) {
  SpinOwner(e, 0, 0);
  return true;
}
bool Row775(CTolvEffect& e) {
  SpinOwner(e, 0, 2);
  return true;
}
// At frames 5, 20, 35, 50 and 65: the wave at the listener, rising with the frame.
bool Row553Sound(CTolvEffect& e) {
  const int f = e.m_frame;
  if (f < 5 || f > 65 || (f - 5) % 15 != 0) return true;
  e.FollowOwner();
  e.PlaySoundAtListener("effect\\T_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav", f > 50 ? -50.0f : static_cast<float>(5 - f));
  return true;
}
bool Row563(CTolvEffect& e) {
  if (e.m_frame % 5 == 0 && e.m_frame <= 95) SendQuake(0);
  return true;
}
bool Row602(CTolvEffect& e) {
  if (e.m_frame <= 20) return true;
  SetOwnerBits(e, kFxShake, Field::kFrame, e.m_frame, false);
  if (e.m_frame % 2 == 0)
    SetOwnerColour(e, 250, 50, 50);
  else
    SetOwnerColour(e, 255, 255, 255);
  return true;
}
// Frame 0: the owner drops its attached effect 604.
bool Row605(CTolvEffect& e) {
  if (e.m_frame == 0)
    if (CRenderObject* owner = e.OwnerObject()) owner->SendMsg(&e, CAbleToMakeEffect::kMsgRemoveEffect, 604, 0, 0, 0);
  return true;
}
bool Row625(CTolvEffect& e) {
  if (e.m_frame % 4 == 0) SetOwnerBits(e, kFxBlueFlash, Field::kLevel, 20, false);
  return true;
}
bool Row626(CTolvEffect& e) {
  if (e.m_frame % 4 == 0) SetOwnerBits(e, kFxRedFlash, Field::kLevel, 20, false);
  return true;
}
// Frame 0: the owner actor's message 88 with a packed colour.
void TintMessage(CTolvEffect& e, uint32_t argb) {
  if (e.m_frame != 0) return;
  if (CRenderObject* owner = e.OwnerObject()) owner->SendMsg(&e, 88, 1, static_cast<intptr_t>(argb), 114, 0);
}
bool Row652(CTolvEffect& e) {
  if (e.m_frame == 0) {
    e.FollowOwner();
    e.PlaySound("effect\\EF_hit2.wav");
  }
  TintMessage(e, 0xFFFF0000u);
  return true;
}
bool Row653(CTolvEffect& e) {
  TintMessage(e, 0xFFFF0000u);
  return true;
}
bool Row654(CTolvEffect& e) {
  TintMessage(e, 0xFFFF00FFu);
  return true;
}
bool Row750(CTolvEffect& e) {
  if (e.m_frame < 10 || e.m_frame > 40) return true;
  if (e.m_frame % 2 == 0) SetOwnerBits(e, kFxAdditive, Field::kNone, 0, false);
  SetOwnerColour(e, 155, 155, 255);
  return true;
}
bool Row805(CTolvEffect& e) {
  if (e.m_frame % 5 <= 1) SetOwnerBits(e, kFxAdditive, Field::kNone, 0, false);
  const int r = plat::Rand() % 256, g = plat::Rand() % 256, b = plat::Rand() % 256;
  SetOwnerColour(e, r, g, b);
  return true;
}
bool Row812(CTolvEffect& e) {
  if (e.m_frame >= 6 && e.m_frame <= 60) {
    const int c = e.m_frame % 2 == 0 ? 0 : 255;
    SetOwnerColour(e, c, c, c);
  }
  if (e.m_frame >= 61) {
    CGameActor* actor = OwnerActor(e);
    if (actor && actor->m_effectCheck != 0 && (actor->m_effectCheckFlags & 0x1) != 0) {
      actor->m_effectMark = 1;
      SetOwnerColour(e, 255, 128, 255);
    }
  }
  return true;
}
// Every frame a fading copy of the owner character one step behind it
// (5 units against its facing); the world owns the copy from then on. An
// owner that is not a character gives none. A copy fades out within seven
// steps, so a trail holds six; the server may give the effect any
// lifetime, and copies that stop fading (tinted or held by a message) must
// not pile up in the world's list, so no copy is made while eight of the
// owner's live.
constexpr int kMaxTrailCopies = 8;
bool Row1004(CTolvEffect& e) {
  auto* pc = dynamic_cast<CPc*>(e.m_owner);
  CWorld* world = EffectWorld();
  if (!pc || !world) return true;
  if (CPcCopy::LiveCount(CPcCopy::kHallu2, pc->m_gid) >= kMaxTrailCopies) return true;
  const int facing = prim::Trunc(pc->m_angle);
  auto* copy = new CHalluPC2(*pc);
  copy->m_pos = pc->m_pos + C3dVector(-5 * GetSinDeg(facing), 0, 5 * GetCosDeg(facing));
  copy->SetArgb(100, 192, 192, 192);
  world->AddGameObject(copy);
  return true;
}
// In 4..52: even frames bits 0x8 and 0x1 and the colour, odd frames white.
void EvenFlash(CTolvEffect& e, int r, int g, int b) {
  if (e.m_frame < 4 || e.m_frame > 52) return;
  if (e.m_frame % 2 == 0) {
    SetOwnerBits(e, kFxPulse | kFxAdditive, Field::kNone, 0, false);
    SetOwnerColour(e, r, g, b);
  } else {
    SetOwnerColour(e, 255, 255, 255);
  }
}
bool Row832(CTolvEffect& e) {
  EvenFlash(e, 5, 5, 255);
  return true;
}
bool Row943(CTolvEffect& e) {
  EvenFlash(e, 55, 255, 55);
  return true;
}
bool Row837(CTolvEffect& e) {
  if (CRenderObject* owner = e.OwnerObject()) {
    owner->m_angle += 12.0f;
    if (owner->m_angle >= 360.0f) owner->m_angle -= 360.0f;
  }
  return true;
}
bool Row890(CTolvEffect& e) {
  const int f = e.m_frame;
  float d = 0;
  if (f <= 7)
    d = 12;
  else if (f <= 15)
    d = 18;
  else if (f <= 20)
    d = 24;
  else if (f <= 25)
    d = 48;
  else if (f <= 32)
    d = 24;
  else if (f <= 37)
    d = 18;
  else if (f <= 45)
    d = 12;
  if (d > 0) TurnOwner(e, d);
  return true;
}
bool FollowAt3(CTolvEffect& e) {
  if (e.m_frame == 3) e.FollowOwner();
  return true;
}
bool FollowAt0(CTolvEffect& e) {
  if (e.m_frame == 0) e.FollowOwner();
  return true;
}
bool Row907Bits(CTolvEffect& e) {
  if (e.m_frame % 4 <= 1) SetOwnerBits(e, kFxBlueBody, Field::kNone, 0, false);
  return true;
}
bool Row934Bits(CTolvEffect& e) {
  if (e.m_frame >= 10 && e.m_frame <= 34 && e.m_frame % 4 <= 1)
    SetOwnerBits(e, kFxAdditive | kFxPulse, Field::kNone, 0, false);
  return true;
}
bool Row1057(CTolvEffect& e) {
  const CGameActor* actor = OwnerActor(e);
  const int h = actor ? actor->GetEffectHeightOffset() : 0;
  return e.StepStrAnimation(0.0f, static_cast<float>(-5 - h), 0.0f);
}
bool Rewind(CTolvEffect& e) {
  if (e.m_frame >= CTolvEffect::TableLifetime(e.m_effectId) - 1) e.m_frame = 0;
  return true;
}
bool Row1150(CTolvEffect& e) { return HoppingCrowd(e, 1); }
bool Row651Rings(CTolvEffect& e, int kind) {
  for (int k = 2; k <= 20; k += 2) CallScript(e, "Script651", A("effect\\mpa3.tga", k, kind));
  return true;
}
bool Row651(CTolvEffect& e) { return Row651Rings(e, 0); }
bool Row695(CTolvEffect& e) { return Row651Rings(e, 2); }
bool Row803(CTolvEffect& e) {
  for (int k = 0; k <= 9; ++k) CallScript(e, "Script467", A("", 1 + 30 * k, 0));
  return true;
}
bool Row808(CTolvEffect& e) {
  for (int k = 0; k <= 4; ++k) CallScript(e, "Script467", A("", 1 + 30 * k, 2));
  return true;
}

const Row kRows[] = {
    {491, {Tail()}},
    {492, {Tail()}},
    {493, {Call("Script493"), Flash(255, 0, 255, 0, 80)}},
    {494, {Call("Script249", A("effect\\\xC5\xE4\xB8\xB6.bmp"))}},
    {495,
     {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 1), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 11),
      S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 21), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 31),
      Call("Script495", AF("effect\\shield.bmp", 5.0f, 0)), Call("Script495", AF("effect\\sword.bmp", 9.0f, 0)),
      Call("Script495", AF("effect\\shield.bmp", 5.0f, 0)), Call("Script495", AF("effect\\sword.bmp", 9.0f, 0)),
      Call("Script495", AF("effect\\shield.bmp", 5.0f, 0)), Call("Script495", AF("effect\\sword.bmp", 9.0f, 0)),
      Call("Script495", AF("effect\\shield.bmp", 5.0f, 0)), Call("Script495", AF("effect\\sword.bmp", 9.0f, 0))}},
    {496, {Call("Script496", A("effect\\a01.bmp")), Flash(250, 250, 250, 10, 30)}},
    {497,
     {Call("Script365B", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB7\xB9\xB5\xE5\xBD\xBD"
                           "\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
                           1)),
      Call("Script365", A("effect\\bbbb.bmp", -16, 1))}},
    {498,
     {Call("Script365B", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBF\xBB\xB7\xCE\xBF\xEC"
                           "\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
                           2)),
      Call("Script365", A("effect\\bbbb.bmp", -16, 2))}},
    {499,
     {Call("Script365B", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC8\xAD\xC0\xCC\xC6\xAE"
                           "\xBD\xBD\xB8\xB2\xC6\xF7\xBC\xC7.bmp",
                           3)),
      Call("Script365", A("effect\\bbbb.bmp", -16, 0))}},
    {500, {Flash(0, 0, 255, 0, 30, 0x8)}},
    {501, {S("effect\\EF_BeginSpell.wav", 0), X(Row501)}},
    {502, {S("effect\\EF_BeginSpell.wav", 0), Flash(250, 250, 100, 0, 140, 0x8)}},
    {503,
     {Follow(), S("effect\\T_\xC4\xB3\xBD\xBA\xC6\xC3.wav", 0, kHere),
      S("effect\\T_\xBF\xB5\xC8\xA5.wav", 145, kHere, -50), Call("Script503B", A("effect\\whitelight.tga")),
      Call("Script503", A(0))}},
    {504, {Call("Script228", A(1))}},
    {505, {S("effect\\priest_suffragium.wav", 0, kHere), Flash(250, 250, 100, 10, 35)}},
    {506, {Call("Script506", A("effect\\whitelight.tga", 0))}},
    {507, {Tail()}},
    {508, {Tail()}},
    {509, {Call("Script363", A(2))}},
    {510, {Call("Script328", A(1))}},
    {512,
     {Call("Script439", A(10)), Call("Script439", A(11)), Call("Script439", A(10)), Call("Script439", A(11)),
      Call("Script439", A(10)), Call("Script439", A(11)), Call("Script439", A(10)), Call("Script439", A(11)), Quake(44),
      Tint(255, 255, 150, 20, 100, 0x8), S("effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav", 44)}},
    {513, {Call("Script513")}},
    {514, {Call("Script514", A("effect\\ring_blue.tga"))}},
    {515, {Call("Script229", A(3), 80)}},
    {516, {Call("Script229", A(4), 80)}},
    {517, {Call("Script517", A("effect\\white02.bmp"))}},
    {518, {S("effect\\wizard_fire_pillar_b.wav", 30), Call("Script518", A("effect\\whitelight.tga", 0), 4)}},
    {519, {Call("Script363", A(3))}},
    {520, {Call("Script520", A("effect\\shield_boomerang.bmp"))}},
    {521, {Flash(255, 0, 0, 10, 50, 0x8)}},
    {522, {Call("Script522")}},
    {523, {Call("Script348", A("effect\\Tarot01.tga", 1))}},
    {524, {Call("Script348", A("effect\\Tarot02.tga", 1))}},
    {525, {Call("Script348", A("effect\\Tarot03.tga", 1))}},
    {526, {Call("Script348", A("effect\\Tarot04.tga", 1))}},
    {527, {Call("Script348", A("effect\\Tarot05.tga", 1))}},
    {528, {Call("Script348", A("effect\\Tarot06.tga", 1))}},
    {529, {Call("Script348", A("effect\\Tarot07.tga", 1))}},
    {530, {Call("Script348", A("effect\\Tarot08.tga", 1))}},
    {531, {Call("Script348", A("effect\\Tarot09.tga", 1))}},
    {532, {Call("Script348", A("effect\\Tarot10.tga", 1))}},
    {533, {Call("Script348", A("effect\\Tarot11.tga", 1))}},
    {534, {Call("Script348", A("effect\\Tarot12.tga", 1))}},
    {535, {Call("Script348", A("effect\\Tarot13.tga", 1))}},
    {536, {Call("Script348", A("effect\\Tarot14.tga", 1))}},
    {537, {Quake(5), Call("Script537", A("effect\\ring_black.tga", 33))}},
    {538, {Flash(0, 255, 0, 0, 30, 0x8)}},
    {539,
     {Call("Script298",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC8\xAD\xBF\xB0\xBA\xB4.bmp", 10)),
      Call("Script298",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBF\xB0\xBB\xEA\xBA\xB4.bmp", 11))}},
    {540, {Bit(0x10, 0, 15, kFade, [](int f) { return 45 - 3 * f; })}},
    {541,
     {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xF6\xBC\xAD\xC5\xA9\xC6"
                          "\xF7\xBC\xC7.bmp",
                          1))}},
    {542, {Bit(0x4000, 0, 150, kLevel, [](int f) { return f / 3; })}},
    {543,
     {Bit(0x4000, 0, 25, kLevel, [](int f) { return f; }), Bit(0x4000, 26, 150),
      Bit(0x4000, 151, 175, kLevel, [](int f) { return 175 - f; }), Bit(0x4000, 176, 199),
      Call("Script543", A("effect\\white02.bmp", 1))}},
    {544, {Bit(0x40000, 0, INT_MAX, kLevel, [](int f) { return f > 200 ? 25 : static_cast<int>(f * 0.125f); })}},
    {545, {Call("Script363", A(4))}},
    {546, {Call("Script543", A("effect\\white02.bmp", 2))}},
    {547,
     {S("effect\\T_\xB9\xD9\xB6\xF7\xB8\xB6\xB9\xFD.wav", 10),
      Call("Script547", A("effect\\270\xB9\xD9\xB6\xF7.tga"))}},
    {548, {BitEvery(0x40000, 0, 16, kLevel, [](int f) { return 3 * f; })}},
    {549, {BitEvery(0x4000, 0, 16, kLevel, [](int f) { return 3 * f; })}},
    {550, {BitEvery(0x2000, 31, 50, kFrame, [](int f) { return f; })}},
    {551, {Call("Script551", A(0))}},
    {552, {Call("Script552", A("effect\\ring_blue.tga"))}},
    {553,
     {X(Row553Sound), Call("Script553", A("effect\\270\xB9\xD9\xB6\xF7.tga", 0)),
      Call("Script553", A("effect\\270\xB9\xD9\xB6\xF7.tga", 1))}},
    {554, {Call("Script348", A("effect\\freeze_a.bmp", 2))}},
    {555, {S("effect\\T_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav", 0), Call("Script551", A(1))}},
    {556, {Call("Script556", A("effect\\thunder_ball_0001.bmp", 1))}},
    {557, {Call("Script557", A(0, 0, 0))}},
    {558, {Call("Script557", A(1, 0, 0))}},
    {559, {Call("Script557", A(0, 1, 0))}},
    {560, {Call("Script557", A(1, 1, 0))}},
    {561, {Call("Script561", A(0))}},
    {562, {Call("Script561", A(1))}},
    {563, {X(Row563)}},
    {564, {Call("Script342", A("effect\\ring_red.tga"))}},
    {565, {S("effect\\h_moonlight_1.wav", 0), Res("Script52")}},
    {566, {S("effect\\h_moonlight_2.wav", 0), Res("Script52")}},
    {567, {S("effect\\h_moonlight_3.wav", 0), Res("Script52")}},
    {568, {S("levelup.wav", 0), Res("Script52")}},
    {569, {Res("Script52", A())}},
    {570, {Call("Script570", A(0))}},
    {571, {Call("Script570", A(1))}},
    {572,
     {S("effect\\T_\xB5\xFB\xB5\xED\xC7\xD1\xB8\xB6\xB9\xFD.wav", 10), Call("Script543", A("effect\\white02.bmp", 3))}},
    {573, {Call("Script573", A(0), 80)}},
    {574, {Call("Script573", A(1), 80)}},
    {575, {Call("Script573", A(2), 80)}},
    {576, {Call("Script570", A(2))}},
    {577, {Call("Script570", A(3))}},
    {578, {Call("Script570", A(4))}},
    {579, {Call("Script570", A(5))}},
    {580, {Call("Script570", A(6))}},
    {581, {Call("Script307", A("effect\\cloud11.tga", 11))}},
    {582, {Call("Script338", A(11, 0)), Call("Script338", A(10, 0))}},
    {583, {Call("Script570", A(7))}},
    {584, {S("effect\\\xC7\xAE\xB9\xF6\xBD\xBA\xC5\xCD.wav", 5), Call("Script570", A(8))}},
    {585, {Call("Script570", A(9))}},
    {586, {Call("Script570", A(10))}},
    {587, {Call("Script570", A(11))}},
    {588, {Call("Script570", A(12))}},
    {589, {Call("Script570", A(13))}},
    {590, {X([](CTolvEffect& e) {
       if (e.m_frame == 15) {
         CallScript(e, "Script590", A(0));
         CallScript(e, "Script590", A(45));
       }
       return true;
     })}},
    {592, {Call("Script229", A(5), 80)}},
    {593, {S("_heal_effect.wav", 0), Res("Script52")}},
    {594, {S("_heal_effect.wav", 0), Res("Script52")}},
    {595, {S("_heal_effect.wav", 0), Res("Script52")}},
    {596, {S("_heal_effect.wav", 0), Res("Script52")}},
    {597, {S("_heal_effect.wav", 0), Res("Script52")}},
    {598, {S("_heal_effect.wav", 0), Res("Script52")}},
    {599, {S("effect\\EF_BeginSpell.wav", 5, kHere), Flash(250, 250, 100, 5, 25)}},
    {600,
     {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xA3\xB3\xD1\xB3\xAA\xC0"
                          "\xCC\xC7\xC1.bmp",
                          3))}},
    {601, {Call("Script601")}},
    {602, {S("effect\\ef_hit6.wav", 20), X(Row602)}},
    {603, {Res("Script52", A())}},
    {604, {Call("Script453", A(2))}},
    {605, {X(Row605)}},
    {606, {Call("Script267", A(2))}},
    {607, {Call("Script267", A(1))}},
    {608, {S("_heal_effect.wav", 45), Res("Script52")}},
    {609, {S("caramel_die.wav", 50), Res("Script52")}},
    {610, {S("_heal_effect.wav", 0), Call("Script348", A("effect\\success.bmp", 3))}},
    {611, {S("caramel_die.wav", 0), Call("Script348", A("effect\\failed.bmp", 3))}},
    {612, {Call("Script570", A(14)), Tail()}},
    {613,
     {Call("Script298",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBC\xF6\xB8\xAE\xB0\xCB.bmp", 3))}},
    {614,
     {Call("Script298",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC4\xED\xB3\xAA\xC0\xCC_\xB5\xB6.bmp",
             3))}},
    {615,
     {Call("Script298",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC7\xB3\xB8\xB6_\xBF\xAD\xC8\xAD.bmp",
             3))}},
    {616, {Call("Script298", A("effect\\coin_a.bmp", 3))}},
    {617, {Call("Script617")}},
    {618,
     {Call("Script618"), Call("Script366", A("effect\\alpha_center.tga", 0, 2)),
      Call("Script366", A("effect\\alpha_center.tga", 1, 2))}},
    {619, {Call("Script79", A(2))}},
    {620, {Call("Script239", A("effect\\ring_blue.tga", 14, 0, 0))}},
    {621, {S("effect\\\xC7\xB3\xC0\xCE.wav", 0), X([](CTolvEffect& e) {
             for (int k = 0; k < e.m_level; ++k)
               CallScript(e, "Script621", A("effect\\270\xB9\xD9\xB6\xF7.tga", k % 2));
             return true;
           })}},
    {622, {Call("Script622")}},
    {623,
     {S("effect\\\xC7\xC7\xBE\xEE\xBD\xCC\xBC\xA6.wav", 28), Call("Script439", A(20)), Call("Script439", A(21)),
      Call("Script439", A(20)), Call("Script439", A(21)), Call("Script439", A(20)), Call("Script439", A(21)),
      Call("Script439", A(20)), Call("Script439", A(21))}},
    {624,
     {S("effect\\t_\xB9\xD9\xB6\xF7\xB9\xE6\xC3\xE2.wav", 1), Call("Script624", A("effect\\270\xB9\xD9\xB6\xF7.tga"))}},
    {625, {X(Row625)}},
    {626, {X(Row626)}},
    {627,
     {S("effect\\\xB5\xF0\xBD\xBA\xBE\xCF.wav", 21),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB0\xF1\xB5\xE5\xB7\xE8\xBD\xBA.bmp",
              5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xB0\xB3\xB8\xAE\xBD\xBC.bmp",
              5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xBA\xED\xBC\xA6\xB0\xC7.bmp",
              5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xF5\xBD\xBA\xC5\xA9.bmp", 5.0f,
              0))}},
    {628,
     {S("effect\\\xB4\xF5\xBD\xBA\xC6\xAE\xBC\xA6.wav", 0), Call("Script366", A("effect\\alpha_center.tga", 0, 5)),
      Call("Script366", A("effect\\alpha_center.tga", 1, 5)), Call("Script366", A("effect\\alpha_center.tga", 2, 5)),
      Call("Script366", A("effect\\alpha_center.tga", 3, 5)), Call("Script366", A("effect\\alpha_center.tga", 4, 5)),
      Call("Script366", A("effect\\alpha_center.tga", 5, 5))}},
    {629, {Call("Script228", A(3))}},
    {630, {S("effect\\\xB1\xD7\xB8\xB2\xC0\xDA\xBA\xA3\xB1\xE2.wav", 0), Call("Script570", A(15))}},
    {631, {Call("Script570", A(16))}},
    {632, {S("effect\\\xBE\xC8\xB0\xB3\xBA\xA3\xB1\xE2.wav", 0), Call("Script570", A(17))}},
    {633, {S("effect\\\xC0\xCF\xBC\xB6.wav", 0), Call("Script570", A(18))}},
    {634, {Call("Script570", A(19))}},
    {635, {S("effect\\\xC6\xF8\xBF\xB0\xB7\xE6.wav", 0), Tail()}},
    {636, {S("effect\\\xBA\xF9\xC1\xA4\xB6\xF4.wav", 0), Tail()}},
    {637, {S("effect\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5.wav", 10), Call("Script570", A(20))}},
    {638, {Call("Script570", A(21))}},
    {639, {Call("Script570", A(22))}},
    {640, {Call("Script570", A(23))}},
    {641, {Call("Script570", A(24))}},
    {642, {Call("Script570", A(25))}},
    {643, {S("effect\\\xB7\xA1\xC7\xC7\xB5\xE5\xBB\xFE\xBF\xF6.wav", 20), Call("Script570", A(26))}},
    {644, {S("effect\\\xB8\xC5\xC1\xF6\xC4\xC3\xBA\xED\xB8\xB4.wav", 0), Call("Script570", A(27))}},
    {645, {Call("Script570", A(28))}},
    {646, {Tail()}},
    {647, {Call("Script570", A(29))}},
    {648,
     {X([](CTolvEffect& e) {
        if (e.m_frame == 25) {
          e.FollowOwner();
          e.PlaySoundAtListener("effect\\\xC6\xAE\xB8\xAE\xC7\xC3\xBE\xD7\xBC\xC7.wav");
        }
        return true;
      }),
      Call("Script570", A(30))}},
    {649, {Tail()}},
    {650,
     {Call("Script650B", A("effect\\mjin2.tga", 0)), Call("Script650B", A("effect\\mjin.tga", 1)),
      Call("Script650C", A("effect\\pikapika2.bmp")), Call("Script650", A("effect\\ring_blue.tga"))}},
    {651, {Call("Script650B", A("effect\\mjin2.tga", 2)), Call("Script650B", A("effect\\mjin.tga", 3)), X(Row651)}},
    {652, {X(Row652)}},
    {653, {X(Row653)}},
    {654, {X(Row654)}},
    {655, {Bit(0x80000, 0, INT_MAX, kAlpha, [](int f) { return f > 199 ? 200 : f; })}},
    {656, {Bit(0x80000, 0, 39, kAlpha, [](int f) { return 200 - 5 * f; })}},
    {665, {Call("Script665")}},
    {666, {S("effect\\earth_quake.wav", 0), Call("Script570", A(31)), Quake(0), Quake(35), Quake(70)}},
    {667, {Bit(0x2, 0, INT_MAX, kAlpha, [](int f) { return f > 24 ? 200 : 8 * f; })}},
    {668, {S("effect\\dragonfear.wav", 1), Quake(1), Tail()}},
    {669, {S("effect\\wideb.wav", 1), Call("Script335", A(1)), Tail()}},
    {670, {Tail()}},
    {671, {Call("Script242", A("effect\\hanmoon1.tga", 3))}},
    {672, {Call("Script242", A("effect\\hanmoon2.tga", 3))}},
    {673, {Call("Script335", A(2))}},
    {674, {Call("Script278", A("effect\\curse.bmp", 6))}},
    {675, {Call("Script336", A("effect\\guardK.tga", 2))}},
    {676, {Call("Script348", A("effect\\blast_mine##clock.bmp", 4)), S("effect\\EF_DecAgility.wav", 10)}},
    {677, {S("effect\\wideb.wav", 1), Tail()}},
    {678, {Call("Script202", A(2))}},
    {679, {Call("Script200", A("effect\\ring_white.tga", 1))}},
    {680, {Call("Script201", A("effect\\pikapika2.bmp", 1))}},
    {681,
     {Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "2.bmp",
                          12)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "3.bmp",
                          13)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "4.bmp",
                          11)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "5.bmp",
                          10))}},
    {682, {Call("Script570", A(32))}},
    {683, {Call("Script570", A(33))}},
    {684, {Call("Script570", A(34))}},
    {685, {Call("Script570", A(35))}},
    {686, {Call("Script570", A(36))}},
    {687,
     {Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "1-1.bmp",
                           4)),
      Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "1-2.bmp",
                           14)),
      Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "1-3.bmp",
                           4))}},
    {688,
     {Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "2-1.bmp",
                           4)),
      Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "2-2.bmp",
                           14)),
      Call("Script650B", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                           "2-3.bmp",
                           4))}},
    {689, {Call("Script689", A(0))}},
    {690, {Call("Script689", A(1))}},
    {691, {Call("Script689", A(2))}},
    {692, {Call("Script202", A(3))}},
    {693, {Call("Script348", A("effect\\glow01.bmp", 14))}},
    {694, {Call("Script348", A("effect\\glow02.bmp", 14))}},
    {695, {Call("Script650B", A("effect\\glow04.bmp", 5)), X(Row695)}},
    {696, {Call("Script689", A(3))}},
    {697, {Call("Script229", A(7), 80)}},
    {698, {Call("Script229", A(8), 80)}},
    {699, {Tail()}},
    {700,
     {Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "12.bmp",
                          12)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "3.bmp",
                          13)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "14.bmp",
                          11)),
      Call("Script348", A("effect\\\xB1\xB8\xC3\xBC"
                          "15.bmp",
                          10))}},
    {701, {Call("Script348", A("effect\\glow11.bmp", 15))}},
    {702, {Call("Script348", A("effect\\glow12b .bmp", 14))}},
    {703, {Call("Script703", A("effect\\alpha_upper.tga", 0)), Call("Script202", A(4))}},
    {704, {Tail()}},
    {705, {Tail()}},
    {706, {Tail()}},
    {707, {Call("Script570", A(37))}},
    {708, {S("effect\\wizard_stormgust.wav", 0, kHere), Tail()}},
    {709, {Tail()}},
    {710,
     {Call("Script348", A("effect\\b.bmp", 18)), Call("Script348", A("effect\\glow02.bmp", 16)),
      Call("Script348", A("effect\\glow02.bmp", 17)), Call("Script202", A(5))}},
    {711, {Call("Script557", A(0, 10, 10)), Call("Script202", A(6), 2)}},
    {712,
     {Call("Script348", A("effect\\b.bmp", 18)), Call("Script348", A("effect\\glow03.bmp", 16)),
      Call("Script348", A("effect\\glow03.bmp", 17)), Call("Script202", A(7))}},
    {713, {Call("Script713", A(0))}},
    {714, {Call("Script713", A(1))}},
    {715, {Call("Script374", A("effect\\ring_blue.tga", 10)), Call("Script374", A("effect\\ring_blue.tga", 11))}},
    {716, {Call("Script374", A("effect\\ring_blue.tga", 10)), Call("Script374", A("effect\\ring_blue.tga", 11))}},
    {717, {Res("Script52", A())}},
    {718, {Call("Script138", A(1)), Call("Script718", A("effect\\ring_white.tga", 11), 3)}},
    {719, {Call("Script307", A("effect\\cloud11.tga", 12))}},
    {720, {S("effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", 20), Tint(205, 205, 0, 0, 10, 0x1), Call("Script361", A(1))}},
    {721, {Tail()}},
    {722, {Call("Script119", A(7)), Tail()}},
    {723,
     {X([](CTolvEffect& e) {
        e.FollowOwner();
        e.PlaySound("hundred.wav");
        return true;
      }),
      Call("Script267", A(12))}},
    {724, {S("effect\\wl_siennaexecrate.wav", 1), Call("Script119", A(8))}},
    {725, {Call("Script119", A(2))}},
    {726,
     {S("effect\\t_\xBF\xA1\xB3\xCA\xC1\xF6\xB9\xE6\xC3\xE2.wav", 10), Call("Script726", A("effect\\freeze_a.bmp")),
      Call("Script726B", A("", 1))}},
    {727, {Follow(), S("crimson_r.wav", 1, kHere), Tail()}},
    {728, {Follow(), S("hell_in.wav", 1, kHere), Tail()}},
    {729, {Call("Script570", A(38))}},
    {730, {Call("Script570", A(39))}},
    {731, {Tail()}},
    {732, {Call("Script732")}},
    {733, {S("effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", 20), Tint(155, 155, 255, 0, 10, 0x1), Call("Script361", A(1))}},
    {734, {Follow(), S("chainlight.wav", 1, kHere), Tail()}},
    {735, {Call("Script228", A(10))}},
    {736, {Call("Script228", A(11))}},
    {737, {Call("Script228", A(12))}},
    {738, {Call("Script228", A(13))}},
    {739, {Call("Script570", A(53))}},
    {740, {Call("Script570", A(52))}},
    {741, {Call("Script570", A(51))}},
    {742, {Call("Script570", A(54))}},
    {743, {Call("Script570", A(50))}},
    {744, {Call("Script120")}},
    {745, {Follow(), S("aimed.wav", 1, kHere), Tail()}},
    {746, {Follow(), S("arrowstorm.wav", 1, kHere), Tail()}},
    {747, {Follow(), S("lauagnus.wav", 1, kHere), Tail()}},
    {748, {Follow(), S("lauagnus.wav", 1, kHere), Tail()}},
    {749, {Follow(), Tail()}},
    {750, {X(Row750), Res("Script153")}},
    {751, {Call("Script751")}},
    {752, {Call("Script752")}},
    {753,
     {S("effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav", 1, kHere), Call("Script331", A("effect\\white02.bmp", 1)),
      Call("Script435", A("effect\\storm2.tga", 8))}},
    {754, {Call("Script754B"), Res("Script754", A("effect\\alpha_down.tga", 0))}},
    {755,
     {Call("Script348", A("effect\\\xB8\xB6\xB9\xFD\xC1\xF8"
                          "1-3.bmp",
                          19))}},
    {756, {Res("Script756", A())}},
    {757, {Call("Script757", A("effect\\emp shock.tga", 0))}},
    {758,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "1.tga",
                          0, 0))}},
    {759,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "2.tga",
                          0, 0))}},
    {760,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "3.tga",
                          0, 0))}},
    {761,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "4.tga",
                          0, 0))}},
    {762,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "5.tga",
                          0, 0))}},
    {763,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "6.tga",
                          0, 0))}},
    {764,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "7.tga",
                          0, 0))}},
    {765,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "8.tga",
                          0, 0))}},
    {766,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "9.tga",
                          0, 0))}},
    {767,
     {Call("Script758", A("effect\\\xC8\xB8\xC0\xFC\xC4\xAB\xBF\xEE\xC5\xCD"
                          "10.tga",
                          0, 0))}},
    {768, {Flash(255, 0, 255, 0, 30, 0x8)}},
    {769,
     {X(Row553Sound),
      Call(
          "Script553",
          A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xB6\xBB\xE7\xB9\xAB\xB3\xD7.bmp", 2)),
      Call("Script553",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xB6\xBB\xE7\xB9\xAB\xB3\xD7.bmp",
             3))}},
    {770,
     {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 1), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 11),
      S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 21), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 31),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB7\xE7\xB5\xE5\xB6\xF3"
                           "\xC0\xC7\xC8\xB0.bmp",
                           5.0f, 0)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBE\xC6\xC6\xAE\xB7\xCE"
                           "\xBD\xBA\xC0\xC7\xC8\xE4\xB1\xE2.bmp",
                           5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB8\xF0\xB4\xD7\xBD\xBA\xC5\xB8.bmp",
              5.0f, 0)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xD9\xBD\xBA\xC5\xB8"
                           "\xB5\xE5\xBC\xD2\xB5\xE5.bmp",
                           5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDB\xB7\xB9\xC0\xCC\xBA\xEA.bmp",
              5.0f, 0)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xED\xB7\xB9\xC0\xCC"
                           "\xB5\xE5\xC8\xDB.bmp",
                           5.0f, 0)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB5\xE5\xB7\xA1\xB0\xEF"
                           "\xBD\xBD\xB7\xB9\xC0\xCC\xBE\xEE.bmp",
                           5.0f, 0)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xE8\xC6\xB2\xBE\xD7\xBD\xBA.bmp",
              5.0f, 0))}},
    {771, {S("effect\\assasin_enchantpoison.wav", 1, kListener), S("effect\\EF_PoisonAttack.wav", 1, kListener)}},
    {772, {Call("Script20", A(1))}},
    {773, {Call("Script223", A("effect\\ring_purple.tga", 1))}},
    {774,
     {Call("Script249",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB9\xE8\xC6\xB2\xBE\xD7\xBD\xBA.bmp"))}},
    {775, {S("effect\\EF_BeginSpell.wav", 0), X(Row775)}},
    {776, {S("effect\\\xB5\xA5\xBD\xBA\xC6\xE4\xB6\xF3\xB5\xB5.wav", 45, kListener)}},
    {777, {Flash(155, 155, 255, 0, 60, 0x8), Call("Script456", A(2))}},
    {778, {Call("Script119", A(3))}},
    {779, {Flash(155, 155, 255, 0, 60, 0x8), Call("Script456", A(3))}},
    {780, {Call("Script119", A(4))}},
    {781, {S("effect\\MAGNETICFIELD.wav", 5), Call("Script781", A(0, 0)), Call("Script781", A(0, 180))}},
    {782, {Call("Script496", A("effect\\\xBC\xBA\xC3\xBC\xB0\xAD\xBA\xB9.tga")), Flash(250, 250, 0, 10, 30)}},
    {783, {Call("Script280", A("effect\\slash01.tga", 8))}},
    {784, {Call("Script280", A("effect\\\xBD\xE3\xB4\xF5\xBD\xBA\xC5\xE8\xC6\xC4\xC6\xBC\xC5\xAC.tga", 8))}},
    {785,
     {Call("Script331",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBD\xBA\xC6\xD0\xB3\xCA.bmp", 2))}},
    {786, {Flash(250, 250, 250, 10, 90), Call("Script119", A(5)), Call("Script348", A("effect\\target3.bmp", 21))}},
    {787, {Call("Script787", A(0))}},
    {788, {Call("Script348", A("effect\\\xBA\xA3\xB3\xF0_\xBB\xF3\xC5\xC2.bmp", 22))}},
    {789, {Call("Script348", A("effect\\\xBA\xF9\xB0\xE1_\xBB\xF3\xC5\xC2.bmp", 22))}},
    {790, {Call("Script348", A("effect\\\xB9\xDF\xC8\xAD_\xBB\xF3\xC5\xC2.bmp", 22))}},
    {791, {S("ice_titan_attack.wav", 0, kListener), Flash(0, 0, 255, 6, 40, 0x8), Call("Script928", A(0), 3)}},
    {792, {Call("Script792")}},
    {793, {Call("Script331", A("effect\\white02.bmp", 3))}},
    {794, {S("effect\\INFRAREDSCAN.wav", 0, kListener), Call("Script794", A(0, 0)), Call("Script794", A(0, 1))}},
    {795, {Res("Script102", A())}},
    {796, {Call("Script435", A("effect\\storm2.tga", 10)), Call("Script796", A("effect\\white01.bmp", 0))}},
    {797, {S("effect\\wl_siennaexecrate.wav", 0, kListener), Call("Script570", A(60))}},
    {798, {Call("Script227", A(2), 16)}},
    {799,
     {S("effect\\wl_stasis.wav", 6, kListener), Flash(0, 0, 255, 6, 40),
      Call("Script365", A("effect\\thunder_ball_0001.bmp", -10, 3)),
      Call("Script365", A("effect\\thunder_ball_0002.bmp", -14, 3)),
      Call("Script365", A("effect\\thunder_ball_0003.bmp", -18, 3)),
      Call("Script365", A("effect\\thunder_ball_0004.bmp", -22, 3)),
      Call("Script365", A("effect\\thunder_ball_0005.bmp", -26, 3)),
      Call("Script365", A("effect\\thunder_ball_0006.bmp", -30, 3))}},
    {800, {Call("Script718", A("effect\\ring_red.tga", 3), 3)}},
    {801, {Call("Script27", A(3))}},
    {802,
     {S("effect\\wl_whiteimprison.wav", 6, kListener), Call("Script374", A("effect\\alpha_down.tga", 20)),
      Call("Script374", A("effect\\alpha_down.tga", 21))}},
    {803, {X(Row803)}},
    {804,
     {Quake(0), Quake(40), Quake(80), Call("Script804", A(4)), Call("Script804B", A("effect\\ring_red.tga", 10), 7)}},
    {805,
     {S("effect\\EF_BeginSpell.wav", 0, kListener), X(Row805), Call("Script805", AI(25, "effect\\ring_white.tga", 0)),
      Call("Script805", AI(45, "effect\\ring_white.tga", 0))}},
    {806, {Call("Script806")}},
    {807, {S("effect\\EF_Bash.wav", 0), S("effect\\rog_intimidate.wav", 35, kHere), Call("Script227", A(3), 20)}},
    {808, {X(Row808)}},
    {809, {Call("Script809")}},
    {810, {S("effect\\triangle.wav", 25, kHere), Call("Script227", A(4), 10)}},
    {811, {Call("Script811", A("effect\\freezing_stick.bmp", 0))}},
    {812, {X(Row812), Call("Script119", A(6))}},
    {813, {Call("Script813", A(0)), Tail()}},
    {814, {Call("Script813", A(1)), Tail()}},
    {815, {Call("Script813", A(2)), Tail()}},
    {816, {Call("Script813", A(3)), Tail()}},
    {817, {Call("Script813", A(4)), Tail()}},
    {818, {Call("Script813", A(5)), Tail()}},
    {819, {Call("Script232", A(2))}},
    {820,
     {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 1), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 11),
      S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 21), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 31),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB0\xA5\xBB\xF6\xB9\xDD\xC1\xF6.bmp",
              5.0f, 1)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDD\xB9\xDD\xC1\xF6.bmp", 5.0f, 1)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xDD\xB9\xE6\xBF\xEF.bmp", 5.0f, 1)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB2\xC9\xB9\xDD\xC1\xF6.bmp", 5.0f, 1)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB3\xB0\xC0\xBA\xC6\xE6"
                           "\xB4\xF8\xC6\xAE.bmp",
                           5.0f, 1)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB4\xAB\xB1\xB8\xBD\xBD"
                           "\xB9\xDD\xC1\xF6.bmp",
                           5.0f, 1)),
      Call("Script495",
           AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBB\xF3\xC0\xDA.bmp", 4.0f, 1)),
      Call("Script495", AF("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBC\xF6\xC1\xA6\xC3\xCA"
                           "\xC4\xDD\xB7\xBF.bmp",
                           5.0f, 1))}},
    {821, {Call("Script821", A(0))}},
    {822, {Call("Script242", A("effect\\twirl.bmp", 4)), Call("Script822", A(0))}},
    {823, {Bit(0x100000)}},
    {824, {Call("Script824")}},
    {825,
     {S("effect\\dimension.wav", 1, kListener), Call("Script307", A("effect\\cloud11.tga", 13)),
      Call("Script242", A("effect\\\xB1\xB8\xC3\xBC"
                          "15.bmp",
                          4)),
      Call("Script822", A(0))}},
    {826, {Call("Script454", A(2))}},
    {827, {Call("Script827", A("", 0, 0)), Call("Script822", A(1))}},
    {828, {Call("Script242", A("effect\\bbbb.bmp", 4)), Call("Script822", A(2))}},
    {829,
     {Call("Script827", A("", 1, 0)), Call("Script827", A("", 1, 120)), Call("Script827", A("", 1, 240)),
      Call("Script822", A(2))}},
    {830,
     {S("effect\\EF_BeginSpell.wav", 1, kListener), Call("Script830", AI(45, "", 1)),
      Call("Script830", AI(25, "", 0))}},
    {831, {Call("Script831", AI(45, "", 0)), Call("Script831B", A("effect\\cir0002.bmp", 3))}},
    {832, {X(Row832), Call("Script832", A("effect\\ring_white.tga", 0))}},
    {833, {Call("Script833", A(3))}},
    {834, {Call("Script337", A(0)), Call("Script337", A(45))}},
    {835,
     {Call("Script439", A(10)), Call("Script439", A(11)), Call("Script439", A(10)), Call("Script439", A(11)),
      Call("Script439", A(10)), Call("Script439", A(11)), Call("Script439", A(10)), Call("Script439", A(11)), Quake(44),
      Tint(255, 255, 150, 20, 100, 0x8)}},
    {836,
     {Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp"))}},
    {837, {Call("Script441"), X(Row837)}},
    {838, {Call("Script827", A("", 2, 0))}},
    {839, {Call("Script839", A("effect\\W_Comp_00.tga", "effect\\W_Comp_24.tga", 0))}},
    {840, {Call("Script831", AI(45, "", 3))}},
    {841, {Call("Script831", AI(45, "", 4))}},
    {842, {Call("Script831", AI(45, "", 5))}},
    {843, {Call("Script831", AI(45, "", 6))}},
    {844, {Call("Script831", AI(45, "", 7))}},
    {845, {Call("Script831", AI(45, "", 8))}},
    {846, {Call("Script846", A(0, 0), 40)}},
    {847, {Flash(255, 89, 182, 4, 90), Call("Script847", A(1))}},
    {848, {Flash(182, 89, 255, 4, 90), Call("Script847", A(2))}},
    {849, {Call("Script849", A("effect\\whitelight.tga", 0))}},
    {850, {Call("Script506", A("effect\\whitelight.tga", 2))}},
    {851, {Call("Script851", A(0))}},
    {852, {Call("Script851", A(2))}},
    {853, {Call("Script853", A(0))}},
    {854,
     {Call("Script854", AI(0, "effect\\line3.tga")), Call("Script854B", A("effect\\melody_a.bmp", 0)),
      Call("Script854B", A("effect\\melody_b.bmp", 0))}},
    {856, {Call("Script856", A("effect\\melody_a.bmp", 0))}},
    {857,
     {Call("Script857", A("effect\\\xB9\xF8\xB0\xB3"
                          "1.bmp",
                          0))}},
    {858,
     {Call("Script854", AI(1, "effect\\line3.tga")), Call("Script854B", A("effect\\melody_a.bmp", 1)),
      Call("Script854B", A("effect\\melody_b.bmp", 1))}},
    {859, {Call("Script758", A("effect\\priest_spell.bmp", 1, 0))}},
    {860, {Call("Script856", A("effect\\melody_a.bmp", 1))}},
    {861, {Call("Script861", A("effect\\freeze_a.bmp", 2))}},
    {862, {Call("Script758", A("effect\\priest_spell.bmp", 2, 0))}},
    {863, {Call("Script854", AI(2, "effect\\line3.tga"))}},
    {864, {Flash(182, 89, 255, 4, 90), Call("Script847", A(2)), Call("Script813", A(6))}},
    {865, {Call("Script861", A("effect\\freeze_a.bmp", 3))}},
    {866, {Call("Script853", A(2))}},
    {867, {Call("Script861", A("effect\\freeze_a.bmp", 4))}},
    {868, {Call("Script853", A(3))}},
    {869,
     {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 1), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 11),
      S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 21), S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 31),
      Call("Script495", AF("effect\\melody_a.bmp", 6.0f, 1)), Call("Script495", AF("effect\\melody_b.bmp", 6.0f, 1)),
      Call("Script495", AF("effect\\melody_a.bmp", 6.0f, 1)), Call("Script495", AF("effect\\melody_b.bmp", 6.0f, 1))}},
    {870, {Call("Script853", A(4))}},
    {871, {Call("Script861", A("effect\\freeze_a.bmp", 5))}},
    {872, {Call("Script853", A(5))}},
    {873, {Call("Script861", A("effect\\freeze_a.bmp", 6))}},
    {874, {Call("Script853", A(6))}},
    {875, {Call("Script861", A("effect\\freeze_a.bmp", 7))}},
    {876, {Call("Script853", A(7))}},
    {877, {Call("Script861", A("effect\\freeze_a.bmp", 8))}},
    {878, {Call("Script853", A(8))}},
    {879, {Call("Script758", A("effect\\kiss2.bmp", 2, 0))}},
    {880, {Call("Script880", AI(45, "", 1)), Call("Script880", AI(25, "", 1))}},
    {881, {Call("Script201", A("effect\\emp shock.tga", 2)), Call("Script201", A("effect\\cir0002.bmp", 3))}},
    {882, {S("effect\\LG_EXEEDBREAK.wav", 10), Call("Script882", A("effect\\alpha_center.tga", 0, 0), 40)}},
    {883,
     {Call("Script883", A("effect\\ef_epitree.tga", 30)), Call("Script754B"),
      Call("Script754", A("effect\\alpha_down.tga", 1))}},
    {884, {Call("Script884", A("effect\\white02.bmp"))}},
    {885,
     {S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", 5), Call("Script366", A("effect\\alpha_center.tga", 0, 6)),
      Call("Script366", A("effect\\alpha_center.tga", 1, 6)), Call("Script366", A("effect\\alpha_center.tga", 2, 6)),
      Call("Script366", A("effect\\alpha_center.tga", 3, 6)), Call("Script366", A("effect\\alpha_center.tga", 4, 6)),
      Call("Script366", A("effect\\alpha_center.tga", 5, 6)), Call("Script366", A("effect\\alpha_center.tga", 6, 6)),
      Call("Script366", A("effect\\alpha_center.tga", 7, 6))}},
    {886,
     {BitEvery(0x1000, 0, INT_MAX, kFrame, [](int f) { return f; }), Call("Script223", A("effect\\ring_blue.tga", 3)),
      Tint(0, 0, 255, 0, 30, 0x9)}},
    {887, {Call("Script330", A(8))}},
    {888, {Call("Script888", A(0, 0)), Call("Script888", A(0, 180))}},
    {889,
     {S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", 5),
      Call("Script262", A("effect\\alpha_center.tga", 2), 20)}},
    {890, {X(Row890)}},
    {891, {Call("Script891")}},
    {892, {Call("Script892")}},
    {893,
     {Call("Script893", A(0)), Call("Script893", A(1)), Call("Script893", A(0)), Call("Script893", A(1)),
      Call("Script893", A(0)), Call("Script893", A(1)), Call("Script893", A(0)), Call("Script893", A(1))}},
    {894, {X(FollowAt3), Call("Script365", A("effect\\explosive_1_128.bmp", 0, 4))}},
    {895, {Call("Script895", A("effect\\alpha_center.tga", 0, 0))}},
    {896, {Call("Script896", A("effect\\shockwave_c.bmp", 0, 0))}},
    {897, {Call("Script897", A("effect\\shockwave_c.bmp", 0, 0))}},
    {898, {Call("Script898", A("effect\\shockwave_c.bmp", 0, 0))}},
    {899, {Call("Script718", A("effect\\ring_blue.tga", 12), 6)}},
    {900, {Call("Script900", A("effect\\shockwave_c.bmp", 0, 0))}},
    {901, {Call("Script901", A(9))}},
    {902, {Call("Script348", A("pe_fur1_01.bmp", 1))}},
    {903, {Call("Script831", AI(45, "", 10))}},
    {904,
     {Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp")),
      Call("Script836", AI(10, "effect\\throw.bmp")), Call("Script836", AI(11, "effect\\throw.bmp"))}},
    {905, {X(FollowAt3), Call("Script365", A("effect\\explosive_1_128.bmp", 0, 10))}},
    {906,
     {S("effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav", 3), S("effect\\LG_SHIELDPRESS.wav", 25),
      Call("Script365B", A("effect\\shield.bmp", 0)), Call("Script365", A("effect\\explosive_1_128.bmp", -28, 0))}},
    {907,
     {S("effect\\LG_PINPOINTATTACK.wav", 26), X(Row907Bits), Call("Script495", AF("effect\\shield.bmp", 5.0f, 7)),
      Call("Script495", AF("effect\\sword.bmp", 9.0f, 7)), Call("Script495", AF("effect\\shield.bmp", 5.0f, 7)),
      Call("Script495", AF("effect\\sword.bmp", 9.0f, 7)), Call("Script495", AF("effect\\shield.bmp", 5.0f, 7)),
      Call("Script495", AF("effect\\sword.bmp", 9.0f, 7)), Call("Script495", AF("effect\\shield.bmp", 5.0f, 7)),
      Call("Script495", AF("effect\\sword.bmp", 9.0f, 7))}},
    {908, {X(FollowAt0), Call("Script882", A("effect\\alpha_center.tga", 1, 0), 40)}},
    {909, {S("effect\\LG_BANDING.wav", 10), Call("Script882", A("effect\\alpha_center.tga", 2, 0), 40)}},
    {910, {S("effect\\LG_INSPIRATION.wav", 10), Call("Script882", A("effect\\alpha_center.tga", 3, 0), 40)}},
    {911, {Call("Script911")}},
    {912, {Call("Script570", A(61))}},
    {913, {Call("Script913")}},
    {914,
     {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC6\xF8\xC5\xBA\xB9\xF6\xBC"
                          "\xB8\xC6\xF7\xC0\xDA.bmp",
                          1))}},
    {915, {Call("Script853", A(9))}},
    {916, {Call("Script853", A(10))}},
    {917, {Call("Script853", A(11))}},
    {918, {Call("Script853", A(12))}},
    {919, {Call("Script570", A(63))}},
    {920, {Res("Script920", A())}},
    {921, {Call("Script570", A(64)), Call("Script570", A(65))}},
    {922, {Call("Script853", A(13))}},
    {923, {Call("Script901", A(10))}},
    {924, {Call("Script20", A(1))}},
    {925, {Call("Script925")}},
    {926, {Res("Script926", A())}},
    {927, {Call("Script853", A(14))}},
    {928, {Flash(0, 0, 255, 6, 40, 0x8), Call("Script928", A(0), 3)}},
    {929, {Call("Script853", A(15))}},
    {930,
     {S("effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav", 3),
      S("effect\\S\xB9\xD9\xB7\xB9\xC6\xBC\xB8\xA3\xBD\xBA\xC7\xC7\xBE\xEE.wav", 22),
      Call("Script365B",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBD\xBA\xC7\xC7\xBE\xEE.bmp", 4)),
      Call("Script365B",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xC6\xC4\xC0\xCC\xC5\xA9.bmp", 4)),
      Call("Script365B",
           A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB1\xC3\xB1\xD7\xB4\xD2.bmp", 4)),
      Call("Script365", A("effect\\explosive_1_128.bmp", -28, 0))}},
    {931, {Call("Script849", A("effect\\whitelight.tga", 2)), Call("Script849", A("effect\\whitelight.tga", 1))}},
    {932, {Call("Script506", A("effect\\whitelight.tga", 3))}},
    {933, {Call("Script933", A(0))}},
    {934, {Call("Script223", A("effect\\ring_white.tga", 4)), X(Row934Bits)}},
    {935, {Call("Script935")}},
    {936,
     {BitEvery(0x1000, 0, INT_MAX, kFrame, [](int f) { return f; }), Call("Script223", A("effect\\ring_red.tga", 4)),
      Tint(255, 0, 0, 0, 30, 0x9)}},
    {937,
     {BitEvery(0x1000, 0, INT_MAX, kFrame, [](int f) { return f; }), Call("Script223", A("effect\\ring_yellow.tga", 4)),
      Tint(255, 255, 0, 0, 30, 0x9)}},
    {938,
     {BitEvery(0x1000, 0, INT_MAX, kFrame, [](int f) { return f; }), Call("Script223", A("effect\\ring_brown.tga", 4)),
      Tint(80, 40, 0, 0, 30, 0x9)}},
    {939, {Call("Script939", A("effect\\ring_blue.tga", 0, 0, 0))}},
    {940,
     {Call("Script348", A("effect\\\xBE\xF3\xC0\xBD\xB0\xE1\xC1\xA4\xC3\xBC"
                          "1.tga",
                          22))}},
    {941, {Call("Script901", A(20))}},
    {942, {Call("Script942")}},
    {943, {X(Row943), Call("Script832", A("effect\\ring_white.tga", 1))}},
    {944,
     {S("effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav", 1, kListener),
      Call("Script857", A("effect\\stone_part.bmp", 0))}},
    {945, {Call("Script229", A(9), 65)}},
    {946, {Call("Script713", A(2))}},
    {947, {Call("Script570", A(70))}},
    {948, {Call("Script570", A(71))}},
    {949, {Call("Script570", A(72))}},
    {950, {Call("Script570", A(73))}},
    {951, {Call("Script570", A(74))}},
    {952, {Call("Script570", A(75))}},
    {953, {Call("Script570", A(76))}},
    {954, {Call("Script570", A(77))}},
    {955, {Call("Script570", A(78))}},
    {956, {Call("Script570", A(79))}},
    {957, {Call("Script570", A(80))}},
    {958, {Call("Script570", A(81))}},
    {959, {Res("Script52", A())}},
    {960, {Res("Script52", A())}},
    {961, {Call("Script570", A(82))}},
    {962, {Call("Script570", A(83))}},
    {963, {Tint(105, 105, 105)}},
    {964, {Res("Script52", A())}},
    {965, {Res("Script52", A())}},
    {966, {Res("Script52", A())}},
    {967, {Res("Script52", A())}},
    {969,
     {Call("Script969", A("effect\\melody_a.bmp", 1)), Call("Script969", A("effect\\melody_b.bmp", 1)),
      Call("Script969", A("effect\\melody_a.bmp", 1)), Call("Script969", A("effect\\melody_b.bmp", 1))}},
    {970,
     {Quake(0), Quake(40), Quake(80), Call("Script804", A(4)), Call("Script804B", A("effect\\ring_red.tga", 10), 7)}},
    {971,
     {Quake(0), Quake(40), Quake(80), Call("Script804", A(4)), Call("Script804B", A("effect\\ring_red.tga", 10), 7)}},
    {972,
     {Quake(0), Quake(40), Quake(80), Call("Script804", A(4)), Call("Script804B", A("effect\\ring_red.tga", 10), 7)}},
    {973,
     {Quake(0), Quake(40), Quake(80), Call("Script804", A(4)), Call("Script804B", A("effect\\ring_red.tga", 10), 7)}},
    {975, {Res("Script52", A())}},
    {987, {Tail()}},
    {988, {Tail()}},
    {1003, {Bit(0x4000, 0, INT_MAX, kLevel, [](int) { return 20; })}},
    {1004, {X(Row1004)}},
    {1006, {Tail()}},
    {1015, {S("effect\\p_success.wav", 0), Res("Script52")}},
    {1016, {S("effect\\p_failed.wav", 0), Res("Script52")}},
    {1017, {S("effect\\p_failed.wav", 0), Res("Script52")}},
    {1018, {S("effect\\p_failed.wav", 0), Res("Script52")}},
    {1019, {Res("Script52", A())}},
    {1020, {Res("Script52", A())}},
    {1021, {Res("Script52", A())}},
    {1026, {Call("Script570", A(84))}},
    {1028, {Call("Script570", A(85))}},
    {1029, {Res("Script52", A())}},
    {1030, {Call("Script1030")}},
    {1031, {Res("Script52", A())}},
    {1032, {Call("Script336", A("effect\\guardK.tga", 3))}},
    {1033, {Res("Script52", A())}},
    {1037, {Tint(251, 200, 4)}},
    {1038, {Call("Script347", A("effect\\white02.bmp", 1), 50)}},
    {1040, {Str(0, 40, true)}},
    {1041, {Call("Script570", A(86))}},
    {1042, {Res("Script1042")}},
    {1043, {Res("Script1043")}},
    {1044, {Res("Script1044")}},
    {1045, {Call("Script229", A(5), 30)}},
    {1046, {Res("Script1046")}},
    {1047, {Res("Script1047")}},
    {1048, {Res("Script1048")}},
    {1049, {Res("Script1049")}},
    {1050, {Str(0, -25, true)}},
    {1051, {Res("Script1051")}},
    {1052, {Call("Script216", A(1))}},
    {1053, {Call("Script570", A(87))}},
    {1054, {Call("Script570", A(88))}},
    {1055, {Res("Script52", A())}},
    {1057, {X(Row1057)}},
    {1065, {Tint(255, 255, 255, 0, INT_MAX, 0x1)}},
    {1072,
     {S("effect\\T_\xC8\xB8\xC7\xC7"
        "2.wav",
        0),
      Bit(0x10000, 11, INT_MAX, kFrame, [](int f) { return f - 10; })}},
    {1081, {Call("Script1081")}},
    {1082, {S("effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", 20), Tint(0, 255, 0, 0, 10, 0x1), Call("Script361", A(2))}},
    {1088, {Call("Script318", A("effect\\ring_yellow.tga", 4))}},
    {1115, {X([](CTolvEffect& e) {
       for (int i = 0; i < 40; ++i)
         for (int v = 11; v <= 14; ++v) CallScript(e, "Script229", A(v));
       return true;
     })}},
    {1120, {Call("Script570", A(90))}},
    {1122, {X(Rewind), Call("Script757", A("effect\\emp shock.tga", 0))}},
    {1131, {X(Rewind), Tint(255, 255, 255, 0, INT_MAX, 0x1)}},
    {1132, {S("effect\\mon_\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.wav", 0)}},
    {1135, {Call("Script228", A(4))}},
    {1145, {Call("Script229", A(15), 65)}},
    {1148, {Tint(220, 150, 0)}},
    {1149, {Call("Script336", A("effect\\guardK.tga", 4))}},
    {1150, {X(Row1150)}},
    {1185, {Call("Script321", A("effect\\ring_red.tga", 1))}},
};

}  // namespace

Table HighRows() { return {kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])}; }

}  // namespace tolv_rows
