#pragma once
// The start-up window: borderless, centred, hourglass cursor, the step under way in lblStatus, the
// server version in lblVersaoMysql and a progress bar advanced once after each module is created.

#include <QWidget>

class QLabel;
class QProgressBar;

class T_frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit T_frmSplash(QWidget* parent = nullptr);

    QLabel* lblStatus;
    QLabel* lblVersaoMysql;
    QLabel* lblIniciando;
    QLabel* lblAguarde;
    QProgressBar* ProgressBar1;

    // Puts the text into lblStatus and lets the window repaint.
    void status(const QString& texto);
    void avancar();
    int avancos() const { return avancos_; }

private:
    int avancos_ = 0;
};
