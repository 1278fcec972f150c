#pragma once
// The game mode's requests of the guild windows (codes 102 to 112, 118 and
// 127, the guild skill level-up 67 and the use of a skill chosen in a
// window 113; the member page's party invitation and mail by name are the
// social family's). Each builds its packet from the arguments and the guild store and
// sends it on the game connection; refusals are shown as chat lines or modal
// boxes and send nothing. Main thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CGameMode;

// A text field of width bytes as the server reads it: the charset marker
// (while multi-language text is on) and the text, cut so that one zero byte
// always ends the field, then zero-filled.
std::string MarkedTextField(std::string_view text, size_t width);

// Handles the code on the mode; false for a code that is none of the above.
bool HandleGuildRequest(CGameMode& mode, int code, intptr_t a1, intptr_t a2, intptr_t a3, int* answer);
