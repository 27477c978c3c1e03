#pragma once

#include "core/editor/RulesTree.h"

#include <QString>
#include <QWidget>

#include <cstddef>

class QComboBox;

namespace tacticon {

class Editor;

// The bar above the tree of a stack of layers: the layer the edits write to, chosen in a combo
// (layerCombo) that lists the stack bottom to top. It hides when the editor has no layers.
// Choosing a layer reads no file; the window switches the editor's edited layer.
class LayerBar : public QWidget {
    Q_OBJECT
public:
    explicit LayerBar(QWidget* parent = nullptr);

    // Lists the layers of `editor` (nullptr or an editor of one file hides the bar) and shows the
    // edited one, without emitting EditedLayerChosen.
    void ShowLayers(const Editor* editor);

signals:
    void EditedLayerChosen(std::size_t layer);

private:
    QComboBox* m_combo;
};

// The panel's list of the layers, bottom to top, with what each sets for `key` (the selected key,
// or kNoNode for the names alone), the edited layer and the layer in effect marked, and what
// Default does on the edited layer. Empty for an editor without layers.
QString LayerChainText(const Editor& editor, NodeId key);

} // namespace tacticon
