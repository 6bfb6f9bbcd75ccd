#pragma once
// "Venda de balcão": the counter sale, and with glb_preVenda at 1 the pre-sale ("PRÉ-VENDAS - NFe").
// The operator picks a seller and keys the items of one sale: each code is looked up (code, barcode or
// scale label), checked (situation, rights, discounts, price, value limit), optionally sold on the fiscal
// printer, and written as a work row of vendas for this workstation with its pre-sale reservation. The
// sale lives in those rows: closing the screen keeps them and the next opening shows them again.
// "&Finalizar " takes the seller, the delivery data, the sales class, an instalment table with its
// interest and down payment or a manager discount, and hands the sale to the payment screen, which
// records it (or saves the pre-sale). Item entry is in T_FrmPedido1Item.cpp, finishing in
// T_FrmPedido1Finalizar.cpp; the rules are plain functions of sales_documents/VendaBalcao.h.

#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Form.h"
#include "sales_documents/VendaBalcao.h"

#include <QPointer>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QTimer;
class DataSetModel;

class T_FrmPedido1 : public ui::Form {
    Q_OBJECT
public:
    explicit T_FrmPedido1(QWidget* owner = nullptr);
    ~T_FrmPedido1() override;

    QLabel* Label34; // title
    QComboBox* txtvendedor;
    QLineEdit* txtcodigo;
    QLineEdit* txtqtd;
    QLineEdit* txtdesc;
    QLineEdit* txtpreco;
    QLineEdit* txttotal;
    QLabel* txtsoma;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* lblCliente;
    QCheckBox* Chkopcao;
    QCheckBox* chkbarra;
    QCheckBox* chkitem;
    QCheckBox* chkHistorico;
    QTableView* grdItens;
    QPushButton* btfinalizar;
    QPushButton* bitdescger;
    QPushButton* BitBtn4; // "Obs. / Endereço de entrega"
    QPushButton* BitBtn1; // "Importar Pré-venda"
    QPushButton* btlimpar;           // "&Excluir todos os itens"
    QPushButton* bitdesconto;        // "&Limpar descontos"
    QPushButton* btMaximo;           // "&Desconto Máximo"
    QPushButton* SpdInserirCPF;      // "Inserir CPF no cupom fiscal" (with a fiscal printer only)
    QPushButton* btnHistoricoCompra; // "Ver Histórico Compra"
    QPushButton* btnPreVendaExterna; // "Importar Pré-venda Externa"
    QPushButton* bitsair;
    QTimer* Timer1; // the clock, every minute once the screen is shown
    // The help panel (F1).
    QFrame* Panel18;
    // The quantity change of an item (a digit on the grid, without a fiscal printer).
    QGroupBox* pnlqtd;
    QLineEdit* txtnovaqtd;
    QPushButton* btokqtd;
    QPushButton* btcancelaqtd;
    // The CPF/CNPJ coupon window while it is open (built at run time, freed after it closes).
    QDialog* Frm = nullptr;
    QLineEdit *txtDocAbertura = nullptr, *txtNomeAbertura = nullptr, *txtEnderecoAbertura = nullptr;
    QPushButton* btn = nullptr;
    QLabel *lbl = nullptr, *lbl1 = nullptr, *lbl2 = nullptr;
    QFrame* pnlEntrada; // the entry panel (top)
    QFrame* pnlDireita; // the buttons (right)
    QFrame* pnlRodape;  // the running total (bottom)
    // Packages.
    QFrame* pnlAtacado;
    QLineEdit* qtdAtacado;
    QLabel* lblEmbalagem;
    // Additional description.
    QGroupBox* pnlCompDesc;
    QLineEdit *txtDesc1, *txtDesc2, *txtDesc3, *txtDesc4, *txtDesc5, *txtDesc6, *txtcpf, *txtLote;
    QRadioButton* radioTipoProd[3];
    QPushButton* Button2;
    QPushButton* Button3;
    // Delivery.
    QGroupBox* Panel5;
    QPlainTextEdit* txtentrega;
    QLineEdit *txtrecebedor, *txtendent, *txtnument, *txtbaient, *txtcidadeent, *TxtCep;
    QComboBox* cbohora;
    QDateEdit* DataEnt;
    QComboBox* TxtEstado;
    QPushButton* SpeedButton3;
    QPushButton* btokent;
    // Instalments.
    QGroupBox* pnljuros;
    QLineEdit* txtentrada;
    QPushButton* BtJuros;
    QPushButton* BtAVista;
    QPushButton* ConfirmarJur;
    QPushButton* btcancelarJur;
    QCheckBox* ChkDim;
    QLabel* lblparcel;
    QLabel* lblentrada;
    QFrame* pnlclasse;
    QComboBox* cboclasse;
    // Manager discount.
    QGroupBox* pnldesconto;
    QLineEdit* txtdescger;
    QPushButton* btconfirmar;
    QPushButton* btcancelar;

    // The form's state.
    bool preVenda = false;          // glb_preVenda at the opening: the pre-sale
    bool entregaConfirmada = false; // the delivery data was confirmed with "&OK"
    int nitens = 1;
    QString descricaoecf;
    bool ativa200car = false;
    QString grade = QStringLiteral("Nenhuma");
    QString tipoaliquota;
    bool UsaAtacado = false;
    int codCliente = 0;
    DataSet cliente; // the chosen customer's row (codCliente > 0)
    Currency encargos, desconto;
    bool descontoitem = false;
    Currency totalsemencargos;
    // Finishing.
    int parcel = 0;
    bool AtivarJuros = false;
    bool Vendavista = false;
    Currency Vrparcelas;
    std::optional<balcao::TabelaJuros> tabela; // the instalment table chosen

    // The grid and the totals read again; proximoItem, when known (after an item), spares reading the
    // workstation's item counter.
    void soma(int proximoItem = 0);
    // "Importar Pré-venda" and F10 (porTecla): the pre-sale retrieval, only while no item is keyed.
    void importarPreVenda(bool porTecla);
    // Item entry.
    void txtcodigoEnter();
    void txtcodigoExit();
    void Button2Click();
    void Button3Click();
    void txtqtdEnter();
    bool txtqtdExit();
    void qtdAtacadoExit();
    void txttotalExit();
    void txtdescExit();
    void txtprecoExit();
    // Keys, item maintenance and side windows.
    void CarregarClienteEscolhido();
    void MostrarHistoricoCompra();
    void AbrirCupomComCpfCnpj();
    void CupomComCpfCnpj();
    void DocumentosDoDia();
    void excluirItemDaGrade(); // Delete on the grid
    void btlimparClick();
    void abrirQuantidade(); // a digit on the grid
    void btokqtdClick();
    void btcancelaqtdClick();
    void bitdescontoClick();
    void btMaximoClick();
    void ChkopcaoClick(bool marcada);
    void btnPreVendaExternaClick();
    void bitsairClick();
    void Timer1Timer();
    void grdItensTitleClick(int coluna);
    // Finishing.
    void txtvendedorExit();
    void BitBtn4Click();
    void SpeedButton3Click();
    void btokentClick();
    void btfinalizarClick();
    void cboclasseEnter();
    bool cboclasseExit();
    void txtentradaEnter();
    void txtentradaExit();
    void BtJurosClick();
    void BtAVistaClick();
    void ConfirmarJurClick();
    void btcancelarJurClick();
    void bitdescgerClick();
    void btconfirmarClick();
    void btcancelarClick();
    void finaliza();

    // The running total as shown.
    Currency total() const;

protected:
    void primeiraExibicao() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void montarEntrada();
    void montarPaineis();
    void sairDe(QWidget* campo);
    void entrarEm(QWidget* campo);
    bool focoFoiPara(std::initializer_list<QWidget*> destinos) const;
    void voltarAoCodigo();
    bool temImpressora() const;
    Currency precoCatalogo() const;
    Currency valor(const QLineEdit* e) const;
    void Juros();
    void painelJuros(bool aberto);
    void limparEntregaTela();
    void montarManutencao();
    // The keys of the code field, the seller box and the grid of this screen's own windows; true when
    // the key was taken.
    bool teclaDaVenda(QObject* watched, int key, Qt::KeyboardModifiers mods);
    void teclaF6(bool doCodigo);
    void escolherProduto();
    void escolherCliente(bool levarParaVenda);
    bool temItens() const;
    void ordenarItens();
    void converterLogos();

    DataSet produto_;
    DataSet clienteEscolhido_; // the customer last chosen with F3 (CarregarClienteEscolhido takes it)
    int colunaOrdenada_ = -1;  // the grid's rows ordered by this column (-1: item order)
    DataSetModel* modelo_ = nullptr;
    QStringList vendedores_;
    QStringList classes_;
    QWidget* campoAtual_ = nullptr;
    bool saindo_ = false;
    bool gravando_ = false;
};

// The open counter-sale screen, empty once it is freed (other screens reach it only through this).
extern QPointer<T_FrmPedido1> _FrmPedido1;

namespace documentos {
// Opens the counter-sale screen modally (the main window's AbrirVendaBalcao).
void AbrirVendaBalcao(QWidget* pai, bool preVenda);
} // namespace documentos
