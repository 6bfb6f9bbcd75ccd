/*
 * Reads and writes the rows of contasbanco, posts manual movements to movcontasbanco and derives
 * balances from them, through the Connection that the caller passes in. A stored row becomes a
 * ContaBancaria in contaDaLinha, and goes back through one shared set of bound values that both
 * cadastrar and alterar use. verificarCadastro reports its refusal as a value and writes nothing,
 * and cadastrar does not call it, so the caller has to run it first. In the same way lancar checks
 * the amount but not the operator's rights, which podeLancar answers separately. No state is kept
 * between calls except the constant lists for the boxes.
 */
#include "banking/Contas.h"

#include "core/Helpers.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"

#include <stdexcept>

namespace banking {

// The list is built on the first call and lives until the program ends, so the returned reference
// stays valid for callers that keep it. The three lists below work the same way.
const QStringList& tiposConta()
{
    static const QStringList l{QStringLiteral("CORRENTE"), QStringLiteral("POUPANÇA")};
    return l;
}

const QStringList& layoutsBoleto()
{
    static const QStringList l{QStringLiteral("Padrao"), QStringLiteral("CarnetReciboTopo"),
                               QStringLiteral("CarnetReciboLateralEsquerda")};
    return l;
}

// The two letters before the dash are the stored code: valores() keeps just the first two
// characters, so a new item must start with a two-letter code of its own.
const QStringList& especies()
{
    static const QStringList l{QStringLiteral("DM-DUPLICATA MERCANTIL"),
                               QStringLiteral("NP-NOTA PROMISSÓRIA"),
                               QStringLiteral("NS-NOTA DE SEGURO"),
                               QStringLiteral("CS-COBRANÇA SERIADA"),
                               QStringLiteral("RC-RECIBO"),
                               QStringLiteral("LC-LETRAS DE CÂMBIO"),
                               QStringLiteral("ND-NOTA DE DÉBITO"),
                               QStringLiteral("DS-DUPLICATA DE SERVIÇO"),
                               QStringLiteral("OU-OUTROS")};
    return l;
}

// Only the first letter reaches the table, so the items must differ in it.
const QStringList& aceites()
{
    static const QStringList l{QStringLiteral("S-SIM"), QStringLiteral("N-NÃO")};
    return l;
}

DataSet listarContas(Connection& c, const QString& grupo)
{
    return c.select(QStringLiteral("select * from contasbanco where grupo = :g order by id_conta"),
                    {{QStringLiteral("g"), grupo}});
}

DataSet bancos(Connection& c)
{
    return c.select(QStringLiteral("select codigo, descricao from bancos order by codigo"));
}

QString codigoBancoTexto(int codigo)
{
    return CompletaZeros(QString::number(codigo), 3);
}

// Three outcomes: an empty optional is not the same as false. A caller must test has_value()
// before reading the bool, or a bank outside these three would be taken as "hide the field".
std::optional<bool> mostraConvenio(int codigobanco)
{
    if (codigobanco == 104)
        return false;
    if (codigobanco == 1 || codigobanco == 4)
        return true;
    return std::nullopt;
}

// Expects a row holding all the columns named here, which is why listarContas and contaPorNumero
// select *. Every field of the struct is assigned, so its defaults (such as "00001" for the first
// number) matter only for an account being typed in, not for one that was read.
ContaBancaria contaDaLinha(const DataSet& d, int i)
{
    auto txt = [&](const char* n) { return d.field(i, QString::fromLatin1(n)).asString(); };
    // Narrows the 64-bit column value to int; id_conta and cobrebemproximonumero are read directly
    // instead, because they stay 64-bit.
    auto num = [&](const char* n) { return int(d.field(i, QString::fromLatin1(n)).asInteger()); };
    auto moeda = [&](const char* n) { return d.field(i, QString::fromLatin1(n)).asCurrency(); };
    ContaBancaria k;
    k.id_conta = d.field(i, QStringLiteral("id_conta")).asInteger();
    k.banco = txt("banco");
    k.codigobanco = num("codigobanco");
    k.agencia = txt("agencia");
    k.conta = txt("conta");
    k.tipo = txt("tipo");
    k.limite = moeda("limite");
    k.codigofilial = txt("codigofilial");
    k.codigocedente = txt("codigocedente");
    k.convenio = txt("convenio");
    k.cobrebemvariacaocarteira = txt("cobrebemvariacaocarteira");
    k.cobrebeminicionumero = txt("cobrebeminicionumero");
    k.cobrebemfimnumero = txt("cobrebemfimnumero");
    k.cobrebemproximonumero = d.field(i, QStringLiteral("cobrebemproximonumero")).asInteger();
    k.cobrebemlayoutboleto = txt("cobrebemlayoutboleto");
    // Only an exact "S" turns the flag on; "N", an empty text or a lower-case "s" all read as
    // false. valores() writes the same "S" or "N" back.
    k.gerarremessa = txt("gerarremessa") == QLatin1String("S");
    k.percentualmulta = moeda("percentualmulta");
    k.percentualjuros = moeda("percentualjuros");
    k.jurosdeumdia = moeda("jurosdeumdia");
    k.diasdesconto = num("diasdesconto");
    k.percentualdesconto = moeda("percentualdesconto");
    k.diasdesconto2 = num("diasdesconto2");
    k.percentualdesconto2 = moeda("percentualdesconto2");
    k.especie = txt("especie");
    k.aceite = txt("aceite");
    k.valorabatimento = moeda("valorabatimento");
    k.diasparaprotesto = num("diasparaprotesto");
    k.ultremessa = num("ultremessa");
    k.layoutremessa = txt("layoutremessa");
    return k;
}

// Nenhuma and SemBanco both fall to the default and give an empty text, so an empty message does
// not mean the account was accepted: test the RecusaConta value itself.
QString mensagem(RecusaConta r)
{
    switch (r) {
    case RecusaConta::SemAgencia:
        return QStringLiteral("Informe o número da agência!");
    case RecusaConta::SemConta:
        return QStringLiteral("Informe o número da conta !");
    case RecusaConta::JaCadastrada:
        return QStringLiteral("Conta já cadastrada !!! \rPor favor, verifique o cadastro.");
    default:
        return {};
    }
}

// Stops at the first refusal, in the order bank, agency, number, and reaches the database only
// when all three hold more than blanks. The count does not leave out k.id_conta, so an account
// already stored would be refused as a duplicate of itself: this is a check for a new account,
// before cadastrar.
RecusaConta verificarCadastro(Connection& c, const QString& grupo, const ContaBancaria& k)
{
    if (k.banco.trimmed().isEmpty())
        return RecusaConta::SemBanco;
    if (k.agencia.trimmed().isEmpty())
        return RecusaConta::SemAgencia;
    if (k.conta.trimmed().isEmpty())
        return RecusaConta::SemConta;
    // The same number and type at the same bank; at another bank the number is another account.
    const qint64 iguais =
        c.scalar(QStringLiteral("select count(*) from contasbanco where grupo = :g and upper(conta) = upper(:c)"
                                " and upper(tipo) = upper(:t) and codigobanco = :b"),
                 {{QStringLiteral("g"), grupo},
                  {QStringLiteral("c"), k.conta},
                  {QStringLiteral("t"), k.tipo},
                  {QStringLiteral("b"), k.codigobanco}})
            .toLongLong();
    return iguais > 0 ? RecusaConta::JaCadastrada : RecusaConta::Nenhuma;
}

namespace {

// The values the insert and the update share.
Params valores(const ContaBancaria& k)
{
    // Each name here must appear as a placeholder in both the insert and the update, so a new
    // column means changing three places. The number, branch and group are left out on purpose:
    // cadastrar adds them itself, and alterar must not change them. The cuts accept a whole box
    // item or a bare code: "DM-DUPLICATA MERCANTIL" and "DM" both store "DM", "S-SIM" stores "S".
    return {{QStringLiteral("banco"), k.banco},
            {QStringLiteral("agencia"), k.agencia},
            {QStringLiteral("tipo"), k.tipo},
            {QStringLiteral("limite"), k.limite.toSql()},
            {QStringLiteral("ced"), k.codigocedente.toUpper()},
            {QStringLiteral("var"), k.cobrebemvariacaocarteira.toUpper()},
            {QStringLiteral("ini"), k.cobrebeminicionumero},
            {QStringLiteral("fim"), k.cobrebemfimnumero},
            {QStringLiteral("prox"), k.cobrebemproximonumero},
            {QStringLiteral("lay"), k.cobrebemlayoutboleto},
            {QStringLiteral("conv"), k.convenio.toUpper()},
            {QStringLiteral("rem"), k.gerarremessa ? QStringLiteral("S") : QStringLiteral("N")},
            {QStringLiteral("cod"), k.codigobanco},
            {QStringLiteral("multa"), k.percentualmulta.toSql()},
            {QStringLiteral("juros"), k.percentualjuros.toSql()},
            {QStringLiteral("jdia"), k.jurosdeumdia.toSql()},
            {QStringLiteral("dd1"), k.diasdesconto},
            {QStringLiteral("pd1"), k.percentualdesconto.toSql()},
            {QStringLiteral("dd2"), k.diasdesconto2},
            {QStringLiteral("pd2"), k.percentualdesconto2.toSql()},
            {QStringLiteral("esp"), k.especie.left(2)},
            {QStringLiteral("ace"), k.aceite.left(1)},
            {QStringLiteral("abat"), k.valorabatimento.toSql()},
            {QStringLiteral("prot"), k.diasparaprotesto},
            {QStringLiteral("ult"), k.ultremessa},
            {QStringLiteral("layrem"), k.layoutremessa}};
}

} // namespace

// Branch and group come from the session, so whatever k.codigofilial holds is ignored. The number
// is stored trimmed, which is the form contaPorNumero searches for.
qint64 cadastrar(Connection& c, const Sessao& s, const ContaBancaria& k)
{
    Params p = valores(k);
    p.push_back({QStringLiteral("filial"), s.filial});
    p.push_back({QStringLiteral("conta"), k.conta.trimmed()});
    p.push_back({QStringLiteral("grupo"), s.grupo});
    c.exec(QStringLiteral(
               "insert into contasbanco (codigofilial, banco, agencia, conta, tipo, limite, grupo, codigocedente,"
               " cobrebeminicionumero, cobrebemfimnumero, cobrebemlayoutboleto, cobrebemproximonumero,"
               " cobrebemvariacaocarteira, convenio, gerarremessa, percentualmulta, percentualjuros, jurosdeumdia,"
               " diasdesconto, percentualdesconto, diasdesconto2, percentualdesconto2, especie, aceite,"
               " valorabatimento, diasparaprotesto, ultremessa, layoutremessa, codigobanco) values (:filial, :banco,"
               " :agencia, :conta, :tipo, :limite, :grupo, :ced, :ini, :fim, :lay, :prox, :var, :conv, :rem, :multa,"
               " :juros, :jdia, :dd1, :pd1, :dd2, :pd2, :esp, :ace, :abat, :prot, :ult, :layrem, :cod)"),
           p);
    // Must directly follow the insert on the same connection, since another insert in between
    // would replace the id.
    return qint64(c.lastInsertId());
}

void alterar(Connection& c, const ContaBancaria& k)
{
    Params p = valores(k);
    p.push_back({QStringLiteral("id"), k.id_conta});
    const qint64 n = c.exec(
        QStringLiteral("update contasbanco set banco = :banco, agencia = :agencia, tipo = :tipo, limite = :limite,"
                       " codigocedente = :ced, cobrebemvariacaocarteira = :var, cobrebeminicionumero = :ini,"
                       " cobrebemfimnumero = :fim, cobrebemproximonumero = :prox, cobrebemlayoutboleto = :lay,"
                       " convenio = :conv, gerarremessa = :rem, codigobanco = :cod, percentualmulta = :multa,"
                       " percentualjuros = :juros, jurosdeumdia = :jdia, diasdesconto = :dd1,"
                       " percentualdesconto = :pd1, diasdesconto2 = :dd2, percentualdesconto2 = :pd2, especie = :esp,"
                       " aceite = :ace, valorabatimento = :abat, layoutremessa = :layrem, diasparaprotesto = :prot,"
                       " ultremessa = :ult where id_conta = :id"),
        p);
    // The row count is the only sign that the id no longer exists, as an update that matches
    // nothing is not an SQL error. Without this test the operator's changes would vanish silently.
    if (n != 1)
        throw DbError(0,
                      QStringLiteral("A conta %1 não foi encontrada: outra estação pode tê-la excluído.").arg(k.conta));
}

ResultadoExclusao excluir(Connection& c, const Sessao& s, const ContaBancaria& k)
{
    // Compares the branch held in k, which may have been read some time ago; the delete repeats
    // the condition against the stored row, so a stale k cannot remove another branch's account.
    if (k.codigofilial != s.filial)
        return ResultadoExclusao::OutraFilial;
    c.exec(QStringLiteral("delete from contasbanco where id_conta = :id and codigofilial = :f"),
           {{QStringLiteral("id"), k.id_conta}, {QStringLiteral("f"), s.filial}});
    return ResultadoExclusao::Excluida;
}

// Both rights are needed; the second is looked up only when the first is granted.
bool podeLancar(Connection& c, const QString& operador)
{
    return acesso::temDireito(c, operador, QStringLiteral("rotcaixaadm")) &&
           acesso::temDireito(c, operador, QStringLiteral("outmovbanco"));
}

void lancar(Connection& c, const Sessao& s, const LancamentoManual& l)
{
    // Refuses zero as well as negative amounts before anything is written. The direction comes
    // from l.credito and the column it selects, not from a sign.
    if (l.valor <= Currency())
        throw std::invalid_argument("valor do lançamento não positivo");
    // A blank cheque number becomes "0"; otherwise the text goes in trimmed, with no check that it
    // is made of digits.
    const QString cheque = l.cheque.trimmed().isEmpty() ? QStringLiteral("0") : l.cheque.trimmed();
    Params p{{QStringLiteral("f"), s.filial},        {QStringLiteral("conta"), l.conta}, {QStringLiteral("b"), l.codigobanco},
             {QStringLiteral("v"), l.valor.toSql()}, {QStringLiteral("h"), l.historico.left(100)},
             {QStringLiteral("op"), s.operador},     {QStringLiteral("g"), s.grupo},
             {QStringLiteral("ch"), cheque}};
    if (l.credito) {
        // Bound only here because the debit statement has no :d placeholder. Each branch fills
        // just its own amount column, valorcredito or valordebito.
        p.push_back({QStringLiteral("d"), l.data});
        c.exec(QStringLiteral("insert into movcontasbanco (codigofilial, conta, codigobanco, movimento, valorcredito,"
                              " data, historico, operador, grupo, cheque) values (:f, :conta, :b, 'credito', :v, :d, :h,"
                              " :op, :g, :ch)"),
               p);
    } else {
        // A debit typed by hand takes the server's date, whatever date the form shows.
        c.exec(QStringLiteral("insert into movcontasbanco (codigofilial, conta, codigobanco, movimento, valordebito,"
                              " data, historico, operador, grupo, cheque) values (:f, :conta, :b, 'debito', :v,"
                              " current_date, :h, :op, :g, :ch)"),
               p);
    }
}

// Credits of 100.00 and 30.00 with a debit of 45.50 give 84.50. The coalesce turns the null sum of
// an account without movements into 0. With bank 1 the rows of bank 1 and of bank 0 count, and
// those of bank 104 do not; a bank 0 row therefore enters the balance of each bank that has this
// number.
Currency saldo(Connection& c, const QString& conta, int codigobanco)
{
    return Currency::fromString(
        c.scalar(QStringLiteral("select coalesce(sum(valorcredito), 0) - coalesce(sum(valordebito), 0)"
                                " from movcontasbanco where conta = :c and (:b = 0 or codigobanco in (:b, 0))"),
                 {{QStringLiteral("c"), conta}, {QStringLiteral("b"), codigobanco}})
            .toString());
}

// Unlike saldo, a given bank must match exactly: a row stored with bank 0 is not found when asking
// for bank 1. Where several rows fit, for example a CORRENTE and a POUPANÇA with one number, the
// lowest id_conta wins, so the result is the same on each call.
std::optional<ContaBancaria> contaPorNumero(Connection& c, int codigobanco, const QString& conta)
{
    const DataSet d = c.select(QStringLiteral("select * from contasbanco where conta = :c and (:b = 0 or codigobanco = :b)"
                                              " order by id_conta limit 1"),
                               {{QStringLiteral("c"), conta.trimmed()}, {QStringLiteral("b"), codigobanco}});
    if (d.isEmpty())
        return std::nullopt;
    return contaDaLinha(d, 0);
}

// Bank 4 with number "1234" gives "004 - 1234".
QString nomeConta(int codigobanco, const QString& conta)
{
    return codigobanco > 0 ? codigoBancoTexto(codigobanco) + QStringLiteral(" - ") + conta : conta;
}

// Bank 0 acts as a wildcard, so the relation does not chain: number X at bank 0 matches X at bank
// 1 and X at bank 104, yet those two do not match each other. It cannot serve as a grouping key.
// The numbers are compared exactly, including case and blanks.
bool mesmaConta(int banco1, const QString& conta1, int banco2, const QString& conta2)
{
    return conta1 == conta2 && (banco1 == 0 || banco2 == 0 || banco1 == banco2);
}

// Uses the first row only, and gives an empty text when there is none. A column missing from the
// DataSet counts as empty, and because values are trimmed, a descricao of blanks also falls back
// to empresa.
QString nomeCedente(const DataSet& filial)
{
    if (filial.isEmpty())
        return QString();
    auto campo = [&](const char* n) {
        return filial.hasField(QString::fromLatin1(n)) ? filial.field(0, QString::fromLatin1(n)).asString().trimmed() : QString();
    };
    const QString descricao = campo("descricao");
    return descricao.isEmpty() ? campo("empresa") : descricao;
}

// Reads just the two columns that the overload above looks at; an unknown branch yields no row and
// so an empty name.
QString nomeCedente(Connection& c, const QString& filial)
{
    return nomeCedente(c.select(QStringLiteral("select empresa, descricao from filiais where codigofilial = :f"),
                                {{QStringLiteral("f"), filial}}));
}

} // namespace banking
