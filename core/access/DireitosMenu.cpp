/*
 * Decides what a menu action may do for an operator, from his set of rights and the state in
 * ContextoMenu. direitosDe reads the rights in one query, and estadoDasAcoes applies the rule
 * table to find which actions are disabled or hidden. decidirAcao repeats that test for one
 * action, then tries the guard table and a few single tests, and returns the first outcome that
 * stops it. The last two functions read no database, so their answer is only as fresh as the set
 * passed in.
 */
#include "core/access/DireitosMenu.h"

#include "core/DataModules.h"
#include "core/access/Access.h"

#include <algorithm>

namespace acesso {

namespace menu_detail {

// One effect on one or more actions. quando describes the restriction, not the permission, so a
// rule about a right is true when the right is missing.
struct Regra {
    QStringList acoes;
    std::function<bool(const ContextoMenu&, const QSet<QString>&)> quando; // true: the effect applies
    bool esconde;                                                          // hide instead of disable
};

// An action may stand in more than one rule, and the restrictions add up: Action45 is disabled
// when perClasse is "S" and also when caixaAberto is false.
const std::vector<Regra>& regras()
{
    // Builds the condition for a missing right. d is captured by value because the returned lambda
    // outlives this call. The text must match the spelling in colunasDireitos, letter case
    // included, or the right counts as missing for every operator.
    auto sem = [](const char* direito) {
        const QString d = QString::fromLatin1(direito);
        return [d](const ContextoMenu&, const QSet<QString>& r) { return !r.contains(d); };
    };
    static const std::vector<Regra> l = {
        {{QStringLiteral("Action56")}, sem("Despesaslancar"), false},
        {{QStringLiteral("Action61"), QStringLiteral("RelVenda"), QStringLiteral("Action76")}, sem("relvendas"), false},
        {{QStringLiteral("Action27"), QStringLiteral("Action44")}, sem("relcaixa"), false},
        {{QStringLiteral("Action16")}, sem("outcontpag"), false},
        {{QStringLiteral("Action22")}, sem("rotconf"), false},
        {{QStringLiteral("Action63"), QStringLiteral("Action64"), QStringLiteral("Action65"),
          QStringLiteral("Action66"), QStringLiteral("Action67"), QStringLiteral("Action68"),
          QStringLiteral("Action69"), QStringLiteral("Action43")},
         sem("gerente"),
         false},
        {{QStringLiteral("Factoring")},
         [](const ContextoMenu& c, const QSet<QString>&) { return c.perClasse != QLatin1String("S"); },
         true},
        {{QStringLiteral("Action45")},
         [](const ContextoMenu& c, const QSet<QString>&) { return c.perClasse == QLatin1String("S"); },
         false},
        {{QStringLiteral("Action45"), QStringLiteral("Action59")},
         [](const ContextoMenu& c, const QSet<QString>&) { return !c.caixaAberto; },
         false},
        {{QStringLiteral("Action48")},
         [](const ContextoMenu& c, const QSet<QString>&) { return !c.caixaAberto; },
         true},
    };
    return l;
}

// A refusal with a text for the operator, where Regra only changes the state of the action. tipo
// is handed on unchanged in the decision.
struct Guarda {
    QStringList acoes;
    QStringList direitos; // any one of them opens
    QChar tipo;
    QString mensagem; // "%1": the operator
};

// Consulted after the rules, so Action43 has to pass both tables: without gerente it is Negada,
// and with gerente but without relcaixa it is Recusada with the message below.
const std::vector<Guarda>& guardas()
{
    static const std::vector<Guarda> l = {
        {{QStringLiteral("Action2")},
         {QStringLiteral("estforn")},
         'I',
         QStringLiteral("Acesso negado! Operdor não tem acesso a fornecedores ")},
        {{QStringLiteral("actContasBanco")}, {QStringLiteral("outmovbanco")}, 'E', QStringLiteral("Acesso negado!")},
        {{QStringLiteral("Action12")},
         {QStringLiteral("rotclasse")},
         'E',
         QStringLiteral("Você não tem acesso a esta área %1 !")},
        {{QStringLiteral("Action16")},
         {QStringLiteral("outcontpag")},
         'I',
         QStringLiteral("Você não tem acesso ao contas a pagar !")},
        {{QStringLiteral("Action57")}, {QStringLiteral("despesasrel")}, 'I', QStringLiteral("Acesso negado!")},
        {{QStringLiteral("Action123")}, {QStringLiteral("outfuncionarios")}, 'I', QStringLiteral("Acesso negado !")},
        {{QStringLiteral("premios"), QStringLiteral("configFidel")},
         {QStringLiteral("gerente")},
         'I',
         QStringLiteral("Acesso negado! Operdor não tem acesso !")},
        {{QStringLiteral("ListagemBonus")},
         {QStringLiteral("gerente")},
         'I',
         QStringLiteral("Acesso negado! Operador não tem acesso !")},
        {{QStringLiteral("Action38"), QStringLiteral("Action39"), QStringLiteral("Action40"),
          QStringLiteral("popupTransferencia")},
         {QStringLiteral("esttransf"), QStringLiteral("estconstransf")},
         'C',
         QStringLiteral("Acesso negado !")},
        {{QStringLiteral("Action32")},
         {QStringLiteral("esttransf"), QStringLiteral("estconstransf")},
         'I',
         QStringLiteral("Acesso negado!")},
        {{QStringLiteral("Action50"), QStringLiteral("Action51"), QStringLiteral("Action115")},
         {QStringLiteral("relcomissao")},
         'I',
         QStringLiteral("Acesso negado!")},
        {{QStringLiteral("Action89")}, {QStringLiteral("relcomissao")}, 'E', QStringLiteral("Acesso negado!")},
        {{QStringLiteral("Action41")},
         {QStringLiteral("relcomissao")},
         'I',
         QStringLiteral("Você não tem acesso a este módulo!")},
        {{QStringLiteral("Action124")},
         {QStringLiteral("relmetasvendas")},
         'I',
         QStringLiteral("Você não tem acesso a este módulo!")},
        {{QStringLiteral("Action26"), QStringLiteral("Action27"), QStringLiteral("Action28"),
          QStringLiteral("Action43")},
         {QStringLiteral("relcaixa")},
         'E',
         QStringLiteral("Acesso negado ao relatório de caixas !")},
        {{QStringLiteral("Action44")},
         {QStringLiteral("relcaixa")},
         'E',
         QStringLiteral("Acesso negado à relatório de caixas !")},
        {{QStringLiteral("actAuditoria")}, {QStringLiteral("relauditoria")}, 'C', QStringLiteral("Acesso negado  !")},
        {{QStringLiteral("Action107")},
         {QStringLiteral("outrestricoesbloq")},
         'E',
         QStringLiteral("Acesso restrito para usuários habilitados !")},
    };
    return l;
}

} // namespace menu_detail

QSet<QString> direitosDe(Connection& c, const QString& operador)
{
    QSet<QString> s;
    const DataSet ds =
        c.select(QStringLiteral("select * from senhas where operador = :o limit 1"), {{QStringLiteral("o"), operador}});
    if (ds.isEmpty())
        return s;
    // Walking the fixed list keeps other senhas columns out of the set and stores the list's
    // spelling, which the lookups depend on. A column the table lacks is skipped, so its right
    // counts as not held.
    for (const QString& col : acesso::colunasDireitos())
        if (ds.hasField(col) && ds.field(0, col).asString() == QLatin1String("S"))
            s.insert(col);
    return s;
}

// Flags are only ever turned off here, so the order of the rules does not change the result.
std::map<QString, EstadoAcao> estadoDasAcoes(const ContextoMenu& ctx, const QSet<QString>& direitos)
{
    std::map<QString, EstadoAcao> m;
    for (const auto& r : menu_detail::regras()) {
        const bool aplica = r.quando(ctx, direitos);
        for (const QString& a : r.acoes) {
            // The entry is created even when the rule does not apply, so the map holds every
            // action the rules name.
            EstadoAcao& e = m[a];
            if (aplica && r.esconde)
                e.visivel = false;
            else if (aplica)
                e.habilitada = false;
        }
    }
    return m;
}

DecisaoAcao decidirAcao(const QString& acao, const ContextoMenu& ctx, const QSet<QString>& direitos,
                        const QString& operador)
{
    const auto estado = estadoDasAcoes(ctx, direitos);
    const auto it = estado.find(acao);
    // A disabled or hidden action is refused here without a text, before a guard could supply one.
    if (it != estado.end() && (!it->second.habilitada || !it->second.visivel))
        return {DecisaoAcao::Negada};
    for (const auto& g : menu_detail::guardas()) {
        if (!g.acoes.contains(acao))
            continue;
        // One right of the list is enough: Action32 opens with esttransf alone or with
        // estconstransf alone.
        const bool tem =
            std::any_of(g.direitos.begin(), g.direitos.end(), [&](const QString& d) { return direitos.contains(d); });
        // arg is called only when the text holds %1, because Qt logs a warning for an argument
        // without a place marker.
        if (!tem)
            return {DecisaoAcao::Recusada,
                    g.mensagem.contains(QLatin1String("%1")) ? g.mensagem.arg(operador) : g.mensagem, g.tipo};
    }
    // Both rights are required here, which a Guarda cannot express, since any one of its rights
    // opens the action.
    if (acao == QLatin1String("FluxoCaixa") &&
        !(direitos.contains(QStringLiteral("relcaixa")) && direitos.contains(QStringLiteral("gerente"))))
        return {DecisaoAcao::Recusada, QStringLiteral("Acesso negado  !"), 'E'};
    if (acao == QLatin1String("Action42") && ctx.consultaPreco != QLatin1String("S"))
        return {DecisaoAcao::Recusada, QStringLiteral("Terminal não permite consulta de preço !"), 'I'};
    if (acao == QLatin1String("EmissorNFe") && ctx.emissorNFe != QLatin1String("1"))
        return {DecisaoAcao::Recusada,
                QStringLiteral("Emissor não configurado,  favor ir em configurações (F7) Aba Faturamento!"), 'C'};
    // Actions a supervisor may release for an operator without the right.
    if (acao == QLatin1String("caixa") && !direitos.contains(QStringLiteral("relcaixa")))
        return {DecisaoAcao::PedirLiberacao, QStringLiteral("Relatório de caixa"), QChar(), QStringLiteral("relcaixa")};
    // The decision carries the operation text and the right's column, the pair
    // acesso::pedirLiberacao takes.
    if (acao == QLatin1String("Action49") && !direitos.contains(QStringLiteral("controlecheques")))
        return {DecisaoAcao::PedirLiberacao, QStringLiteral("Acesso ao controle de Cheques"), QChar(),
                QStringLiteral("controlecheques")};
    // An action that no table or test names also ends here, so a new action is open to every
    // operator until an entry is added for it.
    return {DecisaoAcao::Liberada};
}

} // namespace acesso
