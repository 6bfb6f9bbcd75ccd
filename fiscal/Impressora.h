#pragma once
// The workstation's fiscal printer as the operations see it, and what an operation gives back.
//
// The caller fills an Impressora once from the workstation's ecf row (model code, drawer model, tax
// slots, payment-form codes) and hands it to every operation; the operations read nothing else of the
// row. An operation never talks to the operator: it returns a Retorno with the printer's return codes
// and the messages the screen shows, in the order they arose.

#include "core/Parametros.h"
#include "platform/db/Currency.h"

#include <QChar>
#include <QList>
#include <QString>
#include <optional>

namespace fiscal {

struct Impressora {
    // The printer model code: first character of ecf.modelo ('0' none, '1' Bematech, '2' none with the
    // consumer recorded, '3' Elgin, '4' Daruma, '5' Sweda, '6' Epson).
    QChar modelo = QLatin1Char('0');
    // The drawer model code: first character of ecf.modeloGaveta.
    QChar modeloGaveta = QLatin1Char('0');
    // The workstation key (ecf.id) of the row the coupon's consumer is written to.
    QString estacao;
    // PAF mode: a sale without a printer is refused.
    bool paf = false;
    // The workstation's branch (the session's): the Z reductions captured from this printer belong to it.
    QString filial;
    // The workstation's ecf row: tax slots, payment-form codes, the coupon message, the ECF number.
    LinhaParametros ecf;

    bool semImpressora() const { return modelo == QLatin1Char('0'); }
    // A column of the ecf row ("" when missing).
    QString campo(const QString& coluna) const { return ecf.texto(coluna); }
};

// The printer of an ecf row.
Impressora impressoraDe(const LinhaParametros& ecf, const QString& estacao, bool paf, const QString& filial);

// A message for the operator: its text and the message dialog's kind letter ('E' error, 'C' caution,
// 'I' information).
struct Aviso {
    QString texto;
    QChar tipo = QLatin1Char('E');
};

struct Retorno {
    // The operation's answer: the coupon was opened, the item taken, the day opened ...
    bool ok = true;
    // The last return code of the calls that keep one (Bematech, Elgin, Epson) and of the Daruma calls.
    std::optional<int> retornoECF;
    std::optional<int> retornoDaruma;
    // The acknowledge and status bytes of the last Bematech status read.
    std::optional<int> ack, st1, st2;
    // The printer's status refused the item just sent (a wrong rate, a coupon already totalised).
    bool itemRecusado = false;
    // The printer answered NAK: the program must end.
    bool encerrar = false;
    // The workstation's ecf row was written (the coupon's consumer): the screens read it again.
    bool linhaEcfAlterada = false;
    QList<Aviso> avisos;
    // What a question to the printer read: the coupon number, the printer's condition ...
    QString texto;
    // An amount a question read (the day's cancellations); none when the printer has no such counter.
    std::optional<Currency> valor;

    void aviso(const QString& texto, QChar tipo = QLatin1Char('E'))
    {
        if (!texto.isEmpty())
            avisos.push_back({texto, tipo});
    }
    // Another operation's messages and codes, after this one's.
    void juntar(const Retorno& outro);
};

// The printer's name for a payment form on Elgin and Epson printers: "Dinheiro", "Cheque", "Cartao",
// "Crediario" and "Ticket" become the ecf columns programmed for them; other names pass unchanged.
QString formaImpressora(const Impressora& imp, const QString& forma);

// Amount texts as the printers' reports write them ("12.50", "12,5"); throws std::invalid_argument
// naming the text when it is not a number.
Currency valorTexto(const QString& texto);

} // namespace fiscal
