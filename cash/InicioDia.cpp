#include "cash/InicioDia.h"

#include "cash/AberturaCaixa.h"
#include "core/DataModules.h"
#include "core/Globals.h"
#include "core/Relogio.h"
#include "core/access/Access.h"
#include "platform/db/Connection.h"
#include "platform/ui/T_frmMensagens.h"


namespace cash {

namespace inicio_dia {

QString campo(const DataSet& ds, const char* nome)
{
    const QString n = QLatin1String(nome);
    if (ds.isEmpty() || !ds.hasField(n))
        return {};
    return ds.field(0, n).asString().trimmed();
}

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
    if (c.scalar(QStringLiteral("select ativa from filiais where codigofilial=:f"), pf).toString() == QLatin1String("N")) {
        e.diaEmOrdem = false;
        e.caixaAberto = 0;
    }
    // 5. A closed day after the server's date.
    if (e.diaEmOrdem) {
        DataSet futuro = c.select(QStringLiteral("select data from movimento where data>current_date and codigofilial=:f "
                                                 "and finalizado='X' order by data desc limit 1"),
                                  pf);
        if (!futuro.isEmpty()) {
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

bool marcarPeriodo(Connection& c, const QString& filial, QChar tipo, const QString& periodo)
{
    return c.exec(QStringLiteral("insert ignore into inicioperiodo (codigofilial, tipo, periodo, data, ip, operador) "
                                 "values (:f, :t, :p, now(), :ip, :op)"),
                  {{QStringLiteral("f"), filial},
                   {QStringLiteral("t"), QString(tipo)},
                   {QStringLiteral("p"), periodo},
                   {QStringLiteral("ip"), glb_ip},
                   {QStringLiteral("op"), glb_operador}}) == 1;
}

EstadoInicioDia verificarInicioDia(Connection& c, const GanchosInicioDia& ganchos)
{
    using namespace inicio_dia;
    EstadoInicioDia e;
    const DataSet& ecf = _dm5().ClientDataSetECF;
    const DataSet& cf = _dm().ClientDataSetCf;
    const QString filial = glb_filial;
    glb_caixaAberto = 1;

    // Road A: a pre-sale workstation works no till.
    if (campo(ecf, "prevenda") == QLatin1String("S")) {
        e.preVenda = true;
        fecharCaixa(e);
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
        e.msgcx = QStringLiteral("Caixa fechado");
        e.abrirVendaBalcao = true;
        glb_caixaAberto = 0;
        return e;
    }
    // Road B: an operator without the till right.
    const bool rotcaixa = access::temDireito(QStringLiteral("rotcaixa"));
    if (!rotcaixa) {
        fecharCaixa(e);
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
        e.msgcx = QStringLiteral("Caixa Fechado");
        glb_caixaAberto = 0;
        return e;
    }

    bool criarDia = true;
    const Params pf{{QStringLiteral("f"), filial}};
    verificarDia(c, filial, e, criarDia);
    // 6. The operator's till.
    glb_caixaAberto = e.caixaAberto;
    if (e.diaEmOrdem && e.caixaAberto == 1) {
        DataSet linhas = c.select(QStringLiteral("select CodigoFilial from caixa where operador=:op and "
                                                 "data=current_date limit 2"),
                                  {{QStringLiteral("op"), glb_operador}});
        if (!linhas.isEmpty() && linhas.field(0, QStringLiteral("CodigoFilial")).asString() != filial &&
            campo(cf, "escolherfiliallctdb") != QLatin1String("S")) {
            e.caixaAberto = 0;
            glb_caixaAberto = 0;
            criarDia = false;
        } else if (linhas.isEmpty()) {
            const bool diaExiste =
                c.scalar(QStringLiteral("select count(1) from movimento where data=current_date and codigofilial=:f"), pf)
                    .toLongLong() > 0;
            if (!diaExiste) {
                try {
                    DataSet anterior = c.select(QStringLiteral("select saldocaixa from movimento where data<current_date "
                                                               "and codigofilial=:f order by data desc limit 1"),
                                                pf);
                    if (!anterior.isEmpty())
                        e.saldoinicial = anterior.field(0, QStringLiteral("saldocaixa")).asCurrency();
                } catch (const DbError& erro) {
                    T_frmMensagens::Mensagem(
                        QStringLiteral("Erro ao iniciar o saldo. Por favor, refaça o logon no sistema ! ") + erro.message(),
                        QLatin1Char('I'), {mbOk});
                    e.encerrarPrograma = true;
                    return e;
                }
            }
            e.aberturaOferecida = true;
            if (ganchos.abrirCaixa)
                ganchos.abrirCaixa(e.saldoinicial);
            e.caixaAberto = glb_caixaAberto;
        }
    }

    // 7-8. Yearly inventory and monthly follow-up at the first log-in of a year or a month. Each is
    // taken once per branch and period, even when several workstations start together.
    if (criarDia) {
        DataSet fechado = c.select(QStringLiteral("select data from movimento where data<current_date and "
                                                  "codigofilial=:f and finalizado='X' order by data desc limit 1"),
                                   pf);
        const QDate ultimo = fechado.isEmpty() ? QDate() : fechado.field(0, QStringLiteral("data")).asDate();
        const QDate trabalho = glb_data.isValid() ? glb_data : QDate::currentDate();
        const int anoFechado = ultimo.isValid() ? ultimo.year() : trabalho.year() - 1;
        const int mesFechado = ultimo.isValid() ? ultimo.month() : 12;
        if (ganchos.inventarioAnual && anoFechado != trabalho.year() &&
            marcarPeriodo(c, filial, QLatin1Char('A'), QString::number(trabalho.year()))) {
            T_frmMensagens::Mensagem(QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                    "Sistema irá gerar agora o inventário de produtos!!"),
                                     QLatin1Char('I'), {mbOk});
            try {
                ganchos.inventarioAnual(anoFechado);
            } catch (const DbError& erro) {
                T_frmMensagens::Mensagem(
                    QStringLiteral("Problemas ao salvar inventário. Salve-o manualmente, no Menu Principal na opção 3- "
                                   "Relatório --> 1- Inventário de Produtos : \r\r") + erro.message(),
                    QLatin1Char('I'), {mbOk});
            }
        }
        if (ganchos.acompanhamentoMensal && mesFechado != trabalho.month() &&
            marcarPeriodo(c, filial, QLatin1Char('M'), trabalho.toString(QStringLiteral("yyyy-MM"))))
            ganchos.acompanhamentoMensal();
    }

    relogio::esperar(500);

    if (e.caixaAberto == 1) {
        e.habilitarPdv = true;
        e.msgcx = QStringLiteral("Caixa Aberto !");
        e.imagemCaixaAberto = true;
    }

    // 11. The day record; the unique key of movimento keeps one per branch and day.
    if (criarDia && e.caixaAberto == 1) {
        for (int tentativa = 1;; ++tentativa) {
            try {
                e.diaCriado = c.exec(QStringLiteral("insert ignore into movimento (data, codigofilial, saldocrediario) "
                                                    "values (current_date, :f, 0)"),
                                     pf) == 1;
                break;
            } catch (const DbError& erro) {
                T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") + erro.message(),
                                         QLatin1Char('I'), {mbOk});
                if (tentativa >= 5)
                    break;
            }
        }
    }

    if (e.caixaAberto == 0) {
        e.habilitarPdv = false;
        e.habilitarAlterarSaldo = false;
        e.mostrarVendaBalcao = false;
    }
    if (campo(cf, "PerClasse") == QLatin1String("S"))
        e.habilitarPdv = false;
    e.abrirPdv = e.caixaAberto == 1 && campo(ecf, "pdv") == QLatin1String("S");
    glb_caixaAberto = e.caixaAberto;
    return e;
}

bool podeAbrirCaixa(Connection& c)
{
    using namespace inicio_dia;
    if (campo(_dm5().ClientDataSetECF, "prevenda") == QLatin1String("S") || !access::temDireito(QStringLiteral("rotcaixa")))
        return false;
    EstadoInicioDia e;
    bool criarDia = true;
    verificarDia(c, glb_filial, e, criarDia);
    if (!e.diaEmOrdem)
        return false;
    // No register of the operator open today, here or (unless postings may go to another branch) in
    // another branch.
    const DataSet linhas = c.select(QStringLiteral("select CodigoFilial from caixa where operador=:op and data=current_date"),
                                    {{QStringLiteral("op"), glb_operador}});
    for (int i = 0; i < linhas.recordCount(); ++i)
        if (linhas.field(i, QStringLiteral("CodigoFilial")).asString() == glb_filial ||
            campo(_dm().ClientDataSetCf, "escolherfiliallctdb") != QLatin1String("S"))
            return false;
    return !caixaAberto(c, glb_operador, glb_filial);
}

} // namespace cash
