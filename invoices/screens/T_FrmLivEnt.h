#pragma once
// "Livro de Entrada de Produtos": the goods receipts of a period filtered by CFOP, supplier, branch,
// invoice and model, one line per entry or per entry CFOP, with the totals of the posted ones; prints
// the book or the CFOP summary to the preview, corrects an entry's fiscal data for bookkeeping (right
// "estentrada") and reopens a posted entry for an accounting adjustment (right "gerente"). Also opened
// by the invoice's import window to look an entry number up.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace notas {
struct FiltroLivro;
}

class T_FrmLivEnt : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmLivEnt(QWidget* parent = nullptr);

    int linha = 0;
    QString mensagem;

    QDateEdit* DataInicial;
    QDateEdit* DataFinal;
    QRadioButton* Radiodata;
    QRadioButton* Radiodataemissao;
    QComboBox* cbooperacao;
    QComboBox* cboCfopNota;
    QCheckBox* chkcfop;
    QComboBox* TxtFornecedor;
    QPushButton* btProcuraForn;
    QComboBox* cboNF;
    QComboBox* cboFilial;
    QLineEdit* txtnf;
    QComboBox* cboModeloNFFiltro;
    QPushButton* btMostrar;

    QTableView* DBGrid1;

    QLineEdit* txtvlricms;
    QLineEdit* txtvlricmssub;
    QLineEdit* txtvlripi;
    QLineEdit* txtvlrdespesas;
    QLineEdit* txttotalprodutos;
    QLineEdit* txtvlrtotalnota;
    QLineEdit* txtvlrfrete;
    QLineEdit* desconto;
    QLineEdit* seguro;
    QLineEdit* txtBaseICMS;
    QLabel* lblQtd;

    QPushButton* btImprimir;
    QPushButton* SpAlterar;
    QPushButton* btnReabrir;
    QPushButton* btSair;

    QFrame* pnlCfop;
    QComboBox* txtoperacao;
    QPushButton* SpeedButton2;
    QComboBox* txtCfopEnt;
    QDateEdit* txtDataEntrada;
    QComboBox* cboExportar;
    QComboBox* cboModeloNF;
    QDateEdit* txtEmissao;
    QComboBox* cboSituacaoNF;
    QPushButton* btConfirmar;
    QPushButton* btCancelar;

    void FormShow();
    void btMostrarClick();
    void btImprimirClick();
    void SpAlterarClick();
    void txtoperacaoEnter();
    void btConfirmarClick();
    void btnReabrirClick();
    void btProcuraFornClick();

    // The filter as the boxes hold it.
    notas::FiltroLivro filtro() const;
    const DataSet& lista() const { return lista_; }

protected:
    void primeiraExibicao() override;

private:
    void aviso(const QString& texto, QChar tipo = u'I');
    qint64 numeroAtual() const;
    void carregarListas();
    DataSetModel* modelo_;
    DataSet lista_;
};
