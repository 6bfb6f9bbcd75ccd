/*
 * Filters, lists, totals and prints the fixed assets, and opens the form that enters or alters
 * one. Selecting runs the depreciation first, then reads totals and rows with one filter, then
 * refreshes the notice of maintenance due. The rows live in modelo_; lista() gives access to them,
 * and altering, deleting, sorting and printing all work on those rows by their grid position. The
 * filter combos are refilled from the database when they receive the focus. totais_ keeps the last
 * sums for the labels and the detailed printout.
 */
#include "payables/screens/T_frmimobilizados.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "payables/screens/T_frmImobCad.h"
#include "platform/db/Connection.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

// The grid's model: the title of the sorted column in bold white on black, and an icon in place of
// the observation's text.
class ModeloImobilizados : public DataSetModel {
public:
    using DataSetModel::DataSetModel;
    // Set by the constructor; until then -1 matches no real column.
    int colunaObs = -1;
    QIcon iconeObs;

    // Changes only the observation column: the cell shows no text, just the icon, and the full
    // text moves to the tooltip. The tooltip asks the base class for the display text, because
    // this override would answer with an empty one. Other columns and roles go to the base
    // unchanged.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (index.column() == colunaObs) {
            if (role == Qt::DisplayRole)
                return QString();
            if (role == Qt::DecorationRole)
                return iconeObs;
            if (role == Qt::ToolTipRole)
                return DataSetModel::data(index, Qt::DisplayRole);
        }
        return DataSetModel::data(index, role);
    }
};

namespace {

// These texts are both the items offered and the values filtro() compares with to recognise an
// unrestricted choice, so the two uses must stay identical. The feminine form serves the branches,
// the masculine one the groups and sub-groups.
const QString todasImob = QStringLiteral("Todas");
const QString todosImob = QStringLiteral("Todos");

Connection& conexaoImob()
{
    return _dm10().ConnecDm10;
}

// A QLabel has no clicked signal. The label only reacts if the constructor also installs the event
// filter on it, which handles the mouse release.
QLabel* rotuloClicavel(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

} // namespace

// Builds the form without reading the database. The combos hold at most their unrestricted item
// until FormShow or a focus change fills them.
T_frmimobilizados::T_frmimobilizados(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmimobilizados"));
    setWindowTitle(QStringLiteral("Controle do Patrimônio"));

    Label1 = new QLabel(this);
    Label1->setAutoFillBackground(true);
    Label1->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold; padding: 6px;"));

    CboFilial = new QComboBox(this);
    CboFilial->setObjectName(QStringLiteral("CboFilial"));
    CboFilial->setMinimumWidth(220);
    Cbogrupo = new QComboBox(this);
    Cbogrupo->setObjectName(QStringLiteral("Cbogrupo"));
    Cbogrupo->addItem(todosImob);
    Cbogrupo->setMinimumWidth(180);
    Cbosubgrupo = new QComboBox(this);
    Cbosubgrupo->setObjectName(QStringLiteral("Cbosubgrupo"));
    Cbosubgrupo->addItem(todosImob);
    Cbosubgrupo->setMinimumWidth(180);
    // The early start date leaves the period open at the beginning by default; the end date is set
    // to today in FormShow.
    DataIni = new QDateEdit(QDate(1900, 1, 1), this);
    DataIni->setObjectName(QStringLiteral("DataIni"));
    DataIni->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DataFin = new QDateEdit(this);
    DataFin->setObjectName(QStringLiteral("DataFin"));
    DataFin->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    txtnumero = new QLineEdit(this);
    txtnumero->setObjectName(QStringLiteral("txtnumero"));
    txtnumero->setMaxLength(10);
    ComboBox1 = new QComboBox(this);
    ComboBox1->addItems({todasImob, QStringLiteral("Ativo"), QStringLiteral("Extraviado"), QStringLiteral("Vendido")});
    ComboBox1->hide();
    btseleciona = new QPushButton(QStringLiteral("&Seleciona"), this);
    btseleciona->setObjectName(QStringLiteral("btseleciona"));
    lblmostrar = rotuloClicavel(QStringLiteral("<u>Mostrar manutenções</u>"), this);
    lblman = rotuloClicavel(QString(), this);
    lblman->setMinimumWidth(200);
    lblaquisicao = new QLabel(QStringLiteral("0.00"), this);
    lbldepreciacao = new QLabel(QStringLiteral("0.00"), this);
    lblcorrigido = new QLabel(QStringLiteral("0.00"), this);

    auto* filtros = new QGridLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    filtros->addWidget(CboFilial, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Grupo:"), this), 0, 2);
    filtros->addWidget(Cbogrupo, 0, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Sub-Grupo:"), this), 0, 4);
    filtros->addWidget(Cbosubgrupo, 0, 5);
    filtros->addWidget(new QLabel(QStringLiteral("Período cadastro:"), this), 1, 0);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DataIni);
    periodo->addWidget(DataFin);
    filtros->addLayout(periodo, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Número:"), this), 1, 2);
    filtros->addWidget(txtnumero, 1, 3);
    filtros->addWidget(btseleciona, 1, 5);
    filtros->addWidget(lblmostrar, 0, 6);
    filtros->addWidget(lblman, 1, 6, 2, 1);

    auto* totaisLayout = new QHBoxLayout;
    totaisLayout->addWidget(new QLabel(QStringLiteral("Valor de Aquisição R$:"), this));
    totaisLayout->addWidget(lblaquisicao);
    totaisLayout->addSpacing(20);
    totaisLayout->addWidget(new QLabel(QStringLiteral("Depreciação Acumulada R$:"), this));
    totaisLayout->addWidget(lbldepreciacao);
    totaisLayout->addSpacing(20);
    totaisLayout->addWidget(new QLabel(QStringLiteral("Valor Ativos Corrigidos R$:"), this));
    totaisLayout->addWidget(lblcorrigido);
    totaisLayout->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setToolTip(QStringLiteral("Clique no título para ordenar"));
    modelo_ = new ModeloImobilizados(this);
    const auto direita = Qt::AlignRight | Qt::AlignVCenter;
    // The order matters in two other places: colunaObs is a position in this list, and
    // DBGrid1TitleClick uses the clicked position as an index into imobilizado::colunasGrade().
    // Adding or moving a column means adjusting both.
    modelo_->setColumns(
        {{QStringLiteral("numero"), QStringLiteral("Número"), {}},
         {QStringLiteral("descricao"), QStringLiteral("Descrição"), {}},
         {QStringLiteral("grupo"), QStringLiteral("Grupo"), {}},
         {QStringLiteral("situacao"), QStringLiteral("Situação"), {}},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), direita},
         {QStringLiteral("valor"), QStringLiteral("Valor R$:"), QStringLiteral("##0.00"), direita},
         {QStringLiteral("depreciacaototal"), QStringLiteral("Dep.Acum R$:"), QStringLiteral("##0.00"), direita},
         {QStringLiteral("obs"), QStringLiteral("Obs.:"), {}},
         {QStringLiteral("taxadepreciacaoano"), QStringLiteral("(%) Dep. A.A"), QStringLiteral("##0.00"), direita},
         {QStringLiteral("operadorcadastro"), QStringLiteral("Oper.Cad"), {}},
         {QStringLiteral("operadortransferencia"), QStringLiteral("Oper.Sit"), {}}});
    // Counted from zero: numero is 0, descricao 1, and so on up to depreciacaototal at 6 and obs
    // at 7. The narrow width set below belongs to the same column.
    modelo_->colunaObs = 7;
    modelo_->iconeObs = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1);
    DBGrid1->setColumnWidth(1, 260);
    DBGrid1->setColumnWidth(7, 40);
    DBGrid1->installEventFilter(this);

    btinserir = new QPushButton(QStringLiteral("&Inserir"), this);
    btalterar = new QPushButton(QStringLiteral("&Alterar"), this);
    btexcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    bt_imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    btSair = new QPushButton(QStringLiteral("&Sair"), this);
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btinserir, btalterar, btexcluir, bt_imprimir})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btSair);

    auto* l = new QVBoxLayout(this);
    l->addWidget(Label1);
    l->addLayout(filtros);
    l->addLayout(totaisLayout);
    l->addWidget(DBGrid1, 1);
    l->addLayout(botoes);

    connect(btseleciona, &QPushButton::clicked, this, &T_frmimobilizados::btselecionaClick);
    connect(btinserir, &QPushButton::clicked, this, &T_frmimobilizados::btinserirClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmimobilizados::btalterarClick);
    connect(btexcluir, &QPushButton::clicked, this, &T_frmimobilizados::btexcluirClick);
    connect(bt_imprimir, &QPushButton::clicked, this, &T_frmimobilizados::bt_imprimirClick);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmimobilizados::DBGrid1TitleClick);
    connect(DBGrid1, &QTableView::clicked, this, [this] { VerObservacao(); });
    connect(Cbogrupo, &QComboBox::activated, this, [this] { Cbosubgrupo->setCurrentIndex(0); });
    // The combos are watched for the focus that refills them, the labels for the mouse release
    // that stands in for a click.
    for (QWidget* w : std::initializer_list<QWidget*>{CboFilial, Cbogrupo, Cbosubgrupo, lblmostrar, lblman})
        w->installEventFilter(this);
    resize(1100, 620);
}

void T_frmimobilizados::primeiraExibicao()
{
    FormShow();
}

// Offers just the session's branch at first, which becomes the current item; the full list is read
// when the combo receives the focus.
void T_frmimobilizados::FormShow()
{
    Label1->setText(QStringLiteral("Controle do Patrimônio"));
    DataFin->setDate(relogio::hoje());
    ui::comErroMostrado([&] {
        CboFilial->clear();
        CboFilial->addItem(imobilizado::itemFilial(conexaoImob(), glb_filial));
        // The right governs selecting as well as inserting, altering and deleting; printing and
        // leaving stay enabled without it.
        const bool pode = acesso::temDireito(QStringLiteral("outpatrimonio"));
        for (QPushButton* b : {btalterar, btinserir, btexcluir, btseleciona})
            b->setEnabled(pode);
    });
}

// Routes three kinds of event: focus entering a combo refills it, a mouse release on a label asks
// for the maintenance notice, and F3 in the grid opens the observation. Only F3 is consumed; the
// others continue to the base class. The cast to QKeyEvent is valid because the type is tested
// first.
bool T_frmimobilizados::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == CboFilial)
            CboFilialEnter();
        else if (watched == Cbogrupo)
            CbogrupoEnter();
        else if (watched == Cbosubgrupo)
            CbosubgrupoEnter();
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == lblmostrar)
            lblmostrarClick();
        else if (watched == lblman)
            lblmanClick();
    } else if (event->type() == QEvent::KeyPress && watched == DBGrid1 &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        VerObservacao();
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}

// Refills the branches without losing the choice: the text is saved before clear() and looked up
// afterwards. If it is found at position 3, that item is current again; if it is gone, findText
// gives -1 and item 0, Todas, takes over.
void T_frmimobilizados::CboFilialEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = CboFilial->currentText();
        CboFilial->clear();
        CboFilial->addItem(todasImob);
        CboFilial->addItems(imobilizado::itensFiliais(conexaoImob()));
        const int i = CboFilial->findText(atual);
        CboFilial->setCurrentIndex(i < 0 ? 0 : i);
    });
}

void T_frmimobilizados::CbogrupoEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = Cbogrupo->currentText();
        Cbogrupo->clear();
        Cbogrupo->addItem(todosImob);
        Cbogrupo->addItems(imobilizado::descricoes(imobilizado::grupos(conexaoImob())));
        const int i = Cbogrupo->findText(atual);
        Cbogrupo->setCurrentIndex(i < 0 ? 0 : i);
    });
}

void T_frmimobilizados::CbosubgrupoEnter()
{
    ui::comErroMostrado([&] {
        const QString atual = Cbosubgrupo->currentText();
        Cbosubgrupo->clear();
        // "Todos" stays offered, so that a chosen sub-group can be undone.
        Cbosubgrupo->addItem(todosImob);
        // The list depends on the group chosen at this moment, which is why it is read on every
        // entry and not kept.
        Cbosubgrupo->addItems(imobilizado::descricoes(imobilizado::subgrupos(conexaoImob(), Cbogrupo->currentText())));
        const int i = Cbosubgrupo->findText(atual);
        Cbosubgrupo->setCurrentIndex(i < 0 ? 0 : i);
    });
}

// Translates the screen into the filter shared by the totals, the list and the maintenance notice.
// The unrestricted items become empty strings. For a branch, the first five characters of the item
// are used, so its items must begin with the code. Testing for Todas first is essential: that word
// has exactly five letters, and left(5) would pass it on as if it were a code.
imobilizado::Filtro T_frmimobilizados::filtro() const
{
    imobilizado::Filtro f;
    f.filial = CboFilial->currentText() == todasImob ? QString() : CboFilial->currentText().left(5);
    f.grupo = Cbogrupo->currentText() == todosImob ? QString() : Cbogrupo->currentText();
    f.subgrupo = Cbosubgrupo->currentText() == todosImob ? QString() : Cbosubgrupo->currentText();
    f.inicio = DataIni->date();
    f.fim = DataFin->date();
    f.numero = txtnumero->text().trimmed();
    return f;
}

// The rows on screen, taken from the model. No second list is kept, so after a setDataSet the next
// call already gives the new rows.
const DataSet& T_frmimobilizados::lista() const
{
    return modelo_->dataSet();
}

void T_frmimobilizados::mostrarTotais()
{
    lblaquisicao->setText(totais_.aquisicao.format(u"##0.00"));
    lbldepreciacao->setText(totais_.depreciacao.format(u"##0.00"));
    lblcorrigido->setText(totais_.corrigido.format(u"##0.00"));
}

// One filter object is taken once and used for both queries, so the totals and the rows cover the
// same selection.
void T_frmimobilizados::carregarLista()
{
    ui::comErroMostrado([&] {
        const imobilizado::Filtro f = filtro();
        totais_ = imobilizado::totais(conexaoImob(), f);
        mostrarTotais();
        modelo_->setDataSet(imobilizado::listar(conexaoImob(), f));
        // The new rows come in the order listar gives, so the mark of an earlier sort is removed;
        // repainting the header makes its title plain again.
        modelo_->setColunaOrdenada(-1);
        DBGrid1->horizontalHeader()->viewport()->update();
        if (!lista().isEmpty())
            selecionar(0);
    });
}

// The depreciation must come before the load, because the rows and totals should show the values
// it has just computed. The notice is refreshed without printing.
void T_frmimobilizados::btselecionaClick()
{
    // A failed depreciation leaves the earlier values and loads no new list.
    if (!ui::comErroMostrado([&] { imobilizado::depreciar(conexaoImob()); }))
        return;
    carregarLista();
    avisoManutencao(false);
    DBGrid1->setFocus();
}

// Counts the maintenance due for the chosen branch, ignoring the other filters, and shows the text
// beside them. With imprimir set, the listing is previewed too, unless nothing is due.
void T_frmimobilizados::avisoManutencao(bool imprimir)
{
    DataSet devidas;
    if (!ui::comErroMostrado([&] { devidas = imobilizado::manutencoesPrevistas(conexaoImob(), filtro().filial); }))
        return;
    mensagem = imobilizado::textoAviso(devidas.recordCount());
    // Works on a copy, so mensagem keeps its carriage returns while the label gets the line feeds
    // it needs to break lines.
    lblman->setText(QString(mensagem).replace(u'\r', u'\n'));
    if (imprimir && !devidas.isEmpty())
        ui::comErroMostrado([&] { visualizar(imobilizado::listagemManutencao(devidas, cabecalho())); });
}

void T_frmimobilizados::lblmostrarClick()
{
    avisoManutencao(true);
}

void T_frmimobilizados::lblmanClick()
{
    avisoManutencao(true);
}

// The row that altering and deleting act on, or -1 when the grid has no current cell or the cell
// lies past the last record.
int T_frmimobilizados::linhaAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < lista().recordCount() ? i.row() : -1;
}

// Rows out of range are ignored. Column 0 becomes current, so F3 shows nothing until the user
// moves to the observation column.
void T_frmimobilizados::selecionar(int linha)
{
    if (linha >= 0 && linha < lista().recordCount())
        DBGrid1->setCurrentIndex(modelo_->index(linha, 0));
}

// The whole selection runs again after the dialog, whatever its result, including the
// depreciation. The focus is put on btseleciona first and stays there if the depreciation fails;
// otherwise it ends in the grid.
void T_frmimobilizados::btinserirClick()
{
    T_frmImobCad f(this);
    f.novo();
    f.showModal();
    btseleciona->setFocus();
    btselecionaClick();
}

// The dialog starts from the row as loaded in the list. The list is reloaded only if the dialog
// was accepted, and without a new depreciation.
void T_frmimobilizados::btalterarClick()
{
    const int i = linhaAtual();
    if (i < 0)
        return;
    T_frmImobCad f(this);
    f.alterar(imobilizado::deLinha(lista(), i));
    if (f.showModal() == QDialog::Accepted)
        carregarLista();
}

// No question is asked without a current row. The list is read again even after a failed deletion.
void T_frmimobilizados::btexcluirClick()
{
    const int i = linhaAtual();
    if (i < 0 || !T_frmMensagens::Mensagem(QStringLiteral("Excluir ? "), u'Q', {mbSim, mbNao}))
        return;
    ui::comErroMostrado(
        [&] { imobilizado::excluir(conexaoImob(), lista().field(i, QStringLiteral("inc")).asInteger()); });
    carregarLista();
}

// Either answer leads to a preview: yes gives the detailed listing, anything else the short one.
void T_frmimobilizados::bt_imprimirClick()
{
    if (T_frmMensagens::Mensagem(QStringLiteral("Imprimir Detalhado ?"), u'Q', {mbSim, mbNao}))
        ImprimirDetalhado();
    else
        ImprimirResumido();
}

// Reads the trade name of the session's branch from the database, so it may throw. Callers keep it
// inside comErroMostrado, as the three print paths here do.
imobilizado::CabecalhoImpressao T_frmimobilizados::cabecalho() const
{
    imobilizado::CabecalhoImpressao c;
    c.fantasia = imobilizado::fantasiaFilial(conexaoImob(), glb_filial);
    c.operador = glb_operador;
    c.filial = CboFilial->currentText();
    c.data = glb_data;
    c.hora = relogio::agora().time();
    return c;
}

// Common end of the three printouts: the finished report is previewed with this station's print
// options.
void T_frmimobilizados::visualizar(const report::TextReport& r)
{
    const report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
}

// Prints the rows loaded last, in their present order, with the totals read for them; it does not
// query the assets again.
void T_frmimobilizados::ImprimirDetalhado()
{
    ui::comErroMostrado([&] { visualizar(imobilizado::listaDetalhada(lista(), totais_, cabecalho())); });
}

// Uses the same rows as the detailed listing but is given no totals.
void T_frmimobilizados::ImprimirResumido()
{
    ui::comErroMostrado([&] { visualizar(imobilizado::listaResumida(lista(), cabecalho())); });
}

// Sorts the loaded rows by the clicked column without a new query; the totals do not depend on the
// order. A click on title 5 sorts by cols.at(5), and positions outside the list are ignored.
void T_frmimobilizados::DBGrid1TitleClick(int coluna)
{
    const QStringList& cols = imobilizado::colunasGrade();
    if (coluna < 0 || coluna >= cols.size())
        return;
    // lista() is read-only, so a copy is sorted and then moved into the model in place of the old
    // rows. Row 0 becomes current, whichever asset was current before.
    DataSet d = lista();
    imobilizado::ordenar(d, cols.at(coluna));
    modelo_->setDataSet(std::move(d));
    modelo_->setColunaOrdenada(coluna);
    DBGrid1->horizontalHeader()->viewport()->update();
    if (!lista().isEmpty())
        selecionar(0);
}

// Called for a click on any cell and for F3, so it first checks that the current cell is in the
// observation column and on a real row.
void T_frmimobilizados::VerObservacao()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.column() != modelo_->colunaObs || i.row() >= lista().recordCount())
        return;
    // The window lives on the stack and showModal() holds this method until it closes; the memo
    // and the layout are its children and go with it.
    ui::Form janela(this);
    janela.setWindowFlag(Qt::Tool);
    janela.setWindowTitle(QStringLiteral("Visualizando Observação"));
    janela.resize(240, 120);
    janela.move(QCursor::pos());
    auto* memo = new QPlainTextEdit(lista().field(i.row(), QStringLiteral("obs")).asString(), &janela);
    memo->setObjectName(QStringLiteral("memo"));
    // The text is for viewing only; nothing is written back to the list.
    memo->setReadOnly(true);
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(memo);
    janela.showModal();
}
