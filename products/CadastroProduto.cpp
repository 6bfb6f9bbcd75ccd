/*
 * Proposes a code for a new product, checks the entered fields and writes the product with its
 * image, grid and branch copies. The fields travel as a map keyed by column name, and
 * colunasCadastro decides which of them reach the INSERT. proporCodigo reserves nothing: the final
 * code is settled in registrarUmaVez, which does all its writing in one transaction, and registrar
 * repeats that whole attempt when another workstation gets in the way. registrar calls neither
 * conferir nor conferirCodigoBarras, so the caller has to run them first and pass on the map that
 * conferir may have completed.
 */
#include "products/CadastroProduto.h"

#include <stdexcept>

#include "core/Contadores.h"
#include "core/Helpers.h"
#include "core/Sessao.h"
#include "products/GradeDados.h"
#include "products/TaxRules.h"
#include "platform/db/Retentativa.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace cadastro {

// Each name here serves both as a column of the INSERT and as the name of its bound parameter. The
// columns registrarUmaVez sets itself (codigo, codigofilial, codigovinculado, codigoinc and the
// three dates) must stay out of the list, or the statement would name them twice and the server
// would refuse it.
const QStringList& colunasCadastro()
{
    static const QStringList l = {
        QStringLiteral("codigobarras"),
        QStringLiteral("descricao"),
        QStringLiteral("unidade"),
        QStringLiteral("embalagem"),
        QStringLiteral("unidembalagem"),
        QStringLiteral("pesoliquido"),
        QStringLiteral("pesobruto"),
        QStringLiteral("icms"),
        QStringLiteral("grupo"),
        QStringLiteral("subgrupo"),
        QStringLiteral("fabricante"),
        QStringLiteral("tipocomissao"),
        QStringLiteral("custo"),
        QStringLiteral("margemlucro"),
        QStringLiteral("precovenda"),
        QStringLiteral("estminimo"),
        QStringLiteral("localestoque"),
        QStringLiteral("situacao"),
        QStringLiteral("aceitadesconto"),
        QStringLiteral("descontomaximo"),
        QStringLiteral("customedio"),
        QStringLiteral("tributacao"),
        QStringLiteral("classe"),
        QStringLiteral("secao"),
        QStringLiteral("diasparavencimento"),
        QStringLiteral("margemsemfinanciamento"),
        QStringLiteral("precosemfinanciamento"),
        QStringLiteral("codigofiscal"),
        QStringLiteral("ativacompdesc"),
        QStringLiteral("qtdminimadesc"),
        QStringLiteral("parcelamentomax"),
        QStringLiteral("precoatacado"),
        QStringLiteral("grade"),
        QStringLiteral("detalhetecnico"),
        QStringLiteral("origem"),
        QStringLiteral("tipo"),
        QStringLiteral("modalidadeDetBaseCalcICMS"),
        QStringLiteral("percentualRedBaseCalcICMS"),
        QStringLiteral("modalidadedetBaseCalcICMsST"),
        QStringLiteral("ICMsST"),
        QStringLiteral("percentualRedICMsST"),
        QStringLiteral("percentualMargVlrAdICMsST"),
        QStringLiteral("cofins"),
        QStringLiteral("pis"),
        QStringLiteral("despesasacessorias"),
        QStringLiteral("margemlucroliquida"),
        QStringLiteral("volumes"),
        QStringLiteral("ncm"),
        QStringLiteral("nbm"),
        QStringLiteral("ncmespecie"),
        QStringLiteral("capacidadevolML"),
        QStringLiteral("situacaoinventario"),
        QStringLiteral("tributacaoPIS"),
        QStringLiteral("tributacaoCOFINS"),
        QStringLiteral("codigoservico"),
        QStringLiteral("aliquotaISS"),
        QStringLiteral("cfopentrada"),
        QStringLiteral("cfopsaida"),
        QStringLiteral("ipi"),
        QStringLiteral("cstipi"),
        QStringLiteral("aliquotaIPI"),
        QStringLiteral("pcredsn"),
        QStringLiteral("complementodescricao"),
        QStringLiteral("vendainternet"),
        QStringLiteral("cstpisentrada"),
        QStringLiteral("cstcofinsentrada"),
        QStringLiteral("pisentrada"),
        QStringLiteral("cofinsentrada"),
        QStringLiteral("codigosuspensaopis"),
        QStringLiteral("codigosuspensaocofins"),
        QStringLiteral("cprodanp"),
        QStringLiteral("codif"),
        QStringLiteral("cide"),
    };
    return l;
}

namespace {

// A column missing from the map reads as empty text, so the checks treat missing and empty alike.
QString texto(const QVariantMap& m, const char* col)
{
    return m.value(QString::fromLatin1(col)).toString();
}

// A value already held as Currency is taken as it is; anything else goes through its text form.
Currency valor(const QVariantMap& m, const char* col)
{
    const QVariant v = m.value(QString::fromLatin1(col));
    if (v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    return Currency::fromString(v.toString());
}

} // namespace

// Whole numbers go up by one and lose leading zeros: "00012" gives "13". Text that only
// TextoParaValor can read as a number keeps its decimals, and text that makes it throw starts
// again at "1".
QString codigoSeguinte(const QString& codigo)
{
    bool ok = false;
    const qlonglong n = codigo.trimmed().toLongLong(&ok);
    if (ok)
        return QString::number(n + 1);
    try {
        const double v = TextoParaValor(codigo) + 1;
        // Below 1e15 a double holds whole numbers exactly, so the conversion to an integer loses
        // nothing. Other results are written with four decimals and stripped: 13.5 becomes
        // "13.5000", then "13.5".
        if (v == std::floor(v) && std::abs(v) < 1e15)
            return QString::number(qlonglong(v));
        return QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    } catch (const std::exception&) {
        return QStringLiteral("1");
    }
}

// The latest product is the one with the highest codigoinc, not the highest code, since a code may
// be typed by hand and need not follow any order. For a branch without products the code is "1"
// and the other fields keep their defaults.
Proposta proporCodigo(Connection& c, const QString& tabela, const QString& codigofilial)
{
    Proposta p;
    DataSet ds = c.select(QStringLiteral("select codigo, descricao, codigoinc from %1 where codigofilial = :f "
                                         "order by codigoinc desc limit 1")
                              .arg(tabelaProdutosValida(tabela)),
                          {{QStringLiteral("f"), codigofilial}});
    if (ds.isEmpty()) {
        p.codigo = QStringLiteral("1");
        return p;
    }
    const QString ultimo = ds.field(QStringLiteral("codigo")).asString();
    p.ultimoTexto = QStringLiteral("'Último produto cadastrado: ") + ultimo + QStringLiteral(" -  ") +
                    ds.field(QStringLiteral("descricao")).asString() + QLatin1Char('\'');
    p.codigo = codigoSeguinte(ultimo);
    // Part of the proposal only: the number stored with the row comes from proximoCodigoInc at the
    // moment of writing.
    p.codigoinc = ds.field(QStringLiteral("codigoinc")).asInteger() + 1;
    return p;
}

// The query selects the constant 1, which cannot be null, so a valid result means that a row
// exists. The table name cannot be a bound parameter, so it goes through tabelaProdutosValida; the
// other lookups here do the same.
bool codigoNaFilial(Connection& c, const QString& tabela, const QString& codigo, const QString& codigofilial)
{
    return c
        .scalar(QStringLiteral("select 1 from %1 where codigo = :c and codigofilial = :f limit 1")
                    .arg(tabelaProdutosValida(tabela)),
                {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), codigofilial}})
        .isValid();
}

// A blank management database name means there is none to consult, and a name equal to the
// connected one needs no second lookup. Blanks around the names are ignored, but case is not.
bool usaBancoGestao(const QString& bancoConectado, const QString& bancoGestao)
{
    return !bancoGestao.trimmed().isEmpty() && bancoGestao.trimmed() != bancoConectado.trimmed();
}

DataSet produtoNaGestao(Connection& c, const QString& bancoGestao, const QString& tabela, const QString& codigo,
                        const QString& codigofilial)
{
    // A database name cannot be bound either, so it must match this pattern before it enters the
    // statement. 64 characters is the longest name MySQL accepts; a name with a hyphen, a dot or a
    // backtick is refused with an exception before any query runs.
    static const QRegularExpression nome(QStringLiteral("^[A-Za-z0-9_$]{1,64}$"));
    const QString banco = bancoGestao.trimmed();
    if (!nome.match(banco).hasMatch())
        throw std::invalid_argument(
            QStringLiteral("Nome do banco de dados do sistema de gestão inválido: %1").arg(banco).toStdString());
    return c.select(QStringLiteral("select * from `%1`.%2 where codigo = :c and codigofilial = :f limit 1")
                        .arg(banco, tabelaProdutosValida(tabela)),
                    {{QStringLiteral("c"), codigo}, {QStringLiteral("f"), codigofilial}});
}

// Unlike codigoNaFilial this ignores the branch: a code used in one branch counts as taken for the
// whole table.
bool codigoNaTabela(Connection& c, const QString& tabela, const QString& codigo)
{
    return c
        .scalar(QStringLiteral("select 1 from %1 where codigo = :c limit 1").arg(tabelaProdutosValida(tabela)),
                {{QStringLiteral("c"), codigo}})
        .isValid();
}

// An empty result means the barcode can be used. The lookup covers every branch in the table and
// does not filter by situation, so an inactive product also blocks its barcode, and the message
// shows that situation.
QString conferirCodigoBarras(Connection& c, const QString& tabela, const QString& codigobarras)
{
    if (codigobarras == u"8982")
        return QStringLiteral("Código reservado ao uso interno !");
    // Products without a barcode are allowed, so an empty one must not be looked up: it would
    // match another product that has none.
    if (codigobarras.isEmpty())
        return {};
    DataSet ds = c.select(QStringLiteral("select codigo, descricao, situacao from %1 where codigobarras = :b limit 1")
                              .arg(tabelaProdutosValida(tabela)),
                          {{QStringLiteral("b"), codigobarras}});
    if (ds.isEmpty())
        return {};
    return QStringLiteral("Código de barras já cadastrado!\r\n\r\nCódigo: ") +
           ds.field(QStringLiteral("codigo")).asString() + QStringLiteral("\r\nDescricão: ") +
           ds.field(QStringLiteral("descricao")).asString() + QStringLiteral("\r\nSituação:") +
           ds.field(QStringLiteral("situacao")).asString();
}

// Stops at the first failed check and returns its message with the field concerned; a default
// Recusa means that all checks passed. The map is not const because the packaging quantity may be
// filled in on the way.
Recusa conferir(QVariantMap& m, const Parametros& p)
{
    if (texto(m, "descricao").trimmed().isEmpty())
        return {QStringLiteral("Descrição precisa ser preenchida !"), u'C', QStringLiteral("descricao")};
    if (texto(m, "codigo").trimmed().isEmpty())
        return {QStringLiteral("Código não pode ser vazio !"), u'C', QStringLiteral("codigo")};
    if (p.emitirNFe && texto(m, "ncm").trimmed().isEmpty())
        return {QStringLiteral("Para emitir notas fiscais eletrônicas o código NCM é obrigatório !"), u'C',
                QStringLiteral("ncm")};
    // toInt gives 0 for a missing, empty or non-numeric value too, so all of these become 1. This
    // corrects the map rather than refusing it, and the correction is lost if the caller registers
    // a different copy.
    if (m.value(QStringLiteral("embalagem")).toInt() == 0)
        m[QStringLiteral("embalagem")] = 1;
    if (texto(m, "grupo").isEmpty())
        return {QStringLiteral("Grupo não pode ser vazio !"), u'C', QStringLiteral("grupo")};
    if (texto(m, "subgrupo").isEmpty())
        return {QStringLiteral("Sub-Grupo não pode ser vazio! "), u'C', QStringLiteral("subgrupo")};
    // Applies only when the configuration asks for it. One zero among the two is enough to refuse,
    // and the field returned is custo even if it is the price that is zero.
    if (p.exigeCustoPreco && (valor(m, "custo").isZero() || valor(m, "precovenda").isZero()))
        return {
            QStringLiteral("Conforme configuração, o produto não pode ser cadastrado sem custo e preço de venda ! "),
            u'C', QStringLiteral("custo")};
    // The values go in by position: four CSTs, four rates, two suspension codes, with the entry
    // value before the output value in each CST and rate pair. Swapping two texts or two rates
    // would still compile and would check the wrong tax.
    tributos::PisCofins pc{texto(m, "cstpisentrada"),        texto(m, "tributacaoPIS"), texto(m, "cstcofinsentrada"),
                           texto(m, "tributacaoCOFINS"),     valor(m, "pisentrada"),    valor(m, "pis"),
                           valor(m, "cofinsentrada"),        valor(m, "cofins"),        texto(m, "codigosuspensaopis"),
                           texto(m, "codigosuspensaocofins")};
    const QString msg = tributos::conferirPisCofins(p.tipoEmpresa, pc);
    // The field returned is pis for any refusal of this check, including one about COFINS.
    if (!msg.isEmpty())
        return {msg, u'E', QStringLiteral("pis")};
    return {};
}

// Looks in the connected database only. A table that does not exist there gives an empty list, not
// an error.
QStringList colunasDaTabela(Connection& c, const QString& tabela)
{
    DataSet ds = c.select(QStringLiteral("select column_name as n from information_schema.columns where "
                                         "table_schema = database() and table_name = :t order by ordinal_position"),
                          {{QStringLiteral("t"), tabelaProdutosValida(tabela)}});
    QStringList out;
    for (int i = 0; i < ds.recordCount(); ++i)
        out << ds.field(i, QStringLiteral("n")).asString();
    return out;
}

// Copies one product row into produtosfilial with an INSERT ... SELECT over the columns both
// tables have, so a column added to both is copied with no change here. It does not look for an
// existing row in the target branch; registrarUmaVez checks that before calling. With zerar the
// copy starts without the stock, order and sales history of the source row.
void copiarParaFilial(Connection& c, const QString& tabelaOrigem, const QString& codigo, const QString& filialOrigem,
                      const QString& filialDestino, bool zerar)
{
    static const QStringList zeros = [] {
        QStringList z = {
            QStringLiteral("quantidade"), QStringLiteral("qtdprateleiras"), QStringLiteral("qtdanterior"),
            QStringLiteral("qtdultent"),  QStringLiteral("qtdprovisoria"),  QStringLiteral("descprovisorio"),
            QStringLiteral("pedidoand"),  QStringLiteral("qtdultpedido"),   QStringLiteral("custototal")};
        // Adds three columns per month, "01qtd", "01custos", "01vendas" up to "12vendas": 36 names
        // on top of the nine above.
        for (int mes = 1; mes <= 12; ++mes)
            for (const char* s : {"qtd", "custos", "vendas"})
                z << QStringLiteral("%1%2").arg(mes, 2, 10, QLatin1Char('0')).arg(QLatin1String(s));
        return z;
    }();
    // Dates are cleared to null, since 0 is not a date.
    static const QStringList nulos = {QStringLiteral("dataultent"), QStringLiteral("dataultpedido"),
                                      QStringLiteral("dataultvenda"), QStringLiteral("dataaltpreco")};
    const QStringList destino = colunasDaTabela(c, QStringLiteral("produtosfilial"));
    const QStringList origem = colunasDaTabela(c, tabelaOrigem);
    QStringList cols, exprs;
    // cols and exprs grow in step, one expression for each column; an entry added to one alone
    // would shift the values that follow. A column that the source table lacks is left out of both
    // and takes its default in the new row.
    for (const QString& col : destino) {
        if (!origem.contains(col, Qt::CaseInsensitive))
            continue;
        const QString nome = QLatin1Char('`') + col + QLatin1Char('`');
        cols << nome;
        // Compared first, so the new row always carries the target branch, whatever zerar says.
        if (col.compare(QStringLiteral("codigofilial"), Qt::CaseInsensitive) == 0)
            exprs << QStringLiteral(":destino");
        else if (zerar && zeros.contains(col, Qt::CaseInsensitive))
            exprs << QStringLiteral("0");
        else if (zerar && nulos.contains(col, Qt::CaseInsensitive))
            exprs << QStringLiteral("null");
        else
            exprs << nome;
    }
    // The names come from information_schema of the two product tables, never from typed text.
    c.exec(QStringLiteral("insert into produtosfilial (%1) select %2 from %3 where codigo = :codigo and "
                          "codigofilial = :origem limit 1")
               .arg(cols.join(QLatin1Char(',')), exprs.join(QLatin1Char(',')), tabelaProdutosValida(tabelaOrigem)),
           {{QStringLiteral("destino"), filialDestino},
            {QStringLiteral("codigo"), codigo},
            {QStringLiteral("origem"), filialOrigem}});
}

namespace {

// The running number (codigoinc) of a new row: the head office numbers the whole table, a branch table
// each branch apart; taken from the table's counter, never below the highest number written.
qint64 proximoCodigoInc(Connection& c, const QString& filial, bool matriz)
{
    // The lowest number allowed: with 41 as the highest written it is 42, and an empty table or
    // branch gives 1.
    const qint64 piso =
        matriz ? c.scalar(QStringLiteral("select coalesce(max(codigoinc), 0) + 1 from produtos")).toLongLong()
               : c.scalar(QStringLiteral("select coalesce(max(codigoinc), 0) + 1 from produtosfilial "
                                         "where codigofilial = :f"),
                          {{QStringLiteral("f"), filial}})
                     .toLongLong();
    // The counter's key separates the sequences: branch 00002 counts under "produtosfilial/00002",
    // apart from the head office's "produtos".
    return contadores::proximo(c, QStringLiteral("codigoinc"),
                               matriz ? QStringLiteral("produtos") : QStringLiteral("produtosfilial/") + filial, piso);
}

// One complete attempt. A refusal returns early with mensagem set, gravado still false and no
// commit. It works on a copy of the product map, so a repeat starts again from the caller's
// unchanged data.
Resultado registrarUmaVez(Connection& c, const Registro& r, bool codigoAutomatico)
{
    Resultado res;
    const QString tabela = tabelaProdutosValida(r.tabela);
    QVariantMap m = r.produto;
    QString codigo = texto(m, "codigo");
    bool numerico = false;
    const qint64 proposto = codigo.trimmed().toLongLong(&numerico);
    // The counter serves automatic codes that are positive whole numbers. A typed code, or an
    // automatic one such as "12.5", is handled by the second loop instead.
    const bool doContador = codigoAutomatico && numerico && proposto > 0;

    Transaction t(c);
    if (doContador) {
        // An automatic number is taken from the table's code counter, from the proposed one on: two
        // registrations at the same moment get two codes. A code typed earlier is stepped past.
        qint64 piso = proposto;
        // If the counter hands out 120 and that code was already typed by hand, the floor rises to
        // 121 and the counter is asked again. After 1001 occupied codes the attempt gives up with
        // a message.
        for (int tentativas = 0;; ++tentativas) {
            codigo = QString::number(contadores::proximo(c, QStringLiteral("codigo"), tabela, piso));
            if (!codigoNaTabela(c, tabela, codigo))
                break;
            if (tentativas >= 1000) {
                res.mensagem = QStringLiteral("O código '") + codigo + QStringLiteral("' já está cadastrado!");
                return res;
            }
            piso = codigo.toLongLong() + 1;
        }
    }
    // The code against the whole table (every branch of a branch table).
    for (int tentativas = 0; !doContador && codigoNaTabela(c, tabela, codigo); ++tentativas) {
        // A typed code that is taken is refused at once, because the operator chose it. An
        // automatic one moves on through codigoSeguinte, "12.5" to "13.5", for at most 1000 steps.
        if (!codigoAutomatico || tentativas >= 1000) {
            res.mensagem = QStringLiteral("O código '") + codigo + QStringLiteral("' já está cadastrado!");
            return res;
        }
        codigo = codigoSeguinte(codigo);
    }
    // An empty code is not a number, so it skips the counter, and it passes the loop above when no
    // row has an empty code. It has to be stopped here, before the INSERT.
    if (codigo.isEmpty()) {
        res.mensagem = QStringLiteral("Código não foi gerado, por favor tentar novamente.");
        return res;
    }
    // A general item is always stored with unit FR, replacing whatever unit was entered.
    if (texto(m, "situacao").compare(QStringLiteral("item geral"), Qt::CaseInsensitive) == 0)
        m[QStringLiteral("unidade")] = QStringLiteral("FR");
    // With no purchases yet the average cost starts equal to the cost, overriding any customedio
    // in the map.
    m[QStringLiteral("customedio")] = m.value(QStringLiteral("custo"));

    // The branch code alone decides the numbering and whether copies are made, and both then work
    // on produtos. The caller must therefore pass produtos as the table when the branch is 00001.
    const bool matriz = r.codigofilial == u"00001";
    QStringList cols = {QStringLiteral("codigofilial"), QStringLiteral("codigo"), QStringLiteral("codigovinculado"),
                        QStringLiteral("codigoinc")};
    QStringList vals = {QStringLiteral(":codigofilial"), QStringLiteral(":codigo"), QStringLiteral(":codigovinculado"),
                        QStringLiteral(":codigoinc")};
    Params p = {{QStringLiteral("codigofilial"), r.codigofilial},
                {QStringLiteral("codigo"), codigo},
                {QStringLiteral("codigovinculado"), r.codigoVinculado},
                {QStringLiteral("codigoinc"), proximoCodigoInc(c, r.codigofilial, matriz)}};
    // The dates come from the server's clock, not the workstation's, so they are written as SQL
    // and not bound.
    for (const char* d : {"datacadastro", "dataultent", "data"}) {
        cols << QString::fromLatin1(d);
        vals << QStringLiteral("current_date");
    }
    // A column the map lacks is left to the table's default. The lookup is case-sensitive, so a
    // key must be spelled exactly as in colunasCadastro ("ICMsST", not "icmsst"), or its value is
    // silently skipped.
    for (const QString& col : colunasCadastro()) {
        if (!m.contains(col))
            continue;
        cols << QLatin1Char('`') + col + QLatin1Char('`');
        vals << QLatin1Char(':') + col;
        p.push_back({col, m.value(col)});
    }
    c.exec(QStringLiteral("insert into %1 (%2) values (%3)")
               .arg(tabela, cols.join(QLatin1Char(',')), vals.join(QLatin1Char(','))),
           p);

    if (!r.imagem.isEmpty()) {
        c.exec(QStringLiteral("insert into produtosimagens (codigoprod, codigofilial, imagem, imagemthumb) values "
                              "(:c, :f, :i, :t)"),
               {{QStringLiteral("c"), codigo},
                {QStringLiteral("f"), r.codigofilial},
                {QStringLiteral("i"), r.imagem},
                {QStringLiteral("t"), r.imagemThumb}});
    }
    const QString modelo = texto(m, "grade");
    const QString descricao = texto(m, "descricao");
    grade::criarGradeDoProduto(c, r.codigofilial, codigo, descricao, modelo);

    // Copies to the branches, from the head-office row just written, under each branch's code.
    if (matriz) {
        // Runs from the last branch to the first, so filiaisIgnoradas comes out in reverse order.
        // Just the first five characters of an entry are the branch code.
        for (qsizetype i = r.filiaisCopia.size() - 1; i >= 0; --i) {
            const QString filial = r.filiaisCopia.at(i).left(5);
            // A branch that already has the code keeps its row and is reported to the caller. This
            // also covers a branch listed twice: the second time it finds the row just copied.
            if (codigoNaFilial(c, QStringLiteral("produtosfilial"), codigo, filial)) {
                res.filiaisIgnoradas << filial;
                continue;
            }
            // Nothing is zeroed, as the head-office row was inserted moments ago and has no stock
            // or sales history to clear.
            copiarParaFilial(c, QStringLiteral("produtos"), codigo, QStringLiteral("00001"), filial, false);
            grade::criarGradeDoProduto(c, filial, codigo, descricao, modelo);
        }
    }
    t.commit();
    // Set only after the commit, so gravado is never true for a product that was rolled back.
    res.gravado = true;
    res.codigo = codigo;
    return res;
}

} // namespace

Resultado registrar(Connection& c, const Registro& r, bool codigoAutomatico)
{
    // A conflict with another workstation is tried again whole; so is an automatic code that another
    // workstation wrote meanwhile by hand.
    db::Conflitos conflitos(10);
    // Counts the duplicate codes apart from the conflicts, so that neither uses up the other's
    // attempts.
    int repetidos = 0;
    Resultado res;
    for (;;) {
        try {
            res = registrarUmaVez(c, r, codigoAutomatico);
            break;
        } catch (const DbError& e) {
            // The transaction of registrarUmaVez has already ended when the exception arrives
            // here. One still open belongs to the caller, and repeating just this part of it would
            // be wrong, so the caller must decide.
            if (c.inTransaction())
                throw;
            // 1062 is MySQL's duplicate key error. Up to nine repeats are made, and each sees the
            // row written meanwhile and steps past its code. A typed code is not repeated this
            // way, as it would collide again.
            if (e.code() == 1062 && codigoAutomatico && ++repetidos < 10)
                continue;
            if (!conflitos.tentarDeNovo(e))
                throw;
        }
    }
    // Runs after the commit and has its own retries: a conflict here repeats the call without
    // registering the product again, and a failure does not undo it.
    if (res.gravado)
        db::repetirSeConflito(c, [&] { c.call(QStringLiteral("CALL AtualizarQdtRegistros()")); });
    return res;
}

QUrl enderecoBuscaImagens(const QString& descricao)
{
    // Every character of the text is escaped, so none of it changes the address (an '&' or a '#').
    QUrl u(QStringLiteral("https://www.google.com/search"));
    // The text is cut to ten characters before it is escaped, so no escape sequence is split:
    // "Café & Pão" becomes "Caf%C3%A9%20%26%20P%C3%A3o".
    u.setQuery(QStringLiteral("tbm=isch&q=") + QString::fromLatin1(QUrl::toPercentEncoding(descricao.left(10))));
    return u;
}

} // namespace cadastro
