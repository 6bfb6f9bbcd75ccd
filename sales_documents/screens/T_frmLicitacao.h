#pragma once
// "Licitações e Concorrência de preços": tender proposals. A new proposal takes the number the database
// gives its row; an open one is reopened by number (this branch only) or from the open-proposals panel;
// its customer, header and footer (five lines each) are saved, closing it for good when "Finalizada" is
// ticked; its items are typed (by code, barcode or the product picker), changed and deleted; the proposal
// and the list of open proposals print in 80 columns. The rules are plain functions of
// sales_documents/Licitacao.h.
//
//   T_frmLicitacao f(this); f.showModal();

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;

namespace report {
class TextReport;
}

class T_frmLicitacao : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmLicitacao(QWidget* owner = nullptr);

    int LicitaNum = 0;      // the proposal worked on (or the number a new one is expected to take)
    Currency totallicitacao; // the proposal's total
    QString fabricante;      // the manufacturer of the product last found for the item being typed

    QLineEdit* txtNumero;
    QPushButton *btCriar, *btAbrir, *btProcurar;
    QCheckBox* chkFinalizada;
    QLineEdit* txtCliente;
    QPushButton* BitBtn4;
    QLabel* lblCodigoCli;
    QPlainTextEdit *memoCabecalho, *memoRodape;
    QLabel* Label5;
    QPushButton* btSalvar;
    QTableView* DBGrid1;
    QMenu* PopupMenu1;
    QLabel *lblQtdItens, *lblTotalItens;
    QWidget* pnlBotoes;
    QPushButton *btImprimir, *btDigitar, *btexcluir, *BitBtn3, *bitsair;
    QGroupBox* pnlDigitar;
    QLineEdit *txtcodigo, *txtDescricao, *txtQtd, *txtPrecoUnit, *txtItem;
    QPushButton *SpeedButton1, *btOk, *Fechar;
    QGroupBox* pnlAlterar;
    QLineEdit *txtAltDesc, *txtAltQtd, *txtAltPreco, *txtAltItem;
    QPushButton *btConfirmaAlt, *btCancelaAlt;
    QGroupBox* pnlAbertos;
    QTableView* DBGrid2;
    QPushButton *BitBtn1, *SpeedButton2, *BitBtn2;

    void btCriarClick();
    void btAbrirClick();
    void btProcurarClick();
    void BitBtn1Click();
    void BitBtn4Click();
    void btSalvarClick();
    void btDigitarClick();
    void FecharClick();
    void txtcodigoExit();
    void SpeedButton1Click();
    void btOkClick();
    void BitBtn3Click();
    void btConfirmaAltClick();
    void btCancelaAltClick();
    void Excluir1Click();
    void btImprimirClick();
    void SpeedButton2Click();
    void Somar();

    const DataSet& itens() const;
    report::TextReport impressaoProposta() const;
    report::TextReport impressaoAbertas() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void habilitarEdicao(bool sim);
    void abrirNumero(int numero);
    void limitarMemo(QPlainTextEdit* memo);
    int linhaAtual() const;
    DataSetModel* modeloItens_;
    DataSetModel* modeloAbertos_;
};
