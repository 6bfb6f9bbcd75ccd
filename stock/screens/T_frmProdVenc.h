#pragma once
// "Devolução de mercadorias para o fornecedor": expired-products documents. "Novo" creates one for the
// supplier chosen, "&Digitar" opens the entry panel (code, quantity, expiry, batch, shelf and deposit
// parts), "E&xcluir" deletes an item, "&Encerrar" sets the items aside from stock for the follow-up,
// "&Imprimir" prints the items.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

class T_frmProdVenc : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmProdVenc(QWidget* owner = nullptr);

    QLineEdit* txtNumero;
    QLabel* lblFilial;
    QComboBox* cboFornecedor;
    QPlainTextEdit* memObs;
    QPushButton* btCriar; // "Novo" / "Criar "
    QPushButton* btAbrir;
    QPushButton* btProcurar;
    QTableView* DBGrid1;
    QFrame* pnlAbertos;
    QTableView* gridAbertos;
    QPushButton* BitBtn1; // the panel's "&Abrir"
    QPushButton* BitBtn2; // the panel's "&Cancelar"
    QFrame* pnlDigitar;
    QLineEdit* txtcodigo;
    QPushButton* SpeedButton1;
    QLabel* lblDescricao;
    QLineEdit* txtqtd;
    QDateEdit* txtVencimento;
    QLineEdit* txtlote;
    QLineEdit* txtprat;
    QLineEdit* txtdep;
    QPushButton* btOk;
    QPushButton* Fechar; // the panel's "&Cancelar"
    QPushButton* btDigitar;
    QPushButton* btexcluir;
    QPushButton* btencerrar;
    QPushButton* btImprimir;
    QPushButton* bitsair;

    void btCriarClick();
    void btAbrirClick();
    void btDigitarClick();
    void btOkClick();
    void btexcluirClick();
    void btencerrarClick();
    void btImprimirClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void primeiraExibicao() override;

private:
    void proporNumero();
    void carregarItens();
    void botoesDocumento(bool aberto);
    void txtcodigoExit();
    void txtqtdExit();
    void dividir(QLineEdit* parte, QLineEdit* outra, bool prateleira);
    qint64 numero_ = 0;
    DataSet itens_;
    DataSet abertos_;
    DataSet produto_;
    DataSetModel* modelo_;
    DataSetModel* modeloAbertos_;
};
