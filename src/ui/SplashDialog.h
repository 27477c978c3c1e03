#pragma once

#include <QDialog>

class QLabel;

namespace tacticon {

// The splash window: the program's picture under the caption "Tacticon ". It starts a 4-second
// timer when it is made and hides itself at every tick (it is never destroyed by the timer), so
// once shown it stays up until the next tick: at most 4 seconds. Enter and Escape hide it too.
class SplashDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTimerPeriodMs = 4000;

    explicit SplashDialog(QWidget* parent = nullptr);
    ~SplashDialog() override;

    // Shows the window and paints it at once.
    void ShowNow();

    int m_timer = 0;

protected:
    void showEvent(QShowEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_picture = nullptr;
};

} // namespace tacticon
