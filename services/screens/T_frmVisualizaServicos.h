#pragma once
// The view mode of a workstation: the open rows of the workshop board, one status at a time, full
// screen and without border ("PROGRAMAÇÃO DE ENTREGA DE SERVIÇOS"), the shop's local page
// (web/index2.html, shown as plain HTML: nothing is fetched and no script runs) in the band below,
// and every 100 s the advertising picture (logos/desktop.jpg) for 15 s. The rotation ticks every
// 10 s on the program's clock. It closes only by Alt+F4. A missing picture shows the white window for
// its 15 s and a missing page leaves the band empty, without a message: the display runs unattended.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "services/PainelEntregas.h"

#include <QPixmap>

class DataSetModel;
class QLabel;
class QTableView;
class QTextBrowser;
class QTimer;

class T_frmVisualizaServicos : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmVisualizaServicos(QWidget* parent = nullptr);

    QLabel* lblTitulo;
    QTableView* grid;
    DataSetModel* modelo;
    QTextBrowser* navegador;
    QTimer* Timer1;

    // The status whose rows are shown, and the loads made so far (status texts, in order).
    QString statusMostrado() const { return status_; }
    QStringList cargas() const { return cargas_; }
    const oficina::RotacaoPainel& rotacao() const { return rotacao_; }

    // Handlers.
    void FormShow();
    void Timer1Timer();

protected:
    void primeiraExibicao() override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void carregar(const QString& status);
    oficina::RotacaoPainel rotacao_;
    QString status_;
    QStringList cargas_;
};

// The advertisement: the picture over a white window, frameless and maximised, closing itself after
// 15 s.
class T_frmpropaganda : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmpropaganda(QWidget* parent = nullptr);

    QLabel* Image1;
    QTimer* Timer1;

protected:
    void primeiraExibicao() override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void ajustarFigura();
    QPixmap figura_;
};
