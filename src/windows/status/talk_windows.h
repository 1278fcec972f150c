#pragma once
// The window classes of the talk windows: the pop-up menu (18), the chat-room
// settings windows (27, 30), the room password box (29), the chat-prohibition
// list (103) and the whisper windows' opener and shared layout record.
// Called from RegisterGameWindows.

class UIWindowMgr;

void RegisterTalkWindows(UIWindowMgr& mgr);
