/*
 * Shows start-up progress while the program is still loading. The constructor lays out the labels
 * and bar and places the window; the start-up code then calls status and avancar between its
 * steps, and both process pending events themselves so the window stays painted.
 */
#include "core/screens/T_frmSplash.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

T_frmSplash::T_frmSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("T_frmSplash"));
    setCursor(Qt::WaitCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    // The labels inherit this palette, which gives white text on the blue background.
    pal.setColor(QPalette::Window, QColor(51, 82, 155));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setFixedSize(460, 220);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(20, 20, 20, 20);
    auto centred = [this](const QString& text, const char* name) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        return l;
    };
    lblIniciando = centred(QStringLiteral("Iniciando TOLV.net"), "lblIniciando");
    QFont big = lblIniciando->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblIniciando->setFont(big);
    lblAguarde = centred(QStringLiteral("Aguarde..."), "lblAguarde");
    lblStatus = centred(QString(), "lblStatus");
    lblVersaoMysql = centred(QStringLiteral("Versão do banco de dados :"), "lblVersaoMysql");
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 20);
    ProgressBar1->setTextVisible(false);
    root->addWidget(lblIniciando);
    root->addWidget(lblAguarde);
    root->addStretch();
    root->addWidget(lblStatus);
    root->addWidget(lblVersaoMysql);
    root->addWidget(ProgressBar1);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        // Centres the window, then lifts it by 150 pixels. With 1920 x 1040 available from the
        // origin, the centre is (959, 519) and the top left corner lands at (729, 259).
        move(r.center() - QPoint(width() / 2, height() / 2) - QPoint(0, 150));
    }
}

void T_frmSplash::status(const QString& texto)
{
    lblStatus->setText(texto);
    // repaint() draws the text at once, before the next long step begins.
    lblStatus->repaint();
    QCoreApplication::processEvents();
}

void T_frmSplash::avancar()
{
    ++avancos_;
    // A full bar grows by one instead of stopping: at 20 of 20 the maximum becomes 21 and the
    // value follows, so more than the planned steps are accepted.
    if (ProgressBar1->value() >= ProgressBar1->maximum())
        ProgressBar1->setMaximum(ProgressBar1->maximum() + 1);
    ProgressBar1->setValue(ProgressBar1->value() + 1);
    QCoreApplication::processEvents();
}
