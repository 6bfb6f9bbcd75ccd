#pragma once
// "Renegociação de débitos": the instalments marked on the statement replaced by a new schedule
// (value, number of instalments, interval, first due date, down payment, collector), built as this
// workstation's pending lines, editable in the pending payment lines editor, and confirmed with a
// remark. A value below the capital of the selection needs a supervisor's release.

#include "core/Sessao.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class T_frmcrdextrato;

class T_FrmRenegoc : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmRenegoc(T_frmcrdextrato* extrato);

    Currency Juros;
    Currency diferenca;
    Currency descontocapital;
    QString operadorLiberacao; // who released a value below capital

    QWidget* pnlEntrada;
    QLineEdit *txtvrldebito, *txtValor, *Txtparcel, *txtintervalo, *txtEntrada;
    QDateEdit* txtData;
    QComboBox* cbocobrador;
    QPushButton *btProcuraForn, *btProcessar;
    QTableView* DBGrid1;
    QPushButton *btAlterarValores, *BitConfirmar, *btsair;
    QGroupBox* Panel1;
    QPlainTextEdit* Memo1;
    QPushButton* Button2;

    bool txtValorExit();
    bool TxtparcelExit();
    void txtintervaloExit();
    bool txtDataExit();
    void cbocobradorEnter();
    void btProcuraFornClick();
    Q_INVOKABLE void btProcessarClick();
    void btAlterarValoresClick();
    void BitConfirmarClick();
    void Button2Click();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recarregar();
    T_frmcrdextrato* extrato_;
    Sessao sessao_;
    Currency selecionado_;
    bool valorFixado_ = false;
    DataSet linhas_;
    DataSetModel* model_;
};
