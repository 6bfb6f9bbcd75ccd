/*
 * Translates the product filter of a screen into SQL text and the values bound to it. An ordinary
 * filter adds one condition for each criterion in use, while the special selections replace all of
 * these with their own condition plus the branch. The conditions are gathered in a small builder
 * that joins them with "and"; a header is then put in front and an ordering behind. User values
 * travel as named parameters, and the sort column, which cannot be bound, is taken from a fixed
 * list. Nothing is executed here.
 */
#include "products/FiltroProdutos.h"

#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/SqlHeads.h"

#include <algorithm>

namespace produtos {

const QStringList& situacoesFiltro()
{
    static const QStringList l = {
        QStringLiteral("Todos"),      QStringLiteral("Especial"),    QStringLiteral("Excluído"),
        QStringLiteral("Inativo"),    QStringLiteral("Normal"),      QStringLiteral("Promoção"),
        QStringLiteral("Item Geral"), QStringLiteral("Consignação"), QStringLiteral("Item da Balança")};
    return l;
}

const QStringList& colunasOrdem()
{
    // The inner function runs once, on first use, so the sorting is not repeated on later calls.
    static const QStringList l = [] {
        QStringList c = {QStringLiteral("codigo"),
                         QStringLiteral("codigobarras"),
                         QStringLiteral("descricao"),
                         QStringLiteral("marcado"),
                         QStringLiteral("quantidade"),
                         QStringLiteral("precovenda"),
                         QStringLiteral("custo"),
                         QStringLiteral("situacao"),
                         QStringLiteral("qtdprateleiras"),
                         QStringLiteral("unidade"),
                         QStringLiteral("icms"),
                         QStringLiteral("descontopromocao"),
                         QStringLiteral("descontomaximo"),
                         QStringLiteral("qtdprovisoria"),
                         QStringLiteral("qtdretida"),
                         QStringLiteral("classe"),
                         QStringLiteral("tributacao"),
                         QStringLiteral("deposito"),
                         QStringLiteral("qtdvencidos"),
                         QStringLiteral("qtdaentregar"),
                         QStringLiteral("codigofiscal"),
                         QStringLiteral("ativacompdesc"),
                         QStringLiteral("qtdminimadesc"),
                         QStringLiteral("qtdprevenda"),
                         QStringLiteral("disponivel"),
                         QStringLiteral("precominimo"),
                         QStringLiteral("cstipi"),
                         QStringLiteral("aliquotaIPI"),
                         QStringLiteral("precosemfinanciamento"),
                         QStringLiteral("precoatacado"),
                         QStringLiteral("ipi"),
                         QStringLiteral("embalagem"),
                         QStringLiteral("grade"),
                         QStringLiteral("volumes"),
                         QStringLiteral("tipo"),
                         QStringLiteral("percentualRedBaseCalcICMS"),
                         QStringLiteral("unidembalagem"),
                         QStringLiteral("lote"),
                         QStringLiteral("vencimento"),
                         QStringLiteral("datafabricacao"),
                         QStringLiteral("icmsst"),
                         QStringLiteral("percentualRedICMsST"),
                         QStringLiteral("percentualMargVlrAdICMsST"),
                         QStringLiteral("aceitadesconto"),
                         QStringLiteral("pesoliquido"),
                         QStringLiteral("pesobruto"),
                         QStringLiteral("pcredsn"),
                         QStringLiteral("tributacaopis"),
                         QStringLiteral("pis"),
                         QStringLiteral("tributacaocofins"),
                         QStringLiteral("cofins"),
                         QStringLiteral("modalidadeDetBaseCalcICMS"),
                         QStringLiteral("modalidadeDetBaseCalcICMSst"),
                         QStringLiteral("cprodanp"),
                         QStringLiteral("codif"),
                         QStringLiteral("cide"),
                         QStringLiteral("localestoque")};
        // Sorting ignores case because the names mix cases; a plain comparison would put
        // "aliquotaIPI" and its like out of place among the lower-case names.
        std::sort(c.begin(), c.end(),
                  [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        return c;
    }();
    return l;
}

// A column name cannot be a bound parameter, so the text placed after ORDER BY has to come from
// the list. The match ignores case and outer blanks, and returns the list's own spelling: "
// DESCRICAO " gives "descricao". Empty or unknown names fall back to "descricao". A new sortable
// column must therefore be added to colunasOrdem first.
QString colunaOrdemValida(const QString& coluna)
{
    const QString t = coluna.trimmed();
    for (const QString& c : colunasOrdem()) {
        if (c.compare(t, Qt::CaseInsensitive) == 0)
            return c;
    }
    return QStringLiteral("descricao");
}

bool ehTodos(const QString& texto)
{
    return texto.toLower() == QLatin1String("todos");
}

QString tabelaDoFiltro(const FiltroProdutos& f)
{
    return tabelaProdutosDaFilial(f.filial.left(5));
}

namespace {

// Collects conditions and their parameters separately. The two are linked only by name: a
// condition that mentions :grupo needs a value added as "grupo", without the colon.
class Montador {
public:
    void condicao(const QString& texto) { linhas_ << texto; }
    void valor(const QString& nome, const QVariant& v) { c_.params.push_back({nome, v}); }
    Consulta fim()
    {
        // At least one condition must have been added, otherwise the text would end at " where ".
        // Both users always add the branch condition. The leading blank lets a header ending in a
        // table name be joined directly.
        c_.sql = QStringLiteral(" where ") + linhas_.join(QStringLiteral("\r\n and "));
        return c_;
    }

private:
    QStringList linhas_;
    Consulta c_;
};

} // namespace

namespace {

// The special selections: their own condition and the branch's.
Consulta condicoesEspeciais(const FiltroProdutos& f)
{
    Montador m;
    switch (f.selecao) {
    case Selecao::PrecosAlteradosEntre:
        m.condicao(QStringLiteral("dataaltpreco between :alterado1 and :alterado2"));
        m.valor(QStringLiteral("alterado1"), f.precoAlteradoEntre.first);
        m.valor(QStringLiteral("alterado2"), f.precoAlteradoEntre.second);
        break;
    case Selecao::DescontoAcimaGeral:
        m.condicao(QStringLiteral("descontomaximo > :descontogeral and descontomaximo > 0"));
        m.valor(QStringLiteral("descontogeral"), f.descontoGeral.toString(4));
        break;
    case Selecao::IsentosPisCofins:
        m.condicao(QStringLiteral("tributacaopis in ('04', '06') and codigosuspensaopis = '000'"));
        break;
    // The ordinary filter has no condition of its own here; montarCondicoes handles it before
    // calling this function.
    case Selecao::Filtro:
        break;
    }
    m.condicao(QStringLiteral("codigofilial = :filial"));
    m.valor(QStringLiteral("filial"), f.filial.left(5));
    return m.fim();
}

} // namespace

// Conditions are joined with "and", so each one narrows the result: a stock range of 1 to 10
// together with negative stock finds nothing. The branch and description conditions are added for
// every ordinary filter, whatever else is set.
Consulta montarCondicoes(const FiltroProdutos& f)
{
    if (f.selecao != Selecao::Filtro)
        return condicoesEspeciais(f);
    Montador m;
    // A date given in the filter wins over the clock, which keeps the result repeatable for a
    // chosen day.
    const QDate hoje = f.hoje.isValid() ? f.hoje : relogio::hoje();
    if (!ehTodos(f.situacao)) {
        m.condicao(QStringLiteral("situacao = :situacao"));
        m.valor(QStringLiteral("situacao"), f.situacao);
    }
    if (!ehTodos(f.fabricante)) {
        m.condicao(QStringLiteral("fabricante = :fabricante"));
        m.valor(QStringLiteral("fabricante"), f.fabricante);
    }
    // BETWEEN includes both ends, so 1 to 10 finds 1 and 10 as well. A range given in reverse
    // order finds no rows, as the bounds are not swapped here.
    if (f.quantidadeEntre) {
        m.condicao(QStringLiteral("quantidade between :qtd1 and :qtd2"));
        m.valor(QStringLiteral("qtd1"), f.quantidadeEntre->first);
        m.valor(QStringLiteral("qtd2"), f.quantidadeEntre->second);
    }
    if (f.estoqueNegativo)
        m.condicao(QStringLiteral("quantidade < 0"));
    if (f.retidos)
        m.condicao(QStringLiteral("qtdretida > 0"));
    if (f.vencimentoEntre) {
        m.condicao(QStringLiteral("vencimento between :venc1 and :venc2"));
        m.valor(QStringLiteral("venc1"), f.vencimentoEntre->first);
        m.valor(QStringLiteral("venc2"), f.vencimentoEntre->second);
    }
    if (f.tipoComissao) {
        m.condicao(QStringLiteral("tipocomissao = :tipocomissao"));
        m.valor(QStringLiteral("tipocomissao"), QString(*f.tipoComissao));
    }
    if (!ehTodos(f.fornecedor)) {
        m.condicao(QStringLiteral("fornecedor = :fornecedor"));
        m.valor(QStringLiteral("fornecedor"), f.fornecedor);
    }
    if (!ehTodos(f.grupo)) {
        m.condicao(QStringLiteral("grupo = :grupo"));
        m.valor(QStringLiteral("grupo"), f.grupo);
    }
    if (!ehTodos(f.subgrupo)) {
        m.condicao(QStringLiteral("subgrupo = :subgrupo"));
        m.valor(QStringLiteral("subgrupo"), f.subgrupo);
    }
    // The test is for presence, not for a value above zero, so 0 days still adds the condition.
    // The comparison is strict: with 30, a product last sold 30 days ago is left out and one sold
    // 31 days ago is found.
    if (f.semRotatividadeDias) {
        // Days since the last sale, or since the last receipt for a product never sold; a product with
        // neither date is not selected (the difference is NULL).
        m.condicao(QStringLiteral("(IF(dataultvenda IS NULL, TO_DAYS(:hoje)-TO_DAYS(dataultent), "
                                  "TO_DAYS(:hoje)-TO_DAYS(dataultvenda)) > :diassemvenda)"));
        m.valor(QStringLiteral("diassemvenda"), *f.semRotatividadeDias);
    }
    if (f.novosDias) {
        // The limit itself is excluded: with 7, a registration date exactly seven days before
        // :hoje does not count as new.
        m.condicao(QStringLiteral("datacadastro > DATE_SUB(:hoje, INTERVAL :diasnovos DAY)"));
        m.valor(QStringLiteral("diasnovos"), *f.novosDias);
    }
    if (f.abaixoEstoqueMinimo)
        m.condicao(QStringLiteral("quantidade <= estminimo"));
    if (f.apenasMarcados)
        m.condicao(QStringLiteral("marcado = 'X'"));
    // Both day-based conditions use :hoje, the first of them twice, so its value is added once
    // after them. Adding it in each branch would give the parameter list the same name twice when
    // both are active.
    if (f.semRotatividadeDias || f.novosDias)
        m.valor(QStringLiteral("hoje"), hoje);

    m.condicao(QStringLiteral("codigofilial = :filial"));
    m.valor(QStringLiteral("filial"), f.filial.left(5));
    m.condicao(QStringLiteral("descricao like :descricao"));
    // The wildcard is added at the end only, so the text matches the start of the description:
    // "ARROZ" finds "ARROZ TIPO 1" but not "FARINHA DE ARROZ". An empty text becomes "%", which
    // accepts any description that is not NULL.
    m.valor(QStringLiteral("descricao"), f.descricao + QLatin1Char('%'));
    // Inactive products appear only when "Inativo" is the situation filtered.
    if (f.situacao != QLatin1String("Inativo"))
        m.condicao(QStringLiteral("situacao <> 'Inativo'"));
    return m.fim();
}

// The header must end with the table name and have no WHERE of its own, since the conditions
// follow it directly. Pass comOrdem as false when the header or the caller has no use for an
// ordering.
Consulta montarComCabecalho(const FiltroProdutos& f, const QString& cabecalho, bool comOrdem)
{
    Consulta c = montarCondicoes(f);
    c.sql = cabecalho + c.sql;
    // Price changes are ordered by description whatever column the filter names. The discount and
    // PIS/COFINS selections match neither branch, so their rows come in the order the database
    // returns them.
    if (comOrdem && f.selecao == Selecao::PrecosAlteradosEntre)
        c.sql += QStringLiteral("\r\nORDER BY descricao");
    else if (comOrdem && f.selecao == Selecao::Filtro)
        c.sql += QStringLiteral("\r\nORDER BY ") + colunaOrdemValida(f.ordem);
    return c;
}

// The field list comes first and the branch's table name is appended to it, so the text from
// SelectProdutosCampos has to end where a table name can follow.
Consulta montarListagem(const FiltroProdutos& f)
{
    return montarComCabecalho(f, SelectProdutosCampos() + tabelaDoFiltro(f), true);
}

} // namespace produtos
