#include "effect/prim/prim_table.h"

#include <array>
#include <initializer_list>

#include "effect/prim/effect_prim.h"
#include "effect/prim/prim_routines.h"

namespace {

constexpr int kIds = CEffectPrim::kIdCount;

// Ids whose step result ends the primitive when false.
constexpr int kResultIds[] = {0, 1, 2, 5, 6, 7, 21, 22, 32, 138, 145, 167, 171};
// Ids whose position the process entry copies from the owner effect in every
// pass, before the run rule.
constexpr int kFollowIds[] = {23,  28,  29,  30,  32,  35,  60,  68,  99,  104, 105, 106, 108, 109, 111,
                              130, 131, 132, 138, 139, 144, 145, 146, 147, 149, 151, 158, 161, 171};
// Ids that share one render routine; every other id has one of its own.
constexpr std::initializer_list<int> kSharedRender[] = {
    {0, 1},
    {5, 6, 7, 8, 21, 40, 46, 51, 84, 85, 124},
    {9, 117},
    {10, 11},
    {23, 24, 25, 30, 31, 41, 50, 57, 60, 63, 65, 107, 108, 113, 118, 139},
    {26, 28, 39, 67, 88, 161},
    {29, 80},
    {33, 42, 45, 47, 49, 53, 58, 59, 87, 97, 116, 123, 127},
    {36, 110, 169},
    {68, 147},
    {77, 91},
    {82, 95, 128, 140},
    {86, 92},
    {111, 115},
    {119, 122, 125},
    {155, 170},
};
// Ids that draw nothing.
constexpr int kNoDrawing[] = {17, 18, 83};
// Ids without a step routine: the error box at every step.
constexpr int kNoRoutine[] = {83};

template <size_t N>
constexpr bool Contains(const int (&list)[N], int id) {
  for (int v : list)
    if (v == id) return true;
  return false;
}

// The render routine of each id: routines are numbered by the lowest id that
// uses them, in id order; the ids that draw nothing get the last number.
constexpr std::array<uint8_t, kIds> MakeRenderIndices() {
  std::array<uint8_t, kIds> index{};
  std::array<bool, kIds> done{};
  int next = 0;
  for (int id = 0; id < kIds; ++id) {
    if (done[id]) continue;
    if (Contains(kNoDrawing, id)) {
      index[id] = kPrimRenderNothing;
      continue;
    }
    bool shared = false;
    for (const auto& group : kSharedRender) {
      bool member = false;
      for (int v : group) member = member || v == id;
      if (!member) continue;
      for (int v : group) {
        index[v] = static_cast<uint8_t>(next);
        done[v] = true;
      }
      shared = true;
    }
    if (!shared) index[id] = static_cast<uint8_t>(next);
    ++next;
  }
  return index;
}

// 111 drawing routines and one that draws nothing.
static_assert(
    [] {
      const std::array<uint8_t, kIds> index = MakeRenderIndices();
      int highest = -1;
      for (uint8_t i : index)
        if (i != kPrimRenderNothing && i > highest) highest = i;
      return highest + 1;
    }() == kPrimRenderNothing,
    "111 drawing routines and one that draws nothing");

constexpr std::array<uint8_t, kIds> kRenderIndex = MakeRenderIndices();

// The step routines by id. Ids 17 (nothing) and 83 (no routine) have none.
constexpr std::array<PrimStepFn, kIds> MakeSteps() {
  std::array<PrimStepFn, kIds> s{};
  s[0] = prim::Step0;
  s[1] = prim::Step1;
  s[2] = prim::Step0;
  s[3] = prim::Step3;
  s[4] = prim::Step4;
  s[19] = prim::Step3;
  s[5] = prim::Step5;
  s[6] = prim::Step6;
  s[7] = prim::Step7;
  s[8] = prim::Step8;
  s[20] = prim::Step20;
  s[9] = prim::Step9;
  s[10] = prim::Step10;
  s[11] = prim::Step10;
  s[117] = prim::Step117;
  s[12] = prim::Step12;
  s[13] = prim::Step13;
  s[14] = prim::Step14;
  s[18] = prim::Step18;
  s[15] = prim::Step15;
  s[16] = prim::Step15;
  s[22] = prim::Step22;
  s[26] = prim::Step26;
  s[27] = prim::Step27;
  s[28] = prim::Step28;
  s[39] = prim::Step39;
  s[67] = prim::Step67;
  s[88] = prim::Step88;
  s[37] = prim::Step37;
  s[38] = prim::Step38;
  s[43] = prim::Step43;
  s[44] = prim::Step44;
  s[48] = prim::Step48;
  s[52] = prim::Step52;
  s[54] = prim::Step54;
  s[55] = prim::Step55;
  s[56] = prim::Step56;
  s[61] = prim::Step61;
  s[64] = prim::Step64;
  s[66] = prim::Step66;
  s[76] = prim::Step76;
  s[21] = prim::Step21;
  s[23] = prim::Step23;
  s[24] = prim::Step24;
  s[25] = prim::Step25;
  s[30] = prim::Step30;
  s[31] = prim::Step31;
  s[40] = prim::Step40;
  s[34] = prim::Step34;
  s[36] = prim::Step36;
  s[41] = prim::Step41;
  s[46] = prim::Step46;
  s[50] = prim::Step50;
  s[51] = prim::Step51;
  s[57] = prim::Step57;
  s[60] = prim::Step60;
  s[62] = prim::Step62;
  s[63] = prim::Step63;
  s[65] = prim::Step65;
  s[84] = prim::Step84;
  s[85] = prim::Step85;
  s[107] = prim::Step107;
  s[108] = prim::Step108;
  s[110] = prim::Step60;
  s[113] = prim::Step113;
  s[118] = prim::Step118;
  s[121] = prim::Step121;
  s[124] = prim::Step124;
  s[129] = prim::Step129;
  s[135] = prim::Step135;
  s[136] = prim::Step136;
  s[137] = prim::Step137;
  s[138] = prim::Step138;
  s[139] = prim::Step139;
  s[140] = prim::Step140;
  s[141] = prim::Step141;
  s[142] = prim::Step142;
  s[143] = prim::Step143;
  s[144] = prim::Step144;
  s[145] = prim::Step145;
  s[146] = prim::Step146;
  s[147] = prim::Step147;
  s[148] = prim::Step148;
  s[149] = prim::Step149;
  s[150] = prim::Step150;
  s[151] = prim::Step151;
  s[152] = prim::Step152;
  s[153] = prim::Step153;
  s[154] = prim::Step154;
  s[155] = prim::Step155;
  s[156] = prim::Step156;
  s[157] = prim::Step157;
  s[158] = prim::Step158;
  s[159] = prim::Step159;
  s[160] = prim::Step160;
  s[161] = prim::Step161;
  s[162] = prim::Step148;
  s[163] = prim::Step163;
  s[164] = prim::Step164;
  s[165] = prim::Step165;
  s[166] = prim::Step166;
  s[167] = prim::Step167;
  s[168] = prim::Step168;
  s[169] = prim::Step169;
  s[170] = prim::Step170;
  s[33] = prim::Step33;
  s[42] = prim::Step42;
  s[45] = prim::Step45;
  s[47] = prim::Step47;
  s[49] = prim::Step49;
  s[53] = prim::Step53;
  s[58] = prim::Step58;
  s[59] = prim::Step59;
  s[87] = prim::Step87;
  s[97] = prim::Step97;
  s[116] = prim::Step116;
  s[123] = prim::Step123;
  s[127] = prim::Step127;
  s[32] = prim::Step32;
  s[29] = prim::Step29;
  s[80] = prim::Step80;
  s[35] = prim::Step35;
  s[99] = prim::Step35;
  s[68] = prim::Step68;
  s[71] = prim::Step71;
  s[72] = prim::Step72;
  s[82] = prim::Step82;
  s[95] = prim::Step95;
  s[128] = prim::Step128;
  s[94] = prim::Step94;
  s[96] = prim::Step96;
  s[73] = prim::Step73;
  s[74] = prim::Step74;
  s[77] = prim::Step77;
  s[91] = prim::Step91;
  s[93] = prim::Step93;
  s[69] = prim::Step69;
  s[70] = prim::Step70;
  s[100] = prim::Step100;
  s[101] = prim::Step101;
  s[75] = prim::Step75;
  s[78] = prim::Step78;
  s[86] = prim::Step86;
  s[92] = prim::Step92;
  s[98] = prim::Step98;
  s[81] = prim::Step81;
  s[89] = prim::Step89;
  s[79] = prim::Step79;
  s[90] = prim::Step90;
  s[102] = prim::Step102;
  s[104] = prim::Step104;
  s[105] = prim::Step105;
  s[106] = prim::Step106;
  s[103] = prim::Step103;
  s[114] = prim::Step114;
  s[132] = prim::Step132;
  s[109] = prim::Step109;
  s[111] = prim::Step111;
  s[115] = prim::Step115;
  s[130] = prim::Step130;
  s[119] = prim::Step119;
  s[120] = prim::Step120;
  s[122] = prim::Step122;
  s[125] = prim::Step125;
  s[126] = prim::Step126;
  s[133] = prim::Step133;
  s[134] = prim::Step134;
  s[131] = prim::Step131;
  s[112] = prim::Step112;
  s[171] = prim::Step171;
  return s;
}

const std::array<PrimIdEntry, kIds>& Entries() {
  static const std::array<PrimIdEntry, kIds> entries = [] {
    std::array<PrimIdEntry, kIds> e{};
    const std::array<PrimStepFn, kIds> steps = MakeSteps();
    for (int id = 0; id < kIds; ++id) {
      e[id].step = steps[id];
      e[id].noRoutine = Contains(kNoRoutine, id);
      e[id].resultCounts = Contains(kResultIds, id);
      e[id].followsOwner = Contains(kFollowIds, id);
      e[id].renderRoutine = kRenderIndex[id];
    }
    return e;
  }();
  return entries;
}

// The render routines by index; 111 stays empty and draws nothing.
std::array<PrimRenderFn, kPrimRenderRoutineCount> MakeRenderRoutines() {
  std::array<PrimRenderFn, kPrimRenderRoutineCount> r{};
  r[kRenderIndex[0]] = prim::Render0;
  r[kRenderIndex[2]] = prim::Render2;
  r[kRenderIndex[3]] = prim::Render3;
  r[kRenderIndex[4]] = prim::Render4;
  r[kRenderIndex[19]] = prim::Render3;
  r[kRenderIndex[20]] = prim::Render20;
  r[kRenderIndex[35]] = prim::Render35;
  r[kRenderIndex[23]] = prim::RenderRingBands;
  r[kRenderIndex[5]] = prim::RenderActSprite;
  r[kRenderIndex[152]] = prim::Render152;
  r[kRenderIndex[121]] = prim::Render121;
  r[kRenderIndex[129]] = prim::Render129;
  r[kRenderIndex[137]] = prim::Render137;
  r[kRenderIndex[144]] = prim::Render144;
  r[kRenderIndex[34]] = prim::Render34;
  r[kRenderIndex[36]] = prim::Render36;
  r[kRenderIndex[62]] = prim::Render62;
  r[kRenderIndex[153]] = prim::Render153;
  r[kRenderIndex[167]] = prim::Render167;
  r[kRenderIndex[168]] = prim::Render168;
  r[kRenderIndex[9]] = prim::RenderPyramid;
  r[kRenderIndex[10]] = prim::RenderRibbon;
  r[kRenderIndex[12]] = prim::Render12;
  r[kRenderIndex[13]] = prim::Render13;
  r[kRenderIndex[14]] = prim::Render14;
  r[kRenderIndex[15]] = prim::Render15;
  r[kRenderIndex[16]] = prim::Render16;
  r[kRenderIndex[22]] = prim::Render22;
  r[kRenderIndex[26]] = prim::RenderGroundSquares;
  r[kRenderIndex[27]] = prim::Render27;
  r[kRenderIndex[37]] = prim::Render37;
  r[kRenderIndex[38]] = prim::Render38;
  r[kRenderIndex[43]] = prim::Render43;
  r[kRenderIndex[44]] = prim::Render44;
  r[kRenderIndex[48]] = prim::Render48;
  r[kRenderIndex[52]] = prim::Render52;
  r[kRenderIndex[54]] = prim::Render54;
  r[kRenderIndex[55]] = prim::Render55;
  r[kRenderIndex[56]] = prim::Render56;
  r[kRenderIndex[61]] = prim::Render61;
  r[kRenderIndex[64]] = prim::Render64;
  r[kRenderIndex[66]] = prim::Render66;
  r[kRenderIndex[76]] = prim::Render76;
  r[kRenderIndex[33]] = prim::RenderSpriteLayers;
  r[kRenderIndex[32]] = prim::Render32;
  r[kRenderIndex[29]] = prim::RenderParticleSheets;
  r[kRenderIndex[68]] = prim::RenderGlowLayers;
  r[kRenderIndex[71]] = prim::Render71;
  r[kRenderIndex[72]] = prim::Render72;
  r[kRenderIndex[82]] = prim::RenderSpriteQuads;
  r[kRenderIndex[94]] = prim::Render94;
  r[kRenderIndex[96]] = prim::Render96;
  r[kRenderIndex[99]] = prim::Render99;
  r[kRenderIndex[73]] = prim::Render73;
  r[kRenderIndex[74]] = prim::Render74;
  r[kRenderIndex[77]] = prim::Render77;
  r[kRenderIndex[93]] = prim::Render93;
  r[kRenderIndex[69]] = prim::Render69;
  r[kRenderIndex[70]] = prim::Render70;
  r[kRenderIndex[100]] = prim::Render100;
  r[kRenderIndex[101]] = prim::Render101;
  r[kRenderIndex[75]] = prim::Render75;
  r[kRenderIndex[78]] = prim::Render78;
  r[kRenderIndex[86]] = prim::Render86;
  r[kRenderIndex[98]] = prim::Render98;
  r[kRenderIndex[81]] = prim::Render81;
  r[kRenderIndex[89]] = prim::Render89;
  r[kRenderIndex[79]] = prim::Render79;
  r[kRenderIndex[90]] = prim::Render90;
  r[kRenderIndex[102]] = prim::Render102;
  r[kRenderIndex[135]] = prim::Render135;
  r[kRenderIndex[104]] = prim::Render104;
  r[kRenderIndex[105]] = prim::Render105;
  r[kRenderIndex[106]] = prim::Render106;
  r[kRenderIndex[103]] = prim::Render103;
  r[kRenderIndex[114]] = prim::Render114;
  r[kRenderIndex[132]] = prim::Render132;
  r[kRenderIndex[142]] = prim::Render142;
  r[kRenderIndex[143]] = prim::Render143;
  r[kRenderIndex[109]] = prim::Render109;
  r[kRenderIndex[111]] = prim::RenderWisps;
  r[kRenderIndex[130]] = prim::Render130;
  r[kRenderIndex[119]] = prim::RenderFlatSquares;
  r[kRenderIndex[120]] = prim::Render120;
  r[kRenderIndex[126]] = prim::Render126;
  r[kRenderIndex[133]] = prim::Render133;
  r[kRenderIndex[134]] = prim::Render134;
  r[kRenderIndex[141]] = prim::Render141;
  r[kRenderIndex[131]] = prim::Render131;
  r[kRenderIndex[136]] = prim::Render136;
  r[kRenderIndex[138]] = prim::Render138;
  r[kRenderIndex[112]] = prim::Render112;
  r[kRenderIndex[171]] = prim::Render171;
  r[kRenderIndex[145]] = prim::Render145;
  r[kRenderIndex[156]] = prim::Render156;
  r[kRenderIndex[160]] = prim::Render160;
  r[kRenderIndex[150]] = prim::Render150;
  r[kRenderIndex[151]] = prim::Render151;
  r[kRenderIndex[155]] = prim::RenderOrbs;
  r[kRenderIndex[157]] = prim::Render157;
  r[kRenderIndex[146]] = prim::Render146;
  r[kRenderIndex[149]] = prim::Render149;
  r[kRenderIndex[158]] = prim::Render158;
  r[kRenderIndex[159]] = prim::Render159;
  r[kRenderIndex[162]] = prim::Render162;
  r[kRenderIndex[163]] = prim::Render163;
  r[kRenderIndex[164]] = prim::Render164;
  r[kRenderIndex[165]] = prim::Render165;
  r[kRenderIndex[148]] = prim::Render148;
  r[kRenderIndex[154]] = prim::Render154;
  r[kRenderIndex[166]] = prim::Render166;
  return r;
}

}  // namespace

const PrimIdEntry* GetPrimIdEntry(int primId) {
  if (primId < 0 || primId >= kIds) return nullptr;
  return &Entries()[static_cast<size_t>(primId)];
}

PrimRenderFn GetPrimRenderRoutine(int index) {
  static const std::array<PrimRenderFn, kPrimRenderRoutineCount> routines = MakeRenderRoutines();
  if (index < 0 || index >= kPrimRenderRoutineCount) return nullptr;
  return routines[static_cast<size_t>(index)];
}
