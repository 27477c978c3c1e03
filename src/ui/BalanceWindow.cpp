/*
 * A dialog over the layered files that shows one editable balance table per item kind, a
 * heat-shaded damage matrix with a time-to-kill readout, and charts of the rows the filter leaves,
 * with CSV export of the table shown. Rebuild is the hub: it refills every table, the matrix and
 * the unit combos, then runs the filter, which in turn refreshes the charts. Typed edits stay
 * pending in the models. Enter, whether in the cell editor (CellDelegate) or on the cell
 * (PendingKeys), reaches ApplySourceCell, which writes through the apply callback and reloads;
 * Escape drops the edit. Lambdas hold pointers into m_kindTabs, so that vector must not grow after
 * BuildLayout. reject asks what to do before closing over pending edits.
 */
#include "ui/BalanceWindow.h"

#include "core/Text.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/TreeBuilder.h"
#include "core/insight/DamageMatrix.h"
#include "core/insight/TreeFilter.h"
#include "core/insight/TreeKeys.h"
#include "ui/BalanceCharts.h"
#include "ui/BalanceModel.h"
#include "ui/DialogSeam.h"
#include "ui/PendingEdit.h"
#include "ui/TextBridge.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace tacticon {

namespace {

// Window title, and the caption of every message box the window shows.
constexpr const char* kCaption = "Balance";

// Enter in a cell's editor applies the edit, Escape drops it; leaving the editor any other way
// keeps the edit as pending.
class CellDelegate : public QStyledItemDelegate {
public:
    using CellAction = std::function<void(const QModelIndex&)>;
    CellDelegate(CellAction apply, CellAction drop, QObject* parent)
        : QStyledItemDelegate(parent), m_apply(std::move(apply)), m_drop(std::move(drop)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // The index is recorded here because eventFilter later receives only the editor widget,
        // not the cell it edits.
        m_editing = index;
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor != nullptr && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Commit first, so the model holds the typed text as pending before the apply
                // callback reads it; the editor is closed before the callback, which may reload
                // and reset the model.
                emit commitData(editor);
                emit closeEditor(editor, NoHint);
                // Copied from the persistent index before the callback runs, so the callback gets
                // this cell even if another editor replaces m_editing in the meantime.
                const QModelIndex at = m_editing;
                m_apply(at);
                // Returning true keeps the key from reaching the editor or the view.
                return true;
            }
            if (key == Qt::Key_Escape) {
                // RevertModelCache closes the editor without committing its text; m_drop then
                // removes any edit the model already held for the cell.
                emit closeEditor(editor, RevertModelCache);
                const QModelIndex at = m_editing;
                m_drop(at);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    CellAction m_apply;
    CellAction m_drop;
    mutable QPersistentModelIndex m_editing;
};

// Enter and Escape on a cell that holds a pending edit, outside its editor.
class PendingKeys : public QObject {
public:
    using Handler = std::function<bool(int key)>;
    PendingKeys(Handler handler, QObject* parent)
        : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // The handler returns false unless the current cell holds a pending edit, so on all other
        // cells the view gets its keys as usual.
        if (event->type() == QEvent::KeyPress && m_handler(static_cast<QKeyEvent*>(event)->key())) {
            return true;
        }
        return QObject::eventFilter(object, event);
    }

private:
    Handler m_handler;
};

// A field that holds a comma, quote, CR or LF is wrapped in quotes with its quotes doubled, e.g.
// He said "hi" becomes "He said ""hi""". Other text passes through unchanged.
QString CsvField(const QString& text) {
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvLine(const QStringList& fields) {
    QStringList quoted;
    for (const QString& field : fields) {
        quoted.append(CsvField(field));
    }
    // Every line ends in LF, the last one included.
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

// White for nothing, full red for the column's greatest value.
QColor HeatColour(double value, double greatest) {
    // Hue 0 with saturation 0.75 times the share and full value: 0 gives white and the greatest
    // gives saturation 0.75. E.g. 50 against a greatest of 200 is a share of 0.25, so saturation
    // 0.1875. A greatest of 0 leaves every cell white.
    const double share = greatest > 0 ? std::clamp(value / greatest, 0.0, 1.0) : 0.0;
    return QColor::fromHsvF(0.0f, static_cast<float>(0.75 * share), 1.0f);
}

QTableWidgetItem* NumberItem(double value) {
    auto* item = new QTableWidgetItem;
    // Rounded to two decimals and stored as a number, so the matrix sorts numerically; 3.14159
    // shows as 3.14.
    item->setData(Qt::DisplayRole, std::round(value * 100.0) / 100.0);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setForeground(QColor(Qt::black)); // readable on the heat colours in any theme
    return item;
}

bool IsUnitKind(BalanceKind kind) {
    // Every kind except weapons and warheads counts as units for the time-to-kill combos and the
    // charts.
    return kind != BalanceKind::Weapons && kind != BalanceKind::Warheads;
}

} // namespace

BalanceWindow::BalanceWindow(std::vector<std::string> paths, std::size_t editedLayer,
                             ApplyEdit apply, QWidget* parent)
    : QDialog(parent), m_paths(std::move(paths)), m_editedLayer(editedLayer),
      m_apply(std::move(apply)) {
    setObjectName(QStringLiteral("balanceWindow"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    BuildLayout();
    // If the files fail to open, the window keeps its empty tables; the error code is not shown
    // here.
    if (const int error = m_stack.Open(m_paths); error == 0) {
        Rebuild();
    }
    resize(1100, 700);
}

BalanceWindow::~BalanceWindow() = default;

bool BalanceWindow::HasCharts() {
    return BalanceChartsPanel::Available();
}

void BalanceWindow::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("&Filter:"), this));
    m_filterEdit = new QLineEdit(this);
    m_filterEdit->setObjectName(QStringLiteral("filterEdit"));
    m_filterEdit->setPlaceholderText(
        QStringLiteral("Words the tree's filter takes: tesla, 90mm, owner soviet"));
    m_filterEdit->setClearButtonEnabled(true);
    // itemAt(0) is the label added just above; making the edit its buddy lets Alt+F move focus to
    // the filter.
    qobject_cast<QLabel*>(filterRow->itemAt(0)->widget())->setBuddy(m_filterEdit);
    filterRow->addWidget(m_filterEdit, 1);
    layout->addLayout(filterRow);

    // The filter runs 60 ms after the last keystroke, as the tree's does.
    m_filterTimer = new QTimer(this);
    m_filterTimer->setObjectName("filterTimer");
    m_filterTimer->setSingleShot(true);
    m_filterTimer->setInterval(60);
    connect(m_filterTimer, &QTimer::timeout, this, &BalanceWindow::ApplyFilter);
    // Each keystroke restarts the single-shot timer, so one filter pass runs once typing has
    // paused for 60 ms.
    connect(m_filterEdit, &QLineEdit::textChanged, m_filterTimer, qOverload<>(&QTimer::start));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("balanceTabs"));
    for (const BalanceKind kind : kBalanceKinds) {
        KindTab tab{kind};
        const QString name = QString::fromLatin1(BalanceKindName(kind));
        tab.model = new BalanceModel(this);
        tab.proxy = new BalanceProxy(this);
        tab.proxy->setSourceModel(tab.model);
        tab.view = new QTableView(this);
        tab.view->setObjectName(name + QStringLiteral("Table"));
        tab.view->setModel(tab.proxy);
        tab.view->setSortingEnabled(true);
        // Column -1 means no sort column, so rows keep the order the table was built in until a
        // header is clicked.
        tab.view->sortByColumn(-1, Qt::AscendingOrder); // the catalogue's order until asked
        tab.view->setSelectionBehavior(QAbstractItemView::SelectItems);
        tab.view->setEditTriggers(QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed |
                                  QAbstractItemView::AnyKeyPressed);
        tab.view->horizontalHeader()->setSectionsMovable(true);
        tab.view->verticalHeader()->hide();
        // Stored by value; the model, proxy and view are pointers owned by the window, so the copy
        // shares them.
        m_kindTabs.push_back(tab);
        QString title = name;
        title[0] = title[0].toUpper();
        m_tabs->addTab(tab.view, title);
    }
    // The views keep pointers into m_kindTabs from here on; it no longer grows.
    for (std::size_t i = 0; i < m_kindTabs.size(); ++i) {
        KindTab* tab = &m_kindTabs[i];
        // Both the delegate and the key filter are parented to the view, and each captures a
        // pointer to its own KindTab.
        tab->view->setItemDelegate(new CellDelegate(
            [this, tab](const QModelIndex& at) { OnApplyCell(*tab, at); },
            [this, tab](const QModelIndex& at) { OnDropCell(*tab, at); }, tab->view));
        tab->view->installEventFilter(new PendingKeys(
            [this, tab](int key) {
                const QModelIndex at = tab->view->currentIndex();
                // The view's current index belongs to the proxy; HasPending expects a source
                // index, so it is mapped first.
                if (!tab->model->HasPending(tab->proxy->mapToSource(at))) {
                    return false;
                }
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    OnApplyCell(*tab, at);
                    return true;
                }
                if (key == Qt::Key_Escape) {
                    OnDropCell(*tab, at);
                    return true;
                }
                return false;
            },
            tab->view));
        // Any model's signal checks every tab, so the status line stays set while any tab still
        // holds a pending edit.
        connect(tab->model, &BalanceModel::PendingChanged, this, [this] {
            m_status->setText(HasPendingEdit() ? QStringLiteral("A cell holds an edit not applied "
                                                                "yet: Enter applies it, Escape "
                                                                "drops it.")
                                               : QString());
        });
    }
    // Tab order is the kind tabs, then Damage at index m_kindTabs.size(), then Charts one after
    // it; OnExport relies on this order.
    m_tabs->addTab(BuildDamageTab(), QStringLiteral("Damage"));

    auto* chartsTab = new QWidget(this);
    auto* chartsLayout = new QVBoxLayout(chartsTab);
    auto* chartsRow = new QHBoxLayout;
    chartsRow->addWidget(new QLabel(QStringLiteral("Units of the kind:"), chartsTab));
    m_chartKind = new QComboBox(chartsTab);
    m_chartKind->setObjectName(QStringLiteral("chartKindCombo"));
    for (const BalanceKind kind : kBalanceKinds) {
        if (IsUnitKind(kind)) {
            m_chartKind->addItem(QString::fromLatin1(BalanceKindName(kind)));
        }
    }
    // Set before the currentTextChanged connection below, so construction does not redraw the
    // charts; Rebuild fills them through ApplyFilter.
    m_chartKind->setCurrentText(QStringLiteral("vehicles"));
    chartsRow->addWidget(m_chartKind);
    chartsRow->addWidget(
        new QLabel(QStringLiteral("The charts show the rows the filter leaves."), chartsTab), 1);
    chartsLayout->addLayout(chartsRow);
    m_charts = new BalanceChartsPanel(chartsTab);
    m_charts->setObjectName(QStringLiteral("chartsPanel"));
    chartsLayout->addWidget(m_charts, 1);
    connect(m_chartKind, &QComboBox::currentTextChanged, this, &BalanceWindow::UpdateCharts);
    m_tabs->addTab(chartsTab, QStringLiteral("Charts"));
    layout->addWidget(m_tabs, 1);

    auto* buttons = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setWordWrap(true);
    buttons->addWidget(m_status, 1);
    m_exportButton = new QPushButton(QStringLiteral("&Export CSV..."), this);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    // With autoDefault off, Enter in the dialog does not press these buttons, which leaves Enter
    // free to apply a cell.
    m_exportButton->setAutoDefault(false);
    connect(m_exportButton, &QPushButton::clicked, this, &BalanceWindow::OnExport);
    buttons->addWidget(m_exportButton);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setAutoDefault(false);
    // Close goes through reject, so the pending-edit question is asked there as it is for Escape.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QWidget* BalanceWindow::BuildDamageTab() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* note = new QLabel(QString::fromLatin1(kDamageMatrixNote), page);
    note->setObjectName(QStringLiteral("damageNote"));
    note->setWordWrap(true);
    layout->addWidget(note);
    m_matrix = new QTableWidget(page);
    m_matrix->setObjectName(QStringLiteral("damageMatrix"));
    m_matrix->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_matrix->verticalHeader()->hide();
    layout->addWidget(m_matrix, 1);

    auto* killRow = new QHBoxLayout;
    killRow->addWidget(new QLabel(QStringLiteral("Time to kill:"), page));
    m_attacker = new QComboBox(page);
    m_attacker->setObjectName(QStringLiteral("attackerCombo"));
    killRow->addWidget(m_attacker);
    killRow->addWidget(new QLabel(QStringLiteral("against"), page));
    m_target = new QComboBox(page);
    m_target->setObjectName(QStringLiteral("targetCombo"));
    killRow->addWidget(m_target);
    m_timeToKill = new QLabel(page);
    m_timeToKill->setObjectName(QStringLiteral("timeToKillLabel"));
    m_timeToKill->setTextInteractionFlags(Qt::TextSelectableByMouse);
    killRow->addWidget(m_timeToKill, 1);
    layout->addLayout(killRow);
    // Changing either side recomputes the readout at once.
    connect(m_attacker, &QComboBox::currentIndexChanged, this, &BalanceWindow::ShowTimeToKill);
    connect(m_target, &QComboBox::currentIndexChanged, this, &BalanceWindow::ShowTimeToKill);
    return page;
}

int BalanceWindow::Reload() {
    // Opening into a separate stack means a failed open leaves the current stack and its tables
    // untouched.
    LayerStack stack;
    if (const int error = stack.Open(m_paths); error != 0) {
        return error;
    }
    m_stack = std::move(stack);
    // The counter lets ApplySourceCell see whether its apply callback already caused a reload.
    ++m_reloads;
    Rebuild();
    return 0;
}

int BalanceWindow::SetFiles(std::vector<std::string> paths, std::size_t editedLayer) {
    m_paths = std::move(paths);
    m_editedLayer = editedLayer;
    for (KindTab& tab : m_kindTabs) {
        // Pending edits are keyed only by section and key, so without this they would attach to
        // cells of the new files.
        tab.model->DropAllPending(); // they were edits of other files
    }
    return Reload();
}

void BalanceWindow::Rebuild() {
    const Catalogue& catalogue = Catalogue::Instance();
    const SectionKinds kinds(catalogue);
    // The filter's tree is built again when a query needs it.
    m_filter.reset();
    m_treeKeys.reset();
    // The first fill is told by an empty first table; if that table stays empty, columns are
    // measured again on the next rebuild.
    const bool first = m_kindTabs.front().model->rowCount() == 0;
    for (KindTab& tab : m_kindTabs) {
        tab.model->SetTable(BuildBalanceTable(m_stack, tab.kind, catalogue, kinds), &m_stack,
                            m_editedLayer);
        if (first) {
            tab.view->resizeColumnsToContents(); // later the user's widths stay
        }
    }
    FillDamageMatrix();
    FillUnitCombos();
    ApplyFilter();
}

void BalanceWindow::FillDamageMatrix() {
    const SectionKinds kinds(Catalogue::Instance());
    const std::vector<WeaponDamage> matrix =
        BuildDamageMatrix(m_stack, Catalogue::Instance(), kinds);
    // Sorting is switched off while filling, because with it on the widget re-sorts as items are
    // set and rows move between setItem calls.
    const bool sorting = m_matrix->isSortingEnabled();
    m_matrix->setSortingEnabled(false);
    QStringList headings{QStringLiteral("Weapon"), QStringLiteral("Warhead"),
                         QStringLiteral("Damage"), QStringLiteral("ROF")};
    for (const std::string_view armour : kArmourNames) {
        headings.append(FromText(armour) + QStringLiteral(" /shot"));
    }
    for (const std::string_view armour : kArmourNames) {
        headings.append(FromText(armour) + QStringLiteral(" /min"));
    }
    m_matrix->clear();
    m_matrix->setColumnCount(static_cast<int>(headings.size()));
    m_matrix->setHorizontalHeaderLabels(headings);
    m_matrix->setRowCount(static_cast<int>(matrix.size()));
    // The greatest values are found over all weapons and armours, per shot and per minute
    // separately, so each half of the matrix is shaded on its own scale.
    double greatestShot = 0;
    double greatestMinute = 0;
    for (const WeaponDamage& weapon : matrix) {
        for (std::size_t a = 0; a < kArmourNames.size(); ++a) {
            greatestShot = std::max(greatestShot, static_cast<double>(weapon.perShot[a]));
            greatestMinute = std::max(greatestMinute, weapon.perMinute[a]);
        }
    }
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        const WeaponDamage& weapon = matrix[r];
        const int row = static_cast<int>(r);
        m_matrix->setItem(row, 0, new QTableWidgetItem(FromText(weapon.weapon)));
        m_matrix->setItem(row, 1, new QTableWidgetItem(FromText(weapon.warhead)));
        QTableWidgetItem* damage = NumberItem(weapon.damage);
        // Damage and ROF get no heat background, so their black foreground is cleared back to the
        // theme's text colour.
        damage->setForeground(QBrush());
        m_matrix->setItem(row, 2, damage);
        QTableWidgetItem* rof = NumberItem(weapon.rof);
        rof->setForeground(QBrush());
        if (weapon.twoShooter) {
            rof->setToolTip(QStringLiteral("Burst above 1: two shots per ROF + 3 ticks"));
        }
        m_matrix->setItem(row, 3, rof);
        for (std::size_t a = 0; a < kArmourNames.size(); ++a) {
            QTableWidgetItem* shot = NumberItem(weapon.perShot[a]);
            shot->setBackground(HeatColour(weapon.perShot[a], greatestShot));
            m_matrix->setItem(row, 4 + static_cast<int>(a), shot);
            QTableWidgetItem* minute = NumberItem(weapon.perMinute[a]);
            minute->setBackground(HeatColour(weapon.perMinute[a], greatestMinute));
            m_matrix->setItem(row, 9 + static_cast<int>(a), minute);
        }
    }
    m_matrix->setSortingEnabled(true);
    // Only on the first fill; after that, turning sorting back on re-sorts by whatever column the
    // user last chose.
    if (!sorting) {
        m_matrix->sortByColumn(-1, Qt::AscendingOrder);
        // Measured once, as the tables are: later the user's widths stay, and an edit does not
        // lay out the text of every cell again.
        m_matrix->resizeColumnsToContents();
    }
}

void BalanceWindow::FillUnitCombos() {
    // The chosen section ids are saved before the combos are cleared, so the choices survive a
    // refill.
    const QString attacker = m_attacker->currentData().toString();
    const QString target = m_target->currentData().toString();
    // The blockers stop clear and addItem from calling ShowTimeToKill for each change; it runs
    // once at the end.
    const QSignalBlocker blockAttacker(m_attacker);
    const QSignalBlocker blockTarget(m_target);
    m_attacker->clear();
    m_target->clear();
    for (const KindTab& tab : m_kindTabs) {
        if (!IsUnitKind(tab.kind)) {
            continue;
        }
        for (const BalanceRow& row : tab.model->Table().rows) {
            const QString text = FromText(row.name + " (" + row.section + ")");
            m_attacker->addItem(text, FromText(row.section));
            m_target->addItem(text, FromText(row.section));
        }
    }
    auto choose = [](QComboBox* combo, const QString& section, const QString& fallback) {
        // The previous choice if it still exists, otherwise the fallback section, otherwise the
        // first row.
        int at = combo->findData(section.isEmpty() ? fallback : section);
        combo->setCurrentIndex(at < 0 ? 0 : at);
    };
    choose(m_attacker, attacker, QStringLiteral("2TNK"));
    choose(m_target, target, QStringLiteral("3TNK"));
    ShowTimeToKill();
}

void BalanceWindow::ShowTimeToKill() {
    const std::string attacker = ToText(m_attacker->currentData().toString());
    const std::string target = ToText(m_target->currentData().toString());
    // Either combo is empty when no unit rows exist, so the readout is cleared.
    if (attacker.empty() || target.empty()) {
        m_timeToKill->clear();
        return;
    }
    const SectionKinds kinds(Catalogue::Instance());
    // An empty result means the attacker cannot destroy the target.
    const auto time =
        TimeToKill(m_stack, kinds, ReadDamageLimits(m_stack, kinds), attacker, target);
    if (!time) {
        m_timeToKill->setText(FromText(attacker + " cannot destroy " + target +
                                       ": no weapon harms its armour, or it has no Strength"));
        return;
    }
    // Seconds are shown to one decimal place.
    m_timeToKill->setText(QStringLiteral("%1 s: %2 shots of %3, %4 damage each")
                              .arg(time->Seconds(), 0, 'f', 1)
                              .arg(time->shots)
                              .arg(FromText(time->weapon))
                              .arg(time->shotDamage));
}

void BalanceWindow::ApplyFilter() {
    const QString query = m_filterEdit->text().trimmed();
    // The tree is built only for the first non-empty query after a Rebuild; an empty query never
    // builds it.
    if (!m_filter && !query.isEmpty()) {
        // The tree the query runs over, built as the main window builds it.
        const Catalogue& catalogue = Catalogue::Instance();
        TreeBuilder(m_tree, catalogue, m_stack.Reader()).BuildTree();
        m_treeKeys = std::make_unique<TreeKeys>(m_tree, catalogue);
        m_filter = std::make_unique<TreeFilter>(m_tree, catalogue);
    }
    if (!m_filter) {
        for (KindTab& tab : m_kindTabs) {
            // With no filter built, every row is shown.
            tab.proxy->SetVisibleSections({}, true);
        }
        UpdateCharts();
        return;
    }
    m_filter->SetQuery(ToText(query));
    std::unordered_set<std::string> visible;
    if (m_filter->Active()) {
        for (const TreeKey& key : m_treeKeys->Keys()) {
            // Collects the lower-cased section of each key whose section node the filter keeps,
            // matching the lower-case compare in BalanceProxy.
            if (m_filter->IsVisible(key.sectionNode)) {
                visible.insert(ToLowerAscii(key.section));
            }
        }
    }
    for (KindTab& tab : m_kindTabs) {
        // A query that does not filter anything leaves the filter inactive, and then every row is
        // shown.
        tab.proxy->SetVisibleSections(visible, !m_filter->Active());
    }
    UpdateCharts();
}

void BalanceWindow::UpdateCharts() {
    const KindTab* tab = KindTabOf(m_chartKind->currentText());
    if (tab == nullptr) {
        return;
    }
    const BalanceTable& table = tab->model->Table();
    // Columns are looked up by heading; a missing Cost or Strength column leaves every row off the
    // charts.
    const auto cost = table.Column("Cost");
    const auto strength = table.Column("Strength");
    const auto perMinute = table.Column("Damage/min");
    std::vector<BalanceChartsPanel::Point> points;
    // Walking the proxy's rows makes the charts follow both the filter and the user's sort order.
    for (int row = 0; row < tab->proxy->rowCount(); ++row) {
        const QModelIndex source = tab->proxy->mapToSource(tab->proxy->index(row, 0));
        const BalanceRow& item = table.rows[static_cast<std::size_t>(source.row())];
        // Rows without a numeric cost and strength are left off both charts; a row without a
        // numeric damage per minute still goes on the strength chart only.
        if (!cost || !strength || !item.cells[*cost].number || !item.cells[*strength].number) {
            continue;
        }
        BalanceChartsPanel::Point point;
        point.name = FromText(item.name);
        point.cost = *item.cells[*cost].number;
        point.strength = *item.cells[*strength].number;
        if (perMinute) {
            point.perMinute = item.cells[*perMinute].number;
        }
        points.push_back(std::move(point));
    }
    m_charts->SetPoints(std::move(points));
}

BalanceWindow::KindTab* BalanceWindow::CurrentKindTab() {
    for (KindTab& tab : m_kindTabs) {
        // A kind tab is matched by its view, so the Damage and Charts tabs give nullptr.
        if (m_tabs->currentWidget() == tab.view) {
            return &tab;
        }
    }
    return nullptr;
}

const BalanceWindow::KindTab* BalanceWindow::KindTabOf(const QString& kind) const {
    for (const KindTab& tab : m_kindTabs) {
        if (kind == QString::fromLatin1(BalanceKindName(tab.kind))) {
            return &tab;
        }
    }
    return nullptr;
}

bool BalanceWindow::HasPendingEdit() const {
    return std::any_of(m_kindTabs.begin(), m_kindTabs.end(),
                       [](const KindTab& tab) { return tab.model->AnyPending(); });
}

void BalanceWindow::OnApplyCell(KindTab& tab, const QModelIndex& proxyIndex) {
    ApplySourceCell(tab, tab.proxy->mapToSource(proxyIndex));
}

bool BalanceWindow::ApplySourceCell(KindTab& tab, const QModelIndex& source) {
    const BalanceCell* cell = tab.model->CellAt(source);
    if (cell == nullptr || !tab.model->HasPending(source)) {
        return false;
    }
    const std::string section = cell->section;
    const std::string key = cell->key;
    const std::string value = ToText(tab.model->PendingValue(source));
    std::string message;
    // Snapshot of the reload count, compared after the write to see whether the callback already
    // reloaded.
    const int reloads = m_reloads;
    // A missing callback counts as a refusal, like a callback that returns false.
    if (!m_apply || !m_apply(section, key, value, &message)) {
        // The edit stays pending, so the user can correct it or drop it.
        DialogSeam::Current().Message(
            this,
            FromText(message.empty() ? "[" + section + "] " + key + " was not written" : message),
            QString::fromLatin1(kCaption), QMessageBox::Warning);
        return false;
    }
    // SetTable keeps pending edits, so the applied edit must be dropped here or it would reappear
    // after the reload.
    tab.model->DropPending(source);
    // The main window reads the files again after its write; only without that is it done here.
    if (m_reloads == reloads) {
        Reload();
    }
    // Set after the reload, so the message reports the key that was just written.
    m_status->setText(FromText("Applied [" + section + "] " + key + "=" + value));
    return true;
}

void BalanceWindow::OnDropCell(KindTab& tab, const QModelIndex& proxyIndex) {
    tab.model->DropPending(tab.proxy->mapToSource(proxyIndex));
}

QString BalanceWindow::ShownCsv(const QString& kind) const {
    QString csv;
    // An empty kind means the damage matrix, read from the widget so the export follows its
    // current sort order.
    if (kind.isEmpty()) {
        QStringList fields;
        for (int c = 0; c < m_matrix->columnCount(); ++c) {
            fields.append(m_matrix->horizontalHeaderItem(c)->text());
        }
        csv += CsvLine(fields);
        for (int r = 0; r < m_matrix->rowCount(); ++r) {
            fields.clear();
            for (int c = 0; c < m_matrix->columnCount(); ++c) {
                const QTableWidgetItem* item = m_matrix->item(r, c);
                fields.append(item != nullptr ? item->data(Qt::DisplayRole).toString() : QString());
            }
            csv += CsvLine(fields);
        }
        return csv;
    }
    const KindTab* tab = KindTabOf(kind);
    if (tab == nullptr) {
        return csv;
    }
    // Reads through the proxy, so only filtered rows are written, in sort order and model column
    // order, and pending text appears as shown.
    const QAbstractItemModel* model = tab->proxy;
    QStringList fields;
    for (int c = 0; c < model->columnCount(); ++c) {
        fields.append(model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
    }
    csv += CsvLine(fields);
    for (int r = 0; r < model->rowCount(); ++r) {
        fields.clear();
        for (int c = 0; c < model->columnCount(); ++c) {
            fields.append(model->index(r, c).data(Qt::DisplayRole).toString());
        }
        csv += CsvLine(fields);
    }
    return csv;
}

void BalanceWindow::OnExport() {
    QString kind;
    if (const KindTab* tab = CurrentKindTab()) {
        kind = QString::fromLatin1(BalanceKindName(tab->kind));
    } else if (m_tabs->currentIndex() == static_cast<int>(m_kindTabs.size()) + 1) {
        kind = m_chartKind->currentText(); // the charts' table
    }
    const QString name =
        (kind.isEmpty() ? QStringLiteral("damage") : kind) + QStringLiteral(".csv");
    const QString path = DialogSeam::Current().SaveFile(
        this, QStringLiteral("Export CSV"), name,
        QStringLiteral("CSV Files (*.csv);;All Files (*)"), QStringLiteral("csv"));
    if (path.isEmpty()) {
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(ShownCsv(kind).toLatin1()) < 0) {
        DialogSeam::Current().Message(this,
                                      QStringLiteral("Cannot write %1: %2")
                                          .arg(QDir::toNativeSeparators(path), file.errorString()),
                                      QString::fromLatin1(kCaption), QMessageBox::Warning);
        return;
    }
    m_status->setText(QStringLiteral("Exported %1").arg(QDir::toNativeSeparators(path)));
}

void BalanceWindow::reject() {
    if (HasPendingEdit()) {
        // As the panel does: an edit not applied is never dropped without a word.
        const PendingAnswer answer = AskAboutPendingEdit(this, QStringLiteral("the balance table"));
        // Cancel keeps the window open with its edits.
        if (answer == PendingAnswer::Cancel) {
            return;
        }
        for (KindTab& tab : m_kindTabs) {
            // Hidden rows too: the filter does not make an edit go away.
            for (int row = 0; answer == PendingAnswer::Apply && row < tab.model->rowCount();
                 ++row) {
                for (int column = 0; column < tab.model->columnCount(); ++column) {
                    const QModelIndex at = tab.model->index(row, column);
                    if (tab.model->HasPending(at) && !ApplySourceCell(tab, at)) {
                        return; // refused: the window stays with the edit
                    }
                }
            }
            // Whatever is still pending is cleared, so the close can go ahead.
            tab.model->DropAllPending();
        }
    }
    QDialog::reject();
}

} // namespace tacticon
