/*
 * Builds the Open Layers dialog: four file rows, each an edit with a Browse button, and the
 * expansion's check box, first filled from the stack open now by the role LayerRoleOf gives each
 * path at its position. A scenario browsed, or typed and left, goes through ChooseScenario, which
 * proposes the game folder's rules and expansion files into rows still empty. A filled expansion
 * row ticks the box through its textChanged connection. OK closes only with a rules file, and
 * Paths then reads the rows back bottom to top.
 */
#include "ui/OpenLayersDialog.h"

#include "core/stack/LayerStack.h"
#include "ui/DialogSeam.h"
#include "ui/TextBridge.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// Shared by every row's Browse button: rules and scenario files first, with all files after them.
constexpr const char* kLayerFilter = "Rules and Scenario Files (*.ini *.mpr);;All Files (*)";

} // namespace

OpenLayersDialog::OpenLayersDialog(QWidget* parent, QString gameFolder,
                                   const QStringList& openFiles)
    : QDialog(parent), m_gameFolder(std::move(gameFolder)) {
    setObjectName("openLayersDialog");
    setWindowTitle("Open Layers");
    auto* grid = new QGridLayout;
    m_rules = AddFileRow(grid, 0, "&Rules file:", "rulesLayerEdit");
    m_expansion = AddFileRow(grid, 1, "E&xpansion (AFTRMATH.INI):", "expansionLayerEdit");
    m_scenario = AddFileRow(grid, 2, "&Scenario (map or mission):", "scenarioLayerEdit");
    m_multiplayer = AddFileRow(grid, 3, "&MPLAYER.INI:", "multiplayerLayerEdit");
    m_withExpansion = new QCheckBox("Read the expansion's AFTRMATH.INI over the rules file", this);
    m_withExpansion->setObjectName("expansionCheck");
    // Any text in the expansion row ticks the box and clearing it unticks it, whether typed,
    // browsed, proposed or set from openFiles; an untick by hand holds until the text changes
    // again, and Paths honours it.
    connect(m_expansion, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_withExpansion->setChecked(!text.isEmpty()); });
    // editingFinished rather than textChanged, so the game folder is searched once, on Enter or
    // when the field loses focus, not at every keystroke.
    connect(m_scenario, &QLineEdit::editingFinished, this,
            [this] { ChooseScenario(m_scenario->text()); });

    // LayerRoleOf is given the position in the stack as well as the path. Two paths of one role
    // leave the later one in the row, since each setText replaces the text before it.
    for (qsizetype i = 0; i < openFiles.size(); ++i) {
        const QString& path = openFiles[i];
        switch (LayerRoleOf(ToPath(path), static_cast<std::size_t>(i))) {
        case LayerRole::Rules:
            m_rules->setText(path);
            break;
        case LayerRole::Expansion:
            m_expansion->setText(path); // ticks the expansion's box
            break;
        case LayerRole::Scenario:
            m_scenario->setText(path);
            break;
        case LayerRole::Multiplayer:
            m_multiplayer->setText(path);
            break;
        }
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // OK with the rules row empty does nothing and the dialog stays open, as no stack is read
    // without its bottom layer; Cancel rejects at once.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (!m_rules->text().isEmpty())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("The game reads these files one over another, bottom to top; "
                                 "a key set in a higher file overrides the ones below.",
                                 this));
    layout->addLayout(grid);
    layout->addWidget(m_withExpansion);
    layout->addWidget(buttons);
}

// The label is the edit's buddy, so the ampersand in `caption` gives the row a mnemonic that
// focuses the edit; autoDefault off keeps Enter from pressing Browse.
QLineEdit* OpenLayersDialog::AddFileRow(QGridLayout* grid, int row, const QString& caption,
                                        const QString& objectName) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(objectName);
    edit->setMinimumWidth(320);
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    auto* browse = new QPushButton("Browse...", this);
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this, edit, caption] {
        // Browsing starts at the row's file, or at the game folder while the row is empty; the
        // ampersand is removed so the caption reads right as the file dialog's title.
        const QString start = edit->text().isEmpty() ? m_gameFolder : edit->text();
        const QString path = DialogSeam::Current().OpenFile(this, QString(caption).remove('&'),
                                                            start, kLayerFilter, "ini");
        if (path.isEmpty())
            return;
        // A browsed scenario goes through ChooseScenario, so it proposes the layers below it as a
        // typed one does.
        if (edit == m_scenario)
            ChooseScenario(path);
        else
            edit->setText(path);
    });
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

// Rows already filled keep their text. For a scenario /games/maps/a.mpr and no game folder, the
// search is in /games/maps. An empty scenario only clears the row.
void OpenLayersDialog::ChooseScenario(const QString& scenario) {
    m_scenario->setText(scenario);
    if (scenario.isEmpty())
        return;
    const QString folder =
        m_gameFolder.isEmpty() ? QFileInfo(scenario).absolutePath() : m_gameFolder;
    const GameLayerFiles found = FindGameLayerFiles(ToPath(folder));
    if (!found.rules.empty() && m_rules->text().isEmpty())
        m_rules->setText(FromPath(found.rules));
    if (!found.expansion.empty() && m_expansion->text().isEmpty())
        m_expansion->setText(FromPath(found.expansion)); // ticks the expansion's box
}

// The rules row always comes first; OK refuses it empty, so an accepted dialog has it filled. For
// rules R, expansion unticked, scenario S and no MPLAYER.INI, the result is {R, S}.
QStringList OpenLayersDialog::Paths() const {
    QStringList paths{m_rules->text()};
    if (m_withExpansion->isChecked() && !m_expansion->text().isEmpty())
        paths << m_expansion->text();
    for (const QLineEdit* edit : {m_scenario, m_multiplayer})
        if (!edit->text().isEmpty())
            paths << edit->text();
    return paths;
}

} // namespace tacticon
