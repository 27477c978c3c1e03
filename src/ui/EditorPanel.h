#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QStackedWidget;

namespace tacticon {

class Editor;
class UpDownEdit;

// The editor panel of the main window: the selected node's path, the page of its editor kind
// (a number, a check box, a percentage, a power-up, the five armour sliders of a warhead, a pick
// list, a list of several choices), the default text, the description and the picture. It shows
// the core Editor's panel state and hands each of the user's gestures to the Editor as it
// happens; Push and Pull move every bound value between the widgets and the state in one step
// each way (the two directions of the window's data exchange). A slider or arrow move reaches
// the core and then emits Tracked, after which the window pushes the bound values again; any
// other gesture emits Edited once the core has it. Under the editor a line tells what is wrong
// with the value the panel would write, as the tree will mark it.
class EditorPanel : public QWidget {
    Q_OBJECT
public:
    explicit EditorPanel(QWidget* parent = nullptr);

    // The editor whose panel is shown and whose gesture calls take the user's changes (not
    // owned); nullptr shows the start panel and takes no gestures.
    void SetEditor(Editor* editor);

    // Shows the panel of the editor's selection: the page of its editor kind, the lists, ranges,
    // captions, picture and shown parts, then pushes the bound values.
    void Render();
    // The state's bound values into the widgets. Without an editor the texts are cleared.
    void Push();
    // The widgets' values into the state (Editor::PullPanel).
    void Pull();

    // What is wrong with the value the panel holds ("not a number: 3,5x"); the empty text hides
    // the line.
    void ShowProblem(const QString& text);

    // The fields that take the user's values, in the order Tab visits them; only those of the
    // shown editor can take the focus.
    QList<QWidget*> Fields() const;

signals:
    // A slider moved or an up-down stepped, and the core took the new position.
    void Tracked();
    // The user typed, ticked, picked or chose in a field, and the core took it.
    void Edited();

private:
    QWidget* CreateNumberPage();
    QWidget* CreateCheckPage();
    QWidget* CreateTextPage();
    QWidget* CreatePercentPage();
    QWidget* CreatePowerupPage();
    QWidget* CreateVersesPage();
    QWidget* CreateChoicePage();
    QWidget* CreateMultiChoicePage();
    void ConnectGestures();
    // Shows the game's note unless the problem line says the same.
    void ShowGameNote();

    Editor* m_editor = nullptr;
    bool m_pushing = false; // Push is writing the widgets: no gestures

    QLabel* m_pathLabel = nullptr;
    QLabel* m_descriptionLabel = nullptr;
    QLabel* m_defaultCaptionLabel = nullptr;
    QLabel* m_defaultLabel = nullptr;
    QLabel* m_pictureLabel = nullptr;
    QWidget* m_problemLine = nullptr;
    QLabel* m_problemLabel = nullptr;
    QLabel* m_layerChainLabel = nullptr;
    QLabel* m_inEffectLabel = nullptr;
    QLabel* m_gameNoteLabel = nullptr; // PanelState::gameNote
    QStackedWidget* m_editorStack = nullptr;

    QWidget* m_emptyPage = nullptr;
    QWidget* m_numberPage = nullptr;
    UpDownEdit* m_numberSpin = nullptr;
    QWidget* m_checkPage = nullptr;
    QWidget* m_textPage = nullptr;
    QLineEdit* m_plainTextEdit = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QWidget* m_percentPage = nullptr;
    QSlider* m_percentSlider = nullptr;
    QLabel* m_percentLabel = nullptr;
    QWidget* m_powerupPage = nullptr;
    UpDownEdit* m_chanceSpin = nullptr;
    QComboBox* m_animationCombo = nullptr;
    QLabel* m_optionCaptionLabel = nullptr;
    QLineEdit* m_optionEdit = nullptr;
    QWidget* m_versesPage = nullptr;
    std::array<QSlider*, 5> m_versesSliders{};
    std::array<QLineEdit*, 5> m_versesEdits{};
    QWidget* m_choicePage = nullptr;
    QComboBox* m_choiceCombo = nullptr;
    QWidget* m_multiChoicePage = nullptr;
    QListWidget* m_multiList = nullptr;
};

} // namespace tacticon
