/*
 * Checks the editor panel against a real Editor over a two-key rules file written fresh for each
 * test. init writes the file, builds the Editor and its tree, then the panel, and hands the panel
 * the Editor's raw pointer. cleanup destroys them in reverse order (panel, then editor, then
 * directory) so the panel is never left with a pointer to a destroyed Editor. Tests pick a key
 * with Select before touching any page's widgets.
 */
#include "ui/EditorPanel.h"
#include "core/catalogue/Catalogue.h"
#include "core/editor/Editor.h"
#include "ui/TextBridge.h"

#include "UiTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tacticon;
using namespace tacticon::test;

// The editor panel alone over an Editor, as the main window holds it: Render shows the page of the
// selected key, a gesture reaches the core at once, and Pull and Push move the bound values.
class EditorPanelTest : public QObject {
    Q_OBJECT

private:
    // Render comes after Select so that the page and texts shown are those of the new selection.
    void Select(const char* path) {
        m_editor->Select(m_editor->Tree().FindPath(path));
        m_panel->Render();
    }
    // Finds a panel widget by object name, or null if there is none.
    template <typename T> T* Child(const char* name) { return m_panel->findChild<T*>(name); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Editor> m_editor;
    std::unique_ptr<EditorPanel> m_panel;

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        // CRLF endings and a percent sign in the value. The file is later compared byte for byte,
        // so both must survive a write.
        QVERIFY(WriteBytes(m_dir->filePath("rules.ini"),
                           "[General]\r\nCrateMinimum=2\r\nWaterCrateChance=20%\r\n"));
        m_editor =
            std::make_unique<Editor>(Catalogue::Instance(), ToPath(m_dir->filePath("rules.ini")));
        // The tree must be built before Select can resolve a path with FindPath.
        m_editor->BuildTree();
        m_panel = std::make_unique<EditorPanel>();
        m_panel->SetEditor(m_editor.get());
        // As the main window does: a tracked move pushes every bound value again.
        connect(m_panel.get(), &EditorPanel::Tracked, m_panel.get(), &EditorPanel::Push);
    }

    void cleanup() {
        m_panel.reset();
        m_editor.reset();
        m_dir.reset();
    }

    void withoutAnEditorShowsNoPageAndNoTexts() {
        // A null editor is accepted. Render then shows emptyPage and leaves the path label blank.
        m_panel->SetEditor(nullptr);
        m_panel->Render();
        QCOMPARE(Child<QStackedWidget>("editorStackedWidget")->currentWidget()->objectName(),
                 QString("emptyPage"));
        QCOMPARE(Child<QLabel>("pathLabel")->text(), QString());
    }

    void aSliderMoveReachesTheCoreAndIsPushedBack() {
        Select("General\\Crates\\WaterCrateChance");
        QCOMPARE(Child<QStackedWidget>("editorStackedWidget")->currentWidget()->objectName(),
                 QString("percentPage"));
        auto* slider = Child<QSlider>("percentSlider");
        QCOMPARE(slider->value(), 20);
        QCOMPARE(Child<QLabel>("percentLabel")->text(), QString("20%"));

        QSignalSpy tracked(m_panel.get(), &EditorPanel::Tracked);
        // A page step from the starting value 20 gives 30%, so the step here is 10.
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QVERIFY(!tracked.isEmpty());
        // The core holds the new value and is marked modified. The label shows 30% because the
        // Tracked-to-Push connection made in init pushed the value back.
        QCOMPARE(m_editor->Panel().percent, std::string("30%"));
        QVERIFY(m_editor->Panel().modified);
        QCOMPARE(Child<QLabel>("percentLabel")->text(), QString("30%"));
    }

    void pullTakesTheTypedNumberForApply() {
        Select("General\\Crates\\CrateMinimum");
        QLineEdit* edit = Child<QLineEdit>("numberLineEdit");
        QCOMPARE(edit->text(), QString("2"));
        // Selecting first makes the typed "7" replace "2" rather than give "27".
        edit->selectAll();
        QTest::keyClicks(edit, "7");
        // Pull copies the typed text into Panel().number, which Apply then writes to the file.
        m_panel->Pull();
        QCOMPARE(m_editor->Panel().number, std::string("7"));
        QVERIFY(m_editor->Apply().wrote);
        // Only the CrateMinimum line changes. CRLF endings and the other key stay as they were.
        QCOMPARE(ReadBytes(m_dir->filePath("rules.ini")),
                 QByteArray("[General]\r\nCrateMinimum=7\r\nWaterCrateChance=20%\r\n"));
    }
};

QTEST_MAIN(EditorPanelTest)
#include "EditorPanelTest.moc"
