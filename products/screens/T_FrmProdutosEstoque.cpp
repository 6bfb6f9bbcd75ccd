/*
 * Gives the product register its stock actions, reached from buttons, shortcuts and the grid's
 * pop-up menu, which all end in the same functions. ligarEstoque() first builds four panels under
 * the grid; adjustment, count, provisional stock, transfer and diagnosis only open one of them, so
 * it must have run before they are called. The marks are written through the database connection
 * and the list is then reread, while retention and composition go through functions installed in
 * produtos::servicos(). The current row of the shared list, glb_filial and flags kept on the form
 * decide what an action works on.
 */
#include "products/screens/T_FrmProdutosEstoque.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Helpers.h"
#include "products/ProdutosDados.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "products/EstoqueProduto.h"
#include "products/Servicos.h"
#include "products/screens/PainelAcerto.h"
#include "products/TransferenciaProdutos.h"
#include "products/screens/PainelDiagnostico.h"
#include "products/screens/PainelProvisorio.h"
#include "products/screens/PainelTransferencia.h"
#include "products/screens/T_FrmProdutosAcoes.h"
#include "products/screens/T_frmTranPrd.h"

#include <QApplication>
#include "products/screens/T_FrmProdutos.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace estoqueRegistro {

namespace {

// The panels are shown under the grid, in the register's column.
void porSobGrade(T_FrmProdutos& f, QWidget* painel)
{
    // Each panel goes directly below the grid and pushes the earlier ones down: with the grid at
    // index 3, every panel is inserted at 4 and the previous one moves to 5. The panel added last
    // therefore sits nearest the grid. If the layout is not a vertical box or does not hold the
    // grid, the index is -1 and nothing is inserted.
    auto* raiz = qobject_cast<QVBoxLayout*>(f.layout());
    const int i = raiz ? raiz->indexOf(f.DBGrid1) : -1;
    if (i >= 0)
        raiz->insertWidget(i + 1, painel);
}

// The shortcut belongs to the form and is active in its whole window, so the key works from the
// grid as well as from a text field.
void atalho(T_FrmProdutos& f, const QKeySequence& teclas, std::function<void()> acao)
{
    auto* s = new QShortcut(teclas, &f);
    s->setContext(Qt::WindowShortcut);
    QObject::connect(s, &QShortcut::activated, &f, std::move(acao));
}

// The address of the stock-adjustment help video: the installation's tolv.ini, section "Videos", key
// "AcertoEstoque"; the program's own page when it is not set.
QString enderecoVideoAcerto()
{
    const QString configurado = LerIni(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"), QStringLiteral("Videos"),
                                       QStringLiteral("AcertoEstoque"));
    return configurado.isEmpty() ? QStringLiteral("https://www.tolv.net/videos/acerto-de-estoque") : configurado;
}

void info(const QString& t)
{
    T_frmMensagens::Mensagem(t, u'I', {mbOk});
}

// The marks and the provisional quantity address the logged-in branch's rows: the list must show them.
bool filialDoFiltroLogada(T_FrmProdutos& f)
{
    // On a mismatch the operator is told here, so callers just return without a message of their
    // own.
    if (f.filialSelecionada() == glb_filial)
        return true;
    info(QStringLiteral("O filtro está com filial diferente !"));
    return false;
}

// The menu is the connection's context, so the connection ends with the menu. The action is
// returned for callers that need to name or disable it.
QAction* item(QMenu* menu, const QString& texto, std::function<void()> acao)
{
    QAction* a = menu->addAction(texto);
    QObject::connect(a, &QAction::triggered, menu, std::move(acao));
    return a;
}

// The stock actions' items of the grid's pop-up menu.
void ligarMenuGrade(T_FrmProdutos& f)
{
    QMenu* m = f.PopupMenu1;
    item(m, QStringLiteral("Acrescentar estoque provisório"), [&f] { estoqueProvisorio(f); });
    QMenu* retencao = m->addMenu(QStringLiteral("&Retenção - (Consignação e Produtos na Assistência)"));
    item(retencao, QStringLiteral("&Lançar"), [&f] { reter(f, false); });
    QAction* consultar = item(retencao, QStringLiteral("&Consultar produtos em Consiganção ou na Assistência"), [&f] {
        // Read when the item is chosen, not when the menu is built, so it is the row current at
        // that moment.
        const Selecionado s = selecionado();
        if (!s.vazio)
            produtos::servicos().consultarRetidos(&f, s.codigo, f.filialSelecionada());
    });
    // A fixed name under which findChild() can find the action whatever its visible text is.
    consultar->setObjectName(QStringLiteral("ConsultarRetidos"));
    // The service is an installable function, tested once, here: installing it after
    // ligarEstoque() has run leaves the item disabled. Disabled, it also cannot call an empty
    // function.
    consultar->setEnabled(bool(produtos::servicos().consultarRetidos));
    QAction* marcar = item(m, QStringLiteral("&Marcar / Desmarcar     -      F2"), [&f] { marcarDesmarcar(f); });
    marcar->setObjectName(QStringLiteral("Marcar1"));
    item(m, QStringLiteral("Marca &todos filtrados"), [&f] { marcarTodosFiltrados(f); });
    item(m, QStringLiteral("Des&marcar todos"), [&f] { desmarcarTodos(f); });
    QMenu* transf = m->addMenu(QStringLiteral("Transf. entre produtos / Criar código vinculado"));
    item(transf, QStringLiteral("Criar Código apartir deste"), [&f] { criarCodigoVinculado(f); });
    item(transf, QStringLiteral("Transferir entre produtos ou para o Código Vinculado"), [&f] { transferir(f); });
    item(transf, QStringLiteral("&Consulta transferências"), [&f] { consultarTransferencias(f); });
    item(m, QStringLiteral("Criar balanço"), [&f] { produtos::servicos().criarBalanco(&f); });
    // The factory's composition of the selected product, from the menu and from "&Composição".
    auto composicao = [&f] {
        const Selecionado s = selecionado();
        if (!s.vazio)
            produtos::servicos().composicaoProduto(&f, s.codigo, s.descricao, f.filialSelecionada());
    };
    QAction* compor = item(m, QStringLiteral("Matéria prima: Composição do produto"), composicao);
    compor->setObjectName(QStringLiteral("ComposicaoProduto"));
    // Menu item and button follow the same test, as both run the same lambda and need the service
    // installed.
    compor->setEnabled(bool(produtos::servicos().composicaoProduto));
    f.btcomposicao->setEnabled(bool(produtos::servicos().composicaoProduto));
    QObject::connect(f.btcomposicao, &QPushButton::clicked, &f, composicao);
}

} // namespace

// Returns copies of the current row's values, so the result outlives atualizarLista(). With an
// empty list, or one past its last row, vazio stays true and callers must not use the other
// fields.
Selecionado selecionado()
{
    Selecionado s;
    const DataSet& l = produtos::dados().ClientDataSetPrd1Pesq;
    if (l.isEmpty() || l.eof())
        return s;
    s.vazio = false;
    s.codigo = l.field(QStringLiteral("codigo")).asString();
    s.descricao = l.field(QStringLiteral("descricao")).asString();
    s.unidade = l.field(QStringLiteral("unidade")).asString();
    s.grade = l.field(QStringLiteral("grade")).asString();
    s.marcado = l.field(QStringLiteral("marcado")).asString();
    s.quantidade = l.field(QStringLiteral("quantidade")).asCurrency();
    s.qtdprateleiras = l.field(QStringLiteral("qtdprateleiras")).asCurrency();
    s.qtdprevenda = l.field(QStringLiteral("qtdprevenda")).asCurrency();
    return s;
}

// The panels come before the connections because the connected actions use the panel pointers
// without testing them. Run it once per form: another run would build a second set of panels and
// connect every button again.
void ligarEstoque(T_FrmProdutos& f)
{
    f.pnlAcerto = new PainelAcerto(f);
    porSobGrade(f, f.pnlAcerto);
    f.pnlEstoqueProvisorio = new PainelProvisorio(f);
    porSobGrade(f, f.pnlEstoqueProvisorio);
    f.Panel5 = new PainelTransferencia(f);
    porSobGrade(f, f.Panel5);
    f.pnlDiagnostico = new PainelDiagnostico(f);
    porSobGrade(f, f.pnlDiagnostico);
    ligarMenuGrade(f);

    auto* menuBalanco = new QMenu(f.btBalanco);
    QAction* individual = menuBalanco->addAction(QStringLiteral("Individual"));
    // The count has two key combinations: Ctrl+Alt+B on this action and Alt+B through atalho()
    // below.
    individual->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B));
    QObject::connect(individual, &QAction::triggered, &f, [&f] { balanco(f); });
    // The stock count window, which stock control installs (the register does not link it).
    QObject::connect(menuBalanco->addAction(QStringLiteral("Criar balanço")), &QAction::triggered, &f,
                     [&f] { produtos::servicos().criarBalanco(&f); });
    f.btBalanco->setMenu(menuBalanco);
    f.addAction(individual); // its shortcut works while the menu is closed
    f.btBalanco->setEnabled(true);
    f.btAcerto->setEnabled(true);
    QObject::connect(f.btAcerto, &QPushButton::clicked, &f, [&f] { acerto(f); });
    atalho(f, QKeySequence(Qt::Key_F7), [&f] { acerto(f); });
    atalho(f, QKeySequence(Qt::ALT | Qt::Key_B), [&f] { balanco(f); });
    atalho(f, QKeySequence(Qt::Key_F2), [&f] { marcarDesmarcar(f); });
    f.bitprovisorio->setEnabled(true);
    QObject::connect(f.bitprovisorio, &QPushButton::clicked, &f, [&f] { estoqueProvisorio(f); });
    f.BitBtn10->setEnabled(true);
    // The button passes true, so reter() asks for the right; the menu item passes false and goes
    // straight to the product.
    QObject::connect(f.BitBtn10, &QPushButton::clicked, &f, [&f] { reter(f, true); });
    f.btDiagnostico->setEnabled(true);
    QObject::connect(f.btDiagnostico, &QPushButton::clicked, &f, [&f] { diagnostico(f); });

    // The help button's one item: the stock-adjustment video in the workstation's browser.
    if (!f.btAjuda->menu()) {
        // Built only when the button has no menu yet, so one that is already there is kept.
        auto* ajuda = new QMenu(f.btAjuda);
        QObject::connect(ajuda->addAction(QStringLiteral("Acerto na quantidade de produtos")), &QAction::triggered, &f,
                         [] { QDesktopServices::openUrl(QUrl(enderecoVideoAcerto())); });
        f.btAjuda->setMenu(ajuda);
        f.btAjuda->setEnabled(true);
    }
}

// The flags f.acerto and f.balanco are fields of the form, while acerto(f) and balanco(f) are the
// functions of this namespace. The adjustment is tested first and wins if both are set; with
// neither set the result is false and Enter keeps its normal effect.
bool enterNaGrade(T_FrmProdutos& f)
{
    if (f.acerto)
        acerto(f);
    else if (f.balanco)
        balanco(f);
    else
        return false;
    return true;
}

// Shares one panel with balanco(); the two differ only in the mode in which they open it.
void acerto(T_FrmProdutos& f)
{
    f.pnlAcerto->abrirAcerto();
}

void balanco(T_FrmProdutos& f)
{
    f.pnlAcerto->abrirBalanco();
}

void estoqueProvisorio(T_FrmProdutos& f)
{
    f.pnlEstoqueProvisorio->abrir();
}

// comDireito says whether the right must be checked: when it is false, neither the right nor a
// release is asked for. The row is read after that check, and an empty list ends the action
// silently.
void reter(T_FrmProdutos& f, bool comDireito)
{
    if (comDireito && !acesso::temDireito(QStringLiteral("estreter")) &&
        !acesso::pedirLiberacao(QStringLiteral("estreter"), QStringLiteral("Retenção de produtos ")))
        return;
    const Selecionado s = selecionado();
    if (s.vazio)
        return;
    // Currency() is zero, so a quantity of 0 or -2 is refused, but only while the parameter is on.
    // With it off, a product without stock can still be retained.
    if (s.quantidade <= Currency() && parametrosAtuais().cf.sim(QStringLiteral("retidosbaixarestoque"))) {
        T_frmMensagens::Mensagem(QStringLiteral("O produto não possui quantidade suficiente para ser retido !"), u'E',
                                 {mbOk});
        return;
    }
    produtos::servicos().reterProduto(&f, s.codigo, s.descricao, f.filialSelecionada());
    // Runs after the service returns, whatever it did, and asks for the same code so that the
    // operator stays on the product.
    comErroMostrado([&f, &s] { f.atualizarLista(s.codigo); });
}

void marcarDesmarcar(T_FrmProdutos& f)
{
    // An empty list is tested first and ends silently; the branch message appears only when there
    // is a product to mark.
    const Selecionado s = selecionado();
    if (s.vazio || !filialDoFiltroLogada(f))
        return;
    // Separates three outcomes. A database failure makes comErroMostrado() return false and the
    // function stops; success without a value means the product was not found in the branch; a
    // value means the mark was toggled. The last two both reread the list.
    std::optional<bool> marcado;
    if (!comErroMostrado([&] { marcado = estoque::alternarMarca(_dm().ConnecDm, sessaoAtual(), s.codigo); }))
        return;
    if (!marcado)
        T_frmMensagens::Mensagem(QStringLiteral("Produto não encontrado na filial !"), u'E', {mbOk});
    comErroMostrado([&f, &s] { f.atualizarLista(s.codigo); });
}

void marcarTodosFiltrados(T_FrmProdutos& f)
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Marcar todos produtos filtrados ?"), u'Q', {mbSim, mbNao}))
        return;
    // Compares the branch chosen on the screen now; the next test compares the branch of the
    // filter that was last run.
    if (!filialDoFiltroLogada(f))
        return;
    // The two can differ. With 00001 logged in, a filter run for 00002 and the box then set back
    // to 00001, the first test passes and this one stops the marking, because the saved filter
    // still selects 00002.
    if (f.filtroActive && f.filtroAtual.filial.left(5) != glb_filial) {
        info(QStringLiteral("O filtro está com filial diferente !"));
        return;
    }
    // Declared outside the lambda so the count is still there for the message, which is shown only
    // when the marking succeeded. The list is reread even after a failure.
    qint64 n = 0;
    const bool feito = comErroMostrado([&] {
        if (f.filtroActive) {
            // Uses the filter saved by the last run, not the present state of the controls, so
            // options changed since then have no effect on what is marked.
            n = estoque::marcarFiltrados(_dm().ConnecDm, sessaoAtual(), f.filtroAtual);
        } else {
            // A list from the quick search: its own codes.
            QStringList codigos;
            // Rows are read by index from 0 to recordCount() - 1, so the list's cursor is neither
            // used nor moved.
            const DataSet& l = produtos::dados().ClientDataSetPrd1Pesq;
            for (int i = 0; i < l.recordCount(); ++i)
                codigos << l.field(i, QStringLiteral("codigo")).asString();
            n = estoque::marcarCodigos(_dm().ConnecDm, sessaoAtual(), codigos);
        }
    });
    comErroMostrado([&f] { f.atualizarLista(); });
    if (feito)
        info(QString::number(n) + QStringLiteral(" produtos marcados!"));
}

// Works from the session alone, with no row or filter, so it needs neither a selected product nor
// the branch test of the other marks. The list is reread even when unmarking failed.
void desmarcarTodos(T_FrmProdutos& f)
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Desmarcar todos ?"), u'Q', {mbSim, mbNao}))
        return;
    comErroMostrado([] { estoque::desmarcarTodos(_dm().ConnecDm, sessaoAtual()); });
    comErroMostrado([&f] { f.atualizarLista(); });
}

// Looks for an existing link before opening the new-product window: a product already linked only
// gets a beep and a message with the code it is linked to.
void criarCodigoVinculado(T_FrmProdutos& f)
{
    const Selecionado s = selecionado();
    if (s.vazio)
        return;
    QString vinculado;
    // False means the lookup failed and was already reported; going on would treat an unknown link
    // as no link.
    if (!comErroMostrado([&] {
            vinculado = transferencia::codigoJaVinculado(_dm().ConnecDm, tabelaProdutosDaFilial(f.filialSelecionada()),
                                                         s.codigo);
        }))
        return;
    if (!vinculado.isEmpty()) {
        QApplication::beep();
        info(QStringLiteral("Já vinculado ao Cod: ") + vinculado + QStringLiteral(" !"));
        return;
    }
    // novo() takes no argument for the link: it tests this flag and reads the current row again,
    // so the selection must not move in between. The flag is lowered afterwards, or the next plain
    // "Novo" would also create a linked product.
    f.CodigoVinculado = true;
    acoesRegistro::novo(f);
    f.CodigoVinculado = false;
}

void transferir(T_FrmProdutos& f)
{
    f.Panel5->abrir();
}

void consultarTransferencias(T_FrmProdutos& f)
{
    T_frmTranPrd w(&f);
    // Set before showModal(), so the window knows its register from the start.
    w.registro = &f;
    w.showModal();
}

void diagnostico(T_FrmProdutos& f)
{
    f.pnlDiagnostico->abrir();
}

} // namespace estoqueRegistro
