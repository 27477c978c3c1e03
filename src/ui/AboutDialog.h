#pragma once

#include <QDialog>
#include <QFont>

class QVBoxLayout;

namespace tacticon {

// The About box, "About Tacticon": the program's icon, its name in a bold 32-pixel font, the
// version and an OK button. Run modally and destroyed by the handler that opens it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    // Adds a line under the purpose ("This build has no charts: ..."); an empty text adds nothing.
    void AddNote(const QString& text);

private:
    QFont m_titleFont;              // made when the box opens, gone with it
    QVBoxLayout* m_texts = nullptr; // the texts beside the icon
};

// Help > User's Guide: opens the guide installed beside the program (from the Debian package,
// by Setup, or beside a build of the source), or says that it is not there.
void OpenUserGuide(QWidget* window);

} // namespace tacticon
