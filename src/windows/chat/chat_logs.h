#pragma once
// The chat logs: every tab's shown lines written to a text file of their own
// in the "Chat" folder under the program folder. A file is never replaced:
// "Chat_<name>.txt" first, then "Chat_<name>_001.txt", "_002" and on.

#include <string>
#include <string_view>

class UIListBox;

// The tab name as part of a file name: colour codes dropped; made valid as
// MakeValidFileName does (\ / : * ? " < > | and control bytes become '_')
// and every run of two or more dots made one '_'; at most 100 bytes. So no
// name can reach a file outside the folder.
std::string ChatLogNamePart(std::string_view tabName);
// A folder under the program folder (at most 127 bytes of that), or the
// name alone when no program folder is known.
std::string ProgramSubFolder(std::string_view name);
// The folder: the program folder (at most 127 bytes of it) and "\Chat".
std::string ChatLogFolder();
// Writes the box's lines, without colour codes, one per line, to the first
// free name of the tab in the folder. The path written, or "" when no file
// could be made or written (a file left short is removed).
std::string WriteChatLog(const std::string& folder, std::string_view tabName, const UIListBox& box);
// The whisper log: the box's lines as they stand (colour codes kept), one
// per line, to the first free name of the partner in the folder: the name
// made valid by MakeValidFileName (so it stays one file name in the folder,
// without control bytes), then ".txt", "001.txt", "002" and on.
std::string WriteWhisperLog(const std::string& folder, std::string_view partnerName, const UIListBox& box);

enum class LogLines { WithoutColourCodes, AsTheyStand };
// Writes the box's lines to the first free name of stem + ".txt", stem +
// separator + "001.txt", "002" and on. A name is free when nothing, not even
// a link, has it: a log never replaces a file or writes through a link.
std::string WriteNumberedLog(const std::string& stem, std::string_view counterSeparator, const UIListBox& box,
                             LogLines lines);
