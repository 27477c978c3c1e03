#include "ui/RulesDocument.h"
#include "core/insight/ValueCheck.h"

#include "UiTestSupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tacticon;
using namespace tacticon::test;

// The files open in the window as one document: the undo steps stay with the files they were
// made in, a stack of layers as well as a plain file.
class RulesDocumentTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QByteArray m_factory;
    ValueCheck m_check{Catalogue::Instance()};

    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    // A write to the edited file's [E1] Strength, as Apply records it.
    static EditResult WriteStrength(RulesDocument& document, const char* value) {
        return document.Record("Apply", [value](Editor& editor) {
            EditResult result;
            editor.WriteKeyValue(kNoNode, "E1", "Strength", value, result);
            return result;
        });
    }

private slots:
    void init() {
        m_factory = ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
        QVERIFY(!m_factory.isEmpty());
        QVERIFY(WriteBytes(PathOf("RULES.INI"), m_factory));
        QVERIFY(WriteBytes(PathOf("map.mpr"), "[Basic]\r\nName=Test\r\n"));
        QVERIFY(WriteBytes(PathOf("other.ini"), m_factory));
    }

    // Back to the same stack with the same layer edited, its steps are there again; a file of the
    // stack changed in between (even one not edited) clears them, since the tree they were made
    // over is gone; opening the same files again starts without steps.
    void stepsOfAStackComeBackOnlyToTheSameUnchangedFiles() {
        RulesDocument document(Catalogue::Instance(), m_check);
        const QStringList stack{PathOf("RULES.INI"), PathOf("map.mpr")};
        QVERIFY(document.Open(stack).note.isEmpty());
        QCOMPARE(document.EditedPath(), PathOf("map.mpr"));
        QVERIFY(WriteStrength(document, "77").messages.empty());
        QVERIFY(ReadBytes(PathOf("map.mpr")).contains("Strength=77"));

        QCOMPARE(document.Open({PathOf("other.ini")}).note,
                 QString("The undo steps of map.mpr are kept until it is opened again in this "
                         "run."));
        QVERIFY(!document.Steps().CanUndo());
        QVERIFY(document.Open(stack).note.isEmpty());
        QVERIFY(document.Steps().CanUndo());
        QVERIFY(document.UndoLast().has_value());
        QCOMPARE(ReadBytes(PathOf("map.mpr")), QByteArray("[Basic]\r\nName=Test\r\n"));
        QVERIFY(document.RedoLast().has_value());

        document.Open({PathOf("other.ini")});
        QVERIFY(WriteBytes(PathOf("RULES.INI"), m_factory + "\r\n; a note\r\n"));
        QCOMPARE(document.Open(stack).note,
                 QString("The undo steps of map.mpr are cleared: the file changed since it was "
                         "left."));
        QVERIFY(!document.Steps().CanUndo() && !document.Steps().CanRedo());

        QVERIFY(WriteStrength(document, "78").messages.empty());
        QCOMPARE(document.Open(stack).note, QString("The undo steps of map.mpr are cleared."));
        QVERIFY(!document.Steps().CanUndo());
    }

    // Another layer edited is another set of steps: the ones made in the top layer are not
    // offered for the bottom one.
    void anotherEditedLayerKeepsItsOwnSteps() {
        RulesDocument document(Catalogue::Instance(), m_check);
        const QStringList stack{PathOf("RULES.INI"), PathOf("map.mpr")};
        document.Open(stack);
        QVERIFY(WriteStrength(document, "77").messages.empty());
        document.Open(stack, 0);
        QCOMPARE(document.EditedPath(), PathOf("RULES.INI"));
        QVERIFY(!document.Steps().CanUndo());
        document.Open(stack);
        QVERIFY(document.Steps().CanUndo());
    }

    // The editor's own write is remembered without reading the file again: the next check finds
    // no change by another program; a change another program makes afterwards is found.
    void ownWritesAreNotTakenForAnotherProgramsChange() {
        RulesDocument document(Catalogue::Instance(), m_check);
        QSignalSpy changed(&document, &RulesDocument::EditedFileChanged);
        document.Open({PathOf("other.ini")});
        QVERIFY(WriteStrength(document, "61").messages.empty());
        document.CheckFiles();
        QCOMPARE(changed.count(), 0);
        QVERIFY(WriteBytes(PathOf("other.ini"), ReadBytes(PathOf("other.ini")) + "; later\r\n"));
        document.CheckFiles();
        QCOMPARE(changed.count(), 1);
    }
};

QTEST_MAIN(RulesDocumentTest)
#include "RulesDocumentTest.moc"
