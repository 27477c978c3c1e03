#include "ui/SplashDialog.h"

#include "ui/PictureSource.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmapCache>
#include <QScreen>
#include <QVBoxLayout>

namespace tacticon {

namespace {

// The picture's size: 289 by 140 pixels at 96 dots per inch.
constexpr QSize kPictureSize(289, 140);

} // namespace

SplashDialog::SplashDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName("splashDialog");
    setWindowTitle("Tacticon ");
    setModal(false);

    m_picture = new QLabel(this);
    m_picture->setObjectName("splashPictureLabel");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFixedSize(kPictureSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_picture);
    setFixedSize(sizeHint());

    // Centred on the screen; a window with an owner is placed over it by the window system.
    if (parent == nullptr) {
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - rect().center());
        }
    }
    m_timer = startTimer(kTimerPeriodMs);
}

SplashDialog::~SplashDialog() {
    if (m_timer != 0)
        killTimer(m_timer);
}

void SplashDialog::showEvent(QShowEvent* event) {
    // The picture is drawn when the window is first shown, once per run: the main window's
    // splash is made at start-up and may never be shown.
    if (m_picture->pixmap().isNull() && m_picture->text().isEmpty()) {
        const QString key = QStringLiteral("tacticon-splash-%1").arg(devicePixelRatioF());
        QPixmap picture;
        if (!QPixmapCache::find(key, &picture)) {
            picture = SplashPicture(kPictureSize, this);
            QPixmapCache::insert(key, picture);
        }
        if (!picture.isNull()) {
            m_picture->setPixmap(picture);
        } else {
            QFont font = m_picture->font();
            font.setPixelSize(40);
            font.setBold(true);
            m_picture->setFont(font);
            m_picture->setText("Tacticon");
        }
    }
    QDialog::showEvent(event);
}

void SplashDialog::ShowNow() {
    show();
    raise();
    repaint();
}

void SplashDialog::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer) {
        // The timer keeps running: the window is hidden again at every tick, and showing it
        // does not restart the period.
        accept();
        return;
    }
    QDialog::timerEvent(event);
}

void SplashDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tacticon
