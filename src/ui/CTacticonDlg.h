#pragma once

#include <QDialog>
#include <QString>

namespace tacticon {

// The editor's main window: the rules tree, the editor panel and the commands.
class CTacticonDlg : public QDialog {
    Q_OBJECT
public:
    explicit CTacticonDlg(QWidget* parent = nullptr);

    QString m_strRulesPath;
    QString m_strProgramDir;
};

} // namespace tacticon
