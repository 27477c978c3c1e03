#include "ui/MainWindow.h"

#include "ui/EditorPanel.h"
#include "ui/LayerBar.h"
#include "ui/OpenLayersDialog.h"
#include "ui/RulesFileWatcher.h"
#include "ui/RulesTreeModel.h"
#include "ui/StatusLine.h"
#include "ui/TextBridge.h"

#include <QFileInfo>
#include <QLabel>

#include <algorithm>

// The main window's part for a stack of layers: File > Open Layers..., the edited layer's combo
// above the tree and the notes of an edit over layers.

namespace tacticon {

QWidget* MainWindow::CreateLayerBar(QWidget* parent) {
    m_layerBar = new LayerBar(parent);
    connect(m_layerBar, &LayerBar::EditedLayerChosen, this, &MainWindow::OnEditedLayerChosen);
    return m_layerBar;
}

std::unique_ptr<Editor> MainWindow::MakeEditor() {
    if (!m_layerPaths.isEmpty()) {
        std::vector<std::string> paths{ToPath(m_rulesPath)};
        for (const QString& path : m_layerPaths)
            paths.push_back(ToPath(path));
        LayerStack layers;
        std::string failed;
        if (layers.Open(paths, &failed) == 0) {
            layers.SetEditedLayer(layers.Size() - 1);
            return std::make_unique<Editor>(m_catalogue, std::move(layers));
        }
        // The file alone, as if no layer had been asked for.
        ShowAppMessage("Unable To Open File " + FromPath(failed));
        m_layerPaths.clear();
    }
    return std::make_unique<Editor>(m_catalogue, ToPath(m_rulesPath));
}

void MainWindow::ShowLayers() {
    m_layerBar->ShowLayers(m_editor.get());
    m_model->SetLayers(m_editor.get());
    UpdateTitle();
}

void MainWindow::WatchFiles() {
    m_watcher->Watch(FromPath(m_editor->EditedPath()));
    // A layer watched already keeps its watcher: watching anew reads the whole file.
    std::vector<RulesFileWatcher*> watchers;
    {
        const LayerStack& layers = m_editor->Layers();
        for (std::size_t i = 0; i < layers.Size(); ++i) {
            if (i == layers.EditedLayer())
                continue;
            const QString path = FromPath(layers.At(i).path);
            const auto kept = std::find_if(
                m_layerWatchers.begin(), m_layerWatchers.end(),
                [&path](const RulesFileWatcher* each) { return each->Path() == path; });
            if (kept != m_layerWatchers.end()) {
                watchers.push_back(*kept);
                m_layerWatchers.erase(kept);
                continue;
            }
            auto* watcher = new RulesFileWatcher(this);
            watcher->Watch(path);
            const QString name = FromPath(layers.At(i).name);
            connect(watcher, &RulesFileWatcher::ChangedElsewhere, this,
                    [this, name] { OnLayerChangedElsewhere(name); });
            watchers.push_back(watcher);
        }
    }
    // This may run from a watcher's own signal: the ones left go silent now and away later.
    for (RulesFileWatcher* watcher : m_layerWatchers) {
        watcher->disconnect(this);
        watcher->deleteLater();
    }
    m_layerWatchers = std::move(watchers);
}

void MainWindow::EditLayerAgain(std::size_t layer) {
    if (layer == m_editor->Layers().EditedLayer() || !m_editor->SetEditedLayer(layer))
        return;
    WatchFiles();
    ShowLayers();
    RenderPanel();
}

void MainWindow::ShowNotes(const EditResult& result) {
    if (!result.notes.empty())
        m_status->ShowMessage(FromText(result.notes.back()));
}

void MainWindow::OpenLayers(const QStringList& paths) {
    if (!paths.isEmpty())
        OpenRulesFile(paths.front(), paths.mid(1));
}

void MainWindow::OnEditedLayerChosen(std::size_t layer) {
    if (m_editor == nullptr)
        return;
    // The panel shows the key in the other layer: an edit not applied is settled first.
    if (!SettlePendingEdit()) {
        m_layerBar->ShowLayers(m_editor.get());
        return;
    }
    if (!m_editor->SetEditedLayer(layer))
        return;
    // The steps recorded so far belong to the layer edited before.
    m_undo.Clear();
    UpdateUndoActions();
    WatchFiles();
    m_model->SetLayers(m_editor.get());
    m_status->Clear();
    RenderPanel();
    m_tools->Refresh();
}

void MainWindow::OnFileOpenLayers() {
    if (!SettlePendingEdit())
        return;
    OpenLayersDialog dialog(this, m_gameDir, OpenFiles());
    if (dialog.exec() != QDialog::Accepted)
        return;
    for (const QString& path : dialog.Paths()) {
        if (!QFileInfo(path).isFile()) {
            ShowAppMessage("Unable To Open File " + path);
            return;
        }
        if (!MayOpen(path))
            return;
    }
    OpenLayers(dialog.Paths());
}

} // namespace tacticon
