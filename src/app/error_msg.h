#pragma once
// The program's error box: a modal box titled "Error" with an OK button. In
// full screen the box would be hidden behind the flipping surfaces, so the
// display device installs a hook that switches to a surface the system can
// draw on before the box appears.

#include "platform/message_box.h"

// Runs before every error box; null (the default) does nothing. Installed once
// at start-up by the display device and cleared when the device goes away.
using ErrorMsgHook = void (*)();
void SetErrorMsgHook(ErrorMsgHook hook);
ErrorMsgHook GetErrorMsgHook();

// Shows text in the error box and returns when the player closed it (at once
// when headless). Main thread.
void ErrorMsg(const plat::BoxText& text);
// The same for a number, shown as "%d\n".
void ErrorMsgNumber(int n);
