#pragma once
// The cash entries of the main window, registered by the cash screens on its action list:
//   "caixa" (F6)   the operator's cash report; with the till closed, the totals of the operator's
//                  registers closed on the working day;
//   Action26/27    this workstation's / every till's cash report;
//   Action59       the change of the till balance;
//   Action53, F5   the withdrawal; Action56 the expense postings; Action54 the query without deletion;
//   Action28       the open registers; Action44 the period totals; Action43 the daily closing;
//   arquivoMorto   the archiving of earlier years.
// The main window lives above the subsystems: what the entries need of it comes as functions.
//
//   cash::registrarMenu(*m.menu, {&m, definirTiporel, aplicarMenu, mostrarStatus, encerrarPrograma});

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace acesso {
class MenuPrincipal;
}

namespace cash {

struct JanelaPrincipal {
    QPointer<QWidget> janela;
    // The report type the main window keeps ("O" operator, "T" this workstation, "F" every till).
    std::function<void(const QString&)> definirTiporel;
    // Applies the rights and the till state to the actions again.
    std::function<void()> aplicarMenu;
    // The till status text of the status line.
    std::function<void(const QString&)> mostrarStatus;
    // Ends the program.
    std::function<void()> encerrarPrograma;
};

void registrarMenu(acesso::MenuPrincipal& menu, const JanelaPrincipal& principal);

} // namespace cash
