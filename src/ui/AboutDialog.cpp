/*
 * Builds the About box and opens the user's guide. The constructor stacks the title, version and
 * purpose in a vertical layout kept in m_texts, ending with a stretch, so that AddNote can insert
 * later notes above that stretch. OpenUserGuide tries a fixed list of places relative to the
 * program's folder, opens the first file found there, and otherwise tells the user the guide is
 * missing.
 */
#include "ui/AboutDialog.h"

#include "core/Version.h"

#include "ui/DialogSeam.h"
#include "ui/PictureSource.h"
#include "ui/TextBridge.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tacticon {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName("aboutDialog");
    setWindowTitle("About Tacticon");

    auto* icon = new QLabel(this);
    icon->setObjectName("aboutIconLabel");
    icon->setPixmap(AboutPicture(QSize(96, 96), this));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // A bold 32-pixel sans-serif face, whichever the system has.
    m_titleFont = font();
    m_titleFont.setPixelSize(32);
    m_titleFont.setWeight(QFont::Bold);
    m_titleFont.setStyleHint(QFont::SansSerif);
    auto* title = new QLabel("Tacticon", this);
    title->setObjectName("aboutTitleLabel");
    title->setFont(m_titleFont);

    // The version set on the running application wins; kVersion is used only when none was set, so
    // the box still shows a number in a program that never called setApplicationVersion.
    QString number = QCoreApplication::applicationVersion();
    if (number.isEmpty())
        number = kVersion;
    auto* version = new QLabel("Version " + number, this);
    version->setObjectName("aboutVersionLabel");
    auto* purpose = new QLabel("An editor for the rules file of Red Alert, RULES.INI.", this);
    purpose->setObjectName("aboutPurposeLabel");
    purpose->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("okButton");
    connect(buttons, &QDialogButtonBox::accepted, this, &AboutDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addWidget(purpose);
    texts->addStretch();
    m_texts = texts;
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    top->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);

    // 217 by 105 dialog units at the usual dialog font.
    setMinimumSize(326, 171);
    setSizeGripEnabled(false);
}

void AboutDialog::AddNote(const QString& text) {
    // An empty text would leave a blank label taking up a row of the layout.
    if (text.isEmpty())
        return;
    auto* note = new QLabel(text, this);
    note->setObjectName("aboutNoteLabel");
    note->setWordWrap(true);
    // Under the purpose, above the stretch.
    m_texts->insertWidget(m_texts->count() - 1, note);
}

void OpenUserGuide(QWidget* window) {
    const QString dir = QCoreApplication::applicationDirPath();
    // Candidates are tried in order: the package's shared docs, Setup's readme beside the program
    // (in both cases, since the file system may tell them apart), then a source tree's docs.
    for (const QString& candidate : {dir + "/../share/doc/tacticon/guide.md", dir + "/readme.txt",
                                     dir + "/README.TXT", dir + "/../../docs/guide.md"}) {
        if (IsFile(candidate)) {
            // cleanPath folds the "/../" steps, so the file URL names a plain path.
            QDesktopServices::openUrl(QUrl::fromLocalFile(QDir::cleanPath(candidate)));
            return;
        }
    }
    ShowProgramMessage(window,
                       "The user's guide is not installed beside " +
                           QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + ".");
}

} // namespace tacticon
