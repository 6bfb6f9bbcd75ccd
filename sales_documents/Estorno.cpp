/*
 * Decides in two stages whether a recorded document may be reversed, then hands the posting to the
 * database. preVerificarEstorno looks at the row selected in the list and at this workstation's
 * state; verificarEstorno takes the document number and reads the document, its pending processes
 * and its till rows afresh. The texts for the question and the remark are built here too.
 * estornarDocumento repeats neither check, so a caller runs both first and stops at the first
 * refusal. Nothing is kept between the calls.
 */
#include "sales_documents/Estorno.h"

#include "platform/db/Retentativa.h"
#include "pos/VendaAtual.h"

namespace documentos {

QString mensagemVendaEmAndamento()
{
    return QStringLiteral("Existe uma venda em andamento neste terminal !\rConclua ou cancele a venda antes.");
}

Aviso preVerificarEstorno(Connection& c, const DataSet& docs, int linha, bool paf, const QString& filial,
                          const QString& estacao)
{
    // Worked out before the 2D test, which reads a field of the row and so needs a valid index.
    // The empty-list message still comes second.
    const bool vazio = docs.isEmpty() || linha < 0 || linha >= docs.recordCount();
    if (paf && !vazio && docs.field(linha, QStringLiteral("modeloDOCFiscal")).asString() == QLatin1String("2D"))
        return {QStringLiteral("USE o DERAzuz.net para excluir o último cupom  !"), QLatin1Char('E')};
    if (vazio)
        return {QStringLiteral("Nenhum documento selecionado  !"), QLatin1Char('E')};
    // The branch is read from the table because the list may be stale; the list's own value serves
    // only when the document has no row there any more.
    const DataSet atual =
        c.select(QStringLiteral("select codigofilial from contdocs where documento=:doc "
                                "order by inc limit 1"),
                 {{QStringLiteral("doc"), docs.field(linha, QStringLiteral("documento")).asInteger()}});
    const QString filialDoc = atual.isEmpty() ? docs.field(linha, QStringLiteral("codigofilial")).asString()
                                              : atual.field(0, QStringLiteral("codigofilial")).asString();
    if (filialDoc != filial)
        return {QStringLiteral("Não é possível excluir de outra filial!"), QLatin1Char('C')};
    // The reversal must not run while this workstation records a sale.
    if (pos::estadoCupom(c, estacao).aberto)
        return {mensagemVendaEmAndamento(), QLatin1Char('C')};
    return {};
}

VerificacaoEstorno verificarEstorno(Connection& c, int documento)
{
    VerificacaoEstorno v;
    const Params porDoc{{QStringLiteral("doc"), documento}};
    const DataSet d = c.select(QStringLiteral("select dpfinanceiro, totalbruto, estornado from contdocs "
                                              "where documento=:doc order by inc limit 1"),
                               porDoc);
    if (d.isEmpty()) {
        v.recusa = {QStringLiteral("Nenhum documento selecionado  !"), QLatin1Char('E')};
        return v;
    }
    if (d.field(0, QStringLiteral("dpfinanceiro")).asString().left(3).toLower() == QLatin1String("rec")) {
        v.recusa = {QStringLiteral("Documento é um recebimento, vá no extrato de clientes !"), QLatin1Char('I')};
        return v;
    }
    // A negative gross total is what marks a document as being itself a reversal.
    if (d.field(0, QStringLiteral("totalbruto")).asCurrency() < Currency()) {
        v.recusa = {QStringLiteral("Documento é um estorno !!"), QLatin1Char('C')};
        return v;
    }
    const bool processo =
        c.scalar(QStringLiteral("select count(*) from processo where documento=:doc"), porDoc).toLongLong() > 0;
    // Reversed with rows left in processo means an interrupted reversal: it goes on with a notice.
    // Without such rows nothing remains to complete, so it is refused.
    if (d.field(0, QStringLiteral("estornado")).asString() == QLatin1String("S")) {
        if (!processo) {
            v.recusa = {QStringLiteral("Documento já foi estornado e não existem processos pendentes !"),
                        QLatin1Char('I')};
            return v;
        }
        v.aviso = {
            QStringLiteral("Documento já foi estornado !\r\n O sistema irá fazer uma verificação, tecle [Enter] e "
                           "aguarde ."),
            QLatin1Char('I')};
    }
    const bool noCaixa =
        c.scalar(QStringLiteral("select count(*) from caixa where documento=:doc"), porDoc).toLongLong() > 0;
    // Refused as closed only when the till rows are in the archive alone and no process is
    // pending. A document found in neither till table passes.
    if (!noCaixa && !processo &&
        c.scalar(QStringLiteral("select count(*) from caixaarquivo where documento=:doc"), porDoc).toLongLong() > 0) {
        v.recusa = {QStringLiteral("Caixa deste cupom já encerrado !!"), QLatin1Char('I')};
        v.aviso = {};
    }
    return v;
}

QString perguntaEstorno(int documento, const QString& operador, Currency total)
{
    // The two texts go into one arg call, so a "%3" inside an operator's name is not taken for a
    // placeholder.
    return QStringLiteral("DOC %1 de: %2, total R$ %3, excluir o documento e todos os lançamentos ? ")
        .arg(documento)
        .arg(operador.trimmed(), total.format(u"##0.00"));
}

QString observacaoEstorno(const QString& texto)
{
    return texto.left(150);
}

int estornarDocumento(Connection& c, const Sessao& sessao, int documento, const QString& observacao,
                      const QString& operadorLiberacao)
{
    // The lambda holds the whole call, so a conflict runs the procedure again from its start.
    return db::repetirSeConflito(c, [&] {
        const std::vector<DataSet> r =
            c.call(QStringLiteral("CALL ExcluirDocumento(:ip,:doc,:filial,:operador,'0','0',:obs,:liberador)"),
                   {{QStringLiteral("ip"), sessao.estacao},
                    {QStringLiteral("doc"), QString::number(documento)},
                    {QStringLiteral("filial"), sessao.filial},
                    {QStringLiteral("operador"), sessao.operador},
                    {QStringLiteral("obs"), observacaoEstorno(observacao)},
                    {QStringLiteral("liberador"), operadorLiberacao}});
        // The procedure may return several result sets; the first non-empty one with an estorno
        // column gives the number, and 0 is returned if none has it.
        for (const DataSet& ds : r)
            if (!ds.isEmpty() && ds.hasField(QStringLiteral("estorno")))
                return int(ds.field(0, QStringLiteral("estorno")).asInteger());
        return 0;
    });
}

} // namespace documentos
