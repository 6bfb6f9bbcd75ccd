// The customer list's actions on one customer and its tools: the grid's pop-up menu and the two
// drop-downs, the panels over the grid (provisional credit, "não cobrar até", observation, password),
// delete, deactivation, cheques, credit balance, dependants, e-mail, products awaiting pick-up, the
// printed list and the spreadsheet export.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/ImpressaoEstacao.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "customers/AcoesLista.h"
#include "customers/PlanilhaClientes.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmEtiquetaCli.h"
#include "customers/screens/T_frmMala.h"
#include "customers/screens/T_frmRotaEndereco.h"
#include "customers/screens/T_frmdependentes.h"
#include "platform/files/Paths.h"
#include "platform/report/Report.h"
#include "platform/ui/EscolhaArquivo.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/Navegador.h"
#include "platform/ui/T_frmMensagens.h"

#include <QAction>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTime>
#include <QUrl>

using namespace clientes;

namespace {

// The button's parent is the widget passed in, which then owns and deletes it. This decides which
// code can switch it on or off: abrirPainel and fecharPainel look just at the form's direct child
// buttons, so a button made inside the tools tab is outside that search.
QPushButton* botao(QWidget* pai, const char* nome, const QString& legenda)
{
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

QString valorTexto(Currency v)
{
    return v.toString(2);
}

} // namespace

// Builds the tools tab as a child of MenuCli, so MenuCli must exist before the call. The page is
// returned rather than inserted here; adding it to the tab widget is left to the caller.
QWidget* T_FrmClientes::criarAbaFerramentas()
{
    auto* aba = new QWidget(MenuCli);
    auto* l = new QGridLayout(aba);
    l->setContentsMargins(4, 2, 4, 2);
    btExportaExcel = botao(aba, "btExportaExcel", QStringLiteral("Exportar Excel"));
    btMala = botao(aba, "btMala", QStringLiteral("Mala direta..."));
    btEiquetas = botao(aba, "btEiquetas", QStringLiteral("Etiquetas/Envelopes"));
    btSenha = botao(aba, "Button1", QStringLiteral("Alterar &Senha"));
    btgerador = botao(aba, "btgerador", QStringLiteral("Gerador de &Débitos"));
    btSac = botao(aba, "BitBtn3", QStringLiteral("&SAC "));
    BitDependentes = botao(aba, "BitDependentes", QStringLiteral("De&pendentes"));
    BitBtn7 = botao(aba, "BitBtn7", QStringLiteral("Documentos Pa&gos"));
    BitCredito = botao(aba, "BitCredito", QStringLiteral("C&rédito provisório"));
    BitNao = botao(aba, "BitNao", QStringLiteral("Não cobrar até"));
    btEditarObs = botao(aba, "btEditarObs", QStringLiteral("Editar Observação"));
    auto* btCheques = botao(aba, "btVerCheques", QStringLiteral("Visualizar cheques"));
    const QList<QPushButton*> todos = {btExportaExcel, BitCredito, BitNao,    btEditarObs, btSenha, BitDependentes,
                                       btCheques,      btMala,     btEiquetas, btgerador,  btSac,   BitBtn7};
    // Fills the grid row by row, six buttons wide, in the order of the list above. Index 7,
    // btMala, lands in row 7 / 6 = 1, column 7 % 6 = 1. Reordering the list moves the buttons
    // without touching their connections.
    for (int i = 0; i < todos.size(); ++i)
        l->addWidget(todos[i], i / 6, i % 6);
    connect(btSac, &QPushButton::clicked, this, &T_FrmClientes::BitBtn3Click);
    connect(BitBtn7, &QPushButton::clicked, this, &T_FrmClientes::BitBtn7Click);
    connect(btgerador, &QPushButton::clicked, this, &T_FrmClientes::btgeradorClick);
    connect(btEiquetas, &QPushButton::clicked, this, &T_FrmClientes::btEiquetasClick);
    connect(btMala, &QPushButton::clicked, this, &T_FrmClientes::btMalaClick);
    connect(btExportaExcel, &QPushButton::clicked, this, &T_FrmClientes::btExportaExcelClick);
    connect(btSenha, &QPushButton::clicked, this, &T_FrmClientes::Button1Click);
    connect(BitDependentes, &QPushButton::clicked, this, &T_FrmClientes::BitDependentesClick);
    connect(BitCredito, &QPushButton::clicked, this, &T_FrmClientes::BitCreditoClick);
    connect(BitNao, &QPushButton::clicked, this, &T_FrmClientes::BitNaoClick);
    connect(btEditarObs, &QPushButton::clicked, this, &T_FrmClientes::btEditarObsClick);
    connect(btCheques, &QPushButton::clicked, this, &T_FrmClientes::VerCheques1Click);
    // The screen hook is tested once, while the tab is built, so it has to be registered before
    // that. A later registration would not enable the button. The disabled state survives the
    // panels: MenuCli being disabled and enabled again does not re-enable a child that was
    // explicitly disabled.
    btCheques->setEnabled(bool(telasReferencia().cheques));
    return aba;
}

// Builds the grid's context menu and the menus of btRelac and btlancar. DBGrid1 and both buttons
// must already exist. Entries that open a screen through telasReferencia are enabled according to
// the hooks set at this moment, and are not looked at again when a menu opens.
void T_FrmClientes::criarMenus()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    acMarcar = PopupMenu1->addAction(QStringLiteral("&1 -Marcar   -   F2"), this, &T_FrmClientes::btMarcarCliClick);
    PopupMenu1->addAction(QStringLiteral("&2 -Desmarcar &Todos"), this, &T_FrmClientes::DesmarcarTodos1Click);
    acVerMarcados = PopupMenu1->addAction(QStringLiteral("&3 - Exibir todos marcados"));
    acVerMarcados->setCheckable(true);
    connect(acVerMarcados, &QAction::triggered, this, &T_FrmClientes::btVerMarcadosClick);
    // Entries without an action.
    PopupMenu1->addAction(QStringLiteral("&4 - Imprimir envelope"), this, [this] { abrirEtiquetas(true, true); });
    QMenu* mala = PopupMenu1->addMenu(QStringLiteral("&5 - Mala Direta"));
    // Both letter entries lead to the same slot and pass nothing about which one was picked, so
    // the kind of letter is settled in the window that btMalaClick opens.
    for (const char* e : {"&1 - Carta de cobrança", "&2 -Carta de aniversário"})
        mala->addAction(QString::fromUtf8(e), this, &T_FrmClientes::btMalaClick);
    mala->addAction(QStringLiteral("&3 - Etiquetas"), this, [this] { abrirEtiquetas(false, false); });
    mala->addAction(QStringLiteral("&4 - Envelopes"), this, [this] { abrirEtiquetas(true, false); });
    PopupMenu1->addAction(QStringLiteral("&6 - Ver Editar observação"), this, &T_FrmClientes::btEditarObsClick);
    PopupMenu1->addAction(QStringLiteral("&7 - Ver Cheques"), this, &T_FrmClientes::VerCheques1Click)
        ->setEnabled(bool(telasReferencia().cheques));
    PopupMenu1->addAction(QStringLiteral("D - Ver cheques devolvidos"), this, &T_FrmClientes::Verchequesdevolvidos1Click)
        ->setEnabled(bool(telasReferencia().cheques));
    PopupMenu1->addAction(QStringLiteral("&8 - SAC  - Serviço Atendimento ao Cliente"), this,
                          &T_FrmClientes::BitBtn3Click);
    PopupMenu1->addAction(QStringLiteral("&9 - Enviar E-&mail"), this, &T_FrmClientes::EnviarEmail1Click);
    // The window lives on the stack for the length of the modal call and is destroyed when it
    // closes.
    PopupMenu1->addAction(QStringLiteral("10 - Atribuir sequencia de rota"), this, [this] {
        T_frmRotaEndereco f(this);
        f.showModal();
    });
    PopupMenu1
        ->addAction(QStringLiteral("&A - Produtos do cliente aguardando retirada"), this,
                    &T_FrmClientes::Produtosdoclienteaguardandoretirada1Click)
        ->setEnabled(bool(telasReferencia().aEntregar));
    PopupMenu1->addAction(QStringLiteral("&B - Dependentes"), this, &T_FrmClientes::BitDependentesClick);
    PopupMenu1->addAction(QStringLiteral("C - Desativar o cliente"), this, &T_FrmClientes::Desativarocliente1Click);
    QMenu* haver = PopupMenu1->addMenu(QStringLiteral("Haver"));
    haver->addAction(QStringLiteral("Ver Haver"), this, &T_FrmClientes::VerHaver1Click)
        ->setEnabled(bool(telasReferencia().verHaver));
    haver->addAction(QStringLiteral("Lançar Haver"), this, &T_FrmClientes::LanarHaver1Click)
        ->setEnabled(bool(telasReferencia().lancarHaver));
    // The first entry tells what it will do to the current row.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        // The text given at creation lasts only until the menu is first shown. With no current row
        // campoAtual returns an empty string, which falls into the "Marcar" branch. The mark is
        // trimmed first, so "X " still counts as marked.
        acMarcar->setText(campoAtual("marcado").trimmed() == QLatin1String("X") ? QStringLiteral("&Desmarcar")
                                                                                : QStringLiteral("&Marcar"));
    });
    // With this policy the grid emits customContextMenuRequested instead of handling the right
    // click itself. For a scroll area the point arrives in viewport coordinates, so it is mapped
    // through viewport(); mapping through the grid would shift the menu by the size of the
    // headers.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    PopRelac = new QMenu(this);
    PopRelac->setObjectName(QStringLiteral("PopRelac"));
    PopRelac->addAction(QStringLiteral("Contacto para Agenda"), this, &T_FrmClientes::BitBtn3Click);
    PopRelac->addAction(QStringLiteral("Estatísticas"));
    btRelac->setMenu(PopRelac);

    MenFinanc = new QMenu(this);
    MenFinanc->setObjectName(QStringLiteral("MenFinanc"));
    // The credit postings and the factoring batch, each in its own window.
    MenFinanc->addAction(QStringLiteral("&Crediário Venda (Financiamentos - Produtos)"), this,
                         &T_FrmClientes::CredirioVenda1Click)
        ->setEnabled(bool(telasReferencia().lancamentoCredito));
    MenFinanc->addAction(QStringLiteral("&Emprestimos em Dinheiro"), this, &T_FrmClientes::Financiamentos1Click)
        ->setEnabled(bool(telasReferencia().lancamentoCredito));
    MenFinanc->addAction(QStringLiteral("Empréstimos em Cheques"), this, &T_FrmClientes::EmprstimosemCheques1Click)
        ->setEnabled(bool(telasReferencia().lancamentoCredito));
    MenFinanc->addAction(QStringLiteral("Troca de Cheques (Factoring)"), this, &T_FrmClientes::CompradeTtulos1Click)
        ->setEnabled(bool(telasReferencia().factoring));
    // These two entries have no slot and are added disabled, so they show in the menu but cannot
    // be chosen.
    for (const char* e : {"Compra de Títulos", "&Configurações das formas financeiras"})
        MenFinanc->addAction(QString::fromUtf8(e))->setEnabled(false);
    btlancar->setMenu(MenFinanc);
}

// Creates the four panels once, hidden, as direct children of the form and outside any layout, so
// that they can float over the grid. The open methods fill and show them through abrirPainel, and
// fecharPainel hides them; they are never destroyed in between, so field contents stay until the
// next opening overwrites them.
void T_FrmClientes::criarPaineis()
{
    auto painel = [this](const char* nome, const QString& titulo) {
        auto* p = new QGroupBox(titulo, this);
        p->setObjectName(QLatin1String(nome));
        // Without a filled background the grid underneath would show through the group box.
        p->setAutoFillBackground(true);
        p->hide();
        return p;
    };
    // The panel's OK and cancel buttons side by side on `linha`; cancel closes the panel.
    auto botoes = [this](QGroupBox* p, QGridLayout* l, int linha, const char* nomeOk, const QString& legendaOk,
                         const char* nomeCancela, const QString& legendaCancela, void (T_FrmClientes::*ok)()) {
        auto* bOk = botaoNomeado(p, nomeOk, legendaOk);
        auto* bCancela = botaoNomeado(p, nomeCancela, legendaCancela);
        l->addWidget(bOk, linha, 0);
        l->addWidget(bCancela, linha, 1);
        connect(bOk, &QPushButton::clicked, this, ok);
        // The panel pointer is captured by value because this lambda runs long after criarPaineis
        // has returned. Cancel saves nothing; it goes through the same fecharPainel as a
        // successful save, so the screen is unlocked in one place.
        connect(bCancela, &QPushButton::clicked, this, [this, p] { fecharPainel(p); });
        return bOk;
    };
    Panel3 = painel("Panel3", QStringLiteral("Crédito Provisório"));
    {
        auto* l = new QGridLayout(Panel3);
        l->addWidget(new QLabel(QStringLiteral("Valor do crédito provisório:"), Panel3), 0, 0);
        txtCrdProvisorio = valorNomeado(Panel3, "txtCrdProvisorio");
        l->addWidget(txtCrdProvisorio, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Saldo atual R$:"), Panel3), 1, 0);
        Label7 = new QLabel(Panel3);
        Label7->setObjectName(QStringLiteral("Label7"));
        l->addWidget(Label7, 1, 1);
        // The OK button is kept in a member because BitCreditoClick switches it according to the
        // operator's right. The date and observation panels ignore the returned pointer, as their
        // buttons are not switched.
        BitOKCr = botoes(Panel3, l, 2, "BitOKCr", QStringLiteral("&OK"), "BitBtn16", QStringLiteral("&Cancelar"),
                         &T_FrmClientes::BitOKCrClick);
    }
    pnlDataCobranca = painel("pnlDataCobranca", QStringLiteral("Não cobrar Até ..."));
    {
        auto* l = new QGridLayout(pnlDataCobranca);
        l->addWidget(new QLabel(QStringLiteral("Cliente:"), pnlDataCobranca), 0, 0);
        Label9 = new QLabel(pnlDataCobranca);
        Label9->setObjectName(QStringLiteral("Label9"));
        l->addWidget(Label9, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Data"), pnlDataCobranca), 1, 0);
        DataCobranca = new QDateEdit(pnlDataCobranca);
        DataCobranca->setObjectName(QStringLiteral("DataCobranca"));
        DataCobranca->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        DataCobranca->setCalendarPopup(true);
        DataCobranca->setToolTip(QStringLiteral("calendário"));
        l->addWidget(DataCobranca, 1, 1);
        botoes(pnlDataCobranca, l, 2, "BitBtn5", QStringLiteral("&OK"), "BitBtn6", QStringLiteral("&Cancelar"),
               &T_FrmClientes::BitBtn5Click);
    }
    Panel5 = painel("Panel5", QStringLiteral("Editar Observação"));
    {
        auto* l = new QGridLayout(Panel5);
        l->addWidget(new QLabel(QStringLiteral("Cliente:"), Panel5), 0, 0);
        Label10 = new QLabel(Panel5);
        Label10->setObjectName(QStringLiteral("Label10"));
        l->addWidget(Label10, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Observação"), Panel5), 1, 0, 1, 2);
        Memo1 = new QPlainTextEdit(Panel5);
        Memo1->setObjectName(QStringLiteral("Memo1"));
        // Tab leaves the memo for the next control instead of inserting a tab character, so the OK
        // button can be reached from the keyboard.
        Memo1->setTabChangesFocus(true);
        l->addWidget(Memo1, 2, 0, 1, 2);
        botoes(Panel5, l, 3, "BitBtn13", QStringLiteral("&OK"), "BitBtn14", QStringLiteral("&Cancelar"),
               &T_FrmClientes::BitBtn13Click);
    }
    pnlsenha = painel("pnlsenha", QStringLiteral("Alteração de Senha"));
    {
        auto* l = new QGridLayout(pnlsenha);
        Label23 = new QLabel(pnlsenha);
        Label23->setObjectName(QStringLiteral("Label23"));
        l->addWidget(Label23, 0, 0, 1, 2);
        l->addWidget(new QLabel(QStringLiteral("Nova Senha:"), pnlsenha), 1, 0);
        txtsenha = campoNomeado(pnlsenha, "txtsenha", 20);
        txtsenha->setEchoMode(QLineEdit::Password);
        l->addWidget(txtsenha, 1, 1);
        bitconfirmasenha = botoes(pnlsenha, l, 2, "bitconfirmasenha", QStringLiteral("&Confirma"), "BitBtn10",
                                  QStringLiteral("&Cancela"), &T_FrmClientes::bitconfirmasenhaClick);
    }
}

// Shows a panel over the grid and makes it behave as if modal. The grid is disabled in both modes
// so that the current row cannot be changed there while the panel refers to it. With soGrade true
// the tabs and the form's buttons stay usable; otherwise they are locked too.
void T_FrmClientes::abrirPainel(QWidget* painel, QWidget* foco, bool soGrade)
{
    DBGrid1->setEnabled(false);
    if (!soGrade) {
        MenuCli->setEnabled(false);
        // Only direct children are searched. The panel's own buttons are children of the group
        // box, so they keep working while the form's are disabled.
        for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
            b->setEnabled(false);
    }
    // adjustSize comes first because the contents, such as a long customer name, may have changed
    // since the last opening; the width is then raised to at least 380. The position uses the
    // grid's geometry, which is relative to the grid's parent. For a grid at x 10, y 100 and 1000
    // wide, a 380 wide panel goes to x = 10 + 620 / 2 = 320, y = 120.
    painel->adjustSize();
    const QRect g = DBGrid1->geometry();
    painel->resize(std::max(painel->width(), 380), painel->height());
    painel->move(g.x() + (g.width() - painel->width()) / 2, g.y() + 20);
    painel->show();
    painel->raise();
    // Focus is set after show(), once the panel is visible and the field can take it.
    foco->setFocus();
}

// Undoes abrirPainel for both of its modes, so it does not need to know which one was used.
void T_FrmClientes::fecharPainel(QWidget* painel)
{
    painel->hide();
    DBGrid1->setEnabled(true);
    MenuCli->setEnabled(true);
    for (QPushButton* b : findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly))
        b->setEnabled(true);
    // The loop above enables the buttons without regard to rights, so the rights must be applied
    // after it. In the reverse order, closing a panel would hand the operator buttons that had
    // been withheld.
    aplicarDireitosDosBotoes();
    DBGrid1->setFocus();
}

// Reads code and name of the current grid row from the list in memory, without touching the
// database. With no row it returns false, leaves both outputs as they were and has already told
// the user, so callers simply return. A given text is shown in place of the standard warning and
// sends the user back to the search field on the first tab.
bool T_FrmClientes::clienteAtual(qint64& codigo, QString& nome, const QString& semClienteTexto)
{
    const int l = linhaAtual();
    if (l < 0) {
        if (semClienteTexto.isEmpty()) {
            semCliente();
        } else {
            mensagem = semClienteTexto;
            T_frmMensagens::Mensagem(mensagem, QLatin1Char('E'), {mbOk});
            MenuCli->setCurrentIndex(0);
            txtpesquisa->setFocus();
            txtpesquisa->selectAll();
        }
        return false;
    }
    codigo = dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger();
    nome = dados().ClientDataSetCliPesq.field(l, QStringLiteral("nome")).asString();
    return true;
}

// Like clienteAtual, but also loads the full record afresh from the database, since the list row
// may be outdated or lack columns. On success the record goes both to the caller and to the shared
// ClientDataSetCli, from which gravarClienteAberto later takes the code. On failure neither is
// changed. A customer that no longer exists gives an empty result and false, with no message from
// here.
bool T_FrmClientes::clienteLido(qint64& codigo, QString& nome, DataSet& cliente, const QString& semClienteTexto)
{
    if (!clienteAtual(codigo, nome, semClienteTexto))
        return false;
    DataSet lido;
    // The result is read into a local first, so a failed or empty read cannot overwrite the record
    // already held.
    if (!ui::comErroMostrado([&] { lido = carregarCliente(_dm().ConnecDm, codigo); }) || lido.isEmpty())
        return false;
    cliente = lido;
    dados().ClientDataSetCli = cliente;
    return true;
}

// Common save for panels opened through clienteLido, which must have filled ClientDataSetCli: the
// code comes from that record, not from the grid row. The write and the re-read share one guard;
// if it reports an error the panel stays open with what was typed. The list row is not refreshed
// here.
void T_FrmClientes::gravarClienteAberto(QWidget* painel, const std::function<void(qint64 codigo)>& gravar)
{
    const qint64 codigo = dados().ClientDataSetCli.field(0, QStringLiteral("codigo")).asInteger();
    if (!ui::comErroMostrado([&] {
            gravar(codigo);
            dados().ClientDataSetCli = carregarCliente(_dm().ConnecDm, codigo);
        }))
        return;
    fecharPainel(painel);
}

// Returns an empty string when there is no current row, so callers can compare the result without
// checking for a row first. A field that is itself empty gives the same answer.
QString T_FrmClientes::campoAtual(const char* campo) const
{
    const int l = linhaAtual();
    return l < 0 ? QString() : dados().ClientDataSetCliPesq.field(l, QLatin1String(campo)).asString();
}

// Takes the row out of the list in memory after the customer was deleted, which avoids running the
// search again. The model must be given the changed list before a row is selected.
void T_FrmClientes::removerLinha(int linha)
{
    DataSet& lista = dados().ClientDataSetCliPesq;
    lista.removeRow(linha);
    modelo_->setDataSet(lista);
    // The selection stays at the same position, which now holds the following customer, or moves
    // up if the last one went. Removing row 4 of 5 leaves 4 records, so min(4, 3) selects row 3.
    // An emptied list selects nothing, and linhaMudou still runs.
    if (lista.recordCount() > 0)
        DBGrid1->selectRow(std::min(linha, lista.recordCount() - 1));
    linhaMudou();
}

// ---- Delete and deactivation ----

void T_FrmClientes::BitExcluirClick()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    // The two refusals are kept as lambdas because each can come up twice: from the checks before
    // the question, and from the delete itself.
    const auto inativo = [this] {
        T_frmMensagens::Mensagem(QStringLiteral("Cliente inativo não pode ser excluído !"), QLatin1Char('E'), {mbOk});
        MenuCli->setCurrentIndex(0);
        txtpesquisa->setFocus();
    };
    const auto comMovimento = [] {
        T_frmMensagens::Mensagem(QStringLiteral("Cliente não pode ser excluído ! Cliente já teve movimentação "),
                                 QLatin1Char('E'), {mbOk});
    };
    // This uses the list row, which may be older than the database. It spares the user a pointless
    // question but does not decide the matter; excluirCliente reports an inactive customer again
    // through its result.
    if (campoAtual("ativo") == QLatin1String("N")) {
        inativo();
        return;
    }
    bool movimento = false;
    if (!ui::comErroMostrado([&] { movimento = temParcelas(_dm2().ConnecDM2, codigo); }))
        return;
    if (movimento) {
        comMovimento();
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Excluir permanentemente o cliente  ") + nome + QStringLiteral(" ?"),
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Starts as a refusal, so the row could not be dropped from the list unless excluirCliente had
    // assigned another result.
    ResultadoExclusao r = ResultadoExclusao::ComMovimento;
    if (!ui::comErroMostrado([&] { r = excluirCliente(_dm().ConnecDm, codigo); }))
        return;
    // Another workstation may have posted meanwhile: the statement itself refused.
    if (r == ResultadoExclusao::Inativo)
        inativo();
    else if (r == ResultadoExclusao::ComMovimento)
        comMovimento();
    else
        removerLinha(linhaAtual());
}

// Works as a switch: an active customer is deactivated, one whose "ativo" is "N" is offered
// reactivation. The right is checked before the row, so a user who is not a manager gets the same
// answer with or without a selected customer.
void T_FrmClientes::Desativarocliente1Click()
{
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Somente gerente tem permissão para desativar o cliente!"),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    // The row number is remembered before the dialogs so that the refresh at the end hits the same
    // row that was changed.
    const int l = linhaAtual();
    if (campoAtual("ativo") != QLatin1String("N")) {
        if (!T_frmMensagens::Mensagem(
                QStringLiteral("Confirma, o cliente não será mas mostrado na relação, mas não será excluído ?"),
                QLatin1Char('Q'), {mbSim, mbNao}))
            return;
        // There are two ways to fail here: an error ends the method at the guard, while false
        // without an error means that the customer has debts and gets its own message. In both
        // cases the list row is left alone.
        bool ok = false;
        if (!ui::comErroMostrado([&] { ok = desativarCliente(_dm2().ConnecDM2, codigo); }))
            return;
        if (!ok) {
            T_frmMensagens::Mensagem(QStringLiteral("Cliente não pode ser desativado por que possui débitos "),
                                     QLatin1Char('E'), {mbOk});
            return;
        }
    } else {
        if (!T_frmMensagens::Mensagem(QStringLiteral("Cliente desativado. Deseja ativá-lo ?"), QLatin1Char('Q'),
                                      {mbSim, mbNao}))
            return;
        if (!ui::comErroMostrado([&] { reativarCliente(_dm().ConnecDm, codigo); }))
            return;
    }
    // Reached after a successful change in either direction. The row is refreshed first, and
    // linhaMudou follows so that what depends on the current row sees the new state.
    atualizarLinha(l, codigo);
    linhaMudou();
}

// ---- Panels ----

void T_FrmClientes::BitCreditoClick()
{
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    if (!clienteLido(codigo, nome, cliente, QStringLiteral("Nenhum cliente selecionado !")))
        return;
    // The balance is credit minus debit, so it turns negative when the customer owes more. Credit
    // 500.00 and debit 120.50 show 379.50. The provisional credit is not part of the sum; it is
    // the editable value below.
    Label7->setText(valorTexto(cliente.field(0, QStringLiteral("credito")).asCurrency() -
                             cliente.field(0, QStringLiteral("debito")).asCurrency()));
    txtCrdProvisorio->setText(valorTexto(cliente.field(0, QStringLiteral("creditoprovisorio")).asCurrency()));
    abrirPainel(Panel3, txtCrdProvisorio);
    // Anyone who can open the panel may look at the values, but OK needs the right. The button
    // belongs to the panel, so abrirPainel has not changed it, and because the panel is reused the
    // state must be set on each opening.
    BitOKCr->setEnabled(acesso::temDireito(QStringLiteral("clicredprov")));
    txtCrdProvisorio->selectAll();
}

void T_FrmClientes::BitOKCrClick()
{
    // Text that does not parse as an amount is rejected before anything is written, and the panel
    // stays open for correction. Spaces around the number are accepted.
    const auto valor = Currency::parse(txtCrdProvisorio->text().trimmed());
    if (!valor) {
        T_frmMensagens::Mensagem(QStringLiteral("Valor do crédito provisório inválido!"), QLatin1Char('E'), {mbOk});
        txtCrdProvisorio->setFocus();
        return;
    }
    gravarClienteAberto(Panel3, [&](qint64 codigo) { gravarCreditoProvisorio(_dm().ConnecDm, codigo, *valor); });
}

void T_FrmClientes::BitNaoClick()
{
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    if (!clienteLido(codigo, nome, cliente))
        return;
    Label9->setText(nome);
    const QDate d = cliente.field(0, QStringLiteral("datacobranca")).asDate();
    // A customer without a valid date starts at glb_data, as the date edit cannot show an empty
    // value. Confirming without a change therefore stores that date.
    DataCobranca->setDate(d.isValid() ? d : glb_data);
    abrirPainel(pnlDataCobranca, DataCobranca);
}

void T_FrmClientes::BitBtn5Click()
{
    // Answering no returns to the open panel with the chosen date still in it; nothing has been
    // written yet.
    if (!T_frmMensagens::Mensagem(QStringLiteral(" Confirma a data ?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    gravarClienteAberto(pnlDataCobranca,
                        [&](qint64 codigo) { gravarDataCobranca(_dm().ConnecDm, codigo, DataCobranca->date()); });
}

void T_FrmClientes::btEditarObsClick()
{
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    if (!clienteLido(codigo, nome, cliente))
        return;
    Label10->setText(QString::number(codigo) + u' ' + nome);
    Memo1->setPlainText(cliente.field(0, QStringLiteral("observacao")).asString());
    abrirPainel(Panel5, Memo1);
}

// Saves the observation for the current grid row, which is the one the panel was opened on because
// the grid has been disabled since. Unlike the credit and date panels it does not use
// gravarClienteAberto, and it refreshes the list row afterwards.
void T_FrmClientes::BitBtn13Click()
{
    // The releasing operator is set back to the one logged in before any release is asked for, so
    // a name left from an earlier release does not carry over to this save.
    glb_operadorLiberacao = glb_operador;
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    if (!acesso::temDireito(QStringLiteral("cliverdados"))) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Permitido somente para quem tem autorização de ver dados do cliente !"), QLatin1Char('I'),
            {mbOk});
        // Without the right the save can still go ahead if someone releases it. The request
        // carries the customer's code and name so that whoever answers can see whom it concerns.
        // If it is refused, the text stays in the open panel.
        acesso::PedidoRemoto pedido;
        pedido.cliente = true;
        pedido.codCli = QString::number(codigo);
        pedido.descCli = nome;
        if (!acesso::pedirLiberacao(QStringLiteral("cliverdados"), QStringLiteral("Alterar observação: ") + nome,
                                    pedido)) {
            Memo1->setFocus();
            return;
        }
    }
    const int l = linhaAtual();
    if (!ui::comErroMostrado([&] { gravarObservacao(_dm().ConnecDm, codigo, Memo1->toPlainText()); }))
        return;
    fecharPainel(Panel5);
    atualizarLinha(l, codigo);
    linhaMudou();
}

// Opens the password panel with just the grid locked. No record is loaded, so the confirm step
// takes the customer from the current row again, and the locked grid keeps that row in place. The
// field starts empty; the existing password is not shown.
void T_FrmClientes::Button1Click()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    Label23->setText(QStringLiteral("Cliente: ") + nome);
    txtsenha->clear();
    abrirPainel(pnlsenha, txtsenha, true);
    // The button follows "clialterarsenha", while its click also asks for "gerente". An operator
    // needs both rights for the change to go through.
    bitconfirmasenha->setEnabled(acesso::temDireito(QStringLiteral("clialterarsenha")));
}

void T_FrmClientes::bitconfirmasenhaClick()
{
    if (!acesso::temDireito(QStringLiteral("gerente"))) {
        T_frmMensagens::Mensagem(QStringLiteral("Somente gerente tem permissão para alterar senha do cliente!"),
                                 QLatin1Char('C'), {mbOk});
        return;
    }
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    if (!ui::comErroMostrado([&] { gravarSenhaCliente(_dm().ConnecDm, codigo, txtsenha->text()); }))
        return;
    // The field is cleared before the panel is hidden, since the widget lives on and would
    // otherwise keep the typed password.
    txtsenha->clear();
    fecharPainel(pnlsenha);
}

// ---- The form letters ----

void T_FrmClientes::btMalaClick()
{
    if (dados().ClientDataSetCliPesq.recordCount() == 0) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum cliente na tabela!"), QLatin1Char('E'), {mbOk});
        return;
    }
    if (!filtroAtual) {
        T_frmMensagens::Mensagem(QStringLiteral("Nenhum filtro selecionado !"), QLatin1Char('I'), {mbOk});
        return;
    }
    T_frmMala f(this);
    f.filtro = filtroAtual;
    f.quantidade = dados().ClientDataSetCliPesq.recordCount();
    f.origem = cboFilial->currentText();
    f.definirTipo(TipoFiltro);
    f.showModal();
    // When the window reports the filter as used up, it is dropped here together with its text in
    // MemoSql. Until a new one is chosen, btMalaClick and ImpCli will refuse with their "no
    // filter" messages.
    if (f.filtroConsumido) {
        filtroAtual.reset();
        MemoSql->clear();
    }
}

void T_FrmClientes::btEiquetasClick()
{
    abrirEtiquetas(false, false);
}

// Shared entry for labels and envelopes. The flag "envelopes" preselects the envelope layout and
// "umCliente" limits the run to the current customer; the menu's single envelope uses both. The
// list filter is passed even when none is set.
void T_FrmClientes::abrirEtiquetas(bool envelopes, bool umCliente)
{
    T_frmEtiquetaCli f(this);
    f.filtroLista = filtroAtual;
    const QString codigo = campoAtual("codigo");
    // With no current row the text is empty and converts to 0, so the window opens with code 0
    // rather than being refused here.
    f.codigoLista = codigo.toLongLong();
    if (envelopes) {
        f.optEnvelopes->setChecked(true);
        // setChecked does not emit clicked, so the option's handler is called by hand to bring the
        // rest of the window in line with the envelope choice.
        f.optOpcoesClick();
    }
    if (umCliente)
        f.filtroUm->setChecked(true);
    f.showModal();
}

// ---- The printed list and the spreadsheet ----

void T_FrmClientes::ImpCli()
{
    if (!filtroAtual) {
        T_frmMensagens::Mensagem(QStringLiteral("Primeiro escolha um filtro !"), QLatin1Char('C'), {mbOk});
        return;
    }
    // Answering no does not cancel the print; it only leaves out the address lines.
    const bool enderecos =
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir endereço ?"), QLatin1Char('Q'), {mbSim, mbNao});
    DataSet rows;
    QString fantasia;
    // The rows and the branch name are read under one guard, so if either fails no preview opens
    // and ClientDataSetCli keeps its former content.
    if (!ui::comErroMostrado([&] {
            rows = filtrar(_dm().ConnecDm, *filtroAtual, glb_data, Colunas::Completas);
            fantasia = _dm()
                           .ConnecDm.scalar(QStringLiteral("select fantasia from filiais where codigofilial=:f"),
                                            {{QStringLiteral("f"), glb_filial}})
                           .toString();
        }))
        return;
    // From here the shared set holds the whole printed list and no longer a single customer. The
    // panels that save from its row 0 rely on clienteLido loading their customer again when they
    // open.
    dados().ClientDataSetCli = rows;
    const report::TextReport r = listagemClientes(rows, enderecos, fantasia, glb_operador, glb_data, QTime::currentTime());
    report::PrintOptions o = opcoesImpressaoDaEstacao();
    report::PreviewWindow::preview(r.document(), o, QStringLiteral("Listagem de Clientes"), this);
}

// Lays the list out from its arguments alone. The date and time are passed in too, so the same
// arguments give the same report.
report::TextReport T_FrmClientes::listagemClientes(const DataSet& rows, bool enderecos, const QString& fantasia,
                                                   const QString& operador, const QDate& data, const QTime& hora)
{
    report::TextReport r(80, 66);
    r.setTitle(QStringLiteral("Listagem de Clientes"));
    // Header and footer must be set before open() starts the first page. The header captures the
    // arguments by reference, so pages may be started only while this function is running; close()
    // comes before the return.
    r.setHeader([&](report::TextReport& t) {
        t.print(1, 1, fantasia, report::Bold | report::Expanded);
        t.print(2, 1, QStringLiteral("LISTAGEM DE CLIENTES "), report::Bold);
        t.printRight(1, 80, QStringLiteral("Data:  ") + data.toString(QStringLiteral("dd/MM/yyyy")));
        t.printRight(2, 80, QStringLiteral("Hora:   ") + hora.toString(QStringLiteral("hh:mm:ss")));
        t.print(3, 1, QStringLiteral("Operador:") + operador);
        t.print(4, 1, QString(80, u'='));
        t.print(5, 1,
                QStringLiteral("[  COD.  ][  NOME                                     ] [CPF      ] [SITUACAO]  "
                               "[CIDADE     ]"),
                report::Bold | report::Pitch12);
        t.print(6, 1, QString(80, u'='));
        t.setLine(7);
    });
    r.setFooter([](report::TextReport& t) {
        t.printRight(64, 80, QStringLiteral("Página: %1").arg(t.page(), 3, 10, QLatin1Char('0')));
    });
    r.open();
    const auto quebra = [&r] {
        if (r.line() > 61) {
            r.print(r.line(), 50, QStringLiteral("continua..."));
            r.newPage();
        }
    };
    int n = 0;
    for (int i = 0; i < rows.recordCount(); ++i) {
        const auto f = [&](const char* c) { return rows.field(i, QLatin1String(c)).asString(); };
        quebra();
        r.print(r.line(), 2, f("codigo"), report::Pitch12);
        r.print(r.line(), 10, f("nome"), report::Pitch12);
        r.print(r.line(), 48, f("cpf"), report::Pitch12);
        r.print(r.line(), 58, f("situacao"), report::Pitch12);
        r.print(r.line(), 68, f("cidade"), report::Condensed);
        r.nextLine();
        r.print(r.line(), 2, QStringLiteral("CNPJ: ") + f("cnpj") + QStringLiteral(" I.E: ") + f("inscricao"),
                report::Pitch12);
        r.nextLine();
        if (enderecos) {
            r.print(r.line(), 2, QStringLiteral("Endereço: ") + f("endereco") + QStringLiteral(" N.º ") + f("numero"));
            r.nextLine();
            // Prints day and month only; a missing or invalid birth date leaves the space after
            // "Aniv:" blank.
            const QDate nasc = rows.field(i, QStringLiteral("nascimento")).asDate();
            r.print(r.line(), 2,
                    QStringLiteral("Bairro: ") + f("bairro") + QStringLiteral(" UF: ") + f("estado") +
                        QStringLiteral(" CEP:") + f("cep") + QStringLiteral(" TEL.:") + f("telefone") +
                        QStringLiteral(" Aniv:") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM")) : QString()));
            r.nextLine();
            r.print(r.line(), 1, QString(80, u'-'));
            r.nextLine();
        }
        ++n;
    }
    quebra();
    r.print(r.line(), 1, QStringLiteral("final da impressão"));
    r.nextLine();
    r.print(r.line(), 1, QStringLiteral("Total de clientes : ") + QString::number(n));
    r.close();
    return r;
}

// Exports the rows already in the list, without running the filter again, so no filter is needed,
// unlike ImpCli.
void T_FrmClientes::btExportaExcelClick()
{
    const QString proposto = QDir(paths::home()).filePath(QStringLiteral("clientes.xlsx"));
    // When arquivoPlanilha is set it supplies the path in place of the save dialog. An empty path
    // from either means that nothing was chosen, and the method ends without a message.
    const QString caminho = arquivoPlanilha ? arquivoPlanilha()
                                            : ui::escolherArquivoSalvar(this, QStringLiteral("Exportar Excel"),
                                                                        QStringLiteral("Planilhas (*.xlsx)"),
                                                                        QStringLiteral("xlsx"), proposto);
    if (caminho.isEmpty())
        return;
    // A failure is reported with the exception's text and returns, so the opening step below is
    // not reached with a file that was not completed.
    try {
        exportarPlanilhaClientes(caminho, dados().ClientDataSetCliPesq);
    } catch (const std::exception& e) {
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao tentar exportar para Excel!") + QString::fromUtf8(e.what()),
                                 QLatin1Char('E'), {mbOk});
        return;
    }
    // The finished file is opened through abrirPlanilha if that is set, otherwise by the system.
    // fromLocalFile turns the path into a proper file URL, including spaces and accented letters.
    if (abrirPlanilha)
        abrirPlanilha(caminho);
    else
        ui::abrirEndereco(QUrl::fromLocalFile(caminho));
}
