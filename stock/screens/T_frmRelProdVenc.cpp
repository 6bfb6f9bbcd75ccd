/*
 * Lists expired products by branch, supplier, period, batch and situation, lets the operator mark
 * rows, and settles the marked ones with the supplier. The list comes from BitBtn1Click into
 * lista_, while marks and substitutes are held through the database under the workstation's glb_ip
 * and read again after each change. Settling runs in a fixed order: mark rows, btdestinarClick
 * opens the panel, Button1Click prepares the substitutes, the code and quantity fields add more,
 * and btconfirmarClick concludes. The branch, the way chosen and the order number are read from
 * the screen at each step, so controls are locked where a change would mix two settlements.
 */
#include "stock/screens/T_frmRelProdVenc.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"
#include "stock/AcertoVencidos.h"
#include "stock/RelatorioBalanco.h"
#include "stock/Vencidos.h"
#include "stock/screens/ImpressaoVencidos.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Returns the data module's connection by reference. Callers fetch it at each use and don't keep
// it.
Connection& conAcerto()
{
    return _dm8().ConnecDm8;
}

// Shows a message with a single OK button, so there is no answer to handle. Questions go through
// T_frmMensagens::Pergunta instead.
void avisoAcerto(const QString& t, QChar tipo)
{
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Rounds to two decimals before formatting, so 3.456 becomes 3.46 and zero still shows as 0.00.
// The result also prefills txtAlterar, where BtOK parses it back to a Currency.
QString reais(Currency v)
{
    return v.rounded(2).format(u"##0.00");
}

} // namespace

// Builds the widgets and their connections. The combos stay empty and the dates untouched until
// primeiraExibicao, which reads the branches and suppliers.
T_frmRelProdVenc::T_frmRelProdVenc(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Acompanhamento de produtos vencidos"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Pendência do Fornecedor - Troca de Produtos"), this));
    auto* filtros = new QGridLayout;
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    // Must stay editable: primeiraExibicao and prepararPedido call setEditText with a bare branch
    // code, which matches no item text and has no effect on a combo without an edit field.
    cbofilial->setEditable(true);
    cboFornecedor = new QComboBox(this);
    cboFornecedor->setObjectName(QStringLiteral("cboFornecedor"));
    dtInicial = new QDateEdit(this);
    dtFinal = new QDateEdit(this);
    for (QDateEdit* d : {dtInicial, dtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    txtLote = campoNomeado(this, "txtLote", 15);
    filtros->addWidget(new QLabel(QStringLiteral("Filial:"), this), 0, 0);
    filtros->addWidget(cbofilial, 0, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Fornecedor:"), this), 0, 2);
    filtros->addWidget(cboFornecedor, 0, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Data Inicial :"), this), 1, 0);
    filtros->addWidget(dtInicial, 1, 1);
    filtros->addWidget(new QLabel(QStringLiteral("Data Final:"), this), 1, 2);
    filtros->addWidget(dtFinal, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Lote Nº:"), this), 2, 0);
    filtros->addWidget(txtLote, 2, 1);
    auto* situacao = new QGroupBox(QStringLiteral("Situação dos produtos do acompanhamento"), this);
    auto* ls = new QHBoxLayout(situacao);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), situacao);
    rbResolvidos = new QRadioButton(QStringLiteral("Resolvidos"), situacao);
    rbPendentes = new QRadioButton(QStringLiteral("Pendentes"), situacao);
    rbTodos->setChecked(true);
    for (QRadioButton* r : {rbTodos, rbResolvidos, rbPendentes})
        ls->addWidget(r);
    filtros->addWidget(situacao, 2, 2, 1, 2);
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Visualizar"));
    filtros->addWidget(BitBtn1, 0, 4);
    raiz->addLayout(filtros);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    const Qt::Alignment dir = Qt::AlignRight | Qt::AlignVCenter;
    // The marca column must stay first, because DBGrid1CellClick recognises it by column number 0
    // and not by name.
    modelo_->setColumns({{QStringLiteral("marca"), QStringLiteral("Marca")},
                         {QStringLiteral("encerrado"), QStringLiteral("Ok")},
                         {QStringLiteral("codigo"), QStringLiteral("Cod.")},
                         {QStringLiteral("produto"), QStringLiteral("Produto")},
                         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("custo"), QStringLiteral("Custo R$:"), QStringLiteral("##0.00"), dir},
                         {QStringLiteral("lote"), QStringLiteral("Lote")},
                         {QStringLiteral("datavencimento"), QStringLiteral("Vencimento")},
                         {QStringLiteral("dias"), QStringLiteral("Dias")},
                         {QStringLiteral("fornecedor"), QStringLiteral("fornecedor")},
                         {QStringLiteral("codigofilial"), QStringLiteral("codigofilial")},
                         {QStringLiteral("operador"), QStringLiteral("operador")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);
    raiz->addWidget(DBGrid1, 1);
    auto* totais = new QHBoxLayout;
    lblTotal = new QLabel(QStringLiteral("Total Custo R$: 0.00"), this);
    lblSelecionados = new QLabel(QStringLiteral("Selecionados R$: 0.00"), this);
    totais->addWidget(lblTotal);
    totais->addWidget(lblSelecionados);
    totais->addStretch();
    btdestinar = botaoNomeado(this, "btdestinar", QStringLiteral("&Destinar produtos vencidos"));
    btImprimir = botaoNomeado(this, "btImprimir", QStringLiteral("Im&primir"));
    // Hidden until a search succeeds, so imprimir has a list and a VerSituacao to print.
    btImprimir->setVisible(false);
    btFechar = botaoNomeado(this, "btFechar", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btdestinar, btImprimir, btFechar})
        totais->addWidget(b);
    raiz->addLayout(totais);

    pnlDestino = new QFrame(this);
    pnlDestino->setFrameShape(QFrame::Box);
    auto* ld = new QGridLayout(pnlDestino);
    ld->addWidget(new QLabel(QStringLiteral("Destino dos produtos vencidos"), pnlDestino), 0, 0, 1, 2);
    lblSelecionadosDestino = new QLabel(pnlDestino);
    ld->addWidget(lblSelecionadosDestino, 0, 2);
    auto* formas = new QGroupBox(QStringLiteral("Opções:"), pnlDestino);
    auto* lf = new QVBoxLayout(formas);
    const QString nomes[4] = {
        QStringLiteral("1 - Troca pelo mesmos produtos"), QStringLiteral("2 - Troca por outros produtos"),
        QStringLiteral("3 - Produtos vencidos (perdas)"), QStringLiteral("4 - Bonificação pelo fornecedor")};
    // The position in rbForma carries meaning: forma() returns the index plus one, which is the
    // number at the start of each caption. Reordering the captions would send a different way to
    // the settlement.
    for (int i = 0; i < 4; ++i) {
        rbForma[i] = new QRadioButton(nomes[i], formas);
        lf->addWidget(rbForma[i]);
    }
    rbForma[0]->setChecked(true);
    lf->addWidget(
        new QLabel(QStringLiteral("# A opção 1 - 2 são similares, podem acrescetar ou retirar ítens."), formas));
    Button1 = botaoNomeado(formas, "Button1", QStringLiteral("&Processar"));
    lf->addWidget(Button1);
    ld->addWidget(formas, 1, 0, 3, 1);
    grpSubstitutos = new QGroupBox(pnlDestino);
    auto* lsu = new QGridLayout(grpSubstitutos);
    txtcodigo = campoNomeado(grpSubstitutos, "txtcodigo", 13);
    lblDescricao = new QLabel(grpSubstitutos);
    txtqtd = valorNomeado(grpSubstitutos, "txtqtd");
    spalterar = botaoNomeado(grpSubstitutos, "spalterar", QStringLiteral("Alterar &Quantidade"));
    spexcluir = botaoNomeado(grpSubstitutos, "spexcluir", QStringLiteral("&Excluir item"));
    lsu->addWidget(new QLabel(QStringLiteral("Código:"), grpSubstitutos), 0, 0);
    lsu->addWidget(txtcodigo, 0, 1);
    lsu->addWidget(lblDescricao, 0, 2);
    lsu->addWidget(new QLabel(QStringLiteral("Qtd:"), grpSubstitutos), 1, 0);
    lsu->addWidget(txtqtd, 1, 1);
    lsu->addWidget(spalterar, 1, 2);
    lsu->addWidget(spexcluir, 1, 3);
    ld->addWidget(grpSubstitutos, 1, 1, 1, 2);
    gridSubstitutos = new QTableView(pnlDestino);
    gridSubstitutos->setObjectName(QStringLiteral("gridSubstitutos"));
    modeloSubstitutos_ = new DataSetModel(this);
    modeloSubstitutos_->setColumns(
        {{QStringLiteral("codigo"), QStringLiteral("Código")},
         {QStringLiteral("descricao"), QStringLiteral("Descrição")},
         {QStringLiteral("quantidade"), QStringLiteral("Qtd."), QStringLiteral("##0.00"), dir},
         {QStringLiteral("custo"), QStringLiteral("Custo R$"), QStringLiteral("##0.00"), dir},
         {QStringLiteral("pedidocompra"), QStringLiteral("Ped.Compra")},
         {QStringLiteral("tipo"), QStringLiteral("Tipo")}});
    gridSubstitutos->setModel(modeloSubstitutos_);
    ui::setupGrid(gridSubstitutos, substitutos_);
    gridSubstitutos->setMaximumHeight(120);
    ld->addWidget(gridSubstitutos, 2, 1, 1, 2);
    lblTotalSubstitutos = new QLabel(QStringLiteral("Total Custo R$: 0.00"), pnlDestino);
    ld->addWidget(lblTotalSubstitutos, 3, 1);
    memObs = new QPlainTextEdit(pnlDestino);
    memObs->setObjectName(QStringLiteral("memObs"));
    memObs->setFixedHeight(40);
    // Lets Tab move on to the buttons instead of typing a tab character into the remark.
    memObs->setTabChangesFocus(true);
    ld->addWidget(new QLabel(QStringLiteral("Observação: (Acordo do fornecedor):"), pnlDestino), 4, 0);
    ld->addWidget(memObs, 4, 1, 1, 2);
    btconfirmar = botaoNomeado(pnlDestino, "btconfirmar", QStringLiteral("&Concluir"));
    btcancela = botaoNomeado(pnlDestino, "btcancela", QStringLiteral("&Cancelar"));
    auto* bd = new QHBoxLayout;
    bd->addStretch();
    bd->addWidget(btconfirmar);
    bd->addWidget(btcancela);
    ld->addLayout(bd, 5, 0, 1, 3);
    // Stays hidden until btdestinarClick has found a marked value and a chosen supplier.
    pnlDestino->setVisible(false);
    raiz->addWidget(pnlDestino);

    pnlAlterar = new QFrame(this);
    pnlAlterar->setFrameShape(QFrame::Box);
    auto* lalt = new QHBoxLayout(pnlAlterar);
    lalt->addWidget(new QLabel(QStringLiteral("ALTERAÇÃO"), pnlAlterar));
    lblAlterar = new QLabel(pnlAlterar);
    txtAlterar = valorNomeado(pnlAlterar, "txtAlterar");
    BtOK = botaoNomeado(pnlAlterar, "BtOK", QStringLiteral("&OK"));
    Button2 = botaoNomeado(pnlAlterar, "Button2", QStringLiteral("&Cancela"));
    for (QWidget* w : std::initializer_list<QWidget*>{lblAlterar, txtAlterar, BtOK, Button2})
        lalt->addWidget(w);
    pnlAlterar->setVisible(false);
    raiz->addWidget(pnlAlterar);
    // These stay off until Button1Click has run, so nothing can be changed or concluded before the
    // substitutes are prepared.
    for (QWidget* w : std::initializer_list<QWidget*>{spalterar, spexcluir, btconfirmar})
        w->setEnabled(false);
    grpSubstitutos->setEnabled(false);

    // Both fields act when they lose focus. eventFilter sends the code field to txtcodigoExit and
    // the quantity field to txtqtdExit.
    txtcodigo->installEventFilter(this);
    txtqtd->installEventFilter(this);
    connect(BitBtn1, &QPushButton::clicked, this, &T_frmRelProdVenc::BitBtn1Click);
    connect(DBGrid1, &QTableView::clicked, this,
            [this](const QModelIndex& i) { DBGrid1CellClick(i.row(), i.column()); });
    connect(btdestinar, &QPushButton::clicked, this, &T_frmRelProdVenc::btdestinarClick);
    connect(Button1, &QPushButton::clicked, this, &T_frmRelProdVenc::Button1Click);
    connect(btconfirmar, &QPushButton::clicked, this, &T_frmRelProdVenc::btconfirmarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_frmRelProdVenc::imprimir);
    connect(btFechar, &QPushButton::clicked, this, &T_frmRelProdVenc::reject);
    // Undoes the lock that Button1Click puts on the way chosen and hides the panel. It touches no
    // data: the marks stay and the rows can be destined again.
    connect(btcancela, &QPushButton::clicked, this, [this] {
        btconfirmar->setEnabled(false);
        for (QRadioButton* r : rbForma)
            r->setEnabled(true);
        Button1->setEnabled(true);
        pnlDestino->setVisible(false);
    });
    connect(spalterar, &QPushButton::clicked, this, [this] {
        const QModelIndex i = gridSubstitutos->currentIndex();
        // With an empty grid there is no current index, and the row check keeps the field reads
        // below inside substitutos_.
        if (!i.isValid() || i.row() >= substitutos_.recordCount())
            return;
        lblAlterar->setText(substitutos_.field(i.row(), QStringLiteral("descricao")).asString());
        txtAlterar->setText(reais(substitutos_.field(i.row(), QStringLiteral("quantidade")).asCurrency()));
        pnlAlterar->setVisible(true);
        txtAlterar->setFocus();
    });
    connect(BtOK, &QPushButton::clicked, this, [this] {
        const Currency q = Currency::fromString(QStringView(txtAlterar->text()).trimmed());
        const QModelIndex i = gridSubstitutos->currentIndex();
        // A zero quantity is ignored and the panel stays open for another value. Removing an item
        // is the job of spexcluir.
        if (q == Currency() || !i.isValid() || i.row() >= substitutos_.recordCount())
            return;
        const QString codigo = substitutos_.field(i.row(), QStringLiteral("codigo")).asString();
        // The substitute is identified by workstation and product code, not by its grid row, so
        // the code is read before the list is reloaded.
        ui::comErroMostrado([&] { estoque::alterarQuantidadeSubstituto(conAcerto(), glb_ip, codigo, q); });
        carregarSubstitutos();
        pnlAlterar->setVisible(false);
    });
    connect(Button2, &QPushButton::clicked, this, [this] { pnlAlterar->setVisible(false); });
    connect(spexcluir, &QPushButton::clicked, this, [this] {
        const QModelIndex i = gridSubstitutos->currentIndex();
        if (!i.isValid() || i.row() >= substitutos_.recordCount())
            return;
        // Code and description are copied first because the question needs both and
        // carregarSubstitutos replaces substitutos_ afterwards.
        const QString codigo = substitutos_.field(i.row(), QStringLiteral("codigo")).asString();
        const QString descricao = substitutos_.field(i.row(), QStringLiteral("descricao")).asString();
        if (!T_frmMensagens::Pergunta(QStringLiteral("Excluir: ") + codigo + QStringLiteral("  ") + descricao +
                                      QStringLiteral(" ?")))
            return;
        ui::comErroMostrado([&] { estoque::excluirSubstituto(conAcerto(), glb_ip, codigo); });
        carregarSubstitutos();
    });
    resize(1000, 700);
}

// Has to stand a second run, since prepararPedido also calls it directly. The combos are filled
// only when empty, and a branch or period already set is kept.
void T_frmRelProdVenc::primeiraExibicao()
{
    DataSet filiais, fornecedores;
    ui::comErroMostrado([&] {
        filiais = conAcerto().select(QStringLiteral("select * from filiais order by codigofilial"));
        fornecedores = conAcerto().select(
            QStringLiteral("select empresa from fornecedores where situacao <> 'Excluído' order by empresa"));
    });
    // Taken before the combo is filled, because adding the first item to an empty combo makes it
    // current and overwrites the edit text. The saved text is put back after the loop.
    const QString filialAtual = cbofilial->currentText().isEmpty() ? glb_filial : cbofilial->currentText();
    if (cbofilial->count() == 0)
        for (int i = 0; i < filiais.recordCount(); ++i)
            cbofilial->addItem(filiais.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               filiais.field(i, QStringLiteral("descricao")).asString());
    cbofilial->setEditText(filialAtual);
    if (cboFornecedor->count() == 0) {
        cboFornecedor->addItem(QStringLiteral("Todos"));
        for (int i = 0; i < fornecedores.recordCount(); ++i)
            cboFornecedor->addItem(fornecedores.field(i, QStringLiteral("empresa")).asString());
    }
    // 01/01/2000 is the date a new QDateEdit starts with, so it counts as not yet set. Any other
    // valid start date, such as the one from prepararPedido, is left alone.
    if (!dtInicial->date().isValid() || dtInicial->date() == QDate(2000, 1, 1)) {
        const QDate hoje = glb_data.isValid() ? glb_data : relogio::agora().date();
        // The period runs one month either side of the working date: 15/03 gives 15/02 to 15/04.
        // addMonths falls back to the last day of a shorter month, so 31/03 starts at the end of
        // February.
        dtInicial->setDate(hoje.addMonths(-1));
        dtFinal->setDate(hoje.addMonths(1));
    }
    // Comes after the branch is set, because the marked total is read for filial().
    mostrarMarcado();
}

// Keeps the first five characters of "code description", so "00001 Matriz" gives "00001". It
// relies on branch codes being five characters long; a bare code passes unchanged.
QString T_frmRelProdVenc::filial() const
{
    return cbofilial->currentText().left(5);
}

// An empty or non-numeric Pedidocompra gives 0, which is what the settlement calls receive when
// the window was not opened from an order.
qint64 T_frmRelProdVenc::pedido() const
{
    return Pedidocompra.trimmed().toLongLong();
}

// Returns 1 to 4 from the checked button, so the third one, losses, gives 3. The buttons share one
// group box and exclude each other, and the first is checked at construction.
int T_frmRelProdVenc::forma() const
{
    for (int i = 0; i < 4; ++i)
        if (rbForma[i]->isChecked())
            return i + 1;
    return 1;
}

bool T_frmRelProdVenc::prepararPedido(const QString& fornecedor, const QString& filial, const QString& pedido)
{
    // Must run first: the supplier combo is not editable, so setCurrentText can only select a name
    // that is already among its items.
    primeiraExibicao();
    cboFornecedor->setCurrentText(fornecedor);
    cbofilial->setEditText(filial.left(5));
    // Works as an open lower limit. It also differs from the QDateEdit default, so a later
    // primeiraExibicao doesn't replace the period with the usual two months.
    dtInicial->setDate(QDate(1900, 1, 1));
    dtFinal->setDate(glb_data.isValid() ? glb_data : relogio::agora().date());
    rbPendentes->setChecked(true);
    BitBtn1Click();
    cboFornecedor->setEnabled(false);
    cbofilial->setEnabled(false);
    Pedidocompra = pedido;
    // A first row with a blank product code counts as no product. In a fresh window a failed
    // search leaves lista_ empty and gives false as well.
    return !lista_.isEmpty() && !lista_.field(0, QStringLiteral("codigo")).asString().isEmpty();
}

void T_frmRelProdVenc::BitBtn1Click()
{
    estoque::FiltroVencidos f;
    f.filial = filial();
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    f.fornecedor = cboFornecedor->currentText().isEmpty() ? QStringLiteral("Todos") : cboFornecedor->currentText();
    f.lote = txtLote->text();
    // Resolved gives 1, pending 2 and all 0. The same numbers choose the VerSituacao text below.
    f.situacao = rbResolvidos->isChecked() ? 1 : rbPendentes->isChecked() ? 2 : 0;
    DataSet d;
    Currency total;
    // Rows and total are read into locals, so if either query fails the previous list, total and
    // VerSituacao stay on screen together.
    if (!ui::comErroMostrado([&] {
            d = estoque::listarVencidos(conAcerto(), f);
            total = estoque::custoVencidos(conAcerto(), f);
        }))
        return;
    lista_ = d;
    modelo_->setDataSet(lista_);
    if (lista_.recordCount() > 0)
        DBGrid1->selectRow(0);
    lblTotal->setText(QStringLiteral("Total Custo R$: ") + total.rounded(2).format(u"#0.00"));
    btImprimir->setVisible(true);
    // Kept for the printout, so the report names the situation that was searched even if the radio
    // buttons are changed afterwards.
    VerSituacao = f.situacao == 1   ? QStringLiteral("Resolvidos")
                  : f.situacao == 2 ? QStringLiteral("Pendentes")
                                    : QStringLiteral("Todos");
}

// Asks the database for the value marked by this workstation in the selected branch. The list's
// period, supplier and batch filters play no part, so the figure can differ from what the visible
// rows add up to.
void T_frmRelProdVenc::mostrarMarcado()
{
    Currency v;
    ui::comErroMostrado([&] { v = estoque::custoMarcado(conAcerto(), filial(), glb_ip); });
    lblSelecionados->setText(QStringLiteral("Selecionados R$: ") + reais(v));
    lblSelecionadosDestino->setText(QStringLiteral("Selecionados R$: ") + reais(v));
}

void T_frmRelProdVenc::DBGrid1CellClick(int linha, int coluna)
{
    if (!acesso::temDireito(QStringLiteral("estcontrolevencidos"))) {
        avisoAcerto(QStringLiteral("Operador não tem permissão para controle de vencidos !"), u'C');
        return;
    }
    // Column 0 is marca, the only one that toggles. The row check guards the read of inc below.
    if (coluna != 0 || linha < 0 || linha >= lista_.recordCount())
        return;
    // inc identifies the item across the reload: BitBtn1Click replaces lista_, so the clicked row
    // number may point to another item afterwards.
    const qint64 inc = lista_.field(linha, QStringLiteral("inc")).asInteger();
    bool mudou = false;
    if (!ui::comErroMostrado([&] { mudou = estoque::alternarMarca(conAcerto(), inc, filial(), glb_ip); }))
        return;
    // alternarMarca reports whether the mark changed. If it didn't, the reload is skipped and the
    // grid keeps its position.
    if (!mudou)
        return;
    mostrarMarcado();
    BitBtn1Click();
    // BitBtn1Click selects the first row, so the clicked item is looked up and selected again. If
    // it is no longer listed, the first row stays selected.
    for (int i = 0; i < lista_.recordCount(); ++i)
        if (lista_.field(i, QStringLiteral("inc")).asInteger() == inc)
            DBGrid1->selectRow(i);
}

void T_frmRelProdVenc::btdestinarClick()
{
    Currency v;
    ui::comErroMostrado([&] { v = estoque::custoMarcado(conAcerto(), filial(), glb_ip); });
    // The test is on value, not on the number of marked rows, so marked items whose cost adds up
    // to zero are refused too.
    if (v == Currency()) {
        avisoAcerto(QStringLiteral("Nenhum produto marcado com valores !"), u'C');
        return;
    }
    if (cboFornecedor->currentText() == QLatin1String("Todos") || cboFornecedor->currentText().isEmpty()) {
        avisoAcerto(QStringLiteral("Escolha um fornecedor !"), u'I');
        return;
    }
    mostrarMarcado();
    pnlDestino->setVisible(true);
    pnlDestino->raise();
}

// Reloads this workstation's substitutes and their total after each change to them. A failed read
// of the list leaves the grid empty, since the locals are shown either way.
void T_frmRelProdVenc::carregarSubstitutos()
{
    DataSet d;
    Currency total;
    ui::comErroMostrado([&] {
        d = estoque::substitutos(conAcerto(), glb_ip);
        total = estoque::totalSubstitutos(conAcerto(), glb_ip);
    });
    substitutos_ = d;
    modeloSubstitutos_->setDataSet(substitutos_);
    if (substitutos_.recordCount() > 0)
        gridSubstitutos->selectRow(0);
    lblTotalSubstitutos->setText(QStringLiteral("Total Custo R$: ") + reais(total));
}

void T_frmRelProdVenc::Button1Click()
{
    for (QWidget* w : std::initializer_list<QWidget*>{spalterar, spexcluir, btconfirmar})
        w->setEnabled(true);
    // The way is frozen from here because forma() is read again when an item is added and when the
    // settlement is concluded. All those calls must see the same value.
    for (QRadioButton* r : rbForma)
        r->setEnabled(false);
    Button1->setEnabled(false);
    ui::comErroMostrado(
        [this] { estoque::processarSubstitutos(conAcerto(), sessaoAtual(), filial(), forma(), pedido()); });
    carregarSubstitutos();
    // Ways 1 and 2 are exchanges and accept changes to the items. For 3 and 4 the code, quantity,
    // change and delete controls go off again, leaving only btconfirmar enabled.
    const bool trocas = forma() <= 2;
    grpSubstitutos->setEnabled(trocas);
    spalterar->setEnabled(trocas);
    spexcluir->setEnabled(trocas);
    if (trocas)
        txtcodigo->setFocus();
}

bool T_frmRelProdVenc::eventFilter(QObject* watched, QEvent* event)
{
    // Qt has already moved the focus when FocusOut arrives, so focusWidget() is the control being
    // entered. Going to btcancela skips the handlers; otherwise cancelling could open the product
    // search or add an item.
    if (event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) &&
        QApplication::focusWidget() != btcancela) {
        if (watched == txtcodigo)
            txtcodigoExit();
        else if (watched == txtqtd)
            txtqtdExit();
    }
    return ui::Form::eventFilter(watched, event);
}

void T_frmRelProdVenc::txtcodigoExit()
{
    // Leaving the code blank opens the product search. If nothing is picked there, the field stays
    // blank and no lookup is made.
    if (txtcodigo->text().trimmed().isEmpty()) {
        std::optional<DataSet> p = produtos::servicos().escolherProduto(this, {});
        if (!p || p->isEmpty())
            return;
        txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    }
    // Works on a copy of the session, so the product is looked up in the selected branch and its
    // product table while the logged-in session stays as it is.
    Sessao s = sessaoAtual();
    s.filial = filial();
    s.tabelaProdutos = tabelaProdutosDaFilial(s.filial);
    DataSet p;
    if (!ui::comErroMostrado([&] { p = estoque::produtoVencido(conAcerto(), s, txtcodigo->text(), true); }))
        return;
    if (p.isEmpty()) {
        avisoAcerto(QStringLiteral("Código não encontrado !"), u'C');
        txtcodigo->clear();
        txtcodigo->setFocus();
        return;
    }
    // Held for txtqtdExit, which adds this product and not whatever text is in the code field. The
    // field then shows the code of the record found.
    produto_ = p;
    txtcodigo->setText(p.field(0, QStringLiteral("codigo")).asString());
    lblDescricao->setText(p.field(0, QStringLiteral("descricao")).asString());
}

void T_frmRelProdVenc::txtqtdExit()
{
    const Currency q = Currency::fromString(QStringView(txtqtd->text()).trimmed());
    // Nothing is added without a product looked up beforehand, or with a zero or negative
    // quantity.
    if (produto_.isEmpty() || q <= Currency())
        return;
    const QString codigo = produto_.field(0, QStringLiteral("codigo")).asString();
    ui::comErroMostrado(
        [&] { estoque::adicionarSubstituto(conAcerto(), sessaoAtual(), filial(), codigo, q, forma(), pedido()); });
    // Clearing the product and quantity stops the same item from being added again the next time
    // the quantity field loses focus.
    produto_ = DataSet();
    txtcodigo->clear();
    lblDescricao->clear();
    txtqtd->setText(QStringLiteral("0.00"));
    carregarSubstitutos();
}

// Concludes with the branch, way, order, supplier and remark as they stand on screen. The marked
// rows and substitutes are not passed along; the settlement gets only these values, the session
// and the connection.
void T_frmRelProdVenc::btconfirmarClick()
{
    if (!T_frmMensagens::Pergunta(QStringLiteral("Confirma destino dos produtos vencidos ?")))
        return;
    estoque::Acerto a;
    a.filial = filial();
    a.forma = forma();
    a.pedido = pedido();
    a.fornecedor = cboFornecedor->currentText();
    a.observacao = memObs->toPlainText();
    // On failure the panel, remark and substitutes stay as they are, so the operator can try
    // again.
    if (!ui::comErroMostrado([&] { estoque::concluirAcerto(conAcerto(), sessaoAtual(), a); }))
        return;
    Button1->setEnabled(true);
    // Prevents the settlement just concluded from being confirmed a second time.
    btconfirmar->setEnabled(false);
    grpSubstitutos->setEnabled(false);
    btdestinar->setEnabled(false);
    // The substitutes, the marked total and the main list are all read again, since each was
    // loaded before the settlement.
    carregarSubstitutos();
    mostrarMarcado();
    BitBtn1Click();
}

// Prints the rows of the last search from lista_ without querying them again. The heading name
// belongs to the logged-in branch, while d.filial is the branch chosen on screen. The window
// closes after the preview.
void T_frmRelProdVenc::imprimir()
{
    estoque::ImpressaoVencidos d;
    ui::comErroMostrado([&] { d.fantasia = estoque::fantasiaDaFilial(conAcerto(), glb_filial); });
    d.operador = glb_operador;
    d.filial = cbofilial->currentText();
    d.data = glb_data;
    d.agora = relogio::agora();
    d.inicio = dtInicial->date();
    d.fim = dtFinal->date();
    d.fornecedor = cboFornecedor->currentText();
    d.lote = txtLote->text();
    d.situacao = VerSituacao;
    d.rodapeTitulo = glb_titulo;
    d.rodapeVersao = glb_versao;
    d.itens = lista_;
    const report::TextReport r = estoque::imprimirAcompanhamentoVencidos(d);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Prévia de Impressão"), this);
    reject();
}

// The close button and the end of imprimir both come through here, so either way the marks are
// released for this workstation.
void T_frmRelProdVenc::reject()
{
    // The workstation's marks go with the window.
    ui::comErroMostrado([] { estoque::desmarcarEstacao(conAcerto(), glb_ip); });
    // Runs whether or not the unmarking worked, so a database error can't keep the window open.
    ui::Form::reject();
}
