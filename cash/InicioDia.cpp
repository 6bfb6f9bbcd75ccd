/*
 * Decides whether a branch can start its business day and what the start-up screen is to offer, by
 * querying movimento, filiais, caixa and inicioperiodo and returning the answers in an
 * EstadoInicioDia. The till state starts at 1 and the checks only ever lower it, so a check that
 * finds nothing wrong leaves it alone. verificarDia holds the checks on the day itself and serves
 * both the start of day and podeAbrirCaixa. concluirInicioDia has to come last, because it derives
 * the actions from the till state that the caller may have changed after the opening.
 */
#include "cash/InicioDia.h"

#include "cash/AberturaCaixa.h"
#include "core/Parametros.h"
#include "core/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/TextoDoErro.h"

namespace cash {

namespace inicio_dia {

// The parameter holds "S" (blanks ignored).
bool ehSim(const LinhaParametros& linha, const char* coluna)
{
    return linha.texto(QLatin1String(coluna)).trimmed() == QLatin1String("S");
}

// Leaves msgcx and the action flags alone, so each caller sets its own text and actions.
void fecharCaixa(EstadoInicioDia& e)
{
    e.caixaAberto = 0;
    e.imagemCaixaAberto = false;
}

// Steps 1 to 5: the branch's business day is in order (no earlier day open, today not closed, the
// branch active, no closed day after the server's date). Leaves the reason in e.msgcx, the till
// closed and criarDia false where the checks say so.
void verificarDia(Connection& c, const QString& filial, EstadoInicioDia& e, bool& criarDia)
{
    const Params pf{{QStringLiteral("f"), filial}};
    // 1. An earlier day of the branch still open.
    if (c.scalar(QStringLiteral("select count(1) from movimento where data<current_date and codigofilial=:f and "
                                "finalizado=' '"),
                 pf)
            .toLongLong() > 0) {
        // Clearing diaEmOrdem skips steps 2, 3 and 5, so this message is not replaced by a later
        // one; step 4 still runs but writes no text.
        e.diaEmOrdem = false;
        criarDia = false;
        e.msgcx = QStringLiteral("Mov anterior não encerrado");
        fecharCaixa(e);
    }
    // 2-3. Today's record: closed already, or present (no new record).
    if (e.diaEmOrdem) {
        DataSet hoje = c.select(QStringLiteral("select finalizado from movimento where data=current_date and "
                                               "codigofilial=:f"),
                                pf);
        if (!hoje.isEmpty()) {
            // A row that is not finished only rules out a second day record: the day stays in
            // order and the till can still be opened.
            criarDia = false;
            if (hoje.field(hoje.recordCount() - 1, QStringLiteral("finalizado")).asString().trimmed() ==
                QLatin1String("X")) {
                e.msgcx = QStringLiteral("Encerrado !");
                fecharCaixa(e);
                e.diaEmOrdem = false;
            }
        }
    }
    // 4. Inactive branch.
    if (c.scalar(QStringLiteral("select ativa from filiais where codigofilial=:f"), pf).toString() ==
        QLatin1String("N")) {
        // msgcx is not touched here, so the main window shows the default "CAIXA FECHADO" or the
        // text of an earlier check.
        e.diaEmOrdem = false;
        e.caixaAberto = 0;
    }
    // 5. A closed day after the server's date.
    if (e.diaEmOrdem) {
        // Catches a server clock that runs behind the books. With the server on the 8th and a
        // closed row on the 10th, the row of the 10th is found and the day is refused; otherwise
        // new postings would be dated before a day already closed.
        DataSet futuro =
            c.select(QStringLiteral("select data from movimento where data>current_date and codigofilial=:f "
                                    "and finalizado='X' order by data desc limit 1"),
                     pf);
        if (!futuro.isEmpty()) {
            // The date comes from the server, not the workstation, because the query above
            // compared against the server's clock and the message must show that same date.
            const QDate servidor = c.scalar(QStringLiteral("select current_date() as data")).toDate();
            e.msgcx = QStringLiteral("Data errada ! Data Serv. ->") + servidor.toString(QStringLiteral("dd/MM/yyyy")) +
                      QStringLiteral(" mov. - >'") +
                      futuro.field(0, QStringLiteral("data")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                      QLatin1Char('\'');
            fecharCaixa(e);
            e.diaEmOrdem = false;
            criarDia = false;
        }
    }
}

} // namespace inicio_dia

// "insert ignore" drops a row that repeats a unique key instead of failing, so the affected count
// is 1 for the workstation that wrote the mark and 0 for those that came later. This works only
// while a unique key of inicioperiodo covers branch, tipo and periodo; without it each call would
// insert a row and return true.
bool marcarPeriodo(Connection& c, const Sessao& s, QChar tipo, const QString& periodo)
{
    return c.exec(QStringLiteral("insert ignore into inicioperiodo (codigofilial, tipo, periodo, data, ip, operador) "
                                 "values (:f, :t, :p, now(), :ip, :op)"),
                  {{QStringLiteral("f"), s.filial},
                   {QStringLiteral("t"), QString(tipo)},
                   {QStringLiteral("p"), periodo},
                   {QStringLiteral("ip"), s.estacao},
                   {QStringLiteral("op"), s.operador}}) == 1;
}

EstadoInicioDia verificarInicioDia(Connection& c, const Sessao& s, const Parametros& p, bool rotcaixa)
{
    using namespace inicio_dia;
    EstadoInicioDia e;
    const QString& filial = s.filial;

    // Road A: a pre-sale workstation works no till.
    if (ehSim(p.ecf, "prevenda")) {
        // Tested before the till right, so a pre-sale workstation goes to the counter sale even
        // when its operator works no till.
        e.preVenda = true;
        fecharCaixa(e);
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
        e.msgcx = QStringLiteral("Caixa fechado");
        e.abrirVendaBalcao = true;
        e.terminado = true;
        return e;
    }
    // Road B: an operator without the till right.
    if (!rotcaixa) {
        fecharCaixa(e);
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
        e.msgcx = QStringLiteral("Caixa Fechado");
        e.terminado = true;
        return e;
    }

    const Params pf{{QStringLiteral("f"), filial}};
    // criarDia is passed apart from the state so that podeAbrirCaixa can hand in a throwaway
    // variable; here it is the state's own field.
    verificarDia(c, filial, e, e.criarDia);
    // 6. The operator's till.
    if (e.diaEmOrdem && e.caixaAberto == 1) {
        // The query is not limited to this branch, which gives three outcomes. A first row from
        // another branch, without the "escolherfiliallctdb" setting, closes the till here; another
        // row found leaves the till open as it was; no row at all leads to the offer of an
        // opening.
        DataSet linhas = c.select(QStringLiteral("select CodigoFilial from caixa where operador=:op and "
                                                 "data=current_date limit 2"),
                                  {{QStringLiteral("op"), s.operador}});
        if (!linhas.isEmpty() && linhas.field(0, QStringLiteral("CodigoFilial")).asString() != filial &&
            !ehSim(p.cf, "escolherfiliallctdb")) {
            e.caixaAberto = 0;
            e.criarDia = false;
        } else if (linhas.isEmpty()) {
            const bool diaExiste =
                c.scalar(QStringLiteral("select count(1) from movimento where data=current_date and codigofilial=:f"),
                         pf)
                    .toLongLong() > 0;
            // The previous balance is looked up only for the first opening of the day. Once
            // today's movimento row exists, saldoinicial keeps its default.
            if (!diaExiste) {
                try {
                    DataSet anterior =
                        c.select(QStringLiteral("select saldocaixa from movimento where data<current_date "
                                                "and codigofilial=:f order by data desc limit 1"),
                                 pf);
                    if (!anterior.isEmpty())
                        e.saldoinicial = anterior.field(0, QStringLiteral("saldocaixa")).asCurrency();
                } catch (const DbError& erro) {
                    // Only a failure to read the previous balance is turned into a message and the
                    // end of the program; a DbError from the other queries of this function passes
                    // to the caller.
                    e.erroSaldo = db::textoAoOperador(erro);
                    e.encerrarPrograma = true;
                    e.terminado = true;
                    return e;
                }
            }
            // caixaAberto is still 1 at this point although no till is open yet. The caller must
            // store the outcome of the opening in it before concluirInicioDia reads it.
            e.aberturaOferecida = true;
        }
    }
    return e;
}

PeriodoFechado periodoFechado(Connection& c, const Sessao& s)
{
    DataSet fechado = c.select(QStringLiteral("select data from movimento where data<current_date and "
                                              "codigofilial=:f and finalizado='X' order by data desc limit 1"),
                               {{QStringLiteral("f"), s.filial}});
    const QDate ultimo = fechado.isEmpty() ? QDate() : fechado.field(0, QStringLiteral("data")).asDate();
    PeriodoFechado f;
    f.haDiaFechado = ultimo.isValid();
    // The session's working date wins; the workstation's clock is used only when the session has
    // no valid date.
    f.trabalho = s.data.isValid() ? s.data : QDate::currentDate();
    // Without a closed day the period before is taken as December of the previous year: a working
    // date in May 2025 gives 2024 and 12. haDiaFechado stays false, so the yearly inventory can
    // still tell this made-up year from a real one.
    f.anoFechado = ultimo.isValid() ? ultimo.year() : f.trabalho.year() - 1;
    f.mesFechado = ultimo.isValid() ? ultimo.month() : 12;
    return f;
}

// The call to marcarPeriodo must stay last in the condition, since it writes the mark. Placed
// earlier, it would use up the year's mark in a start that takes no inventory. With the last
// closed day in 2024 and work in 2025, the mark is 'A' with "2025".
bool tomarInventarioAnual(Connection& c, const Sessao& s, const PeriodoFechado& f)
{
    // Only a year that really turned: the first start of a new shop has no earlier year, and an inventory
    // made for it would stand empty in the inventory book.
    return f.haDiaFechado && f.anoFechado != f.trabalho.year() &&
           marcarPeriodo(c, s, QLatin1Char('A'), QString::number(f.trabalho.year()));
}

// The mark carries the year as well as the month, such as "2025-03", so the same month of another
// year gets a mark of its own. No closed day is required here, unlike the yearly inventory.
bool tomarAcompanhamentoMensal(Connection& c, const Sessao& s, const PeriodoFechado& f)
{
    return f.mesFechado != f.trabalho.month() &&
           marcarPeriodo(c, s, QLatin1Char('M'), f.trabalho.toString(QStringLiteral("yyyy-MM")));
}

// The row takes the server's current_date, the same date verificarDia looks for, and not the
// session's working date. A row already present gives a count of 0 and so false.
bool criarDiaMovimento(Connection& c, const QString& filial)
{
    return c.exec(QStringLiteral("insert ignore into movimento (data, codigofilial, saldocrediario) "
                                 "values (current_date, :f, 0)"),
                  {{QStringLiteral("f"), filial}}) == 1;
}

void concluirInicioDia(EstadoInicioDia& e, const Parametros& p)
{
    // Only the open state writes msgcx; a closed till keeps the reason left by the checks.
    if (e.caixaAberto == 1) {
        e.habilitarPdv = true;
        e.msgcx = QStringLiteral("Caixa Aberto !");
        e.imagemCaixaAberto = true;
    }
    if (e.caixaAberto == 0) {
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
    }
    // Runs after the till blocks so that the PerClasse setting turns the cash desk action off even
    // when the till is open.
    if (inicio_dia::ehSim(p.cf, "PerClasse"))
        e.habilitarPdv = false;
    e.abrirPdv = e.caixaAberto == 1 && inicio_dia::ehSim(p.ecf, "pdv");
}

// Runs the same day checks on a local state that is thrown away, so nothing shown in the main
// window changes and only diaEmOrdem counts.
bool podeAbrirCaixa(Connection& c, const Sessao& s, const Parametros& p, bool rotcaixa)
{
    using namespace inicio_dia;
    if (ehSim(p.ecf, "prevenda") || !rotcaixa)
        return false;
    EstadoInicioDia e;
    bool criarDia = true;
    verificarDia(c, s.filial, e, criarDia);
    if (!e.diaEmOrdem)
        return false;
    // No register of the operator open today, here or (unless postings may go to another branch) in
    // another branch.
    const DataSet linhas =
        c.select(QStringLiteral("select CodigoFilial from caixa where operador=:op and data=current_date"),
                 {{QStringLiteral("op"), s.operador}});
    // Every row is examined, because the operator may have lines in several branches. A row of
    // this branch always refuses the opening; for a session in 00001, a row of 00002 refuses it
    // too unless the setting is "S".
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (linhas.field(i, QStringLiteral("CodigoFilial")).asString() == s.filial ||
            !ehSim(p.cf, "escolherfiliallctdb"))
            return false;
    return !caixaAberto(c, s.operador, s.filial);
}

} // namespace cash
