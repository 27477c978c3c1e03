/*
 * The main editing window. It shows a tree of the rules file's sections and keys beside a panel
 * whose stacked page matches the selected key's editor kind. RenderPanel and UpdateData(false)
 * push the Editor core's PanelState into the widgets with m_bPushing set, while gestures and
 * UpdateData(true) hand values back to the core. Every write to the file goes through
 * RecordedEdit, which first takes in changes by other programs, then records an undo step and
 * remembers the file's bytes so the watcher can tell this window's own writes from another
 * program's. OnInitDialog (run by DoModal) must succeed before editing: it finds the file, and
 * BuildTree creates the editor, insight and model bindings that most handlers test for.
 */
#include "ui/CTacticonDlg.h"

#include "core/editor/FactoryRules.h"
#include "core/editor/ValueForms.h"
#include "core/insight/LabelRefresh.h"
#include "core/rulesfile/AtomicFile.h"
#include "core/rulesfile/Profile.h"
#include "core/shell/ProgramLocation.h"
#include "core/shell/StartupSearch.h"
#include "ui/CAboutDlg.h"
#include "ui/CProgramLocationDlg.h"
#include "ui/CSplashDlg.h"
#include "ui/DialogSeam.h"
#include "ui/Launcher.h"
#include "ui/NativePath.h"
#include "ui/PictureSource.h"
#include "ui/QtSettings.h"
#include "ui/RulesTreeModel.h"
#include "ui/UpDownEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace tacticon {

namespace {

// Paths go to the file system as the bytes it names them by (NativePath.h); the rules file's text
// is 8-bit, and Latin-1 carries every byte of it to a character and back unchanged.
std::string ToPath(const QString& path) {
    return NativeFromPath(path);
}

QString FromPath(const std::string& path) {
    return PathFromNative(path);
}

// The rules file's path made absolute against the current folder. Program Location changes the
// current folder, and a relative path would then name another file for every later edit.
QString AbsoluteRulesPath(const QString& path) {
    // Empty and absolute paths pass unchanged. On Windows, a relative "mods/rules.ini" with the
    // current folder "C:\work" becomes "C:\work\mods\rules.ini", its slashes turned into native
    // separators.
    if (path.isEmpty() || !QDir::isRelativePath(path))
        return path;
    std::string folder = NativeCurrentFolder();
    // A separator is added only when the folder lacks one, so a root folder that already ends in
    // it gets no second one.
    if (folder.empty() || folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return FromPath(folder) + QDir::toNativeSeparators(path);
}

// Existence is judged on the native bytes of the path through the core's StampOf, as the core's
// own reads and writes see the file.
bool RulesFileExists(const QString& path) {
    return StampOf(ToPath(path)).exists;
}

QString FromText(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToText(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// The order of `texts` is kept: the rows of the combos and the list must line up with the core's
// choice indexes, which SelectChoice and the multi-selection rows refer to.
QStringList FromTexts(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts)
        list.append(FromText(text));
    return list;
}

void SetTextIfChanged(QLineEdit* edit, const QString& text) {
    // Setting the same text would move the caret and drop the undo history.
    if (edit->text() != text)
        edit->setText(text);
}

// The length limits of the power-up fields bound typing only: a longer value from the file is
// shown whole, as the limit never cuts what is already there.
void SetLimitedText(QLineEdit* edit, const QString& text, int limit) {
    // Example: with limit 3 and the file's text "1000", the maximum length becomes 4, so all four
    // characters stay. The next push of a shorter text sets the limit back to 3.
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    SetTextIfChanged(edit, text);
}

// A combo's push: the entry `index` (the core's choice) when there is one, else the first entry
// that begins with the text (letters in any case), else the text alone in the edit field.
void PushCombo(QComboBox* combo, const QString& text, int index) {
    // Without the core's index, the text picks an entry by its beginning: "heal" selects an entry
    // "Heal Base", since this match ignores letter case.
    if (index < 0 && !text.isEmpty())
        index = combo->findText(text, Qt::MatchStartsWith);
    // An index of -1 leaves no entry current, and setEditText then puts the bare text in the edit
    // field.
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
}

// The text a combo gives back: what the panel holds when the user left the combo as it was
// pushed (an entry shown for a value the file writes shorter), else the combo's own text.
std::string PullCombo(const QComboBox* combo, const std::string& panelValue) {
    // "pushedText" is stamped by UpdateData(false) after each push and cleared when the user
    // types. Equal texts mean the combo was left as pushed, so the panel's own value goes back
    // rather than the longer entry shown for it.
    const QString shown = combo->currentText();
    if (shown == combo->property("pushedText").toString())
        return panelValue;
    return ToText(shown);
}

QLabel* MakeLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

// Built without a parent: the stacked widget takes it over when the page is added.
QWidget* MakePage(const QString& objectName) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    return page;
}

// Shared by New, Open and Save As, which all suggest files ending in ".ini".
constexpr const char* kRulesFilter = "Rules Files (*.ini);;All Files (*)";

} // namespace

// Builds the menus, the tree side and the panel, then connects them. m_valueCheck is made from the
// same catalogue that the editor and insight later use. No editor exists yet, so the closing
// RenderPanel draws the start panel.
CTacticonDlg::CTacticonDlg(QWidget* parent, const Catalogue& catalogue)
    : QDialog(parent), m_catalogue(catalogue), m_valueCheck(catalogue) {
    setObjectName("tacticonDialog");
    setWindowTitle("Tacticon");
    setWindowIcon(ApplicationIcon());
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setSizeGripEnabled(true);
    // Appended to the game folder to form m_strGameRulesPath, the file the game itself reads.
    m_strRulesName = FromPath(RulesName());

    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("mainMenuBar");
    CreateMenu(menuBar);

    // The model starts without a tree; BuildTree gives it the editor's tree and the insight's
    // marks.
    m_model = new RulesTreeModel(this);
    m_tree = new QTreeView(this);
    m_tree->setObjectName("rulesTreeView");
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setAnimated(false);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    // Labels are never edited in place: values change only through the panel.
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column takes its contents' width instead of the view's, so long labels are not cut to
    // fit.
    m_tree->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tree->header()->setStretchLastSection(false);

    auto* treeSide = new QWidget(this);
    treeSide->setObjectName("treeSide");
    m_filterEdit = new QLineEdit(treeSide);
    m_filterEdit->setObjectName("filterLineEdit");
    m_filterEdit->setPlaceholderText("Filter (Ctrl+F)");
    m_filterEdit->setClearButtonEnabled(true);
    // Hidden until BuildTree or the watcher has something to report about the file.
    m_statusLabel = MakeLabel({}, "statusLabel", treeSide);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->hide();
    auto* treeLayout = new QVBoxLayout(treeSide);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    treeLayout->addWidget(m_filterEdit);
    treeLayout->addWidget(m_tree, 1);
    treeLayout->addWidget(m_statusLabel);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName("mainSplitter");
    // Neither side can be dragged down to nothing; the first split is set in SetFirstSize.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(treeSide);
    m_splitter->addWidget(CreatePanel());
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(m_splitter);

    // Paths are added in WatchRulesFile once a rules file is known.
    m_watcher = new QFileSystemWatcher(this);

    // ConnectGestures needs every widget built above, and SetFirstSize needs the splitter, so both
    // come after the panel exists.
    ConnectGestures();
    SetFirstSize();
    RenderPanel();
}

CTacticonDlg::~CTacticonDlg() = default;

void CTacticonDlg::CreateMenu(QMenuBar* menuBar) {
    // Connects a menu entry to a member handler and gives back the action, so the Edit menu can
    // keep Undo, Redo and Match All for later enabling.
    const auto add = [this](QMenu* menu, const QString& text, const QString& objectName,
                            void (CTacticonDlg::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(objectName);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    QMenu* file = menuBar->addMenu("&File");
    file->setObjectName("fileMenu");
    add(file, "&New", "newAction", &CTacticonDlg::OnFileNew);
    add(file, "Open", "openAction", &CTacticonDlg::OnFileOpen);
    add(file, "Save &As...", "saveAsAction", &CTacticonDlg::OnFileSaveAs);
    file->addSeparator();
    add(file, "&Launch RA...", "launchAction", &CTacticonDlg::OnLaunchRA);
    add(file, "Launch RA w/ File...", "launchWithFileAction", &CTacticonDlg::OnLaunchRAWithFile);
    file->addSeparator();
    add(file, "E&xit", "exitAction", &CTacticonDlg::OnExit);

    QMenu* edit = menuBar->addMenu("&Edit");
    edit->setObjectName("editMenu");
    // Undo and Redo start disabled; UpdateUndoActions enables them and names the step once the
    // stack has one.
    m_undoAction = add(edit, "&Undo", "undoAction", &CTacticonDlg::OnUndo);
    m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_undoAction->setEnabled(false);
    m_redoAction = add(edit, "&Redo", "redoAction", &CTacticonDlg::OnRedo);
    m_redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    m_redoAction->setEnabled(false);
    // The menu bar of a dialog is not a main window's: its actions' shortcuts live on the window.
    addAction(m_undoAction);
    addAction(m_redoAction);
    edit->addSeparator();
    m_matchAllAction =
        add(edit, "&Match All In Section", "matchAllAction", &CTacticonDlg::OnMatchAllInSection);

    QMenu* options = menuBar->addMenu("&Options");
    options->setObjectName("optionsMenu");
    QAction* programLocation = options->addAction("&Program Location...");
    programLocation->setObjectName("programLocationAction");
    // A lambda rather than the add helper, because OnProgramLocation returns a bool and the helper
    // takes only handlers returning void.
    connect(programLocation, &QAction::triggered, this, [this] { OnProgramLocation(); });

    // Help sits at the right end of the bar: a bar of its own in the bar's corner.
    auto* helpBar = new QMenuBar(menuBar);
    helpBar->setObjectName("helpMenuBar");
    QMenu* help = helpBar->addMenu("&Help");
    help->setObjectName("helpMenu");
    add(help, "&About", "aboutAction", &CTacticonDlg::OnAbout);
    add(help, "&Splash", "splashAction", &CTacticonDlg::OnSplash);
    menuBar->setCornerWidget(helpBar, Qt::TopRightCorner);
}

QWidget* CTacticonDlg::CreatePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("editorPanel");

    // OK is the default button, so Enter in the panel presses it. The other buttons have
    // auto-default turned off, so focusing one does not take Enter over; eventFilter routes Enter
    // from the filter box and the "Used by" list elsewhere.
    m_btnOK = new QPushButton("OK", panel);
    m_btnOK->setObjectName("okButton");
    m_btnOK->setDefault(true);
    m_btnCancel = new QPushButton("Cancel", panel);
    m_btnCancel->setObjectName("cancelButton");
    m_btnCancel->setAutoDefault(false);
    m_btnDefault = new QPushButton("Default", panel);
    m_btnDefault->setObjectName("defaultButton");
    m_btnDefault->setAutoDefault(false);
    m_btnApply = new QPushButton("Apply", panel);
    m_btnApply->setObjectName("applyButton");
    m_btnApply->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {m_btnOK, m_btnCancel, m_btnDefault, m_btnApply})
        buttons->addWidget(button);
    buttons->addStretch();

    m_pathLabel = MakeLabel("Path", "pathLabel", panel);
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont pathFont = m_pathLabel->font();
    pathFont.setBold(true);
    m_pathLabel->setFont(pathFont);

    auto* rule = new QFrame(panel);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // The empty page is added first and is current at start; RenderPanel chooses pages by widget,
    // not by their order here.
    m_editorStack = new QStackedWidget(panel);
    m_editorStack->setObjectName("editorStackedWidget");
    m_emptyPage = MakePage("emptyPage");
    m_editorStack->addWidget(m_emptyPage);
    m_editorStack->addWidget(CreateNumberPage());
    m_editorStack->addWidget(CreateCheckPage());
    m_editorStack->addWidget(CreatePercentPage());
    m_editorStack->addWidget(CreatePowerupPage());
    m_editorStack->addWidget(CreateVersesPage());
    m_editorStack->addWidget(CreateChoicePage());
    m_editorStack->addWidget(CreateMultiChoicePage());

    m_defaultCaptionLabel = MakeLabel("Default:", "defaultCaptionLabel", panel);
    m_defaultLabel = MakeLabel({}, "defaultLabel", panel);
    m_defaultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_defaultLabel->setWordWrap(true);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(m_defaultCaptionLabel);
    defaults->addWidget(m_defaultLabel, 1);

    m_descriptionLabel = MakeLabel({}, "descriptionLabel", panel);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_descriptionLabel->setTextFormat(Qt::PlainText);

    m_pictureLabel = MakeLabel({}, "pictureLabel", panel);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->hide();

    m_usedByCaptionLabel = MakeLabel("Used by:", "usedByCaptionLabel", panel);
    m_usedByList = new QListWidget(panel);
    m_usedByList->setObjectName("usedByListWidget");
    m_usedByList->setUniformItemSizes(true);
    // At most eight lines tall, so a key used by many items does not push the rest of the panel
    // away.
    m_usedByList->setMaximumHeight(m_usedByList->fontMetrics().height() * 8);
    // Shown only when RenderUsedBy finds users of the selected key.
    m_usedByCaptionLabel->hide();
    m_usedByList->hide();

    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(m_pathLabel);
    layout->addWidget(rule);
    layout->addWidget(m_editorStack);
    layout->addLayout(defaults);
    layout->addSpacing(6);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_pictureLabel);
    layout->addWidget(m_usedByCaptionLabel);
    layout->addWidget(m_usedByList);
    // The stretch takes the spare height, so the panel stays packed at the top of its side.
    layout->addStretch(1);
    return panel;
}

QWidget* CTacticonDlg::CreateNumberPage() {
    m_numberPage = MakePage("numberPage");
    m_numberSpin = new UpDownEdit(m_numberPage);
    m_numberSpin->setObjectName("numberSpinBox");
    m_numberSpin->Edit()->setObjectName("numberLineEdit");
    auto* layout = new QHBoxLayout(m_numberPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_numberSpin);
    layout->addStretch();
    return m_numberPage;
}

QWidget* CTacticonDlg::CreateCheckPage() {
    m_checkPage = MakePage("checkPage");
    m_checkBox = new QCheckBox("Setup", m_checkPage);
    m_checkBox->setObjectName("valueCheckBox");
    auto* layout = new QHBoxLayout(m_checkPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_checkBox);
    layout->addStretch();
    return m_checkPage;
}

QWidget* CTacticonDlg::CreatePercentPage() {
    m_percentPage = MakePage("percentPage");
    m_percentSlider = new QSlider(Qt::Horizontal, m_percentPage);
    m_percentSlider->setObjectName("percentSlider");
    // A whole-number percent from 0 to 100, moving by tens on a page step.
    m_percentSlider->setRange(0, 100);
    m_percentSlider->setPageStep(10);
    m_percentSlider->setTickInterval(10);
    m_percentSlider->setTickPosition(QSlider::TicksBelow);
    m_percentLabel = MakeLabel("0%", "percentLabel", m_percentPage);
    m_percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for "0000%", so the read-out does not jump as the number of digits changes.
    m_percentLabel->setMinimumWidth(m_percentLabel->fontMetrics().horizontalAdvance("0000%"));
    QFont readout = m_percentLabel->font();
    readout.setBold(true);
    m_percentLabel->setFont(readout);

    auto* layout = new QGridLayout(m_percentPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setVerticalSpacing(0);
    // The slider spans the first three columns and the read-out sits in the fourth. Below, the 0%,
    // 50% and 100% captions fill the three equal columns under the slider.
    layout->addWidget(m_percentSlider, 0, 0, 1, 3);
    layout->addWidget(m_percentLabel, 0, 3);
    layout->addWidget(MakeLabel("0%", "percentLowLabel", m_percentPage), 1, 0, Qt::AlignLeft);
    layout->addWidget(MakeLabel("50%", "percentMiddleLabel", m_percentPage), 1, 1,
                      Qt::AlignHCenter);
    layout->addWidget(MakeLabel("100%", "percentHighLabel", m_percentPage), 1, 2, Qt::AlignRight);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    layout->setColumnStretch(2, 1);
    layout->setColumnMinimumWidth(3, m_percentLabel->minimumWidth());
    return m_percentPage;
}

QWidget* CTacticonDlg::CreatePowerupPage() {
    m_powerupPage = MakePage("powerupPage");
    m_chanceSpin = new UpDownEdit(m_powerupPage);
    m_chanceSpin->setObjectName("chanceSpinBox");
    m_chanceSpin->Edit()->setObjectName("chanceLineEdit");
    // Typing is bounded at three characters, but SetLimitedText raises the bound for a longer
    // value from the file.
    m_chanceSpin->Edit()->setMaxLength(3);
    m_animationCombo = new QComboBox(m_powerupPage);
    m_animationCombo->setObjectName("animationComboBox");
    m_animationCombo->setEditable(true);
    // Typed text is never added as an entry: the entries come only from the core's choices in
    // RenderPanel.
    m_animationCombo->setInsertPolicy(QComboBox::NoInsert);
    m_animationCombo->setMinimumContentsLength(10);
    m_optionCaptionLabel = MakeLabel("Option", "optionCaptionLabel", m_powerupPage);
    m_optionEdit = new QLineEdit(m_powerupPage);
    m_optionEdit->setObjectName("optionLineEdit");
    // Six characters, and wide enough for about seven digits plus the frame.
    m_optionEdit->setMaxLength(6);
    m_optionEdit->setMaximumWidth(m_optionEdit->fontMetrics().horizontalAdvance("0000000") + 16);

    auto* layout = new QGridLayout(m_powerupPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(MakeLabel("Chance", "chanceCaptionLabel", m_powerupPage), 0, 0);
    layout->addWidget(m_chanceSpin, 0, 1, Qt::AlignLeft);
    layout->addWidget(MakeLabel("Animation", "animationCaptionLabel", m_powerupPage), 1, 0);
    layout->addWidget(m_animationCombo, 1, 1, Qt::AlignLeft);
    layout->addWidget(m_optionCaptionLabel, 2, 0);
    layout->addWidget(m_optionEdit, 2, 1, Qt::AlignLeft);
    layout->setColumnStretch(1, 1);
    return m_powerupPage;
}

QWidget* CTacticonDlg::CreateVersesPage() {
    m_versesPage = MakePage("versesPage");
    // The fixed order of the five armours is the index 0 to 4 used by MoveVersesSlider,
    // VersesReadout and versesPositions.
    static constexpr const char* kArmours[5] = {"None", "Wood", "Light", "Heavy", "Concrete"};
    auto* layout = new QGridLayout(m_versesPage);
    layout->setContentsMargins(0, 4, 0, 4);
    // Both captions share the cell left of the sliders, one at its top and one at its bottom,
    // marking the two ends of the vertical sliders.
    layout->addWidget(MakeLabel("100%", "versesHighLabel", m_versesPage), 1, 0,
                      Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(MakeLabel("0%", "versesLowLabel", m_versesPage), 1, 0,
                      Qt::AlignRight | Qt::AlignBottom);
    const int readoutWidth = m_versesPage->fontMetrics().horizontalAdvance("0000%") + 12;
    for (int i = 0; i < 5; ++i) {
        const QString armour = kArmours[i];
        auto* caption = MakeLabel(armour, "verses" + armour + "Label", m_versesPage);
        caption->setAlignment(Qt::AlignHCenter);
        auto* slider = new QSlider(Qt::Vertical, m_versesPage);
        slider->setObjectName("verses" + armour + "Slider");
        slider->setRange(0, 100);
        slider->setPageStep(10);
        slider->setTickInterval(10);
        slider->setTickPosition(QSlider::TicksBothSides);
        slider->setMinimumHeight(120);
        // Read-only and never focused: a value changes only through its slider, and the text shown
        // is what the core writes back.
        auto* readout = new QLineEdit(m_versesPage);
        readout->setObjectName("verses" + armour + "LineEdit");
        readout->setReadOnly(true);
        readout->setAlignment(Qt::AlignHCenter);
        readout->setFixedWidth(readoutWidth);
        readout->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(caption, 0, i + 1, Qt::AlignHCenter);
        layout->addWidget(slider, 1, i + 1, Qt::AlignHCenter);
        layout->addWidget(readout, 2, i + 1, Qt::AlignHCenter);
        // Stored by the same index as kArmours, which the tracking lambdas and UpdateData rely on.
        m_versesSliders[static_cast<std::size_t>(i)] = slider;
        m_versesEdits[static_cast<std::size_t>(i)] = readout;
    }
    // The stretch after the last armour keeps the columns packed to the left.
    layout->setColumnStretch(6, 1);
    return m_versesPage;
}

QWidget* CTacticonDlg::CreateChoicePage() {
    m_choicePage = MakePage("choicePage");
    m_choiceCombo = new QComboBox(m_choicePage);
    m_choiceCombo->setObjectName("choiceComboBox");
    m_choiceCombo->setEditable(true);
    m_choiceCombo->setInsertPolicy(QComboBox::NoInsert);
    m_choiceCombo->setMaxVisibleItems(20);
    m_choiceCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_choiceCombo->setMinimumContentsLength(16);
    // The dialog's initial data, replaced by the first selection like every list of the panel.
    m_choiceCombo->addItems({"Armour", "Heal Base"});
    auto* layout = new QHBoxLayout(m_choicePage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_choiceCombo, 1);
    return m_choicePage;
}

QWidget* CTacticonDlg::CreateMultiChoicePage() {
    m_multiChoicePage = MakePage("multiChoicePage");
    m_multiList = new QListWidget(m_multiChoicePage);
    m_multiList->setObjectName("multiChoiceListWidget");
    // A click toggles an entry, as in a list of several selectable entries.
    m_multiList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_multiList->setUniformItemSizes(true);
    m_multiList->setMinimumHeight(m_multiList->fontMetrics().height() * 10);
    auto* layout = new QHBoxLayout(m_multiChoicePage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_multiList, 1);
    return m_multiChoicePage;
}

void CTacticonDlg::ConnectGestures() {
    // The selection, not the focus cursor: a tree that takes the focus moves its cursor to the
    // first node without selecting it, and that is no choice of the user's.
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // With single selection, the first selected index is the one chosen row; an emptied
        // selection is ignored.
        const QModelIndexList chosen = m_tree->selectionModel()->selectedIndexes();
        if (!chosen.isEmpty())
            OnTreeSelChanged(chosen.front());
    });
    // Cancel closes without applying; reject leaves a value not yet applied in the panel.
    connect(m_btnOK, &QPushButton::clicked, this, &CTacticonDlg::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CTacticonDlg::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &CTacticonDlg::OnApply);
    connect(m_btnDefault, &QPushButton::clicked, this, &CTacticonDlg::OnDefault);

    connect(m_filterEdit, &QLineEdit::textChanged, this, &CTacticonDlg::OnFilterChanged);
    auto* find = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    connect(find, &QShortcut::activated, this, [this] {
        m_filterEdit->setFocus(Qt::ShortcutFocusReason);
        m_filterEdit->selectAll();
    });
    // Both watched widgets pass Enter to eventFilter, where it gets its own meaning instead of
    // pressing OK.
    m_filterEdit->installEventFilter(this);
    m_usedByList->installEventFilter(this);
    connect(m_usedByList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { SelectNode(item->data(Qt::UserRole).toInt()); });
    const auto queueRefresh = [this] {
        // A writer may replace the file in several steps: read it once they are done.
        if (m_bRefreshQueued)
            return;
        // The flag turns a burst of notices within 50 ms into one read; OnRulesFileChanged clears
        // it when it runs.
        m_bRefreshQueued = true;
        QTimer::singleShot(50, this, &CTacticonDlg::OnRulesFileChanged);
    };
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, queueRefresh);
    // The folder tells of a file put back after a writer removed it for a moment.
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this, queueRefresh] {
        // A replaced file has dropped out of the watch list. The refresh is queued only once a
        // file is back at the path, so a brief absence is not read as a removal.
        if (!m_watcher->files().contains(m_strRulesPath) && RulesFileExists(m_strRulesPath))
            queueRefresh();
    });

    // Typing reaches the core as it happens, so a push after a slider or arrow move keeps it.
    connect(m_numberSpin->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        // Each handler checks m_bPushing, so a value the panel is being given is not sent back to
        // the core as if the user had made it.
        if (!m_bPushing)
            m_editor->SetNumberText(ToText(text));
    });
    // A step changes the value in the core, which may rewrite the text; AfterTracking pushes the
    // result back into the edit.
    connect(m_numberSpin, &UpDownEdit::stepped, this, [this](int position) {
        m_editor->StepNumber(position);
        AfterTracking();
    });
    connect(m_checkBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_bPushing)
            m_editor->SetCheck(checked);
    });
    // Every gesture on a slider is tracked, also one that leaves the thumb where it was (End at
    // the end, a page step at the limit): the read-out then shows the thumb's value again.
    const auto trackSlider = [this](QSlider* slider, std::function<void(int)> move) {
        const auto track = [this, move](int position) {
            if (m_bPushing)
                return;
            move(position);
            AfterTracking();
        };
        connect(slider, &QSlider::valueChanged, this, track);
        connect(slider, &QSlider::actionTriggered, this,
                [slider, track](int) { track(slider->sliderPosition()); });
        connect(slider, &QSlider::sliderReleased, this,
                [slider, track] { track(slider->sliderPosition()); });
    };
    trackSlider(m_percentSlider, [this](int position) { m_editor->MovePercentSlider(position); });
    // The armour index is captured by value, so each slider reports its own column to
    // MoveVersesSlider.
    for (int i = 0; i < 5; ++i) {
        trackSlider(m_versesSliders[static_cast<std::size_t>(i)],
                    [this, i](int position) { m_editor->MoveVersesSlider(i, position); });
    }
    connect(m_chanceSpin->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_bPushing)
            m_editor->SetChanceText(ToText(text));
    });
    connect(m_chanceSpin, &UpDownEdit::stepped, this, [this](int position) {
        m_editor->StepChance(position);
        AfterTracking();
    });
    connect(m_animationCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) {
                if (m_bPushing)
                    return;
                // Clearing the stamp marks the combo as typed over, so PullCombo takes the combo's
                // text from now on.
                m_animationCombo->setProperty("pushedText", QVariant());
                m_editor->SetAnimationText(ToText(text));
            });
    // activated comes only from the user's choice of an entry; the animation is sent as the
    // entry's text, not its index.
    connect(m_animationCombo, &QComboBox::activated, this, [this](int index) {
        if (!m_bPushing && index >= 0)
            m_editor->SetAnimationText(ToText(m_animationCombo->itemText(index)));
    });
    connect(m_optionEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_bPushing)
            m_editor->SetOptionText(ToText(text));
    });
    connect(m_choiceCombo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_bPushing)
            return;
        // Typed over: what the combo shows is the answer, even an entry completed from the typing.
        m_choiceCombo->setProperty("pushedText", QVariant());
        m_editor->SetChoiceText(ToText(text));
    });
    connect(m_choiceCombo, &QComboBox::activated, this, [this](int index) {
        if (!m_bPushing && index >= 0)
            m_editor->SelectChoice(index);
    });
    // Rows are sent in the order the selection model lists them; UpdateData(true) sorts its own
    // copy before pulling.
    connect(m_multiList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_bPushing)
            return;
        std::vector<int> rows;
        for (const QModelIndex& index : m_multiList->selectionModel()->selectedRows())
            rows.push_back(index.row());
        m_editor->SetMultiSelection(std::move(rows));
    });
}

// Example: with an average character width of 8 and a line height of 16, each unit is 2 pixels.
// The window becomes 930 by 650 pixels, and the tree takes 930*193/372 = 482.5, cut to 482,
// leaving 448 for the panel.
void CTacticonDlg::SetFirstSize() {
    // The first size keeps the proportions of a 372 by 260 dialog-unit window whose tree takes
    // 193 units of the width, in units of the font the window uses (a quarter of the average
    // character width across, an eighth of the line height down).
    const QFontMetrics metrics = fontMetrics();
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    const int width = static_cast<int>(372 * unitX * 1.25);
    const int height = static_cast<int>(260 * unitY * 1.25);
    resize(width, height);
    const int treeWidth = static_cast<int>(width * 193.0 / 372.0);
    m_splitter->setSizes({treeWidth, width - treeWidth});
}

bool CTacticonDlg::OnInitDialog() {
    // The splash is created on first need and then reused by OnSplash.
    if (m_splash == nullptr)
        m_splash = new CSplashDlg(this);

    const std::string startFolder = StartFolder(NativeCurrentFolder());
    QtSettings settings;
    // The platform reports search failures as application messages and, when the search cannot
    // find the file, offers Program Location. With m_bAskProgramLocation false, as in the check
    // run, it gives up instead; startFolder is captured by reference and outlives the search call.
    const SearchPlatform platform =
        RealSearchPlatform([this](const std::string& text) { ShowAppMessage(FromPath(text)); },
                           [this, &startFolder] {
                               if (!m_bAskProgramLocation)
                                   return false;
                               ReadSettingsOfSearch(FromPath(startFolder));
                               return OnProgramLocation();
                           });
    const SearchResult found =
        FindRulesFile(ToPath(m_strRulesPath), startFolder, settings, platform);
    // Without a file there is no editor; DoModal then returns kSearchCancelled without showing the
    // window.
    if (!found.found)
        return false;
    m_strRulesPath = AbsoluteRulesPath(FromPath(found.rulesPath));
    m_strWorkDir = FromPath(found.workDir);
    m_strGameDir = FromPath(found.gameDir);
    m_strGameExe = FromPath(found.gameExe);
    m_strGameRulesPath = FromPath(found.gameRulesPath);

    setWindowTitle("Tacticon - " + m_strRulesPath);
    // The tree is built only after every path has been set from the search's result.
    BuildTree();
    return true;
}

int CTacticonDlg::DoModal() {
    if (!OnInitDialog())
        return kSearchCancelled;
    return exec();
}

// Fills the fields the Program Location dialog starts from, using the saved settings or the
// defaults. The game's rules path is the game folder and the file name joined with no separator
// added.
void CTacticonDlg::ReadSettingsOfSearch(const QString& startFolder) {
    // The pass that failed read these; the Program Location dialog starts from them.
    QtSettings settings;
    m_strWorkDir = FromPath(settings.Read(kSettingSection, kSettingWork, ToPath(startFolder)));
    m_strGameDir = FromPath(settings.Read(kSettingSection, kSettingGameDir, DefaultGameDir()));
    m_strGameExe = FromPath(settings.Read(kSettingSection, kSettingGameExe, DefaultGameExe()));
    m_strGameRulesPath = m_strGameDir + m_strRulesName;
}

// Detaches the model before the old insight and editor are destroyed, because it holds pointers
// into them; the insight goes before the editor whose tree it reads. Steps of the previous file
// are cleared. m_hidden starts all shown, as a freshly set model is, and OnFilterChanged then
// applies the current query again. Watching and remembering the bytes come last, so the next
// notice is compared against the file as just read.
void CTacticonDlg::BuildTree() {
    m_model->SetMarks(nullptr);
    m_model->SetTree(nullptr);
    m_insight.reset();
    m_undo.Clear();
    m_editor = std::make_unique<Editor>(m_catalogue, ToPath(m_strRulesPath));
    m_editor->BuildTree();
    m_insight = std::make_unique<TreeInsight>(m_editor->Tree(), m_catalogue, m_valueCheck);
    m_model->SetTree(&m_editor->Tree());
    m_model->SetMarks(&m_insight->Marks());
    m_hidden.assign(m_editor->Tree().Size(), 0);
    m_statusLabel->hide();
    OnFilterChanged(m_filterEdit->text());
    UpdateUndoActions();
    WatchRulesFile();
    RememberFileBytes();
    RenderPanel();
    // A file the game cannot read either (UTF-16) opens with bare labels, and says why.
    const std::string refusal =
        FileRefusalText(CheckProfileFile(ToPath(m_strRulesPath)), ToPath(m_strRulesPath));
    if (!refusal.empty()) {
        m_statusLabel->setText(FromPath(refusal));
        m_statusLabel->show();
    }
}

void CTacticonDlg::WatchRulesFile() {
    // Only non-empty lists are removed, since Qt complains about removing an empty list.
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    if (RulesFileExists(m_strRulesPath))
        m_watcher->addPath(m_strRulesPath);
    // The folder is watched as well, to see a file that a writer removes and puts back.
    const QString folder = QFileInfo(m_strRulesPath).absolutePath();
    if (QFileInfo(folder).isDir())
        m_watcher->addPath(folder);
}

// An unreadable file leaves m_bFileKnown false and no bytes, so the next successful read counts as
// a change.
void CTacticonDlg::RememberFileBytes() {
    std::string bytes;
    m_bFileKnown = ReadWholeFile(ToPath(m_strRulesPath), bytes) == 0;
    m_knownBytes = m_bFileKnown ? QByteArray::fromStdString(bytes) : QByteArray();
}

// Runs from the watcher's queued timer, and directly from RecordedEdit, Undo and Redo before they
// act.
void CTacticonDlg::OnRulesFileChanged() {
    m_bRefreshQueued = false;
    // Before BuildTree there is no tree to refresh.
    if (m_editor == nullptr)
        return;
    // A write that replaces the file drops it from the watch: watch the new one.
    if (!m_watcher->files().contains(m_strRulesPath) && RulesFileExists(m_strRulesPath))
        m_watcher->addPath(m_strRulesPath);
    // Read through the core: no wait on a pipe put in the file's place, no end-less device.
    std::string read;
    if (ReadWholeFile(ToPath(m_strRulesPath), read) != 0) {
        // A failed read is ignored unless the file was known and no longer exists: then it was
        // removed, and the steps recorded so far would rebuild it from their keys alone.
        if (!m_bFileKnown || RulesFileExists(m_strRulesPath))
            return; // not there before either, unreadable for a moment, or no rules file
        // Removed: the steps recorded so far would write a file of their keys alone.
        m_bFileKnown = false;
        m_knownBytes.clear();
        m_undo.Clear();
        UpdateUndoActions();
        m_statusLabel->setText("The rules file was removed by another program; Apply writes the "
                               "key into a new file.");
        m_statusLabel->show();
        return;
    }
    const QByteArray bytes = QByteArray::fromStdString(read);
    // RecordedEdit and ShowUndoneEdit remember the bytes after writing, so the notice of this
    // window's own write finds identical bytes and stops here.
    if (m_bFileKnown && bytes == m_knownBytes)
        return; // this window's own write
    m_bFileKnown = true;
    m_knownBytes = bytes;

    int error = 0;
    EditResult result;
    // The labels are read again from the changed file; on an error the undo steps and the panel
    // stay as they were.
    result.changedNodes = RefreshLabels(*m_editor, &error);
    if (error != 0)
        return;
    // The steps recorded so far would write over the other program's change.
    m_undo.Clear();
    UpdateUndoActions();
    ShowEditResult(result);

    const PanelState& panel = m_editor->Panel();
    QString status = "The rules file was changed by another program; the tree shows it again.";
    // A pending edit stays in the panel. Otherwise the selected key is selected again so the panel
    // shows its new value.
    if (panel.m_bModified) {
        status += " Your edit is kept: Apply writes it.";
    } else if (panel.selectedNode != kNoNode) {
        m_editor->Select(panel.selectedNode);
        RenderPanel();
    }
    m_statusLabel->setText(status);
    m_statusLabel->show();
}

// Only a plain Escape with filter text is taken; every other key, and Escape once the filter is
// empty, goes to QDialog.
void CTacticonDlg::keyPressEvent(QKeyEvent* event) {
    // Escape clears a filter first; only then does it close the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        !m_filterEdit->text().isEmpty()) {
        m_filterEdit->clear();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CTacticonDlg::eventFilter(QObject* watched, QEvent* event) {
    // Enter means OK for the panel and the tree. In the filter box it goes on to the tree of
    // matches, and in the "Used by" list it jumps to the item; neither closes the window.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_filterEdit) {
                m_tree->setFocus(Qt::ShortcutFocusReason);
                // Returning true swallows the key, so the default OK button never sees it.
                return true;
            }
            if (watched == m_usedByList) {
                if (QListWidgetItem* item = m_usedByList->currentItem())
                    SelectNode(item->data(Qt::UserRole).toInt());
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Before BuildTree there is no insight to filter; BuildTree calls this again with the box's text.
void CTacticonDlg::OnFilterChanged(const QString& text) {
    if (m_insight == nullptr)
        return;
    m_insight->Filter().SetQuery(ToText(text));
    ApplyFilterToView();
}

// m_hidden caches each row's hidden state, so setRowHidden runs only for rows whose state changes.
// Updates are off during the loop, so the view repaints once.
void CTacticonDlg::ApplyFilterToView() {
    const RulesTree& tree = m_editor->Tree();
    const TreeFilter& filter = m_insight->Filter();
    m_tree->setUpdatesEnabled(false);
    for (NodeId node = 0; static_cast<std::size_t>(node) < tree.Size(); ++node) {
        const char hide = filter.IsVisible(node) ? 0 : 1;
        char& hidden = m_hidden[static_cast<std::size_t>(node)];
        if (hide == hidden)
            continue;
        hidden = hide;
        // A row is addressed by its parent's index and its row number under that parent.
        m_tree->setRowHidden(tree.Row(node), m_model->IndexOf(tree.Parent(node)), hide != 0);
    }
    if (filter.Active()) {
        // Opens the way to the first matches; a broad query would open the whole tree.
        constexpr std::size_t kMaxOpened = 200;
        // The climb stops at an ancestor already opened, since its own ancestors were opened then
        // too. With two matches in one section, the second stops at that section.
        std::vector<char> opened(tree.Size(), 0);
        const std::vector<NodeId>& matches = filter.Matches();
        for (std::size_t i = 0; i < matches.size() && i < kMaxOpened; ++i) {
            for (NodeId up = tree.Parent(matches[i]); up != kNoNode; up = tree.Parent(up)) {
                if (opened[static_cast<std::size_t>(up)] != 0)
                    break;
                opened[static_cast<std::size_t>(up)] = 1;
                m_tree->expand(m_model->IndexOf(up));
            }
        }
    }
    m_tree->setUpdatesEnabled(true);
    // Keeps the current row in view after rows were hidden or opened.
    if (m_tree->currentIndex().isValid())
        m_tree->scrollTo(m_tree->currentIndex());
}

// If the node or any ancestor is hidden by the filter, the filter is cleared. Its textChanged
// shows every row again before the node is selected.
void CTacticonDlg::SelectNode(NodeId node) {
    if (m_editor == nullptr || !m_editor->Tree().Contains(node))
        return;
    for (NodeId up = node; up != kNoNode; up = m_editor->Tree().Parent(up)) {
        if (m_hidden[static_cast<std::size_t>(up)] != 0) {
            m_filterEdit->clear();
            break;
        }
    }
    const QModelIndex index = m_model->IndexOf(node);
    m_tree->scrollTo(index);
    // Making the row current selects it, and the selection signal then loads the key into the
    // panel through OnTreeSelChanged.
    m_tree->setCurrentIndex(index);
}

// Lists the items that use the selected key; the caption and the list are shown only when there is
// at least one entry.
void CTacticonDlg::RenderUsedBy() {
    m_usedByList->clear();
    const NodeId node = m_editor != nullptr ? m_editor->Panel().selectedNode : kNoNode;
    if (m_insight != nullptr && node != kNoNode) {
        const UsedBy& users = m_insight->Users();
        for (const UsedByEntry& entry : users.Find(node)) {
            auto* item = new QListWidgetItem(FromText(users.EntryText(entry)), m_usedByList);
            item->setData(Qt::UserRole, entry.item);
        }
    }
    const bool shown = m_usedByList->count() > 0;
    m_usedByCaptionLabel->setVisible(shown);
    m_usedByList->setVisible(shown);
}

// The selected node is remembered by its path, because node ids belong to the old tree. After the
// rebuild the same key is found by path and selected; a path the new file lacks leaves no
// selection.
void CTacticonDlg::OpenRulesFile(const QString& path) {
    std::string selectedPath;
    if (m_editor != nullptr && m_editor->Panel().selectedNode != kNoNode)
        selectedPath = GetNodePath(m_editor->Tree(), m_editor->Panel().selectedNode);

    m_strRulesPath = AbsoluteRulesPath(path);
    setWindowTitle("Tacticon - " + m_strRulesPath);
    BuildTree();

    const NodeId again = selectedPath.empty() ? kNoNode : m_editor->Tree().FindPath(selectedPath);
    if (again != kNoNode) {
        const QModelIndex index = m_model->IndexOf(again);
        m_tree->scrollTo(index);
        m_tree->setCurrentIndex(index);
    }
}

// Indexes that map to no node are ignored.
void CTacticonDlg::OnTreeSelChanged(const QModelIndex& current) {
    if (m_editor == nullptr)
        return;
    const NodeId node = m_model->NodeOf(current);
    if (node == kNoNode)
        return;
    m_editor->Select(node);
    RenderPanel();
}

void CTacticonDlg::RenderPanel() {
    // Before any editor exists, a default-built PanelState is drawn.
    static const PanelState kStartPanel;
    const PanelState& p = m_editor != nullptr ? m_editor->Panel() : kStartPanel;

    QWidget* page = m_emptyPage;
    switch (p.editor) {
    case EditorKind::Integer:
    case EditorKind::Real:
        page = m_numberPage;
        break;
    case EditorKind::YesNo:
    case EditorKind::TrueFalse:
        page = m_checkPage;
        break;
    case EditorKind::Percent:
        page = m_percentPage;
        break;
    case EditorKind::Powerup:
        page = m_powerupPage;
        break;
    case EditorKind::Verses:
        page = m_versesPage;
        break;
    case EditorKind::Choice:
        page = m_choicePage;
        break;
    case EditorKind::MultiChoice:
        page = m_multiChoicePage;
        break;
    case EditorKind::None:
        break;
    }

    // Clearing and refilling the lists emits their change signals; with m_bPushing set, the
    // handlers do not pass those to the core.
    m_bPushing = true;
    const QStringList entries = FromTexts(p.choices);
    m_animationCombo->clear();
    m_choiceCombo->clear();
    m_multiList->clear();
    if (p.editor == EditorKind::Powerup)
        m_animationCombo->addItems(entries);
    else if (p.editor == EditorKind::Choice)
        m_choiceCombo->addItems(entries);
    else if (p.editor == EditorKind::MultiChoice)
        m_multiList->addItems(entries);

    // Without a range from the core, numbers run from -32767 to 32767; the chance spin shares the
    // same range.
    const SpinRange range = p.range.value_or(SpinRange{-32767, 32767});
    m_numberSpin->SetRange(range.low, range.high);
    // Only whole numbers step with the arrows; real numbers are typed.
    m_numberSpin->SetSteppable(p.editor == EditorKind::Integer);
    m_chanceSpin->SetRange(range.low, range.high);
    m_checkBox->setText(FromText(p.checkCaption));
    m_optionCaptionLabel->setVisible(p.optionShown);
    m_optionEdit->setVisible(p.optionShown);
    m_bPushing = false;

    // Only the shown page counts for the panel's height, so the texts below follow the editor.
    for (int i = 0; i < m_editorStack->count(); ++i) {
        QWidget* each = m_editorStack->widget(i);
        each->setSizePolicy(QSizePolicy::Preferred,
                            each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_editorStack->setCurrentWidget(page);
    // Keys without an editor hide the whole stack, not just show an empty page.
    m_editorStack->setVisible(page != m_emptyPage);
    m_defaultCaptionLabel->setVisible(p.editor != EditorKind::None);

    QPixmap picture;
    // A picture is fetched only for a non-zero id, at 192 by 144.
    if (p.pictureId != 0)
        picture = ItemPicture(static_cast<EntryId>(p.pictureId), QSize(192, 144), this);
    m_pictureLabel->setPixmap(picture);
    m_pictureLabel->setVisible(!picture.isNull());

    // The buttons and Match All follow the core's flags for the selected key.
    m_btnApply->setEnabled(p.applyEnabled);
    m_btnDefault->setEnabled(p.defaultEnabled);
    m_matchAllAction->setEnabled(p.matchEnabled);

    RenderUsedBy();
    // Values are pushed after the lists and ranges are set, so indexes and texts land in filled
    // widgets.
    UpdateData(false);
}

// With true, the widgets of the current editor kind are read into a copy of the core's PanelState
// and handed to PullPanel. With false, the core's state is pushed into every widget with
// m_bPushing set.
void CTacticonDlg::UpdateData(bool bSaveAndValidate) {
    if (m_editor == nullptr) {
        if (!bSaveAndValidate) {
            m_pathLabel->clear();
            m_descriptionLabel->clear();
            m_defaultLabel->clear();
        }
        return;
    }
    if (bSaveAndValidate) {
        // A copy: only the fields of the current editor kind are overwritten, and the others go
        // back to the core as they were.
        PanelState p = m_editor->Panel();
        switch (p.editor) {
        case EditorKind::Integer:
        case EditorKind::Real:
            p.m_strNumber = ToText(m_numberSpin->Edit()->text());
            break;
        case EditorKind::YesNo:
        case EditorKind::TrueFalse:
            p.m_nCheck = m_checkBox->isChecked() ? 1 : 0;
            break;
        case EditorKind::Percent:
            // The percent is taken from both the read-out's text and the slider's value.
            p.m_strPercent = ToText(m_percentLabel->text());
            p.sliderPosition = m_percentSlider->value();
            break;
        case EditorKind::Powerup:
            p.m_strChance = ToText(m_chanceSpin->Edit()->text());
            p.m_strAnimation = PullCombo(m_animationCombo, p.m_strAnimation);
            p.m_strOption = ToText(m_optionEdit->text());
            break;
        case EditorKind::Verses:
            for (int i = 0; i < 5; ++i) {
                const auto at = static_cast<std::size_t>(i);
                p.VersesReadout(i) = ToText(m_versesEdits[at]->text());
                p.versesPositions[at] = m_versesSliders[at]->value();
            }
            break;
        case EditorKind::Choice:
            p.m_strChoice = PullCombo(m_choiceCombo, p.m_strChoice);
            break;
        case EditorKind::MultiChoice:
            p.selected.clear();
            for (const QModelIndex& index : m_multiList->selectionModel()->selectedRows())
                p.selected.push_back(index.row());
            // Sorted so the core gets ascending rows, which the push below searches with
            // binary_search.
            std::sort(p.selected.begin(), p.selected.end());
            break;
        case EditorKind::None:
            break;
        }
        m_editor->PullPanel(p);
        return;
    }

    const PanelState& p = m_editor->Panel();
    m_bPushing = true;
    // The first selected row, or -1, is the core's choice for whichever combo is in use.
    const int chosen = p.selected.empty() ? -1 : p.selected.front();
    if (p.editor == EditorKind::Choice)
        PushCombo(m_choiceCombo, FromText(p.m_strChoice), chosen);
    // Stamped after every push, even for other editors, so PullCombo can tell an untouched combo
    // from a changed one.
    m_choiceCombo->setProperty("pushedText", m_choiceCombo->currentText());
    SetTextIfChanged(m_numberSpin->Edit(), FromText(p.m_strNumber));
    m_descriptionLabel->setText(FromText(p.m_strDescription));
    m_defaultLabel->setText(FromText(p.m_strDefault));
    m_pathLabel->setText(FromText(p.m_strPath));
    m_percentLabel->setText(FromText(p.m_strPercent));
    m_percentSlider->setValue(p.sliderPosition);
    m_checkBox->setChecked(p.m_nCheck != 0);
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SetTextIfChanged(m_versesEdits[at], FromText(p.VersesReadout(i)));
        m_versesSliders[at]->setValue(p.versesPositions[at]);
    }
    // The same limits of 3 and 6 that the page set when it was built.
    SetLimitedText(m_chanceSpin->Edit(), FromText(p.m_strChance), 3);
    SetLimitedText(m_optionEdit, FromText(p.m_strOption), 6);
    if (p.editor == EditorKind::Powerup)
        PushCombo(m_animationCombo, FromText(p.m_strAnimation), chosen);
    m_animationCombo->setProperty("pushedText", m_animationCombo->currentText());
    m_optionCaptionLabel->setText(FromText(p.m_strOptionLabel));
    if (p.editor == EditorKind::MultiChoice) {
        for (int row = 0; row < m_multiList->count(); ++row) {
            // binary_search needs p.selected in ascending order.
            const bool on = std::binary_search(p.selected.begin(), p.selected.end(), row);
            m_multiList->item(row)->setSelected(on);
        }
    }
    m_bPushing = false;
}

// After a step or slider move the core may rewrite read-outs and texts; the whole panel is pushed
// again.
void CTacticonDlg::AfterTracking() {
    UpdateData(false);
}

void CTacticonDlg::ShowEditResult(const EditResult& result) {
    // The rows to repaint are the changed keys plus the ancestors whose marks flipped; each
    // message of the edit is then shown as a file message.
    std::vector<NodeId> nodes = result.changedNodes;
    if (m_insight != nullptr) {
        // The marks follow the labels: the keys and the ancestors whose marks flipped repaint.
        const std::vector<NodeId> marked = m_insight->Relabelled(result.changedNodes);
        nodes.insert(nodes.end(), marked.begin(), marked.end());
    }
    m_model->NodesChanged(nodes);
    for (const std::string& message : result.messages)
        ShowFileMessage(FromText(message));
}

void CTacticonDlg::ShowAppMessage(const QString& text) {
    // Start-up and launch failures: captioned with the program's name.
    QWidget* owner = isVisible() ? this : nullptr;
    DialogSeam::Current().Message(owner, text, QCoreApplication::applicationName(),
                                  QMessageBox::Warning, QMessageBox::Ok);
}

void CTacticonDlg::ShowFileMessage(const QString& text) {
    // Failures of the rules file: owned by the window, captioned with the file's path.
    DialogSeam::Current().Message(this, text, m_strRulesPath, QMessageBox::Warning,
                                  QMessageBox::Ok);
}

EditResult CTacticonDlg::RecordedEdit(const char* name, EditResult (Editor::*command)()) {
    // A change by another program that the watcher has not yet read back is taken in first, so
    // that it is neither taken for this window's own write nor written over by an undo.
    OnRulesFileChanged();
    // The snapshot is taken before the command runs. The bytes are remembered after it, so the
    // watcher's notice of this write is recognised as this window's own.
    const UndoStack::Snapshot before = m_undo.Begin(*m_editor);
    EditResult result = ((*m_editor).*command)();
    m_undo.Record(before, *m_editor, result, name);
    RememberFileBytes();
    UpdateUndoActions();
    return result;
}

void CTacticonDlg::UpdateUndoActions() {
    m_undoAction->setEnabled(m_undo.CanUndo());
    // Example: after Apply the entry reads "&Undo Apply"; with no step it reads "&Undo" and is
    // disabled.
    m_undoAction->setText(m_undo.CanUndo() ? "&Undo " + FromText(m_undo.UndoName()) : "&Undo");
    m_redoAction->setEnabled(m_undo.CanRedo());
    m_redoAction->setText(m_undo.CanRedo() ? "&Redo " + FromText(m_undo.RedoName()) : "&Redo");
}

void CTacticonDlg::OnApply() {
    if (m_editor == nullptr)
        return;
    // The panel's values reach the core before Apply writes them.
    UpdateData(true);
    ShowEditResult(RecordedEdit("Apply", &Editor::Apply));
}

void CTacticonDlg::OnDefault() {
    if (m_editor == nullptr)
        return;
    ShowEditResult(RecordedEdit("Default", &Editor::Default));
    // The core shows the key again with its new value.
    RenderPanel();
}

void CTacticonDlg::OnMatchAllInSection() {
    if (m_editor == nullptr)
        return;
    ShowEditResult(RecordedEdit("Match All In Section", &Editor::MatchAllInSection));
}

void CTacticonDlg::OnUndo() {
    if (m_editor == nullptr)
        return;
    // Taking in another program's change first may clear the stack, in which case nothing is
    // undone.
    OnRulesFileChanged(); // another program's change clears the steps
    if (m_undo.CanUndo())
        ShowUndoneEdit(m_undo.Undo(*m_editor));
}

void CTacticonDlg::OnRedo() {
    if (m_editor == nullptr)
        return;
    OnRulesFileChanged();
    if (m_undo.CanRedo())
        ShowUndoneEdit(m_undo.Redo(*m_editor));
}

void CTacticonDlg::ShowUndoneEdit(const EditResult& result) {
    // An undo or redo writes the file, so its bytes are remembered before the watcher's notice of
    // that write arrives.
    RememberFileBytes();
    UpdateUndoActions();
    ShowEditResult(result);
    // The panel shows the selected key's value as the file has it again, unless the user has an
    // edit there not yet applied: that stays.
    const PanelState& panel = m_editor->Panel();
    if (panel.m_bModified) {
        m_statusLabel->setText("Your edit is kept: Apply writes it.");
        m_statusLabel->show();
    } else if (panel.selectedNode != kNoNode) {
        m_editor->Select(panel.selectedNode);
        RenderPanel();
    }
}

// The panel is pulled and OkStep is recorded as an Apply step; the window closes whatever the
// step's result.
void CTacticonDlg::OnOK() {
    if (m_editor != nullptr) {
        UpdateData(true);
        ShowEditResult(RecordedEdit("Apply", &Editor::OkStep));
    }
    QDialog::accept();
}

void CTacticonDlg::OnExit() {
    // Ends the run like OK without applying: a value not applied is dropped.
    QDialog::accept();
}

void CTacticonDlg::OnAbout() {
    CAboutDlg about(this);
    about.exec();
}

void CTacticonDlg::OnSplash() {
    if (m_splash == nullptr)
        m_splash = new CSplashDlg(this);
    m_splash->ShowNow();
}

// Works on a copy of the paths: on cancel it gives false and the fields stay as they were. On
// acceptance the game folder, program and work folder are taken back, and the game's rules path is
// formed again.
bool CTacticonDlg::OnProgramLocation() {
    ProgramLocation location;
    location.m_strGameDir = ToPath(m_strGameDir);
    location.m_strProgramDir = ToPath(m_strProgramDir);
    location.m_strGameExe = ToPath(m_strGameExe);
    location.m_strWorkDir = ToPath(m_strWorkDir);
    QtSettings settings;
    if (!CProgramLocationDlg::Run(isVisible() ? this : nullptr, location, settings))
        return false;
    m_strGameDir = FromPath(location.m_strGameDir);
    m_strGameExe = FromPath(location.m_strGameExe);
    m_strWorkDir = FromPath(location.m_strWorkDir);
    m_strGameRulesPath = m_strGameDir + m_strRulesName;
    return true;
}

void CTacticonDlg::OnLaunchRA() {
    LaunchGame();
}

void CTacticonDlg::LaunchGame() {
    // An empty message means there is nothing to report about the launch.
    const LaunchOutcome outcome = LaunchProgram(m_strGameExe, m_strGameDir);
    const QString message = LaunchMessage(outcome, m_strGameExe);
    if (message.isEmpty())
        return;
    ShowAppMessage(message);
    // The launch is not tried again after the dialog.
    if (LaunchAsksForProgramLocation(outcome.result))
        OnProgramLocation();
}

void CTacticonDlg::OnLaunchRAWithFile() {
    // Without the game folder there is nowhere to copy to: the folder is reported and Program
    // Location offered instead.
    if (!QFileInfo(m_strGameDir).isDir()) {
        ShowAppMessage("Path Not Found -" + m_strGameDir);
        OnProgramLocation();
        return;
    }
    // The game's own file, whatever the letter case of its name on disk.
    QString target = m_strGameRulesPath;
    if (!QFileInfo::exists(target)) {
        // The platform is built without callbacks, since only its case-ignoring lookup is used.
        const SearchPlatform platform = RealSearchPlatform({}, {});
        const std::string other = platform.findIgnoringCase(ToPath(target));
        if (!other.empty())
            target = FromPath(other);
    }

    const QFileInfo source(m_strRulesPath);
    const QFileInfo destination(target);
    // canonicalFilePath is empty for a missing file, so the existence test keeps a missing target
    // from matching. When the file already is the game's own, the game starts without copying.
    if (destination.exists() && source.canonicalFilePath() == destination.canonicalFilePath()) {
        LaunchGame();
        return;
    }

    // The game's previous file is kept once; a backup already there is the older, original one.
    // Only a file counts as that backup: a folder of that name would leave none.
    const QString backup = target + ".bak";
    const QFileInfo backupInfo(backup);
    // With a target present: an existing backup file is kept untouched, a backup path that is not
    // a file refuses the copy, and with no backup the target is copied to one first, a failed copy
    // refusing too. A missing target needs no backup.
    if (destination.exists() &&
        (backupInfo.exists() ? !backupInfo.isFile() : !QFile::copy(target, backup))) {
        ShowAppMessage("Unable To Save File " + backup);
        return;
    }
    if (CopyRulesFileTo(target))
        LaunchGame();
}

// Copies the rules file's current bytes to `target` and reports any failure as an application
// message; gives whether the copy was written.
bool CTacticonDlg::CopyRulesFileTo(const QString& target) {
    std::string bytes;
    if (ReadWholeFile(ToPath(m_strRulesPath), bytes) != 0) {
        ShowAppMessage("Unable To Open File " + m_strRulesPath);
        return false;
    }
    // The rules file's own writer: whole or not at all, the target's mode kept, and a file
    // nobody may write refused even where the system would let this user replace it.
    if (const int error = ReplaceFile(ToPath(target), bytes); error != 0) {
        ShowAppMessage("Unable To Save File " + target + "\n" + qt_error_string(error));
        return false;
    }
    return true;
}

void CTacticonDlg::OnFileNew() {
    const QString folder = QFileInfo(m_strRulesPath).absolutePath();
    // Suggests "rules.ini" in the folder of the open file; cancelling the dialog changes nothing.
    const QString path = DialogSeam::Current().SaveFile(
        this, "New Rules File", QDir(folder).filePath("rules.ini"), kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    // The factory rules are written first, and only a written file is opened.
    const int error = WriteFactoryRules(m_catalogue, ToPath(path));
    if (error != 0) {
        ShowAppMessage("Unable To Save File " + path + "\n" + qt_error_string(error));
        return;
    }
    OpenRulesFile(path);
}

void CTacticonDlg::OnFileOpen() {
    const QString folder = QFileInfo(m_strRulesPath).absolutePath();
    const QString path =
        DialogSeam::Current().OpenFile(this, "Open Rules File", folder, kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    // Only a regular file is opened; the refusal text explains why when the core has one.
    if (const int error = CheckRegularFile(ToPath(path)); error != 0) {
        const std::string refusal = FileRefusalText(error, ToPath(path));
        ShowAppMessage(refusal.empty() ? "Unable To Open File " + path : FromPath(refusal));
        return;
    }
    OpenRulesFile(path);
}

void CTacticonDlg::OnFileSaveAs() {
    const QString path = DialogSeam::Current().SaveFile(this, "Save Rules File As", m_strRulesPath,
                                                        kRulesFilter, "ini");
    if (path.isEmpty())
        return;
    const QFileInfo source(m_strRulesPath);
    const QFileInfo destination(path);
    if (destination.exists() && source.canonicalFilePath() == destination.canonicalFilePath())
        return; // every change is in the file already

    // After copying, the window switches to the copy, so later edits go to the new file.
    if (CopyRulesFileTo(path))
        OpenRulesFile(path);
}

} // namespace tacticon
