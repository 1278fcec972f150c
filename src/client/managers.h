#pragma once
// The chain of process-wide managers: created in a fixed order after the
// display device, destroyed in the reverse order at shutdown.
#include "session/result_msg.h"

// Stops at the first CreateInstance that fails; its step text becomes the
// message. Managers created before the failing step stay.
CResultMsg CreateManagers();
void DestroyManagers();
