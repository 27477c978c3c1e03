/*
 * Builds the About box as a row of the application's window icon beside a version line, with one
 * OK button underneath that accepts the dialog.
 */
#include "setup/SetupAboutDialog.h"

#include "core/Version.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace tacticon {

SetupAboutDialog::SetupAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("About Setup");

    auto* iconLabel = new QLabel(this);
    iconLabel->setObjectName("iconLabel");
    // When the application has no window icon, the style's computer icon takes its place, so the
    // label never gets an empty pixmap.
    const QIcon icon = QApplication::windowIcon().isNull()
                           ? style()->standardIcon(QStyle::SP_ComputerIcon)
                           : QApplication::windowIcon();
    iconLabel->setPixmap(icon.pixmap(32, 32));

    auto* versionLabel = new QLabel(QString("Setup  Tacticon Version ") + kVersion, this);
    versionLabel->setObjectName("versionLabel");

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel);
    // The stretch factor 1 gives the version label the row's spare width, so the icon stays at its
    // 32 by 32 size when the box is widened.
    row->addWidget(versionLabel, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

} // namespace tacticon
