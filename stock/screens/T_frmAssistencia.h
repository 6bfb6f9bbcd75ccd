#pragma once
// "Assistências": the register of the technical-assistance and partner companies that receive retained
// goods (stock/Assistencias.h). A list panel (search by name, "&Novo", "&Alterar", "E&xcluir",
// "&Extrato" of the company's retained products) and an edit panel for a new company ("&Salvar") or a
// change ("&Alterar"). Without the gerente right the list and the search stay, the rest is disabled.
// Opened from the main menu and from the retention window's register button, modally.

#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"

class DataSetModel;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableView;

class T_frmAssistencia : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAssistencia(QWidget* owner = nullptr);

    QStackedWidget* paineis;
    // List panel.
    QLineEdit* txtPesquisa;
    QTableView* DBGrid1;
    QPushButton* btNovo;
    QPushButton* btalterar;
    QPushButton* btExcluir;
    QPushButton* btExtrato;
    QPushButton* btFechar;
    // Edit panel.
    QLineEdit* txtNome;
    QLineEdit* txtEndereco;
    QLineEdit* txtBairro;
    QLineEdit* txtCep;
    QLineEdit* txtCidade;
    QLineEdit* txtUF;
    QLineEdit* txtEspecialidade;
    QLineEdit* txtCnpjCpf;
    QLineEdit* txtTelefone1;
    QLineEdit* txtTelefone2;
    QLineEdit* txtTelefone3;
    QLineEdit* txtFax;
    QLineEdit* txtContactos;
    QLineEdit* txtEmail;
    QLineEdit* txtSite;
    QLineEdit* txtHorario;
    QPlainTextEdit* memObs;
    QPushButton* btsalvacad;
    QPushButton* btSalvaAlt;
    QPushButton* btCancelar;
    // Status bar: the count and the status.
    QLabel* lblQuantidade;
    QLabel* lblStatus;

    DataSet lista;

    void FormShow();
    void FormActivate();
    void txtPesquisaChange(const QString& texto);
    void btNovoClick();
    void btsalvacadClick();
    void btalterarClick();
    void btSalvaAltClick();
    void btCancelarClick();
    void btExcluirClick();
    void btExtratoClick();
    void txtEmailClick();

protected:
    void primeiraExibicao() override { FormShow(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QLineEdit*> campos() const;
    void limparCampos();
    bool carregar(const QString& nome, const QString& sufixo);
    int linhaAtual() const;
    DataSetModel* modelo_;
};
