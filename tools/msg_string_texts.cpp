#include "tools/msg_string_texts.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace tools {
namespace {

using TextGroup = std::vector<std::pair<int, std::string>>;

// Windows show some texts in lines of a fixed number of bytes, cut wherever
// the count runs out (a table text cannot hold a line feed): the notice box
// in lines of 38, the character select window's hint in lines of 20 (each
// centred), the make window's race text in lines of 40.
enum class LineAlign { kLeft, kCentre };

// The words laid into lines of width bytes, each line filled up with blanks
// to the full width (after the words, or half of them before when centred;
// a last line on the left needs none), so that each cut falls between words.
// A line feed in the text starts a new line.
std::string LayIntoLines(std::string_view text, size_t width, LineAlign align) {
  std::string out, line;
  const auto close = [&](bool last) {
    const size_t room = width - std::min(line.size(), width);
    const size_t before = align == LineAlign::kCentre ? room / 2 : 0;
    out += std::string(before, ' ') + line;
    if (!last || align == LineAlign::kCentre) out += std::string(room - before, ' ');
    line.clear();
  };
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = std::min(text.find_first_of(" \n", pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    if (!line.empty() && line.size() + 1 + word.size() > width) close(false);
    if (!line.empty()) line += ' ';
    line += word;
    if (end < text.size() && text[end] == '\n') close(false);
    pos = end + 1;
  }
  close(true);
  return out;
}

// The login road: connection and account refusals, the character select
// and make windows, the second password, the server list.
TextGroup LoginTexts() {
  return {
      {0, LayIntoLines("Welcome to Tolvaren!\nPress OK to go on, Cancel to leave.", 38, LineAlign::kLeft)},
      {1, "Cannot connect to the server."},
      {2, "The connection to the server was lost."},
      {3, "You have been disconnected."},
      {4, "The server closed the connection."},
      {5, "This account is in use elsewhere."},
      {6, "Unregistered account."},
      {8, "This client is out of date."},
      {9, "The server refused the connection."},
      {10, "The character could not be made."},
      {11, "The character could not be made."},
      {12, "The character could not be deleted."},
      {17, "Quit the game?"},
      {19, "Delete this character?"},
      {20, "That name cannot be used."},
      {21, "A name needs at least four letters."},
      {100, "No billing information."},
      {121, "Entering the map..."},
      {122, "Connecting to the server..."},
      {123, "Making the character..."},
      {124, "Deleting the character..."},
      {199, "A name cannot begin or end with a blank."},
      {208, "This account is blocked."},
      {266, "The server is full."},
      {267, "Wrong password."},
      {298, "This name is already taken."},
      {301, "The character cannot be deleted now."},
      {303, "The e-mail address is wrong."},
      {310, "This account is blocked."},
      {368, "Your play time is over."},
      {439, "The account has expired."},
      {482, "[New] "},
      {531, "That name is too long."},
      {691, "Do you accept the terms?"},
      {764, "This server cannot be entered now."},
      {825, "Few players are online."},
      {826, "Some players are online."},
      {827, "Many players are online."},
      {828, "Very many players are online."},
      {829, "The servers are crowded."},
      {940, "I am away."},
      {1012, "PIN"},
      {1013, "New PIN"},
      {1014, "New PIN again"},
      {1016, "The new PIN and its repetition differ."},
      {1020, "Your account will be checked."},
      {1211, "Keep the checked characters?"},
      {1212, "At most nine characters can be kept."},
      {1213, "Rename the character to %s?"},
      {1217, "Check the characters to keep."},
      {1811, "No zone can be entered now."},
      {1816, "The deletion could not be reserved."},
      {1887, "A PIN has four digits."},
      {1892, "Wrong second password. %d tries left."},
      {1899, "PIN"},
      {1905, "Press the keys that show your PIN."},
      {1906, "The keys change places every time."},
      {1907, "Wrong second password three times: the client ends."},
      {1955, "%02d:%02d:%02d / %02d:%02d:%02d"},
      {1989, "A replay of that name exists already."},
      {1990, "Recording the replay."},
      {1991, "The replay is saved."},
      {2016, "Move the character to this slot?"},
      {2017, "The character was renamed."},
      {2097, "Del. %d/%d %02d:%02d:%02d"},
      {2163, "Move"},
      {2164, "Move here"},
      {2165, "Rename"},
      {2174, "Turn left"},
      {2175, "Turn right"},
      {2566, "Press the keys that show your PIN."},
      {2797, LayIntoLines("No character yet: press Make on a slot.", 20, LineAlign::kCentre)},
      {3016, "Human"},
      {3017, "People of every trade"},
      {3020, LayIntoLines("Humans can learn every trade. Choose a look and a name, then press Create.", 40,
                          LineAlign::kLeft)},
      {3150, "The replay cannot be opened."},
      {3201, "Second password error"},
      {3202, "The login failed."},
      {3238, "Tips"},
      {3253, "Search the tips"},
      {3258, " (new)"},
      {3259, " (closed)"},
      {3260, " (event)"},
      {3261, "Smooth"},
      {3262, "Normal"},
      {3263, "Busy"},
      {3264, "Crowded"},
  };
}

// Item windows: the inventory, the shops and their baskets, storage, the cash
// shop, refining, merging, the crafting results and the item description.
TextGroup ItemsTexts() {
  return {
      {55, "You do not have enough zizu."},
      {106, "Inventory"},
      {119, "That equipment is already in the basket."},
      {166, "Buy"},
      {167, "Shop"},
      {168, "Sell"},
      {169, "Storage"},
      {185, "Buy"},
      {186, "Sell"},
      {218, "Close"},
      {222, "Cart"},
      {295, "Move at once"},
      {426, " can be made."},
      {427, " needs:"},
      {428, " could not be made."},
      {429, " was made."},
      {430, " : making failed."},
      {431, " : making succeeded."},
      {498, "The refining succeeded."},
      {499, "The refining failed."},
      {527, "Unknown"},
      {588, "ea"},
      {657, "The equipped ammunition cannot be moved."},
      {669, "Hatched"},
      {672, "Unhatched"},
      {673, "Hatching"},
      {674, "Returned"},
      {675, "Lost"},
      {1069, "No item matches the search."},
      {1095, "Search"},
      {1210, "%s's cash: %d"},
      {1253, "Spend %d cash on this purchase?"},
      {1254, "You do not have enough cash."},
      {1255, "Expires: %s"},
      {1260, "%Y-%m-%d %H:%M"},
      {1290, "%s's points: %d"},
      {1299, "Close"},
      {1305, "%s's bonus points: %d"},
      {1306, "Use bonus points"},
      {1307, "Cash"},
      {1312, "Spend %d cash and %d bonus points on this purchase?"},
      {1329, "You do not have enough cash. Charge your account first."},
      {1465, "Usable"},
      {1471, "Etc"},
      {1537, "The item was destroyed in refining."},
      {1568, "Choose items"},
      {1569, "Chosen items"},
      {1584, "Exchange the chosen items?"},
      {1704, "At most %d of an item can be traded at once."},
      {1842, "Buy"},
      {1843, "Cancel"},
      {1844, "First page"},
      {1845, "Last page"},
      {1846, "New"},
      {1847, "Popular"},
      {1848, "Limited"},
      {1849, "Rental"},
      {1850, "Permanent"},
      {1851, "Scrolls"},
      {1852, "Consumables"},
      {1853, "Other"},
      {1854, "Price"},
      {1855, "Stock"},
      {1856, "ea"},
      {1857, "Bonus points: %s"},
      {1858, "Cash: %s"},
      {1860, "You cannot use more bonus points than the total."},
      {2050, "Equip"},
      {2051, "Favs"},
      {2071, "Search"},
      {2169, "Merge Items"},
      {2170, "Tick at least two items to merge."},
      {2380, "A cart cannot be used on this map."},
      {2500, "Guild Storage"},
      {2520, "Special offers"},
      {2521, "Refresh"},
      {2522, "Offer"},
      {2523, "This offer is sold out."},
      {2524, "Only %d are left in stock."},
      {2530, "Exchange Result"},
      {2531, "Not enough of that item is in stock."},
      {2536, "You would carry too much weight."},
      {2735, "You need a magnifier to appraise items."},
      {2758, "%s [%d options] %d %s %d -> %s %s"},
      {2759, "%s [%d options] %d %s %s %s"},
      {2760, "%s [%d options] %d -> %s %s"},
      {2761, "%s [%d options] %s %s"},
      {2796, "Move info"},
      {2842, "Compare with equipped items"},
      {2843, "Lock against dropping"},
      {2860, "Items carried"},
      {2865, "Egg: %s"},
      {2866, "Unknown"},
      {2896, "Required materials"},
      {2898, "At least %d of the material are needed."},
      {2899, "The material's refine level is too low."},
      {2922, "Preview"},
      {2951, "Items locked against sale"},
      {2952, "Lock against trading"},
      {2966, "Refining"},
      {2967, "Blessing in use."},
      {2968, "You do not have enough zizu for the fee."},
      {2969, "You do not have enough blessings."},
      {2970, "This item cannot be refined."},
      {2971, "Success!"},
      {2972, "Failed..."},
      {2973, "Back"},
      {2974, "Chance"},
      {2991, "The mailbox was closed."},
      {3007, "Sort"},
      {3013, "The bank was closed."},
      {3241, "Again"},
      {3242, "The blessing was switched off."},
      {3243, "That material is used up."},
      {3244, "You cannot pay the fee again."},
      {3245, "Not enough blessings: the blessing is off."},
      {3246, "The item is gone."},
      {3274, "No order"},
      {3275, "Ascending"},
      {3276, "Descending"},
      {3285, "Chance %d%%"},
  };
}

}  // namespace

const std::map<int, std::string>& MsgStringTexts() {
  static const std::map<int, std::string> texts = [] {
    std::map<int, std::string> all;
    for (const TextGroup& group : {LoginTexts(), ItemsTexts()
         }) {
      for (const auto& [id, text] : group) {
        // One id, one text: a second text for an id is an editing slip.
        if (id < 0 || id >= kMsgStringTextCount || !all.emplace(id, text).second)
          throw std::logic_error("message text id " + std::to_string(id) + " is out of range or given twice");
      }
    }
    return all;
  }();
  return texts;
}

}  // namespace tools
