/*
 * Collects the filters of a purchase suggestion, runs the query and lists the result in a second,
 * modal form. T_FrmSugestao::BitBtn3Click checks the two day counts, builds a sugestao::Filtro,
 * queries, and stores rows and filter in sugestao::ultimoResultado and sugestao::ultimoFiltro.
 * T_Frmsugestao2 gets the rows by argument but reads the filter from ultimoFiltro, so that must be
 * stored before the form is constructed. There, filtrar derives mostradas_ from resultado_, and
 * the grid, the double-click and the printout all work on mostradas_. The code picked by
 * double-click travels back through codigoEscolhido.
 */
#include "purchasing/screens/T_FrmSugestao.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/EncherLista.h"
#include "platform/ui/ConferenciaCampos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/SaidaDoCampo.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ListasFiltro.h"
#include "products/Servicos.h"
#include "purchasing/Sugestao.h"
#include "purchasing/screens/ImpressaoCompras.h"
#include "purchasing/screens/ListasCompras.h"
#include "purchasing/screens/MenuCompras.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& cx()
{
    return _dm5().ConnecDm5;
}

// Builds an editable combo: the user may type a value that is not listed, and NoInsert keeps Enter
// from adding that text to the list. The filters read currentText, so typed and picked values are
// treated alike.
QComboBox* lista(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QLatin1String(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    ui::campoMaiusculo(c->lineEdit());
    return c;
}

QLineEdit* caixa(QWidget* pai, const char* nome, const QString& texto = QString())
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QLatin1String(nome));
    return e;
}

// Flattens one field of a result into a list, one entry per record in the query's order; a result
// with no records gives an empty list.
QStringList coluna(const DataSet& d, const char* campo)
{
    QStringList l;
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QLatin1String(campo)).asString();
    return l;
}

// Auto-default is switched off because a push button in a dialog otherwise reacts to Enter pressed
// in another field, which here could start the query or close the form.
QPushButton* botao(const QString& t, const char* nome, QWidget* pai)
{
    auto* b = new QPushButton(t, pai);
    b->setObjectName(QLatin1String(nome));
    b->setAutoDefault(false);
    return b;
}

} // namespace

T_FrmSugestao::T_FrmSugestao(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("FrmSugestao"));
    setWindowTitle(QStringLiteral("Sugestão de Compras"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Assistente de Relatório de Compras"), this));
    auto* f = new QFormLayout;
    cboFilial = lista(this, "cboFilial");
    f->addRow(QStringLiteral("Filial:"), cboFilial);
    txtfornecedor = lista(this, "txtfornecedor");
    SpeedButton1 = botao(QStringLiteral("..."), "SpeedButton1", this);
    auto* lf = new QHBoxLayout;
    lf->addWidget(txtfornecedor, 1);
    lf->addWidget(SpeedButton1);
    f->addRow(QStringLiteral("Fornecedor:"), lf);
    txtcodigo = caixa(this, "txtcodigo");
    SpeedButton5 = botao(QStringLiteral("..."), "SpeedButton5", this);
    auto* lc = new QHBoxLayout;
    lc->addWidget(txtcodigo, 1);
    lc->addWidget(SpeedButton5);
    f->addRow(QStringLiteral("Apenas o código:"), lc);
    EditGrupo = lista(this, "EditGrupo");
    f->addRow(QStringLiteral("Grupo:"), EditGrupo);
    Editsubgrupo = lista(this, "Editsubgrupo");
    f->addRow(QStringLiteral("Sub-Grupo:"), Editsubgrupo);
    TxtFabricante = lista(this, "TxtFabricante");
    f->addRow(QStringLiteral("Fabricante:"), TxtFabricante);
    Edit1 = caixa(this, "Edit1");
    f->addRow(QStringLiteral("Iniciais prd:"), Edit1);
    Edit2 = caixa(this, "Edit2", QStringLiteral("10"));
    f->addRow(QStringLiteral("Qtd dias p/ suprimento"), Edit2);
    Edit3 = caixa(this, "Edit3", QStringLiteral("8"));
    f->addRow(QStringLiteral("Prazo de entrega do fornecedor (dias):"), Edit3);
    chkMarcados = new QCheckBox(QStringLiteral("Apenas Marcados"), this);
    chkMarcados->setObjectName(QStringLiteral("chkMarcados"));
    f->addRow(QString(), chkMarcados);
    raiz->addLayout(f);
    auto* g = new QGroupBox(QStringLiteral("Data para obter a média:"), this);
    auto* lg = new QHBoxLayout(g);
    // This first date is only a starting value: the setDate further down replaces it before the
    // form is shown.
    data = new QDateEdit(sugestao::inicioPorMeses(glb_data, 3), g);
    data->setObjectName(QStringLiteral("data"));
    data->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    data->setCalendarPopup(true);
    Rxmes = new QSpinBox(g);
    Rxmes->setObjectName(QStringLiteral("Rxmes"));
    Rxmes->setRange(3, 12);
    // Set before valueChanged is connected, so the initial 3 does not move the start date away
    // from the 90-day default.
    Rxmes->setValue(3);
    Rxmes->setToolTip(QStringLiteral("Meses para a média"));
    lg->addWidget(new QLabel(QStringLiteral("Início:"), g));
    lg->addWidget(data);
    lg->addWidget(new QLabel(QStringLiteral("Meses"), g));
    lg->addWidget(Rxmes);
    lg->addStretch();
    raiz->addWidget(g);
    lblVendas = new QLabel(this);
    lblVendas->setObjectName(QStringLiteral("lblVendas"));
    lblVendas->setWordWrap(true);
    raiz->addWidget(lblVendas);
    auto* botoes = new QHBoxLayout;
    BitBtn3 = botao(QStringLiteral("&Confirmar"), "BitBtn3", this);
    BitBtn1 = botao(QStringLiteral("&Sair"), "BitBtn1", this);
    botoes->addStretch();
    botoes->addWidget(BitBtn3);
    botoes->addWidget(BitBtn1);
    raiz->addLayout(botoes);

    // The start date is 90 days back by default; a change of months moves it by calendar months.
    data->setDate(glb_data.addDays(-90));
    // The spin box only rewrites the date; the date's own signal then refreshes lblVendas, so a
    // change of months reaches the label through dateChanged. A date typed by hand does not alter
    // Rxmes, and the query uses the date alone, never the number of months.
    connect(Rxmes, &QSpinBox::valueChanged, this, [this](int m) { data->setDate(sugestao::inicioPorMeses(glb_data, m)); });
    connect(data, &QDateEdit::dateChanged, this, &T_FrmSugestao::mostrarVendasLidas);
    // Connected before the branches are loaded, so filling the list can already call
    // mostrarVendasLidas; data and lblVendas must therefore exist by this point.
    connect(cboFilial, &QComboBox::currentTextChanged, this, &T_FrmSugestao::mostrarVendasLidas);
    // Each item is the branch code, a space and the description. The code has to stay in front,
    // because the filters take the first five characters of the text as the branch: "00001 MATRIZ"
    // gives "00001".
    ui::comErroMostrado([&] {
        const DataSet d = cx().select(QStringLiteral("select codigofilial, descricao from filiais order by codigofilial"));
        for (int i = 0; i < d.recordCount(); ++i)
            cboFilial->addItem(d.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                               d.field(i, QStringLiteral("descricao")).asString());
    });
    // Looks for the item that begins with the current branch code. When there is none, for
    // instance because the query failed and the list stayed empty, the code itself is put in the
    // edit field, so the branch filter still has a value.
    const int atual = cboFilial->findText(glb_filial, Qt::MatchStartsWith);
    if (atual >= 0)
        cboFilial->setCurrentIndex(atual);
    else
        cboFilial->setEditText(glb_filial);
    // The supplier, group, subgroup and manufacturer lists are filled by these callbacks and not
    // while the form is being built, so opening the form runs only the branch query.
    new ui::EntradaNoCampo(txtfornecedor, [this] {
        ui::comErroMostrado([&] {
            ui::encherLista(txtfornecedor, coluna(cx().select(QStringLiteral("select empresa from fornecedores order by empresa")),
                                         "empresa"));
        });
    });
    new ui::EntradaNoCampo(EditGrupo, [this] { ui::comErroMostrado([&] { ui::encherLista(EditGrupo, produtos::gruposFiltro(cx())); }); });
    new ui::EntradaNoCampo(Editsubgrupo, [this] {
        ui::comErroMostrado([&] { ui::encherLista(Editsubgrupo, produtos::subgruposFiltro(cx(), QStringLiteral("Todos"))); });
    });
    new ui::EntradaNoCampo(TxtFabricante, [this] {
        ui::comErroMostrado([&] {
            ui::encherLista(TxtFabricante,
                   coluna(cx().select(QStringLiteral("select empresa from fabricantes order by empresa")), "empresa"));
        });
    });
    conferencias_ = new ui::ConferenciaCampos(this);
    // The lambda captures the field pointer by value since it outlives the loop variable. It
    // accepts the text only when sugestao::dias yields a value; otherwise it shows the message,
    // returns the focus to the field and reports failure. BitBtn3Click depends on this same test.
    for (QLineEdit* dias : {Edit2, Edit3})
        conferencias_->conferirAoSair(dias, [dias] {
            if (sugestao::dias(dias->text()))
                return true;
            T_frmMensagens::Mensagem(QStringLiteral("Digite um número de dias válido !"), u'A', {mbOk});
            dias->setFocus();
            return false;
        });
    // BitBtn1 only closes the form and uses neither day count, so it is registered as the button
    // that needs no check.
    conferencias_->semConferenciaPara(BitBtn1);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        compras::abrirFornecedores(this, 0);
        // The supplier is read from the shared data set after the supplier screen returns. With no
        // current row there, the text already in the field is kept.
        const DataSet& f = compras::ClientDataSetFor();
        if (!f.isEmpty() && !f.eof())
            txtfornecedor->setEditText(f.field(QStringLiteral("empresa")).asString());
    });
    connect(SpeedButton5, &QPushButton::clicked, this, [this] {
        // An empty result means that no product was chosen, and the typed code stays as it was.
        if (auto p = produtos::servicos().escolherProduto(this, {}))
            txtcodigo->setText(p->field(0, QStringLiteral("codigo")).asString());
    });
    connect(BitBtn3, &QPushButton::clicked, this, &T_FrmSugestao::BitBtn3Click);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Fills the label once explicitly, as the start date was set before its signal was connected
    // and the branch text may not have changed at all.
    mostrarVendasLidas();
    cboFilial->setFocus();
}

// Describes the sales for the branch, start date and working date now on screen. The other filter
// members keep their defaults, so controls such as supplier or group have no influence on this
// text and are not connected to it.
void T_FrmSugestao::mostrarVendasLidas()
{
    sugestao::Filtro f;
    f.filial = cboFilial->currentText().left(5);
    f.inicio = data->date();
    f.dataTrabalho = glb_data;
    lblVendas->setText(sugestao::vendasLidas(f));
}

// Runs in a fixed order: check, filter, query, store, show. A failed check or query returns early,
// leaving the previous stored result, stored filter and codigoEscolhido untouched.
void T_FrmSugestao::BitBtn3Click()
{
    if (!conferencias_->conferirCampos({Edit2, Edit3}))
        return;
    sugestao::Filtro f;
    f.filial = cboFilial->currentText().left(5);
    f.fornecedor = txtfornecedor->currentText();
    f.codigo = txtcodigo->text();
    f.grupo = EditGrupo->currentText();
    f.subgrupo = Editsubgrupo->currentText();
    f.fabricante = TxtFabricante->currentText();
    f.prefixo = Edit1->text();
    // Both dereferences need a value to be present. The check at the top guarantees it, since it
    // passes only if sugestao::dias accepts the text of Edit2 and Edit3; removing it would make
    // invalid text undefined behaviour here.
    f.diasSuprimento = *sugestao::dias(Edit2->text());
    f.prazoEntrega = *sugestao::dias(Edit3->text());
    f.apenasMarcados = chkMarcados->isChecked();
    f.inicio = data->date();
    f.dataTrabalho = glb_data;
    DataSet d;
    if (!ui::comErroMostrado([&] { d = sugestao::consultar(cx(), f); }))
        return;
    // Stored before the result form is created, because its constructor reads ultimoFiltro for the
    // headings and its printout reads it again.
    sugestao::ultimoResultado() = d;
    sugestao::ultimoFiltro() = f;
    T_Frmsugestao2 r(d, this);
    r.showModal();
    // Copied after the modal form closes and while it still exists. Closing without a double-click
    // gives an empty code, which also clears a choice made in an earlier query.
    codigoEscolhido = r.codigoEscolhido;
}

// Keeps its own copy of the rows, so changing the view never needs a new query. The filter shown
// in the headings is the one last stored by BitBtn3Click.
T_Frmsugestao2::T_Frmsugestao2(const DataSet& resultado, QWidget* parent) : ui::Form(parent), resultado_(resultado)
{
    setObjectName(QStringLiteral("Frmsugestao2"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    resize(1180, 620);
    const sugestao::Filtro& f = sugestao::ultimoFiltro();
    const qint64 dias = f.inicio.daysTo(f.dataTrabalho);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Resultado da sugestão de Compras"), this));
    auto* topo = new QHBoxLayout;
    lblFornecedor = new QLabel(QStringLiteral("Fornecedor : ") + f.fornecedor, this);
    lblFabricante = new QLabel(QStringLiteral("Fabricante : ") + f.fabricante, this);
    lblQtdDias = new QLabel(QStringLiteral("Qtd dias p/ suprimento: ") + QString::number(f.diasSuprimento), this);
    // Months here are blocks of 30 days, not calendar months: the default start of 90 days back
    // shows "90 (3.00 Meses )", and 100 days shows "100 (3.33 Meses )".
    lblMedia = new QLabel(QStringLiteral("Dias para a media de venda: %1 (%2 Meses )")
                              .arg(dias)
                              .arg(QString::number(double(dias) / 30.0, 'f', 2)),
                          this);
    for (QLabel* l : {lblFornecedor, lblFabricante, lblQtdDias, lblMedia})
        topo->addWidget(l);
    raiz->addLayout(topo);
    // An empty result swaps the description of the sales read for the semVendas text, and the red
    // bold style below makes it stand out above the empty grid.
    lblVendas = new QLabel(resultado_.isEmpty() ? sugestao::semVendas(f) : sugestao::vendasLidas(f), this);
    lblVendas->setObjectName(QStringLiteral("lblVendas"));
    lblVendas->setWordWrap(true);
    if (resultado_.isEmpty())
        lblVendas->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0); font-weight: bold;"));
    raiz->addWidget(lblVendas);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setItemDelegate(new ui::GridDelegate(DBGrid1));
    modelo_ = new DataSetModel(this);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Each entry pairs a field name of the result with its heading; the numeric ones add a
    // two-decimal format and right alignment. The names must match the fields returned by
    // sugestao::consultar.
    modelo_->setColumns({{QStringLiteral("codigo"), QStringLiteral("Código")},
                         {QStringLiteral("descricao"), QStringLiteral("Produto")},
                         {QStringLiteral("media"), QStringLiteral("Média Período"), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("quantidade"), QStringLiteral("Saldo"), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("mediadiaria"), QStringLiteral("M.Diária"), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("ultcusto"), QStringLiteral("Custo Forn."), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("custo"), QStringLiteral("Custo"), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("pedido"), QStringLiteral("(+)Pedido/(-)Excesso"), QStringLiteral("##0.00"),
                          direita},
                         {QStringLiteral("dataultent"), QStringLiteral("Ult.Entr")},
                         {QStringLiteral("qtdultent"), QStringLiteral("Qtd.UltEn"), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("dataultvenda"), QStringLiteral("Ult.Venda")},
                         {QStringLiteral("pedidoand"), QStringLiteral("Pedido And."), QStringLiteral("##0.00"), direita},
                         {QStringLiteral("grupo"), QStringLiteral("Grupo")},
                         {QStringLiteral("subgrupo"), QStringLiteral("SubGrupo")},
                         {QStringLiteral("fabricante"), QStringLiteral("Fabricante")},
                         {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")}});
    DBGrid1->setModel(modelo_);
    // Index 1 is the descricao column, so reordering the list above would stretch another one. The
    // model has to be set first, because the header has no section to configure until then.
    DBGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    raiz->addWidget(DBGrid1, 1);
    auto* baixo = new QHBoxLayout;
    auto* opcoes = new QGroupBox(QStringLiteral("Opções de visualização"), this);
    auto* lo = new QHBoxLayout(opcoes);
    rbPedido = new QRadioButton(QStringLiteral("Somente Pedido"), opcoes);
    rbExcesso = new QRadioButton(QStringLiteral("Somente Excesso"), opcoes);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), opcoes);
    // Checked before toggled is connected: filtrar writes to lblStatus, which is created only
    // further down.
    rbTodos->setChecked(true);
    for (QRadioButton* b : {rbPedido, rbExcesso, rbTodos}) {
        lo->addWidget(b);
        // One click toggles two buttons, the one switched off and the one switched on. Reacting
        // only to the latter rebuilds the list once per change.
        connect(b, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado)
                filtrar();
        });
    }
    baixo->addWidget(opcoes);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    baixo->addWidget(lblStatus, 1);
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    for (QPushButton* b : {BitBtn2, btFechar}) {
        b->setAutoDefault(false);
        baixo->addWidget(b);
    }
    raiz->addLayout(baixo);
    connect(BitBtn2, &QPushButton::clicked, this, &T_Frmsugestao2::BitBtn2Click);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        // The grid row indexes mostradas_, the set given to the model, and not resultado_; under a
        // partial view the same number would point to a different product there. The code is
        // stored before accept so that BitBtn3Click finds it when showModal returns.
        codigoEscolhido = mostradas_.field(i.row(), QStringLiteral("codigo")).asString();
        accept();
    });
    // First fill of the grid, with rbTodos checked, so every row of the result is listed.
    filtrar();
    DBGrid1->setFocus();
}

// Rebuilds mostradas_ from the full result each time, so rows hidden by one view come back in the
// next.
void T_Frmsugestao2::filtrar()
{
    mostradas_ = DataSet(resultado_.fields());
    for (int i = 0; i < resultado_.recordCount(); ++i) {
        const Currency pedido = resultado_.field(i, QStringLiteral("pedido")).asCurrency();
        // The sign of pedido decides: 5 is an order and -3 an excess. Zero is left out of "Somente
        // Pedido" but appears under "Somente Excesso", as only values above zero are skipped
        // there.
        if ((rbPedido->isChecked() && pedido <= Currency()) || (rbExcesso->isChecked() && pedido > Currency()))
            continue;
        // Values are copied in field order, which matches the empty set created above with the
        // same fields; that keeps lookups by name, such as codigo, valid on the filtered rows.
        std::vector<QVariant> linha;
        for (int c = 0; c < resultado_.fieldCount(); ++c)
            linha.push_back(resultado_.value(i, c));
        mostradas_.appendRow(std::move(linha));
    }
    modelo_->setDataSet(mostradas_);
    lblStatus->setText(QStringLiteral("Total de ítens listados :") + QString::number(mostradas_.recordCount()));
}

// Prints the rows currently listed, so the view choice applies to the paper too. The branch query
// and the preview run inside the same error handler, and a failing query leaves the result form
// open.
void T_Frmsugestao2::BitBtn2Click()
{
    ui::comErroMostrado([&] {
        compras::CabecalhoSugestao c;
        // The name in the heading belongs to the branch in glb_filial, not to the one selected in
        // the filter.
        c.fantasia = cx().scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                 {{QStringLiteral("f"), glb_filial}})
                         .toString();
        c.fornecedor = sugestao::ultimoFiltro().fornecedor;
        c.fabricante = sugestao::ultimoFiltro().fabricante;
        // Must follow the same buttons as filtrar, or the heading would describe a different
        // selection from the rows printed.
        c.visualizacao = rbPedido->isChecked()    ? QStringLiteral("Somente com pedido")
                         : rbExcesso->isChecked() ? QStringLiteral("Somente excesso ")
                                                  : QStringLiteral("Todos da sugestão");
        c.operador = glb_operador;
        // Takes the texts from the labels, so the period and supply days on paper are worded and
        // rounded exactly as on screen.
        c.media = lblMedia->text();
        c.qtdDias = lblQtdDias->text();
        c.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
        c.agora = relogio::agora();
        const report::TextReport r = compras::relatorioSugestao(mostradas_, c);
        report::PreviewWindow::preview(r.document(), compras::opcoesImpressao(), QStringLiteral("Sugestão de Compras"),
                                       this);
    });
}
