// The per-step rows of the object-effect ids 300..373 (see tolv_effect_rows.h
// for the notation). Generated rows and written rows share one format.
#include <climits>

#include "effect/tolv_effect_rows.h"
#include "platform/rand.h"
#include "world/render_object.h"

namespace tolv_rows {
namespace {

// The heart outline of id 343, launched at frame 0 only.
constexpr float kHeart[20][2] = {
    {0, 9.99f},       {-3.51f, 11.88f},  {-7.83f, 12.96f},  {-12.42f, 11.34f}, {-15.12f, 7.02f},
    {-15.39f, 1.62f}, {-13.77f, -3.24f}, {-10.80f, -7.02f}, {-6.75f, -10.26f}, {-2.70f, -12.69f},
    {0, -16.20f},     {2.97f, -12.69f},  {7.02f, -10.26f},  {11.07f, -7.02f},  {14.04f, -3.24f},
    {15.66f, 1.62f},  {15.39f, 7.02f},   {12.69f, 11.34f},  {8.10f, 12.96f},   {3.78f, 11.88f},
};
bool Row343(CTolvEffect& e) {
  if (e.m_frame != 0) return true;
  e.FollowOwner();
  e.PlaySound("effect\\EF_BeginSpell.wav");
  for (const auto& p : kHeart) CallScript(e, "Script343", AP("effect\\ring_red.tga", p[0], p[1]));
  return true;
}

const Row kRows[] = {
    {300, {S("apocalips_attack.wav", 0), Call("Script300", A(30)), Call("Script300", A(60))}},
    {301, {Call("Script301")}},
    {302, {Call("Script302")}},
    {303,
     {Call("Script303", A(0)), Call("Script303", A(1)), Quake(44),
      S("effect\\\xBF\xAC\xC1\xD6\xBA\xD8\xB0\xDD.wav", 44), Tint(255, 255, 150, 20, 120, 0x8)}},
    {304, {Call("Script304", A("effect\\Magic_Violet.tga", 0))}},
    {305, {S("effect\\p_success.wav", 0), Res("Script52")}},
    {306, {S("effect\\p_failed.wav", 0), Res("Script52")}},
    {307, {Call("Script307", A("effect\\cloud11.tga", 0))}},
    {308, {Call("Script298", A("\xC0\xAF\xC0\xFA\xC0\xCE\xC5\xCD\xC6\xE4\xC0\xCC\xBD\xBA\\item\\\xB5\xB9.bmp", 2))}},
    {309, {Call("Script309")}},
    {310, {Call("Script310", A(), 20)}},
    {311, {S("effect\\\xB0\xED\xBC\xBA\xB9\xE6\xB0\xA1.wav", 0), Res("Script52")}},
    {312, {Call("Script312", A("effect\\alpha_down.tga", 0))}},
    {313, {Call("Script253", A("effect\\ring_white.tga", 0))}},
    {314, {Call("Script314", A("effect\\ring_purple.tga"))}},
    {315, {Res("Script315", A("effect\\alpha_down.tga"))}},
    {316, {Call("Script316")}},
    {317, {Call("Script317", A(0))}},
    {318, {Call("Script318", A("effect\\ring_red.tga", 0)), Call("Script318", A("effect\\alpha_down.tga", 1))}},
    {319, {Call("Script318", A("effect\\ring_red.tga", 0)), Call("Script318", A("effect\\alpha_down.tga", 1))}},
    {320, {Call("Script312", A("effect\\alpha_down.tga", 1))}},
    {321, {Call("Script321", A("effect\\ring_blue.tga", 0))}},
    {322, {Call("Script307", A("effect\\cloud11.tga", 1))}},
    {323, {Call("Script307", A("effect\\cloud11.tga", 2))}},
    {324, {Call("Script307", A("effect\\cloud11.tga", 10))}},
    {325, {Call("Script253", A("effect\\ring_white.tga", 1))}},
    {326, {Call("Script326", A("effect\\foot_l_b.tga", 0)), Call("Script326", A("effect\\foot_r_b.tga", 0))}},
    {327, {Call("Script326", A("effect\\foot_l_b.tga", 0)), Call("Script326", A("effect\\foot_r_b.tga", 0))}},
    {328, {Call("Script328", A(0))}},
    {329, {Call("Script329")}},
    {330, {Call("Script330", A(0))}},
    {331, {Call("Script331", A("effect\\white02.bmp", 0))}},
    {332, {Call("Script331", A("effect\\white02.bmp", 1))}},
    {333, {Call("Script333")}},
    {334, {Call("Script334", A(0))}},
    {335, {Call("Script335", A(0))}},
    {336, {Call("Script336", A("effect\\guardK.tga", 0))}},
    {337, {Call("Script337", A(0)), Call("Script337", A(45))}},
    {338,
     {Call("Script338", A(0, 0)), Call("Script338", A(1, 0)), Call("Script338", A(2, 0)), Call("Script338", A(3, 0))}},
    {339, {Call("Script339", A("effect\\ring_yellow.tga"))}},
    {340, {Call("Script340", A("effect\\white02.bmp"))}},
    {341, {Call("Script317", A(3))}},
    {342, {Call("Script342", A("effect\\ring_red.tga"))}},
    {343, {X(Row343)}},
    {344, {Call("Script344")}},
    {345, {Call("Script345", A("effect\\wing003.bmp"))}},
    {346,
     {Call("Script346", A("effect\\blue_ivy.bmp", 0, 0)), Call("Script346", A("effect\\blue_ivy.bmp", 9, 0)),
      Call("Script346", A("effect\\blue_ivy.bmp", 18, 0)), Call("Script346", A("effect\\blue_ivy.bmp", 27, 0)),
      Call("Script346", A("effect\\blue_ivy.bmp", 36, 0))}},
    {347, {Call("Script347", A("effect\\white02.bmp", 0), 50)}},
    {348, {Call("Script348", A("effect\\thunder_center.bmp", 0)), Call("Script348B", A("effect\\white02.bmp"), 80)}},
    {349, {Call("Script349", A("", 0, 0, 0)), Call("Script349B", A(0, 0), 40)}},
    {350, {Call("Script349", A("", 1, 0, 0)), Call("Script349B", A(1, 0), 40)}},
    {351, {Call("Script349", A("", 0, 1, 0)), Call("Script349B", A(0, 1), 20)}},
    {352, {Call("Script349", A("", 1, 1, 0)), Call("Script349B", A(1, 1), 20)}},
    {353, {Call("Script349", A("", 0, 0, 1)), Call("Script349B", A(0, 0), 40)}},
    {354, {Call("Script349", A("", 1, 0, 1)), Call("Script349B", A(1, 0), 40)}},
    {355, {Call("Script349", A("", 0, 1, 1)), Call("Script349B", A(0, 1), 20)}},
    {356, {Call("Script349", A("", 1, 1, 1)), Call("Script349B", A(1, 1), 20)}},
    {358, {Call("Script358", A(0))}},
    {359, {Call("Script358", A(1))}},
    {360, {Call("Script358", A(2))}},
    {361, {S("effect\\\xB1\xE2\xB0\xF8\xC6\xF7.wav", 20), Tint(255, 0, 255, 0, 10, 0x1), Call("Script361", A(0))}},
    {362, {Call("Script202", A(1))}},
    {363, {Call("Script363", A(0))}},
    {364, {Call("Script363", A(1))}},
    {365,
     {S("effect\\\xC7\xC1\xB7\xB9\xBC\xC5.wav", 3), Call("Script365B", A("effect\\cross_old.bmp", 0)),
      Call("Script365", A("effect\\explosive_1_128.bmp", -28, 0))}},
    {366,
     {S("effect\\\xBC\xBC\xC5\xA9\xB8\xAE\xC6\xC4\xC0\xCC\xBD\xBA.wav", 22),
      Call("Script366", A("effect\\alpha_center.tga", 0, 0)), Call("Script366", A("effect\\alpha_center.tga", 1, 0)),
      Call("Script366", A("effect\\alpha_center.tga", 2, 0)), Call("Script366", A("effect\\alpha_center.tga", 3, 0)),
      Call("Script366", A("effect\\alpha_center.tga", 4, 0)), Tint(255, 200, 200, 20, 40, 0x8)}},
    {367, {Call("Script367")}},
    {368, {Tint(255, 100, 100, 0, INT_MAX, 0x1)}},
    {369, {S("effect\\knight_twohandquicken.wav", 0, kHere), Tint(255, 255, 160), Str(0, -80, false)}},
    {370, {Call("Script278", A("effect\\cross_old.bmp", 9))}},
    {371, {Res("Script52")}},
    {372, {Res("Script52")}},
    {373, {Call("Script373")}},
};

}  // namespace

Table Range300Rows() { return {kRows, static_cast<int>(sizeof kRows / sizeof kRows[0])}; }

}  // namespace tolv_rows
