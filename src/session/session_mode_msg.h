#pragma once
// A request to the current mode from the session: through the hook the
// program sets at start-up, else to the mode manager's current mode; nothing
// when neither exists.

#include <cstdint>

// The mode's answer, 0 when there is no mode.
intptr_t SendModeMsg(int message, intptr_t a, intptr_t b);
