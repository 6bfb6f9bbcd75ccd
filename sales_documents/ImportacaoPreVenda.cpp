// The reader of the pre-sale exchange file: every line checked first, then written in one transaction.

#include "sales_documents/ArquivoPreVenda.h"

#include "platform/db/Currency.h"
#include "platform/db/Retentativa.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <vector>

namespace documentos::prevenda {

namespace {

// A missing element and an empty one both give "", since pugixml answers a missing child with a
// null node whose value is an empty string. Each caller decides what empty means: an item's number
// is refused, a payment's amount becomes 0.
QString filhoImportacao(const pugi::xml_node& no, const char* nome)
{
    return QString::fromUtf8(no.child(nome).child_value());
}

// A decimal in the writer's form ("12", "-3.5", "0.00000"), scaled to 10^-5; more than five decimals,
// a comma, blanks or letters are refused.
std::optional<qint64> decimalImportacao(const QString& texto)
{
    // Digits are required on both sides of the point, so "", ".5" and "12." do not match. Twelve
    // whole digits at most keep the scaled value below 10^17, well within qint64.
    static const QRegularExpression re(QStringLiteral("^(-?)(\\d{1,12})(?:\\.(\\d{1,5}))?$"));
    const auto m = re.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // The fraction is padded on the right so that its digits keep their place: "3.5" gives
    // "50000", hence 3 * 100000 + 50000 = 350000. With no fraction the capture is empty and
    // becomes "00000".
    QString frac = m.captured(3);
    frac = frac.leftJustified(5, QLatin1Char('0'));
    const qint64 v = m.captured(2).toLongLong() * 100000 + frac.toLongLong();
    // The sign is captured apart from the digits because "-0.5" has a whole part of zero, which
    // could not carry it; the result is -50000.
    return m.captured(1).isEmpty() ? v : -v;
}

// Scaled 10^-5 to cents, halves away from zero.
qint64 centavosImportacao(__int128 escala5)
{
    // Integer division cuts towards zero, so half a cent is first added on the side of the sign.
    // 1.235 is 123500, and (123500 + 500) / 1000 gives 124 cents; 1.23499 is 123499 and gives 123;
    // -123500 gives -124.
    const __int128 meio = 500;
    return qint64(escala5 >= 0 ? (escala5 + meio) / 1000 : (escala5 - meio) / 1000);
}

// Currency's raw unit is a hundredth of a cent, hence the factor 100; the minimum price check
// below relies on the same scale.
QString centavosTexto(qint64 centavos)
{
    return Currency::fromRaw(centavos * 100).toString(2);
}

// One checked item. Its numbers stay as the text read from the file: the scaled integers serve the
// checks alone, and the insert binds these texts.
struct ItemImportado {
    QString codigo, descricao, quantidade, preco, precooriginal, custo, total, descontovalor, descontoperc, unidade,
        icms, reducao, tributacao;
};

// One checked payment, also kept as text. By the time it is stored, an empty amount has become "0"
// and the customer, cheque and card numbers carry a leading "0".
struct PagamentoImportado {
    QString vendedor, dpfinanceiro, classe, valor, tipopagamento, codigocliente, nome, encargos, custos, historico,
        filialorigem, valorservicos, descontoservicos, banco, cheque, agencia, valorcheque, contacorrentecheque, cartao,
        numerocartao;
    QDate vencimento; // invalid: the current date
};

// The texts of the refusals.
QString recusaImportacao(const QString& motivo)
{
    return QStringLiteral("Arquivo de pré-venda recusado: ") + motivo + QStringLiteral(". Nada foi importado.");
}

} // namespace

// Reads and checks the whole file before the first write, so each refusal returns with recusa
// filled and the database untouched. The header's fields are set in r.dados along the way and may
// be present in a refused result, so a caller looks at recusa first. A database error is not
// turned into a refusal here.
ResultadoImportacao importar(Connection& c, const Sessao& sessao, const QString& arquivo)
{
    ResultadoImportacao r;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) {
        r.recusa = QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString());
        return r;
    }
    // The content is taken into memory and the file closed at once; the rename at the end needs it
    // closed on Windows.
    const QByteArray bytes = f.readAll();
    f.close();

    // No document type declaration: without it no entity, internal or external, can be declared.
    if (bytes.contains("<!DOCTYPE") || bytes.contains("<!doctype") || bytes.contains("<!ENTITY") ||
        bytes.contains("<!entity")) {
        r.recusa = recusaImportacao(QStringLiteral("declaração DOCTYPE ou ENTITY não é aceita"));
        return r;
    }
    pugi::xml_document doc;
    // By default pugixml drops a document type node silently; parse_doctype keeps it in the tree,
    // where the loop below can find it. The encoding is fixed to UTF-8 instead of being detected.
    const pugi::xml_parse_result ok =
        doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_doctype,
                        pugi::encoding_utf8);
    if (!ok) {
        r.recusa = recusaImportacao(QStringLiteral("XML inválido (%1)").arg(QString::fromUtf8(ok.description())));
        return r;
    }
    for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_doctype) {
            r.recusa = recusaImportacao(QStringLiteral("declaração DOCTYPE não é aceita"));
            return r;
        }

    // No test for a missing root is needed: child() on a null node returns a null node, so that
    // case ends in the refusal for the missing block.
    const pugi::xml_node raiz = doc.document_element();
    const pugi::xml_node cab = raiz.child("cliente");
    if (!cab) {
        r.recusa = recusaImportacao(QStringLiteral("o arquivo não tem o bloco <cliente>"));
        return r;
    }
    DadosPreVendaImportada& d = r.dados;
    d.vendedor = filhoImportacao(cab, "vendedor");
    d.observacao = filhoImportacao(cab, "observacao");
    d.cliente = filhoImportacao(cab, "cliente");
    {
        // Nine digits at most stay under the limit of int, so the toInt below cannot overflow. An
        // empty code is refused, while "0" is accepted.
        static const QRegularExpression inteiro(QStringLiteral("^\\d{1,9}$"));
        const QString cod = filhoImportacao(cab, "codigocliente");
        if (!inteiro.match(cod).hasMatch()) {
            r.recusa = recusaImportacao(QStringLiteral("código do cliente inválido: \"%1\"").arg(cod));
            return r;
        }
        d.codigoCliente = cod.toInt();
    }

    // The table's name comes from the session and is joined into the query text because SQL cannot
    // bind an identifier; the code and the branch are bound.
    const QString tabela = sessao.tabelaDeProdutos();
    std::vector<ItemImportado> itens;
    std::vector<PagamentoImportado> pags;
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));

    // Every block from the header on, as the writer lays them out.
    for (pugi::xml_node b = cab; b; b = b.next_sibling()) {
        // next_sibling() walks to neighbours of any name, so the name is tested on each turn and
        // other elements between the items are skipped.
        for (pugi::xml_node di = b.child("dadositem"); di; di = di.next_sibling()) {
            if (std::strcmp(di.name(), "dadositem") != 0)
                continue;
            // Counts from 1 across all blocks. A bad item ends the import, so the accepted items
            // plus one is the position of the current one.
            const int linha = int(itens.size()) + 1;
            // Returns the text for storage and leaves the scaled number in v, empty on failure. It
            // sets recusa without looking at an earlier one, which is why each later call below is
            // guarded: the message then names the first bad field. The return after the calls
            // ensures that the optionals hold values when they are dereferenced.
            auto numero = [&](const char* nome, std::optional<qint64>& v) {
                const QString t = filhoImportacao(di, nome);
                v = decimalImportacao(t);
                if (!v)
                    r.recusa = recusaImportacao(
                        QStringLiteral("item %1: valor inválido em <%2>: \"%3\"")
                            .arg(linha)
                            .arg(QString::fromLatin1(nome), t));
                return t;
            };
            ItemImportado it;
            std::optional<qint64> q, p, po, cu, tot, dv, dp, red, ic;
            it.quantidade = numero("quantidade", q);
            if (r.recusa.isEmpty()) it.preco = numero("preco", p);
            if (r.recusa.isEmpty()) it.precooriginal = numero("precooriginal", po);
            if (r.recusa.isEmpty()) it.custo = numero("custo", cu);
            if (r.recusa.isEmpty()) it.total = numero("total", tot);
            if (r.recusa.isEmpty()) it.descontovalor = numero("descontovalor", dv);
            if (r.recusa.isEmpty()) it.descontoperc = numero("descontoperc", dp);
            if (r.recusa.isEmpty()) it.reducao = numero("reducao", red);
            if (r.recusa.isEmpty()) it.icms = numero("icms", ic);
            if (!r.recusa.isEmpty())
                return r;
            // The quantity must be above zero, the other values may be zero. The icms rate must be
            // a whole number: "18" is 1800000 and leaves no remainder, "17.5" is 1750000, leaves
            // 50000 and is refused.
            if (*q <= 0 || *p < 0 || *po < 0 || *cu < 0 || *tot < 0 || *dv < 0 || *dp < 0 || *red < 0 || *ic < 0 ||
                *ic % 100000 != 0) {
                r.recusa = recusaImportacao(QStringLiteral("item %1: quantidade, valores ou alíquota fora do permitido")
                                                .arg(linha));
                return r;
            }
            // Both factors are scaled by 10^5, so their product is scaled by 10^10 and one
            // division brings it back; the product can exceed 64 bits, hence __int128. For 2.5 x
            // 3.99, 250000 * 399000 / 100000 = 997500, which rounds to 998 cents.
            const qint64 totalCalc = centavosImportacao(__int128(*q) * __int128(*p) / 100000);
            // The file's total is rounded by the same function before comparing, so for that
            // example both "9.98" and "9.97500" pass and "9.97" is refused.
            if (centavosImportacao(__int128(*tot)) != totalCalc) {
                r.recusa = recusaImportacao(QStringLiteral("item %1: total %2 difere de quantidade x preço (%3)")
                                                .arg(linha)
                                                .arg(it.total, centavosTexto(totalCalc)));
                return r;
            }
            it.codigo = filhoImportacao(di, "codigo");
            it.descricao = filhoImportacao(di, "descricao");
            it.unidade = filhoImportacao(di, "unidade");
            it.tributacao = filhoImportacao(di, "tributacao");
            // Price and maximum discount come from this branch's product record, not from the
            // file, so the limit below does not depend on what the file says.
            const DataSet prod = c.select(QStringLiteral("select precovenda, descontomaximo from ") + tabela +
                                              QStringLiteral(" where codigo=:c and codigofilial=:f"),
                                          {{QStringLiteral("c"), it.codigo}, {QStringLiteral("f"), sessao.filial}});
            if (it.codigo.isEmpty() || prod.isEmpty()) {
                r.recusa = recusaImportacao(
                    QStringLiteral("item %1: produto \"%2\" não cadastrado nesta filial").arg(linha).arg(it.codigo));
                return r;
            }
            const Currency precovenda = prod.field(0, QStringLiteral("precovenda")).asCurrency();
            const Currency maximo = prod.field(0, QStringLiteral("descontomaximo")).asCurrency();
            // The lowest price allowed is the sale price less the maximum discount, to the cent:
            // 20.00 with a maximum of 10 gives 18.00.
            const Currency minimo = (precovenda - precovenda.percent(maximo)).rounded(2);
            // The file's price is rounded to cents and brought to Currency's raw scale. Against a
            // minimum of 18.00 (180000), "17.995" rounds to 1800 cents and passes as equal, while
            // "17.99" gives 179900 and is refused.
            if (centavosImportacao(__int128(*p)) * 100 < minimo.raw()) {
                r.recusa = recusaImportacao(
                    QStringLiteral("item %1: preço %2 do produto \"%3\" abaixo do mínimo permitido (%4)")
                        .arg(linha)
                        .arg(it.preco, it.codigo, minimo.toString(2)));
                return r;
            }
            itens.push_back(it);
        }
        // The same walk over siblings as for the items. The name tipopagamento occurs at two
        // levels: here it is the payment's block, and further down a field inside that block.
        for (pugi::xml_node tp = b.child("tipopagamento"); tp; tp = tp.next_sibling()) {
            if (std::strcmp(tp.name(), "tipopagamento") != 0)
                continue;
            const int linha = int(pags.size()) + 1;
            PagamentoImportado pg;
            // An empty amount counts as "0", unlike an item's number. The lambda keeps the first
            // refusal by itself, so the calls below run unguarded and are tested once together.
            auto valor = [&](const char* nome, QString& destino) {
                const QString t = filhoImportacao(tp, nome);
                destino = t.isEmpty() ? QStringLiteral("0") : t;
                if (!decimalImportacao(destino) && r.recusa.isEmpty())
                    r.recusa = recusaImportacao(QStringLiteral("pagamento %1: valor inválido em <%2>: \"%3\"")
                                                    .arg(linha)
                                                    .arg(QString::fromLatin1(nome), t));
            };
            // Codes the file may leave empty: "0" goes in front, as the writer's counterpart reads them.
            auto codigo = [&](const char* nome, QString& destino) {
                // An empty code becomes "0" and "123" becomes "0123". The added zero uses one of
                // the nine digits the pattern allows, which leaves eight for the file's own
                // number.
                const QString t = filhoImportacao(tp, nome);
                destino = QStringLiteral("0") + t;
                if (!digitos.match(destino).hasMatch() && r.recusa.isEmpty())
                    r.recusa = recusaImportacao(QStringLiteral("pagamento %1: número inválido em <%2>: \"%3\"")
                                                    .arg(linha)
                                                    .arg(QString::fromLatin1(nome), t));
            };
            valor("valor", pg.valor);
            valor("encargos", pg.encargos);
            valor("custos", pg.custos);
            valor("valorservicos", pg.valorservicos);
            valor("descontoservicos", pg.descontoservicos);
            valor("valorcheque", pg.valorcheque);
            codigo("codigocliente", pg.codigocliente);
            codigo("cheque", pg.cheque);
            pg.numerocartao = QStringLiteral("0") + filhoImportacao(tp, "numerocartao");
            const QString venc = filhoImportacao(tp, "vencimento");
            if (!venc.isEmpty()) {
                // Day and month need two digits and the date must exist: "05/03/2024" is taken,
                // "2024-03-05" and "31/02/2024" are refused. An empty element leaves the date
                // invalid, which is no error.
                pg.vencimento = QDate::fromString(venc, QStringLiteral("dd/MM/yyyy"));
                if (!pg.vencimento.isValid() && r.recusa.isEmpty())
                    r.recusa = recusaImportacao(
                        QStringLiteral("pagamento %1: data de vencimento inválida: \"%2\"").arg(linha).arg(venc));
            }
            // The one exit for whatever the lambdas or the date refused; it comes before
            // push_back, so pags holds checked payments only.
            if (!r.recusa.isEmpty())
                return r;
            pg.vendedor = filhoImportacao(tp, "vendedor");
            pg.dpfinanceiro = filhoImportacao(tp, "dpfinanceiro");
            pg.classe = filhoImportacao(tp, "classe");
            pg.tipopagamento = filhoImportacao(tp, "tipopagamento");
            pg.nome = filhoImportacao(tp, "nome");
            pg.historico = filhoImportacao(tp, "historico");
            pg.filialorigem = filhoImportacao(tp, "filialorigem");
            pg.banco = filhoImportacao(tp, "banco");
            pg.agencia = filhoImportacao(tp, "agencia");
            pg.contacorrentecheque = filhoImportacao(tp, "contacorrentecheque");
            pg.cartao = filhoImportacao(tp, "cartao");
            pags.push_back(pg);
        }
    }

    // All checked: the workstation's payment work rows give way to the file's, in one transaction.
    {
        const QString ip = sessao.estacao;
        // The lambda may run more than once, so what changes during an attempt, the transaction
        // and the counter k, is created inside it. The lists are only read and serve each attempt
        // alike.
        db::repetirSeConflito(c, [&] {
            Transaction t(c);
            c.exec(QStringLiteral("delete from caixas where enderecoip=:ip"), {{QStringLiteral("ip"), ip}});
            // Gives the items their nrcontrole, 1, 2, 3 and so on in file order, starting again
            // from 1 on each attempt.
            int k = 1;
            for (const ItemImportado& it : itens) {
                // The workstation goes into the id column, and the seller is the header's for all
                // items, whereas each payment below brings its own. The date is the database's
                // current day.
                c.exec(QStringLiteral(
                           "insert into vendas (codigofilial,operador,data,codigo,produto,quantidade,preco,"
                           "precooriginal,custo,id,total,vendedor,nrcontrole,descontovalor,descontoperc,unidade,"
                           "icms,percentualRedBaseCalcICMS,tributacao) values (:filial,:operador,current_date,"
                           ":codigo,:produto,:quantidade,:preco,:precooriginal,:custo,:ip,:total,:vendedor,:k,"
                           ":descontovalor,:descontoperc,:unidade,:icms,:reducao,:tributacao)"),
                       {{QStringLiteral("filial"), sessao.filial},
                        {QStringLiteral("operador"), sessao.operador},
                        {QStringLiteral("codigo"), it.codigo},
                        {QStringLiteral("produto"), it.descricao},
                        {QStringLiteral("quantidade"), it.quantidade},
                        {QStringLiteral("preco"), it.preco},
                        {QStringLiteral("precooriginal"), it.precooriginal},
                        {QStringLiteral("custo"), it.custo},
                        {QStringLiteral("ip"), ip},
                        {QStringLiteral("total"), it.total},
                        {QStringLiteral("vendedor"), d.vendedor},
                        {QStringLiteral("k"), k++},
                        {QStringLiteral("descontovalor"), it.descontovalor},
                        {QStringLiteral("descontoperc"), it.descontoperc},
                        {QStringLiteral("unidade"), it.unidade},
                        {QStringLiteral("icms"), it.icms},
                        {QStringLiteral("reducao"), it.reducao},
                        {QStringLiteral("tributacao"), it.tributacao}});
            }
            for (const PagamentoImportado& pg : pags) {
                // An invalid due date is bound as a null value, which coalesce turns into the
                // database's current date.
                c.exec(
                    QStringLiteral("insert into caixas (enderecoip,codigofilial,operador,vendedor,data,dpfinanceiro,"
                                   "classe,valor,tipopagamento,vencimento,codigocliente,nome,encargos,custos,historico,"
                                   "filialorigem,valorservicos,descontoservicos,banco,cheque,agencia,valorcheque,"
                                   "contacorrentecheque,cartao,numerocartao) values (:ip,:filial,:operador,:vendedor,"
                                   "current_date,:dpfinanceiro,:classe,:valor,:tipopagamento,coalesce(:vencimento,"
                                   "current_date),:codigocliente,:nome,:encargos,:custos,:historico,:filialorigem,"
                                   ":valorservicos,:descontoservicos,:banco,:cheque,:agencia,:valorcheque,"
                                   ":contacorrentecheque,:cartao,:numerocartao)"),
                    {{QStringLiteral("ip"), ip},
                     {QStringLiteral("filial"), sessao.filial},
                     {QStringLiteral("operador"), sessao.operador},
                     {QStringLiteral("vendedor"), pg.vendedor},
                     {QStringLiteral("dpfinanceiro"), pg.dpfinanceiro},
                     {QStringLiteral("classe"), pg.classe},
                     {QStringLiteral("valor"), pg.valor},
                     {QStringLiteral("tipopagamento"), pg.tipopagamento},
                     {QStringLiteral("vencimento"), pg.vencimento.isValid() ? QVariant(pg.vencimento) : QVariant()},
                     {QStringLiteral("codigocliente"), pg.codigocliente},
                     {QStringLiteral("nome"), pg.nome},
                     {QStringLiteral("encargos"), pg.encargos},
                     {QStringLiteral("custos"), pg.custos},
                     {QStringLiteral("historico"), pg.historico},
                     {QStringLiteral("filialorigem"), pg.filialorigem},
                     {QStringLiteral("valorservicos"), pg.valorservicos},
                     {QStringLiteral("descontoservicos"), pg.descontoservicos},
                     {QStringLiteral("banco"), pg.banco},
                     {QStringLiteral("cheque"), pg.cheque},
                     {QStringLiteral("agencia"), pg.agencia},
                     {QStringLiteral("valorcheque"), pg.valorcheque},
                     {QStringLiteral("contacorrentecheque"), pg.contacorrentecheque},
                     {QStringLiteral("cartao"), pg.cartao},
                     {QStringLiteral("numerocartao"), pg.numerocartao}});
            }
            // Last step of the attempt: the delete and the inserts take effect together, and a
            // conflict reported by the commit itself still falls inside the retry.
            t.commit();
        });
    }
    // The counts are filled in after the writing, so they describe rows that are already stored.
    d.itens = int(itens.size());
    d.pagamentos = int(pags.size());

    // Taken in: the file keeps its name with "Processada" appended, so it is not imported twice by mistake.
    const QString processado = arquivo + QStringLiteral("Processada");
    // QFile::rename does not overwrite, so a file left under this name by an earlier import has to
    // go first or the rename would fail.
    QFile::remove(processado);
    // A failed rename is not a refusal, because the rows are already committed: recusa stays empty
    // and arquivoProcessado is left unset, which is how a caller can tell that the file still has
    // its old name.
    if (QFile::rename(arquivo, processado))
        r.arquivoProcessado = processado;
    return r;
}

} // namespace documentos::prevenda
