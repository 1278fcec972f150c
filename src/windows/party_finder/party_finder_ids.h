#pragma once
// Control ids of the party finder's windows and the store search (their
// window ids are in ui/window_ids.h).

enum PartyFinderCtrlId : int {
  kCtrlPfClose = 178,     // the title bar's close button (also the board's OK)
  kCtrlPfMinimise = 179,  // the title bar's minimise button
  kCtrlPfOk = 161,        // the registration's and the job list's OK
  kCtrlPfCancel = 162,    // the registration's cancel
  kCtrlPfRewrite = 261,   // the own entry's "rewrite the jobs"
  kCtrlPfHelp = 320,
  kCtrlPfFind = 342,      // the board's and the store search's find
  kCtrlPfRegister = 355,  // the board's text button that opens the registration
  kCtrlPfMore = 357,      // the board's next part of the answer
  kCtrlPfWhisper = 358,   // the board's direct chat with the selected entry
  // The store search.
  kCtrlSearchPartial = 190,  // the partial-match check box
  kCtrlSearchType = 192,     // both search-type buttons
  kCtrlSearchPrevPage = 293,
  kCtrlSearchNextPage = 294,
};
