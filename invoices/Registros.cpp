/*
 * Reads and writes three registers: the series and the natures of operation of a branch, and
 * complementary texts that carry no branch. A new series goes through validarSerie before the
 * insert, while an edit of a series runs in a transaction that locks its row. Both report a
 * refusal as a ResultadoSerie, which mensagem turns into text for the operator. Nothing is kept
 * between calls; the caller supplies the Connection each time.
 */
#include "invoices/Registros.h"

#include "core/Helpers.h"
#include "platform/db/DbError.h"
#include "platform/db/Retentativa.h"

namespace notas {

namespace {
constexpr unsigned ChaveDuplicada = 1062; // the server's duplicate-key error
}

DataSet series(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from serienf where codigofilial=:f order by serie asc"),
                    {{QStringLiteral("f"), filial}});
}

QString normalizarSerie(const QString& texto)
{
    // The trimmed copy serves the tests only; text that is no number goes back untrimmed. " 7 "
    // gives "007", while " A1 " keeps its blanks.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("001");
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? InteiroComZeros(n, 3) : texto;
}

QString mensagem(ResultadoSerie r)
{
    switch (r) {
    case ResultadoSerie::ForaDaFaixa:
        return QStringLiteral("A série deve ser de 1 a  999!");
    case ResultadoSerie::SemDescricao:
        return QStringLiteral("Digite a descrição da série !");
    case ResultadoSerie::JaCadastrada:
        return QStringLiteral("Série já cadastrada!");
    case ResultadoSerie::SequencialMudou:
        return QStringLiteral("O número da última nota desta série foi alterado em outra estação.\r"
                              "Feche a alteração e confira o número atual antes de mudá-lo.");
    case ResultadoSerie::SerieAusente:
        return QStringLiteral("Esta série não está mais cadastrada.");
    // A value added to the enum without its own case would also end here and be silent.
    default:
        return {};
    }
}

// Gravada here means that the checks passed; nothing has been written. A blank series is not read
// as "001" at this point: the conversion fails and the answer is NaoNumerica, unless the caller
// has run normalizarSerie on it first.
ResultadoSerie validarSerie(Connection& c, const QString& filial, const Serie& s)
{
    bool ok = false;
    const qint64 n = s.serie.trimmed().toLongLong(&ok);
    if (!ok)
        return ResultadoSerie::NaoNumerica;
    if (n < 1 || n > 999)
        return ResultadoSerie::ForaDaFaixa;
    if (s.descricao.trimmed().isEmpty())
        return ResultadoSerie::SemDescricao;
    // Looks for the three-digit form, the one incluirSerie stores, so typing "7" finds an existing
    // "007".
    const DataSet d = c.select(QStringLiteral("select inc from serienf where codigofilial=:f and serie=:s"),
                               {{QStringLiteral("f"), filial}, {QStringLiteral("s"), InteiroComZeros(n, 3)}});
    return d.isEmpty() ? ResultadoSerie::Gravada : ResultadoSerie::JaCadastrada;
}

ResultadoSerie incluirSerie(Connection& c, const QString& filial, const Serie& s)
{
    const ResultadoSerie v = validarSerie(c, filial, s);
    if (v != ResultadoSerie::Gravada)
        return v;
    // Another workstation can insert the same series between the select in validarSerie and this
    // insert. The duplicate-key error then gives the same answer as the check; other database
    // errors go on to the caller.
    try {
        c.exec(QStringLiteral("insert into serienf (serie, descricao, sequencial, codigofilial) "
                              "values (:s, :d, :q, :f)"),
               {{QStringLiteral("s"), normalizarSerie(s.serie)},
                {QStringLiteral("d"), s.descricao.toUpper()},
                {QStringLiteral("q"), s.sequencial},
                {QStringLiteral("f"), filial}});
    } catch (const DbError& e) {
        if (e.code() == ChaveDuplicada)
            return ResultadoSerie::JaCadastrada;
        throw;
    }
    return ResultadoSerie::Gravada;
}

ResultadoSerie alterarSerie(Connection& c, qint64 inc, const QString& descricao, qint64 sequencialLido,
                            qint64 sequencialNovo)
{
    return db::repetirSeConflito(c, [&]() -> ResultadoSerie {
        Transaction t(c);
        // The lock lasts until the transaction ends, so the row cannot vanish between this test
        // and the writes. The value read is not used: the update below does the comparison.
        const DataSet atual = c.select(QStringLiteral("select sequencial from serienf where inc=:i for update"),
                                       {{QStringLiteral("i"), inc}});
        if (atual.isEmpty())
            return ResultadoSerie::SerieAusente;
        if (sequencialNovo != sequencialLido) {
            // With 120 read, 150 typed and 121 already stored by another workstation, the
            // condition matches no row, and the function leaves before the description is written
            // or anything is committed. The new value differs from the old one here, so a count of
            // 0 cannot come from an unchanged row.
            const qint64 n = c.exec(QStringLiteral("update serienf set sequencial=:n where inc=:i and sequencial=:l"),
                                    {{QStringLiteral("n"), sequencialNovo},
                                     {QStringLiteral("i"), inc},
                                     {QStringLiteral("l"), sequencialLido}});
            if (n == 0)
                return ResultadoSerie::SequencialMudou;
        }
        // The count is not checked, since the locked row is known to exist.
        c.exec(QStringLiteral("update serienf set descricao=:d where inc=:i"),
               {{QStringLiteral("d"), descricao.toUpper()}, {QStringLiteral("i"), inc}});
        t.commit();
        return ResultadoSerie::Gravada;
    });
}

void excluirSerie(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from serienf where inc=:i"), {{QStringLiteral("i"), inc}});
}

DataSet naturezas(Connection& c, const QString& filial)
{
    return c.select(QStringLiteral("select * from naturezanf where codigofilial=:f order by naturezaoperacao"),
                    {{QStringLiteral("f"), filial}});
}

void incluirNatureza(Connection& c, const QString& filial, const QString& natureza)
{
    c.exec(QStringLiteral("insert into naturezanf (naturezaoperacao, codigofilial) values (:n, :f)"),
           {{QStringLiteral("n"), natureza}, {QStringLiteral("f"), filial}});
}

void alterarNatureza(Connection& c, qint64 inc, const QString& natureza)
{
    c.exec(QStringLiteral("update naturezanf set naturezaoperacao=:n where inc=:i"),
           {{QStringLiteral("n"), natureza}, {QStringLiteral("i"), inc}});
}

void excluirNatureza(Connection& c, qint64 inc)
{
    c.exec(QStringLiteral("delete from naturezanf where inc=:i"), {{QStringLiteral("i"), inc}});
}

DataSet textosComplementares(Connection& c)
{
    return c.select(QStringLiteral("select * from infocomplementarnf order by id"));
}

DataSet textosComplementaresOuMensagem(Connection& c, const QString& mensagemNota)
{
    DataSet d = textosComplementares(c);
    if (d.isEmpty()) {
        incluirTextoComplementar(c, mensagemNota);
        // Read again so that the caller gets the stored row with its id, which the insert does not
        // supply.
        d = textosComplementares(c);
    }
    return d;
}

void incluirTextoComplementar(Connection& c, const QString& texto)
{
    c.exec(QStringLiteral("insert into infocomplementarnf (descricao) values (:d)"), {{QStringLiteral("d"), texto}});
}

void alterarTextoComplementar(Connection& c, qint64 id, const QString& texto)
{
    c.exec(QStringLiteral("update infocomplementarnf set descricao=:d where id=:i"),
           {{QStringLiteral("d"), texto}, {QStringLiteral("i"), id}});
}

void excluirTextoComplementar(Connection& c, qint64 id)
{
    c.exec(QStringLiteral("delete from infocomplementarnf where id=:i"), {{QStringLiteral("i"), id}});
}

} // namespace notas
