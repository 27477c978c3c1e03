#pragma once

class QAction;
class QMenuBar;

namespace tacticon {

class FileCommands;
class GameCommands;
class MainWindow;
class ToolViews;

// The actions of the menu the window turns on and off and renames as the state changes.
struct MainMenuActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* matchAll = nullptr;
};

// Fills the main window's menu bar: File, Edit, View, Options, and Help at the bar's right end,
// each command connected to the window or to its file, game and tool commands. The shortcuts
// live on the window: a dialog takes menu shortcuts only from actions it holds itself.
MainMenuActions CreateMainMenu(QMenuBar* menuBar, MainWindow& window, FileCommands& files,
                               GameCommands& game, ToolViews& tools);

} // namespace tacticon
