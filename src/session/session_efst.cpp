// The image file of a status-effect icon: the game scripts' answer, or for
// status ids the scripts do not name, the file names compiled in here.

#include <cstring>

#include "app/lua_bridge.h"
#include "session/session_groups.h"
#include "session/session_queries.h"
#include "session/session_scripts.h"
#include "session/session_status.h"

namespace {

struct IconEntry {
  int type;  // 0 clan emblems, 1..4 status icons
  int first;
  int last;
  const char* file;
};

// Names in code page 949 where they are not ASCII.
constexpr IconEntry kIconFiles[] = {
    {0, 762, 762,
     "effect\\"
     "SWORDCLAN.TGA"},
    {0, 763, 763,
     "effect\\"
     "ARCWANDCLAN.TGA"},
    {0, 764, 764,
     "effect\\"
     "GOLDENMACECLAN.TGA"},
    {0, 765, 765,
     "effect\\"
     "CROSSBOWCLAN.TGA"},
    {1, 8, 8,
     "effect\\"
     "\xC4\xE2\xB1\xD7\xB8\xB6\xC0\xCC\xBE\xEE.tga"},
    {1, 13, 13,
     "effect\\"
     "\xB9\xCE\xC3\xB8\xBC\xBA\xB0\xA8\xBC\xD2.tga"},
    {1, 401, 401,
     "effect\\"
     "\xB9\xCE\xC3\xB8\xBC\xBA\xB0\xA8\xBC\xD2.tga"},
    {1, 32, 32,
     "effect\\"
     "\xB0\xA9\xBF\xCA\xC6\xC4\xB1\xAB.tga"},
    {1, 33, 33,
     "effect\\"
     "\xB9\xAB\xB1\xE2\xC6\xC4\xB1\xAB.tga"},
    {1, 34, 34,
     "effect\\"
     "\xC8\xAF\xB0\xA2.tga"},
    {1, 35, 35,
     "effect\\"
     "\xB9\xAB\xB0\xD4"
     "50\xC0\xCC\xBB\xF3.tga"},
    {1, 36, 36,
     "effect\\"
     "\xB9\xAB\xB0\xD4"
     "90\xC0\xCC\xBB\xF3.tga"},
    {1, 50, 50,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB8\xB3\xBF\xFE\xC6\xF9.tga"},
    {1, 51, 51,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB8\xB3\xBD\xAF\xB5\xE5.tga"},
    {1, 52, 52,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB8\xB3\xBE\xC6\xB8\xD3.tga"},
    {1, 53, 53,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB8\xB3\xC7\xEF\xB8\xA7.tga"},
    {1, 90, 90,
     "effect\\"
     "\xC7\xC1\xB7\xB9\xC0\xD3\xB7\xB1\xC3\xC4.tga"},
    {1, 102, 102,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {1, 241, 241,
     "effect\\"
     "Str_gogi.tga"},
    {1, 271, 271,
     "effect\\"
     "Str_gogi.tga"},
    {1, 491, 491,
     "effect\\"
     "Str_gogi.tga"},
    {1, 242, 242,
     "effect\\"
     "Agi_gogi.tga"},
    {1, 272, 272,
     "effect\\"
     "Agi_gogi.tga"},
    {1, 495, 495,
     "effect\\"
     "Agi_gogi.tga"},
    {1, 243, 243,
     "effect\\"
     "Vit_gogi.tga"},
    {1, 273, 273,
     "effect\\"
     "Vit_gogi.tga"},
    {1, 493, 493,
     "effect\\"
     "Vit_gogi.tga"},
    {1, 244, 244,
     "effect\\"
     "Dex_gogi.tga"},
    {1, 274, 274,
     "effect\\"
     "Dex_gogi.tga"},
    {1, 494, 494,
     "effect\\"
     "Dex_gogi.tga"},
    {1, 245, 245,
     "effect\\"
     "Int_gogi.tga"},
    {1, 275, 275,
     "effect\\"
     "Int_gogi.tga"},
    {1, 492, 492,
     "effect\\"
     "Int_gogi.tga"},
    {1, 246, 246,
     "effect\\"
     "Luk_gogi.tga"},
    {1, 276, 276,
     "effect\\"
     "Luk_gogi.tga"},
    {1, 496, 496,
     "effect\\"
     "Luk_gogi.tga"},
    {1, 247, 249,
     "effect\\"
     "gogi.tga"},
    {1, 313, 313,
     "effect\\"
     "gogi.tga"},
    {1, 250, 250,
     "effect\\"
     "exp.tga"},
    {1, 251, 251,
     "effect\\"
     "death.tga"},
    {1, 252, 252,
     "effect\\"
     "item.tga"},
    {1, 298, 298,
     "effect\\"
     "\xB8\xE0\xC5\xBB\xC6\xF7\xBC\xC7.tga"},
    {1, 312, 312,
     "effect\\"
     "job.tga"},
    {1, 636, 636,
     "effect\\"
     "job.tga"},
    {1, 476, 476,
     "effect\\"
     "npc_hellpower.tga"},
    {1, 621, 621,
     "effect\\"
     "\xBA\xAF\xBD\xC5.tga"},
    {1, 637, 637,
     "effect\\"
     "NORECOVER.TGA"},
    {1, 662, 663,
     "effect\\"
     "icon02.tga"},
    {1, 664, 664,
     "effect\\"
     "rwcscroll.tga"},
    {1, 721, 721,
     "effect\\"
     "REBOUND.tga"},
    {1, 730, 730,
     "effect\\"
     "darkcrow.tga"},
    {2, 0, 0,
     "effect\\"
     "\xC7\xC1\xB7\xCE\xBA\xB8\xC5\xA9.tga"},
    {2, 1, 1,
     "effect\\"
     "\xC0\xCE\xB5\xE0\xBE\xEE.tga"},
    {2, 2, 2,
     "effect\\"
     "\xC5\xF5\xC7\xDA\xB5\xE5\xC4\xFB\xC5\xAB.tga"},
    {2, 4, 4,
     "effect\\"
     "\xC7\xCF\xC0\xCC\xB5\xF9.tga"},
    {2, 5, 5,
     "effect\\"
     "\xC5\xAC\xB7\xCE\xC5\xB7.tga"},
    {2, 6, 6,
     "effect\\"
     "\xC0\xCE\xC2\xF9\xC6\xAE\xC6\xF7\xC0\xCC\xC1\xF0.tga"},
    {2, 7, 7,
     "effect\\"
     "\xC6\xF7\xC0\xCC\xC1\xF0\xB8\xAE\xBE\xD7\xC6\xAE.tga"},
    {2, 23, 23,
     "effect\\"
     "\xBE\xC6\xB5\xE5\xB7\xB9\xB3\xAF\xB8\xB0\xB7\xAF\xBD\xAC.tga"},
    {2, 147, 147,
     "effect\\"
     "\xBE\xC6\xB5\xE5\xB7\xB9\xB3\xAF\xB8\xB0\xB7\xAF\xBD\xAC.tga"},
    {2, 24, 24,
     "effect\\"
     "\xBF\xFE\xC6\xF9\xC6\xDB\xC6\xE5\xBC\xC7.tga"},
    {2, 25, 25,
     "effect\\"
     "\xBF\xC0\xB9\xF6\xC6\xAE\xB7\xAF\xBD\xBA\xC6\xAE.tga"},
    {2, 26, 26,
     "effect\\"
     "\xB8\xC6\xBD\xC3\xB8\xB6\xC0\xCC\xC1\xEE\xC6\xC4\xBF\xF6.tga"},
    {2, 58, 58,
     "effect\\"
     "\xBF\xC0\xC5\xE4\xB0\xA1\xB5\xE5.tga"},
    {2, 59, 59,
     "effect\\"
     "\xB8\xAE\xC7\xC3\xB7\xBA\xC6\xAE\xBD\xAF\xB5\xE5.tga"},
    {2, 62, 62,
     "effect\\"
     "\xB5\xF0\xC6\xE6\xB4\xF5.tga"},
    {2, 65, 65,
     "effect\\"
     "\xBF\xC0\xC5\xE4\xBD\xBA\xC6\xE7.tga"},
    {2, 68, 68,
     "effect\\"
     "\xBD\xBA\xC7\xC7\xBE\xEE\xC4\xFB\xC5\xAB.tga"},
    {2, 91, 91,
     "effect\\"
     "\xC7\xC1\xB7\xCE\xBD\xBA\xC6\xAE\xBF\xFE\xC6\xF9.tga"},
    {2, 92, 92,
     "effect\\"
     "\xB6\xF3\xC0\xCC\xC6\xAE\xB4\xD7\xB7\xCE\xB4\xF5.tga"},
    {2, 97, 97,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 205, 205,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 212, 236,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 239, 240,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 254, 262,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 264, 270,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {2, 104, 104,
     "effect\\"
     "ICON10.tga"},
    {2, 106, 106,
     "effect\\"
     "ICON08.tga"},
    {2, 632, 635,
     "effect\\"
     "ICON08.tga"},
    {2, 110, 110,
     "effect\\"
     "ICON05.tga"},
    {2, 473, 473,
     "effect\\"
     "ICON05.tga"},
    {2, 112, 112,
     "effect\\"
     "I_\xC0\xE5\xC6\xC7.tga"},
    {2, 114, 114,
     "effect\\"
     "I_\xC4\xA1\xB5\xB6.tga"},
    {2, 115, 115,
     "effect\\"
     "ICON09.tga"},
    {2, 116, 116,
     "effect\\"
     "ICON06.tga"},
    {2, 117, 117,
     "effect\\"
     "ICON03.tga"},
    {2, 118, 118,
     "effect\\"
     "ICON07.tga"},
    {2, 120, 120,
     "effect\\"
     "ICON04.tga"},
    {2, 121, 122,
     "effect\\"
     "ICON01.tga"},
    {2, 124, 124,
     "effect\\"
     "\xC3\xE2\xC7\xF7\xBB\xF3\xC5\xC2.tga"},
    {2, 125, 125,
     "effect\\"
     "\xB0\xFC\xC0\xFD\xB0\xF8\xB0\xDD.tga"},
    {2, 130, 130,
     "effect\\"
     "\xBE\xF6\xB8\xB6\xBE\xC6\xBA\xFC\xBB\xE7\xB6\xFB\xC7\xD8\xBF\xE4.tga"},
    {2, 314, 314,
     "effect\\"
     "\xBE\xF6\xB8\xB6\xBE\xC6\xBA\xFC\xBB\xE7\xB6\xFB\xC7\xD8\xBF\xE4.tga"},
    {2, 132, 132,
     "effect\\"
     "\xB1\xDD\xB0\xAD\xBA\xD2\xB1\xAB.tga"},
    {2, 135, 135,
     "effect\\"
     "i_STORMKICK.tga"},
    {2, 137, 137,
     "effect\\"
     "i_DOWNKICK.tga"},
    {2, 139, 139,
     "effect\\"
     "i_TURNKICK.tga"},
    {2, 141, 141,
     "effect\\"
     "i_COUNTER.tga"},
    {2, 143, 143,
     "effect\\"
     "i_DODGE.tga"},
    {2, 145, 145,
     "effect\\"
     "i_RUN.tga"},
    {2, 146, 146,
     "effect\\"
     "i_p_DARK.tga"},
    {2, 148, 148,
     "effect\\"
     "i_p_TELE.tga"},
    {2, 150, 150,
     "effect\\"
     "PLUSATTACKPOWER.tga"},
    {2, 156, 156,
     "effect\\"
     "i_KAIZEL.tga"},
    {2, 157, 157,
     "effect\\"
     "i_KAAHI.tga"},
    {2, 158, 158,
     "effect\\"
     "i_KAUPE.tga"},
    {2, 161, 161,
     "effect\\"
     "i_ONEHAND.tga"},
    {2, 414, 414,
     "effect\\"
     "i_ONEHAND.tga"},
    {2, 169, 169,
     "effect\\"
     "i_SUNCOMFORT.tga"},
    {2, 170, 170,
     "effect\\"
     "i_MOONCOMFORT.tga"},
    {2, 171, 171,
     "effect\\"
     "i_STARCOMFORT.tga"},
    {2, 181, 181,
     "effect\\"
     "I_\xC7\xC1\xB8\xAE\xC0\xFA\xBA\xEA.tga"},
    {2, 182, 182,
     "effect\\"
     "I_\xC3\xBC\xC0\xCC\xBD\xBA\xC8\xFB.tga"},
    {2, 186, 186,
     "effect\\"
     "I_\xB4\xF5\xBA\xED\xC4\xB3\xBD\xBA\xC6\xC3.tga"},
    {2, 188, 188,
     "effect\\"
     "I_\xBF\xC0\xB9\xF6\xB8\xC6\xBD\xBA.tga"},
    {2, 191, 191,
     "effect\\"
     "I_\xC5\xB8\xB7\xCE\xC4\xAB\xB5\xE5.tga"},
    {2, 573, 573,
     "effect\\"
     "I_\xC5\xB8\xB7\xCE\xC4\xAB\xB5\xE5.tga"},
    {2, 197, 197,
     "effect\\"
     "i_shrink.tga"},
    {2, 198, 198,
     "effect\\"
     "i_sightblaster.tga"},
    {2, 200, 201,
     "effect\\"
     "i_closeconfine.tga"},
    {2, 203, 203,
     "effect\\"
     "i_MADNESS.tga"},
    {2, 204, 204,
     "effect\\"
     "i_FEVER.tga"},
    {2, 206, 206,
     "effect\\"
     "i_MAEMI.tga"},
    {2, 207, 207,
     "effect\\"
     "i_BUNSIN.tga"},
    {2, 208, 208,
     "effect\\"
     "i_NEN.tga"},
    {2, 209, 209,
     "effect\\"
     "i_ADJUSTMENT.tga"},
    {2, 210, 210,
     "effect\\"
     "i_ACCURACY.tga"},
    {2, 263, 263,
     "effect\\"
     "\xC1\xD7\xC0\xBA\xC3\xB4\xC7\xCF\xB1\xE2.tga"},
    {2, 282, 282,
     "effect\\"
     "slowcast.tga"},
    {2, 286, 286,
     "effect\\"
     "criticalwound.tga"},
    {2, 290, 290,
     "effect\\"
     "\xB9\xB0\xB8\xAE\xB9\xE6\xBE\xEE\xC6\xF7\xBC\xC7.tga"},
    {2, 291, 291,
     "effect\\"
     "\xB8\xB6\xB9\xFD\xB9\xE6\xBE\xEE\xC6\xF7\xBC\xC7.tga"},
    {2, 292, 292,
     "effect\\"
     "\xC8\xB8\xBA\xB9\xB7\xC2\xC7\xE2\xBB\xF3\xC6\xF7\xBC\xC7.tga"},
    {2, 293, 293,
     "effect\\"
     "\xBC\xD2\xC7\xFC\xBB\xFD\xB8\xED\xBC\xF6.tga"},
    {2, 670, 670,
     "effect\\"
     "\xBC\xD2\xC7\xFC\xBB\xFD\xB8\xED\xBC\xF6.tga"},
    {2, 294, 294,
     "effect\\"
     "\xC1\xDF\xC7\xFC\xBB\xFD\xB8\xED\xBC\xF6.tga"},
    {2, 578, 578,
     "effect\\"
     "\xC1\xDF\xC7\xFC\xBB\xFD\xB8\xED\xBC\xF6.tga"},
    {2, 295, 295,
     "effect\\"
     "\xBF\xAC\xB8\xB6\xC1\xA6.tga"},
    {2, 296, 296,
     "effect\\"
     "\xC8\xAF\xBF\xB5\xC0\xC7\xBC\xFA\xC0\xDC.tga"},
    {2, 297, 297,
     "effect\\"
     "\xB4\xEB\xC8\xAF\xB4\xDC.tga"},
    {2, 299, 299,
     "effect\\"
     "\xC5\xC2\xC3\xBB\xB4\xDC.tga"},
    {2, 300, 300,
     "effect\\"
     "SP\xBC\xD2\xB8\xF0\xB7\xAE\xB0\xA8\xBC\xD2\xC6\xF7\xBC\xC7.tga"},
    {2, 301, 301,
     "effect\\"
     "\xBF\xC3\xBB\xF3\xC5\xC2\xC0\xFA\xC7\xD7\xC6\xF7\xBC\xC7.tga"},
    {2, 302, 302,
     "effect\\"
     "\xC4\xB3\xBD\xC3\xB0\xA9\xBF\xCA\xBC\xD3\xBC\xBA\xBA\xCE\xBF\xA9.tga"},
    {2, 304, 304,
     "effect\\"
     "npc_hellpower.tga"},
    {2, 316, 316,
     "effect\\"
     "RK_ENCHANT.tga"},
    {2, 318, 318,
     "effect\\"
     "RK_NAUTHIZ.tga"},
    {2, 319, 319,
     "effect\\"
     "RK_TURISUSS.tga"},
    {2, 320, 320,
     "effect\\"
     "RK_HAGALAZ.tga"},
    {2, 321, 321,
     "effect\\"
     "RK_ISHA.tga"},
    {2, 322, 322,
     "effect\\"
     "RK_EISIR.tga"},
    {2, 323, 323,
     "effect\\"
     "RK_URUZ.tga"},
    {2, 333, 333,
     "effect\\"
     "\xC6\xF7\xC0\xCC\xC1\xEE\xB4\xD7\xBF\xFE\xC6\xF9.tga"},
    {2, 334, 334,
     "effect\\"
     "\xC7\xD2\xB7\xE7\xBD\xC3\xB3\xD7\xC0\xCC\xBC\xC7\xBF\xF6\xC5\xA9.tga"},
    {2, 869, 869,
     "effect\\"
     "\xC7\xD2\xB7\xE7\xBD\xC3\xB3\xD7\xC0\xCC\xBC\xC7\xBF\xF6\xC5\xA9.tga"},
    {2, 336, 336,
     "effect\\"
     "\xB7\xB9\xB3\xEB\xB9\xD9\xC6\xBC\xBF\xC0.tga"},
    {2, 337, 337,
     "effect\\"
     "\xBF\xFE\xC6\xF9\xBA\xED\xB7\xCE\xC5\xB7.tga"},
    {2, 341, 341,
     "effect\\"
     "\xB0\xA8\xB0\xA2\xB8\xB6\xBA\xF1\xB5\xB6.tga"},
    {2, 343, 343,
     "effect\\"
     "\xB0\xA8\xB0\xA2\xB8\xB6\xBA\xF1\xB5\xB6.tga"},
    {2, 342, 342,
     "effect\\"
     "\xBD\xC5\xB0\xE6\xB8\xB6\xBA\xF1\xB5\xB6.tga"},
    {2, 344, 344,
     "effect\\"
     "\xBC\xE8\xBE\xE0\xB5\xB6.tga"},
    {2, 345, 345,
     "effect\\"
     "\xBF\xF4\xC0\xBD\xB9\xF6\xBC\xB8.tga"},
    {2, 346, 346,
     "effect\\"
     "\xBB\xF3\xC3\xB3\xBF\xC0\xBF\xB0\xB5\xB6.tga"},
    {2, 347, 347,
     "effect\\"
     "\xBF\xAD\xBA\xB4\xB5\xB6.tga"},
    {2, 348, 348,
     "effect\\"
     "\xB8\xC1\xB0\xA2\xC0\xC7\xC0\xE7.tga"},
    {2, 349, 349,
     "effect\\"
     "\xB0\xC5\xB8\xD3\xB8\xAE.tga"},
    {2, 351, 351,
     "effect\\"
     "FROSTMISTY.tga"},
    {2, 352, 352,
     "effect\\"
     "RA_FEARBREEZE.tga"},
    {2, 354, 354,
     "effect\\"
     "MARSHOFABYSS.tga"},
    {2, 355, 355,
     "effect\\"
     "RECOGNIZEDSPELL.tga"},
    {2, 361, 361,
     "effect\\"
     "\xBF\xA2\xBC\xBF\xB7\xB9\xC0\xCC\xBC\xC7.tga"},
    {2, 362, 362,
     "effect\\"
     "\xC8\xA3\xB9\xF6\xB8\xB5.tga"},
    {2, 368, 368,
     "effect\\"
     "MVPCARD_TAOGUNKA.tga"},
    {2, 369, 369,
     "effect\\"
     "MVPCARD_MISTRESS.tga"},
    {2, 370, 370,
     "effect\\"
     "MVPCARD_ORCHERO.tga"},
    {2, 371, 371,
     "effect\\"
     "MVPCARD_ORCLORD.tga"},
    {2, 373, 373,
     "effect\\"
     "\xBF\xC0\xB9\xF6\xC8\xF7\xC6\xAE.tga"},
    {2, 374, 374,
     "effect\\"
     "\xBC\xCE\xC0\xCC\xC7\xC1\xBD\xAC\xC7\xC1\xC6\xAE.tga"},
    {2, 375, 375,
     "effect\\"
     "\xC0\xCE\xC7\xC1\xB6\xF3\xB7\xB9\xB5\xE5\xBD\xBA\xC4\xB5.tga"},
    {2, 377, 377,
     "effect\\"
     "\xB4\xBA\xC6\xAE\xB7\xB2\xB9\xE8\xB8\xAE\xBE\xEE.tga"},
    {2, 379, 379,
     "effect\\"
     "\xBD\xBA\xC5\xDA\xBD\xBA\xC7\xCA\xB5\xE5.tga"},
    {2, 381, 381,
     "effect\\"
     "EFST_ATK.tga"},
    {2, 383, 383,
     "effect\\"
     "EFST_ATK.tga"},
    {2, 697, 697,
     "effect\\"
     "EFST_ATK.tga"},
    {2, 382, 382,
     "effect\\"
     "EFST_DEF.tga"},
    {2, 384, 384,
     "effect\\"
     "EFST_DEF.tga"},
    {2, 699, 699,
     "effect\\"
     "EFST_DEF.tga"},
    {2, 385, 385,
     "effect\\"
     "\xB8\xAE\xC7\xC1\xB7\xCE\xB5\xE0\xBD\xBA.tga"},
    {2, 386, 387,
     "effect\\"
     "EFST_MATK.tga"},
    {2, 611, 611,
     "effect\\"
     "EFST_MATK.tga"},
    {2, 698, 698,
     "effect\\"
     "EFST_MATK.tga"},
    {2, 388, 388,
     "effect\\"
     "str_gogi.tga"},
    {2, 389, 389,
     "effect\\"
     "int_gogi.tga"},
    {2, 390, 390,
     "effect\\"
     "LG_REFLECTDAMAGE.tga"},
    {2, 391, 391,
     "effect\\"
     "\xC6\xF7\xBD\xBA\xBF\xC0\xBA\xEA\xB9\xF0\xB0\xA1\xB5\xE5.tga"},
    {2, 393, 393,
     "effect\\"
     "\xBF\xC0\xC5\xE4\xBD\xA6\xB5\xB5\xBF\xEC\xBD\xBA\xC6\xE7.tga"},
    {2, 394, 394,
     "effect\\"
     "\xBD\xA6\xB5\xB5\xBF\xEC\xC6\xFB.tga"},
    {2, 396, 396,
     "effect\\"
     "LG_SHIELDSPELL_\xB9\xE6.tga"},
    {2, 397, 397,
     "effect\\"
     "LG_SHIELDSPELL_\xB8\xB6.tga"},
    {2, 398, 398,
     "effect\\"
     "LG_SHIELDSPELL_\xBF\xAC.tga"},
    {2, 399, 399,
     "effect\\"
     "\xB9\xD9\xB5\xF0\xC6\xE4\xC0\xCE\xC6\xC3.tga"},
    {2, 402, 402,
     "effect\\"
     "LG_PRESTIGE.tga"},
    {2, 403, 403,
     "effect\\"
     "\xC0\xCE\xBA\xF1\xC1\xF6\xBA\xF4\xB8\xAE\xC6\xBC.tga"},
    {2, 404, 404,
     "effect\\"
     "\xB5\xA5\xB5\xE9\xB8\xAE\xC0\xCE\xC6\xE5\xC6\xAE.tga"},
    {2, 405, 405,
     "effect\\"
     "LG_BANDING.tga"},
    {2, 407, 407,
     "effect\\"
     "LG_INSPIRATION.tga"},
    {2, 408, 408,
     "effect\\"
     "Masquerade_ENERVATION.tga"},
    {2, 409, 409,
     "effect\\"
     "Masquerade_GROOMY.tga"},
    {2, 410, 410,
     "effect\\"
     "\xC0\xE1\xB7\xE6\xBD\xC2\xC3\xB5.tga"},
    {2, 411, 411,
     "effect\\"
     "Masquerade_IGNORANCE.tga"},
    {2, 412, 412,
     "effect\\"
     "Masquerade_LAZINESS.tga"},
    {2, 413, 413,
     "effect\\"
     "\xBC\xB6\xC0\xFC\xBA\xB8.tga"},
    {2, 415, 415,
     "effect\\"
     "Masquerade_UNLUCKY.tga"},
    {2, 418, 418,
     "effect\\"
     "Masquerade_WEAKNESS.tga"},
    {2, 421, 421,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB8\xB3\xBE\xD7\xBC\xBC\xBC\xAD\xB8\xAE.tga"},
    {2, 423, 423,
     "effect\\"
     "ICON02.tga"},
    {2, 579, 579,
     "effect\\"
     "ICON02.tga"},
    {2, 425, 425,
     "effect\\"
     "\xC1\xA1\xC7\xF7\xB1\xB8.tga"},
    {2, 426, 426,
     "effect\\"
     "\xC1\xA1\xC7\xF7\xB9\xDD.tga"},
    {2, 427, 427,
     "effect\\"
     "\xC1\xA1\xC7\xF7\xC8\xB0.tga"},
    {2, 429, 429,
     "effect\\"
     "\xBD\xBA\xC0\xAE\xB4\xED\xBD\xBA.tga"},
    {2, 430, 430,
     "effect\\"
     "\xBF\xAC\xC0\xCE\xB5\xE9\xC0\xBB\xC0\xA7\xC7\xD1\xBD\xC9\xC6\xF7\xB4\xCF.tga"},
    {2, 435, 435,
     "effect\\"
     "\xBE\xC8\xBD\xC4\xC0\xC7\xC0\xDA\xC0\xE5\xB0\xA1.tga"},
    {2, 436, 436,
     "effect\\"
     "\xBC\xF8\xC8\xAF\xC7\xCF\xB4\xC2\xC0\xDA\xBF\xAC\xC0\xC7\xBC\xD2\xB8\xAE.tga"},
    {2, 437, 437,
     "effect\\"
     "\xB4\xD9\xC0\xCC\xBE\xC6\xB8\xF3\xB5\xE5\xB4\xF5\xBD\xBA\xC6\xAE.tga"},
    {2, 438, 438,
     "effect\\"
     "\xBC\xF6\xC1\xDD\xC0\xBA\xC7\xCF\xB7\xE7\xC0\xC7\xBF\xEC\xBF\xEF.tga"},
    {2, 439, 439,
     "effect\\"
     "\xB8\xB6\xB3\xAA\xC0\xC7\xB3\xEB\xB7\xA1.tga"},
    {2, 440, 440,
     "effect\\"
     "\xC5\xAC\xB6\xF3\xBF\xEC\xB5\xE5\xC5\xB3.tga"},
    {2, 441, 441,
     "effect\\"
     "\xBF\xF6\xB1\xD7\xBF\xCD\xC7\xD4\xB2\xB2\xC3\xE3\xC0\xBB.tga"},
    {2, 442, 442,
     "effect\\"
     "\xC7\xB3\xC2\xF7\xB8\xA6\xC7\xE2\xC7\xD8\xB5\xB9\xB0\xDD.tga"},
    {2, 443, 443,
     "effect\\"
     "\xB8\xDE\xBE\xC6\xB8\xAE\xC0\xC7\xB3\xEB\xB7\xA1.tga"},
    {2, 444, 444,
     "effect\\"
     "\xC7\xCF\xB8\xF0\xB3\xAA\xC0\xCC\xC1\xEE.tga"},
    {2, 445, 445,
     "effect\\"
     "\xBD\xBA\xC6\xAE\xB6\xF3\xC0\xCC\xC5\xB7.tga"},
    {2, 446, 446,
     "effect\\"
     "\xBF\xF6\xB8\xD3.tga"},
    {2, 447, 447,
     "effect\\"
     "\xB4\xDE\xBA\xFB\xC0\xC7\xBC\xBC\xB7\xB9\xB3\xAA\xB5\xA5.tga"},
    {2, 448, 448,
     "effect\\"
     "\xBB\xF5\xC5\xCD\xB5\xA5\xC0\xCC\xB3\xAA\xC0\xCC\xC6\xAE\xC7\xC7\xB9\xF6.tga"},
    {2, 450, 450,
     "effect\\"
     "\xBE\xD6\xB3\xCE\xB6\xF3\xC0\xCC\xC1\xEE.tga"},
    {2, 451, 451,
     "effect\\"
     "\xB7\xB9\xB6\xF3\xB5\xE5\xC0\xC7\xC0\xCC\xBD\xBD.tga"},
    {2, 452, 452,
     "effect\\"
     "\xB8\xE1\xB7\xCE\xB5\xF0\xBF\xC0\xBA\xEA\xBD\xCC\xC5\xA9.tga"},
    {2, 453, 453,
     "effect\\"
     "\xBA\xF1\xBF\xE6\xB5\xE5\xBF\xC0\xBA\xEA\xBF\xF6\xC5\xA9\xB6\xF3\xC0\xCC.tga"},
    {2, 454, 454,
     "effect\\"
     "\xBE\xF0\xB8\xAE\xB9\xCC\xC6\xBC\xB5\xE5\xC7\xE3\xB9\xD6\xBA\xB8\xC0\xCC\xBD\xBA.tga"},
    {2, 461, 461,
     "effect\\"
     "\xC4\xAB\xC6\xAE\xBA\xCE\xBD\xBA\xC6\xAE.tga"},
    {2, 463, 463,
     "effect\\"
     "\xB0\xA1\xBD\xC3\xB3\xAA\xB9\xAB\xB5\xA3.tga"},
    {2, 472, 472,
     "effect\\"
     "\xBC\xBC\xC5\xA9\xB6\xF3\xB8\xE0\xC6\xAE.tga"},
    {2, 583, 583,
     "effect\\"
     "all_odins_power.tga"},
    {2, 622, 622,
     "effect\\"
     "\xBE\xC9\xB1\xE2.tga"},
    {2, 638, 638,
     "effect\\"
     "SETDEF.TGA"},
    {2, 640, 640,
     "effect\\"
     "SETDEF.TGA"},
    {2, 695, 695,
     "effect\\"
     "ArrowN.tga"},
    {2, 700, 700,
     "effect\\"
     "EXP.tga"},
    {3, 3, 3,
     "effect\\"
     "\xC1\xFD\xC1\xDF\xB7\xC2\xC7\xE2\xBB\xF3.tga"},
    {3, 27, 27,
     "effect\\"
     "\xB6\xF3\xC0\xCC\xB5\xF9.tga"},
    {3, 613, 613,
     "effect\\"
     "\xB6\xF3\xC0\xCC\xB5\xF9.tga"},
    {3, 28, 28,
     "effect\\"
     "\xC6\xC8\xC4\xDC.tga"},
    {3, 29, 29,
     "effect\\"
     "\xC1\xD7\xC0\xBA\xC3\xB4\xC7\xCF\xB1\xE2.tga"},
    {3, 30, 30,
     "effect\\"
     "\xB0\xED\xBC\xBA\xC1\xF6\xB8\xA3\xB1\xE2.tga"},
    {3, 31, 31,
     "effect\\"
     "\xBF\xA1\xB3\xCA\xC1\xF6\xC4\xDA\xC6\xAE.tga"},
    {3, 37, 40,
     "effect\\"
     "\xB0\xF8\xBC\xD3\xB9\xB0\xBE\xE0.tga"},
    {3, 54, 54,
     "effect\\"
     "\xC4\xC9\xB9\xCC\xC4\xC3\xC7\xC1\xB7\xCE\xC5\xD8\xBC\xC7[\xBF\xFE\xC6\xF9].tga"},
    {3, 55, 55,
     "effect\\"
     "\xC4\xC9\xB9\xCC\xC4\xC3\xC7\xC1\xB7\xCE\xC5\xD8\xBC\xC7[\xBD\xAF\xB5\xE5].tga"},
    {3, 56, 56,
     "effect\\"
     "\xC4\xC9\xB9\xCC\xC4\xC3\xC7\xC1\xB7\xCE\xC5\xD8\xBC\xC7[\xBE\xC6\xB8\xD3].tga"},
    {3, 57, 57,
     "effect\\"
     "\xC4\xC9\xB9\xCC\xC4\xC3\xC7\xC1\xB7\xCE\xC5\xD8\xBC\xC7[\xC7\xEF\xB8\xA7].tga"},
    {3, 93, 93,
     "effect\\"
     "\xBB\xE7\xC0\xCC\xC1\xEE\xB9\xCD\xBF\xFE\xC6\xF9.tga"},
    {3, 151, 151,
     "effect\\"
     "PLUSMAGICPOWER.tga"},
    {3, 357, 357,
     "effect\\"
     "wolfmount.tga"},
    {3, 639, 639,
     "effect\\"
     "SETMDEF.TGA"},
    {3, 641, 641,
     "effect\\"
     "SETMDEF.TGA"},
    {3, 647, 647,
     "effect\\"
     "ASPDCASH.TGA"},
    {3, 650, 650,
     "effect\\"
     "ELDICASTES.TGA"},
    {4, 9, 9,
     "effect\\"
     "\xBE\xC8\xC1\xA9\xB7\xE7\xBD\xBA.tga"},
    {4, 10, 10,
     "effect\\"
     "\xBA\xED\xB7\xB9\xBD\xCC.tga"},
    {4, 11, 11,
     "effect\\"
     "\xBD\xC3\xB1\xD7\xB3\xD1\xC5\xA9\xB7\xE7\xBD\xC3\xBD\xBA.tga"},
    {4, 12, 12,
     "effect\\"
     "\xB9\xCE\xC3\xB8\xBC\xBA\xC1\xF5\xB0\xA1.tga"},
    {4, 41, 42,
     "effect\\"
     "\xB9\xCE\xC3\xB8\xBC\xBA\xC1\xF5\xB0\xA1.tga"},
    {4, 289, 289,
     "effect\\"
     "\xB9\xCE\xC3\xB8\xBC\xBA\xC1\xF5\xB0\xA1.tga"},
    {4, 14, 14,
     "effect\\"
     "\xBD\xBD\xB7\xCE\xBF\xEC\xC6\xF7\xC0\xCC\xC1\xF0.tga"},
    {4, 15, 15,
     "effect\\"
     "\xC0\xD3\xC6\xF7\xBD\xC3\xC6\xBC\xBF\xC0\xB8\xB6\xB4\xA9\xBD\xBA.tga"},
    {4, 16, 16,
     "effect\\"
     "\xBC\xF6\xC7\xC1\xB6\xF3\xB1\xE2\xBF\xF2.tga"},
    {4, 17, 17,
     "effect\\"
     "\xBE\xC6\xBD\xBA\xC6\xE4\xB8\xA3\xBD\xC3\xBF\xC0.tga"},
    {4, 64, 64,
     "effect\\"
     "\xBE\xC6\xBD\xBA\xC6\xE4\xB8\xA3\xBD\xC3\xBF\xC0.tga"},
    {4, 18, 18,
     "effect\\"
     "\xBC\xBA\xC3\xBC\xB0\xAD\xBA\xB9.tga"},
    {4, 19, 19,
     "effect\\"
     "\xB1\xE2\xB8\xAE\xBF\xA1\xBF\xA4\xB7\xB9\xC0\xCC\xBC\xD5.tga"},
    {4, 20, 20,
     "effect\\"
     "\xB8\xB6\xB4\xCF\xC7\xC7\xC4\xB1.tga"},
    {4, 21, 21,
     "effect\\"
     "\xB1\xDB\xB7\xCE\xB8\xAE\xBE\xC6.tga"},
    {4, 22, 22,
     "effect\\"
     "\xB7\xBA\xBD\xBA\xBF\xA1\xC5\xD7\xB8\xA3\xB3\xAA.tga"},
    {4, 61, 61,
     "effect\\"
     "\xBD\xC5\xC0\xC7\xB6\xE6.tga"},
    {4, 87, 87,
     "effect\\"
     "STEELBODY.tga"},
    {4, 577, 577,
     "effect\\"
     "\xBC\xBC\xB6\xF3"
     "4.tga"},
    {4, 580, 580,
     "effect\\"
     "\xBF\xA1\xC0\xCC\xB6\xF3"
     "1.tga"},
    {4, 581, 581,
     "effect\\"
     "\xBF\xA1\xC0\xCC\xB6\xF3"
     "2.tga"},
    {4, 584, 584,
     "effect\\"
     "\xBF\xA1\xB7\xB9\xB3\xEB\xBE\xC6"
     "1_1.tga"},
    {4, 605, 605,
     "effect\\"
     "\xB5\xF0\xC0\xCC\xC5\xCD"
     "1.tga"},
    {4, 606, 606,
     "effect\\"
     "\xB5\xF0\xC0\xCC\xC5\xCD"
     "2.tga"},
    {4, 607, 607,
     "effect\\"
     "\xB5\xF0\xC0\xCC\xC5\xCD"
     "4.tga"},
    {4, 608, 608,
     "effect\\"
     "\xB5\xF0\xC0\xCC\xC5\xCD"
     "5.tga"},
    {4, 618, 618,
     "effect\\"
     "exp_\xB8\xBB\xB6\xFB\xB5\xB5_\xB0\xED\xBE\xE7\xC0\xCC\xC4\xB5.tga"},
    {4, 658, 658,
     "effect\\"
     "PHIDEMON.tga"},
    {4, 715, 715,
     "effect\\"
     "FRIGG_SONG.tga"},
    {4, 716, 716,
     "effect\\"
     "OFFERTORIUM.tga"},
    {4, 717, 717,
     "effect\\"
     "TELEKINESIS_INTENSE.tga"},
    {4, 720, 720,
     "effect\\"
     "FULL_THROTTLE.tga"},
    {4, 722, 722,
     "effect\\"
     "UNLIMIT.tga"},
    {4, 723, 723,
     "effect\\"
     "KINGS_GRACE.tga"},
};

bool UsesElementIcons(int displayJob) {
  return (displayJob >= 4046 && displayJob <= 4049) || displayJob == 4225 || displayJob == 4226 || displayJob == 4227 ||
         displayJob == 4238;
}

// The five entries drawn differently for the jobs of the element family.
const char* ElementIcon(int type, int statusId) {
  if (type == 1 && statusId == 90) return "effect\\i_p_FIRE.tga";
  if (type == 2 && statusId == 91) return "effect\\i_p_WATER.tga";
  if (type == 2 && statusId == 92) return "effect\\i_p_WIND.tga";
  if (type == 3 && statusId == 93) return "effect\\i_p_EARTH.tga";
  if (type == 4 && (statusId == 17 || statusId == 64)) return "effect\\i_p_SAINT.tga";
  return nullptr;
}

}  // namespace

const char* CSessionQueries::GetEFSTImgFileName(int statusId, int iconType) {
  const char* answer = "";
  CallLuaFunction(SameSession<CSessionScripts>(*this).m_luaBridge, "GetEFSTImgFileName", "dd>s", statusId, iconType,
                  &answer);
  if (answer && *answer) return answer;
  if (iconType < 0 || iconType > 4) return nullptr;
  if (UsesElementIcons(SameSession<CSessionStatus>(*this).GetDisplayJob())) {
    if (const char* file = ElementIcon(iconType, statusId)) return file;
  }
  for (const IconEntry& entry : kIconFiles) {
    if (entry.type == iconType && statusId >= entry.first && statusId <= entry.last) return entry.file;
  }
  return nullptr;
}
