#pragma once
// A text as the program's own font cache draws it, for finding it in a
// screenshot of the real program (FindText).

#include <string>

#include "support/screen_shots.h"

namespace testsupport {

// The pixels of the UTF-8 text drawn in font kind `face` (0: the windows'
// face) at the height, bold or not; empty when no font opens.
TextInk DrawnText(const std::string& utf8, int height, bool bold, int face = 0);

}  // namespace testsupport
