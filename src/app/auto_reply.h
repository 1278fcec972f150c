#pragma once
// The automatic answer to whispers, one per process: message text 940 each
// time the account server accepts a login, replaced by the automatic-reply
// box, read by the whisper handler. Main thread only.

#include <string>

extern std::string g_autoReplyText;
