/*
 * Keeps the contract models of contratosclientes and gathers the sale, company and customer data
 * that a contract needs. daLinha turns a row into a Modelo, and valores turns a Modelo into the
 * parameters shared by incluir and alterar. For a sale, transacao reads the document header, picks
 * the cash table by date and passes the lines to calcularEntrada, which works out the down payment
 * and the first instalment. Single lookups report a missing row by an empty optional or DataSet,
 * while alterar throws.
 */
#include "credit/Contratos.h"

#include "platform/db/Connection.h"
#include "platform/db/DbError.h"

namespace credito::contratos {

DataSet modelos(Connection& c)
{
    return c.select(QStringLiteral("select * from contratosclientes order by inc"));
}

bool existeModelo(Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from contratosclientes")).toLongLong() > 0;
}

// `linha` must be an existing row of a select that brings all the columns, such as the one in
// modelos(). The branch and the date of the row are not carried into the Modelo.
Modelo daLinha(const DataSet& ds, int linha)
{
    Modelo m;
    auto t = [&](const char* n) { return ds.field(linha, QString::fromLatin1(n)).asString(); };
    m.inc = ds.field(linha, QStringLiteral("inc")).asInteger();
    m.descricao = t("descricao");
    m.texto = t("texto");
    m.cabecalho = t("cabecalho");
    m.denominacaocliente = t("denominacaocliente");
    m.denominacaoempresa = t("denominacaoempresa");
    m.clausulacabecalho = t("clausulacabecalho");
    return m;
}

std::optional<Modelo> modelo(Connection& c, qint64 inc)
{
    const DataSet ds = c.select(QStringLiteral("select * from contratosclientes where inc=:inc"),
                                {{QStringLiteral("inc"), inc}});
    if (ds.isEmpty())
        return std::nullopt;
    return daLinha(ds, 0);
}

namespace {

// The names must match the placeholders in both statements; the short ones, "cli", "emp" and
// "fecho", stand for the two party names and the closing text. Upper-casing comes before the cut
// because it can lengthen a text ("ß" becomes "SS"). The contract and closing texts are not cut.
Params valores(const Modelo& m)
{
    return {{QStringLiteral("descricao"), m.descricao.left(40)},
            {QStringLiteral("texto"), m.texto},
            {QStringLiteral("cabecalho"), m.cabecalho.left(100)},
            {QStringLiteral("cli"), m.denominacaocliente.toUpper().left(30)},
            {QStringLiteral("emp"), m.denominacaoempresa.toUpper().left(30)},
            {QStringLiteral("fecho"), m.clausulacabecalho}};
}

} // namespace

// m.inc is ignored, since the server numbers the new row. The caller has to put the returned key
// into its Modelo before a later alterar.
qint64 incluir(Connection& c, const QString& filial, const Modelo& m)
{
    Params p = valores(m);
    p.emplace_back(QStringLiteral("filial"), filial);
    c.exec(QStringLiteral("insert into contratosclientes (descricao, data, texto, codigofilial, cabecalho, "
                          "denominacaocliente, denominacaoempresa, clausulacabecalho) values (:descricao, current_date, "
                          ":texto, :filial, :cabecalho, :cli, :emp, :fecho)"),
           p);
    return qint64(c.lastInsertId());
}

// The branch is not among the columns set, so a model stays with the one that created it. The date
// moves to the current day on every save.
void alterar(Connection& c, const Modelo& m)
{
    Params p = valores(m);
    p.emplace_back(QStringLiteral("inc"), m.inc);
    const qint64 n = c.exec(QStringLiteral("update contratosclientes set descricao=:descricao, data=current_date, "
                                           "clausulacabecalho=:fecho, texto=:texto, cabecalho=:cabecalho, "
                                           "denominacaocliente=:cli, denominacaoempresa=:emp where inc=:inc"),
                            p);
    if (n == 0)
        throw DbError(0, QStringLiteral("Contrato não encontrado !"));
}

// A key that no longer exists is not an error here, unlike in alterar.
void excluir(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from contratosclientes where inc=:inc"), {{QStringLiteral("inc"), inc}});
}

// Builds the sample in memory only; it reaches the table when the caller passes it to incluir. The
// clauses name the parties literally as COMPRADOR and VENDEDOR, so changing either denomination
// here means changing the texts as well.
Modelo modeloPadrao()
{
    Modelo m;
    m.descricao = QStringLiteral("Contrato Exemplo");
    m.cabecalho = QStringLiteral("Contrato de Compra e Venda");
    m.denominacaocliente = QStringLiteral("COMPRADOR");
    m.denominacaoempresa = QStringLiteral("VENDEDOR");
    // Fourteen blanks are the width of a label such as "CLAUSULA II - ", so continuation lines
    // start under the clause's text.
    const QString recuo(14, QLatin1Char(' '));
    const QStringList clausulas = {
        QStringLiteral("CLAUSULA I  - O VENDEDOR vende ao COMPRADOR, e este compra, as mercadorias relacionadas na nota fiscal "
                       "ou cupom da venda,"),
        recuo + QStringLiteral("pelo preço e nas condições de pagamento nela descritos."),
        QStringLiteral("CLAUSULA II - O atraso no pagamento de qualquer prestação sujeitará o COMPRADOR à multa de 2% (dois "
                       "por cento) sobre o"),
        recuo + QStringLiteral("valor da prestação, acrescida de juros de mora e correção monetária."),
        QStringLiteral("CLAUSULA III- As prestações vencem nas datas de vencimento nelas indicadas; após o vencimento "
                       "incidirão juros de"),
        recuo + QStringLiteral("mora e correção monetária até o efetivo pagamento."),
        recuo + QStringLiteral("PARÁGRAFO I - A nota promissória emitida nesta venda servirá de título para a cobrança "
                               "judicial, se necessária."),
        QStringLiteral("CLAUSULA IV - O presente contrato obriga as partes, seus herdeiros e sucessores."),
        QStringLiteral("CLAUSULA V  - Se o VENDEDOR tiver de recorrer à justiça para reaver as mercadorias ou receber o "
                       "débito, o COMPRADOR"),
        recuo + QStringLiteral("pagará multa de 10% (dez por cento) sobre o valor das prestações vencidas."),
        QStringLiteral("CLAUSULA VI - O título de crédito do COMPRADOR poderá ser cedido, por contrato de fomento mercantil "
                       "(art. 286 do Código"),
        recuo + QStringLiteral("Civil), a empresa de cobrança: 'nome da empresa de cobrança'"),
        QStringLiteral("CLAUSULA VII- As partes elegem o foro do domicílio do COMPRADOR para dirimir as questões deste "
                       "contrato."),
        QStringLiteral("CLAUSULA VIII- O avalista assina o presente como devedor principal e solidário; e, por estarem "
                       "justos e contratados,"),
        recuo + QStringLiteral("assinam o presente em duas vias, com o avalista e as testemunhas abaixo."),
    };
    // The lines are broken by hand and joined as they stand, so a longer clause needs its own
    // continuation entry.
    m.texto = clausulas.join(QLatin1Char('\n'));
    const QStringList fecho = {
        QStringLiteral("TERMO DE CIÊNCIA DE ABERTURA DE CADASTRO NO SERVIÇO DE PROTEÇÃO AO CRÉDITO"),
        QString(),
        QStringLiteral("Declaro que, nos termos do parágrafo 2º do artigo 43 do Código de Defesa do Consumidor, fui"),
        QStringLiteral("comunicado da abertura de cadastro em meu nome no Serviço de Proteção ao Crédito (SPC), e"),
        QStringLiteral("que estou ciente de que a falta de pagamento das compras realizadas no comércio desta"),
        QStringLiteral("cidade poderá ser registrada naquele serviço, onde permanecerá até a quitação do débito."),
        QStringLiteral("Declaro ainda que as informações cadastrais prestadas são verdadeiras e que me comprometo a"),
        QStringLiteral("comunicar ao VENDEDOR qualquer alteração de endereço, telefone ou emprego, durante a"),
        QStringLiteral("vigência deste contrato."),
    };
    m.clausulacabecalho = fecho.join(QLatin1Char('\n'));
    return m;
}

// Fills the down payment, the instalment value and the first due date from a sale's cash lines,
// which must come ordered by due date because neighbouring rows are compared. t.nrParcelas has to
// be loaded beforehand, and as it may be lowered here, a second call on the same Transacao could
// lower it twice.
void calcularEntrada(Transacao& t, const DataSet& linhas)
{
    t.entrada = Currency();
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (linhas.field(i, QStringLiteral("historico")).asString() == QLatin1String("Entrada"))
            t.entrada += linhas.field(i, QStringLiteral("valor")).asCurrency();
    // With no lines the down payment is zero, and the instalment value and due date keep what the
    // caller had in them.
    if (linhas.isEmpty())
        return;
    // Looks for the first line marked "*" and falls back to the first line of all.
    int marcada = 0;
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (linhas.field(i, QStringLiteral("historico")).asString() == QLatin1String("*")) {
            marcada = i;
            break;
        }
    // In a renegotiation the chosen line replaces the sum made above. If the next line has the
    // same value, it is an ordinary instalment and there is no down payment. With lines of 300,
    // 100 and 100 and a count of 3, the down payment is 300 and 2 instalments remain; with three
    // lines of 100 it is zero and the count stays 3.
    if (linhas.field(marcada, QStringLiteral("tipopagamento")).asString() == QLatin1String("RN")) {
        t.entrada = linhas.field(marcada, QStringLiteral("valor")).asCurrency();
        // The bound is tested first because the chosen line may be the last one; then it counts as
        // a down payment.
        if (marcada + 1 < linhas.recordCount() &&
            linhas.field(marcada + 1, QStringLiteral("valor")).asCurrency() == t.entrada)
            t.entrada = Currency();
        if (!t.entrada.isZero())
            --t.nrParcelas;
    }
    // The slash keeps "10/12" from matching. When no line is numbered "1/", the first one by due
    // date supplies the value and the date.
    int primeira = 0;
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (linhas.field(i, QStringLiteral("nrparcela")).asString().startsWith(QLatin1String("1/"))) {
            primeira = i;
            break;
        }
    t.valorPrestacao = linhas.field(primeira, QStringLiteral("valor")).asCurrency();
    t.primeiroVencimento = linhas.field(primeira, QStringLiteral("vencimento")).asDate();
}

// `dataTrabalho` is the cash day being worked on, not the computer's clock. A sale of that day is
// read from caixa and one of any other day from caixaarquivo.
std::optional<Transacao> transacao(Connection& c, qint64 documento, QDate dataTrabalho)
{
    const DataSet h = c.select(QStringLiteral("select documento, data, totalbruto, encargos, NrParcelas, codigocliente "
                                              "from contdocs where documento=:d limit 1"),
                               {{QStringLiteral("d"), documento}});
    if (h.isEmpty())
        return std::nullopt;
    Transacao t;
    t.documento = documento;
    t.data = h.field(0, QStringLiteral("data")).asDate();
    t.codigoCliente = h.field(0, QStringLiteral("codigocliente")).asInteger();
    t.totalBruto = h.field(0, QStringLiteral("totalbruto")).asCurrency();
    // Must be set before calcularEntrada, which takes one off when a renegotiation has a down
    // payment.
    t.nrParcelas = int(h.field(0, QStringLiteral("NrParcelas")).asInteger());
    // The table name comes from this fixed choice, never from outside text.
    const QString tabela = t.data == dataTrabalho ? QStringLiteral("caixa") : QStringLiteral("caixaarquivo");
    // The order matters to calcularEntrada, which falls back to the first row and compares a row
    // with the next; the id settles ties so that the result is repeatable.
    const DataSet linhas = c.select(QStringLiteral("select historico, tipopagamento, valor, Nrparcela as nrparcela, "
                                                   "vencimento from %1 where documento=:d order by vencimento, "
                                                   "tipopagamento, id")
                                        .arg(tabela),
                                    {{QStringLiteral("d"), documento}});
    calcularEntrada(t, linhas);
    return t;
}

// An unknown branch gives a DataSet without rows, so the caller must check before reading row 0.
DataSet empresa(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select empresa, cnpj, inscricao, cidade, estado, endereco from filiais "
                                   "where codigofilial=:f limit 1"),
                    {{QStringLiteral("f"), filial}});
}

// As with empresa, an unknown code gives no rows rather than an error.
DataSet cliente(Connection& c, qint64 codigo)
{
    return c.select(QStringLiteral("select * from clientes where codigo=:c"), {{QStringLiteral("c"), codigo}});
}

} // namespace credito::contratos
