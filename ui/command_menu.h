// The menu bar with every command of the game, and the check marks and greying
// of commands by their identifier. Commands without a menu item keep their
// state here all the same, so that asking for it never depends on the menu.
#pragma once

#include <QMenuBar>

#include <functional>
#include <map>

class QAction;

namespace kestrin {

class CommandMenu {
  public:
    // Builds the menu bar; choosing an item calls onCommand with its id.
    CommandMenu(QWidget* parent, std::function<void(int id)> onCommand);

    QMenuBar* Bar() const { return bar_; }

    void SetEnabled(int id, bool enabled);
    void SetChecked(int id, bool checked);
    bool IsEnabled(int id) const;
    bool IsChecked(int id) const;

    // The menu item of a command, or nullptr for the commands without one.
    QAction* ActionOf(int id) const;

  private:
    QMenu* AddMenu(QMenuBar* bar, const char* title);
    void AddItem(QMenu* menu, const char* text, int id, bool checkable = false);

    QMenuBar* bar_;
    std::function<void(int id)> onCommand_;
    std::map<int, QAction*> actions_;
    // The state of commands without a menu item.
    std::map<int, bool> disabled_;
    std::map<int, bool> checked_;
};

}  // namespace kestrin
