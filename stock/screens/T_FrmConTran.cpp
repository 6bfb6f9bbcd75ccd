/*
 * Queries the transfers between branches by period, situation, origin and destination, and shows
 * three totals, a sortable list and a printed report. "OK" reads the totals first and then the
 * rows; a click on a title reads the rows again in that column's order. filtro() turns the fields
 * into the query's conditions for both reads, ordem_ holds the sort field, and lista holds the
 * rows shown, which the report prints. The branch combos are filled only when focus enters them.
 */
#include "stock/screens/T_FrmConTran.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Transferencia.h"
#include "stock/screens/ImpressaoBalanco.h"
#include "stock/screens/ImpressaoListasTransf.h"
#include "stock/screens/TransfApoio.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tf = transferenciaFiliais;

namespace {

// Serves both the model and DBGrid1TitleClick, which uses the position of a title to find its
// field, so the grid and the sorting cannot disagree. The list is static and built on the first
// call, which makes the returned reference valid for the whole run.
const std::vector<DataSetModel::Column>& colunasConTran()
{
    const Qt::Alignment d = Qt::AlignRight | Qt::AlignVCenter;
    const QString m = QStringLiteral("##0.00");
    static const std::vector<DataSetModel::Column> c = {
        {QStringLiteral("filialdestino"), QStringLiteral("Cód.Filial Dest.")},
        {QStringLiteral("numero"), QStringLiteral("Número")},
        {QStringLiteral("codigo"), QStringLiteral("Cód. prd")},
        {QStringLiteral("descricao"), QStringLiteral("Descriçao")},
        {QStringLiteral("quantidadeanteriordestino"), QStringLiteral("Qtd.Anterior"), m, d},
        {QStringLiteral("quantidade"), QStringLiteral("Qtd.:"), m, d},
        {QStringLiteral("quantidadeatualizadadestino"), QStringLiteral("Qtd.Atual"), m, d},
        {QStringLiteral("custo"), QStringLiteral("Custo R$"), m, d},
        {QStringLiteral("preco"), QStringLiteral("Preço R$"), m, d},
        {QStringLiteral("customedio"), QStringLiteral("C.Médio Orig. R$"), m, d},
        {QStringLiteral("customediorefeitodestino"), QStringLiteral("C.Med.Refeito"), m, d},
        {QStringLiteral("customedioanteriordestino"), QStringLiteral("C.Méd.Ant"), m, d},
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("usuario"), QStringLiteral("Usuário")}};
    return c;
}

QDateEdit* dataConTran(const char* nome, QWidget* pai)
{
    auto* e = new QDateEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

QComboBox* filialConTran(const char* nome, QWidget* pai)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setMinimumWidth(240);
    return c;
}

// "Todas" and every branch; the branch shown stays chosen, none when none was.
void listarFiliaisConTran(QComboBox* c)
{
    const QString atual = c->currentText();
    QStringList l{QStringLiteral("Todas")};
    ui::comErroMostrado([&] { l += tf::filiais(transf_tela::con()); });
    QStringList ja;
    for (int i = 0; i < c->count(); ++i)
        ja << c->itemText(i);
    // The combo is rebuilt only when the branches have changed, so entering it again normally
    // leaves the list and the choice untouched.
    if (ja == l)
        return;
    c->clear();
    c->addItems(l);
    // Needed even when nothing was chosen: adding items to an empty combo selects the first one,
    // which would be "Todas". An empty text is not in the list, so indexOf gives -1 and the combo
    // stays without a choice.
    c->setCurrentIndex(l.indexOf(atual));
}

const QString mascaraConTran = QStringLiteral("###,##0.00");

} // namespace

T_FrmConTran::T_FrmConTran(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    setObjectName(QStringLiteral("T_FrmConTran"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Consulta de transferências de produtos entre filiais"), this));
    auto* g = new QGridLayout;
    cboorigem = filialConTran("cboorigem", this);
    cboDestino = filialConTran("cboDestino", this);
    dtInicial = dataConTran("dtInicial", this);
    dtFinal = dataConTran("dtFinal", this);
    cboSituacao = new QComboBox(this);
    cboSituacao->setObjectName(QStringLiteral("cboSituacao"));
    // filtro() reads this choice by position, 0, 1 and 2, so the order here and the tests there
    // must change together.
    cboSituacao->addItems({QStringLiteral("Finalizadas"), QStringLiteral("Abertas"), QStringLiteral("Todas")});
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("OK"));
    g->addWidget(new QLabel(QStringLiteral("Período:"), this), 0, 0);
    g->addWidget(dtInicial, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("a"), this), 0, 2);
    g->addWidget(dtFinal, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Situação:"), this), 0, 4);
    g->addWidget(cboSituacao, 0, 5);
    g->addWidget(new QLabel(QStringLiteral("Filial Origem:"), this), 1, 0);
    g->addWidget(cboorigem, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Filial Destino:"), this), 1, 4);
    g->addWidget(cboDestino, 1, 5, 1, 2);
    g->addWidget(BitBtn1, 1, 7);
    g->setColumnStretch(8, 1);
    raiz->addLayout(g);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique no título para ordenar a tabela"));
    modelo = new DataSetModel(this);
    modelo->setColumns(colunasConTran());
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, lista);
    // The header emits sectionClicked only while its sections are clickable, and sorting by title
    // depends on that signal.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_FrmConTran::DBGrid1TitleClick);
    raiz->addWidget(DBGrid1, 1);

    auto* baixo = new QHBoxLayout;
    lblCustos = new QLabel(this);
    lblTotal = new QLabel(this);
    lblCustoMedio = new QLabel(this);
    const std::pair<QLabel*, const char*> rotulos[] = {
        {lblCustos, "lblCustos"}, {lblTotal, "lblTotal"}, {lblCustoMedio, "lblCustoMedio"}};
    // Goes in step with rotulos: caption i is placed before value label i, so both arrays must
    // keep the same order and the three entries the loop counts.
    const QString legendas[] = {QStringLiteral("Custo dos produtos R$:"),
                                QStringLiteral("Preço de venda dos produtos R$:"),
                                QStringLiteral("Custo médio dos produtos R$:")};
    for (int i = 0; i < 3; ++i) {
        rotulos[i].first->setObjectName(QLatin1String(rotulos[i].second));
        baixo->addWidget(new QLabel(legendas[i], this));
        baixo->addWidget(rotulos[i].first);
        baixo->addSpacing(16);
    }
    baixo->addStretch();
    SpeedButton1 = botaoNomeado(this, "SpeedButton1", QStringLiteral("&Imprimir"));
    bitsair = botaoNomeado(this, "bitsair", QStringLiteral("&Sair"));
    baixo->addWidget(SpeedButton1);
    baixo->addWidget(bitsair);
    raiz->addLayout(baixo);

    QWidget* ordem[] = {dtInicial, dtFinal, cboSituacao, cboorigem, cboDestino, BitBtn1};
    // Starts at 1 because each step links a field to the one before it, from dtInicial through to
    // the "OK" button.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // The lists are read when focus reaches a combo, which QComboBox does not signal, so the form
    // filters the events of both.
    cboorigem->installEventFilter(this);
    cboDestino->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_FrmConTran::BitBtn1Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &T_FrmConTran::SpeedButton1Click);
    connect(bitsair, &QPushButton::clicked, this, &QDialog::reject);
    resize(1180, 640);
}

// Begins with today's date at both ends, finished transfers and zeroed totals. No query runs here;
// the grid stays empty until "OK".
void T_FrmConTran::FormShow()
{
    dtInicial->setDate(relogio::hoje());
    dtFinal->setDate(relogio::hoje());
    cboSituacao->setCurrentIndex(0);
    for (QLabel* l : {lblCustos, lblTotal, lblCustoMedio})
        l->setText(Currency().format(mascaraConTran));
    dtInicial->setFocus();
}

void T_FrmConTran::cboorigemEnter()
{
    listarFiliaisConTran(cboorigem);
}

void T_FrmConTran::cboDestinoEnter()
{
    listarFiliaisConTran(cboDestino);
}

// Refills the combo before the event goes on, without consuming it, so the list is ready by the
// time the user opens it.
bool T_FrmConTran::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboorigem)
            cboorigemEnter();
        else if (watched == cboDestino)
            cboDestinoEnter();
    }
    return ui::Form::eventFilter(watched, event);
}

// Built afresh from the fields at each call, so every query follows what the screen says at that
// moment.
tf::FiltroTransferidos T_FrmConTran::filtro() const
{
    tf::FiltroTransferidos f;
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    const int s = cboSituacao->currentIndex();
    // Index 1 gives Abertas and 2 gives Todas; anything else, including -1 for no choice, falls to
    // Finalizadas.
    f.situacao = s == 1 ? tf::Situacao::Abertas : s == 2 ? tf::Situacao::Todas : tf::Situacao::Finalizadas;
    // A branch goes to the query as the first five characters of its text, so an entry starting
    // with "00012" is sent as "00012". Those characters must therefore stay at the front of the
    // combo's entries. A combo without a choice gives an empty string.
    f.origem = cboorigem->currentText() == QLatin1String("Todas") ? cboorigem->currentText()
                                                                  : cboorigem->currentText().left(5);
    f.destino = cboDestino->currentText() == QLatin1String("Todas") ? cboDestino->currentText()
                                                                    : cboDestino->currentText().left(5);
    return f;
}

// A destination is required, though "Todas" will do. The totals are read before anything on the
// screen changes, so a failure there leaves the former totals, order and rows in place.
void T_FrmConTran::BitBtn1Click()
{
    if (cboDestino->currentText().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Selecione uma filial destino !");
        transf_tela::aviso(mensagem, u'C');
        cboDestino->setFocus();
        return;
    }
    tf::TotaisTransferidos t;
    if (!ui::comErroMostrado([&] { t = tf::totaisTransferidos(transf_tela::con(), filtro()); }))
        return;
    // Kept in members as well as in the labels because the report takes its figures from them, not
    // from formatted text.
    Custos = t.custo;
    Total = t.venda;
    CustoMedio = t.customedio;
    lblCustos->setText(Custos.format(mascaraConTran));
    lblTotal->setText(Total.format(mascaraConTran));
    lblCustoMedio->setText(CustoMedio.format(mascaraConTran));
    // A new query starts without a sort column, so the field and the mark on the title are cleared
    // together before the rows are read.
    ordem_.clear();
    modelo->setColunaOrdenada(-1);
    listar();
}

// Shared by "OK" and the title click. A failed read leaves the local data set empty, and the grid
// is emptied with it.
void T_FrmConTran::listar()
{
    DataSet d;
    ui::comErroMostrado([&] { d = tf::transferidos(transf_tela::con(), filtro(), ordem_); });
    lista = d;
    modelo->setDataSet(lista);
    if (!lista.isEmpty())
        DBGrid1->selectRow(0);
}

void T_FrmConTran::DBGrid1TitleClick(int coluna)
{
    // Guards the index into the column list and skips the query when there are no rows to sort.
    if (coluna < 0 || coluna >= int(colunasConTran().size()) || lista.isEmpty())
        return;
    // The order is applied by reading the rows again, not by sorting those in memory. A click on
    // the second title arrives as 1 and gives "numero".
    ordem_ = colunasConTran()[size_t(coluna)].field;
    listar();
    modelo->setColunaOrdenada(coluna);
}

// Prints the rows already in the grid, in their current order, without running the query again.
// The branch name is the only thing read from the database, and if that fails no report is shown.
void T_FrmConTran::SpeedButton1Click()
{
    if (lista.isEmpty()) {
        mensagem = QStringLiteral("Nenhum item na grade !");
        transf_tela::aviso(mensagem, u'C');
        return;
    }
    estoque::RelatorioTransferidos d;
    if (!ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(transf_tela::con(), glb_filial); }))
        return;
    d.destino = cboDestino->currentText();
    d.operador = glb_operador;
    d.data = glb_data;
    d.agora = relogio::agora();
    d.inicio = dtInicial->date();
    d.fim = dtFinal->date();
    d.situacao = filtro().situacao;
    d.totais.custo = Custos;
    d.totais.venda = Total;
    d.totais.customedio = CustoMedio;
    d.itens = lista;
    estoque::mostrarRelatorio(this, estoque::relatorioTransferidos(d));
}
