/*
 * Keeps the shop's list of fiscal operations and also serves as a picker for other windows. The
 * list lives in one shared data set, which the base class CadastroBase shows in its grid and whose
 * current row is the record to change, delete or hand to the caller. BitNovoClick() and
 * BitalterarClick() open the edit panel; btokClick() and btalterarClick() then pass through
 * podeGravar() before they write, reload and close it. Leaving the code box fills in the direction
 * and, where allowed, the official description. In picker mode the same grid also accepts Enter or
 * a double click, which closes the window with the choice recorded.
 */
#include "config/screens/T_frmOperacao.h"

#include "config/Operacoes.h"
#include "config/screens/CamposFiscais.h"
#include "config/screens/CargaTela.h"
#include "core/DataModules.h"
#include "platform/files/Paths.h"
#include "platform/ui/CampoMaiusculo.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

// One list for the whole program, created at the first call. It outlives the window, which is why
// a caller can still read the chosen row after the picker has closed, and every instance of the
// window works on the same rows.
DataSet& ClientDataSetOp()
{
    static DataSet lista;
    return lista;
}

namespace operacoes {

Connection& conexao()
{
    return _dm4().ConnecDm4;
}

// The position matters: DBGrid1TitleClick() uses the clicked section number as an index here, so
// the order must stay equal to that of definirColunas(). It is also the list of names recarregar()
// accepts for sorting.
const QStringList colunas = {QStringLiteral("codigo"), QStringLiteral("descricao"), QStringLiteral("tipo"),
                             QStringLiteral("geraicms"), QStringLiteral("tributacao")};

} // namespace operacoes

T_frmOperacao::T_frmOperacao(QWidget* parent) : CadastroBase(ClientDataSetOp(), parent)
{
    setObjectName(QStringLiteral("T_frmOperacao"));
    resize(760, 560);
    lbltitulo = lblTitulo;
    definirTitulo(QStringLiteral("Manutenção de CFOP´s"));
    definirColunas({{QStringLiteral("codigo"), QStringLiteral("C.F.O.P")},
                    {QStringLiteral("descricao"), QStringLiteral("Descrição")},
                    {QStringLiteral("tipo"), QStringLiteral("Tipo")},
                    {QStringLiteral("geraicms"), QStringLiteral("ICMS")},
                    {QStringLiteral("tributacao"), QStringLiteral("CST Padrão")}});
    DBGrid1->horizontalHeader()->setSectionsClickable(true);
    connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &T_frmOperacao::DBGrid1TitleClick);

    // The search above the list.
    txtPesqCFOP = new QLineEdit(this);
    txtPesqCFOP->setObjectName(QStringLiteral("txtPesqCFOP"));
    txtPesqCFOP->setInputMask(QStringLiteral("9.999"));
    txtPesqCFOP->setMaximumWidth(90);
    QPalette amarelo = txtPesqCFOP->palette();
    amarelo.setColor(QPalette::Base, ui::Form::focusColour());
    txtPesqCFOP->setPalette(amarelo);
    btPesquisa = new QPushButton(QStringLiteral("Pesquisar"), this);
    btPesquisa->setObjectName(QStringLiteral("btPesquisa"));
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa CFOP:"), this));
    pesquisa->addWidget(txtPesqCFOP);
    pesquisa->addWidget(btPesquisa);
    pesquisa->addStretch();
    // The cast relies on the base class having a vertical layout. The search goes in at position
    // 1, and the picker's hint is later inserted at 2, directly below it; swapping the two steps
    // would change their order on screen.
    static_cast<QVBoxLayout*>(layout())->insertLayout(1, pesquisa);

    // These members are further names for buttons the base class created, not new widgets. A
    // change made through one name shows through the other.
    BitNovo = btnNovo;
    BitNovo->setText(QStringLiteral("&Incluir"));
    Bitalterar = btnAlterar;
    BitExcluir = btnExcluir;
    btnImprimir->hide();
    btnSair = btnFechar;
    btnSair->setText(QStringLiteral("Sair"));
    btAjuda = new QPushButton(QStringLiteral("A&juda"));
    mnuAjuda = new QMenu(btAjuda);
    mnuAjuda->addAction(QStringLiteral("Tipos de CFOP´s"), this, &T_frmOperacao::TiposCfopClick);
    mnuAjuda->addAction(QStringLiteral("Visualizar pdf com lista de CFOP´s"), this, &T_frmOperacao::VisualizarPdfClick);
    btAjuda->setMenu(mnuAjuda);
    adicionarAcao(btAjuda);

    lblFaixa->setText(QStringLiteral("Cadastro / Alteração"));
    txtcfop = new QLineEdit;
    txtcfop->setObjectName(QStringLiteral("txtcfop"));
    // The dot of the mask belongs to the text: an untouched box returns "." and not an empty
    // string, so isEmpty() cannot tell whether a code was typed.
    txtcfop->setInputMask(QStringLiteral("9.999"));
    txtdesc = new QLineEdit;
    txtdesc->setObjectName(QStringLiteral("txtdesc"));
    txtdesc->setMaxLength(config::larguraDescricaoOperacao);
    ui::campoMaiusculo(txtdesc);
    cbotipo = new QComboBox;
    cbotipo->setObjectName(QStringLiteral("cbotipo"));
    // Editable so that txtcfopExit() can put in a text that is not one of the items; NoInsert
    // keeps typed text from being added to the list. Just the first letter is stored, so "S -
    // Saída" is written as "S".
    cbotipo->setEditable(true);
    cbotipo->setInsertPolicy(QComboBox::NoInsert);
    cbotipo->addItems({QStringLiteral("E - Entrada"), QStringLiteral("S - Saída")});
    cboGeraIcms = new QComboBox;
    cboGeraIcms->setObjectName(QStringLiteral("cboGeraIcms"));
    cboGeraIcms->addItems({QStringLiteral("Sim"), QStringLiteral("Nao")});
    somenteLista(cboGeraIcms);
    cboTributacao = new QComboBox;
    cboTributacao->setObjectName(QStringLiteral("cboTributacao"));
    cboTributacao->addItems(config::cstsOperacao());
    // Starts with nothing chosen. The current text is then empty, and so is the CST written if the
    // operator leaves it that way.
    cboTributacao->setCurrentIndex(-1);
    cboTributacao->setMaximumWidth(420);
    somenteLista(cboTributacao);
    adicionarCampo(QStringLiteral("Código C.F.O.P:"), txtcfop);
    adicionarCampo(QStringLiteral("Natureza :"), txtdesc);
    adicionarCampo(QStringLiteral("Tipo:"), cbotipo);
    adicionarCampo(QStringLiteral("Gera Icms na N.F ? (S/N)"), cboGeraIcms);
    adicionarCampo(QStringLiteral("CST  ICMS Padrão"), cboTributacao);
    btok = btnConfirmaInclusao;
    btok->setText(QStringLiteral("&Confirma"));
    btalterar = btnConfirmaAlteracao;
    BitBtn5 = btnCancelar;
    BitBtn5->setText(QStringLiteral("&Cancela"));
    setTabOrder(txtcfop, txtdesc);
    setTabOrder(txtdesc, cbotipo);
    setTabOrder(cbotipo, cboGeraIcms);
    setTabOrder(cboGeraIcms, cboTributacao);
    setTabOrder(cboTributacao, btok);
    txtcfop->installEventFilter(this);
    setFocusColouring(true);

    pnlAguarde = new PainelAguarde(this);

    lblEscolha = new QLabel(QStringLiteral("Escolha o CFOP com um duplo clique ou Enter na linha; \"Sair\" fecha "
                                           "sem escolher."),
                            this);
    lblEscolha->setObjectName(QStringLiteral("lblEscolha"));
    lblEscolha->hide();
    static_cast<QVBoxLayout*>(layout())->insertWidget(2, lblEscolha);
    // Connected in both modes, so the flag is tested at each double click; in plain maintenance
    // the double click chooses nothing.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& i) {
        if (modoEscolha_ && i.isValid())
            escolherLinha();
    });
    DBGrid1->installEventFilter(this);

    connect(btPesquisa, &QPushButton::clicked, this, &T_frmOperacao::btPesquisaClick);
    connect(BitNovo, &QPushButton::clicked, this, &T_frmOperacao::BitNovoClick);
    connect(Bitalterar, &QPushButton::clicked, this, &T_frmOperacao::BitalterarClick);
    connect(BitExcluir, &QPushButton::clicked, this, &T_frmOperacao::BitExcluirClick);
    connect(btok, &QPushButton::clicked, this, &T_frmOperacao::btokClick);
    connect(btalterar, &QPushButton::clicked, this, &T_frmOperacao::btalterarClick);

    // Created: the list is activated (a picker caller reads it even when the window is not shown).
    recarregar();
}

// Has to be called before the window is shown modally, since Enter and double click choose a row
// just while this flag is set.
void T_frmOperacao::modoEscolha()
{
    modoEscolha_ = true;
    lblEscolha->show();
}

void T_frmOperacao::escolherLinha()
{
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid() || lista().isEmpty())
        return;
    // Makes the clicked row the list's current one before closing, because the caller reads the
    // pick from there. The empty-list test above keeps escolhida() false when there is nothing to
    // take.
    selecionarLinha(i.row());
    escolhida_ = true;
    accept();
}

void T_frmOperacao::showEvent(QShowEvent* e)
{
    CadastroBase::showEvent(e);
    FormShow();
}

void T_frmOperacao::FormShow()
{
    setWindowTitle(QStringLiteral("TOLV.net"));
    // Read again at each showing, so rows written elsewhere since the constructor's load appear.
    recarregar();
    txtPesqCFOP->setFocus();
}

void T_frmOperacao::changeEvent(QEvent* e)
{
    CadastroBase::changeEvent(e);
    // The call is queued so that the question opens after Qt has finished handling the activation,
    // not from inside it. Several activations can queue up before the first call runs, which is
    // why FormActivate() tests the flag again.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !perguntouCarga_)
        QMetaObject::invokeMethod(this, &T_frmOperacao::FormActivate, Qt::QueuedConnection);
}

void T_frmOperacao::FormActivate()
{
    // Asked once per opening: the question's own box reactivates the window.
    if (perguntouCarga_)
        return;
    perguntouCarga_ = true;
    // The order of the tests matters: the question appears just when the table is empty, and the
    // load starts on a yes alone.
    if (!carga::tabelaVazia(config::scriptCfops()) ||
        !pergunta(QStringLiteral("Tabela cfops está vazia ! Pressione [SIM] para iniciar a carga da tabela. ")))
        return;
    const auto r = carga::executar(pnlAguarde, config::scriptCfops());
    // The official list only checks the codes typed: the shop's own list (the one shown) stays as it was.
    if (r && r->gravadas > 0)
        aviso(QStringLiteral("Tabela oficial carregada: %1 CFOPs.\rEla confere os códigos digitados; a lista "
                             "abaixo é a das operações da loja. Use \"Incluir\" e digite o código (1.102 para "
                             "compras, 5.102 para vendas): a natureza vem da tabela oficial.")
                  .arg(r->gravadas),
              u'I');
}

void T_frmOperacao::recarregar()
{
    // Ordered by the chosen column, a name of the fixed list.
    const QString coluna = operacoes::colunas.contains(ordem_) ? ordem_ : QStringLiteral("codigo");
    // A column name cannot be bound as a query parameter, so it is joined into the text, and the
    // test against the fixed names must stay ahead of it. The added inc settles ties: sorting by
    // "tipo" leaves many equal rows, which would otherwise come in no fixed order.
    carregarLista(operacoes::conexao(),
                  QStringLiteral("select * from nfoperacao order by ") + coluna + QStringLiteral(", inc"));
}

void T_frmOperacao::DBGrid1TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= operacoes::colunas.size())
        return;
    ordem_ = operacoes::colunas[coluna];
    recarregar();
}

void T_frmOperacao::btPesquisaClick()
{
    // Goes back to code order, whatever title was clicked before. The row number is looked up
    // after the reload, since one found earlier would point into the old order. A negative number
    // means the code is not in the list, and the selection stays as the reload left it.
    ordem_ = QStringLiteral("codigo");
    recarregar();
    const int linha = config::linhaDoCodigo(lista(), txtPesqCFOP->text());
    if (linha >= 0)
        selecionarLinha(linha);
}

void T_frmOperacao::BitNovoClick()
{
    abrirPainel(Modo::Novo, QStringLiteral("Cadastro / Alteração"));
    txtcfop->setFocus();
}

void T_frmOperacao::BitalterarClick()
{
    if (lista().isEmpty())
        return;
    const DataSet& l = lista();
    abrirPainel(Modo::Alterando, QStringLiteral("Cadastro / Alteração"));
    txtcfop->setText(l.field(QStringLiteral("codigo")).asString());
    txtdesc->setText(l.field(QStringLiteral("descricao")).asString());
    const QString tipo = l.field(QStringLiteral("tipo")).asString();
    // Any stored value other than "S" shows as the first item, "E - Entrada". The next box works
    // likewise: just "N" selects "Nao", and an empty field shows "Sim".
    cbotipo->setCurrentIndex(tipo == QLatin1String("S") ? 1 : 0);
    cboGeraIcms->setCurrentIndex(l.field(QStringLiteral("geraicms")).asString() == QLatin1String("N") ? 1 : 0);
    const QString cst = l.field(QStringLiteral("tributacao")).asString();
    // A record without CST must clear the box, as it may still show the choice of the record
    // edited before.
    if (cst.trimmed().isEmpty())
        cboTributacao->setCurrentIndex(-1);
    else
        campos::selecionarCodigo(cboTributacao, cst, 3);
    txtcfop->setFocus();
}

void T_frmOperacao::txtcfopExit()
{
    // The code box can lose the focus while the panel is closed; nothing is being edited then, so
    // nothing is filled in.
    if (modo() == Modo::Navegando)
        return;
    cbotipo->setCurrentText(config::tipoPeloCodigo(txtcfop->text()));
    // A code of the official list brings its description into a description box that is empty or
    // still holds what the previous code brought.
    const QString atual = txtdesc->text().trimmed();
    // Suppose one code brought its official description: typing another code replaces it, because
    // the box still equals descricaoAutomatica_. Once the operator has edited that text the two
    // differ, and it is kept. The direction above is set from the code in either case, also when
    // an existing record is being changed.
    if (!atual.isEmpty() && atual != descricaoAutomatica_)
        return;
    QString oficial;
    try {
        oficial = config::naturezaDaDescricao(config::descricaoOficial(operacoes::conexao(), txtcfop->text()));
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), u'I');
        return;
    }
    // A code the official table does not describe leaves the box as it is, even if that holds the
    // text of the previous code.
    if (oficial.isEmpty())
        return;
    txtdesc->setText(oficial);
    descricaoAutomatica_ = oficial;
}

// The tests run from the cheapest to the one that needs the operator: form of the code,
// description, then the official list. The two config:: checks return an empty text when all is
// well, otherwise the message to show, and the faulty box gets the focus with its text selected
// for retyping.
bool T_frmOperacao::podeGravar()
{
    QString m = config::verificarCodigo(txtcfop->text());
    if (!m.isEmpty()) {
        aviso(m, u'C');
        txtcfop->setFocus();
        txtcfop->selectAll();
        return false;
    }
    m = config::verificarDescricao(txtdesc->text());
    if (!m.isEmpty()) {
        aviso(m, u'C');
        txtdesc->setFocus();
        txtdesc->selectAll();
        return false;
    }
    // If the official list cannot be read, the write is refused instead of going on unchecked. A
    // code that is missing from it is no such obstacle: the operator may confirm and keep it.
    bool consta = false;
    try {
        consta = config::cfopConsta(operacoes::conexao(), txtcfop->text());
    } catch (const DbError& e) {
        aviso(db::textoAoOperador(e), u'I');
        return false;
    }
    if (consta)
        return true;
    mensagem = QStringLiteral("O cfop '") + txtcfop->text() +
               QStringLiteral("'  não consta na lista de cfops válidos ! Deseja continuar ?");
    return T_frmMensagens::Mensagem(mensagem, u'Q', {mbSim, mbNao});
}

void T_frmOperacao::btokClick()
{
    if (!podeGravar())
        return;
    // The boxes show long texts but the record holds codes: "E - Entrada" gives "E", "Nao" gives
    // "N", and the CST is the first three characters of its item. Items added to these boxes must
    // therefore begin with their code.
    const config::Operacao op{txtcfop->text(), txtdesc->text(), cbotipo->currentText().left(1),
                              cboGeraIcms->currentText().left(1), cboTributacao->currentText().left(3)};
    try {
        config::incluirOperacao(operacoes::conexao(), op);
    } catch (const DbError& e) {
        // Returning here leaves the panel open, so the typed values are not lost and can be
        // corrected.
        cadastro::avisarErroBanco(e);
        return;
    }
    recarregar();
    fecharPainel();
}

void T_frmOperacao::btalterarClick()
{
    if (!podeGravar())
        return;
    const config::Operacao op{txtcfop->text(), txtdesc->text(), cbotipo->currentText().left(1),
                              cboGeraIcms->currentText().left(1), cboTributacao->currentText().left(3)};
    qint64 linhas = 0;
    try {
        // The record is found by inc and not by its code, since the code itself may be what is
        // being changed. The value comes from the list's current row, so it must be read before
        // recarregar() replaces the rows.
        linhas = config::alterarOperacao(operacoes::conexao(), lista().field(QStringLiteral("inc")).asInteger(), op);
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    recarregar();
    // No row changed means no record with that inc was there to update. The list has been reloaded
    // by then, so it shows the real state behind the message, and the panel stays open with what
    // was typed.
    if (linhas == 0) {
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo excluído.\rNada foi gravado."),
              u'E');
        return;
    }
    fecharPainel();
}

void T_frmOperacao::BitExcluirClick()
{
    // The empty-list test comes first, so no confirmation is asked when there is no row to delete.
    if (lista().isEmpty() || !pergunta(QStringLiteral("Confirma ?")))
        return;
    qint64 linhas = 0;
    try {
        linhas = config::excluirOperacao(operacoes::conexao(), lista().field(QStringLiteral("inc")).asInteger());
    } catch (const DbError& e) {
        cadastro::avisarErroBanco(e);
        return;
    }
    recarregar();
    if (linhas == 0)
        aviso(QStringLiteral("O registro não foi encontrado: outro terminal pode tê-lo excluído."), u'E');
}

void T_frmOperacao::TiposCfopClick()
{
    aviso(QStringLiteral(" Uma regra básica para cadastrar e configurar corretamente um CFOP é entender que as "
                         "iniciais (1,2,3) são de entradas, e os que iniciam com (5,6 ou 7 ) são de  Saída."),
          u'I');
}

void T_frmOperacao::VisualizarPdfClick()
{
    const QString pdf = paths::resolve(QStringLiteral("c:\\vorudavara\\tolv.net\\cfop_pe.pdf"));
    // Tested separately so that a missing file and a failure to open it give different messages.
    if (!QFileInfo::exists(pdf)) {
        aviso(QStringLiteral("Arquivo não encontrado: ") + pdf, u'C');
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(pdf)))
        aviso(QStringLiteral("Não foi possível abrir o arquivo ") + pdf, u'C');
}

bool T_frmOperacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && modoEscolha_ && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            escolherLinha();
            // Returning true ends the key here, so Enter does not go on to the grid or a default
            // button of the window.
            return true;
        }
    }
    // txtcfopExit() may show a message, which takes the focus and can bring another focus event
    // for the code box; the flag keeps the check from starting again inside itself. The event
    // still goes on to the base class, whose own handling of the box must not be cut off.
    if (watched == txtcfop && event->type() == QEvent::FocusOut && ui::Form::focoEntreCampos(event) && !verificando_) {
        verificando_ = true;
        txtcfopExit();
        verificando_ = false;
    }
    return CadastroBase::eventFilter(watched, event);
}
