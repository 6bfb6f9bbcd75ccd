// The windows the customer list opens for its current customer: cheques, credit balance, dependants,
// e-mail, products awaiting pick-up, the service calls, the paid documents, and the credit postings and
// factoring batch.

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/access/Access.h"
#include "core/screens/T_frmEnviarEmail.h"
#include "customers/AcoesLista.h"
#include "customers/screens/DadosClientes.h"
#include "customers/screens/MenuClientes.h"
#include "customers/screens/T_FrmClientes.h"
#include "customers/screens/T_frmdependentes.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>

using namespace clientes;

// ---- Windows opened for the customer ----

void T_FrmClientes::VerCheques1Click()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    // Noted before the window opens, so that the row refreshed afterwards is the one the window
    // was opened for.
    const int l = linhaAtual();
    telasReferencia().cheques(this, codigo, nome, false);
    // The debt in cheques is what the customer's cheques still to receive add up to, whatever the
    // cheque list showed when it closed.
    ui::comErroMostrado([&] { recalcularDebitoCheques(_dm().ConnecDm, codigo); });
    // Runs even when the recalculation failed, because the cheque window may have changed the
    // customer in the meantime.
    atualizarLinha(l, codigo);
    linhaMudou();
}

// Opens the same cheque window as VerCheques1Click, with the last argument true for returned
// cheques. Nothing is recalculated or refreshed when it closes.
void T_FrmClientes::Verchequesdevolvidos1Click()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    telasReferencia().cheques(this, codigo, nome, true);
}

void T_FrmClientes::VerHaver1Click()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    telasReferencia().verHaver(this, codigo);
}

// The right is tested before the customer, and lacking it ends the call without a message. The
// branch is passed as the combo's whole text, not as the five-character code the filter uses.
void T_FrmClientes::LanarHaver1Click()
{
    if (!acesso::temDireito(QStringLiteral("outcontpag")))
        return;
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    telasReferencia().lancarHaver(this, codigo, nome, cboFilial->currentText());
}

void T_FrmClientes::BitDependentesClick()
{
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    // clienteLido takes the text to show when no customer is selected and must succeed before the
    // window opens, although just the code and name are passed on.
    if (!clienteLido(codigo, nome, cliente, QStringLiteral(" Nenhum cliente selecionado!")))
        return;
    abrirDependentes(this, codigo, nome);
}

void T_FrmClientes::EnviarEmail1Click()
{
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    if (!clienteLido(codigo, nome, cliente))
        return;
    // The address comes from the record clienteLido filled in, not from the row in the list.
    T_frmEnviarEmail::abrir(this, cliente.field(0, QStringLiteral("email")).asString());
}

void T_FrmClientes::Produtosdoclienteaguardandoretirada1Click()
{
    qint64 codigo = 0;
    QString nome;
    if (!clienteAtual(codigo, nome))
        return;
    telasReferencia().aEntregar(this, nome);
}
// Unlike the other windows here, this one also opens without a customer: with no current row the
// contact starts blank. Otherwise the grid row is used directly as the index into the stored
// selection, so the two must stay in the same order.
void T_FrmClientes::BitBtn3Click()
{
    const int l = linhaAtual();
    if (l < 0) {
        abrirContacto(this);
        return;
    }
    abrirContacto(this, dados().ClientDataSetCliPesq.field(l, QStringLiteral("codigo")).asInteger(),
                  dados().ClientDataSetCliPesq.field(l, QStringLiteral("nome")).asString());
}

void T_FrmClientes::BitBtn7Click()
{
    // docsPagos is an optional hook. When it is not set the button does nothing, and this is
    // tested before the right so that no pointless refusal appears.
    if (!telasReferencia().docsPagos)
        return;
    if (!acesso::temDireito(QStringLiteral("clivermovimento"))) {
        mensagem = QStringLiteral("Sem permissão para ver movimentação !");
        T_frmMensagens::Mensagem(mensagem, QLatin1Char('I'), {mbOk});
        return;
    }
    qint64 codigo = 0;
    QString nome;
    DataSet cliente;
    if (!clienteLido(codigo, nome, cliente, QStringLiteral("Nenhum cliente selecionado !")))
        return;
    telasReferencia().docsPagos(this, cliente);
}

// ---- Credit postings and factoring ----

bool T_FrmClientes::abrirFinanciamento(const char* direito, QChar tipo, DataSet& cliente)
{
    // The right comes first, then the customer, and the record is usable just when the result is
    // true. tipo changes the kind of message box and not the check.
    if (!acesso::temDireito(QLatin1String(direito))) {
        mensagem = QStringLiteral("Usuário não tem permissão para lançamento de Financiamento !");
        T_frmMensagens::Mensagem(mensagem, tipo, {mbOk});
        return false;
    }
    qint64 codigo = 0;
    QString nome;
    return clienteLido(codigo, nome, cliente, QStringLiteral("Nenhum cliente selecionado !"));
}

void T_FrmClientes::CredirioVenda1Click()
{
    DataSet cliente;
    // The hook is tested first, so without a window to open the user sees neither a refusal nor a
    // customer message.
    if (!telasReferencia().lancamentoCredito || !abrirFinanciamento("climovextra", u'C', cliente))
        return;
    const int l = linhaAtual();
    // The code is taken from the record before the window opens, so the refresh below does not
    // depend on the row selected by then.
    const qint64 codigo = cliente.field(0, QStringLiteral("codigo")).asInteger();
    telasReferencia().lancamentoCredito(this, cliente, QStringLiteral("Crediario"), QStringLiteral("Financiamento"));
    // The new debt shows in the list at once.
    atualizarLinha(l, codigo);
    linhaMudou();
}

// Goes through the same checks as the instalment sale but with its own right, and leaves the list
// row as it was.
void T_FrmClientes::Financiamentos1Click()
{
    DataSet cliente;
    if (telasReferencia().lancamentoCredito && abrirFinanciamento("clilancempdh", u'C', cliente))
        telasReferencia().lancamentoCredito(this, cliente, QStringLiteral("Emprestimo DH"), QStringLiteral("Emprestimo DH"));
}

// Differs from Financiamentos1Click in the right, the message kind and the two texts handed to the
// window.
void T_FrmClientes::EmprstimosemCheques1Click()
{
    DataSet cliente;
    if (telasReferencia().lancamentoCredito && abrirFinanciamento("clilancempch", u'I', cliente))
        telasReferencia().lancamentoCredito(this, cliente, QStringLiteral("Emprestimo CH"), QStringLiteral("Emprestimo CH"));
}

// Uses the factoring hook in place of lancamentoCredito, so it can be available when the credit
// postings are not, and the other way round.
void T_FrmClientes::CompradeTtulos1Click()
{
    DataSet cliente;
    if (telasReferencia().factoring && abrirFinanciamento("clilanccomprati", u'I', cliente))
        telasReferencia().factoring(this, cliente);
}
