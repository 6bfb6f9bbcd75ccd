#pragma once
// A simulated TEF manager: the card network's program that the checkout talks to only through files.
// It takes each request file of its request folder (deleting it), writes the status file, then the
// response of the chosen scenario, and keeps a journal of what it was asked (ATV, CRT, CHQ, ADM, CNF,
// NCN, CNC). Tests run it in-process and give it a turn at each pause of the client (turno()); the
// program tolv-tef-manager runs it in a loop for demonstrations.
//
// Folders, per network, as the managers install them (Windows paths, mapped under $TOLV_HOME):
// 0 c:\tef_dial, 1 c:\tef_disc, 2 c:\webpos, 3 c:\HiperTEF, 4 c:\CardTech (req\ and resp\, IntPos.001
// and IntPos.Sts), 5 c:\TCS (TX\INTTCS.001 in, RX\INTTCS.001 out, no status file of its own), and the
// dedicated client c:\Client (network -1).
//
// The slip lines carry the card number masked: all but its last four digits as "*".

#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace devices {

// The files of a manager, as Windows paths.
struct PastasTef {
    QString requisicao, status, resposta;
};
// Network 0..5, or -1 for the dedicated client.
PastasTef pastasTef(int rede);

enum class CenarioTef {
    Aprovado,          // approved, with the slip lines
    AprovadoAut,       // approved without slip lines, message "AUT. ..."
    AprovadoSemLinhas, // approved without slip lines and another message
    Recusado,          // declined (status "5")
    Silencioso,        // takes the request and writes nothing, not even the status file
    RespostaAntiga,    // a response with another request's id first, the real one at the next turn
    Pendente,          // the dedicated client's answer with status "FF"
    RespostaInvalida,  // an approval whose number of slip lines is not a number
};

class SimulatedTefManager {
public:
    explicit SimulatedTefManager(int rede);

    int rede() const { return rede_; }
    CenarioTef cenario = CenarioTef::Aprovado;
    // A stopped manager takes nothing (the client's check fails until it is started).
    bool ativo = true;
    // Stops (as a crashed manager) right after writing its next response.
    bool pararAposResposta = false;
    // What the next approved transaction answers.
    QString numeroCartao = QStringLiteral("4111111111111111");
    QString nsu = QStringLiteral("123456");
    QString administradora = QStringLiteral("VISA");
    int parcelas = 1;
    int linhasExtras = 0; // more slip lines to make a long slip

    // Takes a waiting request and answers it; a stale response's real answer follows at the next turn.
    // Returns true when it did something.
    bool turno();

    // What it was asked, one entry per request: "CRT 1235 12.34", "CNF 1236", "ATV 1234" ...
    const QStringList& journal() const { return journal_; }
    // The bytes of each request taken, in order.
    const std::vector<QByteArray>& requisicoes() const { return requisicoes_; }
    // Starts afresh: the journal emptied, the manager's files deleted.
    void limpar();
    // The card number as the slip prints it.
    static QString mascarar(const QString& numero);
    // The response written for an approved transaction of this amount and id (the slip included).
    QStringList resposta(const QString& operacao, const QString& id, const QString& valor) const;

    // Path of the journal file kept by the demo program: $TOLV_HOME/devices/tef/rede<N>.journal.
    QString arquivoJournal() const;
    bool gravarJournalEmArquivo = false;

private:
    void escrever(const QString& windowsPath, const QStringList& linhas);

    int rede_;
    QStringList journal_;
    std::vector<QByteArray> requisicoes_;
    QStringList pendente_; // the real answer that follows a stale one
};

} // namespace devices
