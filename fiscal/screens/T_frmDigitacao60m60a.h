#pragma once
// "Digitação 60m e 60a": a Z reduction that was not captured from the printer, typed from the printed
// paper. One confirmation writes the day's registers (fiscal::gravarDigitacao); the form then clears
// itself for the next day. Amounts are typed and shown with a decimal comma by the fields themselves.
//
// Opened by the daily summary map:
//   T_frmDigitacao60m60a f(this);
//   f.acao = "cadastrar";
//   f.showModal();

#include "fiscal/Registros60.h"
#include "platform/ui/Form.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class T_frmDigitacao60m60a : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmDigitacao60m60a(QWidget* parent = nullptr);

    QString acao;
    QString aliquota;
    Currency totalizador;
    QString mensagem;

    // Reduction header
    QLineEdit* txtDataMovimento;
    QComboBox* txtEcfNumero60m;
    QLineEdit* cboNumeroSerieECF;
    QLineEdit* txtModeloDocFiscal;
    QLineEdit* txtModeloECF;
    QLineEdit* txtContadorInicial60m;
    QLineEdit* txtContadorFinal60m;
    QLineEdit* txtNumeroReducaoZ;
    QLineEdit* txtContadorReinicio;
    QLineEdit* txtDataReducao;
    QLineEdit* txtHoraReducao;
    QLineEdit* txtData60m;
    QLineEdit* txtVendaBruta60m;
    QLineEdit* txtTotalGeralECF;
    QLineEdit* txtGTInicialDia;
    QLineEdit* txtVendaLiquida;
    // "Digitação das Aliquotas/Totalizadores"
    QLineEdit* txtCancelamentos;
    QLineEdit* txtDescontos;
    QLineEdit* txtISS;
    QLineEdit* txtIsencao;
    QLineEdit* txtNInc;
    QLineEdit* txtST;
    QLineEdit* aliq07;
    QLineEdit* aliq12;
    QLineEdit* aliq17;
    QLineEdit* aliq25;
    QLineEdit* aliq27;
    QLineEdit* txtTotalICMSDebitado;
    QLineEdit* txtValorICMS;
    QPushButton* btConfirmar;
    QPushButton* btSair;

    void FormShow();
    void txtDataMovimentoExit();
    void txtEcfNumero60mEnter();
    void txtEcfNumero60mExit();
    void cboNumeroSerieECFEnter();
    void cboNumeroSerieECFExit();
    void txtContadorInicial60mExit();
    void txtContadorFinal60mExit();
    void txtContadorReinicioExit();
    void txtNumeroReducaoZExit();
    void txtVendaBruta60mExit();
    void txtGTInicialDiaEnter();
    void txtTotalGeralECFExit();
    void txtTotalICMSDebitadoEnter();
    void txtValorICMSEnter();
    void btConfirmarClick();
    void limpar();

    // The typed reduction as the fields hold it.
    fiscal::DigitacaoReducao digitacao() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QWidget* foco = nullptr);
    QLineEdit* campoValor(QWidget* pai, int tamanho = 0);
    static void mostrarValor(QLineEdit* campo, Currency v);
    QString numeroECF() const;
    bool devolvendoFoco_ = false;
};
