#include "ui/command_menu.h"

#include <QAction>
#include <QMenu>

#include <utility>

#include "game/command_ids.h"

namespace kestrin {

CommandMenu::CommandMenu(QWidget* parent, std::function<void(int id)> onCommand)
    : bar_(new QMenuBar(parent)), onCommand_(std::move(onCommand)) {
    QMenu* game = AddMenu(bar_, "游戏(&G)");
    AddItem(game, "新棋局(&N)", kCmdNewGame);
    AddItem(game, "悔棋(&U)", kCmdUndo);
    AddItem(game, "还原(&R)", kCmdRedo);
    game->addSeparator();
    AddItem(game, "读入棋谱(&O)", kCmdOpenRecord);
    AddItem(game, "保存棋谱(&S)", kCmdSaveRecord);
    game->addSeparator();
    AddItem(game, "退  出(&X)", kCmdExit);

    QMenu* settings = AddMenu(bar_, "设置(&O)");
    QMenu* player1 = settings->addMenu(QString::fromUtf8("棋手1"));
    AddItem(player1, "人", kCmdPlayer1Person, true);
    AddItem(player1, "电脑", kCmdPlayer1Computer, true);
    QMenu* player2 = settings->addMenu(QString::fromUtf8("棋手2"));
    AddItem(player2, "人", kCmdPlayer2Person, true);
    AddItem(player2, "电脑", kCmdPlayer2Computer, true);
    QMenu* level = settings->addMenu(QString::fromUtf8("电脑级别"));
    AddItem(level, "入门", kCmdLevel1, true);
    AddItem(level, "初级", kCmdLevel2, true);
    AddItem(level, "中级", kCmdLevel3, true);
    AddItem(level, "高级", kCmdLevel4, true);
    settings->addSeparator();
    AddItem(settings, "音乐(&M)", kCmdMusic, true);

    QMenu* help = AddMenu(bar_, "帮助(&H)");
    AddItem(help, "关于(&A)...", kCmdAbout);
}

QMenu* CommandMenu::AddMenu(QMenuBar* bar, const char* title) {
    return bar->addMenu(QString::fromUtf8(title));
}

void CommandMenu::AddItem(QMenu* menu, const char* text, int id, bool checkable) {
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setCheckable(checkable);
    // Choosing an item must not change its mark by itself: the marks follow
    // the settings, which the command's handler refreshes afterwards.
    QObject::connect(action, &QAction::triggered, bar_, [this, action, id] {
        if (action->isCheckable()) action->setChecked(!action->isChecked());
        onCommand_(id);
    });
    actions_[id] = action;
}

QAction* CommandMenu::ActionOf(int id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CommandMenu::SetEnabled(int id, bool enabled) {
    if (QAction* action = ActionOf(id))
        action->setEnabled(enabled);
    else
        disabled_[id] = !enabled;
}

void CommandMenu::SetChecked(int id, bool checked) {
    if (QAction* action = ActionOf(id))
        action->setChecked(checked);
    else
        checked_[id] = checked;
}

bool CommandMenu::IsEnabled(int id) const {
    if (const QAction* action = ActionOf(id)) return action->isEnabled();
    const auto found = disabled_.find(id);
    return found == disabled_.end() || !found->second;
}

bool CommandMenu::IsChecked(int id) const {
    if (const QAction* action = ActionOf(id)) return action->isChecked();
    const auto found = checked_.find(id);
    return found != checked_.end() && found->second;
}

}  // namespace kestrin
