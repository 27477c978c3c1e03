#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QLineEdit;

namespace tacticon {

// File > Open Layers...: the files the game reads one over another, bottom to top: the rules
// file, the expansion's AFTRMATH.INI, a scenario (a map or mission) and MPLAYER.INI; all but the
// rules file may stay empty. Choosing a scenario fills in the game folder's RULES.INI and, when
// the folder holds it, AFTRMATH.INI, with the expansion's check box ticked, as the game would
// read them for that scenario, but only into fields that are empty: a file the user gave (or
// kept from the dialog's proposal) is never replaced.
class OpenLayersDialog : public QDialog {
    Q_OBJECT
public:
    // `gameFolder` is where the game's own layer files are looked for (empty: the scenario's).
    // `openFiles`, the stack open now (bottom to top), is proposed: the bottom as the rules file,
    // the others in the fields of their roles.
    OpenLayersDialog(QWidget* parent, QString gameFolder, const QStringList& openFiles);

    // The files chosen, bottom to top; the expansion's only with its box ticked.
    QStringList Paths() const;
    // Takes `scenario` as the top layer and proposes the game's layers below it.
    void ChooseScenario(const QString& scenario);

private:
    QLineEdit* AddFileRow(QGridLayout* grid, int row, const QString& caption,
                          const QString& objectName);

    QString m_gameFolder;
    QLineEdit* m_rules = nullptr;
    QLineEdit* m_expansion = nullptr;
    QLineEdit* m_scenario = nullptr;
    QLineEdit* m_multiplayer = nullptr;
    QCheckBox* m_withExpansion = nullptr;
};

} // namespace tacticon
