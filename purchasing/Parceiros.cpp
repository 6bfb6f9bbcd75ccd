/*
 * Searches, inserts, edits, soft-deletes and copies partners in two registers of the same shape.
 * tabela and coluna turn enum values into the identifiers pasted into the SQL, while typed text
 * travels as bound parameters. valores is the one list of panel columns from which inserir and
 * alterar build their statements, so a column added there reaches both. Because other tables refer
 * to a partner by name, alterar carries a rename into them, and exportar checks the name in the
 * other register before copying. Changes that depend on an earlier read run inside
 * db::emTransacao.
 */
#include "purchasing/Parceiros.h"
#include "platform/db/Reivindicacao.h"

#include "core/Sessao.h"
#include "platform/db/Transaction.h"

namespace parceiros {

// This is stored data as well as a label: excluir writes it, and the searches and exportar compare
// situacao with it. With another spelling, rows already marked would count as active again.
const QString Excluido = QStringLiteral("Excluído");

// A table name cannot be a bound parameter, so callers paste this result into the statement. It
// has to keep coming from the enum and never from text.
QString tabela(Cadastro c)
{
    return c == Cadastro::Fornecedores ? QStringLiteral("fornecedores") : QStringLiteral("fabricantes");
}

// Fantasia leaves the switch and shares the final return, which also gives a column for a value
// outside the enum. Like tabela, the result goes into the SQL as text.
QString coluna(Campo c)
{
    switch (c) {
    case Campo::CNPJ:
        return QStringLiteral("cgc");
    case Campo::RazaoSocial:
        return QStringLiteral("razaosocial");
    case Campo::Codigo:
        return QStringLiteral("codigo");
    case Campo::Fantasia:
        break;
    }
    return QStringLiteral("empresa");
}

QString rotulo(Campo c)
{
    switch (c) {
    case Campo::CNPJ:
        return QStringLiteral("CNPJ :");
    case Campo::RazaoSocial:
        return QStringLiteral("Razão Social :");
    case Campo::Codigo:
        return QStringLiteral("Código");
    case Campo::Fantasia:
        break;
    }
    return QStringLiteral("Nome Fantasia:");
}

// An inner select picks the codes and the outer one joins them back to the table to fetch all
// columns. For the text "silva", Contem compares with "%silva%" and Comeca with "silva%". An empty
// text leaves just wildcards, so it matches each row whose column is not null.
DataSet buscar(Connection& c, Cadastro cad, const Busca& b)
{
    // The rows are chosen on the index (name, situation, code) and only the chosen ones are read whole:
    // a search "containing" a text walks the index, not the table.
    QString filtro = QStringLiteral("%1 like :texto").arg(coluna(b.campo));
    Params p{{QStringLiteral("texto"), b.comparacao == Comparacao::Contem
                                           ? QStringLiteral("%") + b.texto + QStringLiteral("%")
                                           : b.texto + QStringLiteral("%")}};
    // The condition and its parameter are added together, so the statement never names a value
    // that was not bound. The <> comparison also drops rows whose situacao is null, as SQL does
    // not count them as different.
    if (!b.mostrarExcluidos) {
        filtro += QStringLiteral(" and situacao<>:excluido");
        p.push_back({QStringLiteral("excluido"), Excluido});
    }
    // The order is needed twice. Inside, it decides which rows the limit keeps, so a limit of 10
    // takes the first ten names; outside, it sorts the result, because a join does not preserve
    // the order of its inner select. With ordenar false, the server chooses which rows a limit
    // keeps.
    const QString ordem = b.ordenar ? QStringLiteral(" order by empresa") : QString();
    const QString limite = b.limite > 0 ? QStringLiteral(" limit %1").arg(b.limite) : QString();
    return c.select(
        QStringLiteral("select t.* from %1 t join (select codigo from %1 where %2%3%4) x on x.codigo=t.codigo%5")
            .arg(tabela(cad), filtro, ordem, limite, b.ordenar ? QStringLiteral(" order by t.empresa") : QString()),
        p);
}

// A row whose situacao is null is left out too, as in buscar without the deleted rows.
DataSet listaInicial(Connection& c, Cadastro cad)
{
    return c.select(QStringLiteral("select * from %1 where situacao<>:excluido order by empresa").arg(tabela(cad)),
                    {{QStringLiteral("excluido"), Excluido}});
}

// The code is the single character before the dash: digits run from 1 to 9 and go on with the
// letters A to F, so it stays one character wide. The list is built on the first call and the
// reference stays valid afterwards.
const QStringList& categorias()
{
    static const QStringList l = {
        QStringLiteral("1-Normal"),
        QStringLiteral("2-Produtor Rural"),
        QStringLiteral("3-Atacadista"),
        QStringLiteral("4-Imune"),
        QStringLiteral("5-Construção Civil"),
        QStringLiteral("6-Regime de Estimativa"),
        QStringLiteral("7-Sociedade Profissionais"),
        QStringLiteral("8-ME"),
        QStringLiteral("9-Dep.Juízo"),
        QStringLiteral("A-Incentivo Cultural"),
        QStringLiteral("B-Inscr. PBH"),
        QStringLiteral("C-Não Tributado"),
        QStringLiteral("D-Já Tributado"),
        QStringLiteral("E-Liminar Judicial"),
        QStringLiteral("F-Profissional Autônomo"),
    };
    return l;
}

// The items are the eight combinations of three yes/no flags, with the item's number as their bit
// mask: 1 for PIS, 2 for COFINS, 4 for CSSLL. The number 5 is 4 + 1, so its item reads "5 -> (PIS=
// 'S', COFINS= 'N', CSSLL ='S')". An item's position in the list equals its number.
const QStringList& retencoes()
{
    static const QStringList l = [] {
        QStringList r;
        for (int i = 0; i < 8; ++i) {
            auto sn = [&](int bit) { return (i & bit) ? QStringLiteral("S") : QStringLiteral("N"); };
            // The first arg fills %1 with the number; the second call then fills the three markers
            // left, %2 to %4, in one pass.
            r << QStringLiteral("%1 -> (PIS= '%2', COFINS= '%3', CSSLL ='%4')").arg(i).arg(sn(1), sn(2), sn(4));
        }
        return r;
    }();
    return l;
}

namespace {

// The panel's columns, in the order the insert names them, and their values.
Params valores(const Dados& d)
{
    // Each key is both a column name and the name of its placeholder, so it must match the table's
    // column exactly. estado is cut to two characters. retencao is cut to its first, which turns
    // the item "5 -> (PIS= ..." from retencoes into the stored "5".
    return {
        {QStringLiteral("razaosocial"), d.razaosocial},
        {QStringLiteral("empresa"), d.empresa},
        {QStringLiteral("cgc"), d.cgc},
        {QStringLiteral("inscricao"), d.inscricao},
        {QStringLiteral("cpf"), d.cpf},
        {QStringLiteral("endereco"), d.endereco},
        {QStringLiteral("cep"), d.cep},
        {QStringLiteral("bairro"), d.bairro},
        {QStringLiteral("cidade"), d.cidade},
        {QStringLiteral("estado"), d.estado.left(2)},
        {QStringLiteral("telefone"), d.telefone},
        {QStringLiteral("telefone2"), d.telefone2},
        {QStringLiteral("telefone3"), d.telefone3},
        {QStringLiteral("fax"), d.fax},
        {QStringLiteral("fax2"), d.fax2},
        {QStringLiteral("fax3"), d.fax3},
        {QStringLiteral("contato1"), d.contato1},
        {QStringLiteral("contato2"), d.contato2},
        {QStringLiteral("contato3"), d.contato3},
        {QStringLiteral("email"), d.email},
        {QStringLiteral("observacao"), d.observacao},
        {QStringLiteral("categoria"), d.categoria},
        {QStringLiteral("numero"), d.numero},
        {QStringLiteral("retencao"), d.retencao.left(1)},
        {QStringLiteral("tipoBairro"), d.tipoBairro},
        {QStringLiteral("tipoEndereco"), d.tipoEndereco},
    };
}

// The order of the parameters is kept, which lets inserir line up its column list with its list of
// placeholders.
QStringList nomes(const Params& p)
{
    QStringList n;
    for (const auto& [k, v] : p)
        n << k;
    return n;
}

// The columns copied by an export, besides those it sets itself.
const QString colunasExportadas = QStringLiteral(
    "razaosocial,endereco,cep,bairro,cidade,estado,cgc,inscricao,cpf,observacao,telefone,fax,telefone2,fax2,"
    "telefone3,fax3,prazo_entg,ped_minimo,email,contato1,contato2,contato3,empresa,codigofilial,bonificacao,"
    "categoria,numero,retencao,tipoBairro,tipoEndereco,codigocliente,nomecliente");

} // namespace

// Writes one row from the panel's fields plus the session's branch. situacao is not among the
// columns, so a new row starts with the column's default.
qint64 inserir(Connection& c, const Sessao& s, Cadastro cad, const Dados& d)
{
    Params p = valores(d);
    // The names are taken before codigofilial joins the parameters. The statement already writes
    // that column itself, and taking them later would list it twice.
    const QStringList n = nomes(p);
    QStringList marcadores;
    for (const QString& k : n)
        marcadores << QLatin1Char(':') + k;
    p.push_back({QStringLiteral("codigofilial"), s.filial});
    c.exec(QStringLiteral("insert into %1 (codigofilial,%2) values (:codigofilial,%3)")
               .arg(tabela(cad), n.join(QLatin1Char(',')), marcadores.join(QLatin1Char(','))),
           p);
    // The id belongs to the last insert on this connection, so it has to be read before another
    // insert runs on it.
    return qint64(c.lastInsertId());
}

void alterar(Connection& c, Cadastro cad, qint64 codigo, const Dados& d)
{
    db::emTransacao(c, [&] {
        // The old name must be read before the update overwrites it, since the tables changed
        // below are found by it. "for update" holds the row until the transaction ends, so no
        // other session can rename it between this read and the writes.
        const DataSet atual =
            c.select(QStringLiteral("select empresa from %1 where codigo=:codigo for update").arg(tabela(cad)),
                     {{QStringLiteral("codigo"), codigo}});
        // Thrown before the first write, so a missing row leaves the tables that copy the name
        // untouched.
        if (atual.isEmpty())
            throw DbError(0, QStringLiteral("O cadastro %1 não existe mais.").arg(codigo));
        const QString antigo = atual.field(0, QStringLiteral("empresa")).asString();
        Params p = valores(d);
        QStringList sets;
        for (const QString& k : nomes(p))
            sets << k + QStringLiteral("=:") + k;
        // codigo is added after the set list is built, so it serves the where clause and is not
        // itself among the columns being set.
        p.push_back({QStringLiteral("codigo"), codigo});
        c.exec(QStringLiteral("update %1 set %2 where codigo=:codigo").arg(tabela(cad), sets.join(QLatin1Char(','))),
               p);
        if (cad == Cadastro::Fornecedores) {
            // The headers follow the supplier: those that carry its code, and those keyed before codes
            // were written (code 0) under its old name. A namesake's headers keep their name.
            // The issuer's state is invoice data: posted headers keep the one they were posted with.
            c.exec(
                QStringLiteral("update moventradas set fornecedor=:novo, ufemitente=if(lancada='X', ufemitente, :uf) "
                               "where (codigofornecedor=:codigo or (codigofornecedor=0 and fornecedor=:antigo))"),
                {{QStringLiteral("novo"), d.empresa},
                 {QStringLiteral("uf"), d.estado.left(2)},
                 {QStringLiteral("codigo"), codigo},
                 {QStringLiteral("antigo"), antigo}});
            // Payables are found by name alone, so an unchanged name leaves nothing to do. The
            // header update above runs regardless, because the state may have changed without the
            // name.
            if (antigo != d.empresa)
                c.exec(QStringLiteral("update contaspagar set empresa=:novo where empresa=:antigo"),
                       {{QStringLiteral("novo"), d.empresa}, {QStringLiteral("antigo"), antigo}});
        } else {
            // Both product tables: a branch's products name their manufacturer as the head office's do.
            for (const char* t : {"produtos", "produtosfilial"})
                c.exec(QStringLiteral("update %1 set fabricante=:novo where fabricante=:antigo").arg(QLatin1String(t)),
                       {{QStringLiteral("novo"), d.empresa}, {QStringLiteral("antigo"), antigo}});
        }
    });
}

// A supplier is marked by its codigo alone. For a manufacturer the codigo only leads to the name,
// and each row with that name is marked, since products refer to a manufacturer by name.
qint64 excluir(Connection& c, Cadastro cad, qint64 codigo)
{
    if (cad == Cadastro::Fornecedores)
        return c.exec(QStringLiteral("update fornecedores set situacao=:excluido where codigo=:codigo"),
                      {{QStringLiteral("excluido"), Excluido}, {QStringLiteral("codigo"), codigo}});
    qint64 n = 0;
    db::emTransacao(c, [&] {
        // MySQL refuses an update whose subquery reads the same table directly; wrapping it in the
        // derived table x makes the server work from a separate result. When the codigo does not
        // exist the subquery is null, no row matches and the count is 0.
        n = c.exec(QStringLiteral("update fabricantes set situacao=:excluido where empresa="
                                  "(select empresa from (select empresa from fabricantes where codigo=:codigo) x)"),
                   {{QStringLiteral("excluido"), Excluido}, {QStringLiteral("codigo"), codigo}});
    });
    return n;
}

// Reads the name under the codigo, claims that name for the target register, checks that no active
// row there uses it, and then copies the row inside the database. A missing source row is an
// error, whereas a name already in use is an ordinary false.
bool exportar(Connection& c, Cadastro origem, qint64 codigo)
{
    const QString de = tabela(origem);
    const QString para = tabela(origem == Cadastro::Fornecedores ? Cadastro::Fabricantes : Cadastro::Fornecedores);
    bool feito = false;
    db::emTransacao(c, [&] {
        const DataSet linha = c.select(QStringLiteral("select empresa from %1 where codigo=:codigo").arg(de),
                                       {{QStringLiteral("codigo"), codigo}});
        if (linha.isEmpty())
            throw DbError(0, QStringLiteral("O cadastro %1 não existe mais.").arg(codigo));
        const QString empresa = linha.field(0, QStringLiteral("empresa")).asString();
        // One active row per fantasy name in a register: the name is the key other tables use. The name's
        // claim orders two workstations copying it at once (no row yet to lock: the read alone would rely
        // on gap locks).
        db::reivindicar(c, QStringLiteral("cadastro.%1.%2").arg(para, empresa),
                        QStringLiteral("Outra estação está gravando o cadastro %1. Tente novamente !").arg(empresa));
        // The check comes after the claim; made before it, two workstations could both find the
        // name free. A deleted row of the same name does not count, so a new active copy may stand
        // beside it. Returning here ends just the lambda, and feito stays false.
        if (!c.select(QStringLiteral("select codigo from %1 where empresa=:empresa and situacao<>:excluido for update")
                          .arg(para),
                      {{QStringLiteral("empresa"), empresa}, {QStringLiteral("excluido"), Excluido}})
                 .isEmpty())
            return;
        // The same column list names the targets and the selected values, which keeps each value
        // in its own column. codigo and situacao are not in the list, so the copy gets its own
        // code and the default situation, even when the source row is marked deleted.
        c.exec(QStringLiteral("insert into %1 (%2,datacad,ult_compra,fabricante,fornecedor) select %2,current_date,"
                              "NULL,'S','S' from %3 where codigo=:codigo")
                   .arg(para, colunasExportadas, de),
               {{QStringLiteral("codigo"), codigo}});
        feito = true;
    });
    return feito;
}

} // namespace parceiros
