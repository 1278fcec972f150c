#pragma once
// What the game's hot keys do. The key bindings live in the game's scripts,
// which answer a behaviour number for a key and its modifier; the client
// knows what each number does:
//   0..35  use the shortcut bar's slot of that number: row (number / 9) from
//          the page shown, column (number % 9);
//   101..119  open or close a window (status, inventory, equipment, skills,
//          cart, party, party settings, guild, quests, chat room, graphics
//          and sound, emote list, emote shortcuts, command list, memorial
//          dungeon, friend options, the shortcut bar, the enlarged minimap,
//          achievements);
//   120    open or close the chat window's list of whisper names;
//   132    fold or unfold the menu icon bar; 138 and 151 press its replay and
//          mail icons; 144 open or close the clan window;
//   160..164  press the replay control's buttons while a playback shows it:
//          slower, play (pause while it plays), faster, stop, close.
// Numbers the client does not know do nothing and leave the key to others.
// Alt+X is the window manager's own key, not the scripts': it opens or closes
// the cash shop; so is Esc, which opens or closes the Esc menu.

// Runs the behaviour; true when the number is one the client knows.
bool RunHotKeyBehavior(int behavior);

// The window manager's hot-key hook while a map runs: asks the scripts for
// the key's behaviour and runs it.
bool OnGameHotKey(int key, int modifier);
