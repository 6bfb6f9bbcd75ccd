/*
 * Shows a client's instalments with their interest and totals, and lets the operator mark the ones
 * to pay before a receipt starts. The constructor only builds and wires widgets; the first display
 * runs ProcessamentoInicial, which refreshes the client's debt and calls somar. Rows read from the
 * database pass through mostrarParcelas, which gives the same set to parcelas and to the grid's
 * model, and mostrarTotais then derives the labels from parcelas. Marks are made in the database
 * under the workstation's name, so the marking methods write, read again and redisplay, while
 * Juros, Encargos, Descontant and Origemfilial accumulate in members. Closing the form releases
 * the marks.
 */
#include "credit/screens/T_frmcrdextrato.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "credit/Recebimento.h"
#include "platform/db/Connection.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// The grid's model: the text red for an instalment due before the working date, green for one due on
// it, blue for a marked one (later rules winning); the mark column in bold.
class ParcelasModel : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Has to be set by the owner of the model. Left as a null date, no row would turn red or
    // green, since no valid due date is earlier than or equal to it.
    QDate dataTrabalho;

    // Overrides only the text colour and the font of one column; every other role and column keeps
    // the base model's answer.
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The rules below read the data set by row number, so an index outside the current rows is
        // left to the base class.
        if (!index.isValid() || index.row() >= dataSet().recordCount())
            return DataSetModel::data(index, role);
        // The tests overwrite one another in order, so the last match wins: an instalment due
        // yesterday is red, but once its quitado is "S" it is blue. A row without a valid due date
        // can only be black or blue.
        if (role == Qt::ForegroundRole) {
            const DataSet& ds = dataSet();
            QColor cor(Qt::black);
            const QDate venc = ds.field(index.row(), QStringLiteral("vencimento")).asDate();
            if (venc.isValid() && venc < dataTrabalho)
                cor = QColor(Qt::red);
            if (venc.isValid() && venc == dataTrabalho)
                cor = QColor(0, 128, 0);
            if (ds.field(index.row(), QStringLiteral("quitado")).asString() == QLatin1String("S"))
                cor = QColor(Qt::blue);
            return cor;
        }
        // Column 1 is quitado by its position in the setColumns list of the constructor; moving
        // that column there means changing this number too.
        if (role == Qt::FontRole && index.column() == 1) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return DataSetModel::data(index, role);
    }
};

namespace {

QString texto(const DataSet& ds, const QString& campo)
{
    // Reads the first row, and gives empty text when the query that filled the set did not bring
    // the field.
    return ds.hasField(campo) ? ds.field(0, campo).asString() : QString();
}

QString valor(Currency v)
{
    // The same pattern as the grid's money columns, so the labels and the cells show an amount
    // alike.
    return v.format(u"##0.00");
}

} // namespace

T_frmcrdextrato::T_frmcrdextrato(const DataSet& cliente, QWidget* owner)
    : ui::Form(owner), cliente_(cliente), sessao_(sessaoAtual()), parametros_(parametrosAtuais())
{
    setObjectName(QStringLiteral("T_frmcrdextrato"));
    setWindowTitle(QStringLiteral("Crediário - Extrato de Cliente"));
    // Key of every query and update made for this client; it stays 0 when the set has no codigo
    // field.
    codigo_ = cliente_.hasField(QStringLiteral("codigo")) ? cliente_.field(0, QStringLiteral("codigo")).asInteger() : 0;

    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QGridLayout;
    // Makes a label whose object name equals its member name, so it can be found by name.
    auto rot = [this](const QString& nome) {
        auto* l = new QLabel(this);
        l->setObjectName(nome);
        return l;
    };
    Label1 = rot("Label1");
    Label12 = rot("Label12");
    Label2 = rot("Label2");
    Label3 = rot("Label3");
    Label4 = rot("Label4");
    Label5 = rot("Label5");
    Label6 = rot("Label6");
    Label7 = rot("Label7");
    Label8 = rot("Label8");
    Label9 = rot("Label9");
    Label10 = rot("Label10");
    Label11 = rot("Label11");
    const std::vector<std::pair<QString, QLabel*>> cabecalho = {
        {QStringLiteral("Cliente:"), Label1},     {QStringLiteral("Código:"), Label12},
        {QStringLiteral("Endereço:"), Label2},    {QStringLiteral("Cidade:"), Label3},
        {QStringLiteral("Bairro:"), Label4},      {QStringLiteral("UF:"), Label5},
        {QStringLiteral("CPF:"), Label6},         {QStringLiteral("RG:"), Label7},
        {QStringLiteral("CNPJ:"), Label8},        {QStringLiteral("Telefone:"), Label9},
        {QStringLiteral("Telefone 2:"), Label10}, {QStringLiteral("E-mail:"), Label11}};
    // Two caption and value pairs per grid row. Entry 5, "UF:", goes to row 5 / 2 = 2, with its
    // caption in column (5 % 2) * 2 = 2 and its value in column 3.
    for (int i = 0; i < int(cabecalho.size()); ++i) {
        cab->addWidget(new QLabel(cabecalho[i].first, this), i / 2, (i % 2) * 2);
        cab->addWidget(cabecalho[i].second, i / 2, (i % 2) * 2 + 1);
    }
    raiz->addLayout(cab);

    PnlExtrato = new QWidget(this);
    PnlExtrato->setObjectName(QStringLiteral("PnlExtrato"));
    auto* ext = new QVBoxLayout(PnlExtrato);
    ext->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(PnlExtrato, 1);

    lbldep = rot("lbldep");
    ext->addWidget(lbldep);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Para marcar a parcela dê duplo click sobre a mesma  ou pressione Enter !"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    model_ = new ParcelasModel(this);
    // Due dates are coloured against the session's working date, the same date the totals use, and
    // not against the computer's clock.
    model_->dataTrabalho = sessao_.data;
    const QString m = QStringLiteral("##0.00");
    const auto dir = Qt::AlignRight | Qt::AlignVCenter;
    // The order here is the order on screen, and ParcelasModel relies on quitado being the second
    // entry.
    model_->setColumns({{QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                        {QStringLiteral("quitado"), QStringLiteral(" ")},
                        {QStringLiteral("documento"), QStringLiteral("Doc.")},
                        {QStringLiteral("nrparcela"), QStringLiteral("Parcela")},
                        {QStringLiteral("datacompra"), QStringLiteral("Data")},
                        {QStringLiteral("valor"), QStringLiteral("Valor R$"), m, dir},
                        {QStringLiteral("valoratual"), QStringLiteral("Bas C/Jur R$"), m, dir},
                        {QStringLiteral("diasdecorrido"), QStringLiteral("Dias")},
                        {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                        {QStringLiteral("vrjuros"), QStringLiteral("Jur/Dec"), m, dir},
                        {QStringLiteral("valorcorrigido"), QStringLiteral("Vlr.atual"), m, dir},
                        {QStringLiteral("jurosacumulado"), QStringLiteral("Juros/Acum"), m, dir},
                        {QStringLiteral("datapagamento"), QStringLiteral("Ult.pgt.")},
                        {QStringLiteral("vrultpagamento"), QStringLiteral("Últ. vlr pago"), m, dir},
                        {QStringLiteral("porconta"), QStringLiteral("Por conta"), m, dir},
                        {QStringLiteral("observacao"), QStringLiteral("Obs")},
                        {QStringLiteral("bloquete"), QStringLiteral("bloquete")},
                        {QStringLiteral("usuario"), QStringLiteral("Oper.")},
                        {QStringLiteral("dependente"), QStringLiteral("Dependente")},
                        {QStringLiteral("tipopagamento"), QStringLiteral("TP")},
                        {QStringLiteral("datarenegociacao"), QStringLiteral("D.Renegoc.")},
                        {QStringLiteral("dpfinanceiro"), QStringLiteral("Dp.Financeiro")},
                        {QStringLiteral("cobrador"), QStringLiteral("Cobrador")},
                        {QStringLiteral("nfe"), QStringLiteral("NFe")},
                        {QStringLiteral("spc"), QStringLiteral("SPC")},
                        {QStringLiteral("dataspc"), QStringLiteral("Data.SPC")}});
    DBGrid1->setModel(model_);
    // Lets eventFilter see the grid's keys before the table does, which is how Enter and Space
    // come to mark an instalment.
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { marcarParcela(); });
    connect(DBGrid1, &QTableView::clicked, this, [this] { atualizarDependente(); });
    ext->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    auto* tot = new QGridLayout;
    // Adds one line to the totals block and returns its value label, which starts at "0.00" until
    // mostrarTotais fills it.
    auto linha = [&](int r, const QString& titulo, const char* nome) {
        tot->addWidget(new QLabel(titulo, this), r, 0);
        auto* l = rot(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setText(QStringLiteral("0.00"));
        tot->addWidget(l, r, 1);
        return l;
    };
    lblValor = linha(0, QStringLiteral("Valor selecionado à pagar :"), "lblValor");
    LblVlrDebito = linha(1, QStringLiteral("Total do débito :"), "LblVlrDebito");
    LblVlratraso = linha(2, QStringLiteral("Total em atraso :"), "LblVlratraso");
    LblVlrJuros = linha(3, QStringLiteral("Total dos Juros  :"), "LblVlrJuros");
    LblVlratrasoJur = linha(4, QStringLiteral("Total atrasado + Juros :"), "LblVlratrasoJur");
    lblVlrTotal = linha(5, QStringLiteral("Débito Total Corrigido :"), "lblVlrTotal");
    baixo->addLayout(tot);

    PnlFatura = new QGroupBox(QStringLiteral("Informações sobre a fatura"), this);
    PnlFatura->setObjectName(QStringLiteral("PnlFatura"));
    auto* fat = new QGridLayout(PnlFatura);
    lblvencimento = rot("lblvencimento");
    lblfaturavencida = rot("lblfaturavencida");
    lblfaturaavencer = rot("lblfaturaavencer");
    fat->addWidget(new QLabel(QStringLiteral("Vencimento dia:"), PnlFatura), 0, 0);
    fat->addWidget(lblvencimento, 0, 1);
    fat->addWidget(new QLabel(QStringLiteral("Vencida:"), PnlFatura), 1, 0);
    fat->addWidget(lblfaturavencida, 1, 1);
    fat->addWidget(new QLabel(QStringLiteral("A vencer:"), PnlFatura), 2, 0);
    fat->addWidget(lblfaturaavencer, 2, 1);
    // Stays hidden until ProcessamentoInicial finds that the client has an active billing day.
    PnlFatura->hide();
    baixo->addWidget(PnlFatura);
    ext->addLayout(baixo);

    auto botao = [this](const char* nome, const QString& legenda) {
        auto* b = new QPushButton(legenda, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Qt makes the push buttons of a dialog auto-default, so Enter pressed in a field could
        // click one of them; this turns that off.
        b->setAutoDefault(false);
        return b;
    };
    BitReceber = botao("BitReceber", QStringLiteral("&Receber"));
    BitReceber->setToolTip(QStringLiteral("Efetuar recebimento das parcelas"));
    BitRenegocia = botao("BitRenegocia", QStringLiteral("Rene&gociar dívidas"));
    btPagamentos = botao("btPagamentos", QStringLiteral("&Pagamentos "));
    btPagamentos->setToolTip(QStringLiteral("Mostra valores pagos e possibilita estornos !"));
    bitPagos = botao("bitPagos", QStringLiteral("Parc &Pagas"));
    bitPagos->setToolTip(QStringLiteral("Mostra apenas as parcelas quitadas."));
    BitDispensa = botao("BitDispensa", QStringLiteral("&Dispensa Juros"));
    SpeedButton3 = botao("SpeedButton3", QStringLiteral("Todos"));
    SpeedButton3->setToolTip(QStringLiteral("seleciona todos os documentos"));
    btFiltrar = botao("btFiltrar", QStringLiteral("Imprimir"));
    RxSpeedButton1 = botao("RxSpeedButton1", QStringLiteral("&Opções "));
    BitBtn4 = botao("BitBtn4", QStringLiteral("&Sair"));
    // "&Receber" and "Rene&gociar dívidas" are enabled when the statement opens on an open till with
    // the right.
    for (QPushButton* b : {BitReceber, BitRenegocia})
        b->setEnabled(false);

    // One menu serves both the options button and a right click on the grid, so an action added
    // here appears in both places.
    popOpcoes = new QMenu(this);
    popOpcoes->setObjectName(QStringLiteral("popOpcoes"));
    connect(popOpcoes->addAction(QStringLiteral("Receber por conta")), &QAction::triggered, this,
            [this] { porconta1Click(); });
    connect(popOpcoes->addAction(QStringLiteral("Limpar seleção de valores")), &QAction::triggered, this,
            [this] { LblValorClick(); });
    connect(popOpcoes->addAction(QStringLiteral("Quitar débitos por valor")), &QAction::triggered, this,
            [this] { Quitardbitosporvalor1Click(); });
    Exibirtensdocupom1 = popOpcoes->addAction(QStringLiteral("Exibir ítens do cupom"));
    ExibirObservao1 = popOpcoes->addAction(QStringLiteral("Exibir Observação"));
    VisualizarfaturaNF2 = popOpcoes->addAction(QStringLiteral("Visualizar fatura (NF)"));
    AlterarNrbloquete2 = popOpcoes->addAction(QStringLiteral("Alterar Nr bloquete"));
    AtribuirCobrador2 = popOpcoes->addAction(QStringLiteral("Atribuir Cobrador"));
    Reimprimircarnecuponsboletos1 = popOpcoes->addAction(QStringLiteral("Reimprimir (carne, cupons, boletos...)"));
    connect(popOpcoes->addAction(QStringLiteral("Mostrar apenas débito da filial")), &QAction::triggered, this,
            [this] { mostrarSoFilial(); });
    ColocarParcelanoSPC1 = popOpcoes->addAction(QStringLiteral("Retirar/Colocar Parcela no SPC"));
    RxSpeedButton1->setMenu(popOpcoes);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scrolling view Qt reports this point in viewport coordinates, so it is mapped from the
    // viewport; mapping from the table itself would shift the menu by the height of the header.
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popOpcoes->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {BitReceber, BitRenegocia, btPagamentos, bitPagos, BitDispensa, SpeedButton3, btFiltrar,
                           RxSpeedButton1, BitBtn4})
        botoes->addWidget(b);
    ext->addLayout(botoes);
    montarAcoes(botoes);
    montarPorConta();
    // The place is looked up from BitDispensa at this moment, so buttons added to the row earlier
    // do not matter. TxtJuros must already exist here, which is why this follows the mount calls.
    botoes->insertWidget(botoes->indexOf(BitDispensa) + 1, TxtJuros);

    montarRecebimento();
    // Precebimento is used here as a finished widget, so montarRecebimento has to come first.
    raiz->addWidget(Precebimento, 1);
    ligarRecebimento();

    connect(BitReceber, &QPushButton::clicked, this, [this] { BitReceberClick(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { marcarTodas(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { close(); });
    resize(980, 600);
}

// Built afresh from the members at each call, so that summing, listing and marking all work on the
// same set of instalments. A change to debitoFilial, boleto or nrboleto takes effect at the next
// query.
credito::Filtro T_frmcrdextrato::filtro() const
{
    credito::Filtro f;
    f.soFilial = debitoFilial;
    f.filial = sessao_.filial;
    f.boleto = boleto;
    f.nrboleto = nrboleto;
    return f;
}

// Marks are recorded under the workstation's name, so with a blank name none may be made or
// cleared. The operator is told here, and callers simply return on false.
bool T_frmcrdextrato::estacaoConhecida()
{
    if (!sessao_.estacao.trimmed().isEmpty())
        return true;
    T_frmMensagens::Mensagem(QStringLiteral("IP local do terminal não encontrado, reinicie seu computador !"),
                             QLatin1Char('C'), {mbOk});
    return false;
}

// The queries wait for the first display instead of running in the constructor, so a boleto or
// nrboleto assigned between the two still counts.
void T_frmcrdextrato::primeiraExibicao()
{
    ProcessamentoInicial();
}

// Prepares the statement in a fixed order: debt update, bill, account check for bank slips, client
// data, sums, and last the buttons. An early return leaves "&Receber" and "Rene&gociar dívidas"
// disabled, as the constructor set them.
void T_frmcrdextrato::ProcessamentoInicial()
{
    Connection& c = _dm2().ConnecDM2;
    // Read before the debt update, which takes it as a parameter; somar uses it again later.
    Jurosdia = parametros_.cf.valor(QStringLiteral("fatjurdia"));
    if (!ui::comErroMostrado([&] { credito::atualizarDebitoCliente(c, codigo_, Jurosdia, sessao_.filial); }))
        return;
    const int dia = cliente_.hasField(QStringLiteral("cobrarnodia"))
                        ? int(cliente_.field(0, QStringLiteral("cobrarnodia")).asInteger())
                        : 0;
    // Must be known before somar runs, because mostrarTotais passes it on when it splits the bill
    // into overdue and not yet due. A client without cobrarnodia counts as day 0.
    fatura_ = credito::fatura(dia, sessao_.data);
    PnlFatura->setVisible(fatura_.ativa());
    lblvencimento->setText(fatura_.ativa() ? QString::number(fatura_.dia) : QString());
    // Cleared before somar, so that opening the statement does not start restricted to the branch.
    debitoFilial = false;
    DocsSelecionados.clear();
    RecebimentoEfetuado = false;

    // Bank-slip mode: the slip is paid into the branch's account, by bank slip only.
    if (boleto) {
        credito::ContasFilial contas;
        if (!ui::comErroMostrado([&] { contas = credito::contasFilial(_dm().ConnecDm, sessao_.filial); }))
            return;
        if (contas.conta.isEmpty()) {
            T_frmMensagens::Mensagem(QStringLiteral("Coloque no cadastro da filial uma conta associada para "
                                                    "recebimento de boleto bancário !"),
                                     QLatin1Char('I'), {mbOk});
            close();
            return;
        }
        // The payment type is chosen by position, so the order of the entries in cboTipoPagamento
        // matters here. The box is then locked to keep the operator from changing it.
        cboTipoPagamento->setCurrentIndex(6);
        cboTipoPagamento->setEnabled(false);
    }

    Label1->setText(texto(cliente_, QStringLiteral("nome")));
    Label12->setText(texto(cliente_, QStringLiteral("codigo")));
    Label2->setText(texto(cliente_, QStringLiteral("endereco")) + QStringLiteral(" N.º ") +
                    texto(cliente_, QStringLiteral("numero")));
    Label3->setText(texto(cliente_, QStringLiteral("cidade")));
    Label4->setText(texto(cliente_, QStringLiteral("bairro")));
    Label5->setText(texto(cliente_, QStringLiteral("estado")));
    Label6->setText(texto(cliente_, QStringLiteral("cpf")));
    Label7->setText(texto(cliente_, QStringLiteral("identidade")));
    Label8->setText(texto(cliente_, QStringLiteral("cnpj")));
    Label9->setText(texto(cliente_, QStringLiteral("telefone")));
    Label10->setText(texto(cliente_, QStringLiteral("telefone2")));
    Label11->setText(texto(cliente_, QStringLiteral("email")));

    aceitadesconto = true;
    VlrPago = Currency();
    lblValor->setText(QStringLiteral("0.00"));
    // Loads the instalments and fills the totals; the bank-slip branch below needs these rows to
    // have something to mark.
    somar();
    // "&Receber" on an open till, for an operator holding the right.
    BitReceber->setEnabled(glb_caixaAberto != 0 && acesso::temDireito(QStringLiteral("clireceber")));
    BitRenegocia->setEnabled(glb_caixaAberto != 0 && acesso::temDireito(QStringLiteral("clirenegocia")));

    // While the checkout's payment screen is open the statement only shows.
    bool pdvAberto = false;
    // The checkout screen is recognised by class name or by object name among the application's
    // top-level windows, so this file needs no dependency on its type.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qstrcmp(w->metaObject()->className(), "T_PDV3") == 0 || w->objectName() == QLatin1String("T_PDV3"))
            pdvAberto = true;
    // Has to come after the two setEnabled calls above, because it overrules what the till and the
    // operator's rights allowed.
    if (pdvAberto)
        for (QPushButton* b :
             {BitReceber, BitRenegocia, btPagamentos, btFiltrar, RxSpeedButton1, BitDispensa, bitPagos})
            b->setEnabled(false);
    if (boleto && !pdvAberto) {
        // The slip's first instalment is marked and the receipt starts at once.
        if (parcelas.recordCount() > 0)
            DBGrid1->setCurrentIndex(model_->index(0, 0));
        // Works on the grid's current row, which is why the first row is selected just before.
        // With an empty grid it returns without marking.
        marcarParcela();
        BitReceberClick();
        // Leaves before the focus line below, so the focus is not pulled back to the grid after
        // the receipt has started.
        return;
    }
    if (isVisible())
        DBGrid1->setFocus();
}

// Reads the instalments with interest worked out, shows them and, when no filter is on, brings the
// client's stored debt into line with the sum. If the query fails, the rows and totals already on
// screen stay.
void T_frmcrdextrato::somar()
{
    Connection& c = _dm2().ConnecDM2;
    // A negative daily rate counts as zero, so a setting of -0.10 charges no interest instead of
    // reducing the debt.
    const credito::Juros juros{Jurosdia < Currency() ? Currency() : Jurosdia,
                               int(parametros_.cf.inteiro(QStringLiteral("fatnrdias")))};
    DataSet rows;
    if (!ui::comErroMostrado([&] { rows = credito::somar(c, codigo_, juros, filtro()); }))
        return;
    mostrarParcelas(rows);
    mostrarTotais();
    // Only an unfiltered sum is the client's whole debt. If 300.00 is owed in all and 120.00 of it
    // at this branch, storing the branch view would make the other 180.00 vanish from the client's
    // record.
    if (!filtro().filtrado()) {
        const Currency debito = cliente_.hasField(QStringLiteral("debito"))
                                    ? cliente_.field(0, QStringLiteral("debito")).asCurrency()
                                    : Currency();
        // The conditions run left to right: nothing is written when the values already agree, and
        // the copy in cliente_ changes only after the database write has succeeded.
        if (debito != totais.debitos && ui::comErroMostrado([&] { credito::gravarDebitoCliente(c, codigo_); }) &&
            cliente_.hasField(QStringLiteral("debito")))
            cliente_.setValue(0, QStringLiteral("debito"), QVariant::fromValue(totais.debitos));
    }
}

// Works from the rows already in memory, without reading the database again.
void T_frmcrdextrato::RecalcularTotais()
{
    mostrarTotais();
}

// Replaces the rows while keeping the operator's place by row number. With row 7 current and 5
// rows returned, min(7, 4) selects row 4; with no current row, -1 is raised to 0.
void T_frmcrdextrato::mostrarParcelas(const DataSet& rows)
{
    const int linha = std::max(0, DBGrid1->currentIndex().row());
    // parcelas and the model must receive the same rows together, because the grid's row number is
    // used directly as an index into parcelas.
    parcelas = rows;
    model_->setDataSet(rows);
    if (parcelas.recordCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(std::min(linha, parcelas.recordCount() - 1), 0));
    // Selecting a row from code does not raise the clicked signal, so the dependant line has to be
    // refreshed by hand.
    atualizarDependente();
}

// Derives all totals from parcelas, so it must follow mostrarParcelas. It also resets VlrPago to
// the amount to settle, so a caller wanting another value assigns it afterwards, as marcarTodas
// does.
void T_frmcrdextrato::mostrarTotais()
{
    totais = credito::totalizar(parcelas, sessao_.data, fatura_, sessao_.estacao);
    VlrPago = totais.aQuitar;
    lblValor->setText(valor(totais.aQuitar));
    LblVlrDebito->setText(valor(totais.debitos));
    LblVlrJuros->setText(valor(totais.juros));
    LblVlratraso->setText(valor(totais.atraso));
    LblVlratrasoJur->setText(valor(totais.atrasoJuros()));
    lblVlrTotal->setText(valor(totais.corrigido()));
    lblfaturavencida->setText(valor(totais.faturaVencida + totais.juros));
    lblfaturaavencer->setText(valor(totais.faturaAVencer));
}

void T_frmcrdextrato::atualizarDependente()
{
    // Without a current row the first one is described; an empty list leaves just the caption.
    const int r = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    if (r >= parcelas.recordCount()) {
        lbldep->setText(QStringLiteral("Dependente: "));
        return;
    }
    QString t = QStringLiteral("Dependente: ") + parcelas.field(r, QStringLiteral("dependente")).asString();
    if (parcelas.field(r, QStringLiteral("spc")).asString() == QLatin1String("S"))
        t += QStringLiteral("   SPC ");
    lbldep->setText(t);
}

// Marks every instalment under the current filter, then rebuilds the running values from the
// reread rows. Marking comes before the branch check, so when two branches are found the form
// closes, and closing releases the marks just made.
void T_frmcrdextrato::marcarTodas()
{
    if (!estacaoConhecida())
        return;
    Connection& c = _dm2().ConnecDM2;
    Descontant = Currency();
    DataSet rows;
    // Marking and rereading share one error guard: if either fails, the screen and the running
    // values below are left as they were.
    if (!ui::comErroMostrado([&] {
            credito::marcarTodas(c, codigo_, sessao_.estacao, filtro());
            rows = credito::parcelas(c, codigo_, filtro());
        }))
        return;
    mostrarParcelas(rows);
    mostrarTotais();
    // Starts from zero instead of adding to earlier marks, so an instalment marked by hand
    // beforehand is not counted twice: charges of 2.00 and 3.00 give 5.00 either way.
    Encargos = Currency();
    // The comparison starts over with the first row. Branches 1, 1, 2 pass twice and stop at the
    // third row.
    Origemfilial.clear();
    for (int i = 0; i < parcelas.recordCount(); ++i) {
        const QString filial = parcelas.field(i, QStringLiteral("codigofilial")).asString();
        if (!Origemfilial.isEmpty() && filial != Origemfilial) {
            T_frmMensagens::Mensagem(QStringLiteral("Você está tentando fazer recebimento de filais distintas !\r\n"
                                                    "Receba de cada filial separadamente, Obrigado !"),
                                     QLatin1Char('C'), {mbOk});
            close();
            return;
        }
        Origemfilial = filial;
        Encargos += parcelas.field(i, QStringLiteral("encargos")).asCurrency();
    }
    // Marking all pays every listed instalment with its interest.
    VlrPago = totais.corrigido();
    lblValor->setText(valor(VlrPago));
    Juros = totais.juros;
    LblVlrJuros->setText(valor(Juros));
}

// Marks the current instalment for this workstation and adds its values to the running totals. It
// rereads the rows before marking, to work on fresh values, and again afterwards, to show the
// resulting marks.
void T_frmcrdextrato::marcarParcela()
{
    const int r = DBGrid1->currentIndex().row();
    if (r < 0 || r >= parcelas.recordCount() || !estacaoConhecida())
        return;
    // Marking is not a toggle: a second double click on the same row does nothing, and its values
    // are not added again. Marks are cleared together, in LblValorClick.
    if (parcelas.field(r, QStringLiteral("quitado")).asString() == QLatin1String("S"))
        return;
    // Taken before rereading, because the instalment may then sit on another row; the key finds it
    // again.
    const qint64 inc = parcelas.field(r, QStringLiteral("inc")).asInteger();
    Connection& c = _dm2().ConnecDM2;
    DataSet rows;
    if (!ui::comErroMostrado([&] { rows = credito::parcelas(c, codigo_, filtro()); }))
        return;
    mostrarParcelas(rows);
    // An instalment that no longer appears in the fresh list is left alone.
    if (!parcelas.locate(QStringLiteral("inc"), inc))
        return;
    const int i = parcelas.currentRow();
    DBGrid1->setCurrentIndex(model_->index(i, 0));
    const QString filial = parcelas.field(i, QStringLiteral("codigofilial")).asString();
    // One receipt covers one branch, fixed by the first marked instalment. The check runs before
    // the database is touched, so a refusal leaves nothing to undo and the form stays open.
    if (!Origemfilial.isEmpty() && filial != Origemfilial) {
        T_frmMensagens::Mensagem(QStringLiteral("Você está tentando fazer recebimento de filais distinta ! \r\n"
                                                "Receba de cada filial separadamente, Obrigado !"),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    bool marcada = false;
    if (!ui::comErroMostrado([&] { marcada = credito::marcarParcela(c, inc, sessao_.estacao); }))
        return;
    if (marcada) {
        // The row's values as read when it was taken.
        if (Origemfilial.isEmpty())
            Origemfilial = filial;
        // The first marked instalment that carries a value decides it; later ones do not replace
        // it.
        if (dpfinanceiro.isEmpty())
            dpfinanceiro = parcelas.field(i, QStringLiteral("dpfinanceiro")).asString();
        // Interest of the period plus interest already accumulated: 1.50 and 0.75 add 2.25. The
        // index i is valid only for the rows read before marking, so these sums must precede the
        // next mostrarParcelas.
        Juros += parcelas.field(i, QStringLiteral("vrjuros")).asCurrency() +
                 parcelas.field(i, QStringLiteral("jurosacumulado")).asCurrency();
        Descontant += credito::descontoAntecipacao(int(parcelas.field(i, QStringLiteral("diasdecorrido")).asInteger()),
                                                   parametros_.cf.valor(QStringLiteral("fatjurant")),
                                                   parcelas.field(i, QStringLiteral("valoratual")).asCurrency());
        Encargos += parcelas.field(i, QStringLiteral("encargos")).asCurrency();
        nrquitadas += 1;
        // Each mark appends a piece with a leading " or", so documents 101 and 102 give " or
        // documento=101 or documento=102". The text can only follow another condition, and a
        // document with two marked instalments appears twice.
        DocsSelecionados +=
            QStringLiteral(" or documento=") + parcelas.field(i, QStringLiteral("documento")).asString();
    }
    // Another workstation holding the row: the grid shows its mark and no total moves.
    if (!ui::comErroMostrado([&] { rows = credito::parcelas(c, codigo_, filtro()); }))
        return;
    mostrarParcelas(rows);
    mostrarTotais();
}

// Releases this workstation's marks for the client and drops the running values. Nothing is reset
// unless both the release and the reread succeed, so the members keep matching the marks on
// screen.
void T_frmcrdextrato::LblValorClick()
{
    if (!estacaoConhecida())
        return;
    Connection& c = _dm2().ConnecDM2;
    DataSet rows;
    if (!ui::comErroMostrado([&] {
            credito::desmarcarTodas(c, codigo_, sessao_.estacao);
            rows = credito::parcelas(c, codigo_, filtro());
        }))
        return;
    nrquitadas = 1;
    Juros = Descontant = VlrPago = Encargos = Currency();
    // With the branch forgotten, the next mark may come from a different one.
    Origemfilial.clear();
    dpfinanceiro.clear();
    DocsSelecionados.clear();
    mostrarParcelas(rows);
    mostrarTotais();
    if (parcelas.recordCount() > 0)
        DBGrid1->setCurrentIndex(model_->index(0, 0));
    DBGrid1->setFocus();
}

void T_frmcrdextrato::mostrarSoFilial()
{
    // Choosing the option again keeps the restriction on. As somar then runs filtered, the
    // client's stored debt is not rewritten from the partial sum.
    debitoFilial = true;
    somar();
}

// Releases the marks so the instalments do not stay held after the form is gone. It asks about the
// workstation itself instead of calling estacaoConhecida, which would show a message while
// closing.
void T_frmcrdextrato::desmarcarAoFechar()
{
    if (desmarcado_)
        return;
    // Closing can pass through both closeEvent and reject, and the flag lets only the first do the
    // work. It is set before the database call, so a failed release shows its error once and is
    // not tried again.
    desmarcado_ = true;
    Descontant = Currency();
    if (sessao_.estacao.trimmed().isEmpty())
        return;
    ui::comErroMostrado([&] { credito::desmarcarTodas(_dm2().ConnecDM2, codigo_, sessao_.estacao); });
}

void T_frmcrdextrato::closeEvent(QCloseEvent* event)
{
    desmarcarAoFechar();
    ui::Form::closeEvent(event);
}

// Escape in a Qt dialog arrives here, so this path needs the release as well. It runs before the
// base class dismisses the form.
void T_frmcrdextrato::reject()
{
    desmarcarAoFechar();
    ui::Form::reject();
}

// Offers each event to the receipt, cheque and on-account handlers in turn, and the first to
// return true consumes it. Events of the grid skip the first two but still reach eventoPorConta,
// which therefore takes precedence over the marking keys.
bool T_frmcrdextrato::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != DBGrid1 && eventoRecebimento(watched, event))
        return true;
    if (watched != DBGrid1 && eventoCheque(watched, event))
        return true;
    if (eventoPorConta(watched, event))
        return true;
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) {
            marcarParcela();
            // Consumed, so the table does not also act on the key.
            return true;
        }
    }
    // By the time the key is released the table has already moved its current row, so the
    // dependant shown is that of the new row. The event is not consumed.
    if (watched == DBGrid1 && event->type() == QEvent::KeyRelease)
        atualizarDependente();
    return ui::Form::eventFilter(watched, event);
}
