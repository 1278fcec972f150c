// The per-step rows of the object-effect ids 0..299 and 374..490 (see tolv_effect_rows.h
// for the notation). Generated rows and written rows share one format.
#include <climits>

#include "effect/tolv_effect_rows.h"
#include "platform/rand.h"
#include "world/game_actor.h"
#include "world/render_object.h"

namespace tolv_rows {
namespace {

// Frames 0..200: the owner's colour (205 - frame, 205 - frame, 255).
bool Row379(CTolvEffect& e) {
  if (e.m_frame <= 200) SetOwnerColour(e, 205 - e.m_frame, 205 - e.m_frame, 255);
  return true;
}
// Frames 30..60: bit 0x1 and a random colour.
bool Row380(CTolvEffect& e) {
  if (e.m_frame < 30 || e.m_frame > 60) return true;
  SetOwnerBits(e, kFxAdditive, Field::kNone, 0, false);
  const int r = plat::Rand() % 255, g = plat::Rand() % 255, b = plat::Rand() % 255;
  SetOwnerColour(e, r, g, b);
  return true;
}
bool Row383(CTolvEffect& e) {
  if (e.m_frame < 50 || e.m_frame > 80) return true;
  SetOwnerBits(e, kFxPulse, Field::kNone, 0, false);
  SetOwnerColour(e, 250 - 2 * e.m_frame, 250 - 2 * e.m_frame, 250);
  return true;
}
// The owner turns 30 degrees a step in 30..54; in 30..50 bit 0x1 on frames
// whose last digit is 0 to 4.
bool Row387(CTolvEffect& e) {
  CRenderObject* owner = e.OwnerObject();
  if (!owner) return true;
  if (e.m_frame >= 30 && e.m_frame <= 54) TurnOwner(e, 30.0f);
  if (e.m_frame >= 30 && e.m_frame <= 50 && e.m_frame % 10 <= 4) SetOwnerBits(e, kFxAdditive, Field::kNone, 0, false);
  return true;
}
bool Row392(CTolvEffect& e) {
  if (e.m_frame > 29) return true;
  SetOwnerBits(e, kFxPulse, Field::kNone, 0, false);
  const int c = e.m_frame % 6 > 2 ? 250 : 100;
  SetOwnerColour(e, c, c, c);
  return true;
}
bool Row401(CTolvEffect& e) {
  const int f = e.m_frame;
  if (f < 20 || f > 60 || f % 10 != 0) return true;
  e.FollowOwner();
  e.PlaySound("effect\\EF_NapalmBeat.wav");
  CallScript(e, "Script1", A(0));
  return true;
}
bool Row403(CTolvEffect& e) {
  if (e.m_frame > 60) return true;
  const int r = plat::Rand() % 255, g = plat::Rand() % 255, b = plat::Rand() % 255;
  SetOwnerColour(e, r, g, b);
  return true;
}
bool Row421(CTolvEffect& e) {
  if (e.m_frame >= CTolvEffect::TableLifetime(421) - 1) e.m_frame = 0;
  return true;
}
bool Row435Turn(CTolvEffect& e) {
  if (e.m_frame < 48) TurnOwner(e, 30.0f);
  return true;
}
bool Row459Turn(CTolvEffect& e) {
  if (e.m_frame < 51) TurnOwner(e, 14.0f);
  return true;
}
// Frame 5: the owner's state 27 and a timed action; frame 35: back to 2.
bool Row457(CTolvEffect& e) {
  CRenderObject* owner = e.OwnerObject();
  if (!owner) return true;
  if (e.m_frame == 5) {
    e.FollowOwner();
    e.PlaySound("effect\\T_\xB3\xAF\xB6\xF3\xC2\xF7\xB1\xE2.wav");
    owner->m_state = 27;
    owner->SetTimedAction(96, 5, 5, 96, 5, 1, 25, 0);
  }
  if (e.m_frame == 35 && owner->m_state == 27) owner->m_state = 2;
  return true;
}
bool Row463(CTolvEffect& e) {
  CRenderObject* owner = e.OwnerObject();
  if (owner && e.m_frame == 15) {
    owner->m_state = 37;
    owner->SetTimedAction(96, 2, 2, 96, 2, 1, 25, 0);
  }
  return true;
}

const Row kRows[] = {
    {0, {Call("Script0")}},
    {1, {Call("Script1", A(0))}},
    {2, {Call("Script2")}},
    {3, {Call("Script3")}},
    {4, {Call("Script4")}},
    {5, {Call("Script5")}},
    {6, {Call("Script6")}},
    {7, {Call("Script7")}},
    {8, {Call("Script8")}},
    {9, {Call("Script9")}},
    {10, {Res("Script10")}},
    {11, {Call("Script11")}},
    {12, {Call("Script12")}},
    {13, {Res("Script13")}},
    {14, {Call("Script14")}},
    {15, {Call("Script15", A(0))}},
    {16, {Call("Script16")}},
    {17, {Call("Script17")}},
    {18, {Call("Script18")}},
    {20, {Call("Script20", A(0))}},
    {21, {Call("Script21")}},
    {22, {Call("Script22")}},
    {23, {Res("Script23")}},
    {24, {Call("Script24")}},
    {25, {Res("Script25")}},
    {26, {Call("Script26")}},
    {27, {Call("Script27", A(0))}},
    {28, {Call("Script28")}},
    {29, {Res("Script29")}},
    {30, {Res("Script30")}},
    {31, {Call("Script31")}},
    {32, {Call("Script32")}},
    {33, {Call("Script33")}},
    {34, {Call("Script34")}},
    {35, {Call("Script35")}},
    {36, {Call("Script36")}},
    {37, {Call("Script37")}},
    {38, {Call("Script38")}},
    {39, {Call("Script39")}},
    {40, {Res("Script40")}},
    {41, {Res("Script41")}},
    {42, {Call("Script42")}},
    {43, {Call("Script43")}},
    {44, {Call("Script44")}},
    {45, {Call("Script45")}},
    {46, {Call("Script46")}},
    {47, {Call("Script47")}},
    {48, {Call("Script48")}},
    {49, {Res("Script49")}},
    {50, {Call("Script50")}},
    {51, {Call("Script51")}},
    {52, {Res("Script52")}},
    {53, {Call("Script53")}},
    {54, {Call("Script54")}},
    {55, {Call("Script55")}},
    {56, {Call("Script56")}},
    {57, {Call("Script57")}},
    {58, {Call("Script58")}},
    {59, {Call("Script59")}},
    {60, {Call("Script60")}},
    {61, {Call("Script61")}},
    {62, {Call("Script62")}},
    {63, {Call("Script63")}},
    {64, {Res("Script52")}},
    {65, {Res("Script65")}},
    {66, {Res("Script66")}},
    {67, {Res("Script67")}},
    {68, {Res("Script68")}},
    {69, {Res("Script69")}},
    {70, {Res("Script52")}},
    {71, {Call("Script71")}},
    {72, {Call("Script72")}},
    {73, {Call("Script73")}},
    {74, {Call("Script74")}},
    {75, {Res("Script75")}},
    {76, {Res("Script76")}},
    {77, {Res("Script77")}},
    {78, {Res("Script78")}},
    {79, {Call("Script79", A(0))}},
    {80, {Call("Script80")}},
    {81, {Call("Script81")}},
    {82, {Call("Script82")}},
    {83, {Res("Script83")}},
    {84, {Res("Script84")}},
    {85, {Res("Script85")}},
    {86, {Res("Script86")}},
    {87, {Res("Script87")}},
    {88, {Res("Script88")}},
    {89, {Res("Script89")}},
    {90, {Res("Script90")}},
    {91, {Res("Script91")}},
    {92, {Res("Script92")}},
    {93, {Call("Script93", A(0))}},
    {94, {Call("Script94", A(0))}},
    {95, {Res("Script95")}},
    {96, {Res("Script96")}},
    {97, {Res("Script97")}},
    {98, {Call("Script98")}},
    {99, {Call("Script99")}},
    {100, {Call("Script100")}},
    {101, {Res("Script101")}},
    {102, {Res("Script102")}},
    {103, {Res("Script103")}},
    {104, {Res("Script104")}},
    {105, {}},
    {106, {Res("Script106")}},
    {107, {Res("Script107")}},
    {108, {Res("Script108")}},
    {109, {Res("Script52")}},
    {110, {Res("Script52")}},
    {111, {Res("Script111")}},
    {112, {Res("Script112")}},
    {113, {Res("Script113")}},
    {114, {Call("Script114")}},
    {115, {Call("Script115")}},
    {116, {Call("Script116")}},
    {117, {Call("Script117")}},
    {118, {Call("Script118")}},
    {119, {Call("Script119", A(0))}},
    {120, {Call("Script120")}},
    {121, {Call("Script121")}},
    {122, {Call("Script122")}},
    {123, {Call("Script123")}},
    {124, {Res("Script124")}},
    {125, {Call("Script20", A(0))}},
    {126, {Res("Script52")}},
    {127, {Res("Script127")}},
    {128, {Call("Script128")}},
    {129, {Res("Script129")}},
    {130, {Call("Script130")}},
    {131, {Res("Script131")}},
    {132, {Call("Script132")}},
    {133, {Res("Script133")}},
    {134, {Res("Script134")}},
    {135, {Res("Script52")}},
    {136, {Str(0, -80, false)}},
    {137, {Call("Script137")}},
    {138, {Call("Script138", A(0))}},
    {139, {Res("Script52")}},
    {140, {Call("Script140")}},
    {141, {Res("Script52")}},
    {142, {Call("Script142")}},
    {143, {Res("Script52")}},
    {144, {Res("Script52")}},
    {145, {Res("Script145")}},
    {146, {Res("Script52")}},
    {147, {Res("Script52")}},
    {148, {Res("Script52")}},
    {149, {Res("Script52")}},
    {150, {Res("Script52")}},
    {151, {Res("Script52")}},
    {152, {Res("Script52")}},
    {153, {Res("Script153")}},
    {154, {Res("Script154")}},
    {155, {Res("Script155")}},
    {156, {Res("Script52")}},
    {157, {Res("Script52")}},
    {158, {Res("Script52")}},
    {159, {Call("Script159")}},
    {160, {Call("Script160")}},
    {161, {}},
    {162, {Call("Script162")}},
    {163, {Call("Script163")}},
    {164, {Call("Script164")}},
    {165, {Call("Script165")}},
    {166, {Call("Script166")}},
    {167, {Res("Script52")}},
    {168, {Res("Script52")}},
    {169, {Res("Script52")}},
    {170, {Res("Script170")}},
    {171, {Call("Script171")}},
    {172, {Call("Script172")}},
    {173, {Call("Script173")}},
    {174, {Call("Script174")}},
    {175, {Call("Script175")}},
    {176, {Call("Script176")}},
    {177, {Call("Script177")}},
    {178, {Call("Script178")}},
    {179, {Call("Script179")}},
    {180, {Call("Script180")}},
    {181, {Res("Script52")}},
    {182, {Res("Script52")}},
    {183, {Res("Script183")}},
    {184, {Call("Script180")}},
    {185, {Res("Script185")}},
    {186, {Res("Script52")}},
    {187, {Res("Script52")}},
    {188, {Res("Script52")}},
    {189, {Res("Script52")}},
    {190, {Res("Script52")}},
    {191, {Res("Script52")}},
    {192, {Res("Script52")}},
    {193, {Res("Script52")}},
    {194, {Res("Script52")}},
    {195, {Res("Script23")}},
    {196, {Call("Script196")}},
    {197, {Res("Script52")}},
    {198, {}},
    {199, {Res("Script52")}},
    {200, {Call("Script200", A("effect\\ring_blue.tga", 0))}},
    {201, {Call("Script201", A("effect\\pikapika2.bmp", 0))}},
    {202, {Call("Script202", A(0))}},
    {203, {Call("Script203", A(1, 0))}},
    {204, {S("_heal_effect.wav", 0, kOwner, -80), Res("Script52")}},
    {205, {S("_heal_effect.wav", 0, kOwner, -80), Res("Script52")}},
    {206, {S("_heal_effect.wav", 0, kOwner, -80), Res("Script52")}},
    {207, {S("_heal_effect.wav", 0, kOwner, -80), Res("Script52")}},
    {208, {S("effect\\\xC8\xED\xB1\xE2.wav", 0, kOwner, -80), Res("Script52")}},
    {209, {S("effect\\\xC8\xED\xB1\xE2.wav", 0, kOwner, -80), Res("Script52")}},
    {210, {S("_heal_effect.wav", 0, kOwner, -80), Res("Script52")}},
    {211, {S("effect\\\xC8\xED\xB1\xE2.wav", 0, kOwner, -80), Res("Script52")}},
    {212, {Call("Script212")}},
    {213, {Res("Script52")}},
    {214, {Res("Script52")}},
    {215, {Call("Script215")}},
    {216, {Call("Script216", A(3))}},
    {217, {Call("Script217")}},
    {218, {Res("Script218")}},
    {219, {Res("Script219")}},
    {220, {Res("Script220")}},
    {221, {Call("Script221", A(1, 50))}},
    {222, {Call("Script222", A("effect\\ring_black.tga"))}},
    {223, {Call("Script223", A("effect\\ring_white.tga", 2))}},
    {224, {Call("Script224")}},
    {225, {Call("Script223", A("effect\\ring_red.tga", 0))}},
    {226, {Call("Script226B", A(0, 0)), Call("Script226", A(0))}},
    {227, {S("effect\\EF_Bash.wav", 0), S("effect\\rog_intimidate.wav", 35, kHere), Call("Script227", A(0), 20)}},
    {228, {Call("Script228", A(0))}},
    {229, {Call("Script229", A(0), 40)}},
    {230, {Call("Script229", A(1), 60)}},
    {231, {Call("Script231", A("effect\\ring_blue.tga", 0))}},
    {232, {Call("Script232", A(0))}},
    {233, {Call("Script229", A(2), 40)}},
    {234, {S("effect\\sage_spell breake.wav", 0), Res("Script52")}},
    {235, {Res("Script52")}},
    {236, {Call("Script223", A("effect\\ring_blue.tga", 0))}},
    {237, {Call("Script223", A("effect\\magic_green.tga", 0))}},
    {238, {Call("Script223", A("effect\\ring_white.tga", 0))}},
    {239, {Call("Script239", A("effect\\ring_red.tga", 0))}},
    {240, {Call("Script239", A("effect\\ring_blue.tga", 0))}},
    {241, {Call("Script239", A("effect\\magic_green.tga", 0))}},
    {242, {Call("Script242", A("effect\\aaa copy.bmp", 1))}},
    {244, {Call("Script52"), Call("Script244")}},
    {245, {S("effect\\cru_holy cross.wav", 0, kListener), Res("Script52")}},
    {246, {Res("Script246")}},
    {247, {Call("Script231", A("effect\\ring_blue.tga", 1))}},
    {248, {Call("Script248", A("effect\\ring_yellow.tga", 0)), Str(0, -80, true)}},
    {249, {Call("Script249", A("effect\\shield_boomerang.bmp"))}},
    {250, {Call("Script130")}},
    {251, {Str(0, -20, true)}},
    {252, {Call("Script222", A("effect\\ring_yellow.tga"))}},
    {253, {S("effect\\\xC8\xED\xB1\xE2.wav", 0, kOwner, -80), Call("Script253", A("effect\\ring_blue.tga", 2))}},
    {254, {Call("Script203", A(4, 0))}},
    {255, {S("_enemy_hit_wind1.wav", 10, kOwner, -150), Res("Script52")}},
    {256, {S("_enemy_hit_wind1.wav", 10, kOwner, -150), Res("Script52")}},
    {257, {S("_enemy_hit_wind1.wav", 10, kOwner, -150), Res("Script52")}},
    {258, {S("_enemy_hit_wind1.wav", 10, kOwner, -150), Res("Script52")}},
    {259, {Call("Script231", A("effect\\magic_green.tga", 2))}},
    {260, {Call("Script231", A("effect\\ring_red.tga", 3))}},
    {261, {Call("Script261", A("effect\\ring_yellow.tga", 0))}},
    {262, {Call("Script262", A("effect\\alpha_center.tga", 0), 20)}},
    {263, {Call("Script223", A("effect\\ring_yellow.tga", 1))}},
    {264, {Call("Script264", A(), 5)}},
    {265, {Call("Script265")}},
    {266, {Call("Script262", A("effect\\lens1.tga", 1), 24)}},
    {267, {Call("Script267", A(0))}},
    {268, {Res("Script52")}},
    {269, {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 6), Res("Script52")}},
    {270, {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 6), Res("Script52")}},
    {271, {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 6), Res("Script52")}},
    {272, {S("effect\\\xBA\xB9\xC8\xA3\xB0\xDD.wav", 6), Res("Script52")}},
    {273, {S("effect\\mon_\xBF\xAC\xC8\xAF.wav", 0), Res("Script52")}},
    {274, {S("effect\\rog_steal coin.wav", 0), Call("Script274", A("effect\\coin_a.bmp"), 30)}},
    {275, {S("effect\\rog_back stap.wav", 20), Call("Script264", A(), 20)}},
    {276, {Call("Script276", A("effect\\lens2.tga", 2), 20)}},
    {277, {Call("Script277", A("effect\\ring_blue.tga", 0))}},
    {278, {Call("Script278", A("effect\\zz.bmp", 1))}},
    {279, {Call("Script278", A("effect\\pocket.bmp", 3))}},
    {280, {Call("Script280", A("effect\\twirl.bmp", 8))}},
    {281, {Call("Script278", A("", 2))}},
    {282, {Call("Script278", A("effect\\twirl.bmp", 7))}},
    {283, {Call("Script283", A("effect\\safeline.bmp", 0))}},
    {284, {Call("Script278", A("", 5))}},
    {285, {Call("Script280", A("effect\\twirl.bmp", 4))}},
    {286, {Call("Script278", A("effect\\melody_b.bmp", 0))}},
    {287, {Call("Script277", A("effect\\ring_red.tga", 1))}},
    {288, {Call("Script278", A("", 8))}},
    {289, {Call("Script278", A("effect\\idun_apple.bmp", 6))}},
    {290, {Call("Script277", A("effect\\ring_red.tga", 0))}},
    {291, {Call("Script278", A("effect\\melody_a.bmp", 0))}},
    {292, {Call("Script277", A("effect\\magic_green.tga", 2))}},
    {293, {Call("Script278", A("effect\\kiss.bmp", 4))}},
    {294, {Call("Script277", A("effect\\safeline.bmp", 4))}},
    {295, {Call("Script295", A(1))}},
    {296, {Call("Script295", A(0))}},
    {297, {Call("Script297")}},
    {298, {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xBA\xB4.bmp", 0))}},
    {299, {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xBA\xF3\xC6\xF7\xBC\xC7\xBA\xB4.bmp", 1))}},
    {374, {Call("Script374", A("effect\\alpha_down.tga", 0)), Call("Script374", A("effect\\alpha_down.tga", 1))}},
    {375, {Bit(0x8)}},
    {376, {Call("Script330", A(2)), Tint(255, 120, 50, 10, 20, 0x8)}},
    {377, {S("effect\\mon_\xB8\xCD\xB7\xE6\xB0\xFA\xB0\xAD.wav", 5), Call("Script366", A("effect\\alpha_center.tga", 0, 2)), Call("Script366", A("effect\\alpha_center.tga", 1, 2)), Call("Script366", A("effect\\alpha_center.tga", 2, 2)), Call("Script366", A("effect\\alpha_center.tga", 3, 2)), Call("Script366", A("effect\\alpha_center.tga", 4, 2)), Call("Script366", A("effect\\alpha_center.tga", 5, 2)), Call("Script366", A("effect\\alpha_center.tga", 6, 2)), Call("Script366", A("effect\\alpha_center.tga", 7, 2)), Bit(0x1, 5, 35)}},
    {378, {Call("Script378"), Tint(100, 100, 255, 55, 65, 0x1)}},
    {379, {X(Row379)}},
    {380, {S("effect\\\xB8\xC5\xC1\xF7 \xC5\xA9\xB7\xA1\xBD\xAC.wav", 25), Quake(30), X(Row380)}},
    {381, {Call("Script348", A("effect\\thunder_center.bmp", 0)), Call("Script348B", A("effect\\white02.bmp"), 80)}},
    {382, {Bit(0x4)}},
    {383, {Call("Script383"), X(Row383)}},
    {384, {S("effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav", 0), Call("Script384")}},
    {385, {Tint(200, 150, 50, 40, 70, 0x1)}},
    {386, {S("effect\\hunter_detecting.wav", 0), Call("Script366", A("effect\\alpha_center.tga", 0, 3)), Call("Script366", A("effect\\alpha_center.tga", 1, 3)), Call("Script366", A("effect\\alpha_center.tga", 2, 3)), Call("Script366", A("effect\\alpha_center.tga", 3, 3)), Call("Script366", A("effect\\alpha_center.tga", 4, 3)), Call("Script366", A("effect\\alpha_center.tga", 5, 3)), Call("Script366", A("effect\\alpha_center.tga", 6, 3)), Call("Script366", A("effect\\alpha_center.tga", 7, 3)), Call("Script366", A("effect\\alpha_center.tga", 8, 3)), Call("Script366", A("effect\\alpha_center.tga", 9, 3)), Call("Script366", A("effect\\alpha_center.tga", 10, 3)), Call("Script366", A("effect\\alpha_center.tga", 11, 3))}},
    {387, {Quake(30), X(Row387)}},
    {388, {S("effect\\\xBB\xFE\xC7\xC1\xBD\xB4\xC6\xC3.wav", 30), Call("Script388")}},
    {389, {Call("Script389", A(0)), S("effect\\\xC0\xA9\xB5\xE5\xBF\xF6\xC5\xA9.wav", 0), Tint(220, 250, 220, 5, 25, 0x1)}},
    {390, {S("effect\\black_overthrust.wav", 0), Str(0, -80, false)}},
    {391, {Str(0, -80, false)}},
    {392, {S("effect\\kyrie_guard.wav", 0), X(Row392), Str(0, -80, false)}},
    {393, {S("effect\\\xBE\xD6\xB7\xCE\xBF\xEC \xB9\xDF\xC4\xAD.wav", 30), Call("Script393")}},
    {394, {Call("Script346", A("effect\\fire_ivy.bmp", 0, 1)), Call("Script346", A("effect\\fire_ivy.bmp", 9, 1)), Call("Script346", A("effect\\fire_ivy.bmp", 18, 1)), Call("Script346", A("effect\\fire_ivy.bmp", 27, 1)), Call("Script346", A("effect\\fire_ivy.bmp", 36, 1))}},
    {395, {S("effect\\\xBC\xD2\xBF\xEF \xC3\xBC\xC0\xCE\xC1\xF6.wav", 0), Call("Script395")}},
    {396, {Bit(0x1 | 0x8), Tint(255, 89, 182)}},
    {397, {Call("Script200", A("effect\\ring_blue.tga", 0))}},
    {398, {Call("Script201", A("effect\\pikapika2.bmp", 0))}},
    {399, {S("effect\\\xC7\xEC\xB5\xE5 \xC5\xA9\xB7\xAF\xBD\xAC.wav", 0), Call("Script366", A("effect\\alpha_center.tga", 0, 4)), Call("Script366", A("effect\\alpha_center.tga", 1, 4)), Call("Script366", A("effect\\alpha_center.tga", 2, 4)), Call("Script366", A("effect\\alpha_center.tga", 3, 4)), Call("Script366", A("effect\\alpha_center.tga", 4, 4)), Call("Script366", A("effect\\alpha_center.tga", 5, 4)), Tint(255, 255, 200, 20, 50, 0x8)}},
    {400, {S("effect\\\xBA\xF1\xC6\xAE \xC1\xB6\xC0\xCE\xC6\xAE.wav", 22), Call("Script366", A("effect\\alpha_center.tga", 0, 5)), Call("Script366", A("effect\\alpha_center.tga", 1, 5)), Call("Script366", A("effect\\alpha_center.tga", 2, 5)), Call("Script366", A("effect\\alpha_center.tga", 3, 5)), Call("Script366", A("effect\\alpha_center.tga", 4, 5)), Call("Script366", A("effect\\alpha_center.tga", 5, 5)), Tint(255, 255, 255, 20, 50, 0x8)}},
    {401, {X(Row401)}},
    {402, {Call("Script389", A(1)), Tint(250, 250, 200, 5, 65, 0x1)}},
    {403, {S("effect\\swordman_provoke.wav", 25), X(Row403)}},
    {404, {Call("Script242", A("effect\\spiderweb.tga", 2))}},
    {405, {Call("Script318", A("effect\\ring_white.tga", 2))}},
    {406, {Str(0, -80, false)}},
    {407, {Str(0, -80, false)}},
    {408, {S("effect\\EF_Blessing.wav", 0), Call("Script408", A("effect\\fire_ivy.bmp", 0, 0)), Call("Script408", A("effect\\fire_ivy.bmp", 9, 0)), Call("Script408", A("effect\\fire_ivy.bmp", 18, 0)), Call("Script408", A("effect\\fire_ivy.bmp", 27, 0)), Call("Script408", A("effect\\fire_ivy.bmp", 36, 0))}},
    {409, {S("effect\\\xB8\xDE\xC5\xD7\xBF\xC0 \xBE\xEE\xBD\xE4\xC6\xAE.wav", 0), Tint(255, 0, 255, 0, 10, 0x1), Call("Script409", A(0)), Call("Script409", A(45)), Call("Script409", A(90)), Call("Script409", A(135)), Call("Script409", A(180)), Call("Script409", A(225)), Call("Script409", A(270)), Call("Script409", A(315))}},
    {410, {Call("Script410", A("effect\\alpha_center.tga", 0))}},
    {411, {Call("Script411B", A("effect\\whitelight.tga", 0), 30), Call("Script411", A("effect\\peong1.tga", 0, 0)), Call("Script411", A("effect\\peong2.tga", 90, 0)), Call("Script411", A("effect\\peong3.tga", 180, 0)), Call("Script411", A("effect\\peong2.tga", 270, 0))}},
    {412, {Call("Script412")}},
    {413, {S("effect\\T_\xB3\xBB\xB7\xC1\xC2\xEF\xB1\xE2.wav", 5), Bit(0x20, 17, 50, kFrame, [](int f) { return f - 17; })}},
    {414, {Bit(0x40, 0, 17, kFrame, [](int f) { return 2 * f; })}},
    {415, {S("effect\\EF_hit2.wav", 17), S("effect\\EF_hit4.wav", 25), Bit(0x80, 30, INT_MAX, kFrame, [](int f) { return f - 30; })}},
    {416, {Call("Script416", A("effect\\emp shock.tga"))}},
    {417, {Bit(0x100, 0, 14, kFrame, [](int f) { return f; }), Bit(0x100, 15)}},
    {418, {Call("Script418", A(2, 2))}},
    {419, {Bit(0x200)}},
    {420, {Bit(0x10, 0, 45, kFade, [](int f) { return f; }), Bit(0x10, 46)}},
    {421, {X(Row421), Bit(0x10, 0, INT_MAX, kFade, [](int) { return 45; })}},
    {422, {Bit(0x400, 0, 45, kFade2, [](int f) { return f; }), Bit(0x400, 46)}},
    {423, {Bit(0x400, 0, INT_MAX, kFade2, [](int) { return 45; })}},
    {424, {Bit(0x800, 0, INT_MAX, kAlpha, [](int f) { return f < 200 ? f : 200; })}},
    {425, {BitEvery(0x1000, 30, INT_MAX, kFrame, [](int f) { return f - 30; })}},
    {426, {Bit(0x2000, 0, INT_MAX, kFrame, [](int f) { return f; })}},
    {427, {Bit(0x800, 0, 149, kFrame, [](int f) { return f + 50; }), Bit(0x800, 150)}},
    {428, {Call("Script428", A(0))}},
    {429, {Call("Script429", A(3))}},
    {430, {Call("Script430", A(3))}},
    {431, {Call("Script428", A(3))}},
    {432, {S("effect\\T_\xC0\xFC\xB1\xE2.wav", 25), Call("Script432", A(0, 0)), Call("Script432", A(0, 180))}},
    {433, {Call("Script433", A(0, 0), 2)}},
    {434, {Call("Script428", A(1))}},
    {435, {S("effect\\T_\xC8\xB8\xBF\xC0\xB8\xAE\xC2\xF7\xB1\xE2.wav", 5), Call("Script435", A("effect\\storm2.tga", 0)), Call("Script389", A(2)), Call("Script389", A(3)), X(Row435Turn)}},
    {436, {Call("Script436", A("effect\\white02.bmp"))}},
    {437, {Call("Script436", A("effect\\white02.bmp")), Call("Script437", A("effect\\ring_blue.tga"))}},
    {438, {S("effect\\T_\xB8\xB6\xB9\xFD\xB9\xDD\xBB\xE7.wav", 0), Call("Script438", A("effect\\cloud11.tga"))}},
    {439, {Call("Script439", A(0)), Call("Script439", A(1)), Call("Script439", A(0)), Call("Script439", A(1)), Call("Script439", A(0)), Call("Script439", A(1)), Call("Script439", A(0)), Call("Script439", A(1))}},
    {440, {S("effect\\\xBE\xC6\xBC\xFB\xC7\xC1\xC6\xBC\xBF\xC0.wav", 0), Str(0, -80, false)}},
    {441, {Call("Script441")}},
    {442, {Bit(0x8000)}},
    {443, {}},
    {444, {S("effect\\T_\xC8\xBF\xB0\xFA\xC0\xBD" "1.wav", 0), Call("Script444", A(0)), Call("Script444", A(45))}},
    {445, {S("effect\\T_\xC8\xB8\xC7\xC7" "2.wav", 30), Bit(0x10000, 36, INT_MAX, kFrame, [](int f) { return f - 35; })}},
    {446, {Bit(0x20000, 0, INT_MAX, kLevel, [](int f) { return f & 0xFF; }), Bit(0x40, 0, 24, kFrame, [](int f) { return f + 11; })}},
    {447, {Call("Script326", A("effect\\foot_l2.tga", 1))}},
    {448, {Call("Script326", A("effect\\foot_r2.tga", 1))}},
    {449, {Bit(0x4000, 0, 50, kLevel, [](int f) { return f; }), Bit(0x4000, 51)}},
    {450, {Call("Script226B", A(0, 1)), Call("Script226", A(1))}},
    {451, {Call("Script15", A(1))}},
    {452, {Call("Script94", A(1))}},
    {453, {Call("Script453", A(0))}},
    {454, {Call("Script454", A(0))}},
    {455, {Call("Script203", A(2, 1))}},
    {456, {Call("Script456", A(0))}},
    {457, {X(Row457)}},
    {458, {Bit(0x2000, 0, INT_MAX, kFrame, [](int f) { return f; })}},
    {459, {Call("Script435", A("effect\\storm2.tga", 1)), Call("Script389", A(2)), Call("Script389", A(3)), X(Row459Turn)}},
    {460, {S("ice_titan_attack.wav", 5), Call("Script435", A("effect\\storm2.tga", 6)), Call("Script389", A(2)), Call("Script389", A(3))}},
    {461, {Call("Script435", A("effect\\storm2.tga", 3)), Call("Script389", A(2)), Call("Script389", A(3))}},
    {462, {S("effect\\T_\xC8\xB8\xC7\xC7.wav", 15), Call("Script411B", A("effect\\whitelight.tga", 1), 30)}},
    {463, {S("effect\\T_\xC8\xB8\xC7\xC7.wav", 15), Call("Script411B", A("effect\\whitelight.tga", 1), 30), X(Row463)}},
    {464, {S("effect\\REVERBERATION.wav", 0), Call("Script435", A("effect\\storm2.tga", 11)), Call("Script389", A(2)), Call("Script389", A(3))}},
    {465, {Call("Script435", A("effect\\storm2.tga", 2)), Call("Script389", A(2)), Call("Script389", A(3))}},
    {466, {S("effect\\T_\xB5\xB9\xB7\xC1\xC2\xF7\xB1\xE2.wav", 5), Bit(0x40, 14, 49, kFrame, [](int f) { return f - 14; })}},
    {467, {Call("Script467", A("effect\\hanmoon1.tga", 0, 0))}},
    {468, {Call("Script467", A("effect\\hanmoon2.tga", 0, 0))}},
    {469, {Call("Script467", A("effect\\hanmoon3.tga", 0, 0))}},
    {470, {Call("Script467", A("effect\\hanmoon4.tga", 0, 0))}},
    {471, {Call("Script467", A("effect\\hanmoon7.tga", 0, 0))}},
    {472, {Call("Script467", A("effect\\hanmoon5.tga", 0, 0))}},
    {473, {Call("Script467", A("effect\\hanmoon6.tga", 0, 0))}},
    {474, {Bit(0x2)}},
    {475, {Call("Script334", A(1))}},
    {476, {Call("Script334", A(2))}},
    {477, {Call("Script334", A(3))}},
    {478, {Call("Script334", A(4))}},
    {479, {Call("Script334", A(5))}},
    {480, {Call("Script334", A(6))}},
    {481, {Call("Script334", A(7))}},
    {482, {Call("Script334", A(8))}},
    {483, {Call("Script334", A(9))}},
    {484, {Call("Script334", A(10))}},
    {485, {Call("Script418", A(2, 1))}},
    {486, {Call("Script418", A(2, 0))}},
    {487, {Call("Script487", A("effect\\ring_black.tga"))}},
    {488, {S("effect\\T_\xBE\xC8\xB6\xF4\xC7\xD1\xB8\xB6\xB9\xFD.wav", 5), Bit(0x800, 0, 199, kAlpha, [](int f) { return f; }), Bit(0x800, 200, 399, kAlpha, [](int f) { return 400 - f; }), Bit(0x800, 400), Call("Script488", A("effect\\ring_blue.tga", 4, 0)), Call("Script488", A("effect\\ring_blue.tga", 4, 1))}},
    {489, {}},
    {490, {}},
};

}  // namespace

Table LowRows() { return {kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])}; }

}  // namespace tolv_rows
