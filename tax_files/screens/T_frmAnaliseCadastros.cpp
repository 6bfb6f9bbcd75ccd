/*
 * Lets the operator pick a branch and a registration table, count the records with blank fields or
 * group products by ICMS rate or PIS/COFINS value, and then open one counted line to see its
 * records. Each analysis fills the member vector mestre and draws it in the left grid; selecting a
 * row there queries the detail, draws it in the right grid and decides whether the mark menu is
 * offered. The table and branch behind each result are stored with it, because the boxes above can
 * change while the result is on screen. Clicking a table comes first, since that builds the field
 * boxes and enables the analysis buttons. Queries run through ui::comErroMostrado, and a false
 * return leaves the handler before it shows new data.
 */
#include "tax_files/screens/T_frmAnaliseCadastros.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/screens/ImpressaoEstacao.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/Servicos.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using analise::Tabela;

namespace {

// Both result grids are read-only, two columns wide and select whole rows. Sorting is left off,
// which matters for the master grid: its row number is used directly as the index into mestre.
QTableWidget* novaGrade(QWidget* dono)
{
    auto* g = new QTableWidget(0, 2, dono);
    g->verticalHeader()->setVisible(false);
    g->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setWordWrap(false);
    return g;
}

// Handed out by reference, so every query of this screen runs on the one connection owned by the
// data module.
Connection& conexao()
{
    return _dm13().ConnecDm13;
}

} // namespace

T_frmAnaliseCadastros::T_frmAnaliseCadastros(QWidget* owner) : ui::Form(owner)
{
    setWindowTitle(QStringLiteral("Análise de cadastros do sistema"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(rotuloTitulo(QStringLiteral("Análise de cadastros do sistema"), this));

    auto* passo1 = new QHBoxLayout;
    cbofilial = new QComboBox(this);
    cbofilial->setObjectName(QStringLiteral("cbofilial"));
    cbofilial->setMinimumWidth(260);
    cbofilial->installEventFilter(this);
    passo1->addWidget(new QLabel(QStringLiteral("Passo 1 :"), this));
    passo1->addWidget(new QLabel(QStringLiteral("Escolha a filial"), this));
    passo1->addWidget(cbofilial);
    passo1->addStretch(1);
    raiz->addLayout(passo1);

    auto* passo2 = new QHBoxLayout;
    rgTabela = new QGroupBox(QStringLiteral("Tabelas"), this);
    rgTabela->setObjectName(QStringLiteral("rgTabela"));
    auto* linhaTabelas = new QHBoxLayout(rgTabela);
    rbProdutos = new QRadioButton(QStringLiteral("Produtos"), rgTabela);
    rbClientes = new QRadioButton(QStringLiteral("Clientes"), rgTabela);
    rbFornecedores = new QRadioButton(QStringLiteral("Fornecedores"), rgTabela);
    grupoTabela = new QButtonGroup(this);
    // The enum value doubles as the button id, which lets tabela() turn the checked id straight
    // back into a Tabela.
    grupoTabela->addButton(rbProdutos, int(Tabela::Produtos));
    grupoTabela->addButton(rbClientes, int(Tabela::Clientes));
    grupoTabela->addButton(rbFornecedores, int(Tabela::Fornecedores));
    for (QRadioButton* b : {rbProdutos, rbClientes, rbFornecedores})
        linhaTabelas->addWidget(b);
    linhaTabelas->addStretch(1);
    // buttonClicked fires only for a user's click, not for setChecked, so unchecking the buttons
    // in BitBtn2Click does not rebuild the field boxes. A click on the table already chosen still
    // fires and starts that step again.
    connect(grupoTabela, &QButtonGroup::buttonClicked, this, [this] { rgTabelaClick(); });
    passo2->addWidget(new QLabel(QStringLiteral("Passo 2 :"), this));
    passo2->addWidget(rgTabela, 1);
    raiz->addLayout(passo2);

    auto* passo3 = new QHBoxLayout;
    chkCampos = new QGroupBox(this);
    chkCampos->setObjectName(QStringLiteral("chkCampos"));
    gradeCampos = new QGridLayout(chkCampos);
    passo3->addWidget(new QLabel(QStringLiteral("Passo 3 :"), this));
    passo3->addWidget(chkCampos, 1);
    raiz->addLayout(passo3);

    auto* passo4 = new QHBoxLayout;
    btAnalise = new QPushButton(QStringLiteral("Analisar cadastros em branco"), this);
    btVerificaAliquotas = new QPushButton(QStringLiteral("verificar aliquotas icms"), this);
    btPISCofins = new QPushButton(QStringLiteral("Verificar PIS/COFINS"), this);
    btValidaCnpj = new QPushButton(QStringLiteral("Validar CNPJ,Insc. Estadual "), this);
    BitBtn1 = new QPushButton(QStringLiteral("Fechar"), this);
    passo4->addWidget(new QLabel(QStringLiteral("Passo 4 :"), this));
    // These four wait for a table: rgTabelaClick enables the ones that suit it. BitBtn1 stays out
    // of the loop because closing must be possible at any time.
    for (QPushButton* b : {btAnalise, btVerificaAliquotas, btPISCofins, btValidaCnpj}) {
        b->setEnabled(false);
        passo4->addWidget(b);
    }
    passo4->addStretch(1);
    passo4->addWidget(BitBtn1);
    raiz->addLayout(passo4);
    connect(btAnalise, &QPushButton::clicked, this, [this] { btAnaliseClick(); });
    connect(btVerificaAliquotas, &QPushButton::clicked, this, [this] { btVerificaAliquotasClick(); });
    connect(btPISCofins, &QPushButton::clicked, this, [this] { btPISCofinsClick(); });
    connect(btValidaCnpj, &QPushButton::clicked, this, [this] { btValidaCnpjClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);

    pnlResultado = new QGroupBox(QStringLiteral("Resultado da análise "), this);
    auto* resultado = new QGridLayout(pnlResultado);
    Label4 = new QLabel(QStringLiteral("Produto com falta de dados:"), pnlResultado);
    Label1 = new QLabel(QStringLiteral("Detalhe dos do campo  ... :"), pnlResultado);
    sgMaster = novaGrade(pnlResultado);
    sgMaster->setObjectName(QStringLiteral("sgMaster"));
    sgMaster->setToolTip(QStringLiteral("Clique aqui para visualizar os detalhes"));
    sgDetalhe = novaGrade(pnlResultado);
    sgDetalhe->setObjectName(QStringLiteral("sgDetalhe"));
    sgDetalhe->setContextMenuPolicy(Qt::CustomContextMenu);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), pnlResultado);
    BitBtn2 = new QPushButton(QStringLiteral("Fechar resultado"), pnlResultado);
    resultado->addWidget(new QLabel(QStringLiteral("Passo 5"), pnlResultado), 0, 0);
    resultado->addWidget(Label4, 0, 1);
    resultado->addWidget(Label1, 0, 2);
    resultado->addWidget(sgMaster, 1, 1);
    resultado->addWidget(sgDetalhe, 1, 2);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("Passo 6"), pnlResultado));
    botoes->addWidget(btImprimir);
    botoes->addStretch(1);
    botoes->addWidget(BitBtn2);
    resultado->addLayout(botoes, 2, 1, 1, 2);
    resultado->setColumnStretch(2, 1);
    sgMaster->setMinimumWidth(190);
    sgDetalhe->setMinimumWidth(400);
    sgMaster->setMinimumHeight(260);
    raiz->addWidget(pnlResultado, 1);
    pnlResultado->hide();
    limparGrade(sgMaster);
    limparGrade(sgDetalhe);

    PopupMenu1 = new QMenu(this);
    xMarcartodos1 = PopupMenu1->addAction(QStringLiteral("[  x  ] Marcar todos"));
    Desmarcartodos1 = PopupMenu1->addAction(QStringLiteral("[     ] Desmarcar todos"));
    connect(xMarcartodos1, &QAction::triggered, this, [this] { xMarcartodos1Click(); });
    connect(Desmarcartodos1, &QAction::triggered, this, [this] { Desmarcartodos1Click(); });
    // The position arrives in viewport coordinates, so it is mapped through the viewport and not
    // through the grid, whose origin also covers the header.
    connect(sgDetalhe, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(sgDetalhe->viewport()->mapToGlobal(p)); });
    // Has to come after both menu actions exist, because it sets their enabled state.
    atualizarMarcas();

    // The signal also fires when only the column changes. Comparing the rows avoids repeating the
    // detail query as the cursor moves sideways, and a row of -1, meaning no current cell, is
    // ignored.
    connect(sgMaster, &QTableWidget::currentCellChanged, this, [this](int linha, int, int anterior, int) {
        if (linha >= 0 && linha != anterior)
            sgMasterSelectCell(linha);
    });
    connect(btImprimir, &QPushButton::clicked, this, [this] { btImprimirClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    resize(900, 640);
}

void T_frmAnaliseCadastros::primeiraExibicao()
{
    FormShow();
}

// Reloads the branch list when the box gains focus, but only for focus changes that
// focoEntreCampos accepts. The event is not consumed: it goes on to the base class, so normal
// focus handling still happens.
bool T_frmAnaliseCadastros::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbofilial && event->type() == QEvent::FocusIn && focoEntreCampos(event))
        cbofilialEnter();
    return ui::Form::eventFilter(watched, event);
}

// The list is loaded explicitly before the focus moves, so the first display does not depend on
// the event filter accepting that focus change.
void T_frmAnaliseCadastros::FormShow()
{
    cbofilialEnter();
    cbofilial->setFocus();
}

void T_frmAnaliseCadastros::cbofilialEnter()
{
    QStringList filiais;
    // The names are read into a local list first, so a failed query leaves the box with its former
    // entries. A successful reload puts the selection back on the first branch.
    if (!ui::comErroMostrado(
            [&] { filiais = produtos::servicos().filiaisDoOperador(conexao(), glb_operador, glb_filial); }))
        return;
    cbofilial->clear();
    for (const QString& f : filiais)
        cbofilial->addItem(f.toUpper());
    if (cbofilial->count() > 0)
        cbofilial->setCurrentIndex(0);
}

// checkedId() is -1 while no button is checked, which happens before the first choice and after
// the result is closed; that case becomes Tabela::Nenhuma.
Tabela T_frmAnaliseCadastros::tabela() const
{
    const int id = grupoTabela->checkedId();
    return id < 0 ? Tabela::Nenhuma : Tabela(id);
}

// The branch code is the first five characters of the entry, so a text such as "00001 CENTRO"
// gives "00001". Entries must keep the code in front, and an empty box gives an empty string.
QString T_frmAnaliseCadastros::filial() const
{
    return cbofilial->currentText().left(5);
}

// Rebuilds the field boxes for the chosen table, all ticked, and sets which checks apply: rates
// and PIS/COFINS for products, document validation for the other tables. It is also what enables
// btAnalise again after an analysis has disabled it.
void T_frmAnaliseCadastros::rgTabelaClick()
{
    // Deleting a box also takes it out of the layout and its parent. The vector must be cleared
    // right after, since it would otherwise keep dangling pointers.
    for (QCheckBox* c : campos)
        delete c;
    campos.clear();
    btAnalise->setEnabled(true);
    const QStringList& nomes = analise::camposDaTabela(tabela());
    for (int i = 0; i < nomes.size(); ++i) {
        auto* c = new QCheckBox(nomes.at(i), chkCampos);
        c->setChecked(true);
        // Fields fill three columns row by row: the fifth one, i = 4, lands in row 1, column 1.
        gradeCampos->addWidget(c, i / 3, i % 3, Qt::AlignLeft);
        campos.push_back(c);
    }
    const bool produtos = tabela() == Tabela::Produtos;
    btValidaCnpj->setEnabled(!produtos);
    btVerificaAliquotas->setEnabled(produtos);
    btPISCofins->setEnabled(produtos);
}

// Removes the rows and their items but keeps the header labels, which mostrarDetalhe and cabecalho
// rely on between results.
void T_frmAnaliseCadastros::limparGrade(QTableWidget* g)
{
    g->clearContents();
    g->setRowCount(0);
}

// Colours belong to the items, so this runs after the grid is filled; a cell without an item is
// skipped. With five rows, indexes 1 and 3 are painted.
void T_frmAnaliseCadastros::pintarLinhas(QTableWidget* g)
{
    // Every second data row light blue with black text; the others keep the grid's own drawing.
    for (int i = 0; i < g->rowCount(); ++i)
        for (int j = 0; j < g->columnCount(); ++j)
            if (QTableWidgetItem* it = g->item(i, j); it && i % 2 == 1) {
                it->setBackground(QColor(223, 239, 255));
                it->setForeground(Qt::black);
            }
}

// Draws mestre, which the caller must have replaced beforehand, and records the table and branch
// it was counted for. Grid row i always shows mestre[i]; sgMasterSelectCell depends on that match.
void T_frmAnaliseCadastros::mostrarMestre(const QString& titulo1, const QString& titulo2, int largura2, Tabela t,
                                          const QString& f)
{
    tabelaMestre = t;
    filialMestre = f;
    // Keeps the refill from reaching sgMasterSelectCell through currentCellChanged while rows are
    // being removed and added.
    QSignalBlocker b(sgMaster);
    limparGrade(sgMaster);
    sgMaster->setHorizontalHeaderLabels({titulo1, titulo2});
    sgMaster->setColumnWidth(0, 100);
    sgMaster->setColumnWidth(1, largura2);
    sgMaster->setRowCount(int(mestre.size()));
    for (int i = 0; i < int(mestre.size()); ++i) {
        sgMaster->setItem(i, 0, new QTableWidgetItem(mestre[size_t(i)].campo));
        sgMaster->setItem(i, 1, new QTableWidgetItem(mestre[size_t(i)].texto));
    }
    // With no current cell, the next selection counts as a change even on the first row: the
    // previous row is -1 and the new one 0, so its detail is loaded.
    sgMaster->setCurrentCell(-1, -1);
    pintarLinhas(sgMaster);
}

void T_frmAnaliseCadastros::btAnaliseClick()
{
    aliquotas = false;
    piscofins = false;
    pnlResultado->show();
    QStringList marcados;
    for (QCheckBox* c : campos)
        if (c->isChecked())
            marcados << c->text();
    // Table and branch are read once, so the query and the origin stored by mostrarMestre agree.
    const Tabela t = tabela();
    const QString f = filial();
    std::vector<analise::LinhaMestre> linhas;
    if (!ui::comErroMostrado([&] { linhas = analise::camposEmBranco(conexao(), t, f, marcados); }))
        return;
    mestre = linhas;
    // The old detail belongs to the previous master lines, so it is emptied and redrawn before the
    // new ones appear.
    detalhe = {};
    mostrarDetalhe();
    mostrarMestre(QStringLiteral("Campos"), QStringLiteral("Erros"), 50, t, f);
    switch (tabela()) {
    case Tabela::Clientes:
        Label4->setText(QStringLiteral("Falta de dados na tabela de clientes"));
        break;
    case Tabela::Fornecedores:
        Label4->setText(QStringLiteral("Falta de dados na tabela de fornecedores"));
        break;
    default:
        Label4->setText(QStringLiteral("Falta de dados nos campos tabela de produtos"));
        break;
    }
    // Set after mostrarDetalhe, because an empty detail has no titles and leaves the previous
    // legend standing.
    Label1->setText(QStringLiteral("Detalhe dos campos ... :"));
    // Stays disabled until a table is clicked again, which also rebuilds the field boxes with
    // every tick set.
    btAnalise->setEnabled(false);
}

void T_frmAnaliseCadastros::btVerificaAliquotasClick()
{
    pnlResultado->show();
    const QString f = filial();
    std::vector<analise::LinhaMestre> linhas;
    if (!ui::comErroMostrado([&] { linhas = analise::aliquotasIcms(conexao(), f); }))
        return;
    // The flags tell sgMasterSelectCell how to read mestre, so here they change only once the new
    // lines have arrived. After a failed query the old lines keep their own meaning.
    aliquotas = true;
    piscofins = false;
    mestre = linhas;
    detalhe = {};
    mostrarDetalhe();
    mostrarMestre(QStringLiteral("Alíquotas"), QStringLiteral("Produtos"), 50, Tabela::Produtos, f);
    Label4->setText(QStringLiteral("Falta de dados nos campos tabela de produtos"));
    Label1->setText(QStringLiteral("Detalhe dos campos ... :"));
}

void T_frmAnaliseCadastros::btPISCofinsClick()
{
    pnlResultado->show();
    const QString f = filial();
    std::vector<analise::LinhaMestre> linhas;
    if (!ui::comErroMostrado([&] { linhas = analise::valoresPisCofins(conexao(), f); }))
        return;
    // aliquotas may still be true from an earlier check; that does no harm because
    // sgMasterSelectCell tests piscofins first.
    piscofins = true;
    mestre = linhas;
    detalhe = {};
    mostrarDetalhe();
    mostrarMestre(QStringLiteral("Campo"), QStringLiteral("Produtos"), 70, Tabela::Produtos, f);
    Label4->setText(QStringLiteral("Falta de dados nos campos tabela de produtos"));
    Label1->setText(QStringLiteral("Detalhe dos campos ... :"));
}

void T_frmAnaliseCadastros::sgMasterSelectCell(int linha)
{
    // The line is detailed in the table and branch it was counted in, whatever the boxes show now:
    // a field of another table would select nothing sound.
    if (linha < 0 || linha >= int(mestre.size()) || tabelaMestre == Tabela::Nenhuma)
        return;
    // The order of the tests matters: piscofins wins over aliquotas, and with neither set the line
    // is a count of blank fields.
    const analise::Resultado r = piscofins   ? analise::Resultado::PisCofins
                                 : aliquotas ? analise::Resultado::Aliquotas
                                             : analise::Resultado::EmBranco;
    analise::Detalhe d;
    if (!ui::comErroMostrado(
            [&] { d = analise::detalhe(conexao(), tabelaMestre, r, filialMestre, mestre[size_t(linha)]); }))
        return;
    // Replaced only after the query succeeds, together with its table and branch, so a failure
    // leaves the earlier detail and its origin matching. All three must be set before
    // mostrarDetalhe, which ends by updating the mark menu from them.
    detalhe = d;
    tabelaDetalhe = tabelaMestre;
    filialDetalhe = filialMestre;
    mostrarDetalhe();
}

void T_frmAnaliseCadastros::mostrarDetalhe()
{
    limparGrade(sgDetalhe);
    // An emptied detail carries no titles; the previous column headings and legend then stay in
    // place.
    if (!detalhe.titulo1.isEmpty()) {
        sgDetalhe->setHorizontalHeaderLabels({detalhe.titulo1, detalhe.titulo2});
        Label1->setText(detalhe.legenda);
    }
    sgDetalhe->setColumnWidth(0, 80);
    sgDetalhe->setColumnWidth(1, 300);
    sgDetalhe->setRowCount(int(detalhe.linhas.size()));
    for (int i = 0; i < int(detalhe.linhas.size()); ++i) {
        sgDetalhe->setItem(i, 0, new QTableWidgetItem(detalhe.linhas[size_t(i)].first));
        sgDetalhe->setItem(i, 1, new QTableWidgetItem(detalhe.linhas[size_t(i)].second));
    }
    pintarLinhas(sgDetalhe);
    atualizarMarcas();
}

void T_frmAnaliseCadastros::atualizarMarcas()
{
    // Marks go to the logged-in branch's products: offered only while the detail lists them.
    const bool podeMarcar = tabelaDetalhe == Tabela::Produtos && filialDetalhe == glb_filial;
    // Marking sends the listed codes, so it needs at least one line. Unmarking sends no codes and
    // is offered even when the product detail is empty.
    xMarcartodos1->setEnabled(podeMarcar && !detalhe.linhas.empty());
    Desmarcartodos1->setEnabled(podeMarcar);
}

// Titles and legend are taken from what the screen shows. A header item is null until labels are
// first set, hence the fallback to an empty string. The fantasia field is left for mostrarListagem
// to fill.
analise::CabecalhoAnalise T_frmAnaliseCadastros::cabecalho() const
{
    analise::CabecalhoAnalise cab;
    cab.tabela = analise::nomeTabela(tabela());
    cab.legenda = Label1->text();
    cab.titulo1 = sgDetalhe->horizontalHeaderItem(0) ? sgDetalhe->horizontalHeaderItem(0)->text() : QString();
    cab.titulo2 = sgDetalhe->horizontalHeaderItem(1) ? sgDetalhe->horizontalHeaderItem(1)->text() : QString();
    cab.momento = relogio::agora();
    cab.operador = glb_operador;
    cab.rodape = glb_titulo + QStringLiteral(" - ") + glb_versao;
    return cab;
}

namespace {

// Completes the header with the name of the logged-in branch, not the analysed one, then builds
// and previews the report. If that query fails, montar is never called. Since montar runs before
// this function returns, callers may pass lambdas that capture their locals by reference.
void mostrarListagem(QWidget* dono, analise::CabecalhoAnalise cab,
                     const std::function<report::TextReport(const analise::CabecalhoAnalise&)>& montar)
{
    if (!ui::comErroMostrado([&] {
            cab.fantasia = conexao()
                               .scalar(QStringLiteral("select fantasia from filiais where codigofilial = :f"),
                                       {{QStringLiteral("f"), glb_filial}})
                               .toString();
        }))
        return;
    const report::TextReport r = montar(cab);
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Visualização do relarório"), dono);
}

} // namespace

void T_frmAnaliseCadastros::btValidaCnpjClick()
{
    aliquotas = false;
    piscofins = false;
    const Tabela t = tabela();
    if (t == Tabela::Clientes || t == Tabela::Fornecedores) {
        DataSet registros;
        if (!ui::comErroMostrado([&] { registros = analise::registrosValidacao(conexao(), t, filial()); }))
            return;
        // The records are read before the listing opens, and a failed read returns above, leaving
        // both buttons enabled for another try. After a listing they wait for a new click on a
        // table.
        mostrarListagem(this, cabecalho(), [&](const analise::CabecalhoAnalise& cab) {
            return analise::listagemValidacao(cab, t, registros);
        });
    }
    btAnalise->setEnabled(false);
    btValidaCnpj->setEnabled(false);
}

void T_frmAnaliseCadastros::btImprimirClick()
{
    // A first line without a code counts as nothing to print. The empty test must come first,
    // because front() on an empty vector is undefined.
    if (detalhe.linhas.empty() || detalhe.linhas.front().first.isEmpty()) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhuma lista de campos inconsistente no detalhe !\r\nClique em um "
                                                "campo para exibir os detalhes !"),
                                 'I', {mbOk});
        return;
    }
    mostrarListagem(this, cabecalho(), [this](const analise::CabecalhoAnalise& cab) {
        return analise::listagemDetalhe(cab, detalhe.linhas);
    });
}

void T_frmAnaliseCadastros::xMarcartodos1Click()
{
    // A disabled action sends no trigger, so this covers direct calls. Enabled means the detail
    // lists products of the logged-in branch, which makes the first column the product codes to
    // mark.
    if (!xMarcartodos1->isEnabled())
        return;
    QStringList codigos;
    for (const auto& l : detalhe.linhas)
        codigos << l.first;
    ui::comErroMostrado([&] { produtos::servicos().marcarCodigos(conexao(), sessaoAtual(), codigos); });
}

void T_frmAnaliseCadastros::Desmarcartodos1Click()
{
    if (!Desmarcartodos1->isEnabled())
        return;
    // Works on the whole session's branch context and not on the listed lines, so no codes are
    // passed.
    ui::comErroMostrado([&] { produtos::servicos().desmarcarTodos(conexao(), sessaoAtual()); });
}

// Takes the screen back to the choice of branch and table, dropping the field boxes, both results
// and their stored origins.
void T_frmAnaliseCadastros::BitBtn2Click()
{
    for (QCheckBox* c : campos)
        delete c;
    campos.clear();
    btAnalise->setEnabled(false);
    btVerificaAliquotas->setEnabled(false);
    btPISCofins->setEnabled(false);
    mestre.clear();
    tabelaMestre = Tabela::Nenhuma;
    filialMestre.clear();
    detalhe = {};
    tabelaDetalhe = Tabela::Nenhuma;
    filialDetalhe.clear();
    {
        QSignalBlocker b(sgMaster);
        limparGrade(sgMaster);
    }
    // Runs after the detail and its origin are reset, so the grid empties and both mark actions
    // become disabled.
    mostrarDetalhe();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // for that one step and restored at once.
    grupoTabela->setExclusive(false);
    if (QAbstractButton* b = grupoTabela->checkedButton())
        b->setChecked(false);
    grupoTabela->setExclusive(true);
    pnlResultado->hide();
    cbofilial->setFocus();
}
