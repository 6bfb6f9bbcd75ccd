// The statement's receipt printers: the receipt just recorded (or reprinted) read back from the
// database and printed on the fiscal printer or in the workstation's layout (ReciboCredito.h).

#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "credit/screens/ReciboCredito.h"
#include "credit/screens/T_frmcrdextrato.h"
#include "platform/db/Connection.h"
#include "platform/ui/CampoNumerico.h"
#include "platform/ui/ErroAplicacao.h"
#include "platform/ui/T_frmMensagens.h"

#include <QApplication>
#include <QLineEdit>

// Fills r from two sources: rows read from the database by document number, and amounts already
// held by this screen's fields. That is why doc, codigo_, txtvlrTotal, txtDesc2, Juros and
// JurosRecibo must be set before the call, as reimprimirReciboDe does on a form it does not show.
// On false the operator has already seen a message, and r may be only partly filled, so callers
// drop it.
bool T_frmcrdextrato::carregarRecibo(credito::ReciboCredito& r)
{
    Connection& c = _dm2().ConnecDM2;
    std::optional<credito::DocumentoRecibo> d;
    // The four reads share one guard: the first that throws skips the rest and ends the load.
    if (!ui::comErroMostrado([&] {
            d = credito::documentoRecibo(c, doc);
            r.parcelas = credito::parcelasDoRecibo(c, doc, codigo_);
            r.pagamentos = credito::pagamentosDoRecibo(c, doc);
            r.empresa = credito::empresa(c, sessao_.filial);
        }))
        return false;
    // A receipt needs both its document and at least one instalment; without them the settlement
    // is reported as incomplete and the statement closes. An empty payment list passes here, and
    // imprimirRecibo tests for it.
    if (!d || r.parcelas.isEmpty()) {
        T_frmMensagens::Mensagem(
            QStringLiteral("Esta baixa não foi concluída corretamente ! Estorne e refaça o recebimento !"),
            QLatin1Char('I'), {mbOk});
        close();
        return false;
    }
    r.doc = doc;
    r.data = d->data;
    r.filial = d->filial;
    r.observacao = d->observacao;
    r.cliente = codigo_;
    // The name on the screen wins; the one stored in the document is used only when the label is
    // empty.
    r.nome = Label1->text().isEmpty() ? d->nome : Label1->text();
    r.pago = ui::valorDoCampo(txtvlrTotal);
    r.desconto = ui::valorDoCampo(txtDesc2);
    r.descontoDigitado = txtDesc2->text();
    r.juros = JurosRecibo;
    // Three interest parts are added and the discount is taken off once: 2.00 + 1.00 + 10.00 -
    // 3.00 gives 10.00. Juros must therefore hold the amount before the discount, unlike
    // JurosRecibo.
    r.jurosEcf = ui::valorDoCampo(AcrescJurosCA) + acresjurosch + Juros - r.desconto;
    // A blank field leaves r.restante as constructed, so "not informed" is not turned into a typed
    // value.
    if (!txtRestante->text().trimmed().isEmpty())
        r.restante = ui::valorDoCampo(txtRestante);
    r.operador = sessao_.operador;
    r.agora = relogio::agora();
    r.reciboCaixa = parametros_.cf.sim(QStringLiteral("recibocaixa"));
    r.titulo = glb_titulo + QStringLiteral(" - ") + glb_versao;
    return true;
}

// Returns false when the receipt cannot be loaded or has no payments. An unknown layout is
// answered with a message and true, before the database is read.
bool T_frmcrdextrato::imprimirRecibo(const QString& modeloTerminal)
{
    // A terminal whose parameters were never saved has no layout yet: it prints in the layout the
    // parameters screen proposes, "01 - compacto 1 coluna".
    const QString modelo = modeloTerminal.trimmed().isEmpty() ? QStringLiteral("01") : modeloTerminal.left(2);
    // Only the first two characters select the layout, so "03 - ..." becomes "03", while a bare
    // "3" matches none and is refused.
    if (modelo != QLatin1String("01") && modelo != QLatin1String("02") && modelo != QLatin1String("03") &&
        modelo != QLatin1String("04")) {
        T_frmMensagens::Mensagem(QStringLiteral("Modelo de recibo \"") + modeloTerminal +
                                     QStringLiteral("\" não existe: escolha \"Modelo (recibo):\" em 1 - Arquivos > 9 - "
                                                    "Configurações > Configurações financeira e parâmetros, aba Este "
                                                    "Terminal."),
                                 QLatin1Char('I'), {mbOk});
        return true;
    }
    credito::ReciboCredito r;
    if (!carregarRecibo(r))
        return false;
    if (r.pagamentos.isEmpty()) {
        QApplication::beep();
        T_frmMensagens::Mensagem(QStringLiteral("Não foram detectados pagamentos, por favor repita a operação"),
                                 QLatin1Char('I'), {mbOk});
        return false;
    }
    credito::OpcoesRecibo o;
    o.direto = parametros_.ecf.sim(QStringLiteral("impdiretolpt1"));
    o.usaGerenciador = report::usaGerenciador(parametros_.ecf.texto(QStringLiteral("usargerenciador")));
    // Any text other than "01", blank included, turns the page break on.
    o.quebraPagina = parametros_.ecf.texto(QStringLiteral("modelocupom")).trimmed() != QLatin1String("01");
    o.avancoLinhas = int(parametros_.ecf.inteiro(QStringLiteral("avancolinhas")));
    credito::imprimirLayout(modelo, r, o);
    return true;
}

void T_frmcrdextrato::ImprimirReciboECF()
{
    credito::ReciboCredito r;
    if (carregarRecibo(r))
        credito::reciboECF(r);
}

// This and the three methods below force one layout whatever the terminal's parameter says, and
// drop the result.
void T_frmcrdextrato::ImprimirRecibo01()
{
    imprimirRecibo(QStringLiteral("01"));
}
void T_frmcrdextrato::ImprimirRecibo02()
{
    imprimirRecibo(QStringLiteral("02"));
}
void T_frmcrdextrato::ImprimirRecibo03()
{
    imprimirRecibo(QStringLiteral("03"));
}
void T_frmcrdextrato::ImprimirRecibo04()
{
    imprimirRecibo(QStringLiteral("04"));
}

// Runs its refusals in order (document found, not reversed, is a receipt, date allowed, operator
// confirms) and only then builds a statement form, used purely to carry the values that
// carregarRecibo reads.
void reimprimirReciboDe(QWidget* dono, int documento)
{
    auto aviso = [](const QString& t) { T_frmMensagens::Mensagem(t, QLatin1Char('I'), {mbOk}); };
    Connection& c = _dm3().ConnecDm3;
    std::optional<credito::DocumentoRecibo> d;
    if (!ui::comErroMostrado([&] { d = credito::documentoRecibo(c, documento); }))
        return;
    if (!d) {
        aviso(QStringLiteral("Nenhum documento selecionado para reimpressão !"));
        return;
    }
    if (d->estornado) {
        aviso(QStringLiteral("Documento foi estornado, impossível reimpressão !"));
        return;
    }
    if (!d->recebimento())
        return;
    // A document of the current date needs no permission. For another date the operator's own
    // right is tried first, and the release prompt appears only when that right is missing.
    if (d->data != glb_data && !acesso::temDireito(QStringLiteral("outreimprecibo")) &&
        !acesso::pedirLiberacao(QStringLiteral("outreimprecibo"), QStringLiteral("Liberar reimpressão de recibo")))
        return;
    if (!T_frmMensagens::Mensagem(QStringLiteral("Reimprimir recibo ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        return;
    DataSet cliente;
    if (!ui::comErroMostrado([&] {
            cliente =
                c.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), d->cliente}});
        }))
        return;
    T_frmcrdextrato f(cliente, dono);
    f.doc = d->documento;
    f.txtvlrTotal->setText(d->total.toString());
    f.txtDesc2->setText(d->desconto.toString());
    // Juros keeps the amount before the discount because carregarRecibo subtracts it for jurosEcf.
    // JurosRecibo is net and stops at zero: 12.00 with a 5.00 discount gives 7.00, and 3.00 with
    // 5.00 gives 0.00.
    f.Juros = d->juros;
    // The interest the receipt printed when it was recorded (its document keeps it before the discount).
    f.JurosRecibo = d->juros - d->desconto < Currency() ? Currency() : d->juros - d->desconto;
    // The question is asked only when the printer model starts with "1". The fiscal copy is an
    // extra: the workstation layout below prints whatever the answer.
    if (f.parametros_.ecf.texto(QStringLiteral("modelo")).startsWith(QLatin1Char('1')) &&
        T_frmMensagens::Mensagem(QStringLiteral("Imprimir recibo no ECF ? "), QLatin1Char('Q'), {mbSim, mbNao}))
        f.ImprimirReciboECF();
    f.imprimirRecibo(f.parametros_.ecf.texto(QStringLiteral("modelorecibo")).trimmed());
}

namespace credito {
void reimprimirRecibo(QWidget* dono, int documento)
{
    reimprimirReciboDe(dono, documento);
}
} // namespace credito
