/*
 * Undoes a fiscal coupon and its recorded sale as one step, although the printer cannot take part
 * in a database transaction. Both public roads find out which sale and coupon belong together,
 * then pass through desfazer, which does the database work first, asks the printer last and
 * commits only after its answer. The Desfecho is filled along the way and tells the caller how far
 * things got. Its cupomCancelado is the turning point: before it is set everything can still be
 * rolled back, afterwards the database has to catch up with the printer.
 */
#include "sales_documents/CupomDaVenda.h"

#include "fiscal/CupomFiscal.h"
#include "fiscal/DiaFiscal.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Retentativa.h"
#include "platform/db/TextoDoErro.h"
#include "platform/db/Transaction.h"
#include "pos/VendaAtual.h"

#include <optional>

namespace documentos {

namespace {

// Gives coupon numbers one form, so that the printer's and the stored ones can be compared as
// text: " 1234 " becomes "001234". A number longer than six digits is not cut.
QString seisDigitos(const QString& numero)
{
    return numero.trimmed().rightJustified(6, QLatin1Char('0'));
}

// True for blank text, for text that is not a number and for zero, so "000000" counts as no coupon
// at all. A failed conversion also yields 0.
bool semNumero(const QString& cupom)
{
    bool ok = false;
    return cupom.trimmed().toLongLong(&ok) == 0 || !ok;
}

// The printer's last coupon number (six digits), empty when it does not answer.
QString ultimoCupomDoEcf(const fiscal::Impressora& imp)
{
    const fiscal::Retorno r = NumeroCupomECF(imp);
    // An answer without a usable number is treated like no answer, so callers have only the empty
    // string to test.
    if (!r.ok || semNumero(r.texto))
        return {};
    return seisDigitos(r.texto);
}

int chamarExcluirDocumento(Connection& c, const Sessao& s, int documento, const QString& observacao,
                           const QString& liberador)
{
    const std::vector<DataSet> r =
        c.call(QStringLiteral("CALL ExcluirDocumento(:ip,:doc,:filial,:operador,'0','0',:obs,:liberador)"),
               {{QStringLiteral("ip"), s.estacao},
                {QStringLiteral("doc"), QString::number(documento)},
                {QStringLiteral("filial"), s.filial},
                {QStringLiteral("operador"), s.operador},
                {QStringLiteral("obs"), observacaoEstorno(observacao)},
                {QStringLiteral("liberador"), liberador}});
    // The procedure may return several result sets; the first non-empty one with an estorno column
    // gives the number of the reversal. Without such a set the result is 0.
    for (const DataSet& ds : r)
        if (!ds.isEmpty() && ds.hasField(QStringLiteral("estorno")))
            return int(ds.field(0, QStringLiteral("estorno")).asInteger());
    return 0;
}

// The procedure's refusal of a document another workstation reversed meanwhile.
bool jaEstornado(const DbError& e)
{
    // 1644 is the code MySQL gives to any error raised by SIGNAL, so the code alone does not
    // identify this refusal and the text has to be checked too.
    return e.code() == 1644 && e.message().contains(QLatin1String("estornado"));
}

// What the two roads share. In one transaction: the workstation's work rows and coupon marker (limpar),
// the sale's reversal (documento > 0), then the printer's cancellation (cancelar); committed only once
// the printer cancelled, so a refusal leaves everything as it was. A conflict before the printer was
// asked runs the whole again; a failure after it cancelled writes the database part again without the
// printer, and when that cannot be done the operator is told what is left to do.
Desfecho desfazer(Connection& c, const Sessao& s, const fiscal::Impressora& imp, const QString& cupom, int documento,
                  bool cancelar, bool limpar, const QString& observacao, const QString& liberador)
{
    Desfecho d;
    d.cupom = cupom;
    d.documento = documento;
    // This counter and d live outside the loop: what an earlier round achieved, above all a
    // cancelled coupon, must still be known in the next one.
    db::Conflitos conflitos(10);
    for (;;) {
        try {
            // Without SESSION this setting holds for the next transaction only, so it is issued
            // again in each round and before the transaction opens.
            c.execRaw("SET TRANSACTION ISOLATION LEVEL READ COMMITTED");
            Transaction t(c);
            if (limpar) {
                pos::encerrarVenda(c, s.estacao);
                c.exec(QStringLiteral("delete from caixas where EnderecoIP=:ip"), {{QStringLiteral("ip"), s.estacao}});
            }
            // The reversal comes before the printer because it can still be rolled back. If the
            // procedure refuses the document, the exception leaves the coupon uncancelled.
            if (documento > 0)
                d.estorno = chamarExcluirDocumento(c, s, documento, observacao, liberador);
            // In a repeated round the coupon may already be cancelled; asking again would aim the
            // command at a printer whose state has changed.
            if (cancelar && !d.cupomCancelado) {
                d.retorno = CancelarCupomFiscal(imp);
                d.impressoraConsultada = true;
                if (!d.retorno.ok) {
                    d.recusa = {documento > 0 ? QStringLiteral("O ECF não cancelou o cupom: a venda (documento %1) "
                                                               "não foi estornada e nada foi alterado.")
                                                    .arg(documento)
                                              : QStringLiteral("O ECF não cancelou o cupom: os itens da venda "
                                                               "foram mantidos."),
                                QLatin1Char('E')};
                    return d; // the transaction rolls back
                }
                // Set before the commit, so that a failing commit is handled below as a coupon
                // already gone.
                d.cupomCancelado = true;
            }
            t.commit();
            return d;
        } catch (const DbError& e) {
            // Example: round one cancels the coupon and commits, but the connection drops before
            // the reply. Round two calls the procedure again and is told the document is already
            // reversed, which here means success. d.estorno still holds the number from round one,
            // since the failed call assigned nothing.
            if (d.cupomCancelado && jaEstornado(e))
                return d; // the commit went through; its reply was lost
            // An uncertain outcome is repeated only once the coupon is cancelled. It is then
            // counted as 1213, MySQL's deadlock code, so that it draws on the same allowance as
            // real conflicts.
            if (conflitos.tentarDeNovo(e) || (d.cupomCancelado && db::desfechoIncerto(e) && conflitos.tentarDeNovo(1213)))
                continue;
            // The printer has cancelled nothing yet, so the caller gets the plain error and no
            // half-finished state has to be explained.
            if (!d.cupomCancelado)
                throw;
            // What to do here comes first: the coupon is gone, so the sale is reversed from the documents.
            d.recusa = {QStringLiteral("O ECF cancelou o cupom %1, mas o estorno da venda (documento %2) não foi "
                                       "gravado.\rEstorne o documento em \"Relação de Documentos\" > \"Excluir "
                                       "Documento\".\r\r%3")
                            .arg(d.cupom)
                            .arg(documento)
                            .arg(db::textoAoOperador(e)),
                        QLatin1Char('E')};
            return d;
        }
    }
}

} // namespace

// The coupon number alone does not identify a sale, so branch, workstation and document model
// narrow the search. Reversed documents, negative totals and rows whose dpfinanceiro starts with
// "Rec" are left out, and a null estornado counts as not reversed. If several documents still
// match, the highest number wins.
int vendaDoCupom(Connection& c, const Sessao& sessao, const QString& cupom)
{
    if (semNumero(cupom))
        return 0;
    const QVariant d = c.scalarCaughtUp(
        QStringLiteral("select documento from contdocs where codigofilial=:filial and ip=:ip and ncupomfiscal=:cupom "
                       "and modeloDOCFiscal='2D' and coalesce(estornado,'')<>'S' and totalbruto>=0 "
                       "and dpfinanceiro not like 'Rec%' order by documento desc limit 1"),
        {{QStringLiteral("filial"), sessao.filial},
         {QStringLiteral("ip"), sessao.estacao},
         {QStringLiteral("cupom"), seisDigitos(cupom)}});
    return d.isValid() && !d.isNull() ? d.toInt() : 0;
}

Desfecho cancelarUltimoCupom(Connection& c, const Sessao& sessao, const fiscal::Impressora& imp,
                             const QString& liberador)
{
    const QString cupom = ultimoCupomDoEcf(imp);
    const int doc = cupom.isEmpty() ? 0 : vendaDoCupom(c, sessao, cupom);
    if (doc > 0) {
        // Checked before the printer is asked: a coupon must not be cancelled for a sale that
        // would then stay recorded.
        const VerificacaoEstorno v = verificarEstorno(c, doc);
        if (!v.recusa.vazio()) {
            Desfecho d;
            d.cupom = cupom;
            d.documento = doc;
            d.recusa = {QStringLiteral("O cupom %1 é da venda gravada como documento %2, que não pode ser estornada: "
                                       "%3\rO cupom não foi cancelado.")
                            .arg(cupom)
                            .arg(doc)
                            .arg(v.recusa.texto.trimmed()),
                        QLatin1Char('C')};
            return d;
        }
    }
    // Both flags are on: the printer has to cancel, and the workstation's work rows and its row in
    // caixas go in the same transaction, with or without a recorded sale.
    Desfecho d = desfazer(c, sessao, imp, cupom, doc, true, true,
                          QStringLiteral(" Cupom fiscal %1 cancelado no ECF.").arg(cupom), liberador);
    // Both tests are needed. When the printer cancelled but the database part failed,
    // cupomCancelado is true and recusa is filled as well, and no success message may be built.
    if (!d.cupomCancelado || !d.recusa.vazio())
        return d;
    const QString numero = cupom.isEmpty() ? QString() : QStringLiteral(" ") + cupom;
    if (doc > 0)
        d.mensagem = QStringLiteral("Cupom fiscal%1 cancelado no ECF.\rA venda gravada com ele (documento %2) foi "
                                    "estornada: as mercadorias voltaram ao estoque e o caixa e as contas a receber "
                                    "não contam mais com ela.\rO caixa está livre para a próxima venda.")
                         .arg(numero)
                         .arg(doc);
    else
        d.mensagem = QStringLiteral("Cupom fiscal%1 cancelado no ECF.\rOs itens da venda foram excluídos e o caixa "
                                    "está livre para a próxima venda.")
                         .arg(numero);
    return d;
}

Desfecho estornarComCupom(Connection& c, const Sessao& sessao, const fiscal::Impressora& imp, int documento,
                          const QString& observacao, const QString& liberador)
{
    const DataSet doc = c.select(QStringLiteral("select ncupomfiscal, modeloDOCFiscal, ip from contdocs "
                                                "where documento=:doc order by inc limit 1"),
                                 {{QStringLiteral("doc"), documento}});
    QString cupom;
    bool ultimo = false;
    if (!doc.isEmpty() && doc.field(0, QStringLiteral("modeloDOCFiscal")).asString() == QLatin1String("2D") &&
        !semNumero(doc.field(0, QStringLiteral("ncupomfiscal")).asString())) {
        // Filled for a coupon of any workstation, because the closing message names it even when
        // this printer cannot cancel it.
        cupom = seisDigitos(doc.field(0, QStringLiteral("ncupomfiscal")).asString());
        // A coupon of this workstation's printer: whether it is still the printer's last (and no other
        // coupon is open at the workstation) decides whether the printer cancels it. A printer that does
        // not answer cannot tell: nothing is done.
        if (doc.field(0, QStringLiteral("ip")).asString() == sessao.estacao && !imp.semImpressora()) {
            const fiscal::Retorno r = NumeroCupomECF(imp);
            if (!r.ok || semNumero(r.texto)) {
                Desfecho d;
                d.retorno = r;
                d.impressoraConsultada = true;
                d.cupom = cupom;
                d.documento = documento;
                d.recusa = {QStringLiteral("O ECF deste terminal não respondeu: não se sabe se o cupom %1 é o último "
                                           "dele. Verifique a impressora e tente de novo; o documento %2 não foi "
                                           "estornado.")
                                .arg(cupom)
                                .arg(documento),
                            QLatin1Char('E')};
                return d;
            }
            // Both numbers are compared in six-digit form, so a stored "1234" matches a printer's
            // "001234". The open coupon is looked up only when the numbers agree; if one is open,
            // the printer's cancellation is not requested.
            ultimo = seisDigitos(r.texto) == cupom && !pos::estadoCupom(c, sessao.estacao).aberto;
        }
    }
    // The work rows are kept (limpar is false), since the desk may be in the middle of another
    // sale that has nothing to do with this document.
    Desfecho d = desfazer(c, sessao, imp, cupom, documento, ultimo, false, observacao, liberador);
    // Only recusa decides here, unlike in cancelarUltimoCupom: a sale reversed without cancelling
    // a coupon is a normal result on this road.
    if (!d.recusa.vazio())
        return d;
    d.mensagem = QStringLiteral("Estorno de cupom realizado com sucesso !");
    if (d.cupomCancelado)
        d.mensagem += QStringLiteral("\rO cupom fiscal %1 foi cancelado no ECF.").arg(cupom);
    else if (!cupom.isEmpty())
        d.mensagem += QStringLiteral("\rO cupom fiscal %1 não é o último do ECF deste terminal e não pode ser "
                                     "cancelado nele: continua válido no ECF. Para o fisco, a devolução desta venda "
                                     "se faz por nota fiscal de entrada que cite o cupom %1.")
                          .arg(cupom);
    return d;
}

} // namespace documentos
