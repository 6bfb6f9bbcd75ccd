/*
 * Plays a card-payment manager that talks through files: a call of turno takes the waiting request
 * file, records it and writes the status and response files that the chosen scenario calls for.
 * resposta builds the response lines, and pastasTef gives the three paths of a network, kept in
 * Windows form and turned into local ones at the point of use. A response can be held in pendente_
 * between turns; limpar drops it together with the recorded requests.
 */
#include "devices/tef/GerenciadorTef.h"

#include "devices/Tempo.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace devices {

PastasTef pastasTef(int rede)
{
    auto pasta = [](const char* raiz) {
        const QString r = QString::fromLatin1(raiz);
        return PastasTef{r + QStringLiteral("\\req\\IntPos.001"), r + QStringLiteral("\\resp\\IntPos.Sts"),
                         r + QStringLiteral("\\resp\\IntPos.001")};
    };
    switch (rede) {
    case 0:
        return pasta("c:\\tef_dial");
    case 1:
        return pasta("c:\\tef_disc");
    case 2:
        return pasta("c:\\webpos");
    case 3:
        return pasta("c:\\HiperTEF");
    case 4:
        return pasta("c:\\CardTech");
    case 5:
        // Status and response are the same file here, which is why turno writes no separate status
        // for this network.
        return {QStringLiteral("c:\\TCS\\TX\\INTTCS.001"), QStringLiteral("c:\\TCS\\RX\\INTTCS.001"),
                QStringLiteral("c:\\TCS\\RX\\INTTCS.001")};
    default:
        // Negative numbers land here too, and arquivoJournal marks their journal with a D.
        return pasta("c:\\Client");
    }
}

SimulatedTefManager::SimulatedTefManager(int rede) : rede_(rede) {}

QString SimulatedTefManager::mascarar(const QString& numero)
{
    if (numero.size() <= 4)
        return numero;
    return QString(numero.size() - 4, QLatin1Char('*')) + numero.right(4);
}

QString SimulatedTefManager::arquivoJournal() const
{
    return paths::home() +
           QStringLiteral("/devices/tef/rede%1.journal").arg(rede_ < 0 ? QStringLiteral("D") : QString::number(rede_));
}

void SimulatedTefManager::limpar()
{
    journal_.clear();
    requisicoes_.clear();
    // A held response left here would be written by a later turn with no request behind it.
    pendente_.clear();
    const PastasTef p = pastasTef(rede_);
    for (const QString& f : {p.requisicao, p.status, p.resposta})
        QFile::remove(paths::map(f));
}

void SimulatedTefManager::escrever(const QString& windowsPath, const QStringList& linhas)
{
    const QString local = paths::map(windowsPath);
    QDir().mkpath(QFileInfo(local).absolutePath());
    textfiles::writeLines(local, linhas);
}

static QString campoTef(const char* numero, const QString& valor)
{
    return QString::fromLatin1(numero) + QStringLiteral(" = ") + valor;
}

QStringList SimulatedTefManager::resposta(const QString& operacao, const QString& id, const QString& valor) const
{
    const bool rede2 = rede_ == 2;
    const QDateTime agora = devices::agora();
    QStringList r{campoTef("000-000", operacao), campoTef("001-000", id)};
    if (!valor.isEmpty())
        r << campoTef("003-000", valor);
    const bool recusado = cenario == CenarioTef::Recusado;
    // A refusal is 5 on every network. Pendente gives FF, and network 2 writes an approval as 00
    // where the others write 0.
    QString status = recusado ? QStringLiteral("5") : QStringLiteral("0");
    if (cenario == CenarioTef::Pendente)
        status = QStringLiteral("FF");
    else if (rede2 && !recusado)
        status = QStringLiteral("00");
    r << campoTef("009-000", status);
    r << campoTef("010-000", rede2 ? QStringLiteral("REDE CARD") : QStringLiteral("REDECARD"));
    r << campoTef("011-000", operacao == QLatin1String("ADM") ? QStringLiteral("01")
                             : parcelas > 1                   ? QStringLiteral("12")
                                                              : QStringLiteral("10"));
    r << campoTef("012-000", nsu);
    r << campoTef("017-000", parcelas > 1 ? QStringLiteral("1") : QStringLiteral("0"));
    r << campoTef("018-000", QString::number(parcelas));
    r << campoTef("022-000", agora.toString(QStringLiteral("ddMMyyyy")));
    r << campoTef("023-000", agora.toString(QStringLiteral("HHmmss")));
    r << campoTef("027-000", QStringLiteral("0101") + nsu);
    // The slip stays empty for a refusal, AprovadoAut and AprovadoSemLinhas, so field 028-000 then
    // says 0 and no 029 lines follow; linhasExtras adds nothing in those cases.
    QStringList slip;
    QString mensagem;
    if (recusado) {
        mensagem = QStringLiteral("TRANSACAO NEGADA");
    } else if (cenario == CenarioTef::AprovadoAut) {
        mensagem = QStringLiteral("AUT. ") + nsu;
    } else if (cenario == CenarioTef::AprovadoSemLinhas) {
        mensagem = QStringLiteral("TRANSACAO APROVADA SEM COMPROVANTE");
    } else {
        mensagem = QStringLiteral("TRANSACAO APROVADA");
        if (operacao == QLatin1String("ADM")) {
            slip << QStringLiteral("    RELATORIO ADMINISTRATIVO") << QStringLiteral("REDE: REDECARD")
                 << QStringLiteral("TRANSACOES: 0");
        } else {
            // The value arrives in cents without a separator: "1250" is printed as 12,50.
            slip << QStringLiteral("      ") + administradora + QStringLiteral(" - COMPROVANTE")
                 << QStringLiteral("CARTAO: ") + mascarar(numeroCartao)
                 << QStringLiteral("VALOR: R$ ") + QString::number(valor.toLongLong() / 100) + QLatin1Char(',') +
                        valor.right(2)
                 << QStringLiteral("PARCELAS: ") + QString::number(parcelas) << QStringLiteral("NSU: ") + nsu;
        }
        for (int i = 0; i < linhasExtras; ++i)
            slip << QStringLiteral("LINHA %1").arg(i + 1);
    }
    // RespostaInvalida spoils only this count; the slip lines still follow it.
    r << campoTef("028-000",
                  cenario == CenarioTef::RespostaInvalida ? QStringLiteral("X") : QString::number(slip.size()));
    for (int i = 0; i < slip.size(); ++i)
        r << QStringLiteral("029-%1 = \"%2\"").arg(i + 1, 3, 10, QLatin1Char('0')).arg(slip[i]);
    r << campoTef("030-000", mensagem);
    r << campoTef("040-000", administradora);
    r << campoTef("999-999", QStringLiteral("0"));
    return r;
}

bool SimulatedTefManager::turno()
{
    if (!ativo)
        return false;
    const PastasTef p = pastasTef(rede_);
    const QString local = paths::resolve(p.requisicao);
    if (!QFile::exists(local)) {
        // The held response waits until the previous one has been removed, which it would
        // otherwise overwrite. A new request is served ahead of it.
        if (!pendente_.isEmpty() && !QFile::exists(paths::resolve(p.resposta))) {
            escrever(p.resposta, pendente_);
            pendente_.clear();
            return true;
        }
        return false;
    }
    QFile f(local);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    f.close();
    // Removed before answering so that the next turn does not serve the same request again.
    QFile::remove(local);
    requisicoes_.push_back(bytes);
    QString operacao, id, valor;
    for (const QString& linha : textfiles::fromCp1252(bytes).split(QStringLiteral("\r\n"))) {
        // "000-000 = CRT" splits into seven characters of field number, three of separator and the
        // value from position 10.
        const QString campo = linha.left(7);
        const QString v = linha.mid(10);
        if (campo == QLatin1String("000-000"))
            operacao = v;
        else if (campo == QLatin1String("001-000"))
            id = v;
        else if (campo == QLatin1String("003-000"))
            valor = v;
        else if (campo == QLatin1String("500-000") && operacao.isEmpty())
            operacao = v;
        else if (campo == QLatin1String("501-000") && id.isEmpty())
            id = v;
    }
    QString entrada = operacao + QLatin1Char(' ') + id;
    // Operation CRT with id 15 and value "1250" is recorded as "CRT 15 12.50".
    if (!valor.isEmpty())
        entrada += QLatin1Char(' ') + QString::number(valor.toLongLong() / 100) + QLatin1Char('.') + valor.right(2);
    journal_ << entrada;
    if (gravarJournalEmArquivo) {
        QDir().mkpath(QFileInfo(arquivoJournal()).absolutePath());
        textfiles::appendLine(arquivoJournal(), entrada);
    }
    // The request is already consumed and recorded, so the caller sees it taken but gets no
    // answer.
    if (cenario == CenarioTef::Silencioso)
        return true;
    const QStringList status{campoTef("000-000", operacao), campoTef("001-000", id),
                             campoTef("999-999", QStringLiteral("0"))};
    // Network 5 answers in its response file alone.
    const bool temResposta =
        operacao == QLatin1String("CRT") || operacao == QLatin1String("CHQ") || operacao == QLatin1String("ADM");
    // The status goes out before the response. Operations other than CRT, CHQ and ADM end with the
    // status alone, and on network 5 with no file at all.
    if (rede_ != 5)
        escrever(p.status, status);
    else if (!temResposta)
        return true;
    if (!temResposta)
        return true;
    if (cenario == CenarioTef::RespostaAntiga) {
        // For id 15 the file first carries 14; the answer to 15 waits in pendente_ for a later
        // turn.
        escrever(p.resposta, resposta(operacao, QString::number(id.toInt() - 1), valor));
        pendente_ = resposta(operacao, id, valor);
    } else {
        escrever(p.resposta, resposta(operacao, id, valor));
    }
    // Works once: later turns do nothing until ativo is set again. The early returns above leave
    // the flag armed for the next request that gets a response.
    if (pararAposResposta) {
        pararAposResposta = false;
        ativo = false;
    }
    return true;
}

} // namespace devices
