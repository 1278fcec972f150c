#include "windows/party_finder/party_finder_windows.h"

#include <memory>

#include "session/party_booking_data.h"
#include "session/session_social.h"
#include "ui/window_class.h"
#include "ui/window_ids.h"
#include "ui/window_layout.h"
#include "ui/window_mgr.h"
#include "windows/party_finder/party_finder_ids.h"
#include "windows/party_finder/seek_party_list_wnd.h"
#include "windows/party_finder/seek_party_wnds.h"
#include "windows/party_finder/store_search_wnd.h"
#include "windows/window_class_of.h"
#include "windows/windows_install.h"

namespace {

constexpr int kDefaultX = 510, kDefaultY = 360;

void PlaceCentred(int, int, int* x, int* y) {
  *x = CenterToScreenWidth(200);
  *y = ScaleToScreenHeight(200);
}

template <class Window>
UIWindowClass PartyWindowClass(UIWindowMgr& mgr, const char* layoutName) {
  UIWindowClass cls = ClassOf<Window>(Window::kWidth, Window::kHeight);
  cls.place = PlaceCentred;
  if (layoutName) {
    cls.layout = mgr.AddLayoutRecord(std::make_unique<UILayoutRecord>(
        layoutName, WindowLayoutRecord{kDefaultX, kDefaultY, Window::kWidth, Window::kHeight}));
  }
  return cls;
}

UISeekPartyListWnd* Board() { return dynamic_cast<UISeekPartyListWnd*>(WindowMgr().GetWindow(kWndPartyFinder)); }

}  // namespace

void RegisterPartyFinderWindows(UIWindowMgr& mgr) {
  mgr.RegisterWindowClass(kWndPartyFinder, PartyWindowClass<UISeekPartyListWnd>(mgr, "SEEKPARTYLISTWNDINFO"));
  mgr.RegisterWindowClass(kWndSeekPartyMb, PartyWindowClass<UISeekPartyMBWnd>(mgr, "SEEKPARTYMBWNDINFO"));
  mgr.RegisterWindowClass(kWndPartyJobList, PartyWindowClass<UIJobListWnd>(mgr, "JOBLISTWNDINFO"));
  mgr.RegisterWindowClass(kWndPartyBookingHelp, PartyWindowClass<UIPartyBookingHelpWnd>(mgr, nullptr));

  // The own entry opens when the server accepts a registration: it takes the
  // jobs of the registration window, which closes right after.
  UIWindowClass own = PartyWindowClass<UISeekPartyWnd>(mgr, "SEEKPARTYWNDINFO");
  own.onOpen = [](UIWindowMgr& m, UIWindow&) {
    if (auto* form = dynamic_cast<UISeekPartyMBWnd*>(m.GetWindow(kWndSeekPartyMb)))
      UISeekPartyWnd::SetJobs(form->m_codes.data(), form->m_codes.size());
    if (CPartyBookingData* board = SessionSocial().PartyBooking()) board->m_ownEntryWndOpen = 1;
  };
  own.onClose = [](UIWindowMgr&, UIWindow&) {
    if (CPartyBookingData* board = SessionSocial().PartyBooking()) board->m_ownEntryWndOpen = 0;
  };
  mgr.RegisterWindowClass(kWndSeekParty, std::move(own));

  UIWindowClass search = ClassOf<UISerachStoreInfoWnd>(UISerachStoreInfoWnd::kWidth, UISerachStoreInfoWnd::kHeight);
  search.size = [](int sw, int sh, int* w, int* h) { LuaWindowRect(kWndStoreSearch, sw, sh, nullptr, nullptr, w, h); };
  search.place = [](int sw, int sh, int* x, int* y) {
    if (!LuaWindowRect(kWndStoreSearch, sw, sh, x, y, nullptr, nullptr)) PlaceCentred(sw, sh, x, y);
  };
  mgr.RegisterWindowClass(kWndStoreSearch, std::move(search));
}

void InstallPartyFinderHosts() {
  CPartyBookingHost host = CPartyBookingData::GetHost();
  host.listWindowAccepts = [](const CPartyBookingRecord& record) {
    const UISeekPartyListWnd* board = Board();
    return board && board->MatchesFilter(record);
  };
  host.listWindowAlarm = [] {
    if (UISeekPartyListWnd* board = Board()) board->NotifyNewEntry();
  };
  CPartyBookingData::SetHost(host);
}

void ClearPartyFinderHosts() {
  CPartyBookingHost host = CPartyBookingData::GetHost();
  host.listWindowAccepts = nullptr;
  host.listWindowAlarm = nullptr;
  CPartyBookingData::SetHost(host);
}
