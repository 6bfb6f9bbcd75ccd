/*
 * Lists the transfers of one branch in a period, with totals, sorting by column and a printout.
 * btOkClick and DBGrid1TitleClick both end in consultar, which queries with the filters on screen
 * and the order in ordem_. Its result, lista, feeds the grid, the totals and the print. The branch
 * combo opens with the current branch alone and takes the full list when it receives the focus.
 * The window is run modally by abrirTransferenciasFinalizadas.
 */
#include "stock/screens/T_frmTransfFinalizadas.h"

#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "stock/ListasTransf.h"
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

// Built once and shared by the grid and the sorting. A column's position here is its section
// number in the header, so a click on section 2 gives the field "filialorigem".
const std::vector<DataSetModel::Column>& colunasFinalizadas()
{
    static const std::vector<DataSetModel::Column> c = {
        {QStringLiteral("numero"), QStringLiteral("Número")},
        {QStringLiteral("data"), QStringLiteral("Data")},
        {QStringLiteral("filialorigem"), QStringLiteral("Origem")},
        {QStringLiteral("filialdestino"), QStringLiteral("Destino")},
        {QStringLiteral("operador"), QStringLiteral("operador")},
        {QStringLiteral("totitens"), QStringLiteral("Ítens"), {}, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("totcusto"), QStringLiteral("T. Custos"), QStringLiteral("#,##0.00"),
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("totvenda"), QStringLiteral("T. Venda"), QStringLiteral("#,##0.00"),
         Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("observacao"), QStringLiteral("observacao")},
        {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
        {QStringLiteral("filial"), QStringLiteral("Nome Filial")}};
    return c;
}

QDateEdit* dataFinalizadas(const char* nome, QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

} // namespace

T_frmTransfFinalizadas::T_frmTransfFinalizadas(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("TOLV.net - Transferências  realizadas"));
    setObjectName(QStringLiteral("T_frmTransfFinalizadas"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Transferências realizadas"), this));
    auto* filtro = new QGridLayout;
    cboOrigem = new QComboBox(this);
    cboOrigem->setObjectName(QStringLiteral("cboOrigem"));
    cboOrigem->setMinimumWidth(260);
    dtInicial = dataFinalizadas("dtInicial", this);
    dtFinal = dataFinalizadas("dtFinal", this);
    btOk = botaoNomeado(this, "btOk", QStringLiteral("&Consultar"));
    filtro->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    filtro->addWidget(cboOrigem, 0, 1, 1, 3);
    filtro->addWidget(new QLabel(QStringLiteral("Período:"), this), 1, 0);
    filtro->addWidget(dtInicial, 1, 1);
    filtro->addWidget(new QLabel(QStringLiteral("até"), this), 1, 2);
    filtro->addWidget(dtFinal, 1, 3);
    filtro->addWidget(btOk, 1, 4);
    filtro->setColumnStretch(5, 1);
    raiz->addLayout(filtro);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    modelo = new DataSetModel(this);
    modelo->setColumns(colunasFinalizadas());
    DBGrid1->setModel(modelo);
    ui::setupGrid(DBGrid1, lista);
    // The header does not emit sectionClicked unless its sections are clickable, and the sorting
    // depends on that signal.
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &T_frmTransfFinalizadas::DBGrid1TitleClick);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QHBoxLayout;
    lblTotalItens = new QLabel(this);
    lblTotalCustos = new QLabel(this);
    lblTotalVenda = new QLabel(this);
    // rotulos and legendas are matched by position: the caption at index i belongs to the label at
    // index i, and the loop bound must follow both.
    const std::pair<QLabel*, const char*> rotulos[] = {
        {lblTotalItens, "lblTotalItens"}, {lblTotalCustos, "lblTotalCustos"}, {lblTotalVenda, "lblTotalVenda"}};
    const QString legendas[] = {QStringLiteral("Total ítens :"), QStringLiteral("Total Custos :"),
                                QStringLiteral("Total Venda:")};
    for (int i = 0; i < 3; ++i) {
        rotulos[i].first->setObjectName(QLatin1String(rotulos[i].second));
        totais->addWidget(new QLabel(legendas[i], this));
        totais->addWidget(rotulos[i].first);
        totais->addSpacing(20);
    }
    totais->addStretch();
    btImp = botaoNomeado(this, "btImp", QStringLiteral("&Imprimir"));
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Sair"));
    totais->addWidget(btImp);
    totais->addWidget(BitBtn1);
    raiz->addLayout(totais);

    // Watched so that eventFilter can load the branches when the combo receives the focus.
    cboOrigem->installEventFilter(this);
    connect(btOk, &QPushButton::clicked, this, &T_frmTransfFinalizadas::btOkClick);
    connect(btImp, &QPushButton::clicked, this, &T_frmTransfFinalizadas::btImpClick);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 600);
}

void T_frmTransfFinalizadas::FormShow()
{
    DataSet f;
    ui::comErroMostrado([&] { f = tf::filial(transf_tela::con(), glb_filial); });
    cboOrigem->clear();
    // The code comes first because the queries take the branch from the first five characters:
    // "00001" and "Matriz" give "00001 Matriz", and left(5) returns "00001".
    cboOrigem->addItem(glb_filial + QLatin1Char(' ') + f.field(0, QStringLiteral("descricao")).asString());
    // The default period starts 30 days back: opened on 31 March, it runs from 1 March to 31
    // March.
    dtInicial->setDate(relogio::hoje().addDays(-30));
    dtFinal->setDate(relogio::hoje());
    btImp->setEnabled(false);
    lblTotalItens->setText(QStringLiteral("0"));
    lblTotalCustos->setText(Currency().format(u"#,##0.00"));
    lblTotalVenda->setText(Currency().format(u"#,##0.00"));
    // Comes after the combo is filled: receiving the focus can start cboOrigemEnter, which keeps
    // the branch it finds selected.
    cboOrigem->setFocus();
}

void T_frmTransfFinalizadas::cboOrigemEnter()
{
    // The code is remembered before the list is replaced. The text after it may differ between the
    // two lists, so the match below is made on the code alone.
    const QString atual = cboOrigem->currentText().left(5);
    QStringList l;
    ui::comErroMostrado([&] { l = tf::filiais(transf_tela::con()); });
    QStringList ja;
    for (int i = 0; i < cboOrigem->count(); ++i)
        ja << cboOrigem->itemText(i);
    // The same list is left as it is: the pick the mouse is making in it stays.
    if (ja == l)
        return;
    cboOrigem->clear();
    cboOrigem->addItems(l);
    // addItems would leave the first branch selected. Clearing the selection means that a branch
    // missing from the new list ends with none chosen, and btOkClick then asks for one.
    cboOrigem->setCurrentIndex(-1);
    for (int i = 0; i < l.size(); ++i)
        if (l[i].left(5) == atual)
            cboOrigem->setCurrentIndex(i);
}

bool T_frmTransfFinalizadas::eventFilter(QObject* watched, QEvent* event)
{
    // The list is refreshed before the combo handles the event, which is then passed on so that
    // the focus works as usual.
    if (watched == cboOrigem && event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event))
        cboOrigemEnter();
    return ui::Form::eventFilter(watched, event);
}

void T_frmTransfFinalizadas::btOkClick()
{
    if (cboOrigem->currentText().trimmed().isEmpty()) {
        mensagem = QStringLiteral("Selecione uma filial de origem !");
        transf_tela::aviso(mensagem, u'I');
        cboOrigem->setFocus();
        return;
    }
    // A new query starts without a chosen order, so both the order and the column mark of an
    // earlier header click are dropped.
    ordem_.clear();
    modelo->setColunaOrdenada(-1);
    consultar();
}

// Does not stop on an error: d stays empty, so the grid is emptied, the totals are taken from an
// empty set and printing is disabled. Old rows are therefore never left under new filters.
void T_frmTransfFinalizadas::consultar()
{
    DataSet d;
    ui::comErroMostrado([&] {
        d = tf::finalizadas(transf_tela::con(), cboOrigem->currentText().left(5), dtInicial->date(), dtFinal->date(),
                            ordem_);
    });
    lista = d;
    modelo->setDataSet(lista);
    // The totals come from the rows just loaded, not from a second query, so they agree with the
    // grid.
    const tf::TotaisFinalizadas t = tf::totaisFinalizadas(lista);
    btImp->setEnabled(!lista.isEmpty());
    lblTotalItens->setText(QString::number(t.itens));
    lblTotalCustos->setText(t.custo.format(u"#,##0.00"));
    lblTotalVenda->setText(t.venda.format(u"#,##0.00"));
    if (!lista.isEmpty())
        DBGrid1->selectRow(0);
}

void T_frmTransfFinalizadas::DBGrid1TitleClick(int coluna)
{
    // Guards the index into colunasFinalizadas; with no rows there is nothing to sort and no query
    // is made.
    if (coluna < 0 || coluna >= int(colunasFinalizadas().size()) || lista.isEmpty())
        return;
    ordem_ = colunasFinalizadas()[size_t(coluna)].field;
    // Sorting is done by the query, not in memory, so the rows are read again with the filters now
    // on screen and may differ from those shown before.
    consultar();
    modelo->setColunaOrdenada(coluna);
}

void T_frmTransfFinalizadas::btImpClick()
{
    if (lista.isEmpty()) {
        mensagem = QStringLiteral("Nenhum ítem na grade !");
        transf_tela::aviso(mensagem, u'E');
        return;
    }
    estoque::RelatorioFinalizadas d;
    if (!ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(transf_tela::con(), glb_filial); }))
        return;
    // The report gets the whole text, code and name, where the query takes the code alone.
    d.filial = cboOrigem->currentText();
    d.operador = glb_operador;
    d.agora = relogio::agora();
    d.inicio = dtInicial->date();
    d.fim = dtFinal->date();
    d.totalItens = lblTotalItens->text();
    // Worked out again from lista, the same rows that go into the report, so the printed totals
    // match the printed lines.
    d.totais = tf::totaisFinalizadas(lista);
    d.lista = lista;
    estoque::mostrarRelatorio(this, estoque::relatorioFinalizadas(d));
}

namespace estoque {

void abrirTransferenciasFinalizadas(QWidget* dono)
{
    // The form lives on the stack: it, its child widgets and the loaded list are destroyed when
    // this function returns.
    T_frmTransfFinalizadas f(dono);
    f.showModal();
}

} // namespace estoque
