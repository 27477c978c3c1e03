/*
 * A bar that lets the user pick which layer of a stack edits go to, plus the panel text that lists
 * the layers. ShowLayers refills the combo from the editor's LayerStack, one row per layer from
 * the bottom up, and hides the bar when there are fewer than two layers. Because the rows follow
 * the stack's order, a row index is a layer index, so choosing a row emits EditedLayerChosen with
 * that index. LayerChainText reads the same stack, plus the editor's per-key setters and the
 * game's view of the key.
 */
#include "ui/LayerBar.h"

#include "core/editor/Editor.h"
#include "ui/TextBridge.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace tacticon {

// The combo exists before the caption, so setBuddy can point the caption's Alt+E mnemonic at it.
// The bar stays hidden until ShowLayers finds a stack of two or more.
LayerBar::LayerBar(QWidget* parent) : QWidget(parent), m_combo(new QComboBox(this)) {
    setObjectName("layerBar");
    m_combo->setObjectName("layerCombo");
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* caption = new QLabel("&Edited layer:", this);
    caption->setBuddy(m_combo);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption);
    layout->addWidget(m_combo, 1);
    // activated fires only on a user's choice, never on setCurrentIndex. The -1 index of an empty
    // combo is dropped rather than cast to a huge size_t.
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            emit EditedLayerChosen(static_cast<std::size_t>(index));
    });
    hide();
}

void LayerBar::ShowLayers(const Editor* editor) {
    // Blocks the combo's signals until return, so clearing and refilling it emits nothing.
    const QSignalBlocker quiet(m_combo);
    m_combo->clear();
    // A plain rules file, a stack of one, needs no choice of layer.
    const LayerStack* layers = editor != nullptr ? &editor->Layers() : nullptr;
    if (layers == nullptr || layers->Size() < 2) {
        hide();
        return;
    }
    for (std::size_t i = 0; i < layers->Size(); ++i) {
        const LayerStack::Layer& layer = layers->At(i);
        // Layer 0 named "base.ini" becomes "1. base.ini (role)", numbered from 1. The layer's full
        // path goes in the row's tooltip.
        m_combo->addItem(
            QString("%1. %2 (%3)").arg(i + 1).arg(FromPath(layer.name), LayerRoleName(layer.role)));
        m_combo->setItemData(static_cast<int>(i), FromPath(layer.path), Qt::ToolTipRole);
    }
    m_combo->setCurrentIndex(static_cast<int>(layers->EditedLayer()));
    show();
}

QString LayerChainText(const Editor& editor, NodeId key) {
    const LayerStack* layers = &editor.Layers();
    if (layers->Size() < 2)
        return {};
    const std::vector<LayerValue> setters = editor.KeyLayers(key);
    // The layer the game takes the value from: none where it puts its built-in value back or
    // skips a layer it does not read.
    const std::optional<GameEffective> game = editor.GameEffectiveOf(key);
    // When the game reports a cause, its setter's layer replaces the editor's source. With no
    // setter the source becomes empty, and no layer gets "[in effect]".
    std::optional<std::size_t> source = editor.KeySource(key);
    if (game && !game->cause.empty())
        source = game->setter ? std::optional<std::size_t>(game->setter->layer) : std::nullopt;
    // Values are listed only for an existing leaf that is also the panel's selected key. Otherwise
    // the list gives the names and the "[edited]" mark alone.
    const bool isKey = key != kNoNode && editor.Tree().Contains(key) &&
                       !editor.Tree().HasChildren(key) && editor.Panel().selectedKey == key;
    QString text = "Layers, bottom to top:";
    for (std::size_t i = 0; i < layers->Size(); ++i) {
        text += QString("\n%1. %2").arg(i + 1).arg(FromPath(layers->At(i).name));
        if (isKey) {
            QString value = "not set";
            // If several setters name the same layer, the last one in the list is shown.
            for (const LayerValue& each : setters)
                if (each.layer == i)
                    value = FromText(each.value);
            text += ": " + value;
        }
        if (i == layers->EditedLayer())
            text += "  [edited]";
        // An empty optional never equals i, so no line gets the mark.
        if (isKey && source == i)
            text += "  [in effect]";
    }
    if (isKey && game && !game->cause.empty())
        text += "\nThe game reads " +
                (game->setter ? FromText(game->setter->value) + ": " : QString()) +
                FromText(game->cause);
    // Only an edited layer above the bottom has layers below it to show through.
    if (isKey && layers->EditedLayer() > 0)
        text += "\nDefault removes the key from " + FromPath(layers->Edited().name) +
                ", so the value of the layers below shows through.";
    return text;
}

} // namespace tacticon
