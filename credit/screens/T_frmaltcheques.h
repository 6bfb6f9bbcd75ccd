#pragma once
// "Alteração de vencimentos e valores": the pending payment lines editor. It lists the workstation's
// cheque and instalment lines (caixas "CH", "CR", "RN"), changes a cheque's data or an instalment's
// value and due date (the first instalment redistributing the others), and hands back to the screen
// that opened it. The rules live in credit/AltCheques.h.
//
//   T_frmaltcheques f(this);
//   f.Nfe = true;     // the invoice screen: the bank-slip number is edited too
//   f.showModal();

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class T_frmaltcheques : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmaltcheques(QWidget* owner = nullptr);

    Currency Total; // sum of the lines when the editor opened
    bool Nfe = false;
    QString mensagem;

    QTableView* DBGrid1;
    QGroupBox* PnlCH;
    QComboBox* TxtBanco;
    QPushButton* SpeedButton1; // "+": the banks register
    QLineEdit *TxtAgencia, *TxtCheque, *TxtVrCheque, *txtvencimento, *TxtNome, *txtcpfcheque;
    QPushButton *BitOkcheque2, *btCancelaCheque;
    QGroupBox* PnlCR;
    QLabel* lblpar;
    QLineEdit *VencimentoCR, *VlrCR, *txtBoleto;
    QLabel* lblBoleto;
    QCheckBox* chkSugestao;
    QPushButton *BitBtn4, *btCancelaCR;
    QPushButton *btAlterar, *btConfirmar, *btCancelar;

    void FormShow();
    void btAlterarClick();
    void chkSugestaoClick();
    void BitBtn4Click();      // instalment OK
    void BitOkcheque2Click(); // cheque OK
    void btConfirmarClick();
    void btCancelarClick();
    bool txtvencimentoExit();
    const DataSet& linhas() const { return linhas_; }

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listar();
    int linhaAtual() const;
    void travarAlterar();
    void telaAberta(const char* classe, const char* botao, bool habilitar, bool processar);

    Sessao sessao_;
    Parametros parametros_;
    DataSet linhas_;
    DataSetModel* modelo_;
    bool saindo_ = false;
};
