#pragma once

#include <QDialog>

namespace tacticon {

// "About Setup": the program's icon, its name and version, and OK.
class CSetupAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetupAboutDlg(QWidget* parent = nullptr);
};

} // namespace tacticon
