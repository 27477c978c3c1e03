#pragma once

#include <QObject>
#include <QString>

namespace tacticon {

class MainWindow;

// The main window's File commands on rules files: New, Open, Open Layers and Save As. Each
// settles an edit not yet applied first, asks before a file is written over or a file that does
// not look like a rules file is opened, and has the window open the files chosen.
class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(MainWindow& window);

    void New();
    void Open();
    void OpenLayers();
    void SaveAs();

    // Before a file is opened for editing: false after refusing a file that cannot be read, or
    // when the user declines to open one that does not look like a rules file.
    bool MayOpen(const QString& path);

private:
    MainWindow& m_window;
};

} // namespace tacticon
