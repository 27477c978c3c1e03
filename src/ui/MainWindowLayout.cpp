#include "ui/MainWindow.h"

#include "ui/EditorPanel.h"
#include "ui/FieldKeys.h"
#include "ui/QtSettings.h"
#include "ui/RulesFileWatcher.h"
#include "ui/RulesTreeModel.h"
#include "ui/StatusLine.h"
#include "ui/UsedByList.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

// The main window's widgets, menus, keys and first size.

namespace tacticon {

namespace {

// Where the window's size and place are kept between runs.
constexpr const char* kWindowSection = "Window";
constexpr const char* kGeometryKey = "geometry";

} // namespace

void MainWindow::CreateMenu(QMenuBar* menuBar) {
    const auto add = [this](QMenu* menu, const QString& text, const QString& objectName,
                            void (MainWindow::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(objectName);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = menuBar->addMenu("&File");
    file->setObjectName("fileMenu");
    add(file, "&New", "newAction", &MainWindow::OnFileNew)->setShortcut(QKeySequence::New);
    add(file, "&Open...", "openAction", &MainWindow::OnFileOpen)->setShortcut(QKeySequence::Open);
    add(file, "Open La&yers...", "openLayersAction", &MainWindow::OnFileOpenLayers);
    add(file, "Save &As...", "saveAsAction", &MainWindow::OnFileSaveAs);
    file->addSeparator();
    add(file, "&Launch RA...", "launchAction", &MainWindow::OnLaunchRA);
    add(file, "Launch RA &w/ File...", "launchWithFileAction", &MainWindow::OnLaunchRAWithFile);
    file->addSeparator();
    add(file, "E&xit", "exitAction", &MainWindow::OnExit)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    // A dialog's window takes menu shortcuts only from actions it holds itself.
    addActions(file->actions());

    QMenu* edit = menuBar->addMenu("&Edit");
    edit->setObjectName("editMenu");
    m_undoAction = add(edit, "&Undo", "undoAction", &MainWindow::OnUndo);
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_undoAction->setEnabled(false);
    m_redoAction = add(edit, "&Redo", "redoAction", &MainWindow::OnRedo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_redoAction->setEnabled(false);
    // The menu bar of a dialog is not a main window's: its actions' shortcuts live on the window.
    addAction(m_undoAction);
    addAction(m_redoAction);
    edit->addSeparator();
    m_matchAllAction =
        add(edit, "&Match All In Section", "matchAllAction", &MainWindow::OnMatchAllInSection);

    QMenu* view = menuBar->addMenu("&View");
    view->setObjectName("viewMenu");
    QAction* collapse = view->addAction("&Collapse All");
    collapse->setObjectName("collapseAllAction");
    connect(collapse, &QAction::triggered, this, [this] { m_tree->collapseAll(); });
    QAction* expandAll = view->addAction("&Expand All");
    expandAll->setObjectName("expandAllAction");
    connect(expandAll, &QAction::triggered, this, [this] { m_tree->expandAll(); });

    QMenu* options = menuBar->addMenu("&Options");
    options->setObjectName("optionsMenu");
    QAction* programLocation = options->addAction("&Program Location...");
    programLocation->setObjectName("programLocationAction");
    connect(programLocation, &QAction::triggered, this, [this] { OnProgramLocation(); });

    // Help sits at the right end of the bar: a bar of its own in the bar's corner.
    auto* helpBar = new QMenuBar(menuBar);
    helpBar->setObjectName("helpMenuBar");
    QMenu* help = helpBar->addMenu("&Help");
    help->setObjectName("helpMenu");
    add(help, "User's &Guide", "guideAction", &MainWindow::OnGuide)
        ->setShortcut(QKeySequence::HelpContents);
    add(help, "&About", "aboutAction", &MainWindow::OnAbout);
    add(help, "&Splash", "splashAction", &MainWindow::OnSplash);
    addActions(help->actions());
    menuBar->setCornerWidget(helpBar, Qt::TopRightCorner);
    m_tools->AddCommands(file, edit, view);
}

QWidget* MainWindow::CreateTreeSide() {
    auto* side = new QWidget(this);
    side->setObjectName("treeSide");
    m_model = new RulesTreeModel(this);
    m_tree = new RulesTreeView(m_model, side);
    m_filterEdit = new QLineEdit(side);
    m_filterEdit->setObjectName("filterLineEdit");
    m_filterEdit->setPlaceholderText("Filter (Ctrl+F)");
    m_filterEdit->setClearButtonEnabled(true);
    m_status = new StatusLine(side);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(CreateLayerBar(side));
    layout->addWidget(m_filterEdit);
    // The file's text and its problems below the tree, when chosen in View.
    auto* treeAndPanes = new QSplitter(Qt::Vertical, side);
    treeAndPanes->setObjectName("treeSplitter");
    treeAndPanes->addWidget(m_tree);
    treeAndPanes->addWidget(m_tools->CreatePanes(treeAndPanes));
    treeAndPanes->setStretchFactor(0, 3);
    treeAndPanes->setStretchFactor(1, 2);
    layout->addWidget(treeAndPanes, 1);
    layout->addWidget(m_status);
    m_tree->SetFilterBox(m_filterEdit);
    return side;
}

QWidget* MainWindow::CreatePanelSide() {
    auto* side = new QWidget(this);
    side->setObjectName("panelSide");

    // The commands on the selected key first, in the order Tab takes them, then the two that end
    // the window. OK is the default button, or Apply while an edit is pending (ShowPendingState);
    // a button with the focus never takes that part, so Enter means the same everywhere.
    auto* buttons = new QHBoxLayout;
    const auto addButton = [side, buttons](const QString& text, const QString& objectName) {
        auto* button = new QPushButton(text, side);
        button->setObjectName(objectName);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    m_btnApply = addButton("&Apply", "applyButton");
    m_btnDefault = addButton("&Default", "defaultButton");
    m_btnMatch = addButton("&Match All In Section", "matchAllButton");
    buttons->addStretch();
    m_btnOK = addButton("OK", "okButton");
    m_btnCancel = addButton("Cancel", "cancelButton");
    m_btnOK->setDefault(true);

    m_panel = new EditorPanel(side);
    m_usedBy = new UsedByList(side);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(m_panel);
    layout->addWidget(m_usedBy);
    layout->addStretch(1);
    return side;
}

void MainWindow::ConnectGestures() {
    // The selection, not the focus cursor: a tree that takes the focus moves its cursor to the
    // first node without selecting it, and that is no choice of the user's.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const QModelIndexList chosen = m_tree->selectionModel()->selectedIndexes();
        if (!chosen.isEmpty())
            OnSelectionMoved(chosen.front());
    });
    connect(m_btnOK, &QPushButton::clicked, this, &MainWindow::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &MainWindow::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &MainWindow::OnApply);
    connect(m_btnDefault, &QPushButton::clicked, this, &MainWindow::OnDefault);
    connect(m_btnMatch, &QPushButton::clicked, this, &MainWindow::OnMatchAllInSection);
    connect(m_usedBy, &UsedByList::NodeChosen, this, &MainWindow::SelectNode);
    connect(m_watcher, &RulesFileWatcher::ChangedElsewhere, this,
            &MainWindow::OnRulesFileChangedElsewhere);
    connect(m_watcher, &RulesFileWatcher::Removed, this, &MainWindow::OnRulesFileRemoved);
    connect(m_panel, &EditorPanel::Tracked, this, &MainWindow::AfterTracking);
    connect(m_panel, &EditorPanel::Edited, this, &MainWindow::ShowPendingState);
    // An edit not applied is settled before the tree moves away from its key.
    m_tree->SetMoveGate([this] { return SettlePendingEdit(); });

    // Enter in a field applies its value and never closes the window; Ctrl+Enter is OK and
    // Ctrl+S is Apply wherever the focus is.
    auto* keys = new FieldKeys(this);
    for (QWidget* field : m_panel->Fields())
        keys->Watch(field);
    connect(keys, &FieldKeys::ApplyPressed, this, [this] {
        if (m_editor == nullptr)
            return;
        UpdateData(true);
        if (m_editor->HasPendingEdit())
            OnApply();
    });
    connect(keys, &FieldKeys::OkPressed, this, &MainWindow::OnOK);
    for (const QKeySequence& keysOfOk :
         {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* ok = new QShortcut(keysOfOk, this);
        connect(ok, &QShortcut::activated, this, &MainWindow::OnOK);
    }
    auto* apply = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    connect(apply, &QShortcut::activated, this, [this] {
        if (m_btnApply->isEnabled())
            OnApply();
    });
}

void MainWindow::SetTabOrder() {
    // The filter box comes last: Ctrl+F reaches it from anywhere.
    QList<QWidget*> chain = {m_tree};
    chain += m_panel->Fields();
    chain += {m_btnApply, m_btnDefault, m_btnMatch, m_btnOK, m_btnCancel};
    if (auto* usedBy = m_usedBy->findChild<QListWidget*>())
        chain.append(usedBy);
    chain.append(m_filterEdit);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        setTabOrder(chain[i], chain[i + 1]);
}

void MainWindow::SetFirstSize() {
    // The first size keeps the proportions of a 372 by 260 dialog-unit window whose tree takes
    // 193 units of the width, in units of the font the window uses (a quarter of the average
    // character width across, an eighth of the line height down). The panel is never narrower
    // than its buttons and editors need: the window grows for them, and the tree keeps its share.
    const QFontMetrics metrics = fontMetrics();
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    const int treeWidth = static_cast<int>(193 * unitX * 1.25);
    const int panelWidth = std::max(static_cast<int>(179 * unitX * 1.25),
                                    m_splitter->widget(1)->minimumSizeHint().width());
    const int height = static_cast<int>(260 * unitY * 1.25);
    QSize size(treeWidth + panelWidth + m_splitter->handleWidth(), height);
    // Never larger than the screen it opens on (a large font or scale factor on a small screen).
    if (const QScreen* shown = screen()) {
        const QSize room = shown->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room);
    }
    resize(size);
    m_splitter->setSizes({size.width() * treeWidth / (treeWidth + panelWidth),
                          size.width() * panelWidth / (treeWidth + panelWidth)});
    // The size and place the user left the window in, from the last run.
    const std::string geometry = QtSettings().Read(kWindowSection, kGeometryKey, {});
    if (!geometry.empty())
        restoreGeometry(QByteArray::fromBase64(QByteArray::fromStdString(geometry)));
}

void MainWindow::done(int result) {
    QtSettings().Write(kWindowSection, kGeometryKey, saveGeometry().toBase64().toStdString());
    QDialog::done(result);
}

} // namespace tacticon
