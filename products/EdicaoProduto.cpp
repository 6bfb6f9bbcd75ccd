/*
 * Turns the edited column map and the values of the loaded row into one transaction of SQL
 * statements. What depends only on the input (new code, price change, table name) is settled
 * before the transaction starts. The product row is written first, because its row count decides
 * whether the save goes on. Rows keyed by the old code follow, and picture and grade rows are
 * looked up last, under the new code. The two column lists choose which map entries reach the
 * product and branch statements and in which order they are assigned.
 */
#include "products/EdicaoProduto.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "products/GradeDados.h"
#include "platform/db/Retentativa.h"

namespace edicao {

namespace {

// The names are plain ASCII, so fromLatin1 converts them exactly; they serve as column names, map
// keys and bind names alike.
QStringList lista(std::initializer_list<const char*> nomes)
{
    QStringList l;
    for (const char* n : nomes)
        l << QString::fromLatin1(n);
    return l;
}

// Reads an amount whether the map holds a Currency or text. A stored Currency is returned as it
// is, without a detour through text. A column absent from the map arrives as an invalid QVariant
// and goes through the text branch as an empty string.
Currency valorDe(const QVariantMap& m, const QString& col)
{
    const QVariant v = m.value(col);
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromString(v.toString());
}

// The audit rows of a save share table, action, code and description and differ in the remark
// alone. Code and description are the old ones, so after a code change the rows are still filed
// under the code the product had before.
void auditar(Connection& c, const Antigo& a, const QString& observacao)
{
    acesso::RegistroAuditoria r;
    r.tabela = QStringLiteral("Produtos");
    r.acao = QStringLiteral("Alteração de Cadastro");
    r.documento = 0;
    r.codigoproduto = a.codigo;
    r.local = a.descricao;
    r.observacao = observacao;
    acesso::registrarAuditoria(c, r);
}

} // namespace

// The order is part of the behaviour: codigo must stay ahead of precovenda, because gravar adds
// the ultpreco assignment when it reaches codigo and that assignment has to read the price before
// it is replaced. A name listed here must exist as a column of the product table, since it goes
// into the statement unchanged.
const QStringList& colunasEdicao()
{
    static const QStringList l = lista({"codigobarras",
                                        "codigo",
                                        "descricao",
                                        "unidade",
                                        "embalagem",
                                        "unidembalagem",
                                        "pesoliquido",
                                        "pesobruto",
                                        "icms",
                                        "grupo",
                                        "subgrupo",
                                        "fabricante",
                                        "tipocomissao",
                                        "custo",
                                        "margemlucro",
                                        "precovenda",
                                        "estminimo",
                                        "localestoque",
                                        "situacao",
                                        "aceitadesconto",
                                        "descontomaximo",
                                        "tributacao",
                                        "codigovinculado",
                                        "classe",
                                        "diasparavencimento",
                                        "margemsemfinanciamento",
                                        "precosemfinanciamento",
                                        "codigofiscal",
                                        "ativacompdesc",
                                        "secao",
                                        "qtdminimadesc",
                                        "parcelamentomax",
                                        "precoatacado",
                                        "grade",
                                        "detalhetecnico",
                                        "origem",
                                        "tipo",
                                        "modalidadeDetBaseCalcICMS",
                                        "percentualRedBaseCalcICMS",
                                        "modalidadedetBaseCalcICMsST",
                                        "ICMsST",
                                        "percentualRedICMsST",
                                        "percentualMargVlrAdICMsST",
                                        "cofins",
                                        "pis",
                                        "despesasacessorias",
                                        "margemlucroliquida",
                                        "volumes",
                                        "ncm",
                                        "nbm",
                                        "ncmespecie",
                                        "capacidadevolML",
                                        "situacaoinventario",
                                        "tributacaoPIS",
                                        "tributacaoCOFINS",
                                        "codigoservico",
                                        "aliquotaISS",
                                        "cfopentrada",
                                        "cfopsaida",
                                        "ipi",
                                        "cstipi",
                                        "aliquotaIPI",
                                        "pcredsn",
                                        "complementodescricao",
                                        "vendainternet",
                                        "cstpisentrada",
                                        "cstcofinsentrada",
                                        "pisentrada",
                                        "cofinsentrada",
                                        "codigosuspensaopis",
                                        "codigosuspensaocofins",
                                        "cprodanp",
                                        "codif",
                                        "cide"});
    return l;
}

// Bar code, sale price, wholesale price and cost are absent because gravar adds them to the branch
// statement itself, the last three under conditions. Listing one of them here would copy it
// without its condition and could assign it twice. Columns such as situacao, estminimo and
// localestoque are not copied, so the branch rows keep their own values.
const QStringList& colunasCopiaFiliais()
{
    static const QStringList l = lista({"codigo",
                                        "descricao",
                                        "unidade",
                                        "embalagem",
                                        "unidembalagem",
                                        "pesoliquido",
                                        "pesobruto",
                                        "icms",
                                        "grupo",
                                        "subgrupo",
                                        "fabricante",
                                        "tipocomissao",
                                        "codigovinculado",
                                        "codigofiscal",
                                        "grade",
                                        "detalhetecnico",
                                        "origem",
                                        "tipo",
                                        "modalidadeDetBaseCalcICMS",
                                        "percentualRedBaseCalcICMS",
                                        "modalidadedetBaseCalcICMsST",
                                        "ICMsST",
                                        "percentualRedICMsST",
                                        "percentualMargVlrAdICMsST",
                                        "cofins",
                                        "pis",
                                        "despesasacessorias",
                                        "margemlucroliquida",
                                        "ncm",
                                        "nbm",
                                        "ncmespecie"});
    return l;
}

// Reads the row the data set currently stands on. With no row it returns an Antigo whose code is
// empty, which gravar takes as nothing to save.
Antigo antigoDe(const DataSet& p)
{
    Antigo a;
    if (p.isEmpty() || p.eof())
        return a;
    a.codigo = p.field(QStringLiteral("codigo")).asString();
    // Kept as a QVariant instead of a number, so that a null can travel to the null-safe
    // comparison in gravar.
    a.codigoinc = p.field(QStringLiteral("codigoinc")).value();
    a.codigofilial = p.field(QStringLiteral("codigofilial")).asString();
    a.descricao = p.field(QStringLiteral("descricao")).asString();
    a.preco = p.field(QStringLiteral("precovenda")).asCurrency();
    a.custo = p.field(QStringLiteral("custo")).asCurrency();
    a.precoatacado = p.field(QStringLiteral("precoatacado")).asCurrency();
    return a;
}

// Compares amounts and not their text, so 12.5 against a stored 12.50 is no change. The answer
// drives the previous-price columns, the price copy to the branches and the price audit row.
bool precoMudou(const Antigo& a, const QVariantMap& n)
{
    return valorDe(n, QStringLiteral("precovenda")) != a.preco;
}
// Matters for the branch copy alone: the product row receives the cost from the map whether it
// changed or not.
bool custoMudou(const Antigo& a, const QVariantMap& n)
{
    return valorDe(n, QStringLiteral("custo")) != a.custo;
}
// Decides the wholesale audit row; the copy of the wholesale price to the branches goes by
// precoMudou instead.
bool atacadoMudou(const Antigo& a, const QVariantMap& n)
{
    return valorDe(n, QStringLiteral("precoatacado")) != a.precoatacado;
}

QString mensagemNaoGravado()
{
    return QStringLiteral("O produto não foi alterado: foi modificado ou excluído em outro terminal. "
                          "Abra-o novamente e refaça a alteração.");
}

// The caller can tell three outcomes apart: gravado true after the commit, gravado false with a
// message when the product update touched no row, and gravado false with an empty message when
// there was no loaded product.
Resultado gravar(Connection& c, const Gravacao& g)
{
    Resultado res;
    const Antigo& a = g.antigo;
    if (a.codigo.isEmpty())
        return res;
    // Works on a copy because the input is const and the unit may be replaced. The later steps
    // must read m and not g.produto, or they would miss that replacement.
    QVariantMap m = g.produto;
    // The situation is compared without regard to case. The unit is set even if the form sent
    // none, and before any statement is built, so the product row and the branch copy both get
    // "FR".
    if (m.value(QStringLiteral("situacao")).toString().compare(QStringLiteral("item geral"), Qt::CaseInsensitive) == 0)
        m[QStringLiteral("unidade")] = QStringLiteral("FR");
    // The map has to carry codigo and descricao. A missing code would read as empty text, differ
    // from the old code and be handled as a code change.
    const QString novo = m.value(QStringLiteral("codigo")).toString();
    const QString descricao = m.value(QStringLiteral("descricao")).toString();
    const bool mudouPreco = precoMudou(a, m);
    const bool mudouCodigo = novo != a.codigo;
    // A table name cannot be a bound parameter, so it goes into the statement as text; it passes
    // through tabelaProdutosValida first.
    const QString tabela = tabelaProdutosValida(g.tabela);

    // The body may run more than once, so the assignment and parameter lists are built inside it
    // and start empty each time. The shared res is changed only just before a return.
    return db::repetirSeConflito(c, [&]() -> Resultado {
        Transaction t(c);
        // The product row, by its old code, running number and branch.
        QStringList sets;
        Params p;
        for (const QString& col : colunasEdicao()) {
            // MySQL evaluates the assignments of a single-table update from left to right, so
            // ultpreco must stand before precovenda. With 10.00 stored and 12.00 entered, ultpreco
            // receives 10.00; placed after the price it would receive 12.00. The test comes before
            // the contains check, so the pair does not depend on the map holding codigo.
            if (col == u"codigo" && mudouPreco)
                sets << QStringLiteral("ultpreco = precovenda") << QStringLiteral("dataaltpreco = current_date");
            // A column the form did not send is left out of the statement and keeps its stored
            // value, instead of being overwritten with null.
            if (!m.contains(col))
                continue;
            // Both %1 markers take the same name, so column custo is assigned from the parameter
            // :custo.
            sets << QStringLiteral("`%1` = :%1").arg(col);
            p.push_back({col, m.value(col)});
        }
        // The old key values need bind names of their own, since :codigo already carries the new
        // code in the same statement.
        p.push_back({QStringLiteral("velho"), a.codigo});
        p.push_back({QStringLiteral("velhoinc"), a.codigoinc});
        p.push_back({QStringLiteral("velhafilial"), a.codigofilial});
        // The comparison of codigoinc is null-safe: with a plain equals sign a null running number
        // would match nothing, not even another null.
        const qint64 linhas =
            c.exec(QStringLiteral("update %1 set %2 where codigo = :velho and codigoinc <=> :velhoinc "
                                  "and codigofilial = :velhafilial")
                       .arg(tabela, sets.join(QStringLiteral(", "))),
                   p);
        // Tested before any other table is touched. Returning here leaves the transaction
        // uncommitted and skips the service, branch, picture, audit and grade steps.
        if (linhas == 0) {
            res.mensagem = mensagemNaoGravado();
            return res; // rolled back
        }

        // The service row keeps step with the product (and follows its code).
        c.exec(
            QStringLiteral("update servicos set descricao = :d, ativo = :a, valor = :v, iss = :iss, tributacao = :t, "
                           "codigoservico = :novo where codigoservico = :velho and codigofilial = :f"),
            {{QStringLiteral("d"), descricao},
             {QStringLiteral("a"),
              m.value(QStringLiteral("situacao")).toString() == u"Inativo" ? QStringLiteral("N") : QStringLiteral("S")},
             {QStringLiteral("v"), g.precoTexto},
             {QStringLiteral("iss"), m.value(QStringLiteral("icms"))},
             {QStringLiteral("t"), m.value(QStringLiteral("tributacao"))},
             {QStringLiteral("novo"), novo},
             {QStringLiteral("velho"), a.codigo},
             {QStringLiteral("f"), a.codigofilial}});

        // Every branch row of the product, when the head office keeps the branches' registers.
        if (g.copiarFiliais) {
            // The bar code is assigned without a condition, so the set clause is never empty, even
            // if no other column qualifies.
            QStringList bs = {QStringLiteral("codigobarras = :codigobarras")};
            Params bp = {{QStringLiteral("codigobarras"), m.value(QStringLiteral("codigobarras"))}};
            // Needs both a changed price and the user's Yes. As in the product row, ultpreco is
            // assigned before precovenda, so each branch keeps its own previous price: a branch at
            // 9.50 that receives 12.00 ends with ultpreco 9.50. The wholesale price travels with
            // the sale price.
            if (mudouPreco && g.filiaisPreco) {
                bs << QStringLiteral("ultpreco = precovenda") << QStringLiteral("dataaltpreco = current_date")
                   << QStringLiteral("precoatacado = :precoatacado") << QStringLiteral("precovenda = :precovenda");
                bp.push_back({QStringLiteral("precoatacado"), m.value(QStringLiteral("precoatacado"))});
                bp.push_back({QStringLiteral("precovenda"), m.value(QStringLiteral("precovenda"))});
            }
            // The cost has its own change test and its own answer, so it can be copied without the
            // price and the other way round.
            if (custoMudou(a, m) && g.filiaisCusto) {
                bs << QStringLiteral("custo = :custo");
                bp.push_back({QStringLiteral("custo"), m.value(QStringLiteral("custo"))});
            }
            // The list includes codigo, so this copy also carries a new code to the branch rows.
            for (const QString& col : colunasCopiaFiliais()) {
                if (!m.contains(col))
                    continue;
                bs << QStringLiteral("`%1` = :%1").arg(col);
                bp.push_back({col, m.value(col)});
            }
            bp.push_back({QStringLiteral("velho"), a.codigo});
            // There is no branch condition: each row of produtosfilial with the old code is
            // changed. The row count is ignored, so a product without branch rows does not stop
            // the save.
            c.exec(
                QStringLiteral("update produtosfilial set %1 where codigo = :velho").arg(bs.join(QStringLiteral(", "))),
                bp);
        }

        // Compositions follow the code (all branches).
        c.exec(QStringLiteral("update produtoscomposicao set codigo = :novo where codigo = :velho"),
               {{QStringLiteral("novo"), novo}, {QStringLiteral("velho"), a.codigo}});
        if (mudouCodigo) {
            // Grade rows and pictures of the renamed rows go with them.
            const QString onde = g.copiarFiliais ? QString() : QStringLiteral(" and codigofilial = :f");
            // Both statements share these parameters. The branch is bound only when the text in
            // onde uses :f, so placeholders and parameters stay matched. When the branch rows were
            // renamed as well, grade rows and pictures follow in all branches; otherwise only
            // those of the product's own branch do.
            Params rp = {{QStringLiteral("novo"), novo}, {QStringLiteral("velho"), a.codigo}};
            if (!g.copiarFiliais)
                rp.push_back({QStringLiteral("f"), a.codigofilial});
            c.exec(QStringLiteral("update produtosgrade set codigo = :novo where codigo = :velho") + onde, rp);
            c.exec(QStringLiteral("update produtosimagens set codigoprod = :novo where codigoprod = :velho") + onde,
                   rp);
        }

        // An empty picture means none was chosen, and the stored one stays. This step must follow
        // the code change above, because it searches by the new code and would otherwise miss
        // pictures still filed under the old one.
        if (!g.imagem.isEmpty()) {
            DataSet img = c.select(QStringLiteral("select inc from produtosimagens where codigoprod = :c"),
                                   {{QStringLiteral("c"), novo}});
            // Exactly one picture, whatever its branch, is replaced in place by its inc. With none
            // or several there is no single row to replace, so a new row is added under the
            // session's branch.
            if (img.recordCount() == 1) {
                c.exec(QStringLiteral("update produtosimagens set imagem = :i, imagemthumb = :t where inc = :inc"),
                       {{QStringLiteral("i"), g.imagem},
                        {QStringLiteral("t"), g.imagemThumb},
                        {QStringLiteral("inc"), img.field(QStringLiteral("inc")).asInteger()}});
            } else {
                c.exec(
                    QStringLiteral("insert into produtosimagens (codigofilial, codigoprod, imagem, imagemthumb) values "
                                   "(:f, :c, :i, :t)"),
                    {{QStringLiteral("f"), g.filialSessao},
                     {QStringLiteral("c"), novo},
                     {QStringLiteral("i"), g.imagem},
                     {QStringLiteral("t"), g.imagemThumb}});
            }
        }

        // Audit rows.
        if (mudouPreco)
            auditar(c, a,
                    QStringLiteral("Preço anterior:") + a.preco.format(u"##0.00") + QStringLiteral(" Preço novo:") +
                        g.precoTexto);
        // Looks at the new values alone, so the row is written on each save that leaves cost or
        // margin at zero, even if it was zero before.
        if (valorDe(m, QStringLiteral("custo")).isZero() || valorDe(m, QStringLiteral("margemlucro")).isZero())
            auditar(c, a, QStringLiteral("custo ou margem 0.00  "));
        if (atacadoMudou(a, m))
            auditar(c, a,
                    QStringLiteral("Preço de atacado anterior:") + a.precoatacado.toString(2) +
                        QStringLiteral(" Preço de atacado novo:") +
                        valorDe(m, QStringLiteral("precoatacado")).toString(2));

        // Grade rows of a newly chosen model.
        const QString modelo = m.value(QStringLiteral("grade")).toString();
        // A value of grade that temModelo does not accept as a model creates no rows.
        if (grade::temModelo(modelo)) {
            // An invalid scalar means no row was found. The search uses the new code because
            // existing grade rows were already moved to it: a product renamed from 100 to 200 with
            // the same model finds its rows under 200, and nothing is created twice.
            const bool tem =
                c.scalar(QStringLiteral("select 1 from produtosgrade where codigo = :c and codigofilial = :f "
                                        "and descricaograde = :m limit 1"),
                         {{QStringLiteral("c"), novo},
                          {QStringLiteral("f"), a.codigofilial},
                          {QStringLiteral("m"), modelo}})
                    .isValid();
            if (!tem)
                grade::criarGradeDoProduto(c, a.codigofilial, novo, descricao, modelo);
        }
        // The commit comes after the last write, and gravado is set only once it has returned, so
        // a commit that throws is not reported as saved.
        t.commit();
        res.gravado = true;
        return res;
    });
}

} // namespace edicao
