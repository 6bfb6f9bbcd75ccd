/*
 * Runs the record actions of the product register: create, edit, view, mark as excluded, show the
 * photo and show the quantities by grid. ligarAcoesProduto() ties buttons, shortcuts and a pop-up
 * item to the functions, which can also be called directly. An action takes its product from the
 * current row of the shared list ClientDataSetPrd1Pesq through selecionado(). Editing, viewing and
 * the photo load the full record into the shared ClientDataSetPrd1 first. Creating, editing and
 * excluding change nothing until the operator has the access right or is granted a release.
 */
#include "products/screens/T_FrmProdutosAcoes.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "platform/ui/T_frmMensagens.h"
#include "products/AcoesProduto.h"
#include "products/ConsultasCadastro.h"
#include "products/ProdutosDados.h"
#include "products/screens/T_FrmAltprodutos.h"
#include "products/screens/T_FrmCadPrdFilial.h"
#include "products/screens/T_FrmCadProdutos.h"
#include "products/screens/T_FrmProdutos.h"
#include "products/screens/T_frmgradeQtd.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QAction>
#include <QTableView>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

namespace acoesRegistro {

namespace {

// A copy of the row's values, not a reference into the list, so an action can still use the code
// and description after a modal window or a reread has moved or replaced the list.
struct Selecionado {
    // Stays true unless a current row was read; the other fields then hold only their defaults and
    // must not be taken for a product.
    bool vazio = true;
    QString codigo, descricao;
    Currency quantidade;
};

// Fields are read at the list's cursor. Both tests are needed because a list that has rows can
// still stand past its last one, where there is no current row to read.
Selecionado selecionado()
{
    Selecionado s;
    DataSet& l = produtos::dados().ClientDataSetPrd1Pesq;
    if (l.isEmpty() || l.eof())
        return s;
    s.vazio = false;
    s.codigo = l.field(QStringLiteral("codigo")).asString();
    s.descricao = l.field(QStringLiteral("descricao")).asString();
    s.quantidade = l.field(QStringLiteral("quantidade")).asCurrency();
    return s;
}

void info(const QString& t)
{
    T_frmMensagens::Mensagem(t, u'I', {mbOk});
}

// The release is requested only when the operator lacks the right, since || stops at the first
// true. A false result means neither was obtained, and the caller must leave without acting.
bool liberado(const char* coluna, const QString& operacao)
{
    const QString c = QString::fromLatin1(coluna);
    return acesso::temDireito(c) || acesso::pedirLiberacao(c, operacao);
}

// Common path of alterar() and visualizar(): load the record, show the window modally, drop the
// record. Only an edit goes on to reread the list; a view leaves list, tab and focus as they were.
void abrirEdicao(T_FrmProdutos& f, bool visualizar)
{
    const Selecionado s = selecionado();
    const QString filial = f.filialSelecionada();
    // Filled before the window is built, so the record is already in the shared dataset for
    // whatever the window reads from it.
    produtos::dados().ClientDataSetPrd1 = produtos::lerProduto(tabelaProdutos(), s.codigo, filial);
    T_FrmAltprodutos a(&f);
    a.filialEditada = filial;
    if (visualizar)
        a.modoVisualizacao();
    a.showModal();
    // Emptied once the window is closed, so no later user of the shared dataset finds this product
    // still in it.
    produtos::dados().ClientDataSetPrd1 = DataSet();
    if (visualizar)
        return;
    // The save re-read the list and stands on the saved product (its code may have changed).
    const DataSet& lista = produtos::dados().ClientDataSetPrd1Pesq;
    // If the code was changed from 100 to 200, the list stands on 200 and the refresh asks for
    // 200. With no current row in the list, it falls back to 100, the code read before the window
    // opened.
    f.atualizarLista(!lista.isEmpty() && !lista.eof() ? lista.field(QStringLiteral("codigo")).asString() : s.codigo);
    f.PageControl1->setCurrentIndex(0);
    f.txtBuscaRapida->setFocus();
}

} // namespace

// Call it once per form: a second call would connect the buttons again and each click would run
// its action twice. The lambdas hold f by reference, and passing &f as context makes Qt drop the
// connections when the form is destroyed.
void ligarAcoesProduto(T_FrmProdutos& f)
{
    for (QPushButton* b : {f.btNovo, f.btAlterar, f.btExcluir, f.btVisual, f.btVerFoto, f.SpeedButton2})
        b->setEnabled(true);
    QObject::connect(f.btNovo, &QPushButton::clicked, &f, [&f] { novo(f); });
    QObject::connect(f.btAlterar, &QPushButton::clicked, &f, [&f] { alterar(f); });
    QObject::connect(f.btVisual, &QPushButton::clicked, &f, [&f] { visualizar(f); });
    QObject::connect(f.btExcluir, &QPushButton::clicked, &f, [&f] { excluir(f); });
    QObject::connect(f.btVerFoto, &QPushButton::clicked, &f, [&f] { verFoto(f); });
    QObject::connect(f.SpeedButton2, &QPushButton::clicked, &f, [&f] { gradeQuantidades(f); });
    // The shortcuts are children of the form and keep Qt's default window context, so they work
    // whichever control of the window has the focus.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F9), &f), &QShortcut::activated, &f, [&f] { alterar(f); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F5), &f), &QShortcut::activated, &f, [&f] { visualizar(f); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_F4), &f), &QShortcut::activated, &f, [&f] { visualizar(f); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Insert), &f), &QShortcut::activated, &f, [&f] { novo(f); });
    // A double click on a row views the product, as "&Visualizar F5".
    QObject::connect(f.DBGrid1, &QTableView::doubleClicked, &f, [&f] { visualizar(f); });
    QObject::connect(f.PopupMenu1->addAction(QStringLiteral("Mostrar quantidade por &Grade")), &QAction::triggered, &f,
                     [&f] { gradeQuantidades(f); });
}

// Ends in one of two windows. A branch whose register is interlinked with the head office is sent
// to the branch window; any other case opens the new-product window, after a notice when the
// branch is not 00001.
void novo(T_FrmProdutos& f)
{
    if (!liberado("estcad", QStringLiteral("Cadastro de produtos")))
        return;
    const QString filial = f.filialSelecionada();
    // For 00001 the first test already fails and neither lookup is made. For 00002 the redirect
    // happens if the setting is on for 00002 or for 00001.
    if (filial != u"00001" && (cadastro::cadastroInterligado(_dm().ConnecDm, filial) ||
                               cadastro::cadastroInterligado(_dm().ConnecDm, QStringLiteral("00001")))) {
        info(QStringLiteral("Filial. Selecione o produto apartir da matriz !"));
        // The register closes; the branch window's "&Sair" opens a new one.
        f.reject();
        // Copied out of the branch window inside the block, so that window is destroyed before a
        // new register opens.
        bool sair = false;
        {
            // The parent is the register's own parent, because the register itself has just been
            // closed by reject().
            T_FrmCadPrdFilial cf(f.parentWidget());
            cf.filialDestino = filial;
            cf.showModal();
            sair = cf.sair;
        }
        if (sair) {
            T_FrmProdutos registro(f.parentWidget());
            // Carries the search mode over, so the new register behaves as the closed one did.
            registro.modoPesquisa = f.modoPesquisa;
            registro.showModal();
        }
        return;
    }
    if (filial != u"00001")
        info(QStringLiteral("Cadastro numa filial. Entretanto a opção (Origem de cadastro de produtos na filial) na "
                            "matriz 001 está como Não!Por isso não se pode importar da matriz. Para importar da matriz "
                            "vá em configurações na aba produto na matriz e modifique esta opção para Sim. "));
    T_FrmCadProdutos c(&f);
    c.filial = filial;
    c.filialTexto = f.cbofilial->currentText();
    // Raised by estoqueRegistro::criarCodigoVinculado() just around its call of novo(); otherwise
    // the product is created without a link.
    if (f.CodigoVinculado) {
        // "Criar Código apartir deste": the new product is linked to the selected one.
        const Selecionado s = selecionado();
        c.codigoVinculado = s.codigo;
        c.lblTitulo->setText(QStringLiteral("Prd vinculado:") + s.codigo + QLatin1Char(' ') + s.descricao);
        c.Edit3->setText(s.descricao);
    }
    c.showModal();
    produtos::dados().ClientDataSetPrd1 = DataSet();
    f.atualizarLista();
    f.ContaItens();
}

// The right is checked last, so no release is requested for an edit that the branch filter or an
// empty list would stop anyway.
void alterar(T_FrmProdutos& f)
{
    if (f.filialSelecionada() != glb_filial) {
        info(QStringLiteral("O filtro está com filial diferente !"));
        return;
    }
    if (selecionado().vazio) {
        info(QStringLiteral("Sem registros para alterar!"));
        return;
    }
    if (!liberado("estalt", QStringLiteral("Alterar cadastro de produtos")))
        return;
    abrirEdicao(f, false);
}

// Unlike alterar(), it asks for no right and does not compare branches, so products of another
// filtered branch can be viewed.
void visualizar(T_FrmProdutos& f)
{
    abrirEdicao(f, true);
}

// The gates run in order: row, branch, right, quantity, confirmation. Each one returns on failure,
// and acoes::excluir() is reached only when all have passed.
void excluir(T_FrmProdutos& f)
{
    info(QStringLiteral("Devido a legislação PAF ECF não é possível excluir item cadastrados. A situação do produto "
                        "ficará como excluído ! "));
    const Selecionado s = selecionado();
    if (s.vazio) {
        info(QStringLiteral("Sem registros para excluir!"));
        return;
    }
    const QString filial = f.filialSelecionada();
    if (filial != glb_filial) {
        info(QStringLiteral("O filtro está com filial diferente !"));
        return;
    }
    if (!liberado("estexcluir", QStringLiteral("Excluir produto ")))
        return;
    // The branch test above has passed, so glb_filial and filial are the same here. The result
    // also goes to acoes::excluir().
    const bool interligado = cadastro::cadastroInterligado(_dm().ConnecDm, glb_filial);
    if (interligado)
        info(QStringLiteral(
            "Atençao: Cadastro Interligado!! O código será colocado como excluído em todas as filiais !"));
    const QString comEstoque =
        QStringLiteral("Não é possível excluir produto com quantidade. Acerte primeiro a quantidade !");
    // Any quantity other than zero blocks the exclusion: -3 does so just as 5 does.
    if (!s.quantidade.isZero()) {
        T_frmMensagens::Mensagem(comEstoque, u'C', {mbOk});
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Colocar situção como Excluído no produto '") + s.descricao +
                                      QStringLiteral("' ?"),
                                  u'Q', {mbSim, mbNao}))
        return;
    // The test above used the quantity held in the list, which may be out of date; the operation
    // can still answer ComEstoque, and the operator then gets the same message. The list is reread
    // either way.
    if (acoes::excluir(_dm().ConnecDm, tabelaProdutos(), filial, s.codigo, s.descricao, interligado) ==
        acoes::Exclusao::ComEstoque)
        T_frmMensagens::Mensagem(comEstoque, u'C', {mbOk});
    f.atualizarLista();
}

void verFoto(T_FrmProdutos& f)
{
    const Selecionado s = selecionado();
    if (s.vazio) {
        info(QStringLiteral("Sem registros para ver foto!"));
        return;
    }
    const QByteArray img = cadastro::imagemDoProduto(_dm().ConnecDm, s.codigo);
    produtos::dados().ClientDataSetPrd1 = produtos::lerProduto(tabelaProdutos(), s.codigo, f.filialSelecionada());
    ui::Form janela(&f);
    janela.setWindowTitle(QStringLiteral("Visualização da imagem do produto'") + s.descricao + QLatin1Char('\''));
    janela.resize(450, 400);
    // Layout and widgets are owned by the window, which lives on the stack, so they are freed when
    // this function returns.
    auto* v = new QVBoxLayout(&janela);
    auto* foto = new QLabel(&janela);
    foto->setAlignment(Qt::AlignCenter);
    // With no image, or with bytes Qt cannot decode, the pixmap stays null: the label is blank and
    // the window still shows the technical text.
    QPixmap p;
    if (!img.isEmpty())
        p.loadFromData(img);
    foto->setPixmap(p);
    auto* memo = new QPlainTextEdit(&janela);
    const DataSet& prd = produtos::dados().ClientDataSetPrd1;
    // Row 0 is read by index, so at least one row is needed; without a record the text stays
    // empty.
    if (!prd.isEmpty())
        memo->setPlainText(prd.field(0, QStringLiteral("detalhetecnico")).asString());
    memo->setEnabled(false);
    v->addWidget(foto);
    v->addWidget(memo);
    janela.showModal();
}

// Code and branch are handed over as fields and must be set before showModal(), which returns only
// when the window closes.
void gradeQuantidades(T_FrmProdutos& f)
{
    const Selecionado s = selecionado();
    T_frmgradeQtd g(&f);
    g.codigo = s.codigo;
    g.codigofilial = f.filialSelecionada();
    g.btAlterar->setEnabled(true);
    g.showModal();
}

} // namespace acoesRegistro
