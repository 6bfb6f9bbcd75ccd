#pragma once
// Rights, till state and branch parameters decide the state of the main window's actions (enabled,
// shown) and what an action's handler must do before it opens its screen. The screens side applies
// them to the QActions (DireitosMenuTela.h of the access screens).

#include <QSet>
#include <QString>
#include <map>

class Connection;

namespace acesso {

struct ContextoMenu {
    bool caixaAberto = false; // this workstation's till is open
    QString perClasse;        // configfinanc.PerClasse of the branch
    QString consultaPreco;    // ecf.consultapreco of the workstation
    QString emissorNFe;       // configfinanc.emissornfe of the branch
};

struct EstadoAcao {
    bool habilitada = true;
    bool visivel = true;
};

// The right columns the operator holds ("S"), read in one statement; names as the fixed list spells them.
QSet<QString> direitosDe(Connection& conexao, const QString& operador);

// The state of every action that a rule concerns, for the rights given.
std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx, const QSet<QString>& direitos);

// What an action's handler must do before opening its screen: the state rule, then the guard of the
// action (its refusal message), then the supervisor release where the action asks for one.
struct DecisaoAcao {
    enum Tipo { Liberada, Negada, Recusada, PedirLiberacao } tipo = Liberada;
    QString mensagem;   // Recusada: the refusal shown; PedirLiberacao: the operation text of the release
    QChar tipoMensagem; // Recusada: message kind
    QString direito;    // PedirLiberacao: the right column the supervisor must hold
};
DecisaoAcao decidirAcao(const QString& acao, const ContextoMenu& ctx, const QSet<QString>& direitos,
                        const QString& operador);

} // namespace acesso
