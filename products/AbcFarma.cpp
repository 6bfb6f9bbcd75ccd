/*
 * Cuts the lines of a fixed-column price table into product values and writes them to `produtos`.
 * The lines from lerArquivo go to one of three writers, which load all of them, update prices, or
 * add only the flagged ones. Each writer turns a line into a Medicamento through ler and runs its
 * loop in a single transaction, where a bad line is skipped and the others go on. ler raises
 * std::invalid_argument before any statement is sent, so a badly formed line never reaches the
 * database. Progress goes back to the caller through the counters handed to `avancar`.
 */
#include "products/AbcFarma.h"

#include "core/Relogio.h"
#include "core/SqlHeads.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"
#include "platform/db/TextoDoErro.h"

namespace abcfarma {

namespace {

// Characters `de` to `ate` of the line, 1-based and inclusive (fewer when the line is shorter).
QString campo(const QString& linha, int de, int ate)
{
    // Columns 4 to 9 become mid(3, 6): start one lower because mid counts from 0, length 9 - 4 +
    // 1.
    return linha.mid(de - 1, ate - de + 1);
}

// Digits with two implied decimals; blank or anything else than digits is an error.
Currency numero(const QString& linha, int de, int ate, const char* nome)
{
    // Padding around the digits is accepted, but a sign, a comma or a blank between digits is not.
    const QString t = campo(linha, de, ate).trimmed();
    // The loop below does not run on an empty text, so blankness has to be settled here.
    bool ok = !t.isEmpty();
    for (QChar ch : t)
        ok = ok && ch.isDigit();
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("%1 inválido: '%2'").arg(QLatin1String(nome), campo(linha, de, ate)).toStdString());
    // "00000001234" gives 1234 hundredths, raw 123400, which is 12.34.
    return Currency::fromRaw(t.toLongLong() * 100); // hundredths in ten-thousandths
}

// A database error carries its text in message(), other exceptions in what(). The cast is made on
// a pointer so that a different type yields null instead of throwing.
QString texto(const std::exception& e)
{
    if (auto* d = dynamic_cast<const DbError*>(&e))
        return d->message();
    return QString::fromStdString(e.what());
}


// Shared by the first load and by the addition of new products, so both store the same fixed tax,
// situation and origin values. Prices are bound as text with two decimals, and the active
// ingredient is stored twice, once with a label in front as the technical detail. A rejected
// insert leaves here as an exception for the caller's loop to handle.
void inserir(Connection& c, const Medicamento& m, const QString& filial)
{
    c.exec(
        QStringLiteral(
            "insert into produtos (codigo, fabricante, descricao, precovenda, custo, precounidade, precoatacado, ipi, "
            "codigobarras, generico, detalhetecnico, princativo, codigofilial, icms, situacao, origem) values "
            "(:codigo, :fabricante, :descricao, :precovenda, :custo, :precounidade, :precoatacado, :ipi, "
            ":codigobarras, :generico, :detalhe, :princativo, :filial, 17, 'Normal', '0 - Nacional')"),
        {{QStringLiteral("codigo"), m.codigo},
         {QStringLiteral("fabricante"), m.fabricante},
         {QStringLiteral("descricao"), m.descricao},
         {QStringLiteral("precovenda"), m.precovenda.toString(2)},
         {QStringLiteral("custo"), m.custo.toString(2)},
         {QStringLiteral("precounidade"), m.precounidade.toString(2)},
         {QStringLiteral("precoatacado"), m.precoatacado.toString(2)},
         {QStringLiteral("ipi"), m.ipi.toString(2)},
         {QStringLiteral("codigobarras"), m.codigobarras},
         {QStringLiteral("generico"), m.generico},
         {QStringLiteral("detalhe"), QStringLiteral("Principio ativo...: ") + m.princativo},
         {QStringLiteral("princativo"), m.princativo},
         {QStringLiteral("filial"), filial.left(5)}});
}

} // namespace

// Works by column position only and touches no database. The numeric fields are the only ones that
// can reject a line; text fields are taken as they come, and a short line gives short or empty
// texts.
Medicamento ler(const QString& linha)
{
    Medicamento m;
    m.codigo = campo(linha, 4, 9);
    m.fabricante = campo(linha, 17, 46);
    // Only the name is trimmed before the join. A name that fills its 45 columns leaves room for
    // the blank and the first 4 characters of the presentation.
    m.descricao = (campo(linha, 47, 91).trimmed() + QLatin1Char(' ') + campo(linha, 92, 136)).left(50);
    const Currency unitario = numero(linha, 159, 169, "Preço unitário");
    const Currency custo = numero(linha, 137, 147, "Custo");
    // The package price is parsed only when the unit price is zero, so an unreadable package price
    // does not reject a line that has a unit price.
    m.precovenda = unitario > Currency() ? unitario : numero(linha, 148, 158, "Preço da embalagem");
    m.custo = custo;
    if (unitario > Currency()) {
        // The cost in the table is for the package, so it is brought down to one unit to match the
        // unit price: 12.00 with 30 units gives 0.40. Units that are blank, not numeric or zero
        // leave the package cost as it is, which also keeps the division away from zero.
        bool ok = false;
        const int unidades = campo(linha, 171, 172).trimmed().toInt(&ok);
        if (ok && unidades > 0)
            m.custo = (custo / qint64(unidades)).rounded(2);
    }
    // These two take the unit price even when it is zero, so a product sold at its package price
    // has both at zero.
    m.precounidade = unitario;
    m.precoatacado = unitario;
    // A blank IPI rejects the whole line, just as a blank cost does; "00500" is 5.00.
    m.ipi = numero(linha, 173, 177, "IPI");
    m.flag = campo(linha, 186, 186);
    m.codigobarras = campo(linha, 187, 199);
    m.generico = campo(linha, 200, 202);
    m.princativo = campo(linha, 209, 338);
    return m;
}

QStringList lerArquivo()
{
    bool ok = false;
    const QStringList linhas = textfiles::readLines(paths::resolve(QStringLiteral("C:\\abcfarma\\tabela.txt")), &ok);
    if (!ok)
        throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo da tabela ABC Farma:\r\n%1")
                                     .arg(paths::resolve(QStringLiteral("C:\\abcfarma\\tabela.txt")))
                                     .toStdString());
    // Empty lines are dropped here so that the writers do not count them as errors. A line made
    // only of blanks is kept.
    QStringList out;
    for (const QString& l : linhas)
        if (!l.isEmpty())
            out << l;
    return out;
}

qint64 contarProdutos(Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from produtos")).toLongLong();
}

qint64 contarFabricantes(Connection& c)
{
    return c.scalar(QStringLiteral("select count(*) from fabricantes")).toLongLong();
}

// Returns the counters together with the outcome of the manufacturers' step, which runs after the
// product transaction and cannot undo it. There is no check for products already present, so
// calling it on a filled table relies on the table itself to refuse duplicates.
ResultadoCadastro primeiroCadastro(Connection& c, const QStringList& linhas, const QString& filial,
                                   const AoAvancar& avancar)
{
    ResultadoCadastro r;
    // One transaction for the load: a failed line is only that statement, the others stay.
    db::emTransacao(
        c,
        [&] {
            for (const QString& l : linhas) {
                try {
                    // ler runs before inserir, so a format error leaves the transaction untouched.
                    inserir(c, ler(l), filial);
                    relogio::esperar(20);
                    ++r.contadores.cadastrados;
                } catch (const std::invalid_argument&) {
                    ++r.contadores.erros;
                    relogio::esperar(500);
                } catch (const DbError& e) {
                    // Skipping a line is right only while the transaction is still open. Once the
                    // failure has ended it, the earlier lines are no longer protected by it and
                    // later ones would be written outside it, so the error goes up and stops the
                    // load.
                    if (!c.inTransaction())
                        throw;
                    ++r.contadores.erros;
                    relogio::esperar(500);
                }
                if (avancar)
                    avancar(r.contadores);
            }
            // Runs once, after the last line and inside the same transaction. It is outside the
            // per-line handlers, so a failure here is not counted as a bad line but leaves the
            // whole block.
            c.exec(QStringLiteral("update produtos set ") + margemLucroSql(QStringLiteral("0")));
        },
        1);
    try {
        // The grouping gives one row per manufacturer however many products it has, under the
        // lowest branch code among them. Names already in the table are left out, so repeating the
        // statement adds nothing.
        c.exec(QStringLiteral("insert into fabricantes (codigofilial, empresa) "
                              "select min(p.codigofilial), p.fabricante from produtos p "
                              "where p.fabricante <> '' and not exists "
                              "(select 1 from fabricantes f where f.empresa = p.fabricante) "
                              "group by p.fabricante"));
    } catch (const DbError& e) {
        r.erroFabricantes = db::textoAoOperador(e);
    }
    return r;
}

// Changes existing products only: a line whose key matches no row updates nothing and raises no
// error. With a stored cost of 10.00 and a line giving 12.00, the row ends with ultcusto 10.00 and
// custo 12.00.
Contadores atualizar(Connection& c, const QStringList& linhas, Chave chave, const AoAvancar& avancar)
{
    Contadores n;
    // The column name comes from two fixed texts, while the key itself is bound as :chave.
    const QString onde =
        chave == Chave::Codigo ? QStringLiteral("codigo = :chave") : QStringLiteral("codigobarras = :chave");
    db::emTransacao(
        c,
        [&] {
            for (const QString& l : linhas) {
                try {
                    const Medicamento m = ler(l);
                    // The assignments run left to right: the last cost and price first, the margin last.
                    c.exec(QStringLiteral("update produtos set ultcusto = custo, ultpreco = precovenda, "
                                          "precovenda = :precovenda, custo = :custo, precounidade = :precounidade, "
                                          "precoatacado = :precoatacado, ") +
                               margemLucroSql(QStringLiteral("0")) + QStringLiteral(" where ") + onde +
                               QStringLiteral(" limit 1"),
                           {{QStringLiteral("precovenda"), m.precovenda.toString(2)},
                            {QStringLiteral("custo"), m.custo.toString(2)},
                            {QStringLiteral("precounidade"), m.precounidade.toString(2)},
                            {QStringLiteral("precoatacado"), m.precoatacado.toString(2)},
                            {QStringLiteral("chave"), chave == Chave::Codigo ? m.codigo : m.codigobarras}});
                    relogio::esperar(20);
                } catch (const std::invalid_argument&) {
                    ++n.erros;
                    relogio::esperar(500);
                } catch (const DbError&) {
                    // As in the first load, an error that closed the transaction must not be
                    // treated as one bad line.
                    if (!c.inTransaction())
                        throw;
                    ++n.erros;
                    relogio::esperar(500);
                }
                // Reached after a failure as well: three lines with one unreadable give
                // atualizados 3 and erros 1.
                ++n.atualizados;
                if (avancar)
                    avancar(n);
            }
        },
        1);
    return n;
}

Contadores cadastrarNovos(Connection& c, const QStringList& linhas, const QString& filial, const AoAvancar& avancar,
                          const std::function<void(const QString&)>& aoFalhar)
{
    Contadores n;
    db::emTransacao(
        c,
        [&] {
            for (const QString& l : linhas) {
                // The flag is read from the raw line before ler, so unflagged lines are not
                // parsed, counted or reported to `avancar`.
                if (campo(l, 186, 186) != QLatin1String("T"))
                    continue;
                try {
                    const Medicamento m = ler(l);
                    // The query runs in the same transaction as the inserts and sees them, so a
                    // barcode that appears twice in the file is inserted the first time and
                    // counted in erros the second.
                    const bool existe =
                        c.select(QStringLiteral("select 1 from produtos where codigobarras = :b limit 1"),
                                 {{QStringLiteral("b"), m.codigobarras}})
                            .recordCount() > 0;
                    if (existe) {
                        ++n.erros;
                    } else {
                        inserir(c, m, filial);
                        relogio::esperar(50);
                        ++n.novos;
                    }
                } catch (const std::exception& e) {
                    // This handler receives format and database errors alike, so the type is
                    // tested first; only a database error that ended the transaction stops the
                    // run.
                    if (dynamic_cast<const DbError*>(&e) && !c.inTransaction())
                        throw;
                    relogio::esperar(3000);
                    // A failed line does not raise n.erros, which here counts registered barcodes
                    // only. Its text goes to `aoFalhar`, and is dropped when no function was
                    // given.
                    if (aoFalhar)
                        aoFalhar(texto(e));
                }
                if (avancar)
                    avancar(n);
            }
        },
        1);
    return n;
}

} // namespace abcfarma
