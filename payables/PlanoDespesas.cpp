/*
 * Turns chart operations into parameterised SQL on the caller's Connection and keeps nothing
 * between calls but a fixed list of natures. Inserts check first and write last: a broken rule or
 * a duplicate key comes back as text, and other database errors travel on as exceptions. A
 * proposed code comes from a listing in code order, through proximoCodigo and then completaZeros.
 * Account deletion, chart copying and the sub-account rewrite touch two tables each and run inside
 * db::emTransacao.
 */
#include "payables/PlanoDespesas.h"

#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"

namespace payables {

namespace plano {

bool chaveDuplicada(const DbError& e)
{
    return e.code() == 1062;
}

bool existe(Connection& c, const QString& sql, const Params& p)
{
    return c.scalar(sql, p).toLongLong() > 0;
}

QString sn(bool v)
{
    return v ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace plano

using namespace plano;

// Built on the first call and shared afterwards, so the returned reference stays valid.
// itemNatureza depends on the layout: a code, a space, and the default choice at index 1.
const QStringList& naturezas()
{
    static const QStringList l = {
        QStringLiteral("01 - Contas do Ativo"),       QStringLiteral("02 - Contas do Passivo"),
        QStringLiteral("03 - Patrimônio Líquido"),    QStringLiteral("04 - Contas de Resultado"),
        QStringLiteral("05 - Contas de Compensação"), QStringLiteral("09 - Outras")};
    return l;
}

// The added space makes the whole code match: "02" finds "02 - Contas do Passivo", while "0" finds
// nothing. An empty or unlisted code such as "07" falls through the loop to index 1.
QString itemNatureza(const QString& codigo)
{
    for (const QString& n : naturezas())
        if (n.startsWith(codigo.trimmed() + QLatin1Char(' ')))
            return n;
    return naturezas().at(1);
}

DataSet listarContas(Connection& c, const QString& filial, const QString& grupo)
{
    return c.select(QStringLiteral("select * from despesas where grupo = :g and codigofilial = :f order by conta"),
                    {{QStringLiteral("g"), grupo}, {QStringLiteral("f"), filial}});
}

DataSet contasDaFilial(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from despesas where codigofilial = :f order by conta"),
                    {{QStringLiteral("f"), filial}});
}

DataSet listarSubcontas(Connection& c, const QString& conta, const QString& filial)
{
    return c.select(QStringLiteral("select * from despesasub where idconta = :c and codigofilial = :f"
                                   " order by idsubconta"),
                    {{QStringLiteral("c"), conta}, {QStringLiteral("f"), filial}});
}

QString despesaDaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta)
{
    const QVariant v =
        c.scalar(QStringLiteral("select despesa from despesasub where idconta = :c and idsubconta = :s"
                                " and codigofilial = :f"),
                 {{QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}, {QStringLiteral("f"), filial}});
    return v.isValid() ? v.toString() : QString();
}

// Reads just the last row, so the list must be sorted by campo; zero-padded codes make text order
// agree with numeric order. A last code "00009" gives "10", which completaZeros turns into
// "00010".
QString proximoCodigo(const DataSet& lista, const QString& campo)
{
    if (lista.isEmpty())
        return QStringLiteral("1");
    bool ok = false;
    const qint64 n = lista.field(lista.recordCount() - 1, campo).asString().trimmed().toLongLong(&ok);
    return ok ? QString::number(n + 1) : QStringLiteral("1");
}

// The length test also keeps the count of zeros from going negative. "7" with length 5 gets 5 - 1
// = 4 zeros in front, and an empty text becomes "00000".
QString completaZeros(const QString& texto, int tamanho)
{
    return texto.size() >= tamanho ? texto : QString(tamanho - texto.size(), QLatin1Char('0')) + texto;
}

// Both checks come before the write. The code is trimmed once, so the lookup and the insert use
// the same text, but padding it is left to the caller.
std::optional<QString> incluirConta(Connection& c, const ContaDespesa& d)
{
    const QString conta = d.conta.trimmed();
    // At the head office the && stops before the query. For branch "00002" and code "00007" the
    // count looks for "00007" under "00001", whatever the group, and 0 refuses the insert.
    if (d.filial != filialMatriz &&
        !existe(c, QStringLiteral("select count(*) from despesas where conta = :c and codigofilial = :m"),
                {{QStringLiteral("c"), conta}, {QStringLiteral("m"), filialMatriz}}))
        return QStringLiteral("Para cadastrar uma conta na filial é necessário primeiro cadastrar na Matriz !");
    if (d.descricao.trimmed().isEmpty())
        return QStringLiteral("Preencha o campo descrição");
    const QString jaExiste = QStringLiteral("Conta (") + d.descricao + QStringLiteral(") já existe!");
    try {
        // A new account starts released. The name is cut after upper-casing, which can lengthen a
        // text ("ß" becomes "SS"), so the limit of 30 holds for what is stored. left(2) reduces
        // "02 - Contas do Passivo" to "02".
        c.exec(QStringLiteral("insert into despesas (grupo, codigofilial, conta, descricao, natureza, liberada)"
                              " values (:g, :f, :c, :d, :n, 'S')"),
               {{QStringLiteral("g"), d.grupo},
                {QStringLiteral("f"), d.filial},
                {QStringLiteral("c"), conta},
                {QStringLiteral("d"), d.descricao.toUpper().left(30)},
                {QStringLiteral("n"), d.natureza.left(2)}});
    } catch (const DbError& e) {
        // The insert itself detects the duplicate, with no count beforehand, so this refusal rests
        // on a unique key in the table.
        if (chaveDuplicada(e))
            return jaExiste;
        throw;
    }
    return std::nullopt;
}

bool alterarConta(Connection& c, const QString& filial, const QString& conta, const QString& descricao,
                  const QString& natureza)
{
    return c.exec(QStringLiteral("update despesas set descricao = :d, natureza = :n where conta = :c"
                                 " and codigofilial = :f"),
                  {{QStringLiteral("d"), descricao.toUpper().left(30)},
                   {QStringLiteral("n"), natureza.left(2)},
                   {QStringLiteral("c"), conta},
                   {QStringLiteral("f"), filial}}) > 0;
}

void excluirConta(Connection& c, const QString& filial, const QString& grupo, const QString& conta)
{
    const bool matriz = filial == filialMatriz;
    // p and w grow together: :f gets a value just when the text names it, so one list serves both
    // deletes. For "00001" the condition stops after the group.
    Params p = {{QStringLiteral("c"), conta}, {QStringLiteral("g"), grupo}};
    QString w = QStringLiteral(" and grupo = :g");
    if (!matriz) {
        w += QStringLiteral(" and codigofilial = :f");
        p.push_back({QStringLiteral("f"), filial});
    }
    db::emTransacao(c, [&] {
        // Sub-accounts go first, while their account still exists, and the transaction keeps a
        // failure in the second delete from leaving the account stripped of them.
        c.exec(QStringLiteral("delete from despesasub where idconta = :c") + w, p);
        c.exec(QStringLiteral("delete from despesas where conta = :c") + w, p);
    });
}

// Reads the flag, flips it and writes it back. Anything but "S", a null included, becomes "S". The
// result is the value sent to the update, not one read back.
QString alternarLiberadaConta(Connection& c, const QString& filial, const QString& conta)
{
    const Params p = {{QStringLiteral("c"), conta}, {QStringLiteral("f"), filial}};
    const QString atual =
        c.scalar(QStringLiteral("select liberada from despesas where conta = :c and codigofilial = :f"), p).toString();
    const QString nova = atual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    Params pn = p;
    pn.push_back({QStringLiteral("l"), nova});
    c.exec(QStringLiteral("update despesas set liberada = :l where conta = :c and codigofilial = :f"), pn);
    return nova;
}

namespace plano {

// Shared by insert and update, so both demand a name, and a seller when the seller's commission is
// on. The first broken rule is the one reported.
std::optional<QString> checarSubconta(const SubcontaDespesa& d)
{
    if (d.descricao.trimmed().isEmpty())
        return QStringLiteral("Digite o nome do sub-grupo!");
    if (d.comissaoVendedor && d.vendedor.trimmed().isEmpty())
        return QStringLiteral("Conta para comissão. Escolha um vendedor !");
    return std::nullopt;
}

} // namespace plano

// The order of the checks decides the message: head office code, name, duplicate, then seller. A
// code that already exists is thus reported before a missing seller.
std::optional<QString> incluirSubconta(Connection& c, const SubcontaDespesa& d)
{
    const QString sub = d.subconta.trimmed();
    if (d.filial != filialMatriz &&
        !existe(c, QStringLiteral("select count(*) from despesasub where idsubconta = :s and codigofilial = :m"),
                {{QStringLiteral("s"), sub}, {QStringLiteral("m"), filialMatriz}}))
        return QStringLiteral("Para cadastrar uma sub-conta na filial é necessário primeiro cadastrar na Matriz !");
    if (d.descricao.trimmed().isEmpty())
        return QStringLiteral("Digite o nome do sub-grupo!");
    const QString jaExiste = QStringLiteral("Sub-Conta (") + d.descricao + QStringLiteral(") já existe!");
    // Here the account is part of the key: code "00001" may exist under account "00003" and still
    // be added under "00004".
    if (existe(c,
               QStringLiteral("select count(*) from despesasub where idconta = :c and idsubconta = :s"
                              " and codigofilial = :f"),
               {{QStringLiteral("c"), d.conta}, {QStringLiteral("s"), sub}, {QStringLiteral("f"), d.filial}}))
        return jaExiste;
    if (const auto r = checarSubconta(d))
        return r;
    try {
        // An unticked commission stores an empty code even if d still carries one. A ticked one
        // keeps the first three characters, so "012 ANA" gives "012".
        c.exec(QStringLiteral("insert into despesasub (grupo, codigofilial, idsubconta, descricao, idconta, despesa,"
                              " creditobancario, debitobancario, vendedorcomissao, cobradorcomissao, tipodespesa,"
                              " liberada) values (:g, :f, :s, :d, :c, :dp, :cr, :db, :v, :cob, :t, 'S')"),
               {{QStringLiteral("g"), d.grupo},
                {QStringLiteral("f"), d.filial},
                {QStringLiteral("s"), sub},
                {QStringLiteral("d"), d.descricao.toUpper().left(30)},
                {QStringLiteral("c"), d.conta},
                {QStringLiteral("dp"), sn(d.despesa)},
                {QStringLiteral("cr"), sn(d.creditoBancario)},
                {QStringLiteral("db"), sn(d.debitoBancario)},
                {QStringLiteral("v"), d.comissaoVendedor ? d.vendedor.left(3) : QString()},
                {QStringLiteral("cob"), d.comissaoCobrador ? d.cobrador.left(3) : QString()},
                {QStringLiteral("t"), d.tipo.left(1)}});
    } catch (const DbError& e) {
        // Covers a row that another connection inserted between the count and this insert.
        if (chaveDuplicada(e))
            return jaExiste;
        throw;
    }
    return std::nullopt;
}

// Builds the SET list from the ticked boxes, then updates the sub-account and its postings
// together. Branch, account and code only select the row, so they must be passed as stored.
std::optional<QString> alterarSubconta(Connection& c, const SubcontaDespesa& d)
{
    if (const auto r = checarSubconta(d))
        return r;
    QString sql = QStringLiteral("update despesasub set descricao = :d, despesa = :dp, creditobancario = :cr,"
                                 " debitobancario = :db");
    // The seller wins if both boxes are ticked, and either choice clears the other column, so the
    // row keeps one commission. Seller "012 ANA" gives vendedorcomissao '012' and an empty
    // cobradorcomissao.
    if (d.comissaoVendedor)
        sql += QStringLiteral(", vendedorcomissao = :v, cobradorcomissao = ''");
    else if (d.comissaoCobrador)
        sql += QStringLiteral(", cobradorcomissao = :cob, vendedorcomissao = ''");
    sql += QStringLiteral(", tipodespesa = :t where idsubconta = :s and idconta = :c and codigofilial = :f");
    const QString nome = d.descricao.toUpper().left(30);
    bool alterou = false;
    db::emTransacao(c, [&] {
        Params p = {{QStringLiteral("d"), nome},
                    {QStringLiteral("dp"), sn(d.despesa)},
                    {QStringLiteral("cr"), sn(d.creditoBancario)},
                    {QStringLiteral("db"), sn(d.debitoBancario)},
                    {QStringLiteral("t"), d.tipo.left(1)},
                    {QStringLiteral("s"), d.subconta},
                    {QStringLiteral("c"), d.conta},
                    {QStringLiteral("f"), d.filial}};
        // Must follow the same branches as the SQL text above, so that each placeholder gets a
        // value and no value lacks a placeholder.
        if (d.comissaoVendedor)
            p.push_back({QStringLiteral("v"), d.vendedor.left(3)});
        else if (d.comissaoCobrador)
            p.push_back({QStringLiteral("cob"), d.cobrador.left(3)});
        // The count decides whether the postings are touched: at 0 the lambda returns early, and
        // alterou carries that out to the refusal after the transaction.
        alterou = c.exec(sql, p) > 0;
        if (!alterou)
            return;
        // The branch's postings to the sub-account take its new name, expense mark and type.
        c.exec(QStringLiteral("update movdespesas set descricaosubconta = :d, despesa = :dp, tipodespesa = :t"
                              " where conta = :c and subconta = :s and codigofilial = :f"),
               {{QStringLiteral("d"), nome},
                {QStringLiteral("dp"), sn(d.despesa)},
                {QStringLiteral("t"), d.tipo.left(1)},
                {QStringLiteral("c"), d.conta},
                {QStringLiteral("s"), d.subconta},
                {QStringLiteral("f"), d.filial}});
    });
    if (!alterou)
        return QStringLiteral("A sub-conta não foi encontrada. Atualize a lista!");
    return std::nullopt;
}

// The account is in the condition because the same sub-account code can occur under several
// accounts. Postings in movdespesas are not touched.
void excluirSubconta(Connection& c, const QString& grupo, const QString& conta, const QString& subconta)
{
    c.exec(QStringLiteral("delete from despesasub where idsubconta = :s and idconta = :c and grupo = :g"),
           {{QStringLiteral("s"), subconta}, {QStringLiteral("c"), conta}, {QStringLiteral("g"), grupo}});
}

// Flips the flag as alternarLiberadaConta does, with the account added to the key.
// planoParaImpressao lists a sub-account only while this flag is 'S'.
QString alternarLiberadaSubconta(Connection& c, const QString& filial, const QString& conta, const QString& subconta)
{
    const Params p = {{QStringLiteral("c"), conta}, {QStringLiteral("s"), subconta}, {QStringLiteral("f"), filial}};
    const QString atual = c.scalar(QStringLiteral("select liberada from despesasub where idconta = :c"
                                                  " and idsubconta = :s and codigofilial = :f"),
                                   p)
                              .toString();
    const QString nova = atual == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
    Params pn = p;
    pn.push_back({QStringLiteral("l"), nova});
    c.exec(QStringLiteral("update despesasub set liberada = :l where idconta = :c and idsubconta = :s"
                          " and codigofilial = :f"),
           pn);
    return nova;
}

// Copies both tables with their codes unchanged, so the new sub-accounts still find their accounts
// through idconta.
std::optional<QString> importarPlano(Connection& c, const QString& filial, const QString& grupo, const QString& origem)
{
    // Accounts the branch holds in another group do not count here; if their keys clash with the
    // copies, the catch below gives the same answer.
    if (!listarContas(c, filial, grupo).isEmpty())
        return QStringLiteral("Plano já tem contas !!");
    const Params p = {{QStringLiteral("f"), filial}, {QStringLiteral("g"), grupo}, {QStringLiteral("o"), origem}};
    try {
        db::emTransacao(c, [&] {
            // The select has no group filter, so accounts from any group of origem land in grupo.
            // natureza and liberada are not listed and take the columns' defaults.
            c.exec(QStringLiteral("insert into despesas (codigofilial, conta, descricao, grupo)"
                                  " select :f, conta, descricao, :g from despesas where codigofilial = :o"),
                   p);
            c.exec(
                QStringLiteral("insert into despesasub (codigofilial, idsubconta, descricao, idconta, grupo, despesa,"
                               " creditobancario, debitobancario, vendedorcomissao, liberada, cobradorcomissao,"
                               " tipodespesa) select :f, idsubconta, descricao, idconta, :g, despesa,"
                               " creditobancario, debitobancario, vendedorcomissao, liberada, cobradorcomissao,"
                               " tipodespesa from despesasub where codigofilial = :o"),
                p);
        });
    } catch (const DbError& e) {
        if (chaveDuplicada(e))
            return QStringLiteral("Plano já tem contas !!");
        throw;
    }
    return std::nullopt;
}

// The inner join drops accounts without a released sub-account, and an account with three of them
// fills three rows. The branch is part of the join because branches share codes; without it other
// branches' sub-accounts would be mixed in.
DataSet planoParaImpressao(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select despesas.conta as conta, despesas.descricao as descricaoconta,"
                                   " despesasub.idsubconta as subconta, despesasub.descricao as descricaosubconta"
                                   " from despesas inner join despesasub on despesas.codigofilial ="
                                   " despesasub.codigofilial and despesasub.idconta = despesas.conta"
                                   " where despesas.codigofilial = :f and despesasub.liberada = 'S'"
                                   " order by despesasub.idconta, despesasub.idsubconta"),
                    {{QStringLiteral("f"), filial}});
}

// The code comes first, so cutting a choice to three characters, as the sub-account writers do,
// yields a three-character code.
QStringList itensVendedores(Connection& c, const QString& filial)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select codigo, nome from vendedores where codigofilial = :f"
                                               " and ativo = 'S' order by codigo"),
                                {{QStringLiteral("f"), filial}});
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("nome")).asString();
    return r;
}

// The list is the same for all branches. The hyphen does not disturb the cut to three characters:
// "004-ANA" gives "004".
QStringList itensCobradores(Connection& c)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select codigo, nome from cobradores order by codigo"));
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigo")).asString() + QLatin1Char('-') +
                 ds.field(i, QStringLiteral("nome")).asString();
    return r;
}

QStringList itensFiliaisPlano(Connection& c, const QString& exceto)
{
    QStringList r;
    const DataSet ds = c.select(QStringLiteral("select codigofilial, descricao from filiais where codigofilial <> :e"
                                               " order by codigofilial"),
                                {{QStringLiteral("e"), exceto}});
    for (int i = 0; i < ds.recordCount(); ++i)
        r << ds.field(i, QStringLiteral("codigofilial")).asString() + QLatin1Char(' ') +
                 ds.field(i, QStringLiteral("descricao")).asString();
    return r;
}

} // namespace payables
