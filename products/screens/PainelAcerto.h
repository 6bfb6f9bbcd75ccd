#pragma once
// The product register's stock panel (pnlAcerto), shown under its grid for the selected product in
// one of two modes: the adjustment ("Acerto do Estoque": the new total, its shelf and deposit split
// and the pre-sale quantity; F7 or "Acerto - F7") and the loose entry ("Acréscimo de quantidade": a
// quantity added; Alt+B or "Balanço" > "Individual"). The register's flags `acerto` and `balanco`
// keep the last mode, so that Enter on a grid row reopens the panel for that row.

#include "platform/db/Currency.h"

#include <QFrame>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class T_FrmProdutos;

class PainelAcerto : public QFrame {
    Q_OBJECT
public:
    explicit PainelAcerto(T_FrmProdutos& registro);

    // Open in a mode for the register's selected product; false when the right, the branch or an
    // empty list refused it (the message shown).
    bool abrirAcerto();
    bool abrirBalanco();
    // "&OK" and "&Cancelar".
    void Button1Click();
    void btcancelaacertoClick();

    QLabel* lblTitulo;
    QLabel* lblProduto;
    QLabel* lblNovaqtd;
    QLineEdit* TxtNovaqtd;
    QLineEdit* txtqtdprat;
    QLineEdit* txtdep;
    QLabel* lblPrevenda;
    QLineEdit* txtQtdPrevenda;
    QPlainTextEdit* memObs;
    QPushButton* Button1;
    QPushButton* btcancelaacerto;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool podeAbrir();
    void mostrarProduto();
    void txtqtdpratExit();
    void txtdepExit();
    void txtqtdpratEnter();
    void focarQuantidade();

    T_FrmProdutos& f_;
    QString codigo_, descricao_;
    std::optional<Currency> somaGrade_; // the grade dialog's sum, which the quantity box then shows
};
