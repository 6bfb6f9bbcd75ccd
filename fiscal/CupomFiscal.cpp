/*
 * Runs the fiscal coupon for a workstation: checks the items' rates against the printer, opens the
 * coupon, sells and cancels items, takes payments and closes. Each operation looks up the model by
 * imp.modelo, does the part common to all families, and passes a fresh Retorno to the family's
 * commands, which fill it in for the caller. No coupon state is kept here, so the caller must keep
 * the order: check, open, items, start of closing, payments, end. Models that lack a step return
 * the Retorno untouched.
 */
#include "fiscal/CupomFiscal.h"

#include "core/DataModules.h"
#include "core/Relogio.h"
#include "devices/Bematech.h"
#include "fiscal/ModeloECF.h"
#include "platform/db/TextoDoErro.h"

#include <optional>

using fiscal::Impressora;
using fiscal::Retorno;

namespace fiscal {

namespace {
// The ecf column of the slot an item goes to, from its CST and rate; empty when the workstation row
// has no column for them (a taxed rate other than 7, 12, 17, 25 and 27 %).
QString colunaTributaria(const QString& cst, int aliquota, const QString& tipo)
{
    // The CST is compared as exactly two characters, so a three-digit one such as "060" matches
    // nothing and yields an empty column.
    QString c = cst.trimmed();
    bool iss = tipo.trimmed().toLower() == QLatin1String("iss");
    // Codes are accepted with their digits either way round, here "02" and "20"; the groups below
    // do the same with "06" and "60" or "04" and "40".
    const bool tributado = c == QLatin1String("00") || c == QLatin1String("02") || c == QLatin1String("20");
    if (tributado && iss) {
        // A taxed service goes to the printer's ISS rate; one at no rate is an ISS exemption.
        return aliquota > 0 ? QStringLiteral("aliquotaiss") : QStringLiteral("isencaoiss");
    }
    if (tributado) {
        // Each rate has its own column, and a taxed CST at 0 % is handled as exempt. A new rate
        // needs a case here as well as a column in the workstation row.
        switch (aliquota) {
        case 17:
            return QStringLiteral("aliquota17");
        case 7:
            return QStringLiteral("aliquota07");
        case 12:
            return QStringLiteral("aliquota12");
        case 25:
            return QStringLiteral("aliquota25");
        case 27:
            return QStringLiteral("aliquota27");
        case 0:
            return QStringLiteral("isencao");
        default:
            return {};
        }
    }
    if (c == QLatin1String("01") || c == QLatin1String("10") || c == QLatin1String("06") || c == QLatin1String("60"))
        return iss ? QStringLiteral("substituicaoiss") : QStringLiteral("substituicao");
    if (c == QLatin1String("04") || c == QLatin1String("40") || c == QLatin1String("03") || c == QLatin1String("30"))
        return iss ? QStringLiteral("isencaoiss") : QStringLiteral("isencao");
    if (c == QLatin1String("08") || c == QLatin1String("80"))
        return iss ? QStringLiteral("naoincideiss") : QStringLiteral("naoincide");
    return {};
}

// A rate of four digits as the operator reads it: "1700" -> "17,00%".
QString taxaLegivel(const QString& taxa)
{
    return taxa.left(2) + QLatin1Char(',') + taxa.mid(2) + QLatin1Char('%');
}

} // namespace

// Empty has two causes: no column suits the CST and rate, or the column is blank in this
// workstation's row. CST "00" at 17 % for goods reads the field "aliquota17".
QString slotTributario(const Impressora& imp, const QString& cst, int aliquota, const QString& tipo)
{
    const QString coluna = colunaTributaria(cst, aliquota, tipo);
    return coluna.isEmpty() ? QString() : imp.campo(coluna).trimmed();
}

// Returns the message for the first item that fails, or an empty text when the coupon may be
// opened. The items are checked in their order and nothing is sent to the printer but the request
// for its table.
QString ConferirAliquotasECF(const Impressora& imp, const QList<ItemTributado>& itens)
{
    const ModeloECF& m = modeloECF(imp.modelo);
    if (!m.vendeItens)
        return {};
    const QString acertar = QStringLiteral(
        "O cupom fiscal não foi aberto. Acerte a posição da alíquota em \"Configurações financeira e "
        "parâmetros\", aba \"Este Terminal\", ou a tributação do produto.");
    // The printer's table is read once, when the first item needs it; a printer that does not answer
    // leaves the check to the slots of the workstation row (the coupon's opening then tells it).
    std::optional<std::optional<TabelaAliquotas>> tabela;
    // The outer optional tells whether the printer was asked, the inner one whether it answered. A
    // silent printer is therefore asked once, not again for every item.
    const auto lerTabela = [&]() -> const std::optional<TabelaAliquotas>& {
        if (!tabela) {
            Retorno r;
            TabelaAliquotas t;
            tabela.emplace(m.comandos->aliquotasProgramadas(r, t) ? std::optional(t) : std::nullopt);
        }
        return *tabela;
    };
    for (const ItemTributado& i : itens) {
        const bool iss = i.tipo.trimmed().compare(QLatin1String("iss"), Qt::CaseInsensitive) == 0;
        const QString item = QStringLiteral("Item ") + i.codigo.trimmed() + QLatin1Char(' ') + i.descricao.trimmed() +
                             QStringLiteral(": CST ") + i.cst.trimmed() + QStringLiteral(", ") +
                             (iss ? QStringLiteral("ISS ") : QStringLiteral("ICMS ")) + QString::number(i.aliquota) +
                             QLatin1Char('%');
        // The column is worked out here and not through slotTributario, because its name is needed
        // again below to tell slots without a rate from rate slots.
        const QString coluna = colunaTributaria(i.cst, i.aliquota, i.tipo);
        const QString slot = coluna.isEmpty() ? QString() : imp.campo(coluna).trimmed();
        // This comes before the table is read, so an item without a slot is refused even when the
        // printer does not answer.
        if (slot.isEmpty())
            return QStringLiteral("Alíquota não programada no ECF deste terminal !\r\r") + item +
                   QStringLiteral(".\r\r") + acertar;
        const std::optional<TabelaAliquotas>& t = lerTabela();
        if (!t)
            continue;
        // The table's keys are in upper case, so a slot typed as "ta" must be raised to "TA" to be
        // found.
        const QString codigo = slot.toUpper();
        // A model that lists no fixed slots accepts whatever the workstation row holds.
        if (colunasNaoTributadas().contains(coluna)) {
            // A slot without a rate must be one of the fixed slots the printer has.
            if (m.naoTributados.isEmpty() || m.naoTributados.contains(codigo, Qt::CaseInsensitive))
                continue;
            return QStringLiteral("A impressora fiscal não tem a posição ") + slot + QStringLiteral(" !\r\r") + item +
                   QStringLiteral("; as posições sem alíquota da impressora ") + m.nome + QStringLiteral(" são ") +
                   m.naoTributados.join(QStringLiteral(", ")) + QStringLiteral(".\r\r") + acertar;
        }
        // A rate slot must hold the item's rate, of ISS for a service and of ICMS for goods.
        const QString esperada = QStringLiteral("%1").arg(i.aliquota * 100, 4, 10, QLatin1Char('0'));
        // The item passes only if the slot exists, its rate text is equal and its ISS mark agrees.
        // The expected text is the rate in hundredths, padded to four digits: 7 gives 700 and then
        // "0700".
        const auto programada = t->constFind(codigo);
        if (programada != t->cend() && programada->taxa == esperada && programada->iss == iss)
            continue;
        QString ali = QStringLiteral("nenhuma alíquota");
        if (programada != t->cend()) {
            ali = QStringLiteral("a alíquota de ") + taxaLegivel(programada->taxa);
            // The kind of tax is named only when it is what differs. An ICMS item at 17 % whose
            // slot holds 17 % of ISS gets "17,00% de ISS"; one whose slot holds 12 % of ICMS gets
            // just "12,00%".
            if (programada->iss != iss)
                ali += programada->iss ? QStringLiteral(" de ISS") : QStringLiteral(" de ICMS");
        }
        return QStringLiteral("A impressora fiscal não tem a alíquota do item na posição ") + slot +
               QStringLiteral(" !\r\r") + item + QStringLiteral("; a impressora tem ali ") + ali +
               QStringLiteral(".\r\r") + acertar;
    }
    return {};
}

// Reads the printer's state into r and tells whether it allows going on. The three values are
// stored even when the answer is false, so the caller can still examine them.
bool statusBematechPermite(Retorno& r)
{
    int ack = 0, st1 = 0, st2 = 0;
    r.retornoECF = Bematech_FI_VerificaEstadoImpressora(ack, st1, st2);
    // A first status byte with its top bit set overrides the acknowledge: 130 is stored as 2 with
    // ack 0, and the result is false. Below 128 the value stays and ack alone decides.
    if (st1 >= 128) {
        st1 -= 128;
        ack = 0;
    }
    r.ack = ack;
    r.st1 = st1;
    r.st2 = st2;
    return ack != 0;
}

} // namespace fiscal

Retorno RetornoAliquotasECF(const Impressora& imp)
{
    Retorno r;
    fiscal::modeloECF(imp.modelo).comandos->retornoAliquotas(r);
    return r;
}

Retorno AbrirPortaECF(const Impressora& imp)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    // A model without a port function leaves the Retorno empty. Where there is one it is always
    // called, but its code is kept only if the model says so with portaGuardaRetorno.
    if (m.abrirPorta) {
        const int codigo = m.abrirPorta();
        if (m.portaGuardaRetorno)
            r.retornoECF = codigo;
    }
    return r;
}

Retorno FecharPortaECF(const Impressora& imp)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    if (m.fecharPorta) {
        const int codigo = m.fecharPorta();
        if (m.portaGuardaRetorno)
            r.retornoECF = codigo;
    }
    return r;
}

void TrocarImpressoraECF(const Impressora& anterior, const Impressora& nova)
{
    // Only the model is compared: with the same one the port is neither closed nor opened again,
    // whatever else differs between the two rows.
    if (anterior.modelo == nova.modelo)
        return;
    // The old port is closed before the new one is opened. Both results are dropped.
    FecharPortaECF(anterior);
    AbrirPortaECF(nova);
}

// Records the consumer in the workstation's row first and opens the coupon on the printer after
// that. If the row cannot be written the printer is not called, so no coupon is left open without
// its consumer on record.
Retorno AbrirCupomFiscal(const Impressora& imp, const QString& cpfCnpj, const QString& nome, const QString& endereco)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    if (!m.registraConsumidor)
        return r;
    try {
        // The name is cut to 30 characters for the row only; the printer receives it whole.
        qint64 linhas = _dm5().ConnecDm5.exec(
            QStringLiteral("update ecf set ecfConsumidor=:nome, ecfCPFCNPJconsumidor=:cpf, ecfEndConsumidor=:endereco "
                           "where id=:id"),
            {{QStringLiteral("nome"), nome.left(30)},
             {QStringLiteral("cpf"), cpfCnpj},
             {QStringLiteral("endereco"), endereco},
             {QStringLiteral("id"), imp.estacao}});
        // No updated row means the workstation's id was not found, which the database does not
        // report as an error.
        if (linhas == 0) {
            r.aviso(QStringLiteral("Configuração do terminal ") + imp.estacao +
                    QStringLiteral(" não encontrada. O consumidor não foi registrado."));
            r.ok = false;
            return r;
        }
        // Set before the printer is called, because the row has changed even if the printer then
        // refuses the coupon.
        r.linhaEcfAlterada = true;
    } catch (const DbError& e) {
        r.aviso(QStringLiteral("Não foi possível registrar o consumidor do cupom.\r\r") + db::textoAoOperador(e));
        r.ok = false;
        return r;
    }
    m.comandos->abrirCupom(r, cpfCnpj, nome, endereco);
    return r;
}

// Only a workstation with paf set and no printer is barred from selling; an empty text means the
// sale may go on.
QString MensagemSemECF(const Impressora& imp)
{
    if (imp.paf && imp.semImpressora())
        return QStringLiteral("Nenhum ECF-IF conectado. Não é possível realizar vendas !");
    return {};
}

Retorno VenderItemFiscal(const Impressora& imp, const QString& codigo, const QString& descricao, Currency quantidade,
                         Currency preco, const QString& unidade, Currency desconto, const QString& cst,
                         int aliquotaICMS, const QString& tipo, bool descontoEmValor)
{
    Retorno r;
    QString recusa = MensagemSemECF(imp);
    // This must come before the vendeItens test, which returns without a message and would hide
    // the refusal.
    if (!recusa.isEmpty()) {
        r.aviso(recusa, QLatin1Char('C'));
        r.ok = false;
        return r;
    }
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    if (!m.vendeItens)
        return r;

    fiscal::ItemFiscal item;
    item.codigo = codigo;
    item.descricao = descricao;
    item.unidade = unidade;
    // A whole quantity goes as an integer ("I"), any other with three decimals ("F").
    item.quantidade = quantidade.rounded(3);
    // The quantity was rounded before this test, so 2.0004 counts as whole: raw is 20000 and goes
    // as "I" with "2". 1.5 has raw 15000 and goes as "F" with "1.500".
    item.inteira = item.quantidade.raw() % 10000 == 0;
    item.tipoQtde = item.inteira ? QStringLiteral("I") : QStringLiteral("F");
    item.qtd = item.inteira ? QString::number(item.quantidade.raw() / 10000) : item.quantidade.format(u"##0.000");
    item.preco = preco;
    // The price itself stays unrounded in the item; precoItem and precoItemInteiro round it to
    // this number of decimals when a family sends it.
    item.casasPreco = fiscal::casasDoPreco(preco);
    item.desconto = desconto;
    item.descontoEmValor = descontoEmValor;

    // A rate or tax situation without a programmed slot is refused here: its CST is no printer slot.
    item.slot = fiscal::slotTributario(imp, cst, aliquotaICMS, tipo);
    if (item.slot.isEmpty()) {
        r.aviso(QStringLiteral("Alíquota não programada no ECF deste terminal !\r\rCST ") + cst.trimmed() +
                    QStringLiteral(", alíquota ") + QString::number(aliquotaICMS) +
                    QStringLiteral("%. O item não foi registrado."),
                QLatin1Char('C'));
        r.ok = false;
        return r;
    }
    m.comandos->venderItem(r, imp, item);
    return r;
}

Retorno AumentaDescricaoItem(const Impressora& imp, const QString& descricao)
{
    Retorno r;
    // A family that takes no longer description inherits the empty command, so the call is
    // harmless there and the Retorno comes back as created.
    fiscal::comandosECF(imp.modelo).aumentarDescricaoItem(r, descricao);
    return r;
}

Retorno CancelarItemFiscal(const Impressora& imp, const QString& item)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).cancelarItem(r, item);
    return r;
}

// Judges the Retorno left by CancelarItemFiscal. Model 4 keeps its code in retornoDaruma and model
// 1 in retornoECF; the other models count as accepted. A missing code stands for 1, success, so a
// command that stored nothing is not taken as refused.
bool fiscal::cancelamentoItemAceito(const Impressora& imp, Retorno& r)
{
    if (imp.modelo == QLatin1Char('4'))
        return r.retornoDaruma.value_or(1) == 1;
    if (imp.modelo != QLatin1Char('1') || r.retornoECF.value_or(1) == 1)
        return true;
    // Reached only with a stored code other than 1, which is handed on with r to produce the
    // message.
    MensagemRetornoBematech(r, r.retornoECF.value_or(1));
    return false;
}

Retorno IniciarFechamentoCupom(const Impressora& imp, const QString& tipo, const QString& descontoAcrescimo,
                               Currency valor)
{
    Retorno r;
    // Families interpret the two texts themselves: Epson reads "%" in tipo as a percentage and "A"
    // in descontoAcrescimo as a surcharge, while Elgin and Sweda pass them on unchanged.
    fiscal::comandosECF(imp.modelo).iniciarFechamento(r, tipo, descontoAcrescimo, valor);
    return r;
}

Retorno EfetuarPagamentoCupom(const Impressora& imp, const QString& forma, Currency valor)
{
    Retorno r;
    // The workstation goes along because some families translate the form of payment with it.
    fiscal::comandosECF(imp.modelo).efetuarPagamento(r, imp, forma, valor);
    return r;
}

Retorno TerminarFechamentoCupom(const Impressora& imp, const QString& mensagem)
{
    Retorno r;
    const fiscal::ModeloECF& m = fiscal::modeloECF(imp.modelo);
    // Tested before the pause, so models that register no consumer return without waiting.
    if (!m.registraConsumidor)
        return r;
    relogio::esperar(200);
    m.comandos->terminarFechamento(r, mensagem);
    return r;
}

Retorno CancelarCupomFiscal(const Impressora& imp)
{
    Retorno r;
    fiscal::comandosECF(imp.modelo).cancelarCupom(r);
    return r;
}
