#include "ui/WindowWidgets.h"

#include "ui/EditorPanel.h"
#include "ui/LayerBar.h"
#include "ui/QtSettings.h"
#include "ui/RulesTreeModel.h"
#include "ui/RulesTreeView.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"
#include "ui/ToolViews.h"
#include "ui/UsedByList.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace tacticon {

namespace {

// Where the window's size and place are kept between runs.
constexpr const char* kWindowSection = "Window";
constexpr const char* kGeometryKey = "geometry";

} // namespace

WindowWidgets::WindowWidgets(QWidget* window, ToolViews* tools) {
    splitter = new QSplitter(Qt::Horizontal, window);
    splitter->setObjectName("mainSplitter");
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(CreateTreeSide(window, tools));
    splitter->addWidget(CreatePanelSide(window));
    // The tree takes the room a larger window gives, and is never squeezed below about thirty
    // characters: the labels are what the user reads.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->widget(0)->setMinimumWidth(window->fontMetrics().averageCharWidth() * 30);
}

QWidget* WindowWidgets::CreateTreeSide(QWidget* window, ToolViews* tools) {
    auto* side = new QWidget(window);
    side->setObjectName("treeSide");
    model = new RulesTreeModel(window);
    tree = new RulesTreeView(model, side);
    filterEdit = new QLineEdit(side);
    filterEdit->setObjectName("filterLineEdit");
    filterEdit->setPlaceholderText("Filter (Ctrl+F)");
    filterEdit->setClearButtonEnabled(true);
    layerBar = new LayerBar(side);
    status = new StatusLine(side);
    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(layerBar);
    layout->addWidget(filterEdit);
    // The file's text and its problems below the tree, when chosen in View.
    auto* treeAndPanes = new QSplitter(Qt::Vertical, side);
    treeAndPanes->setObjectName("treeSplitter");
    treeAndPanes->addWidget(tree);
    treeAndPanes->addWidget(tools->CreatePanes(treeAndPanes));
    treeAndPanes->setStretchFactor(0, 3);
    treeAndPanes->setStretchFactor(1, 2);
    layout->addWidget(treeAndPanes, 1);
    layout->addWidget(status);
    tree->SetFilterBox(filterEdit);
    return side;
}

QWidget* WindowWidgets::CreatePanelSide(QWidget* window) {
    auto* side = new QWidget(window);
    side->setObjectName("panelSide");

    // The commands on the selected key first, in the order Tab takes them, then the two that end
    // the window. OK is the default button, or Apply while an edit is pending; a button with the
    // focus never takes that part, so Enter means the same everywhere.
    auto* buttons = new QHBoxLayout;
    const auto addButton = [side, buttons](const QString& text, const QString& objectName) {
        auto* button = new QPushButton(text, side);
        button->setObjectName(objectName);
        button->setAutoDefault(false);
        buttons->addWidget(button);
        return button;
    };
    applyButton = addButton("&Apply", "applyButton");
    defaultButton = addButton("&Default", "defaultButton");
    matchButton = addButton("&Match All In Section", "matchAllButton");
    buttons->addStretch();
    okButton = addButton("OK", "okButton");
    cancelButton = addButton("Cancel", "cancelButton");
    okButton->setDefault(true);

    panel = new EditorPanel(side);
    usedBy = new UsedByList(side);

    auto* layout = new QVBoxLayout(side);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addSpacing(6);
    layout->addWidget(panel);
    layout->addWidget(usedBy);
    layout->addStretch(1);
    return side;
}

void WindowWidgets::SetTabOrder(QWidget* window) const {
    QList<QWidget*> chain = {tree};
    chain += panel->Fields();
    chain += {applyButton, defaultButton, matchButton, okButton, cancelButton};
    if (auto* list = usedBy->findChild<QListWidget*>())
        chain.append(list);
    chain.append(filterEdit);
    for (qsizetype i = 0; i + 1 < chain.size(); ++i)
        window->setTabOrder(chain[i], chain[i + 1]);
}

void WindowWidgets::SetFirstSize(QWidget* window) const {
    // The first size keeps the proportions of a 372 by 260 dialog-unit window whose tree takes
    // 193 units of the width, in units of the font the window uses (a quarter of the average
    // character width across, an eighth of the line height down). The panel is never narrower
    // than its buttons and editors need: the window grows for them, and the tree keeps its share.
    const QFontMetrics metrics = window->fontMetrics();
    const double unitX = metrics.averageCharWidth() / 4.0;
    const double unitY = metrics.height() / 8.0;
    const int treeWidth = static_cast<int>(193 * unitX * 1.25);
    const int panelWidth = std::max(static_cast<int>(179 * unitX * 1.25),
                                    splitter->widget(1)->minimumSizeHint().width());
    const int height = static_cast<int>(260 * unitY * 1.25);
    QSize size(treeWidth + panelWidth + splitter->handleWidth(), height);
    // Never larger than the screen it opens on (a large font or scale factor on a small screen).
    if (const QScreen* shown = window->screen()) {
        const QSize room = shown->availableGeometry().size() * 9 / 10;
        size = size.boundedTo(room);
    }
    window->resize(size);
    splitter->setSizes({size.width() * treeWidth / (treeWidth + panelWidth),
                        size.width() * panelWidth / (treeWidth + panelWidth)});
    const std::string geometry = QtSettings().Read(kWindowSection, kGeometryKey, {});
    if (!geometry.empty())
        window->restoreGeometry(QByteArray::fromBase64(ToByteArray(geometry)));
}

void WindowWidgets::KeepGeometry(const QWidget* window) {
    QtSettings().Write(kWindowSection, kGeometryKey,
                       FromByteArray(window->saveGeometry().toBase64()));
}

} // namespace tacticon
