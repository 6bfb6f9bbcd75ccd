/*
 * Turns a customer filter into one SQL statement with bound values and runs it; it also sets and
 * clears customer marks and marks overdue instalments. In filtrar the column names are read first
 * if an extra condition needs them, then montarFiltro builds the statement, then the connection
 * runs it. The text grows line by line in a Montagem: the head, a line opening with "where",
 * criteria opening with "and", and the order last, so this sequence must hold. Text and values
 * travel together as a Consulta, which textoLegivel can also turn into readable text.
 */
#include "customers/Filtros.h"

#include "core/SqlHeads.h"
#include "platform/db/SqlText.h"

#include <stdexcept>
#include "platform/db/Like.h"

namespace clientes {

namespace {

// A statement put together line by line, each value under a name of its own.
class Montagem {
public:
    explicit Montagem(QString cabeca) { linhas_ << std::move(cabeca); }
    void linha(const QString& l) { linhas_ << l; }
    // Stores the value and returns its placeholder: valor("di", d) gives ":di". A name may be
    // registered only once per statement, hence hoje, hojecarta, hojecobranca and hojecrm for the
    // same date. Two calls inside one arg() run in no fixed order, so params_ need not follow the
    // order of the placeholders in the text; the name is what ties them.
    QString valor(const char* nome, const QVariant& v)
    {
        const QString n = QString::fromLatin1(nome);
        params_.push_back({n, v});
        return QLatin1Char(':') + n;
    }
    Consulta consulta() const { return {linhas_.join(QLatin1Char('\n')), params_}; }

private:
    QStringList linhas_;
    Params params_;
};

// True when a choice sets no criterion: blank, or exactly the given word once trimmed. The
// comparison is case-sensitive, so "todas" would be taken as a real value.
bool todas(const QString& t, const char* palavra)
{
    const QString s = t.trimmed();
    return s.isEmpty() || s == QLatin1String(palavra);
}

// The instalment conditions of the delinquent, restriction and relationship filters, for the
// instalment subquery. `janela`: the delinquency window of "Dias" and the dates.
void condicoesParcela(Montagem& m, QStringList& onde, const FiltroClientes& f, const QDate& hoje)
{
    // A column name cannot be bound, so it goes into the text; it is one of these two literals. It
    // serves the date ranges only: the cut-off by days below tests vencimento whatever pelaCompra
    // says.
    const QString data = f.pelaCompra ? QStringLiteral("datacompra") : QStringLiteral("vencimento");
    if (f.tipo == FiltroClientes::Tipo::Inadimplentes) {
        // With 30 days on 31 January, instalments due on 1 January or earlier match. A value of 1
        // or less uses the range dataI to dataF instead, both ends included.
        if (f.dias > 1)
            onde << QStringLiteral("crmovclientes.vencimento <= DATE_SUB(%1, INTERVAL %2 DAY)")
                        .arg(m.valor("hoje", hoje), m.valor("dias", f.dias));
        else
            onde << QStringLiteral("crmovclientes.%1 between %2 and %3")
                        .arg(data, m.valor("di", f.dataI), m.valor("df", f.dataF));
    } else if (f.tipo == FiltroClientes::Tipo::Crm) {
        // Here 0 has a meaning of its own: above 1 is the cut-off, exactly 1 the date range, and 0
        // or less adds no date condition.
        if (f.dias > 1)
            onde << QStringLiteral("crmovclientes.vencimento <= DATE_SUB(%1, INTERVAL %2 DAY)")
                        .arg(m.valor("hoje", hoje), m.valor("dias", f.dias));
        else if (f.dias == 1)
            onde << QStringLiteral("crmovclientes.%1 between %2 and %3")
                        .arg(data, m.valor("di", f.dataI), m.valor("df", f.dataF));
    }
    // The branch tested is the instalment's, not the customer's. Callers of this function pass
    // filialNoCliente as false to criteriosComuns, which also keeps the name "filial" from being
    // registered twice.
    if (!f.todasFiliais())
        onde << QStringLiteral("crmovclientes.codigofilial = ") + m.valor("filial", f.filial.left(5));
}

// Appends the criteria shared by the filter types, each as an "and" line, so a "where" line must
// already stand in the statement. Text criteria left blank and numeric ones at zero add nothing.
// The relationship filter also passes inadimplentes as true, so the letter and "Pré" criteria
// apply to it as well.
void criteriosComuns(Montagem& m, const FiltroClientes& f, const QDate& hoje, bool inadimplentes,
                     bool filialNoCliente, const QStringList& colunas)
{
    if (filialNoCliente && !f.todasFiliais())
        m.linha(QStringLiteral("and clientes.codigofilial = ") + m.valor("filial", f.filial.left(5)));
    if (!f.cidade.trimmed().isEmpty())
        m.linha(QStringLiteral("and clientes.cidade = ") + m.valor("cidade", f.cidade));
    if (!f.bairro.trimmed().isEmpty())
        m.linha(QStringLiteral("and clientes.bairro like ") + m.valor("bairro", db::prefixoLike(f.bairro)));
    // This choice tests the restritiva column, not situacao, so it has to be caught before the
    // general case, which would look for a situation of that name.
    if (f.situacao.trimmed() == QStringLiteral("Todas Ñ Restritiva"))
        m.linha(QStringLiteral("and clientes.restritiva = 'N'"));
    else if (!todas(f.situacao, "Todas"))
        m.linha(QStringLiteral("and clientes.situacao = ") + m.valor("situacao", f.situacao.trimmed()));
    if (f.marcados)
        m.linha(QStringLiteral("and clientes.marcado = 'X'"));
    if (inadimplentes) {
        if (f.cartas > 0)
            m.linha(QStringLiteral("and clientes.ncartas <= ") + m.valor("cartas", f.cartas));
        if (f.diasUltimaCarta > 0)
            m.linha(QStringLiteral("and clientes.dataultcarta <= DATE_SUB(%1, INTERVAL %2 DAY)")
                        .arg(m.valor("hojecarta", hoje), m.valor("diascarta", f.diasUltimaCarta)));
        // Without "Pré" only customers whose "não cobrar até" date has come are charged; a customer
        // without that date is left out with those whose date is still ahead.
        if (!f.pre)
            m.linha(QStringLiteral("and clientes.datacobranca <= ") + m.valor("hojecobranca", hoje));
    }
    if (!todas(f.tipoCliente, "Todos"))
        m.linha(QStringLiteral("and clientes.tipo = ") + m.valor("tipocli", f.tipoCliente.trimmed()));
    if (f.salario > Currency())
        m.linha(QStringLiteral("and clientes.salario >= ") + m.valor("salario", QVariant::fromValue(f.salario)));
    if (f.extra) {
        const CondicaoExtra& e = *f.extra;
        // The typed column is matched without regard to case, and the spelling from the database
        // list is what enters the text. With an empty list no name matches, so a caller of
        // montarFiltro must supply the columns whenever extra is set.
        QString coluna;
        for (const QString& c : colunas)
            if (c.compare(e.coluna.trimmed(), Qt::CaseInsensitive) == 0)
                coluna = c;
        if (coluna.isEmpty())
            throw std::invalid_argument("coluna de clientes desconhecida");
        // Indexed by the number of the Operador, so both must keep the same order: Contem is 5 and
        // picks " like ". A new operator needs its entry here and in nomesOperadores.
        static const char* const ops[] = {"=", "<", "<=", ">", ">=", " like ", "<>"};
        // For Contem the text may stand anywhere in the column: "casa" is bound as "%casa%". The
        // other operators bind the value as typed.
        const QString valor = e.operador == CondicaoExtra::Operador::Contem ? u'%' + e.valor + u'%' : e.valor;
        m.linha(QStringLiteral("and clientes.`%1`%2%3")
                    .arg(coluna, QLatin1String(ops[int(e.operador)]), m.valor("extra", valor)));
    }
}

QString ordem(const FiltroClientes& f)
{
    return f.ordem == FiltroClientes::Ordem::Endereco
               ? QStringLiteral("order by clientes.endereco,clientes.numero,clientes.cidade")
               : QStringLiteral("order by clientes.nome");
}

} // namespace

bool FiltroClientes::todasFiliais() const
{
    return todas(filial, "Todas");
}

// The position in this list is the number of the Operador, so reordering one without the other
// would make the panel offer the wrong operator. Two labels end in a blank, which a comparison by
// text must keep. The list is built once and the reference stays valid.
const QStringList& nomesOperadores()
{
    static const QStringList n = {QStringLiteral("Igual a"),          QStringLiteral("Menor que"),
                                  QStringLiteral("Menor ou igual a"), QStringLiteral("Maior que "),
                                  QStringLiteral("Maior ou igual a"), QStringLiteral("Que contenha"),
                                  QStringLiteral("Diferente de ")};
    return n;
}

// Each case writes its own "where" line and then adds further criteria; leaving the switch appends
// the order chosen in the filter. The relationship filter returns from inside its case because its
// order is fixed. Nothing touches the database here, so a filter can be built and read without
// being run.
Consulta montarFiltro(const FiltroClientes& f, const QDate& hoje, const QStringList& colunas, Colunas quais)
{
    using T = FiltroClientes::Tipo;
    Montagem m(quais == Colunas::Lista ? sqlListaClientes : QStringLiteral("select clientes.* from clientes "));
    switch (f.tipo) {
    case T::Nenhum:
        throw std::invalid_argument("filtro sem tipo");
    case T::Todos:
        // A condition that is true for every row, there so that the "and" lines that follow have a
        // "where" to continue.
        m.linha(QStringLiteral("where 1=1"));
        criteriosComuns(m, f, hoje, false, true, colunas);
        break;
    case T::Aniversariantes: {
        // Both dates lose their year: a birth on 5 March 1980 becomes '0305' and lies between
        // '0301' and '0331' for a filter over March. The '%m%d' patterns survive arg(), which
        // replaces only a percent sign followed by a digit.
        const QString coluna = f.conjuge ? QStringLiteral("nascimentoconj") : QStringLiteral("nascimento");
        // A date left empty in the record is stored as 30/12/1899: it is no birthday.
        m.linha(QStringLiteral("where DATE_FORMAT(clientes.%1,'%m%d') between DATE_FORMAT(%2,'%m%d') and "
                               "DATE_FORMAT(%3,'%m%d') and clientes.%1 > '1900-01-01'")
                    .arg(coluna, m.valor("di", f.dataI), m.valor("df", f.dataF)));
        criteriosComuns(m, f, hoje, false, true, colunas);
        break;
    }
    case T::Novos:
        // With 7 days on 10 June, registrations from 3 to 10 June match. That branch uses %1
        // twice, so :hoje stands twice in the text while its value is registered once.
        if (f.dias <= 0)
            m.linha(QStringLiteral("where clientes.datacadastro between %1 and %2")
                        .arg(m.valor("di", f.dataI), m.valor("df", f.dataF)));
        else
            m.linha(QStringLiteral("where clientes.datacadastro between DATE_SUB(%1, INTERVAL %2 DAY) and %1")
                        .arg(m.valor("hoje", hoje), m.valor("dias", f.dias)));
        criteriosComuns(m, f, hoje, false, true, colunas);
        break;
    case T::Alterados:
        // The column data is also what renovarCadastro sets to the current date, so a renewed
        // customer appears among the changed ones.
        m.linha(QStringLiteral("where clientes.data between %1 and %2")
                    .arg(m.valor("di", f.dataI), m.valor("df", f.dataF)));
        criteriosComuns(m, f, hoje, false, true, colunas);
        break;
    case T::Inadimplentes: {
        // One row per customer however many of his instalments match.
        QStringList onde{QStringLiteral("crmovclientes.valoratual>0")};
        condicoesParcela(m, onde, f, hoje);
        // All conditions sit in one subquery, so a single instalment has to meet them together; an
        // open one and a different overdue one do not add up to a match.
        m.linha(QStringLiteral("where clientes.codigo in (select crmovclientes.codigo from crmovclientes where ") +
                onde.join(QStringLiteral(" and ")) + u')');
        criteriosComuns(m, f, hoje, true, false, colunas);
        break;
    }
    case T::Spc: {
        QStringList onde;
        // With todasSpc the mark alone decides: the days, the open balance, the branch and
        // somenteSpc are not consulted.
        if (f.todasSpc) {
            onde << QStringLiteral("crmovclientes.spc='S'");
        } else {
            onde << QStringLiteral("crmovclientes.vencimento <= DATE_SUB(%1, INTERVAL %2 DAY)")
                        .arg(m.valor("hoje", hoje), m.valor("dias", f.diasSpc))
                 << QStringLiteral("crmovclientes.valoratual>0");
            if (!f.todasFiliais())
                onde << QStringLiteral("crmovclientes.codigofilial = ") + m.valor("filial", f.filial.left(5));
            if (f.somenteSpc != FiltroClientes::SomenteSpc::Todas)
                onde << QStringLiteral("crmovclientes.spc = ") +
                            m.valor("spc", f.somenteSpc == FiltroClientes::SomenteSpc::Sim ? "S" : "N");
        }
        m.linha(QStringLiteral("where clientes.codigo in (select crmovclientes.codigo from crmovclientes where ") +
                onde.join(QStringLiteral(" and ")) + u')');
        // This type does not call criteriosComuns, so city, district, situation, marks and the
        // extra condition have no effect on it; the chosen order still applies.
        break;
    }
    case T::Crm: {
        QStringList onde{QStringLiteral("crmovclientes.valoratual>0")};
        condicoesParcela(m, onde, f, hoje);
        // Counted in whole days: a purchase 29 days ago passes, one 30 days ago does not. It joins
        // the subquery, so it must hold for the same open instalment as the other conditions.
        if (!f.crm.incluirInadimplente)
            onde << QStringLiteral("to_days(%1)-to_days(crmovclientes.datacompra)<30").arg(m.valor("hojecrm", hoje));
        m.linha(QStringLiteral("where clientes.codigo in (select crmovclientes.codigo from crmovclientes where ") +
                onde.join(QStringLiteral(" and ")) + u')');
        criteriosComuns(m, f, hoje, true, false, colunas);
        // Currency holds ten-thousandths, so 304200 is 30.42 days. Six months give 1825200, or
        // 182.52 days: "more than" then starts at 183 whole days and "within" ends at 182.
        // Widening meses first makes the product 64-bit.
        const auto dias = [](int meses) { return QVariant::fromValue(Currency::fromRaw(qint64(meses) * 304200)); };
        if (!f.crm.estadoCivil.isEmpty())
            m.linha(QStringLiteral("and clientes.estadocivil = ") + m.valor("civil", f.crm.estadoCivil));
        if (!f.crm.sexo.isEmpty())
            m.linha(QStringLiteral("and clientes.sexo = ") + m.valor("sexo", f.crm.sexo));
        if (f.crm.clienteMeses > 0)
            m.linha(QStringLiteral("and to_days(%1)-to_days(clientes.datacadastro) > %2")
                        .arg(m.valor("hojecad", hoje), m.valor("diascad", dias(f.crm.clienteMeses))));
        // A null ultcompra makes the comparison null, so such a customer passes neither this test
        // nor the next one.
        if (f.crm.semCompraMeses > 0)
            m.linha(QStringLiteral("and to_days(%1)-to_days(clientes.ultcompra) > %2")
                        .arg(m.valor("hojesem", hoje), m.valor("diassem", dias(f.crm.semCompraMeses))));
        if (f.crm.comCompraMeses > 0)
            m.linha(QStringLiteral("and to_days(%1)-to_days(clientes.ultcompra) < %2")
                        .arg(m.valor("hojecom", hoje), m.valor("diascom", dias(f.crm.comCompraMeses))));
        // Added whatever situation was chosen, so this filter never lists a restricted customer.
        m.linha(QStringLiteral("and clientes.restritiva = 'N'"));
        m.linha(QStringLiteral("order by clientes.nome,clientes.endereco"));
        // Returning here skips ordem() below; a second "order by" would make the statement
        // invalid.
        return m.consulta();
    }
    }
    m.linha(ordem(f));
    return m.consulta();
}

QStringList colunasClientes(Connection& c)
{
    // database() limits the search to the schema in use, so a clientes table in another schema of
    // the same server adds no names.
    const DataSet d = c.select(QStringLiteral("select column_name from information_schema.columns "
                                              "where table_schema = database() and table_name = 'clientes' "
                                              "order by ordinal_position"));
    QStringList r;
    for (int i = 0; i < d.recordCount(); ++i)
        r << d.value(i, 0).toString();
    return r;
}

DataSet filtrar(Connection& c, const FiltroClientes& f, const QDate& hoje, Colunas colunas)
{
    // The extra query runs only when a condition names a column; otherwise montarFiltro never
    // looks at the list and an empty one will do.
    const QStringList nomes = f.extra ? colunasClientes(c) : QStringList();
    const Consulta q = montarFiltro(f, hoje, nomes, colunas);
    return c.select(q.sql, q.params);
}

QString textoLegivel(const Consulta& q)
{
    return QString::fromUtf8(sqltext::expand(q.sql, q.params));
}

QString textoContagem(const FiltroClientes& f)
{
    using T = FiltroClientes::Tipo;
    switch (f.tipo) {
    case T::Aniversariantes:
        return QStringLiteral("Clientes aniversariantes encontrados:   ");
    case T::Novos:
        return QStringLiteral("Clientes novos encontrados:   ");
    case T::Spc:
        return QStringLiteral("Clientes inadimplentes encontrados:   ");
    default:
        return QStringLiteral("Clientes encontrados:   ");
    }
}

// The cut-off is the one the restriction filter uses: 30 days on 31 January takes in instalments
// due on 1 January or earlier. It counts from hoje, while dataspc comes from the server's date.
// The current spc value is not tested, so an instalment already marked is matched again and its
// dataspc rewritten.
int marcarParcelasSpc(Connection& c, int diasSpc, const QDate& hoje)
{
    return int(c.exec(QStringLiteral("UPDATE crmovclientes set spc='S', dataspc=CURRENT_DATE "
                                     "WHERE crmovclientes.vencimento <= DATE_SUB(:hoje, INTERVAL :dias DAY) "
                                     "AND crmovclientes.valoratual>0"),
                      {{QStringLiteral("hoje"), hoje}, {QStringLiteral("dias"), diasSpc}}));
}

// The new mark follows from the value passed, not from the stored row: "X" becomes a blank,
// anything else "X". Calling twice with the same value therefore writes the same mark twice
// instead of toggling it back.
void alternarMarca(Connection& c, qint64 codigo, const QString& marcado)
{
    c.exec(QStringLiteral("update clientes set marcado=:m where codigo=:c"),
           {{QStringLiteral("m"), marcado.trimmed() == QLatin1String("X") ? " " : "X"},
            {QStringLiteral("c"), codigo}});
}

// Writes an empty text where alternarMarca writes a blank; the queries test only for 'X', so both
// count as unmarked. The branch is compared as given, and "Todas" has no special meaning here.
void desmarcarTodos(Connection& c, const QString& filial)
{
    c.exec(QStringLiteral("update clientes set marcado='' where codigofilial=:f"), {{QStringLiteral("f"), filial}});
}

Consulta consultaMarcados(bool soMarcados)
{
    return {sqlListaClientes +
                (soMarcados ? QStringLiteral(" where marcado='X' order by nome") : QStringLiteral(" order by nome")),
            {}};
}

DataSet listarMarcados(Connection& c, bool soMarcados)
{
    const Consulta q = consultaMarcados(soMarcados);
    return c.select(q.sql, q.params);
}

} // namespace clientes
