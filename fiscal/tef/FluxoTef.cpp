/*
 * Drives a TEF component through whole conversations with the manager and the operator. The usual
 * path is CheckGerenciador until the manager answers, a request, TemResposta until a response file
 * appears, LeCampos through desfazerResposta, then Confirmacao or NaoConfirmacao, and last
 * ApagaResposta with apagarBackup. Where an outcome is sent, the response file is deleted only
 * afterwards, so an interrupted run leaves it for the next start to undo. TemResposta and LeCampos
 * clear the fields that the confirmations carry, so neither may run between reading and
 * confirming.
 */
#include "fiscal/tef/FluxoTef.h"

#include "fiscal/NaoFiscal.h"
#include "fiscal/RetornoECF.h"
#include "fiscal/Servicos.h"
#include "platform/files/IniFile.h"
#include "platform/files/Paths.h"

#include <QFile>

namespace fiscal::tef {

namespace {

// The callbacks for window messages and the panel are optional, and calling an empty std::function
// throws, hence the tests here and in the two helpers below; mensagem and pergunta are called
// untested and must be set.
void processarFluxo(const Operador& op)
{
    if (op.processar)
        op.processar();
}

void painelFluxo(const Operador& op, bool visivel)
{
    if (op.mostrarPainel)
        op.mostrarPainel(visivel);
}

void textoPainel(const Operador& op, const QString& titulo, const QString& mensagem, const QString& linha)
{
    if (op.painel)
        op.painel(titulo, mensagem, linha);
}

// A zero Valor_Tef, which is also what limparCampos leaves when the response has no 003 field,
// drops the amount line.
QString textoCancelada(const TTEF& t)
{
    QString texto = QStringLiteral("CANCELADA A TRANSAÇÃO:\r\rDoc No: ") + t.NSU_Tef + QStringLiteral("\r") +
                    QStringLiteral("Rede: ") + t.Rede_Tef + QStringLiteral("\r");
    if (t.Valor_Tef != Currency())
        texto += QStringLiteral("Valor: R$ ") + t.Valor_Tef.format(u"#,###,##0.00");
    return texto + QStringLiteral("\r\r") + QStringLiteral("PRESSIONE A TECLA [ENTER] PARA FINALIZAR...");
}

} // namespace

QString mensagemGerenciadorInativo()
{
    return QStringLiteral("GERENCIADOR PADRÃO NÃO ESTÁ ATIVO, E SERÁ INICIADO AUTOMATICAMENTE !");
}

// There is no exit but an answer. AutoGP is set after a failed check, so from the next round on
// CheckGerenciador starts the program itself; it stays 1 afterwards.
void garantirGerenciador(TTEF& tef, const Operador& op, const QString& mensagem)
{
    while (!tef.CheckGerenciador()) {
        op.mensagem(mensagem, QLatin1Char('I'));
        tef.AutoGP = 1;
    }
}

void apagarBackup(const TTEF& tef)
{
    QFile::remove(paths::resolve(tef.redeAtual().backup));
}

// Either file counts: an interruption before guardarBackup leaves only the response, one between
// ApagaResposta and apagarBackup leaves only the backup.
bool haPendencia(const TTEF& tef)
{
    return QFile::exists(paths::resolve(tef.redeAtual().backup)) ||
           QFile::exists(paths::resolve(tef.redeAtual().resposta));
}

bool guardarBackup(const TTEF& tef)
{
    return copiarSemSobrescrever(paths::resolve(tef.redeAtual().resposta), paths::resolve(tef.redeAtual().backup));
}

// Network 0 and the dedicated client share one backup name but have different response files, so
// the flag decides where that backup goes. The backups themselves stay until apagarBackup.
void restaurarBackups(bool dedicado)
{
    const QList<int> redes = dedicado ? QList<int>{-1} : QList<int>{0, 1, 2, 3, 4, 5};
    for (int n : redes) {
        const RedeTef& r = rede(n);
        copiarSemSobrescrever(paths::resolve(r.backup), paths::resolve(r.resposta));
    }
}

// The key looked up in tolv.ini is the full program path from rede(), for example
// c:\tef_dial\tef_dial.exe for network 0, the same key from which iniciarPrograma reads its
// command.
QList<int> gerenciadoresInstalados()
{
    QList<int> l;
    const QString iniTolv = paths::map(QStringLiteral("c:\\vorudavara\\tolv.net\\tolv.ini"));
    for (int n : {0, 3, 4}) {
        const QString programa = rede(n).programa;
        if (QFile::exists(paths::resolve(programa)) || !ini::read(iniTolv, QStringLiteral("TEF"), programa).isEmpty())
            l << n;
    }
    return l;
}

// Only reads: sending NCN and deleting the files is left to the caller. The plain runtime_error of
// an unreadable file is not caught and passes through. `erro` is written only when a value does
// not convert, so it must come in empty.
QString desfazerResposta(TTEF& tef, QString* erro)
{
    QString status;
    try {
        status = tef.LeCampos();
    } catch (const ErroRespostaTef& e) {
        // A response that does not convert is undone once with what was read, never read again.
        if (erro)
            *erro = e.texto;
        // The result must not be FF here, because the start checks take FF as nothing to undo.
        // With 009 = FF read and then a bad 028, the status becomes ? and NCN is still sent.
        status = tef.Status_Tef.isEmpty() ? QStringLiteral("?") : tef.Status_Tef;
        if (status == QLatin1String("FF"))
            status = QStringLiteral("?");
    }
    return status;
}

// The second check is the one that can start the program, as AutoGP is set after the first has
// failed. A component reused for several networks keeps AutoGP at 1, so a later silent manager is
// started at its first check.
void verificarTefInicio(TTEF& tef, int numero, const Operador& op)
{
    tef.Rede = numero;
    if (!tef.CheckGerenciador()) {
        op.mensagem(mensagemGerenciadorInativo(), QLatin1Char('I'));
        tef.AutoGP = 1;
    }
    if (tef.CheckGerenciador() && tef.TemResposta()) {
        QString erro;
        desfazerResposta(tef, &erro);
        const QString status = desfazerResposta(tef, &erro);
        // FF skips NCN and the message, but the files are still deleted below, or the next start
        // would find the same response again.
        if (status != QLatin1String("FF")) {
            if (!erro.isEmpty())
                op.mensagem(erro, QLatin1Char('E'));
            const QString texto = textoCancelada(tef);
            tef.NaoConfirmacao();
            op.mensagem(texto, QLatin1Char('I'));
        }
        tef.ApagaResposta();
        apagarBackup(tef);
        return;
    }
    if (numero == 0)
        op.mensagem(QStringLiteral("INICIALIZAÇÃO OK !"), QLatin1Char('I'));
}

// A silent client is not started from here, unlike a network's manager: the error is shown and a
// waiting response stays on disk for a later check.
void inicializaTefDedicado(T_TefDedicado& tef, const Operador& op)
{
    if (!tef.CheckGerenciador()) {
        op.mensagem(QStringLiteral("Erro de Comunicação – Client SiTef. Favor Ativa-ló !"), QLatin1Char('E'));
        return;
    }
    if (tef.TemResposta()) {
        QString erro;
        desfazerResposta(tef, &erro);
        const QString status = desfazerResposta(tef, &erro);
        if (status != QLatin1String("FF")) {
            if (!erro.isEmpty())
                op.mensagem(erro, QLatin1Char('E'));
            tef.NaoConfirmacao();
            op.mensagem(QStringLiteral("Transação não efetuada. Favor reter o cupom ."), QLatin1Char('I'));
        }
        tef.ApagaResposta();
        apagarBackup(tef);
        return;
    }
    op.mensagem(QStringLiteral("INICIALIZAÇÃO DEDICADO OK !"), QLatin1Char('I'));
}

namespace {

// One administrative function: the manager's receipt as a management report, printed twice.
// `dedicado` switches the dedicated client's messages and steps.
void administrar(TTEF& tef, const Operador& op, bool dedicado)
{
    const fiscal::Impressora imp = fiscal::impressora();
    // An empty text means ready. The printer is asked before the manager, so no operation is
    // started while it already reports a problem.
    const QString status = StatusECF(imp).texto;
    if (!status.isEmpty()) {
        op.mensagem(status, QLatin1Char('E'));
        return;
    }
    // Nothing is blocked yet; the object is declared this early so that its destructor releases
    // the input at a return or exception after bloquear().
    EntradaBloqueada entrada(op);
    const QString inativo =
        dedicado ? QStringLiteral("GERENCIADOR PADRÃO NÃO ESTÁ ATIVO !") : mensagemGerenciadorInativo();
    const QString inativo2 = dedicado ? QStringLiteral("GERENCIADOR PADRÃO NÃO ESTÁ ATIVO !!") : inativo;
    // Loops until the manager answers. AutoGP is left alone for the dedicated client, whose entry
    // in rede() has no program to start.
    auto aguardarGerenciador = [&](const QString& texto) {
        while (!tef.CheckGerenciador()) {
            op.mensagem(texto, QLatin1Char('I'));
            if (!dedicado)
                tef.AutoGP = 1;
        }
    };
    ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
    aguardarGerenciador(inativo);

    // A response of an interrupted operation is undone before anything else.
    if (tef.CheckGerenciador() && tef.TemResposta()) {
        ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
        QString erro;
        desfazerResposta(tef, &erro);
        if (!erro.isEmpty())
            op.mensagem(erro, QLatin1Char('E'));
        // NCN goes out whatever the status was; FF is no exception here, as it is in the start
        // checks.
        tef.NaoConfirmacao();
        op.mensagem(QStringLiteral("CANCELADA A TRANSAÇÃO:") + QStringLiteral("\r") + QStringLiteral("\r") +
                        QStringLiteral("PRESSIONE A TECLA [ENTER] PARA FINALIZAR..."),
                    QLatin1Char('I'));
        tef.ApagaResposta();
        apagarBackup(tef);
    }

    // False means that an earlier request file was still there or that no status came in time. No
    // response has been read, so there is nothing to confirm or undo.
    if (!tef.Adm())
        return;
    processarFluxo(op);
    tef.Mostra(1);
    // The wait has no time limit. Each TemResposta pauses 400 ms, which keeps the loop from
    // spinning.
    while (!tef.TemResposta())
        processarFluxo(op);
    QString erro;
    const QString st = desfazerResposta(tef, &erro);
    if (!erro.isEmpty()) {
        op.mensagem(erro, QLatin1Char('E'));
        // NCN carries whatever network, NSU and finalisation code were read before the bad field.
        tef.NaoConfirmacao();
        tef.ApagaResposta();
        apagarBackup(tef);
        return;
    }
    processarFluxo(op);
    tef.Mostra(0);
    textoPainel(op, QString(), QString(), tef.Mensagem_Tef);
    // Both conditions are needed: status 0 with Linhas_Tef 0 has nothing to print and ends with
    // the manager's message alone.
    const bool imprimir = st == QLatin1String("0") && tef.Linhas_Tef > 0;
    if (!imprimir) {
        op.mensagem(tef.Mensagem_Tef + QStringLiteral("\r") +
                        QStringLiteral("Pressione a tecla [Enter] para continua..."),
                    QLatin1Char('I'));
        painelFluxo(op, false);
    } else {
        entrada.bloquear();
        textoPainel(op, QStringLiteral("MENSAGEM TEF"), QStringLiteral("AGUARDE O TÉRMINO DA IMPRESSÃO..."),
                    tef.Mensagem_Tef);
        painelFluxo(op, true);
    }
    processarFluxo(op);
    esperar(1000);

    if (imprimir) {
        ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
        processarFluxo(op);
        esperar(1000);
        bool confirmado = true;
        bool retry = false;
        // A printer stop: the question; Sim prints again, Não undoes the operation when the manager
        // answers.
        auto falha = [&](const QString& inativoAntes, const QString& inativoDepois) {
            painelFluxo(op, false);
            entrada.liberar();
            aguardarGerenciador(inativoAntes);
            if (op.pergunta(QStringLiteral("Impressora não responde. Tentar novamente ?"))) {
                painelFluxo(op, true);
                esperar(100);
                entrada.bloquear();
                retry = true;
            } else {
                aguardarGerenciador(inativoDepois);
                confirmado = !tef.CheckGerenciador();
            }
        };
        // Prints one copy and asks the printer after each line, so a stop is noticed where it
        // happens. False means that falha has already asked the operator and set the flags, so the
        // caller must not go on printing.
        auto copia = [&](const QString& inativoDepois) {
            ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Abrir"));
            esperar(100);
            for (const QString& linha : tef.MAT_CUPOM) {
                ImprimirRelatorioGerencial(imp, linha + QStringLiteral("\r\n"), QStringLiteral("Imprimir"));
                if (!StatusECF(imp).texto.isEmpty()) {
                    falha(inativo2, inativoDepois);
                    return false;
                }
            }
            return true;
        };
        do {
            // Both flags describe one round. If the printer stops in the second copy and the
            // operator chooses Sim, the report is closed and the next round prints both copies
            // again from the first line.
            retry = false;
            confirmado = true;
            const bool primeira = copia(dedicado ? inativo2 : inativo);
            if (dedicado)
                ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar"));
            if (primeira && !retry) {
                // The blank lines between the copies go on the open report.
                for (int i = 0; i < 5; ++i)
                    ImprimirRelatorioGerencial(imp, QStringLiteral("\r\n"), QStringLiteral("Imprimir"));
                if (copia(inativo))
                    ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar"));
            }
            if (retry) {
                ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar"));
                ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
            }
        } while (retry);
        ImprimirRelatorioGerencial(imp, QString(), QStringLiteral("Fechar"));
        ImprimirComprovanteVinculado(imp, QStringLiteral("Fechar"));
        // CNF waits until both copies are out and the report is closed, so that a printer stop can
        // still lead to NCN.
        if (confirmado) {
            painelFluxo(op, false);
            tef.Confirmacao();
        } else if (dedicado) {
            op.mensagem(QStringLiteral("Transação não efetuada, favor reter o cupom."), QLatin1Char('I'));
            tef.NaoConfirmacao();
        } else {
            QString texto = QStringLiteral("CANCELADA A TRANSAÇÃO!\rDoc.:") + tef.NSU_Tef + QStringLiteral("\r") +
                            QStringLiteral("Rede: ") + tef.Rede_Tef + QStringLiteral("\r");
            if (tef.Valor_Tef != Currency())
                texto += QStringLiteral("Valor: R$ ") + tef.Valor_Tef.format(u"#,###,##0.00");
            op.mensagem(texto, QLatin1Char('I'));
            tef.NaoConfirmacao();
        }
    }
    // Reached with or without printing. A response left here would be taken by the next
    // TemResposta as the answer to a new operation.
    tef.ApagaResposta();
    apagarBackup(tef);
    entrada.liberar();
}

} // namespace

// Rede must be set first, as it selects the files and the field variants of the requests that
// follow.
void TefAdm(TTEF& tef, int numero, const Operador& op)
{
    tef.Rede = numero;
    administrar(tef, op, false);
}

void AdmTefDedicado(T_TefDedicado& tef, const Operador& op)
{
    administrar(tef, op, true);
}

} // namespace fiscal::tef
