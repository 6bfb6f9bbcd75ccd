/*
 * Lists, totals and changes the rows of cheques. A listing builds one condition with its bound
 * values and runs it twice, for the rows and, through lerTotais, for the sums; periodo keeps two
 * conditions, because some of its filters touch the rows only. verificar and alteravel are
 * questions the caller asks beforehand: alterar and prorrogar do not repeat them, and only make
 * sure that the cheque still exists.
 */
#include "banking/Cheques.h"

#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"

namespace banking::cheques {

namespace {

// Decides whether the branch condition is left out. Any text beginning with "Todas", in this
// capitalisation, counts as all branches, so "Todas as filiais" does too.
bool todas(const QString& filial)
{
    return filial.trimmed().isEmpty() || filial.startsWith(QLatin1String("Todas"));
}

// The sum of no rows is null in SQL; coalesce turns it into 0. The caller appends its condition,
// which therefore begins with a blank.
const QString Totais =
    QStringLiteral("select coalesce(sum(valorcheque), 0) as total, coalesce(sum(valordesconto), 0) as descontos,"
                   " count(cheque) as quantidade from cheques");

// An aggregate without group by returns exactly one row, even when no cheque matches, so the
// fields can be read without a test. The values in p must be those named in onde.
void lerTotais(Connection& c, const QString& onde, const Params& p, Listagem& l)
{
    const DataSet t = c.select(Totais + onde, p);
    l.total = t.field(QStringLiteral("total")).asCurrency();
    l.descontos = t.field(QStringLiteral("descontos")).asCurrency();
    l.quantidade = t.field(QStringLiteral("quantidade")).asInteger();
}

// Cheques to receive of the branch, with a due-date condition.
Listagem aReceber(Connection& c, const QString& filial, const QString& vencimento)
{
    QString onde = QStringLiteral(" where depositado = 'N' and repassado = 'N'");
    Params p;
    if (!todas(filial)) {
        onde += QStringLiteral(" and codigofilial = :f");
        // The code is the first 5 characters, so a text such as "00001 Matriz" is searched as
        // "00001".
        p.push_back({QStringLiteral("f"), filial.left(5)});
    }
    // Joined as SQL text, not bound: the callers pass fixed conditions beginning with " and", or
    // nothing.
    onde += vencimento;
    Listagem l;
    l.linhas = c.select(
        QStringLiteral("select * from cheques") + onde + QStringLiteral(" order by vencimento, cliente, cheque"), p);
    lerTotais(c, onde, p, l);
    return l;
}

// A column name cannot be bound, so it is chosen here from fixed texts. Nenhuma would fall to
// vencimento; periodo() tests for it before calling.
QString coluna(ColunaPeriodo k)
{
    switch (k) {
    case ColunaPeriodo::Compra:
        return QStringLiteral("data");
    case ColunaPeriodo::Deposito:
        return QStringLiteral("datarepasse");
    default:
        return QStringLiteral("vencimento");
    }
}

} // namespace

Listagem padrao(Connection& c, const QString& filial)
{
    return aReceber(c, filial, QStringLiteral(" and vencimento <= current_date"));
}

// Without a due-date condition the sum covers padrao() and futuros() together, plus cheques that
// have no due date and appear in neither.
Currency totalReceber(Connection& c, const QString& filial)
{
    return aReceber(c, filial, QString()).total;
}

Listagem futuros(Connection& c, const QString& filial)
{
    return aReceber(c, filial, QStringLiteral(" and vencimento > current_date"));
}

Listagem daVenda(Connection& c, qint64 documento, const QList<qint64>& outros)
{
    // One placeholder per document: 10 with the others 11 and 12 gives "in (:d0, :d1, :d2)". The
    // list has at least d0, so it is valid SQL when outros is empty, and a document given twice
    // does not list its cheques twice.
    QString em = QStringLiteral(" where depositado = 'N' and documento in (:d0");
    Params p{{QStringLiteral("d0"), documento}};
    for (int i = 0; i < outros.size(); ++i) {
        const QString nome = QStringLiteral("d") + QString::number(i + 1);
        em += QStringLiteral(", :") + nome;
        p.push_back({nome, outros[i]});
    }
    em += QLatin1Char(')');
    Listagem l;
    l.linhas = c.select(QStringLiteral("select * from cheques") + em + QStringLiteral(" order by vencimento, cheque"), p);
    lerTotais(c, em, p, l);
    return l;
}

DataSet marcados(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from cheques where marcado = 'X' and codigofilial = :f"
                                   " order by cliente, vencimento"),
                    {{QStringLiteral("f"), filial.left(5)}});
}

DataSet pesquisaRapida(Connection& c, const QString& cheque, const QString& banco, const QString& cpf)
{
    // An empty text leaves like '%', which holds for any value that is not null, so a field left
    // blank does not narrow the search. The value :cpf is bound once and used in both comparisons.
    return c.select(QStringLiteral("select * from cheques where cheque like concat(:ch, '%') and banco like"
                                   " concat(:b, '%') and (cpf like concat(:cpf, '%') or cpfcheque like"
                                   " concat(:cpf, '%')) order by vencimento, cliente, cheque"),
                    {{QStringLiteral("ch"), cheque}, {QStringLiteral("b"), banco}, {QStringLiteral("cpf"), cpf}});
}

Listagem periodo(Connection& c, const Filtro& f)
{
    QString lista, totais;
    Params pl, pt; // the listing's values and the totals'
    // Adds a condition to the listing and to the totals, with its value in both lists. A filter
    // meant for the rows alone must write to lista and pl only, so that the values keep matching
    // the names in their own statement.
    auto ambos = [&](const QString& condicao, const char* nome = nullptr, const QVariant& valor = {}) {
        lista += condicao;
        totais += condicao;
        if (nome) {
            pl.push_back({QString::fromLatin1(nome), valor});
            pt.push_back({QString::fromLatin1(nome), valor});
        }
    };
    // One of the two branches writes the " where", so the conditions after it can begin with "
    // and". An empty name matches all names that are not null.
    if (f.codigocliente != 0)
        ambos(QStringLiteral(" where codigocliente = :cli"), "cli", f.codigocliente);
    else
        ambos(QStringLiteral(" where cliente like concat(:nome, '%')"), "nome", f.nome);
    if (f.coluna != ColunaPeriodo::Nenhuma) {
        // Added in two steps because ambos() takes one value at a time; together they read
        // "vencimento between :di and :df", with both days included.
        ambos(QStringLiteral(" and ") + coluna(f.coluna) + QStringLiteral(" between :di"), "di", f.dataI);
        ambos(QStringLiteral(" and :df"), "df", f.dataF);
    }
    switch (f.situacao) {
    case 1:
        ambos(QStringLiteral(" and semfundo = 'S'"));
        break;
    case 2:
        // Passed-on cheques are listed but not summed.
        lista += QStringLiteral(" and (depositado = 'S' or repassado = 'S')");
        totais += QStringLiteral(" and depositado = 'S'");
        break;
    case 3:
        ambos(QStringLiteral(" and depositado = 'N' and repassado = 'N'"));
        break;
    default:
        break;
    }
    // The holder's name and the CPF narrow the listing only.
    if (!f.nomeCheque.trimmed().isEmpty()) {
        lista += QStringLiteral(" and nomecheque like concat(:nch, '%')");
        pl.push_back({QStringLiteral("nch"), f.nomeCheque});
    }
    if (!f.cpf.trimmed().isEmpty()) {
        lista += QStringLiteral(" and (cpf = :cpf or cpfcheque = :cpf)");
        pl.push_back({QStringLiteral("cpf"), f.cpf});
    }
    if (!todas(f.filial))
        ambos(QStringLiteral(" and codigofilial = :f"), "f", f.filial.left(5));
    if (!f.vendedor.trimmed().isEmpty() && !f.vendedor.startsWith(QLatin1String("Todos")))
        ambos(QStringLiteral(" and vendedor = :vend"), "vend", f.vendedor.left(3));
    Listagem l;
    l.linhas = c.select(QStringLiteral("select * from cheques") + lista + QStringLiteral(" order by vencimento"), pl);
    // Takes totais with pt, not lista with pl, which may hold the holder's name and CPF.
    lerTotais(c, totais, pt, l);
    return l;
}

// The first empty field in this order decides the answer, so one message is shown at a time. The
// due date, names and CPFs are not looked at.
RecusaAlteracao verificar(const Alteracao& a)
{
    if (a.cheque.trimmed().isEmpty())
        return RecusaAlteracao::Numero;
    if (a.banco.trimmed().isEmpty())
        return RecusaAlteracao::Banco;
    if (a.agencia.trimmed().isEmpty())
        return RecusaAlteracao::Agencia;
    return RecusaAlteracao::Nenhuma;
}

QString mensagem(RecusaAlteracao r)
{
    switch (r) {
    case RecusaAlteracao::Numero:
        return QStringLiteral("Número inválido !!! ");
    case RecusaAlteracao::Banco:
        return QStringLiteral("Banco inválido !!! ");
    case RecusaAlteracao::Agencia:
        return QStringLiteral("Agencia inválido !!! ");
    default:
        return {};
    }
}

bool alteravel(const DataSet& linhas, int linha, bool direitoAlterar)
{
    // The range test also covers an empty listing and a grid with no current row (-1).
    if (!direitoAlterar || linha < 0 || linha >= linhas.recordCount())
        return false;
    return linhas.field(linha, QStringLiteral("depositado")).asString() != QLatin1String("S") &&
           linhas.field(linha, QStringLiteral("repassado")).asString() != QLatin1String("S");
}

void alterar(Connection& c, const Sessao& s, const Alteracao& a)
{
    db::emTransacao(c, [&] {
        // for update locks the row until the transaction ends, so no other station can delete the
        // cheque between this test and the update.
        const DataSet atual =
            c.select(QStringLiteral("select documento, cliente from cheques where id = :id for update"),
                     {{QStringLiteral("id"), a.id}});
        if (atual.isEmpty())
            throw DbError(0, QStringLiteral("O cheque não existe mais: outra estação pode tê-lo excluído."));
        c.exec(QStringLiteral("update cheques set cheque = :ch, cpf = :cpf, nomecheque = :nome, cpfcheque = :cpfch,"
                              " banco = :b, agencia = :ag, vencimento = :v where id = :id"),
               {{QStringLiteral("ch"), a.cheque.trimmed()},
                {QStringLiteral("cpf"), a.cpf.trimmed()},
                {QStringLiteral("nome"), a.nomecheque.trimmed()},
                {QStringLiteral("cpfch"), a.cpfcheque.trimmed()},
                {QStringLiteral("b"), a.banco.trimmed()},
                {QStringLiteral("ag"), a.agencia.trimmed()},
                {QStringLiteral("v"), a.vencimento},
                {QStringLiteral("id"), a.id}});
        acesso::RegistroAuditoria r;
        r.tabela = QStringLiteral("Venda");
        r.acao = QStringLiteral("Alteração Cheque ") + a.cheque.trimmed();
        // The document and the customer come from the locked row, since Alteracao does not carry
        // them.
        r.documento = atual.field(QStringLiteral("documento")).asInteger();
        r.local = atual.field(QStringLiteral("cliente")).asString();
        acesso::registrarAuditoria(c, s, r);
    });
}

void prorrogar(Connection& c, qint64 id, const QDate& vencimento, const QString& operadorLiberacao)
{
    // The order of the assignments matters: MySQL carries them out from left to right, so
    // vencimentooriginal must take the old date before vencimento receives the new one.
    const qint64 n = c.exec(QStringLiteral("update cheques set vencimentooriginal = vencimento, vencimento = :v,"
                                           " dataprorrogacao = current_date, operadorprorrogacao = :op where id = :id"),
                            {{QStringLiteral("v"), vencimento},
                             {QStringLiteral("op"), operadorLiberacao.left(10)},
                             {QStringLiteral("id"), id}});
    if (n != 1)
        throw DbError(0, QStringLiteral("O cheque não existe mais: outra estação pode tê-lo excluído."));
}

} // namespace banking::cheques
