/*
 * Builds and runs the queries of the entries book and changes the fiscal data or the posted state
 * of a single entry. The list and the totals are assembled as text plus parameters from one
 * FiltroLivro, with condicoes adding the filters they share, and listaLivro and totaisLivro run
 * them. gravarDadosContabeis and reabrirEntrada write the header in moventradas and the items in
 * entradas inside one transaction, so that the two tables agree. Reopening an entry also takes it
 * out of the totals, which count posted entries, while the list still shows it.
 */
#include "invoices/LivroEntradas.h"

#include "core/SqlHeads.h"
#include "platform/db/Transaction.h"

namespace notas {

namespace {

// The conditions shared by the list and the totals, after the period.
void condicoes(const FiltroLivro& f, QStringList& l, Params& p)
{
    // Each clause begins with "and", so the caller must already have written a where. The clause
    // and its parameter are added together: one without the other would leave a placeholder
    // without a value or a value without a placeholder.
    if (!f.cfopEntrada.isEmpty()) {
        l << QStringLiteral("and cfopentrada=:cfopent");
        p.push_back({QStringLiteral("cfopent"), f.cfopEntrada.left(5)});
    }
    if (!f.cfopNota.isEmpty()) {
        l << QStringLiteral("and operacao=:cfopnota");
        p.push_back({QStringLiteral("cfopnota"), f.cfopNota.left(5)});
    }
    // Five characters are kept, so a line of filiaisDoLivro such as "00001 Matriz" filters by
    // "00001". The entry "Todas" has to arrive here as an empty string, or it would be compared as
    // a branch code.
    if (!f.filial.isEmpty()) {
        l << QStringLiteral("and codigofilial=:filial");
        p.push_back({QStringLiteral("filial"), f.filial.left(5)});
    }
    if (!f.nf.isEmpty()) {
        l << QStringLiteral("and nf = :nf");
        p.push_back({QStringLiteral("nf"), f.nf});
    }
    if (!f.fornecedor.isEmpty()) {
        l << QStringLiteral(" and fornecedor=:fornecedor");
        p.push_back({QStringLiteral("fornecedor"), f.fornecedor});
    }
    // These clauses hold literals and need no parameter; Todas adds nothing. A row whose nf is
    // NULL meets neither clause, since a SQL comparison with NULL is not true.
    if (f.tipoNF == FiltroLivro::TipoNF::ComNota)
        l << QStringLiteral("and nf <> ''");
    else if (f.tipoNF == FiltroLivro::TipoNF::SemNota)
        l << QStringLiteral("and nf = ''");
}

// A column name cannot be bound, so it is picked from two fixed names and placed in the text by
// both queries.
QString colunaData(const FiltroLivro& f)
{
    return f.porEmissao ? QStringLiteral("dataemissao") : QStringLiteral("data");
}

} // namespace

ConsultaLivro consultaLista(const FiltroLivro& f)
{
    QStringList l;
    Params p = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    l << sqlTotaisEntradasNF;
    // Both ends of the period are included, as they are with the between used in consultaTotais.
    l << QStringLiteral(" where %1>=:inicio").arg(colunaData(f)) << QStringLiteral(" and %1<=:fim").arg(colunaData(f));
    condicoes(f, l, p);
    // This filter stands here and not in condicoes because the totals do not use it. Two
    // characters are kept, so "55 - NF_e Nota Fiscal Eletronica" filters by "55".
    if (!f.modelo.isEmpty()) {
        l << QStringLiteral(" and modelonf = :modelo");
        p.push_back({QStringLiteral("modelo"), f.modelo.left(2)});
    }
    // Grouping has to follow the last condition and precede the order by. With agrupadoCfop,
    // entries that share an entry CFOP fall into one row.
    l << (f.agrupadoCfop ? QStringLiteral(" group by cfopentrada ") : QStringLiteral(" group by numero "));
    l << QStringLiteral(" order by data,cfopentrada ");
    // The line break also separates the pieces: several begin with "and" and no space, and would
    // otherwise run into the text before them.
    return {l.join(QLatin1Char('\n')), p};
}

ConsultaLivro consultaTotais(const FiltroLivro& f)
{
    QStringList l;
    Params p = {{QStringLiteral("inicio"), f.inicio}, {QStringLiteral("fim"), f.fim}};
    l << sqlSomaEntradasNF;
    // The posted condition is part of the fixed where clause, so no choice in the filter can bring
    // unposted entries into the totals.
    l << QStringLiteral("where %1 between :inicio and :fim and lancada='X'").arg(colunaData(f));
    condicoes(f, l, p);
    return {l.join(QLatin1Char('\n')), p};
}

DataSet listaLivro(Connection& c, const FiltroLivro& f)
{
    const ConsultaLivro q = consultaLista(f);
    return c.select(q.sql, q.params);
}

TotaisLivro totaisLivro(Connection& c, const FiltroLivro& f)
{
    const ConsultaLivro q = consultaTotais(f);
    const DataSet d = c.select(q.sql, q.params);
    // Values are found by the column name of the result, which is the text of the expression
    // itself. The names below must therefore match sqlSomaEntradasNF; an alias added there needs
    // the same change here.
    auto v = [&](const char* col) { return d.field(0, QLatin1String(col)).asCurrency(); };
    TotaisLivro t;
    t.produtos = v("sum(valorprodutos)");
    t.notas = v("sum(valornota)");
    t.base = v("sum(BaseIcms)");
    t.icms = v("sum(icms)");
    t.ipi = v("sum(ipi)");
    t.frete = v("sum(frete)");
    t.icmsSubst = v("sum(icmssubst)");
    t.despesas = v("sum(despesas)");
    t.descontos = v("sum(descontos)");
    t.seguro = v("sum(valorseguro)");
    return t;
}

QString quantidadeNFs(int linhas)
{
    // Pads with zeros to at least five digits: 42 gives "Qtd. NFs: 00042", while 123456 is shown
    // whole.
    return QStringLiteral("Qtd. NFs: ") + QStringLiteral("%1").arg(linhas, 5, 10, QLatin1Char('0'));
}

QStringList filiaisDoLivro(Connection& c, const QString& operador, const QString& filial)
{
    // upper() makes the comparison ignore case. An operator not found in senhas gives a count of 0
    // and so sees just the branch passed in filial.
    const bool todas = c.scalar(QStringLiteral("select count(*) from senhas where operador=:o and "
                                               "upper(filialacesso)='TODAS'"),
                                {{QStringLiteral("o"), operador}})
                           .toInt() > 0;
    const DataSet d = todas ? c.select(QStringLiteral("select * from filiais order by codigofilial"))
                            : c.select(QStringLiteral("select * from filiais where codigofilial=:f order by "
                                                      "codigofilial"),
                                       {{QStringLiteral("f"), filial}});
    QStringList r;
    // "Todas" is offered only to operators with access to every branch. For the others the list
    // holds at most their own branch, and is empty when that code is not in filiais.
    if (todas)
        r << QStringLiteral("Todas");
    // The code comes first in each line because condicoes takes the filter value from the start of
    // the text.
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.field(i, QStringLiteral("CodigoFilial")).asString() + QLatin1Char(' ') +
                 d.field(i, QStringLiteral("descricao")).asString();
    return r;
}

// The texts double as data: consultaLista and gravarDadosContabeis keep the first two characters,
// so "2D-Cupom Fiscal emitido por ECF-IF" is handled as "2D". A new line must start with its
// two-character code.
QStringList modelosDocumento()
{
    return {
        QStringLiteral("01-Nota Fiscal, modelos 1 e 1-A  - "),
        QStringLiteral("02-Nota Fiscal de Venda a Consumidor, modelo 2"),
        QStringLiteral("04-Nota Fiscal de Produtor, modelo 4"),
        QStringLiteral("06-Nota Fiscal/Conta de Energia Elétrica, modelo 6"),
        QStringLiteral("07-Nota Fiscal de Serviço de Transporte, modelo 7"),
        QStringLiteral("08-Conhecimento de Transporte Rodoviário de Cargas, modelo 8 – Prestador do Serviço"),
        QStringLiteral("09-Conhecimento de Transporte Aquaviário de Cargas, modelo 9 – Prestador do Serviço"),
        QStringLiteral("10-Conhecimento Aéreo, modelo 10 – Prestador do Serviço"),
        QStringLiteral("11-Conhecimento de Transporte Ferroviário de Cargas, modelo 11 – Prestador do Serviço"),
        QStringLiteral("13-Bilhete de Passagem Rodoviário, modelo 13"),
        QStringLiteral("14-Bilhete de Passagem Aquaviário, modelo 14"),
        QStringLiteral("15-Bilhete de Passagem e Nota de Bagagem, modelo 15"),
        QStringLiteral("16-Bilhete de Passagem Ferroviário, modelo 16"),
        QStringLiteral("17-Despacho de Transporte, modelo 17"),
        QStringLiteral("18-Resumo Movimento Diário, modelo 18"),
        QStringLiteral("20-Ordem de Coleta de Carga, modelo 20"),
        QStringLiteral("21-Nota Fiscal de Serviço de Comunicação, modelo 21 - Na prestação do serviço"),
        QStringLiteral("22-Nota Fiscal de Serviço de Telecomunicações, modelo 22 – Na prestação do serviço"),
        QStringLiteral("23-GNRE – Guia Nacional de Recolhimento de Tributos Estaduais, modelo 23"),
        QStringLiteral("24-Autorização de Carregamento e Transporte, modelo 24"),
        QStringLiteral("26-Manifesto de Carga, modelo 25"),
        QStringLiteral("26-Conhecimento de Transporte Multimodal de Cargas, modelo 26 – Prestador do Serviço"),
        QStringLiteral("2B-Cupom Fiscal emitido por ECF-MR"),
        QStringLiteral("2C-Cupom Fiscal emitido por ECF-PDV"),
        QStringLiteral("2D-Cupom Fiscal emitido por ECF-IF"),
        QStringLiteral("55 - NF_e Nota Fiscal Eletronica"),
    };
}

// gravarDadosContabeis stores the first two characters, so "02 - Documento cancelado" is saved as
// "02". Rewording the rest of a line does not affect stored data.
QStringList situacoesDocumento()
{
    return {
        QStringLiteral("00 - Documento Regular"),
        QStringLiteral("01 - Escrituração extemporânea de doc. regular"),
        QStringLiteral("02 - Documento cancelado"),
        QStringLiteral("03 - Escrituração extemporânea de doc. cancelado"),
        QStringLiteral("04 - NF-e ou CT-e denegado"),
        QStringLiteral("05 - NF-e ou CT-e numeração inutilizada"),
        QStringLiteral("06 - Documento fiscal complementar"),
        QStringLiteral("07 - Escrituração extemporânea de doc. complementar"),
        QStringLiteral("08 - Doc. Fiscal emitido com base em Regime Especial ou Norma específica"),
    };
}

bool gravarDadosContabeis(Connection& c, qint64 numero, const DadosContabeis& d)
{
    bool achou = false;
    db::emTransacao(c, [&] {
        // The answer comes from this count and not from the number of rows updated, so saving
        // unchanged values still returns true. "for update" asks for a lock on the header until
        // the transaction ends, which keeps it from changing between the check and the updates.
        achou = c.scalar(QStringLiteral("select count(*) from moventradas where numero=:n for update"),
                         {{QStringLiteral("n"), numero}})
                    .toInt() > 0;
        // Leaves only the lambda: nothing is written, and the function goes on to return false.
        if (!achou)
            return;
        // Model, situation and the export flag are cut to their codes here, but operacao and
        // cfopEntrada are written as received, so the caller must pass them already in their
        // stored form.
        c.exec(QStringLiteral("update moventradas set operacao=:op, cfopentrada=:ce, dataEntrada=:de, "
                              "dataemissao=:em, modelonf=:mo, situacaonf=:si, exportarfiscal=:ex where numero=:n"),
               {{QStringLiteral("op"), d.operacao},
                {QStringLiteral("ce"), d.cfopEntrada},
                {QStringLiteral("de"), d.dataEntrada},
                {QStringLiteral("em"), d.emissao},
                {QStringLiteral("mo"), d.modelo.left(2)},
                {QStringLiteral("si"), d.situacao.left(2)},
                {QStringLiteral("ex"), d.exportar.left(1)},
                {QStringLiteral("n"), numero}});
        // The items repeat the header's two CFOP fields, so both are updated in the same
        // transaction; the dates, model and situation are written to the header alone.
        c.exec(
            QStringLiteral("update entradas set operacao=:op, cfopentrada=:ce where numero=:n"),
            {{QStringLiteral("op"), d.operacao}, {QStringLiteral("ce"), d.cfopEntrada}, {QStringLiteral("n"), numero}});
    });
    return achou;
}

bool reabrirEntrada(Connection& c, qint64 numero)
{
    bool reaberta = false;
    db::emTransacao(c, [&] {
        // The condition on lancada does the check and the change in one statement. The first call
        // changes one row and gets true; a second finds lancada already empty, changes none and
        // gets false.
        reaberta = c.exec(QStringLiteral("update moventradas set lancada='', transferencia=9999999 where numero=:n "
                                         "and lancada='X'"),
                          {{QStringLiteral("n"), numero}}) == 1;
        // The items are opened only after the header was claimed, so a refused call leaves them
        // untouched.
        if (reaberta)
            c.exec(QStringLiteral("update entradas set lancada='' where numero=:n"), {{QStringLiteral("n"), numero}});
    });
    return reaberta;
}

} // namespace notas
