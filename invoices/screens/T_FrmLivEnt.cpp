/*
 * Filters the purchase entries, shows them in a grid with their totals, prints them, and lets the
 * user correct the accounting data of one entry or reopen it. btMostrarClick() is the centre: it
 * turns the boxes into a filter, reads the rows into lista_ and fills the total boxes. Printing,
 * editing and reopening all work from that list and the grid's current row, so they need a
 * filtered list first. After a change is stored, btMostrarClick() runs again to show what the
 * database now holds. Database work runs inside comErroMostrado(), whose result tells the confirm
 * and reopen steps whether to go on.
 */
#include "invoices/screens/T_FrmLivEnt.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "invoices/LivroEntradas.h"
#include "invoices/Servicos.h"
#include "invoices/screens/LivroEntradasRelatorio.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/GridDelegate.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

Connection& conexaoLivro()
{
    return _dm4().ConnecDm4;
}

const QString mascaraTotal = QStringLiteral("###,###,##0.00");

QComboBox* comboLivro(const char* nome, const QStringList& itens = {}, bool editavel = false)
{
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(nome));
    c->setEditable(editavel);
    c->addItems(itens);
    return c;
}

QDateEdit* dataLivro(const char* nome)
{
    auto* d = new QDateEdit;
    d->setObjectName(QLatin1String(nome));
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QLineEdit* totalLivro(const char* nome)
{
    auto* e = new QLineEdit;
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    // Without focus the Tab key skips the box; btImprimirClick() still reads its text for the
    // report.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString formatarLivro(Currency v)
{
    // The mask may pad the number to its full width, so the padding is trimmed before the text
    // goes to a box or a report.
    return report::TextReport::formatMask(mascaraTotal, v).trimmed();
}

// The CFOP lists: "Todos" and each code " - " description.
QStringList cfopsLivro(Connection& c, bool soEntradas)
{
    const DataSet d = soEntradas ? c.select(QStringLiteral("SELECT * FROM nfoperacao WHERE tipo = 'E'"))
                                 : c.select(QStringLiteral("SELECT * FROM nfoperacao "));
    QStringList r{QStringLiteral("Todos")};
    // An entry reads like "1.102 - Compra". filtro() keeps just the first five characters, so the
    // code has to stay at the front of the text.
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.field(i, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                 d.field(i, QStringLiteral("descricao")).asString();
    return r;
}

} // namespace

// Builds the widgets and connects them, without touching the database. The filter lists hold at
// most fixed entries until primeiraExibicao() leads to carregarListas().
T_FrmLivEnt::T_FrmLivEnt(QWidget* parent) : ui::Form(parent)
{
    setObjectName(QStringLiteral("T_FrmLivEnt"));
    setWindowTitle(QStringLiteral("TOLV.net"));
    setFocusColouring(true);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(ui::Form::rotuloTitulo(QStringLiteral("Livro de Entrada de Produtos"), this));

    auto* filtros = new QHBoxLayout;
    auto* GroupBox1 = new QGroupBox(QStringLiteral("Período"));
    auto* l1 = new QFormLayout(GroupBox1);
    DataInicial = dataLivro("DataInicial");
    DataFinal = dataLivro("DataFinal");
    Radiodata = new QRadioButton(QStringLiteral("Data entrada"));
    Radiodata->setObjectName(QStringLiteral("Radiodata"));
    // Both radio buttons share the group box as parent, which makes them exclusive; filtro()
    // therefore needs to look at Radiodataemissao alone.
    Radiodata->setChecked(true);
    Radiodataemissao = new QRadioButton(QStringLiteral("Data emissão"));
    Radiodataemissao->setObjectName(QStringLiteral("Radiodataemissao"));
    l1->addRow(QStringLiteral("Início:"), DataInicial);
    l1->addRow(QStringLiteral("Final:"), DataFinal);
    l1->addRow(Radiodata);
    l1->addRow(Radiodataemissao);
    filtros->addWidget(GroupBox1);

    auto* GroupBox2 = new QGroupBox(QStringLiteral("CFOP "));
    auto* l2 = new QFormLayout(GroupBox2);
    cbooperacao = comboLivro("cbooperacao", {QStringLiteral("Todos")});
    cboCfopNota = comboLivro("cboCfopNota", {QStringLiteral("Todos")});
    chkcfop = new QCheckBox(QStringLiteral("Agrupado por CFOP"));
    chkcfop->setObjectName(QStringLiteral("chkcfop"));
    l2->addRow(QStringLiteral("CFOP de entrada :"), cbooperacao);
    l2->addRow(QStringLiteral("CFOP de nota :"), cboCfopNota);
    l2->addRow(chkcfop);
    filtros->addWidget(GroupBox2);

    auto* GroupBox3 = new QGroupBox(QStringLiteral("Outras filtragens"));
    auto* l3 = new QFormLayout(GroupBox3);
    TxtFornecedor = comboLivro("TxtFornecedor", {QStringLiteral("Todos")}, true);
    btProcuraForn = ui::Form::botaoNomeado(nullptr, "btProcuraForn", QStringLiteral("..."));
    btProcuraForn->setToolTip(QStringLiteral("Manutenção de Fornecedores..."));
    // The supplier screen is an optional hook. It is tested once, here, so it must be set before
    // this form is built or the button stays disabled.
    btProcuraForn->setEnabled(bool(notas::telasExternas().escolherFornecedor));
    auto* lf = new QHBoxLayout;
    lf->addWidget(TxtFornecedor, 1);
    lf->addWidget(btProcuraForn);
    l3->addRow(QStringLiteral("Fornecedor:"), lf);
    // The order of these three entries matters: filtro() casts the index straight to the TipoNF
    // enumeration.
    cboNF = comboLivro("cboNF", {QStringLiteral("Todas"), QStringLiteral("Apenas com Nota Fiscal"),
                                 QStringLiteral("Sem Nota Fiscal")});
    l3->addRow(QStringLiteral("Tipo de NF :"), cboNF);
    cboFilial = comboLivro("cboFilial");
    l3->addRow(QStringLiteral("Filial :"), cboFilial);
    txtnf = new QLineEdit;
    txtnf->setObjectName(QStringLiteral("txtnf"));
    txtnf->setMaxLength(15);
    l3->addRow(QStringLiteral("NF Nr.:"), txtnf);
    cboModeloNFFiltro =
        comboLivro("cboModeloNFFiltro", QStringList{QStringLiteral("Todos")} + notas::modelosDocumento());
    l3->addRow(QStringLiteral("Mod. NF:"), cboModeloNFFiltro);
    filtros->addWidget(GroupBox3, 1);
    btMostrar = ui::Form::botaoNomeado(nullptr, "btMostrar", QStringLiteral("&Filtrar"));
    btMostrar->setAutoDefault(true);
    filtros->addWidget(btMostrar);
    raiz->addLayout(filtros);

    DBGrid1 = new QTableView;
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    modelo_ = new DataSetModel(this);
    const QString m = QStringLiteral("#,##0.00");
    // The first text of each column is the data set's field name, the second the heading, the
    // third the number mask. Names such as sum(valornota) must match the query's columns letter
    // for letter, so a change to the query's expressions has to be repeated here and in the CFOP
    // summary.
    modelo_->setColumns({{QStringLiteral("numero"), QStringLiteral("Nr.:")},
                         {QStringLiteral("fornecedor"), QStringLiteral("Fornecedor")},
                         {QStringLiteral("cfopentrada"), QStringLiteral("CFOP Entrada")},
                         {QStringLiteral("UFemitente"), QStringLiteral("UF Emitente")},
                         {QStringLiteral("NF"), QStringLiteral("NF")},
                         {QStringLiteral("DataEmissao"), QStringLiteral("Emissão")},
                         {QStringLiteral("sum(valorprodutos)"), QStringLiteral("Vlr Prd R$"), m},
                         {QStringLiteral("sum(valornota)"), QStringLiteral("Vlr Nota R$"), m},
                         {QStringLiteral("sum(BaseIcms)"), QStringLiteral("Base Icms"), m},
                         {QStringLiteral("operacao"), QStringLiteral("CFOP NF")},
                         {QStringLiteral("sum(icms)"), QStringLiteral("Vlr ICMS"), m},
                         {QStringLiteral("sum(icmssubst)"), QStringLiteral("ICMS Sub."), m},
                         {QStringLiteral("sum(ipi)"), QStringLiteral("sum(ipi)"), m},
                         {QStringLiteral("sum(frete)"), QStringLiteral("sum(frete)"), m},
                         {QStringLiteral("sum(despesas)"), QStringLiteral("sum(despesas)"), m},
                         {QStringLiteral("usuario"), QStringLiteral("Usuário")},
                         {QStringLiteral("Data"), QStringLiteral("Data")},
                         {QStringLiteral("Documento"), QStringLiteral("Documento")}});
    DBGrid1->setModel(modelo_);
    ui::setupGrid(DBGrid1, lista_);
    // The grid stays disabled until the first filter; btMostrarClick() enables it.
    DBGrid1->setEnabled(false);
    raiz->addWidget(DBGrid1, 1);

    auto* totais = new QGridLayout;
    txtvlricms = totalLivro("txtvlricms");
    txtvlricmssub = totalLivro("txtvlricmssub");
    txtvlripi = totalLivro("txtvlripi");
    txtvlrdespesas = totalLivro("txtvlrdespesas");
    txttotalprodutos = totalLivro("txttotalprodutos");
    txtvlrtotalnota = totalLivro("txtvlrtotalnota");
    txtvlrfrete = totalLivro("txtvlrfrete");
    desconto = totalLivro("desconto");
    seguro = totalLivro("seguro");
    txtBaseICMS = totalLivro("txtBaseICMS");
    const std::pair<const char*, QLineEdit*> campos[] = {{"Total de ICMS:", txtvlricms},
                                                         {"Total do ICMS subst.:", txtvlricmssub},
                                                         {"Total de IPI:", txtvlripi},
                                                         {"Total Despesas aces.:", txtvlrdespesas},
                                                         {"Valor dos produtos R$:", txttotalprodutos},
                                                         {"Total NFs R$:", txtvlrtotalnota},
                                                         {"Total de Frete:", txtvlrfrete},
                                                         {"Total Descontos:", desconto},
                                                         {"Total Seguro:", seguro},
                                                         {"Base Calc. ICMS R$:", txtBaseICMS}};
    // Five label and box pairs go on each row. For i = 7 the label lands in row 1, column 4, and
    // its box in column 5. The 10 must follow the length of campos.
    for (int i = 0; i < 10; ++i) {
        totais->addWidget(new QLabel(QString::fromUtf8(campos[i].first)), i / 5, (i % 5) * 2);
        totais->addWidget(campos[i].second, i / 5, (i % 5) * 2 + 1);
    }
    raiz->addLayout(totais);

    pnlCfop = new QFrame;
    pnlCfop->setObjectName(QStringLiteral("pnlCfop"));
    pnlCfop->setFrameShape(QFrame::StyledPanel);
    auto* lp = new QGridLayout(pnlCfop);
    lp->addWidget(new QLabel(QStringLiteral("Alteração Dados")), 0, 0, 1, 8);
    txtoperacao = comboLivro("txtoperacao");
    SpeedButton2 = ui::Form::botaoNomeado(nullptr, "SpeedButton2", QStringLiteral("..."));
    // As with the supplier button, this follows a hook that must be set before the form is built.
    // The click handler calls the hook without testing it and relies on this line.
    SpeedButton2->setEnabled(bool(notas::telasExternas().escolherOperacao));
    txtCfopEnt = comboLivro("txtCfopEnt");
    txtDataEntrada = dataLivro("txtDataEntrada");
    cboExportar = comboLivro("cboExportar", {QStringLiteral("Sim"), QStringLiteral("Não")});
    cboModeloNF = comboLivro("cboModeloNF", notas::modelosDocumento());
    txtEmissao = dataLivro("txtEmissao");
    cboSituacaoNF = comboLivro("cboSituacaoNF", notas::situacoesDocumento());
    btConfirmar = ui::Form::botaoNomeado(nullptr, "btConfirmar", QStringLiteral("&Confirmar"));
    btCancelar = ui::Form::botaoNomeado(nullptr, "btCancelar", QStringLiteral("&Cancelar"));
    for (QPushButton* b : {btConfirmar, btCancelar})
        b->setAutoDefault(true);
    lp->addWidget(new QLabel(QStringLiteral("CFOP NF:")), 1, 0);
    lp->addWidget(txtoperacao, 1, 1);
    lp->addWidget(SpeedButton2, 1, 2);
    lp->addWidget(new QLabel(QStringLiteral("CFOP\r\nEntrada:")), 1, 3);
    lp->addWidget(txtCfopEnt, 1, 4);
    lp->addWidget(new QLabel(QStringLiteral("Data\r\nRecebimento:")), 1, 5);
    lp->addWidget(txtDataEntrada, 1, 6);
    lp->addWidget(new QLabel(QStringLiteral("Exportar SEF:")), 2, 0);
    lp->addWidget(cboExportar, 2, 1);
    lp->addWidget(new QLabel(QStringLiteral("Modelo NF:")), 2, 3);
    lp->addWidget(cboModeloNF, 2, 4);
    lp->addWidget(new QLabel(QStringLiteral("Data\r\nEmissão:")), 2, 5);
    lp->addWidget(txtEmissao, 2, 6);
    lp->addWidget(new QLabel(QStringLiteral("Situação NF.")), 3, 0);
    lp->addWidget(cboSituacaoNF, 3, 1, 1, 4);
    lp->addWidget(btConfirmar, 3, 5);
    lp->addWidget(btCancelar, 3, 6);
    // The edit panel appears only when SpAlterarClick() has loaded an entry into it.
    pnlCfop->setVisible(false);
    raiz->addWidget(pnlCfop);

    auto* acoes = new QHBoxLayout;
    lblQtd = new QLabel;
    lblQtd->setObjectName(QStringLiteral("lblQtd"));
    acoes->addWidget(lblQtd);
    acoes->addStretch();
    btImprimir = ui::Form::botaoNomeado(nullptr, "btImprimir", QStringLiteral("&Imprimir"));
    SpAlterar = ui::Form::botaoNomeado(nullptr, "SpAlterar", QStringLiteral("Alterar Dados Contábil"));
    btnReabrir = ui::Form::botaoNomeado(nullptr, "btnReabrir", QStringLiteral("Reabrir Entrada p/ Ajuste contábil"));
    btnReabrir->setToolTip(QStringLiteral("Ao finalizar a entrada não será dado entrada no estoque. "));
    btSair = ui::Form::botaoNomeado(nullptr, "btSair", QStringLiteral("&Fechar"));
    for (QPushButton* b : {btImprimir, SpAlterar, btnReabrir, btSair}) {
        b->setAutoDefault(true);
        acoes->addWidget(b);
    }
    raiz->addLayout(acoes);
    resize(1200, 700);

    connect(btMostrar, &QPushButton::clicked, this, &T_FrmLivEnt::btMostrarClick);
    connect(btImprimir, &QPushButton::clicked, this, &T_FrmLivEnt::btImprimirClick);
    connect(SpAlterar, &QPushButton::clicked, this, &T_FrmLivEnt::SpAlterarClick);
    connect(btnReabrir, &QPushButton::clicked, this, &T_FrmLivEnt::btnReabrirClick);
    connect(btConfirmar, &QPushButton::clicked, this, &T_FrmLivEnt::btConfirmarClick);
    // Cancelling needs no undo: the edited values live only in the panel's widgets until
    // btConfirmarClick() stores them.
    connect(btCancelar, &QPushButton::clicked, pnlCfop, &QWidget::hide);
    connect(btSair, &QPushButton::clicked, this, &QDialog::accept);
    connect(btProcuraForn, &QPushButton::clicked, this, &T_FrmLivEnt::btProcuraFornClick);
    // A grouped row can stand for several entries, so editing is switched off as soon as the box
    // is ticked. Clearing the box does not switch it back on, because the grid may still show
    // grouped rows; btMostrarClick() does that when it rereads the list.
    connect(chkcfop, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            SpAlterar->setEnabled(false);
    });
    // The user may have changed the operations in the other screen, so the code lists are read
    // again afterwards, keeping the codes chosen before.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        notas::telasExternas().escolherOperacao(this);
        txtoperacaoEnter();
    });
}

void T_FrmLivEnt::primeiraExibicao()
{
    FormShow();
}

// Sets both dates to the system date in glb_data and starts with an empty list, so no entry is
// read until the user asks for it.
void T_FrmLivEnt::FormShow()
{
    DataInicial->setDate(glb_data);
    DataFinal->setDate(glb_data);
    lista_ = DataSet();
    // The model is given the data set again whenever lista_ is replaced, here and in
    // btMostrarClick(), so that the grid and lista_ hold the same rows.
    modelo_->setDataSet(lista_);
    carregarListas();
    DataInicial->setFocus();
}

// The lists of the filter boxes (CFOPs, suppliers, the operator's branches).
void T_FrmLivEnt::carregarListas()
{
    // The boxes are filled one after the other. If a query fails, the error is shown and the
    // remaining boxes are left as they were; filtro() treats a box left empty as no restriction.
    ui::comErroMostrado([this] {
        Connection& c = conexaoLivro();
        cbooperacao->clear();
        cbooperacao->addItems(cfopsLivro(c, true));
        cboCfopNota->clear();
        cboCfopNota->addItems(cfopsLivro(c, false));
        TxtFornecedor->clear();
        TxtFornecedor->addItem(QStringLiteral("Todos"));
        const DataSet f = c.select(QStringLiteral("select empresa from fornecedores order by empresa "));
        for (int i = 0; i < f.recordCount(); ++i)
            TxtFornecedor->addItem(f.field(i, QStringLiteral("empresa")).asString());
        cboFilial->clear();
        cboFilial->addItems(notas::filiaisDoLivro(c, glb_operador, glb_filial));
        // The entries begin with the branch code and carry more text after it, so the operator's
        // branch is found by prefix. If it is not in the list, the first entry is taken.
        const int i = cboFilial->findText(glb_filial, Qt::MatchStartsWith);
        cboFilial->setCurrentIndex(i >= 0 ? i : 0);
    });
}

void T_FrmLivEnt::aviso(const QString& t, QChar tipo)
{
    // The text is also kept in the member mensagem, as btnReabrirClick() does with its question.
    mensagem = t;
    T_frmMensagens::Mensagem(t, tipo, {mbOk});
}

// Reads the boxes into a filter record without querying anything. A box left on its "all" entry
// gives an empty text.
notas::FiltroLivro T_FrmLivEnt::filtro() const
{
    notas::FiltroLivro f;
    f.inicio = DataInicial->date();
    f.fim = DataFinal->date();
    f.porEmissao = Radiodataemissao->isChecked();
    auto todos = [](const QComboBox* c, const char* t) {
        const QString x = c->currentText().trimmed();
        return x == QLatin1String(t) || x.isEmpty() ? QString() : x;
    };
    // Only the code is passed on: "1.102 - Compra" becomes "1.102". The branch is cut to five
    // characters in the same way and the document model to two.
    f.cfopEntrada = todos(cbooperacao, "Todos").left(5);
    f.cfopNota = todos(cboCfopNota, "Todos").left(5);
    f.filial = todos(cboFilial, "Todas").left(5);
    f.nf = txtnf->text().trimmed();
    f.fornecedor = todos(TxtFornecedor, "Todos");
    // An index of -1, when nothing is selected, is raised to 0, the "Todas" entry.
    f.tipoNF = static_cast<notas::FiltroLivro::TipoNF>(qMax(0, cboNF->currentIndex()));
    f.modelo = todos(cboModeloNFFiltro, "Todos").left(2);
    f.agrupadoCfop = chkcfop->isChecked();
    return f;
}

// Runs the filter and refreshes the rows, the count and the totals. Besides the button,
// btConfirmarClick() and btnReabrirClick() call it to show the result of a change.
void T_FrmLivEnt::btMostrarClick()
{
    // Editing is allowed only on an ungrouped list, so the button follows the same box that shapes
    // the query.
    SpAlterar->setEnabled(!chkcfop->isChecked());
    DBGrid1->setEnabled(true);
    // The filter is read once and used for both queries, so the totals describe the same selection
    // as the rows.
    const notas::FiltroLivro f = filtro();
    ui::comErroMostrado([&] {
        Connection& c = conexaoLivro();
        lista_ = notas::listaLivro(c, f);
        modelo_->setDataSet(lista_);
        DBGrid1->resizeColumnsToContents();
        lblQtd->setText(notas::quantidadeNFs(lista_.recordCount()));
        const notas::TotaisLivro t = notas::totaisLivro(c, f);
        txtvlricms->setText(formatarLivro(t.icms));
        txtvlricmssub->setText(formatarLivro(t.icmsSubst));
        txtvlripi->setText(formatarLivro(t.ipi));
        txtvlrfrete->setText(formatarLivro(t.frete));
        txtvlrdespesas->setText(formatarLivro(t.despesas));
        txttotalprodutos->setText(formatarLivro(t.produtos));
        txtvlrtotalnota->setText(formatarLivro(t.notas));
        txtBaseICMS->setText(formatarLivro(t.base));
        desconto->setText(formatarLivro(t.descontos));
        seguro->setText(formatarLivro(t.seguro));
    });
    // Selecting the first row gives numeroAtual() and SpAlterarClick() a current entry without a
    // click in the grid.
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Returns the number of the entry on the current row, or 0 when there is none. The grid row is
// used directly as an index into lista_, so the grid must show the rows in the list's own order;
// sorting in the view alone would pick the wrong entry.
qint64 T_FrmLivEnt::numeroAtual() const
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || i.row() >= lista_.recordCount())
        return 0;
    return lista_.field(i.row(), QStringLiteral("numero")).asInteger();
}

// Prints lista_ and the total boxes as the last filter left them; the only query made here is for
// the branch's trade name.
void T_FrmLivEnt::btImprimirClick()
{
    notas::CabecalhoLivroEntradas cab;
    // The result is not tested: if this query fails, the error is shown and the report goes on
    // with an empty name in its head.
    ui::comErroMostrado([&] {
        cab.fantasia = conexaoLivro()
                           .scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                   {{QStringLiteral("f"), glb_filial}})
                           .toString();
    });
    cab.inicio = DataInicial->date();
    cab.fim = DataFinal->date();
    cab.operador = glb_operador;
    cab.impressao = relogio::agora();
    cab.filial = cboFilial->currentText();
    // The trailing space is needed because the report joins the symbol and the amount directly.
    cab.moeda = QStringLiteral("R$ ");
    cab.totalProdutos = txttotalprodutos->text();
    cab.totalNotas = txtvlrtotalnota->text();
    cab.baseIcms = txtBaseICMS->text();
    cab.totalIcms = txtvlricms->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The summary layout needs the columns of a grouped list and the book those of single entries,
    // so the box that grouped the query also picks the layout.
    const report::TextReport r =
        chkcfop->isChecked() ? notas::resumoCfop(cab, lista_) : notas::livroEntradas(cab, lista_);
    // The wait cursor covers only the building of the report and is restored before the preview
    // opens, so the user gets a normal pointer there.
    QApplication::restoreOverrideCursor();
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Livro de Entrada de Produtos"), this);
    if (modelo_->rowCount() > 0)
        DBGrid1->selectRow(0);
}

// Refills both CFOP boxes of the edit panel with the entry codes while keeping the code each one
// shows.
void T_FrmLivEnt::txtoperacaoEnter()
{
    ui::comErroMostrado([this] {
        const DataSet d = conexaoLivro().select(QStringLiteral("select * from nfoperacao  where tipo='E'"));
        // The current texts must be taken before the loop, since clear() empties the boxes.
        const QString atual = txtoperacao->currentText();
        const QString atualEnt = txtCfopEnt->currentText();
        QStringList codigos;
        for (int i = 0; i < d.recordCount(); ++i)
            codigos << d.field(i, QStringLiteral("codigo")).asString();
        for (QComboBox* c : {txtoperacao, txtCfopEnt}) {
            const QString manter = c == txtoperacao ? atual : atualEnt;
            c->clear();
            c->addItems(codigos);
            // A code that is not among the entry codes is put at the top so it is not lost. If a
            // row holds "5.102" and the list lacks it, it is inserted at index 0 and then found
            // there. With an empty text nothing is inserted and the first code becomes current.
            if (!manter.isEmpty() && c->findText(manter) < 0)
                c->insertItem(0, manter);
            c->setCurrentIndex(qMax(0, c->findText(manter)));
        }
    });
}

// Copies the current row into the edit panel and shows it. Nothing is written until
// btConfirmarClick(); without a current row or with an empty list the click does nothing.
void T_FrmLivEnt::SpAlterarClick()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || lista_.isEmpty())
        return;
    const int r = i.row();
    auto texto = [&](const char* col) { return lista_.field(r, QLatin1String(col)).asString(); };
    // Selects the entry that matches the stored value. With prefixo 2, a stored "55" selects the
    // entry that starts with "55". A value with no match is added at the top and selected, so
    // confirming keeps it instead of swapping it for another; an empty value ends on the first
    // entry.
    auto escolher = [](QComboBox* c, const QString& valor, int prefixo) {
        int k = prefixo > 0 ? c->findText(valor.left(prefixo), Qt::MatchStartsWith) : c->findText(valor);
        if (k < 0 && !valor.isEmpty()) {
            c->insertItem(0, valor);
            k = 0;
        }
        c->setCurrentIndex(qMax(0, k));
    };
    // The row's codes are put in first, as the only items, which makes them current.
    // txtoperacaoEnter() then reads them as the texts to keep, so it has to run after these lines.
    txtoperacao->clear();
    txtoperacao->addItem(texto("operacao"));
    txtCfopEnt->clear();
    txtCfopEnt->addItem(texto("cfopentrada"));
    txtoperacaoEnter();
    txtDataEntrada->setDate(lista_.field(r, QStringLiteral("dataEntrada")).asDate());
    txtEmissao->setDate(lista_.field(r, QStringLiteral("DataEmissao")).asDate());
    // Only a stored "N" shows "Não"; an empty or other value shows "Sim".
    cboExportar->setCurrentIndex(texto("exportarfiscal") == QLatin1String("N") ? 1 : 0);
    escolher(cboSituacaoNF, texto("situacaoNF"), 2);
    escolher(cboModeloNF, texto("modeloNF"), 2);
    pnlCfop->setVisible(true);
    txtoperacao->setFocus();
}

// Stores the panel's values in the entry. An operator without the right "estentrada" is warned and
// may still go on if pedirLiberacao() grants a release; otherwise nothing is stored.
void T_FrmLivEnt::btConfirmarClick()
{
    if (!acesso::temDireito(QStringLiteral("estentrada"))) {
        aviso(QStringLiteral("Sem permissão para dar entrada no estoque: ") + glb_operador + QStringLiteral(" !"),
              u'E');
        if (!acesso::pedirLiberacao(QStringLiteral("estentrada"), QStringLiteral("Alterar dados contábeis da entrada")))
            return;
    }
    const qint64 n = numeroAtual();
    notas::DadosContabeis d;
    d.operacao = txtoperacao->currentText();
    d.cfopEntrada = txtCfopEnt->currentText();
    d.dataEntrada = txtDataEntrada->date();
    d.emissao = txtEmissao->date();
    // Model and situation are stored as the first two characters of their entries, and the export
    // choice as one letter: "Sim" gives "S" and "Não" gives "N", the letter SpAlterarClick()
    // compares with.
    d.modelo = cboModeloNF->currentText().left(2);
    d.situacao = cboSituacaoNF->currentText().left(2);
    d.exportar = cboExportar->currentText().left(1);
    bool gravado = false;
    // On an error, or when no entry is found just below, the method returns before hiding the
    // panel, so the typed values stay there for another try.
    if (!ui::comErroMostrado([&] { gravado = notas::gravarDadosContabeis(conexaoLivro(), n, d); }))
        return;
    if (!gravado) {
        aviso(QStringLiteral("Entrada não encontrada !!"), u'E');
        return;
    }
    // The list is reread so that the grid and totals show the stored values; the panel is hidden
    // only after a successful save.
    btMostrarClick();
    pnlCfop->setVisible(false);
}

// Reopens the current entry for an accounting adjustment. The steps run from the cheapest check to
// the write: a current entry, the manager's right or a release, the user's confirmation, and only
// then the update.
void T_FrmLivEnt::btnReabrirClick()
{
    const qint64 n = numeroAtual();
    if (n == 0)
        return;
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        aviso(QStringLiteral("Somente senha gerencial pode reabrir entrda: ") + glb_operador + QStringLiteral(" !"),
              u'E');
        if (!acesso::pedirLiberacao(QStringLiteral("gerente"), QStringLiteral("Reabrir entrada para ajuste contábil")))
            return;
    }
    mensagem = QStringLiteral("Entrada ao ser finalizada não altera estoque. Confirma reabertura da entrada ? ");
    // Any answer that Mensagem() reports as false ends the action before the database is touched.
    if (!T_frmMensagens::Mensagem(mensagem, u'Q', {mbSim, mbNao}))
        return;
    bool reaberta = false;
    if (!ui::comErroMostrado([&] { reaberta = notas::reabrirEntrada(conexaoLivro(), n); }))
        return;
    // When nothing was reopened the user is told, and the list is still reread, so the grid shows
    // the entry's present state in either case.
    if (!reaberta)
        aviso(notas::msgEntradaNaoReaberta, u'E');
    btMostrarClick();
}

// Lets the user pick a supplier in the external screen and copies the name into the filter box.
// The list is not filtered again until btMostrar is pressed.
void T_FrmLivEnt::btProcuraFornClick()
{
    if (!notas::telasExternas().escolherFornecedor)
        return;
    const DataSet f = notas::telasExternas().escolherFornecedor(this);
    // An empty result leaves the box as it was. The box is editable, so setEditText() also accepts
    // a supplier missing from its list, such as one registered after the form was opened.
    if (!f.isEmpty())
        TxtFornecedor->setEditText(f.field(0, QStringLiteral("empresa")).asString());
}
