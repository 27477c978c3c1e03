#pragma once

class QLineEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace tacticon {

class EditorPanel;
class LayerBar;
class RulesTreeModel;
class RulesTreeView;
class StatusLine;
class ToolViews;
class UsedByList;

// The main window's widgets, made and laid out in it once: on the left the layer bar, the filter
// box, the tree with the tool panes (the file's text, its problems) below it and the status line;
// on the right the command buttons, the editor panel and the "Used by" list; a splitter between.
// The window connects them and runs the commands.
struct WindowWidgets {
    WindowWidgets(QWidget* window, ToolViews* tools);

    // Tab's way through the window: the tree, the shown editor, the buttons, the "Used by" list,
    // the filter box last (Ctrl+F reaches it from anywhere).
    void SetTabOrder(QWidget* window) const;
    // The first size, in proportion to the font, never larger than the screen; then the size and
    // place the user left the window in, from the last run.
    void SetFirstSize(QWidget* window) const;
    // Keeps the window's size and place for the next run.
    static void KeepGeometry(const QWidget* window);

    RulesTreeModel* model = nullptr;
    RulesTreeView* tree = nullptr;
    QLineEdit* filterEdit = nullptr;
    LayerBar* layerBar = nullptr;
    StatusLine* status = nullptr;
    EditorPanel* panel = nullptr;
    UsedByList* usedBy = nullptr;
    QPushButton* applyButton = nullptr;
    QPushButton* defaultButton = nullptr;
    QPushButton* matchButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QSplitter* splitter = nullptr;

private:
    QWidget* CreateTreeSide(QWidget* window, ToolViews* tools);
    QWidget* CreatePanelSide(QWidget* window);
};

} // namespace tacticon
