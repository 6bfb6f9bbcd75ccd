/*
 * Builds and runs a dialog that lists issued invoices by filter, shows the items of one of them,
 * prints both, and changes accounting data or cancels a note. Filter fields go into a
 * FiltroNotasEmitidas, the query result goes into modeloNotas_, and the current row of that grid
 * drives the item list, the reports and the edits. Changes to notes and items pass through
 * liberarGerente, are written by functions of the notas namespace using the record's inc, and are
 * followed by a fresh read. The item grid depends on numeroItens_ and serieItens_, which
 * btMostraItensClick sets before relerItens uses them.
 */
#include "invoices/screens/T_frmRelNotasEmitidas.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "invoices/NotasEmitidas.h"
#include "invoices/screens/ImpressosNotas.h"
#include "platform/report/Report.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/ModalHook.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/TaxRules.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The note and item queries and all updates of this screen go through this one connection. The
// listing and item reads close it when they finish, and later calls simply use it again without an
// explicit open here.
Connection& conexaoEmitidas()
{
    return _dm6().ConnecDm6;
}

QPushButton* botaoEmitidas(const QString& legenda, const char* nome)
{
    auto* b = new QPushButton(legenda);
    b->setObjectName(QLatin1String(nome));
    // Inside a QDialog a push button is auto-default unless told otherwise, so Enter in a filter
    // field could trigger whichever button Qt picked.
    b->setAutoDefault(false);
    return b;
}

// The editavel flag decides whether the combo owns a line edit. Code that calls lineEdit() on the
// result needs an editable combo, because Qt returns null for the other kind.
QComboBox* comboEmitidas(const char* nome, bool editavel)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    return c;
}

// Both grids select one whole row at a time and refuse typing in cells. The handlers therefore
// work from a single current row, and data changes go through the panels and buttons rather than
// the cells.
QTableView* gradeEmitidas(const char* nome)
{
    auto* g = new QTableView;
    g->setObjectName(QLatin1String(nome));
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

// A rate typed as "1,65" or "1.65".
Currency taxaDigitada(const QLineEdit* e)
{
    // The comma becomes a point before conversion, so "1,65" and "1.65" give the same rate. A
    // field that is empty or holds just spaces counts as 0.
    QString t = e->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return Currency::fromString(t.isEmpty() ? QStringLiteral("0") : t);
}

// Returns a copy of the set in ascending order of one field, leaving the argument untouched. It
// sorts a list of row numbers first and copies the rows afterwards: values 30, 10, 20 give the
// order 1, 2, 0.
DataSet ordenadoPor(const DataSet& d, const QString& campo)
{
    std::vector<int> ordem(d.recordCount());
    for (int i = 0; i < d.recordCount(); ++i)
        ordem[i] = i;
    const int col = d.fieldIndex(campo);
    // An unknown field name is not an error: the set comes back in the order it had.
    if (col < 0)
        return d;
    // Numbers and dates by their value, texts by their letters.
    const FieldType tipo = d.fieldInfo(col).type;
    const bool numero = tipo == FieldType::Integer || tipo == FieldType::Decimal || tipo == FieldType::Float;
    const bool data = tipo == FieldType::Date || tipo == FieldType::DateTime;
    // The stable sort keeps rows with equal keys in their earlier order, so sorting by notafiscal
    // and then by serie leaves the numbers ordered within each series. The field type matters
    // here: 9 comes before 10 as a number, but "10" comes before "9" as text.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        if (numero)
            return d.field(a, campo).asFloat() < d.field(b, campo).asFloat();
        if (data)
            return d.field(a, campo).asDateTime() < d.field(b, campo).asDateTime();
        return d.field(a, campo).asString() < d.field(b, campo).asString();
    });
    // The new set takes the same field definitions and copies each column, including fields that
    // no grid column shows, such as inc. The update handlers still need those after a sort.
    DataSet r(d.fields());
    for (int i : ordem) {
        std::vector<QVariant> linha;
        for (int c = 0; c < d.fieldCount(); ++c)
            linha.push_back(d.value(i, c));
        r.appendRow(std::move(linha));
    }
    return r;
}

} // namespace

T_frmRelNotasEmitidas::T_frmRelNotasEmitidas(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_frmRelNotasEmitidas"));
    setWindowTitle(QStringLiteral("Listagem de notas fiscais emitidas"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("TOLV.net"), this));

    // Filters.
    auto* filtro = new QFrame;
    filtro->setObjectName(QStringLiteral("Filtragem"));
    auto* lf = new QGridLayout(filtro);
    txtDatai = new QDateEdit;
    txtDatai->setObjectName(QStringLiteral("txtDatai"));
    txtDataf = new QDateEdit;
    txtDataf->setObjectName(QStringLiteral("txtDataf"));
    // Both dates share one format and a popup calendar. Their values are set in FormShow, not
    // here.
    for (QDateEdit* d : {txtDatai, txtDataf}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    txtNumeroNf = ui::Form::campoNomeado(filtro, "txtNumeroNf", 12);
    // The pattern also accepts an empty text, which lets the user clear the field and leave the
    // number out. The validator belongs to the form and is freed with it.
    txtNumeroNf->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    txtDoc = ui::Form::campoNomeado(filtro, "txtDoc", 8);
    txtDoc->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    txtNome = ui::Form::campoNomeado(filtro, "txtNome", 30);
    ui::campoMaiusculo(txtNome);
    cboSituacaoNF = comboEmitidas("cboSituacaoNF", false);
    // The visible text of the chosen entry is what btProcurarClick puts in the filter, not its
    // index. Rewording an entry therefore changes the value that listarNotasEmitidas receives.
    cboSituacaoNF->addItems({QStringLiteral("Todas"), QStringLiteral("00 - Documento Regular"),
                             QStringLiteral("01 - Escrituração extemporânea de doc. regular"),
                             QStringLiteral("02 - Documento cancelado"),
                             QStringLiteral("03 - Escrituração extemporânea de doc. cancelado"),
                             QStringLiteral("04 - NF-e ou CT-e denegado"),
                             QStringLiteral("05 - NF-e ou CT-e numeração inutilizada"),
                             QStringLiteral("06 - Documento fiscal complementar"),
                             QStringLiteral("07 - Escrituração extemporânea de doc. complementar"),
                             QStringLiteral("08 - Doc. Fiscal emitido com base em Regime Especial ou Norma "
                                            "específica")});
    // This combo and cboSerie start with just an edit text and no entries. Their lists are read
    // from the database when they receive focus, so opening the screen does not wait for those two
    // queries.
    cboCfop = comboEmitidas("cboCfop", true);
    cboCfop->setEditText(QStringLiteral("Todos"));
    cboSerie = comboEmitidas("cboSerie", true);
    cboSerie->setEditText(QStringLiteral("Todas"));
    btProcurar = botaoEmitidas(QStringLiteral("&Filtrar"), "btProcurar");
    lf->addWidget(new QLabel(QStringLiteral("Data Inicial :")), 0, 0);
    lf->addWidget(txtDatai, 0, 1);
    lf->addWidget(new QLabel(QStringLiteral("Data Final :")), 0, 2);
    lf->addWidget(txtDataf, 0, 3);
    lf->addWidget(new QLabel(QStringLiteral("Número da N.F. :")), 0, 4);
    lf->addWidget(txtNumeroNf, 0, 5);
    lf->addWidget(new QLabel(QStringLiteral("Documento:")), 0, 6);
    lf->addWidget(txtDoc, 0, 7);
    lf->addWidget(new QLabel(QStringLiteral("Cliente :")), 1, 0);
    lf->addWidget(txtNome, 1, 1);
    lf->addWidget(new QLabel(QStringLiteral("Situação:")), 1, 2);
    lf->addWidget(cboSituacaoNF, 1, 3);
    lf->addWidget(new QLabel(QStringLiteral("CFOP:")), 1, 4);
    lf->addWidget(cboCfop, 1, 5);
    lf->addWidget(new QLabel(QStringLiteral("Série:")), 1, 6);
    lf->addWidget(cboSerie, 1, 7);
    lf->addWidget(btProcurar, 1, 8);
    raiz->addWidget(filtro);

    // Invoices.
    DBGrid1 = gradeEmitidas("DBGrid1");
    modeloNotas_ = new DataSetModel(this);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    const QString m = QStringLiteral("#,##0.00");
    // The order of these columns is repeated in the fallback list inside ordenar. A column that is
    // added, removed or moved here has to change there as well, or a header click could sort by
    // the wrong field.
    modeloNotas_->setColumns({{QStringLiteral("notafiscal"), QStringLiteral("Nr. N.F.")},
                              {QStringLiteral("serie"), QStringLiteral("serie")},
                              {QStringLiteral("situacaoNF"), QStringLiteral("Sit.NF")},
                              {QStringLiteral("basecalculo"), QStringLiteral("B.Cálculo"), m, dir},
                              {QStringLiteral("totalicms"), QStringLiteral("T.ICMS"), m, dir},
                              {QStringLiteral("documento"), QStringLiteral("Doc.")},
                              {QStringLiteral("data"), QStringLiteral("Emissão")},
                              {QStringLiteral("liquido"), QStringLiteral("Total Nota"), m, dir},
                              {QStringLiteral("operador"), QStringLiteral("Operador")},
                              {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                              {QStringLiteral("cliente"), QStringLiteral("Cliente")},
                              {QStringLiteral("codigofilial"), QStringLiteral("Filial")},
                              {QStringLiteral("obs"), QStringLiteral("Obs.")},
                              {QStringLiteral("chave_nfe"), QStringLiteral("Chave Acesso")}});
    DBGrid1->setModel(modeloNotas_);
    raiz->addWidget(DBGrid1, 2);
    auto* totais = new QHBoxLayout;
    lblNotasEmitidas = new QLabel;
    lblNotasEmitidas->setObjectName(QStringLiteral("lblNotasEmitidas"));
    txtTotalNotasEmitidas = ui::Form::campoNomeado(this, "txtTotalNotasEmitidas");
    txtTotalNotasEmitidas->setReadOnly(true);
    totais->addWidget(lblNotasEmitidas);
    totais->addStretch();
    totais->addWidget(new QLabel(QStringLiteral("Valor Total das notas emitidas :")));
    totais->addWidget(txtTotalNotasEmitidas);
    raiz->addLayout(totais);

    // Items.
    DBGrid2 = gradeEmitidas("DBGrid2");
    modeloItens_ = new DataSetModel(this);
    // The same rule holds for the items: this order matches the second fallback list in ordenar.
    modeloItens_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Cod.")},
                              {QStringLiteral("produto"), QStringLiteral("Produto")},
                              {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.000"), dir},
                              {QStringLiteral("unidade"), QStringLiteral("unidade")},
                              {QStringLiteral("preco"), QStringLiteral("Preço Unit"), m, dir},
                              {QStringLiteral("total"), QStringLiteral("Total"), m, dir},
                              {QStringLiteral("cfop"), QStringLiteral("CFOP")},
                              {QStringLiteral("icms"), QStringLiteral("icms")},
                              {QStringLiteral("tributacao"), QStringLiteral("tributacao")},
                              {QStringLiteral("codigofiscal"), QStringLiteral("codigofiscal")},
                              {QStringLiteral("codigobarras"), QStringLiteral("codigobarras")},
                              {QStringLiteral("ipi"), QStringLiteral("ipi")},
                              {QStringLiteral("embalagem"), QStringLiteral("embalagem")},
                              {QStringLiteral("grade"), QStringLiteral("grade")},
                              {QStringLiteral("romaneio"), QStringLiteral("romaneio")}});
    DBGrid2->setModel(modeloItens_);
    popItens = new QMenu(this);
    connect(popItens->addAction(QStringLiteral("Alterar CFOP/PIS/Cofins do Item")), &QAction::triggered, this,
            &T_frmRelNotasEmitidas::AlterarCFOP1Click);
    connect(popItens->addAction(QStringLiteral("Alterar todos conforme cabeçalho")), &QAction::triggered, this,
            &T_frmRelNotasEmitidas::Alterartodosconformecabealho1Click);
    // With this policy the grid emits customContextMenuRequested instead of handling the menu
    // itself. The position arrives in viewport coordinates, so the lambda maps it through the
    // viewport and not through the grid, whose header would shift the menu.
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popItens->popup(DBGrid2->viewport()->mapToGlobal(p)); });
    raiz->addWidget(DBGrid2, 1);
    lblItensNota = new QLabel;
    lblItensNota->setObjectName(QStringLiteral("lblItensNota"));
    raiz->addWidget(lblItensNota);
    // A click on a header sorts that grid through ordenar. The init captures g = g and mo = mo are
    // there because C++17 does not let a lambda capture structured bindings directly, and each
    // lambda needs its own copy of the pointers.
    for (auto [g, mo] : {std::pair{DBGrid1, modeloNotas_}, std::pair{DBGrid2, modeloItens_}})
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this,
                [this, g = g, mo = mo](int c) { ordenar(g, mo, c); });

    // The panels.
    pnlDados = new QFrame;
    pnlDados->setObjectName(QStringLiteral("pnlDados"));
    pnlDados->setFrameShape(QFrame::StyledPanel);
    auto* ld = new QFormLayout(pnlDados);
    ld->addRow(new QLabel(QStringLiteral("Alteração Dados")));
    txtCfopSaida = comboEmitidas("txtCfopSaida", false);
    cboExportar = comboEmitidas("cboExportar", false);
    cboExportar->addItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    ld->addRow(QStringLiteral("CFOP Saida:"), txtCfopSaida);
    ld->addRow(QStringLiteral("Exportar SEF:"), cboExportar);
    BitBtn1 = botaoEmitidas(QStringLiteral("&Cancelar"), "BitBtn1");
    btConfirmar = botaoEmitidas(QStringLiteral("&Confirmar"), "btConfirmar");
    auto* bd = new QHBoxLayout;
    bd->addWidget(BitBtn1);
    bd->addWidget(btConfirmar);
    ld->addRow(bd);
    // The panel stays hidden until SpAlterarClick has filled it from the current note. Confirming
    // or cancelling hides it again.
    pnlDados->setVisible(false);
    raiz->addWidget(pnlDados);

    pnlCFOPItem = new QFrame;
    pnlCFOPItem->setObjectName(QStringLiteral("pnlCFOPItem"));
    pnlCFOPItem->setFrameShape(QFrame::StyledPanel);
    auto* li = new QFormLayout(pnlCFOPItem);
    li->addRow(new QLabel(QStringLiteral("Alterar CFOP/PIS/Cofins do Item")));
    cboCFOPItem = comboEmitidas("cboCFOPItem", false);
    cboPIS = comboEmitidas("cboPIS", false);
    cboCOFINS = comboEmitidas("cboCOFINS", false);
    txtAliqPis = ui::Form::campoNomeado(pnlCFOPItem, "txtAliqPis");
    txtAliqCofins = ui::Form::campoNomeado(pnlCFOPItem, "txtAliqCofins");
    li->addRow(QStringLiteral("CFOP Saida:"), cboCFOPItem);
    li->addRow(QStringLiteral("CST PIS:"), cboPIS);
    li->addRow(QStringLiteral("Aliq. PIS %"), txtAliqPis);
    li->addRow(QStringLiteral("CST COFINS:"), cboCOFINS);
    li->addRow(QStringLiteral("Aliq. COFINS %"), txtAliqCofins);
    li->addRow(new QLabel(QStringLiteral("OBS: A alteração de valores influirá nas exportações fiscais")));
    BitBtn2 = botaoEmitidas(QStringLiteral("&Cancelar"), "BitBtn2");
    BitBtn3 = botaoEmitidas(QStringLiteral("&Confirmar"), "BitBtn3");
    auto* bi = new QHBoxLayout;
    bi->addWidget(BitBtn2);
    bi->addWidget(BitBtn3);
    li->addRow(bi);
    // Shown by AlterarCFOP1Click once the combos and rates hold the values of the current item.
    pnlCFOPItem->setVisible(false);
    raiz->addWidget(pnlCFOPItem);

    btMostraItens = botaoEmitidas(QStringLiteral("Mostrar ítens"), "btMostraItens");
    btImprimeEmitidas = botaoEmitidas(QStringLiteral("Imprimir Lista"), "btImprimeEmitidas");
    btImprimeItens = botaoEmitidas(QStringLiteral("Imprimir ítens da nota"), "btImprimeItens");
    SpAlterar = botaoEmitidas(QStringLiteral("Ajustar Dados Contabéis"), "SpAlterar");
    btcancelar = botaoEmitidas(QStringLiteral("Cancelar a NF"), "btcancelar");
    btSair = botaoEmitidas(QStringLiteral("&Sair"), "btSair");
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {btMostraItens, btImprimeEmitidas, btImprimeItens, SpAlterar, btcancelar, btSair})
        barra->addWidget(b);
    raiz->addLayout(barra);
    // Printing the items needs a loaded item list, so the button starts disabled.
    // btMostraItensClick enables it and each new filter run disables it again.
    btImprimeItens->setEnabled(false);

    connect(btProcurar, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btProcurarClick);
    connect(btMostraItens, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btMostraItensClick);
    connect(btImprimeEmitidas, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btImprimeEmitidasClick);
    connect(btImprimeItens, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btImprimeItensClick);
    connect(SpAlterar, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::SpAlterarClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btConfirmarClick);
    connect(btcancelar, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::btcancelarClick);
    connect(BitBtn3, &QPushButton::clicked, this, &T_frmRelNotasEmitidas::BitBtn3Click);
    // Both cancel buttons just hide their panel. Nothing has been written at that point, and the
    // fields are filled again from the record the next time the panel opens.
    connect(BitBtn1, &QPushButton::clicked, pnlDados, &QWidget::hide);
    connect(BitBtn2, &QPushButton::clicked, pnlCFOPItem, &QWidget::hide);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    // The PIS and COFINS lists depend on the CFOP, so a change of CFOP rebuilds them. The rebuild
    // discards the codes chosen so far, which is why the CFOP has to be picked first.
    connect(cboCFOPItem, &QComboBox::currentTextChanged, this, [this] { cboPISEnter(); });
    // In an editable combo the focus and the keys may reach the combo or its inner line edit, so
    // the filter is installed on both.
    for (QComboBox* c : {cboCfop, cboSerie}) {
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
    }
    // These two combos have no line edit, so one filter each is enough. For txtCfopSaida it serves
    // the F3 key; for cboCFOPItem it also reloads the list on focus.
    txtCfopSaida->installEventFilter(this);
    cboCFOPItem->installEventFilter(this);
    // Set last, once the widgets that eventFilter compares against exist. Until then eventFilter
    // passes events straight to the base class.
    construida_ = true;
}

// Reads the set straight from the grid's model, so it follows each filter run and each sort. A row
// number taken before such a change may point at a different note afterwards.
const DataSet& T_frmRelNotasEmitidas::notas() const
{
    return modeloNotas_->dataSet();
}

const DataSet& T_frmRelNotasEmitidas::itens() const
{
    return modeloItens_->dataSet();
}

// Gives the record number of the current note, or -1 when no row is current or the row lies beyond
// the loaded records. Callers have to test for a negative value before calling field().
int T_frmRelNotasEmitidas::linhaNota() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    return i.isValid() && i.row() < notas().recordCount() ? i.row() : -1;
}

int T_frmRelNotasEmitidas::linhaItem() const
{
    const QModelIndex i = DBGrid2->currentIndex();
    return i.isValid() && i.row() < itens().recordCount() ? i.row() : -1;
}

void T_frmRelNotasEmitidas::primeiraExibicao()
{
    FormShow();
}

// Sets both dates to today, so the first filter covers a single day. When MostraDoc is 1 the
// filter runs at once and the items of the first note are opened, so the caller has to set
// MostraDoc before the form is shown.
void T_frmRelNotasEmitidas::FormShow()
{
    conexaoEmitidas().close();
    txtDatai->setDate(relogio::hoje());
    txtDataf->setDate(relogio::hoje());
    txtDatai->setFocus();
    if (MostraDoc == 1) {
        btProcurarClick();
        // The test for an empty list avoids the "Nenhum documento selecionado" message that
        // btMostraItensClick would show on opening.
        if (!notas().isEmpty())
            btMostraItensClick();
    }
}

// Runs the filter and brings the whole screen in line with the result: list, selection, count,
// total and item area. The edit and cancel handlers also call it to show what they wrote, so it
// must work without a click on the button.
void T_frmRelNotasEmitidas::btProcurarClick()
{
    notas::FiltroNotasEmitidas f;
    f.inicio = txtDatai->date();
    f.fim = txtDataf->date();
    f.numero = txtNumeroNf->text();
    f.documento = txtDoc->text();
    f.cliente = txtNome->text();
    f.situacao = cboSituacaoNF->currentText();
    f.cfop = cboCfop->currentText();
    f.serie = cboSerie->currentText();
    // The branch comes from the global setting and has no field on the screen, so the list covers
    // the branch in use.
    f.filial = glb_filial;
    // The query runs before the first assignment. If it throws, neither model is touched and both
    // grids keep their earlier rows.
    ui::comErroMostrado([&] {
        modeloNotas_->setDataSet(notas::listarNotasEmitidas(conexaoEmitidas(), f));
        // A new result comes in the order of the query, so the mark of the last sorted column is
        // removed. The item set is emptied because it belonged to a note of the previous list.
        modeloNotas_->setColunaOrdenada(-1);
        modeloItens_->setDataSet(DataSet());
    });
    conexaoEmitidas().close();
    // Selecting the row also makes it current, which is what linhaNota reads. The other buttons
    // can therefore work right after a search.
    if (!notas().isEmpty())
        DBGrid1->selectRow(0);
    lblNotasEmitidas->setText(QStringLiteral("Qtd de N.F. emitidas  = ") + QString::number(notas().recordCount()));
    lblItensNota->setText(QStringLiteral("Qtd de ítens da N.F selecionada "));
    // An empty list shows a plain "0" and skips the sum; otherwise the total is shown with two
    // decimals.
    txtTotalNotasEmitidas->setText(notas().isEmpty() ? QStringLiteral("0")
                                                     : notas::valorTotalEmitidas(notas()).toString(2));
    btImprimeItens->setEnabled(false);
}

// Reads the items again for the note remembered in numeroItens_ and serieItens_, not for the
// current row of the upper grid. After an item is changed, the same note is reloaded even if the
// user has moved to another row meanwhile.
void T_frmRelNotasEmitidas::relerItens()
{
    ui::comErroMostrado([&] {
        modeloItens_->setDataSet(notas::itensNotaEmitida(conexaoEmitidas(), numeroItens_, serieItens_, glb_filial));
    });
    conexaoEmitidas().close();
}

void T_frmRelNotasEmitidas::btMostraItensClick()
{
    const int l = linhaNota();
    if (l < 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum documento selecionado !"), u'E', {mbOk});
        return;
    }
    // Number and series are stored together because the item query needs both, along with the
    // branch. They have to be set before relerItens is called.
    numeroItens_ = notas().field(l, QStringLiteral("notafiscal")).asString();
    serieItens_ = notas().field(l, QStringLiteral("serie")).asString();
    relerItens();
    // Makes the first item current so that the popup menu actions find a row through linhaItem. A
    // note without items leaves the grid without a selection.
    if (!itens().isEmpty())
        DBGrid2->selectRow(0);
    lblItensNota->setText(QStringLiteral("Qtd. de ítens da N.F ") + numeroItens_ + QStringLiteral(" = ") +
                          QString::number(itens().recordCount()) + QStringLiteral(" ítens"));
    btImprimeItens->setEnabled(true);
}

namespace {

// Collects the operator, the date and the branch's trade name for both reports. The name is read
// through _dm().ConnecDm, a different connection from the one used for the notes. If that read
// throws, fantasia keeps its initial value while the other two fields are already set.
notas::CabecalhoRelatorio cabecalhoEmitidas()
{
    notas::CabecalhoRelatorio c;
    c.operador = glb_operador;
    c.hoje = relogio::hoje();
    ui::comErroMostrado([&] {
        c.fantasia = _dm().ConnecDm
                         .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
    });
    return c;
}

report::PrintOptions opcoesImpressaoEmitidas()
{
    report::PrintOptions op;
    const LinhaParametros ecf = parametrosAtuais().ecf;
    // The parameter row may lack this column, so its presence is checked before the read. Without
    // it, usePrintManager keeps the default of PrintOptions.
    if (ecf.temColuna(QStringLiteral("usargerenciador")))
        op.usePrintManager = report::usaGerenciador(ecf.texto(QStringLiteral("usargerenciador")));
    return op;
}

} // namespace

// Prints the set that is already in the grid, without querying again. The report therefore follows
// the last filter that was run and the current sort order, not filter fields edited since then.
void T_frmRelNotasEmitidas::btImprimeEmitidasClick()
{
    T_frmMensagens::Mensagem(QStringLiteral("Relatório compatível com impressoras jato de tinta e laser."), u'I',
                             {mbOk});
    const notas::CabecalhoRelatorio cab = cabecalhoEmitidas();
    report::TextReport r(136, 110);
    notas::relatorioNotasEmitidas(r, notas(), cab);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoEmitidas(), r.title(), this);
}

// Builds the report from the current note row and the items already loaded in the lower grid. It
// runs no item query of its own, so the items must have been shown first.
void T_frmRelNotasEmitidas::btImprimeItensClick()
{
    const int l = linhaNota();
    if (l < 0)
        return;
    const notas::CabecalhoRelatorio cab = cabecalhoEmitidas();
    report::TextReport r(80, 66);
    notas::espelhoNotaEmitida(r, notas(), l, itens(), cab);
    report::PreviewWindow::preview(r.document(), opcoesImpressaoEmitidas(), r.title(), this);
}

// Asks for a manager's release and adds the number of the current note to the text, for example
// "Cancelar NFe 1234". The request must return true and glb_liberado must then hold "S". The
// global is read after the call because && evaluates from left to right.
bool T_frmRelNotasEmitidas::liberarGerente(const QString& texto)
{
    const int l = linhaNota();
    return acesso::pedirLiberacaoComTitulo(QStringLiteral("gerente"),
                                           texto + (l >= 0 ? notas().field(l, QStringLiteral("notafiscal")).asString()
                                                           : QString()),
                                           QStringLiteral("Função de gerente")) &&
           glb_liberado == QLatin1String("S");
}

// Prepares and opens the panel for the note's CFOP and its fiscal export flag. Nothing is written
// until btConfirmarClick.
void T_frmRelNotasEmitidas::SpAlterarClick()
{
    const int l = linhaNota();
    if (l < 0)
        return;
    txtCfopSaida->clear();
    ui::comErroMostrado([&] {
        const DataSet d = conexaoEmitidas().select(QStringLiteral("select codigo from nfoperacao order by codigo"));
        for (int i = 0; i < d.recordCount(); ++i)
            txtCfopSaida->addItem(d.field(i, QStringLiteral("codigo")).asString());
    });
    const QString cfop = notas().field(l, QStringLiteral("cfop")).asString();
    // In a combo that is not editable, setCurrentText selects an existing entry and ignores an
    // unknown text. A CFOP missing from nfoperacao is therefore added first; otherwise the panel
    // would show another code, and confirming would save it.
    if (txtCfopSaida->findText(cfop) < 0)
        txtCfopSaida->addItem(cfop);
    txtCfopSaida->setCurrentText(cfop);
    // Index 1 is "Não" and index 0 is "Sim". Only the value "N" selects "Não"; any other content,
    // including an empty field, shows as "Sim".
    cboExportar->setCurrentIndex(notas().field(l, QStringLiteral("exportarfiscal")).asString() == QLatin1String("N")
                                     ? 1
                                     : 0);
    pnlDados->setVisible(true);
    txtCfopSaida->setFocus();
}

// The row is checked before the manager is asked, so nobody is prompted when no note is selected.
void T_frmRelNotasEmitidas::btConfirmarClick()
{
    const int l = linhaNota();
    if (l < 0 || !liberarGerente(QStringLiteral("Alterar dados NFe ")))
        return;
    const qint64 inc = notas().field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] {
        // The first letter of the choice becomes the stored flag: "Sim" gives S and "Não" gives N.
        notas::alterarDadosContabeis(conexaoEmitidas(), inc, cboExportar->currentText().left(1) == QLatin1String("S")
                                                         ? QStringLiteral("S")
                                                         : QStringLiteral("N"),
                                     txtCfopSaida->currentText());
    });
    // Runs the filter again to show the stored values. This also empties the item grid and moves
    // the selection back to the first note.
    btProcurarClick();
    pnlDados->setVisible(false);
}

// Three conditions come before the write: a current note, the manager's release and a "Sim" to the
// question. The question depends on whether situacaoNF is "S", but both versions lead to the same
// call of cancelarNotaRegistro.
void T_frmRelNotasEmitidas::btcancelarClick()
{
    const int l = linhaNota();
    if (l < 0 || !liberarGerente(QStringLiteral("Cancelar NFe ")))
        return;
    const QString numero = notas().field(l, QStringLiteral("notafiscal")).asString();
    const QString pergunta = notas().field(l, QStringLiteral("situacaoNF")).asString() == QLatin1String("S")
                                 ? QStringLiteral("NF já cancelada, deseja incluir ?")
                                 : QStringLiteral("Cancelar a NF ?");
    mensagem = pergunta + numero;
    if (!T_frmMensagens::Mensagem(mensagem, u'Q', {mbSim, mbNao}))
        return;
    const qint64 inc = notas().field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] { notas::cancelarNotaRegistro(conexaoEmitidas(), inc); });
    btProcurarClick();
}

// Loads the current item into the edit panel. The order matters: first the CFOP list, then the
// item's CFOP, then the PIS and COFINS lists that depend on it, and last the item's own codes,
// because cboPISEnter clears whatever was chosen before.
void T_frmRelNotasEmitidas::AlterarCFOP1Click()
{
    const int l = linhaItem();
    if (l < 0)
        return;
    cboCFOPItemEnter();
    const QString cfop = itens().field(l, QStringLiteral("cfop")).asString();
    if (cboCFOPItem->findText(cfop) < 0)
        cboCFOPItem->addItem(cfop);
    cboCFOPItem->setCurrentText(cfop);
    // Called explicitly because setCurrentText emits no change signal when the CFOP is already the
    // current one, and the two lists would then stay as they were.
    cboPISEnter();
    // Compares the code together with the bar that follows it, so "01" matches an entry starting
    // with "01|" but not one starting with "011|". If nothing matches, the selection made when the
    // list was filled remains.
    auto escolher = [](QComboBox* c, const QString& codigo) {
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).startsWith(codigo + QLatin1Char('|')))
                c->setCurrentIndex(i);
    };
    escolher(cboPIS, itens().field(l, QStringLiteral("cstpis")).asString());
    escolher(cboCOFINS, itens().field(l, QStringLiteral("cstcofins")).asString());
    txtAliqPis->setText(itens().field(l, QStringLiteral("pis")).asCurrency().toString(2));
    txtAliqCofins->setText(itens().field(l, QStringLiteral("cofins")).asCurrency().toString(2));
    pnlCFOPItem->setVisible(true);
    cboCFOPItem->setFocus();
}

// Writes the CFOP, both CST codes and both rates to the current item. The CST combos pass their
// full entry text, not just the code before the bar, so alterarItemNota has to cope with that
// form.
void T_frmRelNotasEmitidas::BitBtn3Click()
{
    const int l = linhaItem();
    if (l < 0 || !liberarGerente(QStringLiteral("Alterar CFOP ITEM NFe ")))
        return;
    const qint64 inc = itens().field(l, QStringLiteral("inc")).asInteger();
    ui::comErroMostrado([&] {
        notas::alterarItemNota(conexaoEmitidas(), inc, cboCFOPItem->currentText(), cboPIS->currentText(),
                               cboCOFINS->currentText(), taxaDigitada(txtAliqPis), taxaDigitada(txtAliqCofins));
    });
    relerItens();
    // The reload replaces the item set, so the row is selected again by its number.
    DBGrid2->selectRow(l);
    pnlCFOPItem->setVisible(false);
}

// Applies the CFOP of the current note to the current item and to the items below it, in the order
// the grid shows. With five items and row 2 current, rows 2, 3 and 4 are changed and rows 0 and 1
// are left alone.
void T_frmRelNotasEmitidas::Alterartodosconformecabealho1Click()
{
    const int li = linhaItem();
    const int ln = linhaNota();
    if (li < 0 || ln < 0 || !liberarGerente(QStringLiteral("Alterar CFOP ITEM NFe ")))
        return;
    std::vector<qint64> incs;
    for (int i = li; i < itens().recordCount(); ++i)
        incs.push_back(itens().field(i, QStringLiteral("inc")).asInteger());
    const QString cfop = notas().field(ln, QStringLiteral("cfop")).asString();
    ui::comErroMostrado([&] { notas::alterarItensConformeCabecalho(conexaoEmitidas(), incs, cfop); });
    relerItens();
}

// Shows the note's remark in a read-only window. The dialog lives on the stack, and the layout
// makes the memo its child, so both are gone when the modal call returns. Without a current note
// nothing opens.
void T_frmRelNotasEmitidas::mostrarObservacao()
{
    const int l = linhaNota();
    if (l < 0)
        return;
    QDialog d(this, Qt::Tool);
    d.setWindowTitle(QStringLiteral("Oberservação da nota fiscal '") +
                     notas().field(l, QStringLiteral("notafiscal")).asString() + QLatin1Char('\''));
    d.resize(400, 200);
    auto* lay = new QVBoxLayout(&d);
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QStringLiteral("memoObs"));
    memo->setReadOnly(true);
    memo->setPlainText(notas().field(l, QStringLiteral("obs")).asString());
    lay->addWidget(memo);
    ui::execModal(d);
}

// Reloads the CFOP filter list each time the field is entered, so new codes appear without
// reopening the screen. Clearing an editable combo also clears its text, so the typed or chosen
// value is saved first and put back last.
void T_frmRelNotasEmitidas::cboCfopEnter()
{
    const QString atual = cboCfop->currentText();
    cboCfop->clear();
    cboCfop->addItem(QStringLiteral("Todos"));
    ui::comErroMostrado([&] {
        const DataSet d = conexaoEmitidas().select(QStringLiteral("SELECT codigo, descricao FROM nfoperacao order by codigo"));
        for (int i = 0; i < d.recordCount(); ++i)
            cboCfop->addItem(d.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                             d.field(i, QStringLiteral("descricao")).asString());
    });
    cboCfop->setEditText(atual);
}

// Works like cboCfopEnter, but lists just the series of the current branch. The whole entry text,
// with separator and description, becomes the filter value when an entry is chosen.
void T_frmRelNotasEmitidas::cboSerieEnter()
{
    const QString atual = cboSerie->currentText();
    cboSerie->clear();
    cboSerie->addItem(QStringLiteral("Todas"));
    ui::comErroMostrado([&] {
        const DataSet d = conexaoEmitidas().select(QStringLiteral("select serie, descricao from serienf where "
                                                          "codigofilial=:f order by serie"),
                                           {{QStringLiteral("f"), glb_filial}});
        for (int i = 0; i < d.recordCount(); ++i)
            cboSerie->addItem(d.field(i, QStringLiteral("serie")).asString() + QStringLiteral("  - ") +
                              d.field(i, QStringLiteral("descricao")).asString());
    });
    cboSerie->setEditText(atual);
}

void T_frmRelNotasEmitidas::cboCFOPItemEnter()
{
    const QString atual = cboCFOPItem->currentText();
    // Clearing and refilling would emit currentTextChanged and make cboPISEnter reset the PIS and
    // COFINS choices just because the field got the focus. Signals stay blocked until the method
    // returns.
    const QSignalBlocker b(cboCFOPItem);
    cboCFOPItem->clear();
    ui::comErroMostrado([&] {
        const DataSet d = conexaoEmitidas().select(QStringLiteral("select codigo from nfoperacao order by codigo"));
        for (int i = 0; i < d.recordCount(); ++i)
            cboCFOPItem->addItem(d.field(i, QStringLiteral("codigo")).asString());
    });
    // Restores the earlier code, adding it when the table no longer returns it. With no earlier
    // code, the first entry loaded stays selected.
    if (!atual.isEmpty()) {
        if (cboCFOPItem->findText(atual) < 0)
            cboCFOPItem->addItem(atual);
        cboCFOPItem->setCurrentText(atual);
    }
}

// Gives both combos the same list of codes, derived from the item's CFOP and the exit and entry
// tables. Earlier choices are lost, so callers that want a given code have to select it
// afterwards.
void T_frmRelNotasEmitidas::cboPISEnter()
{
    const QStringList codigos = notas::codigosPisCofinsPorCfop(
        cboCFOPItem->currentText(), tributos::listaCstPisSaida(), tributos::listaCstPisEntrada());
    for (QComboBox* c : {cboPIS, cboCOFINS}) {
        c->clear();
        c->addItems(codigos);
    }
}

void T_frmRelNotasEmitidas::ordenar(QTableView* g, DataSetModel* mo, int coluna)
{
    // The model normally supplies the field name through the header's user role. If it gives none,
    // the name comes from the position in the lists below: column 2 of the notes grid is
    // situacaoNF. A position outside the list yields an empty name instead of failing.
    const QString campo = mo->headerData(coluna, Qt::Horizontal, Qt::UserRole).toString();
    const QString nome = campo.isEmpty() ? (g == DBGrid1 ? QStringList{"notafiscal", "serie", "situacaoNF",
                                                                         "basecalculo", "totalicms", "documento",
                                                                         "data", "liquido", "operador", "cfop",
                                                                         "cliente", "codigofilial", "obs",
                                                                         "chave_nfe"}
                                                         : QStringList{"codigo", "produto", "quantidade", "unidade",
                                                                       "preco", "total", "cfop", "icms", "tributacao",
                                                                       "codigofiscal", "codigobarras", "ipi",
                                                                       "embalagem", "grade", "romaneio"})
                                                 .value(coluna)
                                           : campo;
    // Sorting is ascending each time, so a second click on the same header does not reverse it. It
    // works on the loaded rows without a query, and the count and total on screen stay valid.
    mo->setDataSet(ordenadoPor(mo->dataSet(), nome));
    mo->setColunaOrdenada(coluna);
}

void T_frmRelNotasEmitidas::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        mostrarObservacao();
        return;
    }
    ui::Form::keyPressEvent(e);
}

// Refreshes the combo lists on focus and makes F3 work inside the combos. A focus event is not
// consumed here: after the reload it goes on to the base class.
bool T_frmRelNotasEmitidas::eventFilter(QObject* watched, QEvent* event)
{
    if (!construida_)
        return ui::Form::eventFilter(watched, event);
    // Focus changes that focoEntreCampos does not accept cause no reload, which spares a query and
    // leaves the list as it is.
    if (event->type() == QEvent::FocusIn && ui::Form::focoEntreCampos(event)) {
        if (watched == cboCfop || watched == cboCfop->lineEdit())
            cboCfopEnter();
        else if (watched == cboSerie || watched == cboSerie->lineEdit())
            cboSerieEnter();
        else if (watched == cboCFOPItem)
            cboCFOPItemEnter();
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F3) {
        mostrarObservacao();
        // Returning true ends the key's journey here. Passed on, an F3 that the combo does not use
        // could reach keyPressEvent of the form and open the remark a second time.
        return true;
    }
    return ui::Form::eventFilter(watched, event);
}
