// Stands in for the ON_COMMAND entries of an MFC message map: a table from
// command or control ids to handler methods, looked up in OnCommand.
//
//   bool MyDialog::OnCommand(int id, int code) {
//     static constexpr CommandEntry<MyDialog> kCommands[] = {{1003, &MyDialog::OnAutoPlay}};
//     return DispatchCommand(this, kCommands, id) || CDialog::OnCommand(id, code);
//   }
#pragma once
#include <cstddef>

namespace orvix {

template <class Owner>
struct CommandEntry {
  int id;
  void (Owner::*handler)();
};

// Calls the handler of `id`; false when the table has none.
template <class Owner, std::size_t N>
bool DispatchCommand(Owner* owner, const CommandEntry<Owner> (&table)[N], int id) {
  for (const CommandEntry<Owner>& entry : table) {
    if (entry.id == id) {
      (owner->*entry.handler)();
      return true;
    }
  }
  return false;
}

}  // namespace orvix
