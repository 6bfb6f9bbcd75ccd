#pragma once
// "Valores Quitados": the customer's receipts, renegotiations and reversals with the totals received,
// returned, reversed, forgiven and renegotiated; the list's printout, the reprint of a receipt, the
// payment breakdown of a document, and the reversal of the customer's latest receipt or renegotiation
// (checks, the release cliestornar, a remark). Opened by the statement's "&Pagamentos ", whose flags
// it sets so the statement refreshes itself afterwards.

#include "core/Sessao.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class T_frmcrdextrato;

class T_FrmContasPg : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmContasPg(T_frmcrdextrato* extrato);

    // Working fields of the reversal.
    qint64 DocContEst = 0;
    qint64 DocEstorno = 0;
    qint64 Codcliente = 0;
    QString OperEst;
    QString Controle;
    bool devolucao = false;

    QLabel* lblCliente;
    QTableView* DBGrid1;
    QLabel *lblBruto, *lblDesconto, *lblLiquido, *lblEstorno, *lblDevolucoes, *lblRenegociado, *lblPerdao;
    QPushButton *BitEstornar, *BitBtn2, *BitBtn6, *BitBtn3, *BitBtn1;
    QGroupBox* pnlobs;
    QPlainTextEdit* MemObs;
    QPushButton *btnConfirmar, *BitBtn5;

    void FormShow();
    void BitEstornarClick();
    void btnConfirmarClick();
    void BitBtn5Click();
    void BitBtn2Click(); // reprint
    void BitBtn6Click(); // payment breakdown
    void BitBtn3Click(); // list printout

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void abrirLista();
    T_frmcrdextrato* extrato_;
    QString nome_;
    Sessao sessao_;
    DataSet lista_;
    DataSetModel* model_;
};
