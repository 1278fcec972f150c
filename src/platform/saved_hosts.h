#pragma once
// What a library's installer changed in the hosts that several libraries
// share, with what stood there before, so that its uninstaller puts back just
// that and leaves what the other libraries set. Each change is listed once, in
// the installer; Restore undoes them all, the last one first. Not an
// operating-system interface: it sits here because every library can see it.

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class SavedHosts {
 public:
  // Sets fields of the host that get answers and set takes: change is called
  // with an editor, edit(&Host::field, value), once for every field it sets.
  // The host is read once and set once; Restore puts back the fields' values
  // from before.
  template <typename Get, typename Set, typename Change>
  void Edit(Get get, Set set, Change change) {
    using Host = std::remove_cvref_t<decltype(get())>;
    Host host = get();
    std::vector<std::function<void(Host&)>> undo;
    auto edit = [&]<typename Field>(Field Host::*field, std::type_identity_t<Field> value) {
      undo.push_back([field, before = std::move(host.*field)](Host& h) mutable { h.*field = std::move(before); });
      host.*field = std::move(value);
    };
    change(edit);
    set(std::move(host));
    m_undo.push_back([get, set, undo = std::move(undo)] {
      Host h = get();
      for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)(h);
      set(std::move(h));
    });
  }

  // The same for a host held in a plain variable.
  template <typename Host, typename Change>
  void Edit(Host& host, Change change) {
    Edit([&host]() -> const Host& { return host; }, [&host](Host h) { host = std::move(h); }, change);
  }

  // Sets the whole host; Restore puts back the whole host from before.
  template <typename Get, typename Set, typename Host>
  void Replace(Get get, Set set, Host host) {
    m_undo.push_back([set, before = std::remove_cvref_t<decltype(get())>(get())]() mutable { set(std::move(before)); });
    set(std::move(host));
  }

  // Undoes every change, the last one first, and forgets them.
  void Restore() {
    std::vector<std::function<void()>> undo = std::move(m_undo);
    m_undo.clear();
    for (auto it = undo.rbegin(); it != undo.rend(); ++it) (*it)();
  }

 private:
  std::vector<std::function<void()>> m_undo;
};
