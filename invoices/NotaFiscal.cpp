/*
 * Prepares an invoice out of work rows that belong to one workstation: items in vendas and
 * payments in caixas. limparTrabalho comes first, because incluirDocumento only appends; the CFOP
 * and tax updates then rewrite whichever item rows exist at that moment, so they have to follow
 * the copy. aplicarCfopItens and aplicarTributacaoCliente both set `cfop` on every item, and the
 * later call wins. The remaining functions read stored rows or turn register values into the codes
 * and texts of the header, and they write nothing.
 */
#include "invoices/NotaFiscal.h"

#include "core/SqlHeads.h"
#include "invoices/Registros.h"
#include "platform/db/Retentativa.h"

namespace notas {

const QStringList& tiposNota()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; the other fixed lists work the same way.
    static const QStringList l = {QStringLiteral("0-Entrada"), QStringLiteral("1-Saida")};
    return l;
}

const QStringList& modelosNota()
{
    static const QStringList l = {QStringLiteral("01-Nota Fiscal, modelos 1 e 1-A  - "),
                                  QStringLiteral("55 - NF_e Nota Fiscal Eletronica")};
    return l;
}

const QStringList& regimesTributarios()
{
    static const QStringList l = {QStringLiteral("1 - Simples Nacional"),
                                  QStringLiteral("2 - Simples Nacional excesso de sublimite de receita bruta"),
                                  QStringLiteral("3 - Regime Normal.")};
    return l;
}

// Only the first character of each argument counts once spaces are trimmed. Company type "1" with
// `crt` "1" gives "3"; type "8" with `crt` "3" gives "1", and with `crt` "2" it stays "2".
QString regimeDaFilial(const QString& crt, const QString& tipoEmpresa)
{
    const QString codigo = crt.trimmed().left(1);
    // A blank type becomes a null QChar, because at(0) must not be called on an empty string. The
    // null matches neither group below, so the code from `crt` is returned.
    const QChar tipo = tipoEmpresa.trimmed().isEmpty() ? QChar() : tipoEmpresa.trimmed().at(0);
    if (tipo == u'1' || tipo == u'3' || tipo == u'4' || tipo == u'5')
        return QStringLiteral("3");
    if (tipo == u'8' || tipo == u'9')
        return codigo == u"2" ? codigo : QStringLiteral("1");
    return codigo;
}

// The input is reduced to its digits and the layout is then chosen by their count alone, so
// punctuation already typed has no effect. "0 81 3222-1111" has 11 digits, loses its leading zero
// and becomes "(81)3222-1111".
QString formatarTelefone(const QString& telefone)
{
    QString d;
    for (const QChar ch : telefone)
        if (ch.isDigit())
            d += ch;
    // A leading zero before the area code (long-distance prefix) is not part of the number.
    if ((d.size() == 11 || d.size() == 12) && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    // The hyphen goes before the last four digits, which suits both lengths that reach it: 8
    // digits split 4-4 and 9 digits split 5-4.
    const auto numero = [](const QString& n) { return n.left(n.size() - 4) + QLatin1Char('-') + n.right(4); };
    if (d.size() == 10 || d.size() == 11)
        return QLatin1Char('(') + d.left(2) + QLatin1Char(')') + numero(d.mid(2));
    if (d.size() == 8 || d.size() == 9)
        return numero(d);
    return d;
}

const QStringList& tiposEmissao()
{
    // Code 8 is absent, so position and code part ways at the end: index 6 holds code 7, but index
    // 7 holds code 9. Take the code from the text, not from the index.
    static const QStringList l = {
        QStringLiteral("1 – Normal – emissão normal;"),
        QStringLiteral("2 – Contingência FS – emissão em contingência com impressão do DANFE em Formulário de "
                       "Segurança;"),
        QStringLiteral("3 – Contingência SCAN – emissão em contingência no Sistema de Contingência do Ambiente "
                       "Nacional – SCAN;"),
        QStringLiteral("4 – Contingência DPEC - emissão em contingência com envio da Declaração Prévia de "
                       "Emissão em Contingência – DPEC;"),
        QStringLiteral("5 – Contingência FS-DA - emissão em contingência com impressão do DANFE em Formulário "
                       "de Segurança para Impressão de Documento Auxiliar de Documento Fiscal Eletrônico "
                       "(FS-DA)."),
        QStringLiteral("6 - Contingência SVC-AN (SEFAZ Virtual de Contingência do AN);"),
        QStringLiteral("7 - Contingência SVC-RS (SEFAZ Virtual de Contingência do RS);"),
        QStringLiteral("9 - Contingência off-line da NFC-e (as demais opções de contingência são válidas também "
                       "para NFC-e);")};
    return l;
}

const QStringList& finalidades()
{
    static const QStringList l = {QStringLiteral("1 - Normal"), QStringLiteral("2 - NF_e Complementar"),
                                  QStringLiteral("3 - NF_e Ajuste"), QStringLiteral("4 - Devolução / Retorno")};
    return l;
}

const QStringList& situacoesNota()
{
    // The two-digit code leads each entry. "02" is the value cancelarNotaRegistro writes, and
    // consultaNotasEmitidas filters on the first two characters of such a text.
    static const QStringList l = {
        QStringLiteral("00 - Documento Regular"),
        QStringLiteral("01 - Escrituração extemporânea de documento regular"),
        QStringLiteral("02 - Documento cancelado"),
        QStringLiteral("03 - Escrituração extemporânea de documento cancelado"),
        QStringLiteral("04 - NF-e ou CT-e denegado"),
        QStringLiteral("05 - NF-e ou CT-e Numeração inutilizada"),
        QStringLiteral("06 - Documento Fiscal Complementar"),
        QStringLiteral("07 - Escrituração extemporânea de documento complementar"),
        QStringLiteral("08 - Doc. Fiscal emitido com base em Regime Especial ou Norma específica")};
    return l;
}

const QStringList& indicadoresPagamento()
{
    static const QStringList l = {QStringLiteral("0 - Pagamento à vista"), QStringLiteral("1 - Pagamento à prazo"),
                                  QStringLiteral("2 - Outros")};
    return l;
}

const QStringList& layoutsNFe()
{
    static const QStringList l = {QStringLiteral("1 - Retrato"), QStringLiteral("2 - Paisagem")};
    return l;
}

const QStringList& modelosPapel()
{
    static const QStringList l = {QStringLiteral("1-Padrão carta"), QStringLiteral("2-Padrão carta pequeno "),
                                  QStringLiteral("3-Carta (novo)"), QStringLiteral("4-Carta com fatura"),
                                  QStringLiteral("5-Nota fiscal de serviço")};
    return l;
}

QStringList naturezasOferecidas(Connection& c, const QString& filial)
{
    // Unlike the fixed lists this one is not static: the branch's rows are appended to it, so it
    // has to start afresh on each call. The appended names are not compared with the fixed ones.
    QStringList l = {
        QStringLiteral("Venda"),           QStringLiteral("Compra"),
        QStringLiteral("Transferencia"),   QStringLiteral("Devolucao"),
        QStringLiteral("Importacao"),      QStringLiteral("Consiguinacao"),
        QStringLiteral("Remessa"),         QStringLiteral("Retorno de remessa para venda fora do estabelecimento"),
        QStringLiteral("Consumo Interno"), QStringLiteral("Lanc. em Subst. ECF")};
    const DataSet d = naturezas(c, filial);
    for (int i = 0; i < d.recordCount(); ++i)
        l << d.field(i, QStringLiteral("naturezaoperacao")).asString();
    return l;
}

void limparTrabalho(Connection& c, const QString& estacao)
{
    c.exec(QStringLiteral("delete from vendas where id=:e"), {{QStringLiteral("e"), estacao}});
    c.exec(QStringLiteral("delete from caixas where EnderecoIP=:e"), {{QStringLiteral("e"), estacao}});
}

int itensNaNota(Connection& c, const QString& estacao)
{
    // count(*) yields a row even when nothing matches, so a workstation without items gives 0.
    return c.scalar(QStringLiteral("select count(*) from vendas where id=:e"), {{QStringLiteral("e"), estacao}})
        .toInt();
}

// The insert lists keep the real column names while the select lists get expressions in the same
// positions, so each value lands in its own column. The call adds to what the workstation already
// holds: including the same document twice doubles its rows.
int incluirDocumento(Connection& c, const QString& estacao, qint64 documento)
{
    // The column lists of the copy, with the workstation key and the item total computed in place.
    QString itens = sqlCamposVenda;
    // The match is on exact text, backticks and trailing comma included. If the column list were
    // respelled, or one of these columns became its last, nothing would be replaced and the stored
    // value would be copied instead of the workstation key or the computed total.
    itens.replace(QStringLiteral("`id`,"), QStringLiteral(":e,"));
    itens.replace(QStringLiteral("`total`,"), QStringLiteral("`quantidade`*`preco`,"));
    QString pagamentos = sqlCamposCaixa;
    pagamentos.replace(QStringLiteral("`EnderecoIP`,"), QStringLiteral(":e,"));
    const Params p = {{QStringLiteral("e"), estacao}, {QStringLiteral("d"), documento}};
    // The transaction is opened inside the lambda, so each run of it has its own, and the item
    // count starts again with it. The single commit after the last insert makes items and payments
    // appear together.
    return db::repetirSeConflito(c, [&]() -> int {
        Transaction t(c);
        // "union all" keeps identical rows, so a product sold on two equal lines stays on two
        // lines; a plain union would merge them. A row whose `cancelado` is null is left out, as
        // only 'N' passes.
        const qint64 n = c.exec(
            QStringLiteral("insert into vendas (%1) select %2 from vendaarquivo where documento=:d and cancelado='N' "
                           "and quantidade>0 union all select %2 from venda where documento=:d and cancelado='N' "
                           "and quantidade>0")
                .arg(sqlCamposVenda, itens),
            p);
        // Table names cannot be bound as parameters, so they are spliced in from this fixed pair.
        // Document 0 copies no payments, even if payment rows carry that number. These row counts
        // are not part of the result.
        for (const char* tabela : {"caixa", "caixaarquivo"})
            c.exec(QStringLiteral("insert into caixas (%1) select %2 from %3 where documento=:d and documento>0")
                       .arg(sqlCamposCaixa, pagamentos, QLatin1String(tabela)),
                   p);
        t.commit();
        return int(n);
    });
}

void aplicarCfopItens(Connection& c, const QString& estacao, const QString& cfop)
{
    // The cut lets a full header text be passed: "5.929 - NF-e Ref. Cupom Fiscal" is stored as
    // "5.929".
    c.exec(QStringLiteral("update vendas set cfop=:c where id=:e"),
           {{QStringLiteral("c"), cfop.left(5)}, {QStringLiteral("e"), estacao}});
}

DataSet documento(Connection& c, qint64 documento)
{
    return c.select(QStringLiteral("select * from contdocs where documento=:d"), {{QStringLiteral("d"), documento}});
}

// The coupon test comes before the branch's CFOP, so a filled coupon counter decides the text even
// when `cfopSaida` is registered. With no coupon and no nfoperacao row, the text stays empty and
// the items stay editable.
CfopDocumento cfopDoDocumento(Connection& c, const DataSet& doc, const QString& cfopSaida)
{
    CfopDocumento r;
    const DataSet op =
        c.select(QStringLiteral("select * from nfoperacao where codigo=:c"), {{QStringLiteral("c"), cfopSaida}});
    // The emptiness test must come first, since field(0) needs a row; an empty `doc` is treated as
    // a sale without a coupon.
    if (!doc.isEmpty() && !doc.field(0, QStringLiteral("ecfcontadorcupomfiscal")).asString().trimmed().isEmpty()) {
        r.texto = QStringLiteral("5.929 - NF-e Ref. Cupom Fiscal");
        r.modificarItens = false;
    } else if (!op.isEmpty()) {
        r.texto = op.field(0, QStringLiteral("codigo")).asString() + QStringLiteral(" - ") +
                  op.field(0, QStringLiteral("descricao")).asString();
    }
    r.geraIcms = !op.isEmpty() && op.field(0, QStringLiteral("geraicms")).asString() == QLatin1String("S");
    return r;
}

// Accepts either the bare code or the full header text, because only five characters are compared.
// The dot is part of the match: "5929" is not recognised.
bool cfopReferenciado(const QString& cfop)
{
    const QString c = cfop.left(5);
    return c == QLatin1String("5.929") || c == QLatin1String("6.929");
}

// The series is compared as text, so "001" and "1" are different series. Only the new-number path
// queries serienf, and it reserves nothing: with `sequencial` at 41 each call answers 42 until
// that row is changed elsewhere.
NumeroNota numeroNota(Connection& c, const QString& filial, const QString& serie, bool deDocumento,
                      const QString& serieDocumento, qint64 numeroDocumento)
{
    NumeroNota r;
    const QString s = serie.left(3).trimmed();
    r.reimitida = deDocumento && s == serieDocumento.trimmed();
    if (r.reimitida) {
        r.numero = numeroDocumento;
        return r;
    }
    r.numero = c.scalar(QStringLiteral("select sequencial from serienf where codigofilial=:f and serie=:s"),
                        {{QStringLiteral("f"), filial}, {QStringLiteral("s"), s}})
                   .toLongLong() +
               1;
    return r;
}

bool dadosEmitenteCompletos(const DataSet& filial)
{
    if (filial.isEmpty())
        return false;
    // A value made only of spaces counts as missing. A further required field only needs its
    // column name added here.
    for (const char* col : {"cnae", "inscricao", "inscricaomunicipal"})
        if (filial.field(0, QLatin1String(col)).asString().trimmed().isEmpty())
            return false;
    return true;
}

DataSet cliente(Connection& c, const QString& codigo)
{
    return c.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), codigo}});
}

// Each part is trimmed before joining, so a blank-padded empty column adds nothing to the other.
// Row 0 is read without testing for an empty set, which is left to the caller.
QString documentoCliente(const DataSet& cli)
{
    return cli.field(0, QStringLiteral("cnpj")).asString().trimmed() +
           cli.field(0, QStringLiteral("cpf")).asString().trimmed();
}

// An `icms` of zero or less means the customer has no taxes of its own, and the items are left
// alone. True says that the update was issued, even if the workstation holds no items yet.
bool aplicarTributacaoCliente(Connection& c, const QString& estacao, const DataSet& cli)
{
    if (cli.isEmpty() || cli.field(0, QStringLiteral("icms")).asCurrency() <= Currency())
        return false;
    c.exec(QStringLiteral("update vendas set icms=:icms, tributacao=:cst, cfop=:cfop, icmsst=:st, mvast=:mva "
                          "where id=:e"),
           {{QStringLiteral("icms"), cli.field(0, QStringLiteral("icms")).value()},
            {QStringLiteral("cst"), cli.field(0, QStringLiteral("csticms")).asString()},
            {QStringLiteral("cfop"), cli.field(0, QStringLiteral("cfopnfe")).asString()},
            {QStringLiteral("st"), cli.field(0, QStringLiteral("icmsst")).value()},
            {QStringLiteral("mva"), cli.field(0, QStringLiteral("mva")).value()},
            {QStringLiteral("e"), estacao}});
    return true;
}

} // namespace notas
