#pragma once

#include "core/editor/RulesTree.h"
#include "core/insight/BalanceTable.h"
#include "core/stack/LayerStack.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QTimer;

namespace tacticon {

class BalanceChartsPanel;
class BalanceModel;
class BalanceProxy;
class TreeFilter;
class TreeKeys;

// View > Balance: the units, buildings, weapons and warheads of each kind side by side with the
// values the game reads over the open layers, the damage matrix as a heat map with the time one
// unit takes to destroy another, and charts of cost against strength and damage. Sorting by any
// column, the tree's filter query, export as CSV.
//
// The window reads the files and never writes them: an edit typed into a cell is pending (marked)
// until Enter hands it to `apply`, which the main window wires to its own Apply (the same checks,
// the same one-line write, the same undo step); Escape drops it. After any change of the files
// the main window calls Reload.
class BalanceWindow : public QDialog {
    Q_OBJECT
public:
    // Writes `value` to `key` of `section`; false with `message` set when the edit is refused or
    // fails.
    using ApplyEdit = std::function<bool(const std::string& section, const std::string& key,
                                         const std::string& value, std::string* message)>;

    // `paths` are the layers bottom to top (one path for a plain file); `editedLayer` the one the
    // main window writes to (cells another layer sets are drawn as the tree draws them).
    BalanceWindow(std::vector<std::string> paths, std::size_t editedLayer, ApplyEdit apply,
                  QWidget* parent = nullptr);
    ~BalanceWindow() override;

    // Reads the files again and redraws; sorting, the filter, the tab and pending edits stay.
    // Gives 0 or the error number of the first file that cannot be read (the view then stays).
    int Reload();
    // Other files, or another edited layer (after the main window opened or chose them).
    int SetFiles(std::vector<std::string> paths, std::size_t editedLayer);

    // Whether a cell holds an edit not yet applied.
    bool HasPendingEdit() const;
    // The table as shown (rows filtered and sorted) of a kind, or of the damage matrix when
    // `kind` is empty, as CSV.
    QString ShownCsv(const QString& kind) const;

    static bool HasCharts();

public slots:
    // With edits not applied, asks first (Apply, Discard, Cancel) as the panel does.
    void reject() override;

private:
    struct KindTab {
        BalanceKind kind;
        QTableView* view = nullptr;
        BalanceModel* model = nullptr;
        BalanceProxy* proxy = nullptr;
    };

    void BuildLayout();
    QWidget* BuildDamageTab();
    void Rebuild();
    void FillDamageMatrix();
    void FillUnitCombos();
    void ShowTimeToKill();
    void ApplyFilter();
    void UpdateCharts();
    KindTab* CurrentKindTab();
    const KindTab* KindTabOf(const QString& kind) const;

    void OnApplyCell(KindTab& tab, const QModelIndex& proxyIndex);
    // Gives whether the edit was written.
    bool ApplySourceCell(KindTab& tab, const QModelIndex& source);
    void OnDropCell(KindTab& tab, const QModelIndex& proxyIndex);
    void OnExport();

    std::vector<std::string> m_paths;
    std::size_t m_editedLayer = 0;
    ApplyEdit m_apply;
    LayerStack m_stack;
    RulesTree m_tree;
    std::unique_ptr<TreeKeys> m_treeKeys;
    std::unique_ptr<TreeFilter> m_filter;

    QLineEdit* m_filterEdit = nullptr;
    QTimer* m_filterTimer = nullptr;
    QTabWidget* m_tabs = nullptr;
    std::vector<KindTab> m_kindTabs;
    QTableWidget* m_matrix = nullptr;
    QComboBox* m_attacker = nullptr;
    QComboBox* m_target = nullptr;
    QLabel* m_timeToKill = nullptr;
    QComboBox* m_chartKind = nullptr;
    BalanceChartsPanel* m_charts = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_exportButton = nullptr;
    int m_reloads = 0; // the reads of the files so far
};

} // namespace tacticon
