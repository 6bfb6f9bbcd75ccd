// The services form: opening, creating, locking, releasing and saving documents; seller and customer;
// the configuration tab.
#include "services/screens/T_FrmServico.h"

#include "core/ConsultasFiscais.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/T_frmMensagens.h"
#include "services/screens/PesquisaDocumentos.h"
#include "services/screens/T_frmGP.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using oficina::Tipo;

namespace {

Connection& conexaoDocs()
{
    return _dm12().connection();
}

// A null date gives empty text, so the box shows nothing rather than an invalid date. The
// day-first form, such as 05/03/2024, is also the one btnFinalizaServClick parses from the order's
// closing date, so the two formats have to change together.
QString dataTela(const Field& f)
{
    return f.isNull() ? QString() : f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace

// Builds "code name", the same text that txtVendedorEnter puts in the list and
// btnBuscaVendedorClick writes after a pick: code 012 and name ANA give "012 ANA". Only active
// sellers of the current branch are found.
QString T_FrmServico::vendedorDoCodigo(const QString& codigo) const
{
    // A document saved without a seller shows none (an inactive seller's shows a single blank).
    if (codigo.trimmed().isEmpty())
        return {};
    const DataSet d = conexaoDocs().select(QStringLiteral("select codigo, nome from vendedores where codigofilial=:f and "
                                                  "ativo='S' and codigo=:c"),
                                   {{QStringLiteral("f"), glb_filial}, {QStringLiteral("c"), codigo}});
    if (d.isEmpty())
        return QStringLiteral(" ");
    return d.field(0, QStringLiteral("codigo")).asString() + QLatin1Char(' ') + d.field(0, QStringLiteral("nome")).asString();
}

// Fills one tab from the stored header, then loads the lines and totals, and lets situacao decide
// whether the document can be edited. Both document types pass through here, and so does a newly
// created document or an order reread after the cash desk. Only an open document (situacao 0) is
// locked for this station; any other is shown with its controls blocked and no lock asked.
void T_FrmServico::abrirDocumento(AbaDocumento& a, int numero)
{
    const bool o = a.tipo == Tipo::Orcamento;
    const DataSet d = oficina::cabecalho(conexaoDocs(), a.tipo, numero, glb_filial);
    // The header is looked up within the current branch. Without one, a quotation's tab is just
    // cleared, while an order also gets a message and its number box back for another try.
    if (d.isEmpty()) {
        if (o) {
            LimparCampos();
        } else {
            T_frmMensagens::Mensagem(QStringLiteral("Ordem de serviço não encontrada!"), QLatin1Char('I'), {mbOk});
            LimparCamposServ();
            a.numero->setEnabled(true);
            a.numero->setFocus();
        }
        return;
    }
    // From here on the saves work on this number, not on the text of the number box; they refuse
    // to run while it is zero.
    a.aberto = numero;
    a.numero->setText(QString::number(numero));
    // Drops the list left from an earlier focus. The seller's text is then set directly and needs
    // no matching entry; txtVendedorEnter refills the list when the box is entered.
    a.vendedor->clear();
    a.vendedor->setEditText(vendedorDoCodigo(d.field(0, QStringLiteral("vendedor")).asString()));
    a.abertura->setText(dataTela(d.field(0, QStringLiteral("dataabertura"))));
    // One box, two meanings: the due date of a quotation, the closing date of an order. An order
    // with no closing date leaves it blank, and btnFinalizaServClick insists on a valid one.
    a.data2->setText(dataTela(d.field(0, o ? QStringLiteral("vencimento") : QStringLiteral("datafechamento"))));
    a.codCliente->setText(d.field(0, QStringLiteral("codigocliente")).asString());
    a.nomeCliente->setText(d.field(0, QStringLiteral("nomecliente")).asString());
    a.placa->setText(d.field(0, QStringLiteral("placa")).asString());
    a.item1->setText(d.field(0, QStringLiteral("item")).asString());
    a.item2->setText(d.field(0, QStringLiteral("item2")).asString());
    a.item3->setText(d.field(0, QStringLiteral("item3")).asString());
    {
        // Loading the stored discounts must not set off what the boxes' signals do when someone
        // types. The blockers end with this block, and atualizarTotais is called once, further
        // down, after the lines are loaded.
        const QSignalBlocker b1(a.descPecas), b2(a.descServ);
        a.descPecas->setText(d.field(0, QStringLiteral("descpecas")).asCurrency().format(u"##0.00"));
        a.descServ->setText(d.field(0, QStringLiteral("descservico")).asCurrency().format(u"##0.00"));
    }
    // What a supervisor released on an order; a quotation's release is asked as it is approved.
    a.liberadoPecas = o ? Currency() : d.field(0, QStringLiteral("descpecasliberado")).asCurrency();
    // Both released values are percentages of the total, not amounts: pedirDescontoDentroLimite
    // stores the result of percentualDesconto in them and compares later discounts against them.
    a.liberadoServicos = o ? Currency() : d.field(0, QStringLiteral("descservicoliberado")).asCurrency();
    a.usuario->setText(QStringLiteral("Usuário: ") + d.field(0, QStringLiteral("responsavelnome")).asString());
    const int situacao = int(d.field(0, QStringLiteral("situacao")).asInteger());
    if (!o) {
        cboEntrega->setEditText(d.field(0, QStringLiteral("entrega")).asString());
        dtEntrega->setText(dataTela(d.field(0, QStringLiteral("dataentrega"))));
        // Zero is an order in progress; any other value counts as closed. While it is in progress,
        // both labels keep only their prefixes.
        const bool fechada = situacao != 0;
        lblOp->setText(QStringLiteral("Op.: ") + (fechada ? d.field(0, QStringLiteral("fechadopor")).asString() : QString()));
        // btnFinalizaServClick reads this label back: it skips the five characters of "Doc: " and
        // takes what follows as the document, so "Doc: 481" yields 481, while an empty rest or
        // "Doc: 0" means none. The prefix must keep its length.
        lblDoc->setText(QStringLiteral("Doc: ") +
                        (fechada ? QString::number(d.field(0, QStringLiteral("documento")).asInteger()) : QString()));
    }
    carregarItens(a);
    atualizarTotais(a);
    if (o) {
        if (situacao == 0) {
            mostrarStatus(a, QStringLiteral(" Status: Orçamento / Aguardando Aprovação"), false);
            chkAprovado->setChecked(false);
            OrcamentoLiberarControles();
            btnAprovar->setEnabled(true);
            // The lock comes last because a failed one clears the tab just filled and gives the
            // number box back. Anything written to the tab after this call would land on an
            // emptied screen.
            TravarDocumento(a, numero);
        } else {
            // A quotation already sent on to service is shown for reading only: approval stays
            // ticked, its button is off and no lock is taken.
            mostrarStatus(a, QStringLiteral(" Status: Encaminhado para Serviço"), false);
            chkAprovado->setChecked(true);
            OrcamentoBloquearControles();
            btnAprovar->setEnabled(false);
        }
    } else if (situacao == 0) {
        mostrarStatus(a, QStringLiteral(" Status: O.S em andamento"), false);
        ServicoLiberaControles();
        // Last for the same reason as the quotation's lock: on failure it undoes the filling
        // above.
        TravarDocumento(a, numero);
    } else {
        mostrarStatus(a, QStringLiteral(" Status: O.S Encerrada"), true);
        ServicoBloquearControles();
    }
}

void T_FrmServico::AbreOrcamento(int numero)
{
    abrirDocumento(orc, numero);
}

void T_FrmServico::AbreServico(int numero)
{
    abrirDocumento(serv, numero);
}

// Reloads the lines of the open order and its total labels without reading the header again,
// unlike AbreServico.
void T_FrmServico::AbreDetalheServico()
{
    carregarItens(serv);
    AtualizeLabelsServ();
}

// Asks for the document in the name of this operator and station. True means this station may edit
// it; false means another holder was reported, the tab was cleared and the number box is ready for
// another document.
bool T_FrmServico::TravarDocumento(AbaDocumento& a, int numero)
{
    // The number is frozen while its document is on screen, so the box and the loaded data cannot
    // drift apart. The failure path below enables it again.
    a.numero->setEnabled(false);
    const oficina::Trava t = oficina::travarDocumento(conexaoDocs(), a.tipo, numero, glb_operador, glb_ip);
    if (t.tomada)
        return true;
    const bool o = a.tipo == Tipo::Orcamento;
    T_frmMensagens::Mensagem(o ? QStringLiteral("Este Orçamento está sendo alterado por %1 em outro computador!").arg(t.usuarioip)
                               : QStringLiteral("Esta ordem de serviço está sendo alterada por %1)!").arg(t.usuarioip),
                             QLatin1Char('A'), {mbOk});
    if (o) {
        LimparCampos();
        OrcamentoLiberarControles();
    } else {
        LimparCamposServ();
        ServicoLiberaControles();
    }
    // Enabled before the focus is set, since Qt gives no focus to a disabled widget.
    a.numero->setEnabled(true);
    a.numero->setFocus();
    return false;
}

// A typed number opens directly; anything that does not parse, such as an empty box or "12a",
// brings up the search window. Leaving that window without a choice keeps the tab as it is.
void T_FrmServico::btnAbrirOrcClick()
{
    bool ok = false;
    int n = orc.numero->text().trimmed().toInt(&ok);
    if (!ok) {
        T_frmPesquisarOrcamentoServico p(this);
        p.showModal();
        n = p.numeroEscolhido();
        if (n <= 0)
            return;
    }
    AbreOrcamento(n);
}

// Works like the quotation's button, but a choice in the search window also brings the document
// number that goes with the order.
void T_FrmServico::btnAbrirServClick()
{
    bool ok = false;
    int n = serv.numero->text().trimmed().toInt(&ok);
    if (!ok) {
        T_frmPesquisaOrdemServico p(this);
        p.showModal();
        n = p.numeroEscolhido();
        if (n <= 0)
            return;
        // Set only when the order comes from the search window; a typed number does not pass here.
        DocCaixa = p.documentoEscolhido();
    }
    // Done before the opening, so that whatever AbreServico decides about the controls comes later
    // and stands.
    serv.data2->setEnabled(true);
    AbreServico(n);
}

void T_FrmServico::btnCriarOrcClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja criar um novo orçamento?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    LimparCampos();
    // The new number goes through the normal opening, so the quotation is read back from the
    // database, shown and locked like an existing one.
    AbreOrcamento(oficina::criarDocumento(conexaoDocs(), sessaoAtual(), Tipo::Orcamento, relogio::hoje()));
}

void T_FrmServico::btnCriarServClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Deseja criar uma nova ordem de serviço?"), QLatin1Char('Q'),
                                  {mbSim, mbNao}))
        return;
    LimparCamposServ();
    AbreServico(oficina::criarDocumento(conexaoDocs(), sessaoAtual(), Tipo::Servico, relogio::hoje()));
}

// Gives up this station's hold on the document and empties the tab. Nothing is saved here, so
// edits not yet saved are gone from the screen. It goes by the number in the box, and does nothing
// when that is not a number.
void T_FrmServico::liberarDocumento(AbaDocumento& a)
{
    bool ok = false;
    const int n = a.numero->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    const bool o = a.tipo == Tipo::Orcamento;
    const oficina::Liberacao l = oficina::liberarDocumento(conexaoDocs(), a.tipo, n, glb_operador, glb_ip);
    // When the hold belongs to another station the user is told who can release it, but the tab is
    // cleared all the same.
    if (l.outraEstacao)
        T_frmMensagens::Mensagem(
            o ? QStringLiteral("Somente %1, pode liberar este orcamento no computador que foi aberto primeiro").arg(l.usuarioip)
              : QStringLiteral("Somente %1, pode liberar esta OS no computador que foi aberta primeiro.").arg(l.usuarioip),
            QLatin1Char('A'), {mbOk});
    if (o)
        LimparCampos();
    else
        LimparCamposServ();
    a.numero->setEnabled(true);
    a.numero->setFocus();
}

void T_FrmServico::btnOrcFecharClick()
{
    liberarDocumento(orc);
}

void T_FrmServico::btnSrvFecharClick()
{
    liberarDocumento(serv);
}

// Rereads the active sellers each time the box is entered, so the list follows the register, and
// keeps the text that was already there.
void T_FrmServico::txtVendedorEnter(AbaDocumento& a)
{
    const QString atual = a.vendedor->currentText();
    const DataSet d = conexaoDocs().select(QStringLiteral("select codigo, nome from vendedores where codigofilial=:f and "
                                                  "ativo='S' order by nome"),
                                   {{QStringLiteral("f"), glb_filial}});
    // Emptying and filling a combo box changes its current entry, and the first item added becomes
    // the selected one. The blocker hides those changes from listeners, and the text kept in atual
    // is put back at the end.
    const QSignalBlocker b(a.vendedor);
    a.vendedor->clear();
    for (int i = 0; i < d.recordCount(); ++i)
        a.vendedor->addItem(d.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                            d.field(i, QStringLiteral("nome")).asString());
    a.vendedor->setEditText(atual);
}

// Handles the form's Alt shortcuts and the filling of the seller lists. A shortcut that teclaAlt
// accepts is consumed by returning true; the window test leaves alone the keys typed in other
// windows.
bool T_FrmServico::eventFilter(QObject* watched, QEvent* event)
{
    // The form sees the Alt shortcuts before the focused field does.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == this && teclaAlt(static_cast<QKeyEvent*>(event)))
        return true;
    // The focus event is not consumed: after the list is filled it still goes on to the base
    // class, so the box takes the focus as usual.
    for (AbaDocumento* a : {&orc, &serv})
        if (watched == a->vendedor && event->type() == QEvent::FocusIn && focoEntreCampos(event))
            txtVendedorEnter(*a);
    return ui::Form::eventFilter(watched, event);
}

void T_FrmServico::btnBuscaVendedorClick(AbaDocumento& a)
{
    T_frmGP gp(this);
    gp.setWindowTitle(QStringLiteral("Pesquisar Vendedores"));
    gp.SQL = QStringLiteral("select codigo, nome from vendedores where codigofilial=:f and ativo = 'S' order by nome");
    gp.parametros = {{QStringLiteral("f"), glb_filial}};
    // The column slots are used from 1, and Ret is read with the same indexes: slot 1 is the code,
    // slot 2 the name.
    gp.campo[1] = QStringLiteral("codigo");
    gp.tit[1] = QStringLiteral("Código");
    gp.atv[1] = true;
    gp.largura[1] = 60;
    gp.campo[2] = QStringLiteral("nome");
    gp.tit[2] = QStringLiteral("Nome");
    gp.atv[2] = true;
    gp.largura[2] = 300;
    gp.showModal();
    a.vendedor->setEditText(gp.Ret[1] + QLatin1Char(' ') + gp.Ret[2]);
}

// Picks a customer, then passes two checks, arrears and restriction, before anything is written to
// the tab. Each check is skipped for an operator who holds its right; otherwise a supervisor's
// release is needed. A customer who fails both needs two releases.
void T_FrmServico::btnBuscaClienteClick(AbaDocumento& a)
{
    // The picker lists what was typed: a code in the code box, or the initials of the name there or in
    // the name box; nothing typed, its first list.
    clientes::PreCarga carga;
    const QString codigo = a.codCliente->text().trimmed();
    const QString nome = codigo.isEmpty() ? a.nomeCliente->text().trimmed() : codigo;
    if (!nome.isEmpty()) {
        bool numero = false;
        // Only the code box can make this a search by code: "123" there searches by code and "MAR"
        // by name. With that box empty the parse fails, so digits typed in the name box are still
        // searched as a name.
        codigo.toLongLong(&numero);
        carga = {numero ? clientes::PreCarga::Codigo : clientes::PreCarga::Nome, nome, numero ? 10 : 20};
    }
    const clientes::ClienteEscolhido r = clientes::servicos().escolherCliente(this, carga);
    if (!r.escolhido || r.vazio())
        return;
    const qint64 escolhido = r.cliente.field(0, QStringLiteral("codigo")).asInteger();
    const QString nomeCli = r.cliente.field(0, QStringLiteral("nome")).asString();
    // Both release requests share this description, so whoever answers remotely sees which
    // customer is meant.
    acesso::PedidoRemoto remoto;
    remoto.cliente = true;
    remoto.codCli = QString::number(escolhido);
    remoto.descCli = nomeCli;
    // A refusal empties both boxes, including a customer who was there before the search; closing
    // the picker without a choice, by contrast, leaves them untouched.
    auto recusar = [&a] {
        a.codCliente->clear();
        a.nomeCliente->clear();
        a.codCliente->setFocus();
    };
    // The order of the tests matters: the right comes first, so its holder causes no arrears
    // query, and the release is asked only once the customer is known to be in arrears.
    if (!acesso::temDireito(QStringLiteral("cliinadimplente")) && ClienteEmAtraso(QStringLiteral("CR"), escolhido) &&
        !acesso::pedirLiberacao(QStringLiteral("cliinadimplente"), QStringLiteral("Cliente inadimplente: ") + nomeCli,
                                remoto)) {
        recusar();
        return;
    }
    if (!acesso::temDireito(QStringLiteral("clirestricao")) &&
        r.cliente.field(0, QStringLiteral("restritiva")).asString().trimmed() == QLatin1String("S") &&
        !acesso::pedirLiberacao(QStringLiteral("clirestricao"),
                                QStringLiteral("Cliente com restrição: ") +
                                    r.cliente.field(0, QStringLiteral("situacao")).asString(),
                                remoto)) {
        recusar();
        return;
    }
    a.codCliente->setText(QString::number(escolhido));
    a.nomeCliente->setText(nomeCli.toUpper());
}

// False when no quotation is open. Unlike SalvarServico, it does not call for a complete header,
// so a half-filled quotation reaches the database call. The approval tick is saved along with the
// header and totals.
bool T_FrmServico::SalvarOrcamento()
{
    if (!orc.aberto)
        return false;
    return oficina::salvarOrcamento(conexaoDocs(), orc.aberto, glb_filial, cabecalhoDaTela(orc), orc.totais,
                                    chkAprovado->isChecked());
}

// Tells the user every missing field in one message, under a first line that names the action
// refused, and moves to the first of them. The callers stop when it returns false.
bool T_FrmServico::cabecalhoCompleto(AbaDocumento& a, const QString& primeiraLinha)
{
    const std::vector<oficina::Campo> faltando = oficina::camposFaltando(cabecalhoDaTela(a));
    if (faltando.empty())
        return true;
    T_frmMensagens::Mensagem(primeiraLinha + QStringLiteral("\n\r") + oficina::textoFaltando(faltando),
                             QLatin1Char('C'), {mbOk});
    QWidget* campo = nullptr;
    // Each field that camposFaltando can report needs a case here, because campo is used right
    // after the switch.
    switch (faltando.front()) {
    case oficina::Campo::Cliente:
        campo = a.codCliente;
        break;
    case oficina::Campo::Vendedor:
        campo = a.vendedor;
        break;
    case oficina::Campo::Especificacao:
        campo = a.item1;
        break;
    case oficina::Campo::Abertura:
        campo = a.abertura;
        break;
    }
    // A blocked field cannot take the focus, so it is left where it is; the message has already
    // named what is missing.
    if (campo->isEnabled())
        campo->setFocus();
    return false;
}

// Checks the header again even though its callers have done so, which keeps the rule in force for
// a direct call. When nothing is missing the second check is silent.
bool T_FrmServico::SalvarServico()
{
    if (!serv.aberto || !cabecalhoCompleto(serv, QStringLiteral("Não foi possível gravar a OS!")))
        return false;
    if (oficina::salvarServico(conexaoDocs(), serv.aberto, glb_filial, cabecalhoDaTela(serv), serv.totais))
        return true;
    // Complete, and no row changed: the order is no longer open in the database.
    avisarOrdemEncerrada(serv.aberto);
    return false;
}

// Also used by VerificaDescontos, when the discount parts cannot be written for the same reason.
void T_FrmServico::avisarOrdemEncerrada(int numero)
{
    T_frmMensagens::Mensagem(QStringLiteral("Não foi possível gravar a OS!\n\rA O.S %1 já foi encerrada.").arg(numero),
                             QLatin1Char('C'), {mbOk});
}

void T_FrmServico::btnSalvarOrcClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Salvar Alterações?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    SalvarOrcamento();
}

bool T_FrmServico::GravarOrdem()
{
    // The fields first: a save that would be refused asks no release. Then the discounts by the one rule
    // (a release is asked once for a discount, again only when it grows past it), then the header.
    if (!serv.aberto || !cabecalhoCompleto(serv, QStringLiteral("Não foi possível gravar a OS!")))
        return false;
    // The discounts must go before the header: VerificaDescontos may cut a typed discount down to
    // the branch's limit, and SalvarServico then reads the boxes as they ended up. A false from
    // the first stops the second.
    return VerificaDescontos(serv.aberto) && SalvarServico();
}

void T_FrmServico::btnSalvarServClick()
{
    if (!T_frmMensagens::Mensagem(QStringLiteral("Salvar Alterações?"), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    GravarOrdem();
}

// Unlocking other people's documents takes all three rights together; without any one of them the
// panel stays hidden. The number is cleared at each showing, so an old one is not confirmed by
// mistake.
void T_FrmServico::paginaConfiguracaoShow()
{
    txtNumeroDesbloquear->clear();
    pnlDesbloquear->setVisible(acesso::temDireito(QStringLiteral("gerente")) &&
                               acesso::temDireito(QStringLiteral("excluiritemos")) &&
                               acesso::temDireito(QStringLiteral("gerenciaos")));
}

// Stores the whole text of the box for the current branch, as plain text, so any formatting is not
// kept.
void T_FrmServico::btFecharSalvaClick()
{
    oficina::gravarTextoGarantia(conexaoDocs(), glb_filial, memGarantia->toPlainText());
}

// Unlocks a document by number after a confirmation, for the type marked by the radio button.
// Unlike liberarDocumento it leaves the tabs on screen as they are. Text that is not a number is
// ignored without a message.
void T_FrmServico::BitBtn7Click()
{
    bool ok = false;
    const int n = txtNumeroDesbloquear->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    const bool os = rdOrdemServico->isChecked();
    if (!T_frmMensagens::Mensagem((os ? QStringLiteral("Confirma a liberação da OS: ")
                                      : QStringLiteral("Confirma a liberação do orçamento: ")) +
                                      QString::number(n),
                                  QLatin1Char('P'), {mbSim, mbNao}))
        return;
    oficina::desbloquearDocumento(conexaoDocs(), sessaoAtual(), os ? Tipo::Servico : Tipo::Orcamento, n);
}
