#include "ui/CTacticonDlg.h"

namespace tacticon {

CTacticonDlg::CTacticonDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Tacticon");
}

} // namespace tacticon
