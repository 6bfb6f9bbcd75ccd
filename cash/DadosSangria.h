#pragma once
// What the printouts of a withdrawal show: the posting's slip data, the workstation's device settings,
// the company lines, the texts of the second copy on the fiscal printer and of a stored posting. The
// printouts themselves (text report, thermal printer, fiscal printer) are drawn by the screens.

#include "platform/db/Currency.h"

#include <QChar>
#include <QString>
#include <QStringList>

class Connection;

namespace cash {

// What the slip of a posting shows.
struct DadosSangria {
    QString numero; // movdespesas.id_inc as text
    Currency valor;
    QString conta;         // the account box: code, a blank, description
    QString subconta;      // the sub-account box, the same way
    QString contaBancaria; // the bank account box
    bool creditoBancario = false;
    QString historico;
    QString despesa; // "S" when the sub-account is an expense
};

// The workstation's device settings, from its ecf row.
struct DispositivosSangria {
    QChar modelo = QLatin1Char('0');     // fiscal printer model
    QChar impressora = QLatin1Char('0'); // "5": the thermal printer
    int modeloCupom = 0;                 // receipt layout code
    int avancoLinhas = 0;                // extra feed lines
    bool gerenciador = true;             // print through the print manager
};

// The company lines of the slips.
struct EmpresaSangria {
    QString fantasia, endereco, bairro, cidade, estado, telefone1;
    static EmpresaSangria daFilial(Connection& c, const QString& filial);
};

// What the withdrawal window does after the printout.
enum class DesfechoSangria {
    Mantido, // the window keeps its contents
    Limpar,  // the amount shows "0.00", the description is cleared, then the reset
    Recusado // the operator declined the text printout: the reset
};

// " Despesa: Sim" or " Despesa: Não".
QString textoDespesa(const QString& despesa);
// "Valor" amounts: the currency symbol and the amount with thousands and two decimals.
QString moedaSangria(Currency valor);

// The second copy as a management report: the lines of the Bematech road, and the one text of the
// models "4" and "5". programa: the program's title and version ("title - version"); operador: who posts.
QStringList linhasSegundaVia(const DadosSangria& d, const QString& programa, const QString& operador);
QString textoSegundaVia(const DadosSangria& d, const QString& programa, const QString& operador);

// A stored posting (a row of movdespesas with id_inc, conta, subconta, valor, historico, despesa).
struct LancamentoGravado {
    QString numero, conta, subconta, historico, despesa;
    Currency valor;
};

} // namespace cash
