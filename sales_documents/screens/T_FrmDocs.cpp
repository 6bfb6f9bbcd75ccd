/*
 * Builds and drives the window that lists sales documents and acts on them. The constructor makes
 * the widgets, the grid model and the connections; FormShow then sets the starting dates and
 * branch and applies the operator's rights. A search turns the filter fields into a
 * documentos::Filtro, and its rows go through carregar into docs_, the data set that the grid, the
 * totals and the commands work from. Whoever changes docs_ must call mostrar afterwards, since it
 * gives the model the new rows and recomputes the totals. linhaAtual tells the commands which row
 * they act on, with -1 for an empty list.
 */
#include "sales_documents/screens/T_FrmDocs.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Servidor.h"
#include "core/access/Access.h"
#include "core/screens/T_frmMensagemAtualizacao.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/Servicos.h"
#include "sales_documents/screens/AberturaDocs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

// The grid's model: the list's colours by document and the marks of the manifest and remark columns.
class ModeloDocs : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // The two mark columns are answered first, for text and icon; then comes the row colour, and
    // whatever is left goes to the base class. Roles other than text and icon fall through for the
    // mark columns too, so their cells take part in the colouring like the rest of the row.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid())
            return {};
        const QString campo = campoDa(index.column());
        if (campo == QLatin1String("romaneio") || campo == QLatin1String("Observacao")) {
            const Field f = dataSet().field(index.row(), campo);
            // An empty text keeps the raw "S" or the whole remark from being drawn beside the
            // icon.
            if (role == Qt::DisplayRole)
                return QString();
            if (role == Qt::DecorationRole) {
                // The two columns have different rules: romaneio needs exactly "S", so "N" or null
                // shows nothing, while Observacao is marked by a remark of one character or more.
                const bool marca = campo == QLatin1String("romaneio") ? f.asString() == QLatin1String("S")
                                                                      : !f.isNull() && !f.asString().isEmpty();
                if (marca)
                    return QApplication::style()->standardIcon(campo == QLatin1String("romaneio")
                                                                   ? QStyle::SP_DialogApplyButton
                                                                   : QStyle::SP_FileDialogInfoView);
                // Ends the icon role here for an unmarked cell, so the base class is not asked for
                // a decoration.
                return {};
            }
        }
        if (role == Qt::ForegroundRole) {
            // The colour is worked out from the row's data at each request and stored nowhere, so
            // it follows the document when the list is sorted. A value without a case here would
            // leave the switch and get the base class's answer.
            switch (documentos::corDocumento(dataSet(), index.row())) {
            case documentos::CorDocumento::Estornado:
                return QColor(Qt::red);
            case documentos::CorDocumento::NaoConcluido:
                return QColor(128, 0, 0);
            case documentos::CorDocumento::ForaBordero:
                return QColor(Qt::blue);
            case documentos::CorDocumento::Normal:
                return QColor(Qt::black);
            }
        }
        return DataSetModel::data(index, role);
    }
    // Gives an empty name for a column outside the list, such as -1. Callers can then compare or
    // test the result without checking the range themselves.
    QString campoDa(int coluna) const
    {
        return coluna >= 0 && coluna < int(campos.size()) ? campos[coluna] : QString();
    }
    // Field names by grid column: entry n must be the field of column n given to setColumns. The
    // constructor fills both lists in the same loop to keep them in step.
    std::vector<QString> campos;
};

namespace {

// The chosen text itself goes into the filter (filtroDa), so rewording an entry also changes the
// value that the search receives.
const QStringList itensDpt{QStringLiteral("Todos"),           QStringLiteral("Venda"),
                           QStringLiteral("Recebimento"),     QStringLiteral("Crediario"),
                           QStringLiteral("Servicos"),        QStringLiteral("Troca CH"),
                           QStringLiteral("DV - Devoluções"), QStringLiteral("RN - Renegociações")};

// The parent owns the combo. Without itens it starts empty, as cboFilial and Cbovendedor2 do until
// they are entered.
QComboBox* combo(QWidget* pai, const QString& nome, const QStringList& itens = {})
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

} // namespace

// Creates everything in dependency order: pages before their fields, the model before the
// connections to the grid's selection, and the empty display last, once the labels and the grid
// that mostrar writes to exist.
T_FrmDocs::T_FrmDocs(QWidget* parent) : ui::Form(parent), sessao_(sessaoAtual()), parametros_(parametrosAtuais())
{
    setObjectName(QStringLiteral("T_FrmDocs"));
    setWindowTitle(QStringLiteral("Relação de documentos"));
    setFocusColouring(true);
    if (parametros_.ecf.letra(QStringLiteral("usargerenciador")) == QLatin1String("N"))
        setWindowFlag(Qt::Tool);

    PageControl1 = new QTabWidget(this);
    // The pages are created without a parent because addTab places them under the tab widget,
    // which then owns them.
    TabSheet1 = new QWidget;
    TabSheetNF = new QWidget;
    TabSheet3 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Filtragem e Pesquisa"));
    PageControl1->addTab(TabSheetNF, QStringLiteral("Nota Fiscal Eletrônica"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Feramentas e Opções"));

    // Filter tab.
    Data1 = new QDateEdit(TabSheet1);
    Data1->setObjectName(QStringLiteral("Data1"));
    Data2 = new QDateEdit(TabSheet1);
    Data2->setObjectName(QStringLiteral("Data2"));
    for (QDateEdit* d : {Data1, Data2}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    cboFilial = combo(TabSheet1, QStringLiteral("cboFilial"));
    // Editable so that FormShow can put the operator's branch in the field before any list is
    // loaded; setEditText has no effect on a combo that is not editable.
    cboFilial->setEditable(true);
    cboOperador = combo(TabSheet1, QStringLiteral("cboOperador"), {QStringLiteral("Todos")});
    cboVendedor = combo(TabSheet1, QStringLiteral("cboVendedor"), {QStringLiteral("Todos")});
    chkTEF = new QCheckBox(QStringLiteral("TEF(CA)"), TabSheet1);
    cboStatus = combo(TabSheet1, QStringLiteral("cboStatus"),
                      {QStringLiteral("Todos"), QStringLiteral("Válidos"), QStringLiteral("Cancelados")});
    cboDpt = combo(TabSheet1, QStringLiteral("cboDpt"), itensDpt);
    cboRomaneio = combo(TabSheet1, QStringLiteral("cboRomaneio"),
                        {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    cboEntrega = combo(TabSheet1, QStringLiteral("cboEntrega"),
                       {QStringLiteral("Todos"), QStringLiteral("Sim"), QStringLiteral("Não")});
    chkEndEntrega = new QCheckBox(QStringLiteral("Ordenar por endereço de entrega"), TabSheet1);
    txtDoc = new QLineEdit(TabSheet1);
    txtDoc->setObjectName(QStringLiteral("txtDoc"));
    txtNotaFiscal = new QLineEdit(TabSheet1);
    txtNotaFiscal->setObjectName(QStringLiteral("txtNotaFiscal"));
    txtCupomFiscal = new QLineEdit(TabSheet1);
    txtCupomFiscal->setObjectName(QStringLiteral("txtCupomFiscal"));
    btProcurar = new QPushButton(QStringLiteral("&Filtrar"), TabSheet1);
    btProcurar->setObjectName(QStringLiteral("btProcurar"));
    {
        auto* g = new QGridLayout(TabSheet1);
        // Puts a caption in a cell of the grid layout. Captions take the even columns and their
        // fields the odd one to the right, so "Filial:" at (1, 4) belongs to the field at (1, 5).
        const auto rot = [&](const QString& t, int r, int c) { g->addWidget(new QLabel(t, TabSheet1), r, c); };
        rot(QStringLiteral("Doc.:"), 0, 0);
        g->addWidget(txtDoc, 0, 1);
        rot(QStringLiteral("Nota Fiscal:"), 0, 2);
        g->addWidget(txtNotaFiscal, 0, 3);
        rot(QStringLiteral("Cupom Fiscal:"), 0, 4);
        g->addWidget(txtCupomFiscal, 0, 5);
        rot(QStringLiteral("Período:"), 1, 0);
        g->addWidget(Data1, 1, 1);
        rot(QStringLiteral("até"), 1, 2);
        g->addWidget(Data2, 1, 3);
        rot(QStringLiteral("Filial:"), 1, 4);
        g->addWidget(cboFilial, 1, 5);
        rot(QStringLiteral("Operador:"), 2, 0);
        g->addWidget(cboOperador, 2, 1);
        rot(QStringLiteral("Vendedor:"), 2, 2);
        g->addWidget(cboVendedor, 2, 3);
        rot(QStringLiteral("Status:"), 2, 4);
        g->addWidget(cboStatus, 2, 5);
        rot(QStringLiteral("Dp. Financeiro:"), 3, 0);
        g->addWidget(cboDpt, 3, 1);
        rot(QStringLiteral("Romaneio:"), 3, 2);
        g->addWidget(cboRomaneio, 3, 3);
        rot(QStringLiteral("Entrega concluída:"), 3, 4);
        g->addWidget(cboEntrega, 3, 5);
        g->addWidget(chkTEF, 4, 1);
        g->addWidget(chkEndEntrega, 4, 3);
        g->addWidget(btProcurar, 4, 5);
    }

    // Invoice tab: the invoice window (ligarNotaFiscal); the issued-invoices report comes with its own
    // screen.
    BitBtn1 = new QPushButton(QStringLiteral("NF-e Digitação de Ítens"), TabSheetNF);
    BitBtn7 = new QPushButton(QStringLiteral("NF-e do Documento"), TabSheetNF);
    BitBtn9 = new QPushButton(QStringLiteral("Relatório NF-e Emitidas"), TabSheetNF);
    {
        auto* h = new QHBoxLayout(TabSheetNF);
        for (QPushButton* b : {BitBtn1, BitBtn7, BitBtn9})
            h->addWidget(b);
        h->addStretch();
    }

    // Tools tab: the seller and customer corrections, the customer bonus.
    GroupBox4 = new QGroupBox(QStringLiteral("Mudar vendedor: "), TabSheet3);
    Cbovendedor2 = combo(GroupBox4, QStringLiteral("Cbovendedor2"));
    bittrocar = new QPushButton(QStringLiteral("Trocar"), GroupBox4);
    bittrocar->setObjectName(QStringLiteral("bittrocar"));
    txtnome = new QLineEdit(GroupBox4);
    txtnome->setObjectName(QStringLiteral("txtnome"));
    // Read-only, yet it can still take the focus; eventFilter relies on that to open the customer
    // picker when the field is left empty.
    txtnome->setReadOnly(true);
    SpeedButton2 = new QPushButton(QStringLiteral("..."), GroupBox4);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    BitBtn4 = new QPushButton(QStringLiteral("Trocar"), GroupBox4);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    BitBtn2 = new QPushButton(QStringLiteral("Lançar &Bônus Cliente"), TabSheet3);
    // The state is taken once, here: a bonus function installed after the window is built does not
    // enable the button. The click handler tests the function again before calling it.
    BitBtn2->setEnabled(bool(documentos::telasExternas().lancarBonus));
    {
        auto* g = new QGridLayout(GroupBox4);
        g->addWidget(new QLabel(QStringLiteral("Mudar dados do cupom :"), GroupBox4), 0, 0, 1, 3);
        g->addWidget(new QLabel(QStringLiteral("Vendedor:"), GroupBox4), 1, 0);
        g->addWidget(Cbovendedor2, 1, 1);
        g->addWidget(bittrocar, 1, 2);
        g->addWidget(new QLabel(QStringLiteral("Cliente:"), GroupBox4), 2, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(txtnome);
        h->addWidget(SpeedButton2);
        g->addLayout(h, 2, 1);
        g->addWidget(BitBtn4, 2, 2);
        auto* v = new QVBoxLayout(TabSheet3);
        v->addWidget(GroupBox4);
        v->addWidget(BitBtn2, 0, Qt::AlignLeft);
        v->addStretch();
    }

    // The grid.
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique no título para ordenar os dados"));
    modelo_ = new ModeloDocs(this);
    // The order here is the order on screen, and positions count: mostrar selects column 2, which
    // is documento. The names romaneio and Observacao are compared with exact case in ModeloDocs
    // and in DBGrid1CellClick, so they must keep this spelling.
    const std::vector<std::pair<QString, QString>> colunas{
        {QStringLiteral("entregaconcluida"), QStringLiteral("Ent.")},
        {QStringLiteral("romaneio"), QStringLiteral("Romaneio")},
        {QStringLiteral("documento"), QStringLiteral("DOC")},
        {QStringLiteral("liquido"), QStringLiteral("Vlr Bruto R$;")},
        {QStringLiteral("desconto"), QStringLiteral("Descontos(-):")},
        {QStringLiteral("encargos"), QStringLiteral("Encargos(+)")},
        {QStringLiteral("total"), QStringLiteral("Total R$:")},
        {QStringLiteral("NrParcelas"), QStringLiteral("Parc.")},
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("vendedor"), QStringLiteral("Vendedor")},
        {QStringLiteral("ecfcontadorcupomfiscal"), QStringLiteral("CCF C.Fiscal")},
        {QStringLiteral("ncupomfiscal"), QStringLiteral("COO C .Fiscal")},
        {QStringLiteral("nrnotafiscal"), QStringLiteral("Nr. NF")},
        {QStringLiteral("prevendanumero"), QStringLiteral("Nr.PreVenda")},
        {QStringLiteral("davnumero"), QStringLiteral("DAV.NR")},
        {QStringLiteral("dpfinanceiro"), QStringLiteral("Dp Financeiro")},
        {QStringLiteral("operador"), QStringLiteral("Operador")},
        {QStringLiteral("Observacao"), QStringLiteral("Obs")},
        {QStringLiteral("classe"), QStringLiteral("Classe")},
        {QStringLiteral("dataexe"), QStringLiteral("Data")},
        {QStringLiteral("codigocliente"), QStringLiteral("Cod. Cliente")},
        {QStringLiteral("nome"), QStringLiteral("Cliente")},
        {QStringLiteral("CodigoFilial"), QString()},
        {QStringLiteral("historico"), QStringLiteral("Histórico")},
        {QStringLiteral("tipopagamento"), QString()},
        {QStringLiteral("devolucaovenda"), QStringLiteral("Dv. Liq Venda")},
        {QStringLiteral("devolucaorecebimento"), QStringLiteral("Dv. Liq Receb")},
        {QStringLiteral("bordero"), QStringLiteral("Bordero")},
        {QStringLiteral("cidadeentrega"), QStringLiteral("Cidade Entrega")},
        {QStringLiteral("enderecoentrega"), QStringLiteral("End. Entrega")},
        {QStringLiteral("numeroentrega"), QStringLiteral("Nr. Entrega")},
        {QStringLiteral("bairroentrega"), QStringLiteral("Bairro Entrega")},
        {QStringLiteral("dataentregaconcluida"), QStringLiteral("Data Ent.")},
        {QStringLiteral("ecffabricacao"), QStringLiteral("ECF Série")}};
    std::vector<DataSetModel::Column> cols;
    // The money fields: these get two decimals with grouped thousands and right alignment, while
    // the other columns keep the default mask and alignment.
    const QSet<QString> valores{QStringLiteral("liquido"),        QStringLiteral("desconto"),
                                QStringLiteral("encargos"),       QStringLiteral("total"),
                                QStringLiteral("devolucaovenda"), QStringLiteral("devolucaorecebimento")};
    for (const auto& [campo, titulo] : colunas) {
        // Pushed in the same pass as cols, so a column's index finds the same field in both lists.
        modelo_->campos.push_back(campo);
        DataSetModel::Column c{campo, titulo, QString()};
        if (valores.contains(campo)) {
            c.mask = QStringLiteral("#,##0.00");
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        cols.push_back(c);
    }
    modelo_->setColumns(cols);
    // Must come before the connection to selectionModel() below: setModel gives the view a new
    // selection model, and a connection made earlier would stay with the old one.
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGrid1->installEventFilter(this);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmDocs::DBGrid1TitleClick);
    // The column is enough, because the click has already moved the current index and the handlers
    // take the row from linhaAtual.
    connect(DBGrid1, &QTableView::clicked, this, [this](const QModelIndex& i) { DBGrid1CellClick(i.column()); });
    // The row under the cursor is the current document of the program (the boleto issue reads it).
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { definirDocumentoAtual(docs_, i.row()); });

    PopGeral = new QMenu(this);
    // The part after the tab is only the key shown at the right of the entry; F3 itself is caught
    // in keyPressEvent.
    VisualizarObservao1 = PopGeral->addAction(QStringLiteral("Visualizar Observação\tF3"));
    TirarColocarDoc1 = PopGeral->addAction(QStringLiteral("&Tirar/Colocar Doc. do Bordero"));
    TirarColocarTodos1 = PopGeral->addAction(QStringLiteral("Tirar/Colocar todos os docs. do Borderô no período"));
    // A scroll area reports this point in the coordinates of its viewport, so the viewport must
    // convert it. Converting with the grid itself would shift the menu by the size of the headers.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopGeral->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(VisualizarObservao1, &QAction::triggered, this, &T_FrmDocs::VisualizarObservao1Click);
    // The flag picks the reach: false changes the current document, true the documents between the
    // two dates of the filter tab.
    connect(TirarColocarDoc1, &QAction::triggered, this, [this] { trocarBordero(false); });
    connect(TirarColocarTodos1, &QAction::triggered, this, [this] { trocarBordero(true); });
    // The collection command, shown with its key as the other commands are.
    EnviarCobranca1 = PopGeral->addAction(QStringLiteral("Enviar para cobrança (boletos)\tAlt+C"));
    connect(EnviarCobranca1, &QAction::triggered, this, &T_FrmDocs::EnviarParaCobranca);

    // Totals and legend.
    pnlValores = new QFrame(this);
    lblBruto = new QLabel(pnlValores);
    lblDesconto = new QLabel(pnlValores);
    lblEncargos = new QLabel(pnlValores);
    lblTotal = new QLabel(pnlValores);
    lblContador = new QLabel(this);
    {
        auto* h = new QHBoxLayout(pnlValores);
        // Adds a caption and its value label side by side, so the order of the calls is the order
        // from left to right.
        const auto par = [&](const QString& t, QLabel* l) {
            h->addWidget(new QLabel(t, pnlValores));
            h->addWidget(l);
        };
        par(QStringLiteral("Vlr. Bruto"), lblBruto);
        par(QStringLiteral("Descontos (-)"), lblDesconto);
        par(QStringLiteral("Encargos(+)"), lblEncargos);
        par(QStringLiteral("Total :"), lblTotal);
        h->addStretch();
    }
    auto* legenda = new QHBoxLayout;
    // Adds a 12 by 12 box and its meaning to the legend. The colour goes into the style sheet as
    // its hexadecimal name: QColor(128, 0, 0) gives "background: #800000;". These colours must be
    // kept equal to those returned by ModeloDocs::data.
    const auto caixa = [&](const QColor& cor, const QString& texto) {
        auto* q = new QLabel(this);
        q->setFixedSize(12, 12);
        q->setStyleSheet(QStringLiteral("background: %1;").arg(cor.name()));
        legenda->addWidget(q);
        legenda->addWidget(new QLabel(texto, this));
    };
    caixa(QColor(128, 0, 0), QStringLiteral("Não concluído"));
    caixa(QColor(Qt::red), QStringLiteral("Estornado"));
    legenda->addStretch();
    legenda->addWidget(lblContador);

    // The remark of a reversal.
    pnlObs = new QFrame(this);
    pnlObs->setFrameShape(QFrame::Box);
    memObs = new QPlainTextEdit(pnlObs);
    memObs->setObjectName(QStringLiteral("memObs"));
    btnObs = new QPushButton(QStringLiteral("&Confirmar"), pnlObs);
    BitBtn8 = new QPushButton(QStringLiteral("Cance&lar"), pnlObs);
    {
        auto* v = new QVBoxLayout(pnlObs);
        v->addWidget(new QLabel(QStringLiteral("Observação"), pnlObs));
        v->addWidget(memObs);
        auto* h = new QHBoxLayout;
        h->addStretch();
        h->addWidget(btnObs);
        h->addWidget(BitBtn8);
        v->addLayout(h);
    }
    // Hidden from the start; a hidden panel takes no room in the layout, so the grid moves up
    // under the tabs.
    pnlObs->hide();

    // Buttons.
    btFiltrar = new QPushButton(QStringLiteral("Reimprimir"), this);
    MenuImp = new QMenu(btFiltrar);
    g1 = MenuImp->addAction(QStringLiteral(" "));
    odos1 = MenuImp->addAction(QStringLiteral("Todos..."));
    Cupom1 = MenuImp->addAction(QStringLiteral("&Cupom"));
    Carn1 = MenuImp->addAction(QStringLiteral("Carnê"));
    Notapromissria1 = MenuImp->addAction(QStringLiteral("Nota promissória"));
    Recibo1 = MenuImp->addAction(QStringLiteral("Recibo"));
    Boletobancrio1 = MenuImp->addAction(QStringLiteral("Boleto bancário"));
    Contratodevenda1 = MenuImp->addAction(QStringLiteral("Contrato de venda"));
    PreencherCheque1 = MenuImp->addAction(QStringLiteral("Preencher Cheque"));
    btFiltrar->setMenu(MenuImp);
    // aboutToShow fires each time the menu opens, so MenuImpPopup runs on the document that is
    // current at that moment and not once at creation.
    connect(MenuImp, &QMenu::aboutToShow, this, &T_FrmDocs::MenuImpPopup);
    connect(odos1, &QAction::triggered, this, &T_FrmDocs::odos1Click);
    connect(Cupom1, &QAction::triggered, this, &T_FrmDocs::Cupom1Click);
    connect(Carn1, &QAction::triggered, this, &T_FrmDocs::Carn1Click);
    connect(Notapromissria1, &QAction::triggered, this, &T_FrmDocs::Notapromissria1Click);
    connect(Recibo1, &QAction::triggered, this, &T_FrmDocs::Recibo1Click);
    connect(Boletobancrio1, &QAction::triggered, this, &T_FrmDocs::Boletobancrio1Click);
    connect(Contratodevenda1, &QAction::triggered, this, &T_FrmDocs::Contratodevenda1Click);
    connect(PreencherCheque1, &QAction::triggered, this, &T_FrmDocs::PreencherCheque1Click);
    btnExcluir = new QPushButton(QStringLiteral("&Excluir Documento"), this);
    btVerItens = new QPushButton(QStringLiteral("F10 - Ver &Itens"), this);
    // The items window of a recent document belongs to the returns; until it is installed the button
    // stays disabled (F10 still opens an old document's items).
    btVerItens->setEnabled(bool(documentos::telasExternas().itensDocumento));
    btListagem = new QPushButton(QStringLiteral("Imprimir Listagem"), this);
    btAjuda = new QPushButton(QStringLiteral("A&juda"), this);
    btsair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btFiltrar, btnExcluir, btVerItens, btListagem, btAjuda})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btsair);

    auto* v = new QVBoxLayout(this);
    v->addWidget(PageControl1);
    v->addWidget(pnlObs);
    v->addWidget(DBGrid1, 1);
    v->addLayout(legenda);
    v->addWidget(pnlValores);
    v->addLayout(botoes);
    resize(1100, 700);

    connect(btProcurar, &QPushButton::clicked, this, &T_FrmDocs::btProcurarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &T_FrmDocs::btnExcluirClick);
    connect(btnObs, &QPushButton::clicked, this, &T_FrmDocs::btnObsClick);
    connect(BitBtn8, &QPushButton::clicked, this, &T_FrmDocs::BitBtn8Click);
    // romaneio is set just before the call because VerItensDocumento hands it to the items window
    // and clears it again; F10 does the same in keyPressEvent.
    connect(btVerItens, &QPushButton::clicked, this, [this] {
        romaneio = true;
        VerItensDocumento();
    });
    connect(btListagem, &QPushButton::clicked, this, &T_FrmDocs::btListagemClick);
    connect(btAjuda, &QPushButton::clicked, this, &T_FrmDocs::btAjudaClick);
    connect(btsair, &QPushButton::clicked, this, &QDialog::reject);
    connect(bittrocar, &QPushButton::clicked, this, &T_FrmDocs::bittrocarClick);
    connect(SpeedButton2, &QPushButton::clicked, this, &T_FrmDocs::SpeedButton2Click);
    connect(BitBtn4, &QPushButton::clicked, this, &T_FrmDocs::BitBtn4Click);
    // Passes the number of the current document and reads its row again afterwards, so that
    // changes made by the bonus function reach the grid and the totals.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        const int l = linhaAtual();
        if (!documentos::telasExternas().lancarBonus || l < 0)
            return;
        documentos::telasExternas().lancarBonus(this, int(docs_.field(l, QStringLiteral("documento")).asInteger()));
        atualizarAtual();
    });
    // The combos are watched for gaining the focus, to load their lists, and txtnome for losing
    // it. The casts give the braced list one element type, which the loop needs.
    for (QWidget* w :
         {static_cast<QWidget*>(cboFilial), static_cast<QWidget*>(cboOperador), static_cast<QWidget*>(cboVendedor),
          static_cast<QWidget*>(Cbovendedor2), static_cast<QWidget*>(txtnome)})
        w->installEventFilter(this);
    ligarNotaFiscal();
    montarEntrega();
    // With -1 no row is selected; the call hands the still empty docs_ to the model and gives the
    // totals, the counter and the seller caption their first texts.
    mostrar(-1);
}

// The gate for work that may fail, mostly database access. A false result means that f did not
// complete: btProcurarClick and the rights check in trocarBordero stop on it, while callers such
// as FormShow go on with the values they had before.
bool T_FrmDocs::executar(const std::function<void()>& f)
{
    return ui::comErroMostrado(f);
}

void T_FrmDocs::aviso(const QString& texto, QChar tipo)
{
    // Keeps the text of the latest notice in the window besides showing it.
    mensagem = texto;
    T_frmMensagens::Mensagem(texto, tipo, {mbOk});
}

// The row that the commands act on, or -1 when there are no rows. The grid's current cell decides;
// without one, the data set's own current row is used, brought into range: in a list of 5 rows, 7
// becomes 4 and -1 becomes 0.
int T_FrmDocs::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    // Has to precede the clamp: with no rows the upper limit would be -1, below the lower limit 0,
    // and std::clamp is undefined for such a range.
    if (docs_.isEmpty())
        return -1;
    return i.isValid() ? i.row() : std::clamp(docs_.currentRow(), 0, docs_.recordCount() - 1);
}

// Replaces the list and selects its last row if noUltimo is set, otherwise its first. With 12 rows
// that is row 11 or row 0; an empty list gives -1, which selects nothing.
void T_FrmDocs::carregar(DataSet rows, bool noUltimo)
{
    docs_ = std::move(rows);
    mostrar(docs_.isEmpty() ? -1 : (noUltimo ? docs_.recordCount() - 1 : 0));
}

// Brings the whole window in line with docs_: model, selected row, totals, counter and caption. A
// row outside the list is ignored, and the rest is still refreshed.
void T_FrmDocs::mostrar(int linha)
{
    modelo_->setDataSet(docs_);
    // The sort mark is dropped on each refresh, so a caller that wants one must set it after this
    // method, as DBGrid1TitleClick does.
    modelo_->setColunaOrdenada(-1);
    if (linha >= 0 && linha < docs_.recordCount()) {
        // The data set's row is set before the grid's, because setCurrentIndex can fire
        // currentRowChanged at once, and that handler passes docs_ on as the source of the current
        // document.
        docs_.setCurrentRow(linha);
        DBGrid1->setCurrentIndex(modelo_->index(linha, 2));
    }
    const documentos::Totais t = documentos::totais(docs_);
    lblBruto->setText(t.bruto.format(u"###,##0.00"));
    lblDesconto->setText(t.desconto.format(u"##0.00"));
    lblEncargos->setText(t.encargos.format(u"###,##0.00"));
    lblTotal->setText(t.total.format(u"###,##0.00"));
    lblContador->setText(QStringLiteral("Registros : ") + QString::number(t.registros));
    // Comes after the selection, since the caption shows the seller of the row that linhaAtual
    // reports.
    atualizarCaption();
}

void T_FrmDocs::atualizarCaption()
{
    const int l = linhaAtual();
    GroupBox4->setTitle(QStringLiteral("Mudar vendedor: ") +
                        (l >= 0 ? docs_.field(l, QStringLiteral("vendedor")).asString() : QString()));
}

// Reads the current document again from the database and replaces just its row, so the list keeps
// its order and its other rows without a new search. The work is done on a copy, which becomes
// docs_ at the end.
void T_FrmDocs::atualizarAtual()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const qint64 doc = docs_.field(l, QStringLiteral("documento")).asInteger();
    DataSet novo = docs_;
    executar([&] {
        const DataSet d = documentos::documento(_dm3().ConnecDm3, int(doc));
        // A document that is no longer found leaves its row as it was; the row is not removed from
        // the list.
        if (d.isEmpty())
            return;
        // Values are fetched by field name and written by position, so the single-document query
        // may have its columns in another order. A field it does not return keeps its old value.
        for (int j = 0; j < novo.fieldCount() && j < d.fieldCount(); ++j)
            if (d.hasField(novo.fieldInfo(j).name))
                novo.setValue(l, j, d.field(0, novo.fieldInfo(j).name).value());
    });
    docs_ = std::move(novo);
    // Selects the same row again and recomputes the totals, which may have changed with the
    // document.
    mostrar(l);
}

void T_FrmDocs::primeiraExibicao()
{
    FormShow();
}

// Prepares the window for the operator: starting values first, then the rights, the focus and the
// version notice. It runs on display and not in the constructor, so it uses the date, branch and
// operator in force at that time.
void T_FrmDocs::FormShow()
{
    if (!glb_caixaAberto)
        btnExcluir->setEnabled(false);
    Data1->setDate(glb_data);
    Data2->setDate(glb_data);
    cboFilial->setEditText(glb_filial);
    // Both rights start as denied, so if a check fails the totals or the filter tab stay hidden.
    // They are read in turn, and a failure in the first leaves the second denied as well.
    bool relvendas = false, pesquisa = false;
    executar([&] {
        relvendas = acesso::temDireito(QStringLiteral("relvendas"));
        pesquisa = acesso::temDireito(QStringLiteral("pesquisadocs"));
    });
    // Hides the money totals only. The record counter lies outside this panel, in the legend row,
    // and remains visible.
    if (!relvendas)
        pnlValores->hide();
    // Without the search right the method ends here: the filter tab disappears, and the focus, the
    // counter and the version notice below are skipped.
    if (!pesquisa) {
        PageControl1->setTabVisible(PageControl1->indexOf(TabSheet1), false);
        return;
    }
    // A field on a disabled page cannot take the focus, so the grid gets it in that case.
    if (TabSheet1->isEnabled()) {
        PageControl1->setCurrentWidget(TabSheet1);
        txtDoc->setFocus();
    } else {
        DBGrid1->setFocus();
    }
    lblContador->setText(QStringLiteral("Registros : ") + QString::number(docs_.recordCount()));
    // The notice of what is new in this version, once per operator and branch.
    executar([&] {
        // The call with false only asks for the text. The one with true is made after the notice
        // has been shown and its window has returned true; an empty text ends the test before any
        // window opens.
        const QString texto =
            VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_frmdocs"), glb_operador, glb_filial, false);
        if (!texto.isEmpty() &&
            T_frmMensagemAtualizacao::Mensagem(texto, QStringLiteral("Documentos TOLV.net"),
                                               QStringLiteral("Olá ") + glb_operador + QStringLiteral("!") +
                                                   QStringLiteral(" Esta mensagem é sobre novas implementações na "
                                                                  "versão ") +
                                                   glb_versao + QStringLiteral(" do TOLV.net")))
            VerificaMensagemAtualizacao(glb_versao, QStringLiteral("_frmdocs"), glb_operador, glb_filial, true);
    });
}

static documentos::Filtro filtroDa(const T_FrmDocs& f)
{
    documentos::Filtro x;
    x.data1 = f.Data1->date();
    x.data2 = f.Data2->date();
    x.operador = f.cboOperador->currentText();
    x.vendedor = f.cboVendedor->currentText();
    x.tef = f.chkTEF->isChecked();
    x.status = f.cboStatus->currentText();
    x.dpt = f.cboDpt->currentText();
    x.filial = f.cboFilial->currentText();
    x.romaneio = f.cboRomaneio->currentText();
    x.entrega = f.cboEntrega->currentText();
    x.ordemEntrega = f.chkEndEntrega->isChecked();
    x.documento = f.txtDoc->text();
    x.notaFiscal = f.txtNotaFiscal->text();
    x.cupomFiscal = f.txtCupomFiscal->text();
    return x;
}

// Runs the search and shows its rows. If the query fails the method returns early, so the previous
// list stays on screen.
void T_FrmDocs::btProcurarClick()
{
    DataSet d;
    if (!executar([&] { d = documentos::pesquisar(_dm3().ConnecDm3, filtroDa(*this)); }))
        return;
    // Passes a copy, because d is tested again below. An empty result is loaded too, which clears
    // the old rows before the notice appears.
    carregar(d, false);
    if (d.isEmpty())
        aviso(QStringLiteral("Nenhum documento encontrato !"), QLatin1Char('I'));
    else
        DBGrid1->setFocus();
}

// Reloads the branches each time the field is entered, passing the filialacesso value of the
// operator's senhas record to itensFiliais.
void T_FrmDocs::cboFilialEnter()
{
    executar([&] {
        const QString acesso = _dm3()
                                   .ConnecDm3
                                   .scalar(QStringLiteral("select filialacesso from senhas where operador=:o"),
                                           {{QStringLiteral("o"), glb_operador}})
                                   .toString();
        cboFilial->clear();
        cboFilial->addItems(documentos::itensFiliais(_dm3().ConnecDm3, acesso, glb_filial));
        // clear() empties the text and the first item added becomes the current one, so the branch
        // must be written again at the end.
        cboFilial->setEditText(glb_filial);
    });
}

void T_FrmDocs::cboOperadorEnter()
{
    executar([&] {
        // Read before the combo is cleared, so a failed query leaves the old entries in place.
        // Only the first five characters of the branch text are passed: "00001 Centro" would give
        // "00001".
        const QStringList l = documentos::itensOperadores(_dm3().ConnecDm3, cboFilial->currentText().left(5));
        cboOperador->clear();
        cboOperador->addItem(QStringLiteral("Todos"));
        cboOperador->addItems(l);
    });
}

void T_FrmDocs::cboVendedorEnter()
{
    executar([&] {
        // Follows the same order as cboOperadorEnter: the names are read first, and the combo is
        // cleared only once they have arrived.
        const QStringList l = documentos::itensVendedores(_dm3().ConnecDm3, cboFilial->currentText().left(5));
        cboVendedor->clear();
        cboVendedor->addItem(QStringLiteral("Todos"));
        cboVendedor->addItems(l);
    });
}

bool T_FrmDocs::eventFilter(QObject* watched, QEvent* event)
{
    // The lists are loaded here on entry and not when the window opens, so operators and sellers
    // match the branch chosen at that moment. focoEntreCampos must accept the focus change first;
    // otherwise the lists are left alone.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboFilial)
            cboFilialEnter();
        else if (watched == cboOperador)
            cboOperadorEnter();
        else if (watched == cboVendedor)
            cboVendedorEnter();
        else if (watched == Cbovendedor2)
            Cbovendedor2Enter();
    }
    // Leaving the customer's name empty opens the customer picker, unless the operator went to the
    // seller's "Trocar" or to "&Sair".
    if (watched == txtnome && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        txtnome->text().isEmpty() && QApplication::focusWidget() != bittrocar && QApplication::focusWidget() != btsair)
        SpeedButton2Click();
    // The event is passed on in all cases, so the field still receives the focus change and the
    // base form can do its own work with it.
    return ui::Form::eventFilter(watched, event);
}

// Handles the window's own keys first, then offers the event to teclaEntrega, and gives the base
// form only what is left. A handled key returns at once so that the base form does not act on it
// as well.
void T_FrmDocs::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        VisualizarObservao1Click();
        return;
    }
    if (e->key() == Qt::Key_F10) {
        romaneio = true;
        VerItensDocumento();
        return;
    }
    if (teclaEntrega(e))
        return;
    ui::Form::keyPressEvent(e);
}

// Sorts docs_ itself and not a view over it, so row numbers in the grid and in the data set stay
// equal. The first row is selected afterwards, whichever document was current before.
void T_FrmDocs::DBGrid1TitleClick(int coluna)
{
    const QString campo = modelo_->campoDa(coluna);
    if (campo.isEmpty() || docs_.isEmpty())
        return;
    documentos::ordenar(docs_, campo);
    mostrar(0);
    // Must follow mostrar, which has just cleared the mark.
    modelo_->setColunaOrdenada(coluna);
}

// A click in the remark column opens the remark as F3 does; a click in any column refreshes the
// seller caption.
void T_FrmDocs::DBGrid1CellClick(int coluna)
{
    if (modelo_->campoDa(coluna) == QLatin1String("Observacao"))
        VisualizarObservao1Click();
    atualizarCaption();
}

void T_FrmDocs::VisualizarObservao1Click()
{
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum documento selecionado !"), QLatin1Char('C'));
        return;
    }
    // Lives on the stack for the length of the modal call and takes the memo and the layout with
    // it when the method ends.
    ui::Form janela(this);
    janela.setObjectName(QStringLiteral("VisualizarObs"));
    janela.setWindowTitle(QStringLiteral("Visualizando Obs.:"));
    janela.setWindowFlag(Qt::Tool);
    auto* memo = new QPlainTextEdit(docs_.field(l, QStringLiteral("Observacao")).asString(), &janela);
    // Disabled, so the remark can be read but not edited here.
    memo->setEnabled(false);
    auto* v = new QVBoxLayout(&janela);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(memo);
    janela.resize(340, 120);
    // Opens at the mouse pointer, also when F3 was the trigger.
    janela.move(QCursor::pos());
    janela.showModal();
}

// Changes the bordero value of one document or of a whole period, for managers only. The new value
// comes from the current row even for a period, so all the documents of the period receive that
// same value instead of each being switched from its own. The period is what the date fields hold
// now, which may differ from the last search.
void T_FrmDocs::trocarBordero(bool periodo)
{
    bool gerente = false;
    if (!executar([&] { gerente = acesso::temDireito(QStringLiteral("gerente")); }))
        return;
    if (!gerente) {
        aviso(QStringLiteral("Somente  o gerente tem permissão para mudar !"), QLatin1Char('I'));
        return;
    }
    const int l = linhaAtual();
    if (l < 0)
        return;
    const QString valor = documentos::novoBordero(docs_.field(l, QStringLiteral("bordero")).asString());
    // Tells a period change apart while the write runs; it is reset after executar whether the
    // write succeeded or not.
    tirardocs = periodo;
    executar([&] {
        if (periodo)
            documentos::trocarBorderoPeriodo(_dm3().ConnecDm3, Data1->date(), Data2->date(), valor);
        else
            documentos::trocarBordero(_dm3().ConnecDm3, int(docs_.field(l, QStringLiteral("documento")).asInteger()),
                                      valor);
    });
    tirardocs = false;
    // The list read again with the values written.
    DataSet novo = docs_;
    // Reads each listed document again, since a period change can touch any row. Only bordero is
    // replaced, at the cost of one query per row: 300 rows mean 300 queries. This runs after a
    // failed write too, so the grid shows what the database holds.
    executar([&] {
        for (int i = 0; i < novo.recordCount(); ++i) {
            const DataSet d =
                documentos::documento(_dm3().ConnecDm3, int(novo.field(i, QStringLiteral("documento")).asInteger()));
            if (!d.isEmpty())
                novo.setValue(i, QStringLiteral("bordero"), d.field(0, QStringLiteral("bordero")).value());
        }
    });
    docs_ = std::move(novo);
    mostrar(l);
}

// Opens the items of the current document. Its date against glb_data chooses the way: old
// documents go to abrirItensAntigos, recent ones to the installed items window, and nothing opens
// for a recent one if no such window is installed.
void T_FrmDocs::VerItensDocumento()
{
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum documento selecionado !"), QLatin1Char('C'));
        // The flag is dropped here too, so that a try without a document does not mark the next
        // opening.
        romaneio = false;
        return;
    }
    const QDate data = docs_.field(l, QStringLiteral("data")).asDate();
    const int doc = int(docs_.field(l, QStringLiteral("documento")).asInteger());
    // In the data for the items window only "S" counts as reversed, and the last value is true
    // unless entregaconcluida is "S", so an empty or null field counts as delivery still open.
    if (documentos::documentoAntigo(data, glb_data))
        documentos::abrirItensAntigos(this, doc, data, docs_, l);
    else if (documentos::telasExternas().itensDocumento)
        documentos::telasExternas().itensDocumento(
            this, {doc, data, docs_.field(l, QStringLiteral("estornado")).asString() == QLatin1String("S"), romaneio,
                   entrega, docs_.field(l, QStringLiteral("entregaconcluida")).asString() != QLatin1String("S")});
    // Both flags hold for one opening; the caller sets the one it needs just before the call.
    romaneio = false;
    entrega = false;
}

// The keys are written out by hand here, so a change in the key handling must be repeated in this
// text.
void T_FrmDocs::btAjudaClick()
{
    aviso(QStringLiteral("F2 - Marcar documento para entrega\r\nF3 - Visualizar observação\r\n"
                         "Alt+C - Enviar para cobrança (boletos)"),
          QLatin1Char('I'));
}
