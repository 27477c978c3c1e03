#pragma once

#include <QDialog>

namespace tacticon {

// "About Setup": the program's icon, its name and version, and OK.
class SetupAboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetupAboutDialog(QWidget* parent = nullptr);
};

} // namespace tacticon
