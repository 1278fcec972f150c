#pragma once
// The words of the game: every text of the message-text table that the
// program shows, by id. Ids without a text here read "NO MSG : <id>" in the
// generated table, as the program shows for an id the table does not hold.

#include <map>
#include <string>

#include "ui/msg_str.h"  // kMsgStringCount: the ids the table holds

namespace tools {

// The texts by id. Texts that the program formats carry exactly the
// conversions (%s, %d) its call sites pass, in their order; captions and
// plain lines carry no '%' at all.
const std::map<int, std::string>& MsgStringTexts();

}  // namespace tools
