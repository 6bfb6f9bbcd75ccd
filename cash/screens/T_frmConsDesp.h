#pragma once
// "Consulta de despesas/Sangria": the postings of movdespesas by period, operator, branch, account,
// sub-account, withdrawal flag and value range, with their total; the printed list, the reprint of a
// posting's slip, the change of its account, the administrative cash mark and the deletion, which
// undoes what the posting wrote with it (cash::excluirLancamento). Deleting another operator's
// posting needs a supervisor's release.
//
// Callers may preset the filters (definirOperador, definirFilial, the dates, `sangria`, `conta`,
// `Subconta`), then run btFiltrarClick and btImprimirClick without showing the window; with
// MovtoCaixa "S" and a movement printout given, the list feeds that printout instead of printing.

#include "cash/ConsultaDespesas.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class DataSetModel;
class T_frmMovimentoDiarioCaixa;

class T_frmConsDesp : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmConsDesp(QWidget* parent = nullptr);

    QString sangria = QStringLiteral("%");
    QString MovtoCaixa;
    QString conta, Subconta;
    QString mensagem;
    T_frmMovimentoDiarioCaixa* movimento = nullptr; // the printout MovtoCaixa feeds

    QFrame* pnlFiltro;
    QComboBox* cbofilial;
    QComboBox* cbooperador;
    QDateEdit* inicio;
    QDateEdit* final;
    QCheckBox* chkDataFiscal;
    QComboBox* cboConta;
    QComboBox* cbosubconta;
    QLineEdit* Valor1;
    QLineEdit* Valor2;
    QPushButton* btFiltrar;
    QTableView* DBGrid1;
    QLabel* Label6;
    QFrame* pnlBotoes;
    QPushButton* btImprimir;
    QPushButton* btExcluir;
    QPushButton* BitBtn1; // &Importar p/ Cx. Admin.
    QPushButton* btReimprimir;
    QPushButton* BitBtn6; // &Alterar Conta
    QPushButton* BitBtn3; // &Fechar
    QFrame* pnlAltConta;
    QLabel* Label10;
    QComboBox* ComboBox2;
    QLineEdit* txtCodigoConta;
    QComboBox* ComboBox3;
    QLineEdit* txtCodSubConta;
    QLineEdit* txtHistorico;
    QPushButton* BitBtn7; // OK
    QPushButton* BitBtn8; // Cancelar

    void definirOperador(const QString& operador);
    void definirFilial(const QString& filial);

    void FormShow();
    void cbofilialEnter();
    void cbooperadorEnter();
    void cboContaEnter();
    void cbosubcontaEnter();
    void btFiltrarClick();
    void btImprimirClick();
    void btReimprimirClick();
    void btExcluirClick();
    void BitBtn1Click();
    void BitBtn6Click();
    void ComboBox2Enter();
    void ComboBox2Exit();
    void ComboBox3Enter();
    void ComboBox3Exit();
    void BitBtn7Click();
    void BitBtn8Click();

    // The list shown and its total.
    const cash::ListaDespesas& lista() const { return lista_; }
    // Selects a row of the list (tests and callers).
    void selecionar(int linha);

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    cash::FiltroDespesas filtro() const;
    int linhaAtual() const;
    void aviso(const QString& texto, QChar tipo, QWidget* foco = nullptr);

    cash::ListaDespesas lista_;
    DataSetModel* modelo_;
    QString ordem_;
};
