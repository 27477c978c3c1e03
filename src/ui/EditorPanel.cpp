/*
 * Shows one key of the file: its path, an editor page chosen by the key's kind, its default,
 * description and picture, and notes on layers and the game. Render reads the core Editor's
 * PanelState, picks and sizes the page, refills the choice lists and ends in Push, which copies
 * the panel's values into the widgets. Pull works the other way: it reads the shown page's widgets
 * back into the core through PullPanel. User gestures reach the core as they happen and are
 * announced by Edited (typing, choosing) or Tracked (sliders, arrow steps). The m_pushing flag is
 * raised while the panel changes its own widgets, so the signals those changes fire are not taken
 * as gestures.
 */
#include "ui/EditorPanel.h"

#include "core/editor/Editor.h"
#include "core/editor/ValueForms.h"
#include "ui/LayerBar.h"
#include "ui/PictureSource.h"
#include "ui/TextBridge.h"
#include "ui/UpDownEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>
#include <functional>

namespace tacticon {

namespace {

void SetTextIfChanged(QLineEdit* edit, const QString& text) {
    // Setting the same text would move the caret and drop the undo history.
    if (edit->text() != text)
        edit->setText(text);
}

// The length limits of the power-up fields bound typing only: a longer value from the file is
// shown whole, as the limit never cuts what is already there.
void SetLimitedText(QLineEdit* edit, const QString& text, int limit) {
    // Example: with a limit of 3 and a file value of "1000", the maximum becomes 4, so the whole
    // value shows, and until the next push the field accepts four characters.
    edit->setMaxLength(std::max<int>(limit, static_cast<int>(text.size())));
    SetTextIfChanged(edit, text);
}

// A combo's push: the entry `index` (the core's choice) when there is one, else the first entry
// that begins with the text (letters in any case), else the text alone in the edit field.
void PushCombo(QComboBox* combo, const QString& text, int index) {
    // Example: with the entries "Armour" and "Heal Base", index -1 and the text "arm" pick entry
    // 0. The text "xyz" matches no entry, so the combo shows none and "xyz" stands alone in its
    // edit field.
    if (index < 0 && !text.isEmpty())
        index = combo->findText(text, Qt::MatchStartsWith);
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
}

// The text a combo gives back: what the panel holds when the user left the combo as it was
// pushed (an entry shown for a value the file writes shorter), else the combo's own text.
std::string PullCombo(const QComboBox* combo, const std::string& panelValue) {
    const QString shown = combo->currentText();
    // Push sets "pushedText" and typing clears it, so a match means the user has not typed since
    // the push. Example: the file holds "Heal" and the combo shows "Heal Base" by prefix match; if
    // the user leaves it alone, the pull gives back "Heal", not "Heal Base".
    if (shown == combo->property("pushedText").toString())
        return panelValue;
    return ToText(shown);
}

QLabel* MakeLabel(const QString& text, const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(objectName);
    return label;
}

QWidget* MakePage(const QString& objectName) {
    auto* page = new QWidget;
    page->setObjectName(objectName);
    return page;
}

} // namespace

EditorPanel::EditorPanel(QWidget* parent) : QWidget(parent) {
    setObjectName("editorPanel");

    m_pathLabel = MakeLabel("Path", "pathLabel", this);
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont pathFont = m_pathLabel->font();
    pathFont.setBold(true);
    m_pathLabel->setFont(pathFont);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);

    // The order of the addWidget calls fixes the pages' indexes, with the empty page at 0; Render
    // switches pages by widget, not by index.
    m_editorStack = new QStackedWidget(this);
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
    m_editorStack->addWidget(CreateTextPage());

    m_defaultCaptionLabel = MakeLabel("Default:", "defaultCaptionLabel", this);
    m_defaultLabel = MakeLabel({}, "defaultLabel", this);
    m_defaultLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_defaultLabel->setWordWrap(true);
    auto* defaults = new QHBoxLayout;
    defaults->addWidget(m_defaultCaptionLabel);
    defaults->addWidget(m_defaultLabel, 1);

    m_descriptionLabel = MakeLabel({}, "descriptionLabel", this);
    m_descriptionLabel->setWordWrap(true);
    m_descriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_descriptionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_descriptionLabel->setTextFormat(Qt::PlainText);

    // What is wrong with the value the panel holds, under the editor.
    m_problemLine = new QWidget(this);
    m_problemLine->setObjectName("valueProblemWidget");
    auto* problemIcon = new QLabel(m_problemLine);
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize);
    problemIcon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    m_problemLabel = MakeLabel({}, "valueProblemLabel", m_problemLine);
    m_problemLabel->setWordWrap(true);
    m_problemLabel->setTextFormat(Qt::PlainText);
    // The problem line's layout has no margins, so its icon and text line up with the editor above
    // it.
    auto* problemLayout = new QHBoxLayout(m_problemLine);
    problemLayout->setContentsMargins(0, 0, 0, 0);
    problemLayout->addWidget(problemIcon, 0, Qt::AlignTop);
    problemLayout->addWidget(m_problemLabel, 1);
    m_problemLine->hide();

    m_pictureLabel = MakeLabel({}, "pictureLabel", this);
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    m_pictureLabel->hide();

    // Over layers: the stack, bottom to top, and what each layer sets for the key.
    m_layerChainLabel = MakeLabel({}, "layerChainLabel", this);
    m_layerChainLabel->setWordWrap(true);
    m_layerChainLabel->setTextFormat(Qt::PlainText);
    m_layerChainLabel->hide();
    // Over layers, when another layer decides what the game reads: the editor shows the edited
    // layer's own value, this line the one in effect.
    m_inEffectLabel = MakeLabel({}, "inEffectLabel", this);
    m_inEffectLabel->setWordWrap(true);
    m_inEffectLabel->setTextFormat(Qt::PlainText);
    m_inEffectLabel->hide();

    // What the game makes of the key: not read, read under another spelling, or left to its
    // built-in value.
    m_gameNoteLabel = MakeLabel({}, "gameNoteLabel", this);
    m_gameNoteLabel->setWordWrap(true);
    m_gameNoteLabel->setTextFormat(Qt::PlainText);
    m_gameNoteLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_gameNoteLabel->hide();

    // Top to bottom: path, rule, editor page, problem line, in-effect line, game note, default,
    // layer chain, a 6 px gap, then description and picture.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pathLabel);
    layout->addWidget(rule);
    layout->addWidget(m_editorStack);
    layout->addWidget(m_problemLine);
    layout->addWidget(m_inEffectLabel);
    layout->addWidget(m_gameNoteLabel);
    layout->addLayout(defaults);
    layout->addWidget(m_layerChainLabel);
    layout->addSpacing(6);
    layout->addWidget(m_descriptionLabel);
    layout->addWidget(m_pictureLabel);

    // Connected last, because the handlers reach widgets that the Create functions above make.
    ConnectGestures();
}

void EditorPanel::SetEditor(Editor* editor) {
    m_editor = editor;
}

void EditorPanel::ShowProblem(const QString& text) {
    m_problemLabel->setText(text);
    // Whether the game note shows depends on the problem text, so it is worked out again after
    // every change to that text.
    m_problemLine->setVisible(!text.isEmpty());
    ShowGameNote();
}

void EditorPanel::ShowGameNote() {
    // The check of a key of the file's own may already say it beside its warning icon, and over
    // layers the in-effect line may already name the built-in value and its cause.
    const QString note = m_gameNoteLabel->text();
    // isVisibleTo(this) asks whether the line would show along with the panel, so the answer holds
    // even while the panel itself is hidden. An empty note counts as said, but the visibility
    // check below hides it anyway.
    const bool said = (m_problemLine->isVisibleTo(this) && m_problemLabel->text().contains(note)) ||
                      m_inEffectLabel->text().contains(note);
    m_gameNoteLabel->setVisible(!note.isEmpty() && !said);
}

QList<QWidget*> EditorPanel::Fields() const {
    // Thirteen fields: the number, check, percent, chance, animation and option fields, the five
    // verses sliders, the choice combo and the multi-choice list. The plain-text edit is not among
    // them.
    QList<QWidget*> fields = {m_numberSpin, m_checkBox,       m_percentSlider,
                              m_chanceSpin, m_animationCombo, m_optionEdit};
    for (QSlider* slider : m_versesSliders)
        fields.append(slider);
    fields.append(m_choiceCombo);
    fields.append(m_multiList);
    return fields;
}

QWidget* EditorPanel::CreateNumberPage() {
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

QWidget* EditorPanel::CreateTextPage() {
    // A key the catalogue does not describe: its value as the file holds it, written as typed.
    m_textPage = MakePage("textPage");
    m_plainTextEdit = new QLineEdit(m_textPage);
    m_plainTextEdit->setObjectName("plainTextEdit");
    m_plainTextEdit->setMaxLength(511);
    auto* layout = new QHBoxLayout(m_textPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_plainTextEdit, 1);
    // This page's edit is connected here rather than in ConnectGestures. textEdited fires only for
    // the user's typing, not for the setText calls that Push makes.
    connect(m_plainTextEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_pushing || m_editor == nullptr)
            return;
        m_editor->SetPlainText(ToText(text));
        emit Edited();
    });
    return m_textPage;
}

QWidget* EditorPanel::CreateCheckPage() {
    m_checkPage = MakePage("checkPage");
    m_checkBox = new QCheckBox("Setup", m_checkPage);
    m_checkBox->setObjectName("valueCheckBox");
    auto* layout = new QHBoxLayout(m_checkPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_checkBox);
    layout->addStretch();
    return m_checkPage;
}

QWidget* EditorPanel::CreatePercentPage() {
    m_percentPage = MakePage("percentPage");
    m_percentSlider = new QSlider(Qt::Horizontal, m_percentPage);
    m_percentSlider->setObjectName("percentSlider");
    m_percentSlider->setRange(0, 100);
    m_percentSlider->setPageStep(10);
    m_percentSlider->setTickInterval(10);
    m_percentSlider->setTickPosition(QSlider::TicksBelow);
    m_percentLabel = MakeLabel("0%", "percentLabel", m_percentPage);
    m_percentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The readout is at least as wide as "0000%", so its width stays the same as the value moves
    // between 0% and 100%.
    m_percentLabel->setMinimumWidth(m_percentLabel->fontMetrics().horizontalAdvance("0000%"));
    QFont readout = m_percentLabel->font();
    readout.setBold(true);
    m_percentLabel->setFont(readout);

    auto* layout = new QGridLayout(m_percentPage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setVerticalSpacing(0);
    // The slider spans columns 0 to 2, which stretch equally, so the 0%, 50% and 100% labels below
    // sit at its left end, middle and right end; column 3 holds the readout.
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

QWidget* EditorPanel::CreatePowerupPage() {
    m_powerupPage = MakePage("powerupPage");
    m_chanceSpin = new UpDownEdit(m_powerupPage);
    m_chanceSpin->setObjectName("chanceSpinBox");
    m_chanceSpin->Edit()->setObjectName("chanceLineEdit");
    // These starting limits of 3 and 6 are replaced on every push by SetLimitedText.
    m_chanceSpin->Edit()->setMaxLength(3);
    m_animationCombo = new QComboBox(m_powerupPage);
    m_animationCombo->setObjectName("animationComboBox");
    m_animationCombo->setEditable(true);
    m_animationCombo->setInsertPolicy(QComboBox::NoInsert);
    m_animationCombo->setMinimumContentsLength(10);
    m_optionCaptionLabel = MakeLabel("Option", "optionCaptionLabel", m_powerupPage);
    m_optionEdit = new QLineEdit(m_powerupPage);
    m_optionEdit->setObjectName("optionLineEdit");
    m_optionEdit->setMaxLength(6);
    // Wide enough for seven digits, plus room for the frame.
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

QWidget* EditorPanel::CreateVersesPage() {
    m_versesPage = MakePage("versesPage");
    static constexpr const char* kArmours[5] = {"None", "Wood", "Light", "Heavy", "Concrete"};
    auto* layout = new QGridLayout(m_versesPage);
    layout->setContentsMargins(0, 4, 0, 4);
    // Both scale labels share cell (1, 0); aligned to the top and bottom, they mark the two ends
    // of the vertical sliders beside them.
    layout->addWidget(MakeLabel("100%", "versesHighLabel", m_versesPage), 1, 0,
                      Qt::AlignRight | Qt::AlignTop);
    layout->addWidget(MakeLabel("0%", "versesLowLabel", m_versesPage), 1, 0,
                      Qt::AlignRight | Qt::AlignBottom);
    const int readoutWidth = m_versesPage->fontMetrics().horizontalAdvance("0000%") + 12;
    // Column i + 1 holds armour i: its caption in row 0, its slider in row 1 and its read-only
    // readout in row 2. The same i is the index that MoveVersesSlider and VersesReadout take.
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
        auto* readout = new QLineEdit(m_versesPage);
        readout->setObjectName("verses" + armour + "LineEdit");
        readout->setReadOnly(true);
        readout->setAlignment(Qt::AlignHCenter);
        readout->setFixedWidth(readoutWidth);
        readout->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(caption, 0, i + 1, Qt::AlignHCenter);
        layout->addWidget(slider, 1, i + 1, Qt::AlignHCenter);
        layout->addWidget(readout, 2, i + 1, Qt::AlignHCenter);
        m_versesSliders[static_cast<std::size_t>(i)] = slider;
        m_versesEdits[static_cast<std::size_t>(i)] = readout;
    }
    // The stretch in the empty column 6 keeps the five armour columns packed at the left.
    layout->setColumnStretch(6, 1);
    return m_versesPage;
}

QWidget* EditorPanel::CreateChoicePage() {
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

QWidget* EditorPanel::CreateMultiChoicePage() {
    m_multiChoicePage = MakePage("multiChoicePage");
    m_multiList = new QListWidget(m_multiChoicePage);
    m_multiList->setObjectName("multiChoiceListWidget");
    // A click toggles an entry, as in a list of several selectable entries.
    m_multiList->setSelectionMode(QAbstractItemView::MultiSelection);
    m_multiList->setUniformItemSizes(true);
    // The list is at least ten text lines tall.
    m_multiList->setMinimumHeight(m_multiList->fontMetrics().height() * 10);
    auto* layout = new QHBoxLayout(m_multiChoicePage);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(m_multiList, 1);
    return m_multiChoicePage;
}

void EditorPanel::ConnectGestures() {
    // Typing reaches the core as it happens, so a push after a slider or arrow move keeps it.
    connect(m_numberSpin->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_pushing && m_editor != nullptr) {
            m_editor->SetNumberText(ToText(text));
            emit Edited();
        }
    });
    // An arrow step sends the new position to StepNumber and emits Tracked, not Edited.
    connect(m_numberSpin, &UpDownEdit::stepped, this, [this](int position) {
        if (m_editor == nullptr)
            return;
        m_editor->StepNumber(position);
        emit Tracked();
    });
    connect(m_checkBox, &QCheckBox::clicked, this, [this](bool checked) {
        if (!m_pushing && m_editor != nullptr) {
            m_editor->SetCheck(checked);
            emit Edited();
        }
    });
    // Every gesture on a slider is tracked, also one that leaves the thumb where it was (End at
    // the end, a page step at the limit): the read-out then shows the thumb's value again.
    const auto trackSlider = [this](QSlider* slider, std::function<void(int)> move) {
        // Every slider gesture goes through track, which ignores changes made while pushing and
        // otherwise hands the position to move.
        const auto track = [this, move](int position) {
            if (m_pushing || m_editor == nullptr)
                return;
            move(position);
            emit Tracked();
        };
        connect(slider, &QSlider::valueChanged, this, track);
        // actionTriggered fires before the value changes, and sliderPosition already holds the
        // position the action leads to. Example: with the thumb at 100, pressing End changes
        // nothing and fires no valueChanged, but actionTriggered still sends 100 to the core. A
        // gesture that does move the thumb can therefore reach the core twice with the same
        // position.
        connect(slider, &QSlider::actionTriggered, this,
                [slider, track](int) { track(slider->sliderPosition()); });
        connect(slider, &QSlider::sliderReleased, this,
                [slider, track] { track(slider->sliderPosition()); });
    };
    // m_editor is used without a check here because track has already checked it.
    trackSlider(m_percentSlider, [this](int position) { m_editor->MovePercentSlider(position); });
    for (int i = 0; i < 5; ++i) {
        trackSlider(m_versesSliders[static_cast<std::size_t>(i)],
                    [this, i](int position) { m_editor->MoveVersesSlider(i, position); });
    }
    connect(m_chanceSpin->Edit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_pushing && m_editor != nullptr) {
            m_editor->SetChanceText(ToText(text));
            emit Edited();
        }
    });
    connect(m_chanceSpin, &UpDownEdit::stepped, this, [this](int position) {
        if (m_editor == nullptr)
            return;
        m_editor->StepChance(position);
        emit Tracked();
    });
    // Typing clears "pushedText", so PullCombo then returns the typed text instead of the core's
    // value.
    connect(m_animationCombo->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) {
                if (m_pushing || m_editor == nullptr)
                    return;
                m_animationCombo->setProperty("pushedText", QVariant());
                m_editor->SetAnimationText(ToText(text));
                emit Edited();
            });
    // activated fires only when the user picks an entry. The animation takes the entry's text,
    // while the choice combo below passes the index to SelectChoice.
    connect(m_animationCombo, &QComboBox::activated, this, [this](int index) {
        if (!m_pushing && m_editor != nullptr && index >= 0) {
            m_editor->SetAnimationText(ToText(m_animationCombo->itemText(index)));
            emit Edited();
        }
    });
    connect(m_optionEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!m_pushing && m_editor != nullptr) {
            m_editor->SetOptionText(ToText(text));
            emit Edited();
        }
    });
    connect(m_choiceCombo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_pushing || m_editor == nullptr)
            return;
        // Typed over: what the combo shows is the answer, even an entry completed from the typing.
        m_choiceCombo->setProperty("pushedText", QVariant());
        m_editor->SetChoiceText(ToText(text));
        emit Edited();
    });
    connect(m_choiceCombo, &QComboBox::activated, this, [this](int index) {
        if (!m_pushing && m_editor != nullptr && index >= 0) {
            m_editor->SelectChoice(index);
            emit Edited();
        }
    });
    // Every change of selection sends all selected rows to SetMultiSelection, in the order the
    // selection model gives them.
    connect(m_multiList, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_pushing || m_editor == nullptr)
            return;
        std::vector<int> rows;
        for (const QModelIndex& index : m_multiList->selectionModel()->selectedRows())
            rows.push_back(index.row());
        m_editor->SetMultiSelection(std::move(rows));
        emit Edited();
    });
}

void EditorPanel::Render() {
    // With no editor, a default-built PanelState stands in, so the panel shows its start state.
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
        // A key without a kind shows the text page only when the panel marks it as plain text;
        // otherwise the empty page stays.
        if (p.plainText)
            page = m_textPage;
        break;
    }

    const QString chain =
        m_editor != nullptr ? LayerChainText(*m_editor, p.selectedNode) : QString();
    m_layerChainLabel->setText(chain);
    m_layerChainLabel->setVisible(!chain.isEmpty());
    const QString inEffect = m_editor != nullptr ? FromText(m_editor->InEffectText()) : QString();
    m_inEffectLabel->setText(inEffect.isEmpty() ? QString() : "In effect: " + inEffect);
    m_inEffectLabel->setVisible(!inEffect.isEmpty());
    m_gameNoteLabel->setText(FromText(p.gameNote));
    // ShowGameNote runs after the in-effect text is set, because it checks the note against that
    // line.
    ShowGameNote();

    // Clearing and refilling the combos and the list fires their signals, including the list's
    // itemSelectionChanged. m_pushing keeps those from reaching the core, for example as an empty
    // selection.
    m_pushing = true;
    const QStringList entries = FromTexts(p.choices);
    m_animationCombo->clear();
    m_choiceCombo->clear();
    m_multiList->clear();
    // Only the list that belongs to the current kind receives p.choices; the other two stay empty.
    if (p.editor == EditorKind::Powerup)
        m_animationCombo->addItems(entries);
    else if (p.editor == EditorKind::Choice)
        m_choiceCombo->addItems(entries);
    else if (p.editor == EditorKind::MultiChoice)
        m_multiList->addItems(entries);

    // Without a range, the number field gets -32767 to 32767, and the chance field always shares
    // the number field's range.
    const SpinRange range = p.range.value_or(SpinRange{-32767, 32767});
    m_numberSpin->SetRange(range.low, range.high);
    // Only Integer keys step with the arrows; a Real key must be typed.
    m_numberSpin->SetSteppable(p.editor == EditorKind::Integer);
    m_chanceSpin->SetRange(range.low, range.high);
    m_checkBox->setText(FromText(p.checkCaption));
    m_optionCaptionLabel->setVisible(p.optionShown);
    m_optionEdit->setVisible(p.optionShown);
    m_pushing = false;

    // Only the shown page counts for the panel's height, so the texts below follow the editor.
    for (int i = 0; i < m_editorStack->count(); ++i) {
        QWidget* each = m_editorStack->widget(i);
        each->setSizePolicy(QSizePolicy::Preferred,
                            each == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    }
    m_editorStack->setCurrentWidget(page);
    // The empty page hides the stack altogether, and the default caption shows only for a key with
    // a kind.
    m_editorStack->setVisible(page != m_emptyPage);
    m_defaultCaptionLabel->setVisible(p.editor != EditorKind::None);

    QPixmap picture;
    // A picture id of 0 leaves the pixmap null, which hides the label.
    if (p.pictureId != 0)
        picture = ItemPicture(static_cast<EntryId>(p.pictureId), QSize(192, 144), this);
    m_pictureLabel->setPixmap(picture);
    m_pictureLabel->setVisible(!picture.isNull());

    // Values are pushed last, once each list holds its entries, because PushCombo and the
    // multi-choice selection look entries up by index.
    Push();
}

void EditorPanel::Pull() {
    if (m_editor == nullptr)
        return;
    // Starts from the core's panel values, so only the shown kind's fields are replaced and the
    // rest pass through unchanged.
    PanelValues p = m_editor->Panel();
    switch (m_editor->Panel().editor) {
    case EditorKind::Integer:
    case EditorKind::Real:
        p.number = ToText(m_numberSpin->Edit()->text());
        break;
    case EditorKind::YesNo:
    case EditorKind::TrueFalse:
        p.checked = m_checkBox->isChecked() ? 1 : 0;
        break;
    case EditorKind::Percent:
        // The percent is read back from the readout label, as the core gave it, together with the
        // slider's position.
        p.percent = ToText(m_percentLabel->text());
        p.sliderPosition = m_percentSlider->value();
        break;
    case EditorKind::Powerup:
        p.chance = ToText(m_chanceSpin->Edit()->text());
        p.animation = PullCombo(m_animationCombo, p.animation);
        p.option = ToText(m_optionEdit->text());
        break;
    case EditorKind::Verses:
        for (int i = 0; i < 5; ++i) {
            const auto at = static_cast<std::size_t>(i);
            p.VersesReadout(i) = ToText(m_versesEdits[at]->text());
            p.versesPositions[at] = m_versesSliders[at]->value();
        }
        break;
    case EditorKind::Choice:
        p.choice = PullCombo(m_choiceCombo, p.choice);
        break;
    case EditorKind::MultiChoice:
        // The rows are sorted ascending, the order that Push's binary_search over the panel's
        // selection needs.
        p.selected.clear();
        for (const QModelIndex& index : m_multiList->selectionModel()->selectedRows())
            p.selected.push_back(index.row());
        std::sort(p.selected.begin(), p.selected.end());
        break;
    case EditorKind::None:
        if (m_editor->Panel().plainText)
            p.text = ToText(m_plainTextEdit->text());
        break;
    }
    m_editor->PullPanel(p);
}

void EditorPanel::Push() {
    // Without an editor, only these three labels are cleared; every other widget keeps what it
    // showed.
    if (m_editor == nullptr) {
        m_pathLabel->clear();
        m_descriptionLabel->clear();
        m_defaultLabel->clear();
        return;
    }
    const PanelState& p = m_editor->Panel();
    // m_pushing stays raised through the whole push, so the valueChanged signals from setValue on
    // the sliders are not sent to the core.
    m_pushing = true;
    // The first selected entry, or -1 when nothing is selected, is the core's choice for both
    // combos.
    const int chosen = p.selected.empty() ? -1 : p.selected.front();
    if (p.editor == EditorKind::Choice)
        PushCombo(m_choiceCombo, FromText(p.choice), chosen);
    // Recorded for every kind after the push, so PullCombo can tell a combo left as pushed from
    // one the user changed.
    m_choiceCombo->setProperty("pushedText", m_choiceCombo->currentText());
    SetTextIfChanged(m_numberSpin->Edit(), FromText(p.number));
    SetTextIfChanged(m_plainTextEdit, FromText(p.text));
    m_descriptionLabel->setText(FromText(p.description));
    m_defaultLabel->setText(FromText(p.defaultText));
    m_pathLabel->setText(FromText(p.path));
    m_percentLabel->setText(FromText(p.percent));
    m_percentSlider->setValue(p.sliderPosition);
    m_checkBox->setChecked(p.checked != 0);
    for (int i = 0; i < 5; ++i) {
        const auto at = static_cast<std::size_t>(i);
        SetTextIfChanged(m_versesEdits[at], FromText(p.VersesReadout(i)));
        m_versesSliders[at]->setValue(p.versesPositions[at]);
    }
    // The chance and option fields hold typing to 3 and 6 characters but show a longer value from
    // the file whole.
    SetLimitedText(m_chanceSpin->Edit(), FromText(p.chance), 3);
    SetLimitedText(m_optionEdit, FromText(p.option), 6);
    if (p.editor == EditorKind::Powerup)
        PushCombo(m_animationCombo, FromText(p.animation), chosen);
    m_animationCombo->setProperty("pushedText", m_animationCombo->currentText());
    m_optionCaptionLabel->setText(FromText(p.optionLabel));
    if (p.editor == EditorKind::MultiChoice) {
        for (int row = 0; row < m_multiList->count(); ++row) {
            // A row is selected exactly when its index is in p.selected, which binary_search needs
            // sorted ascending.
            const bool on = std::binary_search(p.selected.begin(), p.selected.end(), row);
            m_multiList->item(row)->setSelected(on);
        }
    }
    m_pushing = false;
}

} // namespace tacticon
