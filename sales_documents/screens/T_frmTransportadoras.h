#pragma once
// "Transportadoras": the carrier list (register, edit, delete, its vehicles) and the carrier edit form
// T_frmTranspCad with its state and city boxes, tax-number checks, e-mail and site buttons.
//
//   T_frmTransportadoras f(this); f.showModal();

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

#include <QUrl>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataSetModel;

class T_frmTransportadoras : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTransportadoras(QWidget* parent = nullptr);

    DataSet cdsTransp;
    QTableView* DBGrid1;
    QLabel* lblstatus;
    QPushButton *btIncluir, *btAlterar, *btExcluir, *BitBtn1, *btsair;

    void FormShow();
    void btIncluirClick();
    void btAlterarClick();
    void btExcluirClick();
    void BitBtn1Click();
    void DBGrid1TitleClick(int coluna);
    int linhaAtual() const;

protected:
    void primeiraExibicao() override { FormShow(); }

private:
    void atualizarContagem();
    DataSetModel* modelo_;
};

class T_frmTranspCad : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmTranspCad(QWidget* parent = nullptr);

    QString acao = QStringLiteral("cadastro");
    QString id;

    QLabel* lbltitulo;
    QLineEdit *txtRazao, *txtFantasia, *txtEndereco, *txtnumero, *txtBairro, *txtCep, *txtCnpj, *txtInscricao, *txtCpf,
        *txtTelefone, *txtFax, *txtEmail, *txtSite;
    QComboBox *TxtEstado, *txtCidade;
    QPlainTextEdit* memObs;
    QPushButton *btEnviaEmail, *btVisitaSite, *BitConfirmar, *Cancelar;

    void TxtEstadoEnter();
    bool TxtEstadoExit();
    void txtCidadeEnter();
    bool txtCnpjExit();
    bool txtCpfExit();
    void btEnviaEmailClick();
    void btVisitaSiteClick();
    void BitConfirmarClick();

    // How a site is handed to the desktop (tests replace it).
    static std::function<bool(const QUrl&)>& abrirEndereco();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
