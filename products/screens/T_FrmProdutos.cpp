/*
 * Searches products, lists them in a grid and, when the screen is used as a picker, loads the
 * chosen one for the caller on closing. The constructor builds and connects the widgets, and the
 * first showing runs FormShow, which fills the list. A quick search goes from the controls into a
 * BuscaRapida value, through produtos::abrirLista and on to mostrarLista, which hands the rows to
 * the grid's model. The rows live in the shared produtos::dados(), so moving in the grid also
 * moves the current row there. Enter leads through escolher() and accept() to done(), where the
 * product is read.
 */
#include "products/screens/T_FrmProdutos.h"
#include "platform/ui/ErroAplicacao.h"
#include "products/screens/T_FrmProdutosAcoes.h"
#include "products/screens/T_FrmProdutosEstoque.h"
#include "products/screens/T_FrmProdutosPrecos.h"
#include "products/screens/T_FrmProdutosListagens.h"
#include "products/screens/T_FrmProdutosHistorico.h"
#include "products/screens/AvisoAtualizacao.h"
#include "products/ConsultasCadastro.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/ProdutosDados.h"
#include "products/screens/GradeProdutos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

// A database failure inside a handler is shown as the program's error handler shows it; the screen
// stays open.
using ui::comErroMostrado;

QString milisegundos(const QElapsedTimer& t)
{
    return QStringLiteral("pesquisado em: ") + QString::number(t.elapsed()) + QStringLiteral(" milisegundos ");
}

} // namespace

T_FrmProdutos::T_FrmProdutos(QWidget* owner) : ui::Form(owner)
{
    guardaestoque = glb_tabelaProdutos;
    // Most widget pointers have no initial value in the class, so this must run before anything
    // below uses them.
    montarTela();
    // The grid's pop-up menu: the actions fill it.
    PopupMenu1 = new QMenu(DBGrid1);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    // Entering the tools tab reads whether the branch has interest tables.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
        // The tab is recognised by its caption, ampersand included, so a changed caption needs the
        // same change here or the check box is no longer refreshed.
        if (PageControl1->tabText(i) == QStringLiteral("O&pções e ferramentas"))
            comErroMostrado([this] { chkUsaTabela->setChecked(cadastro::temTabelaJuros(_dm().ConnecDm, glb_filial)); });
    });
    ligarFiltro();
    acoesRegistro::ligarAcoesProduto(*this);
    estoqueRegistro::ligarEstoque(*this);
    precosRegistro::ligarPrecos(*this);
    listagensRegistro::ligarListagens(*this);
    historicoRegistro::ligarHistorico(*this);
    setFocusColouring(true);
    // Gives filialSelecionada() a branch to return before FormShow fills the selector.
    cbofilial->addItem(glb_filial);
    cbofilial->setCurrentIndex(0);
    const std::pair<QObject*, const char*> nomes[] = {{txtBuscaRapida, "txtBuscaRapida"},
                                                      {DBGrid1, "DBGrid1"},
                                                      {btNovo, "btNovo"},
                                                      {btAlterar, "btAlterar"},
                                                      {btExcluir, "btExcluir"},
                                                      {btVisual, "btVisual"},
                                                      {btFechar, "btFechar"},
                                                      {PageControl1, "PageControl1"}};
    for (const auto& [o, n] : nomes)
        o->setObjectName(QLatin1String(n));

    connect(btFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btMin, &QPushButton::clicked, this, &T_FrmProdutos::btMinClick);
    connect(btBuscar, &QPushButton::clicked, this, [this] { comErroMostrado([this] { procura(); }); });
    // textEdited comes from typing but not from setText() or clear(), so text placed by code
    // starts no automatic search. The upper-casing below uses textChanged and therefore covers
    // both.
    connect(txtBuscaRapida, &QLineEdit::textEdited, this, &T_FrmProdutos::txtBuscaRapidaKeyUp);
    connect(txtBuscaRapida, &QLineEdit::textChanged, this, [this](const QString& t) {
        const QString maiusculas = t.toUpper();
        // setText() fires textChanged again; the second time the text is already upper case, and
        // this comparison ends the recursion.
        if (maiusculas != t) {
            // setText() sends the cursor to the end, which would disturb typing in the middle of a
            // word, so the position is put back.
            const int pos = txtBuscaRapida->cursorPosition();
            txtBuscaRapida->setText(maiusculas);
            txtBuscaRapida->setCursorPosition(pos);
        }
    });
    // Changing this option, or the inactive one below, turns automatic search off; the user then
    // searches with Enter or the button, or ticks it again. clicked is not emitted when code sets
    // the box.
    connect(chkBuscaContida, &QCheckBox::clicked, this, [this] { chkBuscaAut->setChecked(false); });
    connect(chkInativos, &QCheckBox::clicked, this, [this] { chkBuscaAut->setChecked(false); });
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this] {
        DBGrid1->setColumnHidden(produtos::ColBarras, !rbBarras->isChecked());
        if (rbBarras->isChecked())
            DBGrid1->setColumnWidth(produtos::ColBarras, 150);
        txtBuscaRapida->setFocus();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool v) {
        for (int c : {int(produtos::ColQtdPrat), int(produtos::ColDeposito)}) {
            DBGrid1->setColumnHidden(c, !v);
            if (v)
                DBGrid1->setColumnWidth(c, 50);
        }
    });
    // Only a repaint: the rows are neither searched nor loaded again.
    connect(chkDestacar, &QCheckBox::toggled, this, [this] { DBGrid1->viewport()->update(); });
    connect(txtLimite, &QSpinBox::editingFinished, this, &T_FrmProdutos::txtLimiteExit);
    // The grid's current row is the selected product of every action.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // An invalid index, as when the grid loses its current row, leaves the data set where it
        // was. The row is also checked against the data set's own count, since the number comes
        // from the grid's model.
        if (i.isValid() && i.row() < produtos::dados().ClientDataSetPrd1Pesq.recordCount())
            produtos::dados().ClientDataSetPrd1Pesq.setCurrentRow(i.row());
    });
    DBGrid1->installEventFilter(this);
    txtBuscaRapida->installEventFilter(this);
    ajustarColunas();
}

T_FrmProdutos::~T_FrmProdutos() = default;

// Zero and negative settings count as not configured: with a default of 100, a stored 0 gives 100
// and a stored 250 gives 250.
int T_FrmProdutos::configInt(const QString& campo, int padrao) const
{
    const qint64 v = parametrosAtuais().cf.inteiro(campo);
    return v > 0 ? int(v) : padrao;
}

QString T_FrmProdutos::filialSelecionada() const
{
    // The first five characters are the branch code, with padding removed: "00002 - Centro" gives
    // "00002".
    const QString f = cbofilial->currentText().left(5).trimmed();
    return f.isEmpty() ? glb_filial : f;
}

void T_FrmProdutos::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    if (!mostrado_) {
        // Set before FormShow runs, so a later showing does not reset the search and the list. It
        // also means that a FormShow cut short by a database failure is not tried again.
        mostrado_ = true;
        comErroMostrado([this] { FormShow(); });
    }
}

void T_FrmProdutos::FormShow()
{
    QElapsedTimer t;
    t.start();
    if (parametrosAtuais().cf.letra(QStringLiteral("buscaautomaticaprd")) == QLatin1String("N")) {
        chkBuscaAut->setChecked(false);
        chkBuscaAut->setEnabled(false);
    }
    setWindowTitle(QStringLiteral("Produtos da filial: ") + glb_filial);
    lblFiltro->clear();
    txtBuscaRapida->clear();
    PageControl1->setCurrentIndex(0);
    txtBuscaRapida->setFocus();
    // setValue() does not emit editingFinished, so txtLimiteExit is not triggered here.
    txtLimite->setValue(configInt(QStringLiteral("qtditenstabela"), 100));
    ContaItens();
    // A filter run by the caller before showing (the products below their minimum stock) stays.
    // A kind chosen by the caller (" Mostrar apenas ") opens the list on the first products of that kind,
    // not on the last search, which may be of any kind.
    const auto mostrar = static_cast<produtos::MostrarApenas>(std::max(0, rdMostrar->checkedId()));
    if (!filtradoAntesDeMostrar_) {
        filtroActive = false;
        preencherFiliais();
        int n = mostrar == produtos::MostrarApenas::Todos ? produtos::reabrirLista() : 0;
        lblFiltro->setText(QStringLiteral("Última pesquisa... ") + QString::number(n) + QStringLiteral(" ítens."));
        // Zero rows means either that a kind was preselected, in which case the last search was
        // not reopened, or that the last search came back empty. Both cases open the first
        // products and replace the label just written.
        if (n == 0) {
            produtos::abrirLista(produtos::montarPrimeirosProdutos(glb_filial, filtro, txtLimite->value(),
                                                                   tabelaProdutos(), mostrar),
                                 tabelaProdutos(), glb_filial);
            lblFiltro->setText(QStringLiteral("Exibindo os primeiros ") +
                               QString::number(configInt(QStringLiteral("qtditenstabela"), 100)) +
                               QStringLiteral(" itens."));
        }
        mostrarLista();
        // The register reopens at the last product looked at.
        const DataSet& prd1 = produtos::dados().ClientDataSetPrd1;
        // Needs exactly one loaded product. Its first three letters are searched so that its
        // neighbours are listed too: "PARAFUSO" searches "PAR", and posicionarEm then moves to the
        // product by code. If the search does not list it, the first row stays current.
        if (prd1.recordCount() == 1 && mostrar == produtos::MostrarApenas::Todos) {
            const QString codigo = prd1.field(0, QStringLiteral("codigo")).asString();
            txtBuscaRapida->setText(prd1.field(0, QStringLiteral("descricao")).asString().left(3));
            procura();
            posicionarEm(codigo);
            // Emptying the box does not touch the list, which keeps the rows just searched.
            txtBuscaRapida->clear();
        }
    } else {
        mostrarLista();
    }
    Label51->setText(milisegundos(t));
    ajustarColunas();
    produtos::avisoAtualizacao(QStringLiteral("_frmProdutos"));
}

// A parameter hides its column only when it is exactly "N"; any other value, empty included,
// leaves it visible. The other columns follow their check box or radio button.
void T_FrmProdutos::ajustarColunas()
{
    DBGrid1->setColumnHidden(produtos::ColQtdPrat, !CheckBox2->isChecked());
    DBGrid1->setColumnHidden(produtos::ColDeposito, !CheckBox2->isChecked());
    DBGrid1->setColumnHidden(produtos::ColBarras, !rbBarras->isChecked());
    DBGrid1->setColumnHidden(produtos::ColDisponivel,
                             parametrosAtuais().cf.letra(QStringLiteral("mostraqtddisponivel")) == QLatin1String("N"));
    DBGrid1->setColumnHidden(produtos::ColPrecoMin,
                             parametrosAtuais().cf.letra(QStringLiteral("mostrarprecominimo")) == QLatin1String("N"));
    DBGrid1->setColumnHidden(produtos::ColAtacado,
                             parametrosAtuais().cf.letra(QStringLiteral("mostrarprecoatacado")) == QLatin1String("N"));
}

void T_FrmProdutos::mostrarLista()
{
    // The list may come from something other than the quick search, so the remembered text is
    // dropped; procura() sets it again after calling this.
    buscado_.clear();
    modelo->setDataSet(produtos::dados().ClientDataSetPrd1Pesq);
    if (modelo->rowCount() > 0)
        DBGrid1->setCurrentIndex(modelo->index(0, produtos::ColCodigo));
}

void T_FrmProdutos::atualizarLista(const QString& codigo)
{
    // The product is remembered by code, and before the reload, because row numbers can shift: a
    // product inserted above row 7 moves the selected one to row 8.
    const QModelIndex atual = DBGrid1->currentIndex();
    QString alvo = codigo;
    if (alvo.isEmpty() && atual.isValid() && atual.row() < modelo->dataSet().recordCount())
        alvo = modelo->dataSet().field(atual.row(), QStringLiteral("codigo")).asString();
    produtos::reabrirLista();
    // Selects the first row, which therefore stays current when the wanted product is no longer
    // listed.
    mostrarLista();
    if (!alvo.isEmpty())
        posicionarEm(alvo);
}

// Scans from the top and stops at the first match. Without a match the current row is left alone.
void T_FrmProdutos::posicionarEm(const QString& codigo)
{
    const DataSet& ds = modelo->dataSet();
    for (int i = 0; i < ds.recordCount(); ++i) {
        if (ds.field(i, QStringLiteral("codigo")).asString() == codigo) {
            DBGrid1->setCurrentIndex(modelo->index(i, produtos::ColCodigo));
            return;
        }
    }
}

produtos::BuscaRapida T_FrmProdutos::buscaDosControles() const
{
    produtos::BuscaRapida b;
    b.ordem = rbCodigo->isChecked()   ? produtos::OrdemPesquisa::Codigo
              : rbBarras->isChecked() ? produtos::OrdemPesquisa::Barras
                                      : produtos::OrdemPesquisa::Descricao;
    b.texto = txtBuscaRapida->text();
    b.palavraContida = chkBuscaContida->isChecked();
    b.incluirInativos = chkInativos->isChecked();
    // checkedId() is -1 when no button is checked; max() turns that into kind 0 rather than an
    // invalid enum value.
    b.mostrar = static_cast<produtos::MostrarApenas>(std::max(0, rdMostrar->checkedId()));
    b.inventario = filtro;
    b.filial = filialSelecionada();
    b.limite = txtLimite->value();
    return b;
}

// Failures are not caught here, so callers wrap it in comErroMostrado. An empty search box keeps
// the list as it is instead of listing everything.
void T_FrmProdutos::procura()
{
    QElapsedTimer t;
    t.start();
    filtroActive = false;
    if (txtBuscaRapida->text().isEmpty())
        return;
    const produtos::BuscaRapida b = buscaDosControles();
    const int n = produtos::abrirLista(produtos::montarBuscaRapida(b, tabelaProdutos()), tabelaProdutos(), b.filial);
    mostrarLista();
    // Must follow mostrarLista, which clears it. If opening the list throws, this is not reached,
    // and the text does not count as searched.
    buscado_ = b.texto;
    lblFiltro->setText(n < 501
                           ? QString::number(n) + QStringLiteral(" ítens.")
                           : QStringLiteral("Exibindo os primeiros ") + QString::number(n) + QStringLiteral(" ítens."));
    Label51->setText(milisegundos(t));
}

void T_FrmProdutos::ContaItens()
{
    // Counts for the logged-in branch, whatever the branch selector says.
    const qint64 n = produtos::contaItens(tabelaProdutos(), glb_filial);
    Label43->setText(QStringLiteral("Total de ítens cadastrados : ") + CompletaZeros(QString::number(n), 5));
}

void T_FrmProdutos::txtBuscaRapidaKeyUp()
{
    // In bar code order nothing is searched while the code is still being entered; Enter searches
    // it whole.
    if (!rbBarras->isChecked() && chkBuscaAut->isChecked())
        comErroMostrado([this] { procura(); });
}

void T_FrmProdutos::txtLimiteExit()
{
    const int configurado = configInt(QStringLiteral("qtditenstabela"), 100);
    // The ceiling is twice the configured limit: with 100 configured, 200 is accepted, while 201
    // shows the message and goes back to 200.
    if (txtLimite->value() > 2 * configurado) {
        T_frmMensagens::Mensagem(QStringLiteral("Limite de ítens da pesquisa não pode ultrapassar 100% da "
                                                "configuração que é de ") +
                                     QString::number(2 * configurado) + QStringLiteral("\r\n") +
                                     QStringLiteral(" ou ultrapassar o limite de 500 ítens."),
                                 u'C', {mbOk});
        txtLimite->setValue(2 * configurado);
        txtBuscaRapida->setFocus();
        txtBuscaRapida->selectAll();
    }
}

// Serves the Up and Down keys of the search box. Focus passes to the grid, so further arrow
// presses are handled there.
void T_FrmProdutos::moverNaGrade(int passo)
{
    txtBuscaRapida->clear();
    DBGrid1->setFocus();
    // Needed before the clamp: with no rows its upper bound would be -1, below the lower bound 0,
    // which std::clamp does not allow.
    if (modelo->rowCount() == 0)
        return;
    // No current row counts as row 0, so Down then goes to row 1. At either end the clamp holds
    // the position: Up on row 0 stays on row 0.
    const int atual = DBGrid1->currentIndex().isValid() ? DBGrid1->currentIndex().row() : 0;
    const int linha = std::clamp(atual + passo, 0, modelo->rowCount() - 1);
    DBGrid1->setCurrentIndex(modelo->index(linha, produtos::ColCodigo));
}

void T_FrmProdutos::btMinClick()
{
    // The current height is the only record of the state: 256 shrinks to 30, and 30 grows back to
    // 256. F10 does the same through eventFilter.
    pnlControles->setFixedHeight(pnlControles->height() > 30 ? 30 : 256);
}

void T_FrmProdutos::escolher()
{
    // Must be set before accept(), which calls done(), where the flag decides whether a product is
    // loaded.
    escolhido_ = true;
    accept();
}

bool T_FrmProdutos::enterPressed(QWidget* focused)
{
    if (focused == txtBuscaRapida) {
        // In contained-word mode Enter searches without picking, leaving the user to choose among
        // the matches in the grid.
        if (chkBuscaContida->isChecked()) {
            comErroMostrado([this] { procura(); });
            return ui::Form::enterPressed(focused);
        }
        if (rbBarras->isChecked()) {
            comErroMostrado([this] { procura(); });
            // The searched code stays selected, so the next one typed or scanned replaces it.
            // Enter does not pick in this mode either.
            txtBuscaRapida->selectAll();
            return true;
        }
        // The pick is the product typed: a text not searched yet (no automatic search) is searched first.
        if (!txtBuscaRapida->text().isEmpty() && txtBuscaRapida->text() != buscado_)
            comErroMostrado([this] { procura(); });
        // After a fresh search the current row is the first one found. With an empty box, or a
        // text already searched, the row the user last stood on is taken.
        escolher();
        return true;
    }
    return ui::Form::enterPressed(focused);
}

// Installed on the grid and the search box. Returning true consumes the key, so neither the widget
// nor the dialog acts on it again.
bool T_FrmProdutos::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_F10) {
            btMinClick();
            return true;
        }
        if (watched == DBGrid1 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            // The stock actions get Enter first; the row is picked only when they report that they
            // did not use it.
            if (!estoqueRegistro::enterNaGrade(*this))
                escolher();
            return true;
        }
        if (watched == txtBuscaRapida && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down)) {
            moverNaGrade(k->key() == Qt::Key_Up ? -1 : 1);
            return true;
        }
        if (k->text() == QLatin1String(",")) {
            // A comma typed in the search box goes in as a point, so "12,5" reads "12.5". The grid
            // is not a QLineEdit, and its commas pass on to the base class.
            if (auto* edit = qobject_cast<QLineEdit*>(watched)) {
                edit->insert(QStringLiteral("."));
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Both accept() and reject() end here, so the product table is restored however the screen closes.
void T_FrmProdutos::done(int r)
{
    glb_tabelaProdutos = guardaestoque;
    if (modoPesquisa) {
        produtos::DadosProdutos& d = produtos::dados();
        const QModelIndex atual = DBGrid1->currentIndex();
        // Emptied before any reading, so a cancelled pick or a failed read cannot leave an earlier
        // product looking like the chosen one.
        d.ClientDataSetPrd1 = DataSet();
        if (escolhido_ && atual.isValid() && atual.row() < modelo->dataSet().recordCount()) {
            d.ClientDataSetPrd1Pesq.setCurrentRow(atual.row());
            const QString codigo = modelo->dataSet().field(atual.row(), QStringLiteral("codigo")).asString();
            // The branch and table recorded with the list come first, because the row belongs to
            // them. When they are empty, the logged-in branch is used and the table is derived
            // from the first five characters of the branch.
            const QString filial = d.filialPesq.isEmpty() ? glb_filial : d.filialPesq;
            const QString tabela = d.tabelaPesq.isEmpty() ? tabelaProdutosDaFilial(filial.left(5)) : d.tabelaPesq;
            comErroMostrado([&] { d.ClientDataSetPrd1 = produtos::lerProduto(tabela, codigo, filial); });
        }
        // Covers a failed read and a product no longer found: in picker mode produtoEscolhido() is
        // true only with a product loaded. The dialog result is passed on unchanged, so callers
        // should test produtoEscolhido() instead.
        if (d.ClientDataSetPrd1.isEmpty())
            escolhido_ = false;
    }
    // Comes last so that the product is loaded before the dialog finishes and its caller
    // continues.
    ui::Form::done(r);
}
