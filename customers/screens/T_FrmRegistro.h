#pragma once
// "Pesquisa de cliente": the quick look-up of a customer by card, code, CPF or CNPJ, which also hands
// the customer of a loyalty card to the sale in progress (glb_cartaoFidelidade and
// glb_nomeCartaoFidelidade). The look-up runs when the code box is left; a caller may also put a text
// into txtCodigo and run txtCodigoExit before showing the window (the record's duplicate questions).

#include "customers/Registro.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class T_FrmRegistro : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmRegistro(QWidget* parent = nullptr);

    QLineEdit* txtCodigo;   // "Passe o cartão ou Código/CPF/CNPJ"
    QRadioButton* rdCodigo; // rdTipoConsulta "1- Código"
    QRadioButton* rdCartao; // rdTipoConsulta "2- Cartão"
    QLabel* lblcod;
    QLabel* lblnome;
    QLabel* lbltelefone;
    QLabel* lblcidade;
    QLabel* datacadastro;
    QLineEdit* txtCrediario;
    QLineEdit* txtCheques;
    QLabel* lblDevolvidos; // "Qtd.Ch devolvido:"
    QLineEdit* txtSaldo;
    QLineEdit* txtfreq;
    QLineEdit* VlrMedio;
    QLineEdit* VlrUltCompra;
    QLineEdit* DataUltCompra;
    QLineEdit* txtfilial;
    QLabel* lblbonus;
    QPushButton* btmostrarpremios;
    QPlainTextEdit* MemRel;
    QLabel* imgCli;
    QPushButton* bitPesquisa; // "&Aceitar"
    QPushButton* BitSair;     // "&Sair e Cancelar"
    QString mensagem;

    // The look-up of the text in txtCodigo.
    void txtCodigoExit();
    void btmostrarpremiosClick();
    void BitSairClick();

    // The customer shown (code and name as the look-up left them; code 0 before any).
    qint64 codigoCliente() const { return codigo_; }
    QString nomeCliente() const { return nome_; }
    // The customer's full row (empty before a look-up found one).
    const DataSet& cliente() const { return cliente_; }

    // "&Sair e Cancelar" and Esc forget the customer: the loyalty globals are emptied.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void aviso(const QString& texto, QChar tipo);
    void mostrar(const clientes::ConsultaRegistro& r);
    qint64 codigo_ = 0;
    QString nome_;
    DataSet cliente_;
};
