/*
 * Builds the mobile collection screen: an upper list of batches, a lower list with the payments of
 * one batch, and the settling of those payments. Abrir and Filtrar both store their query in
 * consultaLotes_ and run it, so the same list can be asked for again after a settlement. A click
 * or Enter on a batch loads its payments and makes it loteAtual_, the batch that Processar works
 * on. Lists are read through the _dm15 connection, while settling goes through _dm2. Each database
 * call runs inside comErroMostrado, and its outcome decides whether the shared state is replaced.
 */
#include "credit/screens/T_frmContRecebimento.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Sessao.h"
#include "credit/RecebimentoMobile.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Builds and wires the widgets without any query: both lists start empty, and the dates get their
// values in FormShow, when the form is first displayed.
T_frmContRecebimento::T_frmContRecebimento(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmContRecebimento"));
    setWindowTitle(QStringLiteral("Controle de recebimento de clientes"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Controle de recebimento de clientes"), this));

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número"), this));
    txtNumero = campoNomeado(this, "txtNumero", 10);
    ui::campoNumerico(txtNumero, ui::TipoNumero::Inteiro);
    topo->addWidget(txtNumero);
    btnAbrir = botaoNomeado(this, "btnAbrir", QStringLiteral("Abrir"));
    topo->addWidget(btnAbrir);
    auto* filtro = new QGroupBox(QStringLiteral("Filtrar por data"), this);
    auto* lf = new QHBoxLayout(filtro);
    lf->addWidget(new QLabel(QStringLiteral("Data Inicial"), filtro));
    dataI = new QDateEdit(filtro);
    dataI->setObjectName(QStringLiteral("dataI"));
    lf->addWidget(dataI);
    lf->addWidget(new QLabel(QStringLiteral("Data Final"), filtro));
    dataF = new QDateEdit(filtro);
    dataF->setObjectName(QStringLiteral("dataF"));
    lf->addWidget(dataF);
    // Both date fields get the same day-first format and a popup calendar, so the two ends of the
    // period are typed and read alike.
    for (QDateEdit* d : {dataI, dataF}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    chkNaoEncerrados = new QCheckBox(QStringLiteral("Todos não encerrados."), filtro);
    chkNaoEncerrados->setObjectName(QStringLiteral("chkNaoEncerrados"));
    lf->addWidget(chkNaoEncerrados);
    btnFiltrar = botaoNomeado(filtro, "btnFiltrar", QStringLiteral("Filtrar"));
    lf->addWidget(btnFiltrar);
    topo->addWidget(filtro, 1);
    raiz->addLayout(topo);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelLotes_ = new DataSetModel(this);
    // The first name in each entry is the data set field and the second its heading, so a field
    // renamed in the batch queries has to be renamed here too.
    modelLotes_->setColumns({{QStringLiteral("id"), QStringLiteral("ID")},
                             {QStringLiteral("data"), QStringLiteral("Data")},
                             {QStringLiteral("operador"), QStringLiteral("Operador")},
                             {QStringLiteral("totalrecebimento"), QStringLiteral("Total Recebimento"),
                              QStringLiteral("#,##0.00"), Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("encerrado"), QStringLiteral("Encerrado")},
                             {QStringLiteral("dataencerramento"), QStringLiteral("Data Enc.")},
                             {QStringLiteral("operadorencerramento"), QStringLiteral("Encerrado Por")}});
    DBGrid1->setModel(modelLotes_);
    ui::setupGrid(DBGrid1, lotes_);
    raiz->addWidget(DBGrid1, 1);

    DBGrid2 = new QTableView(this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    modelPagamentos_ = new DataSetModel(this);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    modelPagamentos_->setColumns({{QStringLiteral("inc"), QStringLiteral("ID")},
                                  {QStringLiteral("codigofilial"), QStringLiteral("Código Filial")},
                                  {QStringLiteral("codigocliente"), QStringLiteral("Cód. Cliente")},
                                  {QStringLiteral("nome"), QStringLiteral("Nome Cliente")},
                                  {QStringLiteral("valorpago"), QStringLiteral("Valor Pago"), QStringLiteral("#,##0.00"), dir},
                                  {QStringLiteral("documento"), QStringLiteral("Documento")},
                                  {QStringLiteral("vencimento"), QStringLiteral("Vencimento")},
                                  {QStringLiteral("valor"), QStringLiteral("Valor"), QStringLiteral("#,##0.00"), dir},
                                  {QStringLiteral("juros"), QStringLiteral("Juros"), QStringLiteral("#,##0.00"), dir},
                                  {QStringLiteral("descontos"), QStringLiteral("Descontos"), QStringLiteral("#,##0.00"), dir},
                                  {QStringLiteral("data"), QStringLiteral("Data")},
                                  {QStringLiteral("baixado"), QStringLiteral("Baixado")},
                                  {QStringLiteral("documentobaixa"), QStringLiteral("Documento Baixa")},
                                  {QStringLiteral("databaixa"), QStringLiteral("Data Baixa")},
                                  {QStringLiteral("valororiginal"), QStringLiteral("Valor Original"),
                                   QStringLiteral("#,##0.00"), dir}});
    DBGrid2->setModel(modelPagamentos_);
    ui::setupGrid(DBGrid2, pagamentos_);
    raiz->addWidget(DBGrid2, 1);

    auto* baixo = new QHBoxLayout;
    btnProcessar = botaoNomeado(this, "btnProcessar", QStringLiteral("Processar baixa*"));
    baixo->addWidget(btnProcessar);
    baixo->addWidget(new QLabel(QStringLiteral("*A baixa dos títulos será efetuada na ordem do vencimento."), this), 1);
    btnSair = botaoNomeado(this, "btnSair", QStringLiteral("&Sair"));
    baixo->addWidget(btnSair);
    raiz->addLayout(baixo);

    connect(btnAbrir, &QPushButton::clicked, this, [this] { btnAbrirClick(); });
    connect(btnFiltrar, &QPushButton::clicked, this, [this] { btnFiltrarClick(); });
    // The clicked index is dropped on purpose: DBGrid1CellClick reads the grid's current index,
    // which lets the Enter key use the same method.
    connect(DBGrid1, &QTableView::clicked, this, [this] { DBGrid1CellClick(); });
    connect(btnProcessar, &QPushButton::clicked, this, [this] { btnProcessarClick(); });
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    resize(1000, 600);
}

bool T_frmContRecebimento::enterPressed(QWidget* focused)
{
    // Enter on the batch list opens the batch under the cursor, as a click does.
    if (focused == DBGrid1) {
        DBGrid1CellClick();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

// Proposes the last month up to glb_data. QDate clamps the day when the earlier month is shorter:
// 31/03/2023 gives 28/02/2023 as the initial date.
void T_frmContRecebimento::FormShow()
{
    dataI->setDate(glb_data.addMonths(-1));
    dataF->setDate(glb_data);
    txtNumero->setFocus();
}

// Replaces the upper list and puts the cursor on its first row. Moving the cursor by code emits no
// click, so the lower list and loteAtual_ stay as they were until carregarPagamentos runs. An
// empty data set clears the grid and sets no cursor.
void T_frmContRecebimento::mostrarLotes(const DataSet& ds)
{
    lotes_ = ds;
    modelLotes_->setDataSet(lotes_);
    if (lotes_.recordCount() > 0)
        DBGrid1->setCurrentIndex(modelLotes_->index(0, 0));
}

// Loads the payments of one batch for the current branch. The result goes into a local data set
// first, so a failed query leaves loteAtual_, pagamentos_ and the grid as they were, still
// describing the same batch. btnProcessarClick passes the first two together and depends on that
// match.
void T_frmContRecebimento::carregarPagamentos(qint64 lote)
{
    DataSet ds;
    if (!ui::comErroMostrado([&] { ds = credito::mobile::pagamentos(_dm15().ConnecDm15, lote, glb_filial); }))
        return;
    loteAtual_ = lote;
    pagamentos_ = ds;
    modelPagamentos_->setDataSet(pagamentos_);
}

// With a number typed, looks for that batch alone and also opens its payments. With the field
// empty, it lists the branch's batches and leaves the lower list untouched.
void T_frmContRecebimento::btnAbrirClick()
{
    DataSet ds;
    const QString numero = txtNumero->text().trimmed();
    const QString filial = glb_filial;
    // Branch and number are captured by value, so a later rerun repeats the query as it was asked,
    // even if the operator has since typed another number.
    if (numero.isEmpty())
        consultaLotes_ = [filial](Connection& c) { return credito::mobile::lotes(c, filial); };
    else
        consultaLotes_ = [filial, n = numero.toLongLong()](Connection& c) { return credito::mobile::lote(c, n, filial); };
    if (!ui::comErroMostrado([&] { ds = consultaLotes_(_dm15().ConnecDm15); }))
        return;
    mostrarLotes(ds);
    // When the number matches no batch, 0 is passed on, and loteAtual_ returns to its initial
    // value instead of keeping the batch opened before.
    if (!numero.isEmpty())
        carregarPagamentos(ds.isEmpty() ? 0 : ds.field(0, QStringLiteral("id")).asInteger());
}

// Lists either the batches still open or those of a period. The check box wins: when it is ticked
// both dates are ignored. The payments below are not reloaded, because no batch has been chosen
// yet.
void T_frmContRecebimento::btnFiltrarClick()
{
    DataSet ds;
    const QString filial = glb_filial;
    if (chkNaoEncerrados->isChecked())
        consultaLotes_ = [filial](Connection& c) { return credito::mobile::lotesAbertos(c, filial); };
    else
        consultaLotes_ = [filial, i = dataI->date(), f = dataF->date()](Connection& c) {
            return credito::mobile::lotesPorData(c, filial, i, f);
        };
    if (!ui::comErroMostrado([&] { ds = consultaLotes_(_dm15().ConnecDm15); }))
        return;
    mostrarLotes(ds);
}

// Serves both the mouse and the Enter key. A grid without a current row gives -1, which the range
// test stops before the field is read.
void T_frmContRecebimento::DBGrid1CellClick()
{
    const int r = DBGrid1->currentIndex().row();
    if (r < 0 || r >= lotes_.recordCount())
        return;
    carregarPagamentos(lotes_.field(r, QStringLiteral("id")).asInteger());
    // Focus goes back to the list so that the arrow keys and Enter can carry on from the same
    // batch.
    DBGrid1->setFocus();
}

// Settles the payments held in pagamentos_ for loteAtual_, then refreshes both lists. The batch
// used is the one last loaded, which need not be the row under the cursor, as arrow keys move the
// cursor without loading.
void T_frmContRecebimento::btnProcessarClick()
{
    // The open till is checked before the question, since the amounts received go into it; with
    // the till closed nothing is asked or posted.
    if (!glb_caixaAberto) {
        T_frmMensagens::Mensagem(QStringLiteral("Para encerrar Pedido é necessário caixa aberto !"), QLatin1Char('C'),
                                 {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(
            QStringLiteral("Valores entrarão no caixa. Deseja dar baixa nos título dos clientes ?"), QLatin1Char('Q'),
            {mbSim, mbNao}))
        return;
    const Sessao s = sessaoAtual();
    // One transaction per payment: those settled before a failure stay settled and are passed over
    // by the next run.
    const bool ok = ui::comErroMostrado([&] { credito::mobile::quitarPendentes(_dm2().ConnecDM2, s, loteAtual_, pagamentos_); });
    // The refresh runs even when the settlement stopped on an error, because payments settled
    // before it must show as such. If this query fails, ds stays empty and the upper list is
    // cleared.
    DataSet ds;
    // Calling an empty std::function throws, so the test covers the case where neither Abrir nor
    // Filtrar has been used yet.
    if (consultaLotes_)
        ui::comErroMostrado([&] { ds = consultaLotes_(_dm15().ConnecDm15); });
    // The row must be read before mostrarLotes, which moves the cursor to row 0. With the cursor
    // on row 3, a new list of 5 rows gets it back on row 3; a list of 3 rows fails the range test
    // and stays on row 0.
    const int linha = DBGrid1->currentIndex().row();
    mostrarLotes(ds);
    if (linha >= 0 && linha < lotes_.recordCount())
        DBGrid1->setCurrentIndex(modelLotes_->index(linha, 0));
    // Reloads by batch number, not by cursor row, so the payments just processed stay in view even
    // if their batch has left the upper list.
    carregarPagamentos(loteAtual_);
    // The success message depends on the settlement alone; an error in either refresh has already
    // been shown and does not suppress it.
    if (ok)
        T_frmMensagens::Informacao(QStringLiteral("Parcelas baixadas com sucesso !"));
}
