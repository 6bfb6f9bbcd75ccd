#pragma once
// "Exportação SEF": the month's state tax file of the logged-in branch in the SEF or Sintegra layout.
// The company boxes come from the branch's row and may be corrected; "Validar dados digitados" checks
// them (sef::verificarDados, and for the inventory scope the chosen closed inventory) and enables
// "Criar Arquivo SEF", which runs the writer (sef::Escritor) and writes the file into
// c:\vorudavara\tolv.net\exportacao\SEF\. The buttons stay disabled while a file is built; an error
// names the step and gives them back.

#include "platform/db/Currency.h"
#include "platform/ui/Form.h"
#include "tax_files/Sef.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class T_FrmSEF : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmSEF(QWidget* owner = nullptr);

    // --- Screen state ---
    QString tipoArquivo; // "sef" or "sintegra", set when a run starts
    bool entradas = true;
    bool saidas = true;
    QString cfopsaida, cfopentrada;
    Currency totalinventario;
    Currency TotalSaidas, Totalentradas;
    QString mensagem; // the last message shown
    sef::Contadores contadores; // the counts of the last run
    QString arquivo;            // the path of the last file written

    // --- Components ---
    QLineEdit *txtRazao, *txtCnpj, *txtIE, *txtEndereco, *txtNumero, *txtcomplemento, *txtBairro, *txtMunicipio,
        *txtUF, *txtCep, *txtTelefone, *txtFax, *txtResponsavel, *txtEmail, *txtcontador, *txtcrc, *txtcpfcontador;
    QRadioButton *rdSEF, *rdSintegra;
    QDateEdit *DtInicio, *dtFim, *dtInventario;
    QComboBox *cboMes, *cboescolha, *cboConv, *cboInv;
    QCheckBox *chk50, *chk51, *chk53, *chk54, *chk60, *chk70, *chk74, *chk88, *chkCreditaIpi;
    QFrame* pnlIventario;
    QLineEdit* totalIven;
    QPushButton *btValidar, *btCriarSEF, *BitBtn3, *btsair;
    QFrame* pnlaguarde;
    QLabel* lblProcesso;

    // --- Handlers ---
    void FormShow();
    void rdSEFClick();
    void rdSintegraClick();
    void cboMesSelect();
    void DtInicioChange();
    void dtFimExit();
    void cboescolhaSelect();
    void chk74Click();
    void chk88Click();
    void cboInvEnter();
    void cboInvSelect();
    void btValidarClick();
    void btCriarSEFClick();
    void BitBtn3Click();
    void btsairClick();

    // The typed company data as the boxes hold it.
    sef::Empresa empresa() const;

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montar();
    bool inventarioEscolhido(int* ano, int* numero) const;
    void emExecucao(bool sim);
};
