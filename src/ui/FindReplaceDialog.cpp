/*
 * Builds the find-and-replace window and keeps its preview list in step with the fields. Each edit
 * of the find or replace text and each toggle of a match or scope option calls Refresh. Refresh
 * turns the fields into a FindQuery through Query, asks the PreviewSource for rows, and fills the
 * list and the message line. ReplaceAll turns the preview Refresh last stored into writes and
 * hands them to ApplyWrites, so it acts on the rows the list shows. After a successful write it
 * previews again over the changed file and emits Replaced; SetSelection sets the sections the
 * "Within" option narrows the query to.
 */
#include "ui/FindReplaceDialog.h"

#include "ui/TextBridge.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tacticon {

FindReplaceDialog::FindReplaceDialog(PreviewSource preview, ApplyWrites apply, QWidget* parent)
    : QDialog(parent), m_source(std::move(preview)), m_apply(std::move(apply)),
      m_find(new QLineEdit(this)), m_replace(new QLineEdit(this)),
      m_regex(new QCheckBox("Regular expression", this)),
      m_wholeWord(new QCheckBox("Whole word", this)),
      m_matchCase(new QCheckBox("Match case", this)), m_inKeys(new QCheckBox("Key names", this)),
      m_inValues(new QCheckBox("Values", this)), m_wholeFile(new QRadioButton("Whole file", this)),
      m_withinSelection(new QRadioButton("Within the selection", this)),
      m_list(new QTreeWidget(this)), m_message(new QLabel(this)),
      m_replaceAll(new QPushButton("Replace All", this)) {
    setObjectName("findReplaceDialog");
    setWindowTitle("Find and Replace");
    m_find->setObjectName("findEdit");
    m_replace->setObjectName("replaceEdit");
    m_replace->setToolTip("$& the match, $1 a group, $$ a dollar, ${$1*1.1} a number worked out");
    m_regex->setObjectName("regexCheck");
    m_wholeWord->setObjectName("wholeWordCheck");
    m_matchCase->setObjectName("matchCaseCheck");
    m_inKeys->setObjectName("inKeysCheck");
    m_inValues->setObjectName("inValuesCheck");
    // Values are searched by default and key names are not.
    m_inValues->setChecked(true);
    m_wholeFile->setObjectName("wholeFileRadio");
    m_withinSelection->setObjectName("withinSelectionRadio");
    m_wholeFile->setChecked(true);
    // The selection option stays disabled until SetSelection gives a non-empty list of sections.
    m_withinSelection->setEnabled(false);
    m_list->setObjectName("findPreviewList");
    m_list->setColumnCount(6);
    m_list->setHeaderLabels({"Section", "Key", "Line", "Value", "New value", "Note"});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_message->setObjectName("findMessageLabel");
    m_message->setWordWrap(true);
    m_replaceAll->setObjectName("replaceAllButton");
    // Refresh enables the button only when at least one row would change. With autoDefault off,
    // Enter in a field does not press Replace All.
    m_replaceAll->setEnabled(false);
    m_replaceAll->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow("Find:", m_find);
    form->addRow("Replace with:", m_replace);
    auto* how = new QHBoxLayout;
    how->addWidget(m_regex);
    how->addWidget(m_wholeWord);
    how->addWidget(m_matchCase);
    how->addStretch();
    form->addRow("Match:", how);
    auto* where = new QHBoxLayout;
    where->addWidget(m_inKeys);
    where->addWidget(m_inValues);
    where->addSpacing(16);
    where->addWidget(m_wholeFile);
    where->addWidget(m_withinSelection);
    where->addStretch();
    form->addRow("Look in:", where);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_replaceAll, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Close maps to rejected, so the dialog closes through reject. The bool that ReplaceAll
    // returns is dropped here.
    connect(m_replaceAll, &QPushButton::clicked, this, [this] { ReplaceAll(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_list);
    layout->addWidget(m_message);
    layout->addWidget(buttons);
    resize(760, 480);

    // Each change of a field previews again at once, so the list matches the current fields.
    for (QLineEdit* edit : {m_find, m_replace}) {
        connect(edit, &QLineEdit::textChanged, this, &FindReplaceDialog::Refresh);
    }
    // m_wholeFile is not connected: the two radio buttons are exclusive, so toggled on
    // m_withinSelection fires for a switch in either direction.
    for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
             m_regex, m_wholeWord, m_matchCase, m_inKeys, m_inValues, m_withinSelection}) {
        connect(box, &QAbstractButton::toggled, this, &FindReplaceDialog::Refresh);
    }
}

void FindReplaceDialog::SetSelection(std::vector<std::string> sections, const QString& name) {
    m_selection = std::move(sections);
    m_withinSelection->setText(name.isEmpty() ? QString("Within the selection")
                                              : QString("Within %1").arg(name));
    m_withinSelection->setEnabled(!m_selection.empty());
    // With no sections the whole-file option is checked again, so a stale "Within" choice cannot
    // stay selected while disabled.
    if (m_selection.empty()) {
        m_wholeFile->setChecked(true);
    }
    Refresh();
}

FindQuery FindReplaceDialog::Query() const {
    FindQuery query;
    query.pattern = ToText(m_find->text());
    query.regex = m_regex->isChecked();
    query.wholeWord = m_wholeWord->isChecked();
    query.matchCase = m_matchCase->isChecked();
    query.inKeys = m_inKeys->isChecked();
    query.inValues = m_inValues->isChecked();
    // The sections go into the query only when the option is checked and there are some; otherwise
    // query.sections keeps its default, which searches the whole file.
    if (m_withinSelection->isChecked() && !m_selection.empty()) {
        query.sections = m_selection;
    }
    return query;
}

void FindReplaceDialog::Refresh() {
    const FindQuery query = Query();
    // With no source or an empty pattern the source is not called. The preview becomes empty, so
    // the list clears and Replace All is disabled.
    m_preview = m_source && !query.pattern.empty() ? m_source(query, ToText(m_replace->text()))
                                                   : ReplacePreview{};
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    int changes = 0;
    for (const ReplaceRow& row : m_preview.rows) {
        auto* item = new QTreeWidgetItem({FromText(row.section), FromText(row.key),
                                          row.line == 0 ? QString() : QString::number(row.line),
                                          FromText(row.oldValue), FromText(row.newValue),
                                          FromText(row.problem)});
        // A row counts as a change only when it has no problem and its value really changes. For
        // example, 5 matching rows, one with a problem and one whose new value equals the old,
        // give "5 keys match, 3 would change".
        if (row.problem.empty() && row.newValue != row.oldValue) {
            ++changes;
        }
        items.append(item);
    }
    m_list->addTopLevelItems(items);
    m_replaceAll->setEnabled(changes > 0);
    // An error from the preview is shown instead of the counts; an empty pattern clears the
    // message.
    if (!m_preview.error.empty()) {
        m_message->setText(FromText(m_preview.error));
    } else if (query.pattern.empty()) {
        m_message->clear();
    } else {
        m_message->setText(
            QString("%1 keys match, %2 would change").arg(m_preview.rows.size()).arg(changes));
    }
}

bool FindReplaceDialog::ReplaceAll() {
    // The writes come from the stored preview, not a fresh one, so they are exactly the rows the
    // list showed.
    const KeyValueWrites writes = ReplaceWrites(m_preview);
    if (writes.empty()) {
        return false;
    }
    std::string message;
    // A missing ApplyWrites counts as a failure. When the apply gives no message, a generic one is
    // shown.
    if (!m_apply || !m_apply(writes, &message)) {
        m_message->setText(message.empty() ? QString("Nothing was written") : FromText(message));
        return false;
    }
    // Refresh runs before the success text is set because Refresh overwrites the message label.
    Refresh();
    m_message->setText(writes.size() == 1 ? QString("Replaced 1 key")
                                          : QString("Replaced %1 keys").arg(writes.size()));
    emit Replaced(static_cast<int>(writes.size()));
    return true;
}

} // namespace tacticon
