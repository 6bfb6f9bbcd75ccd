/*
 * Takes the operator through the start of a day and returns the resulting state to the main
 * window. iniciarDia runs the checks, offers the till opening, fires the yearly and monthly hooks,
 * creates the day record and lets concluirInicioDia finish the state. The order matters, because
 * the day record is created only if the till is open after the opening window. That window reports
 * back through glb_caixaAberto alone, which is why the global is copied into the state and back.
 */
#include "cash/screens/InicioDiaTela.h"

#include "cash/AberturaCaixa.h"
#include "cash/screens/T_FrmAberCaixa.h"
#include "core/Globals.h"
#include "core/Parametros.h"
#include "core/Relogio.h"
#include "core/Sessao.h"
#include "core/access/Access.h"
#include "platform/db/DbError.h"
#include "platform/ui/T_frmMensagens.h"
#include "platform/db/TextoDoErro.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace cash {

void abrirCaixaInicioDia(Currency saldoinicial)
{
    T_FrmAberCaixa f;
    f.Iniciar = true;
    f.txtsaldoinicial->setText(saldoinicial.format(u"##0.00"));
    // A balance carried over from the previous closing is kept as the float; with none (a new
    // installation, or a day closed with an empty till) the operator types the float he puts in.
    f.txtsaldoinicial->setEnabled(saldoinicial.isZero());
    if (!saldoinicial.isZero()) {
        if (temImpressoraFiscal(parametrosAtuais().ecf)) {
            f.txtsaldoinicial->setText(QStringLiteral("0.00"));
            f.txtsaldoinicial->setEnabled(true);
            f.Label1->setText(QStringLiteral("Saldo anterior R$: ") + saldoinicial.format(u"##0.00"));
        }
        f.chksup->setEnabled(false);
    }
    // Modal, so iniciarDia goes on only after the window has closed and can then read the result.
    f.showModal();
}

EstadoInicioDia iniciarDia(Connection& c, const GanchosInicioDia& ganchos)
{
    const Sessao sessao = sessaoAtual();
    const Parametros parametros = parametrosAtuais();
    glb_caixaAberto = 1;
    EstadoInicioDia e = verificarInicioDia(c, sessao, parametros, acesso::temDireito(QStringLiteral("rotcaixa")));
    glb_caixaAberto = e.caixaAberto;
    if (e.erroSaldo)
        T_frmMensagens::Mensagem(QStringLiteral("Erro ao iniciar o saldo. Por favor, refaça o logon no sistema ! ") +
                                     *e.erroSaldo,
                                 QLatin1Char('I'), {mbOk});
    // Leaves before concluirInicioDia and before any hook runs. An opening balance error alone
    // does not stop the day; this flag does.
    if (e.terminado)
        return e;
    if (e.aberturaOferecida) {
        if (ganchos.abrirCaixa)
            ganchos.abrirCaixa(e.saldoinicial);
        else
            abrirCaixaInicioDia(e.saldoinicial);
        // A replacement abrirCaixa hook must also set glb_caixaAberto, since this is the only way
        // its result gets back and the day record below depends on it.
        e.caixaAberto = glb_caixaAberto;
    }

    // The yearly inventory and the monthly follow-up at the first log-in of a year or a month.
    if (e.criarDia) {
        const PeriodoFechado f = periodoFechado(c, sessao);
        // The hook is tested first, so without one tomarInventarioAnual is not called at all. A
        // DbError from the hook is shown and the start of day goes on.
        if (ganchos.inventarioAnual && tomarInventarioAnual(c, sessao, f)) {
            T_frmMensagens::Mensagem(QStringLiteral("A Equipe ZA Veduduz, deseja-lhe um bom trabalho no Ano Novo. O "
                                                    "Sistema irá gerar agora o inventário de produtos!!"),
                                     QLatin1Char('I'), {mbOk});
            try {
                ganchos.inventarioAnual(f.anoFechado);
            } catch (const DbError& erro) {
                T_frmMensagens::Mensagem(
                    QStringLiteral("Problemas ao salvar inventário. Salve-o manualmente, no Menu Principal na opção 3- "
                                   "Relatório --> 1- Inventário de Produtos : \r\r") +
                        db::textoAoOperador(erro),
                    QLatin1Char('I'), {mbOk});
            }
        }
        if (ganchos.acompanhamentoMensal && tomarAcompanhamentoMensal(c, sessao, f))
            ganchos.acompanhamentoMensal();
    }

    relogio::esperar(500);

    // The day record, tried up to five times, each error shown.
    if (e.criarDia && e.caixaAberto == 1) {
        // Leaves at the first success. The fifth failure still shows its message and then gives
        // up, with diaCriado left as the checks returned it.
        for (int tentativa = 1;; ++tentativa) {
            try {
                e.diaCriado = criarDiaMovimento(c, sessao.filial);
                break;
            } catch (const DbError& erro) {
                T_frmMensagens::Mensagem(QStringLiteral("Informe o erro abaixo ao suporte : \r\r") +
                                             db::textoAoOperador(erro),
                                         QLatin1Char('I'), {mbOk});
                if (tentativa >= 5)
                    break;
            }
        }
    }

    // Runs last because it works on the final till and day values; the global is then brought into
    // line with the state.
    concluirInicioDia(e, parametros);
    glb_caixaAberto = e.caixaAberto;
    return e;
}

} // namespace cash
