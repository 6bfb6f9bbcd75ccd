#pragma once
// The TEF steps shared by the idle cash desk, the payment screen and the fiscal-printer menu: making
// sure the manager answers, undoing a transaction an interruption left pending, restoring the response
// backups at start, and the administrative functions with their receipt printed as a management
// report. The screens give what the steps need of the operator (messages, questions, the TEF panel,
// input blocking) as an Operador.

#include "fiscal/tef/TTEF.h"

#include <QChar>
#include <QString>
#include <functional>

namespace fiscal::tef {

struct Operador {
    // A message dialog of the given kind ('I', 'E') with its OK button.
    std::function<void(const QString& texto, QChar tipo)> mensagem;
    // A question (kind 'Q', Sim/Não): true for Sim.
    std::function<bool(const QString& texto)> pergunta;
    // The TEF panel: title, message and the line under them; shown or hidden.
    std::function<void(const QString& titulo, const QString& mensagem, const QString& linha)> painel;
    std::function<void(bool visivel)> mostrarPainel;
    // Keyboard and mouse input of the whole program blocked (true) or released (false).
    std::function<void(bool bloquear)> bloquearEntrada;
    // Window messages processed (the screens repaint while the flow waits).
    std::function<void()> processar;
};

// Holds the program's input blocked while alive; released on every path, exceptions included.
class EntradaBloqueada {
public:
    explicit EntradaBloqueada(const Operador& op) : op_(op) {}
    ~EntradaBloqueada() { liberar(); }
    void bloquear()
    {
        if (!ativo_ && op_.bloquearEntrada)
            op_.bloquearEntrada(true);
        ativo_ = true;
    }
    void liberar()
    {
        if (ativo_ && op_.bloquearEntrada)
            op_.bloquearEntrada(false);
        ativo_ = false;
    }
    EntradaBloqueada(const EntradaBloqueada&) = delete;
    EntradaBloqueada& operator=(const EntradaBloqueada&) = delete;

private:
    const Operador& op_;
    bool ativo_ = false;
};

QString mensagemGerenciadorInativo();
// While the manager does not answer: the message, and the manager program started (AutoGP 1).
void garantirGerenciador(TTEF& tef, const Operador& op, const QString& mensagem = mensagemGerenciadorInativo());

// The backup of the component's network (the dedicated client's: c:\backtef.001) deleted.
void apagarBackup(const TTEF& tef);
// A response of the network waiting that a transaction of it has not taken (the backup of an
// interrupted payment included).
bool haPendencia(const TTEF& tef);
// The response just taken copied to the network's backup, never over one already there.
bool guardarBackup(const TTEF& tef);

// Restores pending responses at the idle screen's creation: the backups copied back to their
// networks' response files (never over a response already there). Dedicated: c:\backtef.001 to
// c:\Client\resp\IntPos.001; otherwise each network's backup.
void restaurarBackups(bool dedicado);
// The networks whose manager is installed, in the order the idle screen checks them (0, 3, 4): the
// program file exists, or tolv.ini names a command for it in [TEF].
QList<int> gerenciadoresInstalados();

// Reads the waiting response and undoes it (NCN), then deletes it and the backup. Returns what
// LeCampos gave (a response that does not convert is undone with the fields read so far and reported
// through `erro`).
QString desfazerResposta(TTEF& tef, QString* erro = nullptr);

// The idle screen's check of one network: the manager started when silent, a pending response undone
// with "CANCELADA A TRANSAÇÃO:..." (status "FF": removed without a message), "INICIALIZAÇÃO OK !" for
// network 0 when nothing was pending.
void verificarTefInicio(TTEF& tef, int rede, const Operador& op);
// The dedicated client's check at start (idle screen, fiscal-printer menu).
void inicializaTefDedicado(T_TefDedicado& tef, const Operador& op);

// The administrative functions of the fiscal-printer menu: ADM through the network's manager or the
// dedicated client, the receipt printed twice as a management report, CNF, or NCN after a printer stop.
void TefAdm(TTEF& tef, int rede, const Operador& op);
void AdmTefDedicado(T_TefDedicado& tef, const Operador& op);

} // namespace fiscal::tef
