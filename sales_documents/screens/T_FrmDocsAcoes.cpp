// The document list's reversal and its seller and customer corrections.
#include "sales_documents/screens/T_FrmDocs.h"

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Servico.h"
#include "core/access/Access.h"
#include "customers/Servicos.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"
#include "sales_documents/Correcao.h"
#include "sales_documents/Documentos.h"
#include "sales_documents/CupomDaVenda.h"
#include "sales_documents/Estorno.h"
#include "fiscal/Servicos.h"
#include "platform/db/TextoDoErro.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

// --- Reversal ---

void T_FrmDocs::btnExcluirClick()
{
    // The row is read from the database again before the check, so a reversal made meanwhile at
    // another workstation is seen. The index is asked for a second time because the reload may
    // place the document on another row. With no current row the negative index still goes to
    // preVerificarEstorno.
    int l = linhaAtual();
    if (l >= 0)
        atualizarAtual();
    l = linhaAtual();
    documentos::Aviso a;
    if (!executar(
            [&] { a = documentos::preVerificarEstorno(_dm3().ConnecDm3, docs_, l, glb_PAF, glb_filial, glb_ip); }))
        return;
    // A filled Aviso is a refusal and ends the attempt here; an empty one lets it go on.
    if (!a.vazio()) {
        aviso(a.texto, a.tipo);
        return;
    }
    // The handler ends with the remark panel open, and nothing is reversed yet. "&Confirmar" goes
    // on through btnObsClick to Excluir, "Cance&lar" stops in BitBtn8Click. Excluir reads memObs
    // only at the end, so without the clearing the remark of an earlier document could be recorded
    // with this one.
    memObs->clear();
    pnlObs->show();
    memObs->setFocus();
}

void T_FrmDocs::BitBtn8Click()
{
    pnlObs->hide();
    DBGrid1->setFocus();
}

// Hiding the panel does not empty memObs, so Excluir can still read the remark from it.
void T_FrmDocs::btnObsClick()
{
    pnlObs->hide();
    Excluir();
}

// Runs in a fixed order: verification, operator's right or a release, question, and only then the
// reversal. Every return before estornarComCupom leaves the document as it was.
void T_FrmDocs::Excluir()
{
    const int l = linhaAtual();
    if (l < 0)
        return;
    const int doc = int(docs_.field(l, QStringLiteral("documento")).asInteger());
    documentos::VerificacaoEstorno v;
    if (!executar([&] { v = documentos::verificarEstorno(_dm3().ConnecDm3, doc); }))
        return;
    // The verification gives two separate answers: recusa stops the reversal, while aviso is only
    // shown and the steps go on.
    if (!v.recusa.vazio()) {
        aviso(v.recusa.texto, v.recusa.tipo);
        return;
    }
    if (!v.aviso.vazio())
        aviso(v.aviso.texto, v.aviso.tipo);
    // This global goes to estornarComCupom as the releasing operator. It is set back to the
    // current operator first, so that a name left by an earlier release is not recorded for this
    // reversal.
    glb_operadorLiberacao = glb_operador;
    bool direito = false;
    if (!executar([&] { direito = acesso::temDireito(QStringLiteral("venexcluir")); }))
        return;
    if (!direito) {
        acesso::PedidoRemoto remoto;
        remoto.documento = doc;
        if (!acesso::pedirLiberacao(QStringLiteral("venexcluir"), QStringLiteral("Excluir documento"), remoto))
            return;
    }
    mensagem = documentos::perguntaEstorno(doc, docs_.field(l, QStringLiteral("operador")).asString(),
                                           docs_.field(l, QStringLiteral("total")).asCurrency());
    if (!T_frmMensagens::Mensagem(mensagem, QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // The reversal and the sale's fiscal coupon go together: the coupon that is this printer's last is
    // cancelled in the same step; any other is named with its fiscal road.
    documentos::Desfecho desfecho;
    try {
        desfecho = documentos::estornarComCupom(_dm3().ConnecDm3, sessao_, fiscal::impressora(), doc,
                                                memObs->toPlainText(), glb_operadorLiberacao);
    } catch (const DbError& e) {
        // A refusal of the procedure (another workstation reversed it first, a failed verification)
        // is the procedure's own text; nothing was written.
        if (e.code() == 1644)
            aviso(db::textoAoOperador(e), QLatin1Char('I'));
        else
            ui::mostrarErroAplicacao(e);
        // The row is read again because the refusal may come from a change made elsewhere that the
        // list does not show yet.
        atualizarAtual();
        return;
    }
    // The printer's answer is shown before the refusal is tested, so the operator sees it in both
    // outcomes, but only when the printer was really asked.
    if (desfecho.impressoraConsultada)
        fiscal::mostrar(desfecho.retorno);
    if (!desfecho.recusa.vazio()) {
        aviso(desfecho.recusa.texto, desfecho.recusa.tipo);
        atualizarAtual();
        return;
    }
    // After a reversal the list is replaced by the operator's latest documents, so the previous
    // search result is gone. carregar is called with its default and stands on the last row. If
    // the query fails, the old list stays.
    aviso(desfecho.mensagem, QLatin1Char('I'));
    DataSet d;
    if (executar([&] { d = documentos::ultimosDoOperador(_dm3().ConnecDm3, glb_operador); }))
        carregar(d);
}

// --- Seller and customer corrections ---

void T_FrmDocs::Cbovendedor2Enter()
{
    // The sellers are loaded again at each entry, since they depend on the branch: the first five
    // characters of cboFilial are the key. The chosen text is kept and looked up in the new list.
    // If it is no longer there, findText gives -1 and the box is left without a choice, which
    // bittrocarClick refuses.
    executar([&] {
        const QString atual = Cbovendedor2->currentText();
        Cbovendedor2->clear();
        Cbovendedor2->addItems(documentos::itensVendedores(_dm3().ConnecDm3, cboFilial->currentText().left(5)));
        const int i = Cbovendedor2->findText(atual);
        Cbovendedor2->setCurrentIndex(i);
    });
}

void T_FrmDocs::bittrocarClick()
{
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum documento selecionado !"), QLatin1Char('C'));
        return;
    }
    // The number is taken before the dialogs open, so the change is made to the document that was
    // current at the click.
    const int doc = int(docs_.field(l, QStringLiteral("documento")).asInteger());
    glb_operadorLiberacao = glb_operador;
    bool direito = false;
    if (!executar([&] { direito = acesso::temDireito(QStringLiteral("venmudarvendedor")); }))
        return;
    // A release is asked for only when the operator lacks the right; a refused release ends the
    // change.
    if (!direito && !acesso::pedirLiberacao(QStringLiteral("venmudarvendedor"), QStringLiteral("Trocar vendedor")))
        return;
    if (Cbovendedor2->currentIndex() < 0 || Cbovendedor2->currentText().trimmed().isEmpty()) {
        aviso(QStringLiteral("Selecione o novo vendedor !"), QLatin1Char('C'));
        return;
    }
    if (!T_frmMensagens::Mensagem(QStringLiteral("Trocar o vendedor do cupom ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Only the first three characters of the entry are passed as the seller's code: an entry
    // starting with "012" sends "012".
    if (!executar([&] {
            documentos::trocarVendedor(_dm3().ConnecDm3, sessao_, doc, Cbovendedor2->currentText().left(3),
                                       glb_operadorLiberacao);
        }))
        return;
    atualizarAtual();
}

// Only keeps the chosen customer in novoCliente_ and novoNome_ and shows the name; the document is
// changed later, in BitBtn4Click.
void T_FrmDocs::SpeedButton2Click()
{
    clientes::ClienteEscolhido r;
    try {
        r = clientes::servicos().escolherCliente(this, {});
    } catch (const DbError& e) {
        ui::mostrarErroAplicacao(e);
        return;
    } catch (const servico::NaoInstalado&) {
        return; // a program without the customer register
    }
    // An empty answer leaves an earlier choice as it was.
    if (r.vazio())
        return;
    novoCliente_ = r.cliente.field(0, QStringLiteral("codigo")).asInteger();
    novoNome_ = r.cliente.field(0, QStringLiteral("nome")).asString();
    txtnome->setText(novoNome_);
}

void T_FrmDocs::BitBtn4Click()
{
    const int l = linhaAtual();
    if (l < 0) {
        aviso(QStringLiteral("Nenhum documento selecionado !"), QLatin1Char('C'));
        return;
    }
    // A blank customer name is taken as the sign that the document was not a credit sale, so there
    // is no customer to change.
    if (docs_.field(l, QStringLiteral("nome")).asString().trimmed().isEmpty()) {
        aviso(QStringLiteral("Documento não foi venda no crediário !"), QLatin1Char('I'));
        return;
    }
    const int doc = int(docs_.field(l, QStringLiteral("documento")).asInteger());
    const QString reportada = QStringLiteral("Ação será reportada ao Gerente e ficará gravada no seu login !!!");
    aviso(reportada, QLatin1Char('I'));
    glb_operadorLiberacao = glb_operador;
    // Always released by a supervisor, whatever the operator's own rights.
    acesso::PedidoRemoto remoto;
    // The request carries the present customer's code and, as its description, the document number
    // in text form.
    remoto.cliente = true;
    remoto.codCli = docs_.field(l, QStringLiteral("codigocliente")).asString();
    remoto.descCli = QString::number(doc);
    remoto.documento = doc;
    if (!acesso::pedirLiberacao(QStringLiteral("mudarnomeclientecupom"),
                                QStringLiteral("Mudar nome de cliente de um documento"), remoto))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("O gerente e o Administrador serão notificados. Confirme ação ? ") +
                                      reportada,
                                  QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    // Zero is the starting value of novoCliente_ and means that no customer was picked with
    // SpeedButton2.
    if (novoCliente_ == 0) {
        aviso(QStringLiteral("Selecione o novo cliente !"), QLatin1Char('C'));
        return;
    }
    if (!executar([&] {
            documentos::trocarCliente(_dm3().ConnecDm3, sessao_, doc, novoCliente_, novoNome_, glb_operadorLiberacao);
        }))
        return;
    atualizarAtual();
}
