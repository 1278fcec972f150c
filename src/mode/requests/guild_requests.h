#pragma once
// The game mode's requests of the guild windows (the guild's data, members,
// positions, emblem, notice, relations, making, leaving and disbanding), the
// guild skill level-up and the use of a skill chosen in a window (the member
// page's party invitation and mail by name are the social family's). Each
// builds its packet from the arguments and the guild store and sends it on
// the game connection; refusals are shown as chat lines or modal boxes and
// send nothing. Each answers 0. Main thread only.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "mode/requests/request_table.h"

class CGameMode;

// A text field of width bytes as the server reads it: the charset marker
// (while multi-language text is on) and the text, cut so that one zero byte
// always ends the field, then zero-filled.
std::string MarkedTextField(std::string_view text, size_t width);

class CGuildRequests {
 public:
  explicit CGuildRequests(CGameMode& mode) : m_mode(mode) {}
  static std::span<const RequestRoute<CGuildRequests>> Routes();

  int OnSkillUp(const RequestArgs& r);          // a1 the skill id
  int OnEmblemUpload(const RequestArgs& r);     // a1 the bytes, a2 their count
  int OnMemberPositions(const RequestArgs& r);  // the pending member positions
  int OnPositions(const RequestArgs& r);        // the pending position edits
  int OnMenuBits(const RequestArgs& r);
  int OnDisband(const RequestArgs& r);        // a1 the guild's name as typed
  int OnGuildData(const RequestArgs& r);      // a1 the kind of data
  int OnEmblem(const RequestArgs& r);         // a1 the guild id
  int OnMemberInfo(const RequestArgs& r);     // a1 the account id
  int OnLeave(const RequestArgs& r);          // a1 the reason
  int OnExpel(const RequestArgs& r);          // a1 guild, account and character ids, a2 the reason
  int OnCreate(const RequestArgs& r);         // a1 the name
  int OnUseListSkill(const RequestArgs& r);   // a1 the skill record, a2 the level, a3 the flag
  int OnNotice(const RequestArgs& r);         // a1 the guild id, a2 the subject, a3 the body
  int OnBreakRelation(const RequestArgs& r);  // a1 the guild id, a2 0 ally, 1 enemy

 private:
  CGameMode& m_mode;
};
