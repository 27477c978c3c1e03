#pragma once

#include "core/insight/FindReplace.h"
#include "ui/ApplyWrites.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;

namespace tacticon {

// Gives the preview of a query and a replacement over what the window has open (PreviewReplace
// over its file or its stack, read as it is now).
using PreviewSource =
    std::function<ReplacePreview(const FindQuery& query, const std::string& replacement)>;

// Edit > Find and Replace: the text to find and its replacement, how to match (regular
// expression, whole word, letter case), where (key names, values; the whole file or the sections
// of the tree's selection), and a preview list of every key that matches with its old and new
// value and, where it cannot be written, why. The preview follows every change of the fields.
// Replace All writes every row that changes a value as one step through the ApplyWrites the window
// gives, then previews again.
class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    FindReplaceDialog(PreviewSource preview, ApplyWrites apply, QWidget* parent = nullptr);

    // The sections of the tree's selection (SectionsBelow) and its name for the option "Within
    // NAME"; no sections disable the option and search the whole file.
    void SetSelection(std::vector<std::string> sections, const QString& name);

    // The query the fields make.
    FindQuery Query() const;
    const ReplacePreview& Preview() const { return m_preview; }

    // Previews again (the fields or the file changed).
    void Refresh();
    // What the Replace All button does; true when something was written.
    bool ReplaceAll();

signals:
    // After Replace All wrote: how many keys it changed.
    void Replaced(int count);

private:
    PreviewSource m_source;
    ApplyWrites m_apply;
    std::vector<std::string> m_selection;
    ReplacePreview m_preview;

    QLineEdit* m_find;
    QLineEdit* m_replace;
    QCheckBox* m_regex;
    QCheckBox* m_wholeWord;
    QCheckBox* m_matchCase;
    QCheckBox* m_inKeys;
    QCheckBox* m_inValues;
    QRadioButton* m_wholeFile;
    QRadioButton* m_withinSelection;
    QTreeWidget* m_list;
    QLabel* m_message;
    QPushButton* m_replaceAll;
};

} // namespace tacticon
