/*
 * Builds the main window's menu bar and wires each entry to the window or to its file, game and
 * tool commands through AddCommand. It returns the undo, redo and Match All actions so the window
 * can enable and rename them later. The File and Help actions, plus undo and redo, are also added
 * to the window itself, so their shortcuts still work when focus is elsewhere in the dialog. The
 * tool views add their own entries last, into menus that already exist.
 */
#include "ui/MainMenu.h"

#include "ui/FileCommands.h"
#include "ui/GameCommands.h"
#include "ui/MainWindow.h"
#include "ui/RulesTreeView.h"
#include "ui/ToolViews.h"

#include <QMenu>
#include <QMenuBar>

namespace tacticon {

namespace {

// Gives each action an object name so it can be looked up with findChild. The receiver is the
// connection's context, so the connection ends when the receiver is destroyed. The handler may be
// a member pointer or a lambda.
template <typename Receiver, typename Handler>
QAction* AddCommand(QMenu* menu, const QString& text, const QString& objectName, Receiver* receiver,
                    Handler handler) {
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    QObject::connect(action, &QAction::triggered, receiver, handler);
    return action;
}

} // namespace

MainMenuActions CreateMainMenu(QMenuBar* menuBar, MainWindow& window, FileCommands& files,
                               GameCommands& game, ToolViews& tools) {
    MainMenuActions actions;
    MainWindow* w = &window;

    QMenu* file = menuBar->addMenu("&File");
    file->setObjectName("fileMenu");
    AddCommand(file, "&New", "newAction", &files, &FileCommands::New)
        ->setShortcut(QKeySequence::New);
    AddCommand(file, "&Open...", "openAction", &files, &FileCommands::Open)
        ->setShortcut(QKeySequence::Open);
    AddCommand(file, "Open La&yers...", "openLayersAction", &files, &FileCommands::OpenLayers);
    AddCommand(file, "Save &As...", "saveAsAction", &files, &FileCommands::SaveAs);
    file->addSeparator();
    AddCommand(file, "&Launch RA...", "launchAction", &game, &GameCommands::Launch);
    AddCommand(file, "Launch RA &w/ File...", "launchWithFileAction", &game,
               &GameCommands::LaunchWithFile);
    file->addSeparator();
    AddCommand(file, "E&xit", "exitAction", w, &MainWindow::OnExit)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // Takes a snapshot of the File actions as they stand now. Entries that the tools add later are
    // not given to the window.
    window.addActions(file->actions());

    QMenu* edit = menuBar->addMenu("&Edit");
    edit->setObjectName("editMenu");
    actions.undo = AddCommand(edit, "&Undo", "undoAction", w, &MainWindow::OnUndo);
    actions.undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Both start disabled. MainWindow::UpdateUndoActions enables them and adds the step's name
    // once the undo stack has steps.
    actions.undo->setEnabled(false);
    actions.redo = AddCommand(edit, "&Redo", "redoAction", w, &MainWindow::OnRedo);
    actions.redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    actions.redo->setEnabled(false);
    // Only undo and redo from the Edit menu are handed to the window. Match All keeps its place in
    // the menu alone.
    window.addAction(actions.undo);
    window.addAction(actions.redo);
    edit->addSeparator();
    actions.matchAll = AddCommand(edit, "&Match All In Section", "matchAllAction", w,
                                  &MainWindow::OnMatchAllInSection);

    QMenu* view = menuBar->addMenu("&View");
    view->setObjectName("viewMenu");
    // The lambdas capture the window pointer. Passing w as the receiver ties the connection's
    // lifetime to the window.
    AddCommand(view, "&Collapse All", "collapseAllAction", w, [w] { w->Tree()->collapseAll(); });
    AddCommand(view, "&Expand All", "expandAllAction", w, [w] { w->Tree()->expandAll(); });

    QMenu* options = menuBar->addMenu("&Options");
    options->setObjectName("optionsMenu");
    AddCommand(options, "&Program Location...", "programLocationAction", w,
               [w] { w->OnProgramLocation(); });

    // Help sits at the right end of the bar: a bar of its own in the bar's corner.
    auto* helpBar = new QMenuBar(menuBar);
    helpBar->setObjectName("helpMenuBar");
    QMenu* help = helpBar->addMenu("&Help");
    help->setObjectName("helpMenu");
    AddCommand(help, "User's &Guide", "guideAction", w, &MainWindow::OnGuide)
        ->setShortcut(QKeySequence::HelpContents);
    AddCommand(help, "&About", "aboutAction", w, &MainWindow::OnAbout);
    AddCommand(help, "&Splash", "splashAction", w, &MainWindow::OnSplash);
    window.addActions(help->actions());
    menuBar->setCornerWidget(helpBar, Qt::TopRightCorner);
    // Runs last, so the tools' entries come after the built-in ones in File, Edit and View.
    tools.AddCommands(file, edit, view);
    return actions;
}

} // namespace tacticon
