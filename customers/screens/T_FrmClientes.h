#pragma once
// The customer list ("Manutenção de Clientes"): the one list of customers, the maintenance screen of
// the main menu (F3) and the picker of every screen that needs a customer. Nine search modes over the
// quick-search tab, the automatic search following each key, the balances and observation of the
// current row, and the record opened new, for a change or to be looked at.
//
// The picker: sair = true, the list optionally preloaded (clientes::PreCarga), shown modally; Enter on
// the grid or in the search box chooses; Esc and "Fechar" close with the current row as well, and
// `escolheu()` tells the two apart.

#include "customers/Pesquisa.h"
#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class ModeloListaClientes;

class T_FrmClientes : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmClientes(QWidget* parent = nullptr);

    // Fields of the list.
    bool sair = false;    // picker: Enter in the search box closes the list
    bool alterar = false; // the record opened by "&Alterar" may be changed
    qint64 codcli = 0;    // the customer last opened for a change
    QString cpf, cnpj;    // his stored CPF and CNPJ
    QString TipoFiltro = QStringLiteral("nenhum");
    QString mensagem;

    // Components.
    QLabel* Label3;  // "Clientes: n"
    QLabel* Label31; // "pesquisado em: ..."
    QTableView* DBGrid1;
    QTabWidget* MenuCli;
    QButtonGroup* RadioGroup1;
    QList<QRadioButton*> modos;
    QLineEdit* txtpesquisa;
    QPushButton* btBusca;
    QCheckBox* chkBuscaAut;
    QCheckBox* chkfilial;
    QCheckBox* chkDesativados;
    QCheckBox* chkFantasia;
    QCheckBox* chkDestacar;
    QComboBox* cboFilial;
    QLabel *lblcredito, *lbldebito, *lblsaldo, *lblCH, *lblsaldototal, *lblAV;
    QPlainTextEdit* MemObscli;
    QPushButton* Bitcadastrar;  // "&Novo"
    QPushButton* BitAlterar;    // "&Alterar"
    QPushButton* BitExcluir;    // "E&xcluir" (later)
    QPushButton* bitExtrato;    // "&Débitos" (later)
    QPushButton* bitcontratos;  // "Con&tratos" (later)
    QPushButton* BitVisualizar; // "&Visualizar"
    QPushButton* btMostraFoto;  // "Mostrar Foto"
    QPushButton* BitRenovar;    // "Renovar cadastro"
    QPushButton* btFechar;      // "Fechar"

    // Search of the quick-search tab.
    void Procura();
    clientes::ModoPesquisa modo() const;
    // The picker's preload, before the list is shown.
    void preCarregar(const clientes::PreCarga& p);
    // Whether the operator chose (Enter), as opposed to closing.
    bool escolheu() const { return escolheu_; }
    // The current list row (-1 when the list is empty).
    int linhaAtual() const;
    // The full row of the current customer, loaded when the list closes (empty when none).
    DataSet clienteEscolhido() const { return escolhido_; }

    void BitcadastrarClick();
    void BitAlterarClick();
    void BitVisualizarClick();
    void btMostraFotoClick();
    void BitRenovarClick();
    void mostrarObservacao();

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void done(int r) override;

private:
    void mostrarLista(DataSet rows);
    void AtualizarSaldos();
    void linhaMudou();
    void semCliente();
    void escolher();
    // Opens the record (Edit, or View when `visualizar`); `pedirDireito` asks for clialterarcad.
    void abrirRegistro(bool pedirDireito);
    // Reads one list row again from the database (after the record closed).
    void atualizarLinha(int linha, qint64 codigo);

    ModeloListaClientes* modelo_;
    bool escolheu_ = false;
    DataSet escolhido_;
};
