#pragma once
// The printouts of a withdrawal: after a posting, the fiscal printer's withdrawal command and the slip
// on the device the workstation's ecf row names (Bematech management report, thermal printer, or a
// text printout with preview); and the reprint of a stored posting from the expense query.

#include "platform/db/Currency.h"
#include "platform/report/TextReport.h"

#include <QChar>
#include <QDateTime>
#include <QString>
#include <QStringList>

class Connection;
class QWidget;

namespace cash {

// What the slip of a posting shows.
struct DadosSangria {
    QString numero;        // movdespesas.id_inc as text
    Currency valor;
    QString conta;         // the account box: code, a blank, description
    QString subconta;      // the sub-account box, the same way
    QString contaBancaria; // the bank account box
    bool creditoBancario = false;
    QString historico;
    QString despesa;       // "S" when the sub-account is an expense
};

// The workstation's device settings, from its ecf row.
struct DispositivosSangria {
    QChar modelo = QLatin1Char('0');      // fiscal printer model
    QChar impressora = QLatin1Char('0');  // "5": the thermal printer
    int modeloCupom = 0;                  // receipt layout code
    int avancoLinhas = 0;                 // extra feed lines
    bool gerenciador = true;              // print through the print manager
    static DispositivosSangria daEstacao();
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

// The text printout of a posting (road D): 80 columns, or 55 at 20 cpi for receipt layouts 1 and 4;
// avancoLinhas + 14 lines.
report::TextReport textoSangria(const DadosSangria& d, const DispositivosSangria& disp, const EmpresaSangria& emp,
                                const QDateTime& agora);
// The second copy as a management report: the lines of the Bematech road, and the one text of the
// models "4" and "5".
QStringList linhasSegundaVia(const DadosSangria& d);
QString textoSegundaVia(const DadosSangria& d);

// Registers the withdrawal on the fiscal printer and prints the slip; returns what the window does next.
DesfechoSangria imprimirSangria(const DadosSangria& d, QWidget* parent = nullptr);

// A stored posting (a row of movdespesas with id_inc, conta, subconta, valor, historico, despesa).
struct LancamentoGravado {
    QString numero, conta, subconta, historico, despesa;
    Currency valor;
};
// The text reprint: 55 columns, centred company lines, the operator who reprints.
report::TextReport textoReimpressao(const LancamentoGravado& l, const EmpresaSangria& emp, const QDateTime& agora);
// The reprint on the workstation's device: at once on the thermal printer, else after "Reimprimir
// despesa ? " with preview.
void reimprimirSangria(const LancamentoGravado& l, QWidget* parent = nullptr);

} // namespace cash
