#pragma once

// Helpers of the tests that drive the main window as a user would: open it on a file, click a
// node of the tree, answer the next modal window.

#include "core/editor/RulesTree.h"
#include "ui/DialogSeam.h"
#include "ui/MainWindow.h"
#include "ui/RulesTreeModel.h"

#include "UiTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace tacticon::test {

// The main window on `path`, with `layers` over it (bottom to top), started and shown; nullptr
// when the start-up failed.
inline std::unique_ptr<MainWindow> OpenEditorWindow(const QString& path,
                                                    const QStringList& layers = {}) {
    auto window = std::make_unique<MainWindow>();
    window->SetCommandLine(path, layers);
    if (!window->OnInitDialog())
        return nullptr;
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

// The index of the node at `path` ("Units\Infantry\Rifle soldier\Strength"), scrolled into view.
inline QModelIndex RevealNode(MainWindow& window, const QString& path) {
    const NodeId node = window.GetEditor()->Tree().FindPath(path.toStdString());
    const QModelIndex index = window.Model()->IndexOf(node);
    window.Tree()->scrollTo(index);
    return index;
}

// Clicks the row of the node at `path`.
inline void ClickNode(MainWindow& window, const QString& path) {
    const QModelIndex index = RevealNode(window, path);
    QVERIFY2(index.isValid(), qPrintable(path));
    QTest::mouseClick(window.Tree()->viewport(), Qt::LeftButton, {},
                      window.Tree()->visualRect(index).center());
}

// Clicks the row of the node at `path` and checks that the tree took it as the current row.
inline void ChooseNode(MainWindow& window, const QString& path) {
    ClickNode(window, path);
    QCOMPARE(window.Tree()->currentIndex(), RevealNode(window, path));
}

// What a window test starts from: a temporary folder holding the factory rules file as
// `rulesName`, settings cleared, and a dialog seam that answers from lists given in advance.
struct WindowTestFiles {
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedDialogSeam> seam;
    QByteArray factory;
    QString rulesName;

    // False when the folder or the file could not be made.
    bool SetUp(const QString& name = "rules.ini") {
        rulesName = name;
        dir = std::make_unique<QTemporaryDir>();
        factory = ReadBytes(QString(TACTICON_DATA_DIR) + "/factory-rules.ini");
        QSettings("Tacticon", "tacticon").clear();
        seam = std::make_unique<ScriptedDialogSeam>();
        return dir->isValid() && !factory.isEmpty() && WriteBytes(RulesPath(), factory);
    }
    void TearDown() {
        seam.reset();
        QSettings("Tacticon", "tacticon").clear();
        dir.reset();
    }
    QString RulesPath() const { return dir->filePath(rulesName); }
};

// The child of `parent` named `name`; a warning names a missing one.
template <typename T> T* FindNamed(const QWidget& parent, const char* name) {
    T* widget = parent.findChild<T*>(name);
    if (widget == nullptr)
        qWarning("no widget %s", name);
    return widget;
}

// Types `text` over the whole text of `edit`, as a user who selected it all.
inline void TypeOver(QLineEdit* edit, const QString& text) {
    QVERIFY(edit != nullptr && edit->isVisible());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// Runs `action` on the next modal window as soon as it opens (a modal loop runs it).
inline void OnNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            timer->stop();
            timer->deleteLater();
            action(modal);
        }
    });
    timer->start();
}

} // namespace tacticon::test
