#pragma once
// Reaching another group of the same session without the whole session
// header. The groups exist only as bases of one CSession object, so a group's
// operation that needs a sibling group takes it from its own session, not
// from the live one: tests make sessions of their own, and an operation on
// session `s` must act on `s`. Code that only needs the live session's group
// uses that group's accessor (SessionInventory() and so on) instead.
//
// WholeSessionOf and GroupOf are defined in session.cpp, which sees the whole
// session, for every group CSession derives from; a group missing there is a
// link error naming it.

class CSession;
struct CSessionCharacterData;
struct CSessionLoginData;

template <class Group>
CSession& WholeSessionOf(Group& group);
template <class Group>
const CSession& WholeSessionOf(const Group& group);
template <class Group>
Group& GroupOf(CSession& session);
template <class Group>
const Group& GroupOf(const CSession& session);

// The group `To` of the session that `group` belongs to.
template <class To, class From>
To& SameSession(From& group) {
  return GroupOf<To>(WholeSessionOf(group));
}
template <class To, class From>
const To& SameSession(const From& group) {
  return GroupOf<To>(WholeSessionOf(group));
}

// The session's own per-login and per-character companions (CSession::Login()
// and Character()), for a group's operation on its own session.
CSessionLoginData& LoginOf(CSession& session);
const CSessionLoginData& LoginOf(const CSession& session);
CSessionCharacterData& CharacterOf(CSession& session);
const CSessionCharacterData& CharacterOf(const CSession& session);
