/*
 * Builds the purchase entry form: header, values, action buttons, item grid and footer, stacked in
 * one vertical layout. The constructor creates the panels in screen order, with montarCabecalho()
 * and montarValores() filling the two field panels, and only then connects the buttons and
 * installs the event filter on the widgets that exist. The order matters, since number rules,
 * connections and the filter all need their widgets to be there already. estadoEspera() runs last,
 * over the finished form. The item grid uses its own model class, which adds a price warning to
 * the shared row colours.
 */
#include "purchasing/screens/T_FrmEntrada.h"

#include "core/Globals.h"
#include "core/Helpers.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/GridDelegate.h"
#include "purchasing/Servicos.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The item grid: the system's row colours, and the text of a row red when its new sale price is below
// the previous one.
class ModeloItensEntrada : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Answers only the text colour itself and leaves the other roles to DataSetModel. The
    // comparison is strict: a new price of 9.90 against a previous 10.00 turns the row red, while
    // 10.00 against 10.00 keeps the normal colour. A previous price of 0 gives no warning for a
    // price of 0 or more.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::ForegroundRole && index.isValid()) {
            const DataSet& d = dataSet();
            // The model can be asked for colours while its data set has no such column, for
            // example before any entry is loaded, so the field is checked before it is read.
            if (d.hasField(QStringLiteral("PrecoVenda")) &&
                d.field(index.row(), QStringLiteral("PrecoVenda")).asCurrency() <
                    d.field(index.row(), QStringLiteral("PrecoAnterior")).asCurrency())
                return QColor(Qt::red);
        }
        return DataSetModel::data(index, role);
    }
};

namespace tela_entrada {

// The object name is set here because the helpers take it as a plain ASCII literal, usually the
// same as the member that holds the widget. The parent owns the frame, so nobody has to delete it.
QFrame* painel(QWidget* pai, const char* nome)
{
    auto* f = new QFrame(pai);
    f->setObjectName(QLatin1String(nome));
    f->setFrameShape(QFrame::StyledPanel);
    return f;
}

// With editavel true the user may type text that is not in the list; NoInsert keeps such text out
// of the list. Pass false for a fixed list of codes. Only an editable box has a lineEdit(); for a
// fixed one Qt returns null.
QComboBox* combo(QWidget* pai, const char* nome, bool editavel = true)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->setInsertPolicy(QComboBox::NoInsert);
    // Long items (the fiscal models) open in the list, not in the width of the box.
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    c->setMinimumContentsLength(16);
    // The open list gets at least 520 pixels, while the closed box is sized for about 16
    // characters.
    c->view()->setMinimumWidth(520);
    return c;
}

QDateEdit* campoData(QWidget* pai, const char* nome)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Creates the button and appends it to the layout, so the order of the calls is the order on the
// screen. It sets no object name and connects nothing; the caller does the connecting.
QPushButton* botao(const QString& t, QWidget* pai, QLayout* l, bool ativo = true)
{
    auto* b = new QPushButton(t, pai);
    b->setEnabled(ativo);
    l->addWidget(b);
    return b;
}

} // namespace tela_entrada
using namespace tela_entrada;

T_FrmEntrada::T_FrmEntrada(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("_FrmEntrada"));
    setWindowTitle(QStringLiteral("Entrada de Produtos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);

    Panel1 = painel(this, "Panel1");
    auto* l1 = new QHBoxLayout(Panel1);
    l1->addWidget(new QLabel(QStringLiteral("Entrada Nr.:"), Panel1));
    TxtNumero = ui::Form::campoNomeado(Panel1, "TxtNumero", 5);
    TxtNumero->setText(QStringLiteral("0"));
    l1->addWidget(TxtNumero);
    btNova = botao(QStringLiteral("Nova"), Panel1, l1);
    btAbrir = new QToolButton(Panel1);
    btAbrir->setText(QStringLiteral("Abrir"));
    // InstantPopup opens the menu on a plain click, so the button needs no click handler of its
    // own.
    btAbrir->setPopupMode(QToolButton::InstantPopup);
    popAbrir = new QMenu(btAbrir);
    popAbrir->addAction(QStringLiteral("Abrir pelo número da entrada"), this, &T_FrmEntrada::abrirPeloNumero);
    popAbrir->addAction(QStringLiteral("Abrir pelo número da nota"), this, &T_FrmEntrada::abrirPelaNota);
    popAbrir->addAction(QStringLiteral("Mostrar entradas não finalizadas"), this, &T_FrmEntrada::mostrarEntradasAbertas);
    btAbrir->setMenu(popAbrir);
    l1->addWidget(btAbrir);
    btAjuda = new QToolButton(Panel1);
    btAjuda->setText(QStringLiteral("A&juda"));
    btAjuda->setPopupMode(QToolButton::InstantPopup);
    popAjuda = new QMenu(btAjuda);
    // The help videos' addresses are settings of the installation ([Ajuda] of tolv.ini).
    const std::pair<QString, QString> videos[] = {
        {QStringLiteral("Entrada de Produtos pela chave de acesso"), QStringLiteral("EntradaChaveAcesso")},
        {QStringLiteral("Conversão de unidade dos ítens na entrada de produtos"),
         QStringLiteral("EntradaConversaoUnidade")}};
    for (const auto& [legenda, chave] : videos) {
        // Read once, when the form is built, so a change in the file shows only the next time the
        // form is opened. The lambda keeps its own copy of the address, as url ends with each turn
        // of the loop.
        const QString url =
            LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("Ajuda"), chave);
        QAction* a = popAjuda->addAction(legenda, this, [url] { QDesktopServices::openUrl(QUrl(url)); });
        // A video with no address configured stays visible in the menu but cannot be chosen.
        a->setEnabled(!url.isEmpty());
    }
    btAjuda->setMenu(popAjuda);
    l1->addWidget(btAjuda);
    btimportar = botao(QStringLiteral("&Importar"), Panel1, l1);
    connect(btimportar, &QPushButton::clicked, this, &T_FrmEntrada::btimportarClick);
    l1->addStretch();
    raiz->addWidget(Panel1);

    montarCabecalho();
    // These calls must follow montarCabecalho(), which creates the fields. An NF-e access key has
    // 44 digits, more than a 64-bit integer can hold, so txtChafeNFe must be read as text even
    // though it takes a whole-number rule here.
    ui::campoNumerico(txtnf, ui::TipoNumero::Inteiro);
    ui::campoNumerico(txtChafeNFe, ui::TipoNumero::Inteiro);
    ui::campoNumerico(txtTransf, ui::TipoNumero::Inteiro);
    raiz->addWidget(Panel2);
    montarValores();
    // Likewise, these fields exist only after montarValores() has run.
    for (QLineEdit* e : {txtbaseicms, txtvlricms, txtvlripi, txtbaseicmssub, txtvlrfrete, txtvlricmssub})
        ui::campoNumerico(e, ui::TipoNumero::Decimal);
    raiz->addWidget(Panel3);

    Panel5 = painel(this, "Panel5");
    auto* l5 = new QHBoxLayout(Panel5);
    btDigitar = botao(QStringLiteral("&Digitar"), Panel5, l5);
    // Starts disabled, unlike the other buttons of this row: closing an entry makes no sense
    // before there is one open.
    btEncerrar = botao(QStringLiteral("&Encerrar"), Panel5, l5, false);
    btExcluir = botao(QStringLiteral("E&xcluir item"), Panel5, l5);
    SpAlterar = botao(QStringLiteral("Alterar ite&m"), Panel5, l5);
    btImprimir = botao(QStringLiteral("&Imprimir"), Panel5, l5);
    montarImpressao();
    spPedCompra = botao(QStringLiteral("Ped.Compra"), Panel5, l5);
    btAltCabeca = botao(QStringLiteral("Alterar &Cabeçalho"), Panel5, l5);
    btnDicionario = botao(QStringLiteral("F2 - Dic.Código"), Panel5, l5);
    raiz->addWidget(Panel5);

    Panel4 = painel(this, "Panel4");
    auto* l4 = new QVBoxLayout(Panel4);
    DBGrid1 = new QTableView(Panel4);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ui::setupGrid(DBGrid1);
    modeloItens_ = new ModeloItensEntrada(this);
    using C = DataSetModel::Column;
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // Each column gives the data set field, the title, and for numbers a two-decimal format with
    // right alignment. Similar titles hide different fields: "ICMS" shows IcmsEntrada and "Icms
    // Produto" shows icms, just as "Custo R$" and "Custo Calc R$" show Custo and custocalculado.
    // Check the field name, not the title, when changing one.
    modeloItens_->setColumns(
        {C{QStringLiteral("codigo"), QStringLiteral("Cód.:")},
         C{QStringLiteral("codfornecedor"), QStringLiteral("Cód.Forn.:")},
         C{QStringLiteral("descricao"), QStringLiteral("Produto")},
         C{QStringLiteral("quantidade"), QStringLiteral("Qtd"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("qtdprateleiras"), QStringLiteral("Qtd.Prat."), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("qtddeposito"), QStringLiteral("Qtd.Dep"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("Custo"), QStringLiteral("Custo R$"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("PrecoVenda"), QStringLiteral("Preço R$"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("PrecoAnterior"), QStringLiteral("AnteriorR$:"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("custocalculado"), QStringLiteral("Custo Calc R$"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("valorunitario"), QStringLiteral("V.Unit"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("totalitem"), QStringLiteral("Total do Ítem"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("tributacao"), QStringLiteral("CST")},
         C{QStringLiteral("IcmsEntrada"), QStringLiteral("ICMS"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("bcicms"), QStringLiteral("BC.ICMS"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("valorICMS"), QStringLiteral("V.ICMS"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("percentualRedBaseCalcICMS"), QStringLiteral("Red %"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("cfopentrada"), QStringLiteral("CFOP")},
         C{QStringLiteral("IPI"), QStringLiteral("IPI"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("frete"), QStringLiteral("Frete (%)"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("icms"), QStringLiteral("Icms Produto"), QStringLiteral("##0.00"), dir},
         C{QStringLiteral("totaldesconto"), QStringLiteral("Desc."), QStringLiteral("##0.00"), dir}});
    DBGrid1->setModel(modeloItens_);
    // With this policy Qt builds the grid's right-click menu from the actions added to the grid,
    // so no menu object is needed.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* excluirGrade = new QAction(QStringLiteral("&Excluir"), DBGrid1);
    excluirGrade->setObjectName(QStringLiteral("ExcluirGrade"));
    DBGrid1->addAction(excluirGrade);
    // The same handler serves the "E&xcluir item" button, so both ways of deleting an item follow
    // the same rules.
    connect(excluirGrade, &QAction::triggered, this, &T_FrmEntrada::btExcluirClick);
    l4->addWidget(DBGrid1);
    // The stretch factor gives the grid the spare height when the window grows; the panels above
    // and the footer keep theirs.
    raiz->addWidget(Panel4, 1);

    auto* rodape = new QHBoxLayout;
    btCancelar = botao(QStringLiteral("Digitar &Nova Nota"), this, rodape);
    btFechar = botao(QStringLiteral("&Sair"), this, rodape);
    btVerificar = botao(QStringLiteral("Validações tributárias"), this, rodape);
    rodape->addStretch();
    rodape->addWidget(new QLabel(QStringLiteral("Total dos Produtos:"), this));
    Label19 = new QLabel(QStringLiteral("0.00"), this);
    rodape->addWidget(Label19);
    rodape->addWidget(new QLabel(QStringLiteral("ítens digitados :"), this));
    lblitens = new QLabel(QStringLiteral("0"), this);
    rodape->addWidget(lblitens);
    raiz->addLayout(rodape);

    // Stays ahead of the connections and of the filter loop below, so that the widgets it creates
    // are found by both.
    montarPaineis();

    connect(btNova, &QPushButton::clicked, this, &T_FrmEntrada::btNovaClick);
    connect(btConfirmaCabeca, &QPushButton::clicked, this, &T_FrmEntrada::btConfirmaCabecaClick);
    connect(btConfirmaDadCab, &QPushButton::clicked, this, &T_FrmEntrada::btConfirmaDadCabClick);
    connect(btAltCabeca, &QPushButton::clicked, this, &T_FrmEntrada::btAltCabecaClick);
    connect(btExcluir, &QPushButton::clicked, this, &T_FrmEntrada::btExcluirClick);
    connect(btDigitar, &QPushButton::clicked, this, &T_FrmEntrada::btDigitarClick);
    connect(btEncerrar, &QPushButton::clicked, this, &T_FrmEntrada::btEncerrarClick);
    connect(btnDicionario, &QPushButton::clicked, this, &T_FrmEntrada::btnDicionarioClick);
    connect(SpAlterar, &QPushButton::clicked, this, &T_FrmEntrada::SpAlterarClick);
    connect(spPedCompra, &QPushButton::clicked, this, &T_FrmEntrada::spPedCompraClick);
    connect(btCancelar, &QPushButton::clicked, this, &T_FrmEntrada::btCancelarClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btVerificar, &QPushButton::clicked, this, &T_FrmEntrada::btVerificarClick);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_FrmEntrada::btProcuraFornClick);
    // abrirOperacoes is an optional service that may have no function assigned. The test is made
    // again at the click because the button's enabled state is decided once, when the form is
    // built, and calling an empty function would throw.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (!compras::servicos().abrirOperacoes)
            return;
        compras::servicos().abrirOperacoes(this);
        // What was registered there is offered at once.
        encherCfops();
    });
    SpeedButton2->setEnabled(bool(compras::servicos().abrirOperacoes));
    // findChildren() searches all levels, so this also reaches inner widgets such as the line edit
    // of an editable combo box, which is the one that receives the keys. A widget created after
    // this loop gets no filter and must have it installed separately.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // Comes last because it sets the state of a form whose widgets must all exist by now.
    estadoEspera();
}

// Creates the header fields first and places them afterwards from the campos table, so the
// creation order does not affect the layout. The constructor adds Panel2 to the form. A new field
// needs both steps: created but left out of the table, it would have no place in the grid.
void T_FrmEntrada::montarCabecalho()
{
    Panel2 = painel(this, "Panel2");
    auto* g = new QGridLayout(Panel2);
    txtCNPJ = ui::Form::campoNomeado(Panel2, "txtCNPJ");
    // Takes 14 digits, with the punctuation supplied by the mask. Qt removes only the blanks from
    // text(), so an empty field returns "../-" and not an empty string; test the digits, not
    // isEmpty().
    txtCNPJ->setInputMask(QStringLiteral("99.999.999/9999-99;_"));
    txtfornecedor = combo(Panel2, "txtfornecedor");
    txtfornecedor->lineEdit()->setMaxLength(50);
    ui::campoMaiusculo(txtfornecedor->lineEdit());
    btProcuraForn = new QPushButton(QStringLiteral("..."), Panel2);
    // Without focus, a click on the button leaves the cursor in the field being edited, so that
    // field does not lose focus just because the search was opened. SpeedButton2 below follows the
    // same rule.
    btProcuraForn->setFocusPolicy(Qt::NoFocus);
    txtcodFor = ui::Form::campoNomeado(Panel2, "txtcodFor");
    // The supplier's code is shown, not typed: the field is read-only and is skipped by Tab, so
    // only code can change its starting "0".
    txtcodFor->setReadOnly(true);
    txtcodFor->setFocusPolicy(Qt::NoFocus);
    txtcodFor->setText(QStringLiteral("0"));
    Label4 = new QLabel(Panel2);
    Label6 = new QLabel(Panel2);
    emissao = campoData(Panel2, "emissao");
    txthora = ui::Form::campoNomeado(Panel2, "txthora");
    // In the mask 9 is a required digit and 0 an optional one, so only the first digit of the hour
    // is compulsory.
    txthora->setInputMask(QStringLiteral("90:00:00;_"));
    txthora->setText(QStringLiteral("00:00:01"));
    txtnf = ui::Form::campoNomeado(Panel2, "txtnf", 10);
    txtnf->setToolTip(QStringLiteral("Digite os últimos 6 digítos da Nota Fiscal"));
    txtserie = ui::Form::campoNomeado(Panel2, "txtserie", 3);
    txtserie->setText(QStringLiteral("1"));
    txtespecie = ui::Form::campoNomeado(Panel2, "txtespecie", 5);
    txtespecie->setText(QStringLiteral("NF"));
    TxtEstado = combo(Panel2, "TxtEstado");
    TxtEstado->addItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
                         QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
                         QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
                         QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
                         QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
                         QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
                         QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")});
    // On an editable box this changes only the text. The current index stays on the first item,
    // "AC", so the state must be read with currentText() and not through the index.
    TxtEstado->setCurrentText(QStringLiteral("PE"));
    cboModeloNF = combo(Panel2, "cboModeloNF", false);
    // Each item starts with a two-character code, and that is the part to rely on. The separator
    // varies ("01-Nota" but "55 - NF_e"), some texts end in blanks or a tab, and codes such as
    // "2B" are not numbers. The position is not the code either: index 2 holds "04".
    const char* modelos[] = {"01-Nota Fiscal, modelos 1 e 1-A  - ",
                             "02-Nota Fiscal de Venda a Consumidor, modelo 2",
                             "04-Nota Fiscal de Produtor, modelo 4 \t",
                             "06-Nota Fiscal/Conta de Energia Elétrica, modelo 6 \t",
                             "07-Nota Fiscal de Serviço de Transporte, modelo 7 \t",
                             "08-Conhecimento de Transporte Rodoviário de Cargas, modelo 8 – Prestador do Serviço\t",
                             "09-Conhecimento de Transporte Aquaviário de Cargas, modelo 9 – Prestador do Serviço\t",
                             "10-Conhecimento Aéreo, modelo 10 – Prestador do Serviço\t",
                             "11-Conhecimento de Transporte Ferroviário de Cargas, modelo 11 – Prestador do Serviço\t",
                             "13-Bilhete de Passagem Rodoviário, modelo 13\t",
                             "14-Bilhete de Passagem Aquaviário, modelo 14\t",
                             "15-Bilhete de Passagem e Nota de Bagagem, modelo 15\t",
                             "16-Bilhete de Passagem Ferroviário, modelo 16\t",
                             "17-Despacho de Transporte, modelo 17\t",
                             "18-Resumo Movimento Diário, modelo 18 – ",
                             "20-Ordem de Coleta de Carga, modelo 20\t",
                             "21-Nota Fiscal de Serviço de Comunicação, modelo 21 - Na prestação do serviço\t",
                             "22-Nota Fiscal de Serviço de Telecomunicações, modelo 22 – Na prestação do serviço\t",
                             "23-GNRE – Guia Nacional de Recolhimento de Tributos Estaduais, modelo 23\t",
                             "24-Autorização de Carregamento e Transporte, modelo 24\t",
                             "25-Manifesto de Carga, modelo 25\t",
                             "26-Conhecimento de Transporte Multimodal de Cargas, modelo 26 – Prestador do Serviço\t",
                             "2B-Cupom Fiscal emitido por ECF-MR\t",
                             "2C-Cupom Fiscal emitido por ECF-PDV\t",
                             "2D-Cupom Fiscal emitido por ECF-IF\t",
                             "55 - NF_e Nota Fiscal Eletronica"};
    // The texts hold accents and long dashes in plain char literals, so they are converted as
    // UTF-8; a Latin-1 conversion would garble them.
    for (const char* m : modelos)
        cboModeloNF->addItem(QString::fromUtf8(m));
    cboSituacaoNF = combo(Panel2, "cboSituacaoNF", false);
    cboSituacaoNF->addItems(
        {QStringLiteral("00 - Documento Regular"), QStringLiteral("01 - Escrituração extemporânea de doc. regular"),
         QStringLiteral("02 - Documento cancelado"), QStringLiteral("03 - Escrituração extemporânea de doc. cancelado"),
         QStringLiteral("04 - NF-e ou CT-e denegado"), QStringLiteral("05 - NF-e ou CT-e numeração inutilizada"),
         QStringLiteral("06 - Documento fiscal complementar"),
         QStringLiteral("07 - Escrituração extemporânea de doc. complementar"),
         QStringLiteral("08 - Doc. Fiscal emitido com base em Regime Especial ou Norma específica")});
    cboFilial = combo(Panel2, "cboFilial");
    txtDataEntrada = campoData(Panel2, "txtDataEntrada");
    txtCfopEnt = combo(Panel2, "txtCfopEnt");
    SpeedButton2 = new QPushButton(QStringLiteral("..."), Panel2);
    SpeedButton2->setFocusPolicy(Qt::NoFocus);
    txtoperacao = ui::Form::campoNomeado(Panel2, "txtoperacao");
    // Four digits with the point supplied by the mask, as in 1.102. An empty field returns ".",
    // not an empty string.
    txtoperacao->setInputMask(QStringLiteral("9.999;_"));
    cbotipofrete = combo(Panel2, "cbotipofrete", false);
    // Position and code agree only up to 2: "9 - Sem frete" is at index 3. Take the code from the
    // first character of the text, not from currentIndex().
    cbotipofrete->addItems({QStringLiteral("0 - Por conta do emitente"),
                            QStringLiteral("1 - Por conta do destinatário/remetente "),
                            QStringLiteral("2 - Por conta de terceiros"), QStringLiteral("9 - Sem frete")});
    txtChafeNFe = ui::Form::campoNomeado(Panel2, "txtChafeNFe", 44);
    txtTransf = ui::Form::campoNomeado(Panel2, "txtTransf");
    txtTransf->setText(QStringLiteral("0"));
    lblPedCompra = new QLabel(QStringLiteral("Ped.Compra: 0"), Panel2);
    const std::pair<QString, QWidget*> campos[] = {{QStringLiteral("Filial"), cboFilial},
                                                   {QStringLiteral("CNPJ"), txtCNPJ},
                                                   {QStringLiteral("Fornecedor"), txtfornecedor},
                                                   {QStringLiteral("Cód."), txtcodFor},
                                                   {QStringLiteral("Emissão"), emissao},
                                                   {QStringLiteral("Hora"), txthora},
                                                   {QStringLiteral("Nota Fiscal"), txtnf},
                                                   {QStringLiteral("Série"), txtserie},
                                                   {QStringLiteral("Espécie"), txtespecie},
                                                   {QStringLiteral("UF"), TxtEstado},
                                                   {QStringLiteral("Modelo"), cboModeloNF},
                                                   {QStringLiteral("Situação"), cboSituacaoNF},
                                                   {QStringLiteral("Data Entrada"), txtDataEntrada},
                                                   {QStringLiteral("CFOP Entrada"), txtCfopEnt},
                                                   {QStringLiteral("Operação"), txtoperacao},
                                                   {QStringLiteral("Frete"), cbotipofrete},
                                                   {QStringLiteral("Chave NF-e"), txtChafeNFe},
                                                   {QStringLiteral("Transferência"), txtTransf}};
    // Three label and field pairs go on each row. "Série" has i = 7, so it lands on row 7 / 3 = 2,
    // with its label in column (7 % 3) * 2 = 2 and its field in column 3. The 18 entries fill rows
    // 0 to 5; a 19th would fall on row 6, which the buttons below already use.
    int i = 0;
    for (const auto& [rot, w] : campos) {
        g->addWidget(new QLabel(rot, Panel2), i / 3, (i % 3) * 2);
        g->addWidget(w, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    g->addWidget(btProcuraForn, 6, 0);
    g->addWidget(SpeedButton2, 6, 1);
    g->addWidget(Label4, 6, 2);
    g->addWidget(Label6, 6, 3);
    g->addWidget(lblPedCompra, 6, 4);
    auto* aviso = new QLabel(QStringLiteral("Entrada de uma transf. Importe o XML altere e digite o número\r\nda "
                                            "transf correspondente. Qtd de estoque não será sensibilizada."),
                             Panel2);
    // Spans all six columns, the width of three label and field pairs.
    g->addWidget(aviso, 7, 0, 1, 6);
}

// Works like montarCabecalho(): the value fields are created first, then placed from a table whose
// third element is the percentage shown beside the value, or null when there is none.
void T_FrmEntrada::montarValores()
{
    Panel3 = painel(this, "Panel3");
    auto* g = new QGridLayout(Panel3);
    txtbaseicms = ui::Form::valorNomeado(Panel3, "txtbaseicms");
    txtvlricms = ui::Form::valorNomeado(Panel3, "txtvlricms");
    txtbaseicmssub = ui::Form::valorNomeado(Panel3, "txtbaseicmssub");
    txtvlricmssub = ui::Form::valorNomeado(Panel3, "txtvlricmssub");
    txtvlripi = ui::Form::valorNomeado(Panel3, "txtvlripi");
    txtbaseipi = ui::Form::valorNomeado(Panel3, "txtbaseipi");
    txtvlrdespesas = ui::Form::valorNomeado(Panel3, "txtvlrdespesas");
    txtvlrdespesas->setToolTip(QStringLiteral("Deixe valor 0 para escolher o percentual"));
    // Despite the lbl prefix, this and lblPercSeguro are built as value fields like the amounts,
    // whereas the percentages for freight, discount and substitution are plain labels.
    lblpercdesp = ui::Form::valorNomeado(Panel3, "lblpercdesp");
    txtVlrSeguro = ui::Form::valorNomeado(Panel3, "txtVlrSeguro");
    lblPercSeguro = ui::Form::valorNomeado(Panel3, "lblPercSeguro");
    txtvlrfrete = ui::Form::valorNomeado(Panel3, "txtvlrfrete");
    txtDesconto = ui::Form::valorNomeado(Panel3, "txtDesconto");
    txtTotalProdutos = ui::Form::valorNomeado(Panel3, "txtTotalProdutos");
    txtVlrTotalNota = ui::Form::valorNomeado(Panel3, "txtVlrTotalNota");
    lblpercfrete = new QLabel(QStringLiteral("0.00%"), Panel3);
    lblPercDesconto = new QLabel(QStringLiteral("0.00%"), Panel3);
    lblpercsub = new QLabel(QStringLiteral("0.00%"), Panel3);
    const std::tuple<QString, QWidget*, QWidget*> campos[] = {
        {QStringLiteral("Base ICMS"), txtbaseicms, nullptr},
        {QStringLiteral("Valor ICMS"), txtvlricms, nullptr},
        {QStringLiteral("Base ICMS Subst."), txtbaseicmssub, nullptr},
        {QStringLiteral("Valor ICMS Subst."), txtvlricmssub, lblpercsub},
        {QStringLiteral("Valor IPI"), txtvlripi, nullptr},
        {QStringLiteral("Base IPI"), txtbaseipi, nullptr},
        {QStringLiteral("Despesas"), txtvlrdespesas, lblpercdesp},
        {QStringLiteral("Seguro"), txtVlrSeguro, lblPercSeguro},
        {QStringLiteral("Frete"), txtvlrfrete, lblpercfrete},
        {QStringLiteral("Desconto"), txtDesconto, lblPercDesconto},
        {QStringLiteral("Total dos Produtos"), txtTotalProdutos, nullptr},
        {QStringLiteral("Total da Nota"), txtVlrTotalNota, nullptr}};
    // Four groups of three columns go on each row: label, value and percentage. "Despesas" has i =
    // 6, so it lands on row 6 / 4 = 1 and takes columns 6, 7 and 8. The 12 entries fill rows 0 to
    // 2, and row 3 is left for the buttons; a 13th entry would collide with btConfirmaCabeca.
    int i = 0;
    for (const auto& [rot, w, extra] : campos) {
        g->addWidget(new QLabel(rot, Panel3), i / 4, (i % 4) * 3);
        g->addWidget(w, i / 4, (i % 4) * 3 + 1);
        // Without a percentage the third column stays empty, which keeps the values of the
        // different rows aligned.
        if (extra)
            g->addWidget(extra, i / 4, (i % 4) * 3 + 2);
        ++i;
    }
    btConfirmaCabeca = new QPushButton(QStringLiteral("Confirmar "), Panel3);
    btConfirmaDadCab = new QPushButton(QStringLiteral("Confirmar Alteração"), Panel3);
    // Hidden explicitly, so it stays hidden when the panel is shown. The two confirm buttons have
    // separate handlers: btConfirmaCabeca is the one on view at the start, and this one must be
    // made visible by code.
    btConfirmaDadCab->setVisible(false);
    g->addWidget(btConfirmaCabeca, 3, 0, 1, 2);
    g->addWidget(btConfirmaDadCab, 3, 3, 1, 2);
    // Explains the red text that ModeloItensEntrada gives to a row; change this legend together
    // with the comparison made there.
    g->addWidget(
        new QLabel(QStringLiteral("Linha em vermelho indica preço\r\nde venda menor que preço anterior"), Panel3), 3, 6,
        1, 4);
}
