#pragma once
// "Análise de cadastros do sistema": for one branch, the products, customers or suppliers whose chosen
// fields are blank, the products per ICMS rate and per PIS/COFINS value, the records behind a line of a
// result (printed, and the products marked for the product register), and the listing of customers or
// suppliers with an invalid state registration or CNPJ. The queries live in tax_files/AnaliseCadastros.h,
// the listings in ListagemAnalise.h.

#include "platform/ui/Form.h"
#include "tax_files/AnaliseCadastros.h"
#include "tax_files/screens/ListagemAnalise.h"

#include <vector>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableWidget;

class T_frmAnaliseCadastros : public ui::Form {
    Q_OBJECT
public:
    explicit T_frmAnaliseCadastros(QWidget* owner = nullptr);

    // --- Screen state ---
    bool aliquotas = false; // the master list holds ICMS rates
    bool piscofins = false; // the master list holds PIS/COFINS values
    std::vector<analise::LinhaMestre> mestre;
    analise::Detalhe detalhe;
    analise::Tabela tabelaDetalhe = analise::Tabela::Nenhuma; // what the detail lists, and of which branch
    QString filialDetalhe;

    // --- Components ---
    QComboBox* cbofilial;
    QGroupBox* rgTabela;
    QRadioButton* rbProdutos;
    QRadioButton* rbClientes;
    QRadioButton* rbFornecedores;
    QGroupBox* chkCampos;
    std::vector<QCheckBox*> campos;
    QPushButton* btAnalise;
    QPushButton* btVerificaAliquotas;
    QPushButton* btPISCofins;
    QPushButton* btValidaCnpj;
    QPushButton* BitBtn1;
    QGroupBox* pnlResultado;
    QLabel* Label4;
    QLabel* Label1;
    QTableWidget* sgMaster;
    QTableWidget* sgDetalhe;
    QPushButton* btImprimir;
    QPushButton* BitBtn2;
    QMenu* PopupMenu1;
    QAction* xMarcartodos1;
    QAction* Desmarcartodos1;

    // --- Handlers ---
    void FormShow();
    void cbofilialEnter();
    void rgTabelaClick();
    void btAnaliseClick();
    void btVerificaAliquotasClick();
    void btPISCofinsClick();
    void btValidaCnpjClick();
    void sgMasterSelectCell(int linha);
    void btImprimirClick();
    void xMarcartodos1Click();
    void Desmarcartodos1Click();
    void BitBtn2Click();

    // The table chosen in "Tabelas" (none before a choice).
    analise::Tabela tabela() const;
    // The branch code of the branch box.
    QString filial() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void mostrarMestre(const QString& titulo1, const QString& titulo2, int largura2);
    void mostrarDetalhe();
    void limparGrade(QTableWidget* g);
    void pintarLinhas(QTableWidget* g);
    void atualizarMarcas();
    analise::CabecalhoAnalise cabecalho() const;

    QButtonGroup* grupoTabela;
    QGridLayout* gradeCampos;
};
