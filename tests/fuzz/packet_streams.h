#pragma once
// Shared by the packet harnesses and their seeds: the server's bytes put
// where the socket would put them, and well-formed packets written by the
// packet writer, for the actors the game harnesses place and for every id the
// game mode handles.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_seeds.h"
#include "mode/login_mode.h"

namespace fuzz {

// The player's account and the actors the game harnesses place before each
// input: a player character, an NPC and a monster near the start cell.
inline constexpr int32_t kPlayerAccount = 2000001;
inline constexpr int32_t kActorIds[] = {110001, 110002, 110003};
inline constexpr int kStartX = 20, kStartY = 22;

// The login states the login harness starts in, picked by its selector byte.
inline constexpr LoginState kFuzzLoginStates[] = {
    kLoginAccount,    kLoginCharServer,  kLoginServerList,    kLoginCharSelect, kLoginCharMake,
    kLoginCharChosen, kLoginMakeRequest, kLoginDeleteRequest, kLoginMapServer,  kLoginZoneChoice};

// Appends bytes to the game connection's receive queue, as the socket read
// does: the modes take them from there through their own receive path.
void FeedConnection(std::span<const uint8_t> bytes);

// The newest stand entry of an actor: type 0 a player character, 1 an NPC,
// 5 a monster (with its job), at cell (x, y).
Bytes StandEntry(int32_t id, int type, int job, int x, int y, std::string_view name);
// Entries of the three actors and a walk of two of them.
Bytes ActorsArriveAndWalk();
// The same and a chat line of one.
Bytes ActorsArrive();
// A packet of the id with the length the packet length table gives it
// (variable ids: their fixed part and, by variant, 0, 1 or 3 records of 32
// bytes), its first field an actor the harness places and small values
// after it.
Bytes WellFormedPacket(uint16_t id, int variant);

// The seeds of the game packet harness: actor streams, moves to another map
// server, packets whose handlers look their values up, or every id the game
// mode handles in groups.
NamedInputs GamePacketSeeds();
// The same for the game frame harness, after its selector byte: every other
// seed draws.
NamedInputs GameFrameSeeds();
// The seeds of the login harness: selector byte (the login state), then the
// account or character server's replies.
NamedInputs LoginPacketSeeds();

}  // namespace fuzz

namespace fuzz {

// What the packet harnesses keep for the whole process, as the program's
// start-up chain makes it and keeps it for a whole run: the bundled default
// data and a generated map (the working folder), the message texts, the
// program's hosts, the file manager, and the caches of those files (resource
// and texture managers) with the renderer on the recording device. The
// process is kept from all outbound access first (fuzz::Init), and its
// stand-in registry lives in the working folder, not the user's.
//
// What an input changes lives in the objects of one Session, made afresh for
// each input and gone at its end. Only caches and drawing surfaces outlive an
// input (see Session), so an input that fails replays alone.
class ProgramObjects {
 public:
  static constexpr int kWidth = 640, kHeight = 480;
  static ProgramObjects& Get();
  ~ProgramObjects();

  // One input's world (or, for a harness that puts back what each input
  // changed, the world of many: see EndInput): the managers (the program's chain), session, window
  // manager (headless boxes, the game's window classes), an emptied game
  // connection, an empty registry and the replay manager; all gone again at
  // its end, so no input sees what another left (mail, quests, schedules,
  // options, windows, actors, queued bytes).
  //
  // What outlives it is what a fresh input would build again the same way:
  // the resource and texture managers hold what was read from the files of
  // the working folder, which inputs do not change, and the renderer keeps
  // only its pools and its sprite atlas, emptied here. The game mode unloads
  // the map's resources at its exit, so each input reads the map again. The
  // one difference: a missing file is reported (a box, red chat lines) only
  // by the first input of the process that asks for it, as the program
  // reports it once. The process's one connection and the mode manager are
  // built again in place at the end.
  class Session {
   public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
  };

  // Puts the input's window manager back on the renderer's compositor (a
  // harness may build what every input starts from without it).
  static void ComposeWindows();

  // For a harness that keeps its Session (and what it built on it) for the
  // next input: RecordInputTrace records what the input left
  // (LastInputTrace; a Session's end does not), ResetProcessState puts back
  // what the process keeps outside any Session, as a Session's end does:
  // the registry emptied, the one connection and the mode manager built
  // again in place, no quit.
  static void RecordInputTrace();
  static void ResetProcessState();

  // What the last input left behind when its Session ended (the queued
  // bytes, the connection's and the mode manager's flags, the boxes shown):
  // the same input run again must leave the same, whatever ran between.
  // Recorded only once WantInputTraces was called (the replay's check): the
  // fuzzer never reads it.
  static std::string& LastInputTrace();
  static void WantInputTraces();

 private:
  ProgramObjects();
  struct Folder;
  std::unique_ptr<Folder> m_folder;
};

}  // namespace fuzz
