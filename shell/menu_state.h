#pragma once

#include <set>

namespace coilrun {

// Which menu items show a check mark and which are greyed. The window draws its menu from
// this; a greyed item cannot be chosen.
class MenuState {
  public:
    MenuState();

    bool IsChecked(int commandId) const { return checked_.count(commandId) != 0; }
    bool IsGreyed(int commandId) const { return greyed_.count(commandId) != 0; }
    void SetChecked(int commandId, bool on);
    void SetGreyed(int commandId, bool on);

    const std::set<int>& Checked() const { return checked_; }
    const std::set<int>& Greyed() const { return greyed_; }

  private:
    std::set<int> checked_;
    std::set<int> greyed_;
};

}  // namespace coilrun
